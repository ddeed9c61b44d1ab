#include "InvoiceParticulars.h"

#include "ApiFailure.h"

#include <QRegularExpression>

namespace KeldoraServer {

namespace {

namespace Schemas = Components::Schemas;

// The most an invoice may bill without naming its recipient (§ 33 UStDV), in cents.
constexpr qint64 smallAmountLimitCents = 25000;

// Refuses an address with a gap, naming what it did not find: `whose` is the address's owner in the
// genitive ("des Kunden"), `where` where to mend it ("beim Kontakt").
void requireWholeAddress(const QString &address, const QString &whose, const QString &where)
{
    switch (addressGap(address)) {
    case AddressGap::all:
        throw ApiFailure::validation(
            QStringLiteral("Für die Rechnung fehlt die Anschrift %1 – bitte %2 eintragen.").arg(whose, where));
    case AddressGap::street:
        throw ApiFailure::validation(
            QStringLiteral("In der Anschrift %1 fehlt die Straße – bitte %2 ergänzen.").arg(whose, where));
    case AddressGap::place:
        throw ApiFailure::validation(
            QStringLiteral("In der Anschrift %1 fehlen Postleitzahl und Ort – bitte %2 ergänzen.").arg(whose, where));
    case AddressGap::placeInStreetLine:
        throw ApiFailure::validation(
            QStringLiteral("In der Anschrift %1 ist der Ort nicht von der Straße zu trennen: eine ausländische "
                           "Postleitzahl steht mit ihrem Ort in einer eigenen Zeile – bitte %2 ergänzen.")
                .arg(whose, where));
    case AddressGap::none: return;
    }
}

// The studio names itself, its postal address and its tax number or VAT id (§ 14 Abs. 4 Nr. 1 and 2 UStG),
// each entered in the branding's settings.
void requireIssuer(const std::optional<Schemas::Branding> &issuer)
{
    if (!issuer || issuer->headerTitle.trimmed().isEmpty())
        throw ApiFailure::validation(QStringLiteral("Für die Rechnung fehlt der Name des Studios – bitte in den "
                                                    "Einstellungen unter „Branding“ → „Marke“ als Titel eintragen."));
    requireWholeAddress(issuerAddress(*issuer), QStringLiteral("des Studios"),
                        QStringLiteral("in den Einstellungen unter „Branding“ → „Marke“ bei „Anschrift“"));
    if (issuer->payment.taxNumber.trimmed().isEmpty() && issuer->payment.vatId.trimmed().isEmpty())
        throw ApiFailure::validation(
            QStringLiteral("Für die Rechnung fehlen Steuernummer und USt-IdNr. des Studios – bitte eine davon in den "
                           "Einstellungen unter „Branding“ → „Zahlungsdaten“ eintragen."));
}

} // namespace

AddressGap addressGap(const QString &address)
{
    static const QRegularExpression separators(QStringLiteral("[\\r\\n,;]"));
    // A postal code of four or five digits, maybe after a country's letters and a hyphen ("D-04109"),
    // then the place's name, a word of two letters or more.
    static const QRegularExpression postalCodeAndPlace(
        QStringLiteral("(?:^|\\s)((?:\\p{Lu}{1,3}-)?\\d{4,5})\\s+\\p{L}{2,}"));
    // The house number that ends a street before the postal code on its line ("5", "12a", "7 b").
    static const QRegularExpression houseNumberAtEnd(QStringLiteral("\\d\\s*\\p{L}?$"));
    // A postal code of another country's form on the street's own line: a code that starts with letters
    // ("SW1A 2AA", "K1A 0B1") or digits that end the line ("NY 10118"), after a house number.
    static const QRegularExpression foreignCode(
        QStringLiteral("\\d\\D*\\s\\p{L}+\\d[\\p{L}\\d]*(?:\\s|$)|\\d\\D+\\s\\d{3,6}$"));
    static const QRegularExpression word(QStringLiteral("\\p{L}"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QStringList parts = address.split(separators, Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    parts.removeIf([](const QString &part) { return part.isEmpty(); });
    bool street = false;
    bool place = false;
    // A line after the first with a code of another country's form ("London SW1A 2AA", "NY 10118",
    // "101 Reykjavík"), where no line has the usual form.
    bool otherPlace = false;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString &part = parts.at(index);
        // What stands before the postal code: nothing, or a street ending in its house number; a
        // country's letters belong to the code and are no street.
        std::optional<QString> beforePlace;
        for (auto codes = postalCodeAndPlace.globalMatch(part); codes.hasNext() && !beforePlace;) {
            const QString before = part.left(codes.next().capturedStart(1)).trimmed();
            if (before.isEmpty() || before.contains(houseNumberAtEnd))
                beforePlace = before;
        }
        if (beforePlace) {
            place = true;
            street = street || beforePlace->contains(word);
        } else if (!place || part.contains(digit)) {
            // A line of words alone after the place names its country ("Österreich"), no street.
            street = street || part.contains(word);
            otherPlace = otherPlace || (index > 0 && part.contains(digit) && part.contains(word));
        }
    }
    place = place || otherPlace;
    if (!street && !place)
        return AddressGap::all;
    if (!place)
        return parts.size() == 1 && parts.first().contains(foreignCode) ? AddressGap::placeInStreetLine
                                                                        : AddressGap::place;
    return street ? AddressGap::none : AddressGap::street;
}

QString issuerAddress(const Schemas::Branding &branding)
{
    const KeldoraAPI::JSONValue address = branding.additionalProperties.value(QStringLiteral("address"));
    const QString *text = address.asString();
    return text ? text->trimmed() : QString();
}

void requireParticulars(const Schemas::InvoiceDetail &invoice, const std::optional<Schemas::Branding> &issuer)
{
    using Kind = Schemas::InvoiceDetail::KindPayload;
    if (invoice.kind == Kind::storno)
        return;
    requireIssuer(issuer);
    if (invoice.grossCents > smallAmountLimitCents) {
        if (!invoice.contact && invoice.billingName.value_or(QString()).trimmed().isEmpty())
            throw ApiFailure::validation(
                QStringLiteral("Für die Rechnung fehlt der Kunde – bitte einen Kontakt wählen."));
        requireWholeAddress(invoice.billingAddress.value_or(QString()), QStringLiteral("des Kunden"),
                            QStringLiteral("beim Kontakt"));
    }
    if (invoice.kind != Kind::anzahlung && !invoice.serviceDate)
        throw ApiFailure::validation(QStringLiteral("Für die Rechnung fehlt das Leistungsdatum – bitte unter "
                                                    "„Bearbeiten …“ im Abschnitt „Konditionen“ eintragen."));
}

} // namespace KeldoraServer
