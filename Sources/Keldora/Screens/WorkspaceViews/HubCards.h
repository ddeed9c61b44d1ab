#pragma once

class QColor;
class QString;
class QWidget;

// Pieces the hubs' cards share.
namespace Keldora::HubCards {

// A symbol in `tint` centred on a 32 × 32 tile of the tint at 12 % (radius 8).
QWidget *symbolTile(const QString &symbol, const QColor &tint, QWidget *parent);
// Draws a card's content subdued, in every appearance: its texts in the secondary text, which still
// reads on the card (colours, not an opacity effect, since the hover lift already is the card's one
// graphics effect and effects do not nest).
void fade(QWidget *card);

} // namespace Keldora::HubCards
