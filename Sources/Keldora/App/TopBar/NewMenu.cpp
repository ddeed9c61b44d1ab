/*
 * Builds the button with the drop-down for creating things. `entries` holds the choices, each with
 * a text, a symbol and a function that takes the application model; the constructor turns each
 * into a menu action that calls its function. The entries know no model themselves, so one list
 * serves every button.
 */
#include "NewMenu.h"

#include "App/AppModel.h"
#include "UI/AppSymbol.h"

#include <QMenu>

namespace Keldora {

namespace {

// The item is captured by value, because the returned function lives on in the static list.
std::function<void(AppModel &)> startSheet(NewItem item)
{
    return [item](AppModel &model) { model.setNewItem(item); };
}

} // namespace

const QList<NewMenu::Entry> &NewMenu::entries()
{
    // Built on the first call and shared from then on; its order is the order in the menu.
    static const QList<Entry> list{
        {QStringLiteral("Neues Projekt"), QStringLiteral("rectangle.split.3x1"), startSheet(NewItem::project)},
        {QStringLiteral("Neuer Kontakt"), QStringLiteral("person.crop.rectangle"), startSheet(NewItem::contact)},
        {QStringLiteral("Angebot / Rechnung"), QStringLiteral("doc.plaintext"), startSheet(NewItem::invoice)},
        // The forms hub; no sheet.
        {QStringLiteral("Formular"), QStringLiteral("tablecells"),
         [](AppModel &model) { model.setSection(SidebarItem::forms); }},
        {QStringLiteral("Termin"), QStringLiteral("calendar.badge.plus"), startSheet(NewItem::appointment)},
    };
    return list;
}

NewMenu::NewMenu(AppModel &model, QWidget *parent)
    : QToolButton(parent)
{
    auto *menu = new QMenu(this);
    const QColor symbolColor = menu->palette().color(QPalette::Text);
    for (const Entry &entry : entries()) {
        // The model is the context object, so the connection ends with it and the captured
        // reference is not used afterwards. `choose` is copied into the action.
        menu->addAction(UI::AppSymbol::icon(entry.symbol, 14, symbolColor), entry.text, &model,
                        [&model, choose = entry.choose] { choose(model); });
    }
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setText(QStringLiteral("Neu"));
    setToolTip(QStringLiteral("Neu anlegen"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The desktop's prominent button as a capsule: the accent colour, no tint of its own.
    setIcon(UI::AppSymbol::icon(QStringLiteral("plus"), 14, palette().color(QPalette::HighlightedText)));
    // The radius of 14 px is half the fixed height of 28 px, which makes the ends round. The last
    // rule hides the arrow that Qt draws on a button with a menu.
    setStyleSheet(QStringLiteral("QToolButton { background: palette(highlight); color: palette(highlighted-text);"
                                 " font-weight: 500; border: none; border-radius: 14px; min-height: 28px;"
                                 " max-height: 28px; padding: 0 12px; }"
                                 " QToolButton::menu-indicator { image: none; width: 0; }"));
}

} // namespace Keldora
