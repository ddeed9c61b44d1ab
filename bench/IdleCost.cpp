// What the signed-in program costs at rest: its processor time with the inbox and a mail open (the
// program and the web engine's helper processes it started), and its resident memory after the start
// and after visiting every section the desktop service can open. Starts the program like the start-up
// benchmark does, against the stand-in server with a stored session, offscreen unless QT_QPA_PLATFORM
// names another platform (bench/idle-cost --x11 runs it on an X server of its own, where the window is
// composed as on a desktop). The window must be active, as the assistant button's log shows; the
// processor time is measured twice, for 5 s just after the activation and for 30 s once the window has
// been left alone for 15 s, each with how long the button turned meanwhile. Needs a Secret Service:
// run it through bench/idle-cost.
#include "ProgramRun.h"

#include "Support/StandInServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int activeSeconds = 5;
constexpr int leftAloneSeconds = 15;
constexpr int idleSeconds = 30;
// The budgets: at rest with the window shown, the program itself (its web engine helpers apart)
// once every section has been open, and what a second round through the sections leaves on top of the
// first: the first round maps the sections' code and fills their caches, so the second one's growth is
// what a visit leaves behind.
constexpr double restBudgetPercent = 1.5;
constexpr double visitedBudgetMiB = 145;
constexpr double leftBehindBudgetMiB = 3;

// The process `pid` and every process it started, and theirs.
QList<qint64> processTree(qint64 pid)
{
    QList<qint64> tree{pid};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (qsizetype index = 0; index < tree.size(); ++index) {
        for (const QString &entry : entries) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.value(1).toLongLong() == tree.at(index))
                tree.append(entry.toLongLong());
        }
    }
    return tree;
}

// Processor seconds (user and system) the processes have used so far.
double processorSeconds(const QList<qint64> &pids)
{
    double seconds = 0;
    for (const qint64 pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        seconds += double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    return seconds;
}

// Resident memory of one process in MiB.
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// `budgetMiB`: the most the program itself may hold then, printed where there is one.
void printMemory(const char *when, qint64 pid, double budgetMiB = 0)
{
    double helpers = 0;
    for (const qint64 child : processTree(pid).mid(1))
        helpers += residentMiB(child);
    std::printf("resident memory %s: %.1f MiB (web engine helpers: %.1f MiB more)", when, residentMiB(pid), helpers);
    if (budgetMiB > 0)
        std::printf("; budget for the program: %.0f MiB", budgetMiB);
    std::printf("\n");
}

// The program's output as it comes, with the assistant button's motion it logs ("assistant button
// turns", "assistant button stands still: window inactive" …) and how long the button turned.
class ProgramOutput {
public:
    // `alreadyRead`: what was read from the program before.
    ProgramOutput(QProcess &program, const QByteArray &alreadyRead)
        : m_program(program)
        , m_pending(alreadyRead)
    {
        m_clock.start();
        read();
    }

    // Lets the program run for `milliseconds`, reading what it writes.
    void rest(int milliseconds)
    {
        runUntil(milliseconds, [] { return false; });
    }

    // Waits up to `milliseconds` for the button's motion to show the window active on screen.
    bool waitForActiveWindow(int milliseconds)
    {
        return runUntil(milliseconds, [this] { return windowActive(); });
    }

    const QByteArray &buttonMotion() const { return m_motion; }

    // Milliseconds the button has turned since the program started.
    qint64 turnedMs() const { return m_turnedMs + (m_motion == "turns" ? m_clock.elapsed() - m_since : 0); }

private:
    bool runUntil(int milliseconds, const std::function<bool()> &done)
    {
        const qint64 end = m_clock.elapsed() + milliseconds;
        while (!done() && m_clock.elapsed() < end) {
            m_program.waitForReadyRead(int(std::max<qint64>(1, end - m_clock.elapsed())));
            read();
        }
        return done();
    }

    // It turns: on screen in the active window.
    bool windowActive() const { return m_motion == "turns"; }

    void read()
    {
        m_pending += m_program.readAll();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            constexpr QByteArrayView prefix = "keldora.toolbar: assistant button ";
            if (line.startsWith(prefix))
                follow(line.mid(prefix.size()));
        }
    }

    void follow(const QByteArray &motion)
    {
        m_turnedMs = turnedMs();
        m_since = m_clock.elapsed();
        m_motion = motion;
    }

    QProcess &m_program;
    QByteArray m_pending;
    QElapsedTimer m_clock;
    QByteArray m_motion = "not shown";
    qint64 m_turnedMs = 0;
    qint64 m_since = 0;
};

// Processor time of the processes over `seconds` of rest, as a share of one core.
// `budgetPercent`: the most of a core the processes may use meanwhile, printed where there is one.
void measure(const char *what, ProgramOutput &output, const QList<qint64> &processes, int seconds,
             double budgetPercent = 0)
{
    const double before = processorSeconds(processes);
    const qint64 turnedBefore = output.turnedMs();
    output.rest(seconds * 1000);
    const double used = processorSeconds(processes) - before;
    std::printf(
        "processor time %s: %.2f s in %d s, %.1f %% of a core (%lld processes); the assistant button turned %.1f s",
        what, used, seconds, 100 * used / seconds, qint64(processes.size()),
        double(output.turnedMs() - turnedBefore) / 1000);
    if (budgetPercent > 0)
        std::printf("; budget: %.1f %% of a core", budgetPercent);
    std::printf("\n");
}

// Calls a method of the program's desktop service; false (with the error told) when it fails.
bool call(const char *object, const char *method, const QVariant &argument)
{
    QDBusInterface service(
        QStringLiteral("de.keldora.Keldora"), QStringLiteral("/de/keldora/Keldora/") + QLatin1String(object),
        QStringLiteral("de.keldora.Keldora.") + QLatin1String(object), QDBusConnection::sessionBus());
    const QDBusMessage reply = service.call(QLatin1String(method), argument);
    if (reply.type() == QDBusMessage::ErrorMessage)
        std::fprintf(stderr, "%s %s: %s\n", method, qPrintable(argument.toString()), qPrintable(reply.errorMessage()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Brings the program's window to the front, active, as the desktop does when it is started again.
bool activate()
{
    QDBusInterface application(QStringLiteral("de.keldora.Keldora"), QStringLiteral("/de/keldora/Keldora"),
                               QStringLiteral("org.freedesktop.Application"), QDBusConnection::sessionBus());
    return application.call(QStringLiteral("Activate"), QVariantMap()).type() == QDBusMessage::ReplyMessage;
}

bool openSection(const QString &section)
{
    return call("Intents", "OpenSection", section);
}

// Opens the first of the mails the desktop service suggests in the inbox's reader.
bool openFirstMail()
{
    QDBusInterface mail(QStringLiteral("de.keldora.Keldora"), QStringLiteral("/de/keldora/Keldora/Mail"),
                        QStringLiteral("de.keldora.Keldora.Mail"), QDBusConnection::sessionBus());
    const QDBusReply<QList<QVariantMap>> suggested = mail.call(QStringLiteral("SuggestedMessages"));
    if (!suggested.isValid() || suggested.value().isEmpty()) {
        std::fprintf(stderr, "no mail to open: %s\n", qPrintable(suggested.error().message()));
        return false;
    }
    return call("Mail", "OpenMail", suggested.value().constFirst().value(QStringLiteral("id")).toLongLong());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qDBusRegisterMetaType<QList<QVariantMap>>();
    KeldoraTest::StandInServer server;
    const ProgramHome home(server.server());
    QNetworkAccessManager network;
    storeSession(server.apiBase(), network);

    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELDORA_PATH), {});
    QByteArray output;
    if (!waitForLine(program, output, "main view shown")) {
        std::fprintf(stderr, "no main window: %s\n", output.constData());
        return 1;
    }
    const qint64 pid = program.processId();
    ProgramOutput watched(program, output);
    watched.rest(3000);
    printMemory("after the start", pid);

    // Activated after the mail shows: under X the mail view makes the window take a surface of a
    // new kind, which has no input focus yet.
    if (!openSection(QStringLiteral("inbox")) || !openFirstMail())
        return 1;
    watched.rest(5000);
    if (!activate() || !watched.waitForActiveWindow(10'000)) {
        std::fprintf(stderr, "the window did not become active (assistant button: %s)\n",
                     watched.buttonMotion().constData());
        return 1;
    }
    const QList<qint64> processes = processTree(pid);
    measure("just after the activation, with the inbox open", watched, processes, activeSeconds);
    watched.rest(leftAloneSeconds * 1000 - activeSeconds * 1000);
    measure("at rest with the inbox open", watched, processes, idleSeconds, restBudgetPercent);

    const auto visitEverySection = [&] {
        for (const char *section : {"dashboard", "projects", "inbox", "contacts", "invoices", "calendar", "tasks"}) {
            if (!openSection(QString::fromLatin1(section)))
                return false;
            watched.rest(3000);
        }
        return true;
    };
    if (!visitEverySection())
        return 1;
    printMemory("after visiting every section", pid, visitedBudgetMiB);
    const double afterFirstRound = residentMiB(pid);
    if (!visitEverySection())
        return 1;
    std::printf("resident memory a second visit of every section leaves: %.1f MiB; budget: %.0f MiB\n",
                residentMiB(pid) - afterFirstRound, leftBehindBudgetMiB);
    program.kill();
    program.waitForFinished();
    return 0;
}
