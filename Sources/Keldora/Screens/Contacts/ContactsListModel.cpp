#include "ContactsListModel.h"

#include "UI/PlainText.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraKit/FailureText.h"


namespace Keldora {

namespace {

using Page = Operations::ContactsList::OutputOk::Body::JsonPayload::ResultPayload;

QCoro::Task<Page> fetchPage(Client &api, std::optional<QString> query, std::optional<QString> cursor)
{
    Operations::ContactsList::Input input;
    input.body.payload = {.q = std::move(query), .limit = ContactsListModel::pageSize, .cursor = std::move(cursor)};
    auto listing = api.contactsList(std::move(input));
    const auto output = co_await std::move(listing);
    co_return output.ok().body.json().result;
}

QList<ContactRow> rowsOf(const Page &page)
{
    QList<ContactRow> rows;
    rows.reserve(page.items.size());
    for (const auto &item : page.items) {
        rows.append({.id = item.id,
                     .name = item.name,
                     .partnerName = item.partnerName,
                     .email = item.email,
                     .phone = item.phone,
                     .tags = item.tags,
                     .projectCount = item.projectCount});
    }
    return rows;
}

} // namespace

ContactsListModel::ContactsListModel(UI::ScreenContext &context, QObject *parent)
    : QObject(parent)
    , m_context(&context)
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, [this] { load(true); });
    connect(&context, &UI::ScreenContext::refreshTokenChanged, this, &ContactsListModel::restartRun);
}

std::optional<QString> ContactsListModel::query(const QString &search)
{
    QString trimmed = UI::trimmedSpacesAndTabs(search);
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

std::chrono::milliseconds ContactsListModel::pause(const QString &search)
{
    return search.isEmpty() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(300);
}

void ContactsListModel::start()
{
    restartRun();
}

void ContactsListModel::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    restartRun();
}

void ContactsListModel::restartRun()
{
    ++m_run;
    m_pause.stop();
    const auto wait = pause(m_search);
    if (wait.count() == 0) {
        load(true);
        return;
    }
    m_pause.start(wait);
}

void ContactsListModel::loadMore()
{
    if (m_cursor)
        load(false);
}

QCoro::Task<> ContactsListModel::load(bool reset)
{
    if (!m_context)
        co_return;
    const QPointer<ContactsListModel> self(this);
    const quint64 run = m_run;
    const quint64 query = m_query;
    const std::optional<QString> text = ContactsListModel::query(m_search);
    ++m_loads;
    Q_EMIT changed();

    if (reset && m_items.isEmpty()) {
        std::optional<Page> cached;
        try {
            auto reading = fetchPage(m_context->cachedApi(), text, std::nullopt);
            cached = co_await std::move(reading);
        } catch (...) {
            cached.reset(); // a miss or an unreadable entry only leaves it to the network
        }
        if (!self)
            co_return;
        if (cached && run == m_run && m_items.isEmpty())
            adopt(rowsOf(*cached), cached->nextCursor, true);
    }

    std::optional<Page> page;
    std::exception_ptr failure;
    if (m_context) {
        try {
            auto loading = fetchPage(m_context->api(), text, reset ? std::nullopt : m_cursor);
            page = co_await std::move(loading);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!self)
        co_return;
    --m_loads;
    const bool current = reset ? run == m_run : query == m_query;
    if (current) {
        if (page) {
            adopt(rowsOf(*page), page->nextCursor, reset);
            m_error.reset();
        } else if (failure) {
            m_error = KeldoraKit::errorMessage(failure);
        }
    }
    Q_EMIT changed();
}

void ContactsListModel::adopt(QList<ContactRow> rows, std::optional<QString> cursor, bool reset)
{
    if (reset) {
        m_items = std::move(rows);
        ++m_query;
    } else {
        m_items.append(rows);
    }
    m_cursor = std::move(cursor);
    updateOrder();
}

ContactsListModel::Overlay ContactsListModel::overlay() const
{
    if (m_error && m_items.isEmpty())
        return Overlay::failed;
    if (loading())
        return Overlay::none;
    if (m_items.isEmpty())
        return m_search.isEmpty() ? Overlay::noContacts : Overlay::noMatches;
    return Overlay::none;
}

void ContactsListModel::sortBy(ContactColumn column)
{
    const QList<ContactSortKey> keys = sortedBy(m_sort, column);
    if (keys == m_sort)
        return;
    m_sort = keys;
    updateOrder();
    Q_EMIT changed();
}

void ContactsListModel::updateOrder()
{
    m_order = sortedPositions(m_items, m_sort);
}

} // namespace Keldora
