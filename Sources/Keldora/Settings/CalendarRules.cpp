#include "CalendarRules.h"

#include "UI/Format.h"

#include <QUrl>

namespace Keldora {

std::optional<QUrl> webcalAddress(const QString &icsUrl)
{
    QString address = icsUrl;
    address.replace(QStringLiteral("https://"), QStringLiteral("webcal://"));
    address.replace(QStringLiteral("http://"), QStringLiteral("webcal://"));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

void CaldavForm::fill(const std::optional<Account> &account)
{
    if (loaded || !account)
        return;
    server = account->serverUrl;
    user = account->username;
    password.clear();
    calendar = account->calendarUrl;
    enabled = account->enabled;
    loaded = true;
}

CaldavForm::Body CaldavForm::body() const
{
    return Body{.serverUrl = server,
                .username = user,
                .password = password.isEmpty() ? std::nullopt : std::optional(password),
                .calendarUrl = calendar,
                .enabled = enabled};
}

std::optional<QString> CaldavForm::testDetail(bool ok, const std::optional<QString> &error, qsizetype found)
{
    if (ok && !error)
        return QString::number(found) + QStringLiteral(" Kalender gefunden.");
    return error;
}

QString caldavFooter(const std::optional<CaldavForm::Account> &account)
{
    if (account && account->syncError)
        return *account->syncError;
    if (account && account->lastSyncAt)
        return QStringLiteral("Zuletzt abgeglichen ") + UI::Format::relative(account->lastSyncAt);
    return QStringLiteral("Bei iCloud ein app-spezifisches Kennwort verwenden.");
}

} // namespace Keldora
