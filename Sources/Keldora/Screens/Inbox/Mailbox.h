#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Keldora {

// The five mailboxes of the inbox, in the switcher's order.
enum class Mailbox { inbox, whatsapp, sent, scheduled, drafts };

const QList<Mailbox> &allMailboxes();
// The wire value ("inbox", "whatsapp", "sent", "scheduled", "drafts").
QString rawValue(Mailbox box);
// "Eingang", "WhatsApp", "Gesendet", "Geplant", "Entwürfe".
QString title(Mailbox box);
// Exactly one of the wire values, else none.
std::optional<Mailbox> mailbox(const QString &raw);

} // namespace Keldora
