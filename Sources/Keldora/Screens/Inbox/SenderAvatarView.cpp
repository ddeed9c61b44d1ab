#include "SenderAvatarView.h"

#include "Screens/Inbox/InboxMessage.h"
#include "UI/Color.h"

#include <QLabel>
#include <QPainter>

namespace Keldora {

namespace {

const QColor whatsAppGreen(52, 199, 89);

QString badgeText()
{
    return QStringLiteral("WhatsApp · BETA");
}

QFont badgeFont(QFont font)
{
    font.setPointSizeF(7);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

SenderAvatarView::SenderAvatarView(QString label, int size, QWidget *parent) : QWidget(parent), m_label(std::move(label))
{
    setFixedSize(size, size);
}

void SenderAvatarView::paint(QPainter &painter, const QRectF &frame, const QString &label)
{
    const QColor colour = SenderAvatar::colour(label);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::Color::withAlpha(colour, 0.15));
    painter.drawEllipse(frame);
    QFont font = painter.font();
    font.setPixelSize(qMax(1, qRound(frame.height() * 0.36)));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(frame, Qt::AlignCenter, SenderAvatar::initials(label));
    painter.restore();
}

qreal SenderAvatarView::paintWhatsAppBadge(QPainter &painter, const QPointF &origin)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(badgeFont(painter.font()));
    const QFontMetricsF metrics(painter.font());
    const QRectF box(origin.x(), origin.y() - metrics.height() / 2 - 1, metrics.horizontalAdvance(badgeText()) + 10,
                     metrics.height() + 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::Color::withAlpha(whatsAppGreen, 0.14));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(whatsAppGreen);
    painter.drawText(box, Qt::AlignCenter, badgeText());
    painter.restore();
    return box.width();
}

QWidget *SenderAvatarView::whatsAppBadge(QWidget *parent)
{
    auto *badge = new QLabel(badgeText(), parent);
    badge->setFont(badgeFont(badge->font()));
    badge->setToolTip(QStringLiteral("WhatsApp-Nachricht – die Anbindung ist noch in der Testphase (Beta)"));
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(52,199,89,36); border-radius: 6px; "
                                        "padding: 1px 5px; }")
                             .arg(whatsAppGreen.name()));
    return badge;
}

void SenderAvatarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_label);
}

} // namespace Keldora
