/*
 * Wraps an optional update checker for the user interface. The constructor decides once whether a
 * checker exists, and without one the later calls do nothing. While it exists, its checking state
 * is mirrored inverted into the can-check flag, and its outcomes become German messages for the
 * user.
 */
#include "AppUpdater.h"

#include "ApplicationModel/HelpLinks.h"

#include "KeldoraKit/WebAddress.h"

#include <QCoreApplication>

#ifndef KELDORA_UPDATE_FEED
#define KELDORA_UPDATE_FEED ""
#endif

namespace Keldora {

namespace {

QString makeVersionLabel()
{
    // Read once, during construction, so a version set on the application afterwards does not
    // reach the label.
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("–") : version;
}

} // namespace

AppUpdater::AppUpdater(QNetworkAccessManager *network, const QUrl &feed, UpdateFeedChecker::Opener open,
                       QObject *parent)
    : QObject(parent)
    , m_versionLabel(makeVersionLabel())
{
    if (!KeldoraKit::isWebAddress(feed))
        return;
    m_controller = new UpdateFeedChecker(network, feed, std::move(open), this);
    // The signal connected below reports only later changes, so the starting state has to be taken
    // over here.
    setCanCheck(!m_controller->isChecking());
    connect(m_controller, &UpdateFeedChecker::checkingChanged, this,
            [this] { setCanCheck(!m_controller->isChecking()); });
    // A found release opens in the browser; the other ends of a check the user asked for are told.
    connect(m_controller, &UpdateFeedChecker::checked, this, [this](UpdateFeedChecker::Outcome outcome) {
        // Outcomes other than these two emit nothing here.
        if (outcome == UpdateFeedChecker::Outcome::upToDate)
            Q_EMIT told(QStringLiteral("Keine neue Version"),
                        QStringLiteral("Keldora %1 ist die neueste Version.").arg(m_versionLabel));
        else if (outcome == UpdateFeedChecker::Outcome::failed)
            Q_EMIT told(QStringLiteral("Suche nach Updates fehlgeschlagen"),
                        QStringLiteral("Ob es eine neue Version gibt, ließ sich gerade nicht herausfinden. "
                                       "Bitte versuche es später noch einmal."));
    });
}

QUrl AppUpdater::buildFeed()
{
    // Strict mode turns a malformed address into an invalid URL, where Qt's default tolerant mode
    // would try to repair it.
    return QUrl(QStringLiteral(KELDORA_UPDATE_FEED), QUrl::StrictMode);
}

QString AppUpdater::installHint()
{
    return QStringLiteral("Installiere die neue Version über die Paketverwaltung deines Systems oder von der "
                          "Download-Seite: ")
        + HelpLinks::download().toString();
}

void AppUpdater::setCanCheck(bool canCheck)
{
    // Without this guard, listeners would be notified even when the flag keeps its value.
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
