// The one wheel rule of the program, on a form of its own: every kind of control that a wheel would
// change, Qt's and one of the program's own, inside a page that scrolls, on a form that does not and in
// a prompt over a page that scrolls, with and without the keyboard focus, and right after a value was
// chosen with the mouse; what scrolls itself keeps the wheel; and which way a turn scrolls the page.
#include "Support/MouseChoice.h"
#include "UI/DayPicker.h"
#include "UI/WheelRule.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDial>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// A control of the program's own that counts the turns of the wheel over it, as a value control of
// any kind would step its value.
class TurnCounter : public QWidget {
public:
    using QWidget::QWidget;
    int turns = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++turns;
        event->accept();
    }
};

QString valueOf(const QWidget &control)
{
    if (const auto *picker = qobject_cast<const QComboBox *>(&control))
        return picker->currentText();
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(&control))
        return box->text();
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(&control))
        return QString::number(slider->value());
    if (const auto *tabs = qobject_cast<const QTabBar *>(&control))
        return QString::number(tabs->currentIndex());
    return QString::number(static_cast<const TurnCounter &>(control).turns);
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

// The focus counts for nothing: a control that holds it, given by the keys or by a value chosen with the
// mouse (which keeps it there), lets the next notch, meant for the page, scroll the page.
TEST_P(WheelRule, WithTheFocusTheWheelScrollsThePageAndLeavesTheValue)
{
    ScrollingForm form(GetParam().make);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.control->setFocus();
    ASSERT_TRUE(form.control->hasFocus());
    const QString before = form.value();
    form.turnTheWheel();
    EXPECT_EQ(form.value(), before);
    EXPECT_GT(form.area.verticalScrollBar()->value(), 0) << "the page scrolls on over the control";
}

TEST_P(WheelRule, RightAfterAChoiceWithTheMouseTheWheelScrollsThePageAndLeavesTheValue)
{
    ScrollingForm form(GetParam().make);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.other->setFocus();
    KeldoraTest::chooseWithTheMouse(*form.control);
    // A tab bar takes the focus by the keys only.
    if (form.control->focusPolicy() & Qt::ClickFocus) {
        ASSERT_TRUE(form.control->hasFocus()) << "the choice keeps the focus on the control";
    }
    const QString chosen = form.value();
    form.turnTheWheel();
    EXPECT_EQ(form.value(), chosen);
    EXPECT_GT(form.area.verticalScrollBar()->value(), 0) << "the page scrolls on over the control";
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

// A prompt over a page that scrolls, with no scroll area of its own: the wheel over its control goes
// nowhere, neither into the value nor to the page behind.
TEST_P(WheelRule, InAPromptOverAScrollingPageTheWheelGoesNowhere)
{
    ScrollingForm page([](QWidget *parent) { return new QSpinBox(parent); });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.area));
    auto *prompt = new QDialog(page.control);
    auto *layout = new QVBoxLayout(prompt);
    QWidget *control = GetParam().make(prompt);
    layout->addWidget(control);
    auto *other = new QSpinBox(prompt);
    layout->addWidget(other);
    prompt->show();
    prompt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
    other->setFocus();
    const QString before = valueOf(*control);
    turnTheWheelOver(*control);
    EXPECT_EQ(valueOf(*control), before);
    EXPECT_EQ(page.area.verticalScrollBar()->value(), 0) << "the page behind the prompt scrolled";
}

// The focus on what holds the control (the page, a prompt) is none of the control's: the wheel over it
// scrolls the page and leaves the value, and in a prompt goes nowhere.
TEST_P(WheelRule, WithTheFocusOnThePageAroundItTheWheelLeavesTheValue)
{
    ScrollingForm form(GetParam().make);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.area.widget()->setFocusPolicy(Qt::StrongFocus);
    form.area.widget()->setFocus();
    ASSERT_TRUE(form.area.widget()->hasFocus());
    const QString before = form.value();
    form.turnTheWheel();
    EXPECT_EQ(form.value(), before);
    EXPECT_GT(form.area.verticalScrollBar()->value(), 0) << "the page scrolls on over the control";
}

TEST_P(WheelRule, WithTheFocusOnThePromptAroundItTheWheelGoesNowhere)
{
    QDialog prompt;
    auto *layout = new QVBoxLayout(&prompt);
    QWidget *control = GetParam().make(&prompt);
    layout->addWidget(control);
    prompt.show();
    prompt.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    control->clearFocus();
    prompt.setFocus();
    ASSERT_TRUE(prompt.hasFocus());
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
        WheelCase{"time field", [](QWidget *parent) { return Keldora::UI::timePicker(QTime(14, 30), parent); }},
        WheelCase{"slider",
                  [](QWidget *parent) {
                      auto *slider = new QSlider(Qt::Horizontal, parent);
                      slider->setRange(0, 100);
                      slider->setValue(50);
                      return slider;
                  }},
        WheelCase{"dial",
                  [](QWidget *parent) {
                      auto *dial = new QDial(parent);
                      dial->setRange(0, 100);
                      dial->setValue(50);
                      return dial;
                  }},
        WheelCase{"tab bar",
                  [](QWidget *parent) {
                      auto *tabs = new QTabBar(parent);
                      tabs->addTab(QStringLiteral("Editor"));
                      tabs->addTab(QStringLiteral("HTML"));
                      return tabs;
                  }},
        WheelCase{"control of the program's own",
                  [](QWidget *parent) {
                      auto *counter = new TurnCounter(parent);
                      counter->setFocusPolicy(Qt::WheelFocus);
                      counter->setMinimumSize(80, 24);
                      return counter;
                  }}),
    [](const auto &info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// What scrolls keeps the wheel without the focus: a list inside the page scrolls itself and not the
// page, and so does a view marked as scrolling itself (a web view).
TEST(WheelRuleScrolling, AListInsideThePageScrollsItself)
{
    ScrollingForm form([](QWidget *parent) {
        auto *list = new QListWidget(parent);
        for (int row = 0; row < 60; ++row)
            list->addItem(QStringLiteral("Zeile %1").arg(row + 1));
        list->setFixedHeight(120);
        return list;
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.other->setFocus();
    auto *list = static_cast<QListWidget *>(form.control);
    turnTheWheelOver(*list->viewport());
    EXPECT_GT(list->verticalScrollBar()->value(), 0) << "the list scrolls";
    EXPECT_EQ(form.area.verticalScrollBar()->value(), 0) << "the page stays";
}

TEST(WheelRuleScrolling, AViewThatScrollsItselfKeepsTheWheel)
{
    ScrollingForm form([](QWidget *parent) {
        auto *view = new TurnCounter(parent);
        view->setMinimumSize(200, 120);
        Keldora::UI::markScrollsItself(*view);
        return view;
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.area));
    form.other->setFocus();
    form.turnTheWheel();
    EXPECT_EQ(static_cast<TurnCounter *>(form.control)->turns, 1) << "the view scrolled";
    EXPECT_EQ(form.area.verticalScrollBar()->value(), 0) << "the page stays";
}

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
