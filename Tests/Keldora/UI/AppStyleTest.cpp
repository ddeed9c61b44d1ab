// The program's style: scroll bars thin and without arrow buttons, and a menu button with room for
// its arrow beside its text.
#include "UI/AppStyle.h"

#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolButton>

#include <gtest/gtest.h>

using Keldora::UI::AppStyle;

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

} // namespace
