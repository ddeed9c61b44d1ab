#pragma once

#include "ApiFailure.h"
#include "Caller.h"

#include "KeldoraAPI/Schemas/Invoice.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"
#include "KeldoraAPI/Schemas/InvoiceSummary.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace KeldoraServer {

class Database;

// Offers and invoices as the workspace reads them: the stored record with its lines, payments and
// agreements, and what the server derives from them (totals, paid and open amounts, the overdue
// flag, the state of its instalments and of the payment plan it belongs to).

ApiFailure invoiceNotFound(qint64 id);

// The offer or invoice with this id in the caller's workspace; not_found otherwise.
Components::Schemas::InvoiceDetail readInvoice(Database &db, const Caller &caller, qint64 id);
// Every offer ("angebot") or every invoice ("rechnung") of a workspace, the newest first.
QList<Components::Schemas::InvoiceDetail> readInvoices(Database &db, qint64 tenantId, const QString &type);
// The offer or invoice with this public token, whatever the workspace; nothing when there is none.
std::optional<Components::Schemas::InvoiceDetail> invoiceWithToken(Database &db, const QString &token);

// The offers and invoices of a project in their stored form with their totals, the newest first.
QList<Components::Schemas::Invoice> projectInvoices(Database &db, qint64 projectId);
// The same of a contact, in the short form of the contact page.
QList<Components::Schemas::InvoiceSummary> contactInvoices(Database &db, qint64 contactId);

// The calendar day of one of a document's dates (service, due, validity), which travel as midnight UTC.
std::optional<QDate> dayOf(const std::optional<QDateTime> &instant);

// The studio's day of a project's event, which a payment plan's rules count from; none without a
// project or an event date.
std::optional<QDate> projectEventDay(Database &db, std::optional<qint64> projectId);

// What is still to be paid on an offer or invoice, the one rule of every open sum, page and export: a
// finalised invoice (sent or not) that is neither paid nor cancelled nor a cancellation owes what is
// payable less what was paid, never below 0; a draft, an offer, a cancellation, a cancelled or paid
// invoice owe nothing.
qint64 openCents(const Components::Schemas::InvoiceDetail &invoice);
// An open invoice: one that still owes money by that rule.
bool isOpenBill(const Components::Schemas::InvoiceDetail &invoice);

} // namespace KeldoraServer
