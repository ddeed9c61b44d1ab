#pragma once

#include <QtGlobal>

#include <optional>

namespace Keldora {

// The unread count on the program's icon in the desktop's launcher.
class DockBadge {
public:
    virtual ~DockBadge() = default;
    // Shows `count`, or removes the badge when there is none.
    virtual void show(std::optional<qint64> count) = 0;

    // The process's badge: the desktop's launcher entry.
    static DockBadge &shared();
};

// The launcher entry of desktops that offer one: the signal "Update" of the interface
// "com.canonical.Unity.LauncherEntry" on the object "/" of the session bus, naming the program's
// desktop file ("application://de.keldora.Keldora.desktop") and carrying {"count": x,
// "count-visible": b}. Without a session bus it does nothing; with nobody listening the signal is
// lost, which is harmless.
class LauncherEntryBadge final : public DockBadge {
public:
    void show(std::optional<qint64> count) override;
};

} // namespace Keldora
