#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace KeldoraKit {

// Whether unit prices are entered net (VAT on top) or gross (VAT included).
enum class PricingMode { netto, brutto };

// The country whose VAT rules a studio follows.
enum class TaxCountry { de, at };

namespace TaxCountries {

// "AT" is Austria; anything else, none and "at" included, is Germany.
TaxCountry fromCode(const std::optional<QString> &code);
QString code(TaxCountry country);
// "Deutschland", "Österreich".
QString name(TaxCountry country);
// The rates the editor offers, the standard rate first: 19 and 7; 20, 13 and 10.
QList<qint64> ratePresets(TaxCountry country);
qint64 standardRate(TaxCountry country);
// "19 % (Normalsteuersatz)", "7 % (ermäßigt)", "0 %".
QString rateLabel(TaxCountry country, qint64 rate);
// The note a small business prints instead of VAT, and how its status is called.
QString kleinunternehmerNote(TaxCountry country);
QString kleinunternehmerLabel(TaxCountry country);
// The ready reasons an invoice at 0 % may print, three per country.
QStringList zeroTaxReasons(TaxCountry country);
// From this gross amount an Austrian invoice names the customer's VAT number.
inline constexpr qint64 atCustomerUidThresholdCents = 1'000'000;

} // namespace TaxCountries

// The studio's tax setup as offers and invoices use it.
struct TaxSettings {
    TaxCountry country = TaxCountry::de;
    bool isKleinunternehmer = false;
    qint64 defaultRate = 19; // percent
    PricingMode pricingMode = PricingMode::netto;

    static TaxSettings standard() { return {}; }
    // From the server's texts: "AT" is Austria, anything else Germany; a small business has rate 0
    // and net prices; a missing rate or one outside 0 to 100 is the country's standard rate.
    static TaxSettings normalized(const std::optional<QString> &country, const std::optional<QString> &status,
                                  std::optional<qint64> defaultRate, const std::optional<QString> &pricingMode);

    // What a price label adds: "" for a small business, else ", brutto" or ", netto".
    QString priceSuffix() const;
    // Beside a catalogue price: none for a small business, else "inkl. USt" or "zzgl. USt".
    std::optional<QString> priceTag() const;

    friend bool operator==(const TaxSettings &, const TaxSettings &) = default;
};

} // namespace KeldoraKit
