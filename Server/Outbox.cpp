#include "Outbox.h"

#include "Database.h"
#include "Handlers/Rows.h"

#include <iostream>

namespace KeldoraServer {

void sendMail(Database &db, const QString &recipient, const QString &subject, const QString &body)
{
    db.prepare("INSERT INTO outbox (recipient, subject, body, created_at) VALUES (?, ?, ?, ?)")
        .bind(1, recipient)
        .bind(2, subject)
        .bind(3, body)
        .bind(4, storedNow())
        .run();
    std::cout << "keldora-server: a mail went out; it is in the outbox, table \"outbox\" of " << db.path().toStdString()
              << std::endl;
}

} // namespace KeldoraServer
