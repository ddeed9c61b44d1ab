#include "UI/OpenerProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace Keldora::UI::OpenerProcess {

std::optional<Command> command(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    const QString address = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    if (const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdgOpen.isEmpty())
        return Command{xdgOpen, {address}};
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        return Command{gio, {QStringLiteral("open"), address}};
    return std::nullopt;
}

void run(const QUrl &url, std::function<void(bool opened)> answered)
{
    const std::optional<Command> opener = command(url);
    if (!opener) {
        answered(false);
        return;
    }
    // Owned by the application: an opener that starts a browser may end only with it.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, answered](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        answered(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answered](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash ends in `finished` too
        process->deleteLater();
        answered(false);
    });
    process->start(opener->program, opener->arguments);
}

} // namespace Keldora::UI::OpenerProcess
