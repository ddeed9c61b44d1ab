#pragma once

#include "ImportTable.h"

#include <QByteArray>
#include <QSet>

#include <exception>
#include <optional>
#include <stop_token>

namespace KeldoraKit {

// The first worksheet of an ".xlsx" spreadsheet as an ImportTable: shared strings resolved, truth
// values as "WAHR" and "FALSCH", numbers in date-formatted cells as German dates, everything else as
// stored. The package is read in memory within the import's limits (XlsxArchive), its XML parts in
// one pass each, none nested deeper than 64 elements.
namespace XLSXReader {

// The spreadsheet cannot be read.
class Failure : public std::exception {
public:
    const char *what() const noexcept override { return "unreadable spreadsheet"; }
    static QString description() { return QStringLiteral("Die Excel-Datei konnte nicht gelesen werden."); }
    friend bool operator==(const Failure &, const Failure &) { return true; }
};

// Throws Failure for a package that holds no worksheet or whose worksheet cannot be unpacked,
// ImportFailure beyond the limits, ImportCancelled once `stop` is requested.
ImportTable read(const QByteArray &data, std::stop_token stop = {});

// The shared string table of "xl/sharedStrings.xml": each item's text runs, without phonetic runs.
QList<QString> sharedStrings(const QByteArray &part, std::stop_token stop = {});
// The positions of the cell styles of "xl/styles.xml" that show dates.
QSet<qint64> dateStyles(const QByteArray &part, std::stop_token stop = {});
// The rows of a worksheet part, cells placed by their reference.
QList<QList<QString>> sheetRows(const QByteArray &part, const QList<QString> &shared, const QSet<qint64> &dateStyles,
                                std::stop_token stop = {});

// The column (from 0) of a cell reference such as "BC12"; none without leading capitals or beyond
// the widest sheet the format allows.
std::optional<qint64> column(QStringView reference);
// A serial day number (days since 30 December 1899) as "dd.MM.yyyy"; the value unchanged when it is
// no number or no day of the calendar.
QString formatSerialDate(const QString &value);
// Natural order of entry names: digit runs by value, letters without regard to case.
bool naturalLess(const QString &left, const QString &right);

} // namespace XLSXReader

} // namespace KeldoraKit
