#include "ReportsHandlers.h"

#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Errors.h"

namespace KeldoraServer {

namespace {

using namespace Operations;

ErrorsReport::OutputOk::Body::JsonPayload report(Database &db, const Caller &caller,
                                                  const ErrorsReport::Input::Body::JsonPayload &params)
{
    db.prepare("INSERT INTO error_reports (user_id, message, digest, path, created_at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, caller.userId)
        .bind(2, params.message)
        .bind(3, params.digest)
        .bind(4, params.path)
        .bind(5, storedNow())
        .run();
    return {};
}

} // namespace

void addReportsHandlers(RpcRegistry &registry)
{
    registry.add(QStringLiteral("errors.report"), &report);
}

} // namespace KeldoraServer
