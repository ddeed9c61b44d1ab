#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace KeldoraTest {

// A keldora-server process with demo data on a free loopback port and a database of its own, for
// the life of the object. What falls due by its clock (scheduled mail, automations, plan invoices)
// happens only as it starts, so that a test lets it happen by a restart instead of waiting for it.
class StandInServer {
public:
    static const QString demoPassword;
    static const QString demoTotpSecret;
    // The demo studio's accounts: the owner signs in with a second factor by app, the admin without
    // one, the member with a code by e-mail.
    static const QString demoOwner;
    static const QString demoAdmin;
    static const QString demoMember;

    // The keldora-server program.
    static QString program();
    // The code of the newest mail in the outbox of a server's database.
    static QString latestMailedCode(const QString &databasePath);
    // The form that signs the demo admin (no second factor) in on the browser sign-in page.
    static QByteArray browserApprovalForm(const QString &codeChallenge);

    explicit StandInServer(const QStringList &extraArguments = {});
    ~StandInServer();
    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    QUrl server() const { return m_url; } // the server address
    QUrl apiBase() const { return m_url.resolved(QUrl(QStringLiteral("/api/v1"))); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("server.sqlite")); }
    QString mailedCode() const { return latestMailedCode(databasePath()); }
    // The demo owner's next authenticator code that this server takes. A code counts once, so it is
    // the code of the first 30-second step after the last one the server accepted (as its database
    // says); where that step lies beyond the next one, the server's clock for app codes moves on to it.
    QString demoTotpCode() const;
    // The Unix time by which the server checks app codes: the system's until a test sets one, which
    // then stands still until it is set again.
    qint64 appCodeTime() const;
    void setAppCodeTime(qint64 unixSeconds) const;
    // Everything the server printed so far.
    QByteArray log();
    // Everything the server printed since the last call, across restarts; once it stopped, all of it.
    QByteArray takeOutput();
    // How often `line` occurs in the log, once it occurs at least `atLeast` times (or after ten
    // seconds, the event loop running meanwhile): the server prints a request's line after its
    // reply, so a client may be faster.
    qsizetype logged(const QByteArray &line, qsizetype atLeast);

    void stop();
    // Starts the server again on the same port and database, as after an outage.
    void restart();
    // Keeps a copy of the database as it is now; the server stops for the copy and starts again.
    void keepDatabase();
    // Starts the server again on the same port with the database as kept: what was changed since is gone.
    void restoreDatabase();

private:
    void start(const QString &port);
    // Copies a stopped server's database with its journal files.
    static void copyDatabase(const QString &from, const QString &to);
    QString keptDatabasePath() const { return m_dir.filePath(QStringLiteral("kept.sqlite")); }
    QString appCodeClockPath() const { return m_dir.filePath(QStringLiteral("app-code-clock")); }

    QStringList m_extraArguments;
    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_url;
    QByteArray m_log; // this run's
    QByteArray m_untaken; // what earlier runs printed that no one took
    qsizetype m_taken = 0; // how much of this run's `takeOutput` gave
};

} // namespace KeldoraTest
