/*
 * Draws a sender's round initials and the WhatsApp mark, both as faint tints of a colour with
 * readable text on top. The mark exists twice, painted straight into a list row and built as a
 * widget; the two share their text, font, green and opacity, so a change to those shows in both.
 * The painting functions are static and keep no state, and the avatar widget merely calls the same
 * one for its own rectangle.
 */
#include "SenderAvatarView.h"

#include "Screens/Inbox/InboxMessage.h"
#include "UI/Color.h"
#include "UI/RemoteIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Keldora {

namespace {

const QColor whatsAppGreen(52, 199, 89);
constexpr qreal badgeOpacity = 0.14;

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

SenderAvatarView::SenderAvatarView(QString label, int size, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
{
    setFixedSize(size, size);
}

void SenderAvatarView::paint(QPainter &painter, const QRectF &frame, const QString &label, const QColor &under)
{
    const QColor colour = SenderAvatar::colour(label);
    const QColor fill = UI::Color::withAlpha(colour, 0.15);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(frame);
    QFont font = painter.font();
    // The text scales with the circle: a height of 40 gives 14.4, rounded to 14 pixels. The lower
    // bound is there because a font's pixel size must be above zero.
    font.setPixelSize(qMax(1, qRound(frame.height() * 0.36)));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    // The fill is translucent, so the contrast is worked out against what the eye sees: the fill
    // blended over `under`.
    painter.setPen(UI::Color::readable(colour, {UI::Color::blended(fill, under)}));
    painter.drawText(frame, Qt::AlignCenter, SenderAvatar::initials(label));
    painter.restore();
}

QString SenderAvatarView::whatsAppIconPath()
{
    return QStringLiteral("/icons/integrations/whatsapp.svg");
}

QString SenderAvatarView::whatsAppHelp()
{
    return QStringLiteral("WhatsApp-Nachricht – die Anbindung ist noch in der Testphase (Beta)");
}

qreal SenderAvatarView::paintWhatsAppBadge(QPainter &painter, const QPointF &origin, const std::optional<QImage> &icon,
                                           const QColor &under)
{
    constexpr qreal iconSide = 10;
    constexpr qreal iconGap = 3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(badgeFont(painter.font()));
    const QFontMetricsF metrics(painter.font());
    const qreal iconWidth = icon ? iconSide + iconGap : 0;
    // The box is centred on the origin's y: it starts half the text height and 1 above it and is
    // text height plus 2 tall. Its width is the text, 5 of padding on either side, and 13 more
    // with an icon.
    const QRectF box(origin.x(), origin.y() - metrics.height() / 2 - 1,
                     metrics.horizontalAdvance(badgeText()) + 10 + iconWidth, metrics.height() + 2);
    const QColor fill = UI::Color::withAlpha(whatsAppGreen, badgeOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (icon) {
        // The proportions are kept: an icon of 20 × 10 is drawn 10 × 5, centred vertically.
        const QSizeF fitted = QSizeF(icon->size()).scaled(iconSide, iconSide, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(box.left() + 5, box.center().y() - fitted.height() / 2), fitted), *icon);
    }
    // The capsule is a faint tint: its text reads on the row around it too.
    painter.setPen(UI::Color::readable(whatsAppGreen, {UI::Color::blended(fill, under), under}));
    // Moving only the left edge past the icon centres the text in what remains, so it starts at 5
    // + 10 + 3 = 18 with an icon and at 5 without.
    painter.drawText(box.adjusted(iconWidth, 0, 0, 0), Qt::AlignCenter, badgeText());
    painter.restore();
    return box.width();
}

QWidget *SenderAvatarView::whatsAppBadge(UI::RemoteIconCache &icons, QWidget *parent)
{
    auto *badge = new QWidget(parent);
    badge->setObjectName(QStringLiteral("whatsAppBadge"));
    badge->setToolTip(whatsAppHelp());
    badge->setAttribute(Qt::WA_StyledBackground);
    const QColor fill = UI::Color::withAlpha(whatsAppGreen, badgeOpacity);
    // The selector names the badge so that the background does not spread to the icon and label
    // inside it. HexArgb keeps the alpha, which a plain colour name would drop.
    badge->setStyleSheet(
        QStringLiteral("#whatsAppBadge { background: %1; border-radius: 6px; }").arg(fill.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(5, 1, 5, 1);
    row->setSpacing(3);
    row->addWidget(new UI::RemoteIcon(&icons, whatsAppIconPath(), 10, 10, badge));
    auto *text = new QLabel(badgeText(), badge);
    text->setFont(badgeFont(text->font()));
    QPalette green = text->palette();
    // The parent's window colour is read here, so `parent` must not be null.
    green.setColor(
        QPalette::WindowText,
        UI::Color::readable(whatsAppGreen, {UI::Color::blended(fill, parent->palette().color(QPalette::Window))}));
    text->setPalette(green);
    row->addWidget(text);
    return badge;
}

void SenderAvatarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_label, palette().color(QPalette::Window));
}

} // namespace Keldora
