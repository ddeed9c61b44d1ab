#pragma once

#include "Settings/Branding/BrandingTax.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace Keldora {

class BrandingDocument;
class Segmented;

// "Steuern & Preisangabe": country, regular or small-business taxation, default rate and pricing of
// new offers and invoices, with the warnings for missing tax numbers and a worked example. Every
// change goes through `BrandingTax::write` into the document; the section is built again from it.
class TaxSection : public QWidget {
    Q_OBJECT

public:
    TaxSection(BrandingDocument &document, QWidget *parent = nullptr);

    bool customRate() const { return m_customRate; }
    KeldoraKit::TaxSettings tax() const;

    // The controls as built now (those of the regular status are null for a small business).
    Segmented *countryPicker() const { return m_country; }
    QWidget *regularCard() const { return m_regular; }
    QWidget *smallBusinessCard() const { return m_smallBusiness; }
    QComboBox *ratePicker() const { return m_rate; }
    QLineEdit *customRateField() const { return m_customField; }
    Segmented *pricingPicker() const { return m_pricing; }

private:
    void change(const KeldoraKit::TaxSettings &tax);
    void rebuild();
    void buildRegular(const KeldoraKit::TaxSettings &tax);
    QString shownState() const;

    BrandingDocument &m_document;
    bool m_customRate = false;
    QString m_shown;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    Segmented *m_country = nullptr;
    QWidget *m_regular = nullptr;
    QWidget *m_smallBusiness = nullptr;
    QComboBox *m_rate = nullptr;
    QLineEdit *m_customField = nullptr;
    Segmented *m_pricing = nullptr;
};

} // namespace Keldora
