#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace Keldora {

// The offers or invoices of one tab as a Qt item model, in the server's order: "Beleg" (the overdue
// mark and the title), "Kunde", "Status", "Fällig" and "Betrag". No widget per row.
class InvoiceListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { document, customer, status, due, amount, columnCount_ };
    // The document's id, on every cell.
    static constexpr int idRole = Qt::UserRole + 1;

    explicit InvoiceListModel(QObject *parent = nullptr);
    ~InvoiceListModel() override;

    void setRows(QList<Components::Schemas::InvoiceDetail> rows);
    const QList<Components::Schemas::InvoiceDetail> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Components::Schemas::InvoiceDetail> m_rows;
};

} // namespace Keldora
