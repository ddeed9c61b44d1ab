#include "MessageRowDelegate.h"

#include "Screens/Inbox/InboxMessage.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/SenderAvatarView.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/RemoteIconCache.h"
#include "UI/SmallViews.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace Keldora {

namespace {

constexpr int padding = 8;
constexpr int avatarSide = 34;
constexpr int textLeft = padding + avatarSide + 10;
constexpr int dotSide = 8;

QFont withWeight(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

QFont caption(QFont font, qreal scale = 0.85)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

MessageRowDelegate::MessageRowDelegate(const MailboxModel &mailbox, UI::RemoteIconCache &icons, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_mailbox(mailbox)
{
    loadIcon(icons);
}

QCoro::Task<> MessageRowDelegate::loadIcon(UI::RemoteIconCache &icons)
{
    const QPointer<MessageRowDelegate> self(this);
    std::optional<QImage> icon = co_await icons.image(SenderAvatarView::whatsAppIconPath());
    if (!self || !icon)
        co_return;
    m_whatsAppIcon = std::move(icon);
    if (auto *view = qobject_cast<QAbstractItemView *>(parent()))
        view->viewport()->update();
}

const InboxMessage *MessageRowDelegate::messageAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_mailbox.visible().size())
        return nullptr;
    return &m_mailbox.visibleMessage(index.row());
}

QSize MessageRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No width of its own: a row is as wide as the list, whatever width the list had when it was
    // first laid out.
    return {0, rowHeight};
}

void MessageRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const InboxMessage *m = messageAt(index);
    if (!m)
        return;
    painter->save();
    const QPalette &palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor under = selected ? palette.highlight().color() : palette.base().color();
    if (selected)
        painter->fillRect(option.rect, under);
    const QColor primary = selected ? UI::Color::textOn(under) : palette.text().color();
    const QColor secondary = selected ? UI::Color::secondaryTextOn(under) : palette.placeholderText().color();
    const QRect r = option.rect;
    const QString sender = m->sender();
    const bool unread = m->unread();

    SenderAvatarView::paint(*painter, QRectF(r.left() + padding, r.top() + padding, avatarSide, avatarSide), sender,
                            under);

    const int right = r.right() - padding - dotSide - 6;
    const int width = right - (r.left() + textLeft);
    int y = r.top() + padding;

    // Line 1: the sender and the date.
    const QString date = UI::Format::relative(m->shownDate());
    painter->setFont(caption(option.font));
    const int dateWidth = painter->fontMetrics().horizontalAdvance(date);
    painter->setPen(secondary);
    painter->drawText(QRect(right - dateWidth, y, dateWidth, 18), Qt::AlignRight | Qt::AlignVCenter, date);
    painter->setFont(withWeight(option.font, unread ? QFont::DemiBold : QFont::Medium));
    painter->setPen(primary);
    painter->drawText(QRect(r.left() + textLeft, y, width - dateWidth - 6, 18), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(sender, Qt::ElideRight, width - dateWidth - 6));
    y += 19;

    // Line 2: the WhatsApp mark, the title and the paperclip.
    int x = r.left() + textLeft;
    if (m->isWhatsApp())
        x += qRound(SenderAvatarView::paintWhatsAppBadge(*painter, QPointF(x, y + 9), m_whatsAppIcon, under)) + 5;
    const int clipSpace = m->hasAttachments ? 18 : 0;
    painter->setFont(withWeight(option.font, unread ? QFont::Medium : QFont::Normal));
    painter->setPen(unread ? primary : secondary);
    const int titleWidth = right - x - clipSpace;
    const QString title = painter->fontMetrics().elidedText(m->title(), Qt::ElideRight, titleWidth);
    painter->drawText(QRect(x, y, titleWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (m->hasAttachments) {
        const int after = x + painter->fontMetrics().horizontalAdvance(title) + 4;
        UI::AppSymbol::paint(*painter, QStringLiteral("paperclip"), 10, QRectF(after, y + 2, 14, 14), secondary);
    }
    y += 19;

    // Line 3: the preview of a mail; line 4: the project.
    painter->setFont(caption(option.font));
    painter->setPen(secondary);
    if (!m->preview.isEmpty() && !m->isWhatsApp()) {
        painter->drawText(QRect(r.left() + textLeft, y, width, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(m->preview.simplified(), Qt::ElideRight, width));
        y += 17;
    }
    if (m->projectTitle) {
        painter->setFont(caption(option.font, 0.78));
        UI::AppSymbol::paint(*painter, QStringLiteral("folder"), 9, QRectF(r.left() + textLeft, y + 2, 12, 12),
                             secondary);
        painter->drawText(QRect(r.left() + textLeft + 15, y, width - 15, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(*m->projectTitle, Qt::ElideRight, width - 15));
    }

    // The unread dot keeps its place either way.
    if (unread) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? primary : UI::Color::keldora(palette));
        painter->drawEllipse(QRectF(r.right() - padding - dotSide, r.top() + padding + 6, dotSide, dotSide));
    }
    painter->setPen(UI::Color::withAlpha(palette.mid().color(), 0.4));
    painter->drawLine(r.left() + textLeft, r.bottom(), r.right(), r.bottom());
    painter->restore();
}

bool MessageRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const InboxMessage *m = messageAt(index);
    if (!m || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStringList lines{m->sender(), m->title()};
    if (m->isWhatsApp())
        lines.append(SenderAvatarView::whatsAppHelp());
    if (const auto when = m->shownDate())
        lines.append(UI::Format::dateTime(when));
    if (m->projectTitle)
        lines.append(QStringLiteral("Projekt: ") + *m->projectTitle);
    if (m->hasAttachments)
        lines.append(QStringLiteral("Mit Anhang"));
    if (m->unread())
        lines.append(QStringLiteral("Ungelesen"));
    QToolTip::showText(event->globalPos(), UI::plainToolTip(lines.join(u'\n')), view);
    return true;
}

} // namespace Keldora
