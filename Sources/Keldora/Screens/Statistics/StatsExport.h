#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace Keldora::Statistics {

struct StatsModel;

// The rows of the CSV export: key figures, open invoices, words, tasks, the breakdown by the
// dimension, the sources and the lost reasons, with empty rows between the blocks.
QList<QStringList> csvRows(const StatsModel &model, const QString &dimension);
// UTF-8 with a byte-order mark; every cell in double quotes (inner quotes doubled) and joined by ";",
// rows by a line feed, none after the last. A cell a spreadsheet would run as a formula (starting
// with "=", "+", "-", "@", a tab or a carriage return) gets a leading apostrophe.
QByteArray csvBytes(const QList<QStringList> &rows);

// The period as the report prints it: the label, or for the custom period the two days joined by
// " – ".
QString reportPeriod(const QString &periodLabel, bool custom, const QDate &from, const QDate &to);
// The report's content: title, period and date line, key figures, breakdown, sources and lost reasons.
void fillReport(QTextDocument &document, const StatsModel &model, const QString &period, const QString &dimension,
                const QDate &today);
// The report as a PDF of one page, however long: 595 points of report wide, padded by 32 points on
// every side and on white, so 659 points wide and as tall as the report plus 64 points.
QByteArray reportPdf(const StatsModel &model, const QString &period, const QString &dimension, const QDate &today);

} // namespace Keldora::Statistics
