#pragma once

#include "Screens/WorkflowEditor/WorkflowDraft.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

namespace Keldora {

class SessionContext;

// The flow editor's state: its own copy of the draft, the selected step (none: the trigger), the
// error of the last save and whether a save runs. Every control writes through it at once.
class WorkflowEditorModel : public QObject {
    Q_OBJECT
public:
    WorkflowEditorModel(SessionContext &model, WorkflowDraft draft, WorkflowOptions options, QObject *parent = nullptr);

    const WorkflowDraft &draft() const { return m_draft; }
    const WorkflowOptions &options() const { return m_options; }
    // The selected step's index, only while it names a step.
    std::optional<int> selectedStep() const;
    const std::optional<QString> &error() const { return m_error; }
    bool saving() const;

    void select(std::optional<int> step);
    void setName(const QString &name);
    void setTrigger(const QString &trigger);

    // The trigger configuration: a text (empty removes the key) and a whole number (never removed).
    QString configText(const QString &key) const;
    void setConfigText(const QString &key, const QString &text);
    std::optional<qint64> configNumber(const QString &key) const;
    void setConfigNumber(const QString &key, qint64 value);
    void setActiveWindow(bool planned);
    void setConfigInstant(const QString &key, const QDateTime &instant);

    // A step's keys: a text (stored as typed, also empty), a number field's digits (the step-number
    // rule) and a switch. Nothing happens for an index outside the steps.
    QString stepText(int step, const QString &key) const;
    void setStepText(int step, const QString &key, const QString &text);
    QString stepNumberText(int step, const QString &key) const;
    void setStepNumberText(int step, const QString &key, const QString &typed);
    bool stepSwitch(int step, const QString &key) const;
    void setStepSwitch(int step, const QString &key, bool on);

    // Appends the kind's new step and selects it.
    void addStep(const QString &type);
    // Removes the step; the trigger becomes selected.
    void removeStep(int step);
    // A dropped "wf-step-<index>" onto the step at `target`: the dragged step takes its place, and its
    // former index is answered. Nothing, and nothing changes, for any other text, an index that is no
    // step, or a drop onto itself.
    std::optional<int> dropStep(const QString &dropped, int target);
    static QString dragText(int step);

    // A choice that changes which rows the panel shows was made: the panel is built anew.
    void reshapePanel() { Q_EMIT panelChanged(); }

    // Sends "workflows.save"; on success the screens reload and `saved` follows, on failure `error` is set.
    void save();

Q_SIGNALS:
    // A value changed: what the flow shows is drawn anew.
    void draftChanged();
    // The selection, the steps or a choice that changes the panel's form changed: the panel is built anew.
    void panelChanged();
    void savingChanged();
    void saved();

private:
    QCoro::Task<> runSave();
    bool isStep(int step) const { return step >= 0 && step < m_draft.actions.size(); }
    void changed(bool panel);

    QPointer<SessionContext> m_model;
    WorkflowDraft m_draft;
    WorkflowOptions m_options;
    std::optional<int> m_selected;
    std::optional<QString> m_error;
    QString m_saveName;
};

} // namespace Keldora
