#pragma once

#include <QString>

namespace KeldoraServer {

// Everything the stand-in can be told on its command line or in its environment. The demo
// credentials are settings with the defaults shown in the README.
struct ServerOptions {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0; // 0 picks a free port
    QString databasePath; // empty: a temporary file
    QString logPath; // empty: standard output and error
    QString minimumVersion; // empty: no minimum
    QString demoPassword = QStringLiteral("keldora-demo");
    QString demoTotpSecret = QStringLiteral("JBSWY3DPEHPK3PXP");
    bool seedDemo = true;
    // Demo accounts have known passwords; off loopback they are served only when asked for plainly.
    bool exposeDemoAccounts = false;
    qint64 accessTokenSeconds = 900;
    qint64 refreshTokenSeconds = 30 * 24 * 3600;
    qint64 codeSeconds = 300; // sign-in challenges, e-mail codes and browser codes
    // How often what falls due (scheduled mail, automations, plan invoices) is carried out while the
    // server runs; 0: only as it starts, which is when a test lets it happen.
    qint64 dueWorkSeconds = 60;
    // Tests only: passwords hashed at a fraction of the cost, so that sign-ins are cheap. Never on
    // an address other machines can reach.
    bool cheapPasswordsForTests = false;
    // Tests only, on loopback: app codes are checked by the Unix time written in this file.
    QString appCodeClockFile;
    // Tests only, on loopback: every name, title, label, subject, note, description and message body
    // of the demo data ends in markup and an ampersand, so that a test sees where the client shows such
    // text other than as it came.
    bool markupNamesForTests = false;
    // Tests only, on loopback: the names, titles, subjects and messages of the demo data are far longer
    // than a line has room for, so that a test sees where such text widens a page.
    bool longTextsForTests = false;

    // Reads --flag value pairs, falling back to KELDORA_SERVER_* variables; throws
    // std::invalid_argument with a message for a bad value.
    static ServerOptions parse(int argc, char *argv[]);
    static QString usage();
    // Why demo data is refused on a host that other machines can reach.
    static QString demoOffLoopback(const QString &host);
};

} // namespace KeldoraServer
