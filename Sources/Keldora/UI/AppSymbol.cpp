#include "UI/AppSymbol.h"

#include "UI/Glyph.h"
#include "UI/Color.h"
#include "UI/SymbolTable.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPen>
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
    static QHash<std::pair<QString, QRgb>, std::shared_ptr<QSvgRenderer>> tinted;
    const std::pair key{name, color.rgb()};
    if (const auto found = tinted.constFind(key); found != tinted.cend())
        return **found;
    QByteArray svg;
    QFile file(SymbolTable::resourceOrFallback(name));
    if (file.open(QIODevice::ReadOnly)) {
        svg = file.readAll();
        svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    }
    return **tinted.insert(key, std::make_shared<QSvgRenderer>(svg));
}

} // namespace

AppSymbol::AppSymbol(QString name, qreal pointSize, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_pointSize(pointSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppSymbol::setName(QString name)
{
    if (name == m_name)
        return;
    m_name = std::move(name);
    update();
}

void AppSymbol::setPointSize(qreal pointSize)
{
    if (pointSize == m_pointSize)
        return;
    m_pointSize = pointSize;
    updateGeometry();
    update();
}

QSize AppSymbol::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(frameSide(m_pointSize)));
    return {side, side};
}

qreal AppSymbol::frameSide(qreal pointSize)
{
    return std::max<qreal>(pointSize, 0) * 1.25;
}

void AppSymbol::paint(QPainter &painter, const QString &name, qreal pointSize, const QRectF &frame, const QColor &color)
{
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
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
    QPixmap image(pixels, pixels);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, name, pointSize, QRectF(0, 0, side, side), color);
    return image;
}

QIcon AppSymbol::icon(const QString &name, qreal pointSize, const QColor &color)
{
    QIcon result;
    for (const qreal ratio : {1.0, 2.0})
        result.addPixmap(pixmap(name, pointSize, color, ratio));
    return result;
}

QIcon AppSymbol::icon(const QString &name, qreal pointSize, const QColor &color, const QColor &selection)
{
    QIcon result = icon(name, pointSize, color);
    for (const qreal ratio : {1.0, 2.0})
        result.addPixmap(pixmap(name, pointSize, Color::textOn(selection), ratio), QIcon::Selected);
    return result;
}

void AppSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal side = frameSide(m_pointSize);
    QRectF frame(0, 0, side, side);
    frame.moveCenter(QRectF(rect()).center());
    paint(painter, m_name, m_pointSize, frame, palette().color(foregroundRole()));
}

} // namespace Keldora::UI
