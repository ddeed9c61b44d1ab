/*
 * Builds the bar's buttons and connects them to the application model. Clicks write to the model:
 * the path, a shown overlay, the new item or the section. The bar holds no navigation state of its
 * own; whether the back button is visible is read from the model's path.
 */
#include "TopBar.h"

#include "App/AppModel.h"
#include "UI/AppSymbol.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace Keldora {

namespace {

// The text doubles as the tooltip, and the icon takes its colour from the parent's palette when
// the button is made.
QToolButton *toolButton(const QString &symbol, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(UI::AppSymbol::icon(symbol, 14, parent->palette().color(QPalette::WindowText)));
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

TopBar::TopBar(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_back(new QToolButton(this))
    , m_assistant(toolButton(QStringLiteral("sparkles"), QStringLiteral("Keldo AI"), this))
    , m_search(toolButton(QStringLiteral("magnifyingglass"), QStringLiteral("Suchen"), this))
    , m_newMenu(new QMenu(this))
{
    m_back->setText(QStringLiteral("‹ Zurück"));
    m_back->setAutoRaise(true);
    const auto showBack = [this, &model] { m_back->setVisible(!model.path().isEmpty()); };
    // Called once by hand, because the signal tells of later changes and not of the path at the
    // start.
    showBack();
    connect(&model, &AppModel::pathChanged, m_back, showBack);
    connect(m_back, &QToolButton::clicked, &model, [&model] {
        // Works on a copy and sets the path as a whole, so the change goes through the model's
        // setter. The check is needed because `removeLast` must not run on an empty list.
        QList<Route> path = model.path();
        if (!path.isEmpty())
            path.removeLast();
        model.setPath(std::move(path));
    });

    // A shortcut clicks the button, so Ctrl+J and the mouse take the same way through the
    // connection below.
    m_assistant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(m_assistant, &QToolButton::clicked, &model, [&model] { model.setShown(AppModel::Overlay::ai, true); });
    connect(m_search, &QToolButton::clicked, &model,
            [&model] { model.setShown(AppModel::Overlay::spotlight, true); });

    // The inner lambda captures the item by value, as it outlives this call; having the model as
    // context ends the connection with it.
    const auto addNew = [this, &model](const QString &text, NewItem item) {
        m_newMenu->addAction(text, &model, [&model, item] { model.setNewItem(item); });
    };
    addNew(QStringLiteral("Neues Projekt"), NewItem::project);
    addNew(QStringLiteral("Neuer Kontakt"), NewItem::contact);
    addNew(QStringLiteral("Angebot / Rechnung"), NewItem::invoice);
    addNew(QStringLiteral("Termin"), NewItem::appointment);
    // Switches to the forms section instead of setting a new item.
    m_newMenu->addAction(QStringLiteral("Formular"), &model, [&model] { model.setSection(SidebarItem::forms); });
    QToolButton *create = toolButton(QStringLiteral("plus.rectangle"), QStringLiteral("Neu anlegen"), this);
    create->setMenu(m_newMenu);
    create->setPopupMode(QToolButton::InstantPopup);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_back);
    // Takes up the free space, so the buttons on the right stay put when the back button hides.
    layout->addStretch();
    layout->addWidget(m_assistant);
    layout->addSpacing(8);
    layout->addWidget(m_search);
    layout->addWidget(create);
}

} // namespace Keldora
