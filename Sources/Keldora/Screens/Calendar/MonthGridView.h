#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <optional>

namespace Keldora {

// The month mode: a row of weekday names over the month's weeks, each day a cell with its number and
// its first three events (more are counted in an overflow line). One widget draws the whole grid.
// A click selects a day, a double click asks for a new appointment on it, a click on an entry opens
// that event.
class MonthGridView : public QWidget {
    Q_OBJECT

public:
    static constexpr int entriesPerDay = 3;

    explicit MonthGridView(QWidget *parent = nullptr);

    void setContent(const QDateTime &month, const QDateTime &selected, QList<QDateTime> days,
                    QHash<QString, QList<Components::Schemas::CalendarEvent>> byDay, QSet<qint64> conflicts);

    int rows() const { return int(m_days.size() / 7); }
    // The place of a day's cell and of the n-th entry in it, in the widget.
    QRect cellRect(int index) const;
    QRect entryRect(int index, int entry) const;
    // What the tooltip over a point says: an entry's times and title, the overflow line's titles.
    QString tooltipAt(QPoint point) const;

Q_SIGNALS:
    void daySelected(const QDateTime &day);
    void dayActivated(const QDateTime &day);
    void open(const Components::Schemas::CalendarEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    int headerHeight() const;
    int lineHeight() const;
    std::optional<int> cellAt(QPoint point) const;
    QList<Components::Schemas::CalendarEvent> eventsOf(int index) const;
    void paintCell(QPainter &painter, int index) const;

    QDateTime m_month;
    QDateTime m_selected;
    QList<QDateTime> m_days;
    QHash<QString, QList<Components::Schemas::CalendarEvent>> m_byDay;
    QSet<qint64> m_conflicts;
};

} // namespace Keldora
