#include "WhatsAppHandlers.h"

#include "Handlers/MailDelivery.h"
#include "Handlers/Rows.h"
#include "Outbox.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Messages.h"

namespace KeldoraServer {

namespace {
namespace WhatsAppHandlers {

using namespace Operations;
using Conversations = MessagesWhatsappConversations::OutputOk::Body::JsonPayload;
using Conversation = Conversations::ResultPayload::ConversationsPayloadPayload;
using ChatMessage = Conversation::MessagesPayloadPayload;

// One conversation per contact; messages from a number that no contact has form one per number.
Conversations conversations(Database &db, const Caller &caller, const KeldoraAPI::JSONObject &)
{
    Conversations reply{.result = {.enabled = sendingSetup(db, caller.tenantId).whatsappEnabled}};
    auto rows = db.prepare(
        "WITH chat AS (SELECT m.*, CASE WHEN m.contact_id IS NULL THEN 'telefon:' || COALESCE(m.from_phone, '') "
        "    ELSE 'kontakt:' || m.contact_id END AS conversation "
        "  FROM messages m WHERE m.tenant_id = ? AND m.channel = 'whatsapp'), "
        "latest AS (SELECT conversation, MAX(created_at) AS at FROM chat GROUP BY conversation) "
        "SELECT chat.conversation, chat.contact_id, COALESCE(c.name, chat.from_name, chat.from_phone, 'Unbekannt'), "
        "COALESCE(c.phone, chat.from_phone), chat.project_id, p.title, chat.id, chat.direction, chat.body, "
        "chat.created_at, chat.read "
        "FROM chat JOIN latest USING (conversation) LEFT JOIN contacts c ON c.id = chat.contact_id "
        "LEFT JOIN projects p ON p.id = chat.project_id "
        "ORDER BY latest.at DESC, chat.conversation, chat.created_at, chat.id");
    rows.bind(1, caller.tenantId);
    QList<Conversation> &list = reply.result.conversations;
    while (rows.step()) {
        const QString key = rows.text(0);
        if (list.isEmpty() || list.last().key != key) {
            list.append({.key = key,
                         .contactId = rows.optionalInteger(1),
                         .name = rows.text(2),
                         .phone = rows.optionalText(3),
                         .unread = 0});
        }
        Conversation &conversation = list.last();
        // The conversation belongs to the project of its latest message that names one.
        if (const auto project = rows.optionalInteger(4)) {
            conversation.projectId = project;
            conversation.projectTitle = rows.optionalText(5);
        }
        const auto direction = KeldoraAPI::fromRawValue<ChatMessage::DirectionPayload>(rows.text(7))
                                   .value_or(ChatMessage::DirectionPayload::eingehend);
        const bool read = rows.boolean(10);
        if (direction == ChatMessage::DirectionPayload::eingehend && !read)
            ++conversation.unread;
        conversation.last = rows.text(8);
        conversation.lastAt = rows.text(9);
        conversation.messages.append(
            {.id = rows.integer(6), .direction = direction, .body = rows.text(8), .date = rows.text(9), .read = read});
    }
    return reply;
}

MessagesSendWhatsApp::OutputOk::Body::JsonPayload
sendWhatsApp(Database &db, const Caller &caller, const MessagesSendWhatsApp::Input::Body::JsonPayload &params)
{
    using Reply = MessagesSendWhatsApp::OutputOk::Body::JsonPayload;
    requireContact(db, caller, params.contactId);
    const QString text = params.text.trimmed();
    if (text.isEmpty())
        throw ApiFailure::badRequest(QStringLiteral("Bitte gib eine Nachricht ein."));
    // A text joins the project of the contact's latest WhatsApp conversation.
    auto conversation = db.prepare("SELECT project_id FROM messages WHERE contact_id = ? AND channel = 'whatsapp' "
                                   "AND project_id IS NOT NULL ORDER BY created_at DESC, id DESC LIMIT 1");
    conversation.bind(1, params.contactId);
    const std::optional<qint64> projectId = conversation.step() ? conversation.optionalInteger(0) : std::nullopt;
    if (const auto refusal = sendWhatsAppText(db, caller.tenantId, params.contactId, projectId, text))
        return Reply{.result = {.ok = false, .error = *refusal}};
    return Reply{.result = {.ok = true}};
}

} // namespace WhatsAppHandlers
} // namespace

void addWhatsAppHandlers(RpcRegistry &registry)
{
    using namespace WhatsAppHandlers;
    registry.add(QStringLiteral("messages.whatsappConversations"), &conversations);
    registry.add(QStringLiteral("messages.sendWhatsApp"), &sendWhatsApp);
}

} // namespace KeldoraServer
