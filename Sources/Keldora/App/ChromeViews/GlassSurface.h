#pragma once

#include <QRectF>

class QPainter;
class QPalette;

namespace Keldora {

// The surface of floating chrome: a panel of the window's colour with rounded corners (at most a
// capsule) and a 1-point outline in the separator colour.
void paintGlassSurface(QPainter &painter, const QRectF &rect, qreal radius, const QPalette &palette);

} // namespace Keldora
