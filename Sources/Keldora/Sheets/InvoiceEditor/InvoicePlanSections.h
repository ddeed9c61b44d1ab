#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorSection.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace Keldora {

class InstallmentsEditor;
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

// "Ratenzahlung" of an invoice: the switch, the instalments editor over the gross total and, for a
// stored invoice whose instalments do not add up, the hint that this is checked when it is finalized.
class InvoiceRatesSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoiceRatesSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    QCheckBox *toggle() const { return m_toggle; }
    InstallmentsEditor *editor() const { return m_editor; }
    QLabel *hint() const { return m_hint; }

private:
    QCheckBox *m_toggle;
    InstallmentsEditor *m_editor;
    QLabel *m_hint;
};

} // namespace Keldora
