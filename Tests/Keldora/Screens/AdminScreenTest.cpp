// The platform's console against the stand-in server, signed in as its super admin: the workspace
// list with its detail and every change a workspace can undergo, the banners reaching a studio's
// banner strip, the deletion requests and the logs; and the console's absence for everyone else.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"
#include "Support/Printers.h"

#include "Shell/ChromeViews/BannerStripModel.h"
#include "Shell/DetailColumn.h"
#include "Shell/Destinations.h"
#include "Shell/MainView.h"
#include "Shell/Sidebar/SidebarEntries.h"
#include "Screens/Admin/AdminBannersView.h"
#include "Screens/Admin/AdminDeletionRequestsView.h"
#include "Screens/Admin/AdminLogsView.h"
#include "Screens/Admin/AdminTenantDetailView.h"
#include "Screens/Admin/AdminTenantsView.h"
#include "Screens/Admin/AdminView.h"
#include "Screens/Admin/BannerSheet.h"
#include "Screens/Admin/FigureTile.h"
#include "Screens/Admin/SegmentedPicker.h"
#include "Screens/Admin/TenantTableModel.h"
#include "UI/Card.h"
#include "UI/Desktop.h"
#include "UI/Loadable.h"
#include "UI/Prompts.h"
#include "UI/RichTextEdit.h"
#include "UI/RichTextField.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Admin.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::await;
using KeldoraTest::SignedInModel;
using KeldoraTest::StandInServer;

namespace {

const QString platformAdmin = QStringLiteral("plattform@keldora.local");
const QString otherWorkspaceOwner = QStringLiteral("lena@lichtblick-hochzeiten.de");

bool shown(UI::LoadableBase *loader)
{
    return QTest::qWaitFor([&] { return loader && loader->showing() == UI::LoadableBase::Showing::content; }, 10'000);
}

// Answers the text prompts in order; none left means cancelled.
class PromptAnswers {
public:
    explicit PromptAnswers(QList<std::optional<QString>> answers) : m_answers(std::move(answers))
    {
        UI::Prompts::install([this](const UI::Prompts::Question &question) -> std::optional<QString> {
            asked.append(question.title);
            return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        });
    }
    ~PromptAnswers() { UI::Prompts::install({}); }
    PromptAnswers(const PromptAnswers &) = delete;
    PromptAnswers &operator=(const PromptAnswers &) = delete;

    QStringList asked;

private:
    QList<std::optional<QString>> m_answers;
};

// Answers the destructive confirmations in order.
class ConfirmAnswers {
public:
    explicit ConfirmAnswers(QList<bool> answers) : m_answers(std::move(answers))
    {
        UI::Alerts::installConfirm([this](const QString &message, const QString &, const QString &) {
            asked.append(message);
            return !m_answers.isEmpty() && m_answers.takeFirst();
        });
    }
    ~ConfirmAnswers() { UI::Alerts::installConfirm({}); }
    ConfirmAnswers(const ConfirmAnswers &) = delete;
    ConfirmAnswers &operator=(const ConfirmAnswers &) = delete;

    QStringList asked;

private:
    QList<bool> m_answers;
};

// The recipients of the outbox's mails, oldest first.
QStringList outboxRecipients(const StandInServer &server)
{
    KeldoraServer::Database database(server.databasePath());
    auto rows = database.prepare("SELECT recipient FROM outbox ORDER BY id");
    QStringList recipients;
    while (rows.step())
        recipients.append(rows.text(0));
    return recipients;
}

// Whether `email` can sign in with the demo password; the refusal's status otherwise.
qint64 signInStatus(SignedInModel &model, const QString &email)
{
    auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
    try {
        await(model.parts().authClient(model.server().apiBase(), tokens)->login(email, StandInServer::demoPassword));
        return 200;
    } catch (const KeldoraKit::APIError &error) {
        return error.status();
    }
}

AdminTenantsView *tenantsOf(AdminView &console)
{
    return qobject_cast<AdminTenantsView *>(console.tabView());
}

// Selects the row of the workspace named `name` and waits for its detail.
AdminTenantDetailView *openWorkspace(AdminTenantsView &list, const QString &name)
{
    const QList<TenantList::AdminTenant> &rows = list.tenants().rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto &t) { return t.companyName == name; });
    if (found == rows.end())
        return nullptr;
    list.table()->selectRow(list.tenants().rowOf(found->id));
    AdminTenantDetailView *detail = list.detail();
    return detail && shown(detail->loader()) ? detail : nullptr;
}

// Waits until the list holds a workspace named `name` (or none, when `present` is false).
bool listed(AdminTenantsView &list, const QString &name, bool present = true)
{
    return QTest::qWaitFor(
        [&] {
            const auto &all = list.tenants().tenants();
            return present == std::any_of(all.begin(), all.end(), [&](const auto &t) { return t.companyName == name; });
        },
        10'000);
}

// The console of the platform's super admin, on a server of its own, at 1280 × 800 on `tab`.
struct Console {
    explicit Console(const QString &tab = AdminView::tabs().constFirst())
        : view(*model)
    {
        view.resize(1280, 800);
        view.show();
        view.setTab(tab);
    }

    KeldoraTest::MotionScope still{false};
    SignedInModel model{platformAdmin};
    KeldoraTest::AlertRecorder alerts;
    AdminView view;
};

TEST(AdminScreen, OnlyTheSuperAdminHasTheConsole)
{
    SignedInModel studio;
    ASSERT_TRUE(studio.signedIn);
    EXPECT_FALSE(studio->isSuperAdmin());
    for (const SidebarGroup &group : sidebarGroups(studio->canManageTeam(), studio->isSuperAdmin())) {
        for (const SidebarEntry &entry : group.entries)
            EXPECT_FALSE(std::holds_alternative<SidebarItem>(entry) && std::get<SidebarItem>(entry) == SidebarItem::admin);
    }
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
    EXPECT_TRUE(groups.constLast().entries.contains(SidebarEntry(SidebarItem::admin)));
    MainView window(*platform);
    window.resize(1280, 800);
    window.show();
    platform->setSection(SidebarItem::admin);
    auto *console = qobject_cast<AdminView *>(window.detail()->rootScreen());
    ASSERT_NE(console, nullptr);
    AdminTenantsView *list = tenantsOf(*console);
    ASSERT_TRUE(list && shown(list->loader()));
    ASSERT_TRUE(openWorkspace(*list, QStringLiteral("Studio Lichtblick")));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(window, QStringLiteral("admin-window-1280x800")));
    window.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(window, QStringLiteral("admin-window-1024x700")));
}

TEST(AdminScreen, WorkspacesWithTheirDetailAndChanges)
{
    Console fixture;
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    EXPECT_EQ(console.tab(), u"Workspaces");
    AdminTenantsView *list = tenantsOf(console);
    ASSERT_TRUE(list);
    ASSERT_TRUE(shown(list->loader()));
    EXPECT_EQ(list->detail(), nullptr) << "nothing is focused at first";

    // The figures are the server's.
    const auto stats = await(model->api().adminStats(Operations::AdminStats::Input{})).ok().body.json().result;
    ASSERT_EQ(list->figureTiles().size(), 2);
    EXPECT_EQ(qobject_cast<FigureTile *>(list->figureTiles().at(0))->valueLabel()->text(), QString::number(stats.tenantCount));
    EXPECT_EQ(qobject_cast<FigureTile *>(list->figureTiles().at(1))->valueLabel()->text(), QString::number(stats.newThisMonth));
    const qsizetype all = list->tenants().tenants().size();
    EXPECT_EQ(all, stats.tenantCount);
    EXPECT_EQ(list->countLabel()->text(), QStringLiteral("%1 von %1").arg(all));

    // Search and filter narrow the table; the reset brings everything back.
    list->searchField()->setText(QStringLiteral("LICHTBLICK"));
    EXPECT_EQ(list->tenants().rows().size(), 2); // the studio and its owner's second workspace
    EXPECT_TRUE(list->resetButton()->isVisibleTo(list));
    list->statusPicker()->setCurrentIndex(list->statusPicker()->findData(QStringLiteral("gesperrt")));
    EXPECT_TRUE(list->tenants().rows().isEmpty());
    list->resetButton()->click();
    EXPECT_EQ(list->tenants().rows().size(), all);
    EXPECT_FALSE(list->resetButton()->isVisibleTo(list));

    // The studio's detail: its users, its sign-ins and its log.
    AdminTenantDetailView *detail = openWorkspace(*list, QStringLiteral("Studio Lichtblick"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(console.focusTenant(), detail->tenant().id);
    EXPECT_GE(detail->resetButtons().size(), 3);
    const QStringList titles = [&] {
        QStringList texts;
        for (const UI::Card *card : detail->findChildren<UI::Card *>())
            texts.append(card->titleLabel()->text());
        return texts;
    }();
    EXPECT_TRUE(titles.contains(QStringLiteral("Login-Historie")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Protokoll dieses Workspaces")));
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QString &t) { return t.startsWith(u"Zugänge ("); }));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-workspaces-1280x800")));
    console.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-workspaces-1024x700")));

    // The support session opens the stand-in's one-time hand-off address in the browser.
    QList<QUrl> opened;
    UI::Desktop::install([&](const QUrl &url) { opened.append(url); return true; });
    detail->openSupportSession();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    UI::Desktop::install({});
    EXPECT_EQ(opened.constFirst().path(), QStringLiteral("/web/uebergabe"));
    EXPECT_EQ(opened.constFirst().host(), model.server().server().host());

    // A reset mail: the button waits for its request, and the mail is in the outbox.
    const qsizetype mailsBefore = outboxRecipients(model.server()).size();
    const QPointer<QPushButton> reset = detail->resetButtons().constFirst();
    reset->click();
    EXPECT_FALSE(reset->isEnabled()) << "a second click sends nothing while the first runs";
    reset->click();
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("admin.sendPasswordReset")), 1);
    // The server writes the mail before it answers, and the answer enables the button again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reset || reset->isEnabled(); }, 10'000));
    const QStringList mails = outboxRecipients(model.server());
    EXPECT_EQ(mails.size(), mailsBefore + 1);
    EXPECT_TRUE(mails.constLast().endsWith(u"@studio-lichtblick.de")) << mails.constLast().toStdString();

    // Create a workspace; cancelling any prompt sends nothing.
    {
        PromptAnswers cancelled({QStringLiteral("Probe Studio"), std::nullopt});
        list->create();
    }
    {
        PromptAnswers answers({QStringLiteral("Probe Studio"), QStringLiteral("Ina Probe"), QStringLiteral("ina@probe.example")});
        list->create();
        EXPECT_EQ(answers.asked, (QStringList{QStringLiteral("Name des Workspaces"), QStringLiteral("Name der Inhaberin / des Inhabers"),
                                              QStringLiteral("E-Mail der Inhaberin / des Inhabers")}));
    }
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Studio")));
    EXPECT_EQ(list->tenants().tenants().size(), all + 1);

    // Rename it, keeping its short name.
    detail = openWorkspace(*list, QStringLiteral("Probe Studio"));
    ASSERT_TRUE(detail);
    const QString slug = detail->tenant().slug;
    {
        PromptAnswers answers({QStringLiteral("Probe Atelier"), std::nullopt});
        detail->rename();
    }
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Atelier")));
    const auto renamed = *list->tenants().tenant(*console.focusTenant());
    EXPECT_EQ(renamed.slug, slug);

    // A reload may replace the detail while its prompt waits: the rename still goes to the workspace
    // it asked about, and nothing of the replaced detail is read afterwards.
    {
        const QPointer<AdminTenantDetailView> asking = list->detail();
        ASSERT_TRUE(asking && shown(asking->loader()));
        int questions = 0;
        UI::Prompts::install([&](const UI::Prompts::Question &) -> std::optional<QString> {
            if (questions++ > 0)
                return std::nullopt;
            delete asking.data();
            return QStringLiteral("Probe Werkstatt");
        });
        asking->rename();
        UI::Prompts::install({});
    }
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Werkstatt")));
    EXPECT_EQ(list->tenants().tenant(*console.focusTenant())->slug, slug);

    // Delete it: the second question declined sends nothing, both confirmed delete it.
    detail = openWorkspace(*list, QStringLiteral("Probe Werkstatt"));
    ASSERT_TRUE(detail && shown(detail->loader()));
    {
        ConfirmAnswers answers({true, false});
        detail->remove();
        EXPECT_EQ(answers.asked, (QStringList{QStringLiteral("„Probe Werkstatt“ endgültig löschen?"), QStringLiteral("Wirklich löschen?")}));
    }
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("admin.deleteTenant")), 0);
    {
        ConfirmAnswers answers({true, true});
        detail->remove();
    }
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("admin.deleteTenant")), 1);
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Werkstatt"), false));
    EXPECT_EQ(list->detail(), nullptr) << "the placeholder takes the deleted workspace's place";
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

TEST(AdminScreen, ABlockedWorkspacesOwnerIsRefusedAtSignIn)
{
    Console fixture;
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    AdminTenantsView *list = tenantsOf(console);
    ASSERT_TRUE(list && shown(list->loader()));
    EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 200);

    AdminTenantDetailView *detail = openWorkspace(*list, QStringLiteral("Lichtblick Hochzeiten"));
    ASSERT_TRUE(detail);
    const qint64 id = detail->tenant().id;
    const auto statusOf = [&] { return list->tenants().tenant(id) ? list->tenants().tenant(id)->status : QString(); };
    QComboBox *picker = detail->statusPicker();
    detail->changeStatus(QStringLiteral("gesperrt"));
    EXPECT_FALSE(picker->isEnabled()) << "no second choice while the first is on its way";
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusOf() == u"gesperrt"; }, 10'000));
    EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 403);

    detail = list->detail();
    ASSERT_TRUE(detail && shown(detail->loader()));
    EXPECT_EQ(detail->statusPicker()->currentData().toString(), QStringLiteral("gesperrt"));
    detail->changeStatus(QStringLiteral("aktiv"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusOf() == u"aktiv"; }, 10'000));
    EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 200);
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();

    // The operator's own workspace cannot be blocked: the refusal shows, and the picker shows the
    // stored status again.
    detail = openWorkspace(*list, QStringLiteral("Keldora Plattform"));
    ASSERT_TRUE(detail);
    picker = detail->statusPicker();
    picker->setCurrentIndex(picker->findData(QStringLiteral("gesperrt")));
    detail->changeStatus(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(fixture.alerts.shown.constFirst().startsWith(u"Nicht möglich"));
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("aktiv"));
}

TEST(AdminScreen, ABannerReachesTheStudiosAndRunsNothing)
{
    Console fixture(QStringLiteral("Hinweise"));
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    auto *banners = qobject_cast<AdminBannersView *>(console.tabView());
    ASSERT_TRUE(banners && shown(banners->loader()));
    const qsizetype before = banners->switches().size();

    // Switching a banner off: the switch shows the server's state once the list is back.
    QCheckBox *first = banners->switches().constFirst();
    const bool wasOn = first->isChecked();
    EXPECT_EQ(first->toolTip(), wasOn ? QStringLiteral("Deaktivieren") : QStringLiteral("Aktivieren"));
    first->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !banners->switches().isEmpty() && banners->switches().constFirst()->isChecked() != wasOn; }, 10'000));

    BannerSheet *sheet = nullptr;
    QObject::connect(banners, &AdminBannersView::sheetOpened, [&](QDialog *opened) { sheet = qobject_cast<BannerSheet *>(opened); });
    banners->createButton()->click();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->draft().title(), u"Neuer Hinweis");
    EXPECT_FALSE(sheet->canSave());
    sheet->textField()->textEdit()->setFocus();
    QTest::keyClicks(sheet->textField()->textEdit(), QStringLiteral("Neue Funktion: Fragebogen"));
    sheet->variantPicker()->setCurrentIndex(2);
    Q_EMIT sheet->variantPicker()->activated(2);
    EXPECT_EQ(sheet->draft().variant, u"success");
    ASSERT_TRUE(sheet->canSave());
    sheet->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return banners->switches().size() == before + 1; }, 10'000));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-banners-1280x800")));

    // A studio user of the same server sees it in the banner strip.
    KeldoraTest::ModelParts studioParts;
    auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
    const QUrl apiBase = model.server().apiBase();
    await(studioParts.authClient(apiBase, tokens)->login(StandInServer::demoAdmin, StandInServer::demoPassword));
    const auto studio = studioParts.model(apiBase, studioParts.authClient(apiBase, tokens));
    ASSERT_TRUE(QTest::qWaitFor([&] { return studio->status() == AppModel::Status::signedIn; }, 10'000));
    BannerStripModel strip(*studio);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &shownBanners = strip.banners();
            return std::any_of(shownBanners.begin(), shownBanners.end(),
                               [](const auto &b) { return b.html.contains(u"Neue Funktion: Fragebogen"); });
        },
        10'000));

    // A banner's HTML runs no script and loads nothing, neither in the list nor in the editor.
    Operations::AdminSaveBanner::Input hostile;
    hostile.body.payload = {.html = QStringLiteral("<p>Hallo</p><script>alert(1)</script><img src=\"http://127.0.0.1:9/x.png\">"),
                            .variant = QStringLiteral("info"), .audience = QStringLiteral("all")};
    await(model->api().adminSaveBanner(std::move(hostile))).ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return banners->switches().size() == before + 2; }, 10'000));
    for (QLabel *label : banners->findChildren<QLabel *>()) {
        if (label->isVisibleTo(banners)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    UI::RichTextField editor;
    editor.setHtml(QStringLiteral("<p>Hallo</p><script>alert(1)</script><img src=\"http://127.0.0.1:9/x.png\">"));
    const QTextDocument *document = editor.textEdit()->document();
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Hallo"));
    EXPECT_FALSE(document->toHtml().contains(u"<img"));
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

TEST(AdminScreen, DeletionRequestsAndLogs)
{
    Console fixture(QStringLiteral("Löschanträge"));
    ASSERT_TRUE(fixture.model.signedIn);
    AdminView &console = fixture.view;
    auto *requests = qobject_cast<AdminDeletionRequestsView *>(console.tabView());
    ASSERT_TRUE(requests && shown(requests->loader()));
    const QString header = requests->section()->titleLabel()->text();
    ASSERT_TRUE(header.startsWith(u"Löschanträge (")) << header.toStdString();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-deletion-requests-1280x800")));

    // Marking done: the button waits for its request, then the list shows one open request fewer.
    const auto openButtons = [&] {
        QList<QPushButton *> buttons;
        for (QPushButton *button : requests->findChildren<QPushButton *>()) {
            if (button->text() == u"Als erledigt markieren" && button->isVisible())
                buttons.append(button);
        }
        return buttons;
    };
    const qsizetype open = openButtons().size();
    ASSERT_GT(open, 0);
    QPushButton *done = openButtons().constFirst();
    done->click();
    EXPECT_FALSE(done->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openButtons().size() == open - 1; }, 10'000));

    // "Workspace öffnen" shows the workspace in the list with its detail.
    QPushButton *openWorkspace = nullptr;
    for (QPushButton *button : requests->findChildren<QPushButton *>()) {
        if (button->text() == u"Workspace öffnen" && button->isVisible())
            openWorkspace = button;
    }
    ASSERT_TRUE(openWorkspace);
    openWorkspace->click();
    EXPECT_EQ(console.tab(), u"Workspaces");
    ASSERT_TRUE(console.focusTenant());
    AdminTenantsView *list = tenantsOf(console);
    ASSERT_TRUE(list && shown(list->loader()));
    if (list->tenants().tenant(*console.focusTenant())) {
        ASSERT_TRUE(list->detail());
        EXPECT_EQ(list->detail()->tenant().id, *console.focusTenant());
        EXPECT_EQ(list->table()->selectionModel()->selectedRows().size(), 1);
    } else {
        EXPECT_EQ(list->detail(), nullptr); // a workspace deleted meanwhile
    }

    // The logs: errors first, newest first, then the sign-ins.
    console.setTab(QStringLiteral("Protokolle"));
    auto *logs = qobject_cast<AdminLogsView *>(console.tabView());
    ASSERT_TRUE(logs && shown(logs->loader()));
    EXPECT_EQ(logs->kind(), u"errors");
    ASSERT_TRUE(logs->table());
    EXPECT_GE(logs->table()->model()->rowCount(), 3);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-logs-1280x800")));
    console.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-logs-1024x700")));
    logs->kindPicker()->buttons().at(2)->click();
    EXPECT_EQ(logs->kind(), u"logins");
    ASSERT_TRUE(shown(logs->loader()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logs->table() && logs->table()->model()->rowCount() > 0; }, 10'000));
    EXPECT_EQ(logs->table()->model()->index(0, 2).data().toString(), QStringLiteral("Anmeldung"));
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

} // namespace
