#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Keldora {

class SessionContext;

// The accounting export: the server's CSV of the studio's invoices, saved byte for byte where the
// user chooses.
namespace AccountingExport {

// The save panel behind a seam: the application asks with a file dialog, tests install an answer.
// The answer is the chosen file, none when cancelled.
using ChooseFile = std::function<std::optional<QString>(const QString &proposedName)>;
void installChooser(ChooseFile choose);

// Downloads "api/export/rechnungen" with the signed-in session, then asks where to save it, proposing
// "keldora-buchhaltung.csv". A failed download or write shows an alert; cancelling writes nothing.
QCoro::Task<> run(SessionContext &model, QWidget *parent);

// Asks where to save first, proposing `proposedName`, then downloads the server-relative `path` (a
// "?" starts its query) with the signed-in session and saves it byte for byte. Cancelling sends
// nothing, and so does a place chosen after the session that asked ended; a failed download or write
// shows an alert and leaves an existing file as it was.
QCoro::Task<> saveDownload(SessionContext &model, QString path, QString proposedName, QWidget *parent);

// Opens the PDF of the record named `title` at `address` in the desktop's viewer; where none opens
// it, the notice names the record and offers "Speichern …", which saves the server-relative `path`
// under the record's name.
void openPdfOrSave(SessionContext &model, const QUrl &address, const QString &path, const QString &title);

} // namespace AccountingExport

} // namespace Keldora
