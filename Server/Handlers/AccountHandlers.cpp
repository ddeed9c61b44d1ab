#include "AccountHandlers.h"

#include "ApiFailure.h"
#include "AuthService.h"
#include "Crypto.h"
#include "Handlers/Rows.h"
#include "Handlers/SettingsDocument.h"
#include "Outbox.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Account.h"

namespace KeldoraServer {

namespace {
namespace AccountHandlers {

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
    result.user = {.id = user.integer(0),
                   .name = user.text(1),
                   .email = user.text(2),
                   .role = superAdmin ? QStringLiteral("mitglied") : role,
                   .mfaEnabled = user.boolean(4),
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
        result.linkedAccounts.append({.userId = links.integer(0),
                                      .name = links.text(1),
                                      .email = links.text(2),
                                      .tenantId = links.integer(3),
                                      .workspace = links.text(4)});
    }
    return reply;
}

// Throws unless `password` is the user's current one. A wrong password is a field to correct (400),
// not a lost sign-in; the checks are limited as sign-in's are.
void requirePassword(AuthService &auth, Database &db, const Caller &caller, const QString &password)
{
    auto user = db.prepare("SELECT email, password_hash FROM users WHERE id = ?");
    user.bind(1, caller.userId);
    const bool found = user.step();
    const QString email = found ? user.text(0) : QString();
    if (!auth.passwordFits(email, found ? std::optional(user.text(1)) : std::nullopt, password,
                           QStringLiteral("account:%1").arg(caller.userId)))
        throw ApiFailure(400, QStringLiteral("wrong_password"), QStringLiteral("Das aktuelle Passwort ist falsch."));
}

AccountUpdateName::OutputOk::Body::JsonPayload updateName(Database &db, const Caller &caller,
                                                          const AccountUpdateName::Input::Body::JsonPayload &params)
{
    db.prepare("UPDATE users SET name = ? WHERE id = ?")
        .bind(1, requiredText(params.name, QStringLiteral("Bitte gib deinen Namen an.")))
        .bind(2, caller.userId)
        .run();
    return {};
}

AccountUpdateEmail::OutputOk::Body::JsonPayload updateEmail(AuthService &auth, Database &db, const Caller &caller,
                                                            const AccountUpdateEmail::Input::Body::JsonPayload &params)
{
    const QString email = requiredMailAddress(params.email);
    requirePassword(auth, db, caller, params.password);
    auto taken = db.prepare("SELECT 1 FROM users WHERE email = ? AND id <> ?");
    taken.bind(1, email).bind(2, caller.userId);
    if (taken.step())
        throw ApiFailure::validation(QStringLiteral("Mit dieser E-Mail-Adresse kann sich schon jemand anmelden."));
    auto previous = db.prepare("SELECT email FROM users WHERE id = ?");
    previous.bind(1, caller.userId).step();
    const QString old = previous.text(0);
    db.prepare("UPDATE users SET email = ? WHERE id = ?").bind(1, email).bind(2, caller.userId).run();
    // The old address learns of the change, so that a stolen session cannot move an account quietly.
    sendMail(db, old, QStringLiteral("Deine Login-E-Mail wurde geändert"),
             QStringLiteral("Für dein Keldora-Konto gilt ab jetzt die Login-E-Mail %1. Warst du das nicht, melde "
                            "dich bitte sofort beim Support.")
                 .arg(email));
    return {};
}

AccountUpdateStudioName::OutputOk::Body::JsonPayload
updateStudioName(Database &db, const Caller &caller, const AccountUpdateStudioName::Input::Body::JsonPayload &params)
{
    requireWorkspaceAdmin(caller);
    const QString name = requiredText(params.studioName, QStringLiteral("Bitte gib den Namen des Studios an."));
    db.prepare("UPDATE tenants SET name = ? WHERE id = ?").bind(1, name).bind(2, caller.tenantId).run();
    changeSettings(db, caller.tenantId,
                   [&](Components::Schemas::Settings &settings) { settings.workspace.companyName = name; });
    return {};
}

AccountChangePassword::OutputOk::Body::JsonPayload
changePassword(AuthService &auth, Database &db, const Caller &caller,
               const AccountChangePassword::Input::Body::JsonPayload &params)
{
    // Who asks is known before what is asked: a wrong current password is the first thing said, also
    // beside a new password that would be refused.
    requirePassword(auth, db, caller, params.current);
    if (params.next.size() < 8)
        throw ApiFailure::validation(QStringLiteral("Das neue Passwort muss mindestens 8 Zeichen lang sein."));
    if (params.next != params.confirm)
        throw ApiFailure::validation(QStringLiteral("Die beiden neuen Passwörter stimmen nicht überein."));
    db.prepare("UPDATE users SET password_hash = ? WHERE id = ?")
        .bind(1, Crypto::hashPassword(params.next))
        .bind(2, caller.userId)
        .run();
    // Other devices are signed out; this one stays.
    auth.revokeSessionsOf(caller.userId, caller.sessionId);
    return {};
}

// The request is recorded for the platform's operators and the account is locked at once; only an
// owner can ask for the whole workspace to go.
AccountRequestDeletion::OutputOk::Body::JsonPayload
requestDeletion(AuthService &auth, Database &db, const Caller &caller,
                const AccountRequestDeletion::Input::Body::JsonPayload &params)
{
    using Scope = AccountRequestDeletion::Input::Body::JsonPayload::ScopePayload;
    if (params.confirm.trimmed().toUpper() != u"LÖSCHEN")
        throw ApiFailure::validation(QStringLiteral("Bitte bestätige mit dem Wort LÖSCHEN."));
    if (params.scope == Scope::workspace && caller.role != u"owner")
        throw ApiFailure::forbidden();
    auto user = db.prepare("SELECT email FROM users WHERE id = ?");
    user.bind(1, caller.userId).step();
    const QString email = user.text(0);
    const QString reason = params.reason.value_or(QString()).trimmed();
    db.prepare("INSERT INTO deletion_requests (tenant_id, tenant_name, user_id, scope, email, reason, created_at) "
               "SELECT id, name, ?, ?, ?, ?, ? FROM tenants WHERE id = ?")
        .bind(1, caller.userId)
        .bind(2, KeldoraAPI::rawValue(params.scope))
        .bind(3, email)
        .bind(4, reason.isEmpty() ? std::optional<QString>() : std::optional(reason))
        .bind(5, storedNow())
        .bind(6, caller.tenantId)
        .run();
    db.prepare("UPDATE users SET blocked = 1 WHERE id = ?").bind(1, caller.userId).run();
    auth.revokeSessionsOf(caller.userId);
    sendMail(
        db, email, QStringLiteral("Dein Löschantrag ist eingegangen"),
        params.scope == Scope::workspace
            ? QStringLiteral("Wir haben deinen Antrag erhalten, den Arbeitsbereich mit allen Daten zu löschen. Dein "
                             "Zugang ist bis dahin gesperrt.")
            : QStringLiteral("Wir haben deinen Antrag erhalten, dein Konto zu löschen. Dein Zugang ist bis dahin "
                             "gesperrt."));
    return {};
}

} // namespace AccountHandlers
} // namespace

void addAccountHandlers(RpcRegistry &registry, AuthService &auth)
{
    using namespace AccountHandlers;
    registry.add(QStringLiteral("account.me"), &me);
    registry.add(QStringLiteral("account.updateName"), &updateName);
    registry.add(QStringLiteral("account.updateEmail"),
                 std::function([&auth](Database &db, const Caller &caller,
                                       const AccountUpdateEmail::Input::Body::JsonPayload &params) {
                     return updateEmail(auth, db, caller, params);
                 }));
    registry.add(QStringLiteral("account.updateStudioName"), &updateStudioName);
    registry.add(QStringLiteral("account.changePassword"),
                 std::function([&auth](Database &db, const Caller &caller,
                                       const AccountChangePassword::Input::Body::JsonPayload &params) {
                     return changePassword(auth, db, caller, params);
                 }));
    registry.add(QStringLiteral("account.requestDeletion"),
                 std::function([&auth](Database &db, const Caller &caller,
                                       const AccountRequestDeletion::Input::Body::JsonPayload &params) {
                     return requestDeletion(auth, db, caller, params);
                 }));
}

} // namespace KeldoraServer
