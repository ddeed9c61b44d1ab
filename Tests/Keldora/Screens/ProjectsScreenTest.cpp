// The projects section against the stand-in server with its demo studio: the list's pages, filter
// and reload; the board's moves, a refused move put back and one overtaken by a later move; the
// timeline in both presentations; and screenshots of each.
#include "../ApplicationModel/SignedInAs.h"
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Projects/BoardColumnModel.h"
#include "Screens/Projects/BoardColumnView.h"
#include "Screens/Projects/GanttChart.h"
#include "Screens/Projects/PipelineBoardModel.h"
#include "Screens/Projects/PipelineBoardView.h"
#include "Screens/Projects/ProjectListModel.h"
#include "Screens/Projects/ProjectListView.h"
#include "Screens/Projects/ProjectsTimelineView.h"
#include "Screens/Projects/TimelineDelegate.h"
#include "Screens/Projects/TimelineEntryModel.h"
#include "Screens/Projects/ProjectTableModel.h"
#include "Screens/Projects/ProjectsView.h"
#include "UI/Loadable.h"
#include "UI/ShownRecord.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraKit/Meta.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Operations/Stages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Operations;

namespace {

bool settled(ProjectListModel &projects)
{
    return QTest::qWaitFor([&] { return !projects.waiting() && !projects.loading(); }, 10'000);
}

bool loaded(ProjectsView &view)
{
    return QTest::qWaitFor(
        [&] { return view.loader() && view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000);
}

// The screen shown as its timeline of lines, once loaded; none if it does not load.
ProjectsTimelineView *shownTimeline(ProjectsView &view)
{
    view.setMode(ProjectsView::Mode::timeline);
    view.resize(1200, 900);
    view.show();
    if (!loaded(view) || !view.timeline())
        return nullptr;
    view.timeline()->setClassic(false);
    return view.timeline();
}

// The status the server holds for a project.
QString serverStatus(AppModel &model, qint64 id)
{
    auto listing = model.api().projectsList(ProjectsList::Input::Body{{.limit = 1000}});
    const auto page = KeldoraTest::await(std::move(listing));
    for (const auto &item : page.ok().body.json().result.items) {
        if (item.id == id)
            return item.status;
    }
    return QStringLiteral("missing among %1").arg(page.ok().body.json().result.items.size());
}

QString boardStatus(const PipelineBoardModel &board, qint64 id)
{
    for (const ProjectRow &project : board.items()) {
        if (project.id == id)
            return project.status;
    }
    return {};
}

TEST(ProjectsScreen, ListPagesFiltersAndDropsLatePagesOfAnOldQuery)
{
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughHoldingProxy);
    ASSERT_TRUE(model.signedIn);
    auto contacts = model->api().contactsList(ContactsList::Input::Body{{.limit = 1}});
    const qint64 contact = KeldoraTest::await(std::move(contacts)).ok().body.json().result.items.at(0).id;
    for (int i = 1; i <= 70; ++i) {
        auto creating = model->api().projectsCreate(ProjectsCreate::Input::Body{
            {.contactId = contact, .title = QStringLiteral("Seitenprojekt %1").arg(i, 2, 10, QLatin1Char('0'))}});
        KeldoraTest::await(std::move(creating)).ok();
    }
    auto counting = model->api().projectsList(ProjectsList::Input::Body{{.limit = 1000}});
    const qsizetype all = KeldoraTest::await(std::move(counting)).ok().body.json().result.items.size();
    ASSERT_GT(all, ProjectListModel::pageSize);
    ASSERT_LE(all, 3 * ProjectListModel::pageSize);

    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    view.setMode(ProjectsView::Mode::list);
    view.resize(1200, 700);
    view.show();
    ProjectListView *list = view.list();
    ASSERT_NE(list, nullptr);
    ProjectListModel &projects = list->projects();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !projects.items().isEmpty() && !projects.loading(); }, 10'000));
    EXPECT_EQ(list->subtitle()->text(), QStringLiteral("60+ Projekte"));

    const auto unique = [&] {
        QSet<qint64> ids;
        for (const ProjectRow &row : projects.items())
            ids.insert(row.id);
        return ids.size() == projects.items().size();
    };
    const struct {
        const char *step;
        std::function<void()> act;
        qsizetype rows;
    } steps[] = {
        {"first page", [] {}, ProjectListModel::pageSize},
        {"more", [&] { list->moreButton()->click(); }, std::min<qsizetype>(all, 2 * ProjectListModel::pageSize)},
        {"reload drops the further pages", [&] { model->reloadEverything(); }, ProjectListModel::pageSize},
        {"more twice at once asks for one page",
         [&] {
             projects.loadMore();
             projects.loadMore();
         },
         std::min<qsizetype>(all, 2 * ProjectListModel::pageSize)},
        {"more and a reload at once: the old list's page, arriving after the reload's, is dropped",
         [&] {
             model->reloadEverything();
             ASSERT_TRUE(settled(projects));
             model.proxy().holdNext(KeldoraTest::furtherPageOf("projects.list"));
             projects.loadMore();
             ASSERT_TRUE(QTest::qWaitFor([&] { return model.proxy().holding(); }, 10'000));
             // The reload's load announces its start at once; its next change is its end, as the
             // further page cannot end while it is held.
             model->reloadEverything();
             QSignalSpy reloadChanges(&projects, &ProjectListModel::changed);
             ASSERT_TRUE(reloadChanges.wait(10'000));
             ASSERT_TRUE(projects.loading()) << "the further page is still held";
             model.proxy().release();
         },
         ProjectListModel::pageSize},
    };
    for (const auto &s : steps) {
        s.act();
        ASSERT_TRUE(settled(projects)) << s.step;
        EXPECT_EQ(projects.items().size(), s.rows) << s.step;
        EXPECT_TRUE(unique()) << s.step;
    }
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-list")));

    // The stage filter asks the server for that stage only; a search of blanks asks for all.
    QComboBox *picker = list->stagePicker();
    const int gebucht = picker->findData(QStringLiteral("gebucht"));
    ASSERT_GT(gebucht, 1);
    picker->setCurrentIndex(gebucht);
    Q_EMIT picker->activated(gebucht);
    ASSERT_TRUE(settled(projects));
    ASSERT_FALSE(projects.items().isEmpty());
    for (const ProjectRow &row : projects.items())
        EXPECT_EQ(row.status, QStringLiteral("gebucht"));
    picker->setCurrentIndex(0);
    Q_EMIT picker->activated(0);
    list->searchField()->setText(QStringLiteral("   "));
    EXPECT_EQ(projects.query().q, std::nullopt);
    ASSERT_TRUE(settled(projects));
    EXPECT_EQ(projects.items().size(), ProjectListModel::pageSize);
    list->searchField()->setText(QStringLiteral("gibt es nicht"));
    ASSERT_TRUE(settled(projects));
    EXPECT_EQ(projects.overlay(), ProjectListModel::Overlay::noMatches);
    EXPECT_NE(list->overlay(), nullptr);
    EXPECT_EQ(list->subtitle()->text(), QString());

    // Leaving the list takes its controls out of the bar.
    const QPointer<QLineEdit> search = list->searchField();
    view.setMode(ProjectsView::Mode::pipeline);
    EXPECT_TRUE(search.isNull());
}

// A project chosen low in the list stays chosen while projects come and go above it.
TEST(ProjectsScreen, TheChosenProjectStaysChosenWhileProjectsComeAndGoAboveIt)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    view.setMode(ProjectsView::Mode::list);
    view.resize(1200, 700);
    view.show();
    ProjectListView *list = view.list();
    ASSERT_NE(list, nullptr);
    ProjectListModel &projects = list->projects();
    ASSERT_TRUE(QTest::qWaitFor([&] { return projects.items().size() > 4 && !projects.loading(); }, 10'000));
    projects.sortBy(ProjectColumn::project);
    ASSERT_TRUE(settled(projects));
    QTableView *table = list->table();
    const QModelIndex low = table->model()->index(4, 0);
    table->setCurrentIndex(low);
    const qint64 chosen = low.data(ProjectTableModel::idRole).toLongLong();
    ASSERT_TRUE(KeldoraTest::choosesRecord(*table, ProjectTableModel::idRole, chosen));
    const auto listed = [&](qint64 id) {
        return std::any_of(projects.items().cbegin(), projects.items().cend(),
                           [id](const ProjectRow &row) { return row.id == id; });
    };

    auto contacts = model->api().contactsList(ContactsList::Input::Body{{.limit = 1}});
    const qint64 contact = KeldoraTest::await(std::move(contacts)).ok().body.json().result.items.at(0).id;
    auto creating = model->api().projectsCreate(
        ProjectsCreate::Input::Body{{.contactId = contact, .title = QStringLiteral("Aaa Vorneweg")}});
    const qint64 added = KeldoraTest::await(std::move(creating)).ok().body.json().result.id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(added) && !projects.loading(); }, 10'000));
    ASSERT_EQ(table->model()->index(0, 0).data(ProjectTableModel::idRole).toLongLong(), added)
        << "the new project sorts first";
    EXPECT_TRUE(KeldoraTest::choosesRecord(*table, ProjectTableModel::idRole, chosen))
        << "after a project came in above";

    auto deleting = model->api().projectsDelete(ProjectsDelete::Input::Body{{.id = added}});
    KeldoraTest::await(std::move(deleting)).ok();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(added) && !projects.loading(); }, 10'000));
    EXPECT_TRUE(KeldoraTest::choosesRecord(*table, ProjectTableModel::idRole, chosen)) << "after a project above went";
}

// The list's columns share its width by what they hold: in a wide screen each holds its widest cell;
// in a narrow one no column keeps room it does not need while another is cut.
TEST(ProjectsScreen, TheListSharesItsColumnsByWhatTheyHold)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ProjectsView view(*model);
    view.setMode(ProjectsView::Mode::list);
    view.show();
    ProjectListView *list = view.list();
    ASSERT_NE(list, nullptr);
    QTableView &table = *list->table();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.model()->rowCount() > 0; }, 10'000));
    const auto asked = [&](ProjectColumn column) {
        return static_cast<const QAbstractItemView &>(table).sizeHintForColumn(int(column));
    };
    const auto width = [&](ProjectColumn column) { return table.columnWidth(int(column)); };
    const ProjectColumn columns[] = {ProjectColumn::project, ProjectColumn::contact, ProjectColumn::stage,
                                     ProjectColumn::date,    ProjectColumn::price,   ProjectColumn::tasks};
    view.resize(1400, 700);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const ProjectColumn column : columns)
        EXPECT_GE(width(column) + 1, asked(column)) << "column " << int(column) << " in a wide screen";
    view.resize(800, 700); // the screen beside the sidebar of a 1024 × 700 window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    bool cut = false;
    bool spare = false;
    for (const ProjectColumn column : columns) {
        cut = cut || width(column) + 1 < asked(column);
        spare = spare || width(column) > asked(column) + 1;
    }
    EXPECT_FALSE(cut && spare) << "a column keeps room while another is cut";
}

// The menu of a card on the pipeline board, and the card's project.
struct CardMenu {
    QPointer<QMenu> menu;
    qint64 project = 0;
};

// Shows the pipeline board and opens the menu of the first card of the first column that has one.
CardMenu openCardMenu(ProjectsView &view)
{
    view.setMode(ProjectsView::Mode::pipeline);
    view.resize(1400, 800);
    view.show();
    if (!loaded(view) || !view.board())
        return {};
    const QList<BoardColumnView *> &columns = view.board()->columns();
    const auto column = std::find_if(columns.cbegin(), columns.cend(),
                                     [](const BoardColumnView *cards) { return cards->model()->rowCount() > 0; });
    if (column == columns.cend())
        return {};
    const QModelIndex card = (*column)->model()->index(0, 0);
    return {KeldoraTest::rightClick(**column, card), card.data(BoardColumnModel::idRole).toLongLong()};
}

// A card's menu stays open over a reload, which keeps the board, and its "Öffnen" then opens the
// card's project.
TEST(ProjectsScreen, ACardsMenuOpensItsProjectAfterAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    const auto [menu, project] = openCardMenu(view);
    ASSERT_TRUE(menu);
    const QPointer<PipelineBoardView> board = view.board();

    const KeldoraTest::CountingNetwork &network = model.parts().network();
    const int sent = network.sentInAll();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.sentInAll() > sent && network.idle(); }, 10'000));
    EXPECT_EQ(view.board(), board.data());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    KeldoraTest::choose(*menu->actions().constFirst());
    menu->close();
    ASSERT_FALSE(model->path().isEmpty());
    EXPECT_EQ(model->path().constLast(), Route::project(project));
}

// The pipeline board with a card's menu open, and a second client that deletes the card's project.
struct BoardWithACardsMenu {
    void deleteTheProjectElsewhere()
    {
        KeldoraTest::await(
            elsewhere->api().projectsDelete(Operations::ProjectsDelete::Input::Body{{.id = card.project}}))
            .ok();
        model->reloadEverything();
    }

    KeldoraTest::SignedInModel model;
    KeldoraTest::SignedInAs elsewhere{model.server(), KeldoraTest::StandInServer::demoAdmin};
    const KeldoraTest::MotionScope still{false};
    ProjectsView view{*model};
    CardMenu card = model.signedIn ? openCardMenu(view) : CardMenu{};
};

// A card's menu closes as soon as its project went, deleted by another client while the menu is open.
TEST(ProjectsScreen, ACardsMenuClosesWhenItsProjectWent)
{
    BoardWithACardsMenu board;
    ASSERT_TRUE(board.model.signedIn && board.elsewhere.signedIn);
    const QPointer<QMenu> &menu = board.card.menu;
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->isVisible());

    board.deleteTheProjectElsewhere();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu || !menu->isVisible(); }, 10'000))
        << "the menu of the deleted project's card stays open";
}

// The board reads every project: one it no longer lists went, and every view of it is told, also a page
// that follows its record by reads of its own.
TEST(ProjectsScreen, TheBoardsReadTellsEveryViewOfAProjectItNoLongerLists)
{
    BoardWithACardsMenu board;
    ASSERT_TRUE(board.model.signedIn && board.elsewhere.signedIn);
    ASSERT_TRUE(board.card.menu);
    board.card.menu->close();
    QWidget page;
    bool told = false;
    const UI::ShownRecord shown(
        *board.model, page, {QStringLiteral("projects"), board.card.project}, [&told] { told = true; },
        UI::ShownRecord::Follow::byItsReads);

    board.deleteTheProjectElsewhere();
    EXPECT_TRUE(QTest::qWaitFor([&] { return told; }, 10'000)) << "the page of the deleted project is not told";
}

TEST(ProjectsScreen, BoardMovesCardsAndPutsBackARefusedMove)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    view.setMode(ProjectsView::Mode::pipeline);
    view.resize(1500, 900);
    view.show();
    ASSERT_TRUE(loaded(view));
    PipelineBoardView *boardView = view.board();
    ASSERT_NE(boardView, nullptr);
    EXPECT_EQ(boardView->columns().size(), 5); // every stage but "verloren"
    PipelineBoardModel &board = boardView->board();
    const auto inquiry = std::find_if(board.items().cbegin(), board.items().cend(),
                                      [](const ProjectRow &p) { return p.status == u"anfrage"; });
    ASSERT_NE(inquiry, board.items().cend());
    const qint64 id = inquiry->id;
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-board")));

    // Drops that cannot be used change nothing and send nothing.
    for (const QStringList &texts : {QStringList{}, QStringList{QStringLiteral("zwölf")},
                                     QStringList{QStringLiteral("999999")}, QStringList{QString::number(id)}})
        EXPECT_FALSE(board.drop(texts, QStringLiteral("anfrage"))) << texts.join(u',').toStdString();
    EXPECT_EQ(board.pendingMoves(), 0);

    // A move shows at once and reaches the server; then the board loads again, since the move may have
    // started automations that move the card on or give it tasks, and shows the card where it went.
    const qint64 token = model->changeCount();
    ASSERT_TRUE(board.drop({QString::number(id)}, QStringLiteral("kontaktiert")));
    EXPECT_EQ(boardStatus(board, id), QStringLiteral("kontaktiert"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.pendingMoves() == 0; }, 10'000));
    EXPECT_EQ(serverStatus(*model, id), QStringLiteral("kontaktiert"));
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() == token + 1 && network.idle(); }, 10'000));
    ASSERT_TRUE(loaded(view));
    PipelineBoardModel &moved = view.board()->board();
    EXPECT_EQ(boardStatus(moved, id), QStringLiteral("kontaktiert"));
    EXPECT_TRUE(alerts.shown.isEmpty());

    // A stage the server does not know: the card goes back and the alert tells why.
    KeldoraKit::Meta meta = *model->meta();
    meta.stages.append({.key = QStringLiteral("phantom"),
                        .label = QStringLiteral("Phantom"),
                        .color = QStringLiteral("#123456"),
                        .position = 99,
                        .showInPipeline = true});
    model->setMeta(meta);
    EXPECT_EQ(view.board()->columns().size(), 6);
    ASSERT_TRUE(moved.drop({QString::number(id)}, QStringLiteral("phantom")));
    EXPECT_EQ(boardStatus(moved, id), QStringLiteral("phantom"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return moved.pendingMoves() == 0; }, 10'000));
    EXPECT_EQ(boardStatus(moved, id), QStringLiteral("kontaktiert"));
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_TRUE(alerts.shown.constFirst().startsWith(QStringLiteral("Nicht möglich")));

    // A refused move overtaken by a later one leaves the card where the later move put it.
    ASSERT_TRUE(moved.drop({QString::number(id)}, QStringLiteral("phantom")));
    ASSERT_TRUE(moved.drop({QString::number(id)}, QStringLiteral("angebot")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return moved.pendingMoves() == 0; }, 10'000));
    EXPECT_EQ(boardStatus(moved, id), QStringLiteral("angebot"));
    EXPECT_EQ(serverStatus(*model, id), QStringLiteral("angebot"));
    EXPECT_EQ(alerts.shown.size(), 2);

    // A reload brings the server's stages; the board stays, with the card where it went.
    const int sent = network.sentInAll();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.sentInAll() > sent && network.idle(); }, 10'000));
    ASSERT_EQ(view.board(), boardView);
    EXPECT_EQ(boardStatus(view.board()->board(), id), QStringLiteral("angebot"));

    // Opening a card puts the project on the navigation path.
    model->setPath({});
    QListView *column = view.board()->columns().constFirst();
    ASSERT_GT(column->model()->rowCount(), 0);
    Q_EMIT column->doubleClicked(column->model()->index(0, 0));
    ASSERT_EQ(model->path().size(), 1);
    EXPECT_EQ(model->path().constFirst().kind, Route::Kind::project);
}

// The timeline stays over a reload that brings the same projects, and over one that brings another:
// a focus on its list stays there.
TEST(ProjectsScreen, TheTimelineKeepsItsFocusOverAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    const QPointer<ProjectsTimelineView> timeline = shownTimeline(view);
    ASSERT_TRUE(timeline);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QPointer<QListView> lines = timeline->lines();
    ASSERT_TRUE(lines);
    lines->setFocus();
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    for (int reload = 0; reload < 2; ++reload) {
        const int sent = network.sentInAll();
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return network.sentInAll() > sent && network.idle(); }, 10'000));
    }
    EXPECT_EQ(view.timeline(), timeline.data());
    EXPECT_TRUE(lines && QApplication::focusWidget() == lines.data()) << "the focus left the timeline's list";

    // Another client adds a project: the timeline takes the projects and builds its list anew, and
    // the focus goes to the new list.
    auto contacts = model->api().contactsList(ContactsList::Input::Body{{.limit = 1}});
    const qint64 contact = KeldoraTest::await(std::move(contacts)).ok().body.json().result.items.at(0).id;
    const int before = timeline->lines()->model()->rowCount();
    auto creating = model->api().projectsCreate(
        ProjectsCreate::Input::Body{{.contactId = contact, .title = QStringLiteral("Ohne Datum dazu")}});
    KeldoraTest::await(std::move(creating)).ok();
    model->reloadEverything();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return timeline->lines() && timeline->lines()->model()->rowCount() > before; }, 10'000));
    EXPECT_EQ(view.timeline(), timeline.data());
    EXPECT_EQ(QApplication::focusWidget(), timeline->lines()) << "the focus left the timeline's list";
}

TEST(ProjectsScreen, TimelineShowsTheRailTheChartAndTheUndated)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    ProjectsTimelineView *timeline = shownTimeline(view);
    ASSERT_NE(timeline, nullptr);
    ASSERT_NE(timeline->lines(), nullptr);
    EXPECT_GT(timeline->lines()->model()->rowCount(), 2);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-timeline")));

    // The chart has a bar per dated project; the choice stays for the next screen.
    timeline->setClassic(true);
    ASSERT_NE(timeline->chart(), nullptr);
    EXPECT_FALSE(timeline->chart()->bars().isEmpty());
    EXPECT_LE(timeline->chart()->axisStart(), QDateTime::currentDateTimeUtc());
    EXPECT_GE(timeline->chart()->axisEnd(), QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-gantt")));
    ProjectsView again(*model);
    again.show();
    ASSERT_TRUE(loaded(again));
    ASSERT_NE(again.timeline(), nullptr);
    EXPECT_TRUE(again.timeline()->classic());
    timeline->setClassic(false);

    // Board and timeline share the load: switching shows the other at once.
    view.setMode(ProjectsView::Mode::pipeline);
    EXPECT_EQ(view.loader()->showing(), UI::LoadableBase::Showing::content);
    EXPECT_NE(view.board(), nullptr);
}

// A stage whose name is longer than its row can spare ends in "…" at a quarter of the row, and the
// title keeps the room the chips leave, beside the sidebar of a 1280 × 800 and a 1024 × 700 window.
TEST(ProjectsScreen, ALongStageNameLeavesTheTimelinesTitleItsRoom)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    auto reading = model->api().settingsGet(SettingsGet::Input::Body{});
    const auto stages = KeldoraTest::await(std::move(reading)).ok().body.json().result.stages;
    const auto inquiry =
        std::find_if(stages.begin(), stages.end(), [](const auto &stage) { return stage.key == u"anfrage"; });
    ASSERT_NE(inquiry, stages.end());
    const QString label = QStringLiteral("Erstgespräch vereinbart – Rückmeldung zum Angebot steht noch aus");
    auto renaming = model->api().stagesRename(
        StagesRename::Input::Body{{.id = inquiry->id,
                                   .label = label,
                                   .color = inquiry->color,
                                   .kind = StagesRename::Input::Body::JsonPayload::KindPayload::offen}});
    KeldoraTest::await(std::move(renaming)).ok();
    KeldoraTest::await(model->loadMeta());
    ASSERT_EQ(model->meta()->stage(QStringLiteral("anfrage"))->label, label);

    const KeldoraTest::MotionScope still(false);
    ProjectsView view(*model);
    ProjectsTimelineView *timeline = shownTimeline(view);
    ASSERT_NE(timeline, nullptr);
    struct Window {
        int width;
        int height;
    };
    for (const Window window : {Window{1280, 800}, Window{1024, 700}}) {
        SCOPED_TRACE(QStringLiteral("%1 × %2").arg(window.width).arg(window.height).toStdString());
        view.resize(window.width - 288, window.height); // beside the sidebar at its default width
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QListView *lines = timeline->lines();
        ASSERT_NE(lines, nullptr);
        const auto *entries = qobject_cast<const TimelineEntryModel *>(lines->model());
        const auto *delegate = qobject_cast<const TimelineDelegate *>(lines->itemDelegate());
        ASSERT_TRUE(entries && delegate);
        int checked = 0;
        QModelIndex first;
        for (int row = 0; row < entries->rowCount(); ++row) {
            if (entries->entry(row).project.status != u"anfrage")
                continue;
            const QModelIndex index = entries->index(row);
            const QRect rect = lines->visualRect(index);
            const auto geometry = delegate->rowGeometry(rect, lines->font(), index);
            if (!geometry)
                continue;
            SCOPED_TRACE(entries->entry(row).project.title.toStdString());
            if (!checked++)
                first = index;
            EXPECT_LE(geometry->stage.width(), rect.width() / 4.0);
            EXPECT_LE(geometry->stage.right(), rect.right() + 1);
            EXPECT_LT(geometry->title.right(), geometry->stage.left());
            if (geometry->category) {
                EXPECT_LT(geometry->title.right(), geometry->category->left());
            }
            EXPECT_GE(geometry->title.width(), rect.width() / 3.0);
        }
        ASSERT_GT(checked, 0) << "no inquiry on the timeline";
        lines->scrollTo(first, QAbstractItemView::PositionAtTop);
        EXPECT_TRUE(KeldoraTest::saveScreenshot(
            view, QStringLiteral("project-timeline-long-stage-%1x%2").arg(window.width).arg(window.height)));
    }
}

// A stored view that names none of the three shows the board with no segment chosen; choosing one
// stores it. The list's stage filter outlives its stage in new metadata.
TEST(ProjectsScreen, AnUnknownStoredViewChoosesNoSegment)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QSettings().setValue(ProjectsView::modeKey.toString(), QStringLiteral("kanban"));
    ProjectsView view(*model);
    EXPECT_EQ(view.mode(), ProjectsView::Mode::pipeline);
    for (const auto mode : {ProjectsView::Mode::pipeline, ProjectsView::Mode::timeline, ProjectsView::Mode::list})
        EXPECT_FALSE(view.modeButton(mode)->isChecked()) << int(mode);
    view.modeButton(ProjectsView::Mode::pipeline)->click();
    EXPECT_TRUE(view.modeButton(ProjectsView::Mode::pipeline)->isChecked());
    EXPECT_EQ(QSettings().value(ProjectsView::modeKey.toString()).toString(), QStringLiteral("pipeline"));

    // The list's stage filter stays when new metadata no longer lists its stage.
    view.setMode(ProjectsView::Mode::list);
    QComboBox *picker = view.list()->stagePicker();
    ASSERT_GT(picker->count(), 2);
    const QString stage = picker->itemData(2).toString();
    picker->setCurrentIndex(2);
    Q_EMIT picker->activated(2);
    ASSERT_EQ(view.list()->projects().stage(), stage);
    std::optional<KeldoraKit::Meta> meta = model->meta();
    ASSERT_TRUE(meta);
    meta->stages.removeIf([&](const auto &each) { return each.key == stage; });
    model->setMeta(meta);
    EXPECT_EQ(view.list()->projects().stage(), stage);
    EXPECT_EQ(picker->currentData().toString(), stage);
    view.setMode(ProjectsView::Mode::pipeline);
}

TEST(ProjectsScreen, BoardAndListShowTheCachedProjectsWithoutTheServer)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    qsizetype onBoard = 0;
    qsizetype listed = 0;
    {
        ProjectsView seen(*model);
        seen.setMode(ProjectsView::Mode::pipeline);
        seen.show();
        ASSERT_TRUE(loaded(seen));
        onBoard = seen.board()->board().items().size();
        seen.setMode(ProjectsView::Mode::list);
        ProjectListModel &projects = seen.list()->projects();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !projects.items().isEmpty() && !projects.loading(); }, 10'000));
        listed = projects.items().size();
    }
    ASSERT_GT(onBoard, 0);
    model.server().stop();

    ProjectsView offline(*model);
    offline.setMode(ProjectsView::Mode::pipeline);
    offline.show();
    ASSERT_TRUE(loaded(offline));
    EXPECT_EQ(offline.board()->board().items().size(), onBoard);
    offline.setMode(ProjectsView::Mode::list);
    ProjectListModel &projects = offline.list()->projects();
    EXPECT_TRUE(QTest::qWaitFor([&] { return projects.items().size() == listed; }, 10'000)) << projects.items().size();
}

} // namespace
