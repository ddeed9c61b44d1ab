#pragma once

#include <QString>

#include <optional>

namespace Components::Schemas {
struct InvoiceDetail;
}

// How an offer or invoice is named wherever it shows: its title (kind of document and number) and its
// status word. Every text here is a pure function of the wire values.
namespace Keldora::InvoiceText {

// "Angebot" for an offer, else "Rechnung", "Anzahlungsrechnung", "Schlussrechnung" or
// "Stornorechnung" by kind; a blank and the number, or "(Entwurf)" while the number is empty.
QString title(QStringView type, QStringView kind, const QString &number);
QString title(const Components::Schemas::InvoiceDetail &document);

// What tells a draft apart from the others, whose titles are all alike: "Entwurf für " and its
// contact (or else the billing name) where it has one, and " über " and its gross amount. Nothing for a
// document with a number, which its title names.
std::optional<QString> draftNaming(const Components::Schemas::InvoiceDetail &document);

// What the page of a sent offer says while it holds saved changes not sent yet, and of an accepted one
// that what was accepted and is billed is the version sent; empty otherwise.
QString unsentChanges(const Components::Schemas::InvoiceDetail &document);

// What the confirmation of accepting an offer that holds changes not sent adds: the version sent is
// what is accepted; empty for any other document.
QString acceptedVersion(const Components::Schemas::InvoiceDetail &document);

// "Stornobeleg" for a cancellation invoice whatever its status, else the status word ("Bezahlt").
QString status(QStringView kind, const QString &status);
QString status(const Components::Schemas::InvoiceDetail &document);

} // namespace Keldora::InvoiceText
