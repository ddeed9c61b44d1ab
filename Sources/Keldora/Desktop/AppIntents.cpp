#include "Desktop/AppIntents.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/RecordFetchers.h"
#include "Desktop/RecordReading.h"
#include "UI/Format.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesOverview.h"
#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/OpenAmount.h"

#include <algorithm>

namespace Keldora::Desktop {
namespace {

constexpr int appointmentHorizonDays = 60;
constexpr int invoiceLines = 5;

QString dayText(const QDateTime &start, const QDateTime &now)
{
    const QDate day = start.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return QStringLiteral("heute");
    if (day == today.addDays(1))
        return QStringLiteral("morgen");
    return QStringLiteral("am ") + UI::Format::fields(start, u"EEEEdMMMM");
}

// Makes `section` the shown one with no detail open.
void showSection(NavigationContext &model, SidebarItem section)
{
    model.setPath({});
    model.setSection(section);
}

// Waits for the sign-in, then brings the window to the front and lets `navigate` change the model.
QCoro::Task<> drive(WindowTarget window, std::function<void(AppModel &)> navigate)
{
    AppModel *model = &window.model;
    co_await signedInModel(*model);
    if (window.bringToFront)
        window.bringToFront();
    navigate(*model);
}

} // namespace

const QList<SectionChoice> &sectionChoices()
{
    static const QList<SectionChoice> choices{
        {SectionEntity::dashboard, QStringLiteral("dashboard"), QStringLiteral("Dashboard"), SidebarItem::dashboard},
        {SectionEntity::projects, QStringLiteral("projects"), QStringLiteral("Projekte"), SidebarItem::projects},
        {SectionEntity::inbox, QStringLiteral("inbox"), QStringLiteral("Postfach"), SidebarItem::inbox},
        {SectionEntity::contacts, QStringLiteral("contacts"), QStringLiteral("Kontakte"), SidebarItem::contacts},
        {SectionEntity::invoices, QStringLiteral("invoices"), QStringLiteral("Rechnungen"), SidebarItem::invoices},
        {SectionEntity::calendar, QStringLiteral("calendar"), QStringLiteral("Kalender"), SidebarItem::calendar},
        {SectionEntity::tasks, QStringLiteral("tasks"), QStringLiteral("Aufgaben"), SidebarItem::tasks},
    };
    return choices;
}

std::optional<SectionEntity> sectionNamed(const QString &name)
{
    for (const SectionChoice &choice : sectionChoices()) {
        if (choice.rawValue == name || choice.title == name)
            return choice.section;
    }
    return std::nullopt;
}

QString nextAppointmentSentence(const AppointmentEntity &event, const QDateTime &now)
{
    QString sentence = QStringLiteral("Dein nächster Termin: ") + event.title;
    if (event.contactName)
        sentence += QStringLiteral(" mit ") + *event.contactName;
    sentence += u' ' + dayText(event.startsAt, now);
    if (!event.allDay)
        sentence += QStringLiteral(" um ") + UI::Format::time(event.startsAt) + QStringLiteral(" Uhr");
    if (event.location && !event.location->isEmpty())
        sentence += QStringLiteral(" in ") + *event.location;
    return sentence + u'.';
}

NextAppointmentAnswer nextAppointmentAnswer(const QList<AppointmentEntity> &events, const QDateTime &now)
{
    const QDateTime startOfToday = KeldoraKit::CalendarMath::startOfDay(now);
    QList<AppointmentEntity> upcoming;
    for (const AppointmentEntity &event : events) {
        if (event.startsAt >= (event.allDay ? startOfToday : now))
            upcoming.append(event);
    }
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const AppointmentEntity &a, const AppointmentEntity &b) { return a.startsAt < b.startsAt; });
    if (upcoming.isEmpty()) {
        return {std::nullopt,
                QStringLiteral("In den nächsten 60 Tagen steht kein Termin an."),
                {QStringLiteral("x-office-calendar"),
                 QStringLiteral("Keine Termine"),
                 {QStringLiteral("Die nächsten 60 Tage sind frei.")}}};
    }
    const AppointmentEntity &next = upcoming.first();
    QStringList lines{next.when()};
    for (const auto &line : {next.contactName, next.location}) {
        if (line)
            lines.append(*line);
    }
    return {next, nextAppointmentSentence(next, now), {QStringLiteral("x-office-calendar"), next.title, lines}};
}

OpenInvoicesAnswer openInvoicesAnswer(const QList<InvoiceEntity> &openBills, int overdue, qint64 openTotalCents)
{
    const qsizetype count = openBills.size();
    if (count == 0) {
        return {{},
                QStringLiteral("Keine offenen Rechnungen – alles bezahlt."),
                {QStringLiteral("text-x-generic"), QStringLiteral("Alles bezahlt"), {}}};
    }
    const QString head = count == 1 ? QStringLiteral("1 offene Rechnung")
                                    : QString::number(count) + QStringLiteral(" offene Rechnungen");
    QString dialog = head + QStringLiteral(" über ") + UI::Format::price(openTotalCents);
    if (overdue > 0)
        dialog += QStringLiteral(", davon ") + QString::number(overdue) + QStringLiteral(" überfällig");
    QStringList lines;
    for (const InvoiceEntity &invoice : openBills.first(std::min<qsizetype>(count, invoiceLines)))
        lines.append(invoice.number + separator + invoice.billingName.value_or(QStringLiteral("–")) + separator
                     + invoice.amount);
    if (count > invoiceLines)
        lines.append(QStringLiteral("… und ") + QString::number(count - invoiceLines) + QStringLiteral(" weitere"));
    return {openBills, dialog + u'.', {QStringLiteral("text-x-generic"), QStringLiteral("Offene Rechnungen"), lines}};
}

QCoro::Task<NextAppointmentAnswer> nextAppointment(SessionContext &model)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString from = RecordFetchers::appointmentWindow(now, 0, appointmentHorizonDays).first;
    // The horizon runs to the moment 60 days from now, not to a midnight.
    QList<AppointmentEntity> events;
    for (const auto &event : co_await calendarEvents(
             model, from, KeldoraKit::CalendarMath::instantText(now.addDays(appointmentHorizonDays))))
        events.append(appointmentEntity(event));
    co_return nextAppointmentAnswer(events, now);
}

QCoro::Task<OpenInvoicesAnswer> openInvoices(SessionContext &model)
{
    SessionContext *signedIn = co_await signedInModel(model);
    auto loading = signedIn->api().invoicesOverview(Operations::InvoicesOverview::Input{});
    const auto output = co_await std::move(loading);
    const auto overview = output.ok().body.json().result;
    QList<InvoiceEntity> open;
    int overdue = 0;
    for (const auto &bill : overview.bills) {
        if (KeldoraKit::openCents(bill) < 1)
            continue;
        open.append(invoiceEntity(bill, false));
        overdue += bill.overdue ? 1 : 0;
    }
    co_return openInvoicesAnswer(open, overdue, overview.openBillTotal);
}

QCoro::Task<> newInquiry(WindowTarget window)
{
    return drive(std::move(window), [](NavigationContext &model) {
        model.setSection(SidebarItem::projects);
        model.setNewItem(NewItem::project);
    });
}

QCoro::Task<> openSection(WindowTarget window, SectionEntity section)
{
    const auto choice = std::ranges::find(sectionChoices(), section, &SectionChoice::section);
    const SidebarItem item = choice != sectionChoices().end() ? choice->sidebarItem : SidebarItem::dashboard;
    return drive(std::move(window), [item](NavigationContext &model) { showSection(model, item); });
}

QCoro::Task<> searchInProgram(WindowTarget window, QString term)
{
    return drive(std::move(window), [term](AppModel &model) {
        model.setSearchQuery(term);
        model.setShown(NavigationContext::Overlay::search, true);
    });
}

QCoro::Task<> openProject(WindowTarget window, qint64 id)
{
    return drive(std::move(window),
                 [id](NavigationContext &model) { model.open(SidebarItem::projects, Route::project(id)); });
}

QCoro::Task<> openContact(WindowTarget window, qint64 id)
{
    return drive(std::move(window),
                 [id](NavigationContext &model) { model.open(SidebarItem::contacts, Route::contact(id)); });
}

QCoro::Task<> openInvoice(WindowTarget window, qint64 id)
{
    return drive(std::move(window),
                 [id](NavigationContext &model) { model.open(SidebarItem::invoices, Route::invoice(id)); });
}

QCoro::Task<> openAppointment(WindowTarget window, AppointmentEntity appointment)
{
    return drive(std::move(window), [projectId = appointment.projectId](NavigationContext &model) {
        if (projectId)
            model.open(SidebarItem::projects, Route::project(*projectId));
        else
            showSection(model, SidebarItem::calendar);
    });
}

QCoro::Task<> openTask(WindowTarget window, TaskEntity task)
{
    return drive(std::move(window), [projectId = task.projectId](NavigationContext &model) {
        if (projectId)
            model.open(SidebarItem::projects, Route::project(*projectId));
        else
            showSection(model, SidebarItem::tasks);
    });
}

} // namespace Keldora::Desktop
