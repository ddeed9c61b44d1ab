#pragma once

#include "ApplicationModel/Navigation.h"
#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace Keldora {
class AppModel;
class SessionContext;
} // namespace Keldora

// The program's actions for the desktop and its assistants: answers about the next appointment and
// the open invoices, and the actions that drive the main window (a section, a new inquiry, the quick
// search, one record). Each waits for the signed-in model first.
namespace Keldora::Desktop {

// What an answer shows beside its sentence: a symbol, a title and lines.
struct IntentCard {
    QString symbol;
    QString title;
    QStringList lines;
    friend bool operator==(const IntentCard &, const IntentCard &) = default;
};

struct NextAppointmentAnswer {
    std::optional<AppointmentEntity> appointment;
    QString dialog;
    IntentCard card;
};

struct OpenInvoicesAnswer {
    QList<InvoiceEntity> invoices;
    QString dialog;
    IntentCard card;
};

// The sections an action may open, in the order offered.
enum class SectionEntity { dashboard, projects, inbox, contacts, invoices, calendar, tasks };

struct SectionChoice {
    SectionEntity section;
    QString rawValue;
    QString title;
    SidebarItem sidebarItem;
};
const QList<SectionChoice> &sectionChoices();
// The section of a raw value ("calendar") or of the German title the desktop shows for it
// ("Kalender"); none for any other text.
std::optional<SectionEntity> sectionNamed(const QString &name);

// The main window and what brings it to the front.
struct WindowTarget {
    AppModel &model;
    std::function<void()> bringToFront;
};

// The first appointment of `events` (in the server's order) that starts at or after now (an all-day
// one: at or after the start of today), with its sentence and card.
NextAppointmentAnswer nextAppointmentAnswer(const QList<AppointmentEntity> &events, const QDateTime &now);
// "Dein nächster Termin: Shooting mit Anna morgen um 09:00 Uhr in Köln."
QString nextAppointmentSentence(const AppointmentEntity &event, const QDateTime &now);
// The answer for the open bills (in the server's order), `overdue` of them overdue, and the server's
// open total.
OpenInvoicesAnswer openInvoicesAnswer(const QList<InvoiceEntity> &openBills, int overdue, qint64 openTotalCents);

QCoro::Task<NextAppointmentAnswer> nextAppointment(SessionContext &model);
QCoro::Task<OpenInvoicesAnswer> openInvoices(SessionContext &model);

QCoro::Task<> newInquiry(WindowTarget window);
QCoro::Task<> openSection(WindowTarget window, SectionEntity section = SectionEntity::calendar);
QCoro::Task<> searchInProgram(WindowTarget window, QString term);

QCoro::Task<> openProject(WindowTarget window, qint64 id);
QCoro::Task<> openContact(WindowTarget window, qint64 id);
QCoro::Task<> openInvoice(WindowTarget window, qint64 id);
// An appointment or a task opens its project, or without one the calendar or the task list.
QCoro::Task<> openAppointment(WindowTarget window, AppointmentEntity appointment);
QCoro::Task<> openTask(WindowTarget window, TaskEntity task);

} // namespace Keldora::Desktop
