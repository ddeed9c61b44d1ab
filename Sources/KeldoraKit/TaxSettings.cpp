#include "TaxSettings.h"

namespace KeldoraKit {

TaxSettings TaxSettings::normalized(const QString &country, const QString &status, std::optional<qint64> defaultRate,
                                    const QString &pricingMode)
{
    TaxSettings settings;
    settings.country = country == u"AT" ? Country::at : Country::de;
    if (status == u"kleinunternehmer") {
        settings.isKleinunternehmer = true;
        settings.defaultRate = 0;
        settings.pricingMode = PricingMode::netto;
        return settings;
    }
    settings.defaultRate = defaultRate && *defaultRate <= 100 ? *defaultRate : standardRate(settings.country);
    settings.pricingMode = pricingMode == u"brutto" ? PricingMode::brutto : PricingMode::netto;
    return settings;
}

} // namespace KeldoraKit
