#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Keldora {

class MailboxModel;

// The mailbox's visible messages as a Qt item model, one row each, with the message id under
// `idRole`; the row delegate reads the message itself from the mailbox.
class MessageListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;

    explicit MessageListModel(MailboxModel &mailbox, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The row of a message among the visible ones, none when it is hidden or not loaded.
    QModelIndex indexOf(qint64 id) const;

private:
    // Brings the rows in line with the mailbox: rows added at the end (a further page) are inserted,
    // the same rows are redrawn, anything else resets, so that paging keeps the scroll position.
    void follow();

    MailboxModel &m_mailbox;
    QList<qint64> m_ids;
};

} // namespace Keldora
