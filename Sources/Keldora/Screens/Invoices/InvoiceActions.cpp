/*
 * Carries out what can be done with an invoice or offer: each action asks what it must, then sends
 * one call to the server or opens something. `run` picks the action, and the writes started here
 * and by the functions below it share a trigger made from the control and the document's id.
 * Questions come before the call, so cancelling one sends nothing. Most writes go through one
 * helper that discards the answer; deleting and converting have their own coroutines because they
 * do something after success.
 */
#include "InvoiceActions.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/AccountingExport.h"
#include "Screens/Invoices/InvoiceAmounts.h"
#include "Screens/Invoices/InvoiceText.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/Format.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"
#include "UI/SheetHost.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/InvoiceMathText.h"
#include "KeldoraKit/OpenAmount.h"
#include "KeldoraKit/SafeFiles.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"

namespace Keldora::InvoiceActions {

namespace {

using namespace Operations;
using InvoiceRules::Action;

// Runs `call` (a function of the client that gives the call's task) through perform, requiring "ok".
template <class Call>
void sendCall(NavigationContext &model, const UI::Trigger &trigger, Call call)
{
    // `call` is copied into the coroutine's closure, so the lambdas given to it must capture ids
    // and amounts by value. `model` is only referenced and has to outlive the call.
    UI::perform(model, trigger, [&model, call]() -> QCoro::Task<> {
        auto sending = call(model.api());
        const auto output = co_await std::move(sending);
        // The result is dropped; this is called for its check alone.
        output.ok();
    });
}

// The detail's actions of one document are one write at a time: while one runs, `control` (the
// detail's bar, or the section's button) is disabled and no other action of it starts.
UI::Trigger documentTrigger(QWidget *control, qint64 id)
{
    // Document 42 gives "invoice:42", so documents with different ids do not share a name.
    return UI::Trigger(control, QStringLiteral("invoice:%1").arg(id));
}

// The detail's confirmation: "Fortfahren" runs the action, "Abbrechen" sends nothing.
bool confirmed(const QString &title, const QString &message)
{
    return UI::Alerts::confirm(title, message, QStringLiteral("Fortfahren"));
}

void recordPayment(NavigationContext &model, const UI::Trigger &trigger, const Document &document)
{
    // The open amount is in cents. It serves twice, formatted as a price in the prompt's
    // explanation and as plain grouped digits for the field, so that a full payment only needs
    // confirming.
    const qint64 open = KeldoraKit::openCents(document);
    const auto reading = InvoiceAmounts::askPayment(
        &UI::Prompts::text, QStringLiteral("Zahlungseingang für ") + InvoiceText::title(document),
        QStringLiteral("Offen: ") + UI::Format::price(open), KeldoraKit::InvoiceMath::groupedCentsText(open));
    if (!reading)
        return;
    sendCall(model, trigger, [id = document.id, cents = reading->cents](Client &api) {
        return api.invoicesRecordPayment(InvoicesRecordPayment::Input::Body{{.id = id, .amountCents = cents}});
    });
}

void createDeposit(NavigationContext &model, const UI::Trigger &trigger, const Document &document)
{
    const auto reading = InvoiceAmounts::askDeposit(
        &UI::Prompts::text, QStringLiteral("Höhe der Anzahlung"),
        QStringLiteral("Prozent vom Angebotsbetrag, z. B. „30“ — oder Bruttobetrag mit €, z. B. „500€“."),
        QStringLiteral("50"));
    if (!reading)
        return;
    // The prompt takes either a share, as in "30", or a gross amount, as in "500€", and starts
    // with "50". Percent is set only if it was read, while the gross cents are passed on as the
    // reading holds them.
    InvoicesCreateDeposit::Input::Body::JsonPayload body{.offerId = document.id};
    if (reading->percent)
        body.percent = double(*reading->percent);
    body.grossCents = reading->grossCents;
    sendCall(model, trigger,
             [body](Client &api) { return api.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{body}); });
}

// Does not use sendCall because the document's page has to close afterwards, which must wait for
// the server's agreement.
void remove(NavigationContext &model, const UI::Trigger &trigger, const Document &document)
{
    if (!confirmed(InvoiceText::title(document) + QStringLiteral(" löschen?"),
                   InvoiceText::draftNaming(document).value_or(QString())))
        return;
    UI::perform(model, trigger, [&model, id = document.id]() -> QCoro::Task<> {
        auto deleting = model.api().invoicesDelete(InvoicesDelete::Input::Body{{.id = id}});
        const auto output = co_await std::move(deleting);
        // Must stay ahead of the next line: a failed deletion should leave the page of the
        // document that still exists open.
        output.ok();
        model.popRecordPage(Route::invoice(id));
    });
}

} // namespace

// The document is taken by value, so it stays the same while a prompt or confirmation is open,
// even if the caller's copy is reloaded. Marking as paid, converting and syncing are sent without
// a question; the other writes ask first, here or in the function they call.
void run(NavigationContext &model, Action action, Document document, QWidget *parent)
{
    const qint64 id = document.id;
    const UI::Trigger trigger = documentTrigger(parent, id);
    // Checked before the switch so that nobody is asked to confirm an action that could not start.
    if (trigger.running())
        return;
    // Every case returns and there is no default, which lets a compiler warn when a new action has
    // no case.
    switch (action) {
    case Action::edit: openInvoiceEditor(model, InvoiceEditorRequest::edit(id), parent); return;
    case Action::startPlan: acceptOffer(model, parent, document, true); return;
    case Action::markAccepted: acceptOffer(model, parent, document, false); return;
    case Action::recordPayment: recordPayment(model, trigger, document); return;
    case Action::markPaid:
        sendCall(model, trigger,
                 [id](Client &api) { return api.invoicesMarkPaid(InvoicesMarkPaid::Input::Body{{.id = id}}); });
        return;
    case Action::deposit: createDeposit(model, trigger, document); return;
    case Action::finalize:
        if (confirmed(
                QStringLiteral("Rechnung festschreiben?"),
                InvoiceText::draftNaming(document).value_or(QString())
                    + QStringLiteral(
                        "\n\nSie erhält eine fortlaufende Nummer und kann danach nicht mehr geändert werden (GoBD).")))
            sendCall(model, trigger,
                     [id](Client &api) { return api.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}}); });
        return;
    case Action::convert:
        // Not through sendCall, as the new document's id has to be read from the answer.
        UI::perform(model, trigger, [&model, id]() -> QCoro::Task<> {
            auto converting =
                model.api().invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = id}});
            const auto output = co_await std::move(converting);
            // The draft it made opens, to be looked over and finalised.
            model.open(SidebarItem::invoices, Route::invoice(output.ok().body.json().result.id));
        });
        return;
    case Action::syncAccounting:
        sendCall(model, trigger, [id](Client &api) {
            return api.invoicesSyncAccounting(InvoicesSyncAccounting::Input::Body{{.id = id}});
        });
        return;
    case Action::storno:
        if (confirmed(InvoiceText::title(document) + QStringLiteral(" stornieren?"),
                      QStringLiteral(
                          "Es wird eine Stornorechnung mit eigener Nummer erstellt; das Original bleibt unverändert.")))
            sendCall(model, trigger,
                     [id](Client &api) { return api.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}}); });
        return;
    case Action::remove: remove(model, trigger, document); return;
    case Action::openInBrowser:
        // Without an address for the document's token nothing opens and no message appears.
        if (const auto address = InvoiceRules::publicPageAddress(KeldoraKit::Config::server(), document.token))
            UI::Desktop::openLinkOf(*address, UI::Desktop::linkTo(InvoiceText::title(document)));
        return;
    }
}

// Starts at once, with no question of its own; a caller that wants a confirmation has to ask
// before calling.
void send(NavigationContext &model, QWidget *control, qint64 id)
{
    const UI::Trigger trigger = documentTrigger(control, id);
    sendCall(model, trigger, [id](Client &api) { return api.invoicesSend(InvoicesSend::Input::Body{{.id = id}}); });
}

void openPdf(NavigationContext &model, const Document &document)
{
    // `mid(1)` drops the path's first character, so "/a/b.pdf" is handed on as "a/b.pdf". If no
    // address can be made from the path, nothing happens.
    if (const auto address = InvoiceRules::pdfAddress(KeldoraKit::Config::server(), document.pdfPath))
        AccountingExport::openPdfOrSave(model, *address, document.pdfPath.mid(1), InvoiceText::title(document));
}

void acceptOffer(NavigationContext &model, QWidget *control, const Document &document, bool withPlan)
{
    const UI::Trigger trigger = documentTrigger(control, document.id);
    // Repeats the check in `run` because this function can also be called directly.
    if (trigger.running())
        return;
    // Three wordings: marking only, starting the plan of an offer that is already accepted, and
    // doing both in one step for one that is not.
    const QString title = !withPlan          ? QStringLiteral("Angebot als angenommen markieren?")
        : InvoiceRules::isAccepted(document) ? QStringLiteral("Zahlungsplan starten?")
                                             : QStringLiteral("Angebot annehmen und Zahlungsplan starten?");
    const QString consequence = withPlan
        ? QStringLiteral("Die Anzahlungsrechnungen und die Schlussrechnung werden als Entwürfe angelegt und zum "
                         "jeweiligen Termin gestellt. Danach ist das Angebot unveränderbar (GoBD).")
        : QStringLiteral("Danach ist das Angebot unveränderbar (GoBD).");
    // Falls back to the document's title when there is no draft naming, so the message always
    // opens by saying which offer is meant.
    const QString offer = InvoiceText::draftNaming(document).value_or(InvoiceText::title(document));
    QString message = offer + QStringLiteral("\n\n") + consequence;
    if (const QString version = InvoiceText::acceptedVersion(document); !version.isEmpty())
        message += QStringLiteral("\n\n") + version;
    if (!confirmed(title, message))
        return;
    sendCall(model, trigger, [id = document.id](Client &api) {
        return api.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = id}});
    });
}

void deletePayment(NavigationContext &model, QWidget *control, qint64 documentId, qint64 paymentId,
                   const QString &shown)
{
    const UI::Trigger trigger = documentTrigger(control, documentId);
    // The running check comes first and so spares the question when the removal could not start.
    // `shown` is the text that tells the user which payment is meant.
    if (trigger.running()
        || !UI::Alerts::confirmDestructive(QStringLiteral("Zahlung entfernen?"), shown, QStringLiteral("Entfernen")))
        return;
    // Only the payment's id is sent; the document's id serves to choose the trigger, which keeps
    // this removal apart from the document's other writes.
    sendCall(model, trigger, [paymentId](Client &api) {
        return api.invoicesDeletePayment(InvoicesDeletePayment::Input::Body{{.paymentId = paymentId}});
    });
}

} // namespace Keldora::InvoiceActions
