#include "MessageListModel.h"

#include "Screens/Inbox/MailboxModel.h"

namespace Keldora {

MessageListModel::MessageListModel(MailboxModel &mailbox, QObject *parent) : QAbstractListModel(parent), m_mailbox(mailbox)
{
    connect(&mailbox, &MailboxModel::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_mailbox.visible().size());
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const InboxMessage &m = m_mailbox.visibleMessage(index.row());
    switch (role) {
    case idRole: return m.id;
    case Qt::DisplayRole: return m.sender();
    case Qt::ToolTipRole: return m.title();
    default: return {};
    }
}

QModelIndex MessageListModel::indexOf(qint64 id) const
{
    const QList<qsizetype> &visible = m_mailbox.visible();
    for (qsizetype row = 0; row < visible.size(); ++row) {
        if (m_mailbox.items().at(visible.at(row)).id == id)
            return index(static_cast<int>(row));
    }
    return {};
}

} // namespace Keldora
