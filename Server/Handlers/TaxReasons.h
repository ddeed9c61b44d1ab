#pragma once

#include <QString>

namespace KeldoraServer {

// Why a document bills no VAT, as the words of its tax note say it: the one reading of a note, for the
// bookings and for what numbering a document at 0 % asks of it.
enum class TaxReason {
    none, // no reason the words name
    reverseCharge, // the recipient owes the tax (§ 13b UStG)
    communityService, // a service to a business in another EU country
    notTaxable,
    smallBusiness, // § 19 UStG
};

TaxReason taxReasonOf(const QString &note);

} // namespace KeldoraServer
