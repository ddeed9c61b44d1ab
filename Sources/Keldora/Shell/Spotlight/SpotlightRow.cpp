#include "SpotlightRow.h"

#include "Shell/Spotlight/SpotlightHits.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Keldora {

namespace {

constexpr int sideMargin = 10;
constexpr int verticalMargin = 6;
constexpr int tileSide = 30;
constexpr int spacing = 12;
constexpr qreal symbolSize = 15;
constexpr qreal returnSize = 11;

} // namespace

SpotlightRow::SpotlightRow(const SpotlightHit &hit, QWidget *parent)
    : QWidget(parent)
    , m_title(hit.title)
    , m_subtitle(hit.subtitle)
    , m_symbol(hit.symbol)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    setAccessibleName(hit.subtitle.isEmpty() ? hit.title : hit.title + QStringLiteral(", ") + hit.subtitle);
}

void SpotlightRow::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

QFont SpotlightRow::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

QFont SpotlightRow::subtitleFont() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    return font;
}

QSize SpotlightRow::sizeHint() const
{
    int text = QFontMetrics(titleFont()).height();
    if (!m_subtitle.isEmpty())
        text += 1 + QFontMetrics(subtitleFont()).height();
    return {320, std::max(tileSide, text) + 2 * verticalMargin};
}

void SpotlightRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor brand = UI::Color::keldora(palette());
    const QColor onBrand = UI::Color::textOn(brand);

    painter.setPen(Qt::NoPen);
    if (m_active) {
        painter.setBrush(brand);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    const QRectF tile(sideMargin, (height() - tileSide) / 2.0, tileSide, tileSide);
    painter.setBrush(m_active ? UI::Color::withAlpha(onBrand, 0.2) : UI::Color::withAlpha(brand, 0.12));
    painter.drawRoundedRect(tile, 8, 8);
    const qreal side = UI::AppSymbol::frameSide(symbolSize);
    UI::AppSymbol::paint(painter, m_symbol, symbolSize,
                         QRectF(tile.center() - QPointF(side, side) / 2, QSizeF(side, side)),
                         m_active ? onBrand : brand);

    qreal right = width() - sideMargin;
    if (m_active) {
        const qreal returnSide = UI::AppSymbol::frameSide(returnSize);
        right -= returnSide;
        UI::AppSymbol::paint(painter, QStringLiteral("return"), returnSize,
                             QRectF(right, (height() - returnSide) / 2, returnSide, returnSide),
                             UI::Color::secondaryTextOn(brand));
    }
    right -= 8;
    const qreal left = tile.right() + spacing;
    const int textWidth = std::max(0, int(right - left));

    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics subtitleMetrics(subtitleFont());
    const bool withSubtitle = !m_subtitle.isEmpty();
    const int textHeight = titleMetrics.height() + (withSubtitle ? 1 + subtitleMetrics.height() : 0);
    qreal top = (height() - textHeight) / 2.0;

    painter.setFont(titleFont());
    painter.setPen(m_active ? onBrand : palette().color(QPalette::WindowText));
    painter.drawText(QRectF(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    if (withSubtitle) {
        top += titleMetrics.height() + 1;
        painter.setFont(subtitleFont());
        painter.setPen(m_active ? UI::Color::secondaryTextOn(brand) : palette().color(QPalette::PlaceholderText));
        painter.drawText(QRectF(left, top, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, textWidth));
    }
}

// The pointer moving onto the row highlights it; a list rebuilt under a resting pointer does not.
void SpotlightRow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_active)
        Q_EMIT hovered();
}

void SpotlightRow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SpotlightRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace Keldora
