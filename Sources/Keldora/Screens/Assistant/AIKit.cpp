/*
 * Supplies the colours, style sheets and logo drawing shared by the assistant's widgets. `palette`
 * picks one of two fixed colour sets by a widget's appearance, and the styling functions write
 * these colours into style sheets through `rgba`. Colours are therefore fixed when a widget is
 * styled, and a widget has to be styled again to take on another appearance. `markPath` gives the
 * logo's outline, which `KeldoMark` paints and, if asked, pulses; `thinking` puts such a mark
 * beside a label.
 */
#include "AIKit.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/FollowsAppearance.h"
#include "UI/Motion.h"
#include "UI/SmallViews.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>

namespace Keldora::AIKit {

namespace {

using UI::Color::fromHex;

// The values are assigned by position, in the order of the fields of `Palette`. All fields share
// one type, so the compiler does not notice a swap: a change to that order must be made here and
// in `darkPalette`.
Palette lightPalette()
{
    return {fromHex(u"#916B3A"), fromHex(u"#FDFBF6"), fromHex(u"#FCFCFC"),
            fromHex(u"#FFFFFF"), fromHex(u"#26221F"), fromHex(u"#F4F3F0"),
            fromHex(u"#757066"), fromHex(u"#E8E5DF"), fromHex(u"#E2DDD3"),
            fromHex(u"#E7000B"), fromHex(u"#059669"), UI::Color::withAlpha(fromHex(u"#10B981"), 0.4)};
}

// Several roles share a value here that differ in the light set: `background` equals
// `primaryForeground`, `popover` equals `muted`, and `input` equals `border`.
Palette darkPalette()
{
    return {fromHex(u"#C9A66B"), fromHex(u"#171615"), fromHex(u"#171615"),
            fromHex(u"#262421"), fromHex(u"#ECE9E5"), fromHex(u"#262421"),
            fromHex(u"#9C968C"), fromHex(u"#322F2A"), fromHex(u"#322F2A"),
            fromHex(u"#FF6467"), fromHex(u"#34D399"), UI::Color::withAlpha(fromHex(u"#10B981"), 0.4)};
}

QString rgba(const QColor &color, qreal alpha = 1.0)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF() * alpha, 0, 'f', 3);
}

struct Measure {
    int height;
    int width; // 0: the text's own width
    int padding;
    int fontSize;
};

// Height, width, padding and font size in pixels. The return after the switch covers a value
// outside the enumerators with the measures of `sm`.
Measure measure(Size size)
{
    switch (size) {
    case Size::xs: return {24, 0, 10, 12};
    case Size::sm: return {32, 0, 12, 14};
    case Size::md: return {36, 0, 12, 14};
    case Size::icon: return {36, 36, 0, 14};
    case Size::iconSm: return {32, 32, 0, 14};
    case Size::iconXs: return {24, 24, 0, 14};
    }
    return {32, 0, 12, 14};
}

} // namespace

// Both sets are built on the first call and live until the program ends, so the returned reference
// stays valid. It keeps naming the same set if the appearance changes later.
const Palette &palette(const QWidget *widget)
{
    static const Palette light = lightPalette();
    static const Palette dark = darkPalette();
    const QPalette &colours = widget ? widget->palette() : QApplication::palette();
    return UI::Color::appearanceOf(colours) == UI::Color::Appearance::dark ? dark : light;
}

void styleButton(QAbstractButton *button, Variant variant, Size size, const QString &symbol)
{
    const Palette &kai = palette(button);
    const Measure m = measure(size);
    const QColor text = variant == Variant::primary ? kai.primaryForeground : kai.foreground;
    const QString fill = variant == Variant::primary ? rgba(kai.primary)
        : variant == Variant::outline                ? rgba(kai.background)
                                                     : QStringLiteral("transparent");
    const QString hover = variant == Variant::primary ? rgba(kai.primary.darker(110)) : rgba(kai.muted);
    const QString border =
        variant == Variant::outline ? QStringLiteral("1px solid %1").arg(rgba(kai.border)) : QStringLiteral("none");
    // A style sheet's height excludes the border, so the outline variant gives up 2 pixels for its
    // two edges: size `sm` asks for 30, which with 1 above and 1 below makes 32. The radius of
    // half the full height rounds the ends into a capsule.
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { background: %1; color: %2; border: %3; border-radius: %4px;"
                       " padding: 0 %5px; font-size: %6px; font-weight: 500; min-height: %7px; max-height: %7px; }"
                       "QAbstractButton:hover:enabled { background: %8; }"
                       "QAbstractButton:disabled { color: %9; background: %10; }")
            .arg(fill, rgba(text), border)
            .arg(m.height / 2)
            .arg(m.padding)
            .arg(m.fontSize)
            .arg(m.height - (variant == Variant::outline ? 2 : 0))
            .arg(hover, rgba(text, 0.5), variant == Variant::primary ? rgba(kai.primary, 0.5) : fill));
    // Just the icon sizes have a width of their own; the others grow with their text.
    if (m.width > 0)
        button->setFixedSize(m.width, m.height);
    if (!symbol.isEmpty()) {
        button->setIcon(UI::AppSymbol::icon(symbol, size == Size::xs ? 10 : 12, text));
        button->setIconSize(QSize(14, 14));
    }
    button->setCursor(Qt::PointingHandCursor);
    // Keeps the button from becoming a dialog's default, which Return would press. Other kinds of
    // QAbstractButton have no such setting, hence the cast.
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setAutoDefault(false);
}

QPushButton *button(const QString &text, Variant variant, Size size, QWidget *parent, const QString &symbol)
{
    auto *result = new QPushButton(text, parent);
    styleButton(result, variant, size, symbol);
    return result;
}

QPushButton *chip(const QString &text, ChipStyle style, QWidget *parent, const QString &symbol)
{
    // A button reads "&" as the mark of its shortcut letter; "&&" shows it.
    auto *result = new QPushButton(UI::literalTitle(text), parent);
    const Palette &kai = palette(parent);
    const QColor rest = style.quiet ? kai.mutedForeground : kai.foreground;
    // A quiet chip cannot be checked, so the ":checked" rule below applies to the other styles
    // alone.
    result->setCheckable(!style.quiet);
    result->setAutoDefault(false);
    result->setCursor(Qt::PointingHandCursor);
    // `quiet` wins over `compact` for the radius and the vertical padding, while the horizontal
    // padding depends on `compact` alone. Quiet gives radius 11 and padding 2 by 12, compact 12
    // and 4 by 10, both together 11 and 2 by 10.
    result->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                       " padding: %5px %6px; font-size: 12px; text-align: left; }"
                       "QPushButton:hover { background: %7; border-color: %8; color: %9; }"
                       "QPushButton:checked { background: %10; border-color: %11; color: %11; font-weight: 500; }")
            .arg(rgba(kai.background), rgba(rest), rgba(kai.border))
            .arg(style.quiet         ? 11
                     : style.compact ? 12
                                     : 14)
            .arg(style.quiet         ? 2
                     : style.compact ? 4
                                     : 6)
            .arg(style.compact ? 10 : 12)
            .arg(style.quiet ? QStringLiteral("transparent") : rgba(kai.primary, 0.05), rgba(kai.primary, 0.4),
                 rgba(kai.foreground), rgba(kai.primary, 0.1), rgba(kai.primary)));
    if (!symbol.isEmpty()) {
        result->setIcon(UI::AppSymbol::icon(symbol, 10, rest));
        result->setIconSize(QSize(12, 12));
    }
    return result;
}

// Takes its colours from the application's appearance, as no widget is passed in. The border is
// there at rest but transparent, so focus changes its colour without shifting the text.
QString fieldStyleSheet(const QString &selector)
{
    const Palette &kai = palette();
    return QStringLiteral(
               "%1 { background: %2; color: %3; border: 1px solid transparent; border-radius: 18px; padding: 6px 10px;"
               " font-size: 14px; }"
               "%1:hover { background: %4; }"
               "%1:focus { border-color: %5; }")
        .arg(selector, rgba(kai.input, 0.5), rgba(kai.foreground), rgba(kai.input, 0.7), rgba(kai.primary));
}

void styleField(QWidget &field, const QString &selector)
{
    field.setStyleSheet(fieldStyleSheet(selector));
    UI::placeholderFromPalette(field);
}

// Draws in units of a hundredth of the shorter side around the centre. In a 16 by 16 rectangle a
// unit is 0.16, so a petal is 2.56 wide and 7.04 long.
QPainterPath markPath(const QRectF &rect)
{
    const qreal unit = std::min(rect.width(), rect.height()) / 100.0;
    QPainterPath petal;
    petal.addRoundedRect(QRectF(-8, -44, 16, 44), 5, 5);
    QPainterPath mark;
    // The petals overlap near the centre. With the default odd-even rule, areas covered twice
    // would become holes.
    mark.setFillRule(Qt::WindingFill);
    for (int step = 0; step < 8; ++step) {
        // The calls act on a point in reverse order: the petal is rotated about the origin, then
        // scaled, then moved to the centre. Translating last in code would swing the centre around
        // as well.
        QTransform transform;
        transform.translate(rect.center().x(), rect.center().y());
        transform.scale(unit, unit);
        transform.rotate(45.0 * step);
        mark.addPath(transform.map(petal));
    }
    return mark;
}

KeldoMark::KeldoMark(int side, QColor color, bool pulsing, QWidget *parent)
    : QWidget(parent)
    , m_color(std::move(color))
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The motion setting is read once, at construction. Without the animation `m_opacity` stays at
    // 1.
    if (pulsing && !UI::Motion::reducesMotion()) {
        m_pulse = new QVariantAnimation(this);
        m_pulse->setStartValue(1.0);
        // The halfway key makes a loop end where it starts, so the endless repetition has no jump:
        // full at 0 s, half at 1 s, full again at 2 s.
        m_pulse->setKeyValueAt(0.5, 0.5);
        m_pulse->setEndValue(1.0);
        m_pulse->setDuration(2000);
        m_pulse->setEasingCurve(QEasingCurve::InOutSine);
        m_pulse->setLoopCount(-1);
        connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_opacity = value.toReal();
            update();
        });
        m_pulse->start();
    }
}

void KeldoMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.fillPath(markPath(rect()), m_color);
}

QWidget *thinking(const QString &label, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new KeldoMark(16, palette(parent).primary, true, row));
    auto *text = new QLabel(label, row);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(palette(parent).mutedForeground.name()));
    layout->addWidget(text);
    layout->addStretch();
    return row;
}

} // namespace Keldora::AIKit
