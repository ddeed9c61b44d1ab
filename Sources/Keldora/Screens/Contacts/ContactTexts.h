#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace KeldoraAPI {
class JSONValue;
}

namespace Keldora {
struct ContactPage;
}

// The display texts and addresses of a contact's page, worked out from the loaded contact.
namespace Keldora::ContactTexts {

// A custom field value: "—" for none or empty text, "Ja"/"Nein", numbers in the German format
// (whole numbers grouped), a list or object as compact JSON.
QString customValue(const KeldoraAPI::JSONValue *value);

// A stored special date "2024-03-05" (anything after the first 10 characters ignored) as
// "5.3.2024"; a text that is not three whole numbers joined by "-" stays as it is.
QString specialDate(const QString &stored);
// The line under "calendar": "Hochzeitstag: 5.3.2024", with " · jährlich" for a yearly date.
QString specialDateLine(const QString &label, const QString &date, bool yearly);

// "& Partnerin" under the name; none without a partner or with an empty partner name.
std::optional<QString> partnerLine(const std::optional<QString> &partnerName);
// "Kunde seit 5.3.2024".
QString customerSince(const QDateTime &createdAt);

// "tel:" and the phone without any white space; none when that is no valid address.
std::optional<QUrl> phoneLink(const QString &phone);
// The maps search for the whole address, every reserved character of it encoded.
QUrl mapLink(const QString &address);

// "Angebot 2024-001", "Rechnung (Entwurf)" for a document without number yet.
QString documentTitle(bool isOffer, const QString &number);

// What the question before deleting the contact says goes with it: its own projects with what they
// hold, signed contracts included, and that its offers and invoices stay.
QString deletionNotice(const ContactPage &page);
// " Erhalten bleiben, ohne <owner>: 1 Angebot und 2 Rechnungen; nummerierte Rechnungen werden nie
// gelöscht.", nothing without offers and invoices: what a deletion keeps of the books.
QString keptReceipts(qint64 offers, qint64 invoices, const QString &owner);
// The tab a key shows: one of the named keys, else "aktivitaet".
QString tabShown(const QString &key);

} // namespace Keldora::ContactTexts
