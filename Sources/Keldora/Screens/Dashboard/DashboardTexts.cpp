/*
 * Turns dashboard data into greetings, dates, figures, badges and link targets, keeping no state
 * beyond constant tables. The caller passes in the date or `now`, so results depend on the
 * arguments and the local time zone rather than on a clock read here. overviewFigures() filters,
 * sorts and then sums one list. stepTarget() maps a link to a variant, with settingsTarget() and
 * settingsPane() reading settings links, and the order of its tests decides; offersTarget() then
 * holds that variant against the account's rights.
 */
#include "DashboardTexts.h"

#include "ApplicationModel/SettingsPanes.h"
#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/CentsArithmetic.h"

#include <QHash>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace Keldora::DashboardTexts {

QString greeting(const QDateTime &date)
{
    // The conversion matters for UTC input: 22:30 UTC is hour 0 in a zone two hours ahead and
    // gives "Gute Nacht". An invalid date has hour -1 and ends there too.
    const int hour = date.toLocalTime().time().hour();
    if (hour < 5)
        return QStringLiteral("Gute Nacht");
    if (hour < 11)
        return QStringLiteral("Guten Morgen");
    if (hour < 14)
        return QStringLiteral("Guten Mittag");
    if (hour < 18)
        return QStringLiteral("Guten Tag");
    return QStringLiteral("Guten Abend");
}

QString greetingLine(const QDateTime &date, const QString &userName)
{
    // Skipping empty parts keeps leading or doubled spaces from yielding an empty first word. A
    // name of spaces alone leaves just the greeting and the emoji.
    const QStringList words = userName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString line = greeting(date);
    if (!words.isEmpty())
        line += QStringLiteral(", ") + words.first();
    return line + QStringLiteral(" 👋");
}

QString longDate(const QDateTime &date)
{
    return UI::Format::fields(date, u"EEEEdMMMMy");
}

QString appointmentWhen(const Components::Schemas::DashboardAppointment &appointment, bool showDate,
                        const QDateTime &now)
{
    using KeldoraKit::CalendarMath::startOfDay;
    if (appointment.allDay)
        return showDate ? UI::Format::calendarDays(appointment.startsAt, appointment.endsAt)
                        : QStringLiteral("ganztägig");
    // Compares calendar days, not elapsed hours: a start at 23:00 yesterday read at 01:00 today is
    // not begun today, so its date is shown although only two hours have passed.
    const bool begunToday = startOfDay(appointment.startsAt) == startOfDay(now);
    return showDate || !begunToday ? UI::Format::dateTime(appointment.startsAt)
                                   : UI::Format::time(appointment.startsAt);
}

QString conflictDay(const Components::Schemas::Dashboard::ConflictsPayloadPayload &conflict)
{
    // A missing allDay counts as false, which treats the start as a timed moment.
    return UI::Format::date(KeldoraKit::CalendarMath::localMoment(conflict.startsAt, conflict.allDay.value_or(false)));
}

OverviewFigures overviewFigures(const QList<OverviewRequest> &requests, int days, const QDateTime &now)
{
    // A rolling window of whole 24-hour spans, not calendar days: 1 day at 15:00 reaches back to
    // 15:00 yesterday, or an hour off across a clock change. Widening to qint64 before multiplying
    // avoids 32-bit overflow, which would begin at 24856 days.
    const QDateTime start = now.addSecs(-qint64(days) * 86400);
    OverviewFigures figures;
    for (const OverviewRequest &request : requests) {
        // A request created exactly at the start still counts.
        if (request.createdAt >= start)
            figures.newest.append(request);
    }
    // The stable sort leaves requests with equal times in the order they were passed in.
    std::stable_sort(figures.newest.begin(), figures.newest.end(),
                     [](const OverviewRequest &a, const OverviewRequest &b) { return a.createdAt > b.createdAt; });
    figures.inquiries = figures.newest.size();
    // The const view keeps the loop from detaching the implicitly shared list.
    for (const OverviewRequest &request : std::as_const(figures.newest)) {
        if (!request.booked)
            continue;
        ++figures.bookings;
        // A booking without a price still counts as a booking and adds 0 to the revenue.
        figures.revenueCents = KeldoraKit::Cents::plus(figures.revenueCents, request.priceCents.value_or(0));
    }
    // Without requests the division is skipped and the rate stays 0. Otherwise it is rounded to
    // whole percent, halves upwards: 1 of 3 gives 33, 1 of 8 is 12.5 and gives 13.
    if (figures.inquiries > 0)
        figures.conversion = qint64(std::round(double(figures.bookings) / double(figures.inquiries) * 100.0));
    return figures;
}

const QList<OverviewPeriod> &overviewPeriods()
{
    // Built on the first call and kept, so the returned reference stays valid. The 30-day entry
    // matches the period DashboardModel starts with; "12 Monate" is counted as 365 days.
    static const QList<OverviewPeriod> periods{{1, QStringLiteral("24 Stunden")},
                                               {7, QStringLiteral("7 Tage")},
                                               {30, QStringLiteral("30 Tage")},
                                               {365, QStringLiteral("12 Monate")}};
    return periods;
}

Badge requestBadge(bool booked, const QString &kind)
{
    // Booked outranks the kind: a booked request of kind "verloren" still shows "gebucht". Kinds
    // are compared exactly, and an unknown one falls through to "offen".
    if (booked)
        return {QStringLiteral("gebucht"), QColor(0x28, 0xa7, 0x45), QStringLiteral("Anfrage wurde gebucht")};
    if (kind == QLatin1String("beantwortet"))
        return {QStringLiteral("beantwortet"), QColor(0x1e, 0x6f, 0xd9), QStringLiteral("Anfrage wurde beantwortet")};
    if (kind == QLatin1String("verloren"))
        return {QStringLiteral("Absage"), QColor(0xd9, 0x3a, 0x2f), QStringLiteral("Anfrage wurde abgesagt")};
    return {QStringLiteral("offen"), QColor(0x80, 0x80, 0x80), QStringLiteral("Anfrage ist noch offen")};
}

namespace {

// The settings pane of a link's "tab" value, compared exactly; branding for any other value.
SettingsPane settingsPane(const QString &tab)
{
    static const QHash<QString, SettingsPane> panes{
        {QStringLiteral("branding"), SettingsPane::branding},
        {QStringLiteral("email"), SettingsPane::email},
        {QStringLiteral("kalender"), SettingsPane::calendar},
        {QStringLiteral("buchung"), SettingsPane::booking},
        {QStringLiteral("pakete"), SettingsPane::services},
        {QStringLiteral("pipeline"), SettingsPane::pipeline},
        {QStringLiteral("integrationen"), SettingsPane::integrations},
    };
    return panes.value(tab, SettingsPane::branding);
}

// Reads the first "tab" parameter of a link. "?tab=email" gives the email pane, "?tab=xyz" and
// "?tab=" give branding, while "?tab" or a query without that name gives none.
std::optional<SettingsTarget> settingsTarget(const QString &href)
{
    const QUrl reference(href, QUrl::StrictMode);
    if (!reference.isValid() || !reference.hasQuery())
        return std::nullopt;
    for (const QString &pair : reference.query(QUrl::FullyDecoded).split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? pair : pair.left(equals);
        if (name != QLatin1String("tab"))
            continue;
        if (equals < 0)
            return std::nullopt; // the first "tab" has no value at all
        return SettingsTarget{settingsPane(pair.mid(equals + 1))};
    }
    return std::nullopt;
}

} // namespace

StepTarget stepTarget(const QString &href, const QUrl &server)
{
    // A settings link without a usable "tab" is not an end: it matches none of the prefixes below
    // and so reaches the browser rule.
    if (href.startsWith(QLatin1String("/einstellungen"))) {
        if (const std::optional<SettingsTarget> target = settingsTarget(href))
            return *target;
    }
    // The prefix includes "/neu", so a plain "/kontakte" is not caught here and goes on to the
    // browser rule.
    if (href.startsWith(QLatin1String("/kontakte/neu")))
        return NewItem::contact;
    if (href.startsWith(QLatin1String("/projekte/neu")))
        return NewItem::project;
    if (href.startsWith(QLatin1String("/formulare")))
        return SidebarItem::forms;
    if (href.startsWith(QLatin1String("/kalender")))
        return SidebarItem::calendar;
    if (href.startsWith(QLatin1String("/vorlagen")))
        return SidebarItem::templates;
    if (href.startsWith(QLatin1String("/automatisierungen")))
        return SidebarItem::automations;
    // A relative link takes scheme and host from the server, while an absolute one keeps its own.
    // A "mailto:" link therefore fails the scheme test and leads nowhere.
    const QUrl url = server.resolved(QUrl(href));
    const QString scheme = url.scheme();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return BrowserTarget{url};
    return std::monostate{};
}

bool offersTarget(const StepTarget &target, SettingsRights rights)
{
    // get_if yields null for the other alternatives, so they pass, std::monostate included: true
    // does not mean that there is a target to open.
    const auto *settings = std::get_if<SettingsTarget>(&target);
    return !settings || isListed(settings->pane, rights);
}

} // namespace Keldora::DashboardTexts
