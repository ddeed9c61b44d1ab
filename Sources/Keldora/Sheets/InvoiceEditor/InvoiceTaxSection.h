#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorSection.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace Keldora {

// "Steuer & Preisangabe": the document's VAT rate (a preset, 0 % with its reason, or a rate of its
// own), net or gross prices with the positions converted on a switch, and the explanation. A small
// business sees only its note.
class InvoiceTaxSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoiceTaxSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    QComboBox *ratePicker() const { return m_rate; }
    QSpinBox *customRateField() const { return m_customRate; }
    QButtonGroup *pricingPicker() const { return m_pricing; }
    QPlainTextEdit *reasonField() const { return m_reason; }
    QToolButton *quickTexts() const { return m_quick; }
    QLabel *requiredLabel() const { return m_required; }
    QLabel *explanation() const { return m_explanation; }

private:
    void fillRates();

    QLabel *m_smallBusiness;
    QWidget *m_controls;
    QComboBox *m_rate;
    QSpinBox *m_customRate;
    QLabel *m_percent;
    QButtonGroup *m_pricing;
    QWidget *m_zeroBlock;
    QPlainTextEdit *m_reason;
    QToolButton *m_quick;
    QLabel *m_required;
    QLabel *m_explanation;
};

} // namespace Keldora
