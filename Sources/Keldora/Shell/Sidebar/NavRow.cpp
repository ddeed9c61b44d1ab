#include "NavRow.h"

#include "Shell/Sidebar/SidebarInk.h"
#include "Shell/Sidebar/SidebarMorph.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"

#include <QPainter>
#include <QPainterPath>

namespace Keldora {

namespace {

constexpr qreal symbolFrame = 18;
constexpr qreal symbolSize = 14;
constexpr qreal titleGap = 12;
constexpr qreal titleToBadge = 4;
constexpr qreal cornerRadius = 9;

} // namespace

NavRow::NavRow(QString title, QString symbol, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(std::move(title))
    , m_symbol(std::move(symbol))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    describe();
}

void NavRow::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void NavRow::setBadge(int badge)
{
    if (m_badge == badge)
        return;
    m_badge = badge;
    describe();
    update();
}

void NavRow::setMorph(qreal progress, qreal rowWidth)
{
    m_progress = progress;
    m_rowWidth = rowWidth;
    describe();
    update();
}

void NavRow::describe()
{
    setToolTip(SidebarMorph::toolTip(m_title, m_progress));
    setAccessibleName(SidebarMorph::accessibleRowName(m_title, m_badge));
}

QSize NavRow::sizeHint() const
{
    return {int(m_rowWidth), height};
}

void NavRow::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavRow::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPalette &colors = palette();
    const qreal t = m_progress;

    if (!m_active && m_hover) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
        painter.fillPath(shape, UI::Color::withAlpha(SidebarInk::primary(colors), 0.06));
    }

    const qreal leading = SidebarMorph::rowLeadingPadding(m_rowWidth, t);
    const QColor iconColor = m_active ? colors.color(QPalette::Highlight)
        : m_hover                     ? SidebarInk::primary(colors)
                                      : SidebarInk::secondary(colors);
    UI::AppSymbol::paint(painter, m_symbol, symbolSize,
                         QRectF(leading, (bounds.height() - symbolFrame) / 2, symbolFrame, symbolFrame), iconColor);

    // The label block fades in with the width.
    if (t > 0) {
        painter.save();
        painter.setOpacity(t);
        const qreal left = leading + symbolFrame + titleGap;
        const qreal right = bounds.width() - 12 * t;
        // The capsule keeps its size; the title gives way before it, at least 4 apart.
        const qreal titleRight = m_badge >= 1 ? paintBadge(painter, right) - titleToBadge : right;
        const QFont titleFont = SidebarInk::font(font(), 13, QFont::Medium);
        const qreal titleWidth = std::max(qreal(0), titleRight - left);
        painter.setFont(titleFont);
        painter.setPen(m_active ? SidebarInk::primary(colors) : SidebarInk::secondary(colors));
        painter.drawText(QRectF(left, 0, titleWidth, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(titleFont).elidedText(m_title, Qt::ElideRight, titleWidth));
        painter.restore();
    }

    // In the narrow form a dot stands in for the capsule.
    if (m_badge >= 1 && t < 1) {
        painter.setOpacity(1 - t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::Color::keldora(colors));
        painter.drawEllipse(QRectF(bounds.width() - 8 - 8, 5, 8, 8));
    }
}

qreal NavRow::paintBadge(QPainter &painter, qreal right) const
{
    const QString text = SidebarMorph::badgeText(m_badge);
    const QFont badgeFont = SidebarInk::font(font(), 11, QFont::DemiBold);
    const qreal width = std::max(qreal(20), QFontMetricsF(badgeFont).horizontalAdvance(text) + 12);
    const QRectF capsule(right - width, (rect().height() - 20) / 2, width, 20);
    QPainterPath shape;
    shape.addRoundedRect(capsule, 10, 10);
    const QColor brand = UI::Color::keldora(palette());
    painter.fillPath(shape, brand);
    painter.setFont(badgeFont);
    painter.setPen(UI::Color::textOn(brand));
    painter.drawText(capsule, Qt::AlignCenter, text);
    return capsule.left();
}

} // namespace Keldora
