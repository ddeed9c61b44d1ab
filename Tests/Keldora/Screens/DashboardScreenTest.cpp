// The dashboard against the stand-in server with its demo studio: the start page with its cards, the
// layout edited and saved (and a failed save that keeps edit mode), the dashboards created, switched,
// renamed and deleted, and the statistics dashboard with its filters and exports.
#include "../ApplicationModel/SignedInAs.h"
#include "../ApplicationModel/SignedInModel.h"
#include "../Sheets/SheetTestSupport.h"
#include "ScreenTestSupport.h"
#include "Support/FixedClock.h"
#include "Support/MotionScope.h"
#include "Support/TimeZoneScope.h"

#include "Screens/Dashboard/DashboardContent.h"
#include "Screens/Dashboard/DashboardModel.h"
#include "Screens/Dashboard/DashboardSwitcherModel.h"
#include "Screens/Dashboard/DashboardTexts.h"
#include "Screens/Dashboard/DashboardView.h"
#include "Screens/Dashboard/EditTile.h"
#include "UI/KpiTile.h"
#include "Screens/Dashboard/RequestsOverviewCard.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "Screens/Statistics/StatisticsView.h"
#include "UI/DayTurn.h"
#include "UI/DrawableText.h"
#include "UI/Format.h"
#include "UI/Loadable.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Dashboards.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

// Shown, and laid out to be clicked.
bool loaded(DashboardView &view)
{
    // The limit of 10'000 is in milliseconds and is an upper bound, not a delay: the event loop
    // runs until the loader shows content. The && keeps layoutsHoldStill from being asked about a
    // page that did not load in time.
    return QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000)
        && KeldoraTest::layoutsHoldStill(view);
}

// The switcher's state arrives apart from the page content, so a loaded page does not mean that
// the list of dashboards is there. Tests that look up a dashboard by name wait for this first.
bool switcherLoaded(DashboardView &view)
{
    return QTest::qWaitFor([&] { return view.switcher().state().has_value(); }, 10'000);
}

// Needs a state that has arrived, because the optional is dereferenced unchecked. The first match
// wins. An unknown name gives 0, which switchTo treats as an error and the delete test uses as
// proof that a dashboard is gone.
qint64 dashboardNamed(const DashboardSwitcherModel &switcher, const QString &name)
{
    for (const auto &dashboard : switcher.state()->dashboards) {
        if (dashboard.name == name)
            return dashboard.id;
    }
    return 0;
}

// ASSERT_* leaves only the function it stands in, so a failure here would let the calling test run
// on. Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE, which ends the test as well.
void switchTo(DashboardView &view, const QString &name)
{
    const qint64 id = dashboardNamed(view.switcher(), name);
    ASSERT_NE(id, 0) << name.toStdString();
    // The page's active id and the switcher's label belong to two models. The wait asks for both,
    // so that a test going on from here does not read the old value of the slower one.
    view.switcher().switchTo(id);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.dashboard().activeId() == id && view.switcher().label() == name; }, 10'000));
}

// A signed-in model with the alerts collected and motion off.
class DashboardScreen : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test of this fixture
    // runs against a model that is not signed in.
    void SetUp() override { ASSERT_TRUE(model.signedIn); }

    // The views are locals of the test bodies, so they are destroyed before this model, to which
    // they are bound. A view kept as a member would have to be declared after it.
    KeldoraTest::SignedInModel model;
    // Collects over the whole test. A check for an empty list at the end therefore covers each
    // step before it, and a test that provokes an alert has to take it out first.
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still{false};
};

// Answers the program's prompts in the order of the given list while it is in scope, and notes
// their titles. The handler is installed for the whole process, so keep the object in a block
// around the call that asks.
class AnswerPrompts {
public:
    explicit AnswerPrompts(QStringList answers)
    {
        // The handler holds a copy of the answers but points back to this object for the titles.
        // That is why copying is deleted and why the destructor has to replace the handler.
        UI::Prompts::install([this, answers](const UI::Prompts::Question &question) -> std::optional<QString> {
            // Appending first makes size() - 1 the index of the current question: the first
            // question leaves one title and gets answer 0, the second gets answer 1. A question
            // beyond the list gets an empty text, not nullopt, because QStringList::value()
            // returns a default string when out of range.
            asked.append(question.title);
            return answers.value(asked.size() - 1);
        });
    }
    // Without this, a later prompt would call the lambda with a pointer to a destroyed object.
    ~AnswerPrompts() { UI::Prompts::install({}); }
    AnswerPrompts(const AnswerPrompts &) = delete;
    AnswerPrompts &operator=(const AnswerPrompts &) = delete;
    QStringList asked;
};

TEST_F(DashboardScreen, ShowsTheStartPage)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view) && switcherLoaded(view));
    EXPECT_EQ(view.switcherButton()->text(), QStringLiteral("Übersicht"));
    EXPECT_EQ(view.editButton()->text(), QStringLiteral("Übersicht anpassen"));
    auto *greeting = view.findChild<QLabel *>(QStringLiteral("greeting"));
    ASSERT_NE(greeting, nullptr);
    // The wave where a font of this machine draws it, else nothing in its place.
    EXPECT_EQ(greeting->text().endsWith(QStringLiteral(" 👋")), UI::fontDraws(greeting->font(), QStringLiteral("👋")))
        << greeting->text().toStdString();
    // Checked for the whole text and on any machine: whether or not the wave was left out, the
    // font must be able to draw what remains.
    EXPECT_TRUE(UI::fontDraws(greeting->font(), greeting->text())) << greeting->text().toStdString();
    const QList<UI::KpiTile *> tiles = view.findChildren<UI::KpiTile *>();
    // An ASSERT, because the lines below index tiles 0 to 3 directly.
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles.at(1)->toolTip(), QStringLiteral("Projekte in der Phase „Gebucht“"));
    // Compared with the loaded record rather than with a fixed number, so the check holds when the
    // demo studio's figures change.
    EXPECT_EQ(tiles.at(0)->figure(), QString::number(view.dashboard().record()->stats.openInquiries));
    // The label list is fetched once and shows() searches that snapshot. It holds pointers, so it
    // may be used only while the page has not been rebuilt.
    const QList<QLabel *> labels = view.findChildren<QLabel *>();
    const auto shows = [&](const QString &text) {
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == text; });
    };
    for (const char *title : {"Heutige Termine", "Nächste 14 Tage", "Fällige Aufgaben", "Offene Anfragen",
                              "Wartet auf Unterschrift", "Aufgaben-Übersicht", "Anfragen-Übersicht", "Terminkonflikte"})
        EXPECT_TRUE(shows(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("dashboard-1280")));
    auto *content = view.findChild<DashboardContent *>();
    ASSERT_NE(content, nullptr);
    // Tiles count as being in one row when they share the y position of the first. The lambda
    // reads the positions on each call, so it can be used again after a resize.
    const auto inOneRow = [&] {
        return std::all_of(tiles.begin(), tiles.end(),
                           [&](UI::KpiTile *tile) { return tile->y() == tiles.first()->y(); });
    };
    EXPECT_TRUE(inOneRow());
    // Beside the sidebar of a window 1024 points wide the four tiles do not fit in a row: they take
    // two rows, and the page does not scroll sideways.
    view.resize(720, 700);
    // Polled, because the new layout is applied through the event loop after resize(). Tile 2
    // below tile 0 and level with tile 3 means two rows of two.
    QTRY_VERIFY(tiles.at(2)->y() > tiles.at(0)->y());
    EXPECT_EQ(tiles.at(2)->y(), tiles.at(3)->y());
    // A scroll bar maximum of 0 means that the content is no wider than its viewport.
    QTRY_COMPARE(content->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("dashboard-720")));
    view.resize(1280, 800);
    QTRY_VERIFY(inOneRow());
    view.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("dashboard-1024")));
    // Half of the scroll range brings the cards below the tiles into the picture.
    content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum() / 2);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("dashboard-1024-cards")));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join('\n').toStdString();
}

// A row that names a project opens it under "Projekte", whichever card it is in: the sidebar follows,
// and the page shows the project alone rather than over the dashboard.
// An open dashboard moves to the new day at local midnight: its timer waits for that midnight, and its
// look then (made here on a clock moved past it) brings the new day's date line and today's
// appointments, where tomorrow's entry now stands.
TEST(DashboardDayTurn, AnOpenDashboardMovesToTheNewDayAtMidnight)
{
    // The clock is set before the model is made, so signing in and loading already happen on this
    // evening. That is why this test does not use the fixture, whose model would exist first. The
    // optional lets the clock be exchanged later while the view stays open.
    std::optional<KeldoraTest::FixedClock> clock(std::in_place, KeldoraTest::localTime(2027, 3, 27, 23, 59, 30));
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still{false};
    using Create = Operations::AppointmentsCreate::InputBody::JsonPayload;
    Operations::AppointmentsCreate::Input input;
    input.body.payload = Create{.title = QStringLiteral("Messe am Sonntag"),
                                .kind = Create::KindPayload::sonstiges,
                                .allDay = true,
                                .startsAt = QStringLiteral("2027-03-28"),
                                .endsAt = std::nullopt,
                                .location = std::nullopt,
                                .notes = std::nullopt,
                                .projectId = std::nullopt};
    // Stored before the view exists, so the first load could already deliver it. That it is
    // missing from today's list below is then due to its date, not to its being unknown.
    KeldoraTest::await(model->api().appointmentsCreate(std::move(input))).ok();

    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view));
    // Reads the current record on each call, so the same lambda shows the state before and after
    // the reload.
    const auto today = [&view] {
        QStringList titles;
        for (const auto &appointment : view.dashboard().record()->todayAppts)
            titles.append(appointment.title);
        return titles;
    };
    // Searches the labels anew on each call, since a reload may replace them. The callers pass
    // noon, a time well inside the day whose date line is expected.
    const auto dateLineReads = [&view](const QDateTime &day) {
        const QList<QLabel *> labels = view.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel *label) { return label->text() == DashboardTexts::longDate(day); });
    };
    // From 23:59:30 to midnight are 30 seconds, which is the upper bound. The lower bound of 20
    // rules out a timer that is set to fire much too early.
    EXPECT_LE(view.dayTurn().wait(), std::chrono::seconds(30));
    EXPECT_GT(view.dayTurn().wait(), std::chrono::seconds(20));
    EXPECT_FALSE(today().contains(QStringLiteral("Messe am Sonntag")));
    EXPECT_TRUE(dateLineReads(KeldoraTest::localTime(2027, 3, 27, 12)));

    clock.reset();
    // The time jumps by 35 seconds, from 23:59:30 to 00:00:05 on the next day, without the test
    // waiting for it.
    clock.emplace(KeldoraTest::localTime(2027, 3, 28, 0, 0, 5));
    // Called by hand instead of waiting for the timer. The appointments come from the server, so
    // the result is waited for; the date line is checked only after they have arrived.
    view.dayTurn().look();
    ASSERT_TRUE(QTest::qWaitFor([&] { return today().contains(QStringLiteral("Messe am Sonntag")); }, 10'000))
        << today().join(u", ").toStdString();
    EXPECT_TRUE(dateLineReads(KeldoraTest::localTime(2027, 3, 28, 12)));
    EXPECT_EQ(view.dayTurn().day(), QDate(2027, 3, 28));
}

TEST_F(DashboardScreen, ARowOpensItsProjectUnderProjects)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view));
    // A copy, so the expected titles and ids stay fixed even if the view loads again while the
    // cases are clicked through.
    const auto record = *view.dashboard().record();
    struct Case {
        const char *card;
        std::optional<std::pair<QString, qint64>> row; // a row's title and the project it opens
    };
    // Generic, because it serves appointments and documents alike: it needs only a title and an
    // optional project on each entry. Entries without a project are passed over, since they have
    // nothing to open.
    const auto firstWithProject = [](const auto &list) -> std::optional<std::pair<QString, qint64>> {
        for (const auto &entry : list) {
            if (entry.project)
                return std::pair{entry.title, entry.project->id};
        }
        return std::nullopt;
    };
    // An inquiry is opened by its own id; it has no separate project field to read, unlike the
    // entries above. An empty list gives nullopt, and the case then fails with a message instead
    // of reading first() of nothing.
    const std::optional<std::pair<QString, qint64>> inquiry = record.newInquiries.isEmpty()
        ? std::nullopt
        : std::optional(std::pair{record.newInquiries.first().title, record.newInquiries.first().id});
    const DashboardTexts::OverviewFigures overview =
        DashboardTexts::overviewFigures(record.overviewRequests, 30, QDateTime::currentDateTimeUtc());
    const std::optional<std::pair<QString, qint64>> request = overview.newest.isEmpty()
        ? std::nullopt
        : std::optional(std::pair{overview.newest.first().title, overview.newest.first().id});
    const Case cases[] = {{"Nächste 14 Tage", firstWithProject(record.upcomingAppts)},
                          {"Offene Anfragen", inquiry},
                          {"Wartet auf Unterschrift", firstWithProject(record.pendingDocs)},
                          {"Anfragen-Übersicht", request}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.card);
        ASSERT_TRUE(each.row) << "the demo studio has no such row";
        // The case before left the model under the projects with a path set. Without going back
        // and emptying the path, the wait below would be satisfied at once by the old route.
        model->setSection(SidebarItem::dashboard);
        model->setPath({});
        QWidget *card = nullptr;
        // The card is found through its title: the parent of the visible label with that text.
        // Hidden labels are skipped, so a title that stands elsewhere out of sight is not taken.
        for (QLabel *label : view.findChildren<QLabel *>()) {
            if (label->text() == QString::fromUtf8(each.card) && label->isVisible())
                card = label->parentWidget();
        }
        ASSERT_NE(card, nullptr);
        QWidget *row = nullptr;
        // Searches inside the card only, as the same title may stand in several cards. The first
        // match counts, and the label's parent is the row that takes the click.
        for (QLabel *label : card->findChildren<QLabel *>()) {
            if (label->text() == each.row->first && !row)
                row = label->parentWidget();
        }
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->cursor().shape(), Qt::PointingHandCursor);
        // Two points in from the corner, so the click lands on the row itself rather than in the
        // middle of one of its labels.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(model->section(), SidebarItem::projects);
        // The section is checked directly after the click, while the path gets time to arrive. The
        // comparison that follows wants exactly one route, so the project must stand alone in the
        // path.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 10'000));
        EXPECT_EQ(model->path(), QList<Route>{Route::project(each.row->second)});
    }
}

// The cards' writes go to the server, and the reload they start shows the result.
TEST_F(DashboardScreen, AcceptAConflictAndCompleteATask)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view));
    // Returns a copy of the record as it is at the time of the call. A reload is seen only by
    // calling it again, not through an earlier result.
    const auto record = [&] { return *view.dashboard().record(); };
    // The count and the task's id have to be noted before the clicks, because the reloads change
    // both lists.
    const qsizetype conflicts = record().conflicts.size();
    ASSERT_GT(conflicts, 0);
    ASSERT_FALSE(record().dueTasks.isEmpty());
    const qint64 task = record().dueTasks.first().id;

    QPushButton *accept = nullptr;
    for (QPushButton *button : view.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Akzeptieren") && !accept)
            accept = button;
    }
    ASSERT_NE(accept, nullptr);
    accept->click();
    // Exactly one fewer, for example 3 becoming 2: accepting one conflict must not clear the
    // others.
    ASSERT_TRUE(QTest::qWaitFor([&] { return record().conflicts.size() == conflicts - 1; }, 10'000));

    QToolButton *complete = nullptr;
    // The first button with this tool tip is taken to belong to the first due task, whose id was
    // noted above. If the card listed its tasks in another order, the wait below would look for
    // the wrong one.
    for (QToolButton *button : view.findChildren<QToolButton *>()) {
        if (button->toolTip() == QStringLiteral("Als erledigt markieren") && !complete)
            complete = button;
    }
    ASSERT_NE(complete, nullptr);
    complete->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // record() returns a new copy on each call. Holding the list in a variable makes
            // begin() and end() belong to the same one.
            const auto due = record().dueTasks;
            return std::none_of(due.begin(), due.end(), [&](const auto &entry) { return entry.id == task; });
        },
        10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join('\n').toStdString();
}

// The demo studio has finished its setup; a record with open steps shows the checklist, whose tick goes
// to the server and whose links lead into the program.
TEST_F(DashboardScreen, SetupChecklist)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view));
    // The test edits a copy of the real record, so everything but the checklist stays as the
    // server sent it.
    DashboardModel::Record record = *view.dashboard().record();
    ASSERT_TRUE(record.onboarding);
    record.onboarding->complete = false;
    // Each step becomes done except "kontakt", the one whose box is clicked below.
    for (auto &step : record.onboarding->steps)
        step.done = step.id != QStringLiteral("kontakt");
    // The count is a field of its own and does not follow from the steps, so it is set to match
    // them: with a total of 6 the title would read "5 von 6 erledigt".
    record.onboarding->doneCount = record.onboarding->total - 1;
    DashboardModel dashboard(*model);
    dashboard.setRecord(record);
    ASSERT_TRUE(dashboard.showsOnboarding());
    DashboardContent content(dashboard);
    content.resize(1280, 800);
    content.show();
    const QList<QLabel *> labels = content.findChildren<QLabel *>();
    const QString title = QStringLiteral("Einrichtung · %1 von %2 erledigt")
                              .arg(record.onboarding->total - 1)
                              .arg(record.onboarding->total);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == title; }));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(content, QStringLiteral("dashboard-checklist")));

    // The boxes carry the id of their step as object name.
    auto *box = content.findChild<QCheckBox *>(QStringLiteral("kontakt"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toolTip(), QStringLiteral("Als erledigt abhaken"));
    // Read before the click: the write is known to have gone through when the count has risen
    // above this value.
    const qint64 token = model->changeCount();
    // A plain QCheckBox would be checked after this click, so the check that follows shows that
    // the box does not run ahead of the server.
    box->click();
    EXPECT_FALSE(box->isChecked()) << "the box shows the server's value until the reload";
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > token; }, 10'000));

    QPushButton *create = nullptr;
    for (QPushButton *button : content.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Kontakt anlegen"))
            create = button;
    }
    ASSERT_NE(create, nullptr);
    create->click();
    // The link does not create anything itself, it sets a request on the application model. The
    // request is cleared afterwards so that it does not stay pending.
    EXPECT_EQ(model->newItem(), NewItem::contact);
    model->setNewItem(std::nullopt);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join('\n').toStdString();
}

// The checklist's links offer only what the account may open: a member has no branding of her own to
// set, and the platform's super admin none of a studio's settings.
TEST(DashboardChecklist, OffersTheSettingsTheAccountReaches)
{
    const KeldoraTest::MotionScope still{false};
    const QStringList settingsLinks{QStringLiteral("Branding öffnen"), QStringLiteral("Postfach verbinden"),
                                    QStringLiteral("Kalender verbinden"), QStringLiteral("Leistungen öffnen")};
    // Each case names an account and the settings links it should see, in the order of the
    // checklist. The member's list is settingsLinks.mid(1), that is the four links without
    // "Branding öffnen"; the last account sees none of them.
    const struct {
        QString email;
        QStringList offered;
    } cases[] = {
        {KeldoraTest::StandInServer::demoAdmin, settingsLinks},
        {KeldoraTest::StandInServer::demoMember, settingsLinks.mid(1)},
        {QStringLiteral("plattform@keldora.local"), {}},
    };
    // One server serves the three accounts, while the signed-in model lives for one case only.
    KeldoraTest::StandInServer server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        KeldoraTest::SignedInAs model(server, c.email);
        ASSERT_TRUE(model.signedIn);
        DashboardView view(*model);
        view.show();
        ASSERT_TRUE(loaded(view));
        // The user name serves as the sign that the account's roles are known. The content is
        // built once below, so building it sooner could offer links for roles not yet loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->userName().isEmpty(); }, 10'000)) << "the roles load";
        DashboardModel::Record record = *view.dashboard().record();
        ASSERT_TRUE(record.onboarding);
        record.onboarding->complete = false;
        // With each step open, a link that is not shown is missing because of the account and not
        // because its step is done.
        for (auto &step : record.onboarding->steps)
            step.done = false;
        record.onboarding->doneCount = 0;
        DashboardModel dashboard(*model);
        dashboard.setRecord(record);
        DashboardContent content(dashboard);
        content.show();
        QStringList shown;
        for (QPushButton *button : content.findChildren<QPushButton *>()) {
            // The content has other buttons too, such as those of the cards, so only the texts of
            // interest are collected. The comparison below then checks selection, order and
            // duplicates in one go.
            if (settingsLinks.contains(button->text()) || button->text() == QStringLiteral("Kontakt anlegen"))
                shown.append(button->text());
        }
        EXPECT_EQ(shown, c.offered + QStringList{QStringLiteral("Kontakt anlegen")});
    }
}

TEST_F(DashboardScreen, ArrangeHideSaveAndReload)
{
    // Stands outside the block because it has to outlive the first view: the second one is
    // compared with it.
    QStringList expectedOrder;
    {
        DashboardView view(*model);
        view.resize(1280, 800);
        view.show();
        ASSERT_TRUE(loaded(view));
        DashboardModel &dashboard = view.dashboard();
        view.editButton()->click();
        ASSERT_TRUE(dashboard.isEditing());
        EXPECT_EQ(view.editButton()->text(), QStringLiteral("Fertig"));
        EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("dashboard-edit")));
        // The tiles' own controls: a move, a drop and a hide; each rebuilds the tiles.
        const auto tile = [&](const char *id) { return view.findChild<EditTile *>(QString::fromUtf8(id)); };
        // tile() looks the tile up by object name each time. A pointer must not be kept across a
        // change, because each change builds new tiles.
        ASSERT_NE(tile("kpis"), nullptr);
        // The ends of the default order: "kpis" stands first and has nothing before it, "upcoming"
        // stands last and has nothing after it.
        EXPECT_FALSE(tile("kpis")->earlier()->isEnabled());
        EXPECT_FALSE(tile("upcoming")->later()->isEnabled());
        // Old tiles are removed with deleteLater(), which processEvents() alone does not carry out
        // at this level of the event loop. Delivering the deferred deletes as well keeps findChild
        // from returning an old tile that has the same name.
        const auto settle = [] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // This puts "overview" in front of "kpis". Together with the drop below the order begins
        // overview, kpis, upcoming, as the check further down expects.
        tile("overview")->earlier()->click();
        settle();
        EXPECT_TRUE(tile("aufgaben-status")->takeDrop(QStringLiteral("upcoming")));
        // A drop on the tile itself and one with an unknown id are both refused, so neither may
        // change the order.
        EXPECT_FALSE(tile("upcoming")->takeDrop(QStringLiteral("upcoming")));
        EXPECT_FALSE(tile("upcoming")->takeDrop(QStringLiteral("nichts")));
        settle();
        tile("documents")->visibility()->click();
        settle();
        EXPECT_FALSE(tile("documents")->width()->isEnabled()) << "a hidden widget keeps its width";
        EXPECT_EQ(tile("documents")->visibility()->text(), QStringLiteral("Ausgeblendet"));
        expectedOrder = dashboard.layout().order;
        EXPECT_EQ(expectedOrder.mid(0, 3), (QStringList{"overview", "kpis", "upcoming"}));

        // Without the server the save fails, says so and keeps edit mode with the edits.
        QNetworkAccessManager &network = model.parts().network();
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
        view.editButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
        EXPECT_TRUE(alerts.shown.first().startsWith(QStringLiteral("Nicht möglich")));
        EXPECT_TRUE(dashboard.isEditing());
        EXPECT_EQ(dashboard.layout().order, expectedOrder);
        EXPECT_EQ(view.editButton()->text(), QStringLiteral("Fertig"));
        // Must be back to a direct connection before the next click, as the same manager carries
        // the second save.
        network.setProxy(QNetworkProxy::NoProxy);

        // The same click as before, with no edit made again: it can store the expected order only
        // because the failed save kept the edits.
        view.editButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard.isEditing(); }, 10'000));
        EXPECT_EQ(dashboard.layout().order, expectedOrder);
    }
    // Coming back loads the stored layout.
    DashboardView again(*model);
    again.show();
    ASSERT_TRUE(loaded(again));
    // The cache's copy shows first; the server's follows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return again.dashboard().record()->dashboardState->layout.order == expectedOrder; }, 10'000));
    const auto &stored = again.dashboard().record()->dashboardState->layout;
    EXPECT_EQ(stored.order, expectedOrder);
    EXPECT_EQ(stored.hidden, (QList<QString>{"documents"}));
    EXPECT_EQ(again.dashboard().layout().order, expectedOrder);
    // Being listed as hidden is one thing; this checks the result as well, that no row of the
    // layout contains the widget.
    bool documentsShown = false;
    for (const auto &row : again.dashboard().layout().rows(false))
        documentsShown = documentsShown || row.contains(DashboardWidget::documents);
    EXPECT_FALSE(documentsShown);
}

TEST_F(DashboardScreen, CreateSwitchRenameDelete)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view) && switcherLoaded(view));
    // The id of the dashboard that is active at the start. It is used to tell where the edits were
    // stored and that the last switch leads back to it.
    const qint64 first = *view.dashboard().activeId();
    const qsizetype count = view.switcher().state()->dashboards.size();

    {
        // The block limits the prompt handler to this one call. That asked can be checked straight
        // after create() shows that the question is put before create() returns.
        const AnswerPrompts answers({QStringLiteral("Saison")});
        view.switcher().create();
        EXPECT_EQ(answers.asked, QStringList{QStringLiteral("Name der Übersicht")});
    }
    // The state is tested before it is read, since the optional could be empty while the list is
    // loaded again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.switcher().state() && view.switcher().state()->dashboards.size() == count + 1; }, 10'000));

    // The new dashboard is the active one now (the stand-in makes it so).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.dashboard().activeId() == dashboardNamed(view.switcher(), QStringLiteral("Saison")); },
        10'000));
    // Nothing has been arranged on the new dashboard yet, so its layout equals what normalised()
    // makes of no stored layout at all.
    EXPECT_EQ(view.dashboard().layout(), DashboardLayout::normalised(std::nullopt));

    // Edits begun on one dashboard are not carried to the next: after the switch the layout being
    // edited is the switched-to dashboard's own, and "Fertig" stores it there.
    view.dashboard().startEditing();
    // "upcoming" is last by default, so moving it by -1 takes it off the last place. Finding it
    // last again after the switch shows that this edit was not carried over.
    view.dashboard().move(QStringLiteral("upcoming"), -1);
    ASSERT_NO_FATAL_FAILURE(switchTo(view, QStringLiteral("Übersicht")));
    const auto &stored = view.dashboard().record()->dashboardState->layout;
    EXPECT_EQ(view.dashboard().layout(),
              DashboardLayout::normalised(StoredLayout{stored.order, stored.hidden, stored.half}));
    EXPECT_EQ(view.dashboard().layout().order.last(), QStringLiteral("upcoming"));
    EXPECT_TRUE(view.dashboard().isEditing());
    view.dashboard().toggle(DashboardLayout::Set::half, QStringLiteral("kpis"));
    view.editButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.dashboard().isEditing(); }, 10'000));
    // Asks the server directly instead of the view's model, so the check does not depend on what
    // the view believes it has stored.
    auto reading = model->api().dashboardsState(Operations::DashboardsState::Input{});
    const auto state = KeldoraTest::await(std::move(reading)).ok().body.json().result;
    EXPECT_EQ(state.activeId, first);
    // half is optional in the answer and is dereferenced in the next line.
    ASSERT_TRUE(state.layout.half);
    EXPECT_TRUE(state.layout.half->contains(QStringLiteral("kpis"))) << "stored on the switched-to dashboard";
    EXPECT_EQ(state.layout.order.last(), QStringLiteral("upcoming"));

    // Another dashboard opens at its top, wherever the one before was scrolled to (here a place that
    // the next one has too).
    const auto shownContent = [&]() -> DashboardContent * {
        // The view may hold more than one content while it changes from one dashboard to another;
        // the visible one is meant.
        const QList<DashboardContent *> contents = view.findChildren<DashboardContent *>();
        const auto shown = std::find_if(contents.begin(), contents.end(),
                                        [](DashboardContent *content) { return content->isVisible(); });
        return shown == contents.end() ? nullptr : *shown;
    };
    // A guarded pointer, because a switch or a reload may delete the content. It then reads as
    // null and the wait below goes on instead of touching freed memory.
    const QPointer<DashboardContent> before = shownContent();
    // A scroll bar limits its value to its maximum. Requiring more than 600 on both dashboards
    // makes sure that 300 can be reached on either, so the 0 found later is not just the result of
    // a short page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return before && before->verticalScrollBar()->maximum() > 600; }, 10'000));
    before->verticalScrollBar()->setValue(300);
    ASSERT_NO_FATAL_FAILURE(switchTo(view, QStringLiteral("Saison")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownContent() && shownContent()->verticalScrollBar()->maximum() > 600; },
                                10'000));
    EXPECT_EQ(shownContent()->verticalScrollBar()->value(), 0);
    // Emits the menu's signal by hand, which brings its entries up to date for the active
    // dashboard without opening a popup that would have to be closed again.
    view.switcherMenu()->aboutToShow();
    QStringList entries;
    for (QAction *action : view.switcherMenu()->actions())
        entries.append(action->text());
    EXPECT_TRUE(entries.contains(QStringLiteral("Löschen …")));
    {
        // The spaces and the tab around the name must be gone in the label that is waited for
        // below.
        const AnswerPrompts answers({QStringLiteral("  Herbst \t")});
        view.switcher().renameActive();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.switcher().label() == QStringLiteral("Herbst"); }, 10'000));
    EXPECT_EQ(view.switcherButton()->text(), QStringLiteral("Herbst"));
    {
        // Answers the confirmation with yes and records its text, which has to name the dashboard
        // as it is called after the renaming.
        const KeldoraTest::ConfirmRecorder confirm(true);
        view.switcher().deleteActive();
        EXPECT_EQ(confirm.asked, QStringList{QStringLiteral("Übersicht „Herbst“ löschen?")});
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.switcher().state() && view.switcher().state()->dashboards.size() == count; }, 10'000));
    EXPECT_EQ(dashboardNamed(view.switcher(), QStringLiteral("Herbst")), 0);
    ASSERT_NO_FATAL_FAILURE(switchTo(view, QStringLiteral("Übersicht")));
    EXPECT_EQ(*view.dashboard().activeId(), first);
    // The default dashboard can be renamed but not deleted.
    view.switcherMenu()->aboutToShow();
    entries.clear();
    for (QAction *action : view.switcherMenu()->actions())
        entries.append(action->text());
    EXPECT_TRUE(entries.contains(QStringLiteral("Umbenennen …")));
    EXPECT_FALSE(entries.contains(QStringLiteral("Löschen …")));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join('\n').toStdString();
}

// The statistics dashboard loaded again keeps its content: the open "Exportieren" menu stays open, and
// a price typed on through the reload keeps every keystroke and the focus in its field.
TEST_F(DashboardScreen, TheStatisticsOutliveAReloadWithTheirMenuAndTypedPrice)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    // Qt gives keyboard focus only within an active window. Without this,
    // QApplication::focusWidget() could be null when the price is typed.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(loaded(view) && switcherLoaded(view));
    ASSERT_NO_FATAL_FAILURE(switchTo(view, QStringLiteral("Statistik")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<StatisticsView *>() != nullptr; }, 10'000));
    // Turns null if the reload destroys the view, which is how the checks below notice a rebuilt
    // screen.
    const QPointer<StatisticsView> statistics = view.findChild<StatisticsView *>();
    QSignalSpy reloads(&view.dashboard(), &DashboardModel::recordChanged);
    // Earlier signals are dropped, then the reload is started and waited for. The result is false
    // if no new record comes within the time limit.
    const auto reloaded = [&] {
        reloads.clear();
        model->reloadEverything();
        return reloads.wait(10'000);
    };

    QPointer<QToolButton> exporting;
    for (QToolButton *button : statistics->findChildren<QToolButton *>())
        if (button->text() == QStringLiteral("Exportieren"))
            exporting = button;
    ASSERT_TRUE(exporting);
    // Starts as false, so the test also fails if the timer below does not get to run.
    bool openAfterReload = false;
    // showMenu() returns only when the menu has been closed. The reload therefore has to run from
    // a timer inside the menu's own event loop, and the timer must close the menu at the end or
    // the test would hang.
    QTimer::singleShot(0, &view, [&] {
        const bool done = reloaded();
        openAfterReload = done && exporting && exporting->isVisibleTo(&view) && exporting->menu()->isVisible();
        if (QMenu *menu = KeldoraTest::shownMenu())
            menu->close();
    });
    exporting->showMenu();
    EXPECT_TRUE(openAfterReload);
    ASSERT_TRUE(statistics);

    statistics->filterButton()->click();
    QLineEdit *priceMin = nullptr;
    for (QLineEdit *edit : statistics->filterBar()->findChildren<QLineEdit *>())
        if (edit->placeholderText() == u"Preis ab €")
            priceMin = edit;
    ASSERT_NE(priceMin, nullptr);
    priceMin->setFocus();
    // The keys go to whichever widget has the focus, not to priceMin by name, so a focus lost
    // through the reload shows up as missing text. "1.0" before it and "00,50" after it make
    // "1.000,50".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.0"));
    ASSERT_TRUE(reloaded());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00,50"));
    ASSERT_TRUE(statistics);
    EXPECT_EQ(priceMin->text(), QStringLiteral("1.000,50"));
    EXPECT_EQ(QApplication::focusWidget(), priceMin);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join('\n').toStdString();
}

TEST_F(DashboardScreen, StatisticsFiltersAndExports)
{
    QTemporaryDir chosenFolder;
    QStringList proposed;
    // The chooser stands in for the file dialog and is set for the whole process. It refers to
    // locals of this test, so it has to be replaced before they go out of scope, which the end of
    // the test does.
    StatisticsView::installChooser([&](const QString &name, const QString &) -> std::optional<QString> {
        proposed.append(name);
        return chosenFolder.filePath(name);
    });
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view) && switcherLoaded(view));
    ASSERT_NO_FATAL_FAILURE(switchTo(view, QStringLiteral("Statistik")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<StatisticsView *>() != nullptr; }, 10'000));
    // The statistics have no tiles to arrange, so the button for editing is hidden on this
    // dashboard.
    EXPECT_FALSE(view.editButton()->isVisible());
    auto *statistics = view.findChild<StatisticsView *>();
    Statistics::StatisticsScreenModel &screen = statistics->screen();
    const Statistics::StatsModel year = screen.compute();
    EXPECT_GT(year.anfragen, 0);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("statistics-1280")));
    // The charts further down.
    if (auto *scroll = view.findChild<DashboardContent *>())
        scroll->ensureWidgetVisible(statistics->figures(), 0, 0),
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("statistics-charts")));

    // setCurrentIndex() does not emit activated(), which QComboBox reserves for a choice by the
    // user. The test therefore emits it itself. The enum value doubles as the index in the picker.
    statistics->periodPicker()->setCurrentIndex(int(Statistics::Period::m24));
    statistics->periodPicker()->activated(int(Statistics::Period::m24));
    EXPECT_EQ(screen.period(), Statistics::Period::m24);
    // The longer period contains the shorter one, so the number may stay equal but must not fall.
    EXPECT_GE(screen.compute().anfragen, year.anfragen);
    statistics->dimensionPicker()->activated(int(Statistics::Dimension::source));
    EXPECT_EQ(screen.dimension(), Statistics::Dimension::source);
    statistics->filterButton()->click();
    EXPECT_TRUE(statistics->filterBar()->isVisible());
    EXPECT_FALSE(statistics->resetButton()->isEnabled());
    // One category picked in its menu keeps the inquiries of that category in the period alone.
    const Statistics::StatsModel unfiltered = screen.compute();
    // The same bounds as the screen uses, with the start included and the end excluded. They allow
    // the expected number to be counted from the raw projects, independently of compute().
    const Statistics::StatsRange period = screen.range(QDateTime::currentDateTime());
    const auto inquiriesOf = [&](const QString &category) {
        return std::ranges::count_if(screen.dataset().projects, [&](const Statistics::Project &project) {
            return project.category == category && project.createdAt.msecs >= period.start.toMSecsSinceEpoch()
                && project.createdAt.msecs < period.end.toMSecsSinceEpoch();
        });
    };
    const QList<Statistics::FilterOption> categories = screen.categoryOptions();
    // The category must have some inquiries in the period but not all of them. With 10 in total,
    // one with 4 will do; one with 0 or 10 would not show whether the filter works.
    const auto picked = std::ranges::find_if(categories, [&](const Statistics::FilterOption &option) {
        return inquiriesOf(option.key) > 0 && inquiriesOf(option.key) < unfiltered.anfragen;
    });
    ASSERT_NE(picked, categories.end()) << "the demo's inquiries in the period fall in more than one category";
    auto *categoryMenu = statistics->filterBar()->findChild<QToolButton *>(QStringLiteral("Kategorie"));
    ASSERT_NE(categoryMenu, nullptr);
    QAction *pickedEntry = nullptr;
    for (QAction *entry : categoryMenu->menu()->actions()) {
        if (entry->text() == picked->label)
            pickedEntry = entry;
    }
    ASSERT_NE(pickedEntry, nullptr) << picked->label.toStdString();
    KeldoraTest::choose(*pickedEntry);
    EXPECT_EQ(screen.filters().cats, QSet<QString>{picked->key});
    EXPECT_EQ(categoryMenu->text(), QStringLiteral("Kategorie (1)"));
    EXPECT_TRUE(statistics->resetButton()->isEnabled());
    const Statistics::StatsModel filtered = screen.compute();
    EXPECT_EQ(filtered.anfragen, inquiriesOf(picked->key));
    view.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("statistics-1024")));

    QToolButton *exporting = nullptr;
    for (QToolButton *button : statistics->findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("Exportieren"))
            exporting = button;
    }
    ASSERT_NE(exporting, nullptr);
    // Runs each entry of the menu once. The order of the proposed names below is the order of the
    // entries.
    for (QAction *entry : exporting->menu()->actions())
        KeldoraTest::choose(*entry);
    // Each export is written where the user chose.
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("Statistik.csv"), QStringLiteral("Statistik.pdf")}));
    const auto written = [&](const QString &name) {
        QFile file(chosenFolder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    const QByteArray csv = written(QStringLiteral("Statistik.csv"));
    // The file begins with the UTF-8 byte order mark, then come quoted fields separated by
    // semicolons and lines ended by a bare line feed. With 4 filtered inquiries the second line
    // begins "Anfragen";"4", so the export follows the filter.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Kennzahl\";\"Wert\"\n\"Anfragen\";\""
                               + QByteArray::number(filtered.anfragen) + "\""))
        << csv.left(200).toStdString();
    // "Herkunft" is the source, the dimension picked further up.
    EXPECT_TRUE(csv.contains("\n\"Herkunft\";\"Anfragen\";\"Buchungen\";\"Quote %\";\"Umsatz\"\n"));
    const QByteArray pdf = written(QStringLiteral("Statistik.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The exports are also kept next to the test program for looking at. QFile does not create a
    // missing folder, so "screenshots" has to exist by now.
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const auto &[name, bytes] :
         {std::pair(QStringLiteral("Statistik.csv"), csv), std::pair(QStringLiteral("Statistik.pdf"), pdf)}) {
        QFile file(folder.filePath(QStringLiteral("screenshots/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A place that cannot be written says so in German; cancelling writes nothing.
    StatisticsView::installChooser([&](const QString &name, const QString &) -> std::optional<QString> {
        // The folder "fehlt" does not exist in the temporary directory, so the file cannot be
        // opened for writing.
        return chosenFolder.filePath(QStringLiteral("fehlt/") + name);
    });
    KeldoraTest::choose(*exporting->menu()->actions().first());
    ASSERT_EQ(alerts.shown.size(), 1);
    // takeFirst() removes the expected alert, so the later checks for an empty list report only
    // alerts that were not expected.
    EXPECT_TRUE(alerts.shown.takeFirst().startsWith(QStringLiteral("Die Datei konnte nicht gesichert werden.")));
    StatisticsView::installChooser([](const QString &, const QString &) { return std::nullopt; });
    KeldoraTest::choose(*exporting->menu()->actions().first());
    // The directory is listed by name, so the two files of the first round come in this order. A
    // third name would mean that the failed or the cancelled export had left something behind.
    EXPECT_EQ(QDir(chosenFolder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Statistik.csv"), QStringLiteral("Statistik.pdf")}));
    EXPECT_TRUE(alerts.shown.isEmpty());

    // Clears the filters but leaves the bar open, so its fields can be typed into below.
    statistics->resetButton()->click();
    EXPECT_TRUE(screen.filters().isEmpty());
    EXPECT_TRUE(statistics->filterBar()->isVisible());

    // The price bounds read like every typed amount, to the cent: a project's own price as it is shown
    // ("1.500,00") keeps just the projects of that price; a text that is no amount says so.
    const Statistics::StatsModel unbounded = screen.compute();
    const Statistics::StatsRange range = screen.range(QDateTime::currentDateTime());
    // The last matching project wins. At least 100'000 cents, that is 1.000 €, are asked for so
    // that the formatted price has a thousands separator, which the fields must be able to read. A
    // project without a price counts as 0 and drops out.
    std::optional<qint64> shownPrice;
    for (const Statistics::Project &project : screen.dataset().projects)
        if (project.booked && project.priceCents.value_or(0) >= 100'000
            && project.createdAt.msecs >= range.start.toMSecsSinceEpoch()
            && project.createdAt.msecs < range.end.toMSecsSinceEpoch())
            shownPrice = project.priceCents;
    ASSERT_TRUE(shownPrice) << "the demo studio has a booked project of 1.000 € or more in the period";
    QLineEdit *priceMin = nullptr;
    QLineEdit *priceMax = nullptr;
    // The conditional chooses which of the two pointers is assigned: the field with this
    // placeholder is the lower bound, any other field is taken as the upper one.
    for (QLineEdit *edit : statistics->filterBar()->findChildren<QLineEdit *>())
        (edit->placeholderText() == QStringLiteral("Preis ab €") ? priceMin : priceMax) = edit;
    auto *priceMessage = statistics->filterBar()->findChild<QLabel *>(QStringLiteral("priceMessage"));
    ASSERT_TRUE(priceMin && priceMax && priceMessage);
    QString shown = UI::Format::price(*shownPrice); // "1.500,00 €", typed without its sign
    // trimmed() also removes the space that stood before the sign, so "1.500,00 €" becomes
    // "1.500,00".
    shown = shown.remove(u'€').trimmed();
    QTest::keyClicks(priceMin, shown);
    QTest::keyClicks(priceMax, shown);
    const Statistics::StatsModel onePrice = screen.compute();
    EXPECT_GE(onePrice.buchungen, 1);
    // With both bounds equal, each booking left costs the same, so the revenue is the count times
    // that price: 2 bookings of 150000 cents give 300000.
    EXPECT_EQ(onePrice.umsatzCents, onePrice.buchungen * *shownPrice);
    EXPECT_LT(onePrice.anfragen, unbounded.anfragen);
    EXPECT_FALSE(priceMessage->isVisibleTo(statistics));
    // The field still holds the price typed before; without clearing it, the word would be
    // appended to it.
    priceMax->clear();
    QTest::keyClicks(priceMax, QStringLiteral("zwanzig"));
    EXPECT_TRUE(priceMessage->isVisibleTo(statistics));
    EXPECT_TRUE(priceMessage->text().contains(QStringLiteral("Betrag in Euro"))) << priceMessage->text().toStdString();
    EXPECT_EQ(screen.filters().priceMax, QStringLiteral("zwanzig")) << "what was typed stays";
    statistics->resetButton()->click();
    EXPECT_FALSE(priceMessage->isVisibleTo(statistics));
    // Takes the test's chooser away again, as it would otherwise stay in place for tests that run
    // later in the same process.
    StatisticsView::installChooser({});
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join('\n').toStdString();
}

// What the user chose on the dashboard outlasts every reload (here the one after a write): the inquiry
// overview's period, shown again by the card drawn anew, and every choice of the statistics screen,
// whose controls stay and show them over the new dataset. A new visit of the dashboard starts from the
// first choices.
TEST_F(DashboardScreen, ChoicesOutlastAReloadAndANewVisitStartsAfresh)
{
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view) && switcherLoaded(view));
    // Waits until a reload has built the card anew for a new inquiry from elsewhere, which it counts,
    // and gives what it shows now.
    const auto reloaded = [&](QWidget *old, const auto &find) {
        // Becomes null when the old card is deleted. Waiting for that keeps find() from returning
        // the card that is about to go.
        const QPointer<QWidget> gone(old);
        // One contact is enough: the new project only needs somebody to belong to.
        auto contacts = model->api().contactsList(Operations::ContactsList::Input::Body{{.limit = 1}});
        const qint64 contact = KeldoraTest::await(std::move(contacts)).ok().body.json().result.items.at(0).id;
        KeldoraTest::await(model->api().projectsCreate(Operations::ProjectsCreate::Input::Body{
                               {.contactId = contact, .title = QStringLiteral("Anfrage Familie Roth")}}))
            .ok();
        model->reloadEverything();
        // An EXPECT, because ASSERT_* cannot be used in a lambda that returns a value. The caller
        // checks the result for null itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull() && find(); }, 10'000));
        return find();
    };

    const auto overview = [&] { return view.findChild<RequestsOverviewCard *>(); };
    ASSERT_NE(overview(), nullptr);
    // The value has to come back from a newly built card, so it cannot be kept in the card alone.
    overview()->setPeriod(7);
    RequestsOverviewCard *card = reloaded(overview(), overview);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->period(), 7);

    ASSERT_NO_FATAL_FAILURE(switchTo(view, QStringLiteral("Statistik")));
    const auto shown = [&] { return view.findChild<StatisticsView *>(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() != nullptr; }, 10'000));
    // A reference into the present view. It stays valid after the reload only because the view is
    // kept, which the pointer comparison below checks before anything is read through it.
    Statistics::StatisticsScreenModel &screen = shown()->screen();
    const QDate from(2025, 3, 1);
    screen.setPeriod(Statistics::Period::custom);
    screen.setCustomFrom(from);
    screen.setDimension(Statistics::Dimension::source);
    screen.setSection(Statistics::Section::messages, false);
    const QList<Statistics::FilterOption> categories = screen.categoryOptions();
    ASSERT_FALSE(categories.isEmpty());
    // The pointer to member says which set of the filters is meant; true adds the key to it.
    screen.setFilter(&Statistics::StatsFilters::cats, categories.first().key, true);
    screen.setPriceMin(QStringLiteral("100"));
    screen.setShowsFilters(true);

    StatisticsView *statistics = shown();
    // Created after the choices, since setting them may emit the same signal. The wait then stands
    // for the new dataset alone.
    QSignalSpy newDataset(&screen, &Statistics::StatisticsScreenModel::changed);
    model->reloadEverything();
    ASSERT_TRUE(newDataset.wait(10'000));
    EXPECT_EQ(shown(), statistics) << "the statistics stay for the new dataset";
    EXPECT_EQ(&statistics->screen(), &screen);
    EXPECT_EQ(screen.period(), Statistics::Period::custom);
    EXPECT_EQ(screen.customFrom(), from);
    EXPECT_EQ(screen.dimension(), Statistics::Dimension::source);
    EXPECT_FALSE(screen.sections().contains(Statistics::Section::messages));
    EXPECT_EQ(screen.filters().cats, QSet<QString>{categories.first().key});
    // The model's values were checked above; from here on it is the controls that must show them
    // too.
    EXPECT_EQ(statistics->periodPicker()->currentIndex(), int(Statistics::Period::custom));
    EXPECT_EQ(statistics->dimensionPicker()->currentIndex(), int(Statistics::Dimension::source));
    EXPECT_TRUE(statistics->filterBar()->isVisible());
    EXPECT_TRUE(statistics->resetButton()->isEnabled());
    const QList<QLineEdit *> prices = statistics->filterBar()->findChildren<QLineEdit *>();
    ASSERT_FALSE(prices.isEmpty());
    EXPECT_EQ(prices.first()->text(), QStringLiteral("100"));

    // A second view on the same signed-in model, opened while the first still holds its choices.
    // It comes up with the statistics without a switch, as that dashboard is still the active one.
    DashboardView again(*model);
    again.show();
    ASSERT_TRUE(loaded(again));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.findChild<StatisticsView *>() != nullptr; }, 10'000));
    const Statistics::StatisticsScreenModel &fresh = again.findChild<StatisticsView *>()->screen();
    // The period goes back to m12 and the filters are empty, so the choices live with the visit
    // and not with the account or the shared model.
    EXPECT_EQ(fresh.period(), Statistics::Period::m12);
    EXPECT_TRUE(fresh.filters().isEmpty());
}

} // namespace
