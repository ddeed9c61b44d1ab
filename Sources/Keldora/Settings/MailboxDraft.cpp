/*
 * Turns a stored mailbox into an editable draft, and the draft back into the request that saves
 * it. Missing texts become empty strings on the way in, and blank ones become missing again on the
 * way out.
 */
#include "MailboxDraft.h"

#include "Settings/ServiceRules.h"

namespace Keldora {

namespace {

// Only a truly empty text counts as not typed; a password of a single space is sent.
std::optional<QString> typedPassword(const QString &password)
{
    return password.isEmpty() ? std::nullopt : std::optional(password);
}

} // namespace

MailboxDraft MailboxDraft::from(const Entry &entry)
{
    MailboxDraft draft;
    // The id is what makes the later request address this mailbox instead of a new one.
    draft.accountId = entry.id;
    draft.label = entry.label.value_or(QString());
    draft.smtpHost = entry.smtpHost.value_or(QString());
    draft.smtpPort = QString::number(entry.smtpPort);
    draft.smtpUser = entry.smtpUser.value_or(QString());
    draft.smtpFrom = entry.smtpFrom.value_or(QString());
    draft.smtpSecure = entry.smtpSecure;
    draft.isDefault = entry.isDefault;
    draft.imapEnabled = entry.imapEnabled;
    draft.imapHost = entry.imapHost.value_or(QString());
    draft.imapPort = QString::number(entry.imapPort);
    draft.imapUser = entry.imapUser.value_or(QString());
    draft.imapSecure = entry.imapSecure;
    draft.importUnknown = entry.importUnknown;
    draft.trackingEnabled = entry.trackingEnabled;
    // These two flags only tell the sheet which placeholder to show; body() does not send them.
    draft.hasSmtpPassword = entry.hasSmtpPassword;
    draft.hasImapPassword = entry.hasImapPassword;
    return draft;
}

MailboxDraft::Body MailboxDraft::body() const
{
    Body body;
    body.accountId = accountId;
    body.label = blankToNone(label);
    body.isDefault = isDefault;
    body.smtpHost = blankToNone(smtpHost);
    body.smtpPort = requireWholeNumber(smtpPort, QStringLiteral("SMTP Port"), 587);
    body.smtpSecure = smtpSecure;
    body.smtpUser = blankToNone(smtpUser);
    body.smtpPass = typedPassword(smtpPass);
    body.smtpFrom = blankToNone(smtpFrom);
    // The IMAP values are sent whatever this flag says, so turning fetching off does not drop the
    // host or user from the request.
    body.imapEnabled = imapEnabled;
    body.imapHost = blankToNone(imapHost);
    body.imapPort = requireWholeNumber(imapPort, QStringLiteral("IMAP Port"), 993);
    body.imapSecure = imapSecure;
    body.imapUser = blankToNone(imapUser);
    body.imapPass = typedPassword(imapPass);
    body.importUnknown = importUnknown;
    body.trackingEnabled = trackingEnabled;
    return body;
}

} // namespace Keldora
