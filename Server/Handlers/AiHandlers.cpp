#include "AiHandlers.h"

#include "ApiFailure.h"
#include "Handlers/AiActions.h"
#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Ai.h"

namespace KeldoraServer {

namespace {
namespace AiHandlers {

using namespace Operations;

AiTargetLabel::OutputOk::Body::JsonPayload targetLabel(Database &db, const Caller &caller,
                                                       const AiTargetLabel::Input::Body::JsonPayload &params)
{
    const bool project = params._type == AiTargetLabel::Input::Body::JsonPayload::_TypePayload::project;
    auto row = db.prepare(project ? "SELECT title FROM projects WHERE id = ? AND tenant_id = ?"
                                  : "SELECT name FROM contacts WHERE id = ? AND tenant_id = ?");
    row.bind(1, params.id).bind(2, caller.tenantId);
    if (!row.step())
        throw project ? projectNotFound(params.id) : contactNotFound(params.id);
    return {.result = row.text(0)};
}

AiExecute::OutputOk::Body::JsonPayload execute(Database &db, const RpcRegistry &registry, const Caller &caller,
                                               const AiExecute::Input::Body::JsonPayload &params)
{
    const ActionOutcome outcome = carryOut(db, registry, caller, params._type, params.additionalProperties);
    AiExecute::OutputOk::Body::JsonPayload reply;
    reply.result.ok = true;
    reply.result.message = outcome.message;
    reply.result.href = outcome.href;
    return reply;
}

} // namespace AiHandlers
} // namespace

void addAiHandlers(RpcRegistry &registry)
{
    using namespace AiHandlers;
    registry.add(QStringLiteral("ai.targetLabel"), &targetLabel);
    registry.add(QStringLiteral("ai.execute"), &execute);
}

} // namespace KeldoraServer
