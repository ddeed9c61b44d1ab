#pragma once

#include "Sheets/PaymentPlanViews/PlanEditorModel.h"

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace Keldora {

// The form part that edits a payment plan in place: its deposit steps (one to six), the rest
// payment, each invoice's issue rule and the payment term, over a live preview of the amounts and
// the plan's messages. Every edit changes the plan at once and says so through `planChanged`; saving
// is the embedder's. The rows are built again when the plan's shape changes (a step added or
// removed, another kind of value or rule), so a text field being typed in keeps its focus.
class PaymentPlanEditor : public QWidget {
    Q_OBJECT

public:
    PaymentPlanEditor(KeldoraKit::PaymentPlan plan, std::optional<KeldoraKit::PaymentPlanMath::PlanTotalsInput> offer,
                      const KeldoraKit::TaxSettings &tax, QWidget *parent = nullptr);

    const KeldoraKit::PaymentPlan &plan() const { return m_model.plan(); }
    const PlanEditorModel &model() const { return m_model; }
    // A plan from outside: every row is built again; `planChanged` is not raised.
    void setPlan(KeldoraKit::PaymentPlan plan);
    // The studio's tax settings changed: a template plan's example offer follows them.
    void setTax(const KeldoraKit::TaxSettings &tax);
    // The offer's figures changed: the preview and the messages follow them.
    void setOffer(std::optional<KeldoraKit::PaymentPlanMath::PlanTotalsInput> offer);

    QPushButton *addButton() const { return m_add; }
    QFrame *previewBox() const { return m_preview; }

Q_SIGNALS:
    void planChanged();

private:
    // Applies a write of a control, then shows its outcome.
    void edit(const std::function<void(PlanEditorModel &)> &write);
    void buildRows();
    QWidget *stepRow(qsizetype index, QWidget *parent);
    // The first line of a step or of the rest, in `line`: its label field, then what the caller adds.
    QHBoxLayout *labelLine(PlanEditorModel::Part part, const QString &placeholder, QWidget *line);
    QWidget *restRow(QWidget *parent);
    QWidget *valueField(qsizetype index, QWidget *parent);
    QWidget *kindPicker(qsizetype index, QWidget *parent);
    QWidget *ruleRow(PlanEditorModel::Part part, const QList<KeldoraKit::PlanIssueRule::Kind> &kinds, QWidget *parent);
    QWidget *termRow(QWidget *parent);
    void showPreview();

    PlanEditorModel m_model;
    QVBoxLayout *m_layout;
    QWidget *m_rows = nullptr;
    QList<int> m_shape;
    QPushButton *m_add = nullptr;
    QFrame *m_preview;
};

} // namespace Keldora
