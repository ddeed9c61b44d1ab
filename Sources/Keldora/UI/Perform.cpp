#include "Perform.h"

#include "UI/Alerts.h"

#include "KeldoraAPI/Runtime/ResumeContext.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QSet>

#include <algorithm>
#include <optional>
#include <QStyleHints>
#include <QWidget>

namespace Keldora::UI {

namespace {

bool sameControl(const QObject *mine, const QObject *other)
{
    return mine && mine == other;
}

// A claimed trigger as a later one meets it: by its control or menu entry while they live, or by what
// it acts on.
struct Claimed {
    QPointer<const QObject> widget;
    QPointer<const QObject> action;
    ActedOn actedOn;

    bool isMetBy(const QObject *otherWidget, const QObject *otherAction, const ActedOn &other) const
    {
        return sameControl(otherWidget, widget.data()) || sameControl(otherAction, action.data())
            || actedOn.sameAs(other);
    }
};

// The writes running now, each with its claim.
QList<std::pair<const RunningWrite *, Claimed>> &runningWrites()
{
    static QList<std::pair<const RunningWrite *, Claimed>> running;
    return running;
}

std::function<qint64()> &writeEndClock()
{
    static std::function<qint64()> clock;
    return clock;
}

// Now on the clock that `setWriteEndClock` set, else on the steady clock.
qint64 writeEndClockNow()
{
    static const QElapsedTimer steady = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return writeEndClock() ? writeEndClock()() : steady.elapsed();
}

// A write that ended a moment ago, until the double-click interval is over.
struct EndedWrite {
    Claimed claimed;
    qint64 endedAt; // on writeEndClockNow()
};

QList<EndedWrite> &endedWrites()
{
    static QList<EndedWrite> ended;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const qint64 now = writeEndClockNow();
    ended.removeIf([interval, now](const EndedWrite &write) { return now - write.endedAt >= interval; });
    return ended;
}

// The names `uniqueTriggerName` made: each the writes of one editor's model, open while it lives.
QSet<QString> &editorNames()
{
    static QSet<QString> names;
    return names;
}

// The last claim, and what offers its retry while it stays open: the sheet or prompt its control
// lies in, or the editor its name belongs to. A press anywhere else is an action of its own.
struct Attempt {
    Claimed claimed;
    QPointer<QWidget> sheet;
    QString editor;

    bool isRetriedBy(const Claimed &claim, const QWidget *claimSheet, const QString &name) const
    {
        if (!claimed.isMetBy(claim.widget.data(), claim.action.data(), claim.actedOn))
            return false;
        if (sheet)
            return sheet == claimSheet && sheet->isVisible();
        return !editor.isEmpty() && editor == name;
    }
};

Attempt &lastAttempt()
{
    static Attempt last;
    return last;
}

// The sheet or prompt (a dialog) that `control` lies in, if any.
QWidget *sheetOf(const QWidget *control)
{
    QWidget *window = control ? control->window() : nullptr;
    return qobject_cast<QDialog *>(window);
}

QList<std::pair<QPointer<QObject>, std::function<void()>>> &newActionListeners()
{
    static QList<std::pair<QPointer<QObject>, std::function<void()>>> listeners;
    listeners.removeIf([](const auto &listener) { return listener.first.isNull(); });
    return listeners;
}

} // namespace

Trigger::Trigger(QWidget *control)
    : m_widget(control)
{
}

Trigger::Trigger(QAction *control)
    : m_action(control)
{
}

Trigger::Trigger(QWidget *control, QString key)
    : m_widget(control)
    , m_key(std::move(key))
{
}

Trigger Trigger::row(QString list, QString record)
{
    Trigger trigger(std::move(record));
    trigger.m_list = std::move(list);
    return trigger;
}

ActedOn ActedOn::of(const Trigger &trigger)
{
    ActedOn actedOn{.key = trigger.m_key, .list = trigger.m_list};
    if (trigger.m_widget && trigger.m_key.isEmpty()) {
        const auto *button = qobject_cast<const QAbstractButton *>(trigger.m_widget.data());
        actedOn.window = trigger.m_widget->window();
        actedOn.kind = trigger.m_widget->metaObject()->className();
        actedOn.text = button ? button->text() : QString();
    }
    return actedOn;
}

bool ActedOn::sameAs(const ActedOn &other) const
{
    if (!key.isEmpty() || !other.key.isEmpty())
        return key == other.key;
    return window && window == other.window && kind == other.kind && text == other.text;
}

bool Trigger::runsNow() const
{
    const ActedOn mine = ActedOn::of(*this);
    return std::any_of(runningWrites().cbegin(), runningWrites().cend(), [&](const auto &running) {
        return running.second.isMetBy(m_widget.data(), m_action.data(), mine);
    });
}

bool Trigger::running() const
{
    if (runsNow())
        return true;
    const ActedOn mine = ActedOn::of(*this);
    return std::any_of(endedWrites().cbegin(), endedWrites().cend(), [&](const EndedWrite &write) {
        return write.claimed.isMetBy(m_widget.data(), m_action.data(), mine)
            || (!mine.list.isEmpty() && mine.list == write.claimed.actedOn.list);
    });
}

RunningWrite::RunningWrite(const Trigger &trigger, Attempt attempt)
    : m_context(KeldoraAPI::ResumeContext::unused())
    , m_widget(trigger.m_widget)
    , m_action(trigger.m_action)
    , m_actedOn(ActedOn::of(trigger))
    , m_alertsBefore(Alerts::shownCount())
{
    const Claimed claimed{m_widget.data(), m_action.data(), m_actedOn};
    if (attempt == Attempt::own) {
        QWidget *sheet = sheetOf(m_widget.data());
        const QString editor = editorNames().contains(m_actedOn.key) ? m_actedOn.key : QString();
        if (!lastAttempt().isRetriedBy(claimed, sheet, editor)) {
            for (const auto &listener : newActionListeners())
                listener.second();
        }
        lastAttempt() = {claimed, sheet, editor};
    }
    if (m_widget) {
        m_widgetWasDisabled = m_widget->testAttribute(Qt::WA_ForceDisabled);
        m_widget->setEnabled(false);
    }
    if (m_action) {
        m_actionWasEnabled = m_action->isEnabled();
        m_action->setEnabled(false);
    }
    runningWrites().append({this, claimed});
    m_madeIn = KeldoraAPI::ResumeContext::current();
    KeldoraAPI::ResumeContext::enter(m_context);
}

RunningWrite::~RunningWrite()
{
    runningWrites().removeIf([this](const auto &running) { return running.first == this; });
    KeldoraAPI::ResumeContext::leave(m_context);
    if (Alerts::shownCount() == m_alertsBefore) {
        endedWrites().append({{m_widget.data(), m_action.data(), m_actedOn}, writeEndClockNow()});
    }
    if (m_widget)
        m_widget->setEnabled(!m_widgetWasDisabled);
    if (m_action)
        m_action->setEnabled(m_actionWasEnabled);
}

QString uniqueTriggerName(const QString &action)
{
    static quint64 made = 0;
    QString name = action + u'#' + QString::number(++made);
    editorNames().insert(name);
    return name;
}

void setWriteEndClock(std::function<qint64()> clock)
{
    writeEndClock() = std::move(clock);
}

void followNewActions(QObject *owner, std::function<void()> listener)
{
    newActionListeners().append({QPointer<QObject>(owner), std::move(listener)});
}

namespace {

// Starts the run of `claim`, made just now: up to its first suspension its code is a stretch of the
// claim's own, so that what it starts without waiting for it at once (a read and a write side by side)
// is the claim's too; then the code that asked for the run goes on in the context it had before.
void startClaimed(std::unique_ptr<RunningWrite> claim, const std::function<void(std::unique_ptr<RunningWrite>)> &start)
{
    const quint64 before = claim->madeIn();
    {
        const KeldoraAPI::ResumeContext::Scope first(claim->context());
        start(std::move(claim));
    }
    KeldoraAPI::ResumeContext::enter(before);
}

// How an action ended: its failure, none when it succeeded. (A task's value cannot be an
// exception_ptr itself, which the task keeps for its own failure.)
struct Outcome {
    std::exception_ptr failure;
};

// Runs `action` to its end.
QCoro::Task<Outcome> outcomeOf(std::function<QCoro::Task<>()> action)
{
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}

QCoro::Task<> run(QPointer<ScreenContext> context, std::unique_ptr<RunningWrite> claim,
                  std::function<QCoro::Task<>()> action, std::function<void()> finished)
{
    // The action's writes go out as one change when it is over, whether it succeeded or not.
    std::optional<ScreenContext::ChangeHold> hold(std::in_place, *context);
    auto running = outcomeOf(std::move(action));
    const std::exception_ptr failure = (co_await std::move(running)).failure;
    hold.reset();
    if (context && failure) {
        context->report(failure, QStringLiteral("Aktion"));
        // A write whose answer was lost may have been carried out: not "not possible".
        const bool unanswered = KeldoraKit::APIError::unwrap(failure) == KeldoraKit::APIError::writeUnanswered();
        Alerts::show(unanswered ? QStringLiteral("Keine Antwort vom Server") : QStringLiteral("Nicht möglich"),
                     KeldoraKit::errorMessage(failure));
    }
    claim.reset();
    if (finished)
        finished();
}

} // namespace

bool perform(ScreenContext &context, const Trigger &trigger, std::function<QCoro::Task<>()> action,
             std::function<void()> finished)
{
    if (trigger.running())
        return false;
    startClaimed(std::make_unique<RunningWrite>(trigger), [&](std::unique_ptr<RunningWrite> claim) {
        run(QPointer<ScreenContext>(&context), std::move(claim), std::move(action), std::move(finished));
    });
    return true;
}

namespace {

QCoro::Task<> runAlong(std::unique_ptr<RunningWrite> claim, std::function<QCoro::Task<>()> write,
                       std::function<void(std::exception_ptr failure)> failed)
{
    auto running = outcomeOf(std::move(write));
    const std::exception_ptr failure = (co_await std::move(running)).failure;
    claim.reset();
    if (failure && failed)
        failed(failure);
}

QStringList &aroundTheRunner()
{
    static QStringList writes;
    return writes;
}

} // namespace

bool performAlong(const Trigger &trigger, std::function<QCoro::Task<>()> write,
                  std::function<void(std::exception_ptr failure)> failed)
{
    if (trigger.runsNow())
        return false;
    startClaimed(
        std::make_unique<RunningWrite>(trigger, RunningWrite::Attempt::along),
        [&](std::unique_ptr<RunningWrite> claim) { runAlong(std::move(claim), std::move(write), std::move(failed)); });
    return true;
}

bool writeClaimed()
{
    const quint64 context = KeldoraAPI::ResumeContext::current();
    return std::any_of(runningWrites().cbegin(), runningWrites().cend(),
                       [context](const auto &running) { return running.first->context() == context; });
}

void checkClaimed(const QString &operation)
{
    if (!writeClaimed())
        aroundTheRunner().append(operation);
}

const QStringList &writesAroundTheRunner()
{
    return aroundTheRunner();
}

} // namespace Keldora::UI
