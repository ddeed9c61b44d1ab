// The banner strip against the stand-in server: the demo platform's active banners, their rows, a
// dismissal that hides at once and counts on the server, and reloads that keep the strip's room.
#include "Keldora/ApplicationModel/OfflineModel.h"
#include "Keldora/ApplicationModel/SignedInAs.h"
#include "Keldora/ApplicationModel/SignedInModel.h"
#include "Support/Await.h"
#include "Support/EventTurns.h"
#include "Support/Printers.h"

#include "Shell/ChromeViews/BannerStrip.h"
#include "Shell/ChromeViews/BannerStripModel.h"
#include "Shell/ChromeViews/ClampedText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Admin.h"
#include "KeldoraAPI/Operations/Banners.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace Keldora;
using KeldoraTest::await;
using KeldoraTest::OfflineModel;
using KeldoraTest::SignedInAs;
using KeldoraTest::SignedInModel;
using KeldoraTest::StandInServer;

namespace {

QStringList rowTexts(const BannerStrip &strip)
{
    QStringList texts;
    for (const QWidget *row : strip.rows())
        texts << row->findChild<ClampedText *>(QStringLiteral("text"))->text();
    return texts;
}

const QString news = QStringLiteral("Neu: Keldora gibt es jetzt auch für den Linux-Desktop. Mehr erfahren");
const QString maintenance = QStringLiteral(
    "Wartungsarbeiten in der Nacht auf Sonntag von 2 bis 4 Uhr: Keldora ist in dieser Zeit kurz nicht erreichbar.");

TEST(BannerStrip, ShowsDismissesAndReloads)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    BannerStrip strip(*model);
    strip.resize(800, strip.sizeHint().height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.rows().size() == 2; }, 10'000));
    EXPECT_TRUE(rowTexts(strip).contains(maintenance));
    EXPECT_TRUE(rowTexts(strip).contains(news));
    for (const QWidget *row : strip.rows()) {
        const ClampedText *text = row->findChild<ClampedText *>(QStringLiteral("text"));
        EXPECT_EQ(text->toolTip(), text->text());
    }
    EXPECT_GT(strip.sizeHint().height(), 0);
    // Only the banner the server lets the user hide has the button; the maintenance notice stays.
    const int maintenanceRow = int(rowTexts(strip).indexOf(maintenance));
    ASSERT_GE(maintenanceRow, 0);
    EXPECT_EQ(strip.rows().at(maintenanceRow)->findChild<QToolButton *>(QStringLiteral("close")), nullptr);

    // Gone at once, before the server has answered; the server keeps it away from later loads.
    QSignalSpy changes(strip.model(), &BannerStripModel::bannersChanged);
    const int newsRow = int(rowTexts(strip).indexOf(news));
    ASSERT_GE(newsRow, 0);
    QToolButton *close = strip.rows().at(newsRow)->findChild<QToolButton *>(QStringLiteral("close"));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Banner ausblenden"));
    close->click();
    EXPECT_EQ(rowTexts(strip), QStringList{maintenance});
    // The dismissal goes to the server in the background; the reload starts once the server has it.
    const auto activeOnServer = [&model] {
        return await(model->api().bannersActive(Operations::BannersActive::Input::Body{}))
            .ok()
            .body.json()
            .result.size();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeOnServer() == 1; }, 10'000));
    model->reloadEverything();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.size() >= 2; }, 10'000));
    EXPECT_EQ(rowTexts(strip), QStringList{maintenance});
}

// A reload that brings the same banners builds each row anew in its place, shown at once: the strip
// asks for the same room in the very turn of the reload, so that what lies below stays where it is.
TEST(BannerStrip, AReloadOfTheSameBannersKeepsItsRoom)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *strip = new BannerStrip(*model, &window);
    layout->addWidget(strip);
    layout->addStretch(1);
    window.resize(800, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->rows().size() == 2; }, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(window));
    const int height = strip->sizeHint().height();
    ASSERT_GT(height, 0);
    QList<int> heights; // the room the strip asks for as each reload's rows are placed
    QObject::connect(strip->model(), &BannerStripModel::bannersChanged, strip,
                     [&] { heights.append(strip->sizeHint().height()); });
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heights.isEmpty(); }, 10'000));
    EXPECT_EQ(heights, QList<int>{height});
    EXPECT_EQ(strip->rows().size(), 2);
}

// A banner the platform's console saves, and then switches off, reaches the strip without signing in
// again, on the path of every other change: written in this program's console (the operator's own
// window), through what the write changed; written by another client, as the strip comes on screen
// again, as the screen's own data do.
enum class Console { inThisProgram, ofAnotherClient };

struct ConsoleCase {
    const char *name;
    Console console;
};

void PrintTo(const ConsoleCase &row, std::ostream *out)
{
    *out << row.name;
}

// The demo's operator of the platform, who reaches the console.
const QString platformAdmin = QStringLiteral("plattform@keldora.local");

// Saves a banner with `text` and gives its id.
qint64 saveBanner(AppModel &console, const QString &text)
{
    using Operations::AdminSaveBanner::Input;
    const auto saved = await(console.api().adminSaveBanner(Input::Body{{.html = QStringLiteral("<p>%1</p>").arg(text),
                                                                        .variant = QStringLiteral("info"),
                                                                        .audience = QStringLiteral("all")}}));
    const KeldoraAPI::JSONValue id = saved.ok().body.json().result.additionalProperties.value(QStringLiteral("id"));
    return id.asNumber() ? qint64(*id.asNumber()) : 0;
}

class ConsoleBanners : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleBanners, ReachTheStripWithoutSigningInAgain)
{
    const bool own = GetParam().console == Console::inThisProgram;
    SignedInModel model(own ? platformAdmin : StandInServer::demoAdmin);
    ASSERT_TRUE(model.signedIn);
    std::optional<SignedInAs> another;
    if (!own) {
        another.emplace(model.server(), platformAdmin);
        ASSERT_TRUE(another->signedIn);
    }
    AppModel &console = own ? *model : **another;
    QWidget window;
    auto *strip = new BannerStrip(*model, &window);
    (new QVBoxLayout(&window))->addWidget(strip);
    window.resize(800, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->rows().size() == 2; }, 10'000));
    // What reloads the strip after the write: nothing more in the console's own program; the screen
    // back on screen (a page over it closed) beside another client's.
    const auto nextReload = [&] {
        if (own)
            return;
        window.hide();
        window.show();
    };

    const QString text = QStringLiteral("Neue Funktionen ab Montag");
    const qint64 id = saveBanner(console, text);
    nextReload();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowTexts(*strip).contains(text); }, 10'000)) << "the saved banner";

    await(
        console.api().adminSetBannerActive(Operations::AdminSetBannerActive::Input::Body{{.id = id, .active = false}}));
    nextReload();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rowTexts(*strip).contains(text); }, 10'000)) << "switched off";
    EXPECT_EQ(rowTexts(*strip).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleBanners,
                         testing::Values(ConsoleCase{"in_this_program", Console::inThisProgram},
                                         ConsoleCase{"of_another_client", Console::ofAnotherClient}),
                         [](const auto &info) { return std::string(info.param.name); });

// The strips of two screens read the same banners in the same order, the server's (the newest first):
// one that reloaded after a banner came as one built afresh.
TEST(BannerStrip, TheSameBannersReadInTheSameOrderOnEveryScreen)
{
    SignedInModel model(platformAdmin);
    ASSERT_TRUE(model.signedIn);
    BannerStrip before(*model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.rows().size() == 2; }, 10'000));
    const QString text = QStringLiteral("Neue Funktionen ab Montag");
    saveBanner(*model, text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.rows().size() == 3; }, 10'000));

    BannerStrip after(*model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return after.rows().size() == 3; }, 10'000));
    EXPECT_EQ(rowTexts(before), rowTexts(after));
    EXPECT_EQ(rowTexts(after).value(0), text) << "the newest first";
}

TEST(BannerStrip, WithoutAServerTakesNoSpace)
{
    OfflineModel model; // every load fails, quietly
    BannerStrip strip(*model);
    QSignalSpy loaded(strip.model(), &BannerStripModel::bannersChanged);
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 10'000)) << "the reload's load has ended";
    EXPECT_TRUE(strip.rows().isEmpty());
    EXPECT_EQ(strip.sizeHint().height(), 0);
}

} // namespace
