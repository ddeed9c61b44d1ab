// The task board against the stand-in server with its demo studio: filtering, ticking a task done,
// a status change queued while the server cannot be reached that the server later refuses, and a
// write that loads the board again only when it changed what the board shows.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "TaskBoardSupport.h"
#include "WaitingStatus.h"
#include "Support/EventTurns.h"
#include "Support/MotionScope.h"

#include "Screens/Contacts/ContactsListModel.h"
#include "Screens/Contacts/ContactsView.h"
#include "Screens/Tasks/TaskTableModel.h"
#include "Screens/Tasks/TaskTableView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Screens/Tasks/TasksView.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Sheets/IdPicker.h"
#include "UI/CountText.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Keldora;
using KeldoraTest::showsTask;

namespace {

TaskTableView *tableOf(TasksView &view)
{
    return view.findChild<TaskTableView *>();
}

bool boardShown(TasksView &view)
{
    return QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000);
}

std::optional<TaskLine> openTask(const TasksModel &tasks)
{
    for (const TaskLine &line : tasks.board().lines) {
        if (!line.done && !line.blockedBy)
            return line;
    }
    return std::nullopt;
}

QAction *entryOf(QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

TEST(TasksScreen, FilterAndTickADone)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    TasksView view(*model);
    view.resize(1300, 700);
    view.show();
    ASSERT_TRUE(boardShown(view));
    TasksModel &tasks = view.tasks();
    const qsizetype all = tasks.board().lines.size();
    ASSERT_GT(all, 3);

    TaskTableView *table = tableOf(view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->countLabel()->text(), UI::countText(all, all));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("task-table")));
    // "Mit To-do-App verbinden" opens the settings on their integrations, whichever pane was last open.
    model->setSettingsPane(SettingsPane::account);
    QAbstractButton *connectApp = nullptr;
    for (QAbstractButton *button : view.findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("Mit To-do-App verbinden"))
            connectApp = button;
    }
    ASSERT_NE(connectApp, nullptr);
    connectApp->click();
    EXPECT_EQ(model->settingsPane(), SettingsPane::integrations);
    EXPECT_TRUE(model->isShown(AppModel::Overlay::settings));
    model->setShown(AppModel::Overlay::settings, false);

    table->statusPicker()->setCurrentIndex(table->statusPicker()->findData(QStringLiteral("erledigt")));
    ASSERT_FALSE(tasks.rows().isEmpty());
    for (const TaskLine &line : tasks.rows())
        EXPECT_EQ(line.status, QStringLiteral("erledigt"));
    EXPECT_EQ(table->countLabel()->text(), UI::countText(tasks.rows().size(), all));
    table->statusPicker()->setCurrentIndex(0);
    EXPECT_EQ(tasks.rows().size(), all);

    // Ticking the box of an open task: the server sets it done, and the reloaded board shows it.
    const std::optional<TaskLine> open = openTask(tasks);
    ASSERT_TRUE(open);
    const TaskTableModel *rows = qobject_cast<const TaskTableModel *>(table->table()->model());
    int row = 0;
    while (tasks.rows().at(row).id != open->id)
        ++row;
    const QModelIndex box = rows->index(row, TasksModel::doneColumn);
    EXPECT_EQ(box.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    table->table()->model()->setData(box, Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tasks.line(open->id) && tasks.line(open->id)->done; }, 10'000));
    EXPECT_EQ(tasks.line(open->id)->status, QStringLiteral("erledigt"));
    EXPECT_EQ(tasks.rows().size(), all) << "the filters stay as they were";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

TEST(TasksScreen, QueuedStatusChangeRefusedLaterIsCounted)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    TasksView view(*model);
    view.show();
    ASSERT_TRUE(boardShown(view));
    const std::optional<TaskLine> open = openTask(view.tasks());
    ASSERT_TRUE(open);

    // The server cannot be reached: the change is queued and taken as done for now.
    QNetworkAccessManager &network = model.parts().network();
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    view.tasks().setStatus(open->id, QStringLiteral("erledigt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 1; }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty());

    // Back online, the task is gone before the queue is sent: the server refuses the change.
    network.setProxy(QNetworkProxy::NoProxy);
    Operations::TasksDelete::Input remove;
    remove.body.payload = {.id = open->id};
    auto removing = model->api().tasksDelete(std::move(remove));
    KeldoraTest::await(std::move(removing)).ok();
    model->syncOffline();
    const KeldoraKit::ConnectivityStatus &connectivity = model.parts().connectivity();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return connectivity.state().currentCase() == KeldoraKit::ConnectivityStatus::State::Case::failed; },
        10'000))
        << connectivity.state().description().toStdString();
    EXPECT_EQ(connectivity.state().failureText(), QStringLiteral("1 Änderung konnte nicht übernommen werden"));
    EXPECT_EQ(model.parts().store().pendingCount(), 0);
}

// The task board on screen, signed in, with the alerts it would show collected, once its board has
// loaded; `shown` says whether it did.
struct ShownBoard {
    ShownBoard()
    {
        view.show();
        shown = model.signedIn && boardShown(view);
    }

    KeldoraTest::SignedInModel model;
    KeldoraTest::AlertRecorder alerts;
    TasksView view{*model};
    bool shown = false;
};

// A task ticked while the server cannot be reached stays ticked where it was ticked, marked as
// waiting, until the server has it.
TEST(TasksScreen, ATaskTickedOfflineStaysTickedAndWaitsForTheServer)
{
    ShownBoard board;
    ASSERT_TRUE(board.shown);
    KeldoraTest::SignedInModel &model = board.model;
    const KeldoraTest::AlertRecorder &alerts = board.alerts;
    TasksView &view = board.view;
    TasksModel &tasks = view.tasks();
    const std::optional<TaskLine> open = openTask(tasks);
    ASSERT_TRUE(open);
    QTableView *table = tableOf(view)->table();
    const auto cellOf = [&](int column) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data(TaskTableModel::idRole).toLongLong() == open->id)
                return table->model()->index(row, column);
        }
        return QModelIndex();
    };
    const auto waits = [&] {
        return cellOf(TasksModel::titleColumn).data(Qt::ToolTipRole).toString().startsWith(u"Wartet auf den Server");
    };
    EXPECT_FALSE(waits());
    // The header's counts beside the title.
    const auto counts = [&view]() -> QString {
        for (const QLabel *label : view.findChildren<QLabel *>()) {
            if (label->text().contains(u" offen · "))
                return label->text();
        }
        return {};
    };
    const auto countsWith = [&tasks](qsizetype open) {
        return QStringLiteral("%1 offen · %2 erledigt").arg(open).arg(tasks.lines().size() - open);
    };
    const auto openLines = [&tasks] {
        return std::count_if(tasks.lines().cbegin(), tasks.lines().cend(), [](const TaskLine &l) { return !l.done; });
    };
    const qsizetype openBefore = openLines();
    EXPECT_EQ(counts(), countsWith(openBefore));

    QNetworkAccessManager &network = model.parts().network();
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    table->model()->setData(cellOf(TasksModel::doneColumn), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 1; }, 10'000));
    EXPECT_EQ(cellOf(TasksModel::doneColumn).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_TRUE(waits());
    EXPECT_EQ(counts(), countsWith(openBefore - 1)) << "the ticked task counts as done while it waits";

    network.setProxy(QNetworkProxy::NoProxy);
    model->syncOffline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 0 && tasks.line(open->id)->done; },
                                10'000));
    EXPECT_EQ(cellOf(TasksModel::doneColumn).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_FALSE(waits());
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// Where a cell's leading part has ink: each pixel of its first three fifths that is not its background.
QList<QPoint> leadingInk(QTableView &table, const QModelIndex &cell)
{
    const QImage image = table.viewport()->grab(table.visualRect(cell)).toImage();
    const QRgb background = image.pixel(0, 0);
    QList<QPoint> ink;
    for (int x = 0; x < image.width() * 3 / 5; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                ink.append({x, y});
    return ink;
}

// The mark of a change that waits for the server comes in room the title's cell has: the title starts
// where it started, for a task whose status waits and for one whose status waits no more.
TEST(TasksScreen, TheWaitingMarkMovesNoTitle)
{
    ShownBoard board;
    ASSERT_TRUE(board.shown);
    KeldoraTest::SignedInModel &model = board.model;
    TasksView &view = board.view;
    const std::optional<TaskLine> open = openTask(view.tasks());
    ASSERT_TRUE(open);
    QTableView *table = tableOf(view)->table();
    const auto title = [&] {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, TasksModel::titleColumn);
            if (cell.data(TaskTableModel::idRole).toLongLong() == open->id)
                return cell;
        }
        return QModelIndex();
    };
    const auto waits = [&] { return title().data(Qt::ToolTipRole).toString().startsWith(u"Wartet auf den Server"); };
    table->scrollTo(title());
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    const QList<QPoint> before = leadingInk(*table, title());
    ASSERT_FALSE(before.isEmpty());

    KeldoraTest::changeStatusOffline(model, open->id);
    ASSERT_TRUE(QTest::qWaitFor(waits, 10'000));
    table->scrollTo(title());
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    EXPECT_TRUE(leadingInk(*table, title()) == before) << "the title moved as the mark came";
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("tasks-waiting-mark")));

    KeldoraTest::backOnline(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 0 && !waits(); }, 10'000));
    table->scrollTo(title());
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    EXPECT_TRUE(leadingInk(*table, title()) == before) << "the title moved as the mark went";
}

// A task made while the server cannot be reached shows in the table, marked as waiting and offering
// no action yet, until the server has it; then it shows once, as the stored task.
TEST(TasksScreen, ATaskMadeOfflineShowsAsWaitingUntilTheServerHasIt)
{
    ShownBoard board;
    ASSERT_TRUE(board.shown);
    KeldoraTest::SignedInModel &model = board.model;
    const KeldoraTest::AlertRecorder &alerts = board.alerts;
    TasksView &view = board.view;
    QTableView *table = tableOf(view)->table();
    const QString title = QStringLiteral("Offline angelegt: Alben bestellen");
    const auto rowsTitled = [&] {
        QList<QModelIndex> rows;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, TasksModel::titleColumn);
            if (cell.data(Qt::DisplayRole).toString() == title)
                rows.append(cell);
        }
        return rows;
    };
    const auto waits = [](const QModelIndex &cell) {
        return cell.data(Qt::ToolTipRole).toString().startsWith(u"Wartet auf den Server");
    };

    QNetworkAccessManager &network = model.parts().network();
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    KeldoraTest::await(model->api().tasksCreate(Operations::TasksCreate::Input::Body{{.title = title}})).ok();
    ASSERT_EQ(model.parts().store().pendingCount(), 1);
    ASSERT_EQ(rowsTitled().size(), 1);
    const QModelIndex waiting = rowsTitled().constFirst();
    EXPECT_TRUE(waits(waiting));
    EXPECT_FALSE(table->model()->index(waiting.row(), TasksModel::doneColumn).flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(tableOf(view)->rowActions(waiting.data(TaskTableModel::idRole).toLongLong()).isEmpty());

    network.setProxy(QNetworkProxy::NoProxy);
    model->syncOffline();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto rows = rowsTitled();
            return model.parts().store().pendingCount() == 0 && rows.size() == 1 && !waits(rows.constFirst());
        },
        10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

TEST(TasksScreen, AWriteLoadsAgainOnlyTheScreensThatShowWhatItChanged)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    TasksView board(*model);
    board.show();
    ContactsView contacts(*model);
    contacts.show();
    ASSERT_TRUE(boardShown(board));
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !contacts.contacts().items().isEmpty() && network.idle(); }, 10'000));
    const int boardReads = network.sent(QStringLiteral("tasks.board"));
    const int contactReads = network.sent(QStringLiteral("contacts.list"));

    // A new contact: the contact list loads again, the task board does not.
    auto creatingContact =
        model->api().contactsCreate(Operations::ContactsCreate::Input::Body{{.name = QStringLiteral("Ida Neu")}});
    KeldoraTest::await(std::move(creatingContact)).ok();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.sent(QStringLiteral("contacts.list")) > contactReads; }, 10'000));
    // A new task: the board loads again, the contact list does not. By the time the board has sent its
    // read, any read of the contact's change would have gone out as well.
    auto creatingTask =
        model->api().tasksCreate(Operations::TasksCreate::Input::Body{{.title = QStringLiteral("Neu angelegt")}});
    KeldoraTest::await(std::move(creatingTask)).ok();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.sent(QStringLiteral("tasks.board")) > boardReads; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    EXPECT_EQ(network.sent(QStringLiteral("tasks.board")), boardReads + 1);
    EXPECT_EQ(network.sent(QStringLiteral("contacts.list")), contactReads + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsTask(board.tasks(), QStringLiteral("Neu angelegt")); }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// A task chosen in the table stays chosen while a task comes in above it, its status menu and row
// menu opened before a reload still act on it after, and an open filter and the search's typing and
// focus outlast a reload: the table is built once.
TEST(TasksScreen, TheTableOutlivesAReloadWithItsChoiceMenusFiltersAndSearch)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    TasksView view(*model);
    view.resize(1300, 700);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(boardShown(view));
    TasksModel &tasks = view.tasks();
    const QPointer<TaskTableView> table = tableOf(view);
    QTableView *rows = table->table();
    ASSERT_GT(rows->model()->rowCount(), 4);
    const QModelIndex low = rows->model()->index(4, TasksModel::titleColumn);
    rows->setCurrentIndex(low);
    const qint64 chosen = low.data(TaskTableModel::idRole).toLongLong();
    ASSERT_FALSE(tasks.line(chosen)->blockedBy);
    QSignalSpy reloads(&tasks, &TasksModel::rowsChanged);
    const auto reloaded = [&] {
        reloads.clear();
        return reloads.wait(10'000);
    };

    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(4, TasksModel::statusColumn)).center());
    const QPointer<QMenu> statusMenu = KeldoraTest::shownMenu();
    ASSERT_TRUE(statusMenu);
    const qsizetype before = tasks.board().lines.size();
    auto creating = model->api().tasksCreate(Operations::TasksCreate::Input::Body{
        {.title = QStringLiteral("Vorab erledigen"),
         .dueAt = QDateTime::currentDateTimeUtc().addDays(-3).toString(Qt::ISODate)}});
    KeldoraTest::await(std::move(creating)).ok();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tasks.board().lines.size() == before + 1; }, 10'000));
    EXPECT_EQ(tableOf(view), table.data());
    EXPECT_TRUE(KeldoraTest::choosesRecord(*rows, TaskTableModel::idRole, chosen)) << "after a task came in above";
    ASSERT_TRUE(statusMenu);
    KeldoraTest::choose(*entryOf(*statusMenu, QStringLiteral("In Arbeit")));
    statusMenu->close();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tasks.line(chosen) && tasks.line(chosen)->status == u"in_arbeit"; }, 10'000));

    const QPointer<QMenu> rowMenu = KeldoraTest::rightClick(*rows, rows->currentIndex());
    ASSERT_TRUE(rowMenu);
    model->reloadEverything();
    ASSERT_TRUE(reloaded());
    ASSERT_TRUE(rowMenu);
    QSignalSpy sheets(&view, &TasksView::sheetOpened);
    KeldoraTest::choose(*entryOf(*rowMenu, QStringLiteral("Bearbeiten …")));
    rowMenu->close();
    ASSERT_EQ(sheets.size(), 1);
    delete sheets.constFirst().at(0).value<QWidget *>();
    // The sheet took the activation; with it gone the desktop hands it back to the window.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    table->statusPicker()->showPopup();
    ASSERT_TRUE(table->statusPicker()->view()->isVisible());
    model->reloadEverything();
    ASSERT_TRUE(reloaded());
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->statusPicker()->view()->isVisible()) << "the filter's list stays open";
    table->statusPicker()->hidePopup();

    table->searchField()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abcdefghijklm"));
    model->reloadEverything();
    ASSERT_TRUE(reloaded());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nopqrstuvwxyz0123456789"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->searchField()->text(), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"));
    EXPECT_EQ(QApplication::focusWidget(), table->searchField());
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// An open task sheet follows the board: a project another client deleted leaves its "Projekt" picker,
// a new task's as an edited one's, and the task edited, deleted elsewhere, is said to be gone at once
// and cannot be saved.
TEST(TasksScreen, TheTaskSheetFollowsTheBoard)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    TasksView view(*model);
    view.resize(1300, 700);
    view.show();
    ASSERT_TRUE(boardShown(view));
    const TaskBoard &board = view.tasks().board();
    ASSERT_GE(board.projects.size(), 3);
    const std::optional<TaskLine> edited = openTask(view.tasks());
    ASSERT_TRUE(edited);
    QPointer<TaskSheet> sheet;
    QObject::connect(&view, &TasksView::sheetOpened, &view,
                     [&](QWidget *opened) { sheet = qobject_cast<TaskSheet *>(opened); });
    const struct {
        const char *name;
        std::optional<qint64> task;
    } sheets[] = {{"a new task", std::nullopt}, {"the task edited", edited->id}};
    for (const auto &row : sheets) {
        SCOPED_TRACE(row.name);
        if (sheet)
            sheet->reject();
        view.openTaskSheet(row.task);
        ASSERT_NE(sheet, nullptr);
        QComboBox *picker = sheet->projectPicker();
        ASSERT_NE(picker, nullptr);
        // The project deleted is one the task does not belong to.
        const TaskProject doomed = board.projects.at(board.projects.at(0).id == edited->projectId ? 1 : 0);
        ASSERT_GE(picker->findData(doomed.id), 0);
        EXPECT_FALSE(sheet->goneNotice()->isVisible());

        KeldoraTest::await(model->api().projectsDelete(Operations::ProjectsDelete::Input::Body{{.id = doomed.id}}))
            .ok();
        model->reloadEverything();
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker->findData(doomed.id) < 0; }, 10'000))
            << "the deleted project stays offered";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::none_of(board.projects.cbegin(), board.projects.cend(),
                                    [&](const TaskProject &project) { return project.id == doomed.id; });
            },
            10'000))
            << "the board keeps the deleted project";
        if (row.task) {
            EXPECT_EQ(IdPicker::chosen(*picker), edited->projectId) << "the task's own project stays chosen";
        }
        EXPECT_FALSE(sheet->goneNotice()->isVisible());
    }

    KeldoraTest::await(model->api().tasksDelete(Operations::TasksDelete::Input::Body{{.id = edited->id}})).ok();
    model->reloadEverything();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->goneNotice()->isVisible(); }, 10'000))
        << "the sheet says nothing of the task gone";
    EXPECT_EQ(sheet->goneNotice()->text(), QStringLiteral("Diese Aufgabe wurde inzwischen anderswo gelöscht."));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("task-sheet-task-gone")));
    sheet->reject();
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}
