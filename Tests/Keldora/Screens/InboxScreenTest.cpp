// The inbox against the stand-in server with its demo studio: reading a mail in the list and the
// reader, replying with a template and an attachment, forwarding, scheduling, deleting and marking
// read in bulk, and a WhatsApp chat, whose refused send keeps the typed text.
#include "../ApplicationModel/SignedInAs.h"
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/DoubleClickScope.h"
#include "Support/MotionScope.h"
#include "Support/EventTurns.h"
#include "Support/ServerSettingScope.h"
#include "Support/StandingPlaces.h"
#include "Support/ViewPrinters.h"

#include "Screens/Assistant/AIResultSheet.h"
#include "Screens/Assistant/KeldoAIText.h"
#include "Screens/Compose/ComposeModel.h"
#include "Screens/Compose/ComposeSheet.h"
#include "Screens/Inbox/ChatView.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/MailboxView.h"
#include "Screens/Inbox/MessageListModel.h"
#include "Screens/Inbox/MessageReader.h"
#include "Screens/Inbox/SenderAvatarView.h"
#include "Screens/Inbox/WhatsAppView.h"
#include "UI/RemoteIcon.h"
#include "UI/RemovedRecords.h"
#include "UI/Alerts.h"
#include "UI/Loadable.h"
#include "UI/MailView.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsUpdate.h"
#include "KeldoraAPI/Operations/Messages/MessagesDelete.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsLogInbound.h"
#include "KeldoraAPI/Operations/Templates/TemplatesSave.h"
#include "KeldoraKit/Config.h"

#include "Database.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <QMessageBox>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Operations;

namespace {

using Item = MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;

// The prompts answer from a list, in order; confirmations say yes.
class PromptsAnsweredInOrder {
public:
    // Both handlers are global to the program, so one such object should stand at a time, in a
    // scope that lasts until the last prompt has come. A forward that is still asking after the
    // scope has ended finds no handler of this object.
    explicit PromptsAnsweredInOrder(QStringList answers)
        : m_answers(std::move(answers))
    {
        // The handler holds this object's address and takes from its list. The object must
        // therefore stay where it was built for as long as prompts can come.
        UI::Prompts::install([this](const UI::Prompts::Question &) -> std::optional<QString> {
            // A list that has run out answers as if the user gave nothing. With two answers given,
            // a third prompt gets nullopt; takeFirst() may not be called on an empty list.
            if (m_answers.isEmpty())
                return std::nullopt;
            return m_answers.takeFirst();
        });
        UI::Alerts::installConfirm([](const QString &, const QString &, const QString &) { return true; });
    }
    ~PromptsAnsweredInOrder()
    {
        // Empty functions replace the ones installed above, so a later prompt does not call into
        // an object that is gone.
        UI::Prompts::install({});
        UI::Alerts::installConfirm({});
    }

private:
    QStringList m_answers;
};

// Asks the server itself and not the mailbox on screen, so a check through this sees what was
// stored, whatever the list shows. It asks for at most 200 messages, and the items come back as a
// list of their own that outlives the reply.
QList<Item> listed(AppModel &model, MessagesList::InputBody::JsonPayload::BoxPayload box)
{
    auto listing = model.api().messagesList(MessagesList::Input::Body{{.box = box, .limit = 200}});
    return KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
}

// Compares the whole subject, case included: "Re: Hallo" does not match "Hallo". Subjects a test
// looks for this way should be ones that the demo data does not hold already.
bool hasSubject(const QList<Item> &items, const QString &subject)
{
    return std::any_of(items.cbegin(), items.cend(), [&](const Item &i) { return i.subject == subject; });
}

// Builds a composer with one of its two services real and the other a stub, depending on
// `withAssistant`. The model goes to `owner` and callers do not delete it. They declare `owner`
// before a ComposeSheet, so that the sheet is destroyed first and the model after it.
ComposeModel *composer(AppModel &model, ComposeRequest request, QObject *owner, bool withAssistant = false)
{
    // With the assistant, uploads are the stub and give back no bytes, so this form is for tests
    // that attach nothing. The assistant's lambda holds `model` by reference, and the model must
    // outlive the composer.
    if (withAssistant)
        return new ComposeModel(
            model, std::move(request), [](QString) -> QCoro::Task<QByteArray> { co_return QByteArray(); },
            [&model](KeldoraAPI::JSONValue body) { return keldoAIText(model, std::move(body)); },
            QDateTime::currentDateTimeUtc(), owner);
    // Here uploads go to the server and the assistant is the stub: it answers with an empty text.
    return new ComposeModel(
        model, std::move(request),
        [auth = model.auth()](QString path) {
            // The closure holds its own `auth`, because uploads start after this function has
            // returned. The server is read from the configuration at each upload, not when the
            // composer is built.
            return auth->upload(QStringLiteral("/api/anlagen"), std::move(path), KeldoraKit::Config::server());
        },
        [](KeldoraAPI::JSONValue) -> QCoro::Task<QString> { co_return QString(); }, QDateTime::currentDateTimeUtc(),
        owner);
}

// One long run on one server, where later steps build on earlier ones: the mail opened first is
// the one replied to and forwarded, and the deletion comes after both. A step moved ahead of them
// can take away the mail they need.
TEST(InboxScreen, ReadsRepliesForwardsSchedulesAndCleansUp)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::ServerSettingScope server(model.server().server());
    const KeldoraTest::MotionScope still(false);
    // Collects what would be shown as an alert, for the whole test. The check at the end reads it,
    // so an alert from any step in between fails the test there.
    KeldoraTest::AlertRecorder alerts;
    using Box = MessagesList::InputBody::JsonPayload::BoxPayload;

    InboxView view(*model);
    view.resize(1200, 760);
    view.show();
    // The reference stays good because this test does not leave the mail boxes: switching to
    // WhatsApp takes the mailbox view away, as the chat test shows.
    MailboxModel &mailbox = view.mailboxView()->mailbox();
    // Both conditions are needed: an empty list that is not loading may not have started yet, and
    // a filled one that is loading may be replaced in the next moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mailbox.items().isEmpty() && !mailbox.loading(); }, 10'000));
    EXPECT_LE(mailbox.items().size(), MailboxModel::pageSize);
    // A cursor means there are more mails than the first page holds. Without one there is nothing
    // to fetch, and the step is left out rather than failed.
    if (mailbox.cursor()) {
        const qsizetype first = mailbox.items().size();
        view.mailboxView()->moreButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return mailbox.items().size() > first && !mailbox.loading(); }, 10'000));
    }

    // Reading: the reader opens for the selected mail and marks it read on the server.
    const auto unread = std::find_if(mailbox.items().cbegin(), mailbox.items().cend(),
                                     [](const InboxMessage &m) { return m.unread() && !m.isWhatsApp(); });
    ASSERT_NE(unread, mailbox.items().cend());
    // A copy, since the reloads to come can replace the list that the iterator points into, while
    // the id and subject are needed down to the forwarding.
    const InboxMessage opened = *unread;
    mailbox.setSelection({opened.id});
    MessageReader *reader = view.mailboxView()->reader();
    ASSERT_NE(reader, nullptr);
    QSignalSpy bodyShown(&reader->mailView(), &UI::MailView::mailShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->message().has_value(); }, 10'000));
    EXPECT_EQ(reader->findChild<QLabel *>(QStringLiteral("subject"))->text(), opened.title());
    EXPECT_TRUE(reader->replyButton()->isVisible());
    // The body may have been shown while the wait above was turning the event loop. wait() counts
    // just a new signal and would then run out its 20 seconds, so the signals already recorded are
    // looked at first.
    EXPECT_TRUE(!bodyShown.isEmpty() || bodyShown.wait(20'000)) << "the body is in its page";
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("inbox")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each turn of the wait asks the server afresh, because the read mark reaches it in
            // its own time after the reader has opened.
            const QList<Item> items = listed(*model, Box::inbox);
            return std::any_of(items.cbegin(), items.cend(),
                               [&](const Item &i) { return i.id == opened.id && i.read; });
        },
        10'000));
    // The list shows it read as soon as the server has it: no unread dot, and its menu offers to mark
    // it unread.
    const auto listedOpened = [&]() -> const InboxMessage * {
        // Looks the mail up anew at each call and gives a pointer into the current list, or null
        // if the mail is not in it. The pointer is for immediate use: a reload during a wait may
        // replace what it points to.
        for (const InboxMessage &m : mailbox.items()) {
            if (m.id == opened.id)
                return &m;
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedOpened() && !listedOpened()->unread(); }, 10'000));
    QStringList offered;
    for (const MailboxModel::RowEntry &entry : MailboxModel::rowEntries(*listedOpened()))
        offered << entry.title;
    EXPECT_TRUE(offered.contains(u"Als ungelesen markieren")) << offered.join(u", ").toStdString();
    EXPECT_FALSE(offered.contains(u"Als gelesen markieren")) << offered.join(u", ").toStdString();

    // Replying with a template and an attachment the reply cannot carry: the composer offers none.
    QObject owner;
    // The request carries just the message's id. prepare() has to be awaited before the original,
    // the templates and the "Re:" subject can be relied on.
    ComposeModel *reply = composer(*model, ComposeRequest::reply(opened.id), &owner);
    KeldoraTest::await(reply->prepare());
    ASSERT_TRUE(reply->state().original.has_value());
    ASSERT_FALSE(reply->templates().isEmpty());
    EXPECT_EQ(reply->state().subject, ComposeState::replySubject(opened.subject));
    KeldoraTest::await(reply->applyTemplate(reply->templates().first().id));
    EXPECT_FALSE(reply->state().text.isEmpty());
    // The same check as before the template: a template fills the text of a reply, but its own
    // subject must not take the place of the one being answered.
    EXPECT_EQ(reply->state().subject, ComposeState::replySubject(opened.subject));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Ablaufplan.txt"));
    {
        // The block ends the file's life and so closes it. Its text is then on disk before
        // attach() reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("09:00 Trauung");
    }
    KeldoraTest::await(reply->attach({file}));
    EXPECT_TRUE(reply->state().attachments.isEmpty());
    bool closed = false;
    // That send() has finished does not tell that a mail went: in the placeholder test further
    // down it finishes with the mail kept. The request to close is what tells the two apart,
    // together with the subject in the sent box.
    QObject::connect(reply, &ComposeModel::closeRequested, [&] { closed = true; });
    KeldoraTest::await(reply->send());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(hasSubject(listed(*model, Box::sent), ComposeState::replySubject(opened.subject)));

    // A reply whose message cannot be loaded is not sent, and says why.
    ComposeModel *broken = composer(*model, ComposeRequest::reply(999'999), &owner);
    KeldoraTest::await(broken->prepare());
    // Subject and text are filled in so that neither can be what holds the mail back. What is left
    // as the reason is the original that could not be loaded.
    broken->setSubject(QStringLiteral("Re: nichts"));
    broken->editText(QStringLiteral("Hallo"));
    EXPECT_FALSE(broken->state().canSend());
    EXPECT_TRUE(broken->state().sendBlocker().has_value());

    // A new mail to a contact with an attachment, scheduled an hour ahead: sent when its time comes.
    const qint64 contactId = *std::find_if(mailbox.items().cbegin(), mailbox.items().cend(), [](const InboxMessage &m) {
                                  return m.contactId.has_value() && !m.isWhatsApp();
                              })->contactId;
    ComposeModel *later = composer(*model, ComposeRequest::toContact(contactId, QStringLiteral("Kontakt")), &owner);
    KeldoraTest::await(later->prepare());
    later->setSubject(QStringLiteral("Geplanter Gruß"));
    later->editText(QStringLiteral("Bis bald"));
    KeldoraTest::await(later->attach({file}));
    // The same file that the reply left out is taken here, so the empty list above came from the
    // kind of mail and not from the file.
    ASSERT_EQ(later->state().attachments.size(), 1);
    later->setSchedule(true);
    // 3600 seconds ahead puts the mail into the scheduled box for certain. With a time already
    // past, it could be sent before the next check reads that box.
    later->setScheduledFor(QDateTime::currentDateTimeUtc().addSecs(3600));
    KeldoraTest::await(later->send());
    EXPECT_TRUE(hasSubject(listed(*model, Box::scheduled), QStringLiteral("Geplanter Gruß")));
    // Its time has come: the stand-in sends due mail by its own clock, which in a test runs as it starts.
    {
        // Moves the time into the past instead of waiting the hour. The row is found by its
        // subject, which this test alone has given, and the block closes this connection before
        // the server is started again.
        KeldoraServer::Database database(model.server().databasePath());
        database.exec(
            "UPDATE messages SET scheduled_for = '2025-01-02T08:30:00.000Z' WHERE subject = 'Geplanter Gruß'");
    }
    model.server().restart();
    // The longest wait of the test, as it spans the server's start and the sending that follows.
    // The same signed-in model goes on asking across the restart.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasSubject(listed(*model, Box::sent), QStringLiteral("Geplanter Gruß")); },
                                30'000));

    // Forwarding asks for the address and a note.
    {
        // The order of the answers is the order of the questions, address first and note second.
        // The object stands until the change has come, because forward() returns before the mail
        // has gone.
        const PromptsAnsweredInOrder answers({QStringLiteral("weiter@example.org"), QStringLiteral("Zur Info")});
        // Read before the forwarding starts. Taken afterwards, it could already include the
        // change, and the wait would look for one more that does not come.
        const qint64 before = model->changeCount();
        mailbox.forward(opened.id, opened.subject);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > before; }, 10'000));
    }
    EXPECT_TRUE(hasSubject(listed(*model, Box::sent), MailboxModel::forwardSubject(opened.subject)));

    // Marking all read, then deleting two messages at once after the question.
    {
        const qint64 before = model->changeCount();
        view.mailboxView()->markAllReadButton()->click();
        // The count says that the marking was done, and the end of loading that the list has been
        // read again. The next step takes its rows from that list by position.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > before && !mailbox.loading(); }, 10'000));
    }
    for (const Item &item : listed(*model, Box::inbox)) {
        // Messages of other channels stay in the box's listing but are not part of what is checked
        // here.
        if (item.channel == u"email") {
            EXPECT_TRUE(item.read) << item.subject.toStdString();
        }
    }
    // Two different ids taken by position, so the list must still hold at least two mails. They
    // are kept as ids because the rows are gone after the deletion.
    const QSet<qint64> doomed{mailbox.items().at(0).id, mailbox.items().at(1).id};
    mailbox.setSelection(doomed);
    EXPECT_TRUE(view.mailboxView()->deleteButton()->isVisibleTo(&view));
    {
        // No answers are needed, as deleting puts a yes-or-no question and no prompt. The block
        // can end right after the call since the question is asked within it; the server's answer
        // may come later.
        const PromptsAnsweredInOrder answers({});
        mailbox.deleteSelected();
    }
    EXPECT_TRUE(mailbox.selection().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // A QSet has no order of its own, but with two members the first and the one after it
            // are both of them, whichever comes first.
            return !mailbox.loading() && !mailbox.message(*doomed.cbegin())
                && !mailbox.message(*std::next(doomed.cbegin()));
        },
        10'000));

    // The optimistic read toggle: at once on screen, and on the server.
    const InboxMessage toggled = mailbox.items().first();
    mailbox.toggleRead(toggled);
    // No event has been handled since the toggle, so the server cannot have answered yet: the list
    // changed ahead of it. `toggled` is a copy with the old state, which is why the two must
    // differ.
    EXPECT_NE(mailbox.message(toggled.id)->read, toggled.read);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<Item> items = listed(*model, Box::inbox);
            return std::any_of(items.cbegin(), items.cend(),
                               [&](const Item &i) { return i.id == toggled.id && i.read != toggled.read; });
        },
        10'000))
        << "the server keeps the toggled state";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// The WhatsApp mark shows the server's icon before its text and says what it means; the rows draw
// the same icon once it has come.
TEST(InboxScreen, TheWhatsAppMarkHasItsIconAndItsHelp)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QWidget window;
    QWidget *badge = SenderAvatarView::whatsAppBadge(model->serverIcons(), &window);
    window.show();
    EXPECT_EQ(badge->toolTip(), QStringLiteral("WhatsApp-Nachricht – die Anbindung ist noch in der Testphase (Beta)"));
    auto *icon = badge->findChild<UI::RemoteIcon *>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->path(), QStringLiteral("/icons/integrations/whatsapp.svg"));
    // The picture comes from the server and is empty until then. Waiting for it here gives the
    // painting below a real icon to draw.
    ASSERT_TRUE(QTest::qWaitFor([&] { return icon->image().has_value(); }, 10'000));

    // The pixels are not looked at, only the numbers that painting returns, so the canvas is not
    // filled. It is declared before the painter because a painter must end before the image it
    // paints on is destroyed.
    QImage canvas(200, 40, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Without an image the badge is just its text, as in a row whose icon has not come yet. Both
    // calls start at x = 0 with the same text, so the difference drops the text's width, which
    // depends on the font, and leaves 10 + 3 = 13.
    const qreal plain = SenderAvatarView::paintWhatsAppBadge(painter, QPointF(0, 20), std::nullopt, Qt::white);
    const qreal withIcon = SenderAvatarView::paintWhatsAppBadge(painter, QPointF(0, 20), icon->image(), Qt::white);
    EXPECT_DOUBLE_EQ(withIcon - plain, 13.0); // the 10-point icon and its 3 points of space
}

TEST(InboxScreen, ChatsOnWhatsAppAndKeepsARefusedText)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    KeldoraTest::AlertRecorder alerts;

    InboxView view(*model);
    view.resize(1100, 700);
    view.show();
    // The switch takes place within the call: the mailbox view is gone at once and the WhatsApp
    // view stands in its place, so code must ask for the one that belongs to the box.
    view.setBox(Mailbox::whatsapp);
    EXPECT_EQ(view.mailboxView(), nullptr);
    WhatsAppView *chats = view.whatsAppView();
    ASSERT_NE(chats, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chats->value().has_value(); }, 10'000));
    ASSERT_TRUE(chats->value()->enabled);
    const auto &conversations = chats->value()->conversations;
    const auto withContact = std::find_if(conversations.cbegin(), conversations.cend(),
                                          [](const WhatsAppView::Conversation &c) { return c.contactId.has_value(); });
    ASSERT_NE(withContact, conversations.cend());
    // The reference above points into a value that the next load replaces. The conversation is
    // copied here, and from then on it is found by its key.
    const WhatsAppView::Conversation conversation = *withContact;
    chats->select(conversation.key);
    QCoreApplication::processEvents();
    ASSERT_NE(chats->chat(), nullptr);

    // Sent: the field empties once the server took it, and the chat shows it.
    chats->chat()->field()->setPlainText(QStringLiteral("\n  Bis Donnerstag um 10!  \n"));
    // The text just put in has blank lines and spaces around it. The check after sending expects
    // "Bis Donnerstag um 10!" without them, so trimming is part of what is tested.
    ASSERT_TRUE(chats->chat()->sendButton()->isEnabled());
    chats->chat()->sendButton()->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // During a reload there may be no value, and while sending is under way the list may
            // still be the old one. Both count as not yet, and the wait goes on.
            if (!chats->value() || chats->sending())
                return false;
            for (const auto &c : chats->value()->conversations) {
                if (c.key == conversation.key && !c.messages.isEmpty()
                    && c.messages.last().body == u"Bis Donnerstag um 10!")
                    return true;
            }
            return false;
        },
        10'000));
    EXPECT_TRUE(chats->draft().isEmpty());
    // The chat is fetched again after a wait instead of being kept in a variable, since new data
    // may have rebuilt it.
    ASSERT_NE(chats->chat(), nullptr);
    EXPECT_TRUE(chats->chat()->field()->toPlainText().isEmpty());

    // A second message within the double-click interval is part of the first send: nothing goes out,
    // the text stays, and the chat is ready to send it after the interval.
    {
        // In milliseconds, the unit of Qt's double-click interval, this is one hour. The second
        // click falls within it however slowly the test runs, and the end of the block puts the
        // usual interval back.
        const KeldoraTest::DoubleClickScope doubleClick(3'600'000);
        chats->chat()->field()->setPlainText(QStringLiteral("Gleich danach"));
        chats->chat()->sendButton()->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(chats->sending());
        EXPECT_EQ(chats->draft(), QStringLiteral("Gleich danach"));
    }
    ASSERT_NE(chats->chat(), nullptr);
    EXPECT_TRUE(chats->chat()->sendButton()->isEnabled()) << "sending stays blocked after a double click";

    // Refused ({ok: false}): the contact has no number. The failure is told and the text stays.
    auto updating = model->api().contactsUpdate(
        ContactsUpdate::Input::Body{{.name = conversation.name, .phone = QString(), .id = *conversation.contactId}});
    KeldoraTest::await(std::move(updating)).ok();
    chats->chat()->field()->setPlainText(QStringLiteral("Noch eine Frage"));
    chats->chat()->sendButton()->click();
    // Waits for the alert and for the end of sending, since the text is judged only after both.
    // That the first alert is the one meant rests on the earlier steps having raised none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty() && !chats->sending(); }, 10'000));
    EXPECT_TRUE(alerts.shown.first().contains(u"Telefonnummer")) << alerts.shown.first().toStdString();
    EXPECT_EQ(chats->draft(), QStringLiteral("Noch eine Frage"));
    QCoreApplication::processEvents();
    // The draft is what the WhatsApp view keeps, and the field is what the user sees. Both are
    // checked, the field after pending events, as a late update could still empty it.
    EXPECT_EQ(chats->chat()->field()->toPlainText(), QStringLiteral("Noch eine Frage"));

    // Back to the mail: a fresh list.
    view.setBox(Mailbox::inbox);
    ASSERT_NE(view.mailboxView(), nullptr);
    EXPECT_TRUE(view.mailboxView()->mailbox().selection().isEmpty());
}

// The stand-in's assistant rewrites a draft in the composer, and a summary streams into its sheet.
TEST(InboxScreen, TheAssistantRewritesADraftAndSummarises)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    // Needed beside the signed-in model for whatever reads the server from the configuration
    // instead of from the model.
    const KeldoraTest::ServerSettingScope server(model.server().server());
    KeldoraTest::AlertRecorder alerts;

    QObject owner;
    ComposeModel *compose = composer(*model, ComposeRequest::newMail(), &owner, true);
    compose->editText(QStringLiteral("hallo, wir kommen morgen um zehn ins studio"));
    KeldoraTest::await(compose->assist(ComposeRules::rewriteBody(compose->state(), QStringLiteral("formal"))));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
    EXPECT_FALSE(compose->state().text.isEmpty());
    // The wording is the assistant's own, so the check asks for a text that is there and is not
    // the one typed, not for a certain sentence.
    EXPECT_NE(compose->state().text, QStringLiteral("hallo, wir kommen morgen um zehn ins studio"));

    // A lambda called on the spot, so that the first contact found can be returned out of the
    // loop. 0 means that none was found, and the assertion below stops the test before a summary
    // is asked for it.
    const qint64 contactId = [&] {
        auto listing = model->api().messagesList(MessagesList::Input::Body{{.limit = 50}});
        // The reply is held for the loop: ok() refers into it.
        const auto reply = KeldoraTest::await(std::move(listing));
        for (const Item &item : reply.ok().body.json().result.items) {
            if (item.contactId)
                return *item.contactId;
        }
        return qint64(0);
    }();
    ASSERT_GT(contactId, 0);
    AIResultSheet sheet(*model, QStringLiteral("Zusammenfassung: Kontakt"),
                        KeldoraAPI::JSONValue::object(
                            {{QStringLiteral("action"), KeldoraAPI::JSONValue::string(QStringLiteral("summarize"))},
                             {QStringLiteral("target"), KeldoraAPI::JSONValue::string(QStringLiteral("contact"))},
                             {QStringLiteral("id"), KeldoraAPI::JSONValue::number(double(contactId))}}));
    // Nothing has turned the event loop since the sheet was built, so no part of the answer can
    // have come. The button must start out disabled and be enabled when the text is complete.
    EXPECT_FALSE(sheet.copyButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.done(); }, 15'000));
    EXPECT_FALSE(sheet.error().has_value()) << sheet.error().value_or(QString()).toStdString();
    EXPECT_FALSE(sheet.text().isEmpty());
    EXPECT_TRUE(sheet.copyButton()->isEnabled());
}

// The composer sends by its button and Strg+Eingabe only, never by Return in a field, and a template
// whose text the field normalises (a no-break space, a line separator) keeps its HTML.
TEST(InboxScreen, TheComposerSendsOnPurposeAndKeepsATemplatesFormatting)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    using Box = MessagesList::InputBody::JsonPayload::BoxPayload;
    const QList<Item> inbox = listed(*model, Box::inbox);
    const auto mail = std::find_if(inbox.cbegin(), inbox.cend(),
                                   [](const Item &i) { return i.contactId.has_value() && i.channel == u"email"; });
    ASSERT_NE(mail, inbox.cend());
    // A plain text field gives a no-break space back as a space and a line separator as a line
    // break. What it reports then differs from what was put in though nobody typed, and that
    // difference must not be taken for an edit that drops the HTML.
    const QString html = QStringLiteral("<p>Hallo&nbsp;<b>Anna</b>,\u00a0sch\u00f6n\u2028dass es klappt.</p>");
    using Kind = TemplatesSave::InputBody::JsonPayload::KindPayload;
    auto saving = model->api().templatesSave(TemplatesSave::Input::Body{{.key = QStringLiteral("leerzeichen"),
                                                                         .name = QStringLiteral("Mit Leerzeichen"),
                                                                         .subject = QStringLiteral("Hallo"),
                                                                         .body = QStringLiteral("Hallo Anna"),
                                                                         .bodyHtml = html,
                                                                         .kind = Kind::email}});
    KeldoraTest::await(std::move(saving)).ok();

    QObject owner;
    ComposeModel *compose =
        composer(*model, ComposeRequest::toContact(*mail->contactId, QStringLiteral("Kontakt")), &owner);
    KeldoraTest::await(compose->prepare());
    ComposeSheet sheet(compose);
    sheet.show();
    const auto chosen = std::find_if(compose->templates().cbegin(), compose->templates().cend(),
                                     [](const ComposeModel::Template &t) { return t.name == u"Mit Leerzeichen"; });
    ASSERT_NE(chosen, compose->templates().cend());
    KeldoraTest::await(compose->applyTemplate(chosen->id));
    // Lets the field's own change notices come through first. Checked sooner, the HTML could still
    // be there and be dropped a moment later.
    QCoreApplication::processEvents();
    ASSERT_TRUE(compose->state().bodyHtml.has_value()) << "the template lost its HTML in the field";
    EXPECT_TRUE(compose->state().bodyHtml->contains(u"<b>Anna</b>"));
    EXPECT_TRUE(sheet.templateHint()->isVisibleTo(&sheet));

    // Scheduled, the picker's earliest moment is said in words that stay beside it.
    const auto limitShown = [&sheet] {
        // Searches all labels for one that is visible and has these exact words, so it holds
        // wherever the sheet places the hint. It is called before, during and after scheduling:
        // hidden, shown, hidden.
        for (const QLabel *label : sheet.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&sheet) && label->text() == u"frühestens jetzt")
                return true;
        }
        return false;
    };
    EXPECT_FALSE(limitShown());
    compose->setSchedule(true);
    EXPECT_TRUE(sheet.schedulePicker()->isVisibleTo(&sheet));
    EXPECT_TRUE(limitShown());
    compose->setSchedule(false);
    EXPECT_FALSE(limitShown());

    EXPECT_EQ(sheet.sendButton()->toolTip(), QStringLiteral("Senden (Strg+Eingabe)"));
    ASSERT_TRUE(sheet.sendButton()->isEnabled());
    // Counts the clicks of the button over both key presses: 0 after Return alone, 1 after Return
    // with Control. The shortcut therefore has to go by way of the button to be counted.
    QSignalSpy sends(sheet.sendButton(), &QPushButton::clicked);
    sheet.activateWindow();
    sheet.subjectField()->setFocus();
    // In a Qt dialog, Return in a line edit normally presses the default button. The three checks
    // that follow rule out a click, a closed sheet and a mail on its way.
    QTest::keyClick(sheet.subjectField(), Qt::Key_Return);
    EXPECT_EQ(sends.count(), 0);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(compose->state().busy);

    // A change the user makes is an edit: the text goes as typed.
    sheet.editor()->appendPlainText(QStringLiteral("Bis bald"));
    // A change of the text itself drops the template's HTML, for otherwise the mail would go with
    // a formatted part that lacks "Bis bald".
    EXPECT_FALSE(compose->state().bodyHtml.has_value());

    QTest::keyClick(sheet.subjectField(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(sends.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// A template that left placeholders empty (no project for "{{projekt.titel}}") asks before the mail
// goes, naming them; "Abbrechen" sends nothing.
TEST(Composer, AsksBeforeAMailWithAPlaceholderLeftEmptyGoes)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    // Answers each question with no and keeps its words, so the first send can be checked both for
    // what was asked and for what did not go.
    KeldoraTest::AskedQuestions questions(false);
    QObject owner;
    ComposeModel *compose = composer(*model, ComposeRequest::toContact(1, QStringLiteral("Anna Keller")), &owner);
    KeldoraTest::await(compose->prepare());
    const auto chosen = std::find_if(compose->templates().cbegin(), compose->templates().cend(),
                                     [](const ComposeModel::Template &t) { return t.name == u"Antwort auf Anfrage"; });
    ASSERT_NE(chosen, compose->templates().cend());
    KeldoraTest::await(compose->applyTemplate(chosen->id));
    // The mail could be sent as it stands: contact, subject and text are in order. What keeps it
    // back below is the answer to the question and nothing else.
    ASSERT_TRUE(compose->state().canSend());

    const KeldoraTest::CountingNetwork &network = model.parts().network();
    KeldoraTest::await(compose->send());
    // The list has exactly one entry, so the three empty placeholders are named together in a
    // single question and not asked about one by one.
    EXPECT_EQ(questions.asked,
              QStringList{QStringLiteral(
                  "Trotzdem senden? {{projekt.titel}}, {{projekt.datum}}, {{projekt.ort}} haben für diese "
                  "Nachricht keinen Wert: die Vorlage hat an diesen Stellen eine Lücke gelassen.")});
    EXPECT_EQ(network.sent(QStringLiteral("messages.sendToContact")), 0);

    // Asked in its box, Return keeps the mail: "Abbrechen" is the default.
    UI::Alerts::installConfirm({});
    // Sits on the application as an event filter and so sees the events of its objects, message
    // boxes among them. It notes which button is the default and presses Return. An InvalidRole
    // left at the end means that no box was shown.
    struct ReturnOnQuestion : QObject {
        QMessageBox::ButtonRole defaultRole = QMessageBox::InvalidRole;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *box = qobject_cast<QMessageBox *>(watched);
            if (box && event->type() == QEvent::Show) {
                defaultRole = box->buttonRole(box->defaultButton());
                // Queued, so the key comes after the box has finished showing and its own loop is
                // running. With the box as context, the call is dropped if the box goes first.
                QMetaObject::invokeMethod(
                    box, [box] { QTest::keyClick(box, Qt::Key_Return); }, Qt::QueuedConnection);
            }
            // The filter just watches. Returning true would swallow the event, and the box would
            // not get its own Show.
            return false;
        }
    } pressingReturn;
    qApp->installEventFilter(&pressingReturn);
    KeldoraTest::await(compose->send());
    // Removed as soon as the send is over, so that no later message box is answered by it.
    qApp->removeEventFilter(&pressingReturn);
    EXPECT_EQ(pressingReturn.defaultRole, QMessageBox::RejectRole);
    EXPECT_EQ(network.sent(QStringLiteral("messages.sendToContact")), 0);

    const KeldoraTest::AskedQuestions answering(true);
    KeldoraTest::await(compose->send());
    // The count runs over the whole test. It stood at 0 after two refusals, so 1 is this send, and
    // the composer was still fit to send after being held back twice.
    EXPECT_EQ(network.sent(QStringLiteral("messages.sendToContact")), 1);
}

// Entf asks before a mail goes; the delete button names its keys in this desktop's words.
// The inbox on screen, signed in, without motion, once its incoming box has loaded; `loaded` says
// whether it did.
struct ShownInbox {
    // A constructor cannot use the ASSERT macros, which return from their function. The outcome
    // goes into `loaded`, and each test asserts it before anything else.
    explicit ShownInbox(
        KeldoraTest::SignedInModel::Connection connection = KeldoraTest::SignedInModel::Connection::direct)
        : model(KeldoraTest::StandInServer::demoAdmin, connection)
    {
        view.resize(1200, 760);
        view.show();
        // Without a sign-in the wait is skipped and the test fails at once instead of after 10
        // seconds. More than one mail is asked for, so tests may use the positions 0 and 1.
        loaded = model.signedIn
            && QTest::qWaitFor([this] { return mailbox().items().size() > 1 && !mailbox().loading(); }, 10'000);
    }
    MailboxModel &mailbox() const { return view.mailboxView()->mailbox(); }

    // The order of these members matters. They are built from top to bottom: the view needs the
    // model, and motion must be off before the view exists. They are destroyed the other way
    // round, the view before its model.
    KeldoraTest::SignedInModel model;
    KeldoraTest::MotionScope still{false};
    InboxView view{*model};
    bool loaded = false;
};

TEST(InboxScreen, TheDeleteKeyAsksFirst)
{
    ShownInbox inbox;
    ASSERT_TRUE(inbox.loaded);
    KeldoraTest::SignedInModel &model = inbox.model;
    InboxView &view = inbox.view;
    MailboxModel &mailbox = inbox.mailbox();
    QListView *list = view.mailboxView()->list();
    const QModelIndex first = list->model()->index(0, 0);
    list->setCurrentIndex(first);
    // The id is read now because the index stands for a position: once the mail is deleted, the
    // same row shows another one.
    const qint64 id = first.data(MessageListModel::idRole).toLongLong();
    mailbox.setSelection({id});
    QCoreApplication::processEvents();
    EXPECT_EQ(view.mailboxView()->deleteButton()->toolTip(), QStringLiteral("Nachricht löschen (Strg+Rücktaste)"));

    QStringList asked;
    bool answer = false;
    // The handler refers to `answer`, so setting that to true later changes the reply without
    // installing anything new. For the same reason it must be taken out before these variables go.
    UI::Alerts::installConfirm([&](const QString &question, const QString &, const QString &) {
        asked.append(question);
        return answer;
    });
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Diese Nachricht löschen?")});
    // The refused key press must not just leave the row in place but send no deletion at all. The
    // count is then 1 after the confirmed one, not 2.
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("messages.delete")), 0);
    EXPECT_NE(mailbox.message(id), nullptr);

    answer = true;
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("messages.delete")), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mailbox.message(id) == nullptr && !mailbox.loading(); }, 10'000));
    UI::Alerts::installConfirm({});
}

// A mail chosen low in the list stays the one chosen, in the list, in the reader and for the trash
// button, while mails come in above it and go from above it; the question names it, and the answer
// deletes that mail alone.
TEST(InboxScreen, TheChosenMailStaysChosenWhileMailsComeAndGoAboveIt)
{
    ShownInbox inbox;
    ASSERT_TRUE(inbox.loaded);
    KeldoraTest::SignedInModel &model = inbox.model;
    MailboxView &box = *inbox.view.mailboxView();
    MailboxModel &mailbox = inbox.mailbox();
    QListView *list = box.list();
    // Row 3 is chosen below, which needs four rows. It also leaves rows above it that a mistaken
    // deletion could hit.
    ASSERT_GE(list->model()->rowCount(), 4);
    const QModelIndex low = list->model()->index(3, 0);
    // Chosen in the list, as a user would, and not through the mailbox model. The mailbox and the
    // reader have to follow, which the first stillChosen() confirms before anything moves.
    list->setCurrentIndex(low);
    const qint64 chosen = low.data(MessageListModel::idRole).toLongLong();
    const InboxMessage message = *mailbox.message(chosen);
    const auto project = std::find_if(mailbox.items().cbegin(), mailbox.items().cend(),
                                      [](const InboxMessage &m) { return m.projectId.has_value(); });
    ASSERT_NE(project, mailbox.items().cend());
    const qint64 projectId = *project->projectId;
    // Three places hold the choice: the mailbox's selection, the list's current row and the
    // reader. The result names the first of them that has gone astray, so a failure says where to
    // look.
    const auto stillChosen = [&]() -> testing::AssertionResult {
        if (mailbox.selection() != QSet<qint64>{chosen})
            return testing::AssertionFailure() << "the mailbox holds another selection";
        if (auto inList = KeldoraTest::choosesRecord(*list, MessageListModel::idRole, chosen); !inList)
            return inList;
        if (!box.reader() || box.reader()->id() != chosen)
            return testing::AssertionFailure() << "the reader shows another mail";
        return testing::AssertionSuccess();
    };
    ASSERT_TRUE(stillChosen());
    const auto reloadedUntil = [&](const std::function<bool()> &shown) {
        // Being shown is not enough by itself: a load still running could move the choice after it
        // was checked.
        return QTest::qWaitFor([&] { return shown() && !mailbox.loading(); }, 10'000);
    };

    const QString subject = QStringLiteral("Noch eine Frage");
    auto logging = model->api().projectsLogInbound(ProjectsLogInbound::Input::Body{
        {.id = projectId, .subject = subject, .body = QStringLiteral("Passt der Samstag?")}});
    KeldoraTest::await(std::move(logging)).ok();
    // The test asks for no reload; the list has to learn of the mail by itself. With one mail
    // added on top, the chosen one moves from row 3 to row 4, so a choice kept by row would now be
    // its former neighbour.
    ASSERT_TRUE(reloadedUntil([&] { return mailbox.items().constFirst().subject == subject; }));
    EXPECT_TRUE(stillChosen()) << "after a mail came in above";

    const qint64 above = mailbox.items().constFirst().id;
    auto deleting = model->api().messagesDelete(MessagesDelete::Input::Body{{.ids = {above}}});
    KeldoraTest::await(std::move(deleting)).ok();
    ASSERT_TRUE(reloadedUntil([&] { return mailbox.message(above) == nullptr; }));
    EXPECT_TRUE(stillChosen()) << "after a mail above went";

    // The mail one row above the chosen one. A deletion that went by an outdated row would hit a
    // neighbour, so this one is looked for on the server afterwards.
    const qint64 neighbour =
        list->model()->index(list->currentIndex().row() - 1, 0).data(MessageListModel::idRole).toLongLong();
    const KeldoraTest::AskedQuestions questions(true);
    box.deleteButton()->click();
    EXPECT_EQ(questions.asked,
              QStringList{QStringLiteral("Diese Nachricht löschen? „%1“ – %2").arg(message.title(), message.sender())});
    ASSERT_TRUE(reloadedUntil([&] { return mailbox.message(chosen) == nullptr; }));
    const QList<Item> stored = listed(*model, MessagesList::InputBody::JsonPayload::BoxPayload::inbox);
    const auto storedWith = [&](qint64 id) {
        return std::any_of(stored.cbegin(), stored.cend(), [id](const Item &i) { return i.id == id; });
    };
    EXPECT_FALSE(storedWith(chosen));
    EXPECT_TRUE(storedWith(neighbour));
}

// A mail deleted leaves the reader, the list and the selection at the reload that follows, or as soon as
// its reader learns it went, whoever deleted it: no "Antworten", "Weiterleiten" or trash stays for it.
TEST(InboxScreen, ADeletedMailLeavesTheReader)
{
    // A case is a way for a mail to go. The steps before and after it are the same for each, so a
    // new way needs just a name and a function.
    struct Case {
        const char *name;
        std::function<void(AppModel &model, MailboxModel &mailbox, const InboxMessage &message)> remove;
    };
    ShownInbox inbox;
    ASSERT_TRUE(inbox.loaded);
    // A second session on the same server with the same account. Two of the cases hold it by
    // reference, so it is declared before them.
    KeldoraTest::SignedInAs elsewhere(inbox.model.server(), KeldoraTest::StandInServer::demoAdmin);
    ASSERT_TRUE(elsewhere.signedIn);
    const Case cases[] = {
        {"another session deletes it, and only the list is read again",
         [&elsewhere](AppModel &, MailboxModel &mailbox, const InboxMessage &message) {
             KeldoraTest::await(elsewhere->api().messagesDelete(MessagesDelete::Input::Body{{.ids = {message.id}}}))
                 .ok();
             mailbox.start();
         }},
        {"another session deletes it, and the user opens it again before any reload",
         [&elsewhere](AppModel &, MailboxModel &mailbox, const InboxMessage &message) {
             KeldoraTest::await(elsewhere->api().messagesDelete(MessagesDelete::Input::Body{{.ids = {message.id}}}))
                 .ok();
             // Setting the id that is already selected would change nothing. Emptying the
             // selection first makes the second call a fresh opening of a mail that the list still
             // shows.
             mailbox.setSelection({});
             mailbox.setSelection({message.id});
         }},
        {"another client deletes it",
         [](AppModel &model, MailboxModel &, const InboxMessage &message) {
             KeldoraTest::await(model.api().messagesDelete(MessagesDelete::Input::Body{{.ids = {message.id}}})).ok();
             model.reloadEverything();
         }},
        {"the row menu's \"Löschen\"",
         [](AppModel &, MailboxModel &mailbox, const InboxMessage &message) {
             mailbox.run(MailboxModel::RowAction::remove, message);
         }},
    };
    MailboxView &box = *inbox.view.mailboxView();
    MailboxModel &mailbox = inbox.mailbox();
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Each round takes the first incoming mail still in the list, and its deletion is real.
        // Four cases thus use up four mails of the demo data, and a fifth would need one more.
        const auto incoming = std::find_if(mailbox.items().cbegin(), mailbox.items().cend(),
                                           [](const InboxMessage &m) { return m.incoming; });
        ASSERT_NE(incoming, mailbox.items().cend());
        const InboxMessage message = *incoming;
        mailbox.setSelection({message.id});
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.reader() && box.reader()->replyButton()->isVisible(); }, 10'000));
        // Reader, reply button and trash are confirmed to be there first. Without that, their
        // absence after the deletion would prove nothing.
        ASSERT_TRUE(box.deleteButton()->isVisible());

        each.remove(*inbox.model, mailbox, message);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return mailbox.message(message.id) == nullptr && !mailbox.loading(); }, 10'000))
            << "the list still shows it";
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.reader() == nullptr; }, 10'000)) << "the reader still shows it";
        EXPECT_TRUE(mailbox.selection().isEmpty());
        EXPECT_FALSE(box.deleteButton()->isVisible()) << "the trash stays";
    }
    EXPECT_TRUE(KeldoraTest::saveScreenshot(inbox.view, QStringLiteral("inbox-after-a-deleted-mail")));
}

// The readers of messages selected one after another show them in one mail view: the second
// message comes without a new page, and a reload of the reader keeps the view.
TEST(InboxScreen, ReadersShareOneWarmMailView)
{
    ShownInbox inbox;
    ASSERT_TRUE(inbox.loaded);
    InboxView &view = inbox.view;
    KeldoraTest::SignedInModel &model = inbox.model;
    MailboxModel &mailbox = inbox.mailbox();

    // Selects a mail and gives its reader once the body is shown, or null if the reader, the
    // message or the body fails to come. The signal may fire during the first wait, so the
    // recorded ones are checked before waiting for another.
    const auto read = [&](qint64 id) -> MessageReader * {
        mailbox.setSelection({id});
        MessageReader *reader = view.mailboxView()->reader();
        if (!reader)
            return nullptr;
        QSignalSpy shown(&reader->mailView(), &UI::MailView::mailShown);
        const bool loaded = QTest::qWaitFor([&] { return reader->message().has_value(); }, 10'000);
        if (!loaded || (shown.isEmpty() && !shown.wait(20'000)))
            return nullptr;
        return reader;
    };
    MessageReader *first = read(mailbox.items().at(0).id);
    ASSERT_NE(first, nullptr);
    UI::MailView *mailView = &first->mailView();
    // Taken after the first mail is fully shown. From here on the number must stand still, since a
    // higher one would mean that the page was loaded again for a later mail.
    const int loads = mailView->loadCount();
    EXPECT_TRUE(mailView->isVisibleTo(&view));

    MessageReader *second = read(mailbox.items().at(1).id);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->mailView(), mailView);
    EXPECT_EQ(mailView->loadCount(), loads);
    // The same view and the same count would also hold if the first mail had stayed in it.
    // Comparing the body shows that the second one took its place.
    EXPECT_EQ(mailView->mailBody(), second->message()->mailBody());
    EXPECT_TRUE(mailView->isVisibleTo(&view));

    // The spy is set up before the reload, so that a signal that comes quickly is not missed.
    QSignalSpy rebuilt(second, &MessageReader::contentBuilt);
    model->reloadEverything();
    ASSERT_TRUE(rebuilt.wait(10'000)) << "the reader loads its message again and shows it";
    EXPECT_EQ(&second->mailView(), mailView);
    EXPECT_TRUE(mailView->isVisibleTo(&view));
    EXPECT_EQ(mailView->loadCount(), loads);

    mailbox.setSelection({});
    // A deletion put off with deleteLater() waits for the event loop to return. Sending these
    // events by hand makes the dropped reader go now, and the view must outlast it to be asked
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mailView->isVisibleTo(&view)) << "the view waits, hidden, for the next reader";
}

// A reader dropped while its message still loads, another message chosen meanwhile, leaves the one
// mail view to the next reader also when its answer comes last, before the dropped reader is gone.
TEST(InboxScreen, ADroppedReadersLateAnswerLeavesTheMailViewToTheNext)
{
    ShownInbox inbox(KeldoraTest::SignedInModel::Connection::throughHoldingProxy);
    ASSERT_TRUE(inbox.loaded);
    KeldoraTest::SignedInModel &model = inbox.model;
    MailboxModel &mailbox = inbox.mailbox();
    const qint64 first = mailbox.items().at(0).id;
    // Set before the selection, so the request cannot slip past. It picks out the request by the
    // mail's id: the answer for the first mail is held back, while the one for the second goes
    // through.
    model.proxy().holdNext(KeldoraTest::requestTo("messages.get", [first](const QJsonObject &body) {
        return body.value(QStringLiteral("id")).toInteger() == first;
    }));
    mailbox.setSelection({first});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.proxy().holding(); }, 10'000));

    // From here on only the event loop's plain turns, which leave the dropped reader's deletion
    // waiting, as a reader dropped in a turn of the program's own loop waits for its end.
    const auto turnUntil = [](const std::function<bool()> &done) {
        // QTest::qWaitFor would also carry out pending deletions and so remove the dropped reader
        // too early. processEvents() leaves them waiting. The limit is 20 seconds, and the
        // condition is asked once more at the end.
        for (QDeadlineTimer deadline(20'000); !done() && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    mailbox.setSelection({mailbox.items().at(1).id});
    MessageReader *next = inbox.view.mailboxView()->reader();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(turnUntil([&] { return next->message().has_value(); }));
    // Becomes null by itself when the view is destroyed, so the check below can ask whether it
    // still exists without touching freed memory.
    const QPointer<UI::MailView> mailView = &next->mailView();
    // Released only when the second mail has been loaded, which makes the first mail's answer the
    // later of the two.
    model.proxy().release();
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    ASSERT_TRUE(turnUntil([&] { return network.allEnded(QStringLiteral("messages.get")); }));
    QCoreApplication::processEvents(); // the dropped reader reads its answer
    // The deletion comes after the late answer was read, and that order is the case under test:
    // the dropped reader gets its message while it still exists and then goes, and neither step
    // may take the view along.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(mailView.isNull()) << "the mail view went with the dropped reader's page";
    EXPECT_TRUE(mailView->isVisibleTo(&inbox.view));
    EXPECT_EQ(mailView->mailBody(), next->message()->mailBody());
}

// A mail's subject and sender from outside show as they stand in the reader and in the reply's
// "An" line: no markup is read, no image loaded.
TEST(InboxScreen, OutsideTextShowsVerbatim)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    using Box = MessagesList::InputBody::JsonPayload::BoxPayload;
    const QList<Item> inbox = listed(*model, Box::inbox);
    const auto mail = std::find_if(inbox.cbegin(), inbox.cend(), [](const Item &i) { return i.channel == u"email"; });
    ASSERT_NE(mail, inbox.cend());
    const QString subject = QStringLiteral("<b>Bold</b> <img src=x>");
    const QString sender = QStringLiteral("Mallory <script>alert(1)</script>");
    {
        // Written before the view is made, so its first load already brings the altered texts. The
        // values are bound and not pasted into the statement, so the markup reaches the columns
        // unchanged.
        KeldoraServer::Database database(model.server().databasePath());
        database.prepare("UPDATE messages SET subject = ?, from_name = ? WHERE id = ?")
            .bind(1, subject)
            .bind(2, sender)
            .bind(3, mail->id)
            .run();
    }

    InboxView view(*model);
    view.resize(1200, 760);
    view.show();
    MailboxModel &mailbox = view.mailboxView()->mailbox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mailbox.message(mail->id) != nullptr && !mailbox.loading(); }, 10'000));
    mailbox.setSelection({mail->id});
    MessageReader *reader = view.mailboxView()->reader();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->message().has_value(); }, 10'000));
    const auto *shownSubject = reader->findChild<QLabel *>(QStringLiteral("subject"));
    const auto *shownName = reader->findChild<QLabel *>(QStringLiteral("name"));
    ASSERT_TRUE(shownSubject && shownName);
    EXPECT_EQ(shownSubject->text(), subject);
    // text() gives back the same string whether the label draws it as markup or not. The format is
    // what settles it: with PlainText the tags are drawn as characters, while Qt's default would
    // guess from the content.
    EXPECT_EQ(shownSubject->textFormat(), Qt::PlainText);
    EXPECT_TRUE(shownName->text().contains(sender)) << shownName->text().toStdString();
    EXPECT_EQ(shownName->textFormat(), Qt::PlainText);
    EXPECT_EQ(reader->replyButton()->toolTip(), QStringLiteral("Antworten (Strg+Umschalt+R)"));
    // One picture for each width, named after it, so the second does not overwrite the first: 1280
    // and 1024.
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        view.resize(size);
        EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("inbox-outside-text-%1").arg(size.width())));
    }

    QObject owner;
    ComposeModel *reply = composer(*model, ComposeRequest::reply(mail->id), &owner);
    KeldoraTest::await(reply->prepare());
    ComposeSheet sheet(reply);
    sheet.show();
    EXPECT_TRUE(sheet.recipientLabel()->text().contains(u"Mallory <script>"))
        << sheet.recipientLabel()->text().toStdString();
    EXPECT_EQ(sheet.recipientLabel()->textFormat(), Qt::PlainText);
}

// The composer's "Abbrechen" closes at once while nothing was written, and asks first once the user
// has typed: declined, the composer stays open with the text; confirmed, it closes.
TEST(InboxScreen, TheComposerAsksBeforeATypedMailIsDropped)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QStringList asked;
    bool discard = false;
    UI::Alerts::installConfirm([&](const QString &question, const QString &, const QString &) {
        asked.append(question);
        return discard;
    });
    // Runs on every way out, a failed assertion included. It is declared after the variables that
    // the handler refers to, and so takes the handler out before they go.
    const auto restore = qScopeGuard([] { UI::Alerts::installConfirm({}); });
    QObject owner;
    ComposeModel *compose = composer(*model, ComposeRequest::newMail(), &owner);
    KeldoraTest::await(compose->prepare());

    ComposeSheet untouched(compose);
    untouched.show();
    // The handler would answer no at this point, so a question asked here would leave the sheet
    // open. That it closes and `asked` stays empty also shows that preparing a composer does not
    // count as writing.
    untouched.reject();
    EXPECT_FALSE(untouched.isVisible());
    EXPECT_TRUE(asked.isEmpty()) << "nothing was written";

    ComposeSheet sheet(composer(*model, ComposeRequest::newMail(), &owner));
    sheet.show();
    // Sent as key presses, so the text comes the way a user's typing does and must reach the
    // composer's state through the field.
    QTest::keyClicks(sheet.subjectField(), QStringLiteral("Termin im Mai"));
    sheet.reject();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Änderungen verwerfen?")});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.model().state().subject, QStringLiteral("Termin im Mai"));
    // The handler reads this variable when it is asked, so the same sheet now gets a yes.
    discard = true;
    sheet.reject();
    EXPECT_FALSE(sheet.isVisible());
}

// Why a reply cannot be sent comes in room kept for it: once its message went elsewhere, the text below
// and "Senden" stay where they were, at the composer's width and at one where the words take more lines.
TEST(InboxScreen, AReplysNoticeMovesNothingBelowIt)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QList<Item> mails = listed(*model, MessagesList::InputBody::JsonPayload::BoxPayload::inbox);
    // What stays are the emails. The loop below uses up one for each width, so there must be at
    // least two.
    mails.removeIf([](const Item &i) { return i.channel != u"email"; });
    QObject owner;
    for (const int width : {640, 420}) {
        SCOPED_TRACE(width);
        // A mail of its own each time: one that went stays gone.
        ASSERT_FALSE(mails.isEmpty());
        const Item mail = mails.takeFirst();
        ComposeModel *reply = composer(*model, ComposeRequest::reply(mail.id), &owner);
        KeldoraTest::await(reply->prepare());
        ComposeSheet sheet(reply);
        sheet.resize(width, 520);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        // The places are measured only once the window is on screen and its layouts have settled.
        // Otherwise the sheet's own first arrangement would be taken for a shift caused by the
        // notice.
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(sheet));
        ASSERT_FALSE(sheet.blocker()->isVisible());
        const auto below = [&sheet] { return KeldoraTest::standingOf({sheet.editor(), sheet.sendButton()}); };
        const KeldoraTest::Standing before = below();
        // Tells the program that the record is gone, without a request to the server. The composer
        // has to react to this news alone.
        model->removedRecords().remove({UI::RecordRef{QStringLiteral("messages"), mail.id}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.blocker()->isVisible(); }, 10'000));
        EXPECT_TRUE(sheet.blocker()->text().contains(u"gelöscht")) << sheet.blocker()->text().toStdString();
        // Compared twice, because Qt may lay widgets out again a turn after a change: once as soon
        // as the notice shows, and once when the layouts have come to rest.
        EXPECT_EQ(below(), before) << "at once";
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(sheet));
        EXPECT_EQ(below(), before) << "laid out";
    }
}

} // namespace
