#pragma once

#include "KeldoraKit/PaymentPlan.h"
#include "KeldoraKit/TaxSettings.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Components::Schemas {
struct ServicePackage;
}

namespace Keldora {

// An add-on of a package: "Express-Bearbeitung | 150" is 15000 cents on top.
struct PackageOption {
    QString label;
    qint64 priceCents{};
    friend bool operator==(const PackageOption &, const PackageOption &) = default;
};

// The options typed one per line as "Label | Aufpreis": a line is split at its first bar, empty
// parts are dropped and the rest trimmed of spaces and tabs; a line without a label gives nothing, a
// label alone costs 0. Any line break separates lines. A surcharge that is no number fails with a
// message.
QList<PackageOption> parseOptions(const QString &optionsText);

// A service package of the catalogue as its sheet holds it: the price and the options as typed, the
// description as HTML, and its own payment plan when it has one.
struct PackageDraft {
    std::optional<qint64> packageId; // none: a new package
    QString name;
    QString price;
    QString unit = QStringLiteral("Pauschal");
    QString category; // a category's key; "" for none
    QString html;
    QString optionsText;
    std::optional<KeldoraKit::PaymentPlan> plan;

    // Seeded from a package of the catalogue: prices as editable euro text, the description's HTML
    // (else its plain text), one line per option, the plan when this program can read it.
    static PackageDraft editing(const Components::Schemas::ServicePackage &package);

    // "Preis (EUR, netto)", "Preis (EUR, brutto)", for a small business "Preis (EUR)".
    static QString priceLabel(const KeldoraKit::TaxSettings &tax);

    // The plan's messages that hold whatever the offer it is used in; none without a plan.
    QStringList planErrors(const KeldoraKit::TaxSettings &tax) const;
    // A name besides spaces and tabs, and a plan (if any) without such messages.
    bool canSave(const KeldoraKit::TaxSettings &tax) const;
    // On: the plan as it is, else the standard plan. Off: none, whatever was edited.
    void setOwnPlan(bool on);

    // What "packages.save" is sent: every key, an empty value as null, "id" only when editing; the
    // price in cents as entered (never below 0), the unit "Pauschal" when empty, the plan cleaned
    // (null without one, or when it has no steps). A price or surcharge that is no number fails with
    // a message.
    KeldoraAPI::JSONValue body() const;
};

} // namespace Keldora
