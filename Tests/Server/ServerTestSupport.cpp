#include "ServerTestSupport.h"

#include "Crypto.h"
#include "Database.h"

#include <QDateTime>

#include <stdexcept>

namespace KeldoraTest {

RawClient::RawClient(const StandInServer &server)
    : m_client(server.server().host().toStdString(), server.server().port())
{
}

httplib::Result RawClient::post(const std::string &path, const std::string &body, const std::string &bearer)
{
    httplib::Headers headers;
    if (!bearer.empty())
        headers.emplace("Authorization", "Bearer " + bearer);
    return m_client.Post(path, headers, body, "application/json");
}

httplib::Result RawClient::get(const std::string &path, const std::string &bearer)
{
    httplib::Headers headers;
    if (!bearer.empty())
        headers.emplace("Authorization", "Bearer " + bearer);
    return m_client.Get(path, headers);
}

httplib::Result RawClient::upload(const std::string &path, const std::string &fileName, const std::string &content,
                                  const std::string &bearer)
{
    const httplib::Headers headers{{"Authorization", "Bearer " + bearer}};
    const httplib::MultipartFormDataItems items{{"file", content, fileName, "application/octet-stream"}};
    return m_client.Post(path, headers, items);
}

KeldoraAPI::JSONObject RawClient::signIn(const QString &email, const StandInServer &server)
{
    const std::string credentials = "{\"email\":\"" + email.toStdString() + "\",\"password\":\""
        + StandInServer::demoPassword.toStdString() + "\",\"device\":" + deviceJson() + "}";
    KeldoraAPI::JSONObject reply = object(post("/api/v1/auth/login", credentials));
    if (text(reply, "status") != "mfa_required")
        return reply;
    const std::string code = text(reply, "factor") == "totp" ? appCode() : server.mailedCode().toStdString();
    return object(post("/api/v1/auth/mfa", "{\"challenge\":\"" + text(reply, "challenge") + "\",\"code\":\"" + code
                                               + "\",\"device\":" + deviceJson() + "}"));
}

httplib::Result RawClient::postForm(const std::string &path, const std::string &form)
{
    return m_client.Post(path, form, "application/x-www-form-urlencoded");
}

QString newestMailTo(const StandInServer &server, const QString &recipient)
{
    KeldoraServer::Database database(server.databasePath());
    auto mail = database.prepare("SELECT body FROM outbox WHERE recipient = ? ORDER BY id DESC LIMIT 1");
    mail.bind(1, recipient);
    return mail.step() ? mail.text(0) : QString();
}

std::string appCode()
{
    return KeldoraServer::Crypto::totpCode(StandInServer::demoTotpSecret, QDateTime::currentSecsSinceEpoch()).toStdString();
}

KeldoraAPI::JSONObject object(const httplib::Result &result)
{
    if (!result)
        throw std::runtime_error("no reply");
    const auto value = KeldoraAPI::JSONValue::fromJson(QByteArray::fromStdString(result->body));
    if (!value.asObject())
        throw std::runtime_error("reply is no object: " + result->body);
    return *value.asObject();
}

std::string text(const KeldoraAPI::JSONObject &object, const char *key)
{
    const auto it = object.constFind(QLatin1String(key));
    return it != object.cend() && it->asString() ? it->asString()->toStdString() : std::string();
}

std::string errorCode(const httplib::Result &result)
{
    const auto error = object(result).value(QStringLiteral("error"));
    return error.asObject() ? text(*error.asObject(), "code") : std::string();
}

std::string deviceJson()
{
    return R"({"name":"Testrechner","platform":"macos"})";
}

} // namespace KeldoraTest
