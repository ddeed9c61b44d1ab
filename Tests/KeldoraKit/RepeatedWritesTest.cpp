// Writes and uploads whose reply is lost on the way back, through a proxy on loopback in front of the
// stand-in server: whether the network layer sends them again, the offline queue replays them (also
// after a restart of the program), the user tries the action again, or all of it, the server carries
// each out once.
#include "Support/Await.h"
#include "Support/DroppingProxy.h"
#include "Support/FixedClock.h"
#include "Support/StandInServer.h"

#include "KeldoraKit/APIClientFactory.h"
#include "KeldoraKit/WriteKeys.h"

#include "Crypto.h"
#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Notes.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

using namespace KeldoraKit;
using KeldoraTest::await;
using KeldoraTest::DroppingProxy;
using KeldoraTest::FixedClock;
using KeldoraTest::StandInServer;

namespace {

const std::string notesCreate = "/api/v1/rpc/notes.create";
const std::string contactsCreate = "/api/v1/rpc/contacts.create";
constexpr qint64 contactId = 3;

// The program's parts as one start of it builds them, over the proxy: session, offline store on
// `folder` and client.
class ProgramRun {
public:
    ProgramRun(const QUrl &apiBase, const QString &folder)
        : m_apiBase(apiBase)
        , m_store(folder, &m_status)
        , m_tokens(std::make_shared<MemoryTokenStore>())
        , m_auth(std::make_shared<AuthClient>(apiBase, m_tokens, DeviceInfo::current(), networkSend(&m_network)))
    {
        const LoginResult login = await(m_auth->login(StandInServer::demoAdmin, StandInServer::demoPassword));
        const User user = *std::get<SignedIn>(login).user;
        m_store.bindAccount(user.id, user.tenantId);
        m_client.emplace(
            APIClientFactory::make(m_auth, apiBase, &m_network, OfflineMiddleware::Mode::network, m_store, m_status));
    }

    Client &client() { return *m_client; }
    OfflineStore &store() { return m_store; }
    AuthClient &auth() { return *m_auth; }
    std::optional<QString> storedToken() { return await(m_tokens->load()); }

    // Replays the queue as the application does.
    bool replay()
    {
        return await(m_store.flush([this](QString path, QByteArray body, QByteArray key) -> QCoro::Task<void> {
            co_await m_auth->rpcRawData(path.section(u'/', -1), std::move(body), m_apiBase, std::move(key));
        }));
    }

    QByteArray upload(const QString &path, const QString &filePath, const QUrl &server)
    {
        return await(m_auth->upload(path, filePath, server));
    }

    // The contact's notes with this text, as the program shows them.
    qsizetype notesReading(const QString &text)
    {
        const auto contact = await(client().contactsGet(Operations::ContactsGet::Input::Body{{.id = contactId}}));
        const auto &notes = contact.ok().body.json().result.contact.notes;
        return std::count_if(notes.begin(), notes.end(), [&](const auto &note) { return note.body == text; });
    }

private:
    QUrl m_apiBase;
    QNetworkAccessManager m_network;
    ConnectivityStatus m_status;
    OfflineStore m_store;
    std::shared_ptr<MemoryTokenStore> m_tokens;
    std::shared_ptr<AuthClient> m_auth;
    std::optional<Client> m_client;
};

// How many rows of `table` the stand-in holds whose `column` is `value`.
qint64 storedRows(const StandInServer &server, const char *table, const char *column, const QString &value)
{
    KeldoraServer::Database database(server.databasePath());
    const std::string query = std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + column + " = ?";
    auto counting = database.prepare(query.c_str());
    counting.bind(1, value);
    counting.step();
    return counting.integer(0);
}

Operations::NotesCreate::Input::Body note(const QString &text)
{
    return {{.body = text, .contactId = contactId}};
}

// Every request of the write reached the server with one and the same key.
void expectOneKey(const std::vector<DroppingProxy::Arrival> &arrivals)
{
    ASSERT_FALSE(arrivals.empty());
    EXPECT_FALSE(arrivals.front().idempotencyKey.empty());
    for (const DroppingProxy::Arrival &arrival : arrivals)
        EXPECT_EQ(arrival.idempotencyKey, arrivals.front().idempotencyKey);
}

class RepeatedWrites : public testing::Test {
protected:
    StandInServer m_server;
    DroppingProxy m_proxy{m_server.server()};
    QUrl m_apiBase = m_proxy.in(m_server.apiBase());
    QTemporaryDir m_folder;
};

class LostReplies : public RepeatedWrites, public testing::WithParamInterface<int> {};

// Lost once, the network layer's own resend gets the reply; lost twice, the call fails as offline,
// is queued and replayed.
TEST_P(LostReplies, AWriteWhoseReplyIsLostIsCarriedOutOnce)
{
    const int lost = GetParam();
    const QString text = QStringLiteral("Antwort %1-mal verloren").arg(lost);
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(notesCreate, lost);
    await(run.client().notesCreate(note(text))).ok();
    if (run.store().pendingCount() > 0) {
        EXPECT_TRUE(run.replay());
    }

    EXPECT_EQ(run.store().pendingCount(), 0);
    EXPECT_EQ(run.notesReading(text), 1);
    const auto arrivals = m_proxy.arrivals(notesCreate);
    EXPECT_GT(arrivals.size(), size_t(lost)) << "every lost reply is followed by another try";
    expectOneKey(arrivals);
}

INSTANTIATE_TEST_SUITE_P(OnceOrTwice, LostReplies, testing::Values(1, 2),
                         [](const auto &info) { return "lost" + std::to_string(info.param); });

const std::string refreshPath = "/api/v1/auth/refresh";

// The refresh tokens of the session that `token` belongs to that the stand-in still takes.
qint64 liveRefreshTokens(const StandInServer &server, const QString &token)
{
    KeldoraServer::Database database(server.databasePath());
    auto counting = database.prepare("SELECT COUNT(*) FROM refresh_tokens WHERE used = 0 AND session_id = "
                                     "(SELECT session_id FROM refresh_tokens WHERE token_hash = ?)");
    counting.bind(1, KeldoraServer::Crypto::tokenHash(token));
    counting.step();
    return counting.integer(0);
}

// A session refresh whose reply is lost: once, the network layer's resend, the same request with the
// same key, brings a pair; twice, the refresh fails as offline, and the next try a second later, once
// more the same request, brings one. Either way the session goes on with one live refresh token, and
// the write after it is done once; the first token coming back without its key after that ends the
// session.
class LostRefreshReplies : public RepeatedWrites, public testing::WithParamInterface<int> {};

TEST_P(LostRefreshReplies, ASessionGoesOnAfterLostRefreshReplies)
{
    const int lost = GetParam();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    std::optional<FixedClock> clock(std::in_place, start, FixedClock::Hands::standStill);
    ProgramRun run(m_apiBase, m_folder.path());
    const std::optional<QString> firstToken = run.storedToken();
    m_proxy.dropReplies(refreshPath, lost);
    run.auth().invalidateAccessToken();
    int expired = 0;
    run.auth().setOnSessionExpired([&](const QString &) { ++expired; });
    if (lost > 1) {
        EXPECT_THROW(await(run.auth().refresh()), APIError);
        clock.reset();
        clock.emplace(start.addSecs(1), FixedClock::Hands::standStill);
    }
    EXPECT_TRUE(await(run.auth().refresh()));
    EXPECT_EQ(expired, 0);
    EXPECT_NE(run.storedToken(), firstToken);
    EXPECT_EQ(liveRefreshTokens(m_server, *run.storedToken()), 1) << "the pairs whose replies were lost ended";
    const QString text = QStringLiteral("Nach verlorener Erneuerung");
    await(run.client().notesCreate(note(text))).ok();
    EXPECT_EQ(run.notesReading(text), 1);
    const auto arrivals = m_proxy.arrivals(refreshPath);
    ASSERT_EQ(arrivals.size(), size_t(lost + 1));
    expectOneKey(arrivals);

    // The first token once more, without its key: a stolen copy, which ends the session.
    httplib::Client thief(m_server.server().host().toStdString(), m_server.server().port());
    const auto stolen =
        thief.Post(refreshPath, "{\"refreshToken\":\"" + firstToken->toStdString() + "\"}", "application/json");
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->status, 401);
    run.auth().invalidateAccessToken();
    EXPECT_FALSE(await(run.auth().refresh()));
    EXPECT_EQ(expired, 1);
}

INSTANTIATE_TEST_SUITE_P(OnceOrTwice, LostRefreshReplies, testing::Values(1, 2),
                         [](const auto &info) { return "lost" + std::to_string(info.param); });

// While the stand-in takes the refresh but its replies are lost, the client sends it again ever less often,
// however often it is asked meanwhile: a try at once, then after one, two, four and eight seconds; a call
// in between fails at once as the last try did, and sends nothing. When a reply comes through at last,
// the session goes on with one live refresh token, whatever the stand-in answered to the tries before.
TEST_F(RepeatedWrites, LostRefreshRepliesAreSentAgainEverLessOften)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    std::optional<FixedClock> clock(std::in_place, start, FixedClock::Hands::standStill);
    ProgramRun run(m_apiBase, m_folder.path());
    int expired = 0;
    run.auth().setOnSessionExpired([&](const QString &) { ++expired; });
    m_proxy.dropReplies(refreshPath, 1'000); // until the last ask
    run.auth().invalidateAccessToken();
    const struct Ask {
        qint64 milliseconds; // since the first try
        bool sends;
    } asks[] = {{0, true},     {0, false},     {500, false},  {1'000, true},   {2'000, false}, {2'999, false},
                {3'000, true}, {6'999, false}, {7'000, true}, {14'999, false}, {15'000, true}};
    for (const Ask &ask : asks) {
        SCOPED_TRACE(QStringLiteral("asked %1 ms after the first try").arg(ask.milliseconds).toStdString());
        clock.reset();
        clock.emplace(start.addMSecs(ask.milliseconds), FixedClock::Hands::standStill);
        const size_t before = m_proxy.arrivals(refreshPath).size();
        const bool last = &ask == std::end(asks) - 1;
        if (last) {
            m_proxy.dropReplies(refreshPath, 0);
            EXPECT_TRUE(await(run.auth().refresh()));
        } else {
            EXPECT_THROW(await(run.auth().refresh()), APIError);
        }
        EXPECT_EQ(m_proxy.arrivals(refreshPath).size() > before, ask.sends)
            << (ask.sends ? "no try went out" : "a try went out");
    }
    EXPECT_EQ(expired, 0);
    expectOneKey(m_proxy.arrivals(refreshPath));
    EXPECT_EQ(liveRefreshTokens(m_server, *run.storedToken()), 1) << "the pairs whose replies were lost ended";
    const QString text = QStringLiteral("Nach langer Stille");
    await(run.client().notesCreate(note(text))).ok();
    EXPECT_EQ(run.notesReading(text), 1);
}

// Another request answered meanwhile (a reconnect) sends the waiting refresh at once, but does not start its
// pauses again at a second: with every try unanswered, they go on growing, 2 s after the try at 1 s, then 4 s
// after the one the answer sent at 1.5 s.
TEST_F(RepeatedWrites, AnAnswerToAnotherRequestSendsTheRefreshAtOnceWithoutShorteningItsPauses)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    std::optional<FixedClock> clock(std::in_place, start, FixedClock::Hands::standStill);
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(refreshPath, 1'000);
    run.auth().invalidateAccessToken();
    const struct Ask {
        qint64 milliseconds; // since the first try
        bool answeredBefore; // another request got an answer just before
        bool sends;
    } asks[] = {{0, false, true},      {1'000, false, true},  {1'500, true, true},
                {2'500, false, false}, {5'499, false, false}, {5'500, false, true}};
    for (const Ask &ask : asks) {
        SCOPED_TRACE(QStringLiteral("asked %1 ms after the first try").arg(ask.milliseconds).toStdString());
        clock.reset();
        clock.emplace(start.addMSecs(ask.milliseconds), FixedClock::Hands::standStill);
        if (ask.answeredBefore)
            run.auth().serverAnswers();
        const size_t before = m_proxy.arrivals(refreshPath).size();
        EXPECT_THROW(await(run.auth().refresh()), APIError);
        EXPECT_EQ(m_proxy.arrivals(refreshPath).size() > before, ask.sends)
            << (ask.sends ? "no try went out" : "a try went out");
    }
}

// The network layer's resend of an upload whose reply was lost, into a project and into the attachments.
class LostUploadReplies : public RepeatedWrites, public testing::WithParamInterface<std::string> {};

TEST_P(LostUploadReplies, AnUploadWhoseReplyIsLostOnceIsStoredOnce)
{
    const QString name = QStringLiteral("Einmal hochgeladen.txt");
    const QTemporaryDir files; // beside the offline store's folder, which a sign-in may clear
    QFile file(files.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ablauf: 14 Uhr Trauung");
    file.close();
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(GetParam(), 1);
    const QByteArray reply =
        run.upload(QString::fromStdString(GetParam()), file.fileName(), m_proxy.in(m_server.server()));

    KeldoraServer::Database database(m_server.databasePath());
    auto stored = database.prepare("SELECT id FROM files WHERE name = ? ORDER BY id");
    stored.bind(1, name);
    ASSERT_TRUE(stored.step());
    EXPECT_TRUE(reply.contains("\"id\":" + QByteArray::number(stored.integer(0)))) << reply.toStdString();
    EXPECT_FALSE(stored.step()) << "a second file";
    const auto arrivals = m_proxy.arrivals(GetParam());
    EXPECT_EQ(arrivals.size(), 2u);
    expectOneKey(arrivals);
}

INSTANTIATE_TEST_SUITE_P(Targets, LostUploadReplies, testing::Values("/api/projekte/1/files", "/api/anlagen"),
                         [](const auto &info) { return info.param == "/api/anlagen" ? "attachment" : "projectFile"; });

Operations::ContactsCreate::Input::Body contact(const QString &name)
{
    return {{.name = name}};
}

// A write that is not queued, whose reply is lost on its try and on the network layer's resend,
// fails; the user's retry of the same action (the same input) carries the same key and gets the reply
// of the contact stored already. A changed input is an action of its own, and so is the same input
// once the action succeeded.
TEST_F(RepeatedWrites, AUsersRetryOfAWriteWhoseReplyWasLostTwiceIsCarriedOutOnce)
{
    const QString name = QStringLiteral("Zweimal verlorene Antwort");
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(contactsCreate, 2);
    EXPECT_ANY_THROW(await(run.client().contactsCreate(contact(name))).ok());
    EXPECT_EQ(storedRows(m_server, "contacts", "name", name), 1);
    const auto retried = await(run.client().contactsCreate(contact(name)));
    const qint64 id = retried.ok().body.json().result.id;

    EXPECT_EQ(storedRows(m_server, "contacts", "name", name), 1) << "the retry stored a second contact";
    EXPECT_EQ(storedRows(m_server, "contacts", "id", QString::number(id)), 1)
        << "the retry answers with the stored one";
    std::vector<DroppingProxy::Arrival> arrivals = m_proxy.arrivals(contactsCreate);
    EXPECT_EQ(arrivals.size(), 3u);
    expectOneKey(arrivals);

    await(run.client().contactsCreate(contact(name + QStringLiteral(" (geändert)")))).ok();
    await(run.client().contactsCreate(contact(name))).ok();
    EXPECT_EQ(storedRows(m_server, "contacts", "name", name), 2) << "the same input after a success is a new action";
    arrivals = m_proxy.arrivals(contactsCreate);
    ASSERT_EQ(arrivals.size(), 5u);
    EXPECT_NE(arrivals[3].idempotencyKey, arrivals[0].idempotencyKey);
    EXPECT_NE(arrivals[4].idempotencyKey, arrivals[0].idempotencyKey);
    EXPECT_NE(arrivals[4].idempotencyKey, arrivals[3].idempotencyKey);
}

// A write whose reply was lost twice, tried again with a changed input, is an action of its own: it
// goes with a new key, and the server stores it beside what the first try stored.
TEST_F(RepeatedWrites, ARetryWithAChangedInputAfterALostReplyIsCarriedOut)
{
    const QString name = QStringLiteral("Verlorene Antwort");
    const QString changed = name + QStringLiteral(" (geändert)");
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(contactsCreate, 2);
    EXPECT_ANY_THROW(await(run.client().contactsCreate(contact(name))).ok());
    await(run.client().contactsCreate(contact(changed))).ok();

    EXPECT_EQ(storedRows(m_server, "contacts", "name", name), 1);
    EXPECT_EQ(storedRows(m_server, "contacts", "name", changed), 1);
    const std::vector<DroppingProxy::Arrival> arrivals = m_proxy.arrivals(contactsCreate);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_NE(arrivals[2].idempotencyKey, arrivals[0].idempotencyKey);
}

// The key of a write whose reply was lost answers its retry only: once the user did something else,
// a write with the same input is an action of its own, and the server carries it out.
TEST_F(RepeatedWrites, ALaterActionWithTheSameInputAfterALostReplyIsCarriedOut)
{
    const QString name = QStringLiteral("Zweite Buchung gleichen Inhalts");
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(contactsCreate, 2);
    EXPECT_ANY_THROW(await(run.client().contactsCreate(contact(name))).ok());
    run.auth().writeKeys()->newAction();
    await(run.client().contactsCreate(contact(name))).ok();

    EXPECT_EQ(storedRows(m_server, "contacts", "name", name), 2) << "the later action was answered with the lost reply";
    const std::vector<DroppingProxy::Arrival> arrivals = m_proxy.arrivals(contactsCreate);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_NE(arrivals[2].idempotencyKey, arrivals[0].idempotencyKey);
}

// A write or an upload whose reply is lost twice may have been carried out: the user reads so, not
// that there is no connection, and the screens hear of it as of a write the server took, so that they
// show what it stored.
TEST_F(RepeatedWrites, AWriteWhoseReplyWasLostTwiceSaysItMayHaveBeenCarriedOut)
{
    const QTemporaryDir files;
    QFile file(files.filePath(QStringLiteral("Verloren.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ablauf");
    file.close();
    const std::string uploadPath = "/api/projekte/1/files";
    ProgramRun run(m_apiBase, m_folder.path());
    QStringList told;
    run.auth().writeKeys()->setOnAccepted([&told](const QString &operation) { told.append(operation); });
    const auto failureOf = [](const std::function<void()> &write) -> std::optional<APIError> {
        try {
            write();
        } catch (...) {
            return APIError::unwrap(std::current_exception());
        }
        return std::nullopt;
    };

    m_proxy.dropReplies(contactsCreate, 2);
    EXPECT_EQ(failureOf([&] { await(run.client().contactsCreate(contact(QStringLiteral("Ohne Antwort")))).ok(); }),
              APIError::writeUnanswered());
    m_proxy.dropReplies(uploadPath, 2);
    EXPECT_EQ(failureOf([&] {
                  run.upload(QString::fromStdString(uploadPath), file.fileName(), m_proxy.in(m_server.server()));
              }),
              APIError::writeUnanswered());
    EXPECT_EQ(told, (QStringList{QStringLiteral("contacts_create"), QString::fromStdString(uploadPath)}));
    EXPECT_NE(APIError::writeUnanswered().message(), APIError::offline().message());
}

// An upload whose reply is lost twice fails; the user's retry of the same file stores it once.
TEST_F(RepeatedWrites, AUsersRetryOfAnUploadWhoseReplyWasLostTwiceStoresTheFileOnce)
{
    const QString name = QStringLiteral("Zweimal hochgeladen.txt");
    const QTemporaryDir files;
    QFile file(files.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ablauf: 15 Uhr Empfang");
    file.close();
    const std::string path = "/api/anlagen";
    ProgramRun run(m_apiBase, m_folder.path());
    m_proxy.dropReplies(path, 2);
    EXPECT_ANY_THROW(run.upload(QString::fromStdString(path), file.fileName(), m_proxy.in(m_server.server())));
    run.upload(QString::fromStdString(path), file.fileName(), m_proxy.in(m_server.server()));

    EXPECT_EQ(storedRows(m_server, "files", "name", name), 1);
    const auto arrivals = m_proxy.arrivals(path);
    EXPECT_EQ(arrivals.size(), 3u);
    expectOneKey(arrivals);
}

// A write queued in one run of the program whose replay reached the server but whose reply was lost;
// the next run replays it again.
TEST_F(RepeatedWrites, AQueuedWriteReplayedAgainAfterARestartIsCarriedOutOnce)
{
    const QString text = QStringLiteral("Vor dem Neustart notiert");
    {
        ProgramRun run(m_apiBase, m_folder.path());
        m_proxy.dropReplies(notesCreate, 100);
        await(run.client().notesCreate(note(text))).ok();
        ASSERT_EQ(run.store().pendingCount(), 1);
        EXPECT_FALSE(run.replay());
        EXPECT_EQ(run.store().pendingCount(), 1);
    }
    m_proxy.dropReplies(notesCreate, 0);
    ProgramRun again(m_apiBase, m_folder.path());
    ASSERT_EQ(again.store().pendingCount(), 1);
    EXPECT_TRUE(again.replay());
    EXPECT_EQ(again.store().pendingCount(), 0);
    EXPECT_EQ(again.notesReading(text), 1);
    expectOneKey(m_proxy.arrivals(notesCreate));
}

// A queue file of a version that stored no keys: its entry gets the same key in every run.
TEST_F(RepeatedWrites, AnEntryStoredWithoutAKeyIsCarriedOutOnceAcrossRuns)
{
    const QString text = QStringLiteral("Aus der alten Warteschlange");
    {
        ProgramRun run(m_apiBase, m_folder.path());
        const QByteArray body = R"({"body":"Aus der alten Warteschlange","contactId":3})";
        QFile queue(m_folder.filePath(QStringLiteral("queue.json")));
        ASSERT_TRUE(queue.open(QIODevice::WriteOnly));
        queue.write(R"([{"id":"0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0","operationID":"notes_create",)"
                    R"("path":"/rpc/notes.create","body":")"
                    + body.toBase64() + R"(","createdAt":10}])");
        queue.close();
    }
    {
        ProgramRun run(m_apiBase, m_folder.path());
        m_proxy.dropReplies(notesCreate, 100);
        EXPECT_FALSE(run.replay());
        EXPECT_EQ(run.store().pendingCount(), 1);
    }
    m_proxy.dropReplies(notesCreate, 0);
    ProgramRun again(m_apiBase, m_folder.path());
    EXPECT_TRUE(again.replay());
    EXPECT_EQ(again.store().pendingCount(), 0);
    EXPECT_EQ(again.notesReading(text), 1);
    const auto arrivals = m_proxy.arrivals(notesCreate);
    expectOneKey(arrivals);
    EXPECT_EQ(arrivals.front().idempotencyKey, "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
}

} // namespace
