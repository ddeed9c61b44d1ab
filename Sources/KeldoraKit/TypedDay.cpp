#include "TypedDay.h"

#include "ImportTable/TableDay.h"

#include <QRegularExpression>

namespace KeldoraKit {

namespace {

// "01022027" and "010227" as the day, month and year they run together.
QString withSeparators(const QString &text)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    const auto match = digitsOnly.match(text);
    return match.hasMatch() ? QStringLiteral("%1.%2.%3").arg(match.captured(1), match.captured(2), match.captured(3))
                            : text;
}

} // namespace

TypedTime typedTime(const QString &text)
{
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{2}))?(?:\\s*Uhr)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString typed = text.trimmed();
    const auto match = clock.match(typed);
    if (!match.hasMatch())
        return {QTime(), QStringLiteral("„%1“ ist keine Uhrzeit. Bitte als HH:MM eingeben.").arg(typed)};
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    if (!time.isValid())
        return {QTime(), QStringLiteral("Die Uhrzeit %1 gibt es nicht.").arg(typed)};
    return {time, QString()};
}

TypedDay typedDay(const QString &text)
{
    const QString typed = withSeparators(text.trimmed());
    if (typed.isEmpty())
        return {QDate(), QStringLiteral("Bitte ein Datum eingeben.")};
    if (const std::optional<QDate> day = tableDay(typed))
        return {*day, QString()};
    return {QDate(),
            missingDayText(typed).value_or(
                QStringLiteral("„%1“ ist kein Datum. Bitte als TT.MM.JJJJ eingeben.").arg(typed))};
}

TypedMoment typedMoment(const QString &text, QTime time)
{
    // Between the day and the time a space, or a comma as the program writes a moment.
    static const QRegularExpression gap(QStringLiteral("\\s*,\\s*|\\s+"));
    const QString typed = text.trimmed();
    const auto between = gap.match(typed);
    const TypedDay day = typedDay(between.hasMatch() ? typed.left(between.capturedStart()) : typed);
    if (!day.failure.isEmpty())
        return {QDate(), QTime(), day.failure};
    if (!between.hasMatch() || between.capturedEnd() == typed.size())
        return {day.day, time, QString()};
    const TypedTime clock = typedTime(typed.mid(between.capturedEnd()));
    return {clock.failure.isEmpty() ? day.day : QDate(), clock.time, clock.failure};
}

} // namespace KeldoraKit
