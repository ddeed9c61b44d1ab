#include "EventText.h"

#include "UI/Color.h"
#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace Keldora::EventText {

namespace {

const QString conflictSuffix = QStringLiteral(" · Terminkonflikt");

QString withConflict(QString text, bool conflict)
{
    return conflict ? text + conflictSuffix : text;
}

// Where the event begins and ends among the local days: an all-day event's days are calendar dates.
QDateTime localStart(const Components::Schemas::CalendarEvent &event)
{
    return KeldoraKit::CalendarMath::localMoment(event.startsAt, event.allDay);
}

QDateTime localEnd(const Components::Schemas::CalendarEvent &event)
{
    return KeldoraKit::CalendarMath::localMoment(event.endsAt, event.allDay);
}

} // namespace

QColor color(const Components::Schemas::CalendarEvent &event)
{
    using Kind = Components::Schemas::CalendarEvent::KindPayload;
    if (event.source == QLatin1String("extern"))
        return UI::Color::fromHex(u"#94a3b8");
    switch (event.kind) {
    case Kind::shooting: return UI::Color::fromHex(u"#4f46e5");
    case Kind::vorgespraech: return UI::Color::fromHex(u"#0ea5e9");
    case Kind::sonstiges: return UI::Color::fromHex(u"#10b981");
    }
    return UI::Color::fromHex(u"#10b981");
}

QString timeSpan(const Components::Schemas::CalendarEvent &event)
{
    return UI::Format::time(event.startsAt) + QStringLiteral("–") + UI::Format::time(event.endsAt);
}

QString monthEntry(const Components::Schemas::CalendarEvent &event, const QDateTime &day)
{
    if (event.allDay)
        return event.title;
    const bool begunBefore =
        KeldoraKit::CalendarMath::startOfDay(event.startsAt) < KeldoraKit::CalendarMath::startOfDay(day);
    const QString start =
        begunBefore ? UI::Format::fields(event.startsAt, u"dMHHmm") : UI::Format::time(event.startsAt);
    return start + u' ' + event.title;
}

QString entryTooltip(const Components::Schemas::CalendarEvent &event, bool conflict)
{
    const QString when = event.allDay ? QStringLiteral("Ganztägig") : timeSpan(event);
    return withConflict(when + QStringLiteral(" · ") + event.title, conflict);
}

QString blockTooltip(const Components::Schemas::CalendarEvent &event, bool conflict)
{
    return withConflict(event.title + QStringLiteral(" · ") + timeSpan(event), conflict);
}

QString listDetail(const Components::Schemas::CalendarEvent &event)
{
    QStringList parts{UI::Format::fields(localStart(event), u"EEEdMMM"),
                      event.allDay ? QStringLiteral("Ganztägig") : timeSpan(event)};
    if (event.location)
        parts.append(*event.location);
    if (event.contactName)
        parts.append(*event.contactName);
    return parts.join(QStringLiteral(" · "));
}

QList<MonthGroup> upcomingByMonth(const QList<Components::Schemas::CalendarEvent> &events, const QDateTime &now)
{
    QList<Components::Schemas::CalendarEvent> upcoming;
    std::copy_if(events.begin(), events.end(), std::back_inserter(upcoming),
                 [&now](const auto &event) { return localEnd(event) >= now; });
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const auto &a, const auto &b) { return localStart(a) < localStart(b); });
    QList<MonthGroup> groups;
    for (const auto &event : upcoming) {
        const QString heading = UI::Format::fields(localStart(event), u"LLLLy").toUpper();
        if (groups.isEmpty() || groups.constLast().heading != heading)
            groups.append({heading, {}});
        groups.last().events.append(event);
    }
    return groups;
}

} // namespace Keldora::EventText
