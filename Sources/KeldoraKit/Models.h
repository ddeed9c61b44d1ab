#pragma once

#include "KeldoraAPI/Runtime/CodingBasics.h"

#include <QString>

#include <array>

#include <exception>
#include <optional>
#include <variant>

namespace KeldoraAPI {
class TransportError;
}

namespace KeldoraKit {

// The signed-in user as the sign-in replies carry it.
struct User {
    qint64 id{};
    QString name;
    QString email;
    QString role;
    qint64 tenantId{};

    enum class CodingKeys { id, name, email, role, tenantId };
    friend constexpr auto rawValues(CodingKeys)
    {
        return std::array<std::string_view, 5>{"id", "name", "email", "role", "tenantId"};
    }
    static constexpr auto codingFields()
    {
        return std::tuple{&User::id, &User::name, &User::email, &User::role, &User::tenantId};
    }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
    friend bool operator==(const User &, const User &) = default;
};

// The tokens every sign-in, refresh and workspace switch returns. `expiresIn` counts seconds from
// the moment the pair is adopted.
struct TokenPair {
    QString accessToken;
    QString refreshToken;
    qint64 expiresIn{};
    std::optional<User> user;

    enum class CodingKeys { accessToken, refreshToken, expiresIn, user };
    friend constexpr auto rawValues(CodingKeys)
    {
        return std::array<std::string_view, 4>{"accessToken", "refreshToken", "expiresIn", "user"};
    }
    static constexpr auto codingFields()
    {
        return std::tuple{&TokenPair::accessToken, &TokenPair::refreshToken, &TokenPair::expiresIn, &TokenPair::user};
    }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
    friend bool operator==(const TokenPair &, const TokenPair &) = default;
};

// The computer a sign-in comes from. The platform is the service's name for this client family.
struct DeviceInfo {
    QString name;
    QString platform;

    // This computer: its host name ("Computer" when the system gives none) and "macos".
    static DeviceInfo current();

    enum class CodingKeys { name, platform };
    friend constexpr auto rawValues(CodingKeys) { return std::array<std::string_view, 2>{"name", "platform"}; }
    static constexpr auto codingFields() { return std::tuple{&DeviceInfo::name, &DeviceInfo::platform}; }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
    friend bool operator==(const DeviceInfo &, const DeviceInfo &) = default;
};

// The outcome of a password sign-in: signed in, or a second factor is needed.
struct SignedIn {
    std::optional<User> user;
    friend bool operator==(const SignedIn &, const SignedIn &) = default;
};
struct MfaRequired {
    QString challenge;
    QString factor;
    friend bool operator==(const MfaRequired &, const MfaRequired &) = default;
};
using LoginResult = std::variant<SignedIn, MfaRequired>;

// Every failure of a call to the server, with a German message for the user.
class APIError : public std::exception {
public:
    APIError(qint64 status, QString code, QString message);

    qint64 status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    // Made on first use: errors that are handled without being shown cost no text.
    const char *what() const noexcept override;

    static APIError offline();
    // The connection ended after the request may have gone out, before any reply came; to the user
    // it reads like `offline`.
    static APIError noAnswer();
    // A write whose reply was lost: the server may have carried it out. Its text promises only what
    // holds wherever it shows: the screens that show the change load what the server stored (the write
    // is announced as one the server took), and the user repeats it only where it is missing, since a
    // press outside the sheet still open is a new attempt that the server carries out again.
    static APIError writeUnanswered();
    // The error of a failure of the network itself: `noAnswer` where the request may have reached
    // the server (the connection closed or timed out after it was sent), else `offline`.
    static APIError ofTransport(const KeldoraAPI::TransportError &failure);
    static APIError sessionExpired();

    // The error of a reply outside 2xx: code and message of its error envelope, else a generic text.
    static APIError from(qint64 status, QByteArrayView body);
    // The error the server's envelope in `body` names, if it holds one.
    static std::optional<APIError> saidIn(qint64 status, QByteArrayView body);
    // The APIError inside any failure: itself, the one a client error wraps, `ofTransport` for a
    // failure of the network; none for anything else (decoding failures, cancellation).
    static std::optional<APIError> unwrap(std::exception_ptr error);

    friend bool operator==(const APIError &a, const APIError &b)
    {
        return a.m_status == b.m_status && a.m_code == b.m_code && a.m_message == b.m_message;
    }

private:
    qint64 m_status;
    QString m_code;
    QString m_message;
    mutable QByteArray m_what;
};

} // namespace KeldoraKit
