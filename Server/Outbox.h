#pragma once

#include <QString>
#include <QtGlobal>

namespace KeldoraServer {

class Database;

// The stand-in sends no mail. What it would send goes to the outbox table, whole (a sign-in code
// included, since the demo user must read it); the log says only that a mail went out and where
// the outbox is.
void sendMail(Database &db, const QString &recipient, const QString &subject, const QString &body);
// The same for a message of a workspace that went out (a mail or a WhatsApp text to `recipient`): the
// outbox row names the message.
void recordSentMessage(Database &db, qint64 messageId, const QString &recipient);
// The same for what a workspace hands to an outside service (`channel` names it, such as the
// accounting connection): the outbox row holds what would have been sent.
void recordHandOver(Database &db, qint64 tenantId, const QString &channel, const QString &recipient,
                    const QString &subject, const QString &body);

// The same for what a workspace hands to an outside service (`channel` names it, such as a web form's
// webhook): the outbox row holds what would have been sent.
void recordHandOver(Database &db, qint64 tenantId, const QString &channel, const QString &recipient,
                    const QString &subject, const QString &body);

} // namespace KeldoraServer
