#pragma once

#include "KeldoraAPI/Operations/EmailAccounts/EmailAccountsSave.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QString>

#include <optional>

namespace Keldora {

// One mailbox as the mailbox sheet edits it: the ports as typed, the passwords empty (the server
// only says whether one is stored).
struct MailboxDraft {
    using Entry = Components::Schemas::Settings::EmailAccountsPayloadPayload;
    using Body = Operations::EmailAccountsSave::InputBody::JsonPayload;

    std::optional<qint64> accountId; // none: a new mailbox
    QString label;
    QString smtpHost;
    QString smtpPort = QStringLiteral("587");
    QString smtpUser;
    QString smtpPass;
    QString smtpFrom;
    bool smtpSecure = false;
    bool isDefault = false;
    bool imapEnabled = false;
    QString imapHost;
    QString imapPort = QStringLiteral("993");
    QString imapUser;
    QString imapPass;
    bool imapSecure = true;
    bool importUnknown = false;
    bool trackingEnabled = false;
    bool hasSmtpPassword = false;
    bool hasImapPassword = false;

    static MailboxDraft from(const Entry &entry);
    // Saving is allowed once a sending server is typed (blanks count).
    bool canSave() const { return !smtpHost.isEmpty(); }
    // What "emailAccounts.save" is sent: texts without blanks at the ends (none when empty), ports
    // read as whole numbers (587 and 993 when left empty; a port that is no number fails with a German
    // message), passwords as typed and left out when empty, so that the stored ones stay.
    Body body() const;
};

} // namespace Keldora
