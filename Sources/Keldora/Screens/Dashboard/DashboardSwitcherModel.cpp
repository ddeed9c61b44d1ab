/*
 * Loads the list of dashboards and sends switch, create, rename and delete to the server.
 * Construction subscribes to changes of "dashboards", and such a change starts load(), which
 * replaces m_state and emits stateChanged(). The four writes leave m_state alone and give
 * UI::perform the same "dashboards" key, so the screen sees their effect through a later load.
 * active() and label() read m_state, and renameActive() and deleteActive() start from what
 * active() finds.
 */
#include "DashboardSwitcherModel.h"

#include "UI/ScreenContext.h"
#include "UI/Alerts.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Dashboards.h"

namespace Keldora {

DashboardSwitcherModel::DashboardSwitcherModel(UI::ScreenContext &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    // The returned task is not awaited: a QCoro task starts when it is called and runs on by
    // itself, and load() catches a failed request.
    model.onChangeOf({"dashboards"}, this, [this] { load(); });
}

// Returns a copy, so a caller can keep it across a wait in which a load replaces m_state.
std::optional<DashboardSwitcherModel::Summary> DashboardSwitcherModel::active() const
{
    if (!m_state)
        return std::nullopt;
    for (const Summary &dashboard : m_state->dashboards) {
        if (dashboard.id == m_state->activeId)
            return dashboard;
    }
    return std::nullopt;
}

QString DashboardSwitcherModel::label() const
{
    const std::optional<Summary> dashboard = active();
    return dashboard ? dashboard->name : QStringLiteral("Übersicht");
}

QCoro::Task<> DashboardSwitcherModel::load()
{
    // The latest number wins. If load 1 answers after load 2 has begun, 1 differs from 2 and its
    // result, or its failure, is dropped.
    const quint64 generation = ++m_generation;
    const QPointer<DashboardSwitcherModel> self(this);
    std::optional<State> state;
    try {
        auto loading = m_model.api().dashboardsState(Operations::DashboardsState::Input{});
        const auto output = co_await std::move(loading);
        state = output.ok().body.json().result;
    } catch (...) {
        state.reset(); // the menu then offers only "Neue Übersicht …"
    }
    // The object may be gone after the wait. self is tested first because m_generation is itself a
    // member.
    if (!self || generation != m_generation)
        co_return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void DashboardSwitcherModel::switchTo(qint64 id)
{
    UI::perform(m_model, QStringLiteral("dashboards"), [&api = m_model.api(), id]() -> QCoro::Task<> {
        Operations::DashboardsSetActive::Input input;
        input.body.payload = {.dashboardId = id};
        auto switching = api.dashboardsSetActive(std::move(input));
        const auto output = co_await std::move(switching);
        output.ok();
    });
}

void DashboardSwitcherModel::create()
{
    // A desktop call may close the dashboard while a question waits: each answer runs through the model.
    UI::ScreenContext &model = m_model;
    const std::optional<QString> name = UI::Prompts::text(QStringLiteral("Name der Übersicht"));
    if (!name)
        return;
    UI::perform(model, QStringLiteral("dashboards"), [&api = model.api(), name = *name]() -> QCoro::Task<> {
        Operations::DashboardsCreate::Input input;
        input.body.payload = {.name = name};
        auto creating = api.dashboardsCreate(std::move(input));
        const auto output = co_await std::move(creating);
        output.ok();
    });
}

void DashboardSwitcherModel::renameActive()
{
    // Id and old name are fixed before the prompt, so the rename goes to the dashboard that was
    // active when the question opened, even if a load changes the active one meanwhile.
    const std::optional<Summary> dashboard = active();
    if (!dashboard)
        return;
    UI::ScreenContext &model = m_model;
    const std::optional<QString> name = UI::Prompts::text(QStringLiteral("Name"), QString(), dashboard->name);
    if (!name)
        return;
    UI::perform(model, QStringLiteral("dashboards"),
                [&api = model.api(), id = dashboard->id, name = *name]() -> QCoro::Task<> {
                    Operations::DashboardsRename::Input input;
                    input.body.payload = {.dashboardId = id, .name = name};
                    auto renaming = api.dashboardsRename(std::move(input));
                    const auto output = co_await std::move(renaming);
                    output.ok();
                });
}

void DashboardSwitcherModel::deleteActive()
{
    const std::optional<Summary> dashboard = active();
    // The menu leaves out this entry for the default dashboard; the test here also covers an
    // active dashboard that changed after the menu was filled.
    if (!dashboard || dashboard->isDefault)
        return;
    UI::ScreenContext &model = m_model;
    const QString question = QStringLiteral("Übersicht „%1“ löschen?").arg(dashboard->name);
    if (!UI::Alerts::confirmDestructive(question, QString(), QStringLiteral("Löschen")))
        return;
    UI::perform(model, QStringLiteral("dashboards"), [&api = model.api(), id = dashboard->id]() -> QCoro::Task<> {
        Operations::DashboardsDelete::Input input;
        input.body.payload = {.dashboardId = id};
        auto deleting = api.dashboardsDelete(std::move(input));
        const auto output = co_await std::move(deleting);
        output.ok();
    });
}

} // namespace Keldora
