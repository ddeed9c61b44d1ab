#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <mutex>

namespace KeldoraServer {

// Limits on sign-in attempts, kept in memory for a sliding window: failed attempts (password or
// second factor) per account and per address, and codes mailed per account. An account is named by
// the e-mail address given, known or not, so that a refusal tells nothing about who has an account.
// A refusal is the 429 envelope with a German message.
class SignInThrottle {
public:
    static constexpr int accountFailures = 10;
    static constexpr int addressFailures = 30;
    static constexpr int accountMails = 10;
    static constexpr std::chrono::minutes window{15};

    // Throws when the account or the address has failed too often lately.
    void checkAttempt(const QString &account, const QString &address);
    // checkAttempt, and counts the attempt as a failure at once, so that attempts running side by
    // side cannot pass the limit; an attempt that turns out right is taken back below.
    void beginAttempt(const QString &account, const QString &address);
    // The attempt was right but the sign-in goes on (a second factor follows): the address's count
    // is taken back, the account's stays until the sign-in is whole.
    void passedStep(const QString &address);
    // A password checked outside a sign-in (an account's settings) was right: the attempt is taken back
    // for the account and the address alike, and nothing else is cleared.
    void passedCheck(const QString &account, const QString &address);
    // A whole sign-in: the account's failures are cleared and the address's count taken back.
    void signedIn(const QString &account, const QString &address);
    // Throws when the account has had too many codes mailed lately; counts one mail otherwise.
    void countMail(const QString &account);

private:
    using Clock = std::chrono::steady_clock;
    using Events = QHash<QString, QList<Clock::time_point>>;

    // The events of `key` within the window, dropping older ones (and, now and then, keys with none).
    static qsizetype recent(Events &events, const QString &key, Clock::time_point now);
    void check(const QString &accountKey, const QString &address, Clock::time_point now);
    void takeBack(const QString &address);

    std::mutex m_mutex;
    Events m_accountFailures;
    Events m_addressFailures;
    Events m_accountMails;
};

} // namespace KeldoraServer
