// The sign-in protocol of the stand-in server: what it accepts and what it refuses.
#include "ContractFixture.h"
#include "Support/FixedClock.h"
#include "AuthService.h"
#include "Crypto.h"
#include "Database.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace KeldoraTest;

namespace {

const QString &owner = StandInServer::demoOwner; // second factor by app
const QString &admin = StandInServer::demoAdmin; // no second factor
const QString &member = StandInServer::demoMember; // second factor by e-mail

// Each test signs in to the demo data as the suite found it, with no attempts counted yet.
class SignIn : public ContractFixture {
protected:
    RawClient m_client{*s_server};
};

TEST_F(SignIn, PasswordWithoutSecondFactorGivesATokenPair)
{
    const auto pair = object(m_client.login(admin));
    EXPECT_EQ(text(pair, "status"), "ok");
    EXPECT_FALSE(text(pair, "accessToken").empty());
    EXPECT_FALSE(text(pair, "refreshToken").empty());
    const KeldoraAPI::JSONValue userValue = pair.value(QStringLiteral("user"));
    const auto *user = userValue.asObject();
    ASSERT_TRUE(user);
    EXPECT_EQ(text(*user, "role"), "admin");
    EXPECT_EQ(m_client.get("/api/v1/meta", text(pair, "accessToken"))->status, 200);
}

TEST_F(SignIn, WrongPasswordIsRefused)
{
    const auto reply = m_client.login(admin, QStringLiteral("falsch"));
    EXPECT_EQ(reply->status, 401);
    EXPECT_EQ(errorCode(reply), "invalid_credentials");
    const auto unknown = m_client.login(QStringLiteral("nobody@example.org"));
    EXPECT_EQ(unknown->status, 401);
}

TEST_F(SignIn, AppCodeIsChecked)
{
    // The server's clock for app codes stands ten steps after every code the suite has used so far.
    const qint64 now = (s_server->appCodeTime() / 30 + 10) * 30;
    s_server->setAppCodeTime(now);
    const auto codeAt = [](qint64 unixSeconds) {
        return KeldoraServer::Crypto::totpCode(StandInServer::demoTotpSecret, unixSeconds).toStdString();
    };

    const auto first = object(m_client.login(owner));
    ASSERT_EQ(text(first, "status"), "mfa_required");
    EXPECT_EQ(text(first, "factor"), "totp");
    const std::string challenge = text(first, "challenge");

    const auto wrong = m_client.secondFactor(challenge, "000000");
    EXPECT_EQ(wrong->status, 401);
    EXPECT_EQ(errorCode(wrong), "invalid_code");
    // An app whose clock runs a minute ahead is no longer believed.
    EXPECT_EQ(errorCode(m_client.secondFactor(challenge, codeAt(now + 60))), "invalid_code");

    const std::string code = codeAt(now);
    const auto right = m_client.secondFactor(challenge, code);
    EXPECT_EQ(right->status, 200);
    EXPECT_FALSE(text(object(right), "accessToken").empty());

    // A challenge serves one sign-in only.
    const auto again = m_client.secondFactor(challenge, code);
    EXPECT_EQ(again->status, 401);

    // And an app's code counts once: seen by someone else, it opens no second sign-in, nor does the
    // step before it; the app's next step does, while it lies within half a minute.
    const auto second = object(m_client.login(owner));
    const auto replayed = m_client.secondFactor(text(second, "challenge"), code);
    EXPECT_EQ(replayed->status, 401);
    EXPECT_EQ(errorCode(replayed), "invalid_code");
    EXPECT_EQ(errorCode(m_client.secondFactor(text(second, "challenge"), codeAt(now - 30))), "invalid_code");
    EXPECT_EQ(m_client.secondFactor(text(second, "challenge"), codeAt(now + 30))->status, 200);
}

TEST_F(SignIn, TooManyWrongCodesEndTheChallenge)
{
    const auto first = object(m_client.login(owner));
    const std::string challenge = text(first, "challenge");
    for (int i = 0; i < 5; ++i)
        m_client.secondFactor(challenge, "111111");
    const auto late = m_client.secondFactor(challenge, appCode(*s_server));
    EXPECT_EQ(late->status, 401);
    EXPECT_EQ(errorCode(late), "expired");
}

TEST_F(SignIn, EmailCodeIsMailedAndResent)
{
    const auto first = object(m_client.login(member));
    ASSERT_EQ(text(first, "factor"), "email");
    EXPECT_EQ(m_client.mailCodeAgain(text(first, "challenge"))->status, 200);
    EXPECT_FALSE(text(m_client.signIn(member, *s_server), "accessToken").empty());
}

// A rotated refresh token that comes back: each resend of its rotation (that request's key, within the
// grace, which counts from the rotation and never starts again on a resend) is answered with a pair of
// its session, which ends the pair answered before, never received; the session goes on with the last
// pair. Any other return ends the session, and so does a resend after the pair answered last was used:
// that pair reached its sender, so the token comes from a copy. A key that is no key is refused before
// the token is looked at.
struct TokenReturn {
    qint64 secondsSinceRotation; // when it comes
    std::optional<std::string> key; // none: no header
    bool afterTheAnswerWasUsed = false; // the pair answered last refreshes the session first
};

void PrintTo(const TokenReturn &back, std::ostream *out)
{
    *out << back.secondsSinceRotation << " s, key " << back.key.value_or("(none)")
         << (back.afterTheAnswerWasUsed ? ", after the answer was used" : "");
}

struct RotatedTokenReturn {
    const char *name;
    std::vector<TokenReturn> returns; // in order
    int lastStatus;
    bool sessionGoesOn;
};

void PrintTo(const RotatedTokenReturn &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "returns", "lastStatus", "sessionGoesOn"}, row.name, row.returns,
                             row.lastStatus, row.sessionGoesOn);
}

class RotatedRefreshTokens : public SignIn, public testing::WithParamInterface<RotatedTokenReturn> {};

TEST_P(RotatedRefreshTokens, AreAnsweredWithinTheGraceByOneLivePairAndOtherwiseEndTheSession)
{
    const RotatedTokenReturn &row = GetParam();
    // The grace is counted in whole seconds of the wall clock: on a running clock a row whose return
    // comes a second before its end would, now and then, cross a second of its own on the way. The clock
    // stands still, and the row's seconds pass only as it moves the stored moments.
    const KeldoraTest::FixedClock standing(QDateTime::currentDateTimeUtc(), KeldoraTest::FixedClock::Hands::standStill);
    const std::string firstRefresh = text(m_client.signIn(admin, *s_server), "refreshToken");
    const auto rotated = m_client.refresh(firstRefresh, "key-of-the-refresh");
    ASSERT_EQ(rotated->status, 200) << rotated->body;
    const std::string lostRefresh = text(object(rotated), "refreshToken");
    const std::string lostAccess = text(object(rotated), "accessToken");
    EXPECT_NE(lostRefresh, firstRefresh);

    KeldoraServer::Database database(s_server->databasePath());
    // The clock moves on by the stored moments: every stamp of the rotation lies that much further back.
    const auto passes = [&](qint64 seconds) {
        database.write([&] {
            database.prepare("UPDATE refresh_tokens SET used_at = used_at - ? WHERE token_hash = ?")
                .bind(1, seconds)
                .bind(2, KeldoraServer::Crypto::tokenHash(QString::fromStdString(firstRefresh)))
                .run();
        });
    };
    std::vector<std::pair<std::string, std::string>> handedOut{{lostAccess, lostRefresh}};
    int lastStatus = 0;
    std::string lastBody;
    qint64 since = 0;
    for (const TokenReturn &back : row.returns) {
        passes(back.secondsSinceRotation - since);
        since = back.secondsSinceRotation;
        if (back.afterTheAnswerWasUsed) {
            const std::string answered = handedOut.back().second;
            const auto used = m_client.refresh(answered, "key-of-" + answered);
            ASSERT_EQ(used->status, 200) << used->body;
            handedOut.emplace_back(text(object(used), "accessToken"), text(object(used), "refreshToken"));
        }
        const auto reply = m_client.refresh(firstRefresh, back.key);
        ASSERT_TRUE(reply);
        if (reply->status == 200)
            handedOut.emplace_back(text(object(reply), "accessToken"), text(object(reply), "refreshToken"));
        lastStatus = reply->status;
        lastBody = reply->body;
    }
    EXPECT_EQ(lastStatus, row.lastStatus) << lastBody;
    if (row.lastStatus == 400) {
        EXPECT_TRUE(QString::fromStdString(lastBody).contains(QStringLiteral("Schlüssel"))) << lastBody;
    }

    // The pairs answered before the last work no more, and showing those never received ends nothing.
    // The last one carries the session on, or nothing does.
    for (size_t index = 0; index + 1 < handedOut.size(); ++index) {
        SCOPED_TRACE("pair answered " + std::to_string(index + 1) + " of " + std::to_string(handedOut.size()));
        EXPECT_EQ(m_client.get("/api/v1/meta", handedOut[index].first)->status, 401);
        EXPECT_EQ(m_client.refresh(handedOut[index].second, "key-of-" + handedOut[index].second)->status, 401);
    }
    const auto &[lastAccess, lastRefresh] = handedOut.back();
    const int expected = row.sessionGoesOn ? 200 : 401;
    EXPECT_EQ(m_client.get("/api/v1/meta", lastAccess)->status, expected);
    EXPECT_EQ(m_client.refresh(lastRefresh, "key-of-" + lastRefresh)->status, expected);
}

constexpr qint64 grace = KeldoraServer::AuthService::rotatedTokenGraceSeconds;
const std::string rotationKey = "key-of-the-refresh";

INSTANTIATE_TEST_SUITE_P(
    Returns, RotatedRefreshTokens,
    testing::Values(
        RotatedTokenReturn{"resendAtOnce", {{0, rotationKey}}, 200, true},
        RotatedTokenReturn{"resendLateInTheGrace", {{grace - 5, rotationKey}}, 200, true},
        RotatedTokenReturn{"resendWhenTheGraceIsOver", {{grace, rotationKey}}, 401, false},
        RotatedTokenReturn{"secondResend", {{0, rotationKey}, {0, rotationKey}}, 200, true},
        RotatedTokenReturn{
            "thirdResendLateInTheGrace", {{0, rotationKey}, {10, rotationKey}, {grace - 1, rotationKey}}, 200, true},
        RotatedTokenReturn{"resendAtOnceThenOnePastTheGrace", {{0, rotationKey}, {grace + 1, rotationKey}}, 401, false},
        RotatedTokenReturn{
            "resendLateThenOnePastTheGrace", {{grace - 10, rotationKey}, {grace + 1, rotationKey}}, 401, false},
        RotatedTokenReturn{"resendAfterTheAnswerWasUsed", {{0, rotationKey, true}}, 401, false},
        RotatedTokenReturn{
            "secondResendAfterTheFirstsAnswerWasUsed", {{0, rotationKey}, {5, rotationKey, true}}, 401, false},
        RotatedTokenReturn{"resendThenAnotherKey", {{0, rotationKey}, {0, "another-key"}}, 401, false},
        RotatedTokenReturn{"withoutKey", {{0, std::nullopt}}, 401, false},
        RotatedTokenReturn{"withAnotherKey", {{0, "another-key"}}, 401, false},
        RotatedTokenReturn{"withAKeyThatIsNoKey", {{0, "key\tof-the-refresh"}}, 400, true},
        RotatedTokenReturn{
            "withAKeyThatIsNoKeyThenTheResend", {{0, "key\tof-the-refresh"}, {0, rotationKey}}, 200, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SignIn, LogoutRevokesTheSession)
{
    const auto pair = m_client.signIn(admin, *s_server);
    EXPECT_EQ(m_client.post("/api/v1/auth/logout", "{}", text(pair, "accessToken"))->status, 200);
    EXPECT_EQ(m_client.get("/api/v1/meta", text(pair, "accessToken"))->status, 401);
    EXPECT_EQ(m_client.refresh(text(pair, "refreshToken"))->status, 401);
}

TEST_F(SignIn, BrowserSignInChecksTheCodeVerifier)
{
    const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    const std::string challenge = KeldoraServer::Crypto::s256Challenge(QString::fromStdString(verifier)).toStdString();
    EXPECT_EQ(challenge, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

    const auto approve = [&] {
        httplib::Client client(s_server->server().host().toStdString(), s_server->server().port());
        const auto answer =
            client.Post("/api/auth/google/approve",
                        StandInServer::browserApprovalForm(QString::fromStdString(challenge)).toStdString(),
                        "application/x-www-form-urlencoded");
        EXPECT_EQ(answer->status, 303);
        const std::string location = answer->get_header_value("Location");
        EXPECT_EQ(location.rfind("keldora://auth?code=", 0), 0u) << location;
        return location.substr(std::string("keldora://auth?code=").size());
    };
    const auto exchange = [&](const std::string &code, const std::string &codeVerifier) {
        return m_client.post("/api/v1/auth/exchange",
                             "{\"code\":\"" + code + "\",\"codeVerifier\":\"" + codeVerifier
                                 + "\",\"device\":" + deviceJson() + "}");
    };

    const std::string first = approve();
    const auto wrong = exchange(first, "not-the-verifier-not-the-verifier-not-the-v");
    EXPECT_EQ(wrong->status, 400);
    EXPECT_EQ(errorCode(wrong), "invalid_grant");
    EXPECT_EQ(exchange(first, verifier)->status, 400); // the code was spent on the wrong try

    const auto right = exchange(approve(), verifier);
    ASSERT_EQ(right->status, 200);
    EXPECT_FALSE(text(object(right), "accessToken").empty());
}

TEST(SignInExpiry, ExpiredCodesAreRefused)
{
    // A challenge lives until the second its lifetime ends, here the second it was made in.
    StandInServer server({QStringLiteral("--code-seconds"), QStringLiteral("0")});
    RawClient client(server);
    const auto first = object(client.login(owner));
    const auto late = client.secondFactor(text(first, "challenge"), appCode(server));
    EXPECT_EQ(late->status, 401);
    EXPECT_EQ(errorCode(late), "expired");
}

TEST_F(SignIn, TokensNeverReachTheLog)
{
    const auto pair = m_client.signIn(admin, *s_server);
    m_client.get("/api/v1/meta", text(pair, "accessToken"));
    const QByteArray log = s_server->log();
    EXPECT_FALSE(log.contains(QByteArray::fromStdString(text(pair, "accessToken"))));
    EXPECT_FALSE(log.contains(QByteArray::fromStdString(text(pair, "refreshToken"))));
}

TEST_F(SignIn, MinimumVersionIsAnnounced)
{
    EXPECT_EQ(m_client.get("/api/v1/app-version?platform=mac")->body, "{}");
    StandInServer pinned({QStringLiteral("--min-version"), QStringLiteral("2.1.0")});
    RawClient client(pinned);
    EXPECT_EQ(client.get("/api/v1/app-version?platform=mac")->body, R"({"minimum":"2.1.0"})");
}

} // namespace
