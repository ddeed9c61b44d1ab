/*
 * Fetches files from the server and writes them where the user chooses, sharing one chooser, one
 * download and one save step. run() downloads before it asks for a place, while saveDownload()
 * asks first and requests nothing if cancelled. openPdfOrSave() hands a PDF to the desktop and
 * falls back to saveDownload(). Failures are reported inside the shared steps, so callers just
 * stop when they get none.
 */
#include "AccountingExport.h"

#include "ApplicationModel/SessionContext.h"
#include "UI/Alerts.h"
#include "UI/ChosenFile.h"
#include "UI/Desktop.h"
#include "UI/SheetHost.h"
#include "UI/WaitingFileDialog.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/SafeFiles.h"

#include <QFileInfo>
#include <QPointer>

namespace Keldora::AccountingExport {

namespace {

// The one slot for an installed chooser, created on first use. While it is empty, chooseFile()
// shows the real dialog.
ChooseFile &installed()
{
    static ChooseFile choose;
    return choose;
}

std::optional<QString> askForFile(const QString &proposedName, QWidget *parent)
{
    const QString suffix = QFileInfo(proposedName).suffix().toLower();
    const QString filter = suffix == u"xlsx" ? QStringLiteral("Excel-Dateien (*.xlsx)")
        : suffix == u"pdf"                   ? QStringLiteral("PDF-Dateien (*.pdf)")
                                             : QStringLiteral("CSV-Dateien (*.csv)");
    QString chosen = UI::chosenFileToSave(parent, QString(), proposedName, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    // Appends the proposed ending if the chosen name lacks it, ignoring case: for "pdf",
    // "Rechnung" becomes "Rechnung.pdf" and "Rechnung.PDF" stays. A proposed name without an
    // ending adds nothing and gets the CSV filter.
    if (!suffix.isEmpty() && !chosen.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        chosen += u'.' + suffix;
    return chosen;
}

// An installed chooser's answer is used as it is: no ending is added and the parent is ignored.
std::optional<QString> chooseFile(const QString &proposedName, QWidget *parent)
{
    return installed() ? installed()(proposedName) : askForFile(proposedName, parent);
}

QCoro::Task<std::optional<QByteArray>> downloaded(SessionContext &model, QString path)
{
    // The shared pointer keeps the client alive until the download ends, and the model is not
    // touched after the wait.
    const std::shared_ptr<KeldoraKit::AuthClient> auth = model.auth();
    try {
        auto downloading = auth->download(std::move(path), KeldoraKit::Config::server());
        co_return co_await std::move(downloading);
    } catch (...) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
        co_return std::nullopt;
    }
}

void saveOrAlert(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> failure = UI::saveChosenFile(path, bytes))
        UI::Alerts::refuse(*failure);
}

} // namespace

void installChooser(ChooseFile choose)
{
    installed() = std::move(choose);
}

QCoro::Task<> run(SessionContext &model, QWidget *parent)
{
    // The parent may close during the download; the dialog then opens without one.
    const QPointer<QWidget> owner(parent);
    const std::optional<QByteArray> bytes = co_await downloaded(model, QStringLiteral("/api/export/rechnungen"));
    if (!bytes)
        co_return;
    if (const std::optional<QString> path = chooseFile(QStringLiteral("keldora-buchhaltung.csv"), owner.data()))
        saveOrAlert(*path, *bytes);
}

QCoro::Task<> saveDownload(SessionContext &model, QString path, QString proposedName, QWidget *parent)
{
    // Events go on while the dialog is open, so the user may sign out or change. Comparing the
    // session number keeps the request from going out under a session other than the one that
    // asked.
    const quint64 session = model.session();
    const std::optional<QString> file = chooseFile(proposedName, parent);
    if (!file || model.session() != session)
        co_return;
    if (const std::optional<QByteArray> bytes = co_await downloaded(model, std::move(path)))
        saveOrAlert(*file, *bytes);
}

void openPdfOrSave(SessionContext &model, const QUrl &address, const QString &path, const QString &title)
{
    QString name = title;
    // Slashes become dashes before the name is made safe, so "2024/07" is proposed as
    // "2024-07.pdf"; the notice still shows the title unchanged.
    name.replace(u'/', u'-');
    UI::Desktop::openOrOffer(
        address,
        {.message = QStringLiteral("Das PDF von „%1“ kann nicht geöffnet werden").arg(title),
         .informative = QStringLiteral("Auf diesem Rechner lässt sich kein Programm starten, das es "
                                       "zeigt. Du kannst die Datei stattdessen speichern und mit "
                                       "einem anderen Programm öffnen."),
         .button = QStringLiteral("Speichern …"),
         .act = [&model, path, proposed = KeldoraKit::SafeFiles::safeName(name + QStringLiteral(".pdf"))] {
             saveDownload(model, path, proposed, UI::promptParent());
         }});
}

} // namespace Keldora::AccountingExport
