#pragma once

#include "KeldoraKit/AuthClient.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace KeldoraTest {

// Answers the session client's plain HTTP requests from a function, and records them.
struct StubServer {
    std::function<KeldoraKit::HttpReply(const KeldoraKit::HttpRequest &)> answer;
    QList<KeldoraKit::HttpRequest> requests;

    KeldoraKit::HttpSend send()
    {
        return [this](KeldoraKit::HttpRequest request) -> QCoro::Task<KeldoraKit::HttpReply> {
            requests.append(request);
            co_return answer(request);
        };
    }
    int count(const QString &pathEnd) const
    {
        return int(std::count_if(requests.cbegin(), requests.cend(),
                                 [&](const auto &request) { return request.url.path().endsWith(pathEnd); }));
    }
};

inline QByteArray tokenPair(const QString &access, const QString &refresh, qint64 expiresIn = 3600)
{
    return QStringLiteral(R"({"accessToken":"%1","refreshToken":"%2","expiresIn":%3})")
        .arg(access, refresh)
        .arg(expiresIn)
        .toUtf8();
}

// A clock that only moves when told to.
struct ManualClock {
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    KeldoraKit::AuthClient::Clock function()
    {
        return [this] { return now; };
    }
};

} // namespace KeldoraTest
