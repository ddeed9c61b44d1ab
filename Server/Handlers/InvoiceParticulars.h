#pragma once

#include "KeldoraAPI/Schemas/Branding.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QString>

#include <optional>

namespace KeldoraServer {

// What an invoice names before it gets its number (§ 14 Abs. 4 UStG): the studio with its name, postal
// address and tax number or VAT id (Nr. 1 and 2), its recipient with a postal address (Nr. 1) and, for a
// service rendered, the day of it (Nr. 6). An invoice of at most 250 € gross (§ 33 UStDV) needs no
// recipient.

// What a postal address lacks for an invoice to name it: nothing, all of it, the street, the postal
// code with the place, or a place that cannot be told from the street (a foreign postal code on the
// street's one line).
enum class AddressGap { none, all, street, place, placeInStreetLine };

// The address is free text, a part to a line or between commas. The place is a postal code of four
// or five digits, maybe after a country's letters ("A-1060"), and then the place's name, a word of two
// letters or more; on a line with the street it follows the house number ("Hauptstr. 1 A-1060 Wien").
// A line after the first with a code of another form and a word ("London SW1A 2AA") is a place too. The
// street is any other part with a word, or the words before the postal code in the place's part; a
// country's letters before the code are no street. One line with a code of another form ("10 Downing
// Street London SW1A 2AA", "… NY 10118") holds its place, but not where the street ends.
AddressGap addressGap(const QString &address);

// The studio's postal address as its branding holds it (the branding's "address"); empty when it has none.
QString issuerAddress(const Components::Schemas::Branding &branding);

// Refuses to number an invoice whose studio has no name, no full address or neither tax number nor
// VAT id; that names no recipient or no full address of it, unless it bills at most 250 € gross; or,
// where it bills a service rendered, no service date. A deposit bills a service still to come and
// needs no day; a cancellation repeats what its invoice named and is never refused.
void requireParticulars(const Components::Schemas::InvoiceDetail &invoice,
                        const std::optional<Components::Schemas::Branding> &issuer);

} // namespace KeldoraServer
