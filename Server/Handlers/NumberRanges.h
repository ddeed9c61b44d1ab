#pragma once

#include "KeldoraAPI/Schemas/Branding.h"
#include "KeldoraKit/DocumentNumber.h"

#include <QString>

namespace KeldoraServer {

class Database;

// The number ranges of the branding ("invoiceNumbering" / kind): how the numbers of a series ("AN"
// offers, "RE" invoices, deposits and cancellations) are formed, with the defaults for what is
// missing. No number of a workspace is ever formed twice, whatever becomes of its ranges.
using NumberRange = KeldoraKit::DocumentNumber::Range;

NumberRange numberRange(const Components::Schemas::Branding &branding, const QString &series);

// Refuses, with the German reason, a change of the branding's number ranges after which a range
// would form a number that a document of the workspace already holds, from its next running number
// on, or after which offers and invoices would be numbered in the same form.
void requireRangesFormNoHeldNumber(Database &db, qint64 tenantId, const Components::Schemas::Branding &before,
                                   const Components::Schemas::Branding &after);
// Refuses, with the German reason, a changed number range whose prefix or suffix holds a line break,
// another control character or an invisible format character (a writing direction's override, a
// zero-width space), or after which an invoice's number would not fit the DATEV batch's Belegfeld 1
// (written in its code page) whole: there a longer number is cut, and numbers that differ only beyond
// the cut would share one voucher. The longest number is the one the range can still give: at its
// digits' end, its start value or the running number it continues from, whichever is higher.
void requireRangesFitTheBooks(Database &db, qint64 tenantId, const Components::Schemas::Branding &before,
                              const Components::Schemas::Branding &after);
// Refuses, as the last word before an invoice's number is given, one whose Belegfeld 1 in the DATEV
// batch would be longer than the field or the same as another invoice's.
void requireVoucherOfItsOwn(Database &db, qint64 tenantId, const QString &number);
// Refuses a number that a document of the workspace already holds, as the last word before it is
// given (the store refuses it as well).
void requireNumberNotHeld(Database &db, qint64 tenantId, const QString &number);

} // namespace KeldoraServer
