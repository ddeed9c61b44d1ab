#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace KeldoraServer {

// A refusal that becomes the error envelope {"error": {code, message, issues, record}} with its status.
class ApiFailure : public std::exception {
public:
    ApiFailure(int status, QString code, QString message, std::optional<KeldoraAPI::JSONValue> issues = {});

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    QByteArray body() const;
    // "400 validation: Bitte gib einen Titel an."
    const char *what() const noexcept override { return m_what.c_str(); }

    static ApiFailure notFound(const QString &message);
    // A 404 that names the record it did not find, so that the client can tell every view showing it.
    static ApiFailure notFound(const QString &message, const QString &kind, qint64 id);
    static ApiFailure badRequest(const QString &message);
    // A field that the caller has to correct (400 "validation").
    static ApiFailure validation(const QString &message);
    static ApiFailure unauthorized();
    static ApiFailure forbidden();
    static ApiFailure blocked();

private:
    int m_status;
    QString m_code;
    QString m_message;
    std::optional<KeldoraAPI::JSONValue> m_issues;
    struct MissingRecord {
        QString kind;
        qint64 id;
    };
    std::optional<MissingRecord> m_missing;
    std::string m_what;
};

} // namespace KeldoraServer
