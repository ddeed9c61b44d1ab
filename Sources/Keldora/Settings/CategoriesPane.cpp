#include "CategoriesPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/CatalogueRows.h"
#include "Settings/LabelColorEditor.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/Alerts.h"
#include "UI/Color.h"
#include "UI/Menu.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Categories.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Category = Components::Schemas::Settings::CategoriesPayloadPayload;

void moveCategory(SessionContext &model, qint64 id, int direction)
{
    performCall(model, QStringLiteral("category:%1").arg(id), [id, direction](Client &api) {
        Operations::CategoriesMove::Input input;
        input.body.payload = {id, direction};
        return api.categoriesMove(std::move(input));
    });
}

void remove(SessionContext &model, const Category &category)
{
    confirmThenPerform(model, QStringLiteral("category:%1").arg(category.id),
                       QStringLiteral("Kategorie „") + category.label + QStringLiteral("“ löschen?"),
                       QStringLiteral("Löschen"), [id = category.id](Client &api) {
                           Operations::CategoriesDelete::Input input;
                           input.body.payload.id = id;
                           return api.categoriesDelete(std::move(input));
                       });
}

QWidget *categoryRow(SessionContext &model, const Category &category, MovesOf moves, QWidget *parent)
{
    UI::Menu *menu = nullptr;
    QWidget *row = catalogueRow(category.color, category.label, {},
                                QStringLiteral("Kategorie bearbeiten, verschieben oder löschen"), menu, parent);
    addEditAndMoves(
        menu, std::move(moves),
        [&model, category, row] {
            openLabelColorEditor(model,
                                 {QUuid::createUuid(), category.id, category.label, UI::Color::fromHex(category.color),
                                  std::nullopt, false},
                                 row->window());
        },
        [&model, id = category.id](int direction) { moveCategory(model, id, direction); });
    menu->addSeparator();
    menu->entry(QStringLiteral("Löschen"), menu, [&model, category] { remove(model, category); });
    return row;
}

} // namespace

CategoriesPane::CategoriesPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    m_loader = fillWithSettings(
        *this, model, [&model](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
            QVBoxLayout *rows = form.addSection();
            addPlacedRows<Category>(
                *rows, parts, [](const Components::Schemas::Settings &settings) { return settings.categories; },
                [&model](const Category &record, MovesOf moves, QWidget *row) {
                    return categoryRow(model, record, std::move(moves), row);
                },
                &form);
            QVBoxLayout *adding = form.addSection();
            auto *create = new QPushButton(QStringLiteral("Kategorie anlegen …"), &form);
            QObject::connect(create, &QPushButton::clicked, &form, [&model, &form] {
                openLabelColorEditor(model,
                                     {QUuid::createUuid(), std::nullopt, {}, UI::Color::keldora(), std::nullopt, false},
                                     form.window());
            });
            adding->addWidget(create, 0, Qt::AlignLeft);
        });
}

} // namespace Keldora
