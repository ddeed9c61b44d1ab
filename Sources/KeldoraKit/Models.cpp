#include "Models.h"

#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Runtime/NetworkTransport.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"

#include <QSysInfo>

namespace KeldoraKit {

namespace {

// Only what this reader needs of the error envelope; everything else is ignored.
struct ErrorEnvelope {
    struct Payload {
        QString code;
        QString message;
        enum class CodingKeys { code, message };
        friend constexpr auto rawValues(CodingKeys) { return std::array<std::string_view, 2>{"code", "message"}; }
        static constexpr auto codingFields() { return std::tuple{&Payload::code, &Payload::message}; }
        static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
    };
    Payload error;
    enum class CodingKeys { error };
    friend constexpr auto rawValues(CodingKeys) { return std::array<std::string_view, 1>{"error"}; }
    static constexpr auto codingFields() { return std::tuple{&ErrorEnvelope::error}; }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
};

} // namespace

DeviceInfo DeviceInfo::current()
{
    const QString host = QSysInfo::machineHostName();
    return {host.isEmpty() ? QStringLiteral("Computer") : host, QStringLiteral("macos")};
}

APIError::APIError(qint64 status, QString code, QString message)
    : m_status(status)
    , m_code(std::move(code))
    , m_message(std::move(message))
{
}

const char *APIError::what() const noexcept
{
    if (m_what.isEmpty())
        m_what = m_message.toUtf8();
    return m_what.constData();
}

APIError APIError::offline()
{
    return {0, QStringLiteral("offline"),
            QStringLiteral("Keine Verbindung zum Server. Bitte Internetverbindung prüfen.")};
}

APIError APIError::noAnswer()
{
    return {0, QStringLiteral("no_answer"), offline().message()};
}

APIError APIError::writeUnanswered()
{
    return {
        0, QStringLiteral("write_unanswered"),
        QStringLiteral("Der Server hat nicht geantwortet. Die Änderung kann ihn trotzdem erreicht haben: Die Ansicht "
                       "zeigt gleich, was er gespeichert hat. Wiederhole sie nur, wenn sie dort fehlt.")};
}

APIError APIError::ofTransport(const KeldoraAPI::TransportError &failure)
{
    switch (failure.code()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::NetworkSessionFailedError: return offline();
    default: return noAnswer();
    }
}

APIError APIError::sessionExpired()
{
    return {401, QStringLiteral("session_expired"),
            QStringLiteral("Deine Anmeldung ist abgelaufen. Bitte melde dich neu an.")};
}

std::optional<APIError> APIError::saidIn(qint64 status, QByteArrayView body)
{
    try {
        const auto envelope = KeldoraAPI::decodeJson<ErrorEnvelope>(body);
        return APIError(status, envelope.error.code, envelope.error.message);
    } catch (const KeldoraAPI::DecodingError &) {
        return std::nullopt;
    }
}

APIError APIError::from(qint64 status, QByteArrayView body)
{
    if (std::optional<APIError> said = saidIn(status, body))
        return *std::move(said);
    return {status, QStringLiteral("http_%1").arg(status),
            QStringLiteral("Der Server hat mit Fehler %1 geantwortet.").arg(status)};
}

std::optional<APIError> APIError::unwrap(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const APIError &apiError) {
        return apiError;
    } catch (const KeldoraAPI::ClientError &clientError) {
        return unwrap(clientError.underlyingError());
    } catch (const KeldoraAPI::TransportError &failure) {
        return ofTransport(failure);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace KeldoraKit
