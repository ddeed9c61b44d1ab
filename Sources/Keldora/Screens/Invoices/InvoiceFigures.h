#pragma once

#include <QList>
#include <QString>

namespace Components::Schemas {
struct InvoiceDetail;
struct InvoiceItem;
} // namespace Components::Schemas

// The figures of an offer or invoice's positions card: the line texts and the totals rows, from the
// server's amounts; only line totals and the taxable amount are the kit's.
namespace Keldora::InvoiceFigures {

using Document = Components::Schemas::InvoiceDetail;

// "1,5 ×": the quantity in the German number format without trailing zeros.
QString quantityText(qint64 quantityMilli);
// The kit's line total of an item, as a price text.
QString lineTotalText(const Components::Schemas::InvoiceItem &item);
// "Einzelpreis", "Einzelpreis brutto" or "Einzelpreis netto".
QString unitPriceHelp(const Document &document);

struct Row {
    enum class Style { plain, bold, secondary, note };
    QString label;
    QString value; // empty for a note
    Style style = Style::plain;
    friend bool operator==(const Row &, const Row &) = default;
};

// The totals block, in order: "Zwischensumme", "Rabatt", "Gesamtbetrag netto", the VAT on top,
// "Gesamt" or "Gesamt brutto", the net and VAT contained in gross prices, the zero-tax note.
QList<Row> totalsRows(const Document &document);
// "Zahlbar (nach Anzahlung)" when deposits already lower the amount payable; none for a cancellation.
bool showsPayable(const Document &document);

} // namespace Keldora::InvoiceFigures
