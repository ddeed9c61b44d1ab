#include "WindowMenu.h"

#include "UI/SheetHost.h"

#include <QMenu>

namespace Keldora::UI {

QMenu *windowMenu(QWidget &opener)
{
    auto *menu = new QMenu(dialogParent(&opener));
    // Deleted only after the entry chosen has run: an entry runs once the menu has hidden.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

void runChosenLater(QAction &entry, const QObject *receiver, std::function<void()> run)
{
    QObject::connect(&entry, &QAction::triggered, receiver, std::move(run), Qt::QueuedConnection);
}

} // namespace Keldora::UI
