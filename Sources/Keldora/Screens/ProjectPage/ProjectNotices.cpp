#include "ProjectNotices.h"

#include "Screens/ProjectPage/ProjectPage.h"
#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/Meta.h"

#include <algorithm>

namespace Keldora::ProjectNotices {

namespace {

bool earlyStage(const QString &status)
{
    static const QStringList early{QStringLiteral("anfrage"), QStringLiteral("erstkontakt"),
                                   QStringLiteral("angebot_gesendet"), QStringLiteral("vertrag_gesendet")};
    return early.contains(status);
}

} // namespace

QString conflictLine(const QString &title, const QString &when, bool external)
{
    return QStringLiteral("• „") + title + QStringLiteral("“ (") + when
        + (external ? QStringLiteral(" · aus externem Kalender") : QString()) + QStringLiteral(")");
}

std::optional<DateNotice> dateNotice(const ProjectPage &page)
{
    const auto &project = page.project;
    if (!project.eventDate)
        return std::nullopt;
    if (!page.dateConflicts.isEmpty()) {
        DateNotice notice{DateNotice::Kind::conflict,
                          QStringLiteral("Achtung: Am Wunschdatum existieren bereits Kalendereinträge!"),
                          {}};
        // In the order of the reader's clock: an all-day entry opens its day.
        auto entries = page.dateConflicts;
        const auto startOf = [](const ProjectPage::DateConflict &entry) {
            return std::pair(KeldoraKit::CalendarMath::localMoment(entry.startsAt, entry.allDay), !entry.allDay);
        };
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const auto &a, const auto &b) { return startOf(a) < startOf(b); });
        for (const auto &entry : std::as_const(entries)) {
            // An all-day entry is named by its days alone.
            const QString when = entry.allDay ? UI::Format::calendarDays(entry.startsAt, entry.endsAt)
                                              : UI::Format::dateTime(entry.startsAt);
            notice.lines.append(conflictLine(entry.title, when, entry.source == QLatin1String("extern")));
        }
        return notice;
    }
    if (!earlyStage(project.status))
        return std::nullopt;
    return DateNotice{DateNotice::Kind::free,
                      QStringLiteral("Wunschdatum ist frei"),
                      {QStringLiteral("Für den ") + UI::Format::eventDate(project.eventDate)
                       + QStringLiteral(" gibt es keine Kalendereinträge — weder im CRM noch in den verbundenen "
                                        "externen Kalendern.")}};
}

std::optional<LostNotice> lostNotice(const ProjectPage &page, const KeldoraKit::Meta *meta)
{
    const auto &project = page.project;
    const auto &stages = page.options.stages;
    const auto stage =
        std::find_if(stages.begin(), stages.end(), [&](const auto &option) { return option.key == project.status; });
    if (stage == stages.end() || stage->kind != QLatin1String("verloren"))
        return std::nullopt;
    if (!project.lostReason && !project.lostReasonNote)
        return std::nullopt;
    QString reason = QStringLiteral("Ohne Angabe");
    if (project.lostReason) {
        reason = *project.lostReason;
        if (meta) {
            for (const auto &option : meta->lostReasons) {
                if (option.key == *project.lostReason) {
                    reason = option.label;
                    break;
                }
            }
        }
    }
    LostNotice notice{QStringLiteral("Absage: ") + reason, std::nullopt};
    if (project.lostReasonNote && !project.lostReasonNote->isEmpty())
        notice.note = *project.lostReasonNote;
    return notice;
}

} // namespace Keldora::ProjectNotices
