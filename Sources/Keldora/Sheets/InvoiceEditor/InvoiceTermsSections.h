#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorSection.h"
#include "UI/KeptNotice.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace Keldora {

// "Konditionen": the discount, the due date (or "mit der letzten Rate" with instalments), the date
// of service of an invoice or the validity of an offer, the customer's VAT number and, above the
// Austrian threshold, the note that it must stand on the invoice. The discount's error and that note
// come in room kept for them, the one while a discount is chosen, the other for an Austrian studio.
class InvoiceTermsSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoiceTermsSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    QComboBox *discountPicker() const { return m_discountKind; }
    QLineEdit *discountField() const { return m_discountValue; }
    QLabel *discountError() const { return m_discountError; }
    OptionalDateRow *dueDateRow() const { return m_dueDate; }
    OptionalDateRow *serviceDateRow() const { return m_serviceDate; }
    OptionalDateRow *validUntilRow() const { return m_validUntil; }
    QLabel *lastRateLabel() const { return m_lastRate; }
    QLineEdit *vatIdField() const { return m_vatId; }
    QLabel *uidNote() const { return m_uidNote; }

private:
    QFormLayout *m_form;
    QComboBox *m_discountKind;
    QLineEdit *m_discountValue;
    UI::KeptNotice *m_discountError;
    int m_discountErrorRow = 0;
    QLabel *m_lastRate;
    OptionalDateRow *m_dueDate;
    OptionalDateRow *m_serviceDate;
    OptionalDateRow *m_validUntil;
    QLineEdit *m_vatId;
    UI::KeptNotice *m_uidNote;
    int m_uidNoteRow = 0;
};

// "Summe": the totals as the document will print them, worded for net or gross prices, and beneath
// them, in room kept for it, the notice of a total below zero.
class InvoiceSumSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoiceSumSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    // The rows shown, each its label and amount; the notice of a total below zero under them, while
    // it shows.
    QList<std::pair<QString, QString>> shownRows() const;
    QLabel *notice() const;

private:
    QFormLayout *m_form;
    UI::KeptNotice *m_notice;
};

} // namespace Keldora
