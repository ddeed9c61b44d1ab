#pragma once

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Keldora {

// The eight widgets of a grid dashboard, in their default order.
enum class DashboardWidget { kpis, overview, aufgabenStatus, today, tasks, inquiries, documents, upcoming };

const QList<DashboardWidget> &allDashboardWidgets();
// The widget's id as the stored layout names it ("aufgaben-status").
QString widgetId(DashboardWidget widget);
// The widget of an id, compared exactly; none for any other text.
std::optional<DashboardWidget> dashboardWidget(const QString &id);
// The widget's title on its edit tile.
QString widgetTitle(DashboardWidget widget);

// A layout as the server stores it; `half` may be missing.
struct StoredLayout {
    QList<QString> order;
    QList<QString> hidden;
    std::optional<QList<QString>> half;
};

// The widget grid of one dashboard: the display order (every known widget at least once, no unknown
// one), the hidden widgets and those at half width.
struct DashboardLayout {
    enum class Set { half, hidden };

    QList<QString> order;
    QSet<QString> hidden;
    QSet<QString> half;

    // The stored layout with unknown ids dropped from the order and the missing widgets appended in
    // their default order; without one, the default layout.
    static DashboardLayout normalised(const std::optional<StoredLayout> &stored);

    // The rows of the grid: two half-width widgets that follow each other share a row. Hidden widgets
    // take part only when `including` them (edit mode).
    QList<QList<DashboardWidget>> rows(bool including) const;
    // Swaps the widget with its neighbour `step` (−1 or +1) places away; nothing beyond either end.
    void move(const QString &id, int step);
    // Moves the dragged widget to the target's place; false when the drop is refused (an id not in the
    // order, or the widget dropped on itself).
    bool drop(const QString &dragged, const QString &target);
    void toggle(Set set, const QString &id);
    bool isHidden(const QString &id) const { return hidden.contains(id); }
    bool isHalf(const QString &id) const { return half.contains(id); }
    // {"order", "hidden", "half"}: the sets as the entries of the order that they hold, in its order.
    QJsonObject saved() const;

    friend bool operator==(const DashboardLayout &, const DashboardLayout &) = default;
};

} // namespace Keldora
