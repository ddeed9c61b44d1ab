#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QByteArrayView>

namespace KeldoraServer {

// The computer a sign-in comes from, as the client describes it.
struct DeviceInfo {
    QString name;
    QString platform;
};

// A JSON object from a request body, with the reads the sign-in endpoints need. Every failure is
// the 400 error envelope.
class RequestBody {
public:
    explicit RequestBody(QByteArrayView body);

    QString text(const char *key) const;
    // The "device" object of a sign-in request.
    DeviceInfo device() const;

private:
    KeldoraAPI::JSONObject m_object;
};

} // namespace KeldoraServer
