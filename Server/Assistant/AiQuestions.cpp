#include "AiQuestions.h"

#include "Assistant/AiSummaries.h"
#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/DashboardAgenda.h"
#include "Handlers/DashboardFigures.h"
#include "Handlers/InvoiceRecord.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <QRegularExpression>
#include <QSet>

namespace KeldoraServer {

namespace {

constexpr qsizetype listedEntries = 5;

bool mentionsAny(const QString &folded, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char *word) { return folded.contains(QString::fromUtf8(word)); });
}

bool asksForTask(const QString &folded)
{
    return mentionsAny(
        folded,
        {"erinnere", "aufgabe an", "aufgabe anlegen", "neue aufgabe", "erstelle eine aufgabe", "todo", "to-do"});
}

// The key of a stage whose label or key the question names, longest first.
std::optional<QString> mentionedStageKind(Database &db, const Caller &caller, const QString &folded)
{
    auto rows = db.prepare(
        "SELECT kind FROM stages WHERE tenant_id = ?1 AND (instr(?2, fold(label)) > 0 OR instr(?2, fold(key)) > 0) "
        "ORDER BY length(label) DESC LIMIT 1");
    rows.bind(1, caller.tenantId).bind(2, folded);
    return rows.step() ? std::optional(rows.text(0)) : std::nullopt;
}

Components::Schemas::Dashboard studioOverview(Database &db, const Caller &caller)
{
    Components::Schemas::Dashboard overview;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    fillAgenda(db, caller, now, overview);
    fillFigures(db, caller, now, overview);
    return overview;
}

// Today's appointments when the question asks for today, else those of the next two weeks: the first
// few, and how many more there are.
void addAppointments(AiAnswer &answer, const Components::Schemas::Dashboard &overview, bool todayOnly)
{
    QStringList lines;
    // An appointment over several days stands in both lists; it is named once, on its first line.
    QSet<qint64> named;
    for (const auto &appointment : todayOnly ? overview.todayAppts : overview.todayAppts + overview.upcomingAppts) {
        if (named.contains(appointment.id))
            continue;
        named.insert(appointment.id);
        if (named.size() > listedEntries)
            continue;
        lines.append(QStringLiteral("- %1: %2%3")
                         .arg(appointment.allDay ? calendarDaysText(appointment.startsAt, appointment.endsAt)
                                                 : dayAndTime(appointment.startsAt),
                              appointment.title,
                              appointment.location ? QStringLiteral(" (%1)").arg(*appointment.location) : QString()));
        if (appointment.project)
            answer.sources.append(projectSource(appointment.project->id, appointment.project->title));
    }
    if (const qsizetype more = named.size() - lines.size(); more > 0)
        lines.append(more == 1 ? QStringLiteral("- und ein weiterer Termin")
                               : QStringLiteral("- und %1 weitere Termine").arg(more));
    if (todayOnly)
        answer.paragraph(lines.isEmpty() ? QStringLiteral("Heute stehen keine Termine an.")
                                         : QStringLiteral("**Deine Termine heute**\n") + lines.join(u'\n'));
    else
        answer.paragraph(lines.isEmpty() ? QStringLiteral("In den nächsten zwei Wochen stehen keine Termine an.")
                                         : QStringLiteral("**Deine nächsten Termine**\n") + lines.join(u'\n'));
}

void addTasks(AiAnswer &answer, const Components::Schemas::Dashboard &overview)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList lines;
    for (const auto &task : overview.dueTasks.mid(0, listedEntries)) {
        const bool overdue = task.dueAt && *task.dueAt < now;
        lines.append(QStringLiteral("- %1 – %2 %3%4")
                         .arg(task.title, overdue ? QStringLiteral("überfällig seit") : QStringLiteral("fällig am"),
                              task.dueAt ? dayText(*task.dueAt) : QString(),
                              task.project ? QStringLiteral(" (%1)").arg(task.project->title) : QString()));
    }
    answer.paragraph(lines.isEmpty()
                         ? QStringLiteral("Diese Woche ist keine Aufgabe fällig.")
                         : QStringLiteral("**Fällige Aufgaben** (%1 offen insgesamt)\n").arg(overview.stats.openTasks)
                             + lines.join(u'\n'));
}

void addInquiries(AiAnswer &answer, const Components::Schemas::Dashboard &overview)
{
    QStringList lines;
    for (const auto &inquiry : overview.newInquiries.mid(0, listedEntries)) {
        lines.append(QStringLiteral("- %1%2, eingegangen am %3")
                         .arg(inquiry.title,
                              inquiry.contact ? QStringLiteral(" von %1").arg(inquiry.contact->name) : QString(),
                              dayText(inquiry.createdAt)));
        answer.sources.append(projectSource(inquiry.id, inquiry.title));
    }
    answer.paragraph(lines.isEmpty() ? QStringLiteral("Gerade wartet keine neue Anfrage auf dich.")
                                     : QStringLiteral("**Neue Anfragen**\n") + lines.join(u'\n'));
}

void addFigures(AiAnswer &answer, Database &db, const Caller &caller, const Components::Schemas::Dashboard &overview)
{
    qint64 open = 0;
    qint64 overdue = 0;
    for (const auto &invoice : readInvoices(db, caller.tenantId, QStringLiteral("rechnung"))) {
        open += openCents(invoice);
        overdue += invoice.overdue ? openCents(invoice) : 0;
    }
    const auto &stats = overview.stats;
    answer.paragraph(
        QStringLiteral("**Dein Studio in Zahlen**\n- Offene Anfragen: %1\n- Gebuchte Projekte: %2\n"
                       "- Umsatz in Arbeit: %3\n- Offene Rechnungen: %4, davon überfällig: %5\n- Offene Aufgaben: %6")
            .arg(stats.openInquiries)
            .arg(stats.bookings)
            .arg(euros(stats.revenueInProgressCents), euros(open), euros(overdue))
            .arg(stats.openTasks));
}

void addOverdueInvoices(AiAnswer &answer, Database &db, const Caller &caller)
{
    QStringList lines;
    qint64 total = 0;
    for (const auto &invoice : readInvoices(db, caller.tenantId, QStringLiteral("rechnung"))) {
        if (!invoice.overdue || openCents(invoice) <= 0)
            continue;
        total += openCents(invoice);
        if (lines.size() == listedEntries)
            continue;
        lines.append(
            QStringLiteral("- %1%2: %3 offen%4")
                .arg(invoice.number, invoice.contact ? QStringLiteral(" – %1").arg(invoice.contact->name) : QString(),
                     euros(openCents(invoice)),
                     invoice.dueDate ? QStringLiteral(", fällig seit %1").arg(calendarDayText(*invoice.dueDate))
                                     : QString()));
        if (invoice.projectId && invoice.project)
            answer.sources.append(projectSource(*invoice.projectId, invoice.project->title));
    }
    answer.paragraph(lines.isEmpty()
                         ? QStringLiteral("Keine Rechnung ist überfällig.")
                         : QStringLiteral("**Überfällige Rechnungen** (%1 offen insgesamt)\n").arg(euros(total))
                             + lines.join(u'\n'));
}

AiAnswer taskRequest(const QString &question, const std::optional<ProjectFact> &project)
{
    const RequestedTask task = requestedTask(question, ReaderZone::day(QDateTime::currentDateTimeUtc()));
    AiAnswer answer;
    QString title = task.title;
    if (project) {
        // "die Galerie für Hochzeit Anna & Tobias schicken": the project is named by the action already.
        const QRegularExpression named(
            QStringLiteral("\\s*\\b(?:für|bei|zu|im Projekt)?\\s*") + QRegularExpression::escape(project->title),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        title = title.remove(named).simplified();
        if (!title.isEmpty())
            title[0] = title[0].toUpper();
        answer.sources.append(projectSource(project->id, project->title));
    }
    if (title.isEmpty())
        title = QStringLiteral("Aufgabe aus dem Assistenten");
    answer.paragraph(
        QStringLiteral("Gern – ich schlage diese Aufgabe vor%1%2. Lege sie mit „Ausführen“ an.")
            .arg(project ? QStringLiteral(" für „%1“").arg(project->title) : QString(),
                 task.due ? QStringLiteral(", fällig am %1").arg(task.due->toString(QStringLiteral("dd.MM.yyyy")))
                          : QString()));
    answer.actions.append(taskAction(title, project ? &*project : nullptr, task.due));
    return answer;
}

} // namespace

RequestedTask requestedTask(const QString &question, const QDate &today)
{
    static const QRegularExpression opening(
        QStringLiteral("^(bitte\\s+)?(erinnere mich( bitte)?( daran)?|lege( bitte)?( eine)?( neue)? aufgabe an|"
                       "erstelle( bitte)?( eine)?( neue)? aufgabe|neue aufgabe|aufgabe|to-?do)\\s*[:,-]?\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dated(QStringLiteral("\\b(?:am|bis)?\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})?"));
    static const QRegularExpression dayWords(QStringLiteral("\\b(übermorgen|morgen|heute|nächste woche)\\b"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::UseUnicodePropertiesOption);
    RequestedTask task;
    QString text = question.trimmed();
    text.remove(opening);
    if (const auto match = dated.match(text); match.hasMatch()) {
        const int year = match.captured(3).isEmpty() ? today.year() : match.captured(3).toInt();
        QDate day(year, match.captured(2).toInt(), match.captured(1).toInt());
        if (day.isValid() && match.captured(3).isEmpty() && day < today)
            day = day.addYears(1);
        if (day.isValid())
            task.due = day;
        text.remove(match.capturedStart(), match.capturedLength());
    } else if (const auto word = dayWords.match(text); word.hasMatch()) {
        const QString name = word.captured(1).toLower();
        task.due = today.addDays(name == u"übermorgen" ? 2 : name == u"morgen" ? 1 : name == u"heute" ? 0 : 7);
        text.remove(word.capturedStart(), word.capturedLength());
    }
    // What led to the removed day ("…, fällig", "bis", "spätestens") goes with it.
    static const QRegularExpression dayLead(
        QStringLiteral("(?:[\\s,;:-]*\\b(?:fällig|spätestens|bis|am)\\b)+[\\s,;:-]*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // "daran, die Galerie zu schicken" becomes "Galerie schicken".
    static const QRegularExpression lead(QStringLiteral("^(?:daran\\b)?[\\s,:;-]*(?:(?:die|den|das|der|dem)\\s+)?"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression infinitive(QStringLiteral("\\s+zu\\s+(\\S+)$"));
    // "an die Steuer" is a thing to think of: "An die Steuer denken".
    static const QRegularExpression thingToThinkOf(QStringLiteral("^an\\s+\\S.*$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    text = text.simplified();
    while (!text.isEmpty() && QStringLiteral(".!?").contains(text.back()))
        text.chop(1);
    text = text.remove(dayLead).remove(lead).replace(infinitive, QStringLiteral(" \\1"));
    while (!text.isEmpty() && QStringLiteral(".!?,:;").contains(text.back()))
        text.chop(1);
    if (thingToThinkOf.match(text).hasMatch())
        text += QStringLiteral(" denken");
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    task.title = text;
    return task;
}

AiAnswer answerQuestion(Database &db, const Caller &caller, const QString &question)
{
    const QString folded = question.toCaseFolded();
    const QList<qint64> projects = mentionedProjects(db, caller, folded);
    const std::optional<ProjectFact> project =
        projects.isEmpty() ? std::nullopt : projectFact(db, caller, projects.first());

    if (asksForTask(folded))
        return taskRequest(question, project);
    if (project) {
        if (mentionsAny(folded, {"phase", "status", "verschieb", "setze", "markiere"})) {
            if (const auto kind = mentionedStageKind(db, caller, folded)) {
                if (const auto move = stageAction(db, caller, *project, *kind)) {
                    AiAnswer answer;
                    answer.sources.append(projectSource(project->id, project->title));
                    answer.paragraph(
                        QStringLiteral(
                            "„%1“ steht gerade in der Phase „%2“. Mit „Ausführen“ verschiebe ich das Projekt.")
                            .arg(project->title, project->stageLabel));
                    answer.actions.append(*move);
                    return answer;
                }
            }
        }
        if (mentionsAny(folded, {"nächste", "tun", "schritt"}))
            return nextSteps(db, caller, *project);
        return projectSummary(*project);
    }
    if (const QList<qint64> contacts = mentionedContacts(db, caller, folded); !contacts.isEmpty()) {
        if (const auto contact = contactFact(db, caller, contacts.first()))
            return contactSummary(*contact);
    }

    const Components::Schemas::Dashboard overview = studioOverview(db, caller);
    AiAnswer answer;
    const bool calendar = mentionsAny(folded, {"termin", "kalender", "heute", "woche", "shooting"});
    // "Welche Rechnungen sind überfällig?" asks for the invoices, not for tasks that are due.
    const bool overdueInvoices =
        mentionsAny(folded, {"rechnung"}) && mentionsAny(folded, {"überfällig", "unbezahlt", "nicht bezahlt"});
    const bool tasks =
        mentionsAny(folded, {"aufgabe", "erledigen"}) || (!overdueInvoices && mentionsAny(folded, {"fällig"}));
    const bool inquiries = mentionsAny(folded, {"anfrage", "lead", "interessent"});
    const bool figures = mentionsAny(folded, {"umsatz", "geld", "einnahm", "zahlen", "kennzahl", "gebucht", "buchung"})
        || (!overdueInvoices && mentionsAny(folded, {"rechnung"}));
    const bool named = calendar || tasks || inquiries || overdueInvoices;
    if (calendar)
        addAppointments(answer, overview, mentionsAny(folded, {"heute"}));
    if (overdueInvoices)
        addOverdueInvoices(answer, db, caller);
    if (tasks)
        addTasks(answer, overview);
    if (inquiries)
        addInquiries(answer, overview);
    if (figures || !named) {
        addFigures(answer, db, caller, overview);
        if (!named)
            answer.paragraph(
                QStringLiteral("Frag mich nach deinen Terminen, fälligen Aufgaben, neuen Anfragen oder nach einem "
                               "Projekt oder Kontakt beim Namen – oder bitte mich, dich an etwas zu erinnern."));
    }
    return answer;
}

} // namespace KeldoraServer
