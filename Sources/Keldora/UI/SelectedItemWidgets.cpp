#include "UI/SelectedItemWidgets.h"

#include "UI/Color.h"

#include <QEvent>
#include <QListWidget>
#include <QPointer>

namespace Keldora::UI {

namespace {

void showSelection(QListWidget &list)
{
    const QPalette onSelection = Color::textsOn(list.palette(), list.palette().color(QPalette::Highlight));
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem *item = list.item(row);
        if (QWidget *widget = list.itemWidget(item))
            widget->setPalette(item->isSelected() ? onSelection : QPalette());
    }
}

// Looks again after a widget came into the list's viewport or the list's palette changed.
class SelectionWatch : public QObject {
public:
    explicit SelectionWatch(QListWidget &list)
        : QObject(&list)
        , m_list(&list)
    {
        list.installEventFilter(this);
        list.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool came = watched == m_list->viewport() && event->type() == QEvent::ChildAdded;
        const bool repainted = watched == m_list && event->type() == QEvent::PaletteChange;
        if (came || repainted) {
            // Once the item holds its widget: `setItemWidget` reparents it before it sets it.
            QMetaObject::invokeMethod(
                this,
                [list = m_list] {
                    if (list)
                        showSelection(*list);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QListWidget> m_list;
};

} // namespace

void itemWidgetsFollowSelection(QListWidget &list)
{
    new SelectionWatch(list);
    QObject::connect(&list, &QListWidget::itemSelectionChanged, &list, [&list] { showSelection(list); });
}

} // namespace Keldora::UI
