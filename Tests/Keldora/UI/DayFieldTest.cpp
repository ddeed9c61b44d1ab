// The date and date-time fields, typed into key by key as a user types: a typed text is read whole,
// as Germans write a day, and a day the calendar does not have is named and never becomes another.
#include "UI/DayPicker.h"
#include "UI/TypedDateEntry.h"

#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextDocument>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Keldora::UI::typedTextRefusal;

struct Typed {
    const char *text;
    QDateTime value; // what the field holds after Return
    const char *refusal; // "" when the text is taken
};

void PrintTo(const Typed &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"text", "value", "refusal"}, row.text, row.value.toString(Qt::ISODate).toStdString(),
                             row.refusal);
}

std::string typedRowName(const testing::TestParamInfo<Typed> &info)
{
    return KeldoraTest::rowName(info.index, info.param.text);
}

// Every field starts at a day whose digits differ from the typed ones, with seconds on its clock.
const QDateTime before(QDate(2026, 6, 6), QTime(10, 15, 42));

QDateTime on(int year, int month, int day, QTime time = QTime(0, 0))
{
    return QDateTime(QDate(year, month, day), time);
}

void typeAndFinish(QWidget &field, const char *text)
{
    QTest::keyClicks(&field, QString::fromUtf8(text));
    QTest::keyClick(&field, Qt::Key_Return);
}

void expectRead(const QDateTimeEdit &field, const Typed &row)
{
    EXPECT_EQ(field.dateTime(), row.value);
    EXPECT_EQ(typedTextRefusal(field), QString::fromUtf8(row.refusal));
    if (*row.refusal)
        EXPECT_EQ(field.text(), QString::fromUtf8(row.text)) << "the refused text stays in view";
    else
        EXPECT_EQ(field.text(), field.locale().toString(row.value, field.displayFormat()));
}

class DayFieldTyping : public testing::TestWithParam<Typed> {};

TEST_P(DayFieldTyping, ReadsTheWholeText)
{
    QWidget window;
    QDateEdit *field = Keldora::UI::dayPicker(before.date(), &window);
    typeAndFinish(*field, GetParam().text);
    expectRead(*field, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    GermanDays, DayFieldTyping,
    testing::Values(Typed{"1.2.27", on(2027, 2, 1), ""}, Typed{"01.02.2027", on(2027, 2, 1), ""},
                    Typed{"1.2.2027", on(2027, 2, 1), ""}, Typed{"01022027", on(2027, 2, 1), ""},
                    Typed{"010227", on(2027, 2, 1), ""}, Typed{"15.06.2027", on(2027, 6, 15), ""},
                    Typed{"28.3.2027", on(2027, 3, 28), ""}, Typed{"31032027", on(2027, 3, 31), ""},
                    Typed{"29.2.2028", on(2028, 2, 29), ""}, Typed{"31.12.2099", on(2099, 12, 31), ""},
                    Typed{" 6.6.26 ", on(2026, 6, 6), ""}, Typed{"2027-02-01", on(2027, 2, 1), ""},
                    Typed{"31.2.2027", on(2026, 6, 6), "Den 31.02.2027 gibt es nicht."},
                    Typed{"29.2.2027", on(2026, 6, 6), "Den 29.02.2027 gibt es nicht."},
                    Typed{"32.1.2027", on(2026, 6, 6), "Den 32.01.2027 gibt es nicht."},
                    Typed{"1.13.2027", on(2026, 6, 6), "Den 01.13.2027 gibt es nicht."},
                    Typed{"31022027", on(2026, 6, 6), "Den 31.02.2027 gibt es nicht."},
                    Typed{"Sommer", on(2026, 6, 6), "„Sommer“ ist kein Datum. Bitte als TT.MM.JJJJ eingeben."},
                    Typed{"1.2.", on(2026, 6, 6), "„1.2.“ ist kein Datum. Bitte als TT.MM.JJJJ eingeben."}),
    typedRowName);

class MomentFieldTyping : public testing::TestWithParam<Typed> {};

TEST_P(MomentFieldTyping, ReadsTheDayAndThenTheTime)
{
    QWidget window;
    QDateTimeEdit *field = Keldora::UI::momentPicker(before, &window);
    typeAndFinish(*field, GetParam().text);
    expectRead(*field, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    GermanMoments, MomentFieldTyping,
    testing::Values(Typed{"15.06.2027 14:30", on(2027, 6, 15, QTime(14, 30)), ""},
                    Typed{"1.2.27 9:05", on(2027, 2, 1, QTime(9, 5)), ""},
                    Typed{"01022027 23:59 Uhr", on(2027, 2, 1, QTime(23, 59)), ""},
                    Typed{"15.06.2027 14.30", on(2027, 6, 15, QTime(14, 30)), ""},
                    Typed{"15.06.2027 14 Uhr", on(2027, 6, 15, QTime(14, 0)), ""},
                    Typed{"15.06.2027 14 uhr", on(2027, 6, 15, QTime(14, 0)), ""},
                    Typed{"15.06.2027 8:30", on(2027, 6, 15, QTime(8, 30)), ""},
                    Typed{"29.2.2028 0:00", on(2028, 2, 29, QTime(0, 0)), ""},
                    Typed{"15.06.2027", on(2027, 6, 15, before.time()), ""},
                    Typed{"2.1.2027, 10:00", on(2027, 1, 2, QTime(10, 0)), ""},
                    Typed{"2.1.2027,10:00 Uhr", on(2027, 1, 2, QTime(10, 0)), ""},
                    Typed{"2.1.2027,", on(2027, 1, 2, before.time()), ""},
                    Typed{"2.1.2027, , 10:00", before, "„, 10:00“ ist keine Uhrzeit. Bitte als HH:MM eingeben."},
                    Typed{"15.06.2027 24:00", before, "Die Uhrzeit 24:00 gibt es nicht."},
                    Typed{"15.06.2027 9:60", before, "Die Uhrzeit 9:60 gibt es nicht."},
                    Typed{"15.06.2027 abends", before, "„abends“ ist keine Uhrzeit. Bitte als HH:MM eingeben."},
                    Typed{"31.2.2027 10:00", before, "Den 31.02.2027 gibt es nicht."}),
    typedRowName);

class TimeFieldTyping : public testing::TestWithParam<Typed> {};

// A time field holds its clock time on the day every time field shares.
QDateTime at(QTime time)
{
    return QDateTime(QDate(2000, 1, 1), time);
}

TEST_P(TimeFieldTyping, ReadsTheHoursAndMinutesWhole)
{
    QWidget window;
    QTimeEdit *field = Keldora::UI::timePicker(before.time(), &window);
    typeAndFinish(*field, GetParam().text);
    expectRead(*field, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    GermanTimes, TimeFieldTyping,
    testing::Values(Typed{"8:30", at(QTime(8, 30)), ""}, Typed{"17:45", at(QTime(17, 45)), ""},
                    Typed{"14.30", at(QTime(14, 30)), ""}, Typed{"14 Uhr", at(QTime(14, 0)), ""},
                    Typed{"14 uhr", at(QTime(14, 0)), ""}, Typed{"7 UHR", at(QTime(7, 0)), ""},
                    Typed{"9", at(QTime(9, 0)), ""}, Typed{"0:00", at(QTime(0, 0)), ""},
                    Typed{"23:59", at(QTime(23, 59)), ""},
                    Typed{"24:00", at(before.time()), "Die Uhrzeit 24:00 gibt es nicht."},
                    Typed{"9:60", at(before.time()), "Die Uhrzeit 9:60 gibt es nicht."},
                    Typed{"8:3", at(before.time()), "„8:3“ ist keine Uhrzeit. Bitte als HH:MM eingeben."},
                    Typed{"abends", at(before.time()), "„abends“ ist keine Uhrzeit. Bitte als HH:MM eingeben."}),
    typedRowName);

// A refused text is mended in place, key by key, or dropped with Escape; a text typed next replaces it.
TEST(DayField, ARefusedTextIsMendedOrDropped)
{
    QWidget window;
    QDateEdit *field = Keldora::UI::dayPicker(before.date(), &window);
    typeAndFinish(*field, "31.2.2027");
    ASSERT_FALSE(typedTextRefusal(*field).isEmpty());

    for (int i = 0; i < 6; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    typeAndFinish(*field, "3.2027");
    EXPECT_EQ(field->date(), QDate(2027, 3, 31));
    EXPECT_TRUE(typedTextRefusal(*field).isEmpty());

    typeAndFinish(*field, "30.2.2027");
    typeAndFinish(*field, "1.4.2027");
    EXPECT_EQ(field->date(), QDate(2027, 4, 1));

    typeAndFinish(*field, "30.2.2027");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->date(), QDate(2027, 4, 1));
    EXPECT_EQ(field->text(), QStringLiteral("01.04.2027"));
    EXPECT_TRUE(typedTextRefusal(*field).isEmpty());
}

// Ctrl+A while a text is being typed, or stands refused, selects it whole: what is typed next replaces
// it, and Backspace clears it.
TEST(DayField, SelectAllWhileTypingLetsTheNextTextReplaceIt)
{
    const struct {
        const char *name;
        const char *first;
        bool finished; // Return after the first text
        Qt::Key next; // a key after Ctrl+A, or none
        const char *then;
        QDate day;
    } cases[] = {
        {"typing, then a new text", "15.06", false, Qt::Key_unknown, "1.4.2027", QDate(2027, 4, 1)},
        {"typing, Backspace, then a new text", "15.06", false, Qt::Key_Backspace, "2.4.2027", QDate(2027, 4, 2)},
        {"refused, then a new text", "31.2.2027", true, Qt::Key_unknown, "3.4.2027", QDate(2027, 4, 3)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QDateEdit *field = Keldora::UI::dayPicker(before.date(), &window);
        QTest::keyClicks(field, QString::fromUtf8(c.first));
        if (c.finished)
            QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (c.next != Qt::Key_unknown) {
            QTest::keyClick(field, c.next);
            EXPECT_EQ(field->text(), QString());
        }
        typeAndFinish(*field, c.then);
        EXPECT_EQ(field->date(), c.day);
        EXPECT_TRUE(typedTextRefusal(*field).isEmpty()) << typedTextRefusal(*field).toStdString();
    }
}

// The reason of a refusal quotes what was typed, and its tool tip shows that as typed, never as markup.
TEST(DayField, ARefusalsToolTipShowsTheTypedTextAsTyped)
{
    QWidget window;
    QDateEdit *field = Keldora::UI::dayPicker(before.date(), &window);
    typeAndFinish(*field, "<b>1</b>");
    const QString refusal = typedTextRefusal(*field);
    ASSERT_TRUE(refusal.contains(u"<b>1</b>")) << refusal.toStdString();
    QTextDocument shown;
    if (Qt::mightBeRichText(field->toolTip()))
        shown.setHtml(field->toolTip());
    else
        shown.setPlainText(field->toolTip());
    EXPECT_EQ(shown.toPlainText(), refusal);
}

// Tab takes a typed day and goes on to the next field, not to the field's next part; a refused text
// keeps the focus, to be mended, and stays in view when the field is left otherwise.
TEST(DayField, TabTakesTheTextAndLeavesTheField)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QDateEdit *first = Keldora::UI::dayPicker(before.date(), &window);
    QDateEdit *second = Keldora::UI::dayPicker(before.date(), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));

    QTest::keyClicks(first, QStringLiteral("31.2.2027"));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(typedTextRefusal(*first), QStringLiteral("Den 31.02.2027 gibt es nicht."));
    // Left by a click elsewhere, the field still shows what was refused.
    second->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); }));
    EXPECT_EQ(first->text(), QStringLiteral("31.2.2027"));
    EXPECT_EQ(first->date(), before.date());
    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));

    QTest::keyClicks(first, QStringLiteral("15.06.2027"));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(first->date(), QDate(2027, 6, 15));
    EXPECT_EQ(first->text(), QStringLiteral("15.06.2027"));
    EXPECT_TRUE(second->hasFocus());
}

// The field's own limits are named too, never met by the nearest day it allows.
TEST(DayField, ADayBeyondTheFieldsLimitsIsNamed)
{
    QWidget window;
    QDateEdit *field = Keldora::UI::dayPicker(before.date(), &window);
    field->setMinimumDate(QDate(2026, 1, 1));
    typeAndFinish(*field, "31.12.2025");
    EXPECT_EQ(field->date(), before.date());
    EXPECT_EQ(typedTextRefusal(*field), QStringLiteral("Bitte ein Datum ab dem 01.01.2026 wählen."));
    typeAndFinish(*field, "1.1.2026");
    EXPECT_EQ(field->date(), QDate(2026, 1, 1));
}

// The limits a field was given are named as exactly as the field shows its value, the one it was not
// given left unsaid: a date-time field that takes moments from 19:05:30 on names 19:06.
TEST(DayField, TheLimitsNamedAreTheFieldsOwn)
{
    const QDateTime lowest(QDate(2026, 12, 28), QTime(19, 5, 30));
    const QDateTime highest(QDate(2027, 6, 30), QTime(18, 0));
    const struct {
        const char *name;
        bool lower;
        bool upper;
        const char *typed;
        const char *refusal; // "" where the text is taken
    } cases[] = {
        {"below the lower limit, on its day", true, false, "28.12.2026 19:05",
         "Bitte einen Zeitpunkt ab dem 28.12.2026, 19:06 Uhr wählen."},
        {"at the first minute after it", true, false, "28.12.2026 19:06", ""},
        {"above the upper limit", false, true, "30.06.2027 18:01",
         "Bitte einen Zeitpunkt bis zum 30.06.2027, 18:00 Uhr wählen."},
        {"at the upper limit", false, true, "30.06.2027 18:00", ""},
        {"outside both", true, true, "1.1.2028 10:00",
         "Bitte einen Zeitpunkt zwischen dem 28.12.2026, 19:06 Uhr und dem 30.06.2027, 18:00 Uhr wählen."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QDateTimeEdit *field = Keldora::UI::momentPicker(QDateTime(QDate(2027, 1, 10), QTime(9, 0)), &window);
        if (c.lower)
            field->setMinimumDateTime(lowest);
        if (c.upper)
            field->setMaximumDateTime(highest);
        typeAndFinish(*field, c.typed);
        EXPECT_EQ(typedTextRefusal(*field), QString::fromUtf8(c.refusal));
    }
}

// A list's or table's cell holding a day, a moment or a time is edited in the kit's field, which reads
// what is typed whole, and shows the cell's value; any other value in Qt's own editor.
TEST(DayField, TheDefaultDelegateEditsACellsDateInTheKitsField)
{
    QStandardItemModel cells(1, 4);
    const QDateTime moment(QDate(2027, 2, 1), QTime(9, 30));
    cells.setData(cells.index(0, 0), moment.date());
    cells.setData(cells.index(0, 1), moment);
    cells.setData(cells.index(0, 2), moment.time());
    cells.setData(cells.index(0, 3), 7);
    QWidget parent;
    QStyledItemDelegate delegate;
    const struct {
        int column;
        QString format;
        QString shown;
    } dated[] = {{0, QStringLiteral("dd.MM.yyyy"), QStringLiteral("01.02.2027")},
                 {1, QStringLiteral("dd.MM.yyyy HH:mm"), QStringLiteral("01.02.2027 09:30")},
                 {2, QStringLiteral("HH:mm"), QStringLiteral("09:30")}};
    for (const auto &cell : dated) {
        SCOPED_TRACE(cell.format.toStdString());
        const QModelIndex index = cells.index(0, cell.column);
        const std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, index));
        const auto *field = qobject_cast<const QDateTimeEdit *>(editor.get());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->displayFormat(), cell.format) << "a date field of Qt's";
        delegate.setEditorData(editor.get(), index);
        EXPECT_EQ(field->text(), cell.shown);
    }
    const std::unique_ptr<QWidget> number(delegate.createEditor(&parent, {}, cells.index(0, 3)));
    EXPECT_TRUE(number && number->inherits("QSpinBox"));
}

} // namespace
