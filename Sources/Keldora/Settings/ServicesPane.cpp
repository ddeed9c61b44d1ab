#include "ServicesPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsActions.h"
#include "Settings/CatalogueRules.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "Sheets/MoreSheets/PackageSheet.h"
#include "Sheets/MoreSheets/ProductSheet.h"
#include "UI/Alerts.h"
#include "UI/PageParts.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraKit/InvoiceMathText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Packages.h"
#include "KeldoraAPI/Operations/Products.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Package = Components::Schemas::ServicePackage;

// The price column: the amount and unit, and the studio's price tag under it.
QWidget *priceColumn(const QString &price, const KeldoraKit::TaxSettings &tax, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *column = UI::PageParts::column(parent, layout, 0);
    QLabel *amount = UI::plainLabel(price, column);
    amount->setAlignment(Qt::AlignRight);
    layout->addWidget(amount, 0, Qt::AlignRight);
    if (const std::optional<QString> tag = tax.priceTag())
        layout->addWidget(UI::captionLabel(*tag, column), 0, Qt::AlignRight);
    return column;
}

using Category = Components::Schemas::Settings::CategoriesPayloadPayload;

// The trash of a row of `kind` named `name`: `verb` ("Löschen") after a question, through `call`.
template <class Call>
QToolButton *trashButton(SessionContext &model, const QString &verb, const QString &kind, const QString &name,
                         Call call, QWidget *row)
{
    QToolButton *trash = UI::PageParts::symbolButton(QStringLiteral("trash"), verb, row);
    trash->setAccessibleName(kind + u' ' + verb.toLower());
    QObject::connect(trash, &QToolButton::clicked, row, [&model, trash, verb, name, call = std::move(call)] {
        confirmThenPerform(model, trash, QStringLiteral("„") + name + QStringLiteral("“ ") + verb.toLower() + u'?',
                           verb, call);
    });
    return trash;
}

QList<PackageCategory> categoriesOf(const QList<Category> &catalogue)
{
    QList<PackageCategory> categories;
    for (const auto &category : catalogue)
        categories.append({category.key, category.label});
    return categories;
}

// A package's row shows the package, the names of the categories and the studio's price tag.
struct ShownPackage {
    Package package;
    QList<Category> categories;
    std::optional<QString> priceTag;
    friend bool operator==(const ShownPackage &, const ShownPackage &) = default;
};

QWidget *packageRow(SessionContext &model, const Package &package, const QList<Category> &catalogue, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    QList<OptionText> options;
    for (const auto &option : package.options)
        options.append({option.label, option.priceCents});
    QList<CategoryName> names;
    for (const auto &category : catalogue)
        names.append({category.key, category.label});
    auto *open = new QPushButton(row);
    open->setFlat(true);
    open->setToolTip(QStringLiteral("Bearbeiten"));
    auto *openLayout = new QVBoxLayout(open);
    openLayout->setContentsMargins(4, 2, 4, 2);
    openLayout->addWidget(twoLines(
        package.name, packageCaption(package.category, package.paymentPlan.has_value(), options, names), open));
    open->setMinimumHeight(openLayout->sizeHint().height());
    QObject::connect(open, &QPushButton::clicked, row, [&model, package, categories = categoriesOf(catalogue), row] {
        openPackageSheet(model, PackageDraft::editing(package), categories, row->window());
    });
    line->addWidget(open, 1);
    line->addWidget(priceColumn(packagePriceText(package.priceCents, package.unit), model.tax(), row));
    line->addWidget(trashButton(
        model, QStringLiteral("Entfernen"), QStringLiteral("Leistung"), package.name,
        [id = package.id](Client &api) {
            Operations::PackagesDelete::Input input;
            input.body.payload.id = id;
            return api.packagesDelete(std::move(input));
        },
        row));
    return row;
}

// A product's row shows the product and the studio's price tag.
struct ShownProduct {
    ProductLine product;
    std::optional<QString> priceTag;
    friend bool operator==(const ShownProduct &, const ShownProduct &) = default;
};

QWidget *productRow(SessionContext &model, const ProductLine &product, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    QPushButton *name = UI::PageParts::linkButton(product.name, QStringLiteral("Bearbeiten"), row);
    QObject::connect(name, &QPushButton::clicked, row, [&model, product, row] {
        openProductSheet(model,
                         ProductDraft{product.id, product.name, product.description,
                                      KeldoraKit::InvoiceMath::centsText(product.unitPriceCents), product.unit},
                         row->window());
    });
    line->addWidget(name);
    line->addStretch(1);
    line->addWidget(priceColumn(productPriceText(product.unitPriceCents, product.unit), model.tax(), row));
    line->addWidget(trashButton(
        model, QStringLiteral("Löschen"), QStringLiteral("Produkt"), product.name,
        [id = product.id](Client &api) {
            Operations::ProductsDelete::Input input;
            input.body.payload.id = id;
            return api.productsDelete(std::move(input));
        },
        row));
    return row;
}

} // namespace

ServicesPane::ServicesPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    m_loader = fillWithSettings(
        *this, model, [this](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
            QVBoxLayout *packages = form.addSection(QStringLiteral("Leistungen"), catalogueNote(m_model.tax()));
            QLabel *note = form.lastFooter();
            parts.onValue(
                [this, note](const Components::Schemas::Settings &) { note->setText(catalogueNote(m_model.tax())); });
            UI::RowColumn *packageRows = parts.rows(
                [this](const Components::Schemas::Settings &settings) {
                    QList<ShownPackage> shown;
                    for (const Package &package : settings.packages)
                        shown.append({package, settings.categories, m_model.tax().priceTag()});
                    return shown;
                },
                [](const ShownPackage &shown) { return shown.package.id; },
                [this](const ShownPackage &shown, QWidget *row) {
                    return packageRow(m_model, shown.package, shown.categories, row);
                },
                &form);
            packageRows->setSpacing(packages->spacing());
            packages->addWidget(packageRows);
            QVBoxLayout *products = form.addSection(QStringLiteral("Produktkatalog"),
                                                    QStringLiteral("Einzelpositionen für Angebote und Rechnungen."));
            // A row per product kept by id, built anew only when its product or the studio's price tag changed.
            auto *productRows =
                new UI::RowsById<ShownProduct>([](const ShownProduct &shown) { return shown.product.id; },
                                               [this](const ShownProduct &shown, QWidget *parent) {
                                                   return new UI::RebuiltRow<ShownProduct>(
                                                       [this](const ShownProduct &record, QWidget *row) {
                                                           return productRow(m_model, record.product, row);
                                                       },
                                                       shown, parent);
                                               },
                                               &form);
            productRows->setSpacing(products->spacing());
            products->addWidget(productRows);
            const auto showProducts = [this, productRows] {
                QList<ShownProduct> shown;
                for (const ProductLine &product : m_products)
                    shown.append({product, m_model.tax().priceTag()});
                productRows->showValue(shown);
            };
            showProducts();
            connect(this, &ServicesPane::productsChanged, productRows, showProducts);
            parts.onValue([showProducts](const Components::Schemas::Settings &) { showProducts(); });
            auto *newProduct = new QPushButton(QStringLiteral("Produkt anlegen …"), &form);
            connect(newProduct, &QPushButton::clicked, &form,
                    [this, &form] { openProductSheet(m_model, ProductDraft{}, form.window()); });
            products->addWidget(newProduct, 0, Qt::AlignLeft);
            form.addSection()->addWidget(
                parts.rebuilt([](const Components::Schemas::Settings &settings) { return settings.categories; },
                              [this](const QList<Category> &catalogue, QWidget *parent) {
                                  auto *newPackage = new QPushButton(QStringLiteral("Leistung anlegen …"), parent);
                                  connect(newPackage, &QPushButton::clicked, parent,
                                          [this, parent, categories = categoriesOf(catalogue)] {
                                              openPackageSheet(m_model, PackageDraft{}, categories, parent->window());
                                          });
                                  return newPackage;
                              },
                              &form),
                0, Qt::AlignLeft);
        });
    loadProducts(++m_productsGeneration);
    // A pane out of sight loads again once it shows.
    model.onChangeOf({"products", "packages"}, this, [this] {
        if (isVisible())
            loadProducts(++m_productsGeneration);
        else
            m_productsMissed = true;
    });
}

QCoro::Task<> ServicesPane::loadProducts(quint64 generation)
{
    const QPointer<ServicesPane> self(this);
    QList<ProductLine> products;
    try {
        auto loading = m_model.api().invoicesOverview(Operations::InvoicesOverview::Input::Body{});
        const auto output = co_await std::move(loading);
        for (const auto &product : output.ok().body.json().result.products) {
            if (product.active)
                products.append({product.id, product.name, product.description.value_or(QString()),
                                 product.unitPriceCents, product.unit});
        }
    } catch (...) {
        products.clear(); // the catalogue then shows no products; nothing is reported
    }
    if (!self || generation != m_productsGeneration)
        co_return;
    m_productsMissed = false;
    m_products = products;
    Q_EMIT productsChanged();
}

void ServicesPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_productsMissed)
        loadProducts(++m_productsGeneration);
}

} // namespace Keldora
