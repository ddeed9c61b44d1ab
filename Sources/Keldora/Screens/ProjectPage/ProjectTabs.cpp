#include "ProjectTabs.h"

#include "Screens/ProjectPage/ProjectPage.h"
#include "UI/QueuedNotes.h"
#include "UI/QueuedTasks.h"
#include "UI/ScreenContext.h"

#include <algorithm>

namespace Keldora::ProjectTabs {

const QList<Label> &labels()
{
    static const QList<Label> all{{QStringLiteral("details"), QStringLiteral("Details")},
                                  {QStringLiteral("aktivitaet"), QStringLiteral("Aktivität")},
                                  {QStringLiteral("kommunikation"), QStringLiteral("Kommunikation")},
                                  {QStringLiteral("dokumente"), QStringLiteral("Verträge")},
                                  {QStringLiteral("dateien"), QStringLiteral("Dateien")},
                                  {QStringLiteral("fragebogen"), QStringLiteral("Fragebögen")},
                                  {QStringLiteral("rechnungen"), QStringLiteral("Belege")},
                                  {QStringLiteral("aufgaben"), QStringLiteral("Aufgaben")},
                                  {QStringLiteral("termine"), QStringLiteral("Termine")},
                                  {QStringLiteral("notizen"), QStringLiteral("Notizen")}};
    return all;
}

QString label(const QString &key)
{
    for (const Label &entry : labels()) {
        if (entry.key == key)
            return entry.label;
    }
    return key;
}

QStringList order(const QStringList &saved)
{
    QStringList taken = saved;
    if (taken.isEmpty()) {
        for (const Label &entry : labels())
            taken.append(entry.key);
    }
    taken.removeIf([](const QString &key) {
        return std::none_of(labels().begin(), labels().end(), [&](const Label &entry) { return entry.key == key; });
    });
    return taken;
}

qsizetype sentQuestionnaires(const ProjectPage &page)
{
    const auto &responses = page.project.questionnaireResponses;
    return std::count_if(responses.begin(), responses.end(),
                         [](const auto &response) { return response.status != QLatin1String("entwurf"); });
}

Waiting waiting(const UI::ScreenContext &context, const ProjectPage &page)
{
    const qint64 id = page.project.id;
    const UI::QueuedTasks queued = UI::queuedTasks(context.queuedWrites());
    Waiting counts{.notes = UI::queuedNoteTexts(context, QStringLiteral("projectId"), id).size()};
    for (const auto &task : page.project.tasks) {
        if (const auto status = queued.statuses.find(task.id); status != queued.statuses.end())
            counts.openTasks += qsizetype(status->second != u"erledigt") - qsizetype(!task.done);
    }
    counts.openTasks += std::count_if(queued.made.begin(), queued.made.end(),
                                      [id](const QJsonObject &body) { return body.value(u"projectId").toInteger(-1) == id; });
    return counts;
}

QString title(const QString &key, const ProjectPage &page, const Waiting &waiting)
{
    const auto counted = [&](qsizetype n) { return label(key) + QStringLiteral(" (%1)").arg(n); };
    const auto &project = page.project;
    if (key == QLatin1String("kommunikation"))
        return page.messages.drafts.isEmpty() ? label(key) : counted(page.messages.drafts.size());
    if (key == QLatin1String("dokumente"))
        return counted(project.documents.size());
    if (key == QLatin1String("dateien"))
        return counted(page.files.size());
    if (key == QLatin1String("fragebogen"))
        return counted(sentQuestionnaires(page));
    if (key == QLatin1String("rechnungen"))
        return counted(page.invoices.size());
    if (key == QLatin1String("aufgaben"))
        return counted(std::count_if(project.tasks.begin(), project.tasks.end(), [](const auto &task) { return !task.done; })
                       + waiting.openTasks);
    if (key == QLatin1String("termine"))
        return counted(project.appointments.size());
    if (key == QLatin1String("notizen"))
        return counted(project.notes.size() + waiting.notes);
    return label(key);
}

} // namespace Keldora::ProjectTabs
