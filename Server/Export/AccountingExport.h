#pragma once

#include <QByteArray>
#include <QDate>

#include <optional>

namespace KeldoraServer {

class Database;

// The period of an export, both days included; an open end takes everything on that side.
struct ExportPeriod {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The workspace's finalised invoices as a list for accounting programs: one row per invoice,
// semicolons between fields, German decimal commas, UTF-8 with a byte order mark, CRLF line ends.
// Net, tax and gross are what each invoice books (a final invoice what it bills beyond its
// deposits); payable, paid and open are the document's.
QByteArray invoiceListCsv(Database &db, qint64 tenantId, const ExportPeriod &period);

// The same invoices as a DATEV booking batch ("EXTF" format, Windows-1252, laid out as DatevFormat.h
// says): a header with the studio's consultant and client numbers, account length and the period (an
// open start is the first of this year's January, an open end today), then the bookings of each
// invoice of that period by the chart of accounts (SKR 03 or 04) as DatevBookings.h books them, every
// account with the account length, every text field in the code page and cut to its length. A batch
// holds one fiscal year (the calendar year): a period across its end is refused, and so is an account
// length no chart has. It is locked ("Festschreibung") as the settings say, unless a booking asks to be
// looked at.
QByteArray datevBookingsCsv(Database &db, qint64 tenantId, const ExportPeriod &period);

} // namespace KeldoraServer
