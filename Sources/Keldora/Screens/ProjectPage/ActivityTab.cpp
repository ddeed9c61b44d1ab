// The tab "Aktivität": the project's automations, then its history by day.
#include "ApplicationModel/AppModel.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "UI/ActivityTimelineView.h"
#include "UI/Card.h"
#include "UI/PageParts.h"
#include "UI/WorkflowRunRow.h"

#include <QVBoxLayout>

namespace Keldora {

QWidget *activityTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *content = UI::PageParts::column(parent, layout, 16);
    if (!page.workflowRuns.isEmpty()) {
        auto *runs = new UI::Card(QStringLiteral("Automatisierungen"), content);
        runs->setObjectName(QStringLiteral("workflowRuns"));
        for (const auto &run : page.workflowRuns)
            runs->body()->addWidget(UI::workflowRunRow(actions.model(), run, runs));
        layout->addWidget(runs);
    }
    auto *history = new UI::Card(QStringLiteral("Aktivitätenverlauf"), content);
    history->body()->addWidget(new UI::ActivityTimelineView(UI::ActivityItem::unlinked(page.activity), history));
    layout->addWidget(history);
    return content;
}

} // namespace Keldora
