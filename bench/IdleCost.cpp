// What the signed-in program costs at rest: its processor time over 30 s with the inbox and a mail
// open (the program and the web engine's helper processes it started), and its resident memory after the
// start and after visiting every section the desktop service can open. Starts the program like the
// start-up benchmark does, against the stand-in server with a stored session, offscreen (where its
// window is active) unless QT_QPA_PLATFORM names another platform. Needs a Secret Service: run it
// through bench/idle-cost.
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
#include <unistd.h>

namespace {

constexpr int idleSeconds = 30;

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

void printMemory(const char *when, qint64 pid)
{
    double helpers = 0;
    for (const qint64 child : processTree(pid).mid(1))
        helpers += residentMiB(child);
    std::printf("resident memory %s: %.1f MiB (web engine helpers: %.1f MiB more)\n", when, residentMiB(pid), helpers);
}

// Lets the program run for `milliseconds`, reading away what it writes.
void rest(QProcess &program, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        program.waitForReadyRead(int(std::max<qint64>(1, milliseconds - clock.elapsed())));
        program.readAll();
    }
}

// Calls a method of the program's desktop service; false (with the error told) when it fails.
bool call(const char *object, const char *method, const QVariant &argument)
{
    QDBusInterface service(QStringLiteral("de.keldora.Keldora"), QStringLiteral("/de/keldora/Keldora/") + QLatin1String(object),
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
    rest(program, 3000);
    printMemory("after the start", pid);

    if (!activate() || !openSection(QStringLiteral("inbox")) || !openFirstMail())
        return 1;
    rest(program, 5000);
    const QList<qint64> processes = processTree(pid);
    const double before = processorSeconds(processes);
    rest(program, idleSeconds * 1000);
    const double used = processorSeconds(processes) - before;
    std::printf("processor time at rest with the inbox open: %.2f s in %d s, %.1f %% of a core (%lld processes)\n",
                used, idleSeconds, 100 * used / idleSeconds, qint64(processes.size()));

    for (const char *section : {"dashboard", "projects", "inbox", "contacts", "invoices", "calendar", "tasks"}) {
        if (!openSection(QString::fromLatin1(section)))
            return 1;
        rest(program, 3000);
    }
    printMemory("after visiting every section", pid);
    program.kill();
    program.waitForFinished();
    return 0;
}
