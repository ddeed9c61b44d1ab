#pragma once

#include <QObject>
#include <QString>

#include <exception>

class Client;

namespace Keldora::UI {

// What every screen needs of the application model: the API client (and its cache-only twin), the
// reload counter that makes screens load again, and the error reporting. The application model is
// the one implementation; tests may bring their own.
class ScreenContext : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual Client &api() = 0;
    // The same operations answered from the offline cache alone; nothing is sent.
    virtual Client &cachedApi() = 0;
    virtual qint64 refreshToken() const = 0;
    // Every screen loads its data again.
    virtual void bumpRefreshToken() = 0;
    virtual void report(std::exception_ptr error, const QString &context) = 0;

Q_SIGNALS:
    void refreshTokenChanged();
};

} // namespace Keldora::UI
