// The program's style: scroll bars thin and without arrow buttons, a menu button with room for
// its arrow beside its text, and a control's state seen in the light and the dark appearance.
#include "UI/AppStyle.h"
#include "UI/Color.h"

#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleOptionButton>
#include <QToolButton>

#include <gtest/gtest.h>

using Keldora::UI::AppStyle;
namespace Color = Keldora::UI::Color;

namespace {

TEST(AppStyle, ThinScrollBarsWithoutArrowButtons)
{
    AppStyle style(QStringLiteral("Fusion"));
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(&style);
    bar.setRange(0, 900);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 400);
    EXPECT_EQ(bar.sizeHint().width(), AppStyle::scrollBarExtent);

    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = 0;
    for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(style.subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).isEmpty());
    // A tenth of the range in sight: a tenth of the bar, at its top.
    EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
              QRect(0, 0, AppStyle::scrollBarExtent, 40));
    option.sliderPosition = 900;
    EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).bottom(), 399);
}

TEST(AppStyle, MenuButtonsMakeRoomForTheirArrow)
{
    AppStyle style(QStringLiteral("Fusion"));
    QToolButton plain;
    plain.setStyle(&style);
    plain.setText(QStringLiteral("Paket hinzufügen"));
    QToolButton withMenu;
    withMenu.setStyle(&style);
    withMenu.setText(plain.text());
    QMenu menu;
    withMenu.setMenu(&menu);
    withMenu.setPopupMode(QToolButton::InstantPopup);
    EXPECT_EQ(withMenu.sizeHint().width(), plain.sizeHint().width() + AppStyle::menuArrowSpace);
}

// The base style's light palette, and a dark one of the program's colours, each with the secondary
// text the program sets.
QPalette appearance(const AppStyle &style, bool dark)
{
    QPalette colors = style.standardPalette();
    if (dark) {
        const QColor text(0xE8, 0xE8, 0xE8);
        for (const auto &[role, color] : {std::pair{QPalette::Window, QColor(0x1F, 0x1F, 0x21)},
                                          {QPalette::Base, QColor(0x2A, 0x2A, 0x2D)},
                                          {QPalette::AlternateBase, QColor(0x32, 0x32, 0x35)},
                                          {QPalette::Button, QColor(0x33, 0x33, 0x36)},
                                          {QPalette::Light, QColor(0x45, 0x45, 0x48)},
                                          {QPalette::Midlight, QColor(0x3A, 0x3A, 0x3D)},
                                          {QPalette::Mid, QColor(0x2C, 0x2C, 0x2E)},
                                          {QPalette::Dark, QColor(0x18, 0x18, 0x19)},
                                          {QPalette::WindowText, text},
                                          {QPalette::Text, text},
                                          {QPalette::ButtonText, text}})
            colors.setColor(role, color);
    }
    const QColor window = colors.color(QPalette::Window);
    colors.setColor(QPalette::PlaceholderText,
                    Color::readable(Color::blended(Color::withAlpha(colors.color(QPalette::WindowText), 0.5), window),
                                    {window, colors.color(QPalette::Base)}));
    return colors;
}

// The strongest contrast of a pixel of `area` against the window.
qreal strongest(const QImage &area, const QColor &window)
{
    qreal most = 1;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            most = std::max(most, Color::contrast(area.pixelColor(x, y), window));
    }
    return most;
}

class ControlState : public testing::TestWithParam<bool> {
protected:
    AppStyle style{QStringLiteral("Fusion")};
    QPalette colors = appearance(style, GetParam());
    QWidget window;

    void SetUp() override
    {
        window.setStyle(&style);
        window.setPalette(colors);
        window.setAutoFillBackground(true);
        window.resize(200, 60);
    }

    // The window's pixels within `rect`.
    QImage shown(const QRect &rect) { return window.grab(rect).toImage(); }
};

// An empty check box shows its box, a chosen segment without a text its edge, at 3:1 off the window;
// an unchosen segment shows nothing but the window.
TEST_P(ControlState, ShowsInEachAppearance)
{
    auto *box = new QCheckBox(&window);
    box->setStyle(&style);
    box->move(8, 8);
    box->resize(box->sizeHint());
    QToolButton *segments[2];
    for (int index = 0; index < 2; ++index) {
        segments[index] = new QToolButton(&window);
        segments[index]->setStyle(&style);
        segments[index]->setAutoRaise(true);
        segments[index]->setCheckable(true);
        segments[index]->setChecked(index == 0);
        segments[index]->setGeometry(60 + index * 50, 8, 44, 24);
    }
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).translated(box->pos());
    const QColor back = colors.color(QPalette::Window);
    EXPECT_GE(strongest(shown(indicator), back), 3);
    EXPECT_GE(strongest(shown(segments[0]->geometry()), back), 3);
    EXPECT_LT(strongest(shown(segments[1]->geometry()), back), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Appearances, ControlState, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Dark" : "Light"; });

} // namespace
