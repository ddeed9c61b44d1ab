// The messages and drafts handlers of the stand-in against its demo inbox, through the client's generated
// types: every reply has to fit the client's strict decoding. What the messages contract tests share.
#pragma once

#include "ContractFixture.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Drafts.h"
#include "KeldoraAPI/Operations/Messages.h"

namespace KeldoraTest::MessagesContractTests {

using namespace KeldoraAPI;
using namespace Operations;

// The demo studio's contacts and projects in seeding order (a project belongs to the contact of its
// number), and the linked wedding workspace's.
inline constexpr qint64 anna = 1;
inline constexpr qint64 sophie = 2;
inline constexpr qint64 braun = 3; // no phone
inline constexpr qint64 clara = 4;
inline constexpr qint64 lukas = 7;
inline constexpr qint64 weddingsContact = 8;
inline constexpr qint64 weddingsProject = 9;

using Box = MessagesList::Input::Body::JsonPayload::BoxPayload;
using Channel = MessagesList::Input::Body::JsonPayload::ChannelPayload;
using Item = MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;
using Message = MessagesGet::OutputOk::Body::JsonPayload::ResultPayload;

inline QList<Item> listed(Client &client, MessagesList::Input::Body::JsonPayload filter)
{
    filter.limit = filter.limit.value_or(500);
    return await(client.messagesList(MessagesList::Input::Body{filter})).ok().body.json().result.items;
}

// The newest message whose subject, or for a WhatsApp text whose preview, is `text`.
inline qint64 messageId(Client &client, const QString &text)
{
    for (const Item &item : listed(client, {.box = Box::all}))
        if (item.subject == text || (item.subject.isEmpty() && item.preview == text))
            return item.id;
    throw std::runtime_error("no message " + text.toStdString());
}

inline Message message(Client &client, qint64 id)
{
    return await(client.messagesGet(MessagesGet::Input::Body{{.id = id}})).ok().body.json().result;
}

inline qint64 unreadInInbox(Client &client)
{
    return listed(client, {.box = Box::inbox, .unread = true}).size();
}

inline bool contains(const QList<Item> &items, qint64 id)
{
    return std::any_of(items.cbegin(), items.cend(), [id](const Item &item) { return item.id == id; });
}

// A send time as the composer writes it.
inline QString sendTime(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODate);
}

class MessagesContract : public ContractFixture {
protected:
    std::string tokenFor(const QString &email)
    {
        RawClient raw(*s_server);
        return text(raw.signIn(email, *s_server), "accessToken");
    }

    // Runs `sql` on the server's database, as time passing or a changed setting would.
    static void changeDatabase(const char *sql)
    {
        KeldoraServer::Database database(s_server->databasePath());
        database.exec(sql);
    }

    static qint64 outboxRowsOf(qint64 messageId)
    {
        KeldoraServer::Database database(s_server->databasePath());
        auto rows = database.prepare("SELECT COUNT(*) FROM outbox WHERE message_id = ?");
        rows.bind(1, messageId);
        rows.step();
        return rows.integer(0);
    }
};

inline const QString tegernsee = QStringLiteral("Anfrage Hochzeit am Tegernsee");
inline const QString strangersMail = QStringLiteral("Anfrage Babyshooting im Oktober");

} // namespace KeldoraTest::MessagesContractTests
