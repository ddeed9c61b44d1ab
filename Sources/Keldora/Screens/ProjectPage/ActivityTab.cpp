// The tab "Aktivität": the project's automations, then its history by day.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "UI/ActivityTimelineView.h"
#include "UI/Card.h"
#include "UI/PageParts.h"
#include "UI/WorkflowRunRow.h"
#include "UI/PartSwap.h"
#include "UI/ValueParts.h"

#include <QVBoxLayout>

namespace Keldora {

// The column is built once and takes later pages through its parts. `page` is read only during
// this call, for the first fill; no handler keeps it.
QWidget *activityTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ProjectPage>(parent, layout, 16);
    UI::ValueParts<ProjectPage> &parts = content->parts();
    layout->addWidget(parts.rebuilt([](const ProjectPage &shown) { return shown.workflowRuns; },
                                    [&model = actions.model()](const auto &workflowRuns, QWidget *parent) -> QWidget * {
                                        // Without runs the whole card gives way to an empty part,
                                        // so no heading stands over nothing.
                                        if (workflowRuns.isEmpty())
                                            return UI::noPart(parent);
                                        auto *runs = new UI::Card(QStringLiteral("Automatisierungen"), parent);
                                        runs->setObjectName(QStringLiteral("workflowRuns"));
                                        for (const auto &run : workflowRuns)
                                            runs->body()->addWidget(UI::workflowRunRow(model, run, runs));
                                        return runs;
                                    },
                                    content));
    auto *history = new UI::Card(QStringLiteral("Aktivitätenverlauf"), content);
    // Starts without events and is never replaced: each page hands its activity to this same
    // widget.
    auto *timeline = new UI::ActivityTimelineView({}, history);
    history->body()->addWidget(timeline);
    layout->addWidget(history);
    parts.onValue(
        [timeline](const ProjectPage &shown) { timeline->setEvents(UI::ActivityItem::unlinked(shown.activity)); });
    // Comes after the parts are registered, since this first value is what fills the timeline.
    content->showValue(page);
    return content;
}

} // namespace Keldora
