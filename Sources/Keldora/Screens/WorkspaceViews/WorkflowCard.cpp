#include "Screens/WorkspaceViews/WorkflowCard.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/WorkspaceViews/HubCards.h"
#include "Screens/WorkspaceViews/WorkflowCardTexts.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/FlowLayout.h"
#include "UI/HoverLift.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Workflows.h"
#include "KeldoraKit/OkResult.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

using Components::Schemas::Workflow;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

JSONObject stepSettings(const Workflow::ActionsPayloadPayload &action)
{
    JSONObject settings = action.additionalProperties;
    settings.insert(QStringLiteral("type"), JSONValue::string(action._type));
    return settings;
}

QWidget *statusTile(bool enabled, QWidget *parent)
{
    const QColor tint = enabled ? UI::Color::keldora(parent->palette()) : UI::secondaryTint(*parent);
    QWidget *tile = HubCards::symbolTile(QStringLiteral("bolt.fill"), tint, parent);
    tile->setToolTip(enabled ? QStringLiteral("Workflow ist aktiv") : QStringLiteral("Workflow ist pausiert"));
    return tile;
}

QWidget *stepsRow(const Workflow &workflow, const WorkflowNames &names, const std::optional<KeldoraKit::Meta> &meta,
                  QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *flow = new UI::FlowLayout(6, row);
    flow->setContentsMargins(0, 0, 0, 0);
    if (workflow.actions.isEmpty()) {
        flow->addWidget(UI::captionLabel(QStringLiteral("Keine Aktionen"), row));
        return row;
    }
    const QColor secondary = UI::secondaryTint(*parent);
    for (int index = 0; index < workflow.actions.size(); ++index) {
        if (index > 0) {
            auto *arrow = new UI::AppSymbol(QStringLiteral("arrow.right"), 9, row);
            UI::PageParts::tint(arrow, UI::Color::withAlpha(secondary, 0.6));
            flow->addWidget(arrow);
        }
        const QString summary = workflowActionText(stepSettings(workflow.actions.at(index)), names, meta);
        auto *chip = new UI::StatusChip(summary, secondary, true, row);
        chip->setTextFormat(Qt::PlainText);
        chip->setToolTip(UI::plainToolTip(QStringLiteral("Aktion %1: %2").arg(index + 1).arg(summary)));
        flow->addWidget(chip);
    }
    return row;
}

QCoro::Task<> sendToggle(Client &api, qint64 id)
{
    Operations::WorkflowsToggle::Input input;
    input.body.payload = {.id = id};
    auto toggling = api.workflowsToggle(std::move(input));
    const auto output = co_await std::move(toggling);
    const auto &result = output.ok().body.json().result;
    KeldoraKit::requireOk(result.ok, result.error);
}

QCoro::Task<> sendDelete(Client &api, qint64 id)
{
    Operations::WorkflowsDelete::Input input;
    input.body.payload = {.id = id};
    auto deleting = api.workflowsDelete(std::move(input));
    const auto output = co_await std::move(deleting);
    output.ok();
}

} // namespace

void toggleWorkflow(SessionContext &model, const UI::Trigger &trigger, qint64 id)
{
    UI::perform(model, trigger, [&model, id] { return sendToggle(model.api(), id); });
}

QWidget *workflowCard(SessionContext &model, const Workflow &workflow, bool canEdit, const WorkflowNames &names,
                      std::function<void()> edit, QWidget *parent)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("workflowCard"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *card = new UI::PageParts::Panel(16, UI::PageParts::Panel::Style::filled, frame);
    frameLayout->addWidget(card);
    new UI::HoverLift(frame);
    if (!workflow.enabled)
        HubCards::fade(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(statusTile(workflow.enabled, card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *name = UI::PageParts::medium(workflow.name, card);
    name->setWordWrap(false);
    name->setToolTip(UI::plainToolTip(workflow.name));
    texts->addWidget(name);
    const QString trigger =
        workflowTriggerText(workflow.trigger, workflow.triggerConfig.additionalProperties, names, model.meta());
    QLabel *triggerLine = UI::asCaption(new UI::ElidedLabel(trigger, card));
    triggerLine->setToolTip(UI::plainToolTip(QStringLiteral("Auslöser: ") + trigger));
    texts->addWidget(triggerLine);
    header->addLayout(texts, 1);

    auto *active = new QCheckBox(card);
    active->setObjectName(QStringLiteral("workflowSwitch"));
    active->setAccessibleName(QStringLiteral("Aktiv"));
    active->setChecked(workflow.enabled);
    active->setEnabled(canEdit);
    active->setToolTip(!canEdit ? QStringLiteral("Nur Inhaber und Admins können Workflows ändern")
                                : (workflow.enabled ? QStringLiteral("Deaktivieren") : QStringLiteral("Aktivieren")));
    const bool enabled = workflow.enabled;
    const qint64 id = workflow.id;
    QObject::connect(active, &QCheckBox::clicked, card, [&model, active, enabled, id] {
        // The switch shows the stored state until the reloaded list brings the new one.
        active->setChecked(enabled);
        toggleWorkflow(model, active, id);
    });
    header->addWidget(active);
    if (canEdit) {
        QToolButton *pencil = UI::PageParts::symbolButton(QStringLiteral("pencil"), QStringLiteral("Bearbeiten"), card);
        QObject::connect(pencil, &QToolButton::clicked, card, std::move(edit));
        header->addWidget(pencil);
        QToolButton *trash = UI::PageParts::symbolButton(QStringLiteral("trash"), QStringLiteral("Löschen"), card);
        QObject::connect(trash, &QToolButton::clicked, card, [&model, card, id, title = workflow.name] {
            // A reload while the question waits builds the cards anew.
            const UI::Trigger trigger(card);
            if (!UI::Alerts::confirmDestructive(QStringLiteral("Workflow „%1“ wirklich löschen?").arg(title), QString(),
                                                QStringLiteral("Löschen")))
                return;
            UI::perform(model, trigger, [&model, id] { return sendDelete(model.api(), id); });
        });
        header->addWidget(trash);
    }
    column->addLayout(header);
    column->addWidget(stepsRow(workflow, names, model.meta(), card));
    return frame;
}

} // namespace Keldora
