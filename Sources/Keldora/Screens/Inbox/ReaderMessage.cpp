/*
 * Works out the texts a reader shows for one message from its stored fields, falling back from one
 * field to the next.
 */
#include "ReaderMessage.h"

#include "KeldoraKit/Mail/MailHTML.h"

namespace Keldora {

QString ReaderMessage::displaySubject() const
{
    return subject.isEmpty() ? QStringLiteral("(kein Betreff)") : subject;
}

QString ReaderMessage::displayName() const
{
    if (!incoming)
        return contactName ? *contactName : toEmail.value_or(QString());
    // The first field that is set wins, even if it holds an empty string.
    for (const auto *field : {&fromName, &fromEmail, &fromPhone, &contactName}) {
        if (*field)
            return **field;
    }
    return QStringLiteral("Unbekannt");
}

QString ReaderMessage::nameLine() const
{
    return incoming ? displayName() : QStringLiteral("An ") + displayName();
}

std::optional<QString> ReaderMessage::bracketAddress() const
{
    // Without a contact name the display name already is the address, so it is not shown twice.
    if (!incoming)
        return toEmail && *toEmail != displayName() ? toEmail : std::nullopt;
    // With no sender name, displayName has already moved on to the address.
    return fromName && fromEmail ? fromEmail : std::nullopt;
}

std::optional<QString> ReaderMessage::countsLine() const
{
    if (openCount <= 0 && clickCount <= 0)
        return std::nullopt;
    return QStringLiteral("Geöffnet: %1× · Klicks: %2×").arg(openCount).arg(clickCount);
}

UI::MailBody ReaderMessage::mailBody() const
{
    return bodyHtml ? UI::MailBody{*bodyHtml} : UI::MailBody{body, true};
}

bool ReaderMessage::offersRemoteImages(bool allowed) const
{
    return !allowed && KeldoraKit::MailHTML::hasRemoteImages(bodyHtml.value_or(QString()));
}

} // namespace Keldora
