#include "Screens/WorkflowEditor/WorkflowEditorModel.h"

#include "ApplicationModel/SessionContext.h"
#include "ApplicationModel/RawWrite.h"
#include "Screens/WorkflowEditor/ActiveWindow.h"
#include "Screens/WorkflowEditor/StepNumber.h"
#include "Screens/WorkflowEditor/WorkflowCatalog.h"
#include "UI/Perform.h"

#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/JSONReadings.h"

namespace Keldora {

using KeldoraAPI::JSONValue;

namespace {

const QString dragPrefix = QStringLiteral("wf-step-");

} // namespace

WorkflowEditorModel::WorkflowEditorModel(SessionContext &model, WorkflowDraft draft, WorkflowOptions options,
                                         QObject *parent)
    : QObject(parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_options(std::move(options))
    , m_saveName(UI::uniqueTriggerName(QStringLiteral("workflows.save")))
{
}

std::optional<int> WorkflowEditorModel::selectedStep() const
{
    return m_selected && isStep(*m_selected) ? m_selected : std::nullopt;
}

void WorkflowEditorModel::changed(bool panel)
{
    Q_EMIT draftChanged();
    if (panel)
        Q_EMIT panelChanged();
}

void WorkflowEditorModel::select(std::optional<int> step)
{
    if (m_selected == step)
        return;
    m_selected = step;
    changed(true);
}

void WorkflowEditorModel::setName(const QString &name)
{
    m_draft.name = name;
    changed(false);
}

void WorkflowEditorModel::setTrigger(const QString &trigger)
{
    if (m_draft.trigger == trigger)
        return;
    m_draft.trigger = trigger; // the configuration stays: its keys return with their kind
    changed(true);
}

QString WorkflowEditorModel::configText(const QString &key) const
{
    return KeldoraKit::stringValue(m_draft.config, key);
}

void WorkflowEditorModel::setConfigText(const QString &key, const QString &text)
{
    if (text.isEmpty())
        m_draft.config.remove(key);
    else
        m_draft.config.insert(key, JSONValue::string(text));
    changed(false);
}

std::optional<qint64> WorkflowEditorModel::configNumber(const QString &key) const
{
    return KeldoraKit::intValue(m_draft.config, key);
}

void WorkflowEditorModel::setConfigNumber(const QString &key, qint64 value)
{
    m_draft.config.insert(key, JSONValue::number(double(value)));
    changed(false);
}

void WorkflowEditorModel::setActiveWindow(bool planned)
{
    if (ActiveWindow::planned(m_draft.config) == planned)
        return;
    ActiveWindow::setPlanned(m_draft.config, planned, QDateTime::currentDateTimeUtc());
    changed(true);
}

void WorkflowEditorModel::setConfigInstant(const QString &key, const QDateTime &instant)
{
    m_draft.config.insert(key, ActiveWindow::stamp(instant));
    changed(false);
}

QString WorkflowEditorModel::stepText(int step, const QString &key) const
{
    return isStep(step) ? KeldoraKit::stringValue(m_draft.actions.at(step), key) : QString();
}

void WorkflowEditorModel::setStepText(int step, const QString &key, const QString &text)
{
    if (!isStep(step))
        return;
    m_draft.actions[step].insert(key, JSONValue::string(text));
    changed(false);
}

QString WorkflowEditorModel::stepNumberText(int step, const QString &key) const
{
    const auto value = isStep(step) ? KeldoraKit::intValue(m_draft.actions.at(step), key) : std::nullopt;
    return value ? QString::number(*value) : QString();
}

void WorkflowEditorModel::setStepNumberText(int step, const QString &key, const QString &typed)
{
    if (!isStep(step))
        return;
    if (const auto value = stepNumber(typed))
        m_draft.actions[step].insert(key, JSONValue::number(double(*value)));
    else
        m_draft.actions[step].remove(key);
    changed(false);
}

bool WorkflowEditorModel::stepSwitch(int step, const QString &key) const
{
    if (!isStep(step))
        return false;
    const JSONValue value = m_draft.actions.at(step).value(key);
    return value.asBool() && *value.asBool();
}

void WorkflowEditorModel::setStepSwitch(int step, const QString &key, bool on)
{
    if (!isStep(step))
        return;
    m_draft.actions[step].insert(key, JSONValue::boolean(on));
    changed(false);
}

void WorkflowEditorModel::addStep(const QString &type)
{
    m_draft.actions.append(WorkflowCatalog::defaultAction(type));
    m_selected = int(m_draft.actions.size()) - 1;
    changed(true);
}

void WorkflowEditorModel::removeStep(int step)
{
    if (!isStep(step))
        return;
    m_draft.actions.removeAt(step);
    m_selected.reset();
    changed(true);
}

QString WorkflowEditorModel::dragText(int step)
{
    return dragPrefix + QString::number(step);
}

std::optional<int> WorkflowEditorModel::dropStep(const QString &dropped, int target)
{
    if (!dropped.startsWith(dragPrefix))
        return std::nullopt;
    const auto source = KeldoraKit::intValue(JSONValue::string(dropped.mid(dragPrefix.size())));
    if (!source || *source < 0 || *source >= m_draft.actions.size() || !isStep(target) || *source == target)
        return std::nullopt;
    m_draft.actions.move(int(*source), target);
    m_selected.reset();
    changed(true);
    return int(*source);
}

bool WorkflowEditorModel::saving() const
{
    return UI::Trigger(m_saveName).runsNow();
}

void WorkflowEditorModel::save()
{
    if (UI::Trigger(m_saveName).running())
        return;
    runSave();
}

QCoro::Task<> WorkflowEditorModel::runSave()
{
    const QPointer<WorkflowEditorModel> self(this);
    const QPointer<SessionContext> model = m_model;
    std::optional<UI::RunningWrite> claim(std::in_place, UI::Trigger(m_saveName));
    m_error.reset();
    Q_EMIT savingChanged();
    std::exception_ptr failure;
    try {
        auto saving = writeAndReload(model, QStringLiteral("workflows.save"), m_draft.saveBody());
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    claim.reset();
    if (!self)
        co_return;
    if (failure)
        m_error = KeldoraKit::errorMessage(failure);
    Q_EMIT savingChanged();
    if (!failure)
        Q_EMIT saved();
}

} // namespace Keldora
