#include "SettingsHandlers.h"

#include "ApiFailure.h"
#include "Handlers/NumberRanges.h"
#include "Handlers/Rows.h"
#include "Handlers/SettingsDocument.h"
#include "RequestGate.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Branding.h"
#include "KeldoraAPI/Operations/Settings.h"

namespace KeldoraServer {

namespace {
namespace SettingsHandlers {

using namespace Operations;
namespace Schemas = Components::Schemas;
using KeldoraAPI::JSONValue;

// What only owners and admins see: the addresses through which messages and forms reach the
// workspace, its calendar subscription and the links of connected calendars.
void hideSecrets(Schemas::Settings &settings)
{
    settings.whatsapp.inboundWebhookUrl.reset();
    settings.whatsapp.outboundWebhookUrl.reset();
    settings.calendar.icsUrl.reset();
    for (auto &feed : settings.calendar.feeds)
        feed.url.clear();
}

SettingsGet::OutputOk::Body::JsonPayload settings(Database &db, const Caller &caller, const KeldoraAPI::JSONObject &)
{
    SettingsGet::OutputOk::Body::JsonPayload reply{.result = readSettings(db, caller.tenantId)};
    Schemas::Settings &result = reply.result;

    // Stages, categories and custom fields live in their own tables, which the metadata reads too.
    auto stages = db.prepare("SELECT id, key, label, color, position, system, show_in_pipeline, kind FROM stages "
                             "WHERE tenant_id = ? ORDER BY position");
    stages.bind(1, caller.tenantId);
    while (stages.step()) {
        result.stages.append({{stages.integer(0), stages.text(1), stages.text(2), stages.text(3), stages.integer(4),
                               stages.boolean(5), stages.boolean(6), stages.text(7)}});
    }
    auto categories =
        db.prepare("SELECT id, key, label, color, position FROM categories WHERE tenant_id = ? ORDER BY position");
    categories.bind(1, caller.tenantId);
    while (categories.step()) {
        result.categories.append(
            {categories.integer(0), categories.text(1), categories.text(2), categories.text(3), categories.integer(4)});
    }
    result.customFields.contact = fieldDefinitions(db, caller.tenantId, "contact");
    result.customFields.project = fieldDefinitions(db, caller.tenantId, "project");
    addLiveSettings(db, caller.tenantId, result);
    if (!caller.isAdmin())
        hideSecrets(result);
    return reply;
}

// The stored branding with the sent members laid over it; a member sent as null is removed. The
// result must still be a whole branding record, and one that the program can send back whole in one
// request: members laid over members never grow it beyond that.
BrandingSave::OutputOk::Body::JsonPayload saveBranding(Database &db, const Caller &caller,
                                                       const BrandingSave::Input::Body::JsonPayload &params)
{
    requireWorkspaceAdmin(caller);
    Schemas::Settings settings = readSettings(db, caller.tenantId);
    const JSONValue stored = JSONValue::fromJson(KeldoraAPI::encodeJson(settings.branding));
    KeldoraAPI::JSONObject branding = *stored.asObject();
    for (auto member = params.additionalProperties.cbegin(); member != params.additionalProperties.cend(); ++member) {
        if (member->isNull())
            branding.remove(member.key());
        else
            branding.insert(member.key(), *member);
    }
    branding.insert(QStringLiteral("primaryColor"), JSONValue::string(requiredColor(params.primaryColor)));
    branding.insert(QStringLiteral("headerTitle"),
                    JSONValue::string(requiredText(params.headerTitle, QStringLiteral("Bitte gib einen Titel an."))));
    const QByteArray merged = JSONValue::object(branding).toJson();
    if (quint64(merged.size()) > BodyLimits::rpc)
        throw ApiFailure::validation(
            QStringLiteral(
                "Das Branding ist zu umfangreich (höchstens %1 MB); bitte Bilder verkleinern oder Angaben entfernen.")
                .arg(BodyLimits::rpc / BodyLimits::mib));
    const Schemas::Branding before = settings.branding;
    try {
        settings.branding = KeldoraAPI::decodeJson<Schemas::Branding>(merged);
    } catch (const KeldoraAPI::DecodingError &) {
        throw ApiFailure::validation(QStringLiteral("Die Angaben zum Branding sind unvollständig oder ungültig."));
    }
    requireRangesFitTheBooks(db, caller.tenantId, before, settings.branding);
    requireRangesFormNoHeldNumber(db, caller.tenantId, before, settings.branding);
    writeSettings(db, caller.tenantId, settings);
    return {};
}

} // namespace SettingsHandlers
} // namespace

void addSettingsHandlers(RpcRegistry &registry)
{
    using namespace SettingsHandlers;
    registry.add(QStringLiteral("settings.get"), &settings);
    registry.add(QStringLiteral("branding.save"), &saveBranding);
}

} // namespace KeldoraServer
