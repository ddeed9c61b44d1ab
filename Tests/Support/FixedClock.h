#pragma once

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <vector>

namespace KeldoraTest {

// Sets the wall clock of this test program, and of every stand-in it starts or has started, to
// `moment` for the life of the guard; from there the clock runs on. Timers and waits keep the real
// monotonic clock. It needs the program to run under the fixed clock that CTest sets up for it
// (keldora_add_test's FIXED_CLOCK: a preloaded time library that reads, at every call, how far the
// wall clock stands from the real one in the file FAKETIME_TIMESTAMP_FILE names, inherited by the
// processes the program starts); without it the guard throws.
class FixedClock {
public:
    explicit FixedClock(const QDateTime &moment);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

private:
    QString m_offsetFile;
};

// Each of `clocks` on each of `days`, on the local clock.
std::vector<QDateTime> localMoments(std::initializer_list<QDate> days, std::initializer_list<QTime> clocks);

} // namespace KeldoraTest
