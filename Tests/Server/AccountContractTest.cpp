// The account operations against the stand-in, through the client's generated types: a change of
// the login e-mail or the password needs the current password, and a deletion request locks the
// account at once and is recorded for the platform's operators.
#include "ContractFixture.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Settings.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;
using namespace Qt::Literals::StringLiterals;

namespace {

class AccountContract : public ContractFixture {
protected:
    std::string signIn(const QString &email, const QString &password = StandInServer::demoPassword)
    {
        return text(object(RawClient(*s_server).login(email, password)), "accessToken");
    }
    AccountMe::OutputOk::Body::JsonPayload::ResultPayload me(Client &client)
    {
        return run(client.accountMe(AccountMe::Input::Body{})).ok().body.json().result;
    }
};

TEST_F(AccountContract, ProfileChangesReadBack)
{
    Client admin = clientFor(studioAdmin);
    run(admin.accountUpdateName(AccountUpdateName::Input::Body{{.name = QStringLiteral("  Jonas B. Becker ")}})).ok();
    EXPECT_EQ(me(admin).user.name, QStringLiteral("Jonas B. Becker"));

    Client member = clientFor(studioMember);
    EXPECT_EQ(run(member.accountUpdateStudioName(
                      AccountUpdateStudioName::Input::Body{{.studioName = QStringLiteral("Meins")}}))
                  .currentCase(),
              AccountUpdateStudioName::Output::Case::forbidden);
    run(admin.accountUpdateStudioName(
            AccountUpdateStudioName::Input::Body{{.studioName = QStringLiteral("Lichtblick Studio")}}))
        .ok();
    EXPECT_EQ(me(member).tenant.companyName, QStringLiteral("Lichtblick Studio"));
    EXPECT_EQ(run(member.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.workspace.companyName,
              QStringLiteral("Lichtblick Studio"));
}

TEST_F(AccountContract, TheLoginAddressMovesOnlyWithThePassword)
{
    Client admin = clientFor(studioAdmin);
    const QString moved = QStringLiteral("jonas.becker@studio-lichtblick.de");
    struct Case {
        const char *name;
        QString email;
        QString password;
        AccountUpdateEmail::Output::Case outcome;
    };
    const Case cases[] = {
        {"a wrong password", moved, QStringLiteral("falsch-geraten"), AccountUpdateEmail::Output::Case::badRequest},
        {"no address", QStringLiteral("jonas(at)example"), StandInServer::demoPassword,
         AccountUpdateEmail::Output::Case::badRequest},
        {"another account's address", studioOwner, StandInServer::demoPassword,
         AccountUpdateEmail::Output::Case::badRequest},
        {"the password", moved, StandInServer::demoPassword, AccountUpdateEmail::Output::Case::ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            run(admin.accountUpdateEmail(AccountUpdateEmail::Input::Body{{.email = c.email, .password = c.password}}))
                .currentCase(),
            c.outcome);
    }
    EXPECT_EQ(me(admin).user.email, moved);
    EXPECT_TRUE(newestMailTo(*s_server, studioAdmin).contains(moved));
    EXPECT_FALSE(signIn(moved).empty());
    EXPECT_TRUE(signIn(studioAdmin).empty());
}

TEST_F(AccountContract, ANewPasswordSignsTheOtherDevicesOut)
{
    const QString email = QStringLiteral("lena@lichtblick-hochzeiten.de");
    const std::string elsewhere = signIn(email);
    Client here = clientWithToken(signIn(email));
    using Change = AccountChangePassword::Input::Body::JsonPayload;
    const QString next = QStringLiteral("Sommer25"); // as short as a new password may be
    const QString wrong = QStringLiteral("falsch-geraten");
    const QString wrongCurrent = QStringLiteral("Das aktuelle Passwort ist falsch.");
    const struct {
        const char *name;
        Change change;
        QString message;
    } refused[] = {
        {"one character short",
         {StandInServer::demoPassword, u"Sommer2"_s, u"Sommer2"_s},
         u"Das neue Passwort muss mindestens 8 Zeichen lang sein."_s},
        {"not repeated alike",
         {StandInServer::demoPassword, next, next + u'!'},
         u"Die beiden neuen Passwörter stimmen nicht überein."_s},
        {"a wrong current password", {wrong, next, next}, wrongCurrent},
        // The current password is judged first.
        {"a wrong current password and a short one", {wrong, u"kurz"_s, u"kurz"_s}, wrongCurrent},
        {"a wrong current password and two unlike", {wrong, next, next + u'!'}, wrongCurrent},
    };
    for (const auto &each : refused) {
        SCOPED_TRACE(each.name);
        const auto answer = run(here.accountChangePassword(AccountChangePassword::Input::Body{each.change}));
        ASSERT_EQ(answer.currentCase(), AccountChangePassword::Output::Case::badRequest);
        EXPECT_EQ(answer.badRequest().body.json().error.message, each.message);
    }
    EXPECT_EQ(run(clientWithToken(elsewhere).accountMe(AccountMe::Input::Body{})).currentCase(),
              AccountMe::Output::Case::ok);

    run(here.accountChangePassword(AccountChangePassword::Input::Body{
            {.current = StandInServer::demoPassword, .next = next, .confirm = next}}))
        .ok();
    EXPECT_EQ(me(here).user.email, email);
    EXPECT_EQ(run(clientWithToken(elsewhere).accountMe(AccountMe::Input::Body{})).currentCase(),
              AccountMe::Output::Case::unauthorized);
    EXPECT_TRUE(signIn(email).empty());
    EXPECT_FALSE(signIn(email, next).empty());
}

TEST_F(AccountContract, ADeletionRequestLocksTheAccountAndIsRecorded)
{
    using Scope = AccountRequestDeletion::Input::Body::JsonPayload::ScopePayload;
    Client member = clientFor(studioMember);
    EXPECT_EQ(run(member.accountRequestDeletion(AccountRequestDeletion::Input::Body{
                      {.scope = Scope::workspace, .confirm = QStringLiteral("LÖSCHEN")}}))
                  .currentCase(),
              AccountRequestDeletion::Output::Case::forbidden);
    EXPECT_EQ(run(member.accountRequestDeletion(AccountRequestDeletion::Input::Body{
                      {.scope = Scope::user, .confirm = QStringLiteral("loeschen")}}))
                  .currentCase(),
              AccountRequestDeletion::Output::Case::badRequest);
    run(member.accountRequestDeletion(
            AccountRequestDeletion::Input::Body{{.scope = Scope::user,
                                                 .reason = QStringLiteral("Ich arbeite nicht mehr im Studio."),
                                                 .confirm = QStringLiteral(" löschen ")}}))
        .ok();

    EXPECT_EQ(run(member.accountMe(AccountMe::Input::Body{})).currentCase(), AccountMe::Output::Case::unauthorized);
    RawClient raw(*s_server);
    const auto login = raw.login(studioMember);
    EXPECT_EQ(errorCode(login), "blocked");

    KeldoraServer::Database database(s_server->databasePath());
    auto request = database.prepare("SELECT scope, email, reason, status FROM deletion_requests WHERE email = ?");
    request.bind(1, studioMember);
    ASSERT_TRUE(request.step());
    EXPECT_EQ(request.text(0), QStringLiteral("user"));
    EXPECT_EQ(request.text(1), studioMember);
    EXPECT_EQ(request.text(2), QStringLiteral("Ich arbeite nicht mehr im Studio."));
    EXPECT_EQ(request.text(3), QStringLiteral("offen"));
    EXPECT_FALSE(request.step());
}

// The current password is guessed no faster than at sign-in: past the limit even the right one is
// refused for a while.
TEST_F(AccountContract, PasswordChecksAreLimitedLikeSignIn)
{
    Client admin = clientFor(studioAdmin);
    const auto change = [&](const QString &current) {
        return run(admin.accountChangePassword(
            AccountChangePassword::Input::Body{{.current = current,
                                                .next = QStringLiteral("neues-passwort"),
                                                .confirm = QStringLiteral("neues-passwort")}}));
    };
    for (int i = 0; i < 10; ++i) {
        const auto wrong = change(QStringLiteral("geraten-%1").arg(i));
        ASSERT_EQ(wrong.currentCase(), AccountChangePassword::Output::Case::badRequest);
        EXPECT_EQ(wrong.badRequest().body.json().error.code, QStringLiteral("wrong_password"));
    }
    const auto limited = change(StandInServer::demoPassword);
    ASSERT_EQ(limited.currentCase(), AccountChangePassword::Output::Case::badRequest);
    EXPECT_EQ(limited.badRequest().body.json().error.code, QStringLiteral("too_many_attempts"));
    EXPECT_TRUE(limited.badRequest().body.json().error.message.startsWith(u"Zu viele falsche Passwörter."));
    EXPECT_EQ(run(admin.accountUpdateEmail(AccountUpdateEmail::Input::Body{
                      {.email = QStringLiteral("neu@example.org"), .password = StandInServer::demoPassword}}))
                  .currentCase(),
              AccountUpdateEmail::Output::Case::badRequest);
}

} // namespace
