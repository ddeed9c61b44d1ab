#pragma once

#include "Screens/Contacts/ContactRow.h"
#include "UI/PagedList.h"

#include <optional>

namespace Keldora {

// The contact list's state: the rows loaded so far in the server's order, the paging cursor, the
// search text with its pause, the sort keys and the load's outcome (the paging rules are the paged
// list's).
class ContactsListModel : public UI::PagedList<ContactRow> {
public:
    static constexpr qint64 pageSize = 100;

    explicit ContactsListModel(UI::ScreenContext &context, QObject *parent = nullptr);

    // The rows in the chosen order, as positions in `items`.
    const QList<qsizetype> &order() const { return m_order; }
    const ContactRow &shownRow(int row) const { return items().at(m_order.at(row)); }

    const QList<ContactSortKey> &sort() const { return m_sort; }
    void sortBy(ContactColumn column);

    std::optional<qint64> selection;

private:
    QCoro::Task<Page> fetch(Client &api, std::optional<QString> cursor) override;
    void rowsChanged() override;

    QList<qsizetype> m_order;
    QList<ContactSortKey> m_sort{{ContactColumn::name, Qt::AscendingOrder}};
};

} // namespace Keldora
