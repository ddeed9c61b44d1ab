// The public pages write what the RPC would take, by the RPC's own rules: a name within its bound and
// without control characters or line breaks, an e-mail address that is one address. Each refusal is
// read back from the database: it wrote nothing.
#include "ContractFixture.h"

#include <QRegularExpression>
#include <QUrl>

using namespace KeldoraTest;

namespace {

struct PublicWrite {
    const char *name;
    std::string visitor; // as the browser encodes it
    const char *email; // likewise
    bool accepted;
    std::string message = "Hallo"; // likewise
};

void PrintTo(const PublicWrite &row, std::ostream *out)
{
    *out << row.name;
}

const std::string atTheBound(500, 'a');

const PublicWrite publicWrites[] = {
    {"nameAtItsBound", atTheBound, "greta%40example.org", true},
    {"nameOnePastItsBound", atTheBound + "a", "greta%40example.org", false},
    {"nameOfFiveThousand", std::string(5000, 'a'), "greta%40example.org", false},
    {"nulInTheName", "Greta%00Sommer", "greta%40example.org", false},
    {"escapeInTheName", "Greta%1BSommer", "greta%40example.org", false},
    {"deleteInTheName", "Greta%7FSommer", "greta%40example.org", false},
    {"carriageReturnInTheName", "Greta%0DSommer", "greta%40example.org", false},
    {"lineFeedInTheName", "Greta%0ASommer", "greta%40example.org", false},
    {"bccAddedToTheAddress", "Greta", "victim%40example.org%0D%0ABcc%3Aother%40example.org", false},
    {"secondAddressAfterAComma", "Greta", "victim%40example.org%2Cother%40example.org", false},
    {"secondAddressAfterASpace", "Greta", "victim%40example.org+Bcc%3Aother%40example.org", false},
    // A message is prose: on several lines and past a name's bound, but without control characters.
    {"messageOnLinesWithATab", "Greta", "greta%40example.org", true, "Erste+Zeile%0D%0AZweite%09Spalte"},
    {"messagePastANamesBound", "Greta", "greta%40example.org", true, atTheBound + "m"},
    {"nulInTheMessage", "Greta", "greta%40example.org", false, "Hallo%00Welt"},
    {"escapeInTheMessage", "Greta", "greta%40example.org", false, "Hallo%1BWelt"},
    {"deleteInTheMessage", "Greta", "greta%40example.org", false, "Hallo%7FWelt"},
};

class PublicWrites : public ContractFixture, public testing::WithParamInterface<PublicWrite> {
protected:
    // The booking page's first free slot of the demo's "kennenlernen", as the form sends it.
    static std::string firstFreeSlot(RawClient &browser, const std::string &page)
    {
        const auto form = browser.get(page);
        const auto slot = QRegularExpression(QStringLiteral("name=\"start\" value=\"([^\"]+)\""))
                              .match(QString::fromStdString(form->body));
        return slot.hasMatch() ? QUrl::toPercentEncoding(slot.captured(1)).toStdString() : std::string();
    }
};

TEST_P(PublicWrites, MeetTheBoundsAndTextRulesOfTheRpc)
{
    const PublicWrite &row = GetParam();
    RawClient browser(*s_server);
    const std::string bookingPage = "/buchen/studio-lichtblick/kennenlernen";
    const std::string slot = firstFreeSlot(browser, bookingPage);
    ASSERT_FALSE(slot.empty());

    const DatabaseSnapshot before(*s_server);
    const auto booked = browser.postForm(
        bookingPage, "start=" + slot + "&name=" + row.visitor + "&email=" + row.email + "&nachricht=" + row.message);
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->status, row.accepted ? 200 : 400) << row.name << ": booking page";
    const auto sent = browser.postForm("/f/studio-lichtblick/kontakt",
                                       "f%3Aname=" + row.visitor + "&f%3Aemail=" + row.email
                                           + "&f%3Anachricht=" + row.message + "&_privacy=ja");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, row.accepted ? 303 : 400) << row.name << ": form page";
    if (!row.accepted)
        before.expectUnchangedBy(row.name);
}

INSTANTIATE_TEST_SUITE_P(Texts, PublicWrites, testing::ValuesIn(publicWrites),
                         [](const testing::TestParamInfo<PublicWrite> &info) { return std::string(info.param.name); });

// A booking's body beyond what a form may send is refused as too large before it is read, in the
// words of every other body that is too large.
using OverlongPublicBodies = ContractFixture;

TEST_F(OverlongPublicBodies, AreTooLargeOnTheBookingPage)
{
    RawClient browser(*s_server);
    const DatabaseSnapshot before(*s_server);
    const auto refused = browser.postForm("/buchen/studio-lichtblick/kennenlernen",
                                          "name=Greta&nachricht=" + std::string(12 * 1024, 'a'));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    EXPECT_EQ(errorCode(refused), "too_large") << refused->body;
    EXPECT_TRUE(QString::fromStdString(refused->body).contains(QStringLiteral("zu groß"))) << refused->body;
    before.expectUnchangedBy("an overlong booking body");
}

} // namespace
