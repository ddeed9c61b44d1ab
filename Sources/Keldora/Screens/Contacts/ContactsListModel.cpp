/*
 * Fetches contacts from the server one page at a time and sorts the loaded rows locally. Rows stay
 * in the order they arrived; sorting changes just a list of positions into them, so it needs no
 * request. That list has to be rebuilt whenever rows or sort keys change, before anyone reads a
 * shown row.
 */
#include "ContactsListModel.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"

namespace Keldora {

namespace {

// The arguments are taken by value because the coroutine outlives the call that starts it.
QCoro::Task<ContactsListModel::Page> fetchPage(Client &api, std::optional<QString> query, std::optional<QString> cursor)
{
    Operations::ContactsList::Input input;
    input.body.payload = {.q = std::move(query), .limit = ContactsListModel::pageSize, .cursor = std::move(cursor)};
    auto listing = api.contactsList(std::move(input));
    const auto output = co_await std::move(listing);
    // A reference into output, which therefore has to stay alive until the rows are copied.
    const auto &result = output.ok().body.json().result;
    ContactsListModel::Page page{.nextCursor = result.nextCursor};
    page.rows.reserve(result.items.size());
    for (const auto &item : result.items) {
        page.rows.append({.id = item.id,
                          .name = item.name,
                          .partnerName = item.partnerName,
                          .email = item.email,
                          .phone = item.phone,
                          .tags = item.tags,
                          .projectCount = item.projectCount});
    }
    co_return page;
}

} // namespace

ContactsListModel::ContactsListModel(UI::ScreenContext &context, QObject *parent)
    : UI::PagedList<ContactRow>(context, QStringLiteral("contacts"), {"contacts", "projects"}, parent)
{
}

QCoro::Task<ContactsListModel::Page> ContactsListModel::fetch(Client &api, std::optional<QString> cursor)
{
    return fetchPage(api, query(search()), std::move(cursor));
}

void ContactsListModel::sortBy(ContactColumn column)
{
    const QList<ContactSortKey> keys = sortedBy(m_sort, column);
    // Unchanged keys end here, so no signal resets the view for nothing.
    if (keys == m_sort)
        return;
    m_sort = keys;
    // The positions are rebuilt before the signal, so listeners already read the new order.
    rowsChanged();
    Q_EMIT changed();
}

void ContactsListModel::rowsChanged()
{
    m_order = sortedPositions(items(), m_sort);
}

} // namespace Keldora
