#include "Screens/WorkspaceViews/HubCards.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/FollowsAppearance.h"
#include "UI/PageParts.h"

#include <QApplication>
#include <QHBoxLayout>

namespace Keldora::HubCards {

QWidget *symbolTile(const QString &symbol, const QColor &tint, QWidget *parent)
{
    auto *tile = new UI::PageParts::Panel(8, UI::PageParts::Panel::Style::filled, parent);
    tile->setFixedSize(32, 32);
    QPalette filled = tile->palette();
    filled.setColor(QPalette::AlternateBase, UI::Color::withAlpha(tint, 0.12));
    tile->setPalette(filled);
    auto *layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new UI::AppSymbol(symbol, 14, tile);
    UI::PageParts::tint(picture, tint);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    return tile;
}

void fade(QWidget *card)
{
    UI::followAppearance(*card, [](QWidget &faded) {
        const QPalette application = QApplication::palette(&faded);
        QPalette colors = faded.palette();
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            colors.setColor(role, application.color(QPalette::PlaceholderText));
        faded.setPalette(colors);
    });
}

} // namespace Keldora::HubCards
