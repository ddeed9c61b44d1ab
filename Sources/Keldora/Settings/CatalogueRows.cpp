#include "CatalogueRows.h"

#include "Settings/CatalogueRules.h"
#include "Settings/SettingsForm.h"
#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/Menu.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace Keldora {

QWidget *catalogueRow(const QString &color, const QString &label, const QString &caption, const QString &menuTip,
                      UI::Menu *&menu, QWidget *parent, QLabel **labelView, QLabel **captionView)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    line->addWidget(colorDot(UI::Color::fromHex(color), row));
    if (caption.isEmpty()) {
        QLabel *title = new UI::ElidedLabel(label, row);
        line->addWidget(title);
        if (labelView)
            *labelView = title;
    } else {
        line->addWidget(twoLines(label, caption, row, labelView, captionView));
    }
    line->addStretch(1);
    line->addWidget(actionsButton(menuTip, QStringLiteral("Aktionen für ") + label, menu, row));
    return row;
}

void addEditAndMoves(UI::Menu *menu, MovesOf moves, const std::function<void()> &edit,
                     const std::function<void(int direction)> &move)
{
    menu->entry(QStringLiteral("Bearbeiten …"), menu, edit);
    QAction *up = menu->entry(QStringLiteral("Nach oben"), menu, [move] { move(-1); });
    QAction *down = menu->entry(QStringLiteral("Nach unten"), menu, [move] { move(1); });
    const auto offer = [up, down, moves = std::move(moves)] {
        const MoveChoices now = moves();
        up->setVisible(now.up);
        down->setVisible(now.down);
    };
    offer();
    QObject::connect(menu, &QMenu::aboutToShow, menu, offer);
}

} // namespace Keldora
