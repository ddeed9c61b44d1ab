/*
 * Draws named symbols as widgets, pixmaps and icons, all through one static paint function that
 * either strokes a glyph path or renders a tinted SVG. Colours are held as inks and resolved
 * against a palette only when something is drawn, which is how widgets and icons follow a palette
 * change. Two caches keep repainting cheap: parsed SVGs for the whole process, and finished images
 * within each icon engine. Both have the resolved colour in their key, so a new colour leads to a
 * new entry and nothing has to be invalidated.
 */
#include "UI/AppSymbol.h"

#include "UI/Glyph.h"
#include "UI/Color.h"
#include "UI/SymbolTable.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Keldora::UI {

namespace {

// The icon's SVG with its "currentColor" strokes set to `color`, read and parsed once: painting asks
// for it on every frame, and each icon is drawn at two pixel ratios; the program draws few icons and
// colours.
QSvgRenderer &tintedSvg(const QString &name, const QColor &color)
{
    // The renderers sit behind shared pointers because they cannot be copied, and so that a
    // returned reference stays valid when the hash grows.
    static QHash<std::pair<QString, QRgb>, std::shared_ptr<QSvgRenderer>> tinted;
    // Alpha is left out of the key just as it is left out of the colour written into the SVG.
    const std::pair key{name, color.rgb()};
    if (const auto found = tinted.constFind(key); found != tinted.cend())
        return **found;
    QByteArray svg;
    QFile file(SymbolTable::resourceOrFallback(name));
    // If the file cannot be opened, a renderer built from empty data is stored and draws nothing.
    if (file.open(QIODevice::ReadOnly)) {
        svg = file.readAll();
        svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    }
    return **tinted.insert(key, std::make_shared<QSvgRenderer>(svg));
}

// An icon that draws its symbol anew in its ink's present colour, at the size asked for up to its
// frame: the style asks for the pixmap each time it paints the icon.
class SymbolEngine final : public QIconEngine {
public:
    SymbolEngine(QString name, qreal pointSize, SymbolInk ink, std::optional<SymbolInk> selected)
        : m_name(std::move(name))
        , m_pointSize(pointSize)
        , m_ink(std::move(ink))
        , m_selected(std::move(selected))
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The result is a square limited by both the request and the frame: at point size 16 the
        // frame is 20, so 32 x 18 gives 18 x 18 and 32 x 32 gives 20 x 20.
        const int side = std::max(1, static_cast<int>(std::ceil(AppSymbol::frameSide(m_pointSize))));
        return {std::min({size.width(), size.height(), side}), std::min({size.width(), size.height(), side})};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty())
            return {};
        const QColor color = (mode == QIcon::Selected && m_selected ? *m_selected : m_ink).now();
        // The side starts at bit 33, bit 32 marks the disabled look and the low 32 bits hold the
        // colour. Selected needs no bit because it differs only by its colour; the icon state
        // plays no part.
        const quint64 key = (quint64(actual.width()) << 33) | (quint64(mode == QIcon::Disabled) << 32) | color.rgba();
        if (const auto found = m_drawn.constFind(key); found != m_drawn.cend())
            return *found;
        QPixmap image(actual);
        // A new pixmap has undefined contents, so it is cleared before anything is painted.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is handed to the style or stored.
            QPainter painter(&image);
            const qreal side = actual.width();
            // The point size shrinks with the image so that the stroke keeps its proportion: size
            // 16 has frame 20, so a side of 10 draws at size 8.
            AppSymbol::paint(painter, m_name, m_pointSize * side / AppSymbol::frameSide(m_pointSize),
                             QRectF(0, 0, side, side), color);
        }
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            image = QApplication::style()->generatedIconPixmap(QIcon::Disabled, image, &option);
        }
        // A few appearances and sizes at most: the images of each are kept.
        return *m_drawn.insert(key, image);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Requested in device pixels and then tagged with the ratio, so the image is not scaled up
        // on a dense display.
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        const QSizeF shown = image.deviceIndependentSize();
        // The image may be smaller than the rectangle and is centred in it: 20 in a width of 24
        // starts 2 from the left.
        painter->drawPixmap(
            QPointF(rect.x() + (rect.width() - shown.width()) / 2, rect.y() + (rect.height() - shown.height()) / 2),
            image);
    }

    // The clone starts with an empty image cache and fills its own.
    QIconEngine *clone() const override { return new SymbolEngine(m_name, m_pointSize, m_ink, m_selected); }
    QString key() const override { return QStringLiteral("KeldoraSymbol"); }
    QString iconName() override { return m_name; }

private:
    QString m_name;
    qreal m_pointSize;
    SymbolInk m_ink;
    std::optional<SymbolInk> m_selected;
    QHash<quint64, QPixmap> m_drawn; // by side, disabled and colour
};

} // namespace

SymbolInk::SymbolInk(const QColor &own)
    : m_kind(own)
{
}

SymbolInk::SymbolInk(Qt::GlobalColor own)
    : m_kind(QColor(own))
{
}

SymbolInk::SymbolInk(QPalette::ColorRole role, const QWidget *shownOn)
    : m_kind(role)
    , m_namesWidget(shownOn != nullptr)
    , m_shownOn(shownOn)
{
}

SymbolInk::SymbolInk(Rule rule, const QWidget *shownOn)
    : m_kind(std::move(rule))
    , m_namesWidget(shownOn != nullptr)
    , m_shownOn(shownOn)
{
}

SymbolInk SymbolInk::brand(const QWidget *shownOn)
{
    // The rule runs at each resolution, so the brand colour is not fixed when the ink is made.
    return {[](const QPalette &palette) { return Color::keldora(palette); }, shownOn};
}

SymbolInk SymbolInk::onBrand(const QWidget *shownOn)
{
    return {[](const QPalette &palette) { return Color::textOn(Color::keldora(palette)); }, shownOn};
}

QColor SymbolInk::in(const QPalette &fallback) const
{
    // The guarded pointer turns null when the widget is destroyed, so an ink that outlives its
    // widget uses the fallback palette.
    const QPalette &palette = m_namesWidget && m_shownOn ? m_shownOn->palette() : fallback;
    if (const auto *own = std::get_if<QColor>(&m_kind))
        return *own;
    if (const auto *role = std::get_if<QPalette::ColorRole>(&m_kind))
        return ofRole(palette, *role);
    // Only the rule is left here, and it must not be an empty function, since calling one throws.
    return std::get<Rule>(m_kind)(palette);
}

QColor SymbolInk::ofRole(const QPalette &palette, QPalette::ColorRole role)
{
    if (role != QPalette::PlaceholderText)
        return palette.color(role);
    // The edge pixels of a thin stroke read less than a letter's: a secondary symbol is drawn a step
    // stronger than a secondary text, still well apart from the primary text.
    return Color::blended(Color::withAlpha(palette.color(QPalette::WindowText), 0.8), palette.color(QPalette::Window));
}

QColor SymbolInk::now() const
{
    return in(QApplication::palette());
}

SymbolInk SymbolInk::onSelection() const
{
    // The ink's own colour, role or rule is dropped, even a fixed colour; only the widget whose
    // palette counts is carried over.
    SymbolInk selected(Rule([](const QPalette &palette) { return Color::textOn(palette.color(QPalette::Highlight)); }));
    selected.m_namesWidget = m_namesWidget;
    selected.m_shownOn = m_shownOn;
    return selected;
}

AppSymbol::AppSymbol(QString name, qreal pointSize, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_pointSize(pointSize)
{
    // Keeps layouts from stretching or squeezing the symbol away from its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppSymbol::setName(QString name)
{
    if (name == m_name)
        return;
    m_name = std::move(name);
    update();
}

void AppSymbol::setInk(SymbolInk ink)
{
    // Repaints without comparing, since an ink may hold a function and functions cannot be
    // compared.
    m_ink = std::move(ink);
    update();
}

void AppSymbol::setPointSize(qreal pointSize)
{
    if (pointSize == m_pointSize)
        return;
    m_pointSize = pointSize;
    // The size hint depends on the point size alone, so only this setter has to tell the layout.
    updateGeometry();
    update();
}

QSize AppSymbol::sizeHint() const
{
    // Rounded up so that the frame fits: size 13 has a frame of 16.25 and asks for 17.
    const int side = static_cast<int>(std::ceil(frameSide(m_pointSize)));
    return {side, side};
}

qreal AppSymbol::frameSide(qreal pointSize)
{
    // A negative size counts as 0 and gives an empty frame.
    return std::max<qreal>(pointSize, 0) * 1.25;
}

void AppSymbol::paint(QPainter &painter, const QString &name, qreal pointSize, const QRectF &frame, const QColor &color)
{
    // Paired with restore() so that the caller's pen, brush and render hints are unchanged
    // afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<LucideGlyph> glyph = lucideGlyph(name)) {
        QPen pen(color, pointSize * 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lucidePath(*glyph, frame));
    } else {
        tintedSvg(name, color).render(&painter, frame);
    }
    painter.restore();
}

QPixmap AppSymbol::pixmap(const QString &name, qreal pointSize, const QColor &color, qreal devicePixelRatio)
{
    const qreal side = frameSide(pointSize);
    // Rounded up, and at least 1 because a painter cannot draw on a null pixmap: size 13 at ratio
    // 1.5 is 24.375 and becomes 25 pixels.
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
    QPixmap image(pixels, pixels);
    // Set before the painter is opened, so that the drawing below can use logical coordinates.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, name, pointSize, QRectF(0, 0, side, side), color);
    return image;
}

QIcon AppSymbol::icon(const QString &name, qreal pointSize, const SymbolInk &ink)
{
    // The icon takes ownership of the engine. Without a second ink a selected row shows the symbol
    // in its usual colour.
    return QIcon(new SymbolEngine(name, pointSize, ink, std::nullopt));
}

QIcon AppSymbol::selectableIcon(const QString &name, qreal pointSize, const SymbolInk &ink)
{
    return QIcon(new SymbolEngine(name, pointSize, ink, ink.onSelection()));
}

void AppSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal side = frameSide(m_pointSize);
    QRectF frame(0, 0, side, side);
    // The widget can be larger than its hint, so the frame is centred rather than left at the
    // corner.
    frame.moveCenter(QRectF(rect()).center());
    paint(painter, m_name, m_pointSize, frame,
          m_ink ? m_ink->in(palette()) : SymbolInk::ofRole(palette(), foregroundRole()));
}

} // namespace Keldora::UI
