#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorSection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace Keldora {

class AppModel;
class PaymentPlanEditor;

// "Zahlungsplan" of an offer: the switch, the plan editor over the offer's figures and the messages
// that come from the document (a customer, a project with a date).
class InvoicePlanSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoicePlanSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    QCheckBox *toggle() const { return m_toggle; }
    PaymentPlanEditor *editor() const { return m_editor; }
    QLabel *contextMessages() const { return m_context; }
    QLabel *footer() const { return m_footer; }

private:
    QVBoxLayout *m_layout;
    QCheckBox *m_toggle;
    PaymentPlanEditor *m_editor = nullptr;
    QLabel *m_context;
    QLabel *m_footer;
};

// "Ratenzahlung" of an invoice: the switch and the instalments, generated evenly from a count, a
// first due day and an interval, then changed one by one; their sum against the total and their
// messages.
class InvoiceRatesSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoiceRatesSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    QCheckBox *toggle() const { return m_toggle; }
    QSpinBox *countField() const { return m_count; }
    QPushButton *generateButton() const { return m_generate; }
    QLabel *sumLabel() const { return m_sum; }
    QLabel *messages() const { return m_messages; }
    QLabel *hint() const { return m_hint; }

private:
    void buildRows();

    QCheckBox *m_toggle;
    QWidget *m_body;
    QSpinBox *m_count;
    class QDateEdit *m_firstDue;
    QComboBox *m_interval;
    QSpinBox *m_days;
    QPushButton *m_generate;
    QVBoxLayout *m_rowsLayout;
    QWidget *m_rows = nullptr;
    qsizetype m_shownRows = -1;
    QLabel *m_sum;
    QLabel *m_messages;
    QLabel *m_hint;
};

} // namespace Keldora
