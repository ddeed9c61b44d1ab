#include "RequestBody.h"

#include "ApiFailure.h"

#include "KeldoraAPI/Runtime/DecodingError.h"

namespace KeldoraServer {

namespace {
ApiFailure missing(const char *key)
{
    return ApiFailure::badRequest(QStringLiteral("Das Feld „%1“ fehlt oder ist ungültig.").arg(QLatin1String(key)));
}
} // namespace

RequestBody::RequestBody(QByteArrayView body)
{
    try {
        const KeldoraAPI::JSONValue value = KeldoraAPI::JSONValue::fromJson(body);
        if (!value.asObject())
            throw ApiFailure::badRequest(QStringLiteral("Die Anfrage ist kein JSON-Objekt."));
        m_object = *value.asObject();
    } catch (const KeldoraAPI::DecodingError &) {
        throw ApiFailure::badRequest(QStringLiteral("Die Anfrage ist kein gültiges JSON."));
    }
}

QString RequestBody::text(const char *key) const
{
    const auto it = m_object.constFind(QLatin1String(key));
    if (it == m_object.cend() || !it->asString())
        throw missing(key);
    return *it->asString();
}

DeviceInfo RequestBody::device() const
{
    const auto it = m_object.constFind(QStringLiteral("device"));
    if (it == m_object.cend() || !it->asObject())
        throw missing("device");
    const auto field = [&](const QString &key) {
        const auto value = it->asObject()->constFind(key);
        return value != it->asObject()->cend() && value->asString() ? *value->asString() : QString();
    };
    return {field(QStringLiteral("name")), field(QStringLiteral("platform"))};
}

} // namespace KeldoraServer
