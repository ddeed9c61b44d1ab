#pragma once

#include "ServerTestSupport.h"
#include "Support/Await.h"
#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include "KeldoraAPI/Client.h"

#include <QHash>
#include <QNetworkAccessManager>

#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace KeldoraTest {

// The error code of a refused call; a call that was not refused fails the test.
template <class Output>
QString refusal(const Output &output)
{
    switch (output.currentCase()) {
    case Output::Case::badRequest: return output.badRequest().body.json().error.code;
    case Output::Case::forbidden: return output.forbidden().body.json().error.code;
    case Output::Case::notFound: return output.notFound().body.json().error.code;
    default: ADD_FAILURE() << "not refused with 400, 403 or 404"; return {};
    }
}

// The reply of a step that has to be taken. A step refused or answered otherwise ends the test with a
// failure that names the step, the reply's case and the stand-in's message.
template <class Output>
typename Output::Ok taken(const std::string &step, const Output &output)
{
    if (output.currentCase() == Output::Case::ok)
        return output.ok();
    const auto *error = output.errorResponse();
    const std::string message = error ? ": " + error->body.json().error.message.toStdString() : std::string();
    throw std::runtime_error(step + " is answered " + output.description().toStdString() + message);
}

// The demo's people.
inline const QString &studioOwner = StandInServer::demoOwner;
inline const QString &studioAdmin = StandInServer::demoAdmin;
inline const QString &studioMember = StandInServer::demoMember;
inline const QString weddingsOwner = QStringLiteral("lena@lichtblick-hochzeiten.de");
inline const QString platformAdmin = QStringLiteral("plattform@keldora.local");

// One stand-in server with demo data per test suite, and generated clients signed in as its people.
// Every test, and every row of a table of cases, starts on the demo data as it was before the suite's
// first test, whatever the tests before it changed. The data is put back before each test, except
// after a row of a table that left every table as it found it (a read, a refusal).
class ContractFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_server = new StandInServer;
        // The demo's people are signed in once, before the data is kept: every test starts signed in.
        s_suiteTokens.clear();
        for (const QString &email : {studioOwner, studioAdmin, studioMember, weddingsOwner, platformAdmin})
            s_suiteTokens.insert(email, signedIn(email));
        s_server->keepDatabase();
        s_untouched = true;
        s_rowTokens.clear();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        if (!std::exchange(s_untouched, false)) {
            s_server->restoreDatabase();
            s_rowTokens.clear();
        }
        if (tableRow())
            m_rowStart.emplace(*s_server);
    }
    // Also holds what the test's requests changed on the stand-in against what the client loads again
    // after each (StandInChanges.h).
    void TearDown() override;

    Client clientWithToken(const std::string &accessToken) { return clientWithToken(*s_server, accessToken); }
    Client clientFor(const QString &email) { return clientWithToken(tokenFor(email)); }
    // An access token of `email` on the suite's server: the demo's people have theirs from the start.
    // Rows of a table that share the data share one sign-in per other person.
    std::string tokenFor(const QString &email)
    {
        if (s_suiteTokens.contains(email))
            return s_suiteTokens.value(email);
        if (tableRow() && s_rowTokens.contains(email))
            return s_rowTokens.value(email);
        const std::string token = signedIn(email);
        if (tableRow())
            s_rowTokens.insert(email, token);
        return token;
    }
    static std::string signedIn(const QString &email)
    {
        RawClient raw(*s_server);
        return text(raw.signIn(email, *s_server), "accessToken");
    }
    // The error code of a refused call, read back: the call must have left every table as it was.
    template <class Call>
    static QString refusedUnchanged(Call call, std::source_location where = std::source_location::current())
    {
        const DatabaseSnapshot before(*s_server);
        const QString code = refusal(call());
        before.expectUnchangedBy(std::string(where.file_name()) + ':' + std::to_string(where.line()));
        return code;
    }
    static bool tableRow() { return testing::UnitTest::GetInstance()->current_test_info()->value_param() != nullptr; }

    // Clients of another stand-in server than the suite's.
    Client clientWithToken(const StandInServer &server, const std::string &accessToken);
    Client clientFor(const StandInServer &server, const QString &email);

    template <class T>
    static T run(QCoro::Task<T> task)
    {
        return await(std::move(task));
    }

    static inline StandInServer *s_server = nullptr;
    static inline bool s_untouched = false;
    static inline QHash<QString, std::string> s_suiteTokens;
    static inline QHash<QString, std::string> s_rowTokens;
    std::optional<DatabaseSnapshot> m_rowStart; // a table row's data as the row found it
    QNetworkAccessManager m_network;
};

// A request that the server refuses with the error envelope: the operation, its body and the status.
struct Refusal {
    const char *name;
    const char *operation;
    const char *body;
    int status;
};

inline void PrintTo(const Refusal &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "operation", "body", "status"}, row.name, row.operation, row.body,
                             row.status);
}

// A table of refusals, each sent by one of the demo's people.
class Refusals : public ContractFixture, public testing::WithParamInterface<Refusal> {
protected:
    // Also reads the database back: a refused request leaves every table as it was.
    void expectRefusedFor(const QString &email)
    {
        const std::string token = tokenFor(email);
        const DatabaseSnapshot before(*s_server);
        RawClient raw(*s_server);
        const auto reply = raw.post(std::string("/api/v1/rpc/") + GetParam().operation, GetParam().body, token);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, GetParam().status) << reply->body;
        EXPECT_FALSE(errorCode(reply).empty()) << reply->body;
        before.expectUnchangedBy(GetParam().name);
    }

public:
    static std::string nameOf(const testing::TestParamInfo<Refusal> &info) { return info.param.name; }
};
} // namespace KeldoraTest
