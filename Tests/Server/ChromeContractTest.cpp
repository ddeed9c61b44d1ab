// The operations of the window chrome against the stand-in's demo data, through the client's
// generated types: inbox, quick search, notifications, banners, product news and the workspace switch.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Accounts.h"
#include "KeldoraAPI/Operations/Banners.h"
#include "KeldoraAPI/Operations/Messages.h"
#include "KeldoraAPI/Operations/News.h"
#include "KeldoraAPI/Operations/Notifications.h"
#include "KeldoraAPI/Operations/Search.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Schemas/NewsItem.h"
#include "KeldoraAPI/Schemas/NotificationFeed.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

// The ids and texts in these tests are those of the demo data, so a change to that data has to be
// followed here.
class ChromeContract : public ContractFixture {
protected:
    // The demo studio's first project and contact of each name, and the linked workspace's.
    static constexpr qint64 annasContact = 1;
    static constexpr qint64 sophiesProject = 2;
    static constexpr qint64 weddingsContact = 8;
    // The same number as the contact above, yet a different record: one is used as a contact id,
    // the other as a project id.
    static constexpr qint64 weddingsProject = 8;

    // Returns the items of a single page and drops the cursor, so a test that pages or expects a
    // refusal calls messagesList itself. An empty filter is allowed and asks for the list without
    // restriction.
    QList<MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload>
    messages(Client &client, MessagesList::Input::Body::JsonPayload filter)
    {
        return run(client.messagesList(MessagesList::Input::Body{filter})).ok().body.json().result.items;
    }
};

using Box = MessagesList::Input::Body::JsonPayload::BoxPayload;
using Channel = MessagesList::Input::Body::JsonPayload::ChannelPayload;

struct MessageFilter {
    const char *name;
    MessagesList::Input::Body::JsonPayload filter;
    // Holds the subject or, for a message without one, the first 20 characters of its preview,
    // just as the test builds its own list.
    QStringList subjectsOrPreviews; // newest first
};

// Takes WithParamInterface alone, because ChromeContract already brings the test base class.
// TestWithParam would add that base a second time.
class MessageFilters : public ChromeContract, public testing::WithParamInterface<MessageFilter> {};

TEST_P(MessageFilters, ListTheirMessagesNewestFirst)
{
    Client client = clientFor(studioAdmin);
    QStringList seen;
    // The WhatsApp messages have no subject and appear by their preview: "Hallo Lena! Passt eu" is
    // cut after exactly 20 characters. The lists are compared as they come, so the order counts.
    for (const auto &item : messages(client, GetParam().filter))
        seen.append(item.subject.isEmpty() ? item.preview.left(20) : item.subject);
    EXPECT_EQ(seen, GetParam().subjectsOrPreviews);
}

// Without a box, the rows for a channel, a contact or a project span received and sent messages.
// unread = false does not mean "read ones only"; it sets no restriction, and the two newest are
// then a scheduled message and a draft. Inbox, sent, scheduled and drafts hold 5 + 2 + 1 + 1 = 9
// messages, the count that MessagePagesFollowTheCursor expects.
INSTANTIATE_TEST_SUITE_P(
    Demo, MessageFilters,
    testing::Values(
        MessageFilter{"inbox", {.box = Box::inbox},
                      {"Ablauf am Hochzeitstag", "Hallo Lena! Passt eu", "Anfrage Hochzeit am Tegernsee",
                       "Re: Angebot Porträtshooting", "Danke für die Teamfotos!"}},
        MessageFilter{"unreadInbox", {.box = Box::inbox, .unread = true, .limit = 100},
                      {"Ablauf am Hochzeitstag", "Hallo Lena! Passt eu", "Anfrage Hochzeit am Tegernsee"}},
        MessageFilter{"sent", {.box = Box::sent}, {"Sehr gern, ich schau", "Angebot Porträtshooting"}},
        MessageFilter{"scheduled", {.box = Box::scheduled}, {"Erinnerung: Vorgespräch am Donnerstag"}},
        MessageFilter{"drafts", {.box = Box::drafts}, {"Ideen für eure Familienfotos"}},
        MessageFilter{"whatsapp", {.channel = Channel::whatsapp}, {"Hallo Lena! Passt eu", "Sehr gern, ich schau"}},
        MessageFilter{"contact", {.contactId = 1}, {"Ablauf am Hochzeitstag", "Sehr gern, ich schau"}},
        MessageFilter{"project", {.projectId = 2}, {"Re: Angebot Porträtshooting", "Angebot Porträtshooting"}},
        MessageFilter{"unreadFalseListsAll", {.box = Box::all, .unread = false, .limit = 2},
                      {"Erinnerung: Vorgespräch am Donnerstag", "Ideen für eure Familienfotos"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Takes one message of each sort, since the fields that are filled depend on the channel and on
// whether the message has gone out yet.
TEST_F(ChromeContract, MessageSummariesCarryTheirContext)
{
    Client client = clientFor(studioAdmin);
    const auto inbox = messages(client, {.box = Box::inbox, .limit = 1});
    ASSERT_EQ(inbox.size(), 1);
    const auto &mail = inbox.first();
    using Item = MessagesList::OutputOk::Body::JsonPayload::ResultPayload::ItemsPayloadPayload;
    EXPECT_EQ(mail.direction, Item::DirectionPayload::eingehend);
    // A received message has the status "gesendet" as well, so the direction and not the status
    // tells incoming from outgoing.
    EXPECT_EQ(mail.status, Item::StatusPayload::gesendet);
    EXPECT_EQ(mail.channel, QStringLiteral("email"));
    EXPECT_EQ(mail.fromEmail, QStringLiteral("anna.keller@example.org"));
    EXPECT_EQ(mail.contactName, QStringLiteral("Anna Keller"));
    EXPECT_EQ(mail.projectTitle, QStringLiteral("Hochzeit Anna & Tobias"));
    EXPECT_TRUE(mail.hasAttachments);
    EXPECT_FALSE(mail.read);
    EXPECT_TRUE(mail.sentAt.has_value());
    EXPECT_TRUE(mail.preview.startsWith(QStringLiteral("Hallo Lena, anbei unser Ablaufplan")));

    const auto whatsapp = messages(client, {.box = Box::inbox, .channel = Channel::whatsapp}).first();
    EXPECT_EQ(whatsapp.fromPhone, QStringLiteral("+49 176 3456789"));
    // On WhatsApp the sender is known by phone number, and the address is absent instead of empty.
    EXPECT_FALSE(whatsapp.fromEmail.has_value());

    const auto scheduled = messages(client, {.box = Box::scheduled}).first();
    ASSERT_TRUE(scheduled.scheduledFor.has_value());
    // Compared with the clock and not with a fixed date, so the demo data must place this message
    // in the future whenever the tests run.
    EXPECT_GT(*scheduled.scheduledFor, QDateTime::currentDateTimeUtc());
    EXPECT_FALSE(scheduled.sentAt.has_value());
}

// With four to a page the nine messages come as 4 + 4 + 1. The loop has its test at the end
// because the first request has no cursor yet, and a reply without a next cursor ends it.
TEST_F(ChromeContract, MessagePagesFollowTheCursor)
{
    Client client = clientFor(studioAdmin);
    QList<qint64> ids;
    std::optional<QString> cursor;
    do {
        const auto page = run(client.messagesList(MessagesList::Input::Body{{.limit = 4, .cursor = cursor}})).ok().body.json().result;
        for (const auto &item : page.items)
            ids.append(item.id);
        cursor = page.nextCursor;
    } while (cursor);
    EXPECT_EQ(ids.size(), 9);
    // The count alone could hide a message that came twice while another was left out; as a set,
    // the ids must still be nine.
    EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()).size(), 9);

    // A cursor that the server did not hand out is an error. It is not ignored, which would
    // silently start again at the first page.
    const auto badCursor = run(client.messagesList(MessagesList::Input::Body{{.cursor = QStringLiteral("weiter")}}));
    EXPECT_EQ(badCursor.badRequest().body.json().error.code, QStringLiteral("bad_request"));
}

// Checks the border from both sides. An id from the other workspace is answered with "not found"
// instead of an empty list, which is what a contact without messages could give.
TEST_F(ChromeContract, MessagesStayInTheirWorkspace)
{
    Client studio = clientFor(studioAdmin);
    for (const auto &filter : {MessagesList::Input::Body::JsonPayload{.contactId = weddingsContact},
                               MessagesList::Input::Body::JsonPayload{.projectId = weddingsProject}}) {
        const auto refused = run(studio.messagesList(MessagesList::Input::Body{filter}));
        EXPECT_EQ(refused.notFound().body.json().error.code, QStringLiteral("not_found"));
    }
    Client weddings = clientFor(weddingsOwner);
    // This workspace has no messages, so anything listed here would have come from the studio.
    EXPECT_TRUE(messages(weddings, {}).isEmpty());
    EXPECT_EQ(run(weddings.messagesList(MessagesList::Input::Body{{.contactId = annasContact}})).currentCase(),
              MessagesList::Output::Case::notFound);
}

// The test sorts the titles and names it finds, so the expected lists must be written in sorted
// order too.
struct Search {
    const char *name;
    const char *query;
    QStringList projects;
    QStringList contacts;
};

class QuickSearch : public ChromeContract, public testing::WithParamInterface<Search> {};

// Sorting makes the comparison independent of the order in which the server returns its hits; that
// order is not pinned here. The query goes through fromUtf8 because one row contains an umlaut.
TEST_P(QuickSearch, FindsProjectsAndContactsOfTheCallersWorkspace)
{
    Client client = clientFor(studioAdmin);
    const auto result =
        run(client.searchQuick(SearchQuick::Input::Body{{.q = QString::fromUtf8(GetParam().query)}})).ok().body.json().result;
    QStringList projects, contacts;
    for (const auto &hit : result.projects)
        projects.append(hit.title);
    for (const auto &hit : result.contacts)
        contacts.append(hit.name);
    projects.sort();
    contacts.sort();
    EXPECT_EQ(projects, GetParam().projects);
    EXPECT_EQ(contacts, GetParam().contacts);
}

// A project is also found by its contact's name, as "keller" shows, and a contact by the partner's
// name. Queries of one letter or of blanks give empty lists and no error. "Johanna" does exist,
// but in the other workspace, as SearchHitsCarrySubtitles confirms, so the empty result there is
// about the border.
INSTANTIATE_TEST_SUITE_P(
    Demo, QuickSearch,
    testing::Values(Search{"projectTitle", "Hochzeit",
                           {"Hochzeit Anna & Tobias", "Hochzeit Clara & Felix", "Hochzeit Lukas & Hannah"}, {}},
                    Search{"contactName", "keller", {"Hochzeit Anna & Tobias"}, {"Anna Keller"}},
                    Search{"partnerName", "Neumann", {}, {"Clara Zimmermann"}},
                    Search{"foldsCase", "PORTRÄT", {"Porträtshooting Sophie"}, {}},
                    Search{"trimmed", "  nordlicht ", {"Teamfotos Nordlicht"}, {"Nordlicht GmbH"}},
                    Search{"tooShort", "a", {}, {}},
                    Search{"blank", "   ", {}, {}},
                    Search{"otherWorkspace", "Johanna", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChromeContract, SearchHitsCarrySubtitles)
{
    Client weddings = clientFor(weddingsOwner);
    const auto result = run(weddings.searchQuick(SearchQuick::Input::Body{{.q = QStringLiteral("johanna")}})).ok().body.json().result;
    ASSERT_EQ(result.projects.size(), 1);
    // The subtitle joins the contact's name and the day, written as day, month and year, with a
    // middle dot. A contact's subtitle is the email address.
    EXPECT_EQ(result.projects.first().subtitle, QStringLiteral("Johanna Berg · 23.05.2026"));
    ASSERT_EQ(result.contacts.size(), 1);
    EXPECT_EQ(result.contacts.first().subtitle, QStringLiteral("johanna.berg@example.org"));
}

// Reads the member's feed, marks everything as read and reads it again. Two further users then
// show how far the marking reaches: a colleague in the same studio and the owner of another
// workspace.
TEST_F(ChromeContract, NotificationsAreReadPerUser)
{
    using Kind = Components::Schemas::NotificationFeed::ItemsPayloadPayload::KindPayload;
    Client member = clientFor(studioMember);
    const auto feedOf = [&](Client &client) {
        return run(client.notificationsFeed(NotificationsFeed::Input::Body{})).ok().body.json().result;
    };

    const auto before = feedOf(member);
    // The two counts differ, 3 against 5, so they can't stand in for each other. Marking as read
    // has to bring both to 0.
    EXPECT_EQ(before.unread, 3);
    EXPECT_EQ(before.unreadTotal, 5);
    EXPECT_EQ(before.latestMessageSubject, QStringLiteral("Ablauf am Hochzeitstag"));
    EXPECT_EQ(before.latestMessageFrom, QStringLiteral("Anna Keller"));
    EXPECT_EQ(before.latestInquiryTitle.has_value(), true);
    QStringList inquiries;
    for (const auto &item : before.items) {
        if (item.kind == Kind::inquiry) {
            inquiries.append(item.title);
            // The link is built from the item's own id, so for an inquiry that id is the one the
            // project page is opened with.
            EXPECT_EQ(item.href, QStringLiteral("/projekte/%1").arg(item.id));
        }
    }
    inquiries.sort();
    EXPECT_EQ(inquiries, (QStringList{QStringLiteral("Familienfotos im Park"), QStringLiteral("Hochzeit Lukas & Hannah")}));

    const auto marked = run(member.notificationsReadAll(NotificationsReadAll::Input::Body{})).ok().body.json().result;
    EXPECT_EQ(marked.ok, true);
    const auto after = feedOf(member);
    EXPECT_EQ(after.unread, 0);
    EXPECT_EQ(after.unreadTotal, 0);
    // Reading changes the marks and not the list: as many items as before, now with read set on
    // each.
    EXPECT_EQ(after.items.size(), before.items.size());
    EXPECT_TRUE(std::all_of(after.items.cbegin(), after.items.cend(), [](const auto &item) { return item.read; }));

    Client admin = clientFor(studioAdmin);
    // The admin shares the studio with the member but still has all five unread.
    EXPECT_EQ(feedOf(admin).unreadTotal, 5);

    Client weddings = clientFor(weddingsOwner);
    const auto ownFeed = feedOf(weddings);
    ASSERT_EQ(ownFeed.items.size(), 1);
    EXPECT_EQ(ownFeed.items.first().title, QStringLiteral("Elopement Emily & Jan"));
    // 0 stands for "no message", in line with the empty message list of this workspace in
    // MessagesStayInTheirWorkspace.
    EXPECT_EQ(ownFeed.latestMessageId, 0);
}

// Hides one of two banners for the owner and then looks as the admin of the same studio, who must
// still get both.
TEST_F(ChromeContract, BannersHideOnlyForWhoeverDismissedThem)
{
    Client owner = clientFor(studioOwner);
    const auto activeFor = [&](Client &client) {
        return run(client.bannersActive(BannersActive::Input::Body{})).ok().body.json().result;
    };
    const auto banners = activeFor(owner);
    // Guards the access by index below, which would be out of range with fewer banners.
    ASSERT_EQ(banners.size(), 2);
    EXPECT_EQ(banners[0].variant, QStringLiteral("warning"));
    EXPECT_EQ(banners[1].variant, QStringLiteral("info"));
    EXPECT_TRUE(banners[1].html.contains(QStringLiteral("<a href=")));

    // The second banner is the one that may be hidden. The warning before it has to remain, which
    // the comparison of ids confirms.
    run(owner.bannersDismiss(BannersDismiss::Input::Body{{.id = banners[1].id}})).ok();
    const auto remaining = activeFor(owner);
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining.first().id, banners[0].id);
    // Dismissing twice is no error.
    EXPECT_EQ(run(owner.bannersDismiss(BannersDismiss::Input::Body{{.id = banners[1].id}})).currentCase(),
              BannersDismiss::Output::Case::ok);

    Client admin = clientFor(studioAdmin);
    EXPECT_EQ(activeFor(admin).size(), 2);
}

struct BannerRefusal {
    const char *name;
    qint64 id;
    int status;
    const char *code;
};

class BannerRefusals : public ChromeContract, public testing::WithParamInterface<BannerRefusal> {};

// The raw client shows the HTTP status next to the error code. A permanent banner answers 400,
// since it exists but can't be hidden; an ended one answers 404 just like an id that does not
// exist.
TEST_P(BannerRefusals, UseTheErrorEnvelope)
{
    RawClient raw(*s_server);
    const std::string token = text(raw.signIn(studioAdmin, *s_server), "accessToken");
    const auto reply = raw.post("/api/v1/rpc/banners.dismiss", "{\"id\":" + std::to_string(GetParam().id) + "}", token);
    EXPECT_EQ(reply->status, GetParam().status);
    EXPECT_EQ(errorCode(reply), GetParam().code);
}

// The demo's banners: 1 can be hidden, 2 cannot, 3 has ended.
INSTANTIATE_TEST_SUITE_P(Demo, BannerRefusals,
                         testing::Values(BannerRefusal{"permanent", 2, 400, "not_dismissable"},
                                         BannerRefusal{"ended", 3, 404, "not_found"},
                                         BannerRefusal{"unknown", 9999, 404, "not_found"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct PlatformNews {
    NewsFeed::Input::Body::JsonPayload::PlatformPayload platform;
    QStringList ids;
};

class NewsPerPlatform : public ChromeContract, public testing::WithParamInterface<PlatformNews> {};

TEST_P(NewsPerPlatform, ListsThePlatformsItemsNewestFirst)
{
    Client client = clientFor(studioAdmin);
    // Kept in a variable so that the list the loop walks outlives the range expression.
    const auto output = run(client.newsFeed(NewsFeed::Input::Body{{.platform = GetParam().platform}}));
    QStringList ids;
    for (const auto &item : output.ok().body.json().result.items)
        ids.append(item.id);
    EXPECT_EQ(ids, GetParam().ids);
}

using Platform = NewsFeed::Input::Body::JsonPayload::PlatformPayload;
// "ratenzahlung" is listed for all four platforms, the other items for some of them. The platform
// serves as the name of the test, so there can be one row for each platform and no more.
INSTANTIATE_TEST_SUITE_P(
    Demo, NewsPerPlatform,
    testing::Values(PlatformNews{Platform::mac, {"offline-arbeiten", "desktop-app", "ratenzahlung", "kalender-freigaben"}},
                    PlatformNews{Platform::windows, {"offline-arbeiten", "desktop-app", "ratenzahlung"}},
                    PlatformNews{Platform::android, {"android-widgets", "ratenzahlung"}},
                    PlatformNews{Platform::web, {"ratenzahlung", "kalender-freigaben"}}),
    [](const auto &info) { return KeldoraAPI::rawValue(info.param.platform).toStdString(); });

// Looks at the two ends of the list for the Mac, whose order the table above pins: the first item
// is "offline-arbeiten", the last "kalender-freigaben".
TEST_F(ChromeContract, NewsItemsCarryTheirDetails)
{
    Client client = clientFor(studioAdmin);
    const auto items = run(client.newsFeed(NewsFeed::Input::Body{{.platform = Platform::mac}})).ok().body.json().result.items;
    ASSERT_EQ(items.size(), 4);
    // The versions are keyed by platform name, so a platform is looked up by text and not through
    // a member of its own.
    EXPECT_EQ(items.first().versions.additionalProperties.value(QStringLiteral("mac")), QStringLiteral("1.1.0"));
    EXPECT_TRUE(items.first().html.contains(QStringLiteral("<ul>")));
    // The same news comes as markup and as plain text; the latter must not contain a tag.
    EXPECT_FALSE(items.first().text.contains(u'<'));
    EXPECT_EQ(items.last().source, Components::Schemas::NewsItem::SourcePayload::roadmap);
    EXPECT_TRUE(items.last().url.has_value());
}

// The feed carries the status that newsStatus also gives on its own. Both are compared before and
// after marking, so the two operations can't drift apart unnoticed.
TEST_F(ChromeContract, MarkSeenEndsUnreadNewsInFeedAndStatus)
{
    Client client = clientFor(studioMember);
    const auto feed = [&] {
        return run(client.newsFeed(NewsFeed::Input::Body{{.platform = Platform::mac}})).ok().body.json().result;
    };
    // Spells out the platform type in full because each operation has its own generated enum, and
    // the alias above belongs to the feed.
    const auto status = [&] {
        return run(client.newsStatus(NewsStatus::Input::Body{{.platform = NewsStatus::Input::Body::JsonPayload::PlatformPayload::mac}}))
            .ok()
            .body.json()
            .result;
    };

    const auto before = feed();
    EXPECT_TRUE(before.status.unread);
    EXPECT_FALSE(before.status.seenAt.has_value());
    // The list is sorted newest first, so the first item's date is the latest one.
    EXPECT_EQ(before.status.latestAt, before.items.first().date);
    EXPECT_EQ(status(), before.status);

    run(client.newsMarkSeen(NewsMarkSeen::Input::Body{})).ok();
    const auto after = feed();
    EXPECT_FALSE(after.status.unread);
    ASSERT_TRUE(after.status.seenAt.has_value());
    EXPECT_EQ(after.status.latestAt, before.status.latestAt);
    EXPECT_EQ(status(), after.status);
    // Marking as seen touches the status and leaves the items as they were, so the unread state
    // has to be taken from the status.
    EXPECT_EQ(after.items, before.items);
}

// Goes through the whole round trip: the linked account is taken from accountMe, the switch yields
// new tokens, and these alone are used for the checks in the other workspace and for the way back.
TEST_F(ChromeContract, OwnerSwitchesToHerLinkedWorkspaceAndBack)
{
    Client studio = clientFor(studioOwner);
    const auto me = run(studio.accountMe(AccountMe::Input::Body{})).ok().body.json().result;
    ASSERT_EQ(me.linkedAccounts.size(), 1);
    const auto &linked = me.linkedAccounts.first();
    EXPECT_EQ(linked.workspace, QStringLiteral("Lichtblick Hochzeiten"));
    EXPECT_EQ(linked.email, weddingsOwner);

    const auto switched = run(studio.accountsSwitch(AccountsSwitch::Input::Body{
                                  {.userId = linked.userId, .device = {QStringLiteral("Testrechner"), QStringLiteral("macos")}}}))
                              .ok()
                              .body.json()
                              .result;
    EXPECT_EQ(switched.user.id, linked.userId);
    EXPECT_EQ(switched.user.tenantId, linked.tenantId);
    EXPECT_EQ(switched.user.role, QStringLiteral("owner"));
    EXPECT_GT(switched.expiresIn, 0);

    // The workspace goes with the token, so a second client is needed; the first one still holds
    // the studio's.
    Client weddings = clientWithToken(switched.accessToken.toStdString());
    const auto there = run(weddings.accountMe(AccountMe::Input::Body{})).ok().body.json().result;
    EXPECT_EQ(there.tenant.companyName, QStringLiteral("Lichtblick Hochzeiten"));
    EXPECT_EQ(there.tenant.slug, QStringLiteral("lichtblick-hochzeiten"));
    ASSERT_EQ(there.linkedAccounts.size(), 1);
    // The link works in both directions: seen from the other workspace it leads back to the user
    // who started here.
    EXPECT_EQ(there.linkedAccounts.first().userId, me.user.id);
    EXPECT_EQ(run(weddings.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.workspace.companyName,
              QStringLiteral("Lichtblick Hochzeiten"));

    // The new refresh token is a sign-in of its own.
    RawClient raw(*s_server);
    const auto renewed = raw.post("/api/v1/auth/refresh", "{\"refreshToken\":\"" + switched.refreshToken.toStdString() + "\"}");
    EXPECT_EQ(renewed->status, 200);

    // Sent with the token from the first switch, so an account reached by switching can itself
    // switch again.
    const auto back = run(weddings.accountsSwitch(AccountsSwitch::Input::Body{
        {.userId = me.user.id, .device = {QStringLiteral("Testrechner"), QStringLiteral("macos")}}}));
    EXPECT_EQ(back.ok().body.json().result.user.tenantId, me.tenant.id);
}

struct SwitchRefusal {
    const char *name;
    // Points to the caller's sign-in name instead of copying it; the test follows the pointer when
    // it runs.
    const QString *caller;
    qint64 target; // user ids of the demo: 1 to 3 the studio, 4 the platform, 5 the linked workspace
};

class SwitchRefusals : public ChromeContract, public testing::WithParamInterface<SwitchRefusal> {};

// The answer is the same for an account that exists, one that does not and the caller's own, so it
// does not tell which user ids are in use.
TEST_P(SwitchRefusals, NeverReachAnUnlinkedAccount)
{
    Client client = clientFor(*GetParam().caller);
    const auto refused = run(client.accountsSwitch(AccountsSwitch::Input::Body{
        {.userId = GetParam().target, .device = {QStringLiteral("Testrechner"), QStringLiteral("macos")}}}));
    // Stops here if the outcome is another one, since the next line reads the body of the "not
    // found" reply.
    ASSERT_EQ(refused.currentCase(), AccountsSwitch::Output::Case::notFound);
    EXPECT_EQ(refused.notFound().body.json().error.code, QStringLiteral("not_found"));
}

// User 5 is the account the studio's owner is linked to. The admin of the same studio is refused
// it, so a link belongs to the person and not to the workspace.
INSTANTIATE_TEST_SUITE_P(Demo, SwitchRefusals,
                         testing::Values(SwitchRefusal{"colleague", &studioOwner, 2},
                                         SwitchRefusal{"self", &studioOwner, 1},
                                         SwitchRefusal{"platform", &studioOwner, 4},
                                         SwitchRefusal{"unknown", &studioOwner, 9999},
                                         SwitchRefusal{"someoneElsesLink", &studioAdmin, 5}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
