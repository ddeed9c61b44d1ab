#pragma once

#include "Caller.h"

#include "KeldoraAPI/Schemas/Branding.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// A numbered offer or invoice shows its customer what it was issued as (§ 14 Abs. 4 UStG, GoBD): the
// document with its recipient, amounts, terms and schedule, and the studio as its branding stood then
// (name and address, bank, tax number, VAT id, letterhead, footer, logo, colour and font). That form is
// kept when the document gets its number (the branding once for all the documents issued under it),
// and its PDF and public page are drawn from it alone, so neither a later branding nor a later change of
// the record reaches what went out. Only what has been paid on it since is read anew.

struct IssuedForm {
    Components::Schemas::InvoiceDetail document;
    // The studio as the document names it; none for a workspace without settings.
    std::optional<Components::Schemas::Branding> issuer;
    // What has been paid on the document and what it still owes, as of today.
    qint64 paidCents = 0;
    qint64 openCents = 0;
};

// Gives the document its number of `series` ("AN", "RE") and keeps its issued form: the one road to a
// document's number.
QString numberDocument(Database &db, const Caller &caller, qint64 id, const QString &series);
// Keeps the numbered document's issued form anew, as it and the branding stand now.
void keepIssuedForm(Database &db, const Caller &caller, qint64 id);
// An offer is issued anew by each save until it is first sent; a sent one keeps what went out, and a
// save only notes whether the customer would now read something else ("unsentChanges").
void keepSavedOffer(Database &db, const Caller &caller, qint64 id);
// Issues the offer anew as it goes out; sent before, the version the customer got is kept beside it.
// An accepted offer goes out as it was accepted.
void keepSentOffer(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &offer);
// An offer is accepted as its customer's link shows it: the version last issued is kept as the one
// accepted, whatever was saved since and not sent.
void keepAcceptedOffer(Database &db, qint64 id);
// The offer as it is billed: once accepted, what its customer read (lines, amounts, tax, terms, plan)
// as the version accepted gives it, the rest as the record stands; before, or accepted before that
// version was kept, as the record stands.
Components::Schemas::InvoiceDetail billedVersion(Database &db, const Components::Schemas::InvoiceDetail &current);
// What the document's PDF and page show: a numbered document as it was issued, a draft as it stands
// with today's branding.
IssuedForm issuedForm(Database &db, const Components::Schemas::InvoiceDetail &current);
// What the studio's own PDF of a document shows: an offer with changes not sent yet as it is saved, with
// today's branding; any other as its customer sees it.
IssuedForm studioForm(Database &db, const Components::Schemas::InvoiceDetail &current);
// The key in the studio's address of a document's PDF (`studioPdfPath`), which its customer's link
// lacks and cannot be told from it.
QString studioPdfKey(Database &db, const QString &token);
// The address of the studio's own PDF of a document.
QString studioPdfPath(Database &db, const Components::Schemas::InvoiceDetail &current);
// Keeps the issued form of each numbered document that has none, stored before documents kept theirs:
// as it shows when the server starts, from which on it no longer follows the settings.
void keepFormsOfEarlierDocuments(Database &db);

} // namespace KeldoraServer
