// The dashboard's rules without a window: the greeting and the date line, the layout's normalisation,
// rows and edits, the inquiry overview's figures, the key figures' counting formats, the badges and
// where a setup step's link leads.
#include "Support/TimeZoneScope.h"

#include "Screens/Dashboard/DashboardLayout.h"
#include "Screens/Dashboard/DashboardTexts.h"
#include "UI/CountUpText.h"

#include "KeldoraAPI/Schemas/DashboardAppointment.h"

#include <QJsonArray>

#include <limits>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Keldora::DashboardTexts;
using Keldora::UI::CountUp;
using Keldora::UI::countUpText;
using KeldoraTest::localTime;

namespace {

// Flattens the rows into one string per row, so that a layout can be compared with a plain
// QStringList. Widgets sharing a row are joined in their order with "+": a row of today and tasks
// becomes "today+tasks", a widget alone stays "today". An empty layout gives an empty list.
QStringList ids(const QList<QList<DashboardWidget>> &rows)
{
    QStringList list;
    for (const QList<DashboardWidget> &row : rows) {
        QStringList names;
        for (DashboardWidget widget : row)
            names.append(widgetId(widget));
        list.append(names.join(QLatin1Char('+')));
    }
    return list;
}

// The order a layout gets when nothing is stored. The layout tests lean on its neighbours and its
// ends: today, tasks and inquiries follow one another for the pairing cases, and kpis and upcoming
// are the ends nothing can move beyond. A change here shifts the expected rows below too.
const QStringList defaultOrder{"kpis",  "overview",  "aufgaben-status", "today",
                               "tasks", "inquiries", "documents",       "upcoming"};

TEST(DashboardTexts, GreetingByHour)
{
    // The scope stands before the first time is built and is a named local, so it lasts to the end
    // of the test. An unnamed temporary would end with its own statement.
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    // Each change of greeting is tested on both sides, its last minute and its first: 4:59 is
    // still "Gute Nacht", 5:00 already "Guten Morgen". The night does not reach back before
    // midnight, so 23:59 is "Guten Abend" and 0:00 "Gute Nacht".
    const struct {
        int hour, minute;
        const char *text;
    } cases[] = {{0, 0, "Gute Nacht"},    {4, 59, "Gute Nacht"},    {5, 0, "Guten Morgen"}, {10, 59, "Guten Morgen"},
                 {11, 0, "Guten Mittag"}, {13, 59, "Guten Mittag"}, {14, 0, "Guten Tag"},   {17, 59, "Guten Tag"},
                 {18, 0, "Guten Abend"},  {23, 59, "Guten Abend"}};
    for (const auto &c : cases)
        EXPECT_EQ(greeting(localTime(2026, 12, 15, c.hour, c.minute)), QString::fromUtf8(c.text))
            << c.hour << ":" << c.minute;
}

TEST(DashboardTexts, GreetingLineAndLongDate)
{
    const KeldoraTest::TimeZoneScope berlin("Europe/Berlin");
    const QDateTime afternoon = localTime(2026, 12, 15, 15);
    // Only the first word of the name is used, and the double space after it leaves no trace in
    // the line.
    EXPECT_EQ(greetingLine(afternoon, QStringLiteral("Jonas  Maria Berger")), QStringLiteral("Guten Tag, Jonas 👋"));
    // Without a name the comma goes too. A null name and one of blanks alone give the same line,
    // so the name is trimmed before it is judged empty.
    EXPECT_EQ(greetingLine(afternoon, QString()), QStringLiteral("Guten Tag 👋"));
    EXPECT_EQ(greetingLine(afternoon, QStringLiteral("   ")), QStringLiteral("Guten Tag 👋"));
    EXPECT_EQ(longDate(afternoon), QStringLiteral("Dienstag, 15. Dezember 2026"));
    // A single-digit day has no leading zero, and the weekday and month are the German names.
    EXPECT_EQ(longDate(localTime(2025, 3, 7, 9)), QStringLiteral("Freitag, 7. März 2025"));
}

// "Heutige Termine" just after midnight holds what began the evening before: such an entry names its
// day, one of today its clock time alone, an all-day one reads "ganztägig", in every zone.
TEST(DashboardTexts, ATodaysEntryBegunOnAnotherDayNamesItsDay)
{
    // The zones lie on both sides of UTC, so a day taken from the UTC value instead of the local
    // one shows up. At 00:20 on 28 March in Kiritimati, 14 hours ahead, UTC still has 27 March.
    // That Sunday is also the day Berlin's clocks go forward.
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "UTC", "Pacific/Kiritimati"}) {
        const KeldoraTest::TimeZoneScope scope(zone);
        const QDateTime now = localTime(2027, 3, 28, 0, 20);
        // A timed entry is handed over in UTC and lasts three hours, so one begun at 22:00 runs to
        // 01:00 and is still going at 00:20. An all-day entry is given by calendar dates, its end
        // being the day after its last day.
        const auto entry = [](const QDateTime &start, bool allDay) {
            Components::Schemas::DashboardAppointment appointment;
            appointment.title = QStringLiteral("Termin");
            appointment.startsAt = allDay ? KeldoraTest::calendarDate(2027, 3, 28) : start.toUTC();
            appointment.endsAt = allDay ? KeldoraTest::calendarDate(2027, 3, 29) : start.toUTC().addSecs(3 * 3600);
            appointment.allDay = allDay;
            return appointment;
        };
        // The all-day row leaves its start empty, because the helper above sets fixed dates for
        // such an entry and never reads the start.
        const struct {
            const char *name;
            QDateTime start;
            bool allDay;
            QString shown;
        } rows[] = {
            {"begun yesterday evening", localTime(2027, 3, 27, 22, 0), false, QStringLiteral("27.3.2027, 22:00")},
            {"begun two days ago", localTime(2027, 3, 26, 23, 0), false, QStringLiteral("26.3.2027, 23:00")},
            {"today at midnight", localTime(2027, 3, 28, 0, 0), false, QStringLiteral("00:00")},
            {"today in the evening", localTime(2027, 3, 28, 22, 0), false, QStringLiteral("22:00")},
            {"all day today", {}, true, QStringLiteral("ganztägig")},
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(zone) + ", " + row.name);
            // The second argument is false for today's list and true for the upcoming one in the
            // next test. With false the start's local day is compared with that of now: 22:00 on
            // the 27th gets its date, 22:00 on the 28th the time alone.
            EXPECT_EQ(appointmentWhen(entry(row.start, row.allDay), false, now), row.shown);
        }
    }
}

// "Nächste 14 Tage" names an all-day entry by its days, a two-day one by its first and its last, and a
// timed one by its date and time, in every zone.
TEST(DashboardTexts, AnUpcomingAllDayEntryNamesItsDays)
{
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        const KeldoraTest::TimeZoneScope scope(zone);
        const QDateTime now = localTime(2027, 1, 1, 23, 50);
        Components::Schemas::DashboardAppointment appointment;
        appointment.allDay = true;
        appointment.startsAt = KeldoraTest::calendarDate(2027, 1, 2);
        // The end is exclusive: from the 2nd to the 3rd is a single day and shows one date.
        appointment.endsAt = KeldoraTest::calendarDate(2027, 1, 3);
        EXPECT_EQ(appointmentWhen(appointment, true, now), QStringLiteral("2.1.2027"));
        // Moving the end to the 4th makes the 3rd the last day. The range then reads
        // "2.1.–3.1.2027", with the year once, at its end.
        appointment.endsAt = KeldoraTest::calendarDate(2027, 1, 4);
        EXPECT_EQ(appointmentWhen(appointment, true, now), QStringLiteral("2.1.–3.1.2027"));
        // The same object is reused, so both times are set anew along with the flag; the calendar
        // dates above would not do for a timed entry.
        appointment.allDay = false;
        appointment.startsAt = localTime(2027, 1, 2, 10, 0).toUTC();
        appointment.endsAt = appointment.startsAt.addSecs(3600);
        EXPECT_EQ(appointmentWhen(appointment, true, now), QStringLiteral("2.1.2027, 10:00"));
    }
}

TEST(DashboardLayout, Normalisation)
{
    const DashboardLayout standard = DashboardLayout::normalised(std::nullopt);
    EXPECT_EQ(standard.order, defaultOrder);
    EXPECT_TRUE(standard.hidden.isEmpty());
    EXPECT_TRUE(standard.half.isEmpty());
    // With nothing hidden and nothing at half width, each of the eight widgets has a row of its
    // own.
    EXPECT_EQ(standard.rows(false).size(), 8);

    // Stored ids keep their place, unknown ones are dropped and missing ones follow in the default
    // order. Ids are compared with their case: "Tasks" is dropped as unknown, and "tasks" is then
    // added among the missing ones. A repeated id is kept twice, and an empty list gives the whole
    // default order.
    const struct {
        QStringList stored;
        QStringList order;
    } cases[] = {
        {{"tasks", "unbekannt", "kpis"},
         {"tasks", "kpis", "overview", "aufgaben-status", "today", "inquiries", "documents", "upcoming"}},
        {{"kpis", "kpis", "Tasks"},
         {"kpis", "kpis", "overview", "aufgaben-status", "today", "tasks", "inquiries", "documents", "upcoming"}},
        {{}, defaultOrder},
    };
    for (const auto &c : cases) {
        // The half set is absent here and has to come out empty, while the hidden set is given and
        // must come through unchanged. Unlike the order, the sets are not filtered against the
        // known ids; that happens on saving.
        const DashboardLayout layout =
            DashboardLayout::normalised(StoredLayout{c.stored, {"x", "today"}, std::nullopt});
        EXPECT_EQ(layout.order, c.order) << c.stored.join(',').toStdString();
        EXPECT_TRUE(layout.half.isEmpty());
        EXPECT_EQ(layout.hidden, (QSet<QString>{"x", "today"})) << "unknown ids stay in the sets";
    }
    // "kpis" twice shows its card twice.
    EXPECT_EQ(DashboardLayout::normalised(StoredLayout{{"kpis", "kpis"}, {}, {}}).rows(false).size(), 9);
}

TEST(DashboardLayout, HalfWidthPairing)
{
    // Two half-width widgets share a row only when they are neighbours among the widgets shown.
    // Pairs are formed from the top: of three in a row the first two join and the third stands
    // alone. Hiding tasks makes today and inquiries neighbours, so they pair; while editing,
    // hidden widgets are shown and tasks pairs with today again. With all hidden there are no
    // rows.
    const struct {
        QStringList half;
        QStringList hidden;
        bool editing;
        QStringList rows;
    } cases[] = {
        {{"today", "tasks"},
         {},
         false,
         {"kpis", "overview", "aufgaben-status", "today+tasks", "inquiries", "documents", "upcoming"}},
        {{"today", "inquiries"},
         {},
         false,
         {"kpis", "overview", "aufgaben-status", "today", "tasks", "inquiries", "documents", "upcoming"}},
        {{"today", "tasks", "inquiries"},
         {},
         false,
         {"kpis", "overview", "aufgaben-status", "today+tasks", "inquiries", "documents", "upcoming"}},
        {{"today", "tasks", "inquiries"},
         {"tasks"},
         false,
         {"kpis", "overview", "aufgaben-status", "today+inquiries", "documents", "upcoming"}},
        {{"today", "tasks", "inquiries"},
         {"tasks"},
         true,
         {"kpis", "overview", "aufgaben-status", "today+tasks", "inquiries", "documents", "upcoming"}},
        {{"upcoming"},
         {},
         false,
         {"kpis", "overview", "aufgaben-status", "today", "tasks", "inquiries", "documents", "upcoming"}},
        {{}, defaultOrder, false, {}},
    };
    for (const auto &c : cases) {
        // The order is the default one in each case, so the rows depend on the half set, the
        // hidden set and the editing flag alone.
        const DashboardLayout layout = DashboardLayout::normalised(StoredLayout{defaultOrder, c.hidden, c.half});
        EXPECT_EQ(ids(layout.rows(c.editing)), c.rows)
            << c.half.join(',').toStdString() << " / " << c.hidden.join(',').toStdString();
    }
}

TEST(DashboardLayout, EditsAndWhatIsSaved)
{
    DashboardLayout layout = DashboardLayout::normalised(std::nullopt);
    layout.move(QStringLiteral("kpis"), -1);
    layout.move(QStringLiteral("upcoming"), 1);
    EXPECT_EQ(layout.order, defaultOrder) << "nothing moves beyond either end";
    // A move swaps the widget with its neighbour. It is undone two lines on, because the drops
    // below count positions from the default order.
    layout.move(QStringLiteral("overview"), -1);
    EXPECT_EQ(layout.order.mid(0, 2), (QStringList{"overview", "kpis"}));
    layout.move(QStringLiteral("overview"), 1);

    // The second dragged onto the fifth ends fifth; the fifth onto the second ends second.
    EXPECT_TRUE(layout.drop(QStringLiteral("overview"), QStringLiteral("tasks")));
    // The dragged widget takes the index its target had before the drag. Overview leaves index 1,
    // the later ones close up, and it goes in at index 4, after tasks. Dragged upwards, from 4 to
    // 1, it lands before its target, which restores the default order.
    EXPECT_EQ(layout.order.mid(0, 5), (QStringList{"kpis", "aufgaben-status", "today", "tasks", "overview"}));
    EXPECT_TRUE(layout.drop(QStringLiteral("overview"), QStringLiteral("aufgaben-status")));
    EXPECT_EQ(layout.order, defaultOrder);
    // A drop that changes nothing returns false: onto itself, with an unknown id or with a null
    // one.
    EXPECT_FALSE(layout.drop(QStringLiteral("kpis"), QStringLiteral("kpis")));
    EXPECT_FALSE(layout.drop(QStringLiteral("nichts"), QStringLiteral("kpis")));
    EXPECT_FALSE(layout.drop(QString(), QStringLiteral("kpis")));

    // Tasks is toggled before today on purpose: the saved list must follow the order and not the
    // sequence of the clicks. A QSet has no order of its own, so writing it out directly could
    // differ from run to run.
    layout.toggle(DashboardLayout::Set::half, QStringLiteral("tasks"));
    layout.toggle(DashboardLayout::Set::half, QStringLiteral("today"));
    layout.toggle(DashboardLayout::Set::hidden, QStringLiteral("documents"));
    // The second toggle takes back the first, which is why kpis is missing from the saved hidden
    // ids.
    layout.toggle(DashboardLayout::Set::hidden, QStringLiteral("kpis"));
    layout.toggle(DashboardLayout::Set::hidden, QStringLiteral("kpis"));
    // Inserted straight into the set, as an unknown id can get there from a stored layout too. It
    // stays in the set and is left out only by saved().
    layout.hidden.insert(QStringLiteral("unbekannt"));
    const QJsonObject saved = layout.saved();
    EXPECT_EQ(saved.value("half").toArray(), QJsonArray({"today", "tasks"})) << "in the order's order";
    EXPECT_EQ(saved.value("hidden").toArray(), QJsonArray({"documents"})) << "ids outside the order are not sent";
    EXPECT_EQ(saved.value("order").toArray(), QJsonArray::fromStringList(defaultOrder));
}

// Builds one request for the overview. The price is optional: a booking without one counts as a
// booking and adds nothing to the revenue.
OverviewRequest request(qint64 id, const QDateTime &created, bool booked, std::optional<qint64> price = std::nullopt,
                        QString kind = QStringLiteral("offen"))
{
    OverviewRequest r;
    r.id = id;
    r.title = QStringLiteral("Anfrage %1").arg(id);
    r.createdAt = created;
    r.booked = booked;
    r.priceCents = price;
    r.kind = std::move(kind);
    return r;
}

TEST(InquiryOverview, CountsAndConversion)
{
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    // Requests 1 and 2 lie one second inside and one second outside a day of 86400 seconds.
    // Request 3 is booked without a price, and request 6 lies an hour ahead of now, which still
    // counts in every period.
    const QList<OverviewRequest> requests{
        request(1, now.addSecs(-86399), true, 150000), request(2, now.addSecs(-86401), false),
        request(3, now.addSecs(-3 * 86400), true),     request(4, now.addDays(-20), false),
        request(5, now.addDays(-300), true, 99900),    request(6, now.addSecs(3600), false)};
    // For 30 days, requests 1, 2, 3, 4 and 6 count: five inquiries with two bookings, so 2 / 5 =
    // 40 percent, and only request 1 brings revenue. At 365 days request 5 joins: 3 / 6 = 50
    // percent, and 150000 + 99900 = 249900 cents. The newest list runs from the latest creation
    // time down, whatever the input order.
    const struct {
        int days;
        qsizetype inquiries, bookings;
        qint64 revenue, conversion;
        QList<qint64> newest;
    } cases[] = {{1, 2, 1, 150000, 50, {6, 1}},
                 {7, 4, 2, 150000, 50, {6, 1, 2, 3}},
                 {30, 5, 2, 150000, 40, {6, 1, 2, 3, 4}},
                 {365, 6, 3, 249900, 50, {6, 1, 2, 3, 4, 5}}};
    for (const auto &c : cases) {
        const OverviewFigures f = overviewFigures(requests, c.days, now);
        EXPECT_EQ(f.inquiries, c.inquiries) << c.days;
        EXPECT_EQ(f.bookings, c.bookings) << c.days;
        EXPECT_EQ(f.revenueCents, c.revenue) << c.days;
        EXPECT_EQ(f.conversion, c.conversion) << c.days;
        QList<qint64> newest;
        for (const OverviewRequest &r : f.newest)
            newest.append(r.id);
        EXPECT_EQ(newest, c.newest) << c.days;
    }
    // No inquiries means a division by zero for the conversion; the expected result is 0, checked
    // further down.
    const OverviewFigures none = overviewFigures({}, 30, now);
    EXPECT_EQ(none.inquiries, 0);

    // The revenue stays at the ends of the cents' range, the limit and one past it.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // A signed overflow would be undefined behaviour, so the sum is held at the limit. most - 1
    // plus 1 just fits; most plus 1 stays at most. At the lower end -most is one above the
    // minimum, so taking 2 more would pass it by one and gives the minimum.
    const struct {
        QList<qint64> prices;
        qint64 revenue;
    } sums[] = {{{most - 1, 1}, most},
                {{most, 1}, most},
                {{most, most}, most},
                {{-most, -2}, std::numeric_limits<qint64>::min()},
                {{most, -1}, most - 1}};
    // Each request is booked and a minute old, so all the prices fall into the one-day period and
    // reach the sum.
    for (const auto &c : sums) {
        QList<OverviewRequest> booked;
        for (const qint64 price : c.prices)
            booked.append(request(booked.size() + 1, now.addSecs(-60), true, price));
        EXPECT_EQ(overviewFigures(booked, 1, now).revenueCents, c.revenue)
            << c.prices.first() << " + " << c.prices.last();
    }
    EXPECT_EQ(none.conversion, 0);

    // The percentage is rounded to the nearest whole number, halves upwards: 3 / 8 = 37.5 gives 38
    // and 1 / 8 = 12.5 gives 13. The second rules out rounding halves to the even number, which
    // would give 12; 1 / 3 and 2 / 3 rule out plain truncation and rounding up.
    const struct {
        int bookings, inquiries;
        qint64 conversion;
    } rounding[] = {{3, 8, 38}, {1, 3, 33}, {2, 3, 67}, {1, 8, 13}};
    for (const auto &c : rounding) {
        QList<OverviewRequest> list;
        for (int i = 0; i < c.inquiries; ++i)
            list.append(request(i, now.addSecs(-60 * (i + 1)), i < c.bookings));
        EXPECT_EQ(overviewFigures(list, 30, now).conversion, c.conversion) << c.bookings << "/" << c.inquiries;
    }
}

TEST(InquiryOverview, Badges)
{
    // A booking outranks the kind: even a request marked "verloren" reads "gebucht" once it is
    // booked.
    EXPECT_EQ(requestBadge(true, QStringLiteral("verloren")).text, QStringLiteral("gebucht"));
    EXPECT_EQ(requestBadge(false, QStringLiteral("beantwortet")).text, QStringLiteral("beantwortet"));
    EXPECT_EQ(requestBadge(false, QStringLiteral("verloren")).text, QStringLiteral("Absage"));
    // The kind is matched with its case, so "Verloren" is not the lost kind and gets the tooltip
    // of an open request.
    EXPECT_EQ(requestBadge(false, QStringLiteral("Verloren")).tooltip, QStringLiteral("Anfrage ist noch offen"));
}

TEST(KeyFigures, CountUpFormats)
{
    // Values are doubles and are rounded to whole units first, halves away from zero: 2.5 gives 3
    // and -2.5 gives -3. Cents are rounded before they are split into euros, so 99.5 becomes 100
    // cents and reads "1,00". A no-break space stands before the euro sign; an ordinary one would
    // fail the comparison.
    const struct {
        CountUp kind;
        double value;
        const char *text;
    } cases[] = {{CountUp::number, 12345, "12.345"},
                 {CountUp::number, 2.5, "3"},
                 {CountUp::number, 0.4, "0"},
                 {CountUp::number, -2.5, "-3"},
                 {CountUp::cents, 123456, "1.234,56\u00a0€"},
                 {CountUp::cents, 0, "0,00\u00a0€"},
                 {CountUp::cents, 99.5, "1,00\u00a0€"}};
    for (const auto &c : cases)
        EXPECT_EQ(countUpText(c.kind, c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(SetupSteps, WhereALinkLeads)
{
    const QUrl server(QStringLiteral("https://app.keldora.de/"));
    // Gives the settings pane a link leads to, or nullopt when the target is of another kind. That
    // sets "no settings link" apart from the fallback to branding.
    const auto pane = [&](const char *href) -> std::optional<SettingsPane> {
        const StepTarget target = stepTarget(QString::fromUtf8(href), server);
        if (const auto *settings = std::get_if<SettingsTarget>(&target))
            return settings->pane;
        return std::nullopt;
    };
    // The tab names are matched exactly and with their case. "Kalender" and the enumerator's own
    // name "calendar" are both unknown, and an unknown tab opens branding.
    const std::pair<const char *, SettingsPane> tabs[] = {
        {"branding", SettingsPane::branding},
        {"email", SettingsPane::email},
        {"kalender", SettingsPane::calendar},
        {"buchung", SettingsPane::booking},
        {"pakete", SettingsPane::services},
        {"pipeline", SettingsPane::pipeline},
        {"integrationen", SettingsPane::integrations},
        {"Kalender", SettingsPane::branding},
        {"calendar", SettingsPane::branding},
    };
    for (const auto &[tab, expected] : tabs)
        EXPECT_EQ(pane(("/einstellungen?tab=" + std::string(tab)).c_str()), expected) << tab;
    EXPECT_EQ(pane("/einstellungen?x=1&tab=pipeline"), SettingsPane::pipeline);
    EXPECT_EQ(pane("/einstellungen?tab=unbekannt"), SettingsPane::branding);
    // An empty value still counts as a tab and falls back to branding. Without the equals sign, or
    // without the parameter, the link is no settings target.
    EXPECT_EQ(pane("/einstellungen?tab="), SettingsPane::branding);
    EXPECT_EQ(pane("/einstellungen?tab"), std::nullopt);
    EXPECT_EQ(pane("/einstellungen"), std::nullopt);

    // std::get throws when the variant holds another alternative, so a wrong kind of target fails
    // the test too. The query does not affect the match.
    EXPECT_EQ(std::get<NewItem>(stepTarget(QStringLiteral("/kontakte/neu?quelle=x"), server)), NewItem::contact);
    EXPECT_EQ(std::get<NewItem>(stepTarget(QStringLiteral("/projekte/neu"), server)), NewItem::project);
    // A path below a section still leads to that section. "/kalender" is the sidebar's calendar,
    // while the settings tab of that name is a pane.
    EXPECT_EQ(std::get<SidebarItem>(stepTarget(QStringLiteral("/vorlagen/mail"), server)), SidebarItem::templates);
    EXPECT_EQ(std::get<SidebarItem>(stepTarget(QStringLiteral("/kalender"), server)), SidebarItem::calendar);

    // Gives the address to open in the browser, or "nichts" for a target of any other kind.
    const auto browser = [&](const char *href) -> QString {
        const StepTarget target = stepTarget(QString::fromUtf8(href), server);
        if (const auto *open = std::get_if<BrowserTarget>(&target))
            return open->url.toString();
        return QStringLiteral("nichts");
    };
    // Paths with no place in the app are resolved against the server's address. So "/kontakte"
    // opens in the browser although "/kontakte/neu" is handled in the app.
    EXPECT_EQ(browser("/einstellungen"), QStringLiteral("https://app.keldora.de/einstellungen"));
    EXPECT_EQ(browser("/kontakte"), QStringLiteral("https://app.keldora.de/kontakte"));
    EXPECT_EQ(browser("https://hilfe.keldora.de/start"), QStringLiteral("https://hilfe.keldora.de/start"));
    // Any other scheme is refused.
    EXPECT_EQ(browser("javascript:alert(1)"), QStringLiteral("nichts"));
    EXPECT_EQ(browser("file:///etc/passwd"), QStringLiteral("nichts"));
    EXPECT_EQ(browser("smb://server/freigabe"), QStringLiteral("nichts"));
}

// A step offers its settings pane only to an account that pane is listed for; every other link to all.
TEST(SetupSteps, OfferOnlyWhatTheAccountReaches)
{
    const QUrl server(QStringLiteral("https://app.keldora.de/"));
    const SettingsRights manager = settingsRights(QStringLiteral("owner"), QStringLiteral("user"));
    const SettingsRights member = settingsRights(QStringLiteral("mitglied"), QStringLiteral("user"));
    // The second role does not add to the first: this account reaches none of the panes listed
    // below, not even email and pakete, which the plain member gets.
    const SettingsRights platform = settingsRights(QStringLiteral("mitglied"), QStringLiteral("super_admin"));
    // Default rights grant no settings pane, so as long as the account's roles are not filled in,
    // only the other links are offered.
    const SettingsRights unknown{};
    // An unknown tab has already become branding when the rights are checked, so it is offered to
    // the manager alone, just like branding itself.
    const struct {
        const char *href;
        bool manager, member, platform, unknown;
    } cases[] = {
        {"/einstellungen?tab=branding", true, false, false, false},
        {"/einstellungen?tab=pipeline", true, false, false, false},
        {"/einstellungen?tab=email", true, true, false, false},
        {"/einstellungen?tab=pakete", true, true, false, false},
        {"/einstellungen?tab=unbekannt", true, false, false, false},
        {"/kontakte/neu", true, true, true, true},
        {"/vorlagen", true, true, true, true},
        {"https://hilfe.keldora.de/start", true, true, true, true},
    };
    for (const auto &c : cases) {
        // The target depends on the link and the server only. It is worked out once and then
        // checked against the four sets of rights.
        const StepTarget target = stepTarget(QString::fromUtf8(c.href), server);
        EXPECT_EQ(offersTarget(target, manager), c.manager) << c.href;
        EXPECT_EQ(offersTarget(target, member), c.member) << c.href;
        EXPECT_EQ(offersTarget(target, platform), c.platform) << c.href;
        EXPECT_EQ(offersTarget(target, unknown), c.unknown) << c.href;
    }
}

} // namespace
