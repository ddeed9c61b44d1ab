#include "MessagesHandlers.h"

#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Messages.h"

namespace KeldoraServer {

namespace {

using namespace Operations;
using Params = MessagesList::Input::Body::JsonPayload;
using Summary = MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;

MessagesList::OutputOk::Body::JsonPayload list(Database &db, const Caller &caller, const Params &params)
{
    if (params.projectId)
        requireProject(db, caller, *params.projectId);
    if (params.contactId)
        requireContact(db, caller, *params.contactId);
    const auto [limit, offset] = pageWindow(params.limit, params.cursor);

    // The boxes: incoming mail, what went out (or failed to), what waits to go out, and drafts.
    auto rows = db.prepare(
        "SELECT m.id, m.project_id, m.contact_id, m.direction, m.channel, m.status, m.subject, m.from_email, "
        "m.from_name, m.from_phone, m.to_email, m.read, m.scheduled_for, m.sent_at, m.open_count, m.click_count, "
        "m.created_at, c.name, p.title, m.body, "
        "EXISTS (SELECT 1 FROM files a WHERE a.message_id = m.id) "
        "FROM messages m LEFT JOIN contacts c ON c.id = m.contact_id LEFT JOIN projects p ON p.id = m.project_id "
        "WHERE m.tenant_id = ?1 "
        "AND (?2 = 'all' OR (?2 = 'inbox' AND m.direction = 'eingehend' AND m.status <> 'entwurf') "
        "  OR (?2 = 'sent' AND m.direction = 'ausgehend' AND m.status IN ('gesendet', 'protokolliert', 'fehlgeschlagen')) "
        "  OR (?2 = 'scheduled' AND m.status = 'geplant') OR (?2 = 'drafts' AND m.status = 'entwurf')) "
        "AND (?3 IS NULL OR m.channel = ?3) AND (?4 = 0 OR m.read = 0) "
        "AND (?5 IS NULL OR m.project_id = ?5) AND (?6 IS NULL OR m.contact_id = ?6) "
        "ORDER BY m.created_at DESC, m.id DESC LIMIT ?7 OFFSET ?8");
    rows.bind(1, caller.tenantId)
        .bind(2, params.box ? KeldoraAPI::rawValue(*params.box) : QStringLiteral("all"))
        .bind(3, params.channel ? std::optional(KeldoraAPI::rawValue(*params.channel)) : std::nullopt)
        .bind(4, params.unread.value_or(false))
        .bind(5, params.projectId)
        .bind(6, params.contactId)
        .bind(7, limit + 1)
        .bind(8, offset);

    MessagesList::OutputOk::Body::JsonPayload reply;
    while (rows.step()) {
        if (reply.result.items.size() == limit) {
            reply.result.nextCursor = QString::number(offset + limit);
            break;
        }
        Summary item{.id = rows.integer(0),
                     .projectId = rows.optionalInteger(1),
                     .contactId = rows.optionalInteger(2),
                     .channel = rows.text(4),
                     .subject = rows.text(6),
                     .fromEmail = rows.optionalText(7),
                     .fromName = rows.optionalText(8),
                     .fromPhone = rows.optionalText(9),
                     .toEmail = rows.optionalText(10),
                     .read = rows.boolean(11),
                     .scheduledFor = storedDate(rows.optionalText(12)),
                     .sentAt = storedDate(rows.optionalText(13)),
                     .openCount = rows.integer(14),
                     .clickCount = rows.integer(15),
                     .createdAt = storedDate(rows.text(16)),
                     .contactName = rows.optionalText(17),
                     .projectTitle = rows.optionalText(18),
                     .preview = messagePreview(rows.text(19)),
                     .hasAttachments = rows.boolean(20)};
        item.direction = KeldoraAPI::fromRawValue<Summary::DirectionPayload>(rows.text(3)).value_or(Summary::DirectionPayload::eingehend);
        item.status = KeldoraAPI::fromRawValue<Summary::StatusPayload>(rows.text(5)).value_or(Summary::StatusPayload::protokolliert);
        reply.result.items.append(item);
    }
    return reply;
}

} // namespace

void addMessagesHandlers(RpcRegistry &registry)
{
    registry.add(QStringLiteral("messages.list"), &list);
}

} // namespace KeldoraServer
