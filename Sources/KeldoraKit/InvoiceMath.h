#pragma once

#include "KeldoraKit/TaxSettings.h"

#include <QList>
#include <QString>

#include <optional>

// Document totals of offers and invoices in integer cents, with quantities in thousandths of a unit
// and VAT rates in whole percent. Computed amounts round half up (floor(x + 0.5)); where two integers
// are multiplied and divided, the product is formed first and then divided in double precision.
namespace KeldoraKit::InvoiceMath {

struct LineItem {
    qint64 quantityMilli{}; // 1500 is 1.5 units
    qint64 unitPriceCents{};
    friend bool operator==(const LineItem &, const LineItem &) = default;
};

// `netCents`, `discountCents`, `taxableCents` and `taxCents` are always net figures and VAT;
// `grossCents` is the amount payable; `subtotalCents` and `docDiscountCents` are in the basis the
// prices were entered in.
struct Totals {
    qint64 netCents{};
    qint64 discountCents{};
    qint64 taxableCents{};
    qint64 taxCents{};
    qint64 grossCents{};
    qint64 subtotalCents{};
    qint64 docDiscountCents{};
    friend bool operator==(const Totals &, const Totals &) = default;
};

// The German rates, the standard rate first.
QList<qint64> taxRatePresets();
// The German small business's note: "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."
QString kleinunternehmerNote();

// A line's total: the exact product of quantity and unit price in thousandths of a cent, rounded
// half up to cents (1,5 × 19,99 € gives 29,99 €, -1,5 × 19,99 € gives -29,98 €). The totals add
// up exactly these.
qint64 lineCents(const LineItem &item);

// The totals of the lines with a document discount: `discountKind` "fixed" takes `discountValue` in
// cents (at most the subtotal), "percent" in percent (not capped, the taxable amount stays at 0 at the
// least), any other text none. A negative subtotal (a credit) takes no discount and is taxed as it is.
Totals totals(const QList<LineItem> &items, const QString &discountKind, qint64 discountValue, qint64 taxRate,
              PricingMode pricingMode);

// Whether a document of this gross total may be finalised or sent, as the server holds it: at 0 € and
// above. What corrects a bill is its cancellation invoice, which goes out whatever its total.
bool goesOut(qint64 grossCents);

qint64 netFromGross(qint64 grossCents, qint64 taxRate);
qint64 grossFromNet(qint64 netCents, qint64 taxRate);
// A price entered in one mode as the other would hold it; unchanged for equal modes or a rate
// below 1. Back and forth may move it by a cent.
qint64 convertPriceCents(qint64 cents, PricingMode from, PricingMode to, qint64 taxRate);

// What a 0 % document prints as its reason: the given note trimmed, or the small business's note
// when it is empty; none at any other rate.
std::optional<QString> zeroTaxNote(qint64 taxRate, const std::optional<QString> &taxNote);

} // namespace KeldoraKit::InvoiceMath
