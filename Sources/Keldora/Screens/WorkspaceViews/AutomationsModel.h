#pragma once

#include "Screens/WorkflowEditor/WorkflowDraft.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace Keldora {

class SessionContext;

// What the automations hub needs to open the flow editor: the option lists and a ready draft per
// automation, taken from each "workflows.page" the hub's page reads (after a change too: the page's
// one read serves both). An opening whose data is at hand is immediate; otherwise the data is loaded
// first, and without it the user is told that the editor cannot open.
class AutomationsModel : public QObject {
    Q_OBJECT
public:
    explicit AutomationsModel(SessionContext &model, QObject *parent = nullptr);

    const std::optional<WorkflowOptions> &options() const { return m_options; }
    const QMap<qint64, WorkflowDraft> &drafts() const { return m_drafts; }
    bool opening() const { return m_opening; }

    // Takes the editor's data of the page's "result" as the hub read it; a part that does not read
    // keeps what was there.
    void take(const KeldoraAPI::JSONObject &pageResult);

    void openExisting(qint64 workflowId);
    void openBlank();
    void openPreset(int index);

Q_SIGNALS:
    void editorRequested(const Keldora::WorkflowDraft &draft, const Keldora::WorkflowOptions &options);
    void openingChanged();

private:
    using MakeDraft = std::function<std::optional<WorkflowDraft>(const AutomationsModel &)>;
    void open(MakeDraft make);
    QCoro::Task<> openSlowly(MakeDraft make);
    // Loads the editor's data for an opening; a failure keeps what was there, silently.
    QCoro::Task<> loadEditorData();
    void adopt(WorkflowEditorData data);

    QPointer<SessionContext> m_model;
    std::optional<WorkflowOptions> m_options;
    QMap<qint64, WorkflowDraft> m_drafts;
    bool m_opening = false;
};

} // namespace Keldora
