#include "AiFacts.h"

#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Rows.h"

#include <QLocale>

#include <algorithm>

namespace KeldoraServer {

namespace {

constexpr qint64 listedNotes = 3;

MessageFact readMessage(const Database::Statement &row, int first)
{
    const QString subject = row.text(first + 2);
    return {.id = row.integer(first),
            .from = row.text(first + 1),
            .subject = subject,
            .preview = messagePreview(row.text(first + 3)),
            .at = storedDate(row.text(first + 4))};
}

// The newest incoming message of a project or contact (`owner` is "project_id" or "contact_id").
std::optional<MessageFact> lastIncoming(Database &db, const char *owner, qint64 id)
{
    auto row =
        db.prepare((QByteArray("SELECT id, COALESCE(from_name, from_email, from_phone, ''), subject, body, created_at "
                               "FROM messages WHERE direction = 'eingehend' AND ")
                    + owner + " = ? ORDER BY created_at DESC, id DESC LIMIT 1")
                       .constData());
    row.bind(1, id);
    return row.step() ? std::optional(readMessage(row, 0)) : std::nullopt;
}

QList<QString> notePreviews(Database &db, const char *owner, qint64 id)
{
    auto rows = db.prepare(
        (QByteArray("SELECT body FROM notes WHERE ") + owner + " = ? ORDER BY pinned DESC, created_at DESC LIMIT ?")
            .constData());
    rows.bind(1, id).bind(2, listedNotes);
    QList<QString> notes;
    while (rows.step())
        notes.append(messagePreview(rows.text(0)));
    return notes;
}

QList<qint64> mentioned(Database &db, const Caller &caller, const char *sql, const QString &text)
{
    auto rows = db.prepare(sql);
    rows.bind(1, caller.tenantId).bind(2, text.toCaseFolded());
    QList<qint64> ids;
    while (rows.step())
        ids.append(rows.integer(0));
    return ids;
}

} // namespace

std::optional<ProjectFact> projectFact(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT p.id, p.title, p.status, COALESCE(s.label, p.status), COALESCE(s.kind, ''), "
                          "COALESCE(k.label, p.category), "
                          "p.event_date, p.location, p.price_cents, p.inquiry_text, c.id, c.name, "
                          "(SELECT COUNT(*) FROM messages m WHERE m.project_id = p.id AND m.direction = 'eingehend'), "
                          "(SELECT COUNT(*) FROM messages m WHERE m.project_id = p.id AND m.direction = 'ausgehend' "
                          "AND m.status <> 'entwurf') "
                          "FROM projects p JOIN contacts c ON c.id = p.contact_id "
                          "LEFT JOIN stages s ON s.tenant_id = p.tenant_id AND s.key = p.status "
                          "LEFT JOIN categories k ON k.tenant_id = p.tenant_id AND k.key = p.category WHERE p.id = ? "
                          "AND p.tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        return std::nullopt;
    ProjectFact fact{.id = row.integer(0),
                     .title = row.text(1),
                     .stageKey = row.text(2),
                     .stageLabel = row.text(3),
                     .stageKind = row.text(4),
                     .categoryLabel = row.text(5),
                     .eventDate = storedDate(row.optionalText(6)),
                     .location = row.optionalText(7),
                     .priceCents = row.optionalInteger(8),
                     .inquiryText = row.optionalText(9),
                     .contactId = row.integer(10),
                     .contactName = row.text(11),
                     .incoming = row.integer(12),
                     .outgoing = row.integer(13)};
    fact.lastIncoming = lastIncoming(db, "project_id", id);
    auto tasks = db.prepare("SELECT id, title, status, due_at FROM tasks WHERE project_id = ? AND status <> 'erledigt' "
                            "ORDER BY due_at IS NULL, due_at, id");
    tasks.bind(1, id);
    while (tasks.step())
        fact.openTasks.append({tasks.integer(0), tasks.text(1), tasks.text(2), storedDate(tasks.optionalText(3))});
    auto appointment = db.prepare(
        "SELECT title, starts_at, ends_at, all_day FROM appointments WHERE project_id = ? AND starts_at >= ? "
        "ORDER BY starts_at LIMIT 1");
    appointment.bind(1, id).bind(2, storedNow());
    if (appointment.step()) {
        const bool allDay = appointment.boolean(3);
        fact.nextAppointment = AppointmentFact{.title = appointment.text(0),
                                               .startsAt = sentAppointmentTime(storedDate(appointment.text(1)), allDay),
                                               .endsAt = sentAppointmentTime(storedDate(appointment.text(2)), allDay),
                                               .allDay = allDay};
    }
    fact.notes = notePreviews(db, "project_id", id);
    return fact;
}

std::optional<ContactFact> contactFact(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT id, name, partner_name, email, phone, source, "
                          "(SELECT COUNT(*) FROM messages m WHERE m.contact_id = contacts.id) "
                          "FROM contacts WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        return std::nullopt;
    ContactFact fact{.id = row.integer(0),
                     .name = row.text(1),
                     .partner = row.optionalText(2),
                     .email = row.optionalText(3),
                     .phone = row.optionalText(4),
                     .source = row.optionalText(5),
                     .messages = row.integer(6)};
    auto projects = db.prepare("SELECT p.id, p.title, COALESCE(s.label, p.status) FROM projects p "
                               "LEFT JOIN stages s ON s.tenant_id = p.tenant_id AND s.key = p.status "
                               "WHERE p.contact_id = ? ORDER BY p.created_at DESC, p.id DESC");
    projects.bind(1, id);
    while (projects.step())
        fact.projects.append({projects.integer(0), projects.text(1) + QStringLiteral(" (") + projects.text(2) + u')'});
    fact.lastIncoming = lastIncoming(db, "contact_id", id);
    fact.notes = notePreviews(db, "contact_id", id);
    return fact;
}

std::optional<MessageFact> messageFact(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT id, COALESCE(from_name, from_email, from_phone, ''), subject, body, created_at "
                          "FROM messages WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    return row.step() ? std::optional(readMessage(row, 0)) : std::nullopt;
}

std::pair<QString, QString> senderNames(Database &db, const Caller &caller)
{
    auto row = db.prepare("SELECT u.name, COALESCE(json_extract(s.document, '$.workspace.companyName'), t.name) "
                          "FROM users u JOIN tenants t ON t.id = u.tenant_id "
                          "LEFT JOIN tenant_settings s ON s.tenant_id = t.id WHERE u.id = ?");
    row.bind(1, caller.userId);
    return row.step() ? std::pair(row.text(0), row.text(1)) : std::pair(QString(), QString());
}

QList<qint64> mentionedProjects(Database &db, const Caller &caller, const QString &text)
{
    return mentioned(
        db, caller,
        "SELECT id FROM projects WHERE tenant_id = ?1 AND length(title) >= 4 AND instr(?2, fold(title)) > 0 "
        "ORDER BY length(title) DESC, updated_at DESC",
        text);
}

QList<qint64> mentionedContacts(Database &db, const Caller &caller, const QString &text)
{
    return mentioned(db, caller,
                     "SELECT id FROM contacts WHERE tenant_id = ?1 AND length(name) >= 4 AND instr(?2, fold(name)) > 0 "
                     "ORDER BY length(name) DESC, id",
                     text);
}

QString euros(qint64 cents)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(double(cents) / 100.0, 'f', 2) + QStringLiteral(" €");
}

QString dayText(const QDateTime &instant)
{
    return instant.toTimeZone(ReaderZone::current()).toString(QStringLiteral("dd.MM.yyyy"));
}

QString calendarDayText(const QDateTime &value)
{
    return calendarDay(value).toString(QStringLiteral("dd.MM.yyyy"));
}

QString calendarDaysText(const QDateTime &first, const QDateTime &end)
{
    const QDate from = calendarDay(first);
    const QDate last = std::max(from, calendarDay(end).addDays(-1));
    if (last == from)
        return calendarDayText(first);
    const QString opening =
        from.toString(from.year() == last.year() ? QStringLiteral("dd.MM.") : QStringLiteral("dd.MM.yyyy"));
    return opening + u'–' + last.toString(QStringLiteral("dd.MM.yyyy"));
}

QString eventDayText(const QDateTime &eventDate)
{
    return studioDay(eventDate).toString(QStringLiteral("dd.MM.yyyy"));
}

QString dayAndTime(const QDateTime &instant)
{
    return instant.toTimeZone(ReaderZone::current()).toString(QStringLiteral("dd.MM.yyyy, HH:mm"))
        + QStringLiteral(" Uhr");
}

QString firstName(const QString &name)
{
    static const QStringList companies{QStringLiteral("GmbH"),    QStringLiteral("AG"), QStringLiteral("UG"),
                                       QStringLiteral("Familie"), QStringLiteral("KG"), QStringLiteral("e.V.")};
    for (const QString &word : companies) {
        if (name.contains(word))
            return name;
    }
    return name.section(u' ', 0, 0);
}

} // namespace KeldoraServer
