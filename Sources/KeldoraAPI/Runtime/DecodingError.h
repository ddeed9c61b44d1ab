#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <vector>

namespace KeldoraAPI {

// A reply or stored value that does not fit the type it is read as.
class DecodingError : public std::exception {
public:
    enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

    DecodingError(Kind kind, QStringList codingPath, QString description,
                  std::vector<std::exception_ptr> underlyingErrors = {});

    Kind kind() const { return m_kind; }
    const QStringList &codingPath() const { return m_codingPath; }
    const QString &description() const { return m_description; }
    // The failures of the alternatives of a sum type, in case order.
    const std::vector<std::exception_ptr> &underlyingErrors() const { return m_underlying; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QStringList m_codingPath;
    QString m_description;
    std::vector<std::exception_ptr> m_underlying;
    QByteArray m_what;
};

// A value that JSON cannot express (a number that is not finite).
class EncodingError : public std::exception {
public:
    explicit EncodingError(QString description);
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

} // namespace KeldoraAPI
