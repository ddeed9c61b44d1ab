#include "Rows.h"

#include "Handlers/MailText.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace KeldoraServer {

namespace {

constexpr qint64 defaultPageSize = 50;
constexpr qint64 largestPageSize = 500;
constexpr qsizetype previewLength = 160;

QString contactMissing()
{
    return QStringLiteral("Der Kontakt wurde nicht gefunden.");
}

QString projectMissing()
{
    return QStringLiteral("Das Projekt wurde nicht gefunden.");
}

} // namespace

QString requiredText(const QString &text, const QString &message)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw ApiFailure::validation(message);
    return trimmed;
}

QString messagePreview(const QString &body)
{
    const QString text = body.simplified();
    return text.size() <= previewLength ? text : text.left(previewLength - 1) + u'…';
}

PageWindow pageWindow(std::optional<qint64> limit, const std::optional<QString> &cursor)
{
    PageWindow window{.limit = std::clamp(limit.value_or(defaultPageSize), qint64(1), largestPageSize)};
    if (cursor) {
        bool ok = false;
        window.offset = cursor->toLongLong(&ok);
        if (!ok || window.offset < 0)
            throw ApiFailure::badRequest(QStringLiteral("Der Seitenzeiger ist ungültig."));
    }
    return window;
}

void requireWorkspaceAdmin(const Caller &caller)
{
    if (!caller.isAdmin())
        throw ApiFailure::forbidden();
}

void requireSuperAdmin(const Caller &caller)
{
    if (!caller.isSuperAdmin())
        throw ApiFailure::forbidden();
}

QString keyFromLabel(const QString &label)
{
    static const std::pair<char16_t, const char *> spelled[] = {{u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}};
    QString key;
    for (const QChar c : label.toLower()) {
        const auto *spelling = std::find_if(std::begin(spelled), std::end(spelled),
                                            [c](const auto &entry) { return entry.first == c.unicode(); });
        if (spelling != std::end(spelled))
            key += QLatin1String(spelling->second);
        else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            key += c;
        else if (!key.isEmpty() && !key.endsWith(u'_'))
            key += u'_';
    }
    while (key.endsWith(u'_'))
        key.chop(1);
    return key.isEmpty() ? QStringLiteral("eintrag") : key;
}

QString requiredMailAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!isMailAddress(trimmed))
        throw ApiFailure::validation(QStringLiteral("Bitte gib eine gültige E-Mail-Adresse an."));
    return trimmed;
}

std::optional<QString> optionalMailAddress(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return requiredMailAddress(*text);
}

QString requiredDay(const QString &text)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid() || text.size() != 10)
        throw ApiFailure::validation(QStringLiteral("„%1“ ist kein gültiges Datum.").arg(text));
    return text;
}

bool withinRecordYears(const QDate &day)
{
    return day.year() >= 2000 && day.year() <= 2099;
}

QString requiredColor(const QString &color)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(color).hasMatch())
        throw ApiFailure::validation(QStringLiteral("Die Farbe muss als #RRGGBB angegeben sein."));
    return color.toUpper();
}

namespace {

// The tag of the operations that read a table's records ("task_templates" are "taskTemplates"); none
// for a table of parts of another record, such as a questionnaire's answers.
std::optional<QString> recordKindOf(const char *table)
{
    const QLatin1StringView name(table);
    if (name == QLatin1StringView("questionnaire_responses"))
        return std::nullopt;
    if (name == QLatin1StringView("task_templates"))
        return QStringLiteral("taskTemplates");
    return QString(name);
}

} // namespace

void requireOwned(Database &db, const Caller &caller, const char *table, qint64 id, const QString &message)
{
    const QByteArray sql = QByteArray("SELECT 1 FROM ") + table + " WHERE id = ? AND tenant_id = ?";
    auto row = db.prepare(sql.constData());
    row.bind(1, id).bind(2, caller.tenantId);
    if (row.step())
        return;
    if (const std::optional<QString> kind = recordKindOf(table))
        throw ApiFailure::notFound(message, *kind, id);
    throw ApiFailure::notFound(message);
}

ApiFailure contactNotFound(std::optional<qint64> id)
{
    return id ? ApiFailure::notFound(contactMissing(), QStringLiteral("contacts"), *id)
              : ApiFailure::notFound(contactMissing());
}

void requireContact(Database &db, const Caller &caller, qint64 id)
{
    requireOwned(db, caller, "contacts", id, contactMissing());
}

ApiFailure projectNotFound(std::optional<qint64> id)
{
    return id ? ApiFailure::notFound(projectMissing(), QStringLiteral("projects"), *id)
              : ApiFailure::notFound(projectMissing());
}

void requireProject(Database &db, const Caller &caller, qint64 id)
{
    requireOwned(db, caller, "projects", id, projectMissing());
}

QList<Components::Schemas::Note> notesOf(Database &db, const char *owner, qint64 id)
{
    const QByteArray sql = QByteArray("SELECT id, contact_id, project_id, body, pinned, created_at FROM notes WHERE ")
        + owner + " = ? ORDER BY pinned DESC, created_at DESC, id DESC";
    auto rows = db.prepare(sql.constData());
    rows.bind(1, id);
    QList<Components::Schemas::Note> notes;
    while (rows.step()) {
        notes.append({{rows.integer(0), rows.optionalInteger(1), rows.optionalInteger(2), rows.text(3), rows.boolean(4),
                       storedDate(rows.text(5))}});
    }
    return notes;
}

void requireMember(Database &db, const Caller &caller, qint64 id)
{
    // Invited and removed people are no members yet or any more.
    auto member = db.prepare("SELECT 1 FROM users WHERE id = ? AND tenant_id = ? AND status = 'aktiv'");
    member.bind(1, id).bind(2, caller.tenantId);
    if (!member.step())
        throw ApiFailure::notFound(QStringLiteral("Das Teammitglied wurde nicht gefunden."));
}

std::optional<qint64> contactWithAddress(Database &db, const Caller &caller, const QString &address)
{
    auto contact =
        db.prepare("SELECT id FROM contacts WHERE tenant_id = ? AND email = ? COLLATE NOCASE ORDER BY id LIMIT 1");
    contact.bind(1, caller.tenantId).bind(2, address);
    return contact.step() ? std::optional(contact.integer(0)) : std::nullopt;
}

QString messageStatus(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT status FROM messages WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw messageNotFound(id);
    return row.text(0);
}

ApiFailure messageNotFound(qint64 id)
{
    return ApiFailure::notFound(QStringLiteral("Die Nachricht wurde nicht gefunden."), QStringLiteral("messages"), id);
}

QList<Components::Schemas::FieldDefinition> fieldDefinitions(Database &db, qint64 tenantId, const char *entity)
{
    using Components::Schemas::FieldDefinition;
    QList<FieldDefinition> definitions;
    auto rows = db.prepare("SELECT id, key, label, type, options FROM field_definitions "
                           "WHERE tenant_id = ? AND entity = ? ORDER BY id");
    rows.bind(1, tenantId).bind(2, entity);
    while (rows.step()) {
        FieldDefinition definition{{.id = rows.integer(0), .key = rows.text(1), .label = rows.text(2)}};
        definition._type = KeldoraAPI::fromRawValue<FieldDefinition::_TypePayload>(rows.text(3))
                               .value_or(FieldDefinition::_TypePayload::text);
        if (const auto options = rows.optionalText(4))
            definition.options = storedJson<QList<QString>>(*options);
        definitions.append(definition);
    }
    return definitions;
}

} // namespace KeldoraServer
