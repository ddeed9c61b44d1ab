#pragma once

#include <QString>

// Numbers a sheet reads from what the user typed (German or plain decimals, as the invoice math
// reads them). A text that is no number fails the save with "„<text>“ ist keine Zahl (<field>)."
// instead of counting as 0.
namespace Keldora::GermanNumber {

double require(const QString &text, const QString &field);
// Euros in whole cents, halves away from zero; an amount beyond 64 bits is refused as well.
qint64 requireCents(const QString &euroText, const QString &field);
// The number cut to a whole one toward zero (2,7 gives 2, -2,7 gives -2).
qint64 requireWhole(const QString &text, const QString &field);

} // namespace Keldora::GermanNumber
