#pragma once

#include "KeldoraKit/HttpSend.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace Keldora {

// Looks for a newer release in an update feed and opens its download page in the browser; it
// downloads and runs nothing itself. The feed is a JSON object with the newest release:
//
//     {"version": "1.5.0", "url": "https://keldora.de/download"}
//
// "version" is compared with the program's version by compareVersions; "url" must be an http or
// https address. Other members are ignored. The feed is fetched with a plain GET; any status other
// than 200 or any other body counts as a feed that cannot be read. On the main thread.
class UpdateFeedChecker : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        opened, // a newer release was found and its page handed to the browser
        upToDate, // the feed names no newer release
        failed, // the feed could not be read, or the browser could not be asked
        busy, // another check was still running
    };
    Q_ENUM(Outcome)

    // Opens an address in the browser: the shell hands in the desktop's, a test a recorder. Without
    // one a release found counts as a page that could not be opened.
    using Opener = std::function<bool(const QUrl &)>;

    UpdateFeedChecker(QNetworkAccessManager *network, QUrl feed, Opener open, QObject *parent = nullptr);

    const QUrl &feed() const { return m_feed; }
    bool isChecking() const { return m_checking; }

    // The check the user asked for: reads the feed and opens the page of a release newer than the
    // program. One at a time: a check asked for while one runs ends at once as `busy`. The outcomes
    // of the checks that ran are also announced by `checked`.
    QCoro::Task<Outcome> checkForUpdates();

Q_SIGNALS:
    void checkingChanged();
    void checked(Keldora::UpdateFeedChecker::Outcome outcome);

private:
    void setChecking(bool checking);

    KeldoraKit::HttpSend m_send;
    QUrl m_feed;
    Opener m_open;
    bool m_checking = false;
};

} // namespace Keldora
