#include "UI/DayTurn.h"

#include <algorithm>

namespace Keldora::UI {

DayTurn::DayTurn(QObject *parent, Clock clock)
    : QObject(parent)
    , m_clock(std::move(clock))
{
    // A coarse timer may run early by a twentieth of its wait, hours before midnight.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DayTurn::look);
    const QDateTime now = m_clock().toLocalTime();
    m_day = now.date();
    arm(now);
}

std::chrono::milliseconds DayTurn::wait() const
{
    return m_timer.intervalAsDuration();
}

void DayTurn::look()
{
    const QDateTime now = m_clock().toLocalTime();
    const bool turned = now.date() != m_day;
    m_day = now.date();
    arm(now);
    if (turned)
        Q_EMIT dayTurned();
}

void DayTurn::arm(const QDateTime &now)
{
    const QDateTime midnight = now.date().addDays(1).startOfDay();
    m_timer.start(std::chrono::milliseconds(std::max<qint64>(1, now.msecsTo(midnight))));
}

} // namespace Keldora::UI
