// The whole program and its stand-in in the zone of the run (CTest runs this program under Los
// Angeles, Berlin, Kolkata and Kiritimati): every form with a date-time field opens with values stored
// at the hours that a clock change makes hard (an hour that Los Angeles or the studio skips or runs
// twice, seconds, a late hour at the studio) and, saved unchanged, stores exactly what it had; the
// project form names the studio's clock where the program's differs, refuses a clock time the studio
// skips, keeps the offset of a doubled hour and no seconds of what it had once another minute is typed;
// a new appointment of a project starts at its event, or at 10:00 of the user's today where it has
// none; an automation's active window, a contract link's expiry and a mail's planned sending take a
// typed minute the same way; the booking windows say that they are the studio's.
#include "SavedUnchangedFixture.h"
#include "Support/FixedClock.h"
#include "Support/Printers.h"

#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/Compose/ComposeModel.h"
#include "Screens/Compose/ComposeSheet.h"
#include "Screens/ProjectPage/DocumentCard.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/WorkflowEditor/WorkflowEditorModel.h"
#include "Screens/WorkflowEditor/WorkflowEditorSheet.h"
#include "Settings/AvailabilitySheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "UI/KeptRoom.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"
#include "KeldoraAPI/Schemas/Availability.h"

#include "KeldoraKit/CalendarMath.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Keldora;
using KeldoraTest::AlertRecorder;
using KeldoraTest::await;
using KeldoraTest::closes;
using KeldoraTest::SavedUnchanged;
using KeldoraTest::typeWhole;

namespace {

QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The stored values: Los Angeles's first hour after the one it skips, and the studio's 02:30 of that
// day, a clock time that Los Angeles skips; the studio's last minute before its skipped hour and its
// first after; the studio's doubled hour twice (once with seconds); Los Angeles's doubled hour twice;
// and half past eleven at the studio, the next day east of it.
const char *const storedValues[] = {
    "2027-03-14T10:30:00Z", "2027-03-14T01:30:00Z", "2027-03-28T00:59:00Z",
    "2027-03-28T01:00:00Z", "2027-10-31T00:30:17Z", "2027-10-31T01:30:00Z",
    "2027-11-07T08:30:00Z", "2027-11-07T09:30:00Z", "2027-09-20T21:30:00Z",
};

// Types the text that `field` shows with `digits` in place of its `section` (hour or minute).
void typeInto(QDateTimeEdit &field, QDateTimeEdit::Section section, const QString &digits)
{
    QString typed = field.text();
    typed.replace(field.displayFormat().indexOf(section == QDateTimeEdit::HourSection ? u"HH" : u"mm"), 2, digits);
    typeWhole(field, typed);
}

void typeMinute(QDateTimeEdit &field, const QString &minute)
{
    typeInto(field, QDateTimeEdit::MinuteSection, minute);
}

// `from` with the minute `minute` of its hour on the program's clock, without seconds.
QDateTime atMinute(const QDateTime &from, int minute)
{
    const QTime clock = from.toLocalTime().time();
    return from.addSecs((minute - clock.minute()) * 60 - clock.second());
}

TEST_F(SavedUnchanged, EveryFormWithADateAndTimeStoresWhatItHad)
{
    ASSERT_TRUE(fixture->model.signedIn);
    for (const char *stored : storedValues) {
        SCOPED_TRACE(stored);
        const QDateTime value = utc(stored);
        const qint64 projectId = projectAt(value);
        await(model().api().tasksCreate(
                  Operations::TasksCreate::Input::Body{{.title = QStringLiteral("Uhren Aufgabe"),
                                                        .dueAt = KeldoraKit::CalendarMath::instantText(value),
                                                        .projectId = projectId}}))
            .ok();
        using Create = Operations::AppointmentsCreate::InputBody::JsonPayload;
        await(model().api().appointmentsCreate(Operations::AppointmentsCreate::InputBody{
                  {.title = QStringLiteral("Uhren Termin"),
                   .kind = Create::KindPayload::shooting,
                   .allDay = false,
                   .startsAt = KeldoraKit::CalendarMath::instantText(value),
                   .endsAt = KeldoraKit::CalendarMath::instantText(value.addSecs(3600)),
                   .projectId = projectId}}))
            .ok();
        const ProjectPage before = page(projectId);
        ASSERT_EQ(before.project.eventDate, value);
        ASSERT_EQ(before.project.tasks.size(), 1);
        ASSERT_EQ(before.project.appointments.size(), 1);

        {
            AlertRecorder alerts;
            const auto sheet = opened<ProjectFormSheet>(ProjectSheet::of(ProjectSheet::Kind::edit), before);
            ASSERT_TRUE(sheet);
            const QDateTime atStudio = value.toTimeZone(KeldoraKit::CalendarMath::studioZone());
            EXPECT_EQ(sheet->dateField()->text(), atStudio.toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                << "the studio's clock";
            const auto *label = qobject_cast<QLabel *>(UI::rowLabel(*sheet->form(), *sheet->dateField()));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(),
                      value.toLocalTime().offsetFromUtc() == atStudio.offsetFromUtc()
                          ? QStringLiteral("Termin")
                          : QStringLiteral("Termin (Studiozeit)"));
            EXPECT_TRUE(closes(*sheet, alerts)) << alerts.shown.join(u'\n').toStdString();
        }
        {
            AlertRecorder alerts;
            const auto &task = before.project.tasks.first();
            const auto sheet = opened<TaskSheet>(
                ProjectSheet::editingTask(
                    {.id = task.id, .title = task.title, .dueAt = task.dueAt, .projectId = projectId}),
                before);
            ASSERT_TRUE(sheet);
            EXPECT_TRUE(closes(*sheet, alerts)) << alerts.shown.join(u'\n').toStdString();
        }
        {
            const auto editor = opened<AppointmentEditor>(
                ProjectSheet::appointmentSheet(AppointmentDraft::fromAppointment(before.project.appointments.first())),
                before);
            ASSERT_TRUE(editor);
            EXPECT_TRUE(saved(*editor));
        }
        {
            // A new appointment of the project, saved as it opens: at the event, on the studio's day.
            const auto editor = opened<AppointmentEditor>(
                ProjectSheet::appointmentSheet(AppointmentDraft::forProject(before.project.eventDate, projectId)),
                before);
            ASSERT_TRUE(editor);
            editor->titleField()->setText(QStringLiteral("Uhren neu"));
            EXPECT_TRUE(saved(*editor));
        }

        const ProjectPage after = page(projectId);
        EXPECT_EQ(after.project.eventDate, value) << "the project form";
        ASSERT_EQ(after.project.tasks.size(), 1);
        EXPECT_EQ(after.project.tasks.first().dueAt, value) << "the task sheet";
        QStringList appointments;
        for (const auto &appointment : after.project.appointments)
            appointments.append(appointment.title + u' ' + appointment.startsAt.toUTC().toString(Qt::ISODate) + u' '
                                + appointment.endsAt.toUTC().toString(Qt::ISODate));
        appointments.sort();
        const QString start = value.toString(Qt::ISODate);
        EXPECT_EQ(
            appointments,
            (QStringList{QStringLiteral("Uhren Termin ") + start + u' ' + value.addSecs(3600).toString(Qt::ISODate),
                         QStringLiteral("Uhren neu ") + start + u' ' + value.addSecs(7200).toString(Qt::ISODate)}))
            << "the appointment editor, and a new appointment of the project";
    }
}

// A new appointment of a project without a date opens at 10:00 of the user's today, and saved as it
// opens stores that: on the wall clock just after and just before the user's midnight on the day Los
// Angeles changes to summer time and the day the studio changes to winter time, each on a stand-in
// started at that moment.
TEST_F(SavedUnchanged, ANewAppointmentOfAProjectWithoutADateOpensOnTheUsersToday)
{
    for (const QDateTime &moment : KeldoraTest::localMoments({{2027, 3, 14}, {2027, 10, 31}}, {{0, 10}, {23, 50}})) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        const KeldoraTest::FixedClock fixed(moment);
        SetUpTestSuite();
        ASSERT_TRUE(fixture->model.signedIn);
        const qint64 projectId =
            await(model().api().projectsCreate(Operations::ProjectsCreate::Input::Body{
                      {.contactId = fixture->contactId, .title = QStringLiteral("Uhren ohne Datum")}}))
                .ok()
                .body.json()
                .result.id;
        const auto editor = opened<AppointmentEditor>(
            ProjectSheet::appointmentSheet(AppointmentDraft::forProject(std::nullopt, projectId)), page(projectId));
        ASSERT_TRUE(editor);
        const QDateTime expected(moment.date(), QTime(10, 0));
        EXPECT_EQ(editor->startField()->text(), expected.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        editor->titleField()->setText(QStringLiteral("Uhren heute"));
        EXPECT_TRUE(saved(*editor));
        const auto appointments = page(projectId).project.appointments;
        ASSERT_EQ(appointments.size(), 1);
        EXPECT_EQ(appointments.first().startsAt, expected);
    }
    // The suite's fixture again, on the real clock.
    SetUpTestSuite();
}

// Hours typed into the project form in every zone: a clock time that the studio skips is refused in
// German and saves nothing; the next hour saves; a minute typed in the studio's doubled hour keeps the
// offset the event had, and no seconds.
TEST_F(SavedUnchanged, TheProjectFormTakesTheStudiosClockAsTyped)
{
    ASSERT_TRUE(fixture->model.signedIn);
    const struct {
        const char *stored;
        QDateTimeEdit::Section section;
        const char *typed;
        const char *refusal;
        const char *expected;
    } cases[] = {
        {"2027-03-28T00:30:00Z", QDateTimeEdit::HourSection, "02",
         "Am 28.3.2027 gibt es 02:30 Uhr in der Studiozeit nicht, die Uhr wird umgestellt. Bitte eine andere Uhrzeit "
         "wählen.",
         nullptr},
        {"2027-03-28T00:30:00Z", QDateTimeEdit::HourSection, "03", "", "2027-03-28T01:30:00Z"},
        {"2027-10-31T00:30:17Z", QDateTimeEdit::MinuteSection, "45", "", "2027-10-31T00:45:00Z"},
        {"2027-10-31T01:30:17Z", QDateTimeEdit::MinuteSection, "45", "", "2027-10-31T01:45:00Z"},
        {"2027-03-14T01:30:00Z", QDateTimeEdit::MinuteSection, "15", "", "2027-03-14T01:15:00Z"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.typed);
        const qint64 projectId = projectAt(utc(c.stored));
        const ProjectPage before = page(projectId);
        AlertRecorder alerts;
        const auto sheet = opened<ProjectFormSheet>(ProjectSheet::of(ProjectSheet::Kind::edit), before);
        ASSERT_TRUE(sheet);
        typeInto(*sheet->dateField(), c.section, QString::fromLatin1(c.typed));
        EXPECT_EQ(sheet->dateRefusal()->isVisibleTo(sheet.get()) ? sheet->dateRefusal()->text() : QString(),
                  QString::fromUtf8(c.refusal));
        if (!c.expected) {
            EXPECT_FALSE(sheet->saveButton()->isEnabled());
            continue;
        }
        EXPECT_TRUE(closes(*sheet, alerts)) << alerts.shown.join(u'\n').toStdString();
        EXPECT_EQ(page(projectId).project.eventDate, utc(c.expected));
    }
}

// The refusal shown under a field, if any (a tool tip is a window of its own).
QString refusalIn(const QWidget &form)
{
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (label->window() == &form && label->isVisibleTo(&form) && label->text().contains(u" gibt es "))
            return label->text();
    }
    return {};
}

// An hour that the program's own clock skips is refused in the appointment editor and the task sheet,
// in German, and saves nothing.
TEST_F(SavedUnchanged, TheUsersSkippedHourIsRefused)
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    const QDate day = zone == "America/Los_Angeles" ? QDate(2027, 3, 14)
        : zone == "Europe/Berlin"                   ? QDate(2027, 3, 28)
                                                    : QDate();
    if (!day.isValid())
        GTEST_SKIP() << "this zone skips no hour";
    const QDateTime before(day, QTime(1, 30));
    const QString refusal =
        QStringLiteral("Am %1 gibt es 02:30 Uhr hier nicht, die Uhr wird umgestellt. Bitte eine andere Uhrzeit wählen.")
            .arg(day.toString(u"d.M.yyyy"));

    AppointmentDraft draft = AppointmentDraft::at(before);
    draft.title = QStringLiteral("Uhren Lücke");
    AppointmentEditor editor(model(), draft);
    TaskSheet sheet(model(),
                    TaskDraft::make(std::nullopt,
                                    TaskEditDraft{.id = 1, .title = QStringLiteral("Uhren Lücke"), .dueAt = before},
                                    {}));
    const struct {
        const char *what;
        QWidget *form;
        QDateTimeEdit *field;
        QPushButton *save;
    } forms[] = {
        {"the appointment editor", &editor, editor.endField(), editor.saveButton()},
        {"the task sheet", &sheet, sheet.dueField(), sheet.saveButton()},
    };
    for (const auto &form : forms) {
        form.form->show();
        typeInto(*form.field, QDateTimeEdit::HourSection, QStringLiteral("02"));
        EXPECT_EQ(refusalIn(*form.form), refusal) << form.what;
        EXPECT_FALSE(form.save->isEnabled()) << form.what;
    }
}

// A day that does not exist, typed into a form's date-time field, is said under the field as a skipped
// hour is, and the form cannot be saved; the field's own text typed again (and left with Tab) takes its
// place.
TEST_F(SavedUnchanged, ATypedDayThatDoesNotExistIsRefusedUnderItsField)
{
    const QDateTime before = utc("2027-02-20T09:30:00Z");
    AppointmentDraft draft = AppointmentDraft::at(before);
    draft.title = QStringLiteral("Uhren Tag");
    AppointmentEditor timed(model(), draft);
    draft.allDay = true;
    AppointmentEditor allDay(model(), draft);
    TaskSheet sheet(model(),
                    TaskDraft::make(std::nullopt,
                                    TaskEditDraft{.id = 1, .title = QStringLiteral("Uhren Tag"), .dueAt = before}, {}));
    const auto project = opened<ProjectFormSheet>(ProjectSheet::of(ProjectSheet::Kind::edit), page(projectAt(before)));
    ASSERT_TRUE(project);
    const struct {
        const char *what;
        QWidget *form;
        QDateTimeEdit *field;
        QPushButton *save;
        const char *typed;
    } forms[] = {
        {"the appointment editor", &timed, timed.endField(), timed.saveButton(), "31.2.2027 10:00"},
        {"an all-day appointment", &allDay, allDay.startField(), allDay.saveButton(), "31.2.2027"},
        {"the task sheet", &sheet, sheet.dueField(), sheet.saveButton(), "31.2.2027 10:00"},
        {"the project form", project.get(), project->dateField(), project->saveButton(), "31.2.2027 10:00"},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.what);
        form.form->show();
        const QString had = form.field->text();
        typeWhole(*form.field, QString::fromLatin1(form.typed));
        EXPECT_EQ(refusalIn(*form.form), QStringLiteral("Den 31.02.2027 gibt es nicht."));
        EXPECT_FALSE(form.save->isEnabled());
        typeWhole(*form.field, had, Qt::Key_Tab);
        EXPECT_EQ(refusalIn(*form.form), QString());
        EXPECT_TRUE(form.save->isEnabled());
    }
}

// An automation's active window opens on the user's clock at what it has, a doubled hour of Los Angeles
// included, and a minute typed keeps that hour's offset and no seconds.
TEST_F(SavedUnchanged, AnAutomationsActiveWindowTakesTheUsersClockAsTyped)
{
    const QDateTime from = utc("2027-11-07T08:30:17Z");
    const QString stamp = QStringLiteral("2027-11-07T08:30:17Z");
    WorkflowEditorSheet sheet(
        model(),
        WorkflowDraft::make(
            std::nullopt, QStringLiteral("Uhren"), QStringLiteral("anfrage_erstellt"),
            {{QStringLiteral("activeFrom"), KeldoraAPI::JSONValue::string(stamp)},
             {QStringLiteral("activeUntil"), KeldoraAPI::JSONValue::string(QStringLiteral("2027-11-14T08:30:17Z"))}},
            {}),
        {});
    sheet.resize(1280, 800);
    sheet.show();
    QCoreApplication::processEvents();
    QDateTimeEdit *field = nullptr;
    for (QDateTimeEdit *shown : sheet.findChildren<QDateTimeEdit *>()) {
        if (!field && shown->isVisibleTo(&sheet))
            field = shown;
    }
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), from.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    EXPECT_EQ(sheet.editor().draft().config.value(QStringLiteral("activeFrom")), KeldoraAPI::JSONValue::string(stamp));

    typeMinute(*field, QStringLiteral("45"));
    EXPECT_EQ(sheet.editor().draft().config.value(QStringLiteral("activeFrom")),
              KeldoraAPI::JSONValue::string(KeldoraKit::CalendarMath::instantText(atMinute(from, 45))));
}

// A contract link's expiry on its card, the same way.
TEST_F(SavedUnchanged, AContractLinksExpiryTakesTheUsersClockAsTyped)
{
    const QDateTime until = utc("2027-11-07T08:30:17Z");
    ProjectPageState::Validity validity;
    validity.on = true;
    validity.until = until;
    QWidget card;
    validityControls(validity, &card);
    card.show();
    auto *field = card.findChild<QDateTimeEdit *>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), until.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    typeMinute(*field, QStringLiteral("45"));
    EXPECT_EQ(validity.until, atMinute(until, 45));
}

// A mail's sending planned for an hour after a fixed now, in Los Angeles's doubled hour, the same way.
TEST_F(SavedUnchanged, APlannedSendingTakesTheUsersClockAsTyped)
{
    const QDateTime now = utc("2027-11-07T07:30:17Z");
    QObject owner;
    auto *compose = new ComposeModel(
        model(), ComposeRequest::newMail(), [](QString) -> QCoro::Task<QByteArray> { co_return QByteArray(); },
        [](KeldoraAPI::JSONValue) -> QCoro::Task<QString> { co_return QString(); }, now, &owner);
    ComposeSheet sheet(compose);
    sheet.show();
    QDateTimeEdit *field = sheet.schedulePicker();
    EXPECT_EQ(field->text(), now.addSecs(3600).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    typeMinute(*field, QStringLiteral("45"));
    EXPECT_EQ(compose->state().scheduledFor, atMinute(now.addSecs(3600), 45));
}

// The booking windows are the studio's clock times, and say so where the program's clock differs.
TEST_F(SavedUnchanged, BookingWindowsNameTheStudiosClock)
{
    const AvailabilitySheet sheet(model(), AvailabilityDraft(std::nullopt, {}, true));
    QStringList captions;
    for (const QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->text().contains(u"Studiozeit"))
            captions.append(label->text());
    }
    const bool studioZone = QTimeZone::systemTimeZoneId() == "Europe/Berlin";
    EXPECT_EQ(captions, studioZone ? QStringList{} : QStringList{QStringLiteral("Uhrzeiten in Studiozeit")});
}

} // namespace
