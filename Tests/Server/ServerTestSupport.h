#pragma once

#include "Support/StandInServer.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <httplib.h>

#include <QString>

namespace KeldoraTest {

// Plain HTTP against a stand-in server, for the sign-in protocol and the paths beside the RPC API.
class RawClient {
public:
    explicit RawClient(const StandInServer &server);

    httplib::Result post(const std::string &path, const std::string &body, const std::string &bearer = {});
    httplib::Result get(const std::string &path, const std::string &bearer = {});
    // A form as a browser posts it.
    httplib::Result postForm(const std::string &path, const std::string &form);
    // Uploads one file as the form field "file", as the client's upload does.
    httplib::Result upload(const std::string &path, const std::string &fileName, const std::string &content,
                           const std::string &bearer);

    // Signs in by password (with the second factor computed or read as the account needs) and returns
    // the token-pair reply.
    KeldoraAPI::JSONObject signIn(const QString &email, const StandInServer &server);

private:
    httplib::Client m_client;
};

// The newest mail of the server's outbox to this address (its body); empty when there is none.
QString newestMailTo(const StandInServer &server, const QString &recipient);

// The current code of the demo owner's authenticator app.
std::string appCode();

KeldoraAPI::JSONObject object(const httplib::Result &result);
std::string text(const KeldoraAPI::JSONObject &object, const char *key);
std::string errorCode(const httplib::Result &result);
std::string deviceJson();

} // namespace KeldoraTest
