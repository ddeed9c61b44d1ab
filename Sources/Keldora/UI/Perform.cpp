#include "Perform.h"

#include "UI/Alerts.h"

#include "KeldoraKit/FailureText.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QSet>
#include <QStyleHints>
#include <QWidget>

namespace Keldora::UI {

namespace {

QSet<const QObject *> &runningControls()
{
    static QSet<const QObject *> controls;
    return controls;
}

QSet<QString> &runningKeys()
{
    static QSet<QString> keys;
    return keys;
}

// A write that ended a moment ago: its control and name, until the double-click interval is over.
struct EndedWrite {
    QPointer<const QObject> widget;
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

bool endedJustNow(const QObject *widget, const QObject *action, const QString &key)
{
    for (const EndedWrite &write : endedWrites()) {
        if ((widget && write.widget == widget) || (action && write.action == action) || (!key.isEmpty() && write.key == key))
            return true;
    }
    return false;
}

} // namespace

bool Trigger::running() const
{
    return (m_widget && runningControls().contains(m_widget.data()))
        || (m_action && runningControls().contains(m_action.data()))
        || (!m_key.isEmpty() && runningKeys().contains(m_key)) || endedJustNow(m_widget.data(), m_action.data(), m_key);
}

RunningWrite::RunningWrite(const Trigger &trigger)
    : m_widget(trigger.m_widget), m_action(trigger.m_action), m_widgetId(m_widget.data()), m_actionId(m_action.data()),
      m_key(trigger.m_key), m_alertsBefore(Alerts::shownCount())
{
    if (m_widget) {
        m_widgetWasDisabled = m_widget->testAttribute(Qt::WA_ForceDisabled);
        m_widget->setEnabled(false);
        runningControls().insert(m_widgetId);
    }
    if (m_action) {
        m_actionWasEnabled = m_action->isEnabled();
        m_action->setEnabled(false);
        runningControls().insert(m_actionId);
    }
    if (!m_key.isEmpty())
        runningKeys().insert(m_key);
}

RunningWrite::~RunningWrite()
{
    if (m_widgetId)
        runningControls().remove(m_widgetId);
    if (m_actionId)
        runningControls().remove(m_actionId);
    if (!m_key.isEmpty())
        runningKeys().remove(m_key);
    if (Alerts::shownCount() == m_alertsBefore) {
        QElapsedTimer now;
        now.start();
        endedWrites().append({m_widget.data(), m_action.data(), m_key, now});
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
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (context && !failure) {
        context->bumpRefreshToken();
    } else if (context) {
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
