#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace KeldoraServer {

// One data row of an imported table, read through the mapping of target fields to column positions.
class ImportRow {
public:
    ImportRow(const QList<QString> &cells, const QMap<QString, qint64> &mapping)
        : m_cells(cells)
        , m_mapping(mapping)
    {
    }

    // The cell of a target without blanks at its ends; nothing when the target is not mapped (or
    // mapped to -1), the row has no such column, or the cell is blank.
    std::optional<QString> value(const QString &target) const;

private:
    const QList<QString> &m_cells;
    const QMap<QString, qint64> &m_mapping;
};

// An amount as tables write it ("1.234,56 €", "1234.56", "EUR 2.900") in cents; nothing for any other text,
// nor for one with more decimals than cents hold.
std::optional<qint64> parsedCents(const QString &text);
// Whether the amount is written with more than two decimals: a decimal comma that more than two digits
// follow ("12,345", "0,125", "1.234,567"), or a decimal point after a thousands comma ("1,234.567").
// Read as thousands it would be a thousand times the price meant, so it is read as nothing.
bool hasMoreThanCents(const QString &text);
// A comma-separated list without blanks and empty entries.
QList<QString> parsedList(const QString &text);
// "ja", "yes", "x", "1", "true" and their opposites; nothing for any other text.
std::optional<bool> parsedYesNo(const QString &text);

} // namespace KeldoraServer
