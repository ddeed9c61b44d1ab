// Request bodies: within a limit per kind of path, and a large one read only for a valid token.
#include "ServerTestSupport.h"

#include <QTcpSocket>

#include <chrono>

#include <gtest/gtest.h>

using namespace KeldoraTest;

namespace {

constexpr quint64 mib = 1024 * 1024;

class BodyLimits : public testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new StandInServer; }
    static void TearDownTestSuite() { delete s_server; }

    // Sends only the head of a request that announces a body of `length` bytes, and returns the
    // status the server answers with before any of the body arrives (0 for none).
    int statusBeforeTheBody(const std::string &path, quint64 length, const std::string &bearer = {},
                            const std::string &contentType = "application/json")
    {
        return statusBeforeTheBody(path, "Content-Length: " + std::to_string(length), bearer, contentType);
    }

    int statusBeforeTheBody(const std::string &path, const std::string &framing, const std::string &bearer,
                            const std::string &contentType)
    {
        QTcpSocket socket;
        socket.connectToHost(s_server->server().host(), quint16(s_server->server().port()));
        if (!socket.waitForConnected(5000))
            return 0;
        std::string head =
            "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType + "\r\n" + framing + "\r\n";
        if (!bearer.empty())
            head += "Authorization: Bearer " + bearer + "\r\n";
        socket.write(QByteArray::fromStdString(head + "\r\n"));
        QByteArray answer;
        while (!answer.contains("\r\n") && socket.waitForReadyRead(10'000))
            answer += socket.readAll();
        const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
        return statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    }

    std::string token() { return text(m_client.signIn(StandInServer::demoAdmin, *s_server), "accessToken"); }

    static StandInServer *s_server;
    RawClient m_client{*s_server};
};

StandInServer *BodyLimits::s_server = nullptr;

TEST_F(BodyLimits, ALargeBodyIsReadOnlyForAValidToken)
{
    const std::string multipart = "multipart/form-data; boundary=x";
    EXPECT_EQ(statusBeforeTheBody("/api/anlagen", 40 * mib, {}, multipart), 401);
    EXPECT_EQ(statusBeforeTheBody("/api/projekte/1/files", 40 * mib, "not-a-token", multipart), 401);
    EXPECT_EQ(statusBeforeTheBody("/api/v1/rpc/contacts.list", 512 * 1024), 401);
}

TEST_F(BodyLimits, EachKindOfPathHasItsLimit)
{
    const std::string bearer = token();
    const std::string multipart = "multipart/form-data; boundary=x";
    // Past 4 GiB: a length cut to 32 bits would look small.
    EXPECT_EQ(statusBeforeTheBody("/api/anlagen", 4096 * mib + 10, bearer, multipart), 413);
    EXPECT_EQ(statusBeforeTheBody("/api/anlagen", 51 * mib, bearer, multipart), 413);
    EXPECT_EQ(statusBeforeTheBody("/api/v1/auth/login", 64 * 1024), 413);
    EXPECT_EQ(statusBeforeTheBody("/api/auth/google/approve", 64 * 1024, {}, "application/x-www-form-urlencoded"), 413);

    // Within the largest limit, a body of a caller with a valid token is read and then refused.
    const auto refused =
        m_client.post("/api/v1/rpc/contacts.list", "{\"x\":\"" + std::string(2 * mib, 'a') + "\"}", bearer);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    EXPECT_EQ(errorCode(refused), "too_large");
}

// Each kind of path reads a body of exactly its limit and refuses one a byte longer, whatever it then
// makes of what it read.
TEST_F(BodyLimits, EachKindOfPathTakesABodyOfItsLimitAndNoByteMore)
{
    const std::string bearer = token();
    // A JSON object of exactly `size` bytes.
    const auto json = [](quint64 size) {
        const std::string frame = "{\"x\":\"\"}";
        return "{\"x\":\"" + std::string(size - frame.size(), 'a') + "\"}";
    };
    const struct {
        const char *kind;
        const char *path;
        quint64 limit;
        bool form;
    } rows[] = {{"an RPC call", "/api/v1/rpc/contacts.list", 1 * mib, false},
                {"the assistant", "/api/ai", 1 * mib, false},
                {"a sign-in step", "/api/v1/auth/login", 16 * 1024, false},
                {"a posted form", "/api/auth/google/approve", CPPHTTPLIB_FORM_URL_ENCODED_PAYLOAD_MAX_LENGTH, true}};
    for (const auto &row : rows) {
        for (const quint64 size : {row.limit, row.limit + 1}) {
            SCOPED_TRACE(std::string(row.kind) + ", " + std::to_string(size) + " bytes");
            const auto reply = row.form ? m_client.postForm(row.path, "email=" + std::string(size - 6, 'a'))
                                        : m_client.post(row.path, json(size), bearer);
            ASSERT_TRUE(reply);
            if (size > row.limit)
                EXPECT_EQ(reply->status, 413);
            else
                EXPECT_NE(reply->status, 413) << reply->body;
        }
    }
}

TEST_F(BodyLimits, AFileUpToTheClientsLimitIsTakenAndNoMore)
{
    const std::string bearer = token();
    httplib::Client client(s_server->server().host().toStdString(), s_server->server().port());
    // Fifty megabytes sent and stored take seconds on a busy machine: the answer is waited for, with a
    // bound only for a server that hangs.
    client.set_write_timeout(std::chrono::minutes(5));
    client.set_read_timeout(std::chrono::minutes(5));
    const httplib::Headers headers{{"Authorization", "Bearer " + bearer}};
    const auto upload = [&](size_t size) {
        return client.Post("/api/anlagen", headers,
                           httplib::MultipartFormDataItems{{"file", std::string(size, 'k'), "bild.jpg", "image/jpeg"}});
    };
    const auto small = upload(1000);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200);
    const auto atTheLimit = upload(50 * mib);
    ASSERT_TRUE(atTheLimit);
    EXPECT_EQ(atTheLimit->status, 200);
    const auto tooLarge = upload(50 * mib + 1);
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
}

TEST_F(BodyLimits, ABodyWithoutALengthIsRefused)
{
    EXPECT_EQ(statusBeforeTheBody("/api/v1/auth/login", "Transfer-Encoding: chunked", {}, "application/json"), 411);
    EXPECT_EQ(statusBeforeTheBody("/api/v1/auth/login", "Content-Length: -1", {}, "application/json"), 411);
}

} // namespace
