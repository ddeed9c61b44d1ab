/*
 * Shows the tab keys as a list to drag into order and saves the result. The list widget itself
 * holds the order: each row carries its key, order() reads the keys back, and saveTabOrder sends
 * them.
 */
#include "TabOrderSheet.h"

#include "Sheets/SheetSave.h"
#include "UI/AppSymbol.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsSaveTabOrder.h"
#include "KeldoraKit/OkResult.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>

namespace Keldora {

QCoro::Task<> saveTabOrder(Client &api, QStringList order)
{
    Operations::ProjectsSaveTabOrder::Input input;
    input.body.payload = {.order = QList<QString>(order.cbegin(), order.cend())};
    auto saving = api.projectsSaveTabOrder(std::move(input));
    const auto output = co_await std::move(saving);
    // Two checks follow each other: ok() unwraps the answer, then requireOk looks at the result's
    // own flag and error, because an answer that arrives can still carry a refusal.
    const auto &result = output.ok().body.json().result;
    KeldoraKit::requireOk(result.ok, result.error);
}

TabOrderSheet::TabOrderSheet(UI::ScreenContext &context, const QStringList &order, const QMap<QString, QString> &labels,
                             QWidget *parent)
    : SheetForm(QStringLiteral("Reiter anordnen"), QStringLiteral("Sichern"), 480, parent)
    , m_context(&context)
    , m_list(new QListWidget(this))
{
    const QIcon handle =
        UI::AppSymbol::icon(QStringLiteral("line.3.horizontal"), 12, {QPalette::PlaceholderText, this});
    for (const QString &key : order) {
        auto *row = new QListWidgetItem(handle, labels.value(key, key), m_list);
        // The row's text may be a title, so the key travels as item data and moves with the row.
        row->setData(Qt::UserRole, key);
    }
    m_list->setFixedHeight(300);
    // Limits dragging to moves within this list, so no key is copied or dropped in from elsewhere.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *hint = new QLabel(QStringLiteral("Ziehen zum Sortieren."), this);
    hint->setForegroundRole(QPalette::PlaceholderText);
    form()->addRow(m_list);
    form()->addRow(hint);
    setCanSave(true);
    // The constructor's parameter hides the method of the same name; this-> picks the method,
    // which reads the rows as they stand when saving.
    setSaveAction([this] { return saveThenReload(m_context, &saveTabOrder, this->order()); });
}

QStringList TabOrderSheet::order() const
{
    QStringList keys;
    // Goes from the top row down: a, b, c with c dragged to the top gives c, a, b.
    for (int i = 0; i < m_list->count(); ++i)
        keys.append(m_list->item(i)->data(Qt::UserRole).toString());
    return keys;
}

QDialog *openTabOrderSheet(UI::ScreenContext &context, const QStringList &order, const QMap<QString, QString> &labels,
                           QWidget *parent)
{
    return presentSheet(new TabOrderSheet(context, order, labels, parent));
}

} // namespace Keldora
