#include "ReportsHandlers.h"

#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Errors.h"
#include "KeldoraAPI/Operations/News.h"

namespace KeldoraServer {

namespace {

using namespace Operations;

// The newest product news item of the stand-in; a fixed date, so that a fresh account has unread news.
const QString latestNewsAt = QStringLiteral("2026-12-01T09:00:00.000Z");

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

NewsStatus::OutputOk::Body::JsonPayload status(Database &db, const Caller &caller,
                                                const NewsStatus::Input::Body::JsonPayload &)
{
    auto row = db.prepare("SELECT news_seen_at FROM users WHERE id = ?");
    row.bind(1, caller.userId);
    const std::optional<QString> seenAt = row.step() ? row.optionalText(0) : std::nullopt;
    const bool unread = !seenAt || storedDate(*seenAt) < storedDate(latestNewsAt);
    return {.result = {.latestAt = latestNewsAt, .seenAt = seenAt, .unread = unread}};
}

} // namespace

void addReportsHandlers(RpcRegistry &registry)
{
    registry.add(QStringLiteral("errors.report"), &report);
    registry.add(QStringLiteral("news.status"), &status);
}

} // namespace KeldoraServer
