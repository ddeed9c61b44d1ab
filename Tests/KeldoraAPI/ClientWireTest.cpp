// The generated client over real HTTP on loopback: what goes on the wire and how replies are read.
#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/NetworkTransport.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"
#include "Support/Await.h"
#include "Support/LoopbackServer.h"
#include "Support/Printers.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using namespace KeldoraAPI;
using KeldoraTest::LoopbackServer;

namespace {

// Filled by position, so the order of the fields matters: {200, "text/html", "..."} is status,
// content type, body.
struct Reply {
    int status;
    std::string contentType; // empty: no Content-Type header
    std::string body;
};

// GoogleTest makes a new fixture for each test, so received() holds only that test's own requests
// and index 0 is its first call.
class ClientWire : public testing::Test {
protected:
    // The handler keeps its own copy of the reply, because it runs after this method has returned.
    // It is set before the server starts, so that no request can come in ahead of it.
    void serve(Reply reply)
    {
        m_server.answer([reply](const httplib::Request &, httplib::Response &response) {
            response.status = reply.status;
            response.body = reply.body;
            if (!reply.contentType.empty())
                response.set_header("Content-Type", reply.contentType);
        });
        m_server.start();
    }

    // Each call builds a new client over the one m_network, which the transport reaches by a plain
    // pointer; a client made here must not be used after the fixture is gone. The base URL ends in
    // /api/v1, and the operation adds its own path to that.
    Client client(QList<std::shared_ptr<ClientMiddleware>> middlewares = {})
    {
        return Client(m_server.url(QStringLiteral("/api/v1")), Configuration(),
                      std::make_shared<NetworkTransport>(&m_network), std::move(middlewares));
    }

    // Consumes the task, so a call can be waited for once. An error of the call is thrown from
    // here, which failure() builds on.
    template <class Output>
    static Output wait(QCoro::Task<Output> task)
    {
        return KeldoraTest::await(std::move(task));
    }

    // The underlying error of the client error that the call failed with.
    template <class Output>
    std::exception_ptr failure(QCoro::Task<Output> task, QString *cause = nullptr)
    {
        // Only a ClientError is taken as the expected failure; any other exception leaves the
        // helper and fails the test by itself.
        try {
            wait(std::move(task));
        } catch (const ClientError &error) {
            // Set before the error is returned, so a caller may read the text even when it
            // rethrows the result in the same statement.
            if (cause)
                *cause = error.causeDescription();
            // This ties the helper to contacts.list: a failing call of another operation would
            // fail here, whatever its error.
            EXPECT_EQ(error.operationID(), QStringLiteral("contacts_list"));
            return error.underlyingError();
        }
        ADD_FAILURE() << "the call succeeded";
        return {};
    }

    // The client is a temporary that is gone by the time the caller awaits the task, so the
    // running call must itself hold whatever it still needs.
    QCoro::Task<Operations::ContactsList::Output> listContacts()
    {
        return client().contactsList(
            Operations::ContactsList::Input::Body{{.q = QStringLiteral("Anna"), .limit = 100}});
    }

    LoopbackServer m_server;
    QNetworkAccessManager m_network; // goes first, so that no kept-alive connection holds the server up
};

// The redirect is there but null, which has to read as absent, just like a key that is left out.
const std::string emptyPage = R"({"result":{"items":[]},"redirect":null,"meaning":42})";

TEST_F(ClientWire, PostsTheJsonBodyToTheOperationsPath)
{
    serve({200, "application/json", emptyPage});
    const auto output = wait(listContacts());
    // ok() throws for a reply that is not the 200 case, so this line checks the status as well as
    // the decoded body.
    EXPECT_FALSE(output.ok().body.json().redirect.has_value());

    const auto received = m_server.received();
    // Asserted rather than expected, because the lines below read received[0].
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/v1/rpc/contacts.list");
    EXPECT_EQ(received[0].headers.find("Accept")->second, "application/json");
    EXPECT_EQ(received[0].headers.find("Content-Type")->second, "application/json; charset=utf-8");
    // The body is compared byte for byte: indented by two blanks, with the keys in alphabetical
    // order, so limit comes before q although the input names q first. A change to the encoder's
    // layout shows up here.
    EXPECT_EQ(received[0].body, "{\n  \"limit\": 100,\n  \"q\": \"Anna\"\n}");
}

TEST_F(ClientWire, OperationWithoutParametersSendsTheEmptyObject)
{
    serve({200, "application/json", R"({"result":{}})"});
    // The input has the one field id, and the body must be an object with just that key, in the
    // same layout as a larger one.
    wait(client().contactsDelete(Operations::ContactsDelete::Input::Body{{.id = 7}}));
    EXPECT_EQ(m_server.received().at(0).body, "{\n  \"id\": 7\n}");
}

// Answers every call with one fixed reply, without a network: the only way to send no Content-Type.
class StubTransport final : public ClientTransport {
public:
    explicit StubTransport(HTTPExchange reply)
        : m_reply(std::move(reply))
    {
    }
    // Looks at none of its arguments, so the URLs given to clients over this transport are never
    // contacted. The stored reply stays whole, and one transport can answer several calls.
    QCoro::Task<HTTPExchange> send(HTTPRequest, std::optional<HTTPBody>, QUrl, QString) override
    {
        co_return HTTPExchange(m_reply); // a copy: the promise would move from an lvalue
    }

private:
    HTTPExchange m_reply;
};

class ContentTypes : public testing::TestWithParam<const char *> {};

TEST_P(ContentTypes, ReadAsJson)
{
    HTTPExchange reply{{200, {}}, HTTPBody(QByteArray::fromStdString(emptyPage))};
    // An empty parameter leaves the header out altogether instead of setting it to an empty value.
    if (*GetParam())
        reply.response.headerFields.set("Content-Type", GetParam());
    Client client(QUrl(QStringLiteral("http://127.0.0.1/api/v1")), Configuration(),
                  std::make_shared<StubTransport>(reply), {});
    EXPECT_NO_THROW(KeldoraTest::await(client.contactsList(Operations::ContactsList::Input::Body{})).ok());
}

// GoogleTest allows only letters, digits and underscores in the name of a case, and these values
// hold slashes, blanks and stars, so the name is made by rowName. The last value, which has no
// slash at all, is accepted too, whereas a well-formed text/html is refused further down.
INSTANTIATE_TEST_SUITE_P(Accepted, ContentTypes,
                         testing::Values("", "application/json; charset=utf-8", "APPLICATION/JSON", "*/*",
                                         "application/*", "no media type"),
                         [](const auto &info) { return KeldoraTest::rowName(info.index, info.param); });

// No body at all is a different failure from a body of zero bytes: this one is
// MissingRequiredResponseBody, while the empty one reaches the decoder and ends as a
// DecodingError.
TEST(MissingBody, FailsTheCall)
{
    Client client(QUrl(QStringLiteral("http://127.0.0.1/api/v1")), Configuration(),
                  std::make_shared<StubTransport>(HTTPExchange{{200, {}}, std::nullopt}), {});
    try {
        KeldoraTest::await(client.contactsList(Operations::ContactsList::Input::Body{}));
        FAIL() << "the call succeeded";
    } catch (const ClientError &error) {
        EXPECT_EQ(error.causeDescription(), QStringLiteral("Missing required response body"));
        EXPECT_THROW(std::rethrow_exception(error.underlyingError()), MissingRequiredResponseBody);
    }
}

TEST_F(ClientWire, HtmlReplyFailsWithoutReadingTheBody)
{
    serve({200, "text/html; charset=utf-8", "<html>not json</html>"});
    QString cause;
    const auto underlying = failure(listContacts(), &cause);
    // The type is judged before the body; decoding this HTML first would give a DecodingError
    // instead. The text names the received type without its charset parameter.
    EXPECT_EQ(cause, QStringLiteral("Unexpected content type, expected: application/json, received: text/html"));
    EXPECT_THROW(std::rethrow_exception(underlying), UnexpectedContentType);
}

TEST_F(ClientWire, EmptyOrBrokenBodiesFailToDecode)
{
    serve({200, "application/json", ""});
    QString cause;
    EXPECT_THROW(std::rethrow_exception(failure(listContacts(), &cause)), DecodingError);
    // The description says nothing specific about a decoding failure; only the type of the
    // underlying error tells it apart.
    EXPECT_EQ(cause, QStringLiteral("Unknown"));
}

// The dates of the service, read while noting the thread that reads them.
class DatesNotingTheThread final : public DateTranscoder {
public:
    QString encode(const QDateTime &date) const override { return LenientISO8601::shared().encode(date); }
    std::optional<QDateTime> decode(std::string_view text) const override
    {
        thread = QThread::currentThread();
        return LenientISO8601::shared().decode(text);
    }

    // Written by the thread that decodes and read by the test's thread, hence atomic; mutable
    // because decode() is const. It holds the thread of the latest decode, and null until there
    // was one.
    mutable std::atomic<QThread *> thread = nullptr;
};

// A contacts.list reply of 660 KB, its last item's id `lastId` as it stands in the JSON.
HTTPExchange largeContactsReply(const QByteArray &lastId)
{
    QByteArray items;
    for (int i = 0; i < 3000; ++i) {
        items += i > 0 ? "," : "";
        // Items 0 to 2998 take their index as id, and the item at i = 2999 takes lastId unquoted.
        // So "2999" goes on with the count, while an argument with quotes of its own puts a string
        // where a number belongs, behind 2999 good items.
        items += R"({"id":)" + (i + 1 < 3000 ? QByteArray::number(i) : lastId)
            + R"(,"name":"Kontakt","partnerName":"Partner","email":"kontakt@example.org","phone":"+49 30 1",)"
              R"("tags":["Hochzeit","2025"],"source":"Webformular","createdAt":"2024-05-01T10:00:00.123Z","projectCount":1})";
    }
    return {{200, {}}, HTTPBody(R"({"result":{"items":[)" + items + "]}}")};
}

TEST_F(ClientWire, LargeRepliesAreDecodedInTheThreadPoolAndFailAsSmallOnes)
{
    // The configuration takes only the address, so this object must outlive the client and its
    // call.
    DatesNotingTheThread dates;
    Client whole(QUrl(QStringLiteral("http://127.0.0.1:1/api/v1")), Configuration{.dates = &dates},
                 std::make_shared<StubTransport>(largeContactsReply("2999")), {});
    const auto output = wait(whole.contactsList(Operations::ContactsList::Input::Body{}));
    const auto &items = output.ok().body.json().result.items;
    ASSERT_EQ(items.size(), 3000);
    EXPECT_EQ(items.last().id, 2999);
    // Needed beside the next check: had no date been decoded, null would also differ from the
    // current thread and the next line would pass.
    EXPECT_NE(dates.thread.load(), nullptr);
    EXPECT_NE(dates.thread.load(), QThread::currentThread());

    Client broken(QUrl(QStringLiteral("http://127.0.0.1:1/api/v1")), Configuration(),
                  std::make_shared<StubTransport>(largeContactsReply(R"("x")")), {});
    // An error raised while decoding a large reply must reach the caller as it does for a small
    // one: a ClientError of contacts_list around a DecodingError.
    EXPECT_THROW(std::rethrow_exception(failure(broken.contactsList(Operations::ContactsList::Input::Body{}))),
                 DecodingError);
}

TEST_F(ClientWire, UndocumentedStatusesLeaveTheBodyUnread)
{
    // 204 comes without a body, 500 with one that is neither JSON nor labelled so. Both must give
    // an output in the undocumented case, not a content type or decoding error.
    for (const int status : {204, 500}) {
        SCOPED_TRACE(status);
        LoopbackServer server;
        // Declared after the server and so destroyed before it, in the same order as in the
        // fixture.
        QNetworkAccessManager network;
        server.answer([status](const httplib::Request &, httplib::Response &response) {
            response.status = status;
            if (status != 204)
                response.set_content("not even json", "text/plain");
        });
        server.start();
        Client client(server.url(QStringLiteral("/api/v1")), Configuration(),
                      std::make_shared<NetworkTransport>(&network), {});
        const auto output = wait(client.contactsList(Operations::ContactsList::Input::Body{}));
        ASSERT_EQ(output.currentCase(), Operations::ContactsList::Output::Case::undocumented);
        ASSERT_NE(output.undocumentedResponse(), nullptr);
        EXPECT_EQ(output.undocumentedResponse()->statusCode, status);
        // Asking for the 200 case is what throws; the call itself succeeded.
        EXPECT_THROW((void)output.ok(), UnexpectedResponseStatus);
    }
}

TEST_F(ClientWire, ErrorStatusesCarryTheErrorEnvelope)
{
    serve({404, "application/json", R"({"error":{"code":"not_found","message":"Kontakt fehlt.","issues":[{"p":1}]}})"});
    const auto output = wait(listContacts());
    // A documented error status is a normal output with a case of its own, so the call does not
    // throw. The issues stay generic JSON and are compared as parsed values, not as text.
    const auto &error = output.notFound().body.json().error;
    EXPECT_EQ(error.code, QStringLiteral("not_found"));
    EXPECT_EQ(error.message, QStringLiteral("Kontakt fehlt."));
    EXPECT_EQ(error.issues, JSONValue::fromJson(R"([{"p":1}])"));
}

TEST_F(ClientWire, ErrorEnvelopeWithoutMessageFails)
{
    serve({400, "application/json", R"({"error":{"code":"bad"}})"});
    // A documented status does not make up for an incomplete body: an envelope with only a code
    // fails the call instead of giving an output with an empty message.
    EXPECT_THROW(std::rethrow_exception(failure(listContacts())), DecodingError);
}

// Records the order in which the middlewares see a call and the operation id they are handed.
class Recorder final : public ClientMiddleware {
public:
    // Keeps only the pointer, so the list must outlive every call that goes through this
    // middleware.
    Recorder(QString name, QStringList *log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    QCoro::Task<HTTPExchange> intercept(HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                        QString operationID, Next next) override
    {
        m_log->append(m_name + QStringLiteral(" in ") + operationID);
        // Leaves a trace on the wire: the server sees X-Inner only if the changed request is the
        // one passed on.
        request.headerFields.set("X-" + m_name.toUtf8(), "1");
        HTTPExchange exchange = co_await next(std::move(request), std::move(body), std::move(baseURL));
        // Reached only when the rest of the chain succeeds; if next throws, the log has an "in"
        // without its "out".
        m_log->append(m_name + QStringLiteral(" out"));
        co_return exchange;
    }

private:
    QString m_name;
    QStringList *m_log;
};

class Refuser final : public ClientMiddleware {
public:
    QCoro::Task<HTTPExchange> intercept(HTTPRequest, std::optional<HTTPBody>, QUrl, QString, Next) override
    {
        throw std::runtime_error("refused");
        // Never reached, but it makes this function a coroutine, so the exception is kept in the
        // task and thrown where that is awaited, not at the call of intercept().
        co_return HTTPExchange{};
    }
};

TEST_F(ClientWire, FirstMiddlewareIsOutermost)
{
    serve({200, "application/json", emptyPage});
    QStringList log;
    wait(client({std::make_shared<Recorder>(QStringLiteral("Outer"), &log),
                 std::make_shared<Recorder>(QStringLiteral("Inner"), &log)})
             .contactsList(Operations::ContactsList::Input::Body{}));
    // The first in the list sees the request first and the reply last, so the entries nest like
    // brackets.
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("Outer in contacts_list"), QStringLiteral("Inner in contacts_list"),
                           QStringLiteral("Inner out"), QStringLiteral("Outer out")}));
    EXPECT_EQ(m_server.received().at(0).headers.count("X-Inner"), 1u);
}

TEST_F(ClientWire, MiddlewareFailureIsWrappedOnce)
{
    serve({200, "application/json", emptyPage});
    QStringList log;
    try {
        wait(client({std::make_shared<Recorder>(QStringLiteral("Outer"), &log), std::make_shared<Refuser>()})
                 .contactsList(Operations::ContactsList::Input::Body{}));
        FAIL() << "the call succeeded";
    } catch (const ClientError &error) {
        // The refusal passes through the outer Recorder and still lies directly under the
        // ClientError.
        EXPECT_THROW(std::rethrow_exception(error.underlyingError()), std::runtime_error);
    }
    // Refuser never calls next, so nothing may have reached the server.
    EXPECT_TRUE(m_server.received().empty());
}

TEST_F(ClientWire, UnreachableServerIsATransportError)
{
    m_server.start(); // takes a port, then goes away
    const QUrl gone = m_server.url(QStringLiteral("/api/v1"));
    m_server.server().stop();
    Client client(gone, Configuration(), std::make_shared<NetworkTransport>(&m_network), {});
    try {
        wait(client.contactsList(Operations::ContactsList::Input::Body{}));
        FAIL() << "the call succeeded";
    } catch (const ClientError &error) {
        EXPECT_EQ(error.causeDescription(), QStringLiteral("Transport threw an error."));
        EXPECT_THROW(std::rethrow_exception(error.underlyingError()), TransportError);
    }
}

TEST_F(ClientWire, RequestInFlightEndsWhenItsManagerGoesAway)
{
    // The server holds the request until the test is over.
    std::promise<void> release;
    // The future is shared because a handler that can be copied cannot hold a plain one. The ten
    // seconds bound the wait should no release come.
    m_server.answer([held = release.get_future().share()](const httplib::Request &, httplib::Response &response) {
        held.wait_for(std::chrono::seconds(10));
        response.status = 204;
    });
    m_server.start();
    // Separate from m_network, so that the test can destroy it while the call is running.
    auto network = std::make_unique<QNetworkAccessManager>();
    Client client(m_server.url(QStringLiteral("/api/v1")), Configuration(),
                  std::make_shared<NetworkTransport>(network.get()), {});
    bool ended = false;
    std::exception_ptr failure;
    // Everything comes in as a parameter, not a capture: parameters live in the coroutine's frame,
    // while captures would go with the temporary lambda at the end of this statement, with the
    // call still waiting.
    auto running = [](Client api, bool &done, std::exception_ptr &error) -> QCoro::Task<> {
        try {
            co_await api.contactsList(Operations::ContactsList::Input::Body{});
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    }(client, ended, failure);
    QElapsedTimer waited;
    waited.start();
    // The request goes out only while this thread handles events. The loop ends when the server
    // has it or after ten seconds, and the assertion below tells the two apart.
    while (m_server.received().empty() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(m_server.received().size(), 1u);

    // The manager goes while the server still holds its answer, so no reply can have ended the
    // call first.
    network.reset();
    release.set_value();
    // No events are handled after the reset, so the call must have ended during the manager's
    // destruction itself.
    ASSERT_TRUE(ended);
    try {
        std::rethrow_exception(failure);
    } catch (const ClientError &error) {
        EXPECT_THROW(std::rethrow_exception(error.underlyingError()), RequestAbandoned);
    }
}

} // namespace
