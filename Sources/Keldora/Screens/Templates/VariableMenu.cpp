#include "VariableMenu.h"

#include "UI/AppSymbol.h"
#include "UI/SmallViews.h"

#include "UI/Menu.h"

namespace Keldora::Templates {

VariableMenu::VariableMenu(bool compact, Insert insert, QWidget *parent)
    : QToolButton(parent)
    , m_insert(std::move(insert))
{
    setText(QStringLiteral("Platzhalter einfügen"));
    setIcon(UI::AppSymbol::icon(QStringLiteral("curlybraces"), compact ? 10 : 12, {QPalette::ButtonText, this}));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setToolTip(QStringLiteral("Platzhalter wie {{kunde.name}} einfügen – wird beim Versand mit echten Daten gefüllt"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (compact) {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        setFont(small);
    }
    UI::buttonMenu(*this);
    setEnabled(false);
}

void VariableMenu::setGroups(const QList<TemplateVarGroup> &groups)
{
    UI::Menu *list = UI::buttonMenu(*this);
    list->clear();
    for (const TemplateVarGroup &group : groups) {
        list->addSection(group.label);
        for (const TemplateVar &var : group.vars) {
            list->entry(UI::literalTitle(var.label), this, [this, key = var.key] {
                if (m_insert)
                    m_insert(token(key));
            });
        }
    }
    setEnabled(!groups.isEmpty());
}

QString VariableMenu::token(const QString &key)
{
    return QStringLiteral("{{") + key + QStringLiteral("}}");
}

} // namespace Keldora::Templates
