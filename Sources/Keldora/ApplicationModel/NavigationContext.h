#pragma once

#include "ApplicationModel/Navigation.h"
#include "ApplicationModel/SessionContext.h"

#include <QList>
#include <QObject>

#include <optional>

namespace Keldora {

// What a screen needs of the main window's navigation beside the session: the section and the path of
// detail screens, the message shown, the create sheet and the overlays asked for, and the settings pane.
// The application model is the one implementation.
class NavigationContext : public SessionContext {
    Q_OBJECT

public:
    // The overlays and sheets of the main window that the model opens and closes. `settings` asks for
    // the settings window: the main window opens it (or brings it to the front) and takes the
    // request back at once.
    enum class Overlay { search, ai, shortcuts, news, support, spotlight, settings };
    Q_ENUM(Overlay)

    explicit NavigationContext(QObject *parent = nullptr)
        : SessionContext(parent)
    {
    }

    virtual std::optional<SidebarItem> section() const = 0;
    virtual const QList<Route> &path() const = 0;
    virtual std::optional<qint64> openMessageId() const = 0;
    // The settings window's pane: the one shown last (at first the account pane).
    virtual std::optional<SettingsPane> settingsPane() const = 0;
    // Whether that pane gives way to the user's first where she may not see it: the one kept from an
    // earlier start (perhaps another user's) or one an opener asked for, not one a screen chose.
    virtual bool settingsPaneYields() const = 0;
    virtual std::optional<NewItem> newItem() const = 0;
    virtual bool isShown(Overlay overlay) const = 0;

    // A different section (or none) empties the path; the same section keeps it.
    virtual void setSection(std::optional<SidebarItem> section) = 0;
    virtual void setPath(QList<Route> path) = 0;
    virtual void setOpenMessageId(std::optional<qint64> id) = 0;
    virtual void setSettingsPane(std::optional<SettingsPane> pane) = 0;
    // An opener's pane (the sidebar's, the account menu's): shown where the user sees it, else her first.
    virtual void askForSettingsPane(SettingsPane pane) = 0;
    virtual void setNewItem(std::optional<NewItem> item) = 0;
    virtual void setShown(Overlay overlay, bool shown) = 0;

    // Navigates the main window to a detail screen of the section that owns it.
    virtual void open(SidebarItem section, Route route) = 0;
    // Shows a detail screen over the current one: the route goes onto the path, unless it is the
    // one shown already (a list's double click and its activation open a record once).
    virtual void push(Route route) = 0;
    // Empties the path where it holds `route`, the page of a record just deleted from it; a page that
    // another call opened in its place meanwhile stays.
    virtual void closeRecordPage(Route route) = 0;
    // Takes the page of `route` off the top of the path where it still shows there, so that the page
    // below it shows again.
    virtual void popRecordPage(Route route) = 0;

Q_SIGNALS:
    void sectionChanged();
    void pathChanged();
    void openMessageIdChanged();
    void settingsPaneChanged();
    void newItemChanged();
    void overlayChanged(Keldora::NavigationContext::Overlay overlay);
};

} // namespace Keldora
