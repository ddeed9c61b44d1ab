#pragma once

#include "Screens/Invoices/InvoiceRules.h"

class QWidget;

namespace Keldora {

class AppModel;

// The actions of an offer or invoice's detail. Each asks first where it must (a confirmation with
// "Fortfahren" and "Abbrechen", or a prompt for an amount), then sends its one operation through
// `perform`: a success makes every screen load again, a failure shows "Nicht möglich".
namespace InvoiceActions {

using Document = Components::Schemas::InvoiceDetail;

// The entry of the "Aktionen" menu; `parent` carries the editor sheet of "Bearbeiten …".
void run(AppModel &model, InvoiceRules::Action action, const Document &document, QWidget *parent);
// "Senden": mails the document to the customer, without asking.
void send(AppModel &model, qint64 id);
// "PDF": the document's PDF in the browser.
void openPdf(const Document &document);
// Accepts an offer in the customer's name; `withPlan` chooses only the question's texts.
void acceptOffer(AppModel &model, const Document &document, bool withPlan);
// Asks "Zahlung entfernen?" and removes the payment.
void deletePayment(AppModel &model, qint64 paymentId);

} // namespace InvoiceActions

} // namespace Keldora
