// The messages and drafts handlers of the stand-in against its demo inbox, through the client's generated
// types: every reply has to fit the client's strict decoding.
#include "ContractFixture.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Drafts.h"
#include "KeldoraAPI/Operations/Messages.h"

#include <functional>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

// The demo studio's contacts and projects in seeding order (a project belongs to the contact of its
// number), and the linked wedding workspace's.
constexpr qint64 anna = 1;
// The constants stand in for both contact ids and project ids: sendToProject passes clara as a
// project, sendWhatsApp passes it as a contact. They are literal row numbers, so a change of the
// seeding order moves them to other people without a compile error.
constexpr qint64 sophie = 2;
// Chosen by the WhatsApp test for a send that is answered but cannot be delivered.
constexpr qint64 braun = 3; // no phone
constexpr qint64 clara = 4;
constexpr qint64 lukas = 7;
// From here contact and project numbers part: contact 8 and project 9, so these two cannot stand
// in for each other as the studio's can.
constexpr qint64 weddingsContact = 8;
constexpr qint64 weddingsProject = 9;

using Box = MessagesList::Input::Body::JsonPayload::BoxPayload;
using Channel = MessagesList::Input::Body::JsonPayload::ChannelPayload;
using Item = MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;
using Message = MessagesGet::OutputOk::Body::JsonPayload::ResultPayload;

// Returns one page and ignores the cursor, so counts and searches built on it see at most 500
// messages of the chosen box.
QList<Item> listed(Client &client, MessagesList::Input::Body::JsonPayload filter)
{
    // A limit set by the caller wins: the upload test asks for 1 and gets the newest message
    // alone.
    filter.limit = filter.limit.value_or(500);
    return await(client.messagesList(MessagesList::Input::Body{filter})).ok().body.json().result.items;
}

// The newest message whose subject, or for a WhatsApp text whose preview, is `text`.
qint64 messageId(Client &client, const QString &text)
{
    // Box::all also covers drafts and scheduled mail, which the tests look up here by subject. The
    // comparison is exact, so a reply named "Re: " plus the subject does not hide its original.
    // The preview counts only without a subject, so a mail whose preview happens to read the same
    // is not taken. "Newest" rests on the order in which the server lists.
    for (const Item &item : listed(client, {.box = Box::all}))
        if (item.subject == text || (item.subject.isEmpty() && item.preview == text))
            return item.id;
    // Throwing ends the test at the lookup; a returned 0 would reach the server as an id and show
    // up as some later, less clear failure.
    throw std::runtime_error("no message " + text.toStdString());
}

// Tests read a message back through this after changing it, so they check what the server stored
// and not just what it answered.
Message message(Client &client, qint64 id)
{
    // The inner braces build the JSON payload, the outer ones the body that wraps it; the calls
    // below follow the same pattern.
    return await(client.messagesGet(MessagesGet::Input::Body{{.id = id}})).ok().body.json().result;
}

// Counts the filtered list itself, so it checks the unread filter along with the marks.
qint64 unreadInInbox(Client &client)
{
    return listed(client, {.box = Box::inbox, .unread = true}).size();
}

// A false result says something about the whole box only because listed() asks for far more rows
// than the tests' boxes are expected to hold.
bool contains(const QList<Item> &items, qint64 id)
{
    return std::any_of(items.cbegin(), items.cend(), [id](const Item &item) { return item.id == id; });
}

// A send time as the composer writes it.
QString sendTime(const QDateTime &at)
{
    // Converting to UTC first makes Qt end the text in "Z", as in 2025-01-02T08:30:00Z.
    // Qt::ISODate drops the milliseconds, so a time that went through here can be compared to the
    // second at best.
    return at.toUTC().toString(Qt::ISODate);
}

// The error code of a refused call; a call that was not refused fails the test.
template <class Output>
QString refusal(const Output &output)
{
    // Works for an operation whose generated output has both a badRequest and a notFound case; one
    // lacking either would not compile here. The string returned is the code from the error body,
    // so the callers check the HTTP status and the code together.
    switch (output.currentCase()) {
    case Output::Case::badRequest:
        return output.badRequest().body.json().error.code;
    case Output::Case::notFound:
        return output.notFound().body.json().error.code;
    default:
        // ADD_FAILURE and not FAIL, because FAIL returns without a value and cannot be used in a
        // function that has to return one. The test goes on with an empty code, which then fails
        // the caller's comparison too.
        ADD_FAILURE() << "not refused with 400 or 404";
        return {};
    }
}

// Adds ways around the generated client: plain HTTP sign-in for uploads and downloads, and direct
// access to the server's database. The tests change the seeded data and also assert exact counts,
// such as five unread messages, so each one counts on starting from the freshly seeded state.
class MessagesContract : public ContractFixture {
protected:
    // Signs in anew on each call, apart from the session of any Client, and returns the bearer
    // token that RawClient's upload and get take.
    std::string tokenFor(const QString &email)
    {
        RawClient raw(*s_server);
        return text(raw.signIn(email, *s_server), "accessToken");
    }

    // Runs `sql` on the server's database, as time passing or a changed setting would.
    static void changeDatabase(const char *sql)
    {
        // A second connection to the file the running server uses. The server sees the change with
        // its next request, without a restart.
        KeldoraServer::Database database(s_server->databasePath());
        database.exec(sql);
    }

    // An outbox row marks a message as really handed over for delivery. The tests expect one for a
    // sent message and none for a scheduled or merely logged one; two would mean a double send.
    static qint64 outboxRowsOf(qint64 messageId)
    {
        KeldoraServer::Database database(s_server->databasePath());
        auto rows = database.prepare("SELECT COUNT(*) FROM outbox WHERE message_id = ?");
        // Parameters are numbered from 1, result columns from 0.
        rows.bind(1, messageId);
        // COUNT(*) without GROUP BY yields exactly one row, even for an unknown message, so the
        // result of step() needs no check.
        rows.step();
        return rows.integer(0);
    }
};

// Every operation once, as its caller in the program sends it.
struct OperationCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char *name;
    // Returns void so that ASSERT macros can be used inside; a failed ASSERT leaves just the
    // lambda, and the failure is still recorded for the test.
    std::function<void(Client &)> call;
};

// The fixture is not derived from testing::TestWithParam, so the parameter comes in through
// WithParamInterface beside it.
class EveryOperation : public MessagesContract, public testing::WithParamInterface<OperationCase> {};

// A reply that does not decode, or an ok() on another answer, is expected to surface as an
// exception. Cases that end in a bare .ok() therefore test the shape alone, while the others add
// expectations on the values. Each case is a test of its own, so one failure does not hide the
// rest.
TEST_P(EveryOperation, AnswersInTheClientsShape)
{
    Client client = clientFor(studioAdmin);
    EXPECT_NO_THROW(GetParam().call(client));
}

// An incoming mail from Lukas; a reply to it inherits his address, contact and project.
const QString tegernsee = QStringLiteral("Anfrage Hochzeit am Tegernsee");
// Comes from a sender who is no contact yet and is unread in the seed. The read mark tests and the
// contact creation tests both depend on that.
const QString strangersMail = QStringLiteral("Anfrage Babyshooting im Oktober");

// The lambda at the end takes the suffix from the case, so a test is called
// Demo/EveryOperation.AnswersInTheClientsShape/list instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(
    Demo, EveryOperation,
    testing::Values(
        OperationCase{"list",
                      [](Client &c) {
                          const auto page = await(c.messagesList(MessagesList::Input::Body{{.box = Box::inbox, .limit = 60}}))
                                                .ok().body.json().result;
                          // A full page together with a cursor shows that the inbox holds more
                          // than 60 messages, so the seed has to stay above that number.
                          EXPECT_EQ(page.items.size(), 60);
                          EXPECT_TRUE(page.nextCursor.has_value());
                      }},
        OperationCase{"get",
                      [](Client &c) {
                          // This mail has an attachment, a contact, a project and an HTML body at
                          // once, so one reply takes the decoder through all of these optional
                          // parts.
                          const Message mail = message(c, messageId(c, QStringLiteral("Ablauf am Hochzeitstag")));
                          // Has to be an ASSERT, since first() on an empty list is not allowed.
                          ASSERT_EQ(mail.attachments.size(), 1);
                          EXPECT_EQ(mail.attachments.first().mimeType, QStringLiteral("application/pdf"));
                          EXPECT_EQ(mail.contact->name, QStringLiteral("Anna Keller"));
                          EXPECT_EQ(mail.project->title, QStringLiteral("Hochzeit Anna & Tobias"));
                          EXPECT_TRUE(mail.bodyHtml.has_value());
                      }},
        OperationCase{"whatsappConversations",
                      [](Client &c) {
                          const auto chats = await(c.messagesWhatsappConversations(MessagesWhatsappConversations::Input::Body{}))
                                                 .ok().body.json().result;
                          EXPECT_TRUE(chats.enabled);
                          // One of the four belongs to a number without a contact, so the reply
                          // also covers a conversation whose contactId is missing.
                          EXPECT_EQ(chats.conversations.size(), 4);
                      }},
        OperationCase{"composeOptions",
                      [](Client &c) {
                          const auto options = await(c.messagesComposeOptions(MessagesComposeOptions::Input::Body{}))
                                                   .ok().body.json().result;
                          // True as long as the workspace's settings list a mail account; another
                          // test empties that list and expects false.
                          EXPECT_TRUE(options.smtpConfigured);
                          EXPECT_EQ(options.emailTemplates.size(), 6);
                      }},
        OperationCase{"renderTemplate",
                      [](Client &c) {
                          // Template ids are taken from the server's own list rather than written
                          // down, so this case does not depend on how templates are numbered.
                          const auto options = await(c.messagesComposeOptions(MessagesComposeOptions::Input::Body{})).ok();
                          const qint64 first = options.body.json().result.emailTemplates.first().id;
                          await(c.messagesRenderTemplate(MessagesRenderTemplate::Input::Body{
                                    {.templateId = first, .projectId = anna, .contactId = anna, .forReply = false}}))
                              .ok();
                      }},
        OperationCase{"sendToContact",
                      [](Client &c) {
                          // Without scheduledFor the mail goes out at once, hence "gesendet" and
                          // not "geplant". The empty attachment list is sent explicitly, which
                          // differs from leaving the field out.
                          const auto sent = await(c.messagesSendToContact(MessagesSendToContact::Input::Body{
                              {.contactId = sophie,
                               .subject = QStringLiteral("Deine Bildauswahl"),
                               .bodyHtml = QStringLiteral("<p>Hallo Sophie, hier ist deine Auswahl.</p>"),
                               .attachmentIds = QList<qint64>()}}));
                          EXPECT_EQ(sent.ok().body.json().result.status, QStringLiteral("gesendet"));
                      }},
        OperationCase{"sendToProject",
                      [](Client &c) {
                          // Names a project and no contact, so finding the recipient is left to
                          // the server.
                          const auto sent = await(c.messagesSendToProject(MessagesSendToProject::Input::Body{
                              {.projectId = clara,
                               .subject = QStringLiteral("Drohnenaufnahmen"),
                               .bodyHtml = QStringLiteral("<p>Ja, Drohnenaufnahmen sind möglich.</p>"),
                               .attachmentIds = QList<qint64>()}}));
                          EXPECT_EQ(sent.ok().body.json().result.status, QStringLiteral("gesendet"));
                      }},
        OperationCase{"reply",
                      [](Client &c) {
                          // A reply carries no recipient; the server takes the address from the
                          // original mail.
                          await(c.messagesReply(MessagesReply::Input::Body{
                                    {.id = messageId(c, tegernsee),
                                     .subject = QStringLiteral("Re: ") + tegernsee,
                                     .bodyHtml = QStringLiteral("<p>Sehr gern!</p>"),
                                     .quotedHtml = QStringLiteral("<blockquote>Guten Tag …</blockquote>")}}))
                              .ok();
                      }},
        OperationCase{"forward",
                      [](Client &c) {
                          // Forwards without any text of one's own, so the quote is the whole
                          // content. Unlike a reply, a forward has to bring its address along.
                          await(c.messagesForward(MessagesForward::Input::Body{
                                    {.id = messageId(c, QStringLiteral("Danke für die Teamfotos!")),
                                     .to = QStringLiteral("team@nordlicht.example"),
                                     .subject = QStringLiteral("WG: Danke für die Teamfotos!"),
                                     .bodyHtml = QString(),
                                     .quotedHtml = QStringLiteral("<blockquote>Die Bilder …</blockquote>")}}))
                              .ok();
                      }},
        OperationCase{"sendWhatsApp",
                      [](Client &c) {
                          // A WhatsApp send can be answered with 200 and still have failed, so the
                          // ok flag in the result has to be checked besides the status.
                          const auto sent = await(c.messagesSendWhatsApp(
                              MessagesSendWhatsApp::Input::Body{{.contactId = clara, .text = QStringLiteral("Bis bald!")}}));
                          EXPECT_TRUE(sent.ok().body.json().result.ok);
                      }},
        OperationCase{"setRead",
                      [](Client &c) {
                          await(c.messagesSetRead(MessagesSetRead::Input::Body{{.id = messageId(c, strangersMail), .read = true}}))
                              .ok();
                      }},
        OperationCase{"markAllRead",
                      [](Client &c) {
                          // Naming a channel limits the marking to it; leaving it out marks the
                          // mails as well.
                          await(c.messagesMarkAllRead(MessagesMarkAllRead::Input::Body{
                                    {.channel = MessagesMarkAllRead::Input::Body::JsonPayload::ChannelPayload::whatsapp}}))
                              .ok();
                      }},
        OperationCase{"delete",
                      [](Client &c) {
                          // Deletion takes a list of ids even for a single message, which explains
                          // the extra pair of braces.
                          await(c.messagesDelete(MessagesDelete::Input::Body{
                                    {.ids = {messageId(c, QStringLiteral("Nachfrage zu Ihrem Shooting-Wunsch"))}}}))
                              .ok();
                      }},
        OperationCase{"createContact",
                      [](Client &c) {
                          // Without makeInquiry the sender becomes a contact and no project is
                          // made.
                          const auto made = await(c.messagesCreateContact(
                              MessagesCreateContact::Input::Body{{.id = messageId(c, strangersMail)}}));
                          EXPECT_TRUE(made.ok().body.json().result.ok);
                      }},
        OperationCase{"cancelScheduled",
                      [](Client &c) {
                          await(c.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{
                                    {.id = messageId(c, QStringLiteral("Jahresrückblick und Gutschein"))}}))
                              .ok();
                      }},
        OperationCase{"draftsUpdate",
                      [](Client &c) {
                          // The pre-wrap div is the same wrapper the server puts around a plain
                          // text body, so line breaks typed in the draft stay visible.
                          await(c.draftsUpdate(DraftsUpdate::Input::Body{
                                    {.id = messageId(c, QStringLiteral("Ideen für eure Familienfotos")),
                                     .subject = QStringLiteral("Drei Ideen für eure Familienfotos"),
                                     .html = QStringLiteral("<div style=\"white-space: pre-wrap\">Hallo Familie Braun</div>")}}))
                              .ok();
                      }},
        OperationCase{"draftsSend",
                      [](Client &c) {
                          const auto sent = await(c.draftsSend(DraftsSend::Input::Body{
                              {.id = messageId(c, QStringLiteral("Danke für eure Anfrage, Lukas & Hannah"))}}));
                          EXPECT_EQ(sent.ok().body.json().result.status, QStringLiteral("gesendet"));
                      }},
        OperationCase{"draftsDelete",
                      [](Client &c) {
                          await(c.draftsDelete(DraftsDelete::Input::Body{
                                    {.id = messageId(c, QStringLiteral("Euer Fragebogen zur Hochzeit"))}}))
                              .ok();
                      }}),
    [](const auto &info) { return std::string(info.param.name); });

// Two workspaces share one server here. An id of the other one has to be answered like an id that
// does not exist, with not_found, so the reply does not tell the two apart.
class MessageAccess : public MessagesContract {};

TEST_F(MessageAccess, AnotherWorkspacesIdsAreNotFound)
{
    Client studio = clientFor(studioAdmin);
    Client weddings = clientFor(weddingsOwner);
    // Looked up through its owner's client, which proves that the message exists. A not_found for
    // the studio then comes from the ownership check and not from a wrong id.
    const qint64 foreignMail = messageId(weddings, QStringLiteral("Sitzplan für den Empfang"));
    const qint64 foreignTemplate = await(weddings.messagesComposeOptions(MessagesComposeOptions::Input::Body{}))
                                       .ok().body.json().result.emailTemplates.first().id;
    // Needed by the foreignProject case: with a valid template the project is the one thing left
    // to refuse.
    const qint64 ownTemplate = await(studio.messagesComposeOptions(MessagesComposeOptions::Input::Body{}))
                                   .ok().body.json().result.emailTemplates.first().id;
    // Stands before the foreign id in the deletion below. A server that deleted one id after the
    // other would have removed this mail before it met the foreign one.
    const qint64 ownMail = messageId(studio, tegernsee);

    // Each call has its own output type; refusal() reduces them to a string so that they fit one
    // table. The lambdas capture by reference and run while the ids and clients above are still in
    // scope.
    const std::pair<const char *, std::function<QString()>> calls[] = {
        {"get", [&] { return refusal(await(studio.messagesGet(MessagesGet::Input::Body{{.id = foreignMail}}))); }},
        {"setRead",
         [&] { return refusal(await(studio.messagesSetRead(MessagesSetRead::Input::Body{{.id = foreignMail, .read = true}}))); }},
        {"delete",
         [&] { return refusal(await(studio.messagesDelete(MessagesDelete::Input::Body{{.ids = {ownMail, foreignMail}}}))); }},
        {"cancelScheduled",
         [&] { return refusal(await(studio.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = foreignMail}}))); }},
        {"createContact",
         [&] { return refusal(await(studio.messagesCreateContact(MessagesCreateContact::Input::Body{{.id = foreignMail}}))); }},
        {"reply", [&] { return refusal(await(studio.messagesReply(MessagesReply::Input::Body{{.id = foreignMail}}))); }},
        {"forward",
         [&] {
             // The address is well formed on purpose: a malformed one is refused with bad_request,
             // which would hide the check for the foreign mail.
             return refusal(await(studio.messagesForward(MessagesForward::Input::Body{
                 {.id = foreignMail, .to = QStringLiteral("a@example.org"), .subject = QStringLiteral("WG")}})));
         }},
        {"sendToContact",
         [&] {
             return refusal(await(studio.messagesSendToContact(
                 MessagesSendToContact::Input::Body{{.contactId = weddingsContact, .subject = QStringLiteral("Hallo")}})));
         }},
        {"sendToProject",
         [&] {
             return refusal(await(studio.messagesSendToProject(
                 MessagesSendToProject::Input::Body{{.projectId = weddingsProject, .subject = QStringLiteral("Hallo")}})));
         }},
        {"sendWhatsApp",
         [&] {
             // The text is not blank for the same reason, as blank texts get bad_request.
             return refusal(await(studio.messagesSendWhatsApp(
                 MessagesSendWhatsApp::Input::Body{{.contactId = weddingsContact, .text = QStringLiteral("Hallo")}})));
         }},
        {"foreignTemplate",
         [&] {
             // Project and contact may be left out when rendering, so the foreign template is the
             // sole reason for a refusal.
             return refusal(await(studio.messagesRenderTemplate(MessagesRenderTemplate::Input::Body{{.templateId = foreignTemplate}})));
         }},
        {"foreignProject",
         [&] {
             return refusal(await(studio.messagesRenderTemplate(
                 MessagesRenderTemplate::Input::Body{{.templateId = ownTemplate, .projectId = weddingsProject}})));
         }},
        {"draftsUpdate",
         [&] {
             return refusal(await(studio.draftsUpdate(
                 DraftsUpdate::Input::Body{{.id = foreignMail, .subject = QString(), .html = QString()}})));
         }},
        {"draftsSend", [&] { return refusal(await(studio.draftsSend(DraftsSend::Input::Body{{.id = foreignMail}}))); }},
        {"draftsDelete", [&] { return refusal(await(studio.draftsDelete(DraftsDelete::Input::Body{{.id = foreignMail}}))); }},
    };
    // EXPECT lets the loop go through all cases, and the streamed name tells which of them failed.
    for (const auto &[name, call] : calls)
        EXPECT_EQ(call(), QStringLiteral("not_found")) << name;

    // The refused deletion took nothing, neither here nor there.
    EXPECT_EQ(message(studio, ownMail).subject, tegernsee);
    // Has to be read by the owner, since the studio would get not_found whether the mail is there
    // or not.
    EXPECT_EQ(message(weddings, foreignMail).subject, QStringLiteral("Sitzplan für den Empfang"));
}

// An uploaded file belongs to the uploader's workspace and waits there until a message takes it.
// The order matters: the foreign file is tried first, then the own one is sent, and the same id is
// tried once more when it is already used up.
TEST_F(MessageAccess, UploadsAreSentOnceAndOnlyByTheirWorkspace)
{
    Client studio = clientFor(studioAdmin);
    RawClient raw(*s_server);
    // Uploads the same name and bytes for both accounts, so the workspace is the only difference
    // between the two files.
    const auto uploadAs = [&](const QString &email) {
        const JSONValue id =
            object(raw.upload("/api/anlagen", "Preisliste 2026.pdf", "%PDF-1.4 Preise", tokenFor(email))).value(QStringLiteral("id"));
        // JSON has one number type, so the id is converted back to an integer here.
        return qint64(*id.asNumber());
    };
    const qint64 own = uploadAs(studioAdmin);
    const qint64 foreign = uploadAs(weddingsOwner);
    const auto sendWith = [&](qint64 attachment) {
        return await(studio.messagesSendToContact(MessagesSendToContact::Input::Body{
            {.contactId = anna, .subject = QStringLiteral("Preisliste"), .attachmentIds = QList<qint64>{attachment}}}));
    };

    EXPECT_EQ(refusal(sendWith(foreign)), QStringLiteral("not_found"));
    // The id of the stored message is optional in the reply and is dereferenced because a
    // successful send has to report it.
    const qint64 sent = *sendWith(own).ok().body.json().result.messageId;
    const Message mail = message(studio, sent);
    ASSERT_EQ(mail.attachments.size(), 1);
    EXPECT_EQ(mail.attachments.first().id, own);
    EXPECT_EQ(mail.attachments.first().name, QStringLiteral("Preisliste 2026.pdf"));
    EXPECT_EQ(mail.attachments.first().mimeType, QStringLiteral("application/pdf"));
    // "%PDF-1.4 Preise" has 8 + 1 + 6 = 15 bytes.
    EXPECT_EQ(mail.attachments.first().sizeBytes, 15);
    // With a limit of 1 the sent box returns its newest message, which is the one just sent.
    EXPECT_TRUE(listed(studio, {.box = Box::sent, .limit = 1}).first().hasAttachments);
    // Being attached does not change the id or the content: the file can still be downloaded under
    // the id from the upload.
    EXPECT_EQ(raw.get("/api/anlagen/" + std::to_string(own), tokenFor(studioAdmin))->body, "%PDF-1.4 Preise");
    // A used file is refused with the same code as a foreign one, so one upload can end up in one
    // message only.
    EXPECT_EQ(refusal(sendWith(own)), QStringLiteral("not_found"));
}

class MessageReadMarks : public MessagesContract {};

TEST_F(MessageReadMarks, TheUnreadCountFollowsTheMarks)
{
    // A plain member and not the administrator, which shows that marking messages needs no
    // administrator's rights.
    Client client = clientFor(studioMember);
    const qint64 stranger = messageId(client, strangersMail);
    // The five are two WhatsApp texts and three mails, as the steps below show. An ASSERT, because
    // the later numbers are all counted from here.
    ASSERT_EQ(unreadInInbox(client), 5);

    await(client.messagesSetRead(MessagesSetRead::Input::Body{{.id = stranger, .read = true}})).ok();
    EXPECT_EQ(unreadInInbox(client), 4);
    EXPECT_TRUE(message(client, stranger).read);
    // Restores the starting point, so the next step again begins at five.
    await(client.messagesSetRead(MessagesSetRead::Input::Body{{.id = stranger, .read = false}})).ok();
    EXPECT_EQ(unreadInInbox(client), 5);

    using MarkChannel = MessagesMarkAllRead::Input::Body::JsonPayload::ChannelPayload;
    await(client.messagesMarkAllRead(MessagesMarkAllRead::Input::Body{{.channel = MarkChannel::whatsapp}})).ok();
    // 5 - 2 = 3: the unread mails must survive a marking limited to WhatsApp.
    EXPECT_EQ(unreadInInbox(client), 3);
    EXPECT_TRUE(listed(client, {.channel = Channel::whatsapp, .unread = true}).isEmpty());
    const auto chats = await(client.messagesWhatsappConversations(MessagesWhatsappConversations::Input::Body{}))
                           .ok().body.json().result.conversations;
    // The counters per conversation have to follow the same marks as the message list.
    EXPECT_TRUE(std::all_of(chats.cbegin(), chats.cend(), [](const auto &chat) { return chat.unread == 0; }));

    // No channel means all of them, which takes the remaining three mails to zero.
    await(client.messagesMarkAllRead(MessagesMarkAllRead::Input::Body{})).ok();
    EXPECT_EQ(unreadInInbox(client), 0);
    // Read marks belong to the workspace's messages: the other workspace keeps its unread mail.
    Client weddings = clientFor(weddingsOwner);
    EXPECT_EQ(unreadInInbox(weddings), 1);
}

// A message takes one of three ways here: sent at once ("gesendet", one outbox row), kept for
// later ("geplant", no row until it is due) or merely recorded when there is no mail account
// ("protokolliert", no row). The tests check status and outbox together, because a status alone
// would not show whether something left.
class MessageSending : public MessagesContract {};

TEST_F(MessageSending, AReplyJoinsTheThreadOfItsOriginal)
{
    Client client = clientFor(studioAdmin);
    const qint64 original = messageId(client, tegernsee);
    // No subject is given, so the server has to form it from the original: "Re: " plus its
    // subject.
    const auto replied = await(client.messagesReply(MessagesReply::Input::Body{
        {.id = original,
         .bodyHtml = QStringLiteral("<p>Sehr gern, der 6. Juni ist noch frei.</p>"),
         .quotedHtml = QStringLiteral("<p>Am 1. Mai schrieb Lukas:</p><blockquote>Guten Tag</blockquote>")}}));
    const auto result = replied.ok().body.json().result;
    EXPECT_EQ(result.status, QStringLiteral("gesendet"));

    const Message reply = message(client, *result.messageId);
    // The reply's own data is checked from here on; address, contact and project were not in the
    // request and must come from the original.
    EXPECT_EQ(reply.direction, Message::DirectionPayload::ausgehend);
    EXPECT_EQ(reply.status, Message::StatusPayload::gesendet);
    EXPECT_EQ(reply.subject, QStringLiteral("Re: ") + tegernsee);
    EXPECT_EQ(reply.toEmail, QStringLiteral("lukas.richter@example.org"));
    EXPECT_EQ(reply.contactId, lukas);
    EXPECT_EQ(reply.projectId, lukas);
    EXPECT_TRUE(reply.sentAt.has_value());
    // The stored HTML is the typed text followed by the quote. Checking the start and the end
    // leaves open what the server puts between them.
    EXPECT_TRUE(reply.bodyHtml->startsWith(QStringLiteral("<p>Sehr gern")));
    EXPECT_TRUE(reply.bodyHtml->endsWith(QStringLiteral("<blockquote>Guten Tag</blockquote>")));
    // The plain text is derived from the HTML: tags are dropped and each of the three blocks gets
    // a line of its own.
    EXPECT_EQ(reply.body, QStringLiteral("Sehr gern, der 6. Juni ist noch frei.\nAm 1. Mai schrieb Lukas:\nGuten Tag"));
    EXPECT_EQ(listed(client, {.box = Box::sent, .projectId = lukas}).first().id, reply.id);
    EXPECT_EQ(outboxRowsOf(reply.id), 1);
    {
        // The link to the original is checked in the table itself. The block ends the test's own
        // connection before the next request writes to the database.
        KeldoraServer::Database database(s_server->databasePath());
        auto thread = database.prepare("SELECT reply_to_id FROM messages WHERE id = ?");
        thread.bind(1, reply.id);
        ASSERT_TRUE(thread.step());
        EXPECT_EQ(thread.integer(0), original);
    }

    // A sent mail is answered to its recipient; a WhatsApp text has no address to answer by mail.
    const auto again = await(client.messagesReply(MessagesReply::Input::Body{{.id = reply.id, .body = QStringLiteral("Nachtrag")}}));
    // The reply was written by the studio, so answering its sender would send the mail back to the
    // studio; for outgoing mail the recipient counts instead.
    EXPECT_EQ(message(client, *again.ok().body.json().result.messageId).toEmail, QStringLiteral("lukas.richter@example.org"));
    // A WhatsApp text has no subject, so messageId() finds it by its preview.
    const qint64 whatsapp = messageId(client, QStringLiteral("Ich komme dann um 10 Uhr ins Studio 👍"));
    EXPECT_EQ(refusal(await(client.messagesReply(MessagesReply::Input::Body{{.id = whatsapp}}))), QStringLiteral("bad_request"));
}

TEST_F(MessageSending, AForwardGoesToTheTypedAddressWithTheAttachments)
{
    Client client = clientFor(studioAdmin);
    // Looks the mail up by its exact subject on each call, so a forwarded copy named "WG: …" is
    // never picked up as the original.
    const auto forward = [&](const QString &to) {
        return await(client.messagesForward(MessagesForward::Input::Body{
            {.id = messageId(client, QStringLiteral("Ablauf am Hochzeitstag")),
             .to = to,
             .subject = QStringLiteral("WG: Ablauf am Hochzeitstag"),
             .bodyHtml = QStringLiteral("<p>Zur Info für die zweite Fotografin.</p>")}}));
    };
    // Text that is no address is refused before anything is sent.
    EXPECT_EQ(refusal(forward(QStringLiteral("zweite Fotografin"))), QStringLiteral("bad_request"));
    // The spaces around the address are intended: the server has to trim them, as the next check
    // shows.
    const Message sent = message(client, *forward(QStringLiteral(" kim@example.org ")).ok().body.json().result.messageId);
    EXPECT_EQ(sent.toEmail, QStringLiteral("kim@example.org"));
    EXPECT_EQ(sent.projectId, anna);
    // The forward stays with the original's project but not with its contact, since the typed
    // address is not Anna's.
    EXPECT_FALSE(sent.contactId.has_value());
    ASSERT_EQ(sent.attachments.size(), 1);
    // The request names no attachments; the server carries over those of the original.
    EXPECT_EQ(sent.attachments.first().name, QStringLiteral("Ablaufplan Hochzeit.pdf"));
}

TEST_F(MessageSending, AScheduledMailGoesOutOnceItsTimeHasCome)
{
    Client client = clientFor(studioAdmin);
    const auto schedule = [&](const QString &subject, const QString &at) {
        return await(client.messagesSendToContact(MessagesSendToContact::Input::Body{
            {.contactId = clara, .subject = subject, .bodyHtml = QStringLiteral("<p>Bis bald!</p>"), .scheduledFor = at}}));
    };
    // A time that cannot be read must be refused. Treating it as missing would send the mail at
    // once.
    EXPECT_EQ(refusal(schedule(QStringLiteral("Ohne Zeit"), QStringLiteral("morgen früh"))), QStringLiteral("bad_request"));

    // Read from the clock once, so the request and the later comparison use the same moment.
    const QDateTime tomorrow = QDateTime::currentDateTimeUtc().addDays(1);
    const auto scheduled = schedule(QStringLiteral("Packliste für Samstag"), sendTime(tomorrow)).ok().body.json().result;
    EXPECT_EQ(scheduled.status, QStringLiteral("geplant"));
    const qint64 id = *scheduled.messageId;
    const Message waiting = message(client, id);
    EXPECT_EQ(waiting.status, Message::StatusPayload::geplant);
    // Compared in whole seconds because sendTime() dropped the milliseconds.
    EXPECT_EQ(waiting.scheduledFor->toSecsSinceEpoch(), tomorrow.toSecsSinceEpoch());
    EXPECT_TRUE(contains(listed(client, {.box = Box::scheduled}), id));
    EXPECT_EQ(outboxRowsOf(id), 0);

    // Its time comes: the next read of the inbox sends it.
    changeDatabase("UPDATE messages SET scheduled_for = '2025-01-02T08:30:00.000Z' WHERE subject = 'Packliste für Samstag'");
    // This listing is what sends the due mail, so it has to come before the checks below. The mail
    // must already be missing from the very answer that triggered the sending.
    EXPECT_FALSE(contains(listed(client, {.box = Box::scheduled}), id));
    const Message gone = message(client, id);
    EXPECT_EQ(gone.status, Message::StatusPayload::gesendet);
    EXPECT_FALSE(gone.scheduledFor.has_value());
    // The sending time is the planned one, 2025-01-02 08:30 UTC from the UPDATE above, and not the
    // moment at which the server got round to it.
    EXPECT_EQ(gone.sentAt, QDateTime(QDate(2025, 1, 2), QTime(8, 30), Qt::UTC));
    EXPECT_TRUE(contains(listed(client, {.box = Box::sent}), id));
    // Still a single row although the message and its box have been read again since: a due mail
    // goes out once.
    EXPECT_EQ(outboxRowsOf(id), 1);
    EXPECT_EQ(refusal(await(client.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = id}}))),
              QStringLiteral("bad_request"));

    // A cancelled send stays as a draft.
    const qint64 later = *schedule(QStringLiteral("Später"), sendTime(tomorrow)).ok().body.json().result.messageId;
    await(client.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = later}})).ok();
    EXPECT_EQ(message(client, later).status, Message::StatusPayload::entwurf);
    EXPECT_TRUE(contains(listed(client, {.box = Box::drafts}), later));
    // The message still exists but is a draft now, so the second cancellation gets bad_request and
    // not not_found.
    EXPECT_EQ(refusal(await(client.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = later}}))),
              QStringLiteral("bad_request"));
}

TEST_F(MessageSending, WithoutAnOutgoingMailBoxMailIsOnlyLogged)
{
    Client client = clientFor(studioAdmin);
    const auto send = [&] {
        return await(client.messagesSendToProject(MessagesSendToProject::Input::Body{
            {.projectId = anna, .subject = QStringLiteral("Kurze Frage"), .body = QStringLiteral("Passt 11 Uhr?")}}));
    };
    // json('[]') makes SQLite store an empty array; a plain '[]' would be stored as a string.
    // Tenant 1 is the studio, and the change has to come before the send.
    changeDatabase("UPDATE tenant_settings SET document = json_set(document, '$.emailAccounts', json('[]')) WHERE tenant_id = 1");
    const auto logged = send().ok().body.json().result;
    // A missing mail account is no error: the call succeeds and the status tells that the mail was
    // just recorded.
    EXPECT_EQ(logged.status, QStringLiteral("protokolliert"));
    const Message mail = message(client, *logged.messageId);
    EXPECT_EQ(mail.status, Message::StatusPayload::protokolliert);
    EXPECT_FALSE(mail.sentAt.has_value());
    // A plain body is stored as HTML too, wrapped so that its line breaks are kept.
    EXPECT_EQ(mail.bodyHtml, QStringLiteral("<div style=\"white-space: pre-wrap\">Passt 11 Uhr?</div>"));
    EXPECT_EQ(outboxRowsOf(mail.id), 0);
    EXPECT_FALSE(await(client.messagesComposeOptions(MessagesComposeOptions::Input::Body{})).ok().body.json().result.smtpConfigured);
}

TEST_F(MessageSending, WhatsAppFollowsTheWorkspacesSetup)
{
    Client client = clientFor(studioAdmin);
    const auto send = [&](qint64 contact, const QString &text) {
        return await(client.messagesSendWhatsApp(MessagesSendWhatsApp::Input::Body{{.contactId = contact, .text = text}}));
    };
    // A text of nothing but white space is a faulty request and gets 400. A contact without a
    // phone, just below, is a valid request that cannot be carried out: 200 with ok set to false
    // and an error text.
    EXPECT_EQ(refusal(send(clara, QStringLiteral("  \n"))), QStringLiteral("bad_request"));
    const auto noPhone = send(braun, QStringLiteral("Hallo!")).ok().body.json().result;
    EXPECT_FALSE(noPhone.ok);
    EXPECT_TRUE(noPhone.error.has_value());

    EXPECT_TRUE(send(clara, QStringLiteral(" Drohne ist dabei! ")).ok().body.json().result.ok);
    const auto chats = await(client.messagesWhatsappConversations(MessagesWhatsappConversations::Input::Body{}))
                           .ok().body.json().result.conversations;
    ASSERT_FALSE(chats.isEmpty());
    // Conversations are listed with the latest activity first, so the one just written to comes
    // out on top.
    const auto &newest = chats.first();
    EXPECT_EQ(newest.contactId, clara);
    // The send named a contact only; the conversation still shows the contact's project.
    EXPECT_EQ(newest.projectId, clara);
    // Sent with spaces around it and stored without them.
    EXPECT_EQ(newest.last, QStringLiteral("Drohne ist dabei!"));
    // This unread text was there before. Sending neither adds to the count nor marks the other
    // side's texts as read.
    EXPECT_EQ(newest.unread, 1);
    // Inside a conversation the order is the reverse of the list's: oldest first, so the new text
    // is the last one.
    EXPECT_EQ(newest.messages.last().direction,
              MessagesWhatsappConversations::OutputOk::Body::JsonPayload::ResultPayload::ConversationsPayloadPayload::
                  MessagesPayloadPayload::DirectionPayload::ausgehend);
    const auto stranger = std::find_if(chats.cbegin(), chats.cend(), [](const auto &chat) { return !chat.contactId; });
    // Guards the dereference below, which is not allowed on the end iterator.
    ASSERT_NE(stranger, chats.cend());
    EXPECT_EQ(stranger->phone, QStringLiteral("+49 157 9988776"));
    // WhatsApp texts pass through the same outbox as mail.
    EXPECT_EQ(outboxRowsOf(newest.messages.last().id), 1);

    // json('false') stores a JSON boolean; the bare text 'false' would become a string.
    changeDatabase("UPDATE tenant_settings SET document = json_set(document, '$.whatsapp.enabled', json('false')) WHERE tenant_id = 1");
    const auto refused = send(clara, QStringLiteral("Noch da?")).ok().body.json().result;
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.has_value());
    // The switch shows up in both replies the client reads, the conversation list and the compose
    // options.
    EXPECT_FALSE(await(client.messagesWhatsappConversations(MessagesWhatsappConversations::Input::Body{})).ok().body.json().result.enabled);
    EXPECT_FALSE(await(client.messagesComposeOptions(MessagesComposeOptions::Input::Body{})).ok().body.json().result.whatsappEnabled);
}

class MessageCompose : public MessagesContract {};

TEST_F(MessageCompose, TemplatesAreRenderedWithTheProjectsValues)
{
    Client client = clientFor(studioAdmin);
    const auto templates = await(client.messagesComposeOptions(MessagesComposeOptions::Input::Body{}))
                               .ok().body.json().result.emailTemplates;
    // The expected texts below belong to this template, so a different first one has to stop the
    // test here.
    ASSERT_EQ(templates.first().name, QStringLiteral("Antwort auf Anfrage"));
    // The request comes in by value and gets its template id here, so the calls name just what
    // they vary.
    const auto render = [&](MessagesRenderTemplate::Input::Body::JsonPayload request) {
        request.templateId = templates.first().id;
        return await(client.messagesRenderTemplate(MessagesRenderTemplate::Input::Body{request})).ok().body.json().result;
    };

    const auto forAnna = render({.projectId = anna, .forReply = false});
    EXPECT_EQ(forAnna.subject, QStringLiteral("Deine Anfrage bei Studio Lichtblick"));
    // The "&" of the project title is escaped when it is put into the HTML, while the plain text
    // below has it bare.
    EXPECT_EQ(forAnna.bodyHtml,
              QStringLiteral("<p>Hallo Anna,</p><p>vielen Dank für deine Anfrage für <strong>Hochzeit Anna &amp; Tobias"
                             "</strong>! Am 16.08.2025 in Schloss Elmau habe ich noch Zeit.</p><p>Liebe Grüße<br>Jonas "
                             "Becker</p>"));
    // Both the end of a paragraph and a <br> turn into a line break in the plain text.
    EXPECT_EQ(forAnna.body, QStringLiteral("Hallo Anna,\nvielen Dank für deine Anfrage für Hochzeit Anna & Tobias! Am "
                                           "16.08.2025 in Schloss Elmau habe ich noch Zeit.\nLiebe Grüße\nJonas Becker"));
    // A contact given explicitly wins over the project's own: the project is Anna's, the greeting
    // is for Sophie.
    EXPECT_TRUE(render({.projectId = anna, .contactId = sophie}).bodyHtml.startsWith(QStringLiteral("<p>Hallo Sophie,")));
    // For a reply the template gives no subject, which leaves the "Re: …" of the thread in place.
    EXPECT_TRUE(render({.projectId = anna, .forReply = true}).subject.isEmpty());
    // Without a project or contact the placeholders are replaced by nothing instead of staying
    // visible, hence the empty <strong>.
    EXPECT_TRUE(render({}).bodyHtml.contains(QStringLiteral("Anfrage für <strong></strong>!")));
}

TEST_F(MessageCompose, SendersBecomeContactsAndInquiries)
{
    Client client = clientFor(studioAdmin);
    const qint64 mail = messageId(client, strangersMail);
    // makeInquiry asks for a project besides the contact, and the reply then carries its id.
    const auto made = await(client.messagesCreateContact(MessagesCreateContact::Input::Body{{.id = mail, .makeInquiry = true}}))
                          .ok().body.json().result;
    EXPECT_TRUE(made.ok);
    // An ASSERT because the id is dereferenced below.
    ASSERT_TRUE(made.projectId.has_value());
    const Message linked = message(client, mail);
    EXPECT_EQ(linked.contact->name, QStringLiteral("Katrin Vogel"));
    EXPECT_EQ(linked.contact->email, QStringLiteral("katrin.vogel@example.net"));
    EXPECT_EQ(linked.project->id, *made.projectId);
    // The title is "Anfrage " plus the sender's name.
    EXPECT_EQ(linked.project->title, QStringLiteral("Anfrage Katrin Vogel"));

    // The sender is a contact now: asking again makes no second one.
    const auto again = await(client.messagesCreateContact(MessagesCreateContact::Input::Body{{.id = mail}})).ok().body.json().result;
    // No inquiry was asked for this time, so no project is reported; the mail keeps the contact it
    // already has.
    EXPECT_FALSE(again.projectId.has_value());
    EXPECT_EQ(message(client, mail).contactId, linked.contactId);

    // Found by its preview. The sender of a WhatsApp text is known by number, so the new contact
    // gets a phone where the mail's sender got an address.
    const qint64 texted = messageId(client, QStringLiteral("Hallo, sind Sie im Mai noch frei für ein Paarshooting an der Elbe?"));
    await(client.messagesCreateContact(MessagesCreateContact::Input::Body{{.id = texted}})).ok();
    EXPECT_EQ(message(client, texted).contact->phone, QStringLiteral("+49 157 9988776"));

    const qint64 outgoing = messageId(client, QStringLiteral("Angebot Porträtshooting"));
    // The studio wrote this one itself, so there is no outside sender to turn into a contact.
    EXPECT_EQ(refusal(await(client.messagesCreateContact(MessagesCreateContact::Input::Body{{.id = outgoing}}))),
              QStringLiteral("bad_request"));
}

TEST_F(MessageCompose, DraftsAreEditedSentAndDiscarded)
{
    Client client = clientFor(studioAdmin);
    // The id is taken before the update, which changes the subject the lookup goes by.
    const qint64 draft = messageId(client, QStringLiteral("Ideen für eure Familienfotos"));
    await(client.draftsUpdate(DraftsUpdate::Input::Body{
              {.id = draft, .subject = QStringLiteral("Drei Ideen"), .html = QStringLiteral("<p>Hallo &amp; willkommen</p>")}}))
        .ok();
    const Message edited = message(client, draft);
    EXPECT_EQ(edited.subject, QStringLiteral("Drei Ideen"));
    EXPECT_EQ(edited.bodyHtml, QStringLiteral("<p>Hallo &amp; willkommen</p>"));
    // An edit renews the plain text along with the HTML: "&amp;" comes out as "&".
    EXPECT_EQ(edited.body, QStringLiteral("Hallo & willkommen"));

    const auto sent = await(client.draftsSend(DraftsSend::Input::Body{{.id = draft}})).ok().body.json().result;
    // Sending turns the draft itself into the sent message under the same id, so it leaves the
    // drafts box and no copy stays behind.
    EXPECT_EQ(sent.messageId, draft);
    EXPECT_EQ(sent.status, QStringLiteral("gesendet"));
    // The request names no recipient; the address was stored with the draft.
    EXPECT_EQ(message(client, draft).toEmail, QStringLiteral("braun@example.org"));
    EXPECT_FALSE(contains(listed(client, {.box = Box::drafts}), draft));
    EXPECT_TRUE(contains(listed(client, {.box = Box::sent}), draft));
    EXPECT_EQ(outboxRowsOf(draft), 1);

    // Only drafts are drafts.
    EXPECT_EQ(refusal(await(client.draftsSend(DraftsSend::Input::Body{{.id = draft}}))), QStringLiteral("bad_request"));
    // The message exists but is already sent, so the answer is bad_request. A discarded draft,
    // below, is gone for good and gives not_found.
    EXPECT_EQ(refusal(await(client.draftsDelete(DraftsDelete::Input::Body{{.id = draft}}))), QStringLiteral("bad_request"));

    const qint64 discarded = messageId(client, QStringLiteral("Euer Fragebogen zur Hochzeit"));
    await(client.draftsDelete(DraftsDelete::Input::Body{{.id = discarded}})).ok();
    EXPECT_EQ(refusal(await(client.messagesGet(MessagesGet::Input::Body{{.id = discarded}}))), QStringLiteral("not_found"));
}

} // namespace
