#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace Keldora::UI {

// Tells when the local day turns, for a screen that shows "today": its timer waits for the next local
// midnight of the clock, looks, and waits for the one after. A look that finds the clock still on the
// same day (a timer that ran early) waits for the rest; one that finds it days later (after a sleep)
// tells once.
class DayTurn : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `clock` gives the local time now; tests give their own.
    explicit DayTurn(QObject *parent = nullptr, Clock clock = &QDateTime::currentDateTime);

    // The day of the last look.
    QDate day() const { return m_day; }
    // How long the timer waits from now.
    std::chrono::milliseconds wait() const;
    // Looks at the clock now, as the timer does when its wait is over.
    void look();

Q_SIGNALS:
    void dayTurned();

private:
    void arm(const QDateTime &now);

    Clock m_clock;
    QTimer m_timer;
    QDate m_day;
};

} // namespace Keldora::UI
