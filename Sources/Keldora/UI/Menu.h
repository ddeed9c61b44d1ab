#pragma once

#include <QMenu>

#include <functional>
#include <memory>
#include <source_location>
#include <vector>

class QAction;
class QIcon;
class QMenuBar;
class QObject;
class QPushButton;
class QString;
class QToolButton;
class QWidget;

namespace KeldoraKit {
struct RecordRef;
}

namespace Keldora::UI {

class ScreenContext;
class ShownRecord;

// The program's one kind of menu, whose entries run from the event loop once the menu has handled the
// choice, never inside it. An entry's code may ask a question, and the question's event loop may
// delete the menu (a row's menu goes once it hid; a reload replaces a button with its menu) while Qt's
// menu code, which sent the choice, still works on itself after the entry's code returns. Every menu
// the program shows is one (`scripts/check-view-gates` fails on a menu made otherwise, or on an entry
// connected by hand), and it offers no way to an entry that runs at once: an entry is added through
// `entry` or `toggle`, a submenu through `subMenu`.
//
// A menu knows the places in the sources that made it, and those that asked for it to fill it (a
// button's menu is asked for where each part of it is added): each function here that makes or gives
// a menu takes the place of its call, left to its default. `scripts/check-view-gates --menu-sites`
// lists the same places, and the menu walk reaches each through a menu it chose from.
class Menu : public QMenu {
public:
    using Site = std::source_location;

    explicit Menu(QWidget *parent, Site site = Site::current());
    Menu(const QString &title, QWidget *parent, Site site = Site::current());
    ~Menu() override;

    // An entry that runs `run` once chosen, unless `receiver` went meanwhile.
    QAction *entry(const QString &title, const QObject *receiver, std::function<void()> run);
    QAction *entry(const QIcon &icon, const QString &title, const QObject *receiver, std::function<void()> run);
    // The same for an entry whose code needs it (a write's trigger): `run` is handed the entry, or null
    // when it went meanwhile.
    QAction *entry(const QString &title, const QObject *receiver, std::function<void(QAction *chosen)> run);
    // A checkable entry, checked as `checked` says, that hands `run` its new state once chosen (and not
    // when the program sets its state).
    QAction *toggle(const QString &title, bool checked, const QObject *receiver, std::function<void(bool)> run);
    // An entry made elsewhere (with a state or a group of its own), taken into the menu.
    void take(QAction &action);
    Menu *subMenu(const QString &title, Site site = Site::current());
    Menu *subMenu(const QIcon &icon, const QString &title, Site site = Site::current());

    // The menu acts on `record` (a card's, a row's): once it went, the menu closes.
    void shows(ScreenContext &context, const KeldoraKit::RecordRef &record);

    // Where this menu was made, then each other place that asked for it, once each.
    const std::vector<Site> &sites() const { return m_sites; }
    void askedForAt(Site site);

private:
    using QMenu::addAction;
    using QMenu::addMenu;

    std::vector<Site> m_sites;
    std::unique_ptr<ShownRecord> m_shown;
};

// A menu that `opener` shows at a point (a row's context menu, a cell's choices), made over its window:
// a reload may replace `opener` while the menu is open, and the menu stays. Shown with `QMenu::popup`,
// it waits in no event loop of its own, and it deletes itself once it hid and its chosen entry ran.
// Its entries take `opener` (or a model) as receiver, so an entry chosen after that receiver went does
// nothing.
Menu *windowMenu(QWidget &opener, Menu::Site site = Menu::Site::current());

// The menu that `button` pulls down, made and given to it the first time it is asked for.
Menu *buttonMenu(QToolButton &button, Menu::Site site = Menu::Site::current());
Menu *buttonMenu(QPushButton &button, Menu::Site site = Menu::Site::current());

// A menu of the window's menu bar.
Menu *barMenu(QMenuBar &bar, const QString &title, Menu::Site site = Menu::Site::current());

// Runs `run` when `action` is chosen, from the event loop once whatever showed it (a menu, a widget's
// context menu of its actions) has handled the choice; nothing runs when `receiver` went meanwhile.
void runChosenLater(QAction &action, const QObject *receiver, std::function<void()> run);

} // namespace Keldora::UI
