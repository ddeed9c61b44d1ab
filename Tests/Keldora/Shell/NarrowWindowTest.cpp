// The screens in the smallest window the program opens in, 1024 × 700, and in a common one: every
// field keeps room for what it is for, and columns share the width by what they hold.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Admin/FigureTile.h"
#include "Screens/ProjectPage/ProjectDetailContent.h"
#include "Screens/Tasks/TaskTableModel.h"
#include "Screens/Tasks/TaskTableView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Shell/MainView.h"
#include "UI/ElidedLabel.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Admin.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Keldora;

namespace {

const QSize windowSizes[] = {QSize(1024, 700), QSize(1280, 800)};

template <class Found>
Found *waitForChild(
    QWidget &view, const std::function<bool(Found *)> &fits = [](Found *) { return true; })
{
    Found *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (Found *child : view.findChildren<Found *>()) {
                if (child->isVisible() && fits(child)) {
                    found = child;
                    return true;
                }
            }
            return false;
        },
        10'000);
    return found;
}

int widestCell(const QTableView &table, int column)
{
    return static_cast<const QAbstractItemView &>(table).sizeHintForColumn(column);
}

// A column's cells shown whole: its width holds its widest visible cell.
bool cutsItsCells(const QTableView &table, int column)
{
    return table.columnWidth(column) + 1 < widestCell(table, column);
}

// The columns of `table` fill its width without a sideways scroll bar; where the room is short, none is
// wider than what it holds while another is cut, and where it holds them all, none is cut.
void expectColumnsShareTheWidth(const QTableView &table)
{
    const QHeaderView *header = table.horizontalHeader();
    EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0) << "the table scrolls sideways";
    std::optional<int> cut;
    std::optional<int> spare;
    int wanted = 0;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int holds = std::max(widestCell(table, column), header->sectionSizeHint(column));
        wanted += holds;
        if (cutsItsCells(table, column))
            cut = column;
        else if (table.columnWidth(column) > holds + 4)
            spare = column;
    }
    EXPECT_FALSE(cut && spare) << "column " << *cut << " is " << table.columnWidth(*cut) << " px of "
                               << widestCell(table, *cut) << " while column " << *spare << " is "
                               << table.columnWidth(*spare) << " px for " << widestCell(table, *spare);
    if (wanted <= table.viewport()->width()) {
        EXPECT_FALSE(cut) << "column " << *cut << " is cut though every column fits";
    }
}

// `label` shows its text whole: on one line, or wrapped at its width in the height that asks for.
bool holdsItsText(const QLabel &label)
{
    if (label.wordWrap())
        return label.height() >= label.heightForWidth(label.width());
    return label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width();
}

// The main window at `size` once `Found` shows in it, saved as a picture named `name`.
template <class Found>
Found *shownAt(
    MainView &view, QSize size, const QString &name,
    const std::function<bool(Found *)> &fits = [](Found *) { return true; })
{
    view.resize(size);
    view.show();
    Found *found = waitForChild<Found>(view, fits);
    (void)KeldoraTest::layoutsHoldStill(view);
    KeldoraTest::saveScreenshot(view, QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
    return found;
}

bool holdsRows(QTableView *table)
{
    return table->model() && table->model()->rowCount() > 0;
}

// The main window on the task list, handed to `check` at each window size.
void atEachSizeOfTheTaskList(const std::function<void(MainView &, QSize)> &check)
{
    const KeldoraTest::MotionScope still(false);
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    model->setSection(SidebarItem::tasks);
    MainView view(*model);
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(size.width());
        check(view, size);
    }
}

TEST(NarrowWindow, TheTaskSearchFieldKeepsRoomForItsPlaceholder)
{
    atEachSizeOfTheTaskList([](MainView &view, QSize size) {
        TaskTableView *table = shownAt<TaskTableView>(view, size, QStringLiteral("tasks"));
        ASSERT_NE(table, nullptr);
        QLineEdit *search = table->searchField();
        EXPECT_GE(search->width(), search->fontMetrics().horizontalAdvance(search->placeholderText()) + 16)
            << "the search field is " << search->width() << " px wide";
    });
}

// The cell's text shown whole at the column's width: wrapped at its words, on no more lines than its row
// holds, and no line wider than the cell.
bool showsItsCellWhole(const QTableView &table, const QModelIndex &index)
{
    const QString text = index.data().toString();
    const int margins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    const int width = table.columnWidth(index.column()) - margins;
    const QFontMetrics metrics(table.font());
    const int lines = table.rowHeight(index.row()) / metrics.lineSpacing();
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text);
    return needed.width() <= width && needed.height() <= lines * metrics.lineSpacing();
}

// At each window size the task list's "Zuständig" column shows its header and every name whole, and
// ends inside the list.
TEST(NarrowWindow, TheTaskListShowsWhoIsInChargeWhole)
{
    atEachSizeOfTheTaskList([](MainView &view, QSize size) {
        QTableView *table = shownAt<QTableView>(view, size, QStringLiteral("task-assignees"), holdsRows);
        ASSERT_NE(table, nullptr);
        const QHeaderView *header = table->horizontalHeader();
        const int column = TasksModel::assigneeColumn;
        ASSERT_FALSE(header->isSectionHidden(column)) << "the workspace has members to choose from";
        const int title = header->fontMetrics().horizontalAdvance(QStringLiteral("Zuständig"))
            + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        EXPECT_GE(table->columnWidth(column), title) << "the header is cut";
        EXPECT_LE(header->sectionViewportPosition(column) + table->columnWidth(column), table->viewport()->width());
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, column);
            EXPECT_TRUE(showsItsCellWhole(*table, cell))
                << cell.data().toString().toStdString() << " in " << table->columnWidth(column) << " px";
        }
    });
}

// The list of `section` at each window size shares its columns by what its rows hold, and keeps their
// widths as it scrolls to the bottom: nothing moves sideways under a pointer that scrolls.
void expectListSharesItsColumns(SidebarItem section, const QString &name, const QString &segment = {})
{
    const KeldoraTest::MotionScope still(false);
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    model->setSection(section);
    MainView view(*model);
    if (!segment.isEmpty()) {
        // The screen's switch or tab turned to its list.
        view.show();
        std::function<void()> turn;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QAbstractButton *button : view.findChildren<QAbstractButton *>()) {
                    if (button->isVisible() && button->text() == segment)
                        turn = [button] { button->click(); };
                }
                for (QTabBar *bar : view.findChildren<QTabBar *>()) {
                    for (int index = 0; bar->isVisible() && index < bar->count(); ++index) {
                        if (bar->tabText(index).startsWith(segment)) // "Angebote (3)"
                            turn = [bar, index] { bar->setCurrentIndex(index); };
                    }
                }
                return bool(turn);
            },
            10'000));
        turn();
    }
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(size.width());
        QTableView *table = shownAt<QTableView>(view, size, name, holdsRows);
        ASSERT_NE(table, nullptr);
        expectColumnsShareTheWidth(*table);
        QList<int> widths;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            widths.append(table->columnWidth(column));
        table->scrollToBottom();
        (void)KeldoraTest::layoutsHoldStill(view);
        SCOPED_TRACE("scrolled down");
        for (int column = 0; column < table->model()->columnCount(); ++column)
            EXPECT_EQ(table->columnWidth(column), widths[column])
                << "column " << column << " moved as the list scrolled";
        expectColumnsShareTheWidth(*table);
        table->scrollToTop();
    }
}

TEST(NarrowWindow, ContactColumnsShareTheWidthByWhatTheyHold)
{
    expectListSharesItsColumns(SidebarItem::contacts, QStringLiteral("contacts"));
}

TEST(NarrowWindow, TaskColumnsShareTheWidthByWhatTheyHold)
{
    expectListSharesItsColumns(SidebarItem::tasks, QStringLiteral("task-table"));
}

TEST(NarrowWindow, ProjectColumnsShareTheWidthByWhatTheyHold)
{
    expectListSharesItsColumns(SidebarItem::projects, QStringLiteral("project-list"), QStringLiteral("Liste"));
}

TEST(NarrowWindow, InvoiceAndOfferColumnsShareTheWidthByWhatTheyHold)
{
    expectListSharesItsColumns(SidebarItem::invoices, QStringLiteral("invoice-list"));
    expectListSharesItsColumns(SidebarItem::invoices, QStringLiteral("offer-list"), QStringLiteral("Angebote"));
}

// What a blocked task waits for reads whole under its title: in the column where it fits, else in the
// row's tool tip and accessible name.
TEST(NarrowWindow, ABlockedTaskNamesWhatItWaitsForWhole)
{
    const KeldoraTest::MotionScope still(false);
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    // A task that others wait for, titled longer than the list has room for.
    const auto board = KeldoraTest::await(model->api().tasksBoard(Operations::TasksBoard::Input{}));
    const auto &tasks = board.ok().body.json().result.tasks;
    const auto waiting =
        std::find_if(tasks.cbegin(), tasks.cend(), [](const auto &task) { return task.dependsOnId.has_value(); });
    ASSERT_NE(waiting, tasks.cend());
    KeldoraTest::await(model->api().tasksUpdate(Operations::TasksUpdate::Input::Body{
                           {.id = *waiting->dependsOnId,
                            .title = QStringLiteral("Fotobuch vom Brautpaar freigeben lassen, mit allen Seiten, dem "
                                                    "Umschlag und der Widmung")}}))
        .ok();
    model->setSection(SidebarItem::tasks);
    MainView view(*model);
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(size.width());
        TaskTableView *tasks = shownAt<TaskTableView>(view, size, QStringLiteral("blocked-tasks"),
                                                      [](TaskTableView *shown) { return holdsRows(shown->table()); });
        ASSERT_NE(tasks, nullptr);
        const QTableView &table = *tasks->table();
        QFont caption = table.font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        int blocked = 0;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            const QModelIndex title = table.model()->index(row, TasksModel::titleColumn);
            const QString waits = title.data(TaskTableModel::blockedRole).toString();
            if (waits.isEmpty())
                continue;
            ++blocked;
            // The caption after its lock symbol, inside the cell's margins.
            const int needed = QFontMetrics(caption).horizontalAdvance(waits) + 2 * caption.pointSize() + 8;
            if (table.columnWidth(TasksModel::titleColumn) >= needed)
                continue;
            EXPECT_THAT(title.data(Qt::ToolTipRole).toString().toStdString(), testing::HasSubstr(waits.toStdString()));
            EXPECT_THAT(title.data(Qt::AccessibleTextRole).toString().toStdString(),
                        testing::HasSubstr(waits.toStdString()));
        }
        EXPECT_GT(blocked, 0) << "the demo has tasks that wait for others";
    }
}

// `button` shows its text whole, and inside the part of `page` in sight: not pushed out at its right.
bool showsItsTextInSight(const QAbstractButton &button, const QScrollArea &page)
{
    const int needed = button.fontMetrics().horizontalAdvance(button.text())
        + (button.icon().isNull() ? 0 : button.iconSize().width() + 4);
    const QRect inSight(page.viewport()->mapTo(page.window(), QPoint()), page.viewport()->size());
    const QRect place(button.mapTo(page.window(), QPoint()), button.size());
    return button.width() >= needed && place.left() >= inSight.left() && place.right() <= inSight.right();
}

// A project's name stands whole in its header beside the open inspector, on two lines where one is
// too short; the page does not scroll sideways, and its buttons and the inspector's show their text whole.
TEST(NarrowWindow, TheProjectsNameStandsWholeBesideTheInspector)
{
    const KeldoraTest::MotionScope still(false);
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    auto listing = model->api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 50}});
    const auto projects = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
    ASSERT_FALSE(projects.isEmpty());
    const auto longest = std::max_element(projects.cbegin(), projects.cend(),
                                          [](const auto &a, const auto &b) { return a.title.size() < b.title.size(); });
    model->setSection(SidebarItem::projects);
    model->setPath({Route::project(longest->id)});
    MainView view(*model);
    const auto titled = [&](UI::ElidedLabel *label) {
        return label->objectName() == u"projectTitle" && label->fullText() == longest->title;
    };
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(size.width());
        UI::ElidedLabel *title = shownAt<UI::ElidedLabel>(view, size, QStringLiteral("project-header"), titled);
        ASSERT_NE(title, nullptr);
        auto *content = view.findChild<ProjectDetailContent *>();
        ASSERT_NE(content, nullptr);
        if (!content->inspector()->isVisible())
            content->inspectorButton()->click();
        ASSERT_TRUE(content->inspector()->isVisible()) << "the inspector is open";
        (void)KeldoraTest::layoutsHoldStill(view);
        KeldoraTest::saveScreenshot(
            view, QStringLiteral("project-header-inspector-%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_FALSE(title->isElided()) << title->text().toStdString() << " of " << longest->title.toStdString();
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
        const QScrollArea *page = nullptr;
        for (const QWidget *outer = title; outer && !page; outer = outer->parentWidget())
            page = qobject_cast<const QScrollArea *>(outer);
        const auto *inspector = qobject_cast<const QScrollArea *>(content->inspector());
        ASSERT_TRUE(page && inspector);
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
        for (const QScrollArea *part : {page, inspector}) {
            for (const QPushButton *button : part->widget()->findChildren<QPushButton *>()) {
                if (button->isVisible() && !button->text().isEmpty() && !button->isFlat()) {
                    EXPECT_TRUE(showsItsTextInSight(*button, *part))
                        << button->text().toStdString() << " is " << button->width() << " px at "
                        << button->mapTo(part, QPoint()).x() << " in a view " << part->viewport()->width()
                        << " px wide";
                }
            }
        }
    }
}

// The console's columns keep their widths as workspaces come in until the list needs its scroll bar:
// nothing in a row moves sideways as the bar shows.
TEST(NarrowWindow, TheConsolesColumnsStayWhereTheyAreAsItsScrollBarComes)
{
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(size.width());
        const KeldoraTest::MotionScope still(false);
        KeldoraTest::SignedInModel model(QStringLiteral("plattform@keldora.local"));
        ASSERT_TRUE(model.signedIn);
        model->setSection(SidebarItem::admin);
        MainView view(*model);
        QTableView *table = shownAt<QTableView>(view, size, QStringLiteral("console-rows"), holdsRows);
        ASSERT_NE(table, nullptr);
        ASSERT_FALSE(table->verticalScrollBar()->isVisible()) << "the demo's workspaces fit without a scroll bar";
        const auto columnWidths = [table] {
            QList<int> widths;
            for (int column = 0; column < table->model()->columnCount(); ++column)
                widths.append(table->columnWidth(column));
            return widths;
        };
        // Workspaces whose names and addresses are shorter than the demo's, one at a time, each
        // waited for in the list; the widths are those of the list just before the last came, which
        // brought the bar (what the rows in sight hold may change the widths as rows come).
        QList<int> widths;
        for (int added = 1; !table->verticalScrollBar()->isVisible(); ++added) {
            ASSERT_LE(added, 40) << "the list never needed its scroll bar";
            widths = columnWidths();
            const int rows = table->model()->rowCount();
            const QString name = QStringLiteral("Atelier %1").arg(added);
            KeldoraTest::await(model->api().adminCreateTenant(Operations::AdminCreateTenant::Input::Body{
                                   {.companyName = name,
                                    .ownerEmail = QStringLiteral("a%1@example.org").arg(added),
                                    .ownerName = QStringLiteral("Inhaberin")}}))
                .ok();
            ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() > rows; }, 10'000));
            (void)KeldoraTest::layoutsHoldStill(view);
        }
        KeldoraTest::saveScreenshot(view,
                                    QStringLiteral("console-scroll-bar-%1x%2").arg(size.width()).arg(size.height()));
        const QList<int> shown = columnWidths();
        for (int column = 0; column < table->model()->columnCount(); ++column)
            EXPECT_EQ(shown[column], widths[column]) << "column " << column << " moved as the bar came";
    }
}

TEST(NarrowWindow, TheConsoleShowsWorkspaceNamesWhole)
{
    const KeldoraTest::MotionScope still(false);
    KeldoraTest::SignedInModel model(QStringLiteral("plattform@keldora.local"));
    ASSERT_TRUE(model.signedIn);
    model->setSection(SidebarItem::admin);
    MainView view(*model);
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(size.width());
        QTableView *table = shownAt<QTableView>(view, size, QStringLiteral("console"), holdsRows);
        ASSERT_NE(table, nullptr);
        // The figure tiles line up their figures, with a hint below or without.
        QList<int> figureTops;
        for (const FigureTile *tile : view.findChildren<FigureTile *>())
            figureTops.append(tile->valueLabel()->mapTo(&view, QPoint()).y());
        ASSERT_EQ(figureTops.size(), 2);
        EXPECT_EQ(figureTops[0], figureTops[1]);
        // With none chosen, the pane beside the list says so inside its margins.
        table->clearSelection();
        QLabel *notice =
            waitForChild<QLabel>(view, [](QLabel *label) { return label->text() == u"Kein Workspace ausgewählt"; });
        ASSERT_NE(notice, nullptr);
        (void)KeldoraTest::layoutsHoldStill(view);
        const QWidget *pane = notice->parentWidget()->parentWidget();
        const QRect place(notice->mapTo(pane, QPoint()), notice->size());
        EXPECT_TRUE(pane->rect().adjusted(16, 0, -16, 0).contains(place))
            << "the notice stands at " << place.x() << " to " << place.right() << " in a pane " << pane->width()
            << " px wide";
        EXPECT_TRUE(holdsItsText(*notice)) << "the notice is " << notice->width() << " px wide";
        // The detail of the workspace chosen beside the list.
        table->selectRow(0);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QLabel *> labels = view.findChildren<QLabel *>();
                return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
                    return label->isVisible() && label->text() == u"Lichtblick Hochzeiten"
                        && !table->isAncestorOf(label);
                });
            },
            10'000));
        (void)KeldoraTest::layoutsHoldStill(view);
        KeldoraTest::saveScreenshot(view, QStringLiteral("console-chosen-%1x%2").arg(size.width()).arg(size.height()));
        for (int column = 0; column < table->model()->columnCount(); ++column)
            EXPECT_FALSE(cutsItsCells(*table, column)) << "column " << column << " is " << table->columnWidth(column)
                                                       << " px of " << widestCell(*table, column);
    }
}

} // namespace
