#include "MessagesHandlers.h"

#include "Handlers/ComposeHandlers.h"
#include "Handlers/MailSendHandlers.h"
#include "Handlers/MessageRows.h"
#include "Handlers/Rows.h"
#include "Handlers/SenderContactHandlers.h"
#include "Handlers/WhatsAppHandlers.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Messages.h"

namespace KeldoraServer {

namespace {
namespace MessagesHandlers {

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
    const QByteArray sql = QByteArray("SELECT ") + messageHead
        + ", c.name, p.title, m.body, "
          "EXISTS (SELECT 1 FROM files a WHERE a.message_id = m.id) "
          "FROM messages m LEFT JOIN contacts c ON c.id = m.contact_id LEFT JOIN projects p ON p.id = m.project_id "
          "WHERE m.tenant_id = ?1 "
          "AND (?2 = 'all' OR (?2 = 'inbox' AND m.direction = 'eingehend' AND m.status <> 'entwurf') "
          "  OR (?2 = 'sent' AND m.direction = 'ausgehend' AND m.status IN ('gesendet', 'protokolliert', "
          "'fehlgeschlagen')) "
          "  OR (?2 = 'scheduled' AND m.status = 'geplant') OR (?2 = 'drafts' AND m.status = 'entwurf')) "
          "AND (?3 IS NULL OR m.channel = ?3) AND (?4 = 0 OR m.read = 0) "
          "AND (?5 IS NULL OR m.project_id = ?5) AND (?6 IS NULL OR m.contact_id = ?6) "
          "ORDER BY m.created_at DESC, m.id DESC LIMIT ?7 OFFSET ?8";
    auto rows = db.prepare(sql.constData());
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
        Summary item{.contactName = rows.optionalText(messageHeadColumns),
                     .projectTitle = rows.optionalText(messageHeadColumns + 1),
                     .preview = messagePreview(rows.text(messageHeadColumns + 2)),
                     .hasAttachments = rows.boolean(messageHeadColumns + 3)};
        readMessageHead(rows, item);
        reply.result.items.append(item);
    }
    return reply;
}

MessagesGet::OutputOk::Body::JsonPayload get(Database &db, const Caller &caller,
                                             const MessagesGet::Input::Body::JsonPayload &params)
{
    using Message = MessagesGet::OutputOk::Body::JsonPayload::ResultPayload;
    const QByteArray sql = QByteArray("SELECT ") + messageHead
        + ", m.body, m.body_html, m.cc_email, m.bcc_email, m.questionnaire_response_id, "
          "c.id, c.name, c.email, c.phone, p.id, p.title "
          "FROM messages m LEFT JOIN contacts c ON c.id = m.contact_id LEFT JOIN projects p ON p.id = m.project_id "
          "WHERE m.id = ? AND m.tenant_id = ?";
    auto row = db.prepare(sql.constData());
    row.bind(1, params.id).bind(2, caller.tenantId);
    if (!row.step())
        throw messageNotFound(params.id);

    MessagesGet::OutputOk::Body::JsonPayload reply;
    Message &message = reply.result;
    readMessageHead(row, message);
    constexpr int rest = messageHeadColumns;
    message.body = row.text(rest);
    message.bodyHtml = row.optionalText(rest + 1);
    message.ccEmail = row.optionalText(rest + 2);
    message.bccEmail = row.optionalText(rest + 3);
    message.questionnaireResponseId = row.optionalInteger(rest + 4);
    if (!row.isNull(rest + 5)) {
        message.contact = Message::ContactPayload{.id = row.integer(rest + 5),
                                                  .name = row.text(rest + 6),
                                                  .email = row.optionalText(rest + 7),
                                                  .phone = row.optionalText(rest + 8)};
    }
    if (!row.isNull(rest + 9))
        message.project = Message::ProjectPayload{.id = row.integer(rest + 9), .title = row.text(rest + 10)};

    readMessageAttachments(db, message);
    return reply;
}

MessagesSetRead::OutputOk::Body::JsonPayload setRead(Database &db, const Caller &caller,
                                                     const MessagesSetRead::Input::Body::JsonPayload &params)
{
    messageStatus(db, caller, params.id);
    db.prepare("UPDATE messages SET read = ? WHERE id = ?").bind(1, params.read).bind(2, params.id).run();
    return {};
}

MessagesMarkAllRead::OutputOk::Body::JsonPayload
markAllRead(Database &db, const Caller &caller, const MessagesMarkAllRead::Input::Body::JsonPayload &params)
{
    db.prepare("UPDATE messages SET read = 1 WHERE tenant_id = ?1 AND read = 0 AND (?2 IS NULL OR channel = ?2)")
        .bind(1, caller.tenantId)
        .bind(2, params.channel ? std::optional(KeldoraAPI::rawValue(*params.channel)) : std::nullopt)
        .run();
    return {};
}

MessagesDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                   const MessagesDelete::Input::Body::JsonPayload &params)
{
    // All or nothing: every id is checked before the first is deleted.
    for (const qint64 id : params.ids)
        messageStatus(db, caller, id);
    for (const qint64 id : params.ids)
        db.prepare("DELETE FROM messages WHERE id = ?").bind(1, id).run();
    return {};
}

MessagesCancelScheduled::OutputOk::Body::JsonPayload
cancelScheduled(Database &db, const Caller &caller, const MessagesCancelScheduled::Input::Body::JsonPayload &params)
{
    const QString status = messageStatus(db, caller, params.id);
    if (status != u"geplant") {
        throw ApiFailure::badRequest(status == u"gesendet" || status == u"protokolliert"
                                         ? QStringLiteral("Die Nachricht ist bereits versendet.")
                                         : QStringLiteral("Die Nachricht ist nicht zum Versand geplant."));
    }
    // The mail is kept: it goes back to the drafts, where it can be sent or discarded.
    db.prepare("UPDATE messages SET status = 'entwurf', scheduled_for = NULL WHERE id = ?").bind(1, params.id).run();
    return {};
}

} // namespace MessagesHandlers
} // namespace

void addMessagesHandlers(RpcRegistry &registry)
{
    using namespace MessagesHandlers;
    registry.add(QStringLiteral("messages.list"), &list);
    registry.add(QStringLiteral("messages.get"), &get);
    registry.add(QStringLiteral("messages.setRead"), &setRead);
    registry.add(QStringLiteral("messages.markAllRead"), &markAllRead);
    registry.add(QStringLiteral("messages.delete"), &remove);
    registry.add(QStringLiteral("messages.cancelScheduled"), &cancelScheduled);
    addMailSendHandlers(registry);
    addWhatsAppHandlers(registry);
    addComposeHandlers(registry);
    addSenderContactHandlers(registry);
}

} // namespace KeldoraServer
