#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace Keldora {

// The browser half of a sign-in: opens the start address in the user's own browser and waits for
// the address with which the browser hands the result back (scheme "keldora", delivered to this
// process by the desktop's URL handler). A callback is taken only while a sign-in waits for one,
// and only once.
class BrowserSignIn : public QObject {
    Q_OBJECT

public:
    // Opens an address in the browser; the process's own opener unless a test installs another.
    using Opener = std::function<bool(const QUrl &)>;

    explicit BrowserSignIn(Opener open = {}, QObject *parent = nullptr);

    // Opens `start` and returns the callback address; throws an APIError when the browser cannot be
    // opened or another sign-in replaces this one.
    QCoro::Task<QUrl> authenticate(QUrl start);

    // Hands over a callback address; false when no sign-in is waiting (it is then ignored).
    bool deliver(const QUrl &callback);
    bool isWaiting() const { return m_waiting; }

Q_SIGNALS:
    void settled();

private:
    Opener m_open;
    bool m_waiting = false;
    std::optional<QUrl> m_callback;
    quint64 m_attempt = 0;
};

} // namespace Keldora
