#pragma once

#include "Settings/AvailabilityDraft.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;

namespace Keldora {

namespace UI {
template <class Record>
class RowsById;
} // namespace UI

// A window of a day at its place in the day's list.
struct PlacedWindow {
    qsizetype place = 0;
    TimeWindow window;
};

// One weekday of the availability sheet, built once: its switch, a row per window ("von", "bis" and
// "Zeitfenster entfernen"), kept by the window's place and handed its times in place, and "Zeitfenster
// hinzufügen" while the day has a window. What the user does is handed to the sheet, which hands the
// day its windows again; the focus stays on the control it was on, or on the day's switch where that
// control went.
class AvailabilityDay : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(bool on)> switched;
        std::function<void(qsizetype place, QTime TimeWindow::*member, QTime time)> timeChanged;
        std::function<void(qsizetype place)> remove;
        std::function<void()> add;
    };

    AvailabilityDay(const QString &name, Actions actions, QWidget *parent = nullptr);

    void showWindows(const QList<TimeWindow> &windows);
    QCheckBox *daySwitch() const { return m_switch; }

private:
    Actions m_actions;
    QCheckBox *m_switch;
    UI::RowsById<PlacedWindow> *m_windows;
    QPushButton *m_add;
};

} // namespace Keldora
