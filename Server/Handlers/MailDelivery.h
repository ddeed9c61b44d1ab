#pragma once

#include "Handlers/MailText.h"

#include <QList>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;
struct Caller;

// What a workspace can send with, as its settings say: an outgoing mail box, WhatsApp, and the
// sender that its mail names.
struct SendingSetup {
    bool smtpConfigured = false;
    bool whatsappEnabled = false;
    QString senderEmail;
    QString senderName;
};
SendingSetup sendingSetup(Database &db, qint64 tenantId);

// One e-mail to store and send. Nothing leaves the machine: a sent mail is recorded in the outbox.
struct OutgoingMail {
    std::optional<qint64> contactId;
    std::optional<qint64> projectId;
    std::optional<qint64> replyToId;
    QString to;
    std::optional<QString> cc;
    std::optional<QString> bcc;
    QString subject;
    MailContent content;
    QList<qint64> attachmentIds; // uploads of the workspace not yet sent with a mail
    std::optional<QString> scheduledFor; // ISO 8601, as the request wrote it
};

struct SendOutcome {
    qint64 messageId = 0;
    QString status; // "gesendet", "geplant" or "protokolliert" (no outgoing mail box)
};

// Stores the mail as an outgoing message and sends it at once or schedules it. Everything it could
// refuse (a bad time, an attachment that is not the workspace's own unsent upload) is checked before
// anything is written.
SendOutcome sendOutgoingMail(Database &db, const Caller &caller, const OutgoingMail &mail);

// Sends a stored mail (a draft, or a scheduled mail whose time has come) to its recipient; returns
// its new status.
QString dispatchMail(Database &db, qint64 tenantId, qint64 messageId, const QString &sentAt);

// A mail the service prepares in a project for the user to check and send: by an automation
// ("automatik") or to invite to a questionnaire ("fragebogen").
struct PreparedDraft {
    qint64 projectId = 0;
    qint64 contactId = 0;
    QString preparedBy;
    std::optional<qint64> questionnaireResponseId;
    QString to;
    QString subject;
    QString html;
};
void storePreparedDraft(Database &db, qint64 tenantId, const PreparedDraft &draft);

// Sends one WhatsApp text to a contact's number, stored as sent in the project's conversation and
// recorded in the outbox; the reason why it cannot go (WhatsApp not connected, no number), or nothing.
std::optional<QString> sendWhatsAppText(Database &db, qint64 tenantId, qint64 contactId,
                                        std::optional<qint64> projectId, const QString &text);

// Sends the workspace's scheduled mail whose time has come (DueWorkJob: by the server's clock).
void deliverDueMessages(Database &db, qint64 tenantId);

} // namespace KeldoraServer
