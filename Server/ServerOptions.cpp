#include "ServerOptions.h"

#include "AllowedHosts.h"

#include <QHash>

#include <algorithm>

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace KeldoraServer {

namespace {

struct Option {
    const char *flag;
    const char *environment;
    bool takesValue = true;
};

const Option options[] = {
    {"--host", "KELDORA_SERVER_HOST"},
    {"--port", "KELDORA_SERVER_PORT"},
    {"--db", "KELDORA_SERVER_DB"},
    {"--log", "KELDORA_SERVER_LOG"},
    {"--min-version", "KELDORA_SERVER_MIN_VERSION"},
    {"--demo-password", "KELDORA_DEMO_PASSWORD"},
    {"--demo-totp-secret", "KELDORA_DEMO_TOTP_SECRET"},
    {"--no-demo", "KELDORA_SERVER_NO_DEMO", false},
    {"--expose-demo-accounts", "KELDORA_SERVER_EXPOSE_DEMO_ACCOUNTS", false},
    {"--access-token-seconds", "KELDORA_SERVER_ACCESS_TOKEN_SECONDS"},
    {"--code-seconds", "KELDORA_SERVER_CODE_SECONDS"},
    {"--due-work-seconds", "KELDORA_SERVER_DUE_WORK_SECONDS"},
    {"--cheap-passwords-for-tests", "KELDORA_SERVER_CHEAP_PASSWORDS_FOR_TESTS", false},
    {"--app-code-clock-for-tests", "KELDORA_SERVER_APP_CODE_CLOCK_FOR_TESTS"},
    {"--markup-names-for-tests", "KELDORA_SERVER_MARKUP_NAMES_FOR_TESTS", false},
    {"--long-texts-for-tests", "KELDORA_SERVER_LONG_TEXTS_FOR_TESTS", false},
};

qint64 number(const QString &flag, const QString &text, qint64 minimum)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < minimum)
        throw std::invalid_argument(QStringLiteral("%1: not a valid number: %2").arg(flag, text).toStdString());
    return value;
}

} // namespace

ServerOptions ServerOptions::parse(int argc, char *argv[])
{
    QHash<QString, QString> values;
    for (const Option &option : options) {
        if (const char *value = std::getenv(option.environment))
            values.insert(QString::fromLatin1(option.flag), QString::fromLocal8Bit(value));
    }
    for (int i = 1; i < argc; ++i) {
        const QString flag = QString::fromLocal8Bit(argv[i]);
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const Option &option) { return flag == QLatin1String(option.flag); });
        if (option == std::end(options) || (option->takesValue && i + 1 >= argc))
            throw std::invalid_argument(QStringLiteral("unknown or incomplete option: %1").arg(flag).toStdString());
        values.insert(flag, option->takesValue ? QString::fromLocal8Bit(argv[++i]) : QStringLiteral("1"));
    }

    ServerOptions result;
    result.host = values.value(QStringLiteral("--host"), result.host);
    result.port = int(number(QStringLiteral("--port"), values.value(QStringLiteral("--port"), QStringLiteral("0")), 0));
    result.databasePath = values.value(QStringLiteral("--db"));
    result.logPath = values.value(QStringLiteral("--log"));
    result.minimumVersion = values.value(QStringLiteral("--min-version"));
    result.demoPassword = values.value(QStringLiteral("--demo-password"), result.demoPassword);
    result.demoTotpSecret = values.value(QStringLiteral("--demo-totp-secret"), result.demoTotpSecret);
    result.seedDemo = !values.contains(QStringLiteral("--no-demo"));
    result.exposeDemoAccounts = values.contains(QStringLiteral("--expose-demo-accounts"));
    if (values.contains(QStringLiteral("--access-token-seconds")))
        result.accessTokenSeconds =
            number(QStringLiteral("--access-token-seconds"), values.value(QStringLiteral("--access-token-seconds")), 1);
    if (values.contains(QStringLiteral("--code-seconds")))
        result.codeSeconds =
            number(QStringLiteral("--code-seconds"), values.value(QStringLiteral("--code-seconds")), 0);
    if (values.contains(QStringLiteral("--due-work-seconds")))
        result.dueWorkSeconds =
            number(QStringLiteral("--due-work-seconds"), values.value(QStringLiteral("--due-work-seconds")), 0);
    result.cheapPasswordsForTests = values.contains(QStringLiteral("--cheap-passwords-for-tests"));
    result.appCodeClockFile = values.value(QStringLiteral("--app-code-clock-for-tests"));
    result.markupNamesForTests = values.contains(QStringLiteral("--markup-names-for-tests"));
    result.longTextsForTests = values.contains(QStringLiteral("--long-texts-for-tests"));
    if (result.seedDemo && !result.exposeDemoAccounts && !isLoopbackHost(result.host))
        throw std::invalid_argument(demoOffLoopback(result.host).toStdString());
    if (result.cheapPasswordsForTests && !isLoopbackHost(result.host))
        throw std::invalid_argument(
            QStringLiteral("%1 is not a loopback address: --cheap-passwords-for-tests would make "
                           "the passwords stored here easy to guess.")
                .arg(result.host)
                .toStdString());
    if (!result.appCodeClockFile.isEmpty() && !isLoopbackHost(result.host))
        throw std::invalid_argument(QStringLiteral("%1 is not a loopback address: --app-code-clock-for-tests would let "
                                                   "whoever writes the file choose which app codes count.")
                                        .arg(result.host)
                                        .toStdString());
    for (const auto &[forTests, flag] : {std::pair{result.markupNamesForTests, "--markup-names-for-tests"},
                                         std::pair{result.longTextsForTests, "--long-texts-for-tests"}}) {
        if (forTests && !isLoopbackHost(result.host))
            throw std::invalid_argument(QStringLiteral("%1 is not a loopback address: %2 is for tests.")
                                            .arg(result.host, QString::fromLatin1(flag))
                                            .toStdString());
    }
    return result;
}

QString ServerOptions::demoOffLoopback(const QString &host)
{
    return QStringLiteral("%1 is not a loopback address, and the demo accounts have known passwords (one of them a "
                          "platform super admin). Give --no-demo on a fresh database, or --expose-demo-accounts if "
                          "everyone who can reach %1 may use them.")
        .arg(host);
}

QString ServerOptions::usage()
{
    return QStringLiteral(
        "keldora-server: a local stand-in of the Keldora service for the demo and the tests.\n"
        "\n"
        "On by default: demo data, whose accounts have known passwords (one of them a platform super admin),\n"
        "and the browser sign-in page that signs them in; both only on a loopback address, so that only\n"
        "this machine reaches them. Requests are answered only under the names of the address served\n"
        "(a web page cannot reach the server through a name of its own). Request bodies are limited\n"
        "(uploads 50 MiB, RPC 1 MiB, sign-in 16 KiB), and one larger than 16 KiB is read only for a\n"
        "valid token. Sign-in is throttled: 10 failures per\n"
        "account and 30 per address in 15 minutes, 10 codes by mail per account. The database and the log are readable "
        "by\n"
        "their owner only, and the log never holds a token or a code: a mail (a sign-in code, say) goes\n"
        "to the outbox table of the database, and the log says only that it went out.\n"
        "\n"
        "  --host ADDRESS              address to listen on (127.0.0.1); with demo data only a loopback one\n"
        "  --port N                    port; 0 picks a free one and prints it (0)\n"
        "  --db FILE                   SQLite database; a temporary one when not given\n"
        "  --log FILE                  append the log to FILE instead of writing it to standard output\n"
        "  --min-version VERSION       minimum client version to announce (none)\n"
        "  --demo-password TEXT        password of every demo account (keldora-demo)\n"
        "  --demo-totp-secret BASE32   second-factor secret of the demo owner (JBSWY3DPEHPK3PXP)\n"
        "  --no-demo                   start without demo data and without the browser sign-in page\n"
        "  --expose-demo-accounts      serve demo data on an address other machines can reach:\n"
        "                              anyone there can sign in with the demo passwords\n"
        "  --access-token-seconds N    lifetime of access tokens (900)\n"
        "  --code-seconds N            lifetime of sign-in challenges and codes (300; 0 lets none be used)\n"
        "  --due-work-seconds N        how often scheduled mail, waiting automations and due plan invoices\n"
        "                              are carried out, besides as the server starts (60; 0: only then)\n"
        "  --cheap-passwords-for-tests hash passwords at a fraction of the cost, for tests on a loopback\n"
        "                              address only: such hashes are easy to guess\n"
        "  --app-code-clock-for-tests FILE  check authenticator codes by the Unix time written in FILE\n"
        "                              (the system's while FILE holds none), for tests on a loopback address only\n"
        "  --markup-names-for-tests    every name, title, label, subject, note, description and message body of\n"
        "                              the demo data ends in markup and an ampersand, for tests on a loopback\n"
        "                              address only\n"
        "  --long-texts-for-tests      the names, titles, subjects and messages of the demo data are far\n"
        "                              longer than a line has room for, for tests on a loopback address only\n"
        "Each option can also be set as KELDORA_SERVER_HOST, KELDORA_SERVER_PORT, ... "
        "(KELDORA_DEMO_PASSWORD, KELDORA_DEMO_TOTP_SECRET).\n");
}

} // namespace KeldoraServer
