#include "NewsMarks.h"

#include "UI/AppSymbol.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace Keldora {

namespace {

QPixmap redDot(qreal devicePixelRatio)
{
    QPixmap image(QSize(16, 16) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 59, 48)); // the system red
    painter.drawEllipse(QRectF(4, 4, 8, 8));
    return image;
}

} // namespace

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
                          : UI::AppSymbol::icon(QStringLiteral("sparkles"), 12,
                                                QApplication::palette().color(QPalette::WindowText)));
}

} // namespace Keldora
