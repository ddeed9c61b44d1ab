// What the notification bell makes of the feed: symbols, the entry's second line, the instant of an
// entry and the launcher count.
#include "Support/Printers.h"

#include "Shell/TopBar/NotificationRules.h"
#include "UI/SymbolTable.h"

#include "KeldoraAPI/Runtime/Codable.h"

#include <gtest/gtest.h>

using namespace Keldora;
namespace Rules = Keldora::NotificationRules;
using Kind = Rules::Item::KindPayload;

namespace {

Rules::Item item(Kind kind, std::optional<QString> subtitle, bool read = false)
{
    return {.key = QStringLiteral("k"),
            .id = 7,
            .kind = kind,
            .read = read,
            .title = QStringLiteral("Titel"),
            .subtitle = std::move(subtitle),
            .at = QStringLiteral("2025-03-01T09:30:00Z"),
            .href = QString()};
}

Rules::Feed feed(qint64 unreadTotal, QList<Rules::Item> items = {})
{
    Rules::Feed result;
    result.unreadTotal = unreadTotal;
    result.items = std::move(items);
    return result;
}

TEST(NotificationRules, SecondLineAndSymbolPerKind)
{
    struct Case {
        Kind kind;
        std::optional<QString> subtitle;
        const char16_t *line;
        const char16_t *symbol;
    };
    const Case cases[] = {
        {Kind::inquiry, std::nullopt, u"Neue Anfrage", u"sparkles"},
        {Kind::inquiry, QStringLiteral("Hochzeit Meyer"), u"Neue Anfrage · Hochzeit Meyer", u"sparkles"},
        {Kind::message, std::nullopt, u"", u"envelope"},
        {Kind::message, QStringLiteral("Re: Termin"), u"Re: Termin", u"envelope"},
        {Kind::numbering, std::nullopt, u"", u"exclamationmark.triangle"},
        {Kind::numbering, QStringLiteral("Für die Rechnung fehlt die Anschrift des Kunden."),
         u"Für die Rechnung fehlt die Anschrift des Kunden.", u"exclamationmark.triangle"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Rules::secondLine(item(c.kind, c.subtitle)), QStringView(c.line));
        EXPECT_EQ(Rules::itemSymbol(item(c.kind, c.subtitle)), QStringView(c.symbol));
        EXPECT_TRUE(UI::SymbolTable::resource(Rules::itemSymbol(item(c.kind, c.subtitle))));
    }
}

TEST(NotificationRules, BellAndLauncherCount)
{
    struct Case {
        std::optional<Rules::Feed> feed;
        const char16_t *symbol;
        bool markable;
        std::optional<qint64> badge;
    };
    const Case cases[] = {
        {std::nullopt, u"bell", false, std::nullopt}, // nothing loaded yet
        {feed(0, {item(Kind::message, std::nullopt, true)}), u"bell", false, std::nullopt},
        {feed(-3), u"bell", false, std::nullopt},
        {feed(1), u"bell.badge", true, 1},
        {feed(1234), u"bell.badge", true, 1234}, // the full number
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Rules::bellSymbol(c.feed), QStringView(c.symbol));
        EXPECT_EQ(Rules::canMarkAllRead(c.feed), c.markable);
        if (c.feed) {
            EXPECT_EQ(Rules::badgeCount(c.feed->unreadTotal), c.badge) << c.feed->unreadTotal;
        }
    }
}

// A feed from a newer server, with an entry of a kind this client does not know, shows the entries it
// knows; one that leaves out the optional subtitle shows no second line.
TEST(NotificationRules, AnEntryOfAnUnknownKindIsPassedOver)
{
    const auto read = KeldoraAPI::decodeJson<Rules::Feed>(QByteArrayLiteral(R"({
        "unread": 0, "unreadTotal": 3, "latestMessageId": 0, "latestInquiryId": 0,
        "items": [
            {"key": "later-1", "id": 1, "kind": "later", "read": false, "title": "Neu", "at": "2025-03-01T09:30:00Z",
             "href": "/"},
            {"key": "numbering-2", "id": 41, "kind": "numbering", "read": false,
             "title": "Die Rechnung aus dem Zahlungsplan „Hochzeit“ (Anzahlung) konnte nicht nummeriert werden: Grund",
             "subtitle": "Grund", "at": "2025-03-01T09:20:00Z", "href": "/rechnungen/41"},
            {"key": "numbering-1", "id": 40, "kind": "numbering", "read": true, "title": "Die Rechnung …",
             "at": "2025-03-01T09:10:00Z", "href": "/rechnungen/40"}
        ]})"));
    ASSERT_EQ(read.items.size(), 2);
    EXPECT_EQ(read.items.unreadable.size(), 1);
    EXPECT_EQ(read.items[0].id, 41);
    EXPECT_EQ(Rules::secondLine(read.items[0]), u"Grund");
    EXPECT_EQ(Rules::secondLine(read.items[1]), u"");
}

} // namespace
