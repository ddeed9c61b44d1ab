/*
 * Turns a stored widget layout into one the grid can use, changes it and writes it back as JSON.
 * One table ties each widget to its id and title and also gives the default order. The layout
 * itself works on ids: normalised() sorts out the order once, the edits permute it or flip set
 * entries, and rows() translates it into widgets for display. Ids in the two sets are not checked
 * on the way in; rows() never meets the unknown ones and saved() leaves them out.
 */
#include "DashboardLayout.h"

#include <QJsonArray>

#include <utility>

namespace Keldora {

namespace {

struct WidgetInfo {
    DashboardWidget widget;
    QString id;
    QString title;
};

// The entries must stand in the order of the enum, because info() uses the enum value as the
// index: documents is 6 and has to be the seventh entry.
const QList<WidgetInfo> &widgetTable()
{
    static const QList<WidgetInfo> table{
        {DashboardWidget::kpis, QStringLiteral("kpis"), QStringLiteral("Kennzahlen")},
        {DashboardWidget::overview, QStringLiteral("overview"), QStringLiteral("Anfragen-Übersicht")},
        {DashboardWidget::aufgabenStatus, QStringLiteral("aufgaben-status"), QStringLiteral("Aufgaben-Übersicht")},
        {DashboardWidget::today, QStringLiteral("today"), QStringLiteral("Heutige Termine")},
        {DashboardWidget::tasks, QStringLiteral("tasks"), QStringLiteral("Fällige Aufgaben")},
        {DashboardWidget::inquiries, QStringLiteral("inquiries"), QStringLiteral("Offene Anfragen")},
        {DashboardWidget::documents, QStringLiteral("documents"), QStringLiteral("Wartet auf Unterschrift")},
        {DashboardWidget::upcoming, QStringLiteral("upcoming"), QStringLiteral("Nächste 14 Tage")},
    };
    return table;
}

const WidgetInfo &info(DashboardWidget widget)
{
    return widgetTable().at(int(widget));
}

// Walking the order instead of the set gives a repeatable sequence, which a hash set does not
// have. With the order [today, tasks] and the set {tasks, old} the result is [tasks].
QJsonArray entriesIn(const QList<QString> &order, const QSet<QString> &set)
{
    QJsonArray list;
    for (const QString &id : order) {
        if (set.contains(id))
            list.append(id);
    }
    return list;
}

} // namespace

const QList<DashboardWidget> &allDashboardWidgets()
{
    static const QList<DashboardWidget> all = [] {
        QList<DashboardWidget> list;
        for (const WidgetInfo &entry : widgetTable())
            list.append(entry.widget);
        return list;
    }();
    return all;
}

QString widgetId(DashboardWidget widget)
{
    return info(widget).id;
}

std::optional<DashboardWidget> dashboardWidget(const QString &id)
{
    for (const WidgetInfo &entry : widgetTable()) {
        if (entry.id == id)
            return entry.widget;
    }
    return std::nullopt;
}

QString widgetTitle(DashboardWidget widget)
{
    return info(widget).title;
}

DashboardLayout DashboardLayout::normalised(const std::optional<StoredLayout> &stored)
{
    DashboardLayout layout;
    if (stored) {
        for (const QString &id : stored->order) {
            if (dashboardWidget(id))
                layout.order.append(id);
        }
        layout.hidden = QSet<QString>(stored->hidden.begin(), stored->hidden.end());
        // Without a stored list the set stays empty and every widget has full width.
        if (stored->half)
            layout.half = QSet<QString>(stored->half->begin(), stored->half->end());
    }
    // A stored order of [tasks, old, kpis] has become [tasks, kpis] by now, and gets overview,
    // aufgaben-status, today, inquiries, documents and upcoming appended.
    for (DashboardWidget widget : allDashboardWidgets()) {
        if (!layout.order.contains(widgetId(widget)))
            layout.order.append(widgetId(widget));
    }
    return layout;
}

// With kpis and today at half width, the order kpis, overview, today gives three rows: overview
// needs a full row, so kpis is closed off alone first and the order holds. If overview is hidden
// and not included, it is skipped without closing the row, and kpis and today share one.
QList<QList<DashboardWidget>> DashboardLayout::rows(bool including) const
{
    QList<QList<DashboardWidget>> rows;
    QList<DashboardWidget> waiting; // a half-width widget looking for its partner, or none
    for (const QString &id : order) {
        const std::optional<DashboardWidget> widget = dashboardWidget(id);
        if (!widget || (!including && hidden.contains(id)))
            continue;
        if (half.contains(id)) {
            waiting.append(*widget);
            if (waiting.size() == 2)
                rows.append(std::exchange(waiting, {}));
            continue;
        }
        if (!waiting.isEmpty())
            rows.append(std::exchange(waiting, {}));
        rows.append({*widget});
    }
    if (!waiting.isEmpty())
        rows.append(waiting);
    return rows;
}

void DashboardLayout::move(const QString &id, int step)
{
    const qsizetype i = order.indexOf(id);
    if (i < 0)
        return;
    // Hidden widgets count as neighbours too. The first widget with step −1 gives −1 and stays
    // where it is.
    const qsizetype j = i + step;
    if (j < 0 || j >= order.size())
        return;
    order.swapItemsAt(i, j);
}

bool DashboardLayout::drop(const QString &dragged, const QString &target)
{
    const qsizetype from = order.indexOf(dragged);
    const qsizetype to = order.indexOf(target);
    if (from < 0 || to < 0 || from == to)
        return false;
    // The dragged widget takes the target's index, so it lands behind the target when moved down
    // and before it when moved up: in a, b, c, d, dropping a on c gives b, c, a, d, and dropping c
    // on a gives c, a, b, d.
    order.move(from, to);
    return true;
}

void DashboardLayout::toggle(Set set, const QString &id)
{
    QSet<QString> &chosen = set == Set::half ? half : hidden;
    // remove() tells whether the id was in the set, so one call both tests and clears.
    if (!chosen.remove(id))
        chosen.insert(id);
}

QJsonObject DashboardLayout::saved() const
{
    return {{QStringLiteral("order"), QJsonArray::fromStringList(order)},
            {QStringLiteral("hidden"), entriesIn(order, hidden)},
            {QStringLiteral("half"), entriesIn(order, half)}};
}

} // namespace Keldora
