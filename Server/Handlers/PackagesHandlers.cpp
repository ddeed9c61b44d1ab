#include "PackagesHandlers.h"

#include "ApiFailure.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/PlanChecks.h"
#include "Handlers/Rows.h"
#include "Handlers/SettingsDocument.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Packages.h"

#include <algorithm>

namespace KeldoraServer {

namespace {
namespace PackagesHandlers {

using namespace Operations;
namespace Schemas = Components::Schemas;
using KeldoraAPI::JSONValue;

ApiFailure packageNotFound()
{
    return ApiFailure::notFound(QStringLiteral("Die Leistung wurde nicht gefunden."));
}

void requireAmount(qint64 cents)
{
    if (cents < 0)
        throw ApiFailure::validation(QStringLiteral("Preise dürfen nicht negativ sein."));
    requireWithinBounds(cents, QStringLiteral("Der Preis"));
}

// The saved form: what was sent, with its name trimmed, the unit "Pauschal" and no options where
// none were sent. The plan travels in the shared plan's JSON shape. An option may cost less than
// the package without it (a discount); the package's own price may not be negative, nor may it with
// any of its options.
Schemas::ServicePackage packageOf(const PackagesSave::Input::Body::JsonPayload &params, qint64 id)
{
    const JSONValue sent = JSONValue::fromJson(KeldoraAPI::encodeJson(params));
    KeldoraAPI::JSONObject members = *sent.asObject();
    members.insert(QStringLiteral("id"), JSONValue::number(double(id)));
    members.insert(
        QStringLiteral("name"),
        JSONValue::string(requiredText(params.name, QStringLiteral("Bitte gib einen Namen für die Leistung an."))));
    if (!params.unit || params.unit->trimmed().isEmpty())
        members.insert(QStringLiteral("unit"), JSONValue::string(QStringLiteral("Pauschal")));
    if (!params.options)
        members.insert(QStringLiteral("options"), JSONValue::array());
    Schemas::ServicePackage package;
    try {
        package = KeldoraAPI::decodeJson<Schemas::ServicePackage>(JSONValue::object(members).toJson());
    } catch (const KeldoraAPI::DecodingError &) {
        throw ApiFailure::validation(QStringLiteral("Die Angaben zur Leistung sind ungültig."));
    }
    requireAmount(package.priceCents);
    for (const auto &option : package.options) {
        requiredText(option.label, QStringLiteral("Jede Option braucht eine Bezeichnung."));
        requireWithinBounds(option.priceCents, QStringLiteral("Der Preis einer Option"));
        if (package.priceCents + option.priceCents < 0)
            throw ApiFailure::validation(
                QStringLiteral("Mit der Option „%1“ wäre der Preis negativ; Preise dürfen nicht negativ sein.")
                    .arg(option.label.trimmed()));
    }
    if (package.paymentPlan)
        requirePlanShape(*package.paymentPlan); // as the default plan and an offer's plan
    return package;
}

PackagesSave::OutputOk::Body::JsonPayload save(Database &db, const Caller &caller,
                                               const PackagesSave::Input::Body::JsonPayload &params)
{
    Schemas::Settings settings = readSettings(db, caller.tenantId);
    QList<Schemas::ServicePackage> &packages = settings.packages;
    if (params.id) {
        const auto stored = std::find_if(packages.begin(), packages.end(), [&](const Schemas::ServicePackage &package) {
            return package.id == *params.id;
        });
        if (stored == packages.end())
            throw packageNotFound();
        *stored = packageOf(params, *params.id);
    } else {
        packages.append(packageOf(params, nextSettingsId(db, "$.packages")));
    }
    writeSettings(db, caller.tenantId, settings);
    return {};
}

PackagesDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                   const PackagesDelete::Input::Body::JsonPayload &params)
{
    Schemas::Settings settings = readSettings(db, caller.tenantId);
    if (settings.packages.removeIf([&](const Schemas::ServicePackage &package) { return package.id == params.id; })
        == 0)
        throw packageNotFound();
    writeSettings(db, caller.tenantId, settings);
    return {};
}

} // namespace PackagesHandlers
} // namespace

void addPackagesHandlers(RpcRegistry &registry)
{
    using namespace PackagesHandlers;
    registry.add(QStringLiteral("packages.save"), &save);
    registry.add(QStringLiteral("packages.delete"), &remove);
}

} // namespace KeldoraServer
