#include "StandInServer.h"

#include "Crypto.h"
#include "Database.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace KeldoraTest {

namespace {

// A database that has taken every step of the schema and holds nothing, made once per test program:
// each server starts from a copy of it and adds only its demo data, where taking every step anew
// cost each start about 120 ms of processor time, a good part of an end-to-end test's server.
const QString &migratedDatabase()
{
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString made = folder.filePath(QStringLiteral("migrated.sqlite"));
        const KeldoraServer::Database database(made);
        return made;
    }();
    return path;
}

} // namespace

const QString StandInServer::demoPassword = QStringLiteral("test-password");
const QString StandInServer::demoTotpSecret = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
const QString StandInServer::demoOwner = QStringLiteral("lena@studio-lichtblick.de");
const QString StandInServer::demoAdmin = QStringLiteral("jonas@studio-lichtblick.de");
const QString StandInServer::demoMember = QStringLiteral("mia@studio-lichtblick.de");

QString StandInServer::demoTotpCode() const
{
    qint64 lastStep = 0;
    {
        KeldoraServer::Database database(databasePath());
        auto last = database.prepare("SELECT totp_last_step FROM users WHERE email = ?");
        last.bind(1, demoOwner);
        if (last.step())
            lastStep = last.integer(0);
    }
    const qint64 now = appCodeTime();
    const qint64 step = std::max(now / 30, lastStep + 1);
    if (now / 30 + 1 < step)
        setAppCodeTime(step * 30);
    return KeldoraServer::Crypto::totpCode(demoTotpSecret, step * 30);
}

qint64 StandInServer::appCodeTime() const
{
    QFile clock(appCodeClockPath());
    return clock.open(QIODevice::ReadOnly) ? clock.readAll().toLongLong() : QDateTime::currentSecsSinceEpoch();
}

void StandInServer::setAppCodeTime(qint64 unixSeconds) const
{
    QSaveFile clock(appCodeClockPath());
    if (!clock.open(QIODevice::WriteOnly) || clock.write(QByteArray::number(unixSeconds)) < 0 || !clock.commit())
        throw std::runtime_error("cannot set the stand-in's clock for app codes");
}

QString StandInServer::program()
{
    return QStringLiteral(KELDORA_SERVER_PATH);
}

QString StandInServer::latestMailedCode(const QString &databasePath)
{
    KeldoraServer::Database database(databasePath);
    // The newest mail of a sign-in; the workspaces' messages go to the outbox too.
    auto mail = database.prepare("SELECT body FROM outbox WHERE message_id IS NULL ORDER BY id DESC LIMIT 1");
    if (!mail.step())
        throw std::runtime_error("no mail in the outbox");
    return mail.text(0).section(u' ', 3, 3).remove(u'.');
}

QByteArray StandInServer::browserApprovalForm(const QString &codeChallenge)
{
    return "app=" + QUrl::toPercentEncoding(codeChallenge) + "&email=" + QUrl::toPercentEncoding(demoAdmin)
        + "&password=" + QUrl::toPercentEncoding(demoPassword);
}

StandInServer::StandInServer(const QStringList &extraArguments)
    : m_extraArguments(extraArguments)
{
    copyDatabase(migratedDatabase(), databasePath());
    start(QStringLiteral("0"));
}

void StandInServer::restart()
{
    stop();
    m_log += m_process.readAll();
    m_untaken += m_log.mid(m_taken);
    m_taken = 0;
    m_log.clear();
    start(QString::number(m_url.port()));
}

void StandInServer::copyDatabase(const QString &from, const QString &to)
{
    // A stopped server may leave its data in the write-ahead log; a file that one side lacks goes.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(to + suffix);
        if (QFile::exists(from + suffix) && !QFile::copy(from + suffix, to + suffix))
            throw std::runtime_error("cannot copy the stand-in's database");
    }
}

void StandInServer::keepDatabase()
{
    stop();
    copyDatabase(databasePath(), keptDatabasePath());
    restart();
}

void StandInServer::restoreDatabase()
{
    stop();
    copyDatabase(keptDatabasePath(), databasePath());
    restart();
}

void StandInServer::start(const QString &port)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // The stand-in ends with the test program that started it: one that crashed would otherwise leave
    // its server running, holding CTest's output pipe, and CTest would wait for the entry's time limit.
    const pid_t testProgram = ::getpid();
    m_process.setChildProcessModifier([testProgram] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != testProgram)
            ::_exit(1);
    });
    m_process.start(program(),
                    QStringList{QStringLiteral("--port"), port, QStringLiteral("--db"), databasePath(),
                                QStringLiteral("--demo-password"), demoPassword, QStringLiteral("--demo-totp-secret"),
                                demoTotpSecret, QStringLiteral("--cheap-passwords-for-tests"),
                                QStringLiteral("--app-code-clock-for-tests"), appCodeClockPath(),
                                QStringLiteral("--due-work-seconds"), QStringLiteral("0")}
                        + m_extraArguments);
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QDeadlineTimer deadline(20'000);
    while (!deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        m_log += m_process.readAll();
        const auto match = listening.match(QString::fromUtf8(m_log));
        if (match.hasMatch()) {
            m_url = QUrl(match.captured(1));
            return;
        }
    }
    throw std::runtime_error("keldora-server did not start: " + m_log.toStdString());
}

StandInServer::~StandInServer()
{
    stop();
}

QByteArray StandInServer::log()
{
    m_process.waitForReadyRead(50);
    m_log += m_process.readAll();
    return m_log;
}

QByteArray StandInServer::takeOutput()
{
    m_log += m_process.readAll();
    QByteArray output = std::exchange(m_untaken, {}) + m_log.mid(m_taken);
    m_taken = m_log.size();
    return output;
}

qsizetype StandInServer::logged(const QByteArray &line, qsizetype atLeast)
{
    const auto enough = [&] {
        m_log += m_process.readAll();
        return m_log.count(line) >= atLeast;
    };
    if (!enough()) {
        // The event loop runs while it waits, so the client's own timers and replies go on.
        QEventLoop loop;
        QObject::connect(&m_process, &QProcess::readyRead, &loop, [&] {
            if (enough())
                loop.quit();
        });
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_log.count(line);
}

void StandInServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished();
}

} // namespace KeldoraTest
