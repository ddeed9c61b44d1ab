#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace Keldora {

class ContactsListModel;

// The contact list's rows as a Qt item model, in the chosen order: "Name", "E-Mail", "Telefon",
// "Tags" and "Projekte", with the row's contact id under `idRole` on every cell.
class ContactTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;

    explicit ContactTableModel(ContactsListModel &contacts, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ContactsListModel &m_contacts;
    // The contacts' ids as the rows showed them at the last reset: the list changes before it, and a
    // view keeping its rows by id reads the ids it shows.
    QList<qint64> m_ids;
};

} // namespace Keldora
