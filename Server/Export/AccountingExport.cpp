#include "AccountingExport.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Export/DatevBookings.h"
#include "Export/DatevFormat.h"
#include "Export/DatevText.h"
#include "Export/ExportCells.h"
#include "Handlers/BookedAmounts.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"

#include <QStringEncoder>

namespace KeldoraServer {

namespace {

using Detail = Components::Schemas::InvoiceDetail;

QString field(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// 1234,56 without thousands marks.
QString amount(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2,%3").arg(sign).arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString line(const QStringList &fields)
{
    QStringList written;
    for (const QString &text : fields)
        written.append(field(text));
    return written.join(u';') + QStringLiteral("\r\n");
}

// The finalised invoices of a period, the oldest first, each with what it books.
struct Bill {
    Detail detail;
    BookedAmounts booked;
};

QList<Bill> finalisedBills(Database &db, qint64 tenantId, const ExportPeriod &period)
{
    const QList<Detail> all = readInvoices(db, tenantId, QStringLiteral("rechnung"));
    const QHash<qint64, BookedAmounts> booked = bookedAmounts(all);
    QList<Bill> bills;
    for (const Detail &bill : all) {
        const QDate issued = bill.issueDate.toUTC().date();
        if (bill.number.isEmpty() || (period.from && issued < *period.from) || (period.to && issued > *period.to))
            continue;
        bills.prepend({bill, booked.value(bill.id)});
    }
    return bills;
}

} // namespace

QByteArray invoiceListCsv(Database &db, qint64 tenantId, const ExportPeriod &period)
{
    QString csv = line(
        {QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnungsdatum"), QStringLiteral("Leistungsdatum"),
         QStringLiteral("Fällig am"), QStringLiteral("Art"), QStringLiteral("Status"), QStringLiteral("Kunde"),
         QStringLiteral("Anschrift Kunde"), QStringLiteral("USt-IdNr. Kunde"), QStringLiteral("Projekt"),
         QStringLiteral("Netto"), QStringLiteral("USt-Satz"), QStringLiteral("USt"), QStringLiteral("Brutto"),
         QStringLiteral("Zu zahlen"), QStringLiteral("Bezahlt"), QStringLiteral("Offen"), QStringLiteral("Storno zu")});
    const auto dayOf = [](const std::optional<QDateTime> &instant) {
        return instant ? instant->toUTC().date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    for (const auto &[bill, booked] : finalisedBills(db, tenantId, period)) {
        csv += line({bill.number, dayOf(bill.issueDate), dayOf(bill.serviceDate), dayOf(bill.dueDate),
                     KeldoraAPI::rawValue(bill.kind), documentStatus(bill), spreadsheetText(recipientName(bill)),
                     spreadsheetText(bill.billingAddress.value_or(QString())),
                     spreadsheetText(bill.customerVatId.value_or(QString())),
                     spreadsheetText(bill.project ? bill.project->title : QString()), amount(booked.netCents),
                     QString::number(bill.taxRate), amount(booked.taxCents), amount(booked.grossCents),
                     amount(bill.payableCents), amount(bill.paidCents), amount(openCents(bill)),
                     bill.stornoOfNumber.value_or(QString())});
    }
    return "\xEF\xBB\xBF" + csv.toUtf8();
}

QByteArray datevBookingsCsv(Database &db, qint64 tenantId, const ExportPeriod &period)
{
    const auto settings = workspaceSettings(db, tenantId);
    const bool skr04 = settings
        && settings->integrations.datev.skr == std::decay_t<decltype(settings->integrations.datev)>::SkrPayload::_04;
    const QDate from = period.from.value_or(QDate(studioToday().year(), 1, 1));
    const QDate to = period.to.value_or(studioToday());
    // Where one end is left open, its default is what the other passes: the fault is the day given.
    if (from > to)
        throw ApiFailure::validation(
            period.from
                ? QStringLiteral("Der Beginn %1 liegt nach dem heutigen Tag (%2), bis zu dem ein Stapel ohne "
                                 "Ende reicht. Bitte auch ein Ende angeben.")
                      .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy")))
                : QStringLiteral("Das Ende %1 liegt vor dem %2, mit dem ein Stapel ohne Beginn beginnt. Bitte "
                                 "auch einen Beginn angeben.")
                      .arg(to.toString(QStringLiteral("dd.MM.yyyy")), from.toString(QStringLiteral("dd.MM.yyyy"))));
    // Belegdatum names day and month only: the header's fiscal year gives every line its year.
    if (from.year() != to.year())
        throw ApiFailure::validation(
            QStringLiteral("Ein Buchungsstapel umfasst höchstens ein Wirtschaftsjahr: der Zeitraum vom %1 bis %2 "
                           "reicht über den Jahreswechsel. Bitte je Wirtschaftsjahr einen Stapel exportieren.")
                .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy"))));
    DatevBatchHeader header{.consultant = settings ? settings->integrations.datev.beraterNr : QString(),
                            .client = settings ? settings->integrations.datev.mandantNr : QString(),
                            .fiscalYearStart = QDate(from.year(), 1, 1),
                            .accountLength = settings ? settings->integrations.datev.sachkontenlaenge : 4,
                            .from = from,
                            .to = to,
                            .fixed = settings && settings->integrations.datev.festschreibung,
                            .skr04 = skr04};
    if (header.accountLength < 4 || header.accountLength > 8)
        throw ApiFailure::validation(
            QStringLiteral("Die Sachkontenlänge %1 passt zu keinem Kontenrahmen; bitte unter DATEV 4 bis 8 Stellen "
                           "wählen.")
                .arg(header.accountLength));
    const QString receivables = datevAccount(receivablesAccount(skr04), header.accountLength);
    QString lines;
    // Every booking lies within the period the header states.
    for (const Bill &finalised : finalisedBills(db, tenantId, ExportPeriod{from, to})) {
        const Detail &bill = finalised.detail;
        const QString voucher = datevField(bill.number, datevVoucherLength);
        const QString day = bill.issueDate.toUTC().date().toString(QStringLiteral("ddMM"));
        for (const DatevBooking &booking : datevBookings(bill, skr04)) {
            const qint64 cents = booking.amountCents;
            const QString text = booking.text.isEmpty() ? recipientName(bill)
                                                        : booking.text + QStringLiteral(": ") + recipientName(bill);
            // A booking to be looked at must stay open to correction after the import.
            header.fixed = header.fixed && !booking.needsReview;
            lines += DatevLine()
                         .number("Umsatz (ohne Soll/Haben-Kz)", datevAmount(cents))
                         .text("Soll/Haben-Kennzeichen", cents < 0 ? QStringLiteral("H") : QStringLiteral("S"))
                         .text("WKZ Umsatz", QStringLiteral("EUR"))
                         .number("Konto", receivables)
                         .number("Gegenkonto (ohne BU-Schlüssel)", datevAccount(booking.account, header.accountLength))
                         .number("Belegdatum", day)
                         .text("Belegfeld 1", voucher)
                         .text("Buchungstext", datevField(text, datevTextLength))
                         .written();
        }
    }
    const QString csv = datevBatchStart(header) + lines;
    QStringEncoder windows1252("windows-1252");
    if (!windows1252.isValid())
        return csv.toUtf8();
    QByteArray encoded = windows1252.encode(csv);
    return encoded;
}

} // namespace KeldoraServer
