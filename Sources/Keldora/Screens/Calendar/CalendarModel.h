#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

namespace Keldora {

namespace UI {
class ScreenContext;
}

using CalendarEvent = Components::Schemas::CalendarEvent;

// The state of the calendar screen: the view mode (kept in the user default "calendar.view"), the
// anchor day of the day, week and month modes, the selected day, and the events of the visible range
// with the ids the server reports as conflicting. The view draws from it and changes it only through
// its actions.
//
// Loading: a new range shows no events until its own reply arrives (the cached one first, then the
// server's), so a title never stands over another range's events. A failed load says so: with
// nothing to show for the range, `failure` holds the German text (the offline text when the server
// cannot be reached); events already shown for the range stay. Without the server the offline layer
// answers from its cache, and the sync indicator says that the program is offline.
class CalendarModel : public QObject {
    Q_OBJECT

public:
    enum class Mode { day, week, month, list };
    enum class Showing { waiting, events, failed };
    struct Range {
        QDateTime start;
        QDateTime end; // the first moment after the last visible day
    };
    using Clock = std::function<QDateTime()>;

    static constexpr int hourStart = 6;
    static constexpr int hourEnd = 22;

    explicit CalendarModel(UI::ScreenContext &context, Clock now = &QDateTime::currentDateTime,
                           QObject *parent = nullptr);
    ~CalendarModel() override;

    // The stored text of the mode: "tag", "woche", "monat" or "liste"; any other text is the month.
    const QString &view() const { return m_view; }
    void setView(const QString &view);
    Mode mode() const;
    // The day overview belongs to the month mode proper ("monat"), not to other texts shown as it.
    bool offersInspector() const { return m_view == QLatin1String("monat"); }
    bool inspector() const { return m_inspector; }
    void setInspector(bool shown);

    const QDateTime &month() const { return m_month; }
    const QDateTime &selected() const { return m_selected; }
    void select(const QDateTime &day);
    // Moves the anchor by `delta` days, weeks or months and selects it; nothing in the list mode.
    void shift(int delta);
    void today();

    Range range() const;
    QString title() const;
    // The seven days of the week that holds the anchor, from Monday.
    QList<QDateTime> weekDays() const;

    Showing showing() const { return m_showing; }
    const QString &failure() const { return m_failure; }
    const QList<CalendarEvent> &events() const { return m_events; }
    const QSet<qint64> &conflicts() const { return m_conflicts; }
    // The events under the key of each day they touch; within a day all-day events first, then by
    // start, ties in the server's order.
    QHash<QString, QList<CalendarEvent>> byDay() const { return groupedByDay(m_events); }
    static QHash<QString, QList<CalendarEvent>> groupedByDay(const QList<CalendarEvent> &events);

    // Loads the visible range now and again whenever the range or what it shows changes.
    void start();
    void retry();

Q_SIGNALS:
    void changed();

private:
    QString rangeKey() const;
    void reloadIfNeeded();
    QCoro::Task<> load(quint64 generation, Range range, bool firstOfRange);
    void adopt(QList<CalendarEvent> events, const QList<qint64> &conflicts);

    QPointer<UI::ScreenContext> m_context;
    Clock m_now;
    QString m_view;
    QDateTime m_month;
    QDateTime m_selected;
    bool m_inspector = true;
    bool m_started = false;

    QString m_loadedKey; // the range of the last load started; emptied for a load again
    QString m_shownRange; // the range whose reply is held
    quint64 m_generation = 0;
    Showing m_showing = Showing::waiting;
    QString m_failure;
    QList<CalendarEvent> m_events;
    QSet<qint64> m_conflicts;
};

} // namespace Keldora
