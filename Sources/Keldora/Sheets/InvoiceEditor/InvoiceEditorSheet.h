#pragma once

#include "Sheets/ChosenRecord.h"
#include "Sheets/InvoiceEditor/InvoiceEditorDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace Keldora {

class NavigationContext;
class InvoiceEditorSection;
class InvoiceItemsSection;
class InvoicePlanSection;
class InvoiceRatesSection;
class InvoiceSumSection;
class InvoiceTaxSection;
class InvoiceTermsSection;

namespace UI {
class KeptNotice;
class LoadFailure;
} // namespace UI

// "Neues Angebot", "Neue Rechnung", "Beleg bearbeiten": the sheet in which an offer or invoice is
// written. It loads the catalogue, the customers, the studio's tax settings and the stored document
// (or the default plan of a new one), shows the form with live totals and saves through
// "invoices.save"; a new document then opens in "Rechnungen". A stored document that cannot be
// loaded shows the failure with a retry and is never saved as a new one.
class InvoiceEditorSheet : public SheetForm {
    Q_OBJECT

public:
    InvoiceEditorSheet(NavigationContext &model, InvoiceEditorRequest request, QWidget *parent = nullptr);

    const InvoiceEditorDraft &draft() const { return m_draft; }
    // Loads (again): the form shows once it has finished.
    QCoro::Task<> load();

    QButtonGroup *kindPicker() const { return m_kind; }
    QComboBox *customerPicker() const { return m_customer; }
    QComboBox *projectPicker() const { return m_project; }
    QPlainTextEdit *introField() const { return m_intro; }
    QPlainTextEdit *notesField() const { return m_notes; }
    InvoiceItemsSection *itemsSection() const { return m_items; }
    InvoiceTaxSection *taxSection() const { return m_tax; }
    InvoicePlanSection *planSection() const { return m_plan; }
    InvoiceRatesSection *ratesSection() const { return m_rates; }
    InvoiceTermsSection *termsSection() const { return m_terms; }
    InvoiceSumSection *sumSection() const { return m_sum; }
    QLabel *totalLabel() const { return m_total; }
    UI::LoadFailure *loadFailureView() const { return m_failure; }

private:
    QWidget *buildForm();
    QWidget *headerGroup(QWidget *parent);
    // Brings every control up to date after an edit or a load.
    void showDraft();
    void showCustomers();
    // Offers no longer the customer or project of `id` that went (`kind`), and says so.
    void dropChoice(const QString &kind, qint64 id);

    QPointer<NavigationContext> m_model;
    InvoiceEditorDraft m_draft;
    QStackedWidget *m_pages;
    UI::LoadFailure *m_failure;
    QButtonGroup *m_kind = nullptr;
    QComboBox *m_customer = nullptr;
    QComboBox *m_project = nullptr;
    std::optional<ChosenRecord> m_customerFollowed;
    std::optional<ChosenRecord> m_projectFollowed;
    UI::KeptNotice *m_choiceGone = nullptr;
    QPlainTextEdit *m_intro = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    InvoiceItemsSection *m_items = nullptr;
    InvoiceTaxSection *m_tax = nullptr;
    InvoicePlanSection *m_plan = nullptr;
    InvoiceRatesSection *m_rates = nullptr;
    InvoiceTermsSection *m_terms = nullptr;
    InvoiceSumSection *m_sum = nullptr;
    QList<InvoiceEditorSection *> m_sections;
    QLabel *m_total;
};

// Opens the editor for `request`, window-modal over `parent`; it is deleted once closed.
QDialog *openInvoiceEditor(NavigationContext &model, InvoiceEditorRequest request, QWidget *parent);

} // namespace Keldora
