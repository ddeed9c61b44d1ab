#include "WorkspaceService.h"

#include "ApiFailure.h"
#include "Handlers/Rows.h"
#include "Handlers/WorkflowSteps.h"
#include "JsonObject.h"

#include "KeldoraAPI/Runtime/JsonWriter.h"

#include <QMimeDatabase>

namespace KeldoraServer {

namespace {

const char *const stageKinds[][2] = {{"offen", "Offen"},
                                     {"beantwortet", "Beantwortet"},
                                     {"gebucht", "Gebucht"},
                                     {"abgeschlossen", "Abgeschlossen"},
                                     {"verloren", "Verloren"}};
void writeLabels(KeldoraAPI::JsonWriter &writer, const char *key, const WorkflowLabels &labels)
{
    writer.key(key);
    writer.beginObject();
    for (const auto &[value, label] : labels) {
        writer.key(value);
        writer.writeString(label);
    }
    writer.endObject();
}

// Sanitises a file name given by an uploader: no folders, no control characters.
QString storedFileName(const QString &name)
{
    QString clean = name.section(u'/', -1).section(u'\\', -1);
    clean.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return clean.trimmed().isEmpty() ? QStringLiteral("Datei") : clean.trimmed();
}

} // namespace

WorkspaceService::WorkspaceService(Database &database, const ServerOptions &options)
    : m_db(database)
    , m_options(options)
{
}

QByteArray WorkspaceService::meta(const Caller &caller)
{
    KeldoraAPI::JsonWriter writer({.sortedKeys = false});
    writer.beginObject();

    writer.key("stages");
    writer.beginArray();
    auto stages = m_db.prepare(
        "SELECT key, label, color, kind, position, show_in_pipeline FROM stages WHERE tenant_id = ? ORDER BY position");
    stages.bind(1, caller.tenantId);
    while (stages.step()) {
        writeObject(writer,
                    {{"key", stages.text(0)},
                     {"label", stages.text(1)},
                     {"color", stages.text(2)},
                     {"kind", stages.text(3)},
                     {"position", stages.integer(4)},
                     {"showInPipeline", stages.boolean(5)}});
    }
    writer.endArray();

    writer.key("categories");
    writer.beginArray();
    auto categories = m_db.prepare("SELECT key, label, color FROM categories WHERE tenant_id = ? ORDER BY position");
    categories.bind(1, caller.tenantId);
    while (categories.step())
        writeObject(writer,
                    {{"key", categories.text(0)}, {"label", categories.text(1)}, {"color", categories.text(2)}});
    writer.endArray();

    writer.key("lostReasons");
    writer.beginArray();
    auto reasons = m_db.prepare("SELECT key, label FROM lost_reasons WHERE tenant_id = ? ORDER BY id");
    reasons.bind(1, caller.tenantId);
    while (reasons.step())
        writeObject(writer, {{"key", reasons.text(0)}, {"label", reasons.text(1)}});
    writer.endArray();

    writer.key("members");
    writer.beginArray();
    auto members =
        m_db.prepare("SELECT id, name, role FROM users WHERE tenant_id = ? AND status = 'aktiv' ORDER BY id");
    members.bind(1, caller.tenantId);
    while (members.step())
        writeObject(writer, {{"id", members.integer(0)}, {"name", members.text(1)}, {"role", members.text(2)}});
    writer.endArray();

    writer.key("stageKinds");
    writer.beginArray();
    for (const auto &kind : stageKinds)
        writeObject(writer, {{"value", QString::fromUtf8(kind[0])}, {"label", QString::fromUtf8(kind[1])}});
    writer.endArray();
    writeLabels(writer, "workflowTriggers", triggerLabels());
    writeLabels(writer, "workflowActions", stepLabels());
    writer.endObject();
    return writer.take();
}

QByteArray WorkspaceService::appVersion() const
{
    if (m_options.minimumVersion.isEmpty())
        return "{}";
    return jsonObject({{"minimum", m_options.minimumVersion}});
}

QByteArray WorkspaceService::storeFile(const Caller &caller, std::optional<qint64> projectId, const QString &name,
                                       const QByteArray &content)
{
    if (projectId) {
        auto project = m_db.prepare("SELECT 1 FROM projects WHERE id = ? AND tenant_id = ?");
        project.bind(1, *projectId).bind(2, caller.tenantId);
        if (!project.step())
            throw projectNotFound(*projectId);
    }
    const QString fileName = storedFileName(name);
    const QString mimeType = QMimeDatabase().mimeTypeForFileNameAndData(fileName, content).name();
    m_db.prepare(
            "INSERT INTO files (tenant_id, project_id, name, mime_type, content, created_at) VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, caller.tenantId)
        .bind(2, projectId)
        .bind(3, fileName)
        .bind(4, mimeType)
        .bindBlob(5, content)
        .bind(6, storedNow())
        .run();
    return jsonObject({{"id", m_db.lastInsertId()}, {"name", fileName}, {"sizeBytes", qint64(content.size())}});
}

WorkspaceService::Download WorkspaceService::file(const Caller &caller, qint64 id)
{
    auto row = m_db.prepare("SELECT name, content FROM files WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw ApiFailure::notFound(QStringLiteral("Die Datei wurde nicht gefunden."));
    return {row.text(0), row.blob(1)};
}

} // namespace KeldoraServer
