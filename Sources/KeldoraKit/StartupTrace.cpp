#include "StartupTrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSet>

#include <ctime>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStartup, "keldora.startup", QtWarningMsg)

namespace KeldoraKit::StartupTrace {

namespace {

// Started while the program's statics are built: right after the dynamic loader's work.
struct Clock {
    QElapsedTimer sinceLoaded;
    QSet<QByteArray> noted;
    Clock() { sinceLoaded.start(); }
};

Clock &clock()
{
    static Clock instance;
    return instance;
}

[[maybe_unused]] const Clock &startedEarly = clock();

// How long the process had run when the statics were built, from its start time in /proc (in clock
// ticks since boot); where that cannot be read, a negative value.
double millisecondsBeforeStatics()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; the start time is the 22nd field overall.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    timespec now{};
    if (!ok || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const double started = double(ticks) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - started - double(clock().sinceLoaded.nsecsElapsed()) / 1e6;
}

} // namespace

void mark(const char *step)
{
    Clock &trace = clock();
    if (!lcStartup().isDebugEnabled() || trace.noted.contains(step))
        return;
    if (trace.noted.isEmpty())
        qCDebug(lcStartup, "process started at -%.0f ms", millisecondsBeforeStatics());
    trace.noted.insert(step);
    qCDebug(lcStartup, "%s at %.1f ms", step, double(trace.sinceLoaded.nsecsElapsed()) / 1e6);
}

} // namespace KeldoraKit::StartupTrace
