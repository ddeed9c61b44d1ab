#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace KeldoraKit {

// One plain HTTP exchange beside the generated client: the sign-in endpoints and the raw helpers.
struct HttpRequest {
    QUrl url;
    QByteArray method = "POST";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

struct HttpReply {
    int status = 0;
    QByteArray body;
};

using HttpSend = std::function<QCoro::Task<HttpReply>(HttpRequest)>;

// Sends over the given network access manager with a 60-second time-out. Any status is a reply;
// a request that gets no reply fails with APIError::offline().
HttpSend networkSend(QNetworkAccessManager *manager);

} // namespace KeldoraKit
