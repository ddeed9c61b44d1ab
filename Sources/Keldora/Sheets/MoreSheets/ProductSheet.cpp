/*
 * Holds one catalogue product in a form and saves it. Each edit copies the fields into a draft;
 * the draft decides whether saving is allowed and builds the request body. The save action hands
 * the draft to saveProduct by way of saveThenReload.
 */
#include "ProductSheet.h"

#include "Sheets/GermanNumber.h"
#include "Sheets/SheetSave.h"
#include "UI/PlainText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Products/ProductsSave.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace Keldora {

bool ProductDraft::canSave() const
{
    return !UI::trimmedSpacesAndTabs(name).isEmpty();
}

Operations::ProductsSave::InputBody ProductDraft::body() const
{
    // A price read as a negative amount, say -500 cents, is sent as 0. Text that is no number
    // fails here, inside saveProduct, so its task carries the failure.
    const qint64 cents = std::max<qint64>(0, GermanNumber::requireCents(price, QStringLiteral("Preis")));
    return {{.id = productId,
             .name = name,
             .description = description.isEmpty() ? std::nullopt : std::optional(description),
             .unitPriceCents = cents,
             .unit = unit.isEmpty() ? QStringLiteral("Stück") : unit}};
}

QCoro::Task<> saveProduct(Client &api, ProductDraft draft)
{
    Operations::ProductsSave::Input input;
    input.body = draft.body();
    auto saving = api.productsSave(std::move(input));
    const auto output = co_await std::move(saving);
    output.ok();
}

// The fields take their first texts from m_draft, not from the moved-from parameter, so m_draft
// must stay declared before them.
ProductSheet::ProductSheet(UI::ScreenContext &context, ProductDraft draft, QWidget *parent)
    : SheetForm(draft.productId ? QStringLiteral("Produkt bearbeiten") : QStringLiteral("Neues Produkt"),
                QStringLiteral("Sichern"), 480, parent)
    , m_context(&context)
    , m_draft(std::move(draft))
    , m_name(new QLineEdit(m_draft.name, this))
    , m_price(new QLineEdit(m_draft.price, this))
    , m_unit(new QLineEdit(m_draft.unit, this))
    , m_description(multiLineField(2, 5, this))
{
    // Filled before textChanged is connected; the readFields call at the end sets the save
    // button's first state instead.
    m_description->setPlainText(m_draft.description);
    form()->addRow(QStringLiteral("Name"), m_name);
    form()->addRow(QStringLiteral("Preis €"), m_price);
    form()->addRow(QStringLiteral("Einheit"), m_unit);
    form()->addRow(QStringLiteral("Beschreibung"), m_description);
    for (QLineEdit *field : {m_name, m_price, m_unit})
        connect(field, &QLineEdit::textChanged, this, &ProductSheet::readFields);
    connect(m_description, &QPlainTextEdit::textChanged, this, &ProductSheet::readFields);
    // Captures the sheet and not a draft, so a save sends the values of that moment.
    setSaveAction([this] { return saveThenReload(m_context, &saveProduct, m_draft); });
    readFields();
}

void ProductSheet::readFields()
{
    m_draft.name = m_name->text();
    m_draft.price = m_price->text();
    m_draft.unit = m_unit->text();
    m_draft.description = m_description->toPlainText();
    setCanSave(m_draft.canSave());
}

QDialog *openProductSheet(UI::ScreenContext &context, ProductDraft draft, QWidget *parent)
{
    return presentSheet(new ProductSheet(context, std::move(draft), parent));
}

} // namespace Keldora
