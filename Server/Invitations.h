#pragma once

#include "LocalPages.h"

#include <QString>

namespace KeldoraServer {

class Database;

// An invitation into a workspace: a mail in the outbox with a one-time link to the stand-in's page
// on which the invited person chooses a password and joins (status "aktiv" from then on).
namespace Invitations {

// Mails the invitation of an invited user, replacing any earlier link of theirs.
void send(Database &db, qint64 userId);
// The page behind a link: a form while the link is good.
LocalPage page(Database &db, const QString &token);
// Joins with the chosen password; the link is spent.
LocalPage accept(Database &db, const QString &token, const QString &password);

} // namespace Invitations

} // namespace KeldoraServer
