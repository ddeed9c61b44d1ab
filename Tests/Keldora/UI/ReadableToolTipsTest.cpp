// Every tool tip is readable: one shown over a view whose style sheet makes it transparent draws the
// tool tip's own background, also on an X server without a compositor, where a transparent window
// shows black. Run offscreen, the tip's own picture is looked at; on an X server, the screen's pixels.
#include "UI/AppStyle.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

// The tip's pixels as they are seen: the screen's where windows are composed by an X server, else
// the tip's own picture.
QImage shownPixels(QWidget &tip)
{
    if (QGuiApplication::platformName() == u"xcb") {
        const QRect area(tip.mapToGlobal(QPoint(0, 0)), tip.size());
        return tip.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    }
    return tip.grab().toImage();
}

// The colour most of `image`'s pixels have.
QRgb mostPixels(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > counts.value(most))
            most = count.key();
    }
    return most;
}

QWidget *shownToolTip()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible())
            return window;
    }
    return nullptr;
}

TEST(ReadableToolTips, ATipOverATransparentViewDrawsItsOwnBackground)
{
    UI::installAppStyle();
    QWidget window;
    window.resize(320, 200);
    auto *layout = new QVBoxLayout(&window);
    auto *chart = new QWidget(&window);
    chart->setStyleSheet(QStringLiteral("background: transparent"));
    auto *label = new QLabel(QStringLiteral("Hochzeitsfotografie …"), chart);
    layout->addWidget(chart);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QToolTip::showText(label->mapToGlobal(QPoint(4, 4)), QStringLiteral("Hochzeitsfotografie mit Reportage"), label);
    QWidget *tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = shownToolTip()) != nullptr; }, 5'000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip));
    // Its first frame may reach the screen a turn of the event loop after its exposure.
    const QRgb readable = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase).rgba();
    QRgb background = 0;
    const bool shown = QTest::qWaitFor([&] { return (background = mostPixels(shownPixels(*tip))) == readable; }, 5'000);
    QToolTip::hideText();
    EXPECT_TRUE(shown) << "the tip's background is " << QColor::fromRgba(background).name(QColor::HexArgb).toStdString()
                       << ", not " << QColor::fromRgba(readable).name(QColor::HexArgb).toStdString();
}

} // namespace
