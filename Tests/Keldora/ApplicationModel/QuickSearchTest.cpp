// The debounced server search behind the palette and the quick search sheet, against a loopback server
// (the pause each of them waits is the shell's test, SearchPausesTest).
#include "ManualPause.h"
#include "Support/LoopbackServer.h"
#include "Support/Printers.h"

#include "ApplicationModel/QuickSearch.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"
#include "KeldoraKit/APIClientFactory.h"
#include "KeldoraKit/Models.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>

using namespace Keldora;
using namespace std::chrono_literals;
using KeldoraTest::LoopbackServer;
using KeldoraTest::ManualPause;

namespace {

// A context whose client talks to the loopback server without any middleware.
class LoopbackContext final : public UI::ScreenContext {
public:
    explicit LoopbackContext(const QUrl &server)
        : m_api(KeldoraKit::APIClientFactory::make(std::make_shared<KeldoraAPI::NetworkTransport>(&m_network), server))
    {
    }
    Client &api() override { return m_api; }
    Client &cachedApi() override { return m_api; }
    QNetworkAccessManager &network() { return m_network; }
    void report(std::exception_ptr, const QString &) override { ++reports; }

    int reports = 0;

private:
    QNetworkAccessManager m_network;
    Client m_api;
};

// Answers with one project and one contact named after the query.
void answerHits(httplib::Response &response, const std::string &body)
{
    const QString q = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object().value("q").toString();
    const QJsonObject result{
        {"projects", QJsonArray{QJsonObject{{"id", 1}, {"title", "Projekt " + q}, {"subtitle", "Hochzeit"}}}},
        {"contacts", QJsonArray{QJsonObject{{"id", 2}, {"name", "Kontakt " + q}, {"subtitle", ""}}}}};
    response.set_content(QJsonDocument(QJsonObject{{"result", result}}).toJson().toStdString(), "application/json");
}

QStringList sentQueries(const LoopbackServer &server)
{
    QStringList queries;
    for (const auto &request : server.received()) {
        EXPECT_EQ(request.path, "/api/v1/rpc/search.quick");
        queries << QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object().value("q").toString();
    }
    return queries;
}

class QuickSearchFixture : public testing::Test {
protected:
    void SetUp() override
    {
        server.answer([this](const httplib::Request &request, httplib::Response &response) {
            if (holding)
                held.acquire(); // until the test lets the answer go
            if (failing)
                response.status = 500;
            else
                answerHits(response, request.body);
        });
        server.start();
        context = std::make_unique<LoopbackContext>(server.url(QStringLiteral("/api/v1")));
        search = std::make_unique<QuickSearch>(*context, 1ms, pause.wait());
    }
    // An answer still held goes, so that the server can stop.
    void TearDown() override { held.release(); }

    LoopbackServer server;
    std::atomic<bool> failing = false;
    // While set, each answer waits until the test lets one go.
    std::atomic<bool> holding = false;
    std::counting_semaphore<> held{0};
    ManualPause pause;
    std::unique_ptr<LoopbackContext> context;
    std::unique_ptr<QuickSearch> search;
};

TEST_F(QuickSearchFixture, OneRequestForTheLastQueryAfterThePause)
{
    QSignalSpy loading(search.get(), &QuickSearch::loadingChanged);
    search->search(QStringLiteral("Ke"));
    search->search(QStringLiteral("Kel"));
    search->search(QStringLiteral("Kell"));
    EXPECT_EQ(pause.asked.size(), 3);
    EXPECT_FALSE(search->loading());
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->result().has_value(); }, 5000));
    EXPECT_FALSE(search->loading());
    EXPECT_EQ(loading.count(), 2); // on while the request ran, then off
    EXPECT_EQ(sentQueries(server), QStringList{QStringLiteral("Kell")});
    EXPECT_EQ(search->result()->projects.at(0).title, QStringLiteral("Projekt Kell"));
    EXPECT_EQ(search->result()->contacts.at(0).name, QStringLiteral("Kontakt Kell"));
}

TEST_F(QuickSearchFixture, BelowTwoCharactersNothingIsSentAndHitsGo)
{
    search->search(QStringLiteral("  "));
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->result().has_value(); }, 5000)); // two blanks are sent
    search->search(QStringLiteral("K"));
    EXPECT_FALSE(search->result().has_value());
    search->search(QStringLiteral("e\u0301")); // one character of two code points
    EXPECT_EQ(pause.asked.size(), 1);
    pause.release();
    EXPECT_FALSE(search->loading());
    // A search sent after them shows that they sent nothing.
    search->search(QStringLiteral("Kell"));
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->result().has_value(); }, 5000));
    EXPECT_EQ(sentQueries(server), (QStringList{QStringLiteral("  "), QStringLiteral("Kell")}));
}

TEST_F(QuickSearchFixture, AFailureLeavesNoHitsAndStopsTheSpinner)
{
    search->search(QStringLiteral("Anna"));
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->result().has_value(); }, 5000));
    failing = true;
    QSignalSpy loading(search.get(), &QuickSearch::loadingChanged);
    search->search(QStringLiteral("Annas"));
    EXPECT_TRUE(search->result().has_value()); // the hits stay while the next search waits
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading.count() == 2; }, 5000));
    EXPECT_FALSE(search->loading());
    EXPECT_FALSE(search->result().has_value());
    EXPECT_EQ(context->reports, 0);
}

TEST_F(QuickSearchFixture, ARequestOvertakenByTypingCountsForNothing)
{
    holding = true;
    QSignalSpy answered(&context->network(), &QNetworkAccessManager::finished);
    search->search(QStringLiteral("Anna"));
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->loading(); }, 5000));
    search->search(QStringLiteral("A")); // while the request is under way
    EXPECT_FALSE(search->loading());
    held.release();
    ASSERT_TRUE(answered.wait(5000)) << "the answer of the first search came";
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_FALSE(search->result().has_value()); // its answer was dropped
    EXPECT_FALSE(search->loading());
}

TEST_F(QuickSearchFixture, ACancelledSearchSendsNothing)
{
    search->search(QStringLiteral("Anna"));
    search->cancel(); // during the pause
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pause.ended == 1; }, 5000));
    EXPECT_FALSE(search->loading());

    holding = true;
    QSignalSpy answered(&context->network(), &QNetworkAccessManager::finished);
    search->search(QStringLiteral("Annas"));
    pause.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->loading(); }, 5000));
    search->cancel(); // while the request is under way
    EXPECT_FALSE(search->loading());
    held.release();
    ASSERT_TRUE(answered.wait(5000)) << "the answer of the second search came";
    EXPECT_FALSE(search->result().has_value()); // its answer was dropped
    EXPECT_FALSE(search->loading());
    // The second search is the only one sent: the one cancelled during its pause sent nothing.
    EXPECT_EQ(sentQueries(server), QStringList{QStringLiteral("Annas")});
}

TEST(QuickSearchPauses, WithoutAnInjectedPauseTheClockEndsIt)
{
    LoopbackServer server;
    server.answer(
        [](const httplib::Request &request, httplib::Response &response) { answerHits(response, request.body); });
    server.start();
    LoopbackContext context(server.url(QStringLiteral("/api/v1")));
    QuickSearch search(context, 200ms);
    search.search(QStringLiteral("Anna"));
    EXPECT_FALSE(search.loading()); // waiting, not asking yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.result().has_value(); }, 5000));
    EXPECT_EQ(sentQueries(server), QStringList{QStringLiteral("Anna")});
}

} // namespace
