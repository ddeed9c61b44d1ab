// The screens in the window: only the super admin finds the platform's console in the sidebar and the
// window, and a banner made in the console reaches a studio's banner strip and runs nothing; one reload
// reads the task board once, in sight and behind a page pushed over it; and the assistant opened from the
// top bar, with an answer's sources, an action card that makes a task and the summary and writing tabs
// over the window, at two sizes.
#include "../Screens/AdminConsoleFixture.h"
#include "../Screens/AssistantFixture.h"
#include "../Screens/TaskBoardSupport.h"
#include "Support/Printers.h"

#include "Shell/ChromeViews/BannerStripModel.h"
#include "Shell/DetailColumn.h"
#include "Shell/Destinations.h"
#include "Shell/MainView.h"
#include "Shell/Sidebar/SidebarEntries.h"
#include "Shell/TopBar/KeldoAIButton.h"
#include "Shell/TopBar/TopBar.h"
#include "Screens/Admin/AdminBannersView.h"
#include "Screens/Admin/BannerSheet.h"
#include "Screens/Assistant/AIActionCards.h"
#include "Screens/Assistant/AIAnswerViews.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AISummaryPanel.h"
#include "Screens/Assistant/AIWritePanel.h"
#include "Screens/Assistant/AskPanel.h"
#include "Screens/Assistant/KeldoAIView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Screens/Tasks/TasksView.h"
#include "UI/Loadable.h"
#include "UI/RichTextEdit.h"
#include "UI/RichTextField.h"

#include "KeldoraKit/TokenStore.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Admin.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

using namespace Keldora;
using KeldoraKit::KeldoAI::StreamState;
using KeldoraTest::AssistantScreen;
using KeldoraTest::await;
using KeldoraTest::runCard;
using KeldoraTest::settled;
using KeldoraTest::showsTask;
using KeldoraTest::SignedInModel;
using KeldoraTest::StandInServer;
using namespace KeldoraTest::AdminConsole;

namespace {

TEST(AdminScreen, OnlyTheSuperAdminHasTheConsole)
{
    SignedInModel studio;
    ASSERT_TRUE(studio.signedIn);
    EXPECT_FALSE(studio->isSuperAdmin());
    for (const SidebarGroup &group : sidebarGroups(studio->canManageTeam(), studio->isSuperAdmin())) {
        // An entry is a variant, so its kind is asked first: std::get throws on an entry that
        // holds another kind.
        for (const SidebarEntry &entry : group.entries)
            EXPECT_FALSE(std::holds_alternative<SidebarItem>(entry)
                         && std::get<SidebarItem>(entry) == SidebarItem::admin);
    }
    // Asks for the section directly, as if something other than the sidebar had led there; a
    // missing row alone would not keep the console closed.
    const std::unique_ptr<QWidget> screen(sectionScreen(SidebarItem::admin, *studio, nullptr));
    EXPECT_EQ(qobject_cast<AdminView *>(screen.get()), nullptr);
    // The studio's admin is refused by the server as well.
    EXPECT_THROW(await(studio->api().adminTenants(Operations::AdminTenants::Input{})), std::exception);

    // The super admin finds "Plattform" in the sidebar and the console in the window.
    const KeldoraTest::MotionScope still(false);
    SignedInModel platform(platformAdmin);
    ASSERT_TRUE(platform.signedIn);
    EXPECT_TRUE(platform->isSuperAdmin());
    const QList<SidebarGroup> groups = sidebarGroups(platform->canManageTeam(), platform->isSuperAdmin());
    // The console's entry is looked for in the last group, so a group added after it breaks this
    // check.
    EXPECT_TRUE(groups.constLast().entries.contains(SidebarEntry(SidebarItem::admin)));
    MainView window(*platform);
    window.resize(1280, 800);
    window.show();
    platform->setSection(SidebarItem::admin);
    // The section is set on the model, not on the window, and the detail column has followed by
    // the time setSection returns: nothing waits here.
    auto *console = qobject_cast<AdminView *>(window.detail()->rootScreen());
    ASSERT_NE(console, nullptr);
    AdminTenantsView *list = tenantsOf(*console);
    // The null check stands first, so a missing tenants view fails the assertion and is not
    // dereferenced.
    ASSERT_TRUE(list && shown(list->loader()));
    ASSERT_TRUE(openWorkspace(*list, QStringLiteral("Studio Lichtblick")));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(window, QStringLiteral("admin-window-1280x800")));
    window.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(window, QStringLiteral("admin-window-1024x700")));
}

TEST(AdminScreen, ABannerReachesTheStudiosAndRunsNothing)
{
    Console fixture(QStringLiteral("Hinweise"));
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    auto *banners = qobject_cast<AdminBannersView *>(console.tabView());
    ASSERT_TRUE(banners && shown(banners->loader()));
    // The list has one switch for each banner, so later counts build on this one: with 3 at the
    // start, the saved banner makes 4 and the one with the script 5.
    const qsizetype before = banners->switches().size();

    // Switching a banner off: the switch shows the server's state once the list is back.
    QCheckBox *first = banners->switches().constFirst();
    // Kept as a value, because the list is loaded again after the click and may replace its
    // switches. The wait below therefore asks for the first switch anew on each try and checks for
    // an empty list before it does.
    const bool wasOn = first->isChecked();
    EXPECT_EQ(first->toolTip(), wasOn ? QStringLiteral("Deaktivieren") : QStringLiteral("Aktivieren"));
    first->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !banners->switches().isEmpty() && banners->switches().constFirst()->isChecked() != wasOn; },
        10'000));

    BannerSheet *sheet = nullptr;
    // Connected before the click, since the sheet is expected right after it without a wait. The
    // lambda writes to the local `sheet`, so the signal has to come while this test runs.
    QObject::connect(banners, &AdminBannersView::sheetOpened,
                     [&](QDialog *opened) { sheet = qobject_cast<BannerSheet *>(opened); });
    banners->createButton()->click();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->draft().title(), u"Neuer Hinweis");
    // The preset title is not enough to save; canSave turns true only after the text and the
    // variant below.
    EXPECT_FALSE(sheet->canSave());
    sheet->textField()->textEdit()->setFocus();
    QTest::keyClicks(sheet->textField()->textEdit(), QStringLiteral("Neue Funktion: Fragebogen"));
    // Setting the index from code does not emit activated, which a combo box sends only for a
    // user's choice. The test emits it itself, and index 2 then puts "success" into the draft.
    sheet->variantPicker()->setCurrentIndex(2);
    Q_EMIT sheet->variantPicker()->activated(2);
    EXPECT_EQ(sheet->draft().variant, u"success");
    ASSERT_TRUE(sheet->canSave());
    sheet->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return banners->switches().size() == before + 1; }, 10'000));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-banners-1280x800")));

    // A studio user of the same server sees it in the banner strip.
    KeldoraTest::ModelParts studioParts;
    // Both auth clients below share this store: the first signs in and leaves its tokens there,
    // and the second gives the model that session to start from. The model is therefore signed in
    // only after a wait.
    auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
    const QUrl apiBase = model.server().apiBase();
    await(studioParts.authClient(apiBase, tokens)->login(StandInServer::demoAdmin, StandInServer::demoPassword));
    const auto studio = studioParts.model(apiBase, studioParts.authClient(apiBase, tokens));
    ASSERT_TRUE(QTest::qWaitFor([&] { return studio->status() == AppModel::Status::signedIn; }, 10'000));
    BannerStripModel strip(*studio);
    // The strip may hold other banners too, and the text arrives as HTML, so one banner that
    // contains the typed words is enough.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &shownBanners = strip.banners();
            return std::any_of(shownBanners.begin(), shownBanners.end(),
                               [](const auto &b) { return b.html.contains(u"Neue Funktion: Fragebogen"); });
        },
        10'000));

    // A banner's HTML runs no script and loads nothing, neither in the list nor in the editor.
    Operations::AdminSaveBanner::Input hostile;
    // Saved through the API and not through the sheet, so the editor has no chance to drop the
    // script or the image before the server gets them.
    hostile.body.payload = {
        .html = QStringLiteral("<p>Hallo</p><script>alert(1)</script><img src=\"http://127.0.0.1:9/x.png\">"),
        .variant = QStringLiteral("info"),
        .audience = QStringLiteral("all")};
    await(model->api().adminSaveBanner(std::move(hostile))).ok();
    // The list took no part in this write, so the model is told to reload before the second new
    // banner is counted.
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return banners->switches().size() == before + 2; }, 10'000));
    // A plain text label prints tags as characters and never interprets them, so its format is the
    // thing to check. Hidden labels are left out, and a failure prints the label's text.
    for (QLabel *label : banners->findChildren<QLabel *>()) {
        if (label->isVisibleTo(banners)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    UI::RichTextField editor;
    editor.setHtml(QStringLiteral("<p>Hallo</p><script>alert(1)</script><img src=\"http://127.0.0.1:9/x.png\">"));
    const QTextDocument *document = editor.textEdit()->document();
    // The script's source must not survive even as visible text, and the HTML written back must
    // hold no image element that could be fetched.
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Hallo"));
    EXPECT_FALSE(document->toHtml().contains(u"<img"));
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

// The main window with the assistant's sheet over it, as the user sees them together.
bool saveWithSheet(QWidget &main, QWidget &sheet, const QString &name)
{
    (void)KeldoraTest::layoutsHoldStill(main);
    (void)KeldoraTest::layoutsHoldStill(sheet);
    // Window and sheet are grabbed one by one and painted together: the window, a black layer at
    // alpha 60 of 255 over it, then the sheet 20 pixels from the top and centred. A sheet 800 wide
    // over a window 1280 wide starts at x = 240.
    QPixmap picture = main.grab();
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 60));
    painter.drawPixmap((main.width() - sheet.width()) / 2, 20, sheet.grab());
    // Ends the painting before the save; the painter would otherwise stay active on the picture
    // until the function returns.
    painter.end();
    const QDir folder(QCoreApplication::applicationDirPath());
    // mkpath also succeeds when the folder exists. The result callers check is that of save, which
    // is false when the file can't be written.
    folder.mkpath(QStringLiteral("screenshots"));
    return picture.save(folder.filePath(QStringLiteral("screenshots/%1.png").arg(name)));
}

TEST_F(AssistantScreen, FromTheToolbarToAProjectAndATask)
{
    ASSERT_TRUE(model.signedIn);
    // Each size gets a new window over the same model, so what the first round did is still there
    // in the second. The section is therefore set back to the dashboard before the window is
    // built.
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        model->setSection(SidebarItem::dashboard);
        MainView main(*model);
        main.resize(size);
        main.show();
        main.topBar()->assistantButton()->click();
        auto *view = qobject_cast<KeldoAIView *>(main.assistantSheet());
        ASSERT_NE(view, nullptr);
        EXPECT_LE(view->height(), size.height());
        auto *ask = qobject_cast<AskPanel *>(view->panel());
        ASSERT_NE(ask, nullptr);
        ask->ask(QStringLiteral("Welche Anfragen habe ich noch nicht beantwortet?"));
        // A question adds two turns, and the answer is the second of them: with 2 turns the answer
        // is at index 1, with 4 the next one is at index 3. The indexes below rest on this.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->session().turns().size() == 2; }, 15'000));
        EXPECT_TRUE(saveWithSheet(main, *view, QStringLiteral("assistant-ask") + suffix));

        // The size suffix makes this request differ between the two rounds.
        ask->ask(QStringLiteral("Erinnere mich übermorgen daran, die Alben zu bestellen") + suffix);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->session().turns().size() == 4; }, 15'000));
        auto *cards = ask->turnView(view->session().turns().at(3).id)->findChild<AIActionCards *>();
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(saveWithSheet(main, *view, QStringLiteral("assistant-action") + suffix));
        runCard(*cards, 0);
        // The run has to be done before the test moves on, because the task it makes is looked for
        // on the board below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cards->runs().state(0).status == ActionRuns::Status::done; }, 10'000));

        // A copy, because it is still needed after the chip has closed the sheet.
        const auto sources = view->session().turns().at(1).sources;
        ASSERT_FALSE(sources.isEmpty());
        ask->turnView(view->session().turns().at(1).id)->findChild<SourceChips *>()->chips().first()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 5'000));
        // The project's id is the last part of the source's link: one that ends in "/42" gives
        // "42" and so Route::project(42).
        EXPECT_EQ(model->path().last(), Route::project(sources.first().href.section(u'/', -1).toLongLong()));
        EXPECT_FALSE(model->isShown(AppModel::Overlay::ai));

        model->setSection(SidebarItem::tasks);
        TasksView *tasks = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Looked up on each try, because the view need not exist at the first one. Only
                // shown content means that the board's lines can be read.
                tasks = main.findChild<TasksView *>();
                return tasks && tasks->loader()->showing() == UI::LoadableBase::Showing::content;
            },
            10'000));
        const auto &lines = tasks->tasks().board().lines;
        // Only the start of the title is compared, so whatever the request adds after it does not
        // matter.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto &line) {
            return line.title.startsWith(QStringLiteral("Alben bestellen"));
        }));

        // The other two tabs as they look over the window.
        main.topBar()->assistantButton()->click();
        // The chip closed the first sheet, so the button opens the assistant again, and the test
        // asks for the sheet anew and leaves `view` alone.
        auto *again = qobject_cast<KeldoAIView *>(main.assistantSheet());
        ASSERT_NE(again, nullptr);
        // The target is set by hand to the project of the first source, with the id cut from its
        // link as above. It is set before the tab changes, so the summary is asked for with a
        // target in place.
        again->session().setTarget(KeldoraKit::KeldoAI::Target{
            "project", sources.first().href.section(u'/', -1).toLongLong(), sources.first().label});
        again->setTab(KeldoAIView::Tab::summary);
        auto *summary = qobject_cast<AISummaryPanel *>(again->panel());
        summary->summaryButton()->click();
        ASSERT_TRUE(settled(summary->stream()));
        EXPECT_TRUE(saveWithSheet(main, *again, QStringLiteral("assistant-summary") + suffix));
        again->setTab(KeldoAIView::Tab::write);
        auto *write = qobject_cast<AIWritePanel *>(again->panel());
        write->instructionsField()->setPlainText(QStringLiteral("Galerie ist online, danke fürs Shooting"));
        write->modeChips().at(1)->click();
        write->composeButton()->click();
        ASSERT_TRUE(settled(write->stream()));
        EXPECT_EQ(write->stream().state().status(), StreamState::Status::done);
        EXPECT_TRUE(saveWithSheet(main, *again, QStringLiteral("assistant-write") + suffix));
        // Closes the sheet while its window still exists; the window goes at the end of this
        // round.
        again->reject();
    }
}

} // namespace

// One reload sends the board's read once: in sight at once, and behind a page pushed over it (an
// invoice) not until it shows again, then once.
TEST(TasksScreen, OneReloadSendsTheBoardsReadOnceAlsoBehindAPage)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    model->setSection(SidebarItem::tasks);
    MainView main(*model);
    main.resize(1280, 800);
    main.show();
    TasksView *board = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            board = main.findChild<TasksView *>();
            return board && board->loader()->showing() == UI::LoadableBase::Showing::content;
        },
        10'000));
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    const QString read = QStringLiteral("tasks.board");
    // Start-up may read the board more than once, so the count is taken only when nothing is under
    // way. The checks below compare with this count and not with a fixed number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    int reads = network.sent(read);

    model->reloadEverything();
    // Waits for a quiet network and not just for one answer, so that a second read would be
    // counted too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    EXPECT_EQ(network.sent(read), reads + 1) << "a reload in sight";
    reads = network.sent(read);

    model->push(Route::invoice(1));
    // The network is idle before the page has asked for anything, so idle alone would end the wait
    // too early. A sent invoice read shows that the page is really there.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return network.sent(QStringLiteral("invoices.get")) > 0 && network.idle(); }, 10'000));
    ASSERT_FALSE(board->isVisible());
    // The task is made through the API and not on the board, so the board can show it only after a
    // read of its own.
    auto creating = model->api().tasksCreate(
        Operations::TasksCreate::Input::Body{{.title = QStringLiteral("Hinter der Rechnung")}});
    KeldoraTest::await(std::move(creating)).ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    // The board exists but is out of sight, so neither the write nor the reload may send its read
    // yet.
    EXPECT_EQ(network.sent(read), reads) << "a write and a reload behind the invoice";

    // An empty path takes the invoice away and brings the board back into sight.
    model->setPath({});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return showsTask(board->tasks(), QStringLiteral("Hinter der Rechnung")); }, 10'000));
    // The new task shows that the held back read was answered; waiting for idle as well gives a
    // second one time to show up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    // One read makes up for both the write and the reload: if 5 had been sent before, 6 is right
    // and 7 is one too many.
    EXPECT_EQ(network.sent(read), reads + 1) << "back in sight";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}
