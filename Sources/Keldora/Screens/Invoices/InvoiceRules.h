#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Components::Schemas {
struct InvoiceDetail;
}

// What an offer or invoice allows, decided from the document alone: which blocks its detail shows and
// which actions it offers.
namespace Keldora::InvoiceRules {

using Document = Components::Schemas::InvoiceDetail;

// An invoice with a number.
bool isFinalized(const Document &document);
// An offer in status "angenommen" or with an acceptance date.
bool isAccepted(const Document &document);
// Whether the document's payment plan has issued one of its invoices.
bool planIssued(const Document &document);
// An offer with a plan that is not accepted yet, or whose plan has no invoice yet.
bool canStartPlan(const Document &document);
// Whether the final invoice of the document's payment plan (its last step) was cancelled.
bool planFinalCancelled(const Document &document);
// "In Rechnung umwandeln": an offer whose conversion, if any, was cancelled (the server then no longer
// names it) and whose plan, if any, has issued no invoice or had its final invoice cancelled: otherwise
// an invoice over the whole offer bills it already.
bool canConvert(const Document &document);
// "Anzahlungsrechnung …": an offer above 0 € that is not billed whole already, by the invoice it was
// converted to or by its plan's invoices.
bool canDeposit(const Document &document);
// "Festschreiben …" and "Senden": a cancellation invoice, or a document of 0 € or more that is not
// cancelled (the server refuses the rest: a cancelled invoice is never sent again).
bool goesOut(const Document &document);
// A finalised invoice that is neither a cancellation invoice nor cancelled nor paid.
bool canReschedule(const Document &document);
// Whether payments may be recorded: as `canReschedule`, and the payable amount is not negative.
bool showPayment(const Document &document);

// The entries of the detail's "Aktionen" menu.
enum class Action {
    edit,
    startPlan,
    markAccepted,
    recordPayment,
    markPaid,
    deposit,
    finalize,
    convert,
    syncAccounting,
    storno,
    remove,
    openInBrowser
};

struct MenuEntry {
    Action action;
    QString label;
    bool dividerBefore = false;
    bool destructive = false;
    friend bool operator==(const MenuEntry &, const MenuEntry &) = default;
};

// The menu for the document as it stands, in order; an entry that does not apply is absent.
QList<MenuEntry> actionsMenu(const Document &document);

// The document's PDF ("pdfPath" without its first character) and its public page ("r/" and the
// token) under the server's address; none unless the result is an http or https address.
std::optional<QUrl> pdfAddress(const QUrl &server, const QString &pdfPath);
std::optional<QUrl> publicPageAddress(const QUrl &server, const QString &token);

} // namespace Keldora::InvoiceRules
