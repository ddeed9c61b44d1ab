#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace KeldoraTest {

// A network access manager that counts the requests it is given by the last part of their address
// (for an operation its name). A request counts when the program hands it over, before anything is
// sent: a count does not wait for the server.
class CountingNetwork final : public QNetworkAccessManager {
public:
    // The requests so far whose address ends in `name`: an operation such as "news.status".
    int sent(const QString &name) const { return m_sent.value(name); }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *body) override
    {
        ++m_sent[request.url().path().section(u'/', -1)];
        return QNetworkAccessManager::createRequest(operation, request, body);
    }

private:
    QHash<QString, int> m_sent;
};

} // namespace KeldoraTest
