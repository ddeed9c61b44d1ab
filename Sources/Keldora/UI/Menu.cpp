#include "Menu.h"

#include "UI/SheetHost.h"
#include "UI/ShownRecord.h"

#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <string_view>

namespace Keldora::UI {

Menu::Menu(QWidget *parent, Site site)
    : QMenu(parent)
    , m_sites{site}
{
}

Menu::~Menu() = default;

void Menu::shows(ScreenContext &context, const KeldoraKit::RecordRef &record)
{
    m_shown = std::make_unique<ShownRecord>(context, *this, record, [this] { close(); });
}

Menu::Menu(const QString &title, QWidget *parent, Site site)
    : QMenu(title, parent)
    , m_sites{site}
{
}

void Menu::askedForAt(Site site)
{
    const auto same = [&site](const Site &known) {
        return known.line() == site.line() && std::string_view(known.file_name()) == site.file_name();
    };
    if (std::none_of(m_sites.begin(), m_sites.end(), same))
        m_sites.push_back(site);
}

QAction *Menu::entry(const QString &title, const QObject *receiver, std::function<void()> run)
{
    QAction *action = addAction(title);
    runChosenLater(*action, receiver, std::move(run));
    return action;
}

QAction *Menu::entry(const QIcon &icon, const QString &title, const QObject *receiver, std::function<void()> run)
{
    QAction *action = addAction(icon, title);
    runChosenLater(*action, receiver, std::move(run));
    return action;
}

QAction *Menu::entry(const QString &title, const QObject *receiver, std::function<void(QAction *chosen)> run)
{
    QAction *action = addAction(title);
    runChosenLater(*action, receiver, [chosen = QPointer<QAction>(action), run = std::move(run)] { run(chosen); });
    return action;
}

QAction *Menu::toggle(const QString &title, bool checked, const QObject *receiver, std::function<void(bool)> run)
{
    QAction *action = addAction(title);
    action->setCheckable(true);
    action->setChecked(checked);
    QObject::connect(action, &QAction::triggered, receiver, std::move(run), Qt::QueuedConnection);
    return action;
}

void Menu::take(QAction &action)
{
    addAction(&action);
}

Menu *Menu::subMenu(const QString &title, Site site)
{
    auto *menu = new Menu(title, this, site);
    addMenu(menu);
    return menu;
}

Menu *Menu::subMenu(const QIcon &icon, const QString &title, Site site)
{
    Menu *menu = subMenu(title, site);
    menu->setIcon(icon);
    return menu;
}

Menu *windowMenu(QWidget &opener, Menu::Site site)
{
    auto *menu = new Menu(dialogParent(&opener), site);
    // Deleted only after the entry chosen has run: the entry is posted when it is chosen, after the
    // menu hid, and so after this call that asks for the deletion.
    QObject::connect(
        menu, &QMenu::aboutToHide, menu, [menu] { menu->deleteLater(); }, Qt::QueuedConnection);
    return menu;
}

namespace {

template <typename Button>
Menu *ownMenu(Button &button, Menu::Site site)
{
    if (auto *menu = dynamic_cast<Menu *>(button.menu())) {
        menu->askedForAt(site);
        return menu;
    }
    auto *menu = new Menu(&button, site);
    button.setMenu(menu);
    return menu;
}

} // namespace

Menu *buttonMenu(QToolButton &button, Menu::Site site)
{
    return ownMenu(button, site);
}

Menu *buttonMenu(QPushButton &button, Menu::Site site)
{
    return ownMenu(button, site);
}

Menu *barMenu(QMenuBar &bar, const QString &title, Menu::Site site)
{
    auto *menu = new Menu(title, &bar, site);
    bar.addMenu(menu);
    return menu;
}

void runChosenLater(QAction &action, const QObject *receiver, std::function<void()> run)
{
    QObject::connect(&action, &QAction::triggered, receiver, std::move(run), Qt::QueuedConnection);
}

} // namespace Keldora::UI
