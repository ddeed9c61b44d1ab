#include "TaxReasons.h"

namespace KeldoraServer {

TaxReason taxReasonOf(const QString &note)
{
    const auto names = [&note](const char *words) {
        return note.contains(QString::fromUtf8(words), Qt::CaseInsensitive);
    };
    if (names("13b") || names("Reverse Charge") || names("Reverse-Charge") || names("Steuerschuld"))
        return TaxReason::reverseCharge;
    if (names("innergemeinschaftlich"))
        return TaxReason::communityService;
    if (names("nicht steuerbar"))
        return TaxReason::notTaxable;
    if (names("Kleinunternehmer") || names("§ 19 UStG"))
        return TaxReason::smallBusiness;
    return TaxReason::none;
}

} // namespace KeldoraServer
