#pragma once

#include "UI/ScreenContext.h"

#include <QCoroTask>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace Keldora::UI {

// What started a write: the control the user pressed (a button, a menu entry, the card or list a
// context menu belongs to), which is disabled while the write runs, and, where no control stays
// on screen for it (a screen model's action, a row of a list), a name of the write and its record
// such as "tasks.update:12". A write whose control or name is running already is not started again,
// nor one whose write ended within the desktop's double-click interval: the second click of a double
// click is part of the same action, also when the server answered the first in a few milliseconds.
class Trigger {
public:
    Trigger(QWidget *control) : m_widget(control) {}
    Trigger(QAction *control) : m_action(control) {}
    Trigger(QString key) : m_key(std::move(key)) {}
    Trigger(const char *key) : m_key(QString::fromUtf8(key)) {}
    Trigger(QWidget *control, QString key) : m_widget(control), m_key(std::move(key)) {}

    // Whether a write of this control or name runs now, or ended within the double-click interval.
    bool running() const;

private:
    friend class RunningWrite;

    QPointer<QWidget> m_widget;
    QPointer<QAction> m_action;
    QString m_key;
};

// Where a control sits for the user: its window, its place on the screen, its kind and text. A
// reload may build a screen's controls anew; the control in the same place, of the same kind and
// text, is the one the second click of a double click meets.
struct ControlPlace {
    QPointer<QWidget> window;
    QRect rect;
    QByteArray kind;
    QString text;

    static ControlPlace of(const QWidget &control);
    bool operator==(const ControlPlace &other) const = default;
};

// A trigger's claim for the life of one write: its control disabled and marked running, its name
// marked running; given back as it was when the claim ends, also when the control is gone by then,
// and still counted as running for the double-click interval after, unless the write ended in an
// alert (whose closing makes the next press a new action, a retry). `perform` holds one for its run;
// a write that reports its outcome its own way holds one itself, after asking whether its trigger
// runs already.
class RunningWrite {
public:
    explicit RunningWrite(const Trigger &trigger);
    ~RunningWrite();
    RunningWrite(const RunningWrite &) = delete;
    RunningWrite &operator=(const RunningWrite &) = delete;

private:
    QPointer<QWidget> m_widget;
    QPointer<QAction> m_action;
    ControlPlace m_place;
    const QObject *m_widgetId;
    const QObject *m_actionId;
    QString m_key;
    bool m_widgetWasDisabled = false;
    bool m_actionWasEnabled = true;
    int m_alertsBefore;
};

// Runs a user's action and returns at once: a success makes every screen load again; a failure is
// reported (context "Aktion") and shown in the alert "Nicht möglich". The action is built by the
// function when the run starts. While it runs, the trigger's control is disabled and a second start
// with the same trigger is ignored (false). `finished`, when given, is told once the run has ended
// either way (after the alert was closed), after the control was enabled again.
bool perform(ScreenContext &context, const Trigger &trigger, std::function<QCoro::Task<>()> action,
             std::function<void()> finished = {});

} // namespace Keldora::UI
