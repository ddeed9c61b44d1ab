#pragma once

#include "Sheets/SheetForm.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include <optional>

class Client;
class QComboBox;
class QDateEdit;

namespace Operations::TaskTemplatesApply {
struct InputBody;
}

namespace Keldora {

class SessionContext;

// One saved checklist as the apply sheet offers it.
struct ChecklistChoice {
    qint64 id{};
    QString name;
    qint64 count{};
};

// "Hochzeit (12)".
QString checklistChoiceText(const ChecklistChoice &choice);

// What applying a checklist to a project sends: the due dates count from `baseDay`.
struct ChecklistApplication {
    qint64 templateId{};
    qint64 projectId{};
    QDate baseDay;
    std::optional<qint64> assignee;

    Operations::TaskTemplatesApply::InputBody body() const;
};

// The workspace's checklists in the server's order; an empty list when they cannot be read.
QCoro::Task<QList<ChecklistChoice>> loadChecklists(Client &api);
QCoro::Task<> applyChecklist(Client &api, ChecklistApplication application);

// "Checkliste anwenden": creates a checklist's tasks in a project from a base date (the project's
// event date proposed, else today), optionally for one member.
class ChecklistApplySheet : public SheetForm {
    Q_OBJECT

public:
    ChecklistApplySheet(SessionContext &model, qint64 projectId, std::optional<QDateTime> baseDate,
                        QWidget *parent = nullptr);

    QComboBox *checklistPicker() const { return m_checklist; }
    QDateEdit *dateField() const { return m_date; }
    QComboBox *assigneePicker() const { return m_assignee; }
    bool loaded() const { return m_loaded; }

private:
    QCoro::Task<> load();
    ChecklistApplication application() const;

    QPointer<SessionContext> m_model;
    qint64 m_projectId;
    QComboBox *m_checklist;
    QDateEdit *m_date;
    QComboBox *m_assignee;
    bool m_loaded = false;
};

QDialog *openChecklistApplySheet(SessionContext &model, qint64 projectId, std::optional<QDateTime> baseDate,
                                 QWidget *parent);

} // namespace Keldora
