#include "UI/WorkflowRunRow.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/Perform.h"
#include "UI/ScreenContext.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/OkResult.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Workflows.h"
#include "KeldoraAPI/Schemas/WorkflowRun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace Keldora::UI {

QString workflowRunCaption(const Components::Schemas::WorkflowRun &run)
{
    QStringList parts;
    if (run.stepLabel)
        parts.append(*run.stepLabel);
    if (run.waitingUntil)
        parts.append(QStringLiteral("wartet bis ") + Format::dateTime(run.waitingUntil));
    return parts.join(QStringLiteral(" · "));
}

bool workflowRunResumable(const Components::Schemas::WorkflowRun &run)
{
    return run.status == u"wartend" || run.waitingUntil.has_value();
}

QCoro::Task<> resumeWorkflowRun(Client &api, qint64 runId)
{
    Operations::WorkflowsResumeRun::Input input;
    input.body.payload = {.runId = runId};
    auto resuming = api.workflowsResumeRun(std::move(input));
    const auto output = co_await std::move(resuming);
    const auto &result = output.ok().body.json().result;
    KeldoraKit::requireOk(result.ok, result.error);
}

QWidget *workflowRunRow(ScreenContext &context, const Components::Schemas::WorkflowRun &run, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("workflowRun"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bolt = new AppSymbol(QStringLiteral("bolt.fill"), 12, row);
    QPalette tinted = bolt->palette();
    tinted.setColor(QPalette::WindowText, Color::keldora(row->palette()));
    bolt->setPalette(tinted);
    layout->addWidget(bolt);
    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(run.workflowName, row);
    name->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    texts->addWidget(captionLabel(workflowRunCaption(run), row));
    layout->addLayout(texts, 1);
    if (workflowRunResumable(run)) {
        auto *resume = new QPushButton(QStringLiteral("Fortsetzen"), row);
        resume->setToolTip(QStringLiteral("Wartende Automatisierung sofort fortsetzen"));
        QObject::connect(resume, &QPushButton::clicked, row, [&context, resume, id = run.id] {
            perform(context, resume, [&context, id] { return resumeWorkflowRun(context.api(), id); });
        });
        layout->addWidget(resume);
    }
    return row;
}

} // namespace Keldora::UI
