#pragma once

#include "Desktop/DesktopHost.h"

#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

namespace Keldora::Desktop {

// The desktop's way to start the program and its actions: activation brings the window to the front,
// an opened address goes where the program takes addresses (the browser sign-in's answer), and the
// desktop entry's actions run in the program.
class ApplicationObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora");
    explicit ApplicationObject(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &actionName, const QVariantList &parameter, const QVariantMap &platformData);

private:
    const DesktopHost &m_host;
};

} // namespace Keldora::Desktop
