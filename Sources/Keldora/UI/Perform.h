#pragma once

#include "UI/ScreenContext.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class QAction;
class QWidget;

namespace Keldora::UI {

// What started a write: the control the user pressed (a button, a menu entry, the card or list a
// context menu belongs to), which is disabled while the write runs, and what it acts on, its action
// and record such as "tasks.update:12", which names it also where no control stays on screen for it
// (a screen model's action) and in the control a reload builds anew for it. A write whose control or
// name is running already is not started again, nor one whose write ended within the desktop's
// double-click interval: the second click of a double click is part of the same action, also when the
// server answered the first in a few milliseconds. A row of a list names its list too: the second
// click of a double click lands on the row that slid into the place of the one that left the list,
// and is part of the first action as well.
class Trigger {
public:
    Trigger(QWidget *control);
    Trigger(QAction *control);
    Trigger(QString key)
        : m_key(std::move(key))
    {
    }
    Trigger(const char *key)
        : m_key(QString::fromUtf8(key))
    {
    }
    Trigger(QWidget *control, QString key);
    // A row of `list` that acts on `record` ("task:12").
    static Trigger row(QString list, QString record);

    // Whether a write of this control or name runs now, or ended within the double-click interval.
    bool running() const;
    // Whether a write of this control or name runs now.
    bool runsNow() const;

private:
    friend class RunningWrite;
    friend struct ActedOn;

    QPointer<QWidget> m_widget;
    QPointer<QAction> m_action;
    QString m_key;
    QString m_list;
};

// What a trigger acts on, as the control a reload builds anew for it still tells: its action and
// record where the trigger names them, else its control's window, kind and text; and the list
// whose row it is. Never its place on the screen, which a reload may shift.
struct ActedOn {
    QPointer<QWidget> window;
    QByteArray kind;
    QString text;
    QString key;
    QString list;

    static ActedOn of(const Trigger &trigger);
    // Whether both name the same action of the same record.
    bool sameAs(const ActedOn &other) const;
};

// A trigger's claim for the life of one write: its control disabled and marked running, its name
// marked running; given back as it was when the claim ends, also when the control is gone by then,
// and still counted as running for the double-click interval after, unless the write ended in an
// alert (whose closing makes the next press count: a new attempt, or the open sheet's retry).
// `perform` holds one for its run; a write that reports its outcome its own way holds one itself,
// after asking whether its trigger runs already. Every claim is a new attempt of the user, with keys
// of its own, and tells those who follow new actions (`followNewActions`), so that no earlier
// failure's key is sent for it; only the retry that the program offers for the last attempt is none:
// the same control again in the sheet or prompt that is still open, or the same editor's name again
// (`uniqueTriggerName`). A press on a page, a new prompt or sheet, or the same button later is a new
// attempt.
class RunningWrite {
public:
    // Whether the claim is an attempt of the user's (the press of a control, a drag), or a write that
    // goes along with something else they do (a read mark as a mail opens), which leaves the last
    // attempt and its retry as they were.
    enum class Attempt { own, along };

    explicit RunningWrite(const Trigger &trigger, Attempt attempt = Attempt::own);
    ~RunningWrite();
    RunningWrite(const RunningWrite &) = delete;
    RunningWrite &operator=(const RunningWrite &) = delete;

    // What the claim's code runs in, from the claim's start on and carried across its suspensions
    // (`KeldoraAPI::ResumeContext`): a write is the claim's when it is sent in it.
    quint64 context() const { return m_context; }
    // The context of the code that made the claim.
    quint64 madeIn() const { return m_madeIn; }

private:
    quint64 m_context;
    quint64 m_madeIn = 0;
    QPointer<QWidget> m_widget;
    QPointer<QAction> m_action;
    ActedOn m_actedOn;
    bool m_widgetWasDisabled = false;
    bool m_actionWasEnabled = true;
    int m_alertsBefore;
};

// Calls `listener` while `owner` lives whenever a claim starts a new attempt: anything but the retry
// that the still-open sheet, prompt or editor of the last claim offers.
void followNewActions(QObject *owner, std::function<void()> listener);

// The steady clock, in milliseconds, by which a write's end is measured against the double-click
// interval. A test sets one of its own to let the interval run out, or not, without waiting; an empty
// one gives the real clock back.
void setWriteEndClock(std::function<qint64()> clock);

// A name for the writes of an editor's model that has no control on screen for them, different
// from every other one made while the program runs ("workflows.save#4"): its claim again is the retry
// that the still-open editor offers; another model's write of the same body is another action.
QString uniqueTriggerName(const QString &action);

// Runs a user's action and returns at once: a success makes every screen load again; a failure is
// reported (context "Aktion") and shown in the alert "Nicht möglich". The action is built by the
// function when the run starts. While it runs, the trigger's control is disabled and a second start
// with the same trigger is ignored (false). `finished`, when given, is told once the run has ended
// either way (after the alert was closed), after the control was enabled again. Nothing marks
// itself busy before `perform` said the action runs.
bool perform(ScreenContext &context, const Trigger &trigger, std::function<QCoro::Task<>()> action,
             std::function<void()> finished = {});

// Runs a write that no control starts, one that goes along with something else the user does (a read
// mark as a mail opens, the news seen as their panel opens, a banner closed): under the claim of
// `trigger` (`Attempt::along`), so that one of each name runs at a time (a second start while it runs
// is ignored: false). Such a write is best effort: its failure goes to `failed` when given, else
// nowhere.
bool performAlong(const Trigger &trigger, std::function<QCoro::Task<>()> write,
                  std::function<void(std::exception_ptr failure)> failed = {});

// Whether the code running now is a running claim's: its own, from the claim's start, or resumed from
// a suspension in it. A write that takes a key of the user's action elsewhere went around the runner,
// also while another claim runs, and so does one sent in a claim that has ended.
bool writeClaimed();
// Records the write of `operation` as one that went around the runner where the code running now is
// no running claim's; the application tells it of every write that takes a key of the user's action.
void checkClaimed(const QString &operation);
// The writes that went around the runner since the program started, oldest first.
const QStringList &writesAroundTheRunner();

} // namespace Keldora::UI
