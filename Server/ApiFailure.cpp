#include "ApiFailure.h"

#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Schemas/Error.h"

namespace KeldoraServer {

ApiFailure::ApiFailure(int status, QString code, QString message, std::optional<KeldoraAPI::JSONValue> issues)
    : m_status(status)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_issues(std::move(issues))
    , m_what(QStringLiteral("%1 %2: %3").arg(m_status).arg(m_code, m_message).toStdString())
{
}

QByteArray ApiFailure::body() const
{
    using Payload = Components::Schemas::Fields<Components::Schemas::_Error>::_ErrorPayload;
    std::optional<Payload::RecordPayload> record;
    if (m_missing)
        record = Payload::RecordPayload{m_missing->kind, m_missing->id};
    return KeldoraAPI::encodeJson(Components::Schemas::_Error{{m_code, m_message, m_issues, std::move(record)}});
}

ApiFailure ApiFailure::notFound(const QString &message)
{
    return {404, QStringLiteral("not_found"), message};
}

ApiFailure ApiFailure::notFound(const QString &message, const QString &kind, qint64 id)
{
    ApiFailure failure = notFound(message);
    failure.m_missing = MissingRecord{kind, id};
    return failure;
}

ApiFailure ApiFailure::badRequest(const QString &message)
{
    return {400, QStringLiteral("bad_request"), message};
}

ApiFailure ApiFailure::validation(const QString &message)
{
    return {400, QStringLiteral("validation"), message};
}

ApiFailure ApiFailure::unauthorized()
{
    return {401, QStringLiteral("unauthorized"), QStringLiteral("Bitte melde dich an.")};
}

ApiFailure ApiFailure::forbidden()
{
    return {403, QStringLiteral("forbidden"), QStringLiteral("Dafür fehlt dir die Berechtigung.")};
}

ApiFailure ApiFailure::blocked()
{
    return {403, QStringLiteral("blocked"), QStringLiteral("Dieses Konto ist gesperrt.")};
}

} // namespace KeldoraServer
