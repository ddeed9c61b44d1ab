#pragma once

#include "KeldoraKit/TaxSettings.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <optional>

// The tax defaults inside the untyped branding object: read through the kit's normalisation, changed
// by the tax section's controls, and written back as one complete "tax" object.
namespace Keldora::BrandingTax {

using KeldoraKit::TaxCountry;
using KeldoraKit::TaxSettings;
using Branding = std::optional<KeldoraAPI::JSONObject>;

// The "tax" object normalised; the standard settings without one.
TaxSettings read(const Branding &branding);
// Replaces "tax" by the normalised `tax` with exactly "country", "status", "defaultRate" and
// "pricingMode"; nothing without a branding object.
void write(Branding &branding, const TaxSettings &tax);
// Whether the rate picker stands on "Anderer Satz …" after a load: regular, and a rate that is
// neither 0 nor one of the country's presets.
bool isCustomRate(const TaxSettings &tax);

// A non-blank "vatId" in "payment"; `hasTaxId` accepts a "taxNumber" too.
bool hasVatId(const Branding &branding);
bool hasTaxId(const Branding &branding);

// The changes the controls make.
TaxSettings withCountry(TaxSettings tax, TaxCountry country);
TaxSettings asRegular(TaxSettings tax);
TaxSettings asSmallBusiness(TaxSettings tax);
// A rate picker tag: the rate as decimal text; one that does not read is the standard rate.
TaxSettings withRateTag(TaxSettings tax, const QString &tag);
// The free rate, held to 0 to 100.
TaxSettings withCustomRate(TaxSettings tax, qint64 rate);

// The worked example of a 500 € service at the settings' rate and pricing. `sentence` is rich text
// with its total in bold.
struct Example {
    qint64 netCents = 0;
    qint64 taxCents = 0;
    qint64 grossCents = 0;
    QString title;
    QString sentence;
    QString hint;
};
Example example(const TaxSettings &tax);

} // namespace Keldora::BrandingTax
