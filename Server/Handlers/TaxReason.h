#pragma once

#include <QString>

namespace KeldoraServer {

// Why a document without tax bills none, as its tax note names it: reverse charge (§ 13b, "Reverse
// Charge", "Steuerschuld"), an intra-Community service ("innergemeinschaftlich"), not taxable here
// ("nicht steuerbar"), a small business ("Kleinunternehmer", "§ 19 UStG"), or a reason of its own
// that none of these words name.
enum class TaxReason { reverseCharge, communityService, notTaxable, smallBusiness, unnamed };

TaxReason taxReasonOf(const QString &note);

// The reason as a refusal names it ("Steuerschuld des Leistungsempfängers", "nicht steuerbar", ...).
QString taxReasonName(TaxReason reason);

} // namespace KeldoraServer
