#include "NewsMarks.h"

#include "UI/AppSymbol.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace Keldora {

namespace {

const QColor systemRed(255, 59, 48);
constexpr qreal dotSide = 8;
constexpr qreal ringWidth = 1.5;

QPixmap redDot(qreal devicePixelRatio)
{
    QPixmap image(QSize(16, 16) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(systemRed);
    painter.drawEllipse(QRectF(4, 4, 8, 8));
    return image;
}

} // namespace

NewsDot::NewsDot(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Neuigkeiten ungelesen"));
    setFixedSize(sizeHint());
}

void NewsDot::setPresence(qreal presence)
{
    m_presence = std::clamp(presence, 0.0, 1.0);
    update();
}

void NewsDot::setScales(bool scales)
{
    m_scales = scales;
    update();
}

QSize NewsDot::sizeHint() const
{
    const int side = int(std::ceil(dotSide + 2 * ringWidth));
    return {side, side};
}

void NewsDot::paintEvent(QPaintEvent *)
{
    if (m_presence <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_presence);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    if (m_scales)
        painter.scale(m_presence, m_presence);
    painter.setPen(Qt::NoPen);
    const qreal outer = dotSide / 2 + ringWidth;
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(QPointF(), outer, outer);
    painter.setBrush(systemRed);
    painter.drawEllipse(QPointF(), dotSide / 2, dotSide / 2);
}

const QIcon &NewsDot::menuImage()
{
    static const QIcon image = [] {
        QIcon icon;
        icon.addPixmap(redDot(1));
        icon.addPixmap(redDot(2));
        return icon;
    }();
    return image;
}

void applyNewsMenuLabel(QAction &action, bool unread)
{
    action.setText(QStringLiteral("Neuigkeiten"));
    action.setIcon(unread ? NewsDot::menuImage()
                          : UI::AppSymbol::icon(QStringLiteral("sparkles"), 12, QPalette::WindowText));
}

} // namespace Keldora
