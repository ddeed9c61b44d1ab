#pragma once

#include "ApplicationModel/UpdateFeedChecker.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace Keldora {

// The program's one entry to self-updating, read by the update menu command, the settings section
// and the update-required screen. Self-updating is live only in a build that names an update feed
// (the CMake option KELDORA_UPDATE_FEED); the controller is then an UpdateFeedChecker, which opens
// the newest release's download page in the browser through `open`; a check that finds nothing or
// fails says so through `told`, which the shell shows in an alert. Without a feed there is no controller, no check can start and every update control is
// disabled or hidden. Decided once, at creation. One per
// process, on the main thread.
class AppUpdater : public QObject {
    Q_OBJECT

public:
    // Live when `feed` is a valid http or https address.
    AppUpdater(QNetworkAccessManager *network, const QUrl &feed, UpdateFeedChecker::Opener open,
               QObject *parent = nullptr);

    // The feed this build names; empty when it names none.
    static QUrl buildFeed();
    // Where a new version comes from while this program cannot update itself: the system's package
    // manager or the help site's download page.
    static QString installHint();

    // The checker while self-updating is live, else none.
    UpdateFeedChecker *controller() const { return m_controller; }
    // Whether a check the user asks for can start now: false without a controller and while a check runs.
    bool canCheck() const { return m_canCheck; }
    // The version shown in the settings: the application version, "–" when it has none.
    const QString &versionLabel() const { return m_versionLabel; }

    // The check the user asked for; nothing without a controller.
    void checkForUpdates();

Q_SIGNALS:
    void canCheckChanged();
    // What the user is to read about a check they asked for that opened nothing.
    void told(const QString &title, const QString &text);

private:
    void setCanCheck(bool canCheck);

    UpdateFeedChecker *m_controller = nullptr;
    bool m_canCheck = false;
    QString m_versionLabel;
};

} // namespace Keldora
