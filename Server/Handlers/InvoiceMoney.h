#pragma once

#include <QList>
#include <QString>

namespace KeldoraServer {

// Money of offers and invoices: integer cents, quantities in thousandths, tax rates in whole
// percent, every rounding to the nearest cent with halves rounded up.

// The largest amount in cents and the largest quantity in thousandths the server takes, either sign:
// 10^12, far beyond any real document and far enough from the 64-bit ends that no total overflows.
inline constexpr qint64 amountBound = 1'000'000'000'000;

// Refuses, with "<what> liegt außerhalb des erlaubten Bereichs.", a value beyond ±amountBound.
void requireWithinBounds(qint64 value, const QString &what);
// Refuses a line whose total (quantity × unit price) lies beyond ±amountBound cents.
void requireLineWithinBounds(qint64 quantityMilli, qint64 unitPriceCents);

// `numerator / denominator` rounded half up (towards the larger value), for any signs of the
// numerator and a positive denominator.
qint64 roundedDivision(qint64 numerator, qint64 denominator);

qint64 netFromGross(qint64 grossCents, qint64 taxRate);
qint64 grossFromNet(qint64 netCents, qint64 taxRate);

struct LineAmount {
    qint64 quantityMilli = 0;
    qint64 unitPriceCents = 0;
};

struct DocumentTotals {
    qint64 netCents = 0;
    qint64 discountCents = 0;
    qint64 taxableCents = 0;
    qint64 taxCents = 0;
    qint64 grossCents = 0;
    qint64 subtotalCents = 0;
    qint64 docDiscountCents = 0;
};

// The totals of a document's lines, its discount ("none", "fixed" in cents, "percent" in whole
// percent) and its tax. With "brutto" prices the lines are gross amounts and the net is taken out of
// them; with "netto" (and always with the rate 0) the tax is added on top. A discount applies only to
// a positive subtotal; a negative one (a credit) gives a negative net, tax and gross that agree.
DocumentTotals documentTotals(const QList<LineAmount> &lines, const QString &discountKind, qint64 discountValue,
                              qint64 taxRate, const QString &pricingMode);

// Refuses a document whose sum of lines, net or gross lies beyond ±amountBound cents: every figure of
// it, and every sum a deposit, a payment or a report takes of it, stays exact in cents.
void requireTotalsWithinBounds(const DocumentTotals &totals);

// "1.234,56 €"
QString euroText(qint64 cents);

} // namespace KeldoraServer
