#pragma once

#include <QDBusConnection>
#include <QObject>

namespace Keldora {

class PortalSetting;

// Whether the desktop asks for less motion, as its settings portal tells it: GNOME's
// "enable-animations" (namespace "org.gnome.desktop.interface") turned off, or KDE's animation
// speed ("AnimationDurationFactor" in "org.kde.kdeglobals.KDE") at 0, "instant". Anything else,
// no portal and no session bus included, leaves motion on.
class DesktopMotion : public QObject {
    Q_OBJECT

public:
    explicit DesktopMotion(const QDBusConnection &bus, QObject *parent = nullptr);
    // The process's one watcher on the session bus, started on first use; it sets the view kit's
    // motion (UI::Motion) and keeps it following the desktop.
    static DesktopMotion &shared();

    bool reducesMotion() const { return m_reduces; }

Q_SIGNALS:
    void changed();

private:
    void take();

    PortalSetting *m_gnomeAnimations;
    PortalSetting *m_kdeAnimationSpeed;
    bool m_reduces = false;
};

} // namespace Keldora
