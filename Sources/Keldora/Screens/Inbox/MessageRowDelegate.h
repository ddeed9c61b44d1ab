#pragma once

#include <QCoroTask>
#include <QImage>
#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemView;

namespace Keldora {

class MailboxModel;
struct InboxMessage;

namespace UI {
class RemoteIconCache;
}

// Draws one message of a mailbox list: the sender's avatar, the sender and the date, the WhatsApp
// mark, the title with a paperclip for attachments, the preview, the project and the unread dot.
// Every row has the same height, so that long lists scroll without measuring.
class MessageRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 82;

    // The WhatsApp mark's icon comes through `icons`; the rows are drawn again once it is there.
    MessageRowDelegate(const MailboxModel &mailbox, UI::RemoteIconCache &icons, QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    const InboxMessage *messageAt(const QModelIndex &index) const;

    QCoro::Task<> loadIcon(UI::RemoteIconCache &icons);

    const MailboxModel &m_mailbox;
    std::optional<QImage> m_whatsAppIcon;
};

} // namespace Keldora
