#pragma once

#include "KeldoraKit/PaymentPlan.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace Keldora {

class SessionContext;
class PaymentPlanEditor;

namespace UI {
class ContentUnavailable;
}

// "Zahlungspläne": whether new offers start with a default plan and which, whether due plan
// invoices go out by themselves, and whether customers are reminded. A reload takes the server's
// values only while nothing is edited and unsaved; a later successful load clears a failed one's
// notice; a default plan without a step is not saved.
class PaymentPlansPane : public QWidget {
    Q_OBJECT

public:
    explicit PaymentPlansPane(SessionContext &model, QWidget *parent = nullptr);

    bool loaded() const { return m_loaded; }
    const std::optional<QString> &loadError() const { return m_loadError; }
    bool useDefault() const { return m_useDefault; }
    const KeldoraKit::PaymentPlan &plan() const { return m_plan; }
    bool hasUnsavedEdits() const { return m_dirty; }
    bool saved() const { return m_saved; }
    QStringList errors() const;

    QCheckBox *defaultToggle() const { return m_defaultToggle; }
    QCheckBox *autoIssueToggle() const { return m_autoIssue; }
    QCheckBox *remindToggle() const { return m_remind; }
    PaymentPlanEditor *editor() const { return m_editor; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *savedLabel() const { return m_savedLabel; }

    void save();

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> load(quint64 generation);
    QWidget *buildForm();
    void edited();
    void showState();

    SessionContext &m_model;
    quint64 m_generation = 0;
    bool m_loaded = false;
    bool m_useDefault = false;
    KeldoraKit::PaymentPlan m_plan = KeldoraKit::PaymentPlan::standard();
    bool m_saved = false;
    bool m_dirty = false;
    std::optional<QString> m_loadError;

    QStackedLayout *m_stack;
    UI::ContentUnavailable *m_unavailable;
    QCheckBox *m_defaultToggle = nullptr;
    PaymentPlanEditor *m_editor = nullptr;
    QCheckBox *m_autoIssue = nullptr;
    QLabel *m_autoIssueText = nullptr;
    QCheckBox *m_remind = nullptr;
    QLabel *m_errors = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_savedLabel = nullptr;
};

} // namespace Keldora
