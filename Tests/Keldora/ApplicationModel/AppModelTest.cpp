// The application model against the stand-in server: the ways the program starts, a session the
// server ends, the replay of writes queued offline, signing out, switching workspaces, navigation and
// the announcement rules.
#include "Database.h"
#include "LockingKeyring.h"
#include "SignedInModel.h"
#include "Support/Await.h"
#include "Support/CountingNetwork.h"
#include "Support/DroppingProxy.h"
#include "Support/FieldPrinter.h"
#include "Support/HoldingProxy.h"
#include "Support/KitPrinters.h"
#include "Support/LoopbackServer.h"
#include "Support/Printers.h"
#include "Support/StandInServer.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/SpotlightIndex.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"

#include "KeldoraKit/ReadAheadTokenStore.h"
#include "KeldoraKit/WriteKeys.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QDialog>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

using namespace Keldora;
using namespace KeldoraKit;
using KeldoraTest::await;
using KeldoraTest::StandInServer;

namespace {

const QString &admin = StandInServer::demoAdmin;

// A network path that never changes.
class QuietPath final : public NetworkPathMonitor {
public:
    void start(Update) override {}
};

// A network path that the test takes away and gives back.
class HandFedPath final : public NetworkPathMonitor {
public:
    void start(Update update) override { m_update = std::move(update); }
    void report(bool satisfied) { m_update(satisfied); }

private:
    Update m_update;
};

class AppModelFixture : public testing::Test {
protected:
    using AfterPause = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    std::unique_ptr<AppModel> makeModel(const QUrl &apiBase,
                                        std::unique_ptr<NetworkPathMonitor> path = std::make_unique<QuietPath>(),
                                        AfterPause afterPause = &runAfterPause)
    {
        m_auth = std::make_shared<AuthClient>(apiBase, m_tokens, DeviceInfo::current(), networkSend(&m_network));
        AppModel::Services services{m_auth,          &m_network,   apiBase,        &m_store,
                                    &m_connectivity, &m_spotlight, std::move(path)};
        services.afterPause = std::move(afterPause);
        return std::make_unique<AppModel>(std::move(services));
    }
    // The reloads after a reconnect that wait out a pause, each until the test runs it.
    using Pauses = std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>>;
    // A model over the stored session, signed in, whose reloads after a reconnect wait in `pauses`; none
    // when it does not sign in.
    std::unique_ptr<AppModel> makeSignedInModelPausingIn(const QUrl &apiBase, Pauses &pauses)
    {
        auto model = makeModel(apiBase, std::make_unique<QuietPath>(),
                               [&pauses](std::chrono::milliseconds pause, std::function<void()> run) {
                                   pauses.emplace_back(pause, std::move(run));
                               });
        if (!QTest::qWaitFor([&] { return model->status() == AppModel::Status::signedIn && model->changeCount() > 0; },
                             10'000))
            return nullptr;
        return model;
    }
    // Signs in once against the server, leaving the refresh token in the store as a stored session.
    void storeSession(const StandInServer &server)
    {
        const auto auth =
            std::make_shared<AuthClient>(server.apiBase(), m_tokens, DeviceInfo::current(), networkSend(&m_network));
        await(auth->login(admin, StandInServer::demoPassword));
    }
    static bool settles(const AppModel &model)
    {
        return QTest::qWaitFor([&] { return model.status() != AppModel::Status::loading; }, 10'000);
    }
    static qint64 tasksTitled(const StandInServer &server, const QString &title)
    {
        KeldoraServer::Database database(server.databasePath());
        auto rows = database.prepare("SELECT COUNT(*) FROM tasks WHERE title = ?");
        rows.bind(1, title);
        rows.step();
        return rows.integer(0);
    }

    QNetworkAccessManager m_network;
    QTemporaryDir m_offlineFolder;
    ConnectivityStatus m_connectivity;
    OfflineStore m_store{m_offlineFolder.path(), &m_connectivity};
    SpotlightIndex m_spotlight;
    std::shared_ptr<TokenStore> m_tokens = std::make_shared<MemoryTokenStore>();
    std::shared_ptr<AuthClient> m_auth;
};

// What the program finds when it starts: what is stored, and what the server does.
enum class Stored { nothing, session, endedSession, sessionInALockingKeyring };
enum class Server { answers, gone, failing };

struct StartCase {
    const char *name;
    Stored stored;
    Server server;
    AppModel::Status status;
    std::optional<bool> offline; // connectivity marked offline (none: not settled at the start)
    bool tokenKept; // the refresh token still stored
};

void PrintTo(const StartCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "stored", "server", "status", "offline", "tokenKept"}, row.name, row.stored,
                             row.server, row.status, row.offline, row.tokenKept);
}

class StartUp : public AppModelFixture, public testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, EndsInTheStatusTheSituationGives)
{
    const StartCase &start = GetParam();
    StandInServer server;
    if (start.stored != Stored::nothing) {
        storeSession(server);
        // An earlier run kept the metadata for a start without the server.
        const auto earlier = makeModel(server.apiBase());
        ASSERT_TRUE(QTest::qWaitFor([&] { return earlier->meta().has_value() && earlier->changeCount() > 0; }, 10'000));
    }
    if (start.stored == Stored::endedSession)
        await(m_tokens->save(QStringLiteral("beendet")));
    if (start.stored == Stored::sessionInALockingKeyring) // read once by the refresh, then locked
        m_tokens = std::make_shared<KeldoraTest::LockingKeyring>(await(m_tokens->load()).value_or(QString()), 1);
    // As the program does, the stored session is read ahead while the window would be built.
    m_tokens = std::make_shared<ReadAheadTokenStore>(m_tokens);

    KeldoraTest::LoopbackServer failing;
    failing.answer([](const httplib::Request &, httplib::Response &response) { response.status = 503; });
    failing.start();
    QUrl apiBase = server.apiBase();
    if (start.server == Server::gone)
        server.stop();
    if (start.server == Server::failing)
        apiBase = failing.url(QStringLiteral("/api/v1"));

    const auto model = makeModel(apiBase);
    EXPECT_EQ(model->status(), AppModel::Status::loading);
    ASSERT_TRUE(settles(*model));
    EXPECT_EQ(model->status(), start.status);
    if (start.offline) {
        EXPECT_EQ(m_connectivity.isOffline(), *start.offline);
    }
    EXPECT_EQ(await(m_tokens->load()).has_value(), start.tokenKept);
    if (start.status == AppModel::Status::signedIn) {
        // From the server, or as the earlier run kept it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
        EXPECT_EQ(model->meta()->stages.size(), 6);
    }
}

using Status = AppModel::Status;
// A failing server's replies to the loads after the start mark the connection as working again.
INSTANTIATE_TEST_SUITE_P(
    Table, StartUp,
    testing::Values(StartCase{"NothingStored", Stored::nothing, Server::answers, Status::signedOut, false, false},
                    StartCase{"NothingStoredNoServer", Stored::nothing, Server::gone, Status::signedOut, false, false},
                    StartCase{"RefreshRefused", Stored::endedSession, Server::answers, Status::signedOut, false, false},
                    StartCase{"RefreshAccepted", Stored::session, Server::answers, Status::signedIn, false, true},
                    StartCase{"NoServerSessionStored", Stored::session, Server::gone, Status::signedIn, true, true},
                    StartCase{"FailingServerSessionStored", Stored::session, Server::failing, Status::signedIn,
                              std::nullopt, true},
                    StartCase{"NoServerKeyringLocked", Stored::sessionInALockingKeyring, Server::gone, Status::offline,
                              false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppModelFixture, StartsLoadingWithItsDefaults)
{
    // The settings pane is remembered across starts; nothing is remembered here.
    QSettings().remove(QString::fromLatin1(AppModel::settingsPaneKey));
    StandInServer server;
    const auto model = makeModel(server.apiBase());
    EXPECT_EQ(model->status(), AppModel::Status::loading);
    EXPECT_EQ(model->section(), SidebarItem::dashboard);
    EXPECT_EQ(model->settingsPane(), SettingsPane::account);
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_EQ(model->tax(), TaxSettings::standard());
    EXPECT_EQ(model->changeCount(), 0);
}

TEST_F(AppModelFixture, RestoresAStoredSession)
{
    StandInServer server;
    storeSession(server);
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(settles(*model));
    EXPECT_EQ(model->status(), AppModel::Status::signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > 0; }, 10'000)); // the replay ran
    ASSERT_TRUE(model->meta().has_value());
    EXPECT_EQ(model->meta()->stages.size(), 6);
    EXPECT_TRUE(model->canManageTeam());
    EXPECT_FALSE(model->isSuperAdmin());
    EXPECT_EQ(model->userName(), QStringLiteral("Jonas Becker"));
    EXPECT_TRUE(m_store.blob(QStringLiteral("meta")).has_value());
    EXPECT_TRUE(m_spotlight.lastRun().has_value());
}

// Once the session is refreshed, the metadata, the role and the tax settings are asked for side by
// side (the server holds each answer until it holds all three, or two seconds passed), and the
// offline data belongs to the signed-in account before the main view comes: another account's
// kept metadata is gone when the status changes.
TEST_F(AppModelFixture, AsksForTheFirstAnswersAtOnceOnDataOfTheAccount)
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::set<std::string> held;
    bool allThreeAtOnce = false;
    std::atomic<int> answered = 0;
    const auto hold = [&](const std::string &path, httplib::Response &response) {
        std::unique_lock lock(mutex);
        held.insert(path);
        arrived.notify_all();
        if (arrived.wait_for(lock, std::chrono::seconds(2), [&] { return held.size() == 3; }))
            allThreeAtOnce = true;
        response.status = 503;
        ++answered;
    };
    KeldoraTest::LoopbackServer server;
    server.server().Get("/api/v1/meta", [&](const httplib::Request &request, httplib::Response &response) {
        hold(request.path, response);
    });
    server.answer([&](const httplib::Request &request, httplib::Response &response) {
        if (request.path != "/api/v1/auth/refresh")
            return hold(request.path, response);
        response.set_content(R"({"accessToken":"zugang","refreshToken":"neu","expiresIn":900,)"
                             R"("user":{"id":2,"name":"Mia","email":"mia@example.org","role":"member","tenantId":1}})",
                             "application/json");
    });
    server.start();
    await(m_tokens->save(QStringLiteral("gespeichert")));
    m_store.bindAccount(1, 1);
    m_store.saveBlob(QStringLiteral("meta"), QByteArrayLiteral("{}"));

    const auto model = makeModel(server.url(QStringLiteral("/api/v1")));
    std::optional<bool> keptMetaWhenSignedIn;
    QObject::connect(model.get(), &AppModel::statusChanged, model.get(), [&] {
        if (model->status() == AppModel::Status::signedIn)
            keptMetaWhenSignedIn = m_store.blob(QStringLiteral("meta")).has_value();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 3; }, 10'000));
    EXPECT_TRUE(allThreeAtOnce);
    EXPECT_EQ(held, (std::set<std::string>{"/api/v1/meta", "/api/v1/rpc/account.me", "/api/v1/rpc/settings.get"}));
    EXPECT_EQ(keptMetaWhenSignedIn, false);
}

TEST_F(AppModelFixture, RefusedRefreshWhileRunningBringsBackSignIn)
{
    StandInServer server;
    storeSession(server);
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->status() == AppModel::Status::signedIn && model->changeCount() > 0; }, 10'000));

    // The session ended elsewhere: the server no longer knows the stored refresh token.
    await(m_tokens->save(QStringLiteral("beendet")));
    model->auth()->invalidateAccessToken();
    EXPECT_THROW(await(model->api().accountMe(Operations::AccountMe::Input::Body{})), std::exception);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->status() == AppModel::Status::signedOut; }, 10'000));
    EXPECT_EQ(await(m_tokens->load()), std::nullopt);
    EXPECT_EQ(model->signedOutBecause(), QStringLiteral("Deine Anmeldung ist abgelaufen. Bitte melde dich neu an."))
        << "the sign-in screen says why";
    await(model->signOut());
    EXPECT_EQ(model->signedOutBecause(), std::nullopt) << "after the user's own sign-out";
}

// The model tells the session's write keys of every new attempt the write runner claims, so that a
// failed write's key goes only with the retry the still-open sheet offers.
TEST_F(AppModelFixture, TellsTheWriteKeysOfANewAction)
{
    StandInServer server;
    const auto model = makeModel(server.apiBase());
    KeldoraKit::WriteKeys &keys = *model->auth()->writeKeys();
    const QString operation = QStringLiteral("invoices_recordPayment");
    const QByteArray body = R"({"amountCents":4400,"id":4})";
    QWidget page;
    auto *send = new QPushButton(QStringLiteral("Senden"), &page);
    QDialog sheet;
    auto *save = new QPushButton(QStringLiteral("Sichern"), &sheet);
    sheet.show();
    const struct {
        const char *name;
        std::function<UI::Trigger()> trigger;
        bool keyKept;
    } cases[] = {
        {"the sheet's save", [&] { return UI::Trigger(save); }, false},
        {"its retry in the open sheet", [&] { return UI::Trigger(save); }, true},
        {"a new prompt for the invoice", [] { return UI::Trigger(QStringLiteral("invoice:4")); }, false},
        {"another new prompt for it", [] { return UI::Trigger(QStringLiteral("invoice:4")); }, false},
        {"a page's button", [&] { return UI::Trigger(send); }, false},
        {"the same button later", [&] { return UI::Trigger(send); }, false},
    };
    QByteArray failedKey; // the key of the last attempt, whose write failed
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const UI::RunningWrite claim(c.trigger());
        const QByteArray key = keys.keyFor(operation, body);
        EXPECT_EQ(key == failedKey, c.keyKept);
        keys.failed(operation, body, key);
        failedKey = key;
    }
}

TEST_F(AppModelFixture, ReplaysWritesQueuedOfflineWhenTheServerIsBack)
{
    StandInServer server;
    storeSession(server);
    auto path = std::make_unique<HandFedPath>();
    HandFedPath *network = path.get();
    const auto model = makeModel(server.apiBase(), std::move(path));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->status() == AppModel::Status::signedIn && model->changeCount() > 0; }, 10'000));
    using Body = Operations::TasksCreate::Input::Body;
    // The reload count before the server is back: from then on the replay may start.
    const auto writeWhileAway = [&](const QString &title) {
        server.stop();
        await(model->api().tasksCreate(Body{{.title = title}}));
        EXPECT_EQ(m_store.pendingCount(), 1);
        EXPECT_TRUE(m_connectivity.isOffline());
        const qint64 reloads = model->changeCount();
        server.restart();
        return reloads;
    };

    // The network path drops and comes back.
    qint64 reloads = writeWhileAway(QStringLiteral("Offline notiert"));
    network->report(false);
    network->report(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > reloads; }, 10'000));
    EXPECT_EQ(m_store.pendingCount(), 0);
    EXPECT_EQ(tasksTitled(server, QStringLiteral("Offline notiert")), 1);

    // A request gets through again.
    reloads = writeWhileAway(QStringLiteral("Noch einmal offline"));
    await(model->api().accountMe(Operations::AccountMe::Input::Body{}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > reloads; }, 10'000));
    EXPECT_EQ(m_store.pendingCount(), 0);
    EXPECT_EQ(tasksTitled(server, QStringLiteral("Noch einmal offline")), 1);
    EXPECT_FALSE(m_connectivity.isOffline());
}

// A write that reached the server while its reply and the network layer's resend of it were lost
// is queued; the application's replay carries the same key, so the server keeps it once.
TEST_F(AppModelFixture, ReplaysAWriteWhoseRepliesWereLostWithoutDoublingIt)
{
    StandInServer server;
    KeldoraTest::DroppingProxy proxy(server.server());
    storeSession(server);
    const auto model = makeModel(proxy.in(server.apiBase()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->status() == AppModel::Status::signedIn && model->changeCount() > 0; }, 10'000));
    const std::string tasksCreate = "/api/v1/rpc/tasks.create";
    proxy.dropReplies(tasksCreate, 2);
    await(
        model->api().tasksCreate(Operations::TasksCreate::Input::Body{{.title = QStringLiteral("Antwort verloren")}}));
    EXPECT_EQ(m_store.pendingCount(), 1);
    EXPECT_EQ(tasksTitled(server, QStringLiteral("Antwort verloren")), 1);

    const qint64 reloads = model->changeCount();
    model->syncOffline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_store.pendingCount() == 0 && model->changeCount() > reloads; }, 10'000));
    EXPECT_EQ(tasksTitled(server, QStringLiteral("Antwort verloren")), 1);
    EXPECT_NE(m_connectivity.state().currentCase(), ConnectivityStatus::State::Case::failed);
    const auto arrivals = proxy.arrivals(tasksCreate);
    ASSERT_GE(arrivals.size(), 2u) << "the try (and the network layer's resend) and the replay";
    for (const auto &arrival : arrivals)
        EXPECT_EQ(arrival.idempotencyKey, arrivals.front().idempotencyKey);
}

// A read whose replies are lost while the stand-in answers the rest: each lost reply counts as the server
// going, the next answer as its coming back, and each return reloads every view, which sends the read
// again. Each reload after the first waits out a pause that doubles from a second up to sixteen (the pauses
// run here when the test says): the requests of each return are those of one reload, none go out while a
// pause runs, and the connection is never told synchronised while the board's read finds no answer.
TEST_F(AppModelFixture, AReadWhoseRepliesAreLostReloadsEveryViewAfterEverLongerPauses)
{
    StandInServer server;
    KeldoraTest::DroppingProxy proxy(server.server());
    storeSession(server);
    Pauses pauses;
    const auto model = makeSignedInModelPausingIn(proxy.in(server.apiBase()), pauses);
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_connectivity.isOffline(); }, 10'000));
    const std::string board = "/api/v1/rpc/tasks.board";
    proxy.dropReplies(board, 1'000'000);
    // A view that reads the board, whose replies are lost, and then the account, on every reload.
    int reads = 0;
    const auto read = [&]() -> QCoro::Task<> {
        ++reads;
        // Each call in a statement of its own: GCC 12 destroys a temporary made inside a co_await
        // expression twice.
        try {
            auto reading = model->api().tasksBoard(Operations::TasksBoard::Input{});
            co_await std::move(reading);
        } catch (...) {
        }
        try {
            auto reading = model->api().accountMe(Operations::AccountMe::Input::Body{});
            co_await std::move(reading);
        } catch (...) {
        }
        --reads;
    };
    QObject::connect(model.get(), &AppModel::changed, model.get(), [&] { read(); });
    const auto restingAfterItsReturn = [&](size_t waiting) {
        return QTest::qWaitFor([&] { return pauses.size() == waiting && reads == 0; }, 10'000);
    };
    model->reloadEverything();
    ASSERT_TRUE(restingAfterItsReturn(1)) << "the return after the reload at once waits out a pause";
    const std::chrono::seconds pausesWaited[] = {std::chrono::seconds(1),  std::chrono::seconds(2),
                                                 std::chrono::seconds(4),  std::chrono::seconds(8),
                                                 std::chrono::seconds(16), std::chrono::seconds(16)};
    for (const std::chrono::seconds pause : pausesWaited) {
        SCOPED_TRACE(testing::Message() << "the pause of " << pause.count() << " s");
        EXPECT_EQ(pauses.back().first, pause);
        const size_t before = proxy.arrivals().size();
        const std::function<void()> reload = std::move(pauses.back().second);
        pauses.pop_back();
        reload();
        ASSERT_TRUE(restingAfterItsReturn(1)) << "the next return waits out a pause";
        // The board, the network layer's resend of it, the account.
        EXPECT_LE(proxy.arrivals().size() - before, 3u) << "the requests of one reload";
        EXPECT_NE(m_connectivity.state(), ConnectivityStatus::State::synced()) << "the board is not synchronised";
    }
}

// A read whose replies are lost counts for the view that asked it while that view is shown: the return of
// the server says "synchronisiert" once every shown view's read found its answer, or its view closed or
// left the screen, and not while another view that shows the same read still waits for it.
enum class ThenTheFirst { staysAsItIs, closes, leavesTheScreen, asksAgainAnswered, closesTheSecondAsksAgainAnswered };

struct ShownReadCase {
    const char *name;
    int views; // views that show the board, whose replies are lost
    ThenTheFirst then; // after the server came back
    bool synchronised; // "synchronisiert" comes
};

void PrintTo(const ShownReadCase &row, std::ostream *out)
{
    *out << row.name;
}

class ShownReads : public AppModelFixture, public testing::WithParamInterface<ShownReadCase> {};

TEST_P(ShownReads, KeepTheReturnFromSayingSynchronisedWhileTheirViewIsShown)
{
    const ShownReadCase &row = GetParam();
    StandInServer server;
    KeldoraTest::DroppingProxy proxy(server.server());
    storeSession(server);
    Pauses pauses;
    const auto model = makeSignedInModelPausingIn(proxy.in(server.apiBase()), pauses);
    ASSERT_TRUE(model);
    // A first return and its reload, so that the reload of the next one waits out its pause (which never
    // runs here): the views read only as the test says.
    const std::string account = "/api/v1/rpc/account.me";
    // Answered by the server, or from the cache while its replies are lost.
    const auto askAccount = [&]() -> QCoro::Task<> {
        try {
            auto asking = model->api().accountMe(Operations::AccountMe::Input::Body{});
            co_await std::move(asking);
        } catch (...) {
        }
    };
    proxy.dropReplies(account, 1'000'000);
    await(askAccount());
    ASSERT_TRUE(m_connectivity.isOffline());
    proxy.dropReplies(account, 0);
    const qint64 reloads = model->changeCount();
    await(askAccount());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > reloads || !pauses.empty(); }, 10'000));
    if (!pauses.empty()) {
        const std::function<void()> reload = std::move(pauses.back().second);
        pauses.clear();
        reload();
    }

    const std::string board = "/api/v1/rpc/tasks.board";
    proxy.dropReplies(board, 1'000'000);
    int answeredOrFailed = 0;
    const auto readBoard = [&](Client &api) -> QCoro::Task<int> {
        const bool fromServer = &api == &model->api();
        std::exception_ptr failure;
        try {
            auto reading = api.tasksBoard(Operations::TasksBoard::Input{});
            co_await std::move(reading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (fromServer)
            ++answeredOrFailed;
        if (failure)
            std::rethrow_exception(failure);
        co_return 1;
    };
    // What the connection said since the server came back; it outlives the views, whose end it hears.
    std::vector<ConnectivityStatus::State> states;
    std::vector<std::unique_ptr<UI::Loadable<int>>> views;
    for (int view = 0; view < row.views; ++view) {
        views.push_back(std::make_unique<UI::Loadable<int>>(
            *model, readBoard, [](const int &, QWidget *parent) { return new QWidget(parent); },
            QStringLiteral("Board")));
        views.back()->show();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return answeredOrFailed >= row.views; }, 10'000));
    ASSERT_TRUE(m_connectivity.isOffline());

    QObject::connect(&m_connectivity, &ConnectivityStatus::stateChanged, model.get(),
                     [&](const ConnectivityStatus::State &state) { states.push_back(state); });
    const auto saidSynchronised = [&] {
        return std::find(states.begin(), states.end(), ConnectivityStatus::State::synced()) != states.end();
    };
    await(askAccount());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pauses.size() == 1 && !m_connectivity.isOffline(); }, 10'000))
        << "the server is back, its reload waits out a pause";
    ASSERT_FALSE(saidSynchronised()) << "the board's read finds no answer";

    const auto askAgainAnswered = [&](UI::Loadable<int> &view) {
        proxy.dropReplies(board, 0);
        const int before = answeredOrFailed;
        view.loadAgain();
        return QTest::qWaitFor([&] { return answeredOrFailed > before; }, 10'000);
    };
    switch (row.then) {
    case ThenTheFirst::staysAsItIs: break;
    case ThenTheFirst::closes: views.front().reset(); break;
    case ThenTheFirst::leavesTheScreen: views.front()->hide(); break;
    case ThenTheFirst::asksAgainAnswered: ASSERT_TRUE(askAgainAnswered(*views.front())); break;
    case ThenTheFirst::closesTheSecondAsksAgainAnswered:
        views.front().reset();
        EXPECT_FALSE(saidSynchronised()) << "the second view's read finds no answer";
        ASSERT_TRUE(askAgainAnswered(*views.back()));
        break;
    }
    EXPECT_EQ(saidSynchronised(), row.synchronised);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShownReads,
    testing::Values(ShownReadCase{"a_shown_views_read_fails", 1, ThenTheFirst::staysAsItIs, false},
                    ShownReadCase{"its_view_closes", 1, ThenTheFirst::closes, true},
                    ShownReadCase{"its_view_leaves_the_screen", 1, ThenTheFirst::leavesTheScreen, true},
                    ShownReadCase{"it_is_asked_again_and_answered", 1, ThenTheFirst::asksAgainAnswered, true},
                    ShownReadCase{"of_two_views_one_closes", 2, ThenTheFirst::closes, false},
                    ShownReadCase{"of_two_views_one_closes_the_other_is_answered", 2,
                                  ThenTheFirst::closesTheSecondAsksAgainAnswered, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Without any request of a screen, the program notices within seconds that the server is back, and
// sends what was queued meanwhile.
TEST_F(AppModelFixture, NoticesTheServersReturnWithoutARequest)
{
    StandInServer server;
    storeSession(server);
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->status() == AppModel::Status::signedIn && model->changeCount() > 0; }, 10'000));
    server.stop();
    await(model->api().tasksCreate(Operations::TasksCreate::Input::Body{{.title = QStringLiteral("In der Pause")}}));
    ASSERT_TRUE(m_connectivity.isOffline());
    int unanswered = 0;
    QObject::connect(&m_network, &QNetworkAccessManager::finished, model.get(), [&](QNetworkReply *reply) {
        if (reply->error() != QNetworkReply::NoError)
            ++unanswered;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return unanswered >= 2; }, 10'000)) << "the first asks find no server";
    EXPECT_TRUE(m_connectivity.isOffline());
    EXPECT_EQ(m_store.pendingCount(), 1);

    const qint64 reloads = model->changeCount();
    server.restart();
    // The longest pause between two asks is 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > reloads; }, 7'000));
    EXPECT_FALSE(m_connectivity.isOffline());
    EXPECT_EQ(m_store.pendingCount(), 0);
}

TEST_F(AppModelFixture, SignOutForgetsTheUser)
{
    StandInServer server;
    storeSession(server);
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->userName().isEmpty(); }, 10'000));
    model->setSection(SidebarItem::contacts);
    await(model->signOut());
    EXPECT_EQ(model->status(), AppModel::Status::signedOut);
    EXPECT_FALSE(model->meta().has_value());
    EXPECT_FALSE(model->canManageTeam());
    EXPECT_TRUE(model->userName().isEmpty());
    EXPECT_EQ(model->section(), SidebarItem::contacts);
    EXPECT_FALSE(m_store.blob(QStringLiteral("meta")).has_value());
    EXPECT_EQ(await(m_tokens->load()), std::nullopt);
}

TEST_F(AppModelFixture, WorkspaceSwitchStartsOver)
{
    StandInServer server;
    storeSession(server);
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > 0; }, 10'000));
    model->setSection(SidebarItem::projects);
    const qint64 before = model->changeCount();
    await(model->accountSwitched());
    EXPECT_EQ(model->section(), SidebarItem::dashboard);
    EXPECT_GE(model->changeCount(), before + 1);
    EXPECT_EQ(model->status(), AppModel::Status::signedIn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->userName().isEmpty(); }, 10'000));
}

QStringList memberNames(const std::optional<Meta> &meta)
{
    QStringList names;
    for (const Meta::Member &member : meta ? meta->members : QList<Meta::Member>())
        names.append(member.name);
    return names;
}

// What ends the session while the workspace metadata it asked for is on its way.
enum class SessionEnd { accountSwitch, signOut };

class LateMetadata : public AppModelFixture, public testing::WithParamInterface<SessionEnd> {};

// The metadata of the session that ended arrives after the end: it is neither shown nor kept for the
// account signed in then (nor for nobody).
TEST_P(LateMetadata, OfASessionThatEndedIsDropped)
{
    StandInServer server;
    KeldoraTest::HoldingProxy proxy(server.apiBase());
    storeSession(server);
    const auto model = makeModel(proxy.in(server.apiBase()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value() && model->changeCount() > 0; }, 10'000));
    const QStringList studio = memberNames(model->meta());

    proxy.holdNext([](const std::string &path, const std::string &) { return path.ends_with("/meta"); });
    auto late = model->loadMeta();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.holding(); }, 10'000));
    if (GetParam() == SessionEnd::accountSwitch) {
        await(m_auth->login(QStringLiteral("plattform@keldora.local"), StandInServer::demoPassword));
        await(model->accountSwitched());
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
        ASSERT_NE(memberNames(model->meta()), studio) << "both accounts have the same metadata";
    } else {
        await(model->signOut());
    }
    const QStringList shown = memberNames(model->meta());
    const std::optional<QByteArray> kept = m_store.blob(QStringLiteral("meta"));
    proxy.release();
    await(std::move(late));
    EXPECT_EQ(memberNames(model->meta()), shown);
    EXPECT_EQ(m_store.blob(QStringLiteral("meta")), kept);
}

INSTANTIATE_TEST_SUITE_P(Ends, LateMetadata, testing::Values(SessionEnd::accountSwitch, SessionEnd::signOut),
                         [](const auto &info) {
                             return info.param == SessionEnd::accountSwitch ? "accountSwitch" : "signOut";
                         });

TEST_F(AppModelFixture, NavigationAndAnnouncements)
{
    StandInServer server;
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(settles(*model));
    QSignalSpy sections(model.get(), &AppModel::sectionChanged);
    QSignalSpy metas(model.get(), &AppModel::metaChanged);

    model->setSection(SidebarItem::dashboard); // the same section: nothing announced
    EXPECT_EQ(sections.count(), 0);
    model->setMeta(std::nullopt);
    model->setMeta(std::nullopt); // meta announces every write
    EXPECT_EQ(metas.count(), 2);

    model->open(SidebarItem::contacts, Route::contact(3));
    EXPECT_EQ(model->section(), SidebarItem::contacts);
    EXPECT_TRUE(model->path().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 1'000));
    EXPECT_EQ(model->path(), QList<Route>{Route::contact(3)});

    model->setPath({Route::contact(3), Route::project(5)});
    model->open(SidebarItem::contacts, Route::contact(4));
    EXPECT_EQ(model->path(), QList<Route>{Route::contact(4)});
    EXPECT_NE(Route::project(5), Route::contact(5));

    model->setSection(std::nullopt);
    EXPECT_TRUE(model->path().isEmpty());

    QSignalSpy overlays(model.get(), &AppModel::overlayChanged);
    model->setShown(AppModel::Overlay::spotlight, true);
    model->setShown(AppModel::Overlay::spotlight, true);
    EXPECT_EQ(overlays.count(), 1);
}

TEST_F(AppModelFixture, ReportsOnlyUnexpectedErrorsWhileSignedIn)
{
    StandInServer server;
    const auto countReports = [&](const char *where) {
        KeldoraServer::Database database(server.databasePath());
        auto rows = database.prepare(where);
        rows.step();
        return rows.integer(0);
    };
    const auto decoding = [](QString text) {
        return std::make_exception_ptr(
            KeldoraAPI::DecodingError(KeldoraAPI::DecodingError::Kind::dataCorrupted, {}, std::move(text)));
    };
    // The demo holds error reports of its own.
    const qint64 seeded = countReports("SELECT COUNT(*) FROM error_reports");
    const auto model = makeModel(server.apiBase());
    ASSERT_TRUE(settles(*model));
    model->report(decoding(QStringLiteral("signed out")), QStringLiteral("Aktion")); // nobody signed in
    storeSession(server);
    await(model->restore());
    ASSERT_EQ(model->status(), AppModel::Status::signedIn);

    model->report(std::make_exception_ptr(APIError::offline()), QStringLiteral("Aktion"));
    model->report(decoding(QStringLiteral("kaputt")), QStringLiteral("Aktion"));
    model->report(decoding(QString(5000, u'x')), QStringLiteral("Laden"));
    // A last report goes out behind the others: once it has arrived, so has anything sent before it.
    model->report(decoding(QStringLiteral("zuletzt")), QStringLiteral("Ende"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return countReports("SELECT COUNT(*) FROM error_reports WHERE path = 'Ende'") == 1; }, 10'000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return countReports("SELECT COUNT(*) FROM error_reports") == seeded + 3; }, 10'000));
    EXPECT_EQ(countReports("SELECT COUNT(*) FROM error_reports"), seeded + 3);
    EXPECT_EQ(countReports("SELECT COUNT(*) FROM error_reports WHERE digest = 'macos' AND path = 'Aktion' "
                           "AND message LIKE '%kaputt%'"),
              1);
    EXPECT_EQ(countReports("SELECT MAX(length(message)) FROM error_reports WHERE path = 'Laden'"), 3900);
}

TEST_F(AppModelFixture, NewsStatusAsksAtMostOnceAMinuteUnlessForced)
{
    StandInServer server;
    storeSession(server);
    // Counted where the model sends: an ask is sent before the call that asks returns, so every count
    // below is final when it is read.
    KeldoraTest::CountingNetwork network;
    const QString newsStatus = QStringLiteral("news.status");
    QDateTime now = QDateTime::currentDateTimeUtc();
    m_auth = std::make_shared<AuthClient>(server.apiBase(), m_tokens, DeviceInfo::current(), networkSend(&network));
    AppModel::Services services{m_auth,
                                &network,
                                server.apiBase(),
                                &m_store,
                                &m_connectivity,
                                &m_spotlight,
                                std::make_unique<QuietPath>(),
                                [&now] { return now; }};
    AppModel model(std::move(services));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == AppModel::Status::signedIn; }, 10'000));
    EXPECT_EQ(network.sent(newsStatus), 0) << "a restored session asks only when told";

    await(model.refreshNewsStatus(true));
    EXPECT_TRUE(model.newsUnread()); // a new account has not seen the news
    EXPECT_EQ(network.sent(newsStatus), 1);
    now = now.addSecs(30);
    await(model.refreshNewsStatus(false));
    EXPECT_EQ(network.sent(newsStatus), 1) << "asked again within the minute";
    now = now.addSecs(31);
    await(model.refreshNewsStatus(false));
    EXPECT_EQ(network.sent(newsStatus), 2);
    await(model.refreshNewsStatus(true));
    EXPECT_EQ(network.sent(newsStatus), 3);
}

TEST(SpotlightRuns, AtMostOneInHalfAnHour)
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    SpotlightIndex index([&] { return now; });
    int runs = 0;
    index.setIndexer([&](std::function<void(bool)> done) {
        ++runs;
        done(true);
    });
    index.refresh(false);
    now = now.addSecs(1800);
    index.refresh(false);
    EXPECT_EQ(runs, 1);
    index.refresh(true);
    EXPECT_EQ(runs, 2);
    index.clear();
    index.refresh(false);
    EXPECT_EQ(runs, 3);
}

TEST(SpotlightRuns, AFailedRunKeepsTheTimeOfTheLastGoodOne)
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    SpotlightIndex index([&] { return now; });
    int runs = 0;
    bool succeeds = false;
    index.setIndexer([&](std::function<void(bool)> done) {
        ++runs;
        done(succeeds);
    });
    // A first run that fails leaves no time: the next chance runs again.
    index.refresh(false);
    EXPECT_EQ(index.lastRun(), std::nullopt);
    EXPECT_FALSE(index.isRunning());
    succeeds = true;
    index.refresh(false);
    EXPECT_EQ(runs, 2);
    const QDateTime good = now;
    EXPECT_EQ(index.lastRun(), good);

    // A forced run that fails ten minutes later keeps the good run's time, so the half hour counts from it.
    succeeds = false;
    now = good.addSecs(600);
    index.refresh(true);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(index.lastRun(), good);
    now = good.addSecs(SpotlightIndex::minimumSecondsBetweenRuns + 1);
    index.refresh(false);
    EXPECT_EQ(runs, 4);
}

} // namespace

// A write is its claim's when the claim's code sends it, also beside another request of the claim and
// after the claim's requests came back; one sent elsewhere while the claim waits (a handler calling
// the client itself) went around the runner, and so does one that code the claim left running sends
// after the claim ended.
TEST(WriteRunner, AWriteIsItsClaimsOnlyInTheClaimsOwnCode)
{
    using Operations::TasksCreate::InputBody;
    KeldoraTest::SignedInModel model(admin, KeldoraTest::SignedInModel::Connection::throughHoldingProxy);
    ASSERT_TRUE(model.signedIn);
    QWidget page;
    auto *save = new QPushButton(QStringLiteral("Sichern"), &page);
    const qsizetype before = UI::writesAroundTheRunner().size();
    model.proxy().holdNext([](const std::string &path, const std::string &body) {
        return path.ends_with("/rpc/tasks.create") && body.find("Erste") != std::string::npos;
    });
    Client &api = model->api();
    bool lateWriteSent = false;
    bool claimEnded = false;
    const auto late = [&]() -> QCoro::Task<> {
        // Read first, so that the write goes out after the claim that started this ended.
        auto reading = api.tasksBoard(Operations::TasksBoard::Input{});
        (co_await std::move(reading)).ok();
        auto writing = api.tasksCreate(InputBody{{.title = QStringLiteral("Liegen gelassen")}});
        lateWriteSent = true;
        (co_await std::move(writing)).ok();
    };
    std::optional<QCoro::Task<>> leftRunning;
    ASSERT_TRUE(UI::perform(
        *model, UI::Trigger(save),
        [&]() -> QCoro::Task<> {
            // A read and a write side by side, neither waited for before the other is sent.
            auto reading = api.tasksBoard(Operations::TasksBoard::Input{});
            auto first = api.tasksCreate(InputBody{{.title = QStringLiteral("Erste")}});
            (co_await std::move(reading)).ok();
            (co_await std::move(first)).ok();
            auto second = api.tasksCreate(InputBody{{.title = QStringLiteral("Zweite")}});
            (co_await std::move(second)).ok();
            leftRunning.emplace(late());
        },
        [&] { claimEnded = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.proxy().holding(); }, 10'000)) << "the claim's first write";
    EXPECT_EQ(UI::writesAroundTheRunner().mid(before), QStringList()) << "the claim's own writes";

    await(api.tasksCreate(InputBody{{.title = QStringLiteral("Daneben")}})).ok();
    EXPECT_EQ(UI::writesAroundTheRunner().mid(before), QStringList{QStringLiteral("tasks_create")})
        << "a write sent beside the claim while it waits";

    model.proxy().release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return claimEnded && lateWriteSent; }, 10'000));
    EXPECT_EQ(UI::writesAroundTheRunner().mid(before),
              (QStringList{QStringLiteral("tasks_create"), QStringLiteral("tasks_create")}))
        << "the claim's second write is its own; the one its code sent after it ended is not";
    await(std::move(*leftRunning));
}
