// The one wheel rule of the program, on a form of its own: every kind of control that steps its value
// with the wheel, inside a page that scrolls and on a form that does not, with and without the keyboard
// focus; and which way a turn scrolls the page.
#include "UI/DayPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Turns the wheel over `control`, by default one notch down.
void turnTheWheelOver(QWidget &control, QPoint turned = QPoint(0, -120))
{
    const QPoint at = control.rect().center();
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), turned, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&control, &wheel);
}

QString valueOf(const QWidget &control)
{
    if (const auto *picker = qobject_cast<const QComboBox *>(&control))
        return picker->currentText();
    return static_cast<const QAbstractSpinBox &>(control).text();
}

// A form taller and wider than its scroll area, with `control` at its top and a field that holds the
// focus.
struct ScrollingForm {
    explicit ScrollingForm(const std::function<QWidget *(QWidget *parent)> &make)
    {
        auto *form = new QWidget;
        auto *layout = new QVBoxLayout(form);
        control = make(form);
        layout->addWidget(control);
        other = new QSpinBox(form);
        layout->addWidget(other);
        layout->addSpacing(2000);
        form->setMinimumWidth(2000);
        area.setWidget(form);
        area.resize(400, 300);
        area.show();
        area.activateWindow();
    }

    void turnTheWheel(QPoint turned = QPoint(0, -120)) const { turnTheWheelOver(*control, turned); }
    QString value() const { return valueOf(*control); }

    QScrollArea area;
    QWidget *control = nullptr;
    QSpinBox *other = nullptr;
};

struct WheelCase {
    const char *name;
    std::function<QWidget *(QWidget *parent)> make;
};

void PrintTo(const WheelCase &row, std::ostream *out)
{
    *out << row.name;
}

class WheelRule : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelRule, WithoutTheFocusTheWheelScrollsThePageAndLeavesTheValue)
{
    ScrollingForm form(GetParam().make);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.other->setFocus();
    const QString before = form.value();
    form.turnTheWheel();
    EXPECT_EQ(form.value(), before);
    EXPECT_GT(form.area.verticalScrollBar()->value(), 0)
        << "the page scrolls on over the control, up to " << form.area.verticalScrollBar()->maximum();
    EXPECT_NE(form.control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << "the wheel gives it no focus";
}

TEST_P(WheelRule, WithTheFocusTheWheelStepsTheValue)
{
    ScrollingForm form(GetParam().make);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.control->setFocus();
    ASSERT_TRUE(form.control->hasFocus());
    const QString before = form.value();
    form.turnTheWheel();
    EXPECT_NE(form.value(), before);
    EXPECT_EQ(form.area.verticalScrollBar()->value(), 0);
}

// On a form that does not scroll, the wheel has nothing to scroll and still leaves the value.
TEST_P(WheelRule, WithoutTheFocusOrAScrollAreaTheWheelLeavesTheValue)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QWidget *control = GetParam().make(&form);
    layout->addWidget(control);
    auto *other = new QSpinBox(&form);
    layout->addWidget(other);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    const QString before = valueOf(*control);
    turnTheWheelOver(*control);
    EXPECT_EQ(valueOf(*control), before);
}

INSTANTIATE_TEST_SUITE_P(
    SteppingControls, WheelRule,
    testing::Values(
        WheelCase{"picker",
                  [](QWidget *parent) {
                      auto *picker = new QComboBox(parent);
                      picker->addItems({QStringLiteral("19 %"), QStringLiteral("7 %"), QStringLiteral("0 %")});
                      return picker;
                  }},
        WheelCase{"editable picker",
                  [](QWidget *parent) {
                      auto *picker = new QComboBox(parent);
                      picker->setEditable(true);
                      picker->addItems({QStringLiteral("Kein Rabatt"), QStringLiteral("Betrag")});
                      return picker;
                  }},
        WheelCase{"spin box",
                  [](QWidget *parent) {
                      auto *digits = new QSpinBox(parent);
                      digits->setRange(1, 10);
                      digits->setValue(4);
                      return digits;
                  }},
        WheelCase{"number",
                  [](QWidget *parent) {
                      auto *days = new QDoubleSpinBox(parent);
                      days->setValue(14);
                      return days;
                  }},
        WheelCase{"date field", [](QWidget *parent) { return Keldora::UI::dayPicker(QDate(2027, 10, 31), parent); }},
        WheelCase{"time field", [](QWidget *parent) { return Keldora::UI::timePicker(QTime(14, 30), parent); }}),
    [](const auto &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Which way a turn scrolls the page over a picker without the focus: sideways only where it turns more
// sideways than up or down; a turn as much sideways as down scrolls down.
struct TurnCase {
    const char *name;
    QPoint turned;
    bool sideways;
};

void PrintTo(const TurnCase &row, std::ostream *out)
{
    *out << row.name;
}

class WheelTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(WheelTurn, ScrollsThePageTheWayItTurnsMost)
{
    ScrollingForm form([](QWidget *parent) {
        auto *picker = new QComboBox(parent);
        picker->addItems({QStringLiteral("19 %"), QStringLiteral("7 %")});
        return picker;
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.other->setFocus();
    form.turnTheWheel(GetParam().turned);
    EXPECT_EQ(form.value(), QStringLiteral("19 %"));
    EXPECT_EQ(form.area.horizontalScrollBar()->value() > 0, GetParam().sideways) << "sideways";
    EXPECT_EQ(form.area.verticalScrollBar()->value() > 0, !GetParam().sideways) << "down";
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelTurn,
                         testing::Values(TurnCase{"down", QPoint(0, -120), false},
                                         TurnCase{"as_much_sideways_as_down", QPoint(-120, -120), false},
                                         TurnCase{"a_little_more_sideways_than_down", QPoint(-120, -119), true},
                                         TurnCase{"sideways", QPoint(-120, 0), true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
