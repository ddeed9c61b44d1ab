// Replies, forwards, scheduled mails and WhatsApp texts, and what reaches the outbox.
#include "MessagesContract.h"
#include "Support/FixedClock.h"
#include "WireCheck/WireCheck.h"

#include "Handlers/Rows.h"

#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

namespace KeldoraTest::MessagesContractTests {
namespace {

class MessageSending : public MessagesContract {};

TEST_F(MessageSending, AReplyJoinsTheThreadOfItsOriginal)
{
    Client client = clientFor(studioAdmin);
    const qint64 original = messageId(client, tegernsee);
    const auto replied = await(client.messagesReply(MessagesReply::Input::Body{
        {.id = original,
         .bodyHtml = QStringLiteral("<p>Sehr gern, der 6. Juni ist noch frei.</p>"),
         .quotedHtml = QStringLiteral("<p>Am 1. Mai schrieb Lukas:</p><blockquote>Guten Tag</blockquote>")}}));
    const auto result = replied.ok().body.json().result;
    EXPECT_EQ(result.status, QStringLiteral("gesendet"));

    const Message reply = message(client, *result.messageId);
    EXPECT_EQ(reply.direction, Message::DirectionPayload::ausgehend);
    EXPECT_EQ(reply.status, Message::StatusPayload::gesendet);
    EXPECT_EQ(reply.subject, QStringLiteral("Re: ") + tegernsee);
    EXPECT_EQ(reply.toEmail, QStringLiteral("lukas.richter@example.org"));
    EXPECT_EQ(reply.contactId, lukas);
    EXPECT_EQ(reply.projectId, lukas);
    EXPECT_TRUE(reply.sentAt.has_value());
    EXPECT_TRUE(reply.bodyHtml->startsWith(QStringLiteral("<p>Sehr gern")));
    EXPECT_TRUE(reply.bodyHtml->endsWith(QStringLiteral("<blockquote>Guten Tag</blockquote>")));
    EXPECT_EQ(reply.body, QStringLiteral("Sehr gern, der 6. Juni ist noch frei.\nAm 1. Mai schrieb Lukas:\nGuten Tag"));
    EXPECT_EQ(listed(client, {.box = Box::sent, .projectId = lukas}).first().id, reply.id);
    EXPECT_EQ(outboxRowsOf(reply.id), 1);
    {
        KeldoraServer::Database database(s_server->databasePath());
        auto thread = database.prepare("SELECT reply_to_id FROM messages WHERE id = ?");
        thread.bind(1, reply.id);
        ASSERT_TRUE(thread.step());
        EXPECT_EQ(thread.integer(0), original);
    }

    // A sent mail is answered to its recipient; a WhatsApp text has no address to answer by mail.
    const auto again =
        await(client.messagesReply(MessagesReply::Input::Body{{.id = reply.id, .body = QStringLiteral("Nachtrag")}}));
    EXPECT_EQ(message(client, *again.ok().body.json().result.messageId).toEmail,
              QStringLiteral("lukas.richter@example.org"));
    const qint64 whatsapp = messageId(client, QStringLiteral("Ich komme dann um 10 Uhr ins Studio 👍"));
    EXPECT_EQ(refusal(await(client.messagesReply(MessagesReply::Input::Body{{.id = whatsapp}}))),
              QStringLiteral("bad_request"));
}

TEST_F(MessageSending, AForwardGoesToTheTypedAddressWithTheAttachments)
{
    Client client = clientFor(studioAdmin);
    const auto forward = [&](const QString &to) {
        return await(client.messagesForward(
            MessagesForward::Input::Body{{.id = messageId(client, QStringLiteral("Ablauf am Hochzeitstag")),
                                          .to = to,
                                          .subject = QStringLiteral("WG: Ablauf am Hochzeitstag"),
                                          .bodyHtml = QStringLiteral("<p>Zur Info für die zweite Fotografin.</p>")}}));
    };
    EXPECT_EQ(refusal(forward(QStringLiteral("zweite Fotografin"))), QStringLiteral("bad_request"));
    const Message sent =
        message(client, *forward(QStringLiteral(" kim@example.org ")).ok().body.json().result.messageId);
    EXPECT_EQ(sent.toEmail, QStringLiteral("kim@example.org"));
    EXPECT_EQ(sent.projectId, anna);
    EXPECT_FALSE(sent.contactId.has_value());
    ASSERT_EQ(sent.attachments.size(), 1);
    EXPECT_EQ(sent.attachments.first().name, QStringLiteral("Ablaufplan Hochzeit.pdf"));
}

// Nothing a request sends adds a header of its own: a line break in an address, the subject or a copy
// is refused, as is a copy that is no address, and nothing reaches the outbox.
TEST_F(MessageSending, NoLineBreakReachesAMailsHead)
{
    const KeldoraTest::WireCheck::RequestsPastBounds onPurpose;
    Client client = clientFor(studioAdmin);
    const auto outboxRows = [&] {
        KeldoraServer::Database database(s_server->databasePath());
        auto rows = database.prepare("SELECT COUNT(*) FROM outbox");
        rows.step();
        return rows.integer(0);
    };
    const qint64 before = outboxRows();
    const qint64 original = messageId(client, QStringLiteral("Ablauf am Hochzeitstag"));
    const auto forward = [&](const QString &to, const QString &subject) {
        return await(client.messagesForward(MessagesForward::Input::Body{
            {.id = original, .to = to, .subject = subject, .bodyHtml = QStringLiteral("<p>Zur Info.</p>")}}));
    };
    // The request itself is refused for the field, before the delivery's own check of the head (which
    // a mail the stand-in composes meets on its own) would answer in its words.
    const auto refusedFor = [](const MessagesForward::Output &output) {
        return output.currentCase() == MessagesForward::Output::Case::badRequest
            ? output.badRequest().body.json().error.message
            : QStringLiteral("not refused");
    };
    EXPECT_EQ(refusedFor(forward(QStringLiteral("kim@example.org\r\nBcc: fremd@example.org"), QStringLiteral("WG"))),
              u"Das Feld „to“ darf keinen Zeilenumbruch enthalten.");
    const auto brokenSubject =
        forward(QStringLiteral("kim@example.org"), QStringLiteral("WG\r\nBcc: fremd@example.org"));
    EXPECT_EQ(refusal(brokenSubject), QStringLiteral("validation"));
    EXPECT_EQ(refusedFor(brokenSubject), u"Das Feld „subject“ darf keinen Zeilenumbruch enthalten.");
    const qint64 contact =
        run(client.projectsGet(ProjectsGet::Input::Body{{.id = anna}})).ok().body.json().result.project.contact.id;
    const auto toContact = [&](const QString &cc) {
        return await(client.messagesSendToContact(MessagesSendToContact::Input::Body{
            {.contactId = contact, .cc = cc, .subject = QStringLiteral("Hallo"), .body = QStringLiteral("Text")}}));
    };
    EXPECT_EQ(refusal(toContact(QStringLiteral("kim@example.org\nBcc: fremd@example.org"))),
              QStringLiteral("validation"));
    EXPECT_EQ(refusal(toContact(QStringLiteral("kim@example.org, keine-adresse"))), QStringLiteral("validation"));
    EXPECT_EQ(outboxRows(), before);
    EXPECT_EQ(toContact(QStringLiteral("kim@example.org; tom@example.org")).currentCase(),
              MessagesSendToContact::Output::Case::ok);
}

TEST_F(MessageSending, AScheduledMailGoesOutOnceItsTimeHasCome)
{
    Client client = clientFor(studioAdmin);
    const auto schedule = [&](const QString &subject, const QString &at) {
        return await(client.messagesSendToContact(
            MessagesSendToContact::Input::Body{{.contactId = clara,
                                                .subject = subject,
                                                .bodyHtml = QStringLiteral("<p>Bis bald!</p>"),
                                                .scheduledFor = at}}));
    };
    EXPECT_EQ(refusal(schedule(QStringLiteral("Ohne Zeit"), QStringLiteral("morgen früh"))),
              QStringLiteral("bad_request"));

    const QDateTime tomorrow = QDateTime::currentDateTimeUtc().addDays(1);
    const auto scheduled =
        schedule(QStringLiteral("Packliste für Samstag"), sendTime(tomorrow)).ok().body.json().result;
    EXPECT_EQ(scheduled.status, QStringLiteral("geplant"));
    const qint64 id = *scheduled.messageId;
    const Message waiting = message(client, id);
    EXPECT_EQ(waiting.status, Message::StatusPayload::geplant);
    EXPECT_EQ(waiting.scheduledFor->toSecsSinceEpoch(), tomorrow.toSecsSinceEpoch());
    EXPECT_TRUE(contains(listed(client, {.box = Box::scheduled}), id));
    EXPECT_EQ(outboxRowsOf(id), 0);

    // Its time comes: the server sends it by its own clock, as it starts and then every minute; the
    // reads before that leave it waiting.
    changeDatabase(
        "UPDATE messages SET scheduled_for = '2025-01-02T08:30:00.000Z' WHERE subject = 'Packliste für Samstag'");
    EXPECT_EQ(message(client, id).status, Message::StatusPayload::geplant);
    s_server->restart();
    EXPECT_FALSE(contains(listed(client, {.box = Box::scheduled}), id));
    const Message gone = message(client, id);
    EXPECT_EQ(gone.status, Message::StatusPayload::gesendet);
    EXPECT_FALSE(gone.scheduledFor.has_value());
    EXPECT_EQ(gone.sentAt, QDateTime(QDate(2025, 1, 2), QTime(8, 30), Qt::UTC));
    EXPECT_TRUE(contains(listed(client, {.box = Box::sent}), id));
    EXPECT_EQ(outboxRowsOf(id), 1);
    EXPECT_EQ(refusal(await(client.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = id}}))),
              QStringLiteral("bad_request"));

    // A cancelled send stays as a draft.
    const qint64 later = *schedule(QStringLiteral("Später"), sendTime(tomorrow)).ok().body.json().result.messageId;
    await(client.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = later}})).ok();
    EXPECT_EQ(message(client, later).status, Message::StatusPayload::entwurf);
    EXPECT_TRUE(contains(listed(client, {.box = Box::drafts}), later));
    EXPECT_EQ(refusal(await(client.messagesCancelScheduled(MessagesCancelScheduled::Input::Body{{.id = later}}))),
              QStringLiteral("bad_request"));
}

// A scheduled mail goes out as the server starts at its send time or after it, to the millisecond; one
// due a millisecond later waits. The server starts on a standing clock, so that its time is one instant.
TEST_F(MessageSending, AScheduledMailGoesOutFromItsSendTimeOn)
{
    const struct {
        const char *subject;
        qint64 msecsAfterTheStart; // of its send time
        bool goesOut;
    } rows[] = {{"Eine Millisekunde vor dem Start fällig", -1, true},
                {"Genau zum Start fällig", 0, true},
                {"Eine Millisekunde nach dem Start fällig", 1, false}};
    Client client = clientFor(studioAdmin);
    const QDateTime serverStart = QDateTime::currentDateTimeUtc();
    QList<qint64> mails;
    for (const auto &row : rows) {
        const qint64 id = *await(client.messagesSendToContact(MessagesSendToContact::Input::Body{
                                     {.contactId = clara,
                                      .subject = QString::fromUtf8(row.subject),
                                      .bodyHtml = QStringLiteral("<p>Bis bald!</p>"),
                                      .scheduledFor = sendTime(serverStart.addDays(1))}}))
                               .ok()
                               .body.json()
                               .result.messageId;
        KeldoraServer::Database database(s_server->databasePath());
        database.prepare("UPDATE messages SET scheduled_for = ? WHERE id = ?")
            .bind(1, KeldoraServer::storedInstant(serverStart.addMSecs(row.msecsAfterTheStart)))
            .bind(2, id)
            .run();
        mails.append(id);
    }
    {
        const FixedClock standing(serverStart, FixedClock::Hands::standStill);
        s_server->restart();
    }
    for (qsizetype i = 0; i < mails.size(); ++i) {
        SCOPED_TRACE(rows[i].subject);
        EXPECT_EQ(message(client, mails[i]).status,
                  rows[i].goesOut ? Message::StatusPayload::gesendet : Message::StatusPayload::geplant);
        EXPECT_EQ(outboxRowsOf(mails[i]), rows[i].goesOut ? 1 : 0);
    }
}

TEST_F(MessageSending, WithoutAnOutgoingMailBoxMailIsOnlyLogged)
{
    Client client = clientFor(studioAdmin);
    const auto send = [&] {
        return await(client.messagesSendToProject(MessagesSendToProject::Input::Body{
            {.projectId = anna, .subject = QStringLiteral("Kurze Frage"), .body = QStringLiteral("Passt 11 Uhr?")}}));
    };
    changeDatabase(
        "UPDATE tenant_settings SET document = json_set(document, '$.emailAccounts', json('[]')) WHERE tenant_id = 1");
    const auto logged = send().ok().body.json().result;
    EXPECT_EQ(logged.status, QStringLiteral("protokolliert"));
    const Message mail = message(client, *logged.messageId);
    EXPECT_EQ(mail.status, Message::StatusPayload::protokolliert);
    EXPECT_FALSE(mail.sentAt.has_value());
    EXPECT_EQ(mail.bodyHtml, QStringLiteral("<div style=\"white-space: pre-wrap\">Passt 11 Uhr?</div>"));
    EXPECT_EQ(outboxRowsOf(mail.id), 0);
    EXPECT_FALSE(await(client.messagesComposeOptions(MessagesComposeOptions::Input::Body{}))
                     .ok()
                     .body.json()
                     .result.smtpConfigured);
}

TEST_F(MessageSending, WhatsAppFollowsTheWorkspacesSetup)
{
    Client client = clientFor(studioAdmin);
    const auto send = [&](qint64 contact, const QString &text) {
        return await(
            client.messagesSendWhatsApp(MessagesSendWhatsApp::Input::Body{{.contactId = contact, .text = text}}));
    };
    EXPECT_EQ(refusal(send(clara, QStringLiteral("  \n"))), QStringLiteral("bad_request"));
    const auto noPhone = send(braun, QStringLiteral("Hallo!")).ok().body.json().result;
    EXPECT_FALSE(noPhone.ok);
    EXPECT_TRUE(noPhone.error.has_value());

    EXPECT_TRUE(send(clara, QStringLiteral(" Drohne ist dabei! ")).ok().body.json().result.ok);
    const auto chats = await(client.messagesWhatsappConversations(MessagesWhatsappConversations::Input::Body{}))
                           .ok()
                           .body.json()
                           .result.conversations;
    ASSERT_FALSE(chats.isEmpty());
    const auto &newest = chats.first();
    EXPECT_EQ(newest.contactId, clara);
    EXPECT_EQ(newest.projectId, clara);
    EXPECT_EQ(newest.last, QStringLiteral("Drohne ist dabei!"));
    EXPECT_EQ(newest.unread, 1);
    EXPECT_EQ(newest.messages.last().direction,
              MessagesWhatsappConversations::OutputOk::Body::JsonPayload::ResultPayload::ConversationsPayloadPayload::
                  MessagesPayloadPayload::DirectionPayload::ausgehend);
    const auto stranger = std::find_if(chats.cbegin(), chats.cend(), [](const auto &chat) { return !chat.contactId; });
    ASSERT_NE(stranger, chats.cend());
    EXPECT_EQ(stranger->phone, QStringLiteral("+49 157 9988776"));
    EXPECT_EQ(outboxRowsOf(newest.messages.last().id), 1);

    changeDatabase("UPDATE tenant_settings SET document = json_set(document, '$.whatsapp.enabled', json('false')) "
                   "WHERE tenant_id = 1");
    const auto refused = send(clara, QStringLiteral("Noch da?")).ok().body.json().result;
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.has_value());
    EXPECT_FALSE(await(client.messagesWhatsappConversations(MessagesWhatsappConversations::Input::Body{}))
                     .ok()
                     .body.json()
                     .result.enabled);
    EXPECT_FALSE(await(client.messagesComposeOptions(MessagesComposeOptions::Input::Body{}))
                     .ok()
                     .body.json()
                     .result.whatsappEnabled);
}

} // namespace
} // namespace KeldoraTest::MessagesContractTests
