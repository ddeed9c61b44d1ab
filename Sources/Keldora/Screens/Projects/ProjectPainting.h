#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPalette;

// What the painted project views share: their text styles, capsule chips, stage dots, progress
// bars and the framed card.
namespace Keldora::ProjectPainting {

// The text styles of the overview, made from a view's font.
struct Fonts {
    explicit Fonts(const QFont &base);
    QFont body;
    QFont semibold;
    QFont medium;
    QFont caption;
    QFont captionMedium;
    QFont caption2;
    QFont caption2Medium;
    QFont headline; // day numbers and headings
};

// The styles of `base`, made once for the last font asked for (views paint one font at a time).
const Fonts &fontsOf(const QFont &base);
// The height of a line of text, whole points.
qreal lineHeight(const QFont &font);
// The size of a chip holding `text` with the given padding.
QSizeF chipSize(const QString &text, const QFont &font, qreal horizontal, qreal vertical);
// A capsule at `rect` filled with `tint` at 12 %, `text` centred in `tint`, cut with "…" where it
// does not fit between the `padding` at either end.
void paintChip(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &tint,
               qreal padding);
// A filled circle.
void paintDot(QPainter &painter, const QPointF &centre, qreal diameter, const QColor &color);
// A rounded panel on the window's background with a 1-point separator border, lifted with a soft
// shadow while `lifted`.
void paintCard(QPainter &painter, const QRectF &rect, qreal radius, const QPalette &palette, bool lifted);
// The separator colour of a palette.
QColor separator(const QPalette &palette);
// The secondary text colour of a palette, for hints and captions as well.
QColor secondaryText(const QPalette &palette);

} // namespace Keldora::ProjectPainting
