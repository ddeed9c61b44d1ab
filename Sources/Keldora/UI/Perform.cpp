#include "Perform.h"

#include "UI/Alerts.h"

#include "KeldoraKit/FailureText.h"

#include <QAbstractButton>
#include <QAction>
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

// The controls of the writes running now, each with its place.
QList<std::pair<const QObject *, ControlPlace>> &runningControls()
{
    static QList<std::pair<const QObject *, ControlPlace>> controls;
    return controls;
}

bool runsNow(const QObject *control)
{
    return std::any_of(runningControls().cbegin(), runningControls().cend(), [control](const auto &running) {
        return running.first == control;
    });
}

// Whether a running write's control sat where `control` sits now: the one a reload built anew in its place.
bool runsInPlaceOf(const QWidget &control)
{
    const ControlPlace place = ControlPlace::of(control);
    return std::any_of(runningControls().cbegin(), runningControls().cend(), [&place](const auto &running) {
        return running.second.window && running.second == place;
    });
}

QSet<QString> &runningKeys()
{
    static QSet<QString> keys;
    return keys;
}

// A write that ended a moment ago: its control and name, until the double-click interval is over.
struct EndedWrite {
    QPointer<const QObject> widget;
    ControlPlace place;
    QPointer<const QObject> action;
    QString key;
    QElapsedTimer since;
};

QList<EndedWrite> &endedWrites()
{
    static QList<EndedWrite> ended;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ended.removeIf([interval](const EndedWrite &write) { return write.since.elapsed() >= interval; });
    return ended;
}

bool endedJustNow(const QWidget *widget, const QObject *action, const QString &key)
{
    for (const EndedWrite &write : endedWrites()) {
        if ((widget && (write.widget == widget || (write.place.window && write.place == ControlPlace::of(*widget))))
            || (action && write.action == action) || (!key.isEmpty() && write.key == key))
            return true;
    }
    return false;
}

} // namespace

ControlPlace ControlPlace::of(const QWidget &control)
{
    const auto *button = qobject_cast<const QAbstractButton *>(&control);
    return {control.window(), QRect(control.mapToGlobal(QPoint(0, 0)), control.size()), control.metaObject()->className(),
            button ? button->text() : QString()};
}

bool Trigger::running() const
{
    return (m_widget && (runsNow(m_widget.data()) || runsInPlaceOf(*m_widget))) || (m_action && runsNow(m_action.data()))
        || (!m_key.isEmpty() && runningKeys().contains(m_key)) || endedJustNow(m_widget.data(), m_action.data(), m_key);
}

RunningWrite::RunningWrite(const Trigger &trigger)
    : m_widget(trigger.m_widget), m_action(trigger.m_action), m_widgetId(m_widget.data()), m_actionId(m_action.data()),
      m_key(trigger.m_key), m_alertsBefore(Alerts::shownCount())
{
    if (m_widget) {
        m_place = ControlPlace::of(*m_widget);
        m_widgetWasDisabled = m_widget->testAttribute(Qt::WA_ForceDisabled);
        m_widget->setEnabled(false);
        runningControls().append({m_widgetId, m_place});
    }
    if (m_action) {
        m_actionWasEnabled = m_action->isEnabled();
        m_action->setEnabled(false);
        runningControls().append({m_actionId, ControlPlace()});
    }
    if (!m_key.isEmpty())
        runningKeys().insert(m_key);
}

RunningWrite::~RunningWrite()
{
    runningControls().removeIf([this](const auto &running) { return running.first == m_widgetId || running.first == m_actionId; });
    if (!m_key.isEmpty())
        runningKeys().remove(m_key);
    if (Alerts::shownCount() == m_alertsBefore) {
        QElapsedTimer now;
        now.start();
        endedWrites().append({m_widget.data(), m_place, m_action.data(), m_key, now});
    }
    if (m_widget)
        m_widget->setEnabled(!m_widgetWasDisabled);
    if (m_action)
        m_action->setEnabled(m_actionWasEnabled);
}

namespace {

QCoro::Task<> run(QPointer<ScreenContext> context, std::unique_ptr<RunningWrite> claim,
                  std::function<QCoro::Task<>()> action, std::function<void()> finished)
{
    // The action's writes go out as one change when it is over, whether it succeeded or not.
    std::optional<ScreenContext::ChangeHold> hold(std::in_place, *context);
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    hold.reset();
    if (context && failure) {
        context->report(failure, QStringLiteral("Aktion"));
        Alerts::show(QStringLiteral("Nicht möglich"), KeldoraKit::errorMessage(failure));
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
    run(QPointer<ScreenContext>(&context), std::make_unique<RunningWrite>(trigger), std::move(action), std::move(finished));
    return true;
}

} // namespace Keldora::UI
