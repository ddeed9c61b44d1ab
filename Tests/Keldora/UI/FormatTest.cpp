#include "UI/DayPicker.h"
#include "UI/Format.h"
#include "UI/QtTranslations.h"
#include "UI/SmallViews.h"

#include "Support/FieldPrinter.h"
#include "Support/Printers.h"
#include "Support/TimeZoneScope.h"
#include "Support/Printers.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

using namespace Keldora::UI;
using KeldoraTest::TimeZoneScope;

namespace {

class DefaultLocaleScope {
public:
    explicit DefaultLocaleScope(const QLocale &locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocaleScope() { QLocale::setDefault(m_previous); }
    DefaultLocaleScope(const DefaultLocaleScope &) = delete;
    DefaultLocaleScope &operator=(const DefaultLocaleScope &) = delete;

private:
    QLocale m_previous;
};

QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

struct PriceCase {
    std::optional<qint64> cents;
    const char *text;
};

void PrintTo(const PriceCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"cents", "text"}, row.cents, row.text);
}

class Price : public testing::TestWithParam<PriceCase> {};

TEST_P(Price, ShowsEurosInGerman)
{
    EXPECT_EQ(Format::price(GetParam().cents), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Amounts, Price,
                         testing::Values(PriceCase{std::nullopt, ""}, PriceCase{0, "0,00\u00A0€"},
                                         PriceCase{5, "0,05\u00A0€"}, PriceCase{99, "0,99\u00A0€"},
                                         PriceCase{-1, "-0,01\u00A0€"}, PriceCase{-2500, "-25,00\u00A0€"},
                                         PriceCase{123456, "1.234,56\u00A0€"},
                                         PriceCase{100000000, "1.000.000,00\u00A0€"}),
                         [](const auto &info) {
                             return !info.param.cents    ? std::string("none")
                                 : *info.param.cents < 0 ? "minus_" + std::to_string(-*info.param.cents) + "_cents"
                                                         : std::to_string(*info.param.cents) + "_cents";
                         });

struct DateCase {
    QDateTime date;
    const char *dateTime;
    const char *date_;
    const char *time;
};

void PrintTo(const DateCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"date", "dateTime", "date_", "time"}, row.date, row.dateTime, row.date_, row.time);
}

class Dates : public testing::TestWithParam<DateCase> {};

TEST_P(Dates, NumericDateAndTwentyFourHourTime)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(Format::dateTime(c.date), QString::fromUtf8(c.dateTime));
    EXPECT_EQ(Format::date(c.date), QString::fromUtf8(c.date_));
    EXPECT_EQ(Format::time(c.date), QString::fromUtf8(c.time));
}

INSTANTIATE_TEST_SUITE_P(
    LocalTimes, Dates,
    testing::Values(DateCase{local(2025, 3, 5, 9, 5), "5.3.2025, 09:05", "5.3.2025", "09:05"},
                    DateCase{local(2025, 1, 1, 0, 0), "1.1.2025, 00:00", "1.1.2025", "00:00"},
                    DateCase{local(2025, 1, 1, 1, 7), "1.1.2025, 01:07", "1.1.2025", "01:07"},
                    DateCase{local(2024, 12, 31, 23, 59), "31.12.2024, 23:59", "31.12.2024", "23:59"},
                    DateCase{local(2025, 10, 20, 12, 0), "20.10.2025, 12:00", "20.10.2025", "12:00"},
                    DateCase{QDateTime(), "", "", ""}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.dateTime); });

TEST(Format, InstantsWithAndWithoutFractions)
{
    const QDateTime half(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC);
    const std::pair<const char16_t *, std::optional<QDateTime>> cases[] = {
        {u"2025-03-01T09:30:00.250Z", half.addMSecs(250)},
        {u"2025-03-01T09:30:00.250499Z", half.addMSecs(250)}, // finer than milliseconds
        {u"2025-03-01T09:30:00Z", half},
        {u"2025-03-01T10:30:00+01:00", half},
        {u"2025-03-01", std::nullopt},
        {u"2025-03-01T09:30:00", std::nullopt}, // no zone
        {u"gestern", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto &[at, expected] : cases)
        EXPECT_EQ(Format::instant(QString::fromUtf16(at)), expected) << QString::fromUtf16(at).toStdString();
}

TEST(Format, AbsentValuesAreEmpty)
{
    EXPECT_EQ(Format::dateTime(std::nullopt), QString());
    EXPECT_EQ(Format::date(std::nullopt), QString());
    EXPECT_EQ(Format::time(std::nullopt), QString());
    EXPECT_EQ(Format::relative(std::nullopt), QString());
    EXPECT_EQ(Format::relative(std::nullopt, QDateTime::currentDateTimeUtc()), QString());
    EXPECT_EQ(Format::locale().name(), QStringLiteral("de_DE"));
}

TEST(Format, StaysGermanUnderAnEnglishLocale)
{
    const DefaultLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Format::price(123456), QStringLiteral("1.234,56\u00A0€"));
    EXPECT_EQ(Format::dateTime(local(2025, 3, 5, 21, 5)), QStringLiteral("5.3.2025, 21:05"));
    const QDateTime now = QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(Format::relative(now.addDays(-1), now), QStringLiteral("gestern"));
}

TEST(Format, FollowsTheSystemTimeZone)
{
    const QDateTime instant(QDate(2025, 3, 5), QTime(0, 5), Qt::UTC);
    {
        const TimeZoneScope tokyo("Asia/Tokyo");
        EXPECT_EQ(Format::dateTime(instant), QStringLiteral("5.3.2025, 09:05"));
    }
    {
        const TimeZoneScope newYork("America/New_York");
        EXPECT_EQ(Format::dateTime(instant), QStringLiteral("4.3.2025, 19:05"));
        EXPECT_EQ(Format::date(instant), QStringLiteral("4.3.2025"));
        EXPECT_EQ(Format::time(instant), QStringLiteral("19:05"));
    }
}

// An all-day item's days from the calendar date of its first to that of the day after its last, the
// same in every zone: one day, two, over a new year, and an end that names no later day.
TEST(Format, CalendarDaysNameTheFirstAndTheLastDay)
{
    using KeldoraTest::calendarDate;
    const struct {
        QDateTime first;
        QDateTime end;
        const char *shown;
    } rows[] = {{calendarDate(2027, 1, 2), calendarDate(2027, 1, 3), "2.1.2027"},
                {calendarDate(2027, 1, 2), calendarDate(2027, 1, 4), "2.1.–3.1.2027"},
                {calendarDate(2026, 12, 31), calendarDate(2027, 1, 2), "31.12.2026–1.1.2027"},
                {calendarDate(2027, 1, 2), calendarDate(2027, 1, 2), "2.1.2027"}};
    for (const char *zone : {"Pacific/Kiritimati", "Europe/Berlin", "America/Los_Angeles"}) {
        const TimeZoneScope scope(zone);
        for (const auto &row : rows)
            EXPECT_EQ(Format::calendarDays(row.first, row.end), QString::fromUtf8(row.shown)) << zone;
    }
}

struct RelativeCase {
    qint64 offsetSeconds;
    const char *text;
};

void PrintTo(const RelativeCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"offsetSeconds", "text"}, row.offsetSeconds, row.text);
}

class Relative : public testing::TestWithParam<RelativeCase> {};

const QDateTime relativeNow(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC);

TEST_P(Relative, NamesTheLargestWholeUnit)
{
    const TimeZoneScope berlin("Europe/Berlin");
    EXPECT_EQ(Format::relative(relativeNow.addSecs(GetParam().offsetSeconds), relativeNow),
              QString::fromUtf8(GetParam().text));
}

constexpr qint64 minute = 60;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

INSTANTIATE_TEST_SUITE_P(
    Distances, Relative,
    testing::Values(RelativeCase{0, "jetzt"}, RelativeCase{-30, "vor 30 Sekunden"}, RelativeCase{1, "in 1 Sekunde"},
                    RelativeCase{-5 * minute, "vor 5 Minuten"}, RelativeCase{-5 * minute - 50, "vor 5 Minuten"},
                    RelativeCase{-1 * minute, "vor 1 Minute"}, RelativeCase{2 * hour, "in 2 Stunden"},
                    RelativeCase{-23 * hour, "vor 23 Stunden"}, RelativeCase{-day, "gestern"},
                    RelativeCase{-day - 5 * hour, "gestern"}, RelativeCase{day, "morgen"},
                    RelativeCase{-2 * day, "vorgestern"}, RelativeCase{2 * day, "übermorgen"},
                    RelativeCase{-3 * day, "vor 3 Tagen"}, RelativeCase{-7 * day, "letzte Woche"},
                    RelativeCase{-15 * day, "vor 2 Wochen"}, RelativeCase{31 * day, "nächsten Monat"},
                    RelativeCase{-92 * day, "vor 3 Monaten"}, RelativeCase{-365 * day, "letztes Jahr"},
                    RelativeCase{5 * 366 * day, "in 5 Jahren"}),
    [](const auto &info) {
        return (info.param.offsetSeconds < 0 ? "past_" : "in_") + std::to_string(std::abs(info.param.offsetSeconds))
            + "s_" + KeldoraTest::rowName(info.index, info.param.text);
    });

TEST(Format, RelativeMeasuresFromTheCurrentTime)
{
    EXPECT_EQ(Format::relative(QDateTime::currentDateTimeUtc()), QStringLiteral("jetzt"));
    // Two hours beyond a day, so that a change to or from summer time in between cannot matter.
    EXPECT_EQ(Format::relative(QDateTime::currentDateTimeUtc().addDays(-1).addSecs(-2 * 3600)),
              QStringLiteral("gestern"));
    EXPECT_EQ(Format::relative(QDateTime()), QString());
}

} // namespace

// Text from outside as a tool tip: left as it is unless a tool tip would read it as rich text, then
// escaped so that it shows verbatim.
TEST(PlainToolTip, ShowsOutsideTextVerbatim)
{
    EXPECT_EQ(Keldora::UI::plainToolTip(QStringLiteral("Hochzeit Anna")), QStringLiteral("Hochzeit Anna"));
    const QString rich = Keldora::UI::plainToolTip(QStringLiteral("<b>Bold</b> <img src=x>"));
    EXPECT_TRUE(rich.contains(u"&lt;b&gt;Bold&lt;/b&gt;")) << rich.toStdString();
    EXPECT_FALSE(rich.contains(u"<b>"));
}

// A machine in English: a field for a day and every date field made after the start still read and
// write German.
// Qt's file dialog writes its sizes and dates by the system's locale, which the program makes German
// in time and messages whatever the machine keeps; what LC_ALL chose for the rest stays.
TEST(SystemLocale, TimesAndMessagesInGermanOnAMachineInEnglish)
{
    const struct {
        const char *name;
        QList<std::pair<QString, QString>> machine;
        QList<std::pair<QString, QString>> expected; // an empty value: not set
    } cases[] = {
        {"an English machine",
         {{"LANG", "en_US.UTF-8"}},
         {{"LANG", "en_US.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", ""}}},
        {"nothing chosen", {}, {{"LC_TIME", "de_DE.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", ""}}},
        {"English times chosen",
         {{"LC_TIME", "en_GB.UTF-8"}, {"LC_NUMERIC", "en_GB.UTF-8"}},
         {{"LC_TIME", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_GB.UTF-8"}}},
        {"everything chosen by LC_ALL",
         {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "C.UTF-8"}},
         {{"LC_ALL", ""},
          {"LC_CTYPE", "en_GB.UTF-8"},
          {"LC_NUMERIC", "en_GB.UTF-8"},
          {"LC_COLLATE", "en_GB.UTF-8"},
          {"LC_TIME", "de_DE.UTF-8"},
          {"LC_MESSAGES", "de_DE.UTF-8"},
          {"LANG", "C.UTF-8"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment machine;
        for (const auto &[name, value] : c.machine)
            machine.insert(name, value);
        const QProcessEnvironment shown = Keldora::UI::withGermanTimesAndMessages(machine);
        for (const auto &[name, value] : c.expected) {
            EXPECT_EQ(shown.contains(name), !value.isEmpty()) << name.toStdString();
            EXPECT_EQ(shown.value(name), value) << name.toStdString();
        }
    }
}

TEST(DayPicker, ReadsAndWritesGermanOnAMachineInEnglish)
{
    const QLocale machine;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        QWidget parent;
        QDateEdit *picker = Keldora::UI::dayPicker(QDate(2025, 12, 19), &parent);
        EXPECT_EQ(picker->text(), QStringLiteral("19.12.2025"));
        EXPECT_EQ(picker->calendarWidget()->locale().monthName(12), QStringLiteral("Dezember"));
        EXPECT_EQ(picker->calendarWidget()->firstDayOfWeek(), Qt::Monday);

        Keldora::UI::useGermanLocale();
        QDateTimeEdit any(QDateTime(QDate(2025, 12, 19), QTime(9, 5)));
        any.setCalendarPopup(true);
        EXPECT_EQ(any.calendarWidget()->locale().monthName(12), QStringLiteral("Dezember"));
    }
    QLocale::setDefault(machine);
}
