#pragma once

#include <QString>

#include <optional>

namespace KeldoraKit {

// The studio's tax setup as offers and invoices use it.
struct TaxSettings {
    enum class Country { de, at };
    enum class PricingMode { netto, brutto };

    Country country = Country::de;
    bool isKleinunternehmer = false;
    qint64 defaultRate = 19; // percent
    PricingMode pricingMode = PricingMode::netto;

    static TaxSettings standard() { return {}; }
    // From the server's texts: "AT" is Austria, anything else Germany; a small business has rate 0
    // and net prices; a missing rate or one above 100 is the country's standard rate.
    static TaxSettings normalized(const QString &country, const QString &status, std::optional<qint64> defaultRate,
                                  const QString &pricingMode);
    static qint64 standardRate(Country country) { return country == Country::at ? 20 : 19; }

    friend bool operator==(const TaxSettings &, const TaxSettings &) = default;
};

} // namespace KeldoraKit
