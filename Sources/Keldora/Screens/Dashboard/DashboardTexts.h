#pragma once

#include "ApplicationModel/Navigation.h"
#include "ApplicationModel/SettingsRights.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

// The dashboard's rules that a test reaches without a window: the greeting, the date line, the
// figures of the key-figure tiles and of the inquiry overview, the inquiry badge and where a setup
// step's link leads, and for whom.
namespace Keldora::DashboardTexts {

// The part of the day of the date's hour in local time: "Gute Nacht" before 5, "Guten Morgen" before
// 11, "Guten Mittag" before 14, "Guten Tag" before 18, else "Guten Abend".
QString greeting(const QDateTime &date);
// The greeting, ", " and the first word of the user's name when there is one, then " 👋".
QString greetingLine(const QDateTime &date, const QString &userName);
// "Dienstag, 15. Dezember 2026".
QString longDate(const QDateTime &date);

// When an appointment of the agenda cards is: its time, or "ganztägig", or with `showDate` its date
// and time, or the days alone of an all-day one ("2.1.–3.1.2027"). Without `showDate` (today's list, read at `now`) a timed
// one begun on another day names that day too.
QString appointmentWhen(const Components::Schemas::DashboardAppointment &appointment, bool showDate,
                        const QDateTime &now);
// The day a conflict begins, as its row shows it; an all-day appointment's day is a calendar date.
QString conflictDay(const Components::Schemas::Dashboard::ConflictsPayloadPayload &conflict);

// The inquiry overview for the last `days` days before `now`.
using OverviewRequest = Components::Schemas::Dashboard::OverviewRequestsPayloadPayload;
struct OverviewFigures {
    qsizetype inquiries = 0;
    qsizetype bookings = 0;
    qint64 revenueCents = 0;
    qint64 conversion = 0; // percent
    QList<OverviewRequest> newest; // the period's requests, newest first
};
OverviewFigures overviewFigures(const QList<OverviewRequest> &requests, int days, const QDateTime &now);

// The four period choices of the overview card: days and label.
struct OverviewPeriod {
    int days;
    QString label;
};
const QList<OverviewPeriod> &overviewPeriods();

// The badge of one inquiry: booked, answered, lost or open.
struct Badge {
    QString text;
    QColor color;
    QString tooltip;
};
Badge requestBadge(bool booked, const QString &kind);

// Where a setup step's link leads: a settings pane, a create sheet, a section, an address in the
// browser, or nowhere.
struct SettingsTarget {
    SettingsPane pane;
};
struct BrowserTarget {
    QUrl url;
};
using StepTarget = std::variant<std::monostate, SettingsTarget, NewItem, SidebarItem, BrowserTarget>;
// The first matching rule of the link decides; an address for the browser is resolved against the
// server and kept only when it is http or https.
StepTarget stepTarget(const QString &href, const QUrl &server);
// Whether a step offers its link to an account of `rights`: a settings pane only where the settings
// window lists it for that account.
bool offersTarget(const StepTarget &target, SettingsRights rights);

} // namespace Keldora::DashboardTexts
