#include "AvailabilityDraft.h"

#include "Settings/ServiceRules.h"

#include "KeldoraAPI/Schemas/Availability.h"

namespace Keldora {

using KeldoraAPI::JSONValue;

AvailabilityDraft::AvailabilityDraft(std::optional<qint64> typeId, const Components::Schemas::Availability &initial,
                                     bool own)
    : typeId(typeId)
    , own(own)
    , lead(QString::number(initial.leadHours))
    , ahead(QString::number(initial.daysAhead))
    , step(QString::number(initial.slotStepMin))
{
    for (auto day = initial.weekly.additionalProperties.cbegin(); day != initial.weekly.additionalProperties.cend();
         ++day) {
        QList<TimeWindow> windows;
        for (const auto &window : day.value())
            windows.append({timeOfDay(window.start), timeOfDay(window.end)});
        days.insert(day.key(), windows);
    }
}

namespace {

QMap<QString, QList<TimeWindow>> openDays(QMap<QString, QList<TimeWindow>> days)
{
    days.removeIf([](const auto &day) { return day.value().isEmpty(); });
    return days;
}

} // namespace

bool AvailabilityDraft::operator==(const AvailabilityDraft &other) const
{
    if (typeId != other.typeId || own != other.own)
        return false;
    if (typeId && !own)
        return true;
    return openDays(days) == openDays(other.days) && lead == other.lead && ahead == other.ahead && step == other.step;
}

const QList<std::pair<QString, QString>> &AvailabilityDraft::weekdays()
{
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("1"), QStringLiteral("Montag")},   {QStringLiteral("2"), QStringLiteral("Dienstag")},
        {QStringLiteral("3"), QStringLiteral("Mittwoch")}, {QStringLiteral("4"), QStringLiteral("Donnerstag")},
        {QStringLiteral("5"), QStringLiteral("Freitag")},  {QStringLiteral("6"), QStringLiteral("Samstag")},
        {QStringLiteral("0"), QStringLiteral("Sonntag")},
    };
    return table;
}

QTime AvailabilityDraft::timeOfDay(const QString &text)
{
    QList<qint64> numbers;
    for (const QString &piece : text.split(u':', Qt::SkipEmptyParts)) {
        if (const auto number = wholeNumber(piece))
            numbers.append(*number);
    }
    const qint64 hour = numbers.value(0, 9);
    const qint64 minute = numbers.size() > 1 ? numbers.at(1) : 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        const QTime now = QTime::currentTime();
        return QTime(now.hour(), now.minute());
    }
    return QTime(int(hour), int(minute));
}

QString AvailabilityDraft::text(QTime time)
{
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

void AvailabilityDraft::setDayOn(const QString &key, bool on)
{
    days[key] = on ? QList<TimeWindow>{{QTime(9, 0), QTime(17, 0)}} : QList<TimeWindow>{};
}

void AvailabilityDraft::addWindow(const QString &key)
{
    days[key].append({QTime(18, 0), QTime(20, 0)});
}

void AvailabilityDraft::removeWindow(const QString &key, qsizetype index)
{
    auto day = days.find(key);
    if (day != days.end() && index >= 0 && index < day->size())
        day->removeAt(index);
}

JSONValue AvailabilityDraft::availability() const
{
    JSONValue::Object weekly;
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        if (day->isEmpty())
            continue;
        JSONValue::Array windows;
        for (const TimeWindow &window : *day) {
            windows.append(JSONValue::object({{QStringLiteral("start"), JSONValue::string(text(window.start))},
                                              {QStringLiteral("end"), JSONValue::string(text(window.end))}}));
        }
        weekly.insert(day.key(), JSONValue::array(std::move(windows)));
    }
    // An empty field takes its default; text that is no whole number is refused with the field's name.
    const auto atLeast = [](const QString &typed, const QString &field, qint64 fallback, qint64 least) {
        return double(std::max(requireWholeNumber(typed, field, fallback), least));
    };
    const double leadHours = double(requireWholeNumber(lead, QStringLiteral("Vorlauf in Stunden"), 0));
    const double daysAhead = atLeast(ahead, QStringLiteral("Tage im Voraus"), 30, 1);
    const double slotStep = atLeast(step, QStringLiteral("Raster in Minuten"), 30, 5);
    return JSONValue::object({{QStringLiteral("weekly"), JSONValue::object(std::move(weekly))},
                              {QStringLiteral("leadHours"), JSONValue::number(leadHours)},
                              {QStringLiteral("daysAhead"), JSONValue::number(daysAhead)},
                              {QStringLiteral("slotStepMin"), JSONValue::number(slotStep)}});
}

QString AvailabilityDraft::operation() const
{
    return typeId ? QStringLiteral("bookingTypes.saveAvailability") : QStringLiteral("availability.save");
}

JSONValue AvailabilityDraft::body() const
{
    if (!typeId)
        return availability();
    return JSONValue::object({{QStringLiteral("id"), JSONValue::number(double(*typeId))},
                              {QStringLiteral("availability"), own ? availability() : JSONValue::null()}});
}

} // namespace Keldora
