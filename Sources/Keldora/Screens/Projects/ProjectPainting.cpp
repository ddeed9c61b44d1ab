#include "ProjectPainting.h"

#include "UI/Color.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <optional>
#include <cmath>

namespace Keldora::ProjectPainting {

namespace {

QFont styled(const QFont &base, qreal scale, QFont::Weight weight)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

} // namespace

Fonts::Fonts(const QFont &base)
    : body(base)
    , semibold(styled(base, 1.0, QFont::DemiBold))
    , medium(styled(base, 1.0, QFont::Medium))
    , caption(styled(base, 0.85, QFont::Normal))
    , captionMedium(styled(base, 0.85, QFont::Medium))
    , caption2(styled(base, 0.78, QFont::Normal))
    , caption2Medium(styled(base, 0.78, QFont::Medium))
    , headline(styled(base, 1.35, QFont::DemiBold))
{
}

const Fonts &fontsOf(const QFont &base)
{
    static QFont last;
    static std::optional<Fonts> made;
    if (!made || !(last == base)) {
        last = base;
        made.emplace(base);
    }
    return *made;
}

qreal lineHeight(const QFont &font)
{
    return std::ceil(QFontMetricsF(font).height());
}

QSizeF chipSize(const QString &text, const QFont &font, qreal horizontal, qreal vertical)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text) + 2 * horizontal, metrics.height() + 2 * vertical};
}

void paintChip(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &tint,
               qreal padding)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor fill = UI::Color::withAlpha(tint, 0.12);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.setFont(font);
    const QPalette colours = QGuiApplication::palette();
    // On every surface a card or a row may have: the window, the base, a stripe, a chosen or pressed card.
    QList<QColor> surfaces;
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::Window, QPalette::AlternateBase, QPalette::Button, QPalette::Midlight})
        surfaces << UI::Color::blended(fill, colours.color(role));
    painter.setPen(UI::Color::readable(tint, surfaces));
    const QRectF inside = rect.adjusted(padding, 0, -padding, 0);
    painter.drawText(inside, Qt::AlignCenter, QFontMetricsF(font).elidedText(text, Qt::ElideRight, inside.width()));
    painter.restore();
}

void paintDot(QPainter &painter, const QPointF &centre, qreal diameter, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    painter.restore();
}

void paintCard(QPainter &painter, const QRectF &rect, qreal radius, const QPalette &palette, bool lifted)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF card = rect;
    if (lifted) {
        card.translate(0, -2);
        painter.setPen(Qt::NoPen);
        for (int ring = 3; ring >= 1; --ring) {
            painter.setBrush(QColor(0, 0, 0, 10));
            painter.drawRoundedRect(card.adjusted(-ring, -ring + 3, ring, ring + 3), radius + ring, radius + ring);
        }
    }
    painter.setBrush(palette.color(QPalette::Window));
    painter.setPen(QPen(separator(palette), 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

QColor separator(const QPalette &palette)
{
    return UI::Color::withAlpha(palette.color(QPalette::WindowText), 0.12);
}

QColor secondaryText(const QPalette &palette)
{
    return palette.color(QPalette::PlaceholderText);
}

} // namespace Keldora::ProjectPainting
