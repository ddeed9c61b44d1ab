#include "AccountHandlers.h"

#include "ApiFailure.h"
#include "Handlers/Rows.h"
#include "Handlers/SettingsDocument.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Settings.h"

namespace KeldoraServer {

namespace {

using namespace Operations;
namespace Schemas = Components::Schemas;

AccountMe::OutputOk::Body::JsonPayload me(Database &db, const Caller &caller, const KeldoraAPI::JSONObject &)
{
    AccountMe::OutputOk::Body::JsonPayload reply;
    auto &result = reply.result;
    auto user = db.prepare("SELECT u.id, u.name, u.email, u.role, u.mfa_factor IS NOT NULL, t.id, t.name, "
                           "COALESCE(t.slug, ''), s.document FROM users u JOIN tenants t ON t.id = u.tenant_id "
                           "LEFT JOIN tenant_settings s ON s.tenant_id = t.id WHERE u.id = ?");
    user.bind(1, caller.userId);
    if (!user.step())
        throw ApiFailure::unauthorized();
    // Platform roles and workspace roles share one column: a super admin's workspace role is "mitglied".
    const QString role = user.text(3);
    const bool superAdmin = role == u"super_admin";
    result.user = {.id = user.integer(0), .name = user.text(1), .email = user.text(2),
                   .role = superAdmin ? QStringLiteral("mitglied") : role, .mfaEnabled = user.boolean(4),
                   .platformRole = superAdmin ? QStringLiteral("super_admin") : QStringLiteral("user")};
    result.tenant = {.id = user.integer(5), .companyName = user.text(6), .slug = user.text(7)};
    if (const auto document = user.optionalText(8))
        result.tenant.customDomain = storedJson<Schemas::Settings>(*document).workspace.customDomain;
    result.impersonating = false;

    auto links = db.prepare("SELECT u.id, u.name, u.email, t.id, t.name FROM account_links l "
                            "JOIN users u ON u.id = l.linked_user_id JOIN tenants t ON t.id = u.tenant_id "
                            "WHERE l.user_id = ? ORDER BY u.id");
    links.bind(1, caller.userId);
    while (links.step()) {
        result.linkedAccounts.append({.userId = links.integer(0), .name = links.text(1), .email = links.text(2),
                                      .tenantId = links.integer(3), .workspace = links.text(4)});
    }
    return reply;
}

SettingsGet::OutputOk::Body::JsonPayload settings(Database &db, const Caller &caller, const KeldoraAPI::JSONObject &)
{
    auto document = db.prepare("SELECT document FROM tenant_settings WHERE tenant_id = ?");
    document.bind(1, caller.tenantId);
    if (!document.step())
        throw ApiFailure::notFound(QStringLiteral("Für diesen Arbeitsbereich sind keine Einstellungen hinterlegt."));
    SettingsGet::OutputOk::Body::JsonPayload reply{.result = storedJson<Schemas::Settings>(document.text(0))};
    Schemas::Settings &result = reply.result;

    // Stages, categories and custom fields live in their own tables, which the metadata reads too.
    auto stages = db.prepare("SELECT id, key, label, color, position, system, show_in_pipeline, kind FROM stages "
                             "WHERE tenant_id = ? ORDER BY position");
    stages.bind(1, caller.tenantId);
    while (stages.step()) {
        result.stages.append({{stages.integer(0), stages.text(1), stages.text(2), stages.text(3), stages.integer(4),
                               stages.boolean(5), stages.boolean(6), stages.text(7)}});
    }
    auto categories = db.prepare("SELECT id, key, label, color, position FROM categories WHERE tenant_id = ? ORDER BY position");
    categories.bind(1, caller.tenantId);
    while (categories.step()) {
        result.categories.append({categories.integer(0), categories.text(1), categories.text(2), categories.text(3),
                                  categories.integer(4)});
    }
    result.customFields.contact = fieldDefinitions(db, caller.tenantId, "contact");
    result.customFields.project = fieldDefinitions(db, caller.tenantId, "project");
    addLiveSettings(db, caller.tenantId, result);
    return reply;
}

} // namespace

void addAccountHandlers(RpcRegistry &registry)
{
    registry.add(QStringLiteral("account.me"), &me);
    registry.add(QStringLiteral("settings.get"), &settings);
}

} // namespace KeldoraServer
