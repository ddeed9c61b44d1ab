#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Keldora::UI::Format {

namespace {

const char *const icuLocaleName = "de_DE";

QString localFormat(const std::optional<QDateTime> &date, QStringView pattern)
{
    if (!date || !date->isValid())
        return {};
    return locale().toString(date->toLocalTime(), pattern);
}

// The system's current time zone for ICU, read anew each time so that it follows the user's changes.
icu::TimeZone *systemZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty())
        return icu::TimeZone::createDefault();
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString()));
}

struct Distance {
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    int32_t value = 0;
};

// The largest calendar unit in which `date` differs from `now`, whole units only (a day and five
// hours back is one day back). Units run from years down to seconds; no difference at all is
// zero seconds ("jetzt").
std::optional<Distance> largestDistance(const QDateTime &date, const QDateTime &now)
{
    static constexpr std::array<std::pair<UCalendarDateFields, URelativeDateTimeUnit>, 7> units{{
        {UCAL_YEAR, UDAT_REL_UNIT_YEAR},
        {UCAL_MONTH, UDAT_REL_UNIT_MONTH},
        {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK},
        {UCAL_DATE, UDAT_REL_UNIT_DAY},
        {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},
        {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
        {UCAL_SECOND, UDAT_REL_UNIT_SECOND},
    }};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(systemZone(), icu::Locale(icuLocaleName), status));
    if (U_FAILURE(status) || !calendar)
        return std::nullopt;
    calendar->setTime(static_cast<UDate>(now.toMSecsSinceEpoch()), status);
    const auto target = static_cast<UDate>(date.toMSecsSinceEpoch());
    for (const auto &[field, unit] : units) {
        // Moves the calendar on by the whole units counted, so the next field counts the rest.
        const int32_t difference = calendar->fieldDifference(target, field, status);
        if (U_FAILURE(status))
            return std::nullopt;
        if (difference != 0)
            return Distance{unit, difference};
    }
    return Distance{};
}

std::optional<QString> icuRelative(const QDateTime &date, const QDateTime &now)
{
    const std::optional<Distance> distance = largestDistance(date, now);
    if (!distance)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(icu::Locale(icuLocaleName), nullptr, UDAT_STYLE_LONG,
                                                   UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    formatter.format(static_cast<double>(distance->value), distance->unit, text, status);
    if (U_FAILURE(status) || text.isEmpty())
        return std::nullopt;
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

} // namespace

const QLocale &locale()
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german;
}

std::optional<QDateTime> instant(const QString &text)
{
    static const QRegularExpression internetDateTime(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})$)"));
    if (!internetDateTime.match(text).hasMatch())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}

QString dayAnswer(const QString &answer)
{
    const QDate day = QDate::fromString(answer, Qt::ISODate);
    return day.isValid() && answer.size() == 10 ? date(day.startOfDay()) : answer;
}

QString counted(qint64 count, const QString &one, const QString &many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

QString price(std::optional<qint64> cents)
{
    if (!cents)
        return {};
    const double euros = static_cast<double>(*cents) / 100.0;
    return locale().toCurrencyString(euros, QStringLiteral("€"), 2);
}

QString relative(const std::optional<QDateTime> &date)
{
    return relative(date, QDateTime::currentDateTimeUtc());
}

QString relative(const std::optional<QDateTime> &date, const QDateTime &now)
{
    if (!date || !date->isValid())
        return {};
    if (std::optional<QString> text = icuRelative(*date, now))
        return *std::move(text);
    // Should ICU ever fail, the plain date and time still tell the user when it was.
    return dateTime(date);
}

QString dateTime(const std::optional<QDateTime> &date)
{
    return localFormat(date, u"d.M.yyyy, HH:mm");
}

QString date(const std::optional<QDateTime> &date)
{
    return localFormat(date, u"d.M.yyyy");
}

QString calendarDate(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return {};
    return Format::date(KeldoraKit::CalendarMath::startOfCalendarDate(*date));
}

QString calendarDays(const QDateTime &first, const QDateTime &end)
{
    using KeldoraKit::CalendarMath::calendarDay;
    const QDate from = calendarDay(first);
    const QDate last = std::max(from, calendarDay(end).addDays(-1));
    if (last == from)
        return calendarDate(first);
    const QString opening = locale().toString(from, from.year() == last.year() ? u"d.M." : u"d.M.yyyy");
    return opening + u'–' + locale().toString(last, u"d.M.yyyy");
}

QString eventDate(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return {};
    return locale().toString(KeldoraKit::CalendarMath::eventDay(*date), u"d.M.yyyy");
}

QString eventTime(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return {};
    using namespace KeldoraKit::CalendarMath;
    const QString clock = locale().toString(clockTime(*date, Clock::studio).time(), u"HH:mm");
    return studioClockIsLocal(*date) ? clock : clock + QStringLiteral(" Uhr (Studiozeit)");
}

QString time(const std::optional<QDateTime> &date)
{
    return localFormat(date, u"HH:mm");
}

QString fields(const std::optional<QDateTime> &date, QStringView skeleton)
{
    if (!date || !date->isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale german(icuLocaleName);
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(german, status));
    if (U_FAILURE(status))
        return date->toLocalTime().toString(Qt::ISODate);
    const icu::UnicodeString pattern = generator->getBestPattern(
        icu::UnicodeString(reinterpret_cast<const UChar *>(skeleton.utf16()), static_cast<int32_t>(skeleton.size())),
        status);
    icu::SimpleDateFormat format(pattern, german, status);
    if (U_FAILURE(status))
        return date->toLocalTime().toString(Qt::ISODate);
    format.adoptTimeZone(systemZone());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(date->toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace Keldora::UI::Format
