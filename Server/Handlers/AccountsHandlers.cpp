#include "AccountsHandlers.h"

#include "ApiFailure.h"
#include "AuthService.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Accounts.h"

namespace KeldoraServer {

namespace {

using namespace Operations;
using Reply = AccountsSwitch::OutputOk::Body::JsonPayload;

Reply switchAccount(AuthService &auth, Database &db, const Caller &caller,
                    const AccountsSwitch::Input::Body::JsonPayload &params)
{
    // Only an account that is linked to the caller's own can be taken over.
    auto target = db.prepare("SELECT u.id, u.name, u.email, u.role, u.tenant_id, u.blocked FROM account_links l "
                             "JOIN users u ON u.id = l.linked_user_id WHERE l.user_id = ? AND l.linked_user_id = ?");
    target.bind(1, caller.userId).bind(2, params.userId);
    if (!target.step())
        throw ApiFailure::notFound(QStringLiteral("Dieses Konto ist nicht mit deinem verknüpft."));
    if (target.boolean(5))
        throw ApiFailure::blocked();

    Reply reply;
    reply.result.user = {.id = target.integer(0), .name = target.text(1), .email = target.text(2),
                         .role = target.text(3), .tenantId = target.integer(4)};
    const SessionTokens tokens = auth.openSession(params.userId, {params.device.name, params.device.platform});
    reply.result.accessToken = tokens.accessToken;
    reply.result.refreshToken = tokens.refreshToken;
    reply.result.expiresIn = tokens.expiresIn;
    return reply;
}

} // namespace

void addAccountsHandlers(RpcRegistry &registry, AuthService &auth)
{
    registry.add(QStringLiteral("accounts.switch"),
                 std::function([&auth](Database &db, const Caller &caller,
                                       const AccountsSwitch::Input::Body::JsonPayload &params) {
                     return switchAccount(auth, db, caller, params);
                 }));
}

} // namespace KeldoraServer
