#pragma once

// A screen context of its own for tests of screens and the view kit: every call fails with the
// offline error, nothing is sent, and the reports are collected.
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraKit/Models.h"

#include <QStringList>

namespace KeldoraTest {

// Refuses every call as a server that cannot be reached.
class NoTransport final : public KeldoraAPI::ClientTransport {
public:
    QCoro::Task<KeldoraAPI::HTTPExchange> send(KeldoraAPI::HTTPRequest, std::optional<KeldoraAPI::HTTPBody>, QUrl,
                                               QString) override
    {
        throw KeldoraKit::APIError::offline();
        co_return KeldoraAPI::HTTPExchange{};
    }
};

class TestContext final : public Keldora::UI::ScreenContext {
public:
    Client &api() override { return m_api; }
    Client &cachedApi() override { return m_cached; }
    void report(std::exception_ptr, const QString &context) override { reports.append(context); }

    QStringList reports;

private:
    Client m_api{QUrl(QStringLiteral("http://127.0.0.1:1")), {}, std::make_shared<NoTransport>(), {}};
    Client m_cached{QUrl(QStringLiteral("http://127.0.0.1:1")), {}, std::make_shared<NoTransport>(), {}};
};

} // namespace KeldoraTest
