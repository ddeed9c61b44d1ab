#include "NotificationsHandlers.h"

#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Notifications.h"
#include "KeldoraAPI/Schemas/NotificationFeed.h"

#include <algorithm>

namespace KeldoraServer {

namespace {
namespace NotificationsHandlers {

using namespace Operations;
using Feed = Components::Schemas::NotificationFeed;
using Item = Feed::ItemsPayloadPayload;

constexpr qint64 listedPerKind = 20;
constexpr qsizetype listedInAll = 30;

// What notifies: incoming messages, inquiries (projects in a stage of the kind "offen") and the plan
// invoices the server's clock could not number, for the clients that ask for them. ?1 is the
// workspace, ?2 the moment the user last marked everything read (NULL: never). A message also counts
// as read once it has been read in the inbox.
const QByteArray messageNotices = "FROM messages m WHERE m.tenant_id = ?1 AND m.direction = 'eingehend' "
                                  "AND m.status <> 'entwurf'";
const QByteArray messageRead = "COALESCE(m.read = 1 OR m.created_at <= ?2, 0)";
const QByteArray inquiryNotices = "FROM projects p JOIN stages s ON s.tenant_id = p.tenant_id AND s.key = p.status "
                                  "AND s.kind = 'offen' LEFT JOIN contacts c ON c.id = p.contact_id "
                                  "WHERE p.tenant_id = ?1";
const QByteArray inquiryRead = "COALESCE(p.created_at <= ?2, 0)";
const QByteArray numberingNotices = "FROM numbering_notices n WHERE n.tenant_id = ?1";
const QByteArray numberingRead = "COALESCE(n.created_at <= ?2, 0)";

std::optional<QString> readMark(Database &db, const Caller &caller)
{
    auto row = db.prepare("SELECT notifications_read_at FROM users WHERE id = ?");
    row.bind(1, caller.userId);
    return row.step() ? row.optionalText(0) : std::nullopt;
}

qint64 unreadCount(Database &db, const Caller &caller, const std::optional<QString> &readAt, const QByteArray &notices,
                   const QByteArray &read)
{
    auto count = db.prepare(QByteArray("SELECT COUNT(*) " + notices + " AND NOT " + read).constData());
    count.bind(1, caller.tenantId).bind(2, readAt);
    count.step();
    return count.integer(0);
}

// The entries that `select` lists (?3: at most so many), each made by `entry` from its row.
template <class Entry>
QList<Item> listed(Database &db, const Caller &caller, const std::optional<QString> &readAt, const QByteArray &select,
                   Entry entry)
{
    auto rows = db.prepare(select.constData());
    rows.bind(1, caller.tenantId).bind(2, readAt).bind(3, listedPerKind);
    QList<Item> items;
    while (rows.step())
        items.append(entry(rows));
    return items;
}

QList<Item> messageItems(Database &db, const Caller &caller, const std::optional<QString> &readAt)
{
    return listed(db, caller, readAt,
                  "SELECT m.id, " + messageRead
                      + ", COALESCE(m.from_name, m.from_email, m.from_phone, 'Unbekannt'), m.subject, m.body, "
                        "m.created_at "
                      + messageNotices + " ORDER BY m.created_at DESC, m.id DESC LIMIT ?3",
                  [](auto &rows) -> Item {
                      const QString subject = rows.text(3);
                      return {.key = QStringLiteral("message-%1").arg(rows.integer(0)),
                              .id = rows.integer(0),
                              .kind = Item::KindPayload::message,
                              .read = rows.boolean(1),
                              .title = rows.text(2),
                              .subtitle = subject.isEmpty() ? messagePreview(rows.text(4)) : subject,
                              .at = rows.text(5),
                              .href = QStringLiteral("/posteingang")};
                  });
}

QList<Item> inquiryItems(Database &db, const Caller &caller, const std::optional<QString> &readAt)
{
    return listed(db, caller, readAt,
                  "SELECT p.id, " + inquiryRead + ", p.title, c.name, p.created_at " + inquiryNotices
                      + " ORDER BY p.created_at DESC, p.id DESC LIMIT ?3",
                  [](auto &rows) -> Item {
                      return {.key = QStringLiteral("inquiry-%1").arg(rows.integer(0)),
                              .id = rows.integer(0),
                              .kind = Item::KindPayload::inquiry,
                              .read = rows.boolean(1),
                              .title = rows.text(2),
                              .subtitle = rows.optionalText(3),
                              .at = rows.text(4),
                              .href = QStringLiteral("/projekte/%1").arg(rows.integer(0))};
                  });
}

QList<Item> numberingItems(Database &db, const Caller &caller, const std::optional<QString> &readAt)
{
    return listed(db, caller, readAt,
                  "SELECT n.id, n.invoice_id, " + numberingRead + ", n.text, n.reason, n.created_at " + numberingNotices
                      + " ORDER BY n.created_at DESC, n.id DESC LIMIT ?3",
                  [](auto &rows) -> Item {
                      return {.key = QStringLiteral("numbering-%1").arg(rows.integer(0)),
                              .id = rows.integer(1),
                              .kind = Item::KindPayload::numbering,
                              .read = rows.boolean(2),
                              .title = rows.text(3),
                              .subtitle = rows.text(4),
                              .at = rows.text(5),
                              .href = QStringLiteral("/rechnungen/%1").arg(rows.integer(1))};
                  });
}

NotificationsFeed::OutputOk::Body::JsonPayload feed(Database &db, const Caller &caller,
                                                    const NotificationsFeed::Input::Body::JsonPayload &params)
{
    const std::optional<QString> readAt = readMark(db, caller);
    const QList<Item> messages = messageItems(db, caller, readAt);
    const QList<Item> inquiries = inquiryItems(db, caller, readAt);
    const bool withNumbering = params.numbering.value_or(false);
    const QList<Item> numbering = withNumbering ? numberingItems(db, caller, readAt) : QList<Item>();

    NotificationsFeed::OutputOk::Body::JsonPayload reply;
    Feed &result = reply.result;
    result.unread = unreadCount(db, caller, readAt, messageNotices, messageRead);
    result.unreadTotal = result.unread + unreadCount(db, caller, readAt, inquiryNotices, inquiryRead)
        + (withNumbering ? unreadCount(db, caller, readAt, numberingNotices, numberingRead) : 0);
    // Both lists are newest first; an id of 0 says there is none.
    if (!messages.isEmpty()) {
        result.latestMessageId = messages.first().id;
        result.latestMessageSubject = messages.first().subtitle;
        result.latestMessageFrom = messages.first().title;
    }
    if (!inquiries.isEmpty()) {
        result.latestInquiryId = inquiries.first().id;
        result.latestInquiryTitle = inquiries.first().title;
    }
    // Stored instants share one fixed form, so their texts sort as the instants do.
    result.items = messages + inquiries + numbering;
    std::stable_sort(result.items.begin(), result.items.end(),
                     [](const Item &a, const Item &b) { return a.at > b.at; });
    result.items.resize(std::min(result.items.size(), listedInAll));
    return reply;
}

NotificationsReadAll::OutputOk::Body::JsonPayload readAll(Database &db, const Caller &caller,
                                                          const KeldoraAPI::JSONObject &)
{
    db.prepare("UPDATE users SET notifications_read_at = ? WHERE id = ?")
        .bind(1, storedNow())
        .bind(2, caller.userId)
        .run();
    return {.result = {.ok = true}};
}

} // namespace NotificationsHandlers
} // namespace

void addNotificationsHandlers(RpcRegistry &registry)
{
    using namespace NotificationsHandlers;
    registry.add(QStringLiteral("notifications.feed"), &feed);
    registry.add(QStringLiteral("notifications.readAll"), &readAll);
}

} // namespace KeldoraServer
