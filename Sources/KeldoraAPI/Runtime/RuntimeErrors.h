#pragma once

#include "HTTPTypes.h"

#include <QString>
#include <QUrl>

#include <any>
#include <exception>
#include <optional>

namespace KeldoraAPI {

// The errors of the client runtime itself; each describes itself in one line.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(QString description);
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

class UnexpectedContentType : public RuntimeError {
public:
    UnexpectedContentType(QString expected, QString received);
    const QString &expected() const { return m_expected; }
    const QString &received() const { return m_received; }

private:
    QString m_expected;
    QString m_received;
};

class MissingRequiredResponseBody : public RuntimeError {
public:
    MissingRequiredResponseBody();
};

// A case accessor of an output asked for a case the output does not hold.
class UnexpectedResponseStatus : public RuntimeError {
public:
    UnexpectedResponseStatus(QString expectedStatus, std::any response, const QString &responseDescription);
    const QString &expectedStatus() const { return m_expectedStatus; }
    const std::any &response() const { return m_response; }

private:
    QString m_expectedStatus;
    std::any m_response;
};

// Every failure of a call, with what was known of the call when it failed. The failure itself is
// the underlying error.
class ClientError : public std::exception {
public:
    struct Context {
        QString operationID;
        std::optional<HTTPRequest> request;
        std::optional<HTTPBody> requestBody;
        QUrl baseURL;
        std::optional<HTTPResponse> response;
        std::optional<HTTPBody> responseBody;
    };

    ClientError(Context context, QString causeDescription, std::exception_ptr underlyingError);

    const Context &context() const { return m_context; }
    const QString &operationID() const { return m_context.operationID; }
    const QString &causeDescription() const { return m_causeDescription; }
    std::exception_ptr underlyingError() const { return m_underlying; }
    // Made on first use: errors that are handled without being shown cost no text.
    const char *what() const noexcept override;

    // Throws the failure wrapped in a client error, unless it already is one.
    [[noreturn]] static void rethrowWrapped(std::exception_ptr failure, const Context &context,
                                            const QString &causeForOthers);

private:
    Context m_context;
    QString m_causeDescription;
    std::exception_ptr m_underlying;
    mutable QByteArray m_what;
};

// The text of any exception, for messages.
QString describeException(std::exception_ptr error);

} // namespace KeldoraAPI
