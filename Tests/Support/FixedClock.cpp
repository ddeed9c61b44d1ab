#include "FixedClock.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace KeldoraTest {

namespace {

QString offsetFile()
{
    const QString path = qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE");
    if (path.isEmpty() || !qEnvironmentVariable("LD_PRELOAD").contains(u"faketime"))
        throw std::runtime_error(
            "this test sets the wall clock and runs under the fixed clock of its CTest entry only");
    return path;
}

// The time library's line: an offset from the real clock runs on with it; a moment without the "@"
// of a start stands (read as UTC). A standing clock stands half a millisecond past the moment, which
// every reader of milliseconds cuts off, where the library's reading of the fraction as a binary
// number can fall a hair short of the millisecond itself.
QByteArray clockLine(const QDateTime &moment, FixedClock::Hands hands)
{
    if (hands == FixedClock::Hands::standStill)
        return moment.toUTC().toString(u"yyyy-MM-dd HH:mm:ss.zzz").toLatin1() + '5';
    const qint64 offset = moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    return (offset < 0 ? "" : "+") + QByteArray::number(double(offset) / 1000, 'f', 3);
}

} // namespace

FixedClock::FixedClock(const QDateTime &moment, Hands hands)
    : m_offsetFile(offsetFile())
{
    // Without the file, the clock is the real one.
    if (QFile::exists(m_offsetFile) && !QFile::remove(m_offsetFile))
        throw std::runtime_error("cannot read the real clock");
    // Read whole by every process: never seen half written.
    QSaveFile file(m_offsetFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(clockLine(moment, hands)) < 0 || !file.commit())
        throw std::runtime_error("cannot set the wall clock");
    const qint64 slack = hands == Hands::standStill ? 0 : 60'000;
    if (qAbs(QDateTime::currentMSecsSinceEpoch() - moment.toMSecsSinceEpoch()) > slack)
        throw std::runtime_error("the wall clock did not take the moment set: "
                                 + moment.toString(Qt::ISODate).toStdString());
}

FixedClock::~FixedClock()
{
    QFile::remove(m_offsetFile);
}

std::vector<QDateTime> localMoments(std::initializer_list<QDate> days, std::initializer_list<QTime> clocks)
{
    std::vector<QDateTime> moments;
    for (const QDate day : days) {
        for (const QTime clock : clocks)
            moments.emplace_back(day, clock);
    }
    return moments;
}

} // namespace KeldoraTest
