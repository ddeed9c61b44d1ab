/*
 * Draws scroll bars itself and adjusts how the base style shows menu buttons, checked tool buttons
 * and empty check boxes; everything else passes through to the base. One function computes the
 * scroll bar handle for both painting and sub-control geometry, so what is seen and what the mouse
 * hits agree. For menu buttons the size calculation and the painting rely on the same test and the
 * same arrow width, and have to change together. The style is set once for the application by the
 * function at the end.
 */
#include "AppStyle.h"

#include "UI/Color.h"
#include "UI/ReadableToolTips.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace Keldora::UI {

namespace {

// Used both as the reported metric and as the lower bound in sliderRect(), so the two cannot drift
// apart.
constexpr int sliderMinimum = 24;
constexpr int menuArrowSide = 8;

// A tool button that opens its menu without a split part of its own: the base style draws its arrow
// over the lower right corner.
const QStyleOptionToolButton *cornerMenuButton(const QStyleOption *option)
{
    // The cast yields null for a null option or one of another type, so callers may pass whatever
    // option they were given.
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!button || !(button->features & QStyleOptionToolButton::HasMenu)
        || (button->features & QStyleOptionToolButton::MenuButtonPopup))
        return nullptr;
    return button;
}

// Where the handle lies within the bar.
QRect sliderRect(const QStyleOptionSlider &bar)
{
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    // Widened before subtracting, since maximum minus minimum can exceed the range of int.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int handle = length;
    // With nothing to scroll the handle keeps the full length, which also avoids dividing by zero
    // when the page step is 0. Otherwise its share is page over total: length 200, range 300 and
    // page step 100 give 200 * 100 / 400 = 50.
    if (range > 0)
        handle = int(std::max<qint64>(sliderMinimum, qint64(length) * bar.pageStep / (range + bar.pageStep)));
    // On a bar shorter than the minimum handle this keeps the free span below from turning
    // negative.
    handle = std::min(handle, length);
    // The handle travels over what it leaves free: with length 200 and handle 50 the span is 150,
    // so position 150 of 0 to 300 starts it at 75.
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - handle, bar.upsideDown);
    return horizontal ? QRect(bar.rect.left() + start, bar.rect.top(), handle, bar.rect.height())
                      : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), handle);
}

void drawScrollBar(const QStyleOptionSlider &bar, QPainter &painter)
{
    if (bar.maximum == bar.minimum)
        return;
    const bool active = (bar.activeSubControls & QStyle::SC_ScrollBarSlider)
        && (bar.state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    const QColor ink = bar.palette.color(QPalette::WindowText);
    const QRectF handle = QRectF(sliderRect(bar))
                              .adjusted(AppStyle::scrollBarInset, AppStyle::scrollBarInset, -AppStyle::scrollBarInset,
                                        -AppStyle::scrollBarInset);
    // Half the shorter side gives fully round ends: a bar 10 thick leaves a handle of 6 after both
    // insets, so the radius is 3.
    const qreal radius = std::min(handle.width(), handle.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::withAlpha(ink, active ? 0.55 : 0.3));
    painter.drawRoundedRect(handle, radius, radius);
    painter.restore();
}

} // namespace

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent: return scrollBarExtent;
    case PM_ScrollBarSliderMin: return sliderMinimum;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                               const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect slider = sliderRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (subControl) {
    case SC_ScrollBarSlider: return slider;
    case SC_ScrollBarGroove: return bar->rect;
    case SC_ScrollBarSubPage:
        // This QRect constructor includes both corners, so the page area stops one pixel before
        // the handle; with the handle at the very start its width is 0.
        return horizontal ? QRect(bar->rect.topLeft(), QPoint(slider.left() - 1, bar->rect.bottom()))
                          : QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), slider.top() - 1));
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(QPoint(slider.right() + 1, bar->rect.top()), bar->rect.bottomRight())
                          : QRect(QPoint(bar->rect.left(), slider.bottom() + 1), bar->rect.bottomRight());
    default: return {}; // no arrow buttons, no first and last
    }
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                  const QWidget *widget) const
{
    if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); control == CC_ScrollBar && bar) {
        drawScrollBar(*bar, *painter);
        return;
    }
    const QStyleOptionToolButton *button = control == CC_ToolButton ? cornerMenuButton(option) : nullptr;
    if (!button) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The face over the whole button, the label in the room left of the arrow, the arrow after it.
    QStyleOptionToolButton face = *button;
    // Without the menu flag, text and icon, the base style paints only the button's panel and no
    // arrow of its own.
    face.features &= ~QStyleOptionToolButton::HasMenu;
    face.text.clear();
    face.icon = QIcon();
    QProxyStyle::drawComplexControl(control, &face, painter, widget);

    // Copied afresh from the original option, because the text and icon were cleared in `face`.
    QStyleOptionToolButton label = *button;
    label.features &= ~QStyleOptionToolButton::HasMenu;
    const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
    label.rect = button->rect.adjusted(frame, frame, -frame - menuArrowSpace, -frame);
    proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);

    QStyleOption arrow = *button;
    // For a button 100 wide and 30 high at the origin with frame 2, the label ends at x 83 and the
    // arrow covers x 86 to 93. Its rows are 11 to 18: the integer centre is 14, and the added 1
    // leaves 11 free rows both above and below.
    arrow.rect = QRect(label.rect.right() + (menuArrowSpace - menuArrowSide) / 2,
                       button->rect.center().y() - menuArrowSide / 2 + 1, menuArrowSide, menuArrowSide);
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // The base paints first, so that the edge added below lies on top of its panel or box.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool chosen = element == PE_PanelButtonTool && (option->state & State_On);
    const bool empty = element == PE_IndicatorCheckBox && (option->state & State_Off);
    if (!chosen && !empty)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::PlaceholderText), chosen ? 1.5 : 1));
    painter->setBrush(Qt::NoBrush);
    // Half the pen width, so the outer side of the stroke meets the option's rectangle instead of
    // being clipped there.
    const qreal inset = chosen ? 0.75 : 0.5;
    const qreal radius = chosen ? 5 : 2;
    painter->drawRoundedRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset), radius, radius);
    painter->restore();
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                 const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Makes up for the room that drawComplexControl() takes from the label; without it the text
    // would be squeezed.
    if (type == CT_ToolButton && cornerMenuButton(option))
        result.rwidth() += menuArrowSpace;
    return result;
}

void installAppStyle()
{
    keepToolTipsReadable();
    // A repeated call must not wrap the style in a second layer, which would widen menu buttons
    // twice.
    if (qobject_cast<AppStyle *>(QApplication::style()))
        return;
    // Passing the name lets the proxy create a base style of its own rather than hold the current
    // object, which setStyle() may delete. The application takes ownership of the new style.
    QApplication::setStyle(new AppStyle(QApplication::style()->name()));
}

} // namespace Keldora::UI
