#pragma once

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <vector>

namespace KeldoraTest {

// Sets the wall clock of this test program, and of every stand-in it starts or has started, to
// `moment` for the life of the guard; from there the clock runs on, or, with `Hands::standStill`, reads
// `moment` to the millisecond at every call, for a rule whose limit is an instant. Timers and waits keep
// the real monotonic clock either way; what needs wall time to pass (a session's or a code's lifetime)
// does not pass on a standing clock, so a test keeps one to the span of its check. It needs the program
// to run under the fixed clock that CTest sets up for it (keldora_add_test's FIXED_CLOCK: a preloaded
// time library that reads, at every call, how far the wall clock stands from the real one, or where it
// stands, in the file FAKETIME_TIMESTAMP_FILE names, inherited by the processes the program starts);
// without it the guard throws.
class FixedClock {
public:
    enum class Hands { move, standStill };

    explicit FixedClock(const QDateTime &moment, Hands hands = Hands::move);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

private:
    QString m_offsetFile;
};

// Each of `clocks` on each of `days`, on the local clock.
std::vector<QDateTime> localMoments(std::initializer_list<QDate> days, std::initializer_list<QTime> clocks);

} // namespace KeldoraTest
