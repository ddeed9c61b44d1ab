// The console's rules without a window: the workspace table's search, status filter and sort, the
// key figures, the deletion requests' reading and texts, the banner preview and body, and the logs'
// order and times in the user's time zone.
#include "Screens/Admin/AdminCalls.h"
#include "Screens/Admin/AdminTexts.h"
#include "Screens/Admin/BannerRules.h"
#include "Screens/Admin/DeletionRequest.h"
#include "Screens/Admin/PlatformLogs.h"
#include "Screens/Admin/TenantDetailTexts.h"
#include "Screens/Admin/TenantCellDelegate.h"
#include "Screens/Admin/TenantList.h"
#include "Screens/Admin/TenantTableModel.h"
#include "UI/Color.h"
#include "Support/Await.h"
#include "Support/FixedClock.h"
#include "Support/LoopbackServer.h"
#include "Support/Printers.h"
#include "Support/TimeZoneScope.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/HttpSend.h"

#include "KeldoraAPI/Operations/Admin/AdminLogs.h"
#include "KeldoraAPI/Operations/Admin/AdminSaveBanner.h"
#include "KeldoraAPI/Runtime/Codable.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Keldora;
using Components::Schemas::AdminTenant;
using Components::Schemas::LogRow;

namespace {

// Runs the console's rules on hand-built records, mostly as tables of cases: a test walks an array
// of inputs with their expected results and names the failing case in its message. Small builders
// make the workspaces and log rows, and the results are cut down to their ids, so one comparison
// checks both the choice of rows and their order. Only the completion test sends requests, each to
// a loopback server of its own, and only the chip test paints. Time zone and clock are replaced by
// scope objects, so a call that depends on them must run while its scope object lives.
AdminTenant tenant(qint64 id, const QString &name, const QString &slug, const QString &status = QStringLiteral("aktiv"))
{
    return AdminTenant{{.id = id,
                        .companyName = name,
                        .slug = slug,
                        .status = status,
                        .createdAt = QStringLiteral("2024-01-01T00:00:00.000Z"),
                        .userCount = 1}};
}

// Keeps the order of the rows, so a comparison with the result fails on a wrong order as well as
// on a wrong row.
QList<qint64> ids(const QList<AdminTenant> &tenants)
{
    QList<qint64> result;
    for (const AdminTenant &t : tenants)
        result.append(t.id);
    return result;
}

// Eight workspaces of every kind the filter tells apart.
QList<AdminTenant> platform()
{
    // The only workspace here with a domain of its own. Its name, short name, e-mail and domain
    // can each be hit by a search that finds no other row.
    AdminTenant lichtblick = tenant(12, QStringLiteral("Studio Lichtblick"), QStringLiteral("studio-lichtblick"));
    lichtblick.email = QStringLiteral("lena@studio-lichtblick.de");
    lichtblick.customDomain = QStringLiteral("buchung.lichtblick.de");
    AdminTenant nordwind =
        tenant(3, QStringLiteral("Fotografie Nordwind"), QStringLiteral("nordwind"), QStringLiteral("gesperrt"));
    AdminTenant sonne =
        tenant(4, QStringLiteral("Atelier Sonnenschein"), QStringLiteral("sonne"), QStringLiteral("gekuendigt"));
    // Differs from the filter's "aktiv" only in the capital letter, so a filter that ignored case
    // would wrongly let it through.
    AdminTenant capital = tenant(5, QStringLiteral("Kapital"), QStringLiteral("kapital"), QStringLiteral("Aktiv"));
    AdminTenant odd = tenant(6, QStringLiteral("Sonderfall"), QStringLiteral("sonder"), QStringLiteral("pausiert"));
    // Has the digits 12 in the e-mail only: its id is 7, and neither name nor short name holds a
    // digit.
    AdminTenant mail12 = tenant(7, QStringLiteral("Bildwerk"), QStringLiteral("bildwerk"));
    mail12.email = QStringLiteral("studio12@bildwerk.example");
    // The ids 112 and 120 hold 12 at their end and at their start, while their names spell the
    // number in words. A search that compared whole ids would miss both.
    return {lichtblick,
            nordwind,
            sonne,
            capital,
            odd,
            mail12,
            tenant(112, QStringLiteral("Hundertzwölf"), QStringLiteral("h")),
            tenant(120, QStringLiteral("Hundertzwanzig"), QStringLiteral("z"))};
}

TEST(TenantList, SearchAndStatusFilter)
{
    struct Case {
        const char16_t *search;
        const char16_t *status;
        QList<qint64> expected;
        // Whether the filter counts as set, which is told from the raw fields and not from whether
        // rows drop out.
        bool isSet;
    };
    // The expected ids stand in the order of platform(), as no sort is given. In the fourth case
    // the hit crosses a border: "studio lichtblick" followed by "studio-lichtblick" holds
    // "lichtblick stud", though neither holds it alone. In the last case search and status must
    // both fit: Nordwind matches the text but is "gesperrt", so nothing is left.
    const Case cases[] = {
        {u"", u"alle", {12, 3, 4, 5, 6, 7, 112, 120}, false},
        {u"  \t ", u"alle", {12, 3, 4, 5, 6, 7, 112, 120}, true}, // blanks filter nothing, yet reset shows
        {u"LICHTBLICK", u"alle", {12}, true}, // case ignored
        {u"lichtblick stud", u"alle", {12}, true}, // across name and short name
        {u"buchung.lichtblick", u"alle", {12}, true}, // the domain
        {u"lena@", u"alle", {12}, true}, // the e-mail
        {u"12", u"alle", {12, 7, 112, 120}, true}, // ids and the e-mail with the digits
        {u"", u"aktiv", {12, 7, 112, 120}, true}, // exact: "Aktiv" and "pausiert" stay out
        {u"", u"gekuendigt", {4}, true},
        {u"", u"gesperrt", {3}, true},
        {u"nordwind", u"aktiv", {}, true},
    };
    for (const Case &c : cases) {
        const TenantList::Filter filter{.search = QString::fromUtf16(c.search), .status = QString::fromUtf16(c.status)};
        // The empty sort leaves the rows as the server sent them, so this test sees the filter
        // alone.
        const QList<AdminTenant> rows = TenantList::rows(platform(), filter, {});
        EXPECT_EQ(ids(rows), c.expected) << QString::fromUtf16(c.search).toStdString() << " / "
                                         << QString::fromUtf16(c.status).toStdString();
        EXPECT_EQ(filter.isSet(), c.isSet);
    }
}

TEST(TenantList, SortsByCodePointsNumbersAndLastActivity)
{
    // Compared by code points, Z is 90, a is 97, z is 122 and the composed Ä is 196. The last name
    // is written as A (65) plus a combining mark, so it would come first if it were compared as it
    // stands. The expected order, with it last, holds only when the name is composed before the
    // comparison.
    QList<AdminTenant> tenants{tenant(1, QStringLiteral("apfel"), QStringLiteral("a")),
                               tenant(2, QStringLiteral("Zebra"), QStringLiteral("z")),
                               tenant(3, QStringLiteral("zeta"), QStringLiteral("z")),
                               tenant(4, QStringLiteral("A\u0308rger"), QStringLiteral("ae"))}; // decomposed Ä
    // Compared as text, "10" would come before "9". The two nines make a tie that the next sort
    // key or the server order has to settle.
    tenants[0].userCount = 10;
    tenants[1].userCount = 9;
    tenants[2].userCount = 9;
    // The second and fourth workspaces get no last activity, so they tie with each other whichever
    // way that column is sorted.
    tenants[0].lastActiveAt = QStringLiteral("2025-03-01T10:00:00.000Z");
    tenants[2].lastActiveAt = QStringLiteral("2025-02-01T10:00:00.000Z");
    // The second and third keep the builder's 2024-01-01, so they tie in the default sort.
    tenants[0].createdAt = QStringLiteral("2024-05-01T00:00:00.000Z");
    tenants[3].createdAt = QStringLiteral("2024-06-01T00:00:00.000Z");
    using TenantList::Column;
    struct Case {
        // The first key decides and a later one only breaks its ties; with no key left, the rows
        // keep their given order.
        QList<TenantList::SortKey> order;
        QList<qint64> expected;
    };
    // Descending is not the ascending result read backwards. By last activity, ascending gives 2,
    // 4, 3, 1, which reversed would be 1, 3, 4, 2, but the tied 2 and 4 must keep the server
    // order: 1, 3, 2, 4. In the last case the users give 1, then the tie of 2 and 3, then 4, and
    // the name, descending, puts "zeta" (3) before "Zebra" (2).
    const Case cases[] = {
        {TenantList::defaultSort(), {4, 1, 2, 3}}, // newest first, ties in server order
        {{{Column::workspace, Qt::AscendingOrder}}, {2, 1, 3, 4}}, // Z before a, Ä after z
        {{{Column::users, Qt::AscendingOrder}}, {4, 2, 3, 1}}, // 1 < 9 < 10 as numbers
        {{{Column::lastActive, Qt::AscendingOrder}}, {2, 4, 3, 1}}, // never active first
        {{{Column::lastActive, Qt::DescendingOrder}}, {1, 3, 2, 4}}, // and last
        {{{Column::users, Qt::DescendingOrder}, {Column::workspace, Qt::DescendingOrder}}, {1, 3, 2, 4}},
    };
    // The cases by users need this to be the lowest count. It must be set before the loop, which
    // sorts the same list for each case.
    tenants[3].userCount = 1;
    for (const Case &c : cases)
        EXPECT_EQ(ids(TenantList::rows(tenants, {}, c.order)), c.expected);

    // A header click puts its column first, ascending; a second click turns it.
    QList<TenantList::SortKey> order = TenantList::sortedBy(TenantList::defaultSort(), Column::users);
    // The default key by age is not dropped. It moves to second place and settles ties between
    // equal user counts.
    EXPECT_EQ(order,
              (QList<TenantList::SortKey>{{Column::users, Qt::AscendingOrder}, {Column::since, Qt::DescendingOrder}}));
    order = TenantList::sortedBy(order, Column::users);
    // Only the leading key is compared here: the second click on the same column must turn its
    // direction.
    EXPECT_EQ(order.constFirst(), (TenantList::SortKey{Column::users, Qt::DescendingOrder}));
}

TEST(TenantList, KeyFiguresAndCells)
{
    // Three numbers make two figures: the blocked count has no tile of its own and appears in the
    // hint and tooltip of the first.
    const QList<TenantList::Figure> figures =
        TenantList::figures(Components::Schemas::AdminStats{{.tenantCount = 14, .blockedCount = 2, .newThisMonth = 3}});
    // Stops the test on a wrong size, because the lines below index both entries.
    ASSERT_EQ(figures.size(), 2);
    EXPECT_EQ(figures[0].value, u"14");
    EXPECT_EQ(figures[0].label, u"Kunden (Mandanten)");
    EXPECT_EQ(figures[0].hint, u"2 gesperrt");
    EXPECT_EQ(figures[0].tooltip, u"Alle Workspaces der Plattform, davon 2 gesperrt");
    EXPECT_EQ(figures[1].value, u"3");
    EXPECT_EQ(figures[1].label, u"Neu diesen Monat");
    EXPECT_TRUE(figures[1].hint.isEmpty());
    EXPECT_EQ(figures[1].tooltip, u"Im laufenden Monat neu angelegte Workspaces");

    // Needs a name: an unnamed scope object would end with this statement, and the days below
    // would be worked out in the zone of the machine.
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    AdminTenant t = tenant(1, QStringLiteral("Probe"), QStringLiteral("probe"));
    // Without a domain of its own, a workspace is addressed by its short name after a slash. Once
    // a domain is set below, the domain takes its place and the tooltip changes with it.
    EXPECT_EQ(TenantList::addressLine(t), u"/probe");
    EXPECT_EQ(TenantList::addressTooltip(t), u"Kürzel");
    EXPECT_EQ(TenantList::lastActiveText(t), u"—");
    EXPECT_TRUE(TenantList::lastActiveTooltip(t).isEmpty());
    t.customDomain = QStringLiteral("probe.example");
    // A value that is present but cannot be read as a time gives an empty text, while an absent
    // one gives the dash checked above. The two must not be mixed up.
    t.lastActiveAt = QStringLiteral("gestern");
    EXPECT_EQ(TenantList::addressLine(t), u"probe.example");
    EXPECT_EQ(TenantList::addressTooltip(t), u"Eigene Domain");
    EXPECT_TRUE(TenantList::lastActiveText(t).isEmpty()); // no stamp, no text
    // The day a workspace began is the user's day: late in the UTC evening is the next day in Berlin.
    EXPECT_EQ(AdminTexts::stampDay(QStringLiteral("2024-05-17T09:30:00.000Z")), u"17.5.2024");
    // Berlin is two hours ahead of UTC in May, so 23:30 on the 17th is 01:30 on the 18th there.
    EXPECT_EQ(AdminTexts::stampDay(QStringLiteral("2024-05-17T23:30:00Z")), u"18.5.2024");
    // A text that is not a full stamp passes through unchanged, unlike the last activity, which
    // turns empty.
    EXPECT_EQ(AdminTexts::stampDay(QStringLiteral("2024-05")), u"2024-05");
    // The status cell and chip in German; a status the console does not know as it came.
    for (const auto &[status, shown] : {std::pair{u"aktiv", u"Aktiv"},
                                        {u"gesperrt", u"Gesperrt"},
                                        {u"gekuendigt", u"Gekündigt"},
                                        {u"Gesperrt", u"Gesperrt"},
                                        {u"pausiert", u"pausiert"}})
        EXPECT_EQ(AdminTexts::statusLabel(QString::fromUtf16(status)), QString::fromUtf16(shown));
}

// The table tells how long ago each workspace was active as of its load, so that the widths its columns
// were given for those texts still hold them however long the list stays open.
TEST(TenantTableModel, TellsTheLastActivityAsOfItsLoad)
{
    const QDateTime loaded(QDate(2027, 5, 12), QTime(12, 0), QTimeZone::utc());
    AdminTenant active = tenant(1, QStringLiteral("Probe"), QStringLiteral("probe"));
    // Active at the very moment of the load, so the age that the table has to keep is zero
    // seconds.
    active.lastActiveAt = loaded.toString(Qt::ISODateWithMs);
    TenantTableModel table;
    {
        // Lives for this block only. The model takes its point of reference inside setTenants, and
        // the reads below run under other clocks.
        const KeldoraTest::FixedClock clock(loaded);
        table.setTenants({active});
    }
    const QModelIndex cell = table.index(0, int(TenantList::Column::lastActive));
    // At the last step the workspace has been idle for an hour. An age worked out when the cell is
    // read would no longer be "jetzt".
    for (const qint64 seconds : {3, 59, 3600}) {
        SCOPED_TRACE(seconds);
        const KeldoraTest::FixedClock later(loaded.addSecs(seconds));
        EXPECT_EQ(table.data(cell, Qt::DisplayRole).toString(), u"jetzt");
    }
}

// What the server may send for the requests: read leniently where the record allows it (unknown
// keys, absent or null optional values, whole numbers written with a fraction), refused as a whole
// otherwise.
TEST(DeletionRequests, ReadingAsAWhole)
{
    struct Case {
        const char *json;
        bool reads;
    };
    // The closing brace is left out on purpose of its use below, where the list is put together as
    // "[", this text and "}]".
    const char *const complete =
        R"({"id":1,"tenantId":42,"scope":"workspace","email":"a@b.de","status":"offen","createdAt":"2025-03-01T10:00:00Z")";
    // Each refused record breaks one field and leaves the others valid, so a refusal can come only
    // from that field. The number 1.0 is read as the whole number 1, while 1.5 has no whole value.
    // The creation time is taken as plain text: "x" and "c" are accepted here and matter only when
    // a date is shown.
    const Case cases[] = {
        {"[]", true},
        {R"([{"id":1,"tenantId":42,"scope":"workspace","email":"a@b.de","status":"offen","createdAt":"x"}])", true},
        {R"([{"id":1,"tenantId":42,"tenantName":null,"userId":null,"reason":null,"processedAt":null,"scope":"s","email":"e","status":"s","createdAt":"c"}])",
         true},
        {R"([{"id":1.0,"tenantId":42,"scope":"s","email":"e","status":"s","createdAt":"c","extra":{"a":[1]}}])", true},
        {R"([{"id":1,"tenantId":42,"scope":"s","status":"s","createdAt":"c"}])", false}, // no e-mail
        {R"([{"id":"1","tenantId":42,"scope":"s","email":"e","status":"s","createdAt":"c"}])", false}, // id as text
        {R"([{"id":1.5,"tenantId":42,"scope":"s","email":"e","status":"s","createdAt":"c"}])", false}, // a fraction
        {R"([{"id":1,"tenantId":42,"scope":"s","email":7,"status":"s","createdAt":"c"}])", false}, // number for text
    };
    for (const Case &c : cases) {
        bool read = true;
        try {
            // The decoded list is thrown away; this loop asks only whether decoding throws.
            // Whatever the type of the exception, it counts as a refusal of the whole list.
            KeldoraAPI::decodeJson<QList<DeletionRequest>>(QByteArray(c.json));
        } catch (...) {
            read = false;
        }
        EXPECT_EQ(read, c.reads) << c.json;
    }
    const auto requests = KeldoraAPI::decodeJson<QList<DeletionRequest>>(QByteArray("[") + complete + "}]");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].tenantId, 42);
    // An absent key reads as no value and not as an empty text, a difference the titles depend on.
    EXPECT_FALSE(requests[0].tenantName);
}

TEST(DeletionRequests, Texts)
{
    // The creation time is not a stamp the console can read, so the subtitle ends after its
    // separator with no date. The name of the workspace is left unset, so the title falls back to
    // its number, 42.
    const DeletionRequest open{.id = 1,
                               .tenantId = 42,
                               .scope = QStringLiteral("workspace"),
                               .email = QStringLiteral("a@b.de"),
                               .status = QStringLiteral("offen"),
                               .createdAt = QStringLiteral("01.03.2025")};
    DeletionRequest done = open;
    done.status = QStringLiteral("Offen"); // not exactly "offen": done
    done.scope = QStringLiteral("konto");
    // This sets the optional to an empty text, which is not the same as leaving it unset. The
    // title then shows the empty name and does not fall back to the number.
    done.tenantName = QString();
    done.reason = QStringLiteral("Studio geschlossen");
    DeletionRequest second = open;
    // For the reason, an empty text counts as none: no line is shown. The name of the workspace is
    // treated the other way, as the title of the done request shows.
    second.reason = QString();

    EXPECT_EQ(DeletionRequestTexts::header({}), u"Löschanträge");
    // Counts two of the three: the first and the third are exactly "offen", the second is "Offen".
    // With no requests at all, the header carries no count.
    EXPECT_EQ(DeletionRequestTexts::header({open, done, second}), u"Löschanträge (2 offen)");
    EXPECT_EQ(DeletionRequestTexts::title(open), u"Gesamter Workspace · Workspace 42");
    EXPECT_EQ(DeletionRequestTexts::title(done), u"Einzelnes Konto · "); // an empty name stays empty
    EXPECT_EQ(DeletionRequestTexts::symbol(open), u"building.2");
    EXPECT_EQ(DeletionRequestTexts::symbol(done), u"person");
    EXPECT_EQ(DeletionRequestTexts::subtitle(open), u"a@b.de · ");
    EXPECT_FALSE(DeletionRequestTexts::reasonLine(open));
    EXPECT_FALSE(DeletionRequestTexts::reasonLine(second));
    EXPECT_EQ(DeletionRequestTexts::reasonLine(done), u"„Studio geschlossen“");
}

// Marking a request done over the raw call: the server's ok false is a failure with its text (or the
// kit's German fallback), and only ok true or no ok at all is success.
TEST(DeletionRequests, CompletionAnsweredNotOkFails)
{
    const struct {
        const char *reply;
        // No value means that the call must succeed.
        std::optional<QString> failure;
    } cases[] = {
        {R"({"result":{"ok":false,"error":"Der Antrag ist bereits erledigt."}})",
         QStringLiteral("Der Antrag ist bereits erledigt.")},
        {R"({"result":{"ok":false}})", QStringLiteral("Der Server hat die Änderung nicht ausgeführt.")},
        {R"({"result":{"ok":true}})", std::nullopt},
        {R"({"result":{}})", std::nullopt},
    };
    for (const auto &c : cases) {
        // A fresh server for each reply, so the count of received requests below belongs to this
        // case alone.
        KeldoraTest::LoopbackServer server;
        server.answer([&c](const httplib::Request &, httplib::Response &response) {
            // No status is set, so every reply goes out as HTTP 200. A failure can be told only
            // from the body.
            response.set_content(c.reply, "application/json");
        });
        server.start();
        // The sending function keeps the address of this object. It is declared before the client,
        // so it is destroyed after it and outlives its requests.
        QNetworkAccessManager network;
        const QUrl base = server.url(QStringLiteral("/api/v1"));
        auto auth =
            std::make_shared<KeldoraKit::AuthClient>(base, std::make_shared<KeldoraKit::MemoryTokenStore>(),
                                                     KeldoraKit::DeviceInfo{}, KeldoraKit::networkSend(&network));
        KeldoraTest::await(auth->adopt({QStringLiteral("tok"), QStringLiteral("ref"), 3600, std::nullopt}));
        std::optional<QString> failure;
        // Catches the kit's own error type only. Any other exception leaves the test body and
        // fails the test, so it cannot pass for the expected refusal.
        try {
            KeldoraTest::await(AdminCalls::completeDeletionRequest(auth, base, 7));
        } catch (const KeldoraKit::APIError &error) {
            failure = error.message();
        }
        EXPECT_EQ(failure, c.failure) << c.reply;
        // Exactly one request: an answer of ok false must not be sent again. The check also guards
        // the front() below.
        ASSERT_EQ(server.received().size(), 1u) << c.reply;
        EXPECT_EQ(server.received().front().path, "/api/v1/rpc/admin.completeDeletionRequest");
    }
}

TEST(Banners, PreviewStripsTagsAndNothingElse)
{
    // Each tag becomes one blank, and no blanks are merged. In the first case <b> adds a blank to
    // the one already before it, and </b></p> leaves two at the end. Text between tags stays, a
    // script's too, entities stay encoded, and "a < b" is untouched because no bracket closes it.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"<p>Hallo <b>Welt</b></p>", u" Hallo  Welt  "},
        {u"Ohne Tags", u"Ohne Tags"},
        {u"a < b", u"a < b"},
        {u"Tom &amp; Jerry", u"Tom &amp; Jerry"},
        {u"<script>alert(1)</script><img src=\"https://example.org/x.png\">", u" alert(1)  "},
        {u"Zeile\n\n<br>zwei", u"Zeile\n\n zwei"},
    };
    for (const auto &[html, shown] : cases)
        EXPECT_EQ(BannerRules::preview(QString::fromUtf16(html)), QString::fromUtf16(shown));
    // A known key gets its German words, and an unknown one is shown as it is. The second caption
    // has both halves unknown.
    EXPECT_EQ(BannerRules::caption(QStringLiteral("all"), QStringLiteral("info")), u"Alle Workspaces · Info (blau)");
    EXPECT_EQ(BannerRules::caption(QStringLiteral("studios"), QStringLiteral("neon")), u"studios · neon");
    // The tooltip names what a click will do, not the present state.
    EXPECT_EQ(BannerRules::switchTooltip(true), u"Deaktivieren");
    EXPECT_EQ(BannerRules::switchTooltip(false), u"Aktivieren");
}

TEST(Banners, SavedBody)
{
    struct Case {
        BannerDraft draft;
        const char *body;
        const char16_t *title;
        bool canSave;
    };
    // The bodies are compared byte for byte, keys in alphabetical order. A new banner has no id,
    // and the key is then left out and not sent as null. A single blank counts as content, so only
    // an empty text blocks saving. An unknown variant is sent back as it came.
    const Case cases[] = {
        {BannerDraft{}, R"({"audience":"all","html":"","variant":"info"})", u"Neuer Hinweis", false},
        {BannerDraft{.html = QStringLiteral(" ")}, R"({"audience":"all","html":" ","variant":"info"})",
         u"Neuer Hinweis", true},
        {BannerDraft{.id = 7, .html = QStringLiteral("<p>Wartung</p>"), .variant = QStringLiteral("warning")},
         R"({"audience":"all","html":"<p>Wartung</p>","id":7,"variant":"warning"})", u"Hinweis", true},
        {BannerDraft{.id = 8, .html = QStringLiteral("x"), .variant = QStringLiteral("neon")},
         R"({"audience":"all","html":"x","id":8,"variant":"neon"})", u"Hinweis", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeldoraAPI::encodeJson(c.draft.body().payload), QByteArray(c.body));
        EXPECT_EQ(c.draft.title(), QString::fromUtf16(c.title));
        EXPECT_EQ(c.draft.canSave(), c.canSave);
    }
}

// The text of the time is passed through unchecked, so a test can also build a row whose time
// cannot be read.
LogRow logRow(qint64 id, const QString &createdAt, const QString &level = QStringLiteral("info"))
{
    return LogRow{
        {.id = id, .createdAt = createdAt, .label = QStringLiteral("Eintrag"), .detail = QString(), .level = level}};
}

QList<qint64> rowIds(const QList<LogRow> &rows)
{
    QList<qint64> result;
    for (const LogRow &row : rows)
        result.append(row.id);
    return result;
}

TEST(Logs, OrderedByTimeNotByText)
{
    // 10:00 at +02:00 is 08:00 UTC: older than 09:00 UTC, though its text sorts after it.
    const TenantDetailData data{.audit = {logRow(1, QStringLiteral("2025-03-01T10:00:00+02:00")),
                                          logRow(2, QStringLiteral("2025-03-01T09:00:00.000Z")),
                                          logRow(3, QStringLiteral("kaputt"))},
                                .errors = {logRow(4, QStringLiteral("2025-03-01T09:00:00Z"), QStringLiteral("error")),
                                           logRow(5, QStringLiteral("2025-03-01T11:00:00Z"), QStringLiteral("error"))}};
    // By time: 5 at 11:00, then 2 and 4 both at 09:00 although their texts differ, then 1 at
    // 08:00. Row 3 has no readable time and goes last.
    EXPECT_EQ(rowIds(TenantDetailTexts::workspaceLog(data)), (QList<qint64>{5, 2, 4, 1, 3})); // audit first at a tie
    EXPECT_EQ(rowIds(PlatformLogs::ordered(data.audit + data.errors)), (QList<qint64>{5, 2, 4, 1, 3}));

    // The audit rows 0 to 29 fall between 10:00 and 10:29, the error rows 100 to 129 between 11:00
    // and 11:29, so every error is newer than every audit row.
    TenantDetailData full;
    for (int i = 0; i < 30; ++i) {
        full.audit.append(logRow(i, QDateTime(QDate(2025, 3, 1), QTime(10, i), Qt::UTC).toString(Qt::ISODate)));
        full.errors.append(logRow(100 + i, QDateTime(QDate(2025, 3, 1), QTime(11, i), Qt::UTC).toString(Qt::ISODate)));
    }
    const QList<LogRow> shown = TenantDetailTexts::workspaceLog(full);
    // Thirty rows are kept of sixty, and the cut comes after the merge and the sort. All of them
    // are errors, from 129 at 11:29 down to 100 at 11:00. Cutting first would let audit rows in.
    ASSERT_EQ(shown.size(), 30);
    EXPECT_EQ(shown.constFirst().id, 129);
    EXPECT_EQ(shown.constLast().id, 100);
}

TEST(Logs, TimesInTheUsersZoneAndRequest)
{
    // Berlin is one hour ahead of UTC on the first of March, so 09:15:42 becomes 10:15. The
    // seconds are dropped.
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    const LogRow row = logRow(1, QStringLiteral("2025-03-01T09:15:42.120Z"));
    EXPECT_EQ(PlatformLogs::cellText(row, PlatformLogs::Column::time), u"1.3.2025, 10:15");
    EXPECT_EQ(PlatformLogs::cellText(row, PlatformLogs::Column::workspace), u"—");
    // A day without a time is not a moment, so the cell stays empty instead of showing midnight.
    EXPECT_TRUE(PlatformLogs::cellText(logRow(2, QStringLiteral("2025-03-01")), PlatformLogs::Column::time).isEmpty());
    {
        // Put over the Berlin scope for this block. The same row now reads 04:15, five hours
        // behind UTC, so the zone is looked up at each call and not kept with the row.
        const KeldoraTest::TimeZoneScope newYork("America/New_York");
        EXPECT_EQ(PlatformLogs::cellText(row, PlatformLogs::Column::time), u"1.3.2025, 04:15");
    }

    EXPECT_EQ(KeldoraAPI::encodeJson(PlatformLogs::request(QStringLiteral("logins")).payload),
              QByteArray(R"({"kind":"logins","limit":200})"));
    // A kind that is not known falls back to the errors. "Fehler" is a German word here, not a
    // key.
    EXPECT_EQ(KeldoraAPI::encodeJson(PlatformLogs::request(QStringLiteral("Fehler")).payload),
              QByteArray(R"({"kind":"errors","limit":200})"));

    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(AdminTexts::levelColor(QStringLiteral("error"), palette), AdminTexts::red());
    EXPECT_EQ(AdminTexts::levelColor(QStringLiteral("warn"), palette), AdminTexts::orange());
    // Levels are matched exactly: in capitals the word is unknown and takes the palette's ordinary
    // text colour, as an empty level does.
    EXPECT_EQ(AdminTexts::levelColor(QStringLiteral("ERROR"), palette), palette.color(QPalette::Text));
    EXPECT_EQ(AdminTexts::levelColor(QString(), palette), palette.color(QPalette::Text));
}

TEST(TenantDetail, Texts)
{
    // With an empty name, the e-mail serves as the title and still appears in the subtitle. The
    // mark for the second factor is there only while it is on.
    Components::Schemas::AdminUser user{{.id = 1,
                                         .name = QString(),
                                         .email = QStringLiteral("mia@studio.de"),
                                         .role = QStringLiteral("mitglied"),
                                         .mfaEnabled = true}};
    EXPECT_EQ(TenantDetailTexts::userTitle(user), u"mia@studio.de");
    EXPECT_EQ(TenantDetailTexts::userSubtitle(user), u"mia@studio.de · Mitglied · 2FA");
    user.name = QStringLiteral("Mia");
    user.mfaEnabled = false;
    EXPECT_EQ(TenantDetailTexts::userTitle(user), u"Mia");
    EXPECT_EQ(TenantDetailTexts::userSubtitle(user), u"mia@studio.de · Mitglied");
    // Every role in German words; one the console does not know as it came.
    for (const auto &[role, shown] :
         {std::pair{u"owner", u"Inhaber:in"}, {u"admin", u"Admin"}, {u"mitglied", u"Mitglied"}, {u"gast", u"gast"}}) {
        user.role = QString::fromUtf16(role);
        EXPECT_EQ(TenantDetailTexts::userSubtitle(user),
                  QStringLiteral("mia@studio.de · ") + QString::fromUtf16(shown));
    }
    EXPECT_EQ(TenantDetailTexts::usersHeader(0), u"Zugänge (0)");

    QList<Components::Schemas::LoginEvent> events;
    for (int i = 0; i < 20; ++i)
        events.append(
            Components::Schemas::LoginEvent{{.id = i, .success = true, .createdAt = QDateTime::currentDateTimeUtc()}});
    // The first 15 of the 20 are kept in their given order, ids 0 to 14, and are not sorted again.
    EXPECT_EQ(TenantDetailTexts::shownLogins(events).size(), 15);
    EXPECT_EQ(TenantDetailTexts::shownLogins(events).constLast().id, 14);
    // A missing e-mail becomes a dash, while a missing method leaves nothing after the separator.
    EXPECT_EQ(TenantDetailTexts::loginText(events[0]), u"— · ");
    events[0].email = QStringLiteral("a@b.de");
    events[0].method = QStringLiteral("passwort");
    EXPECT_EQ(TenantDetailTexts::loginText(events[0]), u"a@b.de · passwort");

    EXPECT_EQ(TenantDetailTexts::deleteQuestion(tenant(1, QStringLiteral("Probe"), QStringLiteral("p"))),
              u"„Probe“ endgültig löschen?");
    EXPECT_EQ(TenantDetailTexts::supportPath(42), u"/admin/42");
}

// The status chip of a workspace's row reads on the row's own background, the selection's included.
TEST(TenantTable, TheStatusChipReadsOnItsRow)
{
    // One row, but with all the table's columns, so that the status column has the index that the
    // delegate is asked to paint.
    QStandardItemModel rows(1, int(TenantList::Column::count));
    QStandardItem *status = new QStandardItem(QStringLiteral("gekündigt"));
    status->setData(AdminTexts::red(), Qt::ForegroundRole);
    // The model takes ownership of the item, so nothing here deletes it.
    rows.setItem(0, int(TenantList::Column::status), status);
    const TenantCellDelegate delegate;
    for (const bool selected : {false, true}) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 140, 28);
        option.palette = QGuiApplication::palette();
        option.font = QGuiApplication::font();
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        // The colour the chip must be readable on depends on the selection. The image is filled
        // with it first, as the row's background, and the contrast is measured against the same
        // colour.
        const QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        delegate.paint(&painter, option, rows.index(0, int(TenantList::Column::status)));
        // Painting must have ended before the pixels are read.
        painter.end();
        // The strongest contrast of a drawn pixel is its text's, whose strokes reach the pen's colour.
        qreal strongest = 1;
        // Looks at every pixel, because where the strokes fall depends on the font. An untouched
        // pixel has the contrast 1, the value the search starts from, so a cell with nothing drawn
        // fails.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                strongest = std::max(strongest, UI::Color::contrast(image.pixelColor(x, y), background));
        }
        EXPECT_GE(strongest, UI::Color::readableContrast) << (selected ? "selected" : "not selected");
    }
}

} // namespace
