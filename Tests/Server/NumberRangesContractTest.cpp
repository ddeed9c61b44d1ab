// No change of a number range repeats a number of the workspace: the demo studio holds the invoices
// RE-<year>-0001 to 0039 (deposits and a cancellation among them) and the offers AN-<year>-0001 to
// 0012. A change that would form one of them again, now or later in the year, is refused with the
// German reason and writes nothing; a change that cannot is saved. The store refuses a repeated
// number as the last guard.
#include "ContractFixture.h"
#include "Support/FixedClock.h"

#include "Database.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <gmock/gmock.h>

using namespace KeldoraTest;

namespace {

struct RangeChange {
    const char *name;
    const char *numbering; // "invoiceNumbering" as sent, "%Y" for the demo's year
    const char *repeated; // the number the refusal names, "%Y" for the year; nullptr: accepted
};

void PrintTo(const RangeChange &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "numbering", "repeated"}, row.name, row.numbering, row.repeated);
}

const RangeChange rangeChanges[] = {
    {"invoicesWithTheYearInThePrefixAndTheYearOff", R"({"rechnung":{"prefix":"RE-%Y-","includeYear":false}})",
     "RE-%Y-0001"},
    {"invoicesPaddedByThePrefixUpToTheHighestHeld",
     R"({"rechnung":{"prefix":"RE-%Y-00","includeYear":false,"digits":2,"nextStart":39}})", "RE-%Y-0039"},
    {"invoicesPaddedByThePrefixOnePastTheHighestHeld",
     R"({"rechnung":{"prefix":"RE-%Y-00","includeYear":false,"digits":2,"nextStart":40}})", nullptr},
    {"invoicesStartingBelowTheHighestHeld", R"({"rechnung":{"nextStart":1}})", nullptr},
    {"invoicesWithFewerDigits", R"({"rechnung":{"digits":3}})", nullptr},
    {"invoicesWithoutTheYear", R"({"rechnung":{"includeYear":false}})", nullptr},
    {"invoicesWithAnotherPrefixAndTheYearOff", R"({"rechnung":{"prefix":"R-","includeYear":false}})", nullptr},
    {"offersWithThePrefixOfTheInvoices", R"({"angebot":{"prefix":"RE-"}})", "RE-%Y-0013"},
    {"offersWithAPrefixOfTheirOwn", R"({"angebot":{"prefix":"ANG-"}})", nullptr},
    {"offersUpToTheirHighestHeldWithTheYearInThePrefix",
     R"({"angebot":{"prefix":"AN-%Y-","includeYear":false,"nextStart":12}})", "AN-%Y-0012"},
    {"offersOnePastTheirHighestHeldWithTheYearInThePrefix",
     R"({"angebot":{"prefix":"AN-%Y-","includeYear":false,"nextStart":13}})", nullptr},
};

class NumberRanges : public ContractFixture, public testing::WithParamInterface<RangeChange> {
protected:
    static QString demoYear()
    {
        KeldoraServer::Database db(s_server->databasePath());
        return db.read([&] {
            auto year = db.prepare("SELECT year FROM document_numbers WHERE tenant_id = 1 AND series = 'RE'");
            year.step();
            return QString::number(year.integer(0));
        });
    }
    static std::string withYear(const char *text)
    {
        return QString::fromUtf8(text).replace(u"%Y"_qs, demoYear()).toStdString();
    }
    // The studio's admin's token, or `token` where a step signed in again.
    std::string admin(const std::string &token) { return token.empty() ? tokenFor(studioAdmin) : token; }
    // Saves the branding with the invoices' number range as given (JSON members of "rechnung").
    httplib::Result saveInvoiceRange(RawClient &raw, const std::string &range, const std::string &token = {})
    {
        return raw.post("/api/v1/rpc/branding.save",
                        R"({"primaryColor":"#1F6FEB","headerTitle":"Studio Lichtblick",)"
                        R"("invoiceNumbering":{"rechnung":{)"
                            + range + "}}}",
                        admin(token));
    }
    // A new draft invoice of Anna's wedding.
    qint64 newDraft(RawClient &raw, const std::string &token = {})
    {
        const auto draft = raw.post(
            "/api/v1/rpc/invoices.save",
            R"({"projectId":1,"type":"rechnung","taxRate":19,"pricingMode":"netto","discountKind":"none",)"
            R"("serviceDate":"2025-08-16",)"
            R"("discountValue":0,"items":[{"name":"Reportage","quantityMilli":1000,"unitPriceCents":120000}]})",
            admin(token));
        const KeldoraAPI::JSONValue draftResult = object(draft).value(u"result"_qs);
        const KeldoraAPI::JSONValue id = draftResult.asObject()->value(u"id"_qs);
        return qint64(*id.asNumber());
    }
    // The number the draft is finalised with; the reply's body where it is refused.
    std::string finalised(RawClient &raw, qint64 id, const std::string &token = {})
    {
        const auto finalised =
            raw.post("/api/v1/rpc/invoices.finalize", "{\"id\":" + std::to_string(id) + "}", admin(token));
        const KeldoraAPI::JSONValue result = object(finalised).value(u"result"_qs);
        if (!result.asObject())
            return finalised->body;
        const KeldoraAPI::JSONValue number = result.asObject()->value(u"number"_qs);
        return number.asString() ? number.asString()->toStdString() : finalised->body;
    }
    std::string finalisedNew(RawClient &raw, const std::string &token = {})
    {
        return finalised(raw, newDraft(raw, token), token);
    }
};

TEST_P(NumberRanges, NeverRepeatANumberOfTheWorkspace)
{
    const RangeChange &row = GetParam();
    RawClient raw(*s_server);
    const DatabaseSnapshot before(*s_server);
    const auto reply = raw.post("/api/v1/rpc/branding.save",
                                R"({"primaryColor":"#1F6FEB","headerTitle":"Studio Lichtblick","invoiceNumbering":)"
                                    + withYear(row.numbering) + "}",
                                tokenFor(studioAdmin));
    ASSERT_TRUE(reply) << row.name;
    if (!row.repeated) {
        EXPECT_EQ(reply->status, 200) << row.name << ": " << reply->body;
        return;
    }
    EXPECT_EQ(reply->status, 400) << row.name;
    EXPECT_EQ(errorCode(reply), "validation") << row.name;
    const std::string named = "„" + withYear(row.repeated) + "“";
    EXPECT_NE(reply->body.find(named), std::string::npos) << row.name << ": " << reply->body;
    before.expectUnchangedBy(row.name);
}

INSTANTIATE_TEST_SUITE_P(Changes, NumberRanges, testing::ValuesIn(rangeChanges),
                         [](const testing::TestParamInfo<RangeChange> &info) { return std::string(info.param.name); });

using NumberRangeGuards = NumberRanges;

// Two series that form the same numbers would meet later: refused although no number is held yet.
TEST_F(NumberRangeGuards, TwoSeriesNeverFormTheSameNumbers)
{
    RawClient raw(*s_server);
    const DatabaseSnapshot before(*s_server);
    const auto reply = raw.post("/api/v1/rpc/branding.save",
                                R"({"primaryColor":"#1F6FEB","headerTitle":"Studio Lichtblick",)"
                                R"("invoiceNumbering":{"angebot":{"prefix":"RE-","nextStart":900}}})",
                                tokenFor(studioAdmin));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400) << reply->body;
    EXPECT_NE(reply->body.find("dieselben Nummern"), std::string::npos) << reply->body;
    before.expectUnchangedBy("offers in the invoices' form");
}

// A start set below the numbers given is passed over; one raised above them is the next number, and
// the numbers after it follow it. A range without the year runs on across the turn of the year.
TEST_F(NumberRangeGuards, ARaisedStartIsTheNextNumber)
{
    RawClient raw(*s_server);
    const auto numbered = [&](const std::string &range, const std::string &token) {
        const auto saved = saveInvoiceRange(raw, range, token);
        EXPECT_EQ(saved->status, 200) << saved->body;
        return finalisedNew(raw, token);
    };
    const int year = demoYear().toInt();
    const struct {
        const char *name;
        const char *range;
        std::optional<QDate> day; // none: today
        const char *number;
    } steps[] = {
        {"a start below the numbers given", R"("nextStart":1)", std::nullopt, "RE-%Y-0040"},
        {"a start raised above them", R"("nextStart":100)", std::nullopt, "RE-%Y-0100"},
        {"the same start once more", R"("nextStart":100)", std::nullopt, "RE-%Y-0101"},
        {"the year off", R"("includeYear":false,"nextStart":1)", std::nullopt, "RE-0001"},
        {"the year off on the last day of the year", R"("includeYear":false)", QDate(year, 12, 31), "RE-0002"},
        {"the year off on the first day of the next", R"("includeYear":false)", QDate(year + 1, 1, 1), "RE-0003"},
    };
    for (const auto &step : steps) {
        std::optional<FixedClock> clock;
        if (step.day)
            clock.emplace(QDateTime(*step.day, QTime(12, 0), QTimeZone::utc()));
        const std::string token = step.day ? signedIn(studioAdmin) : tokenFor(studioAdmin);
        EXPECT_EQ(numbered(step.range, token), withYear(step.number)) << step.name;
    }
}

// An invoice's number fits the DATEV batch's Belegfeld 1 (36 characters in its code page) whole, or the
// range is refused as a repeat is: cut, numbers that differ only beyond the cut would share one voucher.
// No prefix or suffix breaks a line (a mail's subject, a CSV line). Offers' numbers never reach the batch.
TEST_F(NumberRangeGuards, AnInvoiceNumberFitsTheBatchAndNoPrefixBreaksALine)
{
    const QString x24(24, u'X');
    const struct {
        const char *name;
        QString numbering;
        QString refusal; // what the refusal says; empty: saved
    } rows[] = {
        {"a number of 36 characters", uR"({"rechnung":{"prefix":"RE-%1"}})"_qs.arg(x24), {}},
        {"a number of 37 characters", uR"({"rechnung":{"prefix":"RE-%1X"}})"_qs.arg(x24),
         u"„RE-%1X%Y-9999“ 37 Zeichen lang"_qs.arg(x24)},
        {"36 characters with ten digits", uR"({"rechnung":{"prefix":"RE-%1","digits":10}})"_qs.arg(x24.left(18)), {}},
        {"37 characters with ten digits", uR"({"rechnung":{"prefix":"RE-%1","digits":10}})"_qs.arg(x24.left(19)),
         u"„RE-%1%Y-9999999999“ 37 Zeichen lang"_qs.arg(x24.left(19))},
        {"36 characters with a start wider than the digits",
         uR"({"rechnung":{"prefix":"RE-%1","nextStart":10000}})"_qs.arg(x24.left(23)),
         {}},
        {"37 characters with a start wider than the digits",
         uR"({"rechnung":{"prefix":"RE-%1","nextStart":10000}})"_qs.arg(x24),
         u"„RE-%1%Y-10000“ 37 Zeichen lang"_qs.arg(x24)},
        {"a ligature the code page writes as two letters", uR"({"rechnung":{"prefix":"RE-%1ﬁ"}})"_qs.arg(x24.left(23)),
         u"37 Zeichen lang"_qs},
        {"a suffix past the length", uR"({"rechnung":{"prefix":"RE-%1","suffix":"-B"}})"_qs.arg(x24.left(23)),
         u"„RE-%1%Y-9999-B“ 37 Zeichen lang"_qs.arg(x24.left(23))},
        {"a line break in the prefix", uR"({"rechnung":{"prefix":"RE\n-"}})"_qs, u"keinen Zeilenumbruch"_qs},
        {"a line break in an offer's prefix", uR"({"angebot":{"prefix":"AN\r\n"}})"_qs, u"keinen Zeilenumbruch"_qs},
        {"a tab in the suffix", uR"({"rechnung":{"suffix":"\t"}})"_qs, u"keinen Zeilenumbruch"_qs},
        {"a writing direction's override in the prefix", uR"({"rechnung":{"prefix":"RE-\u202E"}})"_qs,
         u"kein unsichtbares Formatzeichen"_qs},
        {"a zero-width space in the suffix", uR"({"rechnung":{"suffix":"\u200B"}})"_qs,
         u"kein unsichtbares Formatzeichen"_qs},
        {"a soft hyphen in the prefix", uR"({"rechnung":{"prefix":"RE\u00AD-"}})"_qs,
         u"kein unsichtbares Formatzeichen"_qs},
        {"an isolate of direction in an offer's prefix", uR"({"angebot":{"prefix":"\u2066AN-"}})"_qs,
         u"kein unsichtbares Formatzeichen"_qs},
        {"an offer's number of 40 characters", uR"({"angebot":{"prefix":"AN-%1XXXX"}})"_qs.arg(x24 + x24.left(4)), {}},
    };
    RawClient raw(*s_server);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const DatabaseSnapshot before(*s_server);
        const auto reply = raw.post("/api/v1/rpc/branding.save",
                                    R"({"primaryColor":"#1F6FEB","headerTitle":"Studio Lichtblick","invoiceNumbering":)"
                                        + row.numbering.toStdString() + "}",
                                    tokenFor(studioAdmin));
        ASSERT_TRUE(reply);
        if (row.refusal.isEmpty()) {
            EXPECT_EQ(reply->status, 200) << reply->body;
            continue;
        }
        EXPECT_EQ(reply->status, 400);
        EXPECT_NE(reply->body.find(QString(row.refusal).replace(u"%Y"_qs, demoYear()).toStdString()), std::string::npos)
            << reply->body;
        before.expectUnchangedBy(row.name);
    }
}

// The batch's check measures the longest number a range can still give: past a start of 100000 the
// running number has six digits, and a range saved after keeps its numbers within Belegfeld 1 (36
// characters) though its own digits are four; numbering refuses a number that would not fit or that
// the batch would write as another invoice's.
TEST_F(NumberRangeGuards, AnInvoiceGetsANumberOnlyWithABelegfeldOfItsOwn)
{
    RawClient raw(*s_server);
    ASSERT_EQ(saveInvoiceRange(raw, R"("nextStart":100000)")->status, 200);
    ASSERT_EQ(finalisedNew(raw), withYear("RE-%Y-100000"));
    const std::string x21(21, 'X');
    const struct {
        const char *name;
        std::string range;
        int status;
        const char *refusal;
    } ranges[] = {
        {"a prefix of 36 characters with the running number", R"("prefix":"RE-)" + x21 + "X\"", 200, nullptr},
        {"a prefix of 37 characters with the running number", R"("prefix":"RE-)" + x21 + "XX\"", 400,
         "37 Zeichen lang"},
    };
    for (const auto &row : ranges) {
        SCOPED_TRACE(row.name);
        const DatabaseSnapshot before(*s_server);
        const auto reply = saveInvoiceRange(raw, row.range);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, row.status) << reply->body;
        if (row.refusal) {
            EXPECT_NE(reply->body.find(row.refusal), std::string::npos) << reply->body;
            before.expectUnchangedBy(row.name);
        }
    }
    EXPECT_EQ(finalisedNew(raw), withYear(("RE-" + x21 + "X%Y-100001").c_str())) << "36 characters";

    // At the edge: the number after one of 36 characters would be 37 long.
    ASSERT_EQ(saveInvoiceRange(raw, R"("prefix":"RE-)" + x21 + R"(X","nextStart":999999)")->status, 200);
    EXPECT_EQ(finalisedNew(raw), withYear(("RE-" + x21 + "X%Y-999999").c_str()));
    const qint64 tooLong = newDraft(raw);
    const DatabaseSnapshot beforeTooLong(*s_server);
    EXPECT_THAT(finalised(raw, tooLong), testing::HasSubstr("wäre 37 Zeichen lang"));
    beforeTooLong.expectUnchangedBy("a number past Belegfeld 1");

    // A letter the batch writes as its base letter would repeat a held number there.
    ASSERT_EQ(saveInvoiceRange(raw, R"("prefix":"RĘ-)" + withYear("%Y") + R"(-","includeYear":false)")->status, 200)
        << "the range repeats no number as it is written";
    const qint64 repeating = newDraft(raw);
    const DatabaseSnapshot beforeRepeat(*s_server);
    EXPECT_THAT(finalised(raw, repeating), testing::HasSubstr(withYear("wie die Rechnung „RE-%Y-0001“")));
    beforeRepeat.expectUnchangedBy("a number that the batch writes as another's");
}

// Where the counter itself would form a held number (a database put together by hand), the invoice
// is not numbered, in German; and the store takes no second document under a held number.
TEST_F(NumberRangeGuards, TheStoreRefusesAHeldNumber)
{
    KeldoraServer::Database db(s_server->databasePath());
    db.write([&] { db.prepare("UPDATE document_numbers SET last = 4 WHERE tenant_id = 1 AND series = 'RE'").run(); });
    RawClient raw(*s_server);
    const std::string token = tokenFor(studioAdmin);
    const auto saved =
        raw.post("/api/v1/rpc/invoices.save",
                 R"({"projectId":1,"type":"rechnung","taxRate":19,"pricingMode":"netto","discountKind":"none",)"
                 R"("serviceDate":"2025-08-16",)"
                 R"("discountValue":0,"items":[{"name":"Reportage","quantityMilli":1000,"unitPriceCents":120000}]})",
                 token);
    const KeldoraAPI::JSONValue result = object(saved).value(QStringLiteral("result"));
    const KeldoraAPI::JSONValue id = result.asObject()->value(QStringLiteral("id"));
    const DatabaseSnapshot before(*s_server);
    const auto refused =
        raw.post("/api/v1/rpc/invoices.finalize", "{\"id\":" + std::to_string(qint64(*id.asNumber())) + "}", token);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400) << refused->body;
    EXPECT_NE(refused->body.find("„" + withYear("RE-%Y-0005") + "“"), std::string::npos) << refused->body;
    before.expectUnchangedBy("finalising onto a held number");

    EXPECT_THROW(db.write([&] {
        db.prepare("UPDATE invoices SET number = (SELECT number FROM invoices WHERE tenant_id = 1 AND type = "
                   "'rechnung' AND number <> '' "
                   "ORDER BY id LIMIT 1) WHERE id = ?")
            .bind(1, qint64(*id.asNumber()))
            .run();
    }),
                 KeldoraServer::DatabaseError);
}

} // namespace
