#pragma once

#include "Screens/Invoices/InvoiceRules.h"

class QWidget;

namespace Keldora {

class NavigationContext;

// The actions of an offer or invoice's detail. Each asks first where it must (a confirmation with
// "Fortfahren" and "Abbrechen", or a prompt for an amount), then sends its one operation through
// `perform`: a success makes every screen load again, a failure shows "Nicht möglich". While one
// action of a document runs, the control that started it is disabled and no action of the same
// document starts.
namespace InvoiceActions {

using Document = Components::Schemas::InvoiceDetail;

// The entry of the "Aktionen" menu; `parent` (the detail's bar) carries the editor sheet of
// "Bearbeiten …" and is the control disabled while the action runs. The document is its own copy: a
// question may wait while a reload replaces the menu that held the document.
void run(NavigationContext &model, InvoiceRules::Action action, Document document, QWidget *parent);
// "Senden": mails the document to the customer, without asking.
void send(NavigationContext &model, QWidget *control, qint64 id);
// "PDF": the document's PDF in the browser. Where the desktop opens it in none, it says so and offers
// to save the file ("Speichern …"), proposing the document's title as its name.
void openPdf(NavigationContext &model, const Document &document);
// Accepts an offer in the customer's name; `withPlan` chooses only the question's texts.
void acceptOffer(NavigationContext &model, QWidget *control, const Document &document, bool withPlan);
// Asks "Zahlung entfernen?", naming the payment as its row `shown` does and the document it was paid
// on, and removes it from the document.
void deletePayment(NavigationContext &model, QWidget *control, qint64 documentId, qint64 paymentId,
                   const QString &shown);

} // namespace InvoiceActions

} // namespace Keldora
