/*
 * Holds the loaded dashboard record with what is derived from it, the widget layout and the
 * statistics screen, and sends the user's changes to the server. setRecord is the one way in for
 * loaded data: it renews the derived state and then signals. Layout edits stay local until
 * saveLayout sends them, and a reload of the same dashboard does not overwrite them meanwhile. The
 * other writes leave the held record as it is, so their effect shows with the next record.
 */
#include "DashboardModel.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Statistics/StatisticsDataset.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Dashboards.h"
#include "KeldoraAPI/Operations/Onboarding.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QJsonDocument>

namespace Keldora {

namespace {

// Without a dashboard state there is no stored layout, and normalising then yields the default
// one.
std::optional<StoredLayout> storedLayout(const DashboardModel::Record &record)
{
    if (!record.dashboardState)
        return std::nullopt;
    const auto &layout = record.dashboardState->layout;
    return StoredLayout{layout.order, layout.hidden, layout.half};
}

} // namespace

DashboardModel::DashboardModel(NavigationContext &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

DashboardModel::~DashboardModel() = default;

void DashboardModel::setRecord(Record record)
{
    // Stored first, since showsStatistics() and activeId() below answer from it.
    m_record = std::move(record);
    std::shared_ptr<const Statistics::StatisticsDataset> statistics;
    if (showsStatistics() && m_record->statistics) {
        // A dataset that cannot be read counts as none: the pointer stays null and an existing
        // screen is dropped further down.
        if (auto dataset = Statistics::StatisticsDataset::read(m_record->statistics->additionalProperties))
            statistics = std::make_shared<const Statistics::StatisticsDataset>(std::move(*dataset));
    }
    // The statistics screen keeps its choices over the new dataset; the old one goes only after it.
    if (statistics && m_statisticsScreen) {
        m_statisticsScreen->setDataset(*statistics);
    } else if (statistics) {
        m_statisticsScreen = new Statistics::StatisticsScreenModel(
            *statistics,
            [app = QPointer<NavigationContext>(&m_model)]() -> const KeldoraKit::Meta * {
                // Looked up on each call, so metadata that loads after the screen was made is
                // still found. The guarded pointer gives null once the context is gone.
                return app && app->meta() ? &*app->meta() : nullptr;
            },
            this);
    } else if (m_statisticsScreen) {
        // A view of the old content may still listen; it goes with the content.
        std::exchange(m_statisticsScreen, nullptr)->deleteLater();
    }
    m_statistics = std::move(statistics);
    // While the user edits, a newer record of the same dashboard keeps the unsaved arrangement. A
    // record of another dashboard replaces it, as the edits belong to m_layoutOwner.
    if (!m_editing || activeId() != m_layoutOwner)
        adoptLayout();
    Q_EMIT recordChanged();
}

// Needs a record. Layout and owner are both set before any signal goes out, so a listener that
// rebuilds at once reads a matching pair.
void DashboardModel::adoptLayout()
{
    m_layout = DashboardLayout::normalised(storedLayout(*m_record));
    m_layoutOwner = activeId();
    // Edit mode carries over to another dashboard that has a state, and ends where there is none
    // to save to.
    if (m_editing && !m_record->dashboardState) {
        m_editing = false;
        Q_EMIT editingChanged();
    }
    Q_EMIT layoutChanged();
}

std::optional<qint64> DashboardModel::activeId() const
{
    if (!m_record || !m_record->dashboardState)
        return std::nullopt;
    return m_record->dashboardState->activeId;
}

bool DashboardModel::showsStatistics() const
{
    return m_record && m_record->dashboardState
        && m_record->dashboardState->activeKind == Components::Schemas::DashboardState::ActiveKindPayload::statistik;
}

bool DashboardModel::showsOnboarding() const
{
    return m_record && m_record->onboarding && !m_record->onboarding->dismissed && !m_record->onboarding->complete;
}

void DashboardModel::startEditing()
{
    // Editing needs a dashboard id to save under and a widget grid to arrange; a statistics
    // dashboard has no such grid.
    if (m_editing || !activeId() || showsStatistics())
        return;
    m_editing = true;
    Q_EMIT editingChanged();
}

void DashboardModel::move(const QString &id, int step)
{
    m_layout.move(id, step);
    // Sent even when the move ran into an end and changed nothing; the grid compares layouts
    // before it rebuilds.
    Q_EMIT layoutChanged();
}

bool DashboardModel::drop(const QString &dragged, const QString &target)
{
    if (!m_layout.drop(dragged, target))
        return false;
    Q_EMIT layoutChanged();
    return true;
}

void DashboardModel::toggle(DashboardLayout::Set set, const QString &id)
{
    m_layout.toggle(set, id);
    Q_EMIT layoutChanged();
}

// Saves under the dashboard the layout was taken from. The id and the layout are copied into the
// request here, so edits made while it runs are not part of it.
void DashboardModel::saveLayout()
{
    const std::optional<qint64> dashboard = m_layoutOwner;
    if (!dashboard)
        return;
    Operations::DashboardsSaveLayout::Input input;
    input.body.payload = {
        .dashboardId = *dashboard,
        .layout = KeldoraAPI::JSONValue::fromJson(QJsonDocument(m_layout.saved()).toJson(QJsonDocument::Compact))};
    UI::perform(m_model, QStringLiteral("dashboard.layout:%1").arg(*dashboard),
                [&api = m_model.api(), input, dashboard, self = QPointer<DashboardModel>(this)]() -> QCoro::Task<> {
                    auto saving = api.dashboardsSaveLayout(input);
                    (co_await std::move(saving)).ok();
                    // Reached once the reply has passed ok(). During the wait the model may have
                    // been destroyed, moved to another dashboard or left edit mode; in those cases
                    // there is no editing of this dashboard left to end.
                    if (self && self->m_layoutOwner == dashboard && self->m_editing) {
                        self->m_editing = false;
                        Q_EMIT self->editingChanged();
                    }
                });
}

// Sends the step's new state without touching the record. It runs under the same "onboarding" key
// as dismissOnboarding.
void DashboardModel::tickStep(const QString &stepId, bool done)
{
    UI::perform(m_model, QStringLiteral("onboarding"), [&api = m_model.api(), stepId, done]() -> QCoro::Task<> {
        Operations::OnboardingUpdate::Input input;
        using Body = decltype(input.body.payload);
        input.body.payload.value =
            Body::Case1Payload{.action = Body::Case1Payload::ActionPayload::step, .stepId = stepId, .done = done};
        auto updating = api.onboardingUpdate(std::move(input));
        const auto output = co_await std::move(updating);
        output.ok();
    });
}

// showsOnboarding() goes on answering from the held record, so the checklist leaves when a record
// marked as dismissed is set.
void DashboardModel::dismissOnboarding()
{
    UI::perform(m_model, QStringLiteral("onboarding"), [&api = m_model.api()]() -> QCoro::Task<> {
        Operations::OnboardingUpdate::Input input;
        using Body = decltype(input.body.payload);
        input.body.payload.value = Body::Case4Payload{.action = Body::Case4Payload::ActionPayload::dismiss};
        auto updating = api.onboardingUpdate(std::move(input));
        const auto output = co_await std::move(updating);
        output.ok();
    });
}

void DashboardModel::completeTask(qint64 id)
{
    // The task's id is part of the trigger, which ties the action to its own row: task 12 runs as
    // "task:12".
    UI::perform(m_model, UI::Trigger::row(QStringLiteral("dashboard.dueTasks"), QStringLiteral("task:%1").arg(id)),
                [&api = m_model.api(), id]() -> QCoro::Task<> {
                    Operations::TasksSetStatus::Input input;
                    input.body.payload = {
                        .id = id,
                        .status = Operations::TasksSetStatus::InputBody::JsonPayload::StatusPayload::erledigt};
                    auto setting = api.tasksSetStatus(std::move(input));
                    const auto output = co_await std::move(setting);
                    output.ok();
                });
}

// The ids keep their order in both the key and the request: 3 and 7 give "conflict:3:7" with 3 as
// appointment A, while 7 and 3 would give another key.
void DashboardModel::acknowledgeConflict(qint64 first, qint64 second)
{
    UI::perform(m_model,
                UI::Trigger::row(QStringLiteral("dashboard.conflicts"),
                                 QStringLiteral("conflict:%1:%2").arg(first).arg(second)),
                [&api = m_model.api(), first, second]() -> QCoro::Task<> {
                    Operations::AppointmentsAcknowledgeConflict::Input input;
                    input.body.payload = {.appointmentAId = first, .appointmentBId = second};
                    auto acknowledging = api.appointmentsAcknowledgeConflict(std::move(input));
                    const auto output = co_await std::move(acknowledging);
                    output.ok();
                });
}

} // namespace Keldora
