#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

namespace Keldora {

// The browser half of a sign-in: opens the start address in the user's own browser and waits for
// the address with which the browser hands the result back (scheme "keldora", delivered to this
// process by the desktop's URL handler). A callback is taken only while a sign-in waits for one,
// and only once. The wait ends with the callback, when the user cancels it, or after `waitLimit`:
// a browser tab closed without signing in, or a desktop that does not hand the scheme to this
// program, never answers.
class BrowserSignIn : public QObject {
    Q_OBJECT

public:
    // Opens an address in the browser; the process's own opener unless a test installs another.
    using Opener = std::function<bool(const QUrl &)>;

    static constexpr std::chrono::minutes defaultWaitLimit{5};

    explicit BrowserSignIn(Opener open = {}, std::chrono::milliseconds waitLimit = defaultWaitLimit,
                           QObject *parent = nullptr);

    // Opens `start` and returns the callback address; throws an APIError when the browser cannot be
    // opened, the user cancels, the wait runs out, or another sign-in replaces this one.
    QCoro::Task<QUrl> authenticate(QUrl start);

    // Hands over a callback address; false when no sign-in is waiting (it is then ignored).
    bool deliver(const QUrl &callback);
    // Ends the wait under way as cancelled; nothing when none waits.
    void cancel();

    bool isWaiting() const { return m_waiting; }
    std::chrono::milliseconds waitLimit() const { return m_waitLimit; }

Q_SIGNALS:
    void settled();
    void waitingChanged();

private:
    enum class Ending { replaced, callback, cancelled, expired };

    void end(Ending ending);

    Opener m_open;
    std::chrono::milliseconds m_waitLimit;
    QTimer *m_expiry;
    bool m_waiting = false;
    Ending m_ending = Ending::replaced;
    std::optional<QUrl> m_callback;
    quint64 m_attempt = 0;
};

} // namespace Keldora
