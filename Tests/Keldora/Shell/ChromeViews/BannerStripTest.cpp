// The banner strip against the stand-in server: the demo platform's active banners, their rows, a
// dismissal that hides at once and counts on the server, and reloads that keep the strip's room.
#include "Keldora/ApplicationModel/OfflineModel.h"
#include "Keldora/ApplicationModel/SignedInModel.h"
#include "Support/Await.h"
#include "Support/EventTurns.h"
#include "Support/Printers.h"

#include "Shell/ChromeViews/BannerStrip.h"
#include "Shell/ChromeViews/BannerStripModel.h"
#include "Shell/ChromeViews/ClampedText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Banners.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::await;
using KeldoraTest::OfflineModel;
using KeldoraTest::SignedInModel;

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
