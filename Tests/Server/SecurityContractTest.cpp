// The second factor, the signed-in devices and the web hand-off against the stand-in, through the
// client's generated types: a factor set up here is asked for at the next sign-in, a revoked device
// is signed out at once, a hand-off address works once.
#include "ContractFixture.h"

#include "Crypto.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Devices.h"
#include "KeldoraAPI/Operations/Mfa.h"
#include "KeldoraAPI/Operations/Web.h"

#include <QUrl>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

class SecurityContract : public ContractFixture {
protected:
    // The first step of a sign-in by password with the demo password.
    JSONObject login(const QString &email, const std::string &device = deviceJson())
    {
        return object(RawClient(*s_server).login(email, StandInServer::demoPassword, device));
    }
    httplib::Result secondFactor(const JSONObject &challenge, const QString &code)
    {
        return RawClient(*s_server).secondFactor(text(challenge, "challenge"), code.toStdString());
    }
};

// Every answer is read only as the type it names and sends no address on to a linked site; a page
// with a form posts it only to its own origin.
TEST_F(SecurityContract, PagesSayHowTheyAreReadAndWhereTheirFormsGo)
{
    const struct {
        const char *path;
        bool form;
    } pages[] = {
        {"/buchen/studio-lichtblick", true},     {"/demo/whatsapp", true},
        {"/passwort", true},                      {"/f/studio-lichtblick/hochzeitsanfrage", true},
        {"/r/unbekannt", true},                   {"/api/v1/meta", false},
        {"/assets/form-rules.js", false},
    };
    RawClient browser(*s_server);
    for (const auto &page : pages) {
        SCOPED_TRACE(page.path);
        const auto answer = browser.get(page.path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->get_header_value_count("X-Content-Type-Options"), 1U);
        EXPECT_EQ(answer->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(answer->get_header_value("Referrer-Policy"), "no-referrer");
        if (page.form) {
            const std::string policy = answer->get_header_value("Content-Security-Policy");
            EXPECT_NE(policy.find("form-action 'self'"), std::string::npos) << policy;
        }
    }
}

TEST_F(SecurityContract, ASecondFactorSetUpHereIsAskedForAtSignIn)
{
    const QString email = StandInServer::demoAdmin;
    Client admin = clientWithToken(text(login(email), "accessToken"));
    const auto enrolment = run(admin.mfaStart(MfaStart::Input::Body{})).ok().body.json().result;
    EXPECT_TRUE(enrolment.otpauthUri.startsWith(QStringLiteral("otpauth://totp/Keldora:")));
    EXPECT_TRUE(enrolment.otpauthUri.contains(QStringLiteral("secret=") + enrolment.secret));
    ASSERT_TRUE(enrolment.qrDataUrl.startsWith(QStringLiteral("data:image/svg+xml;base64,")));
    EXPECT_TRUE(QByteArray::fromBase64(enrolment.qrDataUrl.section(u',', 1).toLatin1()).startsWith("<svg"));

    EXPECT_EQ(run(admin.mfaConfirm(MfaConfirm::Input::Body{{.code = QStringLiteral("000000")}})).currentCase(),
              MfaConfirm::Output::Case::badRequest);
    const QString appCode = KeldoraServer::Crypto::totpCode(enrolment.secret, s_server->appCodeTime());
    const QList<QString> backupCodes =
        run(admin.mfaConfirm(MfaConfirm::Input::Body{{.code = appCode}})).ok().body.json().result.backupCodes;
    ASSERT_EQ(backupCodes.size(), 10);
    EXPECT_TRUE(run(admin.accountMe(AccountMe::Input::Body{})).ok().body.json().result.user.mfaEnabled);

    // Sign-in now stops at the factor; a backup code serves once.
    const JSONObject challenge = login(email);
    EXPECT_EQ(text(challenge, "status"), "mfa_required");
    EXPECT_EQ(text(challenge, "factor"), "totp");
    EXPECT_EQ(secondFactor(challenge, backupCodes.first())->status, 200);
    EXPECT_EQ(errorCode(secondFactor(login(email), backupCodes.first())), "invalid_code");

    const QList<QString> renewed =
        run(admin.mfaRegenerateBackupCodes(MfaRegenerateBackupCodes::Input::Body{})).ok().body.json().result.backupCodes;
    EXPECT_EQ(renewed.size(), 10);
    EXPECT_EQ(errorCode(secondFactor(login(email), backupCodes[1])), "invalid_code");
    EXPECT_EQ(secondFactor(login(email), renewed[1])->status, 200);

    EXPECT_EQ(run(admin.mfaDisable(MfaDisable::Input::Body{{.code = backupCodes[2]}})).currentCase(),
              MfaDisable::Output::Case::badRequest);
    run(admin.mfaDisable(MfaDisable::Input::Body{{.code = renewed[2]}})).ok();
    EXPECT_FALSE(run(admin.accountMe(AccountMe::Input::Body{})).ok().body.json().result.user.mfaEnabled);
    EXPECT_EQ(text(login(email), "status"), "ok");
    EXPECT_EQ(run(admin.mfaRegenerateBackupCodes(MfaRegenerateBackupCodes::Input::Body{})).currentCase(),
              MfaRegenerateBackupCodes::Output::Case::badRequest);
}

TEST_F(SecurityContract, ARevokedDeviceIsSignedOutAtOnce)
{
    const QString email = QStringLiteral("lena@lichtblick-hochzeiten.de");
    const JSONObject phone = login(email, R"({"name":"Lenas iPhone","platform":"ios"})");
    const JSONObject desk = login(email, R"({"name":"Atelier-Mac","platform":"macos"})");
    Client client = clientWithToken(text(desk, "accessToken"));

    const auto devices = run(client.devicesList(DevicesList::Input::Body{})).ok().body.json().result;
    const auto named = [&](const char *name) {
        return std::find_if(devices.cbegin(), devices.cend(), [&](const auto &device) { return device.name == QLatin1String(name); });
    };
    ASSERT_NE(named("Lenas iPhone"), devices.cend());
    ASSERT_NE(named("Atelier-Mac"), devices.cend());
    EXPECT_TRUE(named("Atelier-Mac")->current);
    EXPECT_FALSE(named("Lenas iPhone")->current);
    EXPECT_EQ(named("Lenas iPhone")->platform, QStringLiteral("ios"));
    EXPECT_EQ(std::count_if(devices.cbegin(), devices.cend(), [](const auto &device) { return device.current; }), 1);

    // Another person's device is not the caller's to end.
    Client stranger = clientFor(studioOwner);
    EXPECT_EQ(run(stranger.devicesRevoke(DevicesRevoke::Input::Body{{.id = named("Lenas iPhone")->id}})).currentCase(),
              DevicesRevoke::Output::Case::notFound);

    run(client.devicesRevoke(DevicesRevoke::Input::Body{{.id = named("Lenas iPhone")->id}})).ok();
    EXPECT_EQ(run(clientWithToken(text(phone, "accessToken")).accountMe(AccountMe::Input::Body{})).currentCase(),
              AccountMe::Output::Case::unauthorized);
    RawClient raw(*s_server);
    EXPECT_EQ(raw.refresh(text(phone, "refreshToken"))->status, 401);
    const auto remaining = run(client.devicesList(DevicesList::Input::Body{})).ok().body.json().result;
    EXPECT_TRUE(std::none_of(remaining.cbegin(), remaining.cend(),
                             [](const auto &device) { return device.name == QStringLiteral("Lenas iPhone"); }));
}

TEST_F(SecurityContract, AHandOffAddressWorksOnce)
{
    Client owner = clientFor(studioOwner);
    const QString url = run(owner.webHandoffUrl(WebHandoffUrl::Input::Body{{.path = QStringLiteral("/api/google-cal/auth")}}))
                            .ok()
                            .body.json()
                            .result.url;
    const QUrl address(url);
    EXPECT_EQ(address.host(), s_server->server().host());
    EXPECT_EQ(address.port(), s_server->server().port());

    RawClient raw(*s_server);
    const std::string local = address.path(QUrl::FullyEncoded).toStdString() + '?' + address.query(QUrl::FullyEncoded).toStdString();
    const auto first = raw.get(local);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_NE(first->body.find("Lena Hoffmann"), std::string::npos);
    EXPECT_NE(first->body.find("/api/google-cal/auth"), std::string::npos);
    EXPECT_EQ(raw.get(local)->status, 410);

    for (const char *path : {"//andere-seite.example/login", "https://andere-seite.example", "keine-seite"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(run(owner.webHandoffUrl(WebHandoffUrl::Input::Body{{.path = QLatin1String(path)}})).currentCase(),
                  WebHandoffUrl::Output::Case::badRequest);
    }
}

} // namespace
