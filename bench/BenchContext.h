#pragma once

// A screen context for benchmarks: its client (and its cache-only twin) answer through a transport that
// the benchmark brings, such as a store of replies in memory; reloads and reports go nowhere.
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <optional>

class BenchContext final : public Keldora::UI::ScreenContext {
public:
    explicit BenchContext(std::shared_ptr<KeldoraAPI::ClientTransport> transport)
        : m_api{QUrl(QStringLiteral("http://127.0.0.1:1/api/v1")), {}, std::move(transport), {}}
    {
    }

    Client &api() override { return m_api; }
    Client &cachedApi() override { return m_api; }
    void report(std::exception_ptr, const QString &) override {}

private:
    Client m_api;
};

// One page that a list operation asks a store in memory for: its cursor is the position of the first
// item it wants.
struct PageRequest {
    int from = 0;
    int limit = 0;
};

inline PageRequest pageRequest(const std::optional<KeldoraAPI::HTTPBody> &body, int defaultLimit)
{
    const QJsonObject request = QJsonDocument::fromJson(body ? body->bytes() : QByteArray()).object();
    return {request.value(u"cursor").toString().toInt(), request.value(u"limit").toInt(defaultLimit)};
}

// A page of `items` (JSON objects, joined) as the list operations answer, with the cursor of the next
// page while `to` has not reached `total`.
inline KeldoraAPI::HTTPExchange pageReply(const QByteArray &items, int to, int total)
{
    QByteArray json = R"({"result":{"items":[)" + items + "]";
    if (to < total)
        json += R"(,"nextCursor":")" + QByteArray::number(to) + '"';
    json += "}}";
    KeldoraAPI::HTTPExchange exchange;
    exchange.response.status = 200;
    exchange.response.headerFields.append("Content-Type", "application/json");
    exchange.body = KeldoraAPI::HTTPBody(json);
    return exchange;
}
