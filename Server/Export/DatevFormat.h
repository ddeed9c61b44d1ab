#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace KeldoraServer {

// The DATEV booking batch ("EXTF", format category 21 "Buchungsstapel") in the format version its
// header declares: a header line, a line of column names, then one line per booking, every line with
// as many fields as the column names. Text fields stand in quotation marks (a quotation mark within
// doubled), numbers and empty fields without; fields are separated by semicolons, lines end in CRLF.

inline constexpr int datevFormatVersion = 13;

// The columns of a booking line of that version, in their order.
const QStringList &datevBookingColumns();

// What the header line states of a batch.
struct DatevBatchHeader {
    QString consultant; // Beraternummer
    QString client; // Mandantennummer
    QDate fiscalYearStart; // WJ-Beginn
    qint64 accountLength = 4; // Sachkontenlänge
    QDate from;
    QDate to;
    bool fixed = false; // Festschreibung
    bool skr04 = false;
};

// The header line and the line of column names, each with its CRLF.
QString datevBatchStart(const DatevBatchHeader &header);

// One booking line: every column empty but those set, written in the order of the columns.
class DatevLine {
public:
    DatevLine();

    // A number, written as it is; a column the version does not have is a fault of the caller.
    DatevLine &number(const char *column, const QString &value);
    // A text, in quotation marks.
    DatevLine &text(const char *column, const QString &value);

    // The line with its CRLF.
    QString written() const;

private:
    qsizetype place(const char *column) const;

    QStringList m_fields;
};

// An amount of a booking line: positive, a decimal comma, no thousands marks ("1234,56").
QString datevAmount(qint64 cents);

// An account of a chart written with the batch's account length: the chart's four digits followed by
// zeros ("8400" at length 6 is "840000").
QString datevAccount(const QString &account, qint64 length);

} // namespace KeldoraServer
