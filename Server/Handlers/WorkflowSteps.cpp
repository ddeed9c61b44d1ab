#include "WorkflowSteps.h"

#include <algorithm>

#include "ApiFailure.h"
#include "Assistant/ReaderZone.h"
#include "Caller.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Contracts.h"
#include "Handlers/CustomFieldChecks.h"
#include "Handlers/MailDelivery.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/Rows.h"
#include "Handlers/TaskDue.h"
#include "Handlers/TemplateText.h"
#include "Outbox.h"

#include "KeldoraAPI/Schemas/CustomFieldValues.h"

#include <cmath>

namespace KeldoraServer {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;
using Kind = StepOutcome::Kind;

// A whole number of the step (written as a number or as digits), or nothing.
std::optional<qint64> numberOf(const JSONObject &step, const char *key)
{
    const auto found = step.constFind(QLatin1String(key));
    if (found == step.cend())
        return std::nullopt;
    if (const double *number = found->asNumber(); number && std::isfinite(*number) && std::fabs(*number) < 1e9)
        return qint64(*number);
    bool ok = false;
    const qint64 parsed = found->asString() ? found->asString()->trimmed().toLongLong(&ok) : 0;
    return ok ? std::optional(parsed) : std::nullopt;
}

qint64 unitSeconds(const QString &unit)
{
    if (unit == u"stunden")
        return 3600;
    if (unit == u"wochen")
        return 7 * 86400;
    return 86400;
}

StepOutcome failed(const QString &note)
{
    return {.kind = Kind::fail, .until = std::nullopt, .note = note};
}

StepOutcome waitFor(const RunContext &run, qint64 seconds)
{
    return {.kind = Kind::wait, .until = run.now.addSecs(seconds), .note = {}};
}

QString filled(Database &db, const RunContext &run, const QString &text, bool html = false)
{
    return fillPlaceholders(text, templateValues(db, run.tenantId, run.actorId, run.contactId, run.projectId), html);
}

Caller actingCaller(const RunContext &run)
{
    return Caller{.userId = run.actorId, .tenantId = run.tenantId, .role = QStringLiteral("owner"), .sessionId = 0};
}

// A mail from an e-mail template of the workspace to the project's contact: sent, or left as a draft
// that the service prepared.
StepOutcome mailFromTemplate(Database &db, const RunContext &run, const JSONObject &step, bool send)
{
    const QString key = settingText(step, "templateKey");
    auto stored =
        db.prepare("SELECT subject, body_html FROM templates WHERE tenant_id = ? AND key = ? AND kind = 'email'");
    stored.bind(1, run.tenantId).bind(2, key);
    if (key.isEmpty() || !stored.step())
        return failed(QStringLiteral("Die E-Mail-Vorlage „%1“ gibt es nicht.").arg(key));
    const QString subject = filled(db, run, stored.text(0));
    const QString html = filled(db, run, stored.text(1), true);

    auto contact = db.prepare("SELECT COALESCE(email, '') FROM contacts WHERE id = ?");
    contact.bind(1, run.contactId).step();
    const QString address = contact.text(0);
    if (send) {
        if (!isMailAddress(address))
            return failed(QStringLiteral("Für den Kontakt ist keine E-Mail-Adresse hinterlegt."));
        // A mail the delivery refuses (a subject that a filled-in title breaks, say) fails this run,
        // not the change that started it.
        try {
            sendOutgoingMail(db, actingCaller(run),
                             OutgoingMail{.contactId = run.contactId,
                                          .projectId = run.projectId,
                                          .replyToId = std::nullopt,
                                          .to = address,
                                          .cc = std::nullopt,
                                          .bcc = std::nullopt,
                                          .subject = subject,
                                          .content = mailContent(std::nullopt, html),
                                          .attachmentIds = {},
                                          .scheduledFor = std::nullopt});
        } catch (const ApiFailure &refusal) {
            return failed(refusal.message());
        }
        return {};
    }
    storePreparedDraft(db, run.tenantId,
                       PreparedDraft{.projectId = run.projectId,
                                     .contactId = run.contactId,
                                     .preparedBy = QStringLiteral("automatik"),
                                     .questionnaireResponseId = std::nullopt,
                                     .to = address,
                                     .subject = subject,
                                     .html = html});
    return {};
}

// A contract from the standard contract, sent with its signing link when the step says "senden".
StepOutcome contract(Database &db, const RunContext &run, const JSONObject &step)
{
    const JSONValue send = step.value(QStringLiteral("senden"));
    try {
        createContract(db, actingCaller(run), run.projectId, std::nullopt, send.asBool() && *send.asBool(),
                       std::nullopt);
    } catch (const ApiFailure &refusal) {
        return failed(refusal.message());
    }
    return {};
}

// A task due on a day of whoever's request started the run (the studio's for a form's or a timer's).
StepOutcome task(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString title = filled(db, run, settingText(step, "titel")).trimmed();
    if (title.isEmpty())
        return failed(QStringLiteral("Der Aufgabe fehlt ein Titel."));
    std::optional<QString> due;
    if (const auto days = numberOf(step, "faelligInTagen")) {
        due = storedInstant(taskDueOn(ReaderZone::day(run.now).addDays(*days)));
    } else if (const auto before = numberOf(step, "faelligVorEventTage")) {
        auto project = db.prepare("SELECT event_date FROM projects WHERE id = ?");
        project.bind(1, run.projectId).step();
        if (const auto eventDate = project.optionalText(0))
            due = storedInstant(taskDueOn(studioDay(storedDate(*eventDate)).addDays(-*before)));
    }
    const QString now = storedInstant(run.now);
    db.prepare(
          "INSERT INTO tasks (tenant_id, project_id, title, due_at, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, run.tenantId)
        .bind(2, run.projectId)
        .bind(3, title)
        .bind(4, due)
        .bind(5, now)
        .bind(6, now)
        .run();
    return {};
}

StepOutcome stage(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString key = settingText(step, "status");
    auto found = db.prepare("SELECT label FROM stages WHERE tenant_id = ? AND key = ?");
    found.bind(1, run.tenantId).bind(2, key);
    if (!found.step())
        return failed(QStringLiteral("Die Phase „%1“ gibt es nicht.").arg(key));
    const QString label = found.text(0);
    db.prepare("UPDATE projects SET status = ?, lost_reason = NULL, lost_reason_note = NULL WHERE id = ?")
        .bind(1, key)
        .bind(2, run.projectId)
        .run();
    recordChange(db, run.projectId, ActivityKind::workflow, QStringLiteral("Phase durch Automatisierung geändert"),
                 label);
    return {};
}

StepOutcome appointment(Database &db, const RunContext &run, const JSONObject &step)
{
    auto project = db.prepare("SELECT title, event_date, location FROM projects WHERE id = ?");
    project.bind(1, run.projectId).step();
    const auto eventDate = project.optionalText(1);
    if (!eventDate)
        return failed(QStringLiteral("Das Projekt hat noch kein Datum."));
    const bool reservation = settingText(step, "terminArt") == u"vormerkung";
    const QDate day = studioDay(storedDate(*eventDate));
    const QString now = storedInstant(run.now);
    db.prepare("INSERT INTO appointments (tenant_id, project_id, contact_id, title, kind, starts_at, ends_at, all_day, "
               "location, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)")
        .bind(1, run.tenantId)
        .bind(2, run.projectId)
        .bind(3, run.contactId)
        .bind(4, (reservation ? QStringLiteral("Vormerkung: ") : QString()) + project.text(0))
        .bind(5, reservation ? QStringLiteral("sonstiges") : QStringLiteral("shooting"))
        .bind(6, storedInstant(studioInstant(day)))
        .bind(7, storedInstant(studioInstant(day.addDays(1))))
        .bind(8, project.optionalText(2))
        .bind(9, now)
        .bind(10, now)
        .run();
    return {};
}

StepOutcome note(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString text = filled(db, run, settingText(step, "text")).trimmed();
    if (text.isEmpty())
        return failed(QStringLiteral("Der Notiz fehlt ein Text."));
    db.prepare("INSERT INTO notes (tenant_id, project_id, body, created_at) VALUES (?, ?, ?, ?)")
        .bind(1, run.tenantId)
        .bind(2, run.projectId)
        .bind(3, text)
        .bind(4, storedInstant(run.now))
        .run();
    return {};
}

// The studio's own notice: a line in the project's timeline and a mail to the studio's address.
StepOutcome notice(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString text = filled(db, run, settingText(step, "text")).trimmed();
    recordChange(db, run.projectId, ActivityKind::workflow, QStringLiteral("Benachrichtigung"), text);
    const SendingSetup setup = sendingSetup(db, run.tenantId);
    if (isMailAddress(setup.senderEmail))
        recordHandOver(db, run.tenantId, QStringLiteral("email"), setup.senderEmail, QStringLiteral("Automatisierung"),
                       text);
    return {};
}

StepOutcome whatsApp(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString text = filled(db, run, settingText(step, "text")).trimmed();
    if (text.isEmpty())
        return failed(QStringLiteral("Der WhatsApp-Nachricht fehlt ein Text."));
    if (const auto refusal = sendWhatsAppText(db, run.tenantId, run.contactId, run.projectId, text))
        return failed(*refusal);
    return {};
}

StepOutcome condition(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString expected = settingText(step, "value");
    bool holds = false;
    if (settingText(step, "feld") == u"custom") {
        holds = projectFieldHolds(db, run.tenantId, run.projectId, settingText(step, "fieldKey"), expected);
    } else {
        auto project = db.prepare("SELECT status FROM projects WHERE id = ?");
        project.bind(1, run.projectId).step();
        holds = project.text(0) == expected;
    }
    if (holds)
        return {};
    return {.kind = Kind::stop, .until = std::nullopt, .note = QStringLiteral("Bedingung nicht erfüllt")};
}

StepOutcome setCustomField(Database &db, const RunContext &run, const JSONObject &step)
{
    const QString key = settingText(step, "fieldKey");
    const auto fields = fieldDefinitions(db, run.tenantId, "project");
    const auto *field = fieldWithKey(fields, key);
    if (!field)
        return failed(QStringLiteral("Das Feld „%1“ gibt es nicht.").arg(key));
    const JSONValue value = customFieldValueOf(*field, filled(db, run, settingText(step, "value")));
    if (const std::optional<QString> misfit = value.isNull() ? std::nullopt : customFieldMisfit(*field, value))
        return failed(*misfit);
    auto values = projectCustomFields(db, run.projectId);
    if (value.isNull())
        values.additionalProperties.remove(key);
    else
        values.additionalProperties.insert(key, value);
    db.prepare("UPDATE projects SET custom_fields = ? WHERE id = ?")
        .bind(1, jsonColumn(values))
        .bind(2, run.projectId)
        .run();
    return {};
}

// Whether the client wrote since the wait began.
bool clientAnswered(Database &db, const RunContext &run, const QDateTime &since)
{
    auto row = db.prepare("SELECT 1 FROM messages WHERE project_id = ? AND direction = 'eingehend' AND created_at > ? "
                          "UNION ALL SELECT 1 FROM projects WHERE id = ? AND last_client_reply_at > ?");
    row.bind(1, run.projectId).bind(2, storedInstant(since)).bind(3, run.projectId).bind(4, storedInstant(since));
    return row.step();
}

StepOutcome waitForAnswer(Database &db, const RunContext &run, const JSONObject &step, bool waited,
                          const std::optional<QDateTime> &waitStarted)
{
    if (!waited)
        return waitFor(run, numberOf(step, "maxValue").value_or(3) * unitSeconds(settingText(step, "maxUnit")));
    if (waitStarted && clientAnswered(db, run, *waitStarted)) {
        if (settingText(step, "onReply") == u"pausieren")
            return {.kind = Kind::wait, .until = std::nullopt, .note = QStringLiteral("Kunde hat geantwortet")};
        return {.kind = Kind::stop, .until = std::nullopt, .note = QStringLiteral("Kunde hat geantwortet")};
    }
    if (settingText(step, "onNoReply") == u"stoppen")
        return {.kind = Kind::stop, .until = std::nullopt, .note = QStringLiteral("Keine Antwort")};
    return {};
}

} // namespace

QString settingText(const JSONObject &settings, const char *key)
{
    const auto found = settings.constFind(QLatin1String(key));
    if (found == settings.cend())
        return {};
    if (const QString *text = found->asString())
        return *text;
    if (const double *number = found->asNumber())
        return QString::number(qint64(*number));
    return {};
}

const WorkflowLabels &triggerLabels()
{
    static const WorkflowLabels labels{
        {QStringLiteral("anfrage_erstellt"), QStringLiteral("Neue Anfrage eingegangen")},
        {QStringLiteral("buchung_erstellt"), QStringLiteral("Neue Buchung eingegangen")},
        {QStringLiteral("status_geaendert"), QStringLiteral("Status geändert")},
        {QStringLiteral("dokument_signiert"), QStringLiteral("Dokument signiert")},
        {QStringLiteral("tage_vor_termin"), QStringLiteral("Tage vor einem Termin")},
        {QStringLiteral("custom_feld_geaendert"), QStringLiteral("Eigenes Feld geändert")},
        {QStringLiteral("followup"), QStringLiteral("Automatische Follow-ups")},
        {QStringLiteral("aufgabe_erledigt"), QStringLiteral("Aufgabe erledigt")},
        {QStringLiteral("rechnung_bezahlt"), QStringLiteral("Rechnung bezahlt")},
        {QStringLiteral("fragebogen_beantwortet"), QStringLiteral("Fragebogen beantwortet")},
        {QStringLiteral("termin_abgesagt"), QStringLiteral("Termin abgesagt")},
        {QStringLiteral("projekt_erstellt"), QStringLiteral("Projekt manuell erstellt")},
        {QStringLiteral("tag_hinzugefuegt"), QStringLiteral("Tag zum Kontakt hinzugefügt")},
    };
    return labels;
}

const WorkflowLabels &stepLabels()
{
    static const WorkflowLabels labels{
        {QStringLiteral("email_vorlage"), QStringLiteral("E-Mail aus Vorlage senden")},
        {QStringLiteral("email_entwurf"), QStringLiteral("E-Mail aus Vorlage als Entwurf anlegen")},
        {QStringLiteral("aufgabe"), QStringLiteral("Aufgabe erstellen")},
        {QStringLiteral("status_setzen"), QStringLiteral("Status setzen")},
        {QStringLiteral("termin_erstellen"), QStringLiteral("Termin anlegen")},
        {QStringLiteral("dokument_erstellen"), QStringLiteral("Vertrag erzeugen & senden")},
        {QStringLiteral("benachrichtigung"), QStringLiteral("Mich benachrichtigen")},
        {QStringLiteral("notiz"), QStringLiteral("Notiz am Projekt anlegen")},
        {QStringLiteral("whatsapp_senden"), QStringLiteral("WhatsApp-Nachricht senden")},
        {QStringLiteral("bedingung"), QStringLiteral("Bedingung (nur fortfahren wenn …)")},
        {QStringLiteral("custom_feld_setzen"), QStringLiteral("Eigenes Feld setzen")},
        {QStringLiteral("warten"), QStringLiteral("Warten (Verzögerung)")},
        {QStringLiteral("warten_antwort"), QStringLiteral("Auf Antwort warten (dann fortfahren/stoppen)")},
    };
    return labels;
}

bool isListed(const WorkflowLabels &labels, const QString &key)
{
    return std::ranges::any_of(labels, [&key](const auto &label) { return label.first == key; });
}

QString stepLabel(const QString &type)
{
    for (const auto &[kind, label] : stepLabels()) {
        if (kind == type)
            return label;
    }
    return type;
}

StepOutcome performStep(Database &db, const RunContext &run, const JSONObject &step, bool waited,
                        const std::optional<QDateTime> &waitStarted)
{
    const QString type = settingText(step, "type");
    if (type == u"warten")
        return waited
            ? StepOutcome{}
            : waitFor(run, numberOf(step, "delayValue").value_or(1) * unitSeconds(settingText(step, "delayUnit")));
    if (type == u"warten_antwort")
        return waitForAnswer(db, run, step, waited, waitStarted);
    if (type == u"email_vorlage" || type == u"email_entwurf") {
        if (const qint64 delay = numberOf(step, "delayTage").value_or(0); delay > 0 && !waited)
            return waitFor(run, delay * 86400);
        return mailFromTemplate(db, run, step, type == u"email_vorlage");
    }
    if (type == u"aufgabe")
        return task(db, run, step);
    if (type == u"status_setzen")
        return stage(db, run, step);
    if (type == u"termin_erstellen")
        return appointment(db, run, step);
    if (type == u"notiz")
        return note(db, run, step);
    if (type == u"benachrichtigung")
        return notice(db, run, step);
    if (type == u"whatsapp_senden")
        return whatsApp(db, run, step);
    if (type == u"bedingung")
        return condition(db, run, step);
    if (type == u"custom_feld_setzen")
        return setCustomField(db, run, step);
    if (type == u"dokument_erstellen")
        return contract(db, run, step);
    return failed(QStringLiteral("Unbekannter Schritt „%1“.").arg(type));
}

} // namespace KeldoraServer
