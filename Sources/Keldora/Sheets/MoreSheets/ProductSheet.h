#pragma once

#include "Sheets/SheetForm.h"

#include <QPointer>

#include <optional>

class Client;
class QLineEdit;
class QPlainTextEdit;

namespace Operations::ProductsSave {
struct InputBody;
}

namespace Keldora {

namespace UI {
class ScreenContext;
}

// A catalogue product as its sheet holds it; the price is euro text.
struct ProductDraft {
    std::optional<qint64> productId; // none: a new product
    QString name;
    QString description;
    QString price = QStringLiteral("0,00");
    QString unit = QStringLiteral("Stück");

    // A name besides spaces and tabs.
    bool canSave() const;
    // Name and description as typed; the price in cents (never below 0); "Stück" for an empty
    // unit. A price that is no number fails with a message.
    Operations::ProductsSave::InputBody body() const;
};

QCoro::Task<> saveProduct(Client &api, ProductDraft draft);

// "Neues Produkt" / "Produkt bearbeiten".
class ProductSheet : public SheetForm {
    Q_OBJECT

public:
    ProductSheet(UI::ScreenContext &context, ProductDraft draft, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *priceField() const { return m_price; }

private:
    void readFields();

    QPointer<UI::ScreenContext> m_context;
    ProductDraft m_draft;
    QLineEdit *m_name;
    QLineEdit *m_price;
    QLineEdit *m_unit;
    QPlainTextEdit *m_description;
};

QDialog *openProductSheet(UI::ScreenContext &context, ProductDraft draft, QWidget *parent);

} // namespace Keldora
