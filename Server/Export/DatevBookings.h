#pragma once

#include <QList>
#include <QString>

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace KeldoraServer {

// How an invoice is booked in a DATEV batch, receivable against revenue, so that the books hold the
// tax each document states, to the cent:
// - 19 % and 7 % go to the chart's revenue accounts with automatic tax, which DATEV takes out of the
//   gross of each booking as the document did;
// - a document without tax goes to the account of its reason, as its tax note names it (TaxReason.h);
// - what has no automatic account (another rate, such as 20 %, 13 % or 10 %, or no tax for a reason
//   the note does not name) is booked with its amounts written out, the net on the plain revenue
//   account and the tax on the output tax account, and its booking text says so ("USt 20 % manuell
//   prüfen", "0 % ohne erkannten Steuergrund"), never as revenue without tax in silence.
// A final invoice books the whole job and takes off each deposit invoice it deducts with that deposit's
// own amounts; its cancellation books the same lines on the other side.

struct DatevBooking {
    qint64 amountCents = 0; // the receivable's side: above zero debit ("S"), below zero credit ("H")
    QString account; // the revenue or tax account against the receivable
    QString text; // what the booking text says before the customer's name; empty for nothing
    bool needsReview = false; // its booking text asks the accountant to look at it, so the batch stays unlocked
};

QList<DatevBooking> datevBookings(const Components::Schemas::InvoiceDetail &bill, bool skr04);
// The receivables account of the chart.
QString receivablesAccount(bool skr04);

} // namespace KeldoraServer
