/*
 * Keeps the order of the mailboxes and their fixed texts. Reading a wire value back walks the
 * ordered list and compares each entry's own text, so list and switch together decide which
 * strings are accepted.
 */
#include "Mailbox.h"

namespace Keldora {

const QList<Mailbox> &allMailboxes()
{
    static const QList<Mailbox> boxes{Mailbox::inbox, Mailbox::whatsapp, Mailbox::sent, Mailbox::scheduled,
                                      Mailbox::drafts};
    return boxes;
}

QString rawValue(Mailbox box)
{
    switch (box) {
    case Mailbox::inbox: return QStringLiteral("inbox");
    case Mailbox::whatsapp: return QStringLiteral("whatsapp");
    case Mailbox::sent: return QStringLiteral("sent");
    case Mailbox::scheduled: return QStringLiteral("scheduled");
    case Mailbox::drafts: return QStringLiteral("drafts");
    }
    return {};
}

QString title(Mailbox box)
{
    switch (box) {
    case Mailbox::inbox: return QStringLiteral("Eingang");
    case Mailbox::whatsapp: return QStringLiteral("WhatsApp");
    case Mailbox::sent: return QStringLiteral("Gesendet");
    case Mailbox::scheduled: return QStringLiteral("Geplant");
    case Mailbox::drafts: return QStringLiteral("Entwürfe");
    }
    return {};
}

// Compares exactly, case included: "sent" gives Mailbox::sent, "Sent" gives none. A mailbox left
// out of allMailboxes would not be found here.
std::optional<Mailbox> mailbox(const QString &raw)
{
    for (const Mailbox box : allMailboxes()) {
        if (rawValue(box) == raw)
            return box;
    }
    return std::nullopt;
}

} // namespace Keldora
