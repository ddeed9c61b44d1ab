/*
 * Shows the workspace's stages as rows and sends each change to the server. The constructor gives
 * a builder to `fillWithSettings`; for every stage it ends in `stageRow`, whose menu leads to the
 * label colour editor or to `moveStage`, `toggleVisibility` and `remove`. Those three wrap their
 * request in `thenStagesRead`, so the workspace metadata is read again after the request and
 * before the action ends. The session context is held by reference throughout and must outlive the
 * pane and every call started from it.
 */
#include "PipelinePane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/CatalogueRows.h"
#include "Settings/CatalogueRules.h"
#include "Settings/LabelColorEditor.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/Alerts.h"
#include "UI/Color.h"
#include "UI/Menu.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Stages.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Stage = Components::Schemas::Stage;

// The stage operation `call`, then the workspace metadata read again before the change counts as done,
// so that the projects board and every stage picker show the stages as they now stand.
template <class Call>
auto thenStagesRead(SessionContext &model, Call call)
{
    // The explicit return type makes the wrapper yield the same task type as `call` itself.
    // `model` and `call` live in the closure, not in the coroutine's frame, so the closure has to
    // stay alive until the task has ended.
    return [&model, call](Client &api) -> decltype(call(api)) {
        auto sending = call(api);
        auto output = co_await std::move(sending);
        // Reached only when the call did not throw: an exception leaves the coroutine above, and
        // the metadata stays as it was. The reading's own result is not passed on; the caller gets
        // the output of the stage call.
        auto reading = model.loadMeta();
        co_await std::move(reading);
        co_return output;
    };
}

void moveStage(SessionContext &model, qint64 id, int direction)
{
    // Moving, toggling and deleting a stage use the same key, built from its id: stage 7 gives
    // "stage:7" in all three.
    performCall(model, QStringLiteral("stage:%1").arg(id), thenStagesRead(model, [id, direction](Client &api) {
                    Operations::StagesMove::Input input;
                    // Filled by position, the id first and then the direction, which comes
                    // unchanged from the row's move entries.
                    input.body.payload = {id, direction};
                    return api.stagesMove(std::move(input));
                }));
}

void toggleVisibility(SessionContext &model, qint64 id)
{
    // The request carries the id alone and not the wanted state, so whether the stage ends up
    // shown or hidden depends on what the server holds when the call arrives.
    performCall(model, QStringLiteral("stage:%1").arg(id), thenStagesRead(model, [id](Client &api) {
                    Operations::StagesToggleVisibility::Input input;
                    input.body.payload.id = id;
                    return api.stagesToggleVisibility(std::move(input));
                }));
}

void remove(SessionContext &model, const Stage &stage)
{
    // The call takes a copy of the id only, because `stage` is a reference that need not live
    // until the question is answered.
    confirmThenPerform(model, QStringLiteral("stage:%1").arg(stage.id),
                       QStringLiteral("Phase „") + stage.label + QStringLiteral("“ löschen?"),
                       QStringLiteral("Löschen"), thenStagesRead(model, [id = stage.id](Client &api) {
                           Operations::StagesDelete::Input input;
                           input.body.payload.id = id;
                           return api.stagesDelete(std::move(input));
                       }));
}

QWidget *stageRow(SessionContext &model, const Stage &stage, MovesOf moves, QWidget *parent)
{
    UI::Menu *menu = nullptr;
    QLabel *title = nullptr;
    QLabel *caption = nullptr;
    // `menu`, `title` and `caption` start out null and are filled in by `catalogueRow`; the
    // entries and tooltips below build on them.
    QWidget *row = catalogueRow(stage.color, stage.label,
                                stageCaption(stageKindLabel(stage.kind, model.meta()), stage.showInPipeline),
                                QStringLiteral("Phase bearbeiten, verschieben, im Kanban ein-/ausblenden oder löschen"),
                                menu, parent, &title, &caption);
    if (stage.system)
        title->setToolTip(
            UI::plainToolTip(stage.label + QStringLiteral(": Systemphase — trägt Automatik-Logik, nicht löschbar")));
    if (caption) // a kind without a name has no caption
        caption->setToolTip(QStringLiteral("Status-Kategorie (für Dashboard/Auswertungen)"));
    // The edit closure copies the whole stage, since the reference ends with this function while
    // the menu stays. A newer name or colour therefore reaches the editor only through a row built
    // from the newer record.
    addEditAndMoves(
        menu, std::move(moves),
        [&model, stage, row] {
            // The stage's own id is passed here, which tells this use from the "Phase anlegen …"
            // button below, where that place is `std::nullopt`. The window is looked up when the
            // entry is chosen.
            openLabelColorEditor(
                model, {QUuid::createUuid(), stage.id, stage.label, UI::Color::fromHex(stage.color), stage.kind, true},
                row->window());
        },
        [&model, id = stage.id](int direction) { moveStage(model, id, direction); });
    // The text names what choosing the entry will do, so it is the opposite of the present state:
    // a shown stage offers "In Pipeline ausblenden".
    menu->entry(stage.showInPipeline ? QStringLiteral("In Pipeline ausblenden")
                                     : QStringLiteral("In Pipeline einblenden"),
                menu, [&model, id = stage.id] { toggleVisibility(model, id); });
    // A system stage gets neither the separator nor the delete entry, in line with its tooltip and
    // the note above the rows.
    if (!stage.system) {
        menu->addSeparator();
        menu->entry(QStringLiteral("Löschen"), menu, [&model, stage] { remove(model, stage); });
    }
    return row;
}

} // namespace

PipelinePane::PipelinePane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    m_loader = fillWithSettings(
        *this, model, [&model](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
            QVBoxLayout *rows = form.addSection(
                {},
                QStringLiteral("Ausgeblendete Phasen erscheinen nicht als Spalte in der Pipeline. Systemphasen lassen "
                               "sich umbenennen, aber nicht löschen."));
            addPlacedRows<Stage>(
                *rows, parts, [](const Components::Schemas::Settings &settings) { return settings.stages; },
                [&model](const Stage &record, MovesOf moves, QWidget *row) {
                    return stageRow(model, record, std::move(moves), row);
                },
                &form);
            QVBoxLayout *adding = form.addSection();
            auto *create = new QPushButton(QStringLiteral("Phase anlegen …"), &form);
            // `&form` is also the connection's context object, so the connection ends with the
            // form and the captured reference is not used after it.
            QObject::connect(create, &QPushButton::clicked, &form, [&model, &form] {
                openLabelColorEditor(
                    model, {QUuid::createUuid(), std::nullopt, {}, UI::Color::keldora(), QStringLiteral("offen"), true},
                    form.window());
            });
            adding->addWidget(create, 0, Qt::AlignLeft);
        });
}

} // namespace Keldora
