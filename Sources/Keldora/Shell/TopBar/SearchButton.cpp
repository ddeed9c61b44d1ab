#include "SearchButton.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/ShortcutsSheet.h"
#include "UI/AppSymbol.h"

namespace Keldora {

SearchButton::SearchButton(AppModel &model, QWidget *parent)
    : QToolButton(parent)
{
    setText(QStringLiteral("Überall suchen"));
    setIcon(UI::AppSymbol::icon(QStringLiteral("text.magnifyingglass"), 14, {QPalette::ButtonText, this}));
    setToolTip(
        QStringLiteral("Überall suchen – Projekte, Kontakte, Bereiche (%1)").arg(ShortcutsSheet::desktopKeys(u"⌘K")));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, &model, [&model] { model.setShown(AppModel::Overlay::spotlight, true); });
}

} // namespace Keldora
