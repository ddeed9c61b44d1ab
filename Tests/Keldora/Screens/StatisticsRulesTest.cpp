// The statistics without a window: reading the dataset, the selection and aggregation, the periods'
// ranges, the month labels, the CSV's bytes and the PDF report.
#include "Support/PdfReader.h"
#include "Support/TimeZoneScope.h"

#include "Screens/Statistics/StatisticsDataset.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "Screens/Statistics/StatsCharts.h"
#include "Screens/Statistics/StatsExport.h"
#include "Screens/Statistics/StatsModel.h"
#include "UI/Color.h"

#include "KeldoraKit/Meta.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

using namespace Keldora::Statistics;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

// Parses a literal into a value. The tests use it for whole objects as well as for a single list
// put in under one key.
JSONValue json(const char *text)
{
    return JSONValue::fromJson(QByteArray(text));
}

// The smallest dataset `StatisticsDataset::read` accepts: one category label and five lists, all
// empty unless `projects` is given. Tests start from it and then replace or remove one key, so a
// refused read can be put down to that key.
JSONObject datasetObject(const char *projects = "[]")
{
    const JSONValue base = json(R"({"categoryLabels": {"hochzeit": "Hochzeit"}, "invoices": [], "appointments": [],
                                    "tasks": [], "messages": []})");
    // A copy, since `base` is const and the projects still have to go in.
    JSONObject object = *base.asObject();
    object.insert(QStringLiteral("projects"), json(projects));
    return object;
}

TEST(StatisticsDataset, ReadsAllOrNothing)
{
    // `priceCents` and `source` are named but null here. That reads as having no value and does
    // not make the project invalid.
    const auto full = StatisticsDataset::read(datasetObject(
        R"([{"id": 1, "title": "A", "category": "hochzeit", "status": "anfrage", "createdAt": "2024-03-05T10:15:30Z",
             "booked": false, "lost": false, "priceCents": null, "source": null}])"));
    ASSERT_TRUE(full);
    ASSERT_EQ(full->projects.size(), 1);
    EXPECT_FALSE(full->projects.first().priceCents);
    EXPECT_FALSE(full->projects.first().source);
    EXPECT_EQ(full->categoryLabels.value("hochzeit"), QStringLiteral("Hochzeit"));

    EXPECT_FALSE(StatisticsDataset::read(datasetObject(
        R"([{"id": 1, "title": "A", "category": "x", "status": "anfrage", "createdAt": "2024-03-05T10:15:30Z", "lost": false}])")))
        << "a project without booked";
    // A list that is missing altogether refuses the dataset, while an empty one is accepted, as
    // the last check of this group with the untouched object shows.
    JSONObject withoutAppointments = datasetObject();
    withoutAppointments.remove(QStringLiteral("appointments"));
    EXPECT_FALSE(StatisticsDataset::read(withoutAppointments));
    JSONObject wrongType = datasetObject();
    // The id is text where a number belongs. One such entry in one list is enough to refuse
    // everything, the valid lists included.
    wrongType.insert(QStringLiteral("tasks"),
                     json(R"([{"id": "1", "status": "offen", "done": false, "createdAt": ""}])"));
    EXPECT_FALSE(StatisticsDataset::read(wrongType));
    EXPECT_TRUE(StatisticsDataset::read(datasetObject()));

    // An invoice's open amount is the server's; one it does not name owes nothing.
    JSONObject invoices = datasetObject();
    invoices.insert(QStringLiteral("invoices"),
                    json(R"([{"id": 1, "type": "rechnung", "status": "teilbezahlt", "grossCents": 300, "openCents": 200,
                              "createdAt": "2024-03-05T10:15:30Z"},
                             {"id": 2, "type": "rechnung", "status": "gesendet", "grossCents": 900, "createdAt": "2024-03-05T10:15:30Z"}])"));
    const auto withInvoices = StatisticsDataset::read(invoices);
    ASSERT_TRUE(withInvoices);
    ASSERT_EQ(withInvoices->invoices.size(), 2);
    EXPECT_EQ(withInvoices->invoices.at(0).openCents, 200);
    // Invoice 2 has 900 gross and no `openCents`. The gross is not taken in its place, so it reads
    // as 0.
    EXPECT_EQ(withInvoices->invoices.at(1).openCents, 0);
    // A missing open amount is 0, but one that is there with the wrong type is an error: the text
    // "200" is not converted.
    invoices.insert(QStringLiteral("invoices"),
                    json(R"([{"id": 1, "type": "rechnung", "status": "gesendet", "grossCents": 300,
                                                          "openCents": "200", "createdAt": "2024-03-05T10:15:30Z"}])"));
    EXPECT_FALSE(StatisticsDataset::read(invoices)) << "an open amount that is no number";
}

// An amount beyond what a reply's number carries exactly (2^53) leaves out that amount, and the note
// says so; the rest of the dataset stands. At the limit it is read.
TEST(StatisticsDataset, AnAmountItCannotReadLeavesOutThatAmountOnly)
{
    // 9007199254740992 is 2^53. The step past it is 2, not 1, because a double cannot hold 2^53 +
    // 1: it would round back to the limit and count as readable. The negative gross shows that the
    // limit holds on both sides of zero, and 1e300 lies far outside a qint64 as well. `unread`
    // counts amounts, not records, so a price and a gross past the limit make 2.
    const struct {
        const char *name;
        const char *price;
        const char *gross;
        qint64 unread;
    } cases[] = {
        {"both at the limit", "9007199254740992", "9007199254740992", 0},
        {"price past it", "9007199254740994", "900", 1},
        {"gross past it", "null", "-9007199254740994", 1},
        {"both past it", "1e300", "1e300", 2},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The joined text is a temporary that lives to the end of this statement. That is long
        // enough, as `datasetObject` parses it before returning; a `constData()` pointer kept for
        // later would dangle.
        JSONObject object = datasetObject(
            (QByteArray(
                 R"([{"id": 1, "title": "A", "category": "hochzeit", "status": "anfrage", "createdAt": "2024-03-05T10:15:30Z",
                            "booked": true, "lost": false, "priceCents": )")
             + row.price + "}]")
                .constData());
        object.insert(QStringLiteral("invoices"),
                      json((QByteArray(R"([{"id": 7, "type": "rechnung", "status": "gesendet", "grossCents": )")
                            + row.gross + R"(, "createdAt": "2024-03-05T10:15:30Z"}])")
                               .constData()));
        const auto dataset = StatisticsDataset::read(object);
        ASSERT_TRUE(dataset);
        // Both records are still there. What could not be read is the amount alone, so the counts
        // of projects and invoices stay right.
        ASSERT_EQ(dataset->projects.size(), 1);
        ASSERT_EQ(dataset->invoices.size(), 1);
        EXPECT_EQ(dataset->unreadAmounts, row.unread);
        // The note appears just when something was left out; a dataset read in full has none.
        EXPECT_EQ(dataset->note().has_value(), row.unread > 0);
    }
    EXPECT_EQ(StatisticsDataset{.unreadAmounts = 2}.note(),
              QStringLiteral("2 Beträge sind zu groß, um sie genau zu lesen; sie fehlen in den Summen."));
}

TEST(StatisticsDataset, DateTexts)
{
    // Texts with a zone become an instant in UTC: 10:15:30+01:00 is 09:15:30 UTC. A bare date, a
    // time without an offset and an empty text are not guessed to be local time; they give
    // `distantPast()`, so the caller gets a date in each case and no error.
    const struct {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"2024-03-05T10:15:30.250Z", QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30, 250), Qt::UTC)},
        {"2024-03-05T10:15:30Z", QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30), Qt::UTC)},
        {"2024-03-05T10:15:30+01:00", QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30), Qt::UTC)},
        {"2024-03-05", distantPast()},
        {"2024-03-05T10:15:30", distantPast()},
        // an offset without its colon is no internet date-time, as everywhere else in the program
        {"2024-03-05T10:15:30+0100", distantPast()},
        {"2024-03-05T10:15:30+01", distantPast()},
        {"", distantPast()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse(QString::fromUtf8(c.text)), c.expected) << c.text;
    // The lookup takes the period's whole label; a part of it such as "Jahr" finds nothing.
    EXPECT_EQ(periodOf(QStringLiteral("Dieses Jahr")), Period::ytd);
    EXPECT_FALSE(periodOf(QStringLiteral("Jahr")));
    EXPECT_EQ(paletteColor(6).name(), QStringLiteral("#2a78d6"));
    EXPECT_EQ(systemStatusLabel(QStringLiteral("anfrage")), QStringLiteral("Neue Anfrage"));
    // Status keys are matched with their case: "anfrage" is known, "Anfrage" is not.
    EXPECT_FALSE(systemStatusLabel(QStringLiteral("Anfrage")));
}

// Makes a stamp by way of text, as one from a reply is made. `toUTC()` matters: Qt writes a local
// time without an offset, and a text without one counts as the distant past. The milliseconds are
// kept so that a date set exactly on a period's boundary stays on it.
Stamp at(const QDateTime &date)
{
    return Stamp::read(date.toUTC().toString(Qt::ISODateWithMs));
}

// A project in the category "hochzeit" whose status follows from `booked`. It has no source,
// package or lost reason; tests that need one set it afterwards.
Project project(qint64 id, const QDateTime &created, bool booked, std::optional<qint64> price = std::nullopt,
                std::optional<qint64> contact = std::nullopt)
{
    Project p;
    p.id = id;
    p.title = QStringLiteral("Projekt %1").arg(id);
    p.category = QStringLiteral("hochzeit");
    p.status = booked ? QStringLiteral("gebucht") : QStringLiteral("anfrage");
    p.createdAt = at(created);
    p.booked = booked;
    p.priceCents = price;
    p.contactId = contact;
    return p;
}

// A dataset around a fixed now: 15 May 2025, 12:00 Berlin.
struct Fixture {
    // Has to stay above `now`: members are initialised in the order they are declared, and 12:00
    // is Berlin time only once the zone is set. It is also destroyed last, after everything that
    // was made under it.
    KeldoraTest::TimeZoneScope zone{"Europe/Berlin"};
    QDateTime now = KeldoraTest::localTime(2025, 5, 15, 12);
    StatisticsDataset data;
    // Inputs without filters and without meta, so labels come from the built-in texts. The two
    // null dates stand for the custom range, which these periods do not use.
    StatsInputs inputs(Period period = Period::d30) const
    {
        return {.range = periodRange(period, now, QDate(), QDate()),
                .filters = {},
                .dimension = Dimension::category,
                .meta = nullptr,
                .now = now};
    }
};

TEST(StatisticsAggregation, SelectionAndCustomers)
{
    Fixture f;
    const StatsRange range = periodRange(Period::d30, f.now, {}, {});
    // Project 2 lies exactly on the end and drops out, which leaves 1, 3, 4, 5 and 6 as the five
    // inquiries. Of these all but 6 are booked, so revenue is 100 + 200 + 300 + 0 = 600 and the
    // 999 of the unbooked project does not count.
    f.data.projects = {project(1, range.start, true, 100, 7),       project(2, range.end, true, 5000, 7),
                       project(3, f.now.addDays(-2), true, 200, 7), project(4, f.now.addDays(-3), true, 300),
                       project(5, f.now.addDays(-4), true, 0),      project(6, f.now.addDays(-5), false, 999)};
    StatsModel m = StatsModel::compute(f.data, f.inputs());
    EXPECT_EQ(m.anfragen, 5) << "the start belongs to the period, the end does not";
    EXPECT_EQ(m.buchungen, 4);
    EXPECT_EQ(m.umsatzCents, 600);
    // Projects 1 and 3 share contact 7, and 4 and 5 have none, which makes two customers: 600 / 2
    // = 300. Counting each project without a contact on its own would give 200.
    EXPECT_EQ(m.avgPerCustomer, 300) << "the projects without a contact count as one customer";
    // 4 bookings of 5 inquiries.
    EXPECT_EQ(m.kpis().at(2).value, QStringLiteral("80 %"));

    StatsInputs bounded = f.inputs();
    // Both bounds are inclusive, so 0 to 0 still lets through a project whose missing price counts
    // as 0. Raising the lower bound by a single cent shuts it out.
    bounded.filters.priceMin = QStringLiteral("0");
    bounded.filters.priceMax = QStringLiteral("0");
    f.data.projects = {project(1, f.now.addDays(-1), false)};
    EXPECT_EQ(StatsModel::compute(f.data, bounded).anfragen, 1) << "no price counts as 0";
    bounded.filters.priceMin = QStringLiteral("0,01");
    EXPECT_EQ(StatsModel::compute(f.data, bounded).anfragen, 0);

    // Typed euros become cents. A comma is the decimal sign; a dot followed by three digits groups
    // thousands ("1.500" is 1500 euros), while in "12.34" it is a decimal sign. "0,29" and "19,99"
    // need rounding: as doubles, 0.29 * 100 comes out just under 29 and cutting it off would give
    // 28. "inf" and "1e300" are numbers to a general parser but no usable bound, so they give
    // none, as text and blanks do.
    const struct {
        const char *text;
        std::optional<qint64> cents;
    } bounds[] = {{"12,5", 1250},        {"1.234,50", 123450},   {"1.500", 150000},       {"19,99", 1999},
                  {"0,29", 29},          {"1.500,00 €", 150000}, {"", std::nullopt},      {"  ", std::nullopt},
                  {"abc", std::nullopt}, {"inf", std::nullopt},  {"1e300", std::nullopt}, {"1,2,3", std::nullopt},
                  {" 5", 500},           {"-3.999", -399900},    {"12.34", 1234}};
    for (const auto &b : bounds)
        EXPECT_EQ(priceBound(QString::fromUtf8(b.text)), b.cents) << b.text;
    // An empty bound means no limit and raises no message; one that holds text which cannot be
    // read does.
    StatsFilters typed;
    typed.priceMin = QStringLiteral("1.500");
    EXPECT_FALSE(typed.priceMessage());
    typed.priceMax = QStringLiteral("1,2,3");
    EXPECT_TRUE(typed.priceMessage());
}

// Sums stop at the largest qint64 instead of overflowing, which would be undefined behaviour for
// signed numbers. Each place that adds cents has to do this for itself, so the same pair goes
// through revenue, breakdown, month, paid and open amounts.
TEST(StatisticsAggregation, CentSumsStayAtTheEndsOfTheirRange)
{
    Fixture f;
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const Stamp recent = at(f.now.addDays(-1));
    const struct {
        // The first and last pair stay within the range and must come out exact, so the limit may
        // not set in early. The two in the middle exceed it and stop at `most`: most + 1 is
        // `most`, not a negative number.
        qint64 first, second, sum;
    } cases[] = {{most - 1, 1, most}, {most, 1, most}, {most, most, most}, {most, -1, most - 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.second);
        // Both projects share a category and fall in May, so the two prices meet in one breakdown
        // row and in one month.
        f.data.projects = {project(1, f.now.addDays(-2), true, c.first), project(2, f.now.addDays(-3), true, c.second)};
        // Gross and open amount are both set to the case's number so that one list feeds both
        // sums. The open sum goes by the amount given, even on an invoice whose status is
        // "bezahlt".
        f.data.invoices = {{1, "rechnung", "bezahlt", c.first, c.first, recent},
                           {2, "rechnung", "bezahlt", c.second, c.second, recent}};
        const StatsModel m = StatsModel::compute(f.data, f.inputs());
        EXPECT_EQ(m.umsatzCents, c.sum);
        EXPECT_EQ(m.breakdown.value(0).umsatzCents, c.sum);
        // Months count from 0, so 4 is May.
        EXPECT_EQ(m.revThis.at(4), c.sum);
        EXPECT_EQ(m.paidCents, c.sum);
        EXPECT_EQ(m.openCents, c.sum);
    }
}

TEST(StatisticsAggregation, FiltersBreakdownAndLists)
{
    Fixture f;
    Project unknown = project(1, f.now.addDays(-1), false);
    Project web = project(2, f.now.addDays(-1), true, 1000);
    web.source = QStringLiteral("Website");
    web.packageName = QStringLiteral("Gold");
    Project lost = project(3, f.now.addDays(-2), false);
    lost.lost = true;
    // The blanks and the tab around the key have to be trimmed before it is looked up in the meta;
    // otherwise the label "Zu teuer" would not be found.
    lost.lostReason = QStringLiteral("  zu_teuer\t");
    // 23:30 in Berlin is 21:30 UTC on that day. The hour breakdown checked below has to use local
    // time to put it under "23–00 Uhr".
    Project late = project(4, KeldoraTest::localTime(2025, 5, 14, 23, 30), false);
    late.status = QStringLiteral("eigene_phase");
    f.data.projects = {unknown, web, lost, late};

    StatsInputs inputs = f.inputs();
    // The label for a missing source also works as a filter value. It matches the three projects
    // without one and leaves out the one from "Website".
    inputs.filters.srcs = {QStringLiteral("Unbekannt")};
    EXPECT_EQ(StatsModel::compute(f.data, inputs).anfragen, 3);
    // Cleared before each new filter, as filters left standing would narrow the result together.
    inputs.filters = {};
    inputs.filters.pkgs = {QStringLiteral("Kein Paket")};
    EXPECT_EQ(StatsModel::compute(f.data, inputs).anfragen, 3);
    inputs.filters = {};

    KeldoraKit::Meta meta;
    meta.lostReasons = {{QStringLiteral("zu_teuer"), QStringLiteral("Zu teuer")}};
    // The inputs hold a pointer, so `meta` has to outlive each `compute` that uses them.
    inputs.meta = &meta;
    StatsModel m = StatsModel::compute(f.data, inputs);
    EXPECT_EQ(m.lostReasons, (QList<LabelValue>{{QStringLiteral("Zu teuer"), 1}}));
    EXPECT_EQ(m.sources, (QList<LabelValue>{{QStringLiteral("Unbekannt"), 3}, {QStringLiteral("Website"), 1}}));

    inputs.dimension = Dimension::hour;
    m = StatsModel::compute(f.data, inputs);
    bool lateRow = false;
    for (const StatsModel::Row &row : m.breakdown)
        lateRow = lateRow || row.label == QStringLiteral("23–00 Uhr");
    EXPECT_TRUE(lateRow);
    inputs.dimension = Dimension::status;
    m = StatsModel::compute(f.data, inputs);
    // The lost project still has the status "anfrage" and counts here beside the plain one, which
    // makes 2 with no booking and no revenue. The project with its own phase goes into another
    // row.
    EXPECT_EQ(m.breakdown.first(), (StatsModel::Row{QStringLiteral("Neue Anfrage"), 2, 0, 0}));
    inputs.dimension = Dimension::month;
    m = StatsModel::compute(f.data, inputs);
    EXPECT_EQ(m.breakdown.first().label, QStringLiteral("Mai 2025"));

    // No reason and a reason of blanks only read the same. A reason the meta does not know is
    // shown as it was written, trimmed.
    EXPECT_EQ(lostLabel(std::nullopt, nullptr), QStringLiteral("Ohne Angabe"));
    EXPECT_EQ(lostLabel(QStringLiteral(" \t "), nullptr), QStringLiteral("Ohne Angabe"));
    EXPECT_EQ(lostLabel(QStringLiteral(" frei "), &meta), QStringLiteral("frei"));
    EXPECT_EQ(statusLabel(QStringLiteral("anfrage"), nullptr), QStringLiteral("Neue Anfrage"));
    // A stage's own label comes before the built-in one, so "anfrage" turns from "Neue Anfrage"
    // into "Eingang". A key that neither knows is shown as it is.
    meta.stages = {{.key = QStringLiteral("anfrage"), .label = QStringLiteral("Eingang")}};
    EXPECT_EQ(statusLabel(QStringLiteral("anfrage"), &meta), QStringLiteral("Eingang"));
    EXPECT_EQ(statusLabel(QStringLiteral("xyz"), &meta), QStringLiteral("xyz"));
}

TEST(StatisticsAggregation, InvoicesTasksMessagesAndYears)
{
    Fixture f;
    const Stamp recent = at(f.now.addDays(-1));
    // One project each in last year, the year before it and this year, all of them older than the
    // 30 days. The 900 from 2023 belongs to neither compared year.
    f.data.projects = {project(1, KeldoraTest::localTime(2024, 3, 10, 12), true, 700),
                       project(2, KeldoraTest::localTime(2023, 3, 10, 12), true, 900),
                       project(3, KeldoraTest::localTime(2025, 1, 10, 12), true, 100)};
    // What is open is what the server counts as still owed: drafts, cancelled invoices and what was
    // paid count nothing.
    f.data.invoices = {{1, "rechnung", "bezahlt", 1000, 0, recent},
                       {2, "rechnung", "entwurf", 400, 0, recent},
                       {3, "rechnung", "storniert", 50, 0, recent},
                       {4, "angebot", "gesendet", 70, 0, recent},
                       {5, "rechnung", "teilbezahlt", 300, 200, recent},
                       {6, "rechnung", "gesendet", -50, 0, recent},
                       {7, "rechnung", "gesendet", 900, 900, at(f.now.addYears(-3))}};
    // Task 1 has the status "erledigt" without the done flag, and task 3 has the flag with the
    // status "offen". Taking either as a sign of being done would count 2, but the result below is
    // 1.
    f.data.tasks = {{1, "erledigt", false, recent}, {2, "in_arbeit", false, recent}, {3, "offen", true, recent}};
    // The draft counts neither as a sent mail nor with its 100 words, which leaves 10 + 5 = 15.
    f.data.messages = {{1, "ausgehend", "gesendet", recent, 10},
                       {2, "eingehend", "empfangen", recent, 5},
                       {3, "ausgehend", "entwurf", recent, 100}};
    f.data.appointments = {{1, at(KeldoraTest::localTime(2024, 3, 5, 10))},
                           {2, at(KeldoraTest::localTime(2024, 3, 20, 10))},
                           {3, at(KeldoraTest::localTime(2024, 1, 1, 10))}};
    StatsInputs inputs = f.inputs();
    // No project has this category. The paid and open amounts, tasks and messages checked below
    // are counted all the same, so the project filters do not reach them.
    inputs.filters.cats = {QStringLiteral("keine")};
    StatsModel m = StatsModel::compute(f.data, inputs);
    EXPECT_EQ(m.revLast.at(2), 700) << "neither period nor filters apply to the year comparison";
    EXPECT_EQ(m.revThis.at(0), 100);
    EXPECT_EQ(m.thisYear, 2025);
    EXPECT_EQ(m.paidCents, 1000);
    // Just invoice 5 adds to this, with 200 of its 300. Invoice 7 still owes 900, but it was
    // created three years ago and lies outside the period.
    EXPECT_EQ(m.openCents, 200);
    EXPECT_EQ(m.tasksIn, 3);
    EXPECT_EQ(m.tasksDone, 1);
    EXPECT_EQ(m.tasksByStatus.size(), 3);
    EXPECT_EQ(m.mailsOut, 1);
    EXPECT_EQ(m.mailsIn, 1);
    EXPECT_EQ(m.words, 15);
    EXPECT_EQ(m.kpis().at(7).value, QStringLiteral("1↑ 1↓"));

    // 24 months back from May 2025 take in the appointments of early 2024. They come out by month,
    // oldest first, although January's was added last.
    inputs = f.inputs(Period::m24);
    m = StatsModel::compute(f.data, inputs);
    EXPECT_EQ(m.apptByMonth, (QList<LabelValue>{{QStringLiteral("2024-01"), 1}, {QStringLiteral("2024-03"), 2}}));

    // With no data the rate and the average have nothing to divide by; they must come out as 0
    // instead of failing. Amounts have a no-break space before the euro sign.
    const StatsModel empty = StatsModel::compute(StatisticsDataset{}, f.inputs());
    QStringList values;
    for (const StatsModel::Kpi &kpi : empty.kpis())
        values.append(kpi.value);
    EXPECT_EQ(values, (QStringList{"0", "0", "0 %", "0,00\u00a0€", "0,00\u00a0€", "0,00\u00a0€", "0", "0↑ 0↓"}));
}

TEST(StatisticsPeriods, Ranges)
{
    const KeldoraTest::TimeZoneScope zone("Europe/Berlin");
    const QDateTime now = KeldoraTest::localTime(2025, 5, 15, 14, 30);
    // Rolling periods are fixed spans in seconds, 30, 90, 365 and 730 days of 86,400, and not
    // calendar steps. So 90 days before 15 May 14:30 is 14 February 13:30 by the clock, as summer
    // time began in between, and 24 months reach back to 16 May 2023 because 2024 had a leap day.
    // The current year alone starts at a local midnight.
    const struct {
        Period period;
        QDateTime start;
    } rolling[] = {{Period::d30, now.addSecs(-2'592'000)},
                   {Period::d90, now.addSecs(-7'776'000)},
                   {Period::m12, now.addSecs(-31'536'000)},
                   {Period::m24, now.addSecs(-63'072'000)},
                   {Period::ytd, KeldoraTest::localTime(2025, 1, 1)}};
    for (const auto &c : rolling) {
        const StatsRange range = periodRange(c.period, now, {}, {});
        EXPECT_EQ(range.start, c.start) << text(c.period).toStdString();
        // The end lies a day after now, so records dated slightly ahead still belong to the
        // period.
        EXPECT_EQ(range.end, now.addSecs(86'400));
    }
    // A custom period runs to the midnight after its last day, also on the days the clocks change.
    const struct {
        QDate day;
        qint64 hours;
    } days[] = {{QDate(2025, 3, 10), 24}, {QDate(2025, 3, 30), 23}, {QDate(2025, 10, 26), 25}};
    // First and last day are the same here, which makes the shortest custom period: one whole day.
    // Berlin's clocks go forward on 30 March 2025 and back on 26 October, so that day has 23 or 25
    // hours, and adding 86,400 seconds to its start would miss the next midnight by an hour.
    for (const auto &c : days) {
        const StatsRange day = periodRange(Period::custom, now, c.day, c.day);
        EXPECT_EQ(day.start, KeldoraTest::localTime(c.day.year(), c.day.month(), c.day.day()));
        EXPECT_EQ(day.end, day.start.date().addDays(1).startOfDay()) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(day.start.secsTo(day.end), c.hours * 3600) << c.day.toString(Qt::ISODate).toStdString();
    }
    // Days given in the wrong order are not swapped. The range runs from 12 March to the midnight
    // after 10 March, and since a date has to be at or after the start and before the end, nothing
    // falls in it.
    const StatsRange inverted = periodRange(Period::custom, now, QDate(2025, 3, 12), QDate(2025, 3, 10));
    EXPECT_GT(inverted.start, inverted.end);
}

TEST(StatisticsCharts, MonthLabelsAndFunnel)
{
    // A key without a month or with one that is no number is shown unchanged. A short year is not
    // padded: "5-01" gives "Jan 5".
    const struct {
        const char *key, *label;
    } cases[] = {
        {"2025-03", "Mär 25"}, {"2024-12", "Dez 24"}, {"2024", "2024"}, {"2024-xx", "2024-xx"}, {"5-01", "Jan 5"}};
    for (const auto &c : cases)
        EXPECT_EQ(monthLabel(QString::fromUtf8(c.key)), QString::fromUtf8(c.label)) << c.key;
    // The share of the first step, rounded to the nearest whole percent: 2 of 3 is 66.7 and gives
    // 67.
    EXPECT_EQ(Charts::funnelPercent(40, 40), 100);
    EXPECT_EQ(Charts::funnelPercent(10, 40), 25);
    EXPECT_EQ(Charts::funnelPercent(1, 3), 33);
    EXPECT_EQ(Charts::funnelPercent(2, 3), 67);
    EXPECT_EQ(Charts::funnelPercent(2, 0), 200) << "a first step of 0 counts as 1";
}

// The labels a bar chart draws left of its bars, and the bars, each in the scene's coordinates and in
// the order they stand from the top; once the chart has laid them out.
struct DrawnBars {
    QList<std::pair<QRectF, QString>> labels;
    QList<QRectF> bars;
};

// Reads the drawing back from the chart's scene: texts and bars are collected first, and then each
// text is sorted out by where it stands. A widget that is no graphics view gives an empty result.
DrawnBars drawnBars(const QWidget &chart)
{
    DrawnBars drawn;
    QList<std::pair<QRectF, QString>> texts;
    const auto *view = qobject_cast<const QGraphicsView *>(&chart);
    for (QGraphicsItem *item : view ? view->scene()->items() : QList<QGraphicsItem *>()) {
        if (!item->isVisible())
            continue;
        // Qt's plain and rich text items share no base class with a text, so both are asked. For a
        // rich item `toPlainText()` gives what is displayed, so markup that was interpreted would
        // be missing its tags here. Rectangles count as bars only in the bars' colour and with an
        // area, which leaves out backgrounds and bars of no length.
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts.append({text->sceneBoundingRect(), text->text()});
        else if (auto *rich = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append({rich->sceneBoundingRect(), rich->toPlainText()});
        else if (auto *bar = dynamic_cast<QGraphicsRectItem *>(item);
                 bar && bar->brush().color() == Keldora::UI::Color::keldora() && !bar->rect().isEmpty())
            drawn.bars.append(bar->sceneBoundingRect());
    }
    // The plot begins at the leftmost bar. While there are no bars this stays at the largest
    // number and each text that is not empty counts as a label.
    qreal plot = std::numeric_limits<qreal>::max();
    for (const QRectF &bar : std::as_const(drawn.bars))
        plot = std::min(plot, bar.left());
    for (const auto &text : std::as_const(texts)) {
        if (!text.second.isEmpty() && text.first.center().x() < plot) // not a bar's count
            drawn.labels.append(text);
    }
    // The scene gives its items in stacking order, so labels and bars are both sorted by height.
    // Only then does index i mean the same row in the two lists.
    std::sort(drawn.labels.begin(), drawn.labels.end(),
              [](const auto &a, const auto &b) { return a.first.center().y() < b.first.center().y(); });
    std::sort(drawn.bars.begin(), drawn.bars.end(),
              [](const QRectF &a, const QRectF &b) { return a.center().y() < b.center().y(); });
    return drawn;
}

// Serves as a condition to wait for, so a chart that has drawn nothing yet must not pass as level.
// Comparing the sizes first also keeps `at(i)` within both lists.
bool levelWithTheirBars(const DrawnBars &drawn)
{
    if (drawn.labels.size() != drawn.bars.size() || drawn.bars.isEmpty())
        return false;
    for (qsizetype i = 0; i < drawn.bars.size(); ++i) {
        if (std::abs(drawn.labels.at(i).first.center().y() - drawn.bars.at(i).center().y()) > 1.0)
            return false;
    }
    return true;
}

// A source or lost reason holding markup reads on its bar as it came.
TEST(StatisticsCharts, BarLabelsShowTheirTextAsItCame)
{
    // A lone "<" and complete tags with an "&" go wrong in different ways when read as markup: the
    // one can swallow the rest of the text, the other vanishes into formatting.
    const QList<LabelValue> items = {{QStringLiteral("A<B"), 3},
                                     {QStringLiteral("Atelier <b>Fett</b> & <i>Co</i>"), 2}};
    QWidget card;
    card.resize(480, 200);
    QWidget *chart = Charts::horizontalBars(items, &card);
    // Only the width is set; the height is the one the chart chose for its number of bars.
    chart->resize(480, chart->height());
    card.show();
    QCoreApplication::processEvents();
    QStringList drawn;
    for (const auto &[rect, text] : drawnBars(*chart).labels)
        drawn << text;
    for (const LabelValue &item : items)
        EXPECT_TRUE(drawn.contains(item.label)) << item.label.toStdString() << " in " << drawn.join(u'|').toStdString();
}

// Every bar's label stands level with its own bar, down to the eighth, inside the room left of the
// plot; a label too long for half the width keeps its start and ends in "…".
TEST(StatisticsCharts, BarLabelsSitBesideTheirOwnBars)
{
    QList<LabelValue> items;
    // The values run from 8 down to 1. None is 0, because a bar without length would not be found
    // and the counts would differ.
    for (int i = 0; i < 8; ++i)
        items.append({QStringLiteral("Quelle %1").arg(i + 1), 8 - i});
    const QString longLabel =
        QStringLiteral("Atelier <b>Fett</b> & <i>Co</i> Quelle mit einem Namen, der nicht in die halbe Breite passt");
    // The long label sits in the middle, at the fourth bar, so that one that wrapped or grew would
    // push the labels after it off their bars.
    items[3].label = longLabel;
    QWidget card;
    card.resize(360, 300);
    QWidget *chart = Charts::horizontalBars(items, &card);
    chart->resize(360, chart->height());
    card.show();
    // The layout may take several rounds of events, so it is waited for. A failure here does not
    // stop the test: the checks below then name the label that is off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return levelWithTheirBars(drawnBars(*chart)); }, 5'000));
    const DrawnBars drawn = drawnBars(*chart);
    ASSERT_EQ(drawn.bars.size(), 8);
    ASSERT_EQ(drawn.labels.size(), 8);
    for (qsizetype i = 0; i < drawn.bars.size(); ++i) {
        const auto &[label, text] = drawn.labels.at(i);
        EXPECT_NEAR(label.center().y(), drawn.bars.at(i).center().y(), 1.0) << text.toStdString();
        EXPECT_GE(label.left(), 0.0) << text.toStdString();
        // The label has to end before its own bar begins.
        EXPECT_LE(label.right(), drawn.bars.at(i).left()) << text.toStdString();
    }
    const QString shown = drawn.labels.at(3).second;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Atelier <b>Fett</b>")) && shown.endsWith(u'…')
                && shown.size() < longLabel.size())
        << shown.toStdString();
}

// A model filled by hand, without `compute`, so the exports are tested on known numbers. Its
// labels hold what CSV has to treat specially: quotes, a semicolon, and "=", "-" and "@" at the
// start. Fields left out, such as the average, are exported as 0.
StatsModel exportFixture()
{
    StatsModel m;
    m.anfragen = 3;
    m.buchungen = 2;
    m.umsatzCents = 123456;
    m.openCents = 500;
    m.words = 1234;
    m.tasksIn = 5;
    m.tasksDone = 3;
    m.breakdown = {{QStringLiteral("Hochzeit \"groß\""), 3, 2, 123456}, {QStringLiteral("=SUMME(A1)"), 0, 0, 0}};
    m.sources = {{QStringLiteral("Web;Seite"), 2}, {QStringLiteral("-1"), 1}};
    m.lostReasons = {{QStringLiteral("@preis"), 1}};
    return m;
}

TEST(StatisticsExport, CsvBytes)
{
    const QByteArray bytes = csvBytes(csvRows(exportFixture(), QStringLiteral("Kategorie")));
    // The bytes begin with the UTF-8 mark, by which spreadsheet programs recognise the encoding.
    // Fields are quoted and parted by semicolons, so "Web;Seite" stays one field, and a quote
    // inside is doubled. A label beginning with "=", "-" or "@" gets an apostrophe in front, or a
    // spreadsheet would calculate it. Rows end in a plain line feed, with none after the last.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + QByteArray("\"Kennzahl\";\"Wert\"\n"
                     "\"Anfragen\";\"3\"\n"
                     "\"Buchungen\";\"2\"\n"
                     "\"Buchungsquote\";\"67 %\"\n"
                     "\"Umsatz (gebucht)\";\"1.234,56\xC2\xA0\xE2\x82\xAC\"\n"
                     "\"\xC3\x98 Umsatz / Kunde\";\"0,00\xC2\xA0\xE2\x82\xAC\"\n"
                     "\"Rechnungen bezahlt\";\"0,00\xC2\xA0\xE2\x82\xAC\"\n"
                     "\"Termine\";\"0\"\n"
                     "\"E-Mails\";\"0\xE2\x86\x91 0\xE2\x86\x93\"\n"
                     "\"Umsatz Rechnungen offen\";\"5,00\xC2\xA0\xE2\x82\xAC\"\n"
                     "\"Geschriebene W\xC3\xB6rter\";\"1234\"\n"
                     "\"Aufgaben (Zeitraum)\";\"3/5 erledigt\"\n"
                     "\n"
                     "\"Kategorie\";\"Anfragen\";\"Buchungen\";\"Quote %\";\"Umsatz\"\n"
                     "\"Hochzeit \"\"gro\xC3\x9F\"\"\";\"3\";\"2\";\"67\";\"1.234,56\xC2\xA0\xE2\x82\xAC\"\n"
                     "\"'=SUMME(A1)\";\"0\";\"0\";\"0\";\"0,00\xC2\xA0\xE2\x82\xAC\"\n"
                     "\n"
                     "\"Herkunft\";\"Anfragen\"\n"
                     "\"Web;Seite\";\"2\"\n"
                     "\"'-1\";\"1\"\n"
                     "\n"
                     "\"Absagegrund\";\"Anzahl\"\n"
                     "\"'@preis\";\"1\"");
    EXPECT_EQ(bytes, expected);

    const QByteArray empty = csvBytes(csvRows(StatsModel{}, QStringLiteral("Herkunft")));
    EXPECT_TRUE(empty.startsWith("\xEF\xBB\xBF\"Kennzahl\""));
    // The sections keep their headings even when they have no rows, and the last heading ends the
    // file.
    EXPECT_TRUE(empty.endsWith("\n\"Absagegrund\";\"Anzahl\""));
    // A tab, a carriage return or a plus at the start gets the apostrophe too. A line feed within
    // a field needs none, as the quotes hold it together.
    EXPECT_EQ(csvBytes({{QStringLiteral("\tx"), QStringLiteral("\ry"), QStringLiteral("+z"), QStringLiteral("a\nb")}}),
              QByteArray("\xEF\xBB\xBF\"'\tx\";\"'\ry\";\"'+z\";\"a\nb\""));
}

TEST(StatisticsExport, PdfReport)
{
    const StatsModel m = exportFixture();
    QTextDocument document;
    // The date of creation is passed in, so the text does not depend on the day the test runs. For
    // a period that is not custom the label is used and the two dates are ignored.
    fillReport(document, m, reportPeriod(QStringLiteral("12 Monate"), false, {}, {}), QStringLiteral("Kategorie"),
               QDate(2025, 5, 15));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Statistik-Report\nZeitraum: 12 Monate · erstellt 15.5.2025")))
        << text.toStdString();
    // `toPlainText()` turns a no-break space into an ordinary one, so the amount is looked for
    // with a plain space, unlike in the CSV's bytes.
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aufschlüsselung nach Kategorie")));
    EXPECT_TRUE(text.contains(QStringLiteral("67 %")));
    // Counts read as on the screen, grouped in thousands.
    StatsModel wordy = m;
    wordy.words = 2377;
    fillReport(document, wordy, QStringLiteral("12 Monate"), QStringLiteral("Kategorie"), QDate(2025, 5, 15));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("2.377"))) << document.toPlainText().toStdString();
    // The CSV differs here on purpose of its format: there the same count stands without grouping,
    // as "1234".
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("2377")));
    // A custom period is named by its two days, without leading zeros, and its label is dropped.
    EXPECT_EQ(reportPeriod(QStringLiteral("Benutzerdefiniert"), true, QDate(2025, 3, 1), QDate(2025, 3, 15)),
              QStringLiteral("1.3.2025 – 15.3.2025"));
}

// The PDF as a reader of its own reads it: one page 659 points wide and as tall as the report, however
// long, with every line of the report on it at its size.
TEST(StatisticsExport, PdfReportIsOnePageAsTallAsTheReport)
{
    const StatsModel m = exportFixture();
    StatsModel longer = m;
    // The added reasons are the one difference between the two reports, so any difference in
    // height comes from them.
    for (int i = 1; i <= 120; ++i)
        longer.lostReasons.append({QStringLiteral("Grund %1").arg(i), i});

    const KeldoraTest::PdfReading shortReport = KeldoraTest::readPdf(
        reportPdf(m, QStringLiteral("12 Monate"), QStringLiteral("Kategorie"), QDate(2025, 5, 15)));
    // Checked first, since pages, size and text mean nothing when the PDF could not be read.
    ASSERT_TRUE(shortReport.failure.isEmpty()) << shortReport.failure.toStdString();
    EXPECT_EQ(shortReport.pages, 1);
    EXPECT_EQ(shortReport.pageSize.width(), 659);
    EXPECT_GT(shortReport.pageSize.height(), 64 + 200);
    EXPECT_LT(shortReport.pageSize.height(), 842) << "no A4 page below a short report";
    // These lines come from the head, the figures, the breakdown and the lost reasons, so a
    // section cut off the page would be noticed. "@preis" stands here without the apostrophe the
    // CSV puts before it.
    for (const QString &line :
         {QStringLiteral("Statistik-Report"), QStringLiteral("Zeitraum: 12 Monate · erstellt 15.5.2025"),
          QStringLiteral("1.234,56 €"), QStringLiteral("Aufschlüsselung nach Kategorie"), QStringLiteral("67 %"),
          QStringLiteral("3/5 erledigt"), QStringLiteral("Absagegründe"), QStringLiteral("@preis"),
          // Letters as they are, never joined into a ligature a search would miss.
          QStringLiteral("Umsatz Rechnungen offen")})
        EXPECT_TRUE(shortReport.text.contains(line)) << line.toStdString() << "\n" << shortReport.text.toStdString();

    const KeldoraTest::PdfReading longReport = KeldoraTest::readPdf(
        reportPdf(longer, QStringLiteral("12 Monate"), QStringLiteral("Kategorie"), QDate(2025, 5, 15)));
    ASSERT_TRUE(longReport.failure.isEmpty()) << longReport.failure.toStdString();
    EXPECT_EQ(longReport.pages, 1);
    EXPECT_EQ(longReport.pageSize.width(), 659);
    // 120 lines more make the page taller by 120 lines of caption text, nothing is scaled down.
    const qreal added = longReport.pageSize.height() - shortReport.pageSize.height();
    // Between 9 and 16 points a line, so 1080 to 1920 for the 120. Less would mean that the text
    // was shrunk or cut off, more that the lines were spread out.
    EXPECT_GT(added, 120 * 9) << longReport.pageSize.height();
    EXPECT_LT(added, 120 * 16) << longReport.pageSize.height();
    EXPECT_TRUE(longReport.text.contains(QStringLiteral("Grund 120"))) << "the last line is on the page";
}

} // namespace
