#include "DatevBookings.h"

#include "Handlers/DepositDeductions.h"
#include "Handlers/TaxReasons.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

namespace KeldoraServer {

namespace {

using Detail = Components::Schemas::InvoiceDetail;

struct Chart {
    const char *receivables;
    const char *revenueAt19;
    const char *revenueAt7;
    const char *revenue; // without automatic tax
    const char *reverseCharge;
    const char *communityService;
    const char *notTaxable;
    const char *smallBusiness;
    const char *outputTax;
};

constexpr Chart chartSkr03{"1400", "8400", "8300", "8200", "8337", "8336", "8338", "8195", "1770"};
constexpr Chart chartSkr04{"1200", "4400", "4300", "4200", "4337", "4336", "4338", "4185", "3800"};

// How one rate with its tax note is booked.
struct Treatment {
    QString account;
    bool taxWrittenOut = false; // the tax goes to the output tax account as a booking of its own
    QString text;
};

Treatment treatment(const Chart &chart, qint64 rate, const QString &note)
{
    if (rate == 19)
        return {QString::fromLatin1(chart.revenueAt19)};
    if (rate == 7)
        return {QString::fromLatin1(chart.revenueAt7)};
    if (rate != 0)
        return {QString::fromLatin1(chart.revenue), true, QStringLiteral("USt %1 % manuell prüfen").arg(rate)};
    switch (taxReasonOf(note)) {
    case TaxReason::reverseCharge: return {QString::fromLatin1(chart.reverseCharge)};
    case TaxReason::communityService: return {QString::fromLatin1(chart.communityService)};
    case TaxReason::notTaxable: return {QString::fromLatin1(chart.notTaxable)};
    case TaxReason::smallBusiness: return {QString::fromLatin1(chart.smallBusiness)};
    case TaxReason::none: break;
    }
    return {QString::fromLatin1(chart.revenue), false, QStringLiteral("0 % ohne erkannten Steuergrund")};
}

// One part of what a document books: the document's own amounts, or a deposit it takes off.
struct Part {
    qint64 rate = 0;
    qint64 netCents = 0;
    qint64 taxCents = 0;
    qint64 grossCents = 0;
    QString label;
};

QList<Part> partsOf(const Detail &bill)
{
    QList<Part> parts{{bill.taxRate, bill.netCents - bill.discountCents, bill.taxCents, bill.grossCents, QString()}};
    for (const DeductedDeposit &deposit : deductedDeposits(bill))
        parts.append({deposit.taxRate, -deposit.netCents, -deposit.taxCents, -deposit.grossCents,
                      QStringLiteral("Anzahlung %1").arg(deposit.number)});
    return parts;
}

QString joined(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : second.isEmpty() ? first : first + QStringLiteral(", ") + second;
}

} // namespace

QList<DatevBooking> datevBookings(const Detail &bill, bool skr04)
{
    const Chart &chart = skr04 ? chartSkr04 : chartSkr03;
    QList<DatevBooking> bookings;
    for (const Part &part : partsOf(bill)) {
        const Treatment booked = treatment(chart, part.rate, bill.taxNote.value_or(QString()));
        const QString text = joined(booked.text, part.label);
        if (!booked.taxWrittenOut) {
            if (part.grossCents != 0)
                bookings.append({part.grossCents, booked.account, text});
            continue;
        }
        if (part.netCents != 0)
            bookings.append({part.netCents, booked.account, text});
        if (part.taxCents != 0)
            bookings.append({part.taxCents, QString::fromLatin1(chart.outputTax), text});
    }
    return bookings;
}

QString receivablesAccount(bool skr04)
{
    return QString::fromLatin1(skr04 ? chartSkr04.receivables : chartSkr03.receivables);
}

} // namespace KeldoraServer
