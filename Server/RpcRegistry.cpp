#include "RpcRegistry.h"

namespace KeldoraServer {

QByteArray RpcRegistry::call(const QString &operation, const Caller &caller, QByteArrayView body) const
{
    const auto handler = m_handlers.constFind(operation);
    if (handler == m_handlers.cend())
        throw ApiFailure::notFound(QStringLiteral("Unbekannte Operation: %1").arg(operation));
    return (*handler)(caller, body);
}

ApiFailure RpcRegistry::invalidParams(const KeldoraAPI::DecodingError &error)
{
    KeldoraAPI::JSONObject issue{{QStringLiteral("path"), KeldoraAPI::JSONValue::string(error.codingPath().join(u'.'))},
                                 {QStringLiteral("message"), KeldoraAPI::JSONValue::string(error.description())}};
    return ApiFailure(400, QStringLiteral("bad_request"), QStringLiteral("Die Anfrage ist ungültig."),
                      KeldoraAPI::JSONValue::array({KeldoraAPI::JSONValue::object(issue)}));
}

} // namespace KeldoraServer
