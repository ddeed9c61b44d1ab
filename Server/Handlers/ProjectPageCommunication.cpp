#include "ProjectPageParts.h"

#include "Database.h"
#include "Handlers/MessageRows.h"
#include "Handlers/Rows.h"

namespace KeldoraServer::ProjectPageParts {

namespace Schemas = Components::Schemas;

Result::MessagesPayload projectMessages(Database &db, qint64 projectId)
{
    using Message = Schemas::MessageWithAttachments;
    const QByteArray sql = QByteArray("SELECT ") + messageHead
        + ", m.body, m.body_html, m.cc_email, m.bcc_email, m.questionnaire_response_id, "
          "CASE WHEN m.status = 'entwurf' THEN m.prepared_by END FROM messages m WHERE m.project_id = ? "
          "ORDER BY m.created_at DESC, m.id DESC";
    auto rows = db.prepare(sql.constData());
    rows.bind(1, projectId);
    Result::MessagesPayload messages;
    while (rows.step()) {
        Message message;
        readMessageHead(rows, message);
        constexpr int rest = messageHeadColumns;
        message.body = rows.text(rest);
        message.bodyHtml = rows.optionalText(rest + 1);
        message.ccEmail = rows.optionalText(rest + 2);
        message.bccEmail = rows.optionalText(rest + 3);
        message.questionnaireResponseId = rows.optionalInteger(rest + 4);
        readMessageAttachments(db, message);
        const std::optional<QString> preparedBy = rows.optionalText(rest + 5);
        if (preparedBy == u"automatik")
            messages.drafts.append(message);
        else if (preparedBy == u"fragebogen")
            messages.questionnaireDrafts.append(message);
        else
            messages.history.append(message);
    }
    return messages;
}

QList<Schemas::ProjectFile> projectFiles(Database &db, qint64 projectId)
{
    auto rows = db.prepare("SELECT id, name, mime_type, length(content), created_at FROM files "
                           "WHERE project_id = ? AND message_id IS NULL ORDER BY created_at DESC, id DESC");
    rows.bind(1, projectId);
    QList<Schemas::ProjectFile> files;
    while (rows.step()) {
        files.append({{.id = rows.integer(0),
                       .name = rows.text(1),
                       .mimeType = rows.text(2),
                       .sizeBytes = rows.integer(3),
                       .createdAt = storedDate(rows.text(4))}});
    }
    return files;
}

} // namespace KeldoraServer::ProjectPageParts
