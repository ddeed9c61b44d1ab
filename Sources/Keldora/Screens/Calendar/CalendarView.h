#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace Keldora {

class NavigationContext;
class CalendarModel;
class DayInspector;
class EventListView;
class HourGridView;
class MonthGridView;
struct AppointmentDraft;

namespace UI {
class ElidedLabel;
class LoadFailure;
} // namespace UI

// The calendar section: a bar with the period's title, previous, today and next, the view switcher,
// a new appointment and the day overview's toggle, over the day or week hour grid, the month grid
// with the day overview, or the list. Every entry opens in the appointment editor.
class CalendarView : public QWidget {
    Q_OBJECT

public:
    explicit CalendarView(NavigationContext &model, QWidget *parent = nullptr);

    CalendarModel &calendar() const { return *m_calendar; }
    HourGridView *hourGrid() const { return m_hourGrid; }
    MonthGridView *monthGrid() const { return m_monthGrid; }
    DayInspector *inspector() const { return m_inspector; }
    EventListView *list() const { return m_list; }
    UI::LoadFailure *failure() const { return m_failure; }
    QStackedWidget *pages() const { return m_pages; }
    UI::ElidedLabel *titleLabel() const { return m_title; }

    // Opens the appointment editor for `draft`.
    void edit(const AppointmentDraft &draft);

Q_SIGNALS:
    // An editor was opened; tests take it from here.
    void editorOpened(QWidget *editor);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBar();
    void render();

    NavigationContext &m_model;
    CalendarModel *m_calendar;
    UI::ElidedLabel *m_title = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_inspectorToggle = nullptr;
    QButtonGroup *m_modes = nullptr;
    QStackedWidget *m_pages;
    HourGridView *m_hourGrid;
    QSplitter *m_monthSplit;
    MonthGridView *m_monthGrid;
    DayInspector *m_inspector;
    EventListView *m_list;
    QWidget *m_waiting;
    UI::LoadFailure *m_failure;
};

} // namespace Keldora
