/*
 * Downloads the accounting export, asks where to put it and writes it there, in that order, so no
 * file is asked for when the download fails. Failures of the download and of the writing end in an
 * alert, while cancelling the choice ends quietly.
 */
#include "AccountingExport.h"

#include "App/AppModel.h"
#include "UI/Alerts.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace Keldora::AccountingExport {

namespace {

// One chooser for the whole process, empty until installChooser sets it; while empty, `run` uses
// the file dialog.
ChooseFile &installed()
{
    static ChooseFile choose;
    return choose;
}

std::optional<QString> askForFile(const QString &proposedName, QWidget *parent)
{
    QString chosen = QFileDialog::getSaveFileName(parent, QString(), proposedName,
                                                  QStringLiteral("CSV-Dateien (*.csv)"));
    if (chosen.isEmpty())
        return std::nullopt;
    // "export" becomes "export.csv", while "export.CSV" stays as it is.
    if (!chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".csv");
    return chosen;
}

} // namespace

void installChooser(ChooseFile choose)
{
    installed() = std::move(choose);
}

std::optional<QString> save(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden (%2).")
        .arg(QFileInfo(path).fileName(), file.errorString());
}

QCoro::Task<> run(AppModel &model, QWidget *parent)
{
    // The widget may be destroyed during the download; the dialog then opens without a parent.
    const QPointer<QWidget> owner(parent);
    const std::shared_ptr<KeldoraKit::AuthClient> auth = model.auth();
    QByteArray bytes;
    try {
        auto downloading = auth->download(QStringLiteral("/api/export/rechnungen"), KeldoraKit::Config::server());
        bytes = co_await std::move(downloading);
    } catch (...) {
        UI::Alerts::show(QString(), KeldoraKit::errorMessage(std::current_exception()));
        co_return;
    }
    const QString proposed = QStringLiteral("keldora-buchhaltung.csv");
    const std::optional<QString> path = installed() ? installed()(proposed) : askForFile(proposed, owner.data());
    if (!path)
        co_return;
    if (const std::optional<QString> failure = save(*path, bytes))
        UI::Alerts::show(QString(), *failure);
}

} // namespace Keldora::AccountingExport
