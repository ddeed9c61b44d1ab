// The notification bell against the stand-in server: loading and polling, the popover, marking all
// read, leading to an entry, a plan invoice that could not be numbered, and the launcher count (cleared
// on sign-out).
#include "Keldora/ApplicationModel/SignedInModel.h"
#include "Support/Printers.h"

#include "Shell/TopBar/DockBadge.h"
#include "Shell/TopBar/NotificationBell.h"
#include "Shell/TopBar/NotificationBellModel.h"
#include "Shell/TopBar/NotificationPopover.h"
#include "UI/Alerts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace std::chrono_literals;
using KeldoraTest::await;
using KeldoraTest::SignedInModel;
using Kind = NotificationRules::Item::KindPayload;

namespace {

class RecordingBadge final : public DockBadge {
public:
    void show(std::optional<qint64> count) override { shown.append(count); }
    QList<std::optional<qint64>> shown;
};

// The index of the first entry of that kind, or -1.
qsizetype firstOf(const NotificationRules::Feed &feed, Kind kind)
{
    for (qsizetype index = 0; index < feed.items.size(); ++index) {
        if (feed.items.at(index).kind == kind)
            return index;
    }
    return -1;
}

// A bell on screen over a signed-in model.
class ShownBell : public testing::Test {
protected:
    ShownBell() { bell.show(); }
    // Whether the first feed arrived.
    bool loaded()
    {
        return model.signedIn && QTest::qWaitFor([this] { return bell.model()->feed().has_value(); }, 10'000);
    }

    SignedInModel model;
    RecordingBadge badge;
    NotificationBell bell{*model, badge};
};

void clickEntry(NotificationPopover &popover, qsizetype index)
{
    QListWidget &list = *popover.list();
    QListWidgetItem *entry = list.item(int(index));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(entry).center());
}

TEST_F(ShownBell, ShowsTheFeedAndMarksAllRead)
{
    ASSERT_TRUE(loaded());
    const NotificationRules::Feed feed = *bell.model()->feed();
    ASSERT_GT(feed.unreadTotal, 0) << "the demo studio has unread notifications";
    EXPECT_EQ(badge.shown, (QList<std::optional<qint64>>{feed.unreadTotal}));

    bell.click();
    NotificationPopover *popover = bell.popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->window()->size(), QSize(360, 440));
    EXPECT_FALSE(popover->showsEmptyState());
    ASSERT_EQ(popover->list()->count(), feed.items.size());
    EXPECT_EQ(
        popover->list()->itemWidget(popover->list()->item(0))->findChild<QLabel *>(QStringLiteral("title"))->text(),
        feed.items.first().title);
    ASSERT_TRUE(popover->markAllReadButton()->isEnabled());

    // The server marks everything read; the reload that follows brings its new state.
    const qint64 before = model->changeCount();
    popover->markAllReadButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bell.model()->feed()->unreadTotal == 0; }, 10'000));
    EXPECT_EQ(model->changeCount(), before + 1);
    EXPECT_EQ(badge.shown.last(), std::nullopt);
    EXPECT_FALSE(popover->markAllReadButton()->isEnabled());
    EXPECT_EQ(popover->list()->count(), bell.model()->feed()->items.size()); // read entries stay listed
}

TEST_F(ShownBell, EntriesLeadToTheirScreens)
{
    ASSERT_TRUE(loaded());
    const NotificationRules::Feed feed = *bell.model()->feed();
    const qsizetype inquiry = firstOf(feed, Kind::inquiry);
    const qsizetype message = firstOf(feed, Kind::message);
    ASSERT_GE(inquiry, 0);
    ASSERT_GE(message, 0);

    bell.click();
    clickEntry(*bell.popover(), inquiry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bell.popover(); }, 2000)); // it closed
    EXPECT_EQ(model->section(), SidebarItem::projects);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 2000));
    EXPECT_EQ(model->path(), QList<Route>{Route::project(feed.items.at(inquiry).id)});

    bell.click();
    clickEntry(*bell.popover(), message);
    EXPECT_EQ(model->section(), SidebarItem::inbox);
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bell.popover(); }, 2000));
}

// The deposit of a plan that issues itself at acceptance, for a customer without a postal address: the
// server cannot number it and tells of it; the deposit's id.
qint64 unnumberedPlanDeposit(AppModel &model)
{
    using namespace Operations;
    using Save = InvoicesSave::Input::Body::JsonPayload;
    using Plan = Save::PaymentPlanPayload;
    auto &api = model.api();
    await(api.paymentPlansSaveSettings(
              PaymentPlansSaveSettings::Input::Body{{.autoIssue = true, .remindCustomers = false}}))
        .ok();
    const qint64 contactId =
        await(api.contactsCreate(ContactsCreate::Input::Body{
                  {.name = QStringLiteral("Greta Vogel"), .email = QStringLiteral("greta@example.org")}}))
            .ok()
            .body.json()
            .result.id;
    Save offer{.projectId = 1,
               .contactId = contactId,
               ._type = Save::_TypePayload::angebot,
               .taxRate = 19,
               .pricingMode = Save::PricingModePayload::brutto,
               .discountKind = Save::DiscountKindPayload::none,
               .discountValue = 0,
               .items = {{QStringLiteral("Hochzeitsreportage"), std::nullopt, 1000, 100000}}};
    offer.paymentPlan =
        Plan{.steps = {{QStringLiteral("Anzahlung"),
                        Plan::StepsPayloadPayload::KindPayload::percent,
                        30,
                        {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
             .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
             .termDays = 14};
    const qint64 offerId = await(api.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
    await(api.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}})).ok();
    const auto accepted = await(api.invoicesGet(InvoicesGet::Input::Body{{.id = offerId}})).ok().body.json().result;
    return accepted.plan && !accepted.plan->steps.isEmpty() ? accepted.plan->steps[0].invoiceId.value_or(0) : 0;
}

// An invoice that could not be numbered shows what the server says of it, under its symbol, and leads
// to the invoice.
TEST(NotificationBell, AnInvoiceThatCouldNotBeNumberedIsShownAndLeadsToIt)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const qint64 depositId = unnumberedPlanDeposit(*model);
    ASSERT_NE(depositId, 0);
    RecordingBadge badge;
    NotificationBell bell(*model, badge);
    bell.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bell.model()->feed().has_value(); }, 10'000));
    const NotificationRules::Feed feed = *bell.model()->feed();
    const qsizetype index = firstOf(feed, Kind::numbering);
    ASSERT_GE(index, 0);
    const NotificationRules::Item &entry = feed.items.at(index);
    EXPECT_EQ(entry.id, depositId);
    EXPECT_TRUE(entry.title.startsWith(u"Die Rechnung aus dem Zahlungsplan „")) << entry.title.toStdString();
    EXPECT_TRUE(entry.title.contains(u"(Anzahlung) konnte nicht nummeriert werden: ")) << entry.title.toStdString();

    bell.click();
    NotificationPopover *popover = bell.popover();
    ASSERT_NE(popover, nullptr);
    const QWidget *row = popover->list()->itemWidget(popover->list()->item(int(index)));
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("title"))->text(), entry.title);
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("subtitle"))->toolTip(), entry.subtitle.value_or(QString()));
    EXPECT_TRUE(entry.title.endsWith(entry.subtitle.value_or(QStringLiteral("–")))) << "the reason";

    clickEntry(*popover, index);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bell.popover(); }, 2000));
    EXPECT_EQ(model->section(), SidebarItem::invoices);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->path().isEmpty(); }, 2000));
    EXPECT_EQ(model->path(), QList<Route>{Route::invoice(depositId)});
}

TEST(NotificationBell, PollsAndSignOutClearsTheLauncherCount)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    RecordingBadge badge;
    NotificationBellModel bell(*model, badge, 100ms);
    QSignalSpy loaded(&bell, &NotificationBellModel::feedChanged);
    bell.start();
    // Loads again each interval without any reload.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.size() >= 3; }, 10'000));
    bell.stop();
    ASSERT_TRUE(badge.shown.last().has_value());

    await(model->signOut());
    EXPECT_EQ(badge.shown.last(), std::nullopt);
}

TEST(NotificationBell, FailedLoadsChangeNothing)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    model.server().stop(); // every call fails
    RecordingBadge badge;
    NotificationBellModel quiet(*model, badge, 50ms);
    QSignalSpy loaded(&quiet, &NotificationBellModel::feedChanged);
    QList<QString> alerts;
    UI::Alerts::install([&](const QString &title, const QString &) { alerts.append(title); });
    quiet.start();
    // Loads fail one after another, every 50 ms: the fourth is asked once the third has failed.
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.sent(QStringLiteral("notifications.feed")) >= 4; }, 10'000));
    EXPECT_EQ(loaded.size(), 0);
    EXPECT_TRUE(badge.shown.isEmpty());

    NotificationBell bell(*model, badge);
    bell.click();
    ASSERT_NE(bell.popover(), nullptr);
    EXPECT_TRUE(bell.popover()->showsEmptyState());
    EXPECT_FALSE(bell.popover()->markAllReadButton()->isEnabled());
    bell.popover()->window()->close();
    EXPECT_TRUE(alerts.isEmpty());
    UI::Alerts::install({});
}

} // namespace
