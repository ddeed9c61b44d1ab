#include "WorkspaceService.h"

#include "ApiFailure.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Runtime/JsonWriter.h"

namespace KeldoraServer {

namespace {

const char *const stageKinds[][2] = {{"offen", "Offen"},
                                     {"beantwortet", "Beantwortet"},
                                     {"gebucht", "Gebucht"},
                                     {"abgeschlossen", "Abgeschlossen"},
                                     {"verloren", "Verloren"}};
const char *const workflowTriggers[][2] = {{"project_created", "Neue Anfrage"},
                                           {"stage_changed", "Phase geändert"},
                                           {"before_event", "Vor dem Termin"}};
const char *const workflowActions[][2] = {{"send_email", "E-Mail senden"},
                                          {"create_task", "Aufgabe anlegen"},
                                          {"wait", "Warten"}};

void writeLabels(KeldoraAPI::JsonWriter &writer, const char *key, const char *const (&entries)[3][2])
{
    writer.key(key);
    writer.beginObject();
    for (const auto &entry : entries) {
        writer.key(entry[0]);
        writer.writeString(QString::fromUtf8(entry[1]));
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
        writer.beginObject();
        for (const auto &[column, key] : {std::pair{0, "key"}, {1, "label"}, {2, "color"}, {3, "kind"}}) {
            writer.key(key);
            writer.writeString(stages.text(column));
        }
        writer.key("position");
        writer.writeInt64(stages.integer(4));
        writer.key("showInPipeline");
        writer.writeBool(stages.boolean(5));
        writer.endObject();
    }
    writer.endArray();

    writer.key("categories");
    writer.beginArray();
    auto categories = m_db.prepare("SELECT key, label, color FROM categories WHERE tenant_id = ? ORDER BY position");
    categories.bind(1, caller.tenantId);
    while (categories.step()) {
        writer.beginObject();
        for (const auto &[column, key] : {std::pair{0, "key"}, {1, "label"}, {2, "color"}}) {
            writer.key(key);
            writer.writeString(categories.text(column));
        }
        writer.endObject();
    }
    writer.endArray();

    writer.key("lostReasons");
    writer.beginArray();
    auto reasons = m_db.prepare("SELECT key, label FROM lost_reasons WHERE tenant_id = ? ORDER BY id");
    reasons.bind(1, caller.tenantId);
    while (reasons.step()) {
        writer.beginObject();
        writer.key("key");
        writer.writeString(reasons.text(0));
        writer.key("label");
        writer.writeString(reasons.text(1));
        writer.endObject();
    }
    writer.endArray();

    writer.key("members");
    writer.beginArray();
    auto members = m_db.prepare("SELECT id, name, role FROM users WHERE tenant_id = ? ORDER BY id");
    members.bind(1, caller.tenantId);
    while (members.step()) {
        writer.beginObject();
        writer.key("id");
        writer.writeInt64(members.integer(0));
        writer.key("name");
        writer.writeString(members.text(1));
        writer.key("role");
        writer.writeString(members.text(2));
        writer.endObject();
    }
    writer.endArray();

    writer.key("stageKinds");
    writer.beginArray();
    for (const auto &kind : stageKinds) {
        writer.beginObject();
        writer.key("value");
        writer.writeString(QString::fromUtf8(kind[0]));
        writer.key("label");
        writer.writeString(QString::fromUtf8(kind[1]));
        writer.endObject();
    }
    writer.endArray();
    writeLabels(writer, "workflowTriggers", workflowTriggers);
    writeLabels(writer, "workflowActions", workflowActions);
    writer.endObject();
    return writer.take();
}

QByteArray WorkspaceService::appVersion() const
{
    KeldoraAPI::JsonWriter writer;
    writer.beginObject();
    if (!m_options.minimumVersion.isEmpty()) {
        writer.key("minimum");
        writer.writeString(m_options.minimumVersion);
    }
    writer.endObject();
    return writer.take();
}

QByteArray WorkspaceService::storeFile(const Caller &caller, std::optional<qint64> projectId, const QString &name,
                                       const QByteArray &content)
{
    if (projectId) {
        auto project = m_db.prepare("SELECT 1 FROM projects WHERE id = ? AND tenant_id = ?");
        project.bind(1, *projectId).bind(2, caller.tenantId);
        if (!project.step())
            throw ApiFailure::notFound(QStringLiteral("Das Projekt wurde nicht gefunden."));
    }
    const QString fileName = storedFileName(name);
    m_db.prepare("INSERT INTO files (tenant_id, project_id, name, content, created_at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, caller.tenantId)
        .bind(2, projectId)
        .bind(3, fileName)
        .bindBlob(4, content)
        .bind(5, storedNow())
        .run();
    KeldoraAPI::JsonWriter writer;
    writer.beginObject();
    writer.key("id");
    writer.writeInt64(m_db.lastInsertId());
    writer.key("name");
    writer.writeString(fileName);
    writer.key("sizeBytes");
    writer.writeInt64(content.size());
    writer.endObject();
    return writer.take();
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
