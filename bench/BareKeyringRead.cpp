// The second yardstick of the start-up benchmark: a process that loads nothing but Qt Core and the
// keyring library and reads the entries named on its command line (service, then keys), all at once,
// as the program reads its stored session. It prints a line once every read answered. The program
// cannot show its signed-in main view before its own read answered, so this time bounds its start
// from below.
#include <QCoreApplication>

#include <qt6keychain/keychain.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: BareKeyringRead <service> <key>...\n", stderr);
        return 2;
    }
    qsizetype unanswered = arguments.size() - 2;
    for (const QString &key : arguments.mid(2)) {
        auto *job = new QKeychain::ReadPasswordJob(arguments.at(1), &app);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, &app, [&unanswered] {
            if (--unanswered == 0) {
                std::puts("keyring read");
                std::fflush(stdout);
                QCoreApplication::quit();
            }
        });
        job->start();
    }
    return app.exec();
}
