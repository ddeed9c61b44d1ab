#pragma once

#include <QString>

#include <optional>

// Numbers typed as German or plain decimal text, and euro amounts kept as integer cents.
namespace Keldora::GermanNumber {

// Reads "1.234,5", "1234.5", "-14", "−14" (the typographic minus too): blanks are dropped; with a
// comma, full stops are thousands marks and the comma is the decimal mark. An empty text is 0.
// Anything else that does not read as a finite number gives none.
std::optional<double> read(const QString &text);

// Euros typed as text, in whole cents rounded half away from zero; none when the text is no
// number or the amount does not fit.
std::optional<qint64> cents(const QString &euroText);

// Cents as editable euro text: two decimals, a decimal comma, no thousands marks ("2400,00").
QString centsText(qint64 cents);

// Fails the save with "„<text>“ ist keine Zahl (<field>)." when `text` does not read as a number;
// otherwise its value.
double require(const QString &text, const QString &field);
qint64 requireCents(const QString &euroText, const QString &field);
// The number cut to a whole one toward zero (2,7 gives 2, -2,7 gives -2).
qint64 requireWhole(const QString &text, const QString &field);

} // namespace Keldora::GermanNumber
