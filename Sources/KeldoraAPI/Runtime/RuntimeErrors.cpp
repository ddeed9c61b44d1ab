#include "RuntimeErrors.h"

namespace KeldoraAPI {

RuntimeError::RuntimeError(QString description)
    : m_description(std::move(description))
    , m_what(m_description.toUtf8())
{
}

UnexpectedContentType::UnexpectedContentType(QString expected, QString received)
    : RuntimeError(QStringLiteral("Unexpected content type, expected: %1, received: %2").arg(expected, received))
    , m_expected(std::move(expected))
    , m_received(std::move(received))
{
}

MissingRequiredResponseBody::MissingRequiredResponseBody()
    : RuntimeError(QStringLiteral("Missing required response body"))
{
}

UnexpectedResponseStatus::UnexpectedResponseStatus(QString expectedStatus, std::any response,
                                                   const QString &responseDescription)
    : RuntimeError(QStringLiteral("Unexpected response, expected status code: %1, response: %2")
                       .arg(expectedStatus, responseDescription))
    , m_expectedStatus(std::move(expectedStatus))
    , m_response(std::move(response))
{
}

ClientError::ClientError(Context context, QString causeDescription, std::exception_ptr underlyingError)
    : m_context(std::move(context))
    , m_causeDescription(std::move(causeDescription))
    , m_underlying(std::move(underlyingError))
{
}

const char *ClientError::what() const noexcept
{
    if (m_what.isEmpty()) {
        m_what = QStringLiteral("Client error - cause description: '%1', underlying error: %2, operationID: %3")
                     .arg(m_causeDescription, describeException(m_underlying), m_context.operationID)
                     .toUtf8();
    }
    return m_what.constData();
}

void ClientError::rethrowWrapped(std::exception_ptr failure, const Context &context, const QString &causeForOthers)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ClientError &) {
        throw;
    } catch (const RuntimeError &runtimeError) {
        throw ClientError(context, runtimeError.description(), failure);
    } catch (...) {
        throw ClientError(context, causeForOthers, failure);
    }
}

QString describeException(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("none");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace KeldoraAPI
