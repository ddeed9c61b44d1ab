#pragma once

#include <QString>

#include <optional>

// What the user types for amounts and quantities, and the text to edit them in. A text reads as a
// number in German or plain form: blanks (U+0020, and the no-break U+00A0 and U+202F that formatted
// amounts carry) and one leading or trailing "€" are dropped. A
// full stop is a thousands mark where it groups the whole part into threes after one to three leading
// digits that do not start with 0 ("1.500", "1.234.567,89"); with a comma, any other full stop in the
// whole part makes the text no number; without one, a point is the decimal mark ("1.5", "12.34"). The
// rest must be a C-locale decimal number (sign, digits, at most one point, an exponent); a leading
// typographic minus counts as a minus. An empty text is 0.
namespace KeldoraKit::InvoiceMath {

// The number, or none when the text is none or not finite. Sheets refuse such a text with a message.
std::optional<double> read(const QString &text);
// The number, 0 for a text that is none.
double parse(const QString &text);

// Euros typed as text in whole cents, and a quantity in thousandths, each to the nearest whole
// number with halves away from zero; none when the text is no number or the result does not fit.
std::optional<qint64> readCents(const QString &euroText);
std::optional<qint64> readMilli(const QString &text);
// The same with 0 for what is none.
qint64 cents(const QString &euroText);
qint64 milli(const QString &text);

// Cents as editable euro text: two decimals, a decimal comma, no thousands marks ("1234567,89",
// "-0,05").
QString centsText(qint64 cents);
// Cents as euro text for reading, grouped in thousands with full stops, which reads back the same
// ("1.298,27", "-0,05").
QString groupedCentsText(qint64 cents);
// Thousandths as editable text: whole numbers without decimals ("2"), else the shortest decimals
// that read back the same, with a comma ("1,5", "0,333").
QString milliText(qint64 milli);

} // namespace KeldoraKit::InvoiceMath
