// Every screen and sheet with the demo studio's data, its names, titles, subjects and messages far
// longer than a line has room for, at the window's default size and a smaller one: no label's text
// is cut, no page scrolls sideways, no tab hides, no two texts overlap and nothing floats over what a
// person reads or works with. Each view is saved as screenshots/layout-<size>-<view>.png beside the
// test program for people to look at.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "ControlWalk.h"
#include "LayoutFaults.h"
#include "WalkPlaces.h"
#include "Support/CountingNetwork.h"
#include "Support/EventTurns.h"
#include "Support/FieldPrinter.h"
#include "Support/MotionScope.h"

#include "Shell/DetailColumn.h"
#include "Shell/MainView.h"
#include "Shell/Sidebar/SectionList.h"
#include "Shell/Sidebar/SidebarView.h"
#include "Screens/Dashboard/DashboardContent.h"
#include "Screens/Dashboard/DashboardSwitcherModel.h"
#include "Screens/Dashboard/DashboardView.h"
#include "Screens/Admin/AdminTenantsView.h"
#include "Screens/Admin/AdminView.h"
#include "Screens/Admin/TenantTableModel.h"
#include "Screens/ProjectPage/ProjectDetailContent.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Inbox/MailboxView.h"
#include "Screens/Inbox/MessageReader.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Screens/Statistics/StatisticsView.h"
#include "Screens/Compose/Composer.h"
#include "ApplicationModel/SettingsPanes.h"
#include "UI/AppStyle.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraKit/ConnectivityStatus.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Projects.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QSet>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

struct WindowSize {
    const char *name;
    QSize size;
};

void PrintTo(const WindowSize &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "size"}, row.name, row.size);
}

constexpr WindowSize windowSizes[] = {{"1280x800", {1280, 800}}, {"1024x700", {1024, 700}}};

// Checks what `window` shows now and saves its picture.
class Walk {
public:
    Walk(const WindowSize &size, const KeldoraTest::CountingNetwork &network)
        : m_size(size)
        , m_network(network)
    {
    }

    void check(QWidget &window, const QString &view)
    {
        settle(window);
        const std::string where = std::string(m_size.name) + ", " + view.toStdString() + ": ";
        // A view that loads on its own (the offer editor its catalogue) lays out once more when its
        // data is there: what stays wrong once everything has loaded and holds still is a fault.
        const QStringList faults = KeldoraTest::layoutFaults(window);
        for (const QString &fault : std::as_const(faults))
            ADD_FAILURE() << where << fault.toStdString();
        const QString name =
            QStringLiteral("layout-%1-%2").arg(QString::fromLatin1(m_size.name), KeldoraTest::placeFileName(view));
        EXPECT_TRUE(KeldoraTest::saveScreenshot(window, name));
        // The main window keeps the size it was given: no screen asks for more room than it has.
        if (qobject_cast<MainView *>(&window) && window.size() != m_size.size) {
            ADD_FAILURE() << where << "the window grew to " << window.width() << "x" << window.height();
            window.resize(m_size.size);
        }
    }

    // A sheet as it opens, then with each of its switches turned, which may show further rows.
    void checkSheet(QDialog &sheet, const QString &view)
    {
        check(sheet, view);
        bool turned = false;
        for (QCheckBox *box : sheet.findChildren<QCheckBox *>()) {
            if (box->isVisible() && !box->isChecked()) {
                box->click();
                turned = true;
            }
        }
        if (turned)
            check(sheet, view + QStringLiteral("-ausgeklappt"));
    }

    // Each tab of every tab bar and each segment of every switch the view shows. A choice may build
    // the page anew, its switches with it: they are looked up again after each.
    void checkTabs(QWidget &window, QWidget &screen, const QString &view)
    {
        check(window, view);
        const QPointer<QWidget> alive(&screen);
        const auto shownBars = [alive] {
            QList<QTabBar *> bars;
            for (QTabBar *bar : alive ? alive->findChildren<QTabBar *>() : QList<QTabBar *>()) {
                if (bar->isVisible())
                    bars << bar;
            }
            return bars;
        };
        for (qsizetype which = 0; which < shownBars().size(); ++which) {
            for (int index = 1; which < shownBars().size() && index < shownBars().at(which)->count(); ++index) {
                QTabBar *bar = shownBars().at(which);
                const QString tab = bar->tabText(index);
                bar->setCurrentIndex(index);
                check(window, view + u'-' + tab);
            }
        }
        walkSwitches(window, alive, view, {}, 0);
    }

    // Each segment of every switch the view shows, and one level of the switches a segment brings
    // (the timeline's own under the overview's). A switch is known by its segments' texts, so that
    // one built anew with its page counts as the same.
    void walkSwitches(QWidget &window, const QPointer<QWidget> &screen, const QString &view, const QSet<QString> &outer,
                      int depth)
    {
        const auto signature = [](const QButtonGroup *group) {
            QStringList texts;
            for (const QAbstractButton *button : group->buttons())
                texts << button->text();
            return texts.join(u'|');
        };
        const auto shownGroups = [&screen, &outer, &signature] {
            QList<QButtonGroup *> groups;
            for (QButtonGroup *group : screen ? screen->findChildren<QButtonGroup *>() : QList<QButtonGroup *>()) {
                const QList<QAbstractButton *> buttons = group->buttons();
                if (group->exclusive() && !outer.contains(signature(group)) && !buttons.isEmpty()
                    && buttons.first()->isVisible())
                    groups << group;
            }
            return groups;
        };
        QSet<QString> inner = outer;
        for (const QButtonGroup *group : shownGroups())
            inner.insert(signature(group));
        for (qsizetype which = 0; which < shownGroups().size(); ++which) {
            for (qsizetype index = 0; which < shownGroups().size() && index < shownGroups().at(which)->buttons().size();
                 ++index) {
                QAbstractButton *segment = shownGroups().at(which)->buttons().at(index);
                const QString text = view + u'-' + segment->text();
                segment->click();
                if (index > 0)
                    check(window, text);
                if (depth == 0) {
                    settle(window);
                    walkSwitches(window, screen, text, inner, 1);
                }
            }
            if (which < shownGroups().size())
                shownGroups().at(which)->buttons().first()->click();
        }
    }

private:
    // Waits until what `window` shows has loaded, no request runs and its layouts hold still.
    void settle(QWidget &window)
    {
        KeldoraTest::settleWindow(window, m_network);
        EXPECT_TRUE(KeldoraTest::layoutsHoldStill(window)) << window.windowTitle().toStdString();
    }

    WindowSize m_size;
    const KeldoraTest::CountingNetwork &m_network;
};

template <class Output>
qint64 firstId(Output output)
{
    const auto &items = output.ok().body.json().result.items;
    return items.isEmpty() ? 0 : items.first().id;
}

// The demo data with texts longer than any line, as an outside service may send them.
const QStringList longTexts{QStringLiteral("--long-texts-for-tests")};

class LayoutCheck : public ::testing::TestWithParam<WindowSize> {
protected:
    static void SetUpTestSuite() { UI::installAppStyle(); }

    // Before the model, so that it still records what a write that ends as the model goes says.
    KeldoraTest::AlertRecorder alerts;
    KeldoraTest::SignedInModel model{KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::direct, longTexts};
    const KeldoraTest::MotionScope still{false};

    // The main window at the size under test, shown.
    std::unique_ptr<MainView> shownWindow(AppModel &app)
    {
        auto window = std::make_unique<MainView>(app);
        window->resize(GetParam().size);
        window->show();
        return window;
    }
};

TEST_P(LayoutCheck, SectionsDetailsAndSheets)
{
    ASSERT_TRUE(model.signedIn);
    Walk walk(GetParam(), model.parts().network());
    MainView view(*model);
    view.resize(GetParam().size);
    view.show();

    for (const SidebarItem item : allSidebarItems) {
        if (!view.sidebar()->sections()->row(item))
            continue; // not offered to this user
        model->setSection(item);
        walk.checkTabs(view, *view.detail()->rootScreen(), title(item));
    }

    auto projects = model->api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 1}});
    auto contacts = model->api().contactsList(Operations::ContactsList::Input::Body{{.limit = 1}});
    // A contact with mails, for its "Kommunikation".
    auto writing = model->api().contactsList(
        Operations::ContactsList::Input::Body{{.q = QStringLiteral("Anna Keller"), .limit = 1}});
    const qint64 project = firstId(KeldoraTest::await(std::move(projects)));
    const qint64 contact = firstId(KeldoraTest::await(std::move(contacts)));
    const qint64 writer = firstId(KeldoraTest::await(std::move(writing)));
    ASSERT_GT(project, 0);
    ASSERT_GT(contact, 0);
    ASSERT_GT(writer, 0);
    const struct {
        const char *name;
        SidebarItem section;
        Route route;
        bool inspector = false; // the project's "Informationen" beside its page
    } details[] = {
        {"project", SidebarItem::projects, Route::project(project)},
        {"project-informationen", SidebarItem::projects, Route::project(project), true},
        {"contact", SidebarItem::contacts, Route::contact(contact)},
        {"contact-mit-post", SidebarItem::contacts, Route::contact(writer)},
    };
    for (const auto &detail : details) {
        model->setSection(detail.section);
        model->setPath({detail.route});
        QWidget &screen = *view.detail()->currentScreen();
        KeldoraTest::settleWindow(view, model.parts().network());
        if (auto *page = screen.findChild<ProjectDetailContent *>();
            page && page->inspector()->isVisibleTo(page) != detail.inspector)
            page->inspectorButton()->click();
        walk.checkTabs(view, screen, QString::fromLatin1(detail.name));
    }

    // The mail reader with the newest message of the inbox.
    model->setSection(SidebarItem::inbox);
    auto *inbox = qobject_cast<InboxView *>(view.detail()->rootScreen());
    ASSERT_NE(inbox, nullptr);
    MailboxView *mailbox = inbox->mailboxView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mailbox->list()->model()->rowCount() > 0; }, 10'000));
    mailbox->list()->setCurrentIndex(mailbox->list()->model()->index(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mailbox->reader() && mailbox->reader()->isVisible(); }, 10'000));
    walk.check(view, QStringLiteral("postfach-nachricht"));

    // "Neues Projekt" with the contacts it finds.
    model->setSection(SidebarItem::dashboard);
    model->setNewItem(NewItem::project);
    QCoreApplication::processEvents();
    ASSERT_NE(view.createSheet(), nullptr);
    auto *contactField = view.createSheet()->findChild<ContactSearchField *>();
    ASSERT_NE(contactField, nullptr);
    QTest::keyClicks(contactField->queryField(), QStringLiteral("Anna"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !contactField->hitButtons().isEmpty(); }, 10'000));
    walk.check(*view.createSheet(), QStringLiteral("neu-projekt-kontakte"));
    view.createSheet()->reject();
    QCoreApplication::processEvents();

    KeldoraTest::walkNewSheets(view, *model,
                               [&walk](QDialog &sheet, const QString &place) { walk.checkSheet(sheet, place); });
    const QPointer<QDialog> composer = openComposer(*model, ComposeRequest::newMail(), &view);
    ASSERT_TRUE(composer);
    walk.checkSheet(*composer, QStringLiteral("composer"));
    composer->reject();

    model->setShown(AppModel::Overlay::ai, true);
    QCoreApplication::processEvents();
    ASSERT_NE(view.assistantSheet(), nullptr);
    walk.check(*view.assistantSheet(), QStringLiteral("keldo-ai"));
    view.assistantSheet()->reject();
    QCoreApplication::processEvents();

    KeldoraTest::walkSettingsPanes(view, *model,
                                   [&walk](QWidget &settings, const QString &place) { walk.check(settings, place); });
}

// A page that cannot load shows its failure whole, and the support button leaves the page's last
// rows and scroll bars free; the offline pill lies in the strip it keeps free and hides none of the buttons.
TEST_P(LayoutCheck, OfflineFailureAndFloatingChrome)
{
    ASSERT_TRUE(model.signedIn);
    Walk walk(GetParam(), model.parts().network());
    auto projects = model->api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 1}});
    const qint64 project = firstId(KeldoraTest::await(std::move(projects)));
    MainView view(*model);
    view.resize(GetParam().size);
    view.show();
    model->setSection(SidebarItem::projects);
    model->setPath({Route::project(project)});
    KeldoraTest::settleWindow(view, model.parts().network());

    model.server().stop();
    // The window's pill shows the process's connection state.
    KeldoraKit::ConnectivityStatus &shown = KeldoraKit::ConnectivityStatus::shared();
    shown.reportOffline();
    model->setSection(SidebarItem::contacts); // never opened: nothing cached
    walk.check(view, QStringLiteral("offline-kontakte"));
    model->setSection(SidebarItem::projects);
    model->setPath({Route::project(project)});
    walk.check(view, QStringLiteral("offline-projekt"));
    shown.reportOnline();
    model.server().restart();
}

// The statistics dashboard beside the sidebar: its controls, filters, figures and charts whole, the
// page not scrolling sideways, and the labels and values that its charts paint readable.
TEST_P(LayoutCheck, StatisticsDashboard)
{
    ASSERT_TRUE(model.signedIn);
    Walk walk(GetParam(), model.parts().network());
    const std::unique_ptr<MainView> window = shownWindow(*model);
    MainView &view = *window;
    model->setSection(SidebarItem::dashboard);
    auto *dashboard = qobject_cast<DashboardView *>(view.detail()->rootScreen());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->switcher().state().has_value(); }, 10'000));
    qint64 statistics = 0;
    for (const auto &each : dashboard->switcher().state()->dashboards) {
        if (each.name == QStringLiteral("Statistik"))
            statistics = each.id;
    }
    ASSERT_NE(statistics, 0);
    dashboard->switcher().switchTo(statistics);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->findChild<StatisticsView *>() != nullptr; }, 10'000));
    auto *page = dashboard->findChild<DashboardContent *>();
    ASSERT_NE(page, nullptr);
    dashboard->findChild<StatisticsView *>()->filterButton()->click();
    const QList<QChartView *> charts = dashboard->findChildren<QChartView *>();
    EXPECT_GE(charts.size(), 4); // the rings, the bars of the dimension, the months and the two years
    walk.check(view, QStringLiteral("statistik"));
    EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
    // The charts further down, a screen at a time, for the screenshots.
    QScrollBar *down = page->verticalScrollBar();
    for (int screen = 1; down->value() < down->maximum(); ++screen) {
        down->setValue(down->value() + down->pageStep());
        walk.check(view, QStringLiteral("statistik-%1").arg(screen));
    }
}

// The platform's console, which only the platform's super admin is offered.
TEST_P(LayoutCheck, PlatformConsole)
{
    KeldoraTest::SignedInModel platform(QStringLiteral("plattform@keldora.local"),
                                        KeldoraTest::SignedInModel::Connection::direct, longTexts);
    ASSERT_TRUE(platform.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->isSuperAdmin(); }, 10'000));
    Walk walk(GetParam(), platform.parts().network());
    MainView view(*platform);
    view.resize(GetParam().size);
    view.show();
    platform->setSection(SidebarItem::admin);
    walk.checkTabs(view, *view.detail()->rootScreen(), title(SidebarItem::admin));

    // A workspace's detail beside the list.
    auto *console = qobject_cast<AdminView *>(view.detail()->rootScreen());
    ASSERT_NE(console, nullptr);
    console->setTab(AdminView::tabs().constFirst());
    auto *workspaces = qobject_cast<AdminTenantsView *>(console->tabView());
    ASSERT_NE(workspaces, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspaces->table() && workspaces->tenants().rowCount() > 0; }, 10'000));
    workspaces->table()->selectRow(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspaces->detail() != nullptr; }, 10'000));
    walk.check(view, QStringLiteral("plattform-workspace"));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutCheck, ::testing::ValuesIn(windowSizes),
                         [](const ::testing::TestParamInfo<WindowSize> &info) {
                             return std::string(info.param.size.width() == 1280 ? "Default" : "Small");
                         });

} // namespace
