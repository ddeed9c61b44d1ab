#include "NewMenu.h"

#include "ApplicationModel/AppModel.h"
#include "UI/AppSymbol.h"
#include "UI/Menu.h"

#include <QApplication>
#include <QEvent>

namespace Keldora {

namespace {

std::function<void(AppModel &)> startSheet(NewItem item)
{
    return [item](AppModel &model) { model.setNewItem(item); };
}

} // namespace

const QList<NewMenu::Entry> &NewMenu::entries()
{
    static const QList<Entry> list{
        {QStringLiteral("Neues Projekt"), QStringLiteral("rectangle.split.3x1"), startSheet(NewItem::project)},
        {QStringLiteral("Neuer Kontakt"), QStringLiteral("person.crop.rectangle"), startSheet(NewItem::contact)},
        {QStringLiteral("Angebot / Rechnung"), QStringLiteral("doc.plaintext"), startSheet(NewItem::invoice)},
        // The forms hub; no sheet.
        {QStringLiteral("Formular"), QStringLiteral("tablecells"),
         [](AppModel &model) { model.setSection(SidebarItem::forms); }},
        {QStringLiteral("Termin"), QStringLiteral("calendar.badge.plus"), startSheet(NewItem::appointment)},
        {QStringLiteral("Import"), QStringLiteral("square.and.arrow.down"), startSheet(NewItem::dataImport)},
    };
    return list;
}

NewMenu::NewMenu(AppModel &model, QWidget *parent)
    : QToolButton(parent)
{
    auto *menu = new UI::Menu(this);
    for (const Entry &entry : entries())
        menu->entry(entry.text, &model, [&model, choose = entry.choose] { choose(model); });
    // The entries' symbols are drawn when the menu first opens, not while the main view is built.
    connect(
        menu, &QMenu::aboutToShow, this,
        [menu] {
            const QList<QAction *> actions = menu->actions();
            for (qsizetype index = 0; index < actions.size(); ++index)
                actions.at(index)->setIcon(UI::AppSymbol::icon(entries().at(index).symbol, 14, {QPalette::Text, menu}));
        },
        Qt::SingleShotConnection);
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setText(QStringLiteral("Neu"));
    setToolTip(QStringLiteral("Neu anlegen"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    showAccent();
    qApp->installEventFilter(this);
}

// The desktop's prominent button as a capsule: the accent colour, no tint of its own. The colours
// are written into the style sheet, and again for each new application palette (another appearance).
void NewMenu::showAccent()
{
    const QPalette colors = QApplication::palette(this);
    const QColor text = colors.color(QPalette::HighlightedText);
    setIcon(UI::AppSymbol::icon(QStringLiteral("plus"), 14, QPalette::HighlightedText));
    setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; font-weight: 500; border: none;"
                                 " border-radius: 14px; min-height: 28px; max-height: 28px; padding: 0 12px; }"
                                 " QToolButton::menu-indicator { image: none; width: 0; }")
                      .arg(colors.color(QPalette::Highlight).name(), text.name()));
}

bool NewMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A style sheet shields the button from palette changes; the application announces them.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        showAccent();
    return QToolButton::eventFilter(watched, event);
}

} // namespace Keldora
