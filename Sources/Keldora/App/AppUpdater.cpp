#include "AppUpdater.h"

#include "App/UpdateFeedChecker.h"

#include "KeldoraKit/WebAddress.h"

#include <QCoreApplication>

#ifndef KELDORA_UPDATE_FEED
#define KELDORA_UPDATE_FEED ""
#endif

namespace Keldora {

namespace {

QString makeVersionLabel()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("–") : version;
}

} // namespace

AppUpdater::AppUpdater(QNetworkAccessManager *network, const QUrl &feed, QObject *parent)
    : QObject(parent)
    , m_versionLabel(makeVersionLabel())
{
    if (!KeldoraKit::isWebAddress(feed))
        return;
    m_controller = new UpdateFeedChecker(network, feed, {}, this);
    setCanCheck(!m_controller->isChecking());
    connect(m_controller, &UpdateFeedChecker::checkingChanged, this,
            [this] { setCanCheck(!m_controller->isChecking()); });
}

QUrl AppUpdater::buildFeed()
{
    return QUrl(QStringLiteral(KELDORA_UPDATE_FEED), QUrl::StrictMode);
}

void AppUpdater::setCanCheck(bool canCheck)
{
    if (m_canCheck == canCheck)
        return;
    m_canCheck = canCheck;
    Q_EMIT canCheckChanged();
}

void AppUpdater::checkForUpdates()
{
    if (m_controller)
        m_controller->checkForUpdates(); // runs to its end on its own; the checker announces the outcome
}

} // namespace Keldora
