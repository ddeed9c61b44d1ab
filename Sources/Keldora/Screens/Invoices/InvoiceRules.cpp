#include "InvoiceRules.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/InvoiceMath.h"
#include "KeldoraKit/WebAddress.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <algorithm>

namespace Keldora::InvoiceRules {

namespace {

using Type = Document::_TypePayload;
using Kind = Document::KindPayload;
using Status = Document::StatusPayload;

bool isOffer(const Document &document)
{
    return document._type == Type::angebot;
}

// A path below the server's address, through QUrl's path handling (a "?" or "#" in it stays part of
// the path); none unless the address is an http or https one.
std::optional<QUrl> below(const QUrl &server, const QString &path)
{
    const QUrl address = KeldoraKit::Config::appendingPath(server, path);
    if (!KeldoraKit::isWebAddress(address))
        return std::nullopt;
    return address;
}

} // namespace

bool isFinalized(const Document &document)
{
    return document._type == Type::rechnung && !document.number.isEmpty();
}

bool isAccepted(const Document &document)
{
    return isOffer(document) && (document.status == Status::angenommen || document.acceptedAt.has_value());
}

bool planIssued(const Document &document)
{
    if (!document.plan)
        return false;
    const auto &steps = document.plan->steps;
    return std::any_of(steps.cbegin(), steps.cend(), [](const auto &step) { return step.invoiceId.has_value(); });
}

bool canStartPlan(const Document &document)
{
    return isOffer(document) && document.plan && (!isAccepted(document) || !planIssued(document));
}

bool planFinalCancelled(const Document &document)
{
    return document.plan && !document.plan->steps.isEmpty()
        && document.plan->steps.last().status == Components::Schemas::PlanStep::StatusPayload::storniert;
}

bool canConvert(const Document &document)
{
    return isOffer(document) && !document.convertedToId && (!planIssued(document) || planFinalCancelled(document));
}

bool canDeposit(const Document &document)
{
    return canConvert(document) && document.grossCents > 0;
}

bool goesOut(const Document &document)
{
    if (document.kind == Kind::storno)
        return true;
    return document.status != Status::storniert && KeldoraKit::InvoiceMath::goesOut(document.grossCents);
}

bool canReschedule(const Document &document)
{
    return isFinalized(document) && document.kind != Kind::storno && document.status != Status::storniert
        && document.status != Status::bezahlt;
}

bool showPayment(const Document &document)
{
    return canReschedule(document) && document.payableCents >= 0;
}

QList<MenuEntry> actionsMenu(const Document &document)
{
    const bool offer = isOffer(document);
    const bool accepted = isAccepted(document);
    QList<MenuEntry> entries;
    if (!isFinalized(document) && !accepted)
        entries.append({Action::edit, QStringLiteral("Bearbeiten …")});
    if (canStartPlan(document)) {
        entries.append({Action::startPlan,
                        accepted ? QStringLiteral("Zahlungsplan starten …")
                                 : QStringLiteral("Annehmen & Zahlungsplan starten …")});
    } else if (offer && !accepted && !document.plan) {
        entries.append({Action::markAccepted, QStringLiteral("Als angenommen markieren …")});
    }
    if (showPayment(document)) {
        entries.append({Action::recordPayment, QStringLiteral("Zahlung erfassen …")});
        entries.append({Action::markPaid, QStringLiteral("Als bezahlt markieren")});
    }
    if (canDeposit(document))
        entries.append({Action::deposit, QStringLiteral("Anzahlungsrechnung …")});
    if (!offer && document.number.isEmpty() && goesOut(document))
        entries.append({Action::finalize, QStringLiteral("Festschreiben …")});
    if (canConvert(document))
        entries.append({Action::convert, QStringLiteral("In Rechnung umwandeln")});
    if (isFinalized(document)) {
        entries.append({Action::syncAccounting, QStringLiteral("An Buchhaltung übertragen")});
        if (document.kind != Kind::storno && document.status != Status::storniert)
            entries.append({Action::storno, QStringLiteral("Stornieren …"), true, true});
    } else if (!accepted) {
        entries.append({Action::remove, QStringLiteral("Löschen …"), true, true});
    }
    entries.append({Action::openInBrowser, QStringLiteral("Im Browser ansehen"), true});
    return entries;
}

std::optional<QUrl> pdfAddress(const QUrl &server, const QString &pdfPath)
{
    return below(server, pdfPath.mid(1));
}

std::optional<QUrl> publicPageAddress(const QUrl &server, const QString &token)
{
    return below(server, QStringLiteral("r/") + token);
}

} // namespace Keldora::InvoiceRules
