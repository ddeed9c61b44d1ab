#include "Screens/WorkspaceViews/AutomationsModel.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/WorkflowEditor/WorkflowCatalog.h"
#include "UI/Alerts.h"

#include "KeldoraKit/AuthClient.h"

namespace Keldora {

AutomationsModel::AutomationsModel(SessionContext &model, QObject *parent)
    : QObject(parent)
    , m_model(&model)
{
}

void AutomationsModel::take(const KeldoraAPI::JSONObject &pageResult)
{
    adopt(WorkflowEditorData::fromResult(pageResult));
}

void AutomationsModel::adopt(WorkflowEditorData data)
{
    if (data.options)
        m_options = std::move(data.options);
    if (data.drafts)
        m_drafts = *std::move(data.drafts);
}

QCoro::Task<> AutomationsModel::loadEditorData()
{
    const QPointer<AutomationsModel> self(this);
    const QPointer<SessionContext> model = m_model;
    QByteArray reply;
    try {
        const auto auth = model->auth();
        auto loading =
            auth->rpcRaw(QStringLiteral("workflows.page"), KeldoraAPI::JSONValue::object(), model->apiBase());
        reply = co_await std::move(loading);
    } catch (...) {
        co_return; // the cards still show; only an opening needs this data and says so
    }
    if (self)
        adopt(WorkflowEditorData::read(reply));
}

void AutomationsModel::openExisting(qint64 workflowId)
{
    open([workflowId](const AutomationsModel &hub) -> std::optional<WorkflowDraft> {
        const auto found = hub.m_drafts.constFind(workflowId);
        return found == hub.m_drafts.cend() ? std::nullopt : std::optional(*found);
    });
}

void AutomationsModel::openBlank()
{
    open([](const AutomationsModel &) { return std::optional(WorkflowDraft::blank()); });
}

void AutomationsModel::openPreset(int index)
{
    open([index](const AutomationsModel &) { return std::optional(WorkflowCatalog::presets().at(index).draft); });
}

void AutomationsModel::open(MakeDraft make)
{
    if (m_opening)
        return;
    if (m_options) {
        if (const auto draft = make(*this)) {
            Q_EMIT editorRequested(*draft, *m_options);
            return;
        }
    }
    openSlowly(std::move(make));
}

QCoro::Task<> AutomationsModel::openSlowly(MakeDraft make)
{
    const QPointer<AutomationsModel> self(this);
    m_opening = true;
    Q_EMIT openingChanged();
    auto loading = loadEditorData();
    co_await std::move(loading);
    if (!self)
        co_return;
    const auto draft = m_options ? make(*this) : std::nullopt;
    if (draft)
        Q_EMIT editorRequested(*draft, *m_options);
    else
        UI::Alerts::show(QStringLiteral("Workflow lässt sich gerade nicht öffnen"),
                         QStringLiteral("Die Daten für den Editor konnten nicht geladen werden. Bitte prüfe die "
                                        "Verbindung und versuche es erneut."));
    if (!self)
        co_return;
    m_opening = false;
    Q_EMIT openingChanged();
}

} // namespace Keldora
