#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace Keldora {

// The server's exports that the DATEV and the import and export panes save: the path with its
// query and the file name the save panel proposes.
struct ServerExportRequest {
    QString path;
    QString proposedName;
};

namespace DataExports {

// The start of a new pane's range: one calendar month before `today` (31 March gives the last day of
// February), but not before the first day of its year, since a booking batch holds one fiscal year.
QDate rangeStart(const QDate &today);
// The DATEV booking batch ("EXTF_Buchungsstapel_<from>_<to>.csv") and the accounting CSV
// ("keldora-buchhaltung.csv") of the days `from` to `to`, as chosen.
ServerExportRequest datevBatch(const QDate &from, const QDate &to);
ServerExportRequest accountingCsv(const QDate &from, const QDate &to);
// The whole workspace as a spreadsheet, "keldora-export.xlsx".
ServerExportRequest workspace();

// The "Sachkontenlänge" as sent: a decimal integer with an optional sign, held to 4 to 8; none for
// text that is no such number (blanks included).
std::optional<qint64> ledgerLength(const QString &text);

} // namespace DataExports

} // namespace Keldora
