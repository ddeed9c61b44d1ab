#include "AiSummaries.h"

#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"

namespace KeldoraServer {

namespace {

using KeldoraAPI::JSONValue;

QString taskLine(const TaskFact &task)
{
    QString line = task.title;
    if (task.dueAt)
        line += QStringLiteral(" (fällig %1)").arg(dayText(*task.dueAt));
    if (task.status == u"in_arbeit")
        line += QStringLiteral(" – in Arbeit");
    return line;
}

QString messageLine(const MessageFact &message)
{
    const QString subject = message.subject.isEmpty() ? message.preview : message.subject;
    return QStringLiteral("„%1“ von %2 am %3").arg(subject, message.from, dayText(message.at));
}

} // namespace

AiSource projectSource(qint64 id, const QString &title)
{
    return {title, QStringLiteral("/projekte/%1").arg(id), QStringLiteral("Projekt")};
}

AiSource contactSource(qint64 id, const QString &name)
{
    return {name, QStringLiteral("/kontakte/%1").arg(id), QStringLiteral("Kontakt")};
}

AiAnswer projectSummary(const ProjectFact &project)
{
    AiAnswer answer;
    answer.sources = {projectSource(project.id, project.title), contactSource(project.contactId, project.contactName)};
    answer.paragraph(
        QStringLiteral("**%1** · %2 · Phase „%3“").arg(project.title, project.categoryLabel, project.stageLabel));
    QStringList lines{QStringLiteral("- Kunde: %1").arg(project.contactName)};
    if (project.eventDate || project.location) {
        QStringList when;
        if (project.eventDate)
            when.append(eventDayText(*project.eventDate));
        if (project.location)
            when.append(*project.location);
        lines.append(QStringLiteral("- Termin: %1").arg(when.join(QStringLiteral(", "))));
    }
    if (project.priceCents && *project.priceCents > 0)
        lines.append(QStringLiteral("- Preis: %1").arg(euros(*project.priceCents)));
    lines.append(
        QStringLiteral("- Nachrichten: %1 eingegangen, %2 gesendet").arg(project.incoming).arg(project.outgoing));
    if (project.lastIncoming)
        lines.append(QStringLiteral("- Zuletzt vom Kunden: %1").arg(messageLine(*project.lastIncoming)));
    if (project.nextAppointment)
        lines.append(QStringLiteral("- Nächster Termin: %1 am %2")
                         .arg(project.nextAppointment->title,
                              project.nextAppointment->allDay
                                  ? calendarDaysText(project.nextAppointment->startsAt, project.nextAppointment->endsAt)
                                  : dayAndTime(project.nextAppointment->startsAt)));
    if (project.openTasks.isEmpty()) {
        lines.append(QStringLiteral("- Keine offenen Aufgaben"));
    } else {
        QStringList tasks;
        for (const TaskFact &task : project.openTasks)
            tasks.append(taskLine(task));
        lines.append(QStringLiteral("- Offene Aufgaben (%1): %2")
                         .arg(project.openTasks.size())
                         .arg(tasks.join(QStringLiteral("; "))));
    }
    for (const QString &note : project.notes)
        lines.append(QStringLiteral("- Notiz: %1").arg(note));
    answer.paragraph(lines.join(u'\n'));
    if (project.inquiryText && !project.inquiryText->trimmed().isEmpty())
        answer.paragraph(QStringLiteral("Aus der Anfrage: „%1“").arg(project.inquiryText->trimmed()));
    return answer;
}

AiAnswer contactSummary(const ContactFact &contact)
{
    AiAnswer answer;
    answer.sources = {contactSource(contact.id, contact.name)};
    answer.paragraph(contact.partner ? QStringLiteral("**%1** mit %2").arg(contact.name, *contact.partner)
                                     : QStringLiteral("**%1**").arg(contact.name));
    QStringList lines;
    if (contact.email)
        lines.append(QStringLiteral("- E-Mail: %1").arg(*contact.email));
    if (contact.phone)
        lines.append(QStringLiteral("- Telefon: %1").arg(*contact.phone));
    if (contact.source)
        lines.append(QStringLiteral("- Gekommen über: %1").arg(*contact.source));
    if (contact.projects.isEmpty()) {
        lines.append(QStringLiteral("- Noch kein Projekt"));
    } else {
        QStringList projects;
        for (const auto &[id, title] : contact.projects) {
            projects.append(title);
            answer.sources.append(projectSource(id, title.section(QStringLiteral(" ("), 0, 0)));
        }
        lines.append(QStringLiteral("- Projekte: %1").arg(projects.join(QStringLiteral("; "))));
    }
    lines.append(QStringLiteral("- Nachrichten im Verlauf: %1").arg(contact.messages));
    if (contact.lastIncoming)
        lines.append(QStringLiteral("- Zuletzt geschrieben: %1").arg(messageLine(*contact.lastIncoming)));
    for (const QString &note : contact.notes)
        lines.append(QStringLiteral("- Notiz: %1").arg(note));
    answer.paragraph(lines.join(u'\n'));
    return answer;
}

JSONValue taskAction(const QString &title, const ProjectFact *project, std::optional<QDate> due)
{
    JSONValue::Object action{{QStringLiteral("type"), JSONValue::string(QStringLiteral("create_task"))},
                             {QStringLiteral("title"), JSONValue::string(title)}};
    if (project) {
        action.insert(QStringLiteral("projectId"), JSONValue::number(double(project->id)));
        action.insert(QStringLiteral("projectTitle"), JSONValue::string(project->title));
    }
    if (due)
        action.insert(QStringLiteral("dueDate"), JSONValue::string(due->toString(Qt::ISODate)));
    return JSONValue::object(action);
}

std::optional<JSONValue> stageAction(Database &db, const Caller &caller, const ProjectFact &project,
                                     const QString &kind)
{
    auto stage = db.prepare("SELECT key, label FROM stages WHERE tenant_id = ? AND kind = ? ORDER BY position LIMIT 1");
    stage.bind(1, caller.tenantId).bind(2, kind);
    if (!stage.step() || stage.text(0) == project.stageKey)
        return std::nullopt;
    return JSONValue::object({{QStringLiteral("type"), JSONValue::string(QStringLiteral("set_project_status"))},
                              {QStringLiteral("projectId"), JSONValue::number(double(project.id))},
                              {QStringLiteral("projectTitle"), JSONValue::string(project.title)},
                              {QStringLiteral("status"), JSONValue::string(stage.text(0))},
                              {QStringLiteral("statusLabel"), JSONValue::string(stage.text(1))}});
}

AiAnswer nextSteps(Database &db, const Caller &caller, const ProjectFact &project)
{
    AiAnswer answer;
    answer.sources = {projectSource(project.id, project.title)};
    const QString who = firstName(project.contactName);
    const bool eventPassed = project.eventDate && studioDay(*project.eventDate) < studioToday();
    // A proposed task is due from the day of the one who asked.
    const QDate today = ReaderZone::day(QDateTime::currentDateTimeUtc());
    QStringList steps;
    std::optional<JSONValue> move;
    if (project.stageKind == u"offen") {
        steps = {
            QStringLiteral("Die Anfrage von %1 heute noch beantworten – am besten mit zwei, drei Terminvorschlägen.")
                .arg(who),
            QStringLiteral("Verfügbarkeit für %1 prüfen und vormerken.")
                .arg(project.eventDate ? eventDayText(*project.eventDate) : QStringLiteral("den Wunschtermin"))};
        answer.actions.append(taskAction(QStringLiteral("Anfrage von %1 beantworten").arg(who), &project, today));
        move = stageAction(db, caller, project, QStringLiteral("beantwortet"));
    } else if (project.stageKind == u"beantwortet") {
        steps = {QStringLiteral("Bei %1 freundlich nachfassen, falls noch keine Antwort kam.").arg(who),
                 QStringLiteral("Ein konkretes Angebot mit Paket und Preis schicken, wenn noch keins vorliegt.")};
        answer.actions.append(taskAction(QStringLiteral("Bei %1 nachfassen").arg(who), &project, today.addDays(3)));
        move = stageAction(db, caller, project, QStringLiteral("gebucht"));
    } else if (project.stageKind == u"gebucht" && eventPassed) {
        steps = {QStringLiteral("Bildauswahl treffen und die Galerie an %1 liefern.").arg(who),
                 QStringLiteral("Nach der Lieferung um eine Bewertung bitten.")};
        answer.actions.append(
            taskAction(QStringLiteral("Galerie für %1 liefern").arg(who), &project, today.addDays(14)));
        move = stageAction(db, caller, project, QStringLiteral("abgeschlossen"));
    } else if (project.stageKind == u"gebucht") {
        steps = {QStringLiteral("Ein Vorgespräch mit %1 vereinbaren, falls noch keins stattfand.").arg(who),
                 QStringLiteral("Ablauf, Location und Ansprechpartner vor Ort abstimmen.")};
        if (!project.nextAppointment)
            answer.actions.append(
                taskAction(QStringLiteral("Vorgespräch mit %1 vereinbaren").arg(who), &project, today.addDays(7)));
    } else if (project.stageKind == u"abgeschlossen") {
        steps = {QStringLiteral("%1 um eine Bewertung bitten.").arg(who),
                 QStringLiteral("Im nächsten Jahr an ein Folgeshooting erinnern.")};
        answer.actions.append(
            taskAction(QStringLiteral("%1 um Bewertung bitten").arg(who), &project, today.addDays(2)));
    } else {
        steps = {QStringLiteral("Den Grund der Absage festhalten, damit die Statistik stimmt."),
                 QStringLiteral("In einigen Monaten noch einmal freundlich nachfragen.")};
    }
    if (move)
        answer.actions.append(*move);
    for (const TaskFact &task : project.openTasks)
        steps.append(QStringLiteral("Offene Aufgabe erledigen: %1.").arg(taskLine(task)));

    answer.paragraph(QStringLiteral("**Nächste Schritte für %1** (Phase „%2“)").arg(project.title, project.stageLabel));
    QStringList numbered;
    for (qsizetype i = 0; i < steps.size(); ++i)
        numbered.append(QStringLiteral("%1. %2").arg(i + 1).arg(steps[i]));
    answer.paragraph(numbered.join(u'\n'));
    return answer;
}

} // namespace KeldoraServer
