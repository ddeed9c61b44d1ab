#include "SignInThrottle.h"

#include "ApiFailure.h"

namespace KeldoraServer {

namespace {

constexpr qsizetype pruneAbove = 10'000;

QString accountKey(const QString &email)
{
    return email.trimmed().toCaseFolded();
}

ApiFailure tooManyAttempts()
{
    return {429, QStringLiteral("too_many_attempts"),
            QStringLiteral("Zu viele Anmeldeversuche. Bitte warte ein paar Minuten und versuche es dann erneut.")};
}

ApiFailure tooManyMails()
{
    return {429, QStringLiteral("too_many_codes"),
            QStringLiteral("Es wurden zu viele Codes angefordert. Bitte warte ein paar Minuten, bevor du einen neuen "
                           "Code anforderst.")};
}

} // namespace

qsizetype SignInThrottle::recent(Events &events, const QString &key, Clock::time_point now)
{
    const Clock::time_point since = now - window;
    if (events.size() > pruneAbove) {
        for (auto entry = events.begin(); entry != events.end();)
            entry = entry->isEmpty() || entry->last() < since ? events.erase(entry) : std::next(entry);
    }
    const auto entry = events.find(key);
    if (entry == events.end())
        return 0;
    entry->removeIf([since](Clock::time_point at) { return at < since; });
    return entry->size();
}

void SignInThrottle::check(const QString &account, const QString &address, Clock::time_point now)
{
    if (recent(m_accountFailures, account, now) >= accountFailures
        || recent(m_addressFailures, address, now) >= addressFailures)
        throw tooManyAttempts();
}

void SignInThrottle::checkAttempt(const QString &account, const QString &address)
{
    const std::lock_guard lock(m_mutex);
    check(accountKey(account), address, Clock::now());
}

void SignInThrottle::beginAttempt(const QString &account, const QString &address)
{
    const std::lock_guard lock(m_mutex);
    const QString key = accountKey(account);
    const Clock::time_point now = Clock::now();
    check(key, address, now);
    m_accountFailures[key].append(now);
    m_addressFailures[address].append(now);
}

void SignInThrottle::takeBack(const QString &address)
{
    const auto entry = m_addressFailures.find(address);
    if (entry != m_addressFailures.end() && !entry->isEmpty())
        entry->removeLast();
}

void SignInThrottle::passedCheck(const QString &account, const QString &address)
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_accountFailures.find(accountKey(account));
    if (entry != m_accountFailures.end() && !entry->isEmpty())
        entry->removeLast();
    takeBack(address);
}

void SignInThrottle::passedStep(const QString &address)
{
    const std::lock_guard lock(m_mutex);
    takeBack(address);
}

void SignInThrottle::signedIn(const QString &account, const QString &address)
{
    const std::lock_guard lock(m_mutex);
    m_accountFailures.remove(accountKey(account));
    takeBack(address);
}

void SignInThrottle::countMail(const QString &account)
{
    const std::lock_guard lock(m_mutex);
    const QString key = accountKey(account);
    if (recent(m_accountMails, key, Clock::now()) >= accountMails)
        throw tooManyMails();
    m_accountMails[key].append(Clock::now());
}

} // namespace KeldoraServer
