#include "Desktop.h"

#include "UI/Alerts.h"
#include "UI/Clipboard.h"
#include "UI/OpenerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace Keldora::UI {

namespace {

Desktop::Open &installedOpener()
{
    static Desktop::Open open;
    return open;
}

Desktop::Instead copying(QString message, QString informative, QString button, QString text)
{
    return {std::move(message), std::move(informative), std::move(button),
            [text = std::move(text)] { copyText(text); }};
}

Desktop::Instead linkNotice(QString message, const QUrl &url)
{
    return copying(std::move(message),
                   QStringLiteral("Auf diesem Rechner lässt sich kein Programm starten, das ihn öffnet. Du kannst den "
                                  "Link kopieren und in deinem Browser öffnen."),
                   QStringLiteral("Link kopieren"), url.toString());
}

// Asks from the event loop, over the window active then, never inside the handler of the control that
// handed the address over: a reload may replace that control while the question waits. The desktop's
// answer may come after the window that handed the address over has closed; the question still shows.
void offer(Desktop::Instead instead)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [instead = std::move(instead)] {
        if (Alerts::confirm(instead.message, instead.informative, instead.button))
            instead.act();
    });
}

} // namespace

void Desktop::openOrOffer(const QUrl &url, Instead instead)
{
    const auto answered = [instead = std::move(instead)](bool opened) {
        if (!opened)
            offer(instead);
    };
    if (installedOpener())
        answered(installedOpener()(url));
    else
        OpenerProcess::run(url, answered);
}

void Desktop::open(const QUrl &url)
{
    openOrOffer(url, insteadOf(url));
}

bool Desktop::start(const QUrl &url)
{
    open(url);
    return true;
}

Desktop::Instead Desktop::insteadOf(const QUrl &url)
{
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        if (file.isDir())
            return copying(
                QStringLiteral("Der Ordner kann nicht gezeigt werden"),
                QStringLiteral("Auf diesem Rechner ist kein Dateimanager eingerichtet. Der Ordner liegt unter „%1“.")
                    .arg(QDir::toNativeSeparators(file.filePath())),
                QStringLiteral("Pfad kopieren"), QDir::toNativeSeparators(file.filePath()));
        return {
            QStringLiteral("„%1“ kann nicht geöffnet werden").arg(file.fileName()),
            QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das die Datei öffnet. Du kannst ihren "
                           "Ordner zeigen und sie von dort mit einem anderen Programm öffnen."),
            QStringLiteral("Ordner zeigen"), [folder = QUrl::fromLocalFile(file.absolutePath())] { open(folder); }};
    }
    if (url.scheme() == u"tel")
        return copying(
            QStringLiteral("Die Nummer kann nicht angerufen werden"),
            QStringLiteral("Auf diesem Rechner ist kein Programm für Anrufe eingerichtet. Du kannst die Nummer "
                           "kopieren."),
            QStringLiteral("Nummer kopieren"), url.path());
    if (url.scheme() == u"mailto")
        return copying(
            QStringLiteral("Die Adresse kann nicht geöffnet werden"),
            QStringLiteral("Auf diesem Rechner ist kein Mailprogramm eingerichtet. Du kannst die Adresse kopieren."),
            QStringLiteral("Adresse kopieren"), url.path());
    return linkNotice(QStringLiteral("Der Link kann nicht geöffnet werden"), url);
}

void Desktop::openLinkOf(const QUrl &url, const QString &record)
{
    openOrOffer(url, insteadOfLinkOf(url, record));
}

Desktop::Instead Desktop::insteadOfLinkOf(const QUrl &url, const QString &record)
{
    return linkNotice(QStringLiteral("Der Link %1 kann nicht geöffnet werden").arg(record), url);
}

QString Desktop::linkTo(const QString &name, const QString &kind)
{
    const QString quoted = QStringLiteral("„%1“").arg(name);
    return kind.isEmpty() ? QStringLiteral("zu ") + quoted : QStringLiteral("zum %1 %2").arg(kind, quoted);
}

void Desktop::showSaved(const QString &path)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    openOrOffer(
        QUrl::fromLocalFile(file.absolutePath()),
        copying(QStringLiteral("„%1“ ist gespeichert").arg(file.fileName()),
                QStringLiteral("Die Datei liegt unter „%1“; ihr Ordner lässt sich auf diesem Rechner nicht zeigen.")
                    .arg(shown),
                QStringLiteral("Pfad kopieren"), shown));
}

void Desktop::install(Open open)
{
    installedOpener() = std::move(open);
}

} // namespace Keldora::UI
