#include "InvoiceParticulars.h"

#include "ApiFailure.h"

#include <QRegularExpression>

namespace KeldoraServer {

AddressGap addressGap(const QString &address)
{
    static const QRegularExpression separators(QStringLiteral("[\\r\\n,;]"));
    // A postal code, maybe after a country's letters and a hyphen ("D-04109"), then the place's name.
    static const QRegularExpression postalCodeAndPlace(QStringLiteral("(?:^|[\\s-])\\d{4,5}\\s+\\p{L}"));
    static const QRegularExpression word(QStringLiteral("\\p{L}"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QStringList parts = address.split(separators, Qt::SkipEmptyParts);
    parts.removeIf([](const QString &part) { return part.trimmed().isEmpty(); });
    bool street = false;
    bool place = false;
    // A line after the first with a code of another country's form ("London SW1A 2AA", "NY 10118",
    // "101 Reykjavík"), where no line has the usual form.
    bool otherPlace = false;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString &part = parts.at(index);
        const QRegularExpressionMatch postal = postalCodeAndPlace.match(part);
        if (postal.hasMatch()) {
            place = true;
            street = street || part.left(postal.capturedStart()).contains(word);
        } else {
            street = street || part.contains(word);
            otherPlace = otherPlace || (index > 0 && part.contains(digit) && part.contains(word));
        }
    }
    place = place || otherPlace;
    if (!street && !place)
        return AddressGap::all;
    if (!place)
        return AddressGap::place;
    return street ? AddressGap::none : AddressGap::street;
}

void requireRecipientAndServiceDate(const Components::Schemas::InvoiceDetail &invoice)
{
    using Kind = Components::Schemas::InvoiceDetail::KindPayload;
    if (invoice.kind == Kind::storno)
        return;
    if (!invoice.contact && invoice.billingName.value_or(QString()).trimmed().isEmpty())
        throw ApiFailure::validation(QStringLiteral("Für die Rechnung fehlt der Kunde – bitte einen Kontakt wählen."));
    switch (addressGap(invoice.billingAddress.value_or(QString()))) {
    case AddressGap::all:
        throw ApiFailure::validation(
            QStringLiteral("Für die Rechnung fehlt die Anschrift des Kunden – bitte beim Kontakt eintragen."));
    case AddressGap::street:
        throw ApiFailure::validation(
            QStringLiteral("In der Anschrift des Kunden fehlt die Straße – bitte beim Kontakt ergänzen."));
    case AddressGap::place:
        throw ApiFailure::validation(
            QStringLiteral("In der Anschrift des Kunden fehlen Postleitzahl und Ort – bitte beim Kontakt ergänzen."));
    case AddressGap::none: break;
    }
    if (invoice.kind != Kind::anzahlung && !invoice.serviceDate)
        throw ApiFailure::validation(QStringLiteral("Für die Rechnung fehlt das Leistungsdatum – bitte unter "
                                                    "„Bearbeiten …“ im Abschnitt „Konditionen“ eintragen."));
}

} // namespace KeldoraServer
