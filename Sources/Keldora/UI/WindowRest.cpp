#include "WindowRest.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace Keldora::UI {

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowRest::WindowRest(const QWidget &widget, std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
    , m_widget(widget)
    , m_delay(delay)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &WindowRest::settle);
    m_sinceInput.start();
    m_settle.start(m_delay);
    // Input reaches the window's native surface first and then the widget under it; watching the
    // application sees both, and the window may change its surface while the widget lives.
    qApp->installEventFilter(this);
}

void WindowRest::wake()
{
    m_sinceInput.restart();
    if (!m_atRest)
        return;
    m_atRest = false;
    m_settle.start(m_delay);
    Q_EMIT changed();
}

// Input only notes its time; the timer then waits out what remains of the delay since the last input.
void WindowRest::settle()
{
    const auto remaining = m_delay - std::chrono::milliseconds(m_sinceInput.elapsed());
    if (remaining.count() > 0) {
        m_settle.start(remaining);
        return;
    }
    m_atRest = true;
    Q_EMIT changed();
}

bool WindowRest::eventFilter(QObject *watched, QEvent *event)
{
    if (isInput(event->type()) && inWindow(watched))
        wake();
    return QObject::eventFilter(watched, event);
}

bool WindowRest::inWindow(QObject *watched) const
{
    if (const auto *widget = qobject_cast<QWidget *>(watched))
        return widget->window() == m_widget.window();
    if (const auto *window = qobject_cast<QWindow *>(watched))
        return window == m_widget.window()->windowHandle();
    return false;
}

} // namespace Keldora::UI
