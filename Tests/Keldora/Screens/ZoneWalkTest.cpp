// The whole program and its stand-in in the zone of the run (CTest runs this program under Los
// Angeles, Berlin and Kiritimati, UTC+14), each run against the same demo database: every kind of
// dated record (one of the demo's projects, a public form's wish, an imported date, a date typed in
// the project sheet, a clock time of the studio that the program's zone skips) shows the day it names
// on every screen, in the desktop service, the search, a contract and the assistant's answer; the
// statistics count an all-day appointment on its day, for a period typed into the screen, in the
// screen and in the export alike.
#include "../ApplicationModel/SignedInModel.h"
#include "Support/EventTurns.h"
#include "../Sheets/SheetTestSupport.h"
#include "Support/FixedClock.h"
#include "Support/Printers.h"
#include "Support/ServerSettingScope.h"

#include "Desktop/RecordEntities.h"
#include "Desktop/RecordReading.h"
#include "Screens/Assistant/KeldoAIText.h"
#include "Screens/Calendar/AppointmentDraft.h"
#include "Screens/ProjectPage/ProjectNotices.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "Screens/Projects/TimelineEntries.h"
#include "Screens/Statistics/StatisticsDataset.h"
#include "Screens/Statistics/StatsExport.h"
#include "Screens/Statistics/StatsModel.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "Screens/Statistics/StatisticsView.h"
#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "UI/Format.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Dashboard.h"
#include "KeldoraAPI/Operations/Dashboards.h"
#include "KeldoraAPI/Operations/Documents.h"
#include "KeldoraAPI/Operations/Import.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Search.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Operations/Workflows.h"

#include "KeldoraKit/CalendarMath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>

#include <httplib.h>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::AlertRecorder;
using KeldoraTest::await;
using KeldoraTest::closes;

namespace {

// Goes through the program's own formatter, starting from the first moment of the day in the
// program's zone, so the text names `day` itself whichever zone the test runs in.
QString numeric(QDate day)
{
    return UI::Format::date(day.startOfDay());
}

// Fixed two-digit day and month, so 6 June 2026 gives 06.06.2026 whatever the locale. It also
// turns plain QDates into text, so that they fit the table of compared strings.
QString contractDay(QDate day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// The tests of this suite share one signed-in model and so one database: what a test creates or
// switches there is still in place for the next one. A test that needs a fresh state or another
// clock builds its own model and passes it to `project`.
class ZoneWalk : public testing::Test {
protected:
    static void SetUpTestSuite() { model = std::make_unique<KeldoraTest::SignedInModel>(); }
    // Ends the shared model with the suite instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { model.reset(); }

    // The project named `title` as the list and its page have it.
    static std::pair<Operations::ProjectsList::Output::Ok::Body::JsonPayload::ResultPayload::ItemsPayloadPayload,
                     ProjectPage>
    project(const QString &title, KeldoraTest::SignedInModel &on = *model)
    {
        Operations::ProjectsList::Input list;
        list.body.payload = {.q = title};
        const auto found = await((*on).api().projectsList(std::move(list))).ok().body.json().result.items;
        // The search has to find exactly one project, so titles used in these tests must be unique
        // within a model. ADD_FAILURE does not stop the test: the caller goes on with default-made
        // values, and its own checks have to cope with them.
        if (found.size() != 1) {
            ADD_FAILURE() << found.size() << " projects named " << title.toStdString();
            return {};
        }
        Operations::ProjectsGet::Input get;
        get.body.payload = {.id = found.first().id};
        ProjectPage page;
        // Assigns only the part of the page that the answer carries; whatever ProjectPage adds to
        // it keeps its defaults.
        static_cast<ProjectPage::ResultPayload &>(page) =
            await((*on).api().projectsGet(std::move(get))).ok().body.json().result;
        return {found.first(), page};
    }

    // Uses ASSERT macros, which return from the function they stand in, hence the void return
    // type. A fatal failure inside it therefore ends this one call and not the test that made it.
    static void readTheUsersDays(KeldoraTest::SignedInModel &signedIn);

    static inline std::unique_ptr<KeldoraTest::SignedInModel> model;
};

TEST_F(ZoneWalk, EveryDatedRecordShowsItsDayEverywhere)
{
    ASSERT_TRUE(model->signedIn);
    // A public form's wish, stored as the studio's midday of that day.
    httplib::Client browser(model->server().server().host().toStdString(), model->server().server().port());
    // The body is URL-encoded by hand: %3A is the colon in the field names and %40 the @ of the
    // address. The name sent here is the title under which the project is looked up later.
    const auto sent =
        browser.Post("/f/studio-lichtblick/hochzeitsanfrage",
                     "f%3Aname=Walk+Formular&f%3Aemail=walk%40example.org&f%3Adatum=2027-05-14&_privacy=ja",
                     "application/x-www-form-urlencoded");
    // The result is empty when no answer came at all, so this has to hold before the status is
    // read through it.
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 303);
    // An imported day, stored the same way.
    Operations::ImportRun::Input import;
    import.body.payload.entity = Operations::ImportRun::Input::Body::JsonPayload::EntityPayload::project;
    import.body.payload.mapping.additionalProperties = {{QStringLiteral("title"), 0},
                                                        {QStringLiteral("contactName"), 1},
                                                        { QStringLiteral("eventDate"),
                                                          2 }};
    import.body.payload.rows = {
        { QStringLiteral("Walk Import"),
          QStringLiteral("Walk Kontakt"),
          QStringLiteral("16.08.2026") }};
    await((**model).api().importRun(std::move(import))).ok();
    // A day and a late hour typed in the project sheet.
    {
        // Borrows the contact of the imported project, so the import has to have run first.
        const ProjectPage imported = project(QStringLiteral("Walk Import")).second;
        AlertRecorder alerts;
        ProjectDraft draft;
        draft.contact = ContactChoice{imported.project.contact.id, imported.project.contact.name};
        ProjectFormSheet sheet(**model, draft);
        sheet.show();
        sheet.titleField()->setText(QStringLiteral("Walk Editor"));
        sheet.dateToggle()->setChecked(true);
        // Half past eleven at night is where a detour through another zone changes the day: 23:30
        // in Los Angeles is 06:30 UTC on 21 September, while the record must still show the 20th.
        KeldoraTest::typeWhole(*sheet.dateField(), QStringLiteral("20.9.27 23:30"), Qt::Key_Tab);
        ASSERT_TRUE(closes(sheet, alerts)) << alerts.shown.join(u'\n').toStdString();
    }

    // Half past two at the studio on the night that Los Angeles skips that hour.
    {
        const ProjectPage imported = project(QStringLiteral("Walk Import")).second;
        // 01:30 UTC is 02:30 for the studio, one hour ahead in March. In Los Angeles the same
        // instant is 17:30 on 13 March, and 02:30 on the 14th does not exist there, so neither the
        // local day nor a plain rebuild of the clock time gives a dependable 14 March.
        await((**model).api().projectsCreate(
                  Operations::ProjectsCreate::Input::Body{{.contactId = imported.project.contact.id,
                                                           .title = QStringLiteral("Walk Umstellung"),
                                                           .eventDate = QStringLiteral("2027-03-14T01:30:00Z")}}))
            .ok();
    }

    // One row for each way a date gets into the database, with the day all screens must show.
    // `kind` only labels failures; `title` has to find exactly one project.
    const struct {
        const char *kind;
        const char *title;
        QDate day;
    } records[] = {
        {"demo", "Hochzeit Lukas & Hannah", {2026, 6, 6}},  {"form", "Walk Formular", {2027, 5, 14}},
        {"import", "Walk Import", {2026, 8, 16}},           {"editor", "Walk Editor", {2027, 9, 20}},
        {"clock change", "Walk Umstellung", {2027, 3, 14}},
    };
    // A named object, so that it lasts through the whole loop below; a temporary would end with
    // its own statement.
    const KeldoraTest::ServerSettingScope serverSetting{model->server().server()};
    for (const auto &record : records) {
        SCOPED_TRACE(record.kind);
        const auto [item, page] = project(QString::fromUtf8(record.title));
        // Checked before the optional is read. Being an ASSERT, it ends the test at the first
        // record without a date, so later records go unchecked.
        ASSERT_TRUE(page.project.eventDate.has_value());
        const QDateTime eventDate = *page.project.eventDate;

        // The free date's sentence, or the first entry on that day.
        static const QRegularExpression numericDay(QStringLiteral("\\d{1,2}\\.\\d{1,2}\\.\\d{4}"));
        const auto notice = ProjectNotices::dateNotice(page);
        // The notice is a sentence, so the first numeric date in it is cut out. Without a notice
        // the value is "keine", which can equal no date and makes the row below fail.
        const QString noticeDay =
            notice ? numericDay.match(notice->lines.join(u' ')).captured() : QStringLiteral("keine");

        Operations::SearchQuick::Input search;
        search.body.payload = {.q = QString::fromUtf8(record.title)};
        const auto hits = await((**model).api().searchQuick(std::move(search))).ok().body.json().result.projects;
        // The date is expected as the last part of the subtitle. No hit gives an empty string, so
        // the row fails with a readable message instead of the test reading from an empty list.
        const QString searched = hits.isEmpty() ? QString() : hits.first().subtitle.section(QStringLiteral(" · "), -1);

        Operations::DocumentsCreate::Input contract;
        contract.body.payload = {.projectId = page.project.id};
        await((**model).api().documentsCreate(std::move(contract))).ok();
        // The project is fetched again because `page` was read before the contract existed; the
        // contract is taken from the end of the document list.
        const QString contractBody = project(QString::fromUtf8(record.title)).second.project.documents.last().body;

        // The id is put into the JSON text at %1, so project 7 is asked for as "id":7.
        const QString summary = await(keldoAIText(
            **model,
            KeldoraAPI::JSONValue::fromJson(
                QStringLiteral(R"({"action":"summarize","target":"project","id":%1})").arg(page.project.id).toUtf8())));

        // Not shown or submitted: only the day it starts out with is of interest here.
        const ChecklistApplySheet checklist(**model, page.project.id, eventDate);
        const AppointmentDraft appointment = AppointmentDraft::forProject(eventDate, page.project.id);

        // Each row holds a screen's text beside the text worked out from `record.day` alone. For
        // the two long texts a hit becomes "ja" on both sides; on a miss the whole text stands in
        // `shown`, so the failure prints what was really written.
        const struct {
            const char *where;
            QString shown;
            QString expected;
        } rows[] = {
            {"the project's header, inspector, table, board card and contact tab", ProjectTexts::dateOrDash(eventDate),
             numeric(record.day)},
            {"the date notice", noticeDay, numeric(record.day)},
            {"the timeline's month", Timeline::monthText(eventDate),
             UI::Format::locale().standaloneMonthName(record.day.month()) + u' ' + QString::number(record.day.year())},
            {"the timeline's weekday", Timeline::weekdayText(eventDate),
             UI::Format::locale().toString(record.day, QStringLiteral("ddd")).toUpper()},
            {"the desktop service", Desktop::projectEntity(item).subtitle().section(QStringLiteral(" · "), 1, 1),
             Desktop::shortDate(record.day.startOfDay())},
            {"the quick search", searched, numeric(record.day)},
            {"the contract",
             contractBody.contains(QStringLiteral("Termin: ") + contractDay(record.day)) ? QStringLiteral("ja")
                                                                                         : contractBody,
             QStringLiteral("ja")},
            {"the assistant's summary",
             summary.contains(QStringLiteral("Termin: ") + contractDay(record.day)) ? QStringLiteral("ja") : summary,
             QStringLiteral("ja")},
            {"the checklist's base day", contractDay(checklist.dateField()->date()), contractDay(record.day)},
            {"a new appointment of the project", contractDay(KeldoraKit::CalendarMath::eventDay(appointment.start)),
             contractDay(record.day)},
        };
        // EXPECT instead of ASSERT, so one run reports every screen that shows a wrong day for
        // this record.
        for (const auto &row : rows)
            EXPECT_EQ(row.shown, row.expected) << row.where;
    }
}

TEST_F(ZoneWalk, StatisticsCountAnAllDayAppointmentOnItsDay)
{
    ASSERT_TRUE(model->signedIn);
    const auto state =
        await((**model).api().dashboardsState(Operations::DashboardsState::Input{})).ok().body.json().result;
    const auto statistics = std::find_if(state.dashboards.begin(), state.dashboards.end(),
                                         [](const auto &d) { return d.name == QStringLiteral("Statistik"); });
    // Has to come before `statistics->id` is read, since the end iterator must not be
    // dereferenced.
    ASSERT_NE(statistics, state.dashboards.end());
    Operations::DashboardsSetActive::Input active;
    active.body.payload = {.dashboardId = statistics->id};
    // `dashboardGet` is called without naming a dashboard, so the statistics one is made active
    // first; the optional block asserted below depends on it. The choice stays in the shared model
    // afterwards.
    await((**model).api().dashboardsSetActive(std::move(active))).ok();
    const auto record = await((**model).api().dashboardGet(Operations::DashboardGet::Input{})).ok().body.json().result;
    ASSERT_TRUE(record.statistics.has_value());
    const auto dataset = Statistics::StatisticsDataset::read(record.statistics->additionalProperties);
    ASSERT_TRUE(dataset.has_value());

    // The period's days typed into the screen in each form a German user types them.
    Statistics::StatisticsScreenModel screen(*dataset, [] { return nullptr; });
    // The counts below rest on the custom period, where the range follows the two date fields.
    screen.setPeriod(Statistics::Period::custom);
    StatisticsView view(screen);
    view.show();
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    // Only the tooltip tells the fields apart: "Von" is the start and any other date field is
    // taken as the end, so a further QDateEdit in the view would take the place of `to`.
    for (QDateEdit *field : view.findChildren<QDateEdit *>())
        (field->toolTip() == u"Von" ? from : to) = field;
    ASSERT_TRUE(from && to);

    // The demo's wedding of Lukas & Hannah is the one appointment of 6 June 2026, all day long.
    const QDateTime now = QDateTime::currentDateTime();
    // Types both days, then reads the range, so a passing state such as 7 June to 5 June between
    // the two entries of the third call is not counted. The figure of the model and the one in the
    // export's "Termine" row are returned together; if that row is missing, the second stays empty
    // and the comparison fails.
    const auto counted = [&](const char *first, const char *last) {
        KeldoraTest::typeWhole(*from, QString::fromLatin1(first), Qt::Key_Tab);
        KeldoraTest::typeWhole(*to, QString::fromLatin1(last), Qt::Key_Tab);
        const Statistics::StatsModel m =
            Statistics::StatsModel::compute(*dataset, {.range = screen.range(now), .now = now});
        QString exported;
        for (const QStringList &row : Statistics::csvRows(m, QStringLiteral("Kategorie"))) {
            if (row.value(0) == u"Termine")
                exported = row.value(1);
        }
        return QStringLiteral("%1 Termine, exportiert %2").arg(m.appts).arg(exported);
    };
    // Start and end are the same day, so the last day has to count in full. The two calls after it
    // take the day before and the day after: a count that slipped by a day in either direction
    // would turn one of their zeros into a one.
    EXPECT_EQ(counted("6.6.26", "06062026"), QStringLiteral("1 Termine, exportiert 1"));
    EXPECT_EQ(counted("05.06.2026", "5.6.26"), QStringLiteral("0 Termine, exportiert 0"));
    EXPECT_EQ(counted("07062026", "07.06.2026"), QStringLiteral("0 Termine, exportiert 0"));

    // A typed day that does not exist is said, and nothing is exported for the days the fields had.
    AlertRecorder alerts;
    QStringList asked;
    // Stands in for the file dialog: it notes each suggested name and answers as if the user had
    // cancelled. An entry in `asked` would mean that an export got as far as asking for a file.
    StatisticsView::installChooser([&](const QString &name, const QString &) -> std::optional<QString> {
        asked.append(name);
        return std::nullopt;
    });
    // 2027 is not a leap year, so the typed text has the form of a date but names no day.
    KeldoraTest::typeWhole(*from, QStringLiteral("29.2.2027"), Qt::Key_Tab);
    // Picks the export actions by the ellipsis at the end of their text, so a renamed action
    // without it would be passed over.
    for (QAction *action : view.findChildren<QAction *>()) {
        if (action->text().endsWith(u" …"))
            KeldoraTest::choose(*action);
    }
    // The chooser is static and its lambda refers to the local `asked`, so it has to be taken out
    // before this test returns.
    StatisticsView::installChooser({});
    EXPECT_EQ(asked, QStringList());
    // The message must come exactly twice, with the day written out in full as 29.02.2027 although
    // 29.2.2027 was typed.
    EXPECT_EQ(alerts.shown, QStringList(2, QStringLiteral("Nicht möglichDen 29.02.2027 gibt es nicht.")));
}

// "Heutige Termine" and the coming ones are the user's days, and a checklist counted from a day typed
// into its sheet or an automation's task due in days puts each task on the day it counts to, on the
// user's clock.
void ZoneWalk::readTheUsersDays(KeldoraTest::SignedInModel &signedIn)
{
    ASSERT_TRUE(signedIn.signedIn);
    const QDate today = QDate::currentDate();
    using Create = Operations::AppointmentsCreate::InputBody::JsonPayload;
    // `start` is a time on the user's clock and is sent as UTC: in Berlin, 00:30 on 28 March 2027
    // goes out as 23:30Z on the 27th. The server has to get back to the user's day from that.
    const auto create = [&](const QString &title, const QDateTime &start) {
        await((*signedIn).api().appointmentsCreate(Operations::AppointmentsCreate::InputBody{
                  {.title = title,
                   .kind = Create::KindPayload::sonstiges,
                   .allDay = false,
                   .startsAt = start.toUTC().toString(Qt::ISODate),
                   .endsAt = start.addSecs(1800).toUTC().toString(Qt::ISODate)}}))
            .ok();
    };
    // The three starts lie close to both edges of today, so a day bounded by UTC or another zone's
    // midnight would lose one of them or take in the wrong one.
    create(QStringLiteral("Walk früh"), QDateTime(today, QTime(0, 30)));
    create(QStringLiteral("Walk spät"), QDateTime(today, QTime(23, 0)));
    create(QStringLiteral("Walk morgen"), QDateTime(today.addDays(1), QTime(0, 30)));
    const auto record =
        await((*signedIn).api().dashboardGet(Operations::DashboardGet::Input{})).ok().body.json().result;
    const auto titles = [](const auto &appointments) {
        QStringList walked;
        for (const auto &appointment : appointments) {
            // The demo's own appointments are left out, and the order of the answer is kept, so
            // the comparisons below check order as well as content.
            if (appointment.title.startsWith(u"Walk "))
                walked.append(appointment.title);
        }
        return walked;
    };
    EXPECT_EQ(titles(record.todayAppts), (QStringList{QStringLiteral("Walk früh"), QStringLiteral("Walk spät")}));
    EXPECT_EQ(titles(record.upcomingAppts), QStringList{QStringLiteral("Walk morgen")});

    const auto checklists =
        await((*signedIn).api().taskTemplatesList(Operations::TaskTemplatesList::Input{})).ok().body.json().result;
    ASSERT_FALSE(checklists.isEmpty());
    const ProjectPage target = project(QStringLiteral("Hochzeit Lukas & Hannah"), signedIn).second;
    // The project already has tasks of its own; their ids, noted before the checklist is applied,
    // tell the new ones apart afterwards.
    QSet<qint64> before;
    for (const auto &task : target.project.tasks)
        before.insert(task.id);
    const QDate base(2027, 3, 1);
    {
        AlertRecorder alerts;
        ChecklistApplySheet sheet(*signedIn, target.project.id, target.project.eventDate);
        sheet.show();
        // The picker can only be searched once the checklists have arrived. Before that,
        // `findData` would give -1 and leave nothing selected.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.loaded(); }, 10'000));
        sheet.checklistPicker()->setCurrentIndex(sheet.checklistPicker()->findData(checklists.first().id));
        // Replaces the project's own date, with which the sheet was opened, so the due days must
        // count from 1 March 2027.
        KeldoraTest::typeWhole(*sheet.dateField(), QStringLiteral("1.3.27"), Qt::Key_Tab);
        ASSERT_TRUE(closes(sheet, alerts)) << alerts.shown.join(u'\n').toStdString();
    }
    QStringList expected, due;
    // Offsets are counted in calendar days: 30 would give 31 March 2027, also where the clocks
    // change on the 28th, and -14 would give 15 February.
    for (const auto &item : checklists.first().items)
        expected.append(item.title + u' ' + base.addDays(qint64(item.offsetDays)).toString(Qt::ISODate));
    for (const auto &task : project(QStringLiteral("Hochzeit Lukas & Hannah"), signedIn).second.project.tasks) {
        // A task without a due day ends in a bare space, so it shows up as a difference instead of
        // being dropped.
        if (!before.contains(task.id))
            due.append(task.title + u' '
                       + (task.dueAt ? task.dueAt->toLocalTime().date().toString(Qt::ISODate) : QString()));
    }
    // Both lists are sorted because the project may return its tasks in another order than the
    // checklist; being lists, they still reveal a task created twice.
    expected.sort();
    due.sort();
    EXPECT_EQ(due, expected);

    // An automation's task due in two days, started by a project the user makes.
    using Save = Operations::WorkflowsSave::Input::Body::JsonPayload;
    Save automation{.name = QStringLiteral("Walk Aufgabe"), .trigger = QStringLiteral("projekt_erstellt")};
    automation.actions = {
        {._type = QStringLiteral("aufgabe"),
         .additionalProperties = {
             {QStringLiteral("titel"), KeldoraAPI::JSONValue::string(QStringLiteral("Walk nachfassen"))},
             {QStringLiteral("faelligInTagen"), KeldoraAPI::JSONValue::number(2)}}}};
    // Saved before the project is made, since creating the project is what triggers it.
    await((*signedIn).api().workflowsSave(Operations::WorkflowsSave::Input::Body{automation})).ok();
    await((*signedIn).api().projectsCreate(Operations::ProjectsCreate::Input::Body{
              {.contactId = target.project.contact.id, .title = QStringLiteral("Walk Automatik")}}))
        .ok();
    const auto made = project(QStringLiteral("Walk Automatik"), signedIn).second.project.tasks;
    // The project is created without tasks, so the single one expected here must come from the
    // automation.
    ASSERT_EQ(made.size(), 1);
    ASSERT_TRUE(made.first().dueAt.has_value());
    // Two days are not always 48 hours: from 00:10 on 31 October 2027 in Berlin, 48 hours lead to
    // 23:10 on 1 November, one day short of the 2nd expected here.
    EXPECT_EQ(made.first().dueAt->toLocalTime().date(), QDate::currentDate().addDays(2));
}

// Read on the wall clock just after and just before the user's midnight on the days the studio's clocks
// change, each on a stand-in that starts at that moment.
TEST_F(ZoneWalk, TodayAndTheDueDaysOfChecklistsAndAutomationsAreTheUsersDays)
{
    // Two days and two clock times make four moments, each traced by its own time in a failure.
    for (const QDateTime &moment : KeldoraTest::localMoments({{2027, 3, 28}, {2027, 10, 31}}, {{0, 10}, {23, 50}})) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        // Declared before the model, so the clock is already set when the model starts and is
        // released only after the model is gone.
        const KeldoraTest::FixedClock fixed(moment);
        // A new model in each round, because the same titles are created again and a second "Walk
        // Automatik" in one database would break the lookup by title.
        KeldoraTest::SignedInModel signedIn;
        readTheUsersDays(signedIn);
    }
}

} // namespace
