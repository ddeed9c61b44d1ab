// The branding and data settings' rules without a window: key-path bindings, number range previews,
// tax defaults with their worked example, custom fonts, DATEV readings and the export requests.
#include "Settings/Branding/BrandingTax.h"
#include "Settings/Branding/JSONPath.h"
#include "Settings/Branding/NumberRange.h"
#include "Settings/Branding/NumberingSection.h"
#include "Settings/Branding/ThemeFonts.h"
#include "Settings/DataExports.h"
#include "Settings/RangeExports.h"

#include "Support/FieldPrinter.h"
#include "Support/KitPrinters.h"
#include "Support/Printers.h"

#include <QDate>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;
using KeldoraKit::PricingMode;
using KeldoraKit::TaxCountry;
using KeldoraKit::TaxSettings;

namespace {

JSONObject parsed(const char *json)
{
    const JSONValue value = JSONValue::fromJson(QByteArray(json));
    return *value.asObject();
}

QByteArray text(const std::optional<JSONObject> &root)
{
    return root ? JSONValue::object(*root).toJson() : QByteArray("absent");
}

// A host of the object, as the branding pane is one.
struct Host {
    std::optional<JSONObject> root;
    int writes = 0;
    JSONPath path()
    {
        return JSONPath([this]() -> const std::optional<JSONObject> & { return root; },
                        [this](std::optional<JSONObject> changed) {
                            root = std::move(changed);
                            ++writes;
                        });
    }
};

TEST(JSONPathBindings, ReadThroughObjectsAndWriteCreatingThem)
{
    Host host{parsed(R"({"a":{"b":{"c":7}},"s":"x","n":null,"payment":"text"})")};
    const JSONPath json = host.path();
    EXPECT_EQ(json.value({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), JSONValue::number(7));
    EXPECT_EQ(json.value({QStringLiteral("s"), QStringLiteral("x")}), std::nullopt) << "a string has no keys";
    EXPECT_EQ(json.value({QStringLiteral("n")}), JSONValue::null()) << "null is a value";
    EXPECT_EQ(json.value({}), JSONValue::object(*host.root));

    json.set({}, std::nullopt);
    EXPECT_EQ(host.writes, 1);
    json.setBoolean({QStringLiteral("payment"), QStringLiteral("showQr")}, true);
    EXPECT_EQ(host.root->value(QStringLiteral("payment")).toJson(), QByteArray(R"({"showQr":true})"))
        << "a string on the way becomes an object";

    Host empty{JSONObject()};
    empty.path().set({QStringLiteral("a"), QStringLiteral("b")}, std::nullopt);
    EXPECT_EQ(text(empty.root), QByteArray(R"({"a":{}})"));
    Host two{parsed(R"({"a":1,"c":2})")};
    two.path().set({QStringLiteral("a")}, std::nullopt);
    EXPECT_EQ(text(two.root), QByteArray(R"({"c":2})"));

    Host absent;
    absent.path().setString({QStringLiteral("x")}, QStringLiteral("y"));
    EXPECT_FALSE(absent.root.has_value());
    EXPECT_EQ(absent.path().string({QStringLiteral("x")}, QStringLiteral("fallback")), u"fallback");
}

struct ReadingCase {
    const char *stored;
    QString asString;
    qint64 asInteger;
    double asDouble;
    bool asBool;
};

void PrintTo(const ReadingCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"stored", "asString", "asInteger", "asDouble", "asBool"}, row.stored, row.asString,
                             row.asInteger, row.asDouble, row.asBool);
}

class JSONPathReadings : public testing::TestWithParam<ReadingCase> {};

TEST_P(JSONPathReadings, FollowTheValueKind)
{
    Host host{parsed((QByteArray(R"({"v":)") + GetParam().stored + "}").constData())};
    const JSONPath json = host.path();
    const JSONPath::Keys v{QStringLiteral("v")};
    EXPECT_EQ(json.string(v, QStringLiteral("D")), GetParam().asString);
    EXPECT_EQ(json.integer(v, 99), GetParam().asInteger);
    EXPECT_EQ(json.number(v, 0.5), GetParam().asDouble);
    EXPECT_EQ(json.boolean(v, true), GetParam().asBool);
}

INSTANTIATE_TEST_SUITE_P(BrandingRules, JSONPathReadings,
                         testing::Values(ReadingCase{"4", QStringLiteral("4"), 4, 4, true},
                                         ReadingCase{"4.5", QStringLiteral("4.5"), 4, 4.5, true},
                                         ReadingCase{"3.99", QStringLiteral("3.99"), 3, 3.99, true},
                                         ReadingCase{"-3.99", QStringLiteral("-3.99"), -3, -3.99, true},
                                         ReadingCase{"null", QString(), 99, 0.5, true},
                                         ReadingCase{"false", QString(), 99, 0.5, false},
                                         ReadingCase{R"("12")", QStringLiteral("12"), 12, 0.5, true},
                                         ReadingCase{R"("+7")", QStringLiteral("+7"), 7, 0.5, true},
                                         ReadingCase{R"("1 2")", QStringLiteral("1 2"), 99, 0.5, true},
                                         ReadingCase{R"("1.000")", QStringLiteral("1.000"), 99, 0.5, true},
                                         ReadingCase{R"("")", QString(), 99, 0.5, true},
                                         ReadingCase{R"("3.5")", QStringLiteral("3.5"), 99, 0.5, true},
                                         ReadingCase{R"("true")", QStringLiteral("true"), 99, 0.5, true},
                                         ReadingCase{"1e30", QStringLiteral("1e+30"), 99, 1e30, true}),
                         [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.stored); });

TEST(JSONPathBindings, ColoursAndSharedWrites)
{
    Host host{parsed(R"({"short":"abc","bare":"a87e47","nothing":null})")};
    const JSONPath json = host.path();
    EXPECT_EQ(json.color({QStringLiteral("short")}, QStringLiteral("#000")),
              QColor::fromRgbF(10 / 15.f, 11 / 15.f, 12 / 15.f));
    EXPECT_EQ(json.color({QStringLiteral("bare")}, QStringLiteral("#000")), QColor(0xA8, 0x7E, 0x47));
    EXPECT_EQ(json.color({QStringLiteral("nothing")}, QStringLiteral("#fff")), QColor(Qt::black));
    EXPECT_EQ(json.color({QStringLiteral("missing")}, QStringLiteral("#ffffff")), QColor(Qt::white));
    json.setColor({QStringLiteral("c")}, QColor::fromRgbF(0.5, 0.25, 1.0));
    EXPECT_EQ(json.string({QStringLiteral("c")}, QString()), u"#7f3fff");

    json.setInteger({QStringLiteral("n")}, 4);
    EXPECT_EQ(json.value({QStringLiteral("n")}), JSONValue::number(4));
    EXPECT_EQ(json.string({QStringLiteral("n")}, QString()), u"4") << "two bindings over one key see each other";
    json.setString({QStringLiteral("n")}, QString());
    EXPECT_EQ(json.string({QStringLiteral("n")}, QStringLiteral("default")), QString()) << "cleared, not removed";
}

struct RangeCase {
    const char *stored; // the "rechnung" series
    QString preview;
};

void PrintTo(const RangeCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"stored", "preview"}, row.stored, row.preview);
}

class NumberRangePreview : public testing::TestWithParam<RangeCase> {};

TEST_P(NumberRangePreview, FormsTheExample)
{
    Host host{parsed((QByteArray(R"({"invoiceNumbering":{"rechnung":)") + GetParam().stored + "}}").constData())};
    const NumberingSeries invoices{QStringLiteral("rechnung"), QStringLiteral("Nummernkreis Rechnungen"),
                                   QStringLiteral("RE-"), 4};
    const NumberRange::Reading reading = NumberingSection::read(host.path(), invoices);
    EXPECT_EQ(QStringLiteral("Vorschau: ") + NumberRange::example(reading, 2026), GetParam().preview);
}

INSTANTIATE_TEST_SUITE_P(
    BrandingRules, NumberRangePreview,
    testing::Values(RangeCase{"{}", QStringLiteral("Vorschau: RE-2026-0001")},
                    RangeCase{R"({"prefix":"R","includeYear":false,"digits":6,"nextStart":42,"suffix":"-DE"})",
                              QStringLiteral("Vorschau: R000042-DE")},
                    RangeCase{R"({"digits":3,"nextStart":12345})", QStringLiteral("Vorschau: RE-2026-12345")},
                    RangeCase{R"({"nextStart":0})", QStringLiteral("Vorschau: RE-2026-0001")},
                    RangeCase{R"({"prefix":"","includeYear":false,"digits":1,"nextStart":7})",
                              QStringLiteral("Vorschau: 7")},
                    RangeCase{R"({"digits":15,"nextStart":5})", QStringLiteral("Vorschau: RE-2026-0000000005")},
                    RangeCase{R"({"digits":-2,"nextStart":"12"})", QStringLiteral("Vorschau: RE-2026-12")},
                    RangeCase{R"({"suffix":4})", QStringLiteral("Vorschau: RE-2026-00014")}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.stored); });

TEST(NumberRanges, SeriesAreIndependentAndWrittenKeyByKey)
{
    Host host{JSONObject()};
    const JSONPath json = host.path();
    const NumberingSeries offers{QStringLiteral("angebot"), QStringLiteral("Nummernkreis Angebote"),
                                 QStringLiteral("AN-"), 4};
    EXPECT_EQ(NumberRange::example(NumberingSection::read(json, offers), 2026), u"AN-2026-0001");
    json.setString({QStringLiteral("invoiceNumbering"), QStringLiteral("rechnung"), QStringLiteral("suffix")},
                   QStringLiteral("-X"));
    EXPECT_EQ(text(host.root), QByteArray(R"({"invoiceNumbering":{"rechnung":{"suffix":"-X"}}})"));
    EXPECT_EQ(NumberRange::example(NumberingSection::read(json, offers), 2026), u"AN-2026-0001");
}

struct TaxReadingCase {
    const char *branding;
    TaxSettings expected;
    bool customRate;
};

void PrintTo(const TaxReadingCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"branding", "expected", "customRate"}, row.branding, row.expected, row.customRate);
}

class TaxReading : public testing::TestWithParam<TaxReadingCase> {};

TEST_P(TaxReading, NormalisesTheStoredValues)
{
    const BrandingTax::Branding branding = parsed(GetParam().branding);
    const TaxSettings read = BrandingTax::read(branding);
    EXPECT_EQ(read, GetParam().expected);
    EXPECT_EQ(BrandingTax::isCustomRate(read), GetParam().customRate);
}

INSTANTIATE_TEST_SUITE_P(
    BrandingRules, TaxReading,
    testing::Values(
        TaxReadingCase{"{}", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":"DE"})", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":{"country":"at"}})", TaxSettings::standard(), false},
        TaxReadingCase{
            R"({"tax":{"country":"AT","defaultRate":13.9}})", {TaxCountry::at, false, 13, PricingMode::netto}, false},
        TaxReadingCase{R"({"tax":{"defaultRate":16,"pricingMode":"brutto"}})",
                       {TaxCountry::de, false, 16, PricingMode::brutto},
                       true},
        TaxReadingCase{R"({"tax":{"defaultRate":0}})", {TaxCountry::de, false, 0, PricingMode::netto}, false},
        TaxReadingCase{R"({"tax":{"defaultRate":150}})", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":{"defaultRate":-5}})", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":{"defaultRate":1e300}})", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":{"defaultRate":"7"}})", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":{"pricingMode":"Brutto"}})", TaxSettings::standard(), false},
        TaxReadingCase{R"({"tax":{"status":"kleinunternehmer","defaultRate":19,"pricingMode":"brutto"}})",
                       {TaxCountry::de, true, 0, PricingMode::netto},
                       false}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.branding); });

TEST(TaxChanges, WriteACompleteNormalisedObject)
{
    BrandingTax::Branding branding = parsed(R"({"headerTitle":"Studio","tax":{"extra":1}})");
    const TaxSettings austria = BrandingTax::withCountry(BrandingTax::read(branding), TaxCountry::at);
    BrandingTax::write(branding, austria);
    EXPECT_EQ(
        JSONValue::object(*branding).toJson(),
        QByteArray(
            R"({"headerTitle":"Studio","tax":{"country":"AT","defaultRate":20,"pricingMode":"netto","status":"regular"}})"));

    const TaxSettings custom{TaxCountry::at, false, 13, PricingMode::brutto};
    EXPECT_EQ(BrandingTax::withCountry(custom, TaxCountry::de).defaultRate, 19);
    EXPECT_EQ(BrandingTax::withCountry(custom, TaxCountry::at), custom) << "the same country changes nothing";

    const TaxSettings regularSeven{TaxCountry::de, false, 7, PricingMode::netto};
    EXPECT_EQ(BrandingTax::asRegular(regularSeven).defaultRate, 7);
    BrandingTax::Branding small = parsed("{}");
    BrandingTax::write(small, BrandingTax::asSmallBusiness({TaxCountry::de, false, 16, PricingMode::brutto}));
    const TaxSettings stored = BrandingTax::read(small);
    EXPECT_EQ(stored, (TaxSettings{TaxCountry::de, true, 0, PricingMode::netto}));
    EXPECT_EQ(BrandingTax::asRegular(stored), (TaxSettings{TaxCountry::de, false, 19, PricingMode::netto}))
        << "neither the earlier rate nor the gross pricing comes back";

    EXPECT_EQ(BrandingTax::withCustomRate(regularSeven, 120).defaultRate, 100);
    EXPECT_EQ(BrandingTax::withCustomRate(regularSeven, -5).defaultRate, 0);
    EXPECT_EQ(BrandingTax::withRateTag(regularSeven, QStringLiteral("0")).defaultRate, 0);
    EXPECT_EQ(BrandingTax::withRateTag(regularSeven, QStringLiteral("x")).defaultRate, 19);

    BrandingTax::Branding absent;
    BrandingTax::write(absent, austria);
    EXPECT_FALSE(absent.has_value());
}

TEST(TaxChanges, TaxNumbersForTheWarnings)
{
    EXPECT_FALSE(BrandingTax::hasVatId(parsed(R"({"payment":{"vatId":" \t "}})")));
    EXPECT_TRUE(BrandingTax::hasTaxId(parsed(R"({"payment":{"vatId":"ATU123"}})")));
    EXPECT_TRUE(BrandingTax::hasTaxId(parsed(R"({"payment":{"taxNumber":"12/345"}})")));
    EXPECT_FALSE(BrandingTax::hasVatId(parsed(R"({"payment":{"taxNumber":"12/345"}})")));
    EXPECT_FALSE(BrandingTax::hasTaxId(parsed(R"({"payment":"DE1"})")));
}

struct ExampleCase {
    qint64 rate;
    PricingMode pricing;
    qint64 net, tax, gross;
};

std::string rateAndPricing(const ExampleCase &c)
{
    return std::to_string(c.rate) + " percent " + (c.pricing == PricingMode::netto ? "netto" : "brutto");
}

void PrintTo(const ExampleCase &c, std::ostream *out)
{
    *out << rateAndPricing(c) << ": net " << c.net << ", tax " << c.tax << ", gross " << c.gross << " cents";
}

class TaxExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(TaxExample, WorksOutFiveHundredEuros)
{
    const ExampleCase c = GetParam();
    const BrandingTax::Example example = BrandingTax::example({TaxCountry::de, false, c.rate, c.pricing});
    EXPECT_EQ(example.netCents, c.net);
    EXPECT_EQ(example.taxCents, c.tax);
    EXPECT_EQ(example.grossCents, c.gross);
}

INSTANTIATE_TEST_SUITE_P(BrandingRules, TaxExample,
                         testing::Values(ExampleCase{19, PricingMode::netto, 50000, 9500, 59500},
                                         ExampleCase{19, PricingMode::brutto, 42017, 7983, 50000},
                                         ExampleCase{7, PricingMode::netto, 50000, 3500, 53500},
                                         ExampleCase{7, PricingMode::brutto, 46729, 3271, 50000},
                                         ExampleCase{20, PricingMode::brutto, 41667, 8333, 50000},
                                         ExampleCase{13, PricingMode::brutto, 44248, 5752, 50000},
                                         ExampleCase{10, PricingMode::brutto, 45455, 4545, 50000},
                                         ExampleCase{0, PricingMode::brutto, 50000, 0, 50000}),
                         [](const auto &info) { return KeldoraTest::rowName(info.index, rateAndPricing(info.param)); });

TEST(TaxExampleText, NamesTheLawOfTheCountry)
{
    const BrandingTax::Example net = BrandingTax::example(TaxSettings::standard());
    EXPECT_EQ(net.title, QStringLiteral("Beispiel: Leistung für 500,00\u00A0€"));
    EXPECT_EQ(net.sentence,
              QStringLiteral("500,00\u00A0€ netto + 95,00\u00A0€ USt (19 %) = <b>595,00\u00A0€</b> brutto."));
    EXPECT_TRUE(net.hint.contains(u"(PAngV)"));
    EXPECT_TRUE(net.hint.contains(u"(§ 14 UStG)"));
    const BrandingTax::Example gross = BrandingTax::example({TaxCountry::at, false, 20, PricingMode::brutto});
    EXPECT_EQ(
        gross.sentence,
        QStringLiteral(
            "Kunde zahlt genau <b>500,00\u00A0€</b> — darin enthalten 416,67\u00A0€ netto + 83,33\u00A0€ USt (20 %)."));
    EXPECT_TRUE(gross.hint.startsWith(u"Empfohlen bei Privatkunden"));
    EXPECT_TRUE(gross.hint.contains(u"(PrAG)"));
    EXPECT_TRUE(gross.hint.contains(u"(§ 11 UStG)"));
}

TEST(ThemeFontRecords, UploadReplacesByNameAndRemovalKeepsOthers)
{
    Host host{parsed(R"({"theme":{"customFonts":[{"name":"Studio"},7,{"other":1},{"name":12}]}})")};
    const JSONPath json = host.path();
    EXPECT_EQ(ThemeFonts::customNames(json), (QStringList{QStringLiteral("Studio"), QStringLiteral("12")}));
    ThemeFonts::add(json, QStringLiteral("/tmp/Studio.TTF"), QByteArray("abc"));
    EXPECT_EQ(ThemeFonts::customNames(json), (QStringList{QStringLiteral("12"), QStringLiteral("Studio")}));
    const JSONValue::Array list = *json.value({QStringLiteral("theme"), QStringLiteral("customFonts")})->asArray();
    EXPECT_EQ(list.size(), 4) << "elements without a name stay";
    EXPECT_EQ(list.last().toJson(), QByteArray(R"({"dataUrl":"data:font/ttf;base64,YWJj","name":"Studio"})"));
    ThemeFonts::remove(json, QStringLiteral("missing"));
    EXPECT_EQ(json.value({QStringLiteral("theme"), QStringLiteral("customFonts")})->asArray()->size(), 4);
    ThemeFonts::remove(json, QStringLiteral("12"));
    EXPECT_EQ(ThemeFonts::customNames(json), QStringList{QStringLiteral("Studio")});

    EXPECT_EQ(ThemeFonts::mediaType(QStringLiteral("Studio.Sans.woff2")), u"font/woff2");
    EXPECT_EQ(ThemeFonts::mediaType(QStringLiteral("font.eot")), u"application/octet-stream");
    Host notAList{parsed(R"({"theme":{"customFonts":"x"}})")};
    ThemeFonts::remove(notAList.path(), QStringLiteral("x"));
    EXPECT_EQ(notAList.writes, 0);
}

struct LedgerCase {
    QString typed;
    std::optional<qint64> sent;
};

void PrintTo(const LedgerCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"typed", "sent"}, row.typed, row.sent);
}

class DatevLedgerLength : public testing::TestWithParam<LedgerCase> {};

TEST_P(DatevLedgerLength, IsClampedOrRefused)
{
    EXPECT_EQ(DataExports::ledgerLength(GetParam().typed), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    BrandingRules, DatevLedgerLength,
    testing::Values(LedgerCase{QStringLiteral("6"), 6}, LedgerCase{QStringLiteral("+6"), 6},
                    LedgerCase{QStringLiteral("9"), 8}, LedgerCase{QStringLiteral("3"), 4},
                    LedgerCase{QStringLiteral("-2"), 4}, LedgerCase{QString(), std::nullopt},
                    LedgerCase{QStringLiteral("abc"), std::nullopt}, LedgerCase{QStringLiteral(" 6"), std::nullopt},
                    LedgerCase{QStringLiteral("+"), std::nullopt}, LedgerCase{QString(25, u'9'), std::nullopt}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.typed.toStdString()); });

TEST(DataExportRequests, CarryTheRangeAsQuery)
{
    const QDate from(2025, 1, 15);
    const QDate to(2025, 2, 15);
    const ServerExportRequest datev = DataExports::datevBatch(from, to);
    EXPECT_EQ(datev.path, u"/api/export/datev?from=2025-01-15&to=2025-02-15");
    EXPECT_EQ(datev.proposedName, u"EXTF_Buchungsstapel_2025-01-15_2025-02-15.csv");
    const ServerExportRequest csv = DataExports::accountingCsv(from, to);
    EXPECT_EQ(csv.path, u"/api/export/rechnungen?from=2025-01-15&to=2025-02-15");
    EXPECT_EQ(csv.proposedName, u"keldora-buchhaltung.csv");
    EXPECT_EQ(DataExports::workspace().path, u"/api/export");
    EXPECT_EQ(DataExports::workspace().proposedName, u"keldora-export.xlsx");
}

// A new pane's range reaches a month back, within the year, where a booking batch may reach.
TEST(DataExportRequests, StartAMonthBackWithinTheYear)
{
    const struct {
        QDate today;
        QDate start;
    } rows[] = {{QDate(2025, 3, 31), QDate(2025, 2, 28)},
                {QDate(2026, 2, 2), QDate(2026, 1, 2)},
                {QDate(2026, 2, 1), QDate(2026, 1, 1)},
                {QDate(2026, 1, 31), QDate(2026, 1, 1)},
                {QDate(2026, 1, 1), QDate(2026, 1, 1)}};
    for (const auto &row : rows)
        EXPECT_EQ(DataExports::rangeStart(row.today), row.start) << row.today.toString(Qt::ISODate).toStdString();
}

// A new pane's range ends on the studio's day (Berlin), not the machine's: an invoice dated 31.12. in
// Berlin is in it while the machine's UTC day is still the 30th, and the studio's new year starts its own.
TEST(DataExportRequests, ANewRangeEndsOnTheStudiosDay)
{
    const struct {
        const char *now;
        QDate from, to;
    } rows[] = {{"2026-12-30T22:59:59Z", QDate(2026, 11, 30), QDate(2026, 12, 30)},
                {"2026-12-30T23:00:00Z", QDate(2026, 11, 30), QDate(2026, 12, 31)},
                {"2026-12-31T23:00:00Z", QDate(2027, 1, 1), QDate(2027, 1, 1)},
                {"2026-06-30T21:59:59Z", QDate(2026, 5, 30), QDate(2026, 6, 30)},
                {"2026-06-30T22:00:00Z", QDate(2026, 6, 1), QDate(2026, 7, 1)}};
    for (const auto &row : rows) {
        const ExportRange range =
            RangeExports::startingAt(QDateTime::fromString(QString::fromLatin1(row.now), Qt::ISODate));
        EXPECT_EQ(range.from, row.from) << row.now;
        EXPECT_EQ(range.to, row.to) << row.now;
    }
}

} // namespace
