// Every field of a day without a time, in the zone of the run: opened over what the stand-in has, it
// shows that day and, saved unchanged, stores it again; a day typed in each German form ("14.3.27",
// "28.03.2027", "31102027") is the day stored; a day that does not exist is named and stores nothing.
#include "SavedUnchangedFixture.h"
#include "Support/Printers.h"
#include "Support/ServerSettingScope.h"

#include "Sheets/AccountingExport.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/QuickForms.h"
#include "Settings/PaymentPlansPane.h"
#include "Settings/RangeExports.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/InvoiceEditor/InvoicePlanSections.h"
#include "Sheets/InvoiceEditor/InvoiceTermsSections.h"
#include "Sheets/MoreSheets/PackageSheet.h"
#include "Sheets/PaymentPlanViews/InstallmentsEditor.h"
#include "Sheets/PaymentPlanViews/PaymentPlanEditor.h"
#include "Sheets/PaymentPlanViews/RescheduleInstallmentSheet.h"

#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include "KeldoraKit/PlanCalendar.h"
#include "KeldoraKit/PlanRecode.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>

using namespace Keldora;
using KeldoraTest::AlertRecorder;
using KeldoraTest::await;
using KeldoraTest::closes;
using KeldoraTest::SavedUnchanged;
using KeldoraTest::typeWhole;

namespace {

using Save = Operations::InvoicesSave::Input::Body::JsonPayload;
using Document = Components::Schemas::InvoiceDetail;

// What the stand-in has before the walk types anything: a day the program's clock runs twice in Los
// Angeles.
const QDate storedDay(2027, 11, 7);

// The days typed, one in each form a German user types, each on a day a clock changes.
const struct {
    const char *text;
    QDate day;
} typedDays[] = {
    {"14.3.27", {2027, 3, 14}},
    {"28.03.2027", {2027, 3, 28}},
    {"31102027", {2027, 10, 31}},
};

// A form opened over its day fields, and its save: true once the stand-in has what it sent.
struct OpenForm {
    std::unique_ptr<QWidget> form;
    QList<QDateTimeEdit *> fields;
    std::function<bool()> save;
};

// A day for each field of a form.
using Days = QList<std::optional<QDate>>;

// A form with fields of a day: opened over what the stand-in has, and the days the stand-in has now,
// one for each field. A form that makes a new record on each save opens on days of its own.
struct DayForm {
    const char *what;
    std::function<OpenForm()> open;
    std::function<Days()> stored;
    bool opensOnStored = true;
};

Days shown(const OpenForm &opened)
{
    Days days;
    for (const QDateTimeEdit *field : opened.fields)
        days.append(field->date());
    return days;
}

void typeInto(const OpenForm &opened, const QString &text)
{
    for (QDateTimeEdit *field : opened.fields)
        typeWhole(*field, text, Qt::Key_Tab);
}

// How the form named a typed day that does not exist: in an alert, or under its field.
QString refusal(const OpenForm &opened, const AlertRecorder &alerts)
{
    if (!alerts.shown.isEmpty()) {
        // An alert names its refusal "Nicht möglich" before the reason.
        QStringList reasons = alerts.shown;
        for (QString &reason : reasons) {
            if (reason.startsWith(u"Nicht möglich"))
                reason.remove(0, QStringLiteral("Nicht möglich").size());
        }
        return reasons.join(u'\n');
    }
    for (const QLabel *label : opened.form->findChildren<QLabel *>()) {
        if (label->isVisibleTo(opened.form.get()) && label->text().contains(u" gibt es "))
            return label->text();
    }
    return {};
}

std::optional<QDate> isoDay(const std::optional<QString> &text)
{
    return text ? KeldoraKit::PaymentPlanMath::dateFromISO(*text) : std::nullopt;
}

std::optional<QDate> calendarDay(const std::optional<QDateTime> &stored)
{
    return stored ? std::optional(KeldoraKit::CalendarMath::calendarDay(*stored)) : std::nullopt;
}

AppModel &model()
{
    return SavedUnchanged::model();
}

qint64 savedDocument(Save body)
{
    body.discountKind = Save::DiscountKindPayload::none;
    body.discountValue = 0;
    body.taxRate = 19;
    body.pricingMode = Save::PricingModePayload::brutto;
    body.items = {{QStringLiteral("Reportage"), std::nullopt, 1000, 150000}};
    return await(model().api().invoicesSave(Operations::InvoicesSave::Input::Body{std::move(body)}))
        .ok()
        .body.json()
        .result.id;
}

Document document(qint64 id)
{
    return await(model().api().invoicesGet(Operations::InvoicesGet::InputBody{{.id = id}})).ok().body.json().result;
}

// The date field under `under` that has the accessible name `name`.
QDateEdit *named(QWidget *under, const QString &name)
{
    for (QDateEdit *field : under->findChildren<QDateEdit *>()) {
        if (field->accessibleName() == name)
            return field;
    }
    return nullptr;
}

// The offer and invoice editor over the stored document `id`, with the fields that `fields` picks
// from it and the days that `stored` reads from the document.
DayForm editorForm(const char *what, qint64 id, const AlertRecorder &alerts,
                   std::function<QList<QDateTimeEdit *>(const InvoiceEditorSheet &)> fields,
                   std::function<Days(const Document &)> stored)
{
    return {what,
            [id, &alerts, fields = std::move(fields)] {
                auto sheet = std::make_unique<InvoiceEditorSheet>(model(), InvoiceEditorRequest::edit(id));
                sheet->show();
                OpenForm opened;
                if (!QTest::qWaitFor([&] { return sheet->draft().loaded; }, 10'000))
                    return opened;
                opened.fields = fields(*sheet);
                opened.save = [open = sheet.get(), &alerts] { return closes(*open, alerts); };
                opened.form = std::move(sheet);
                return opened;
            },
            [id, stored = std::move(stored)] { return stored(document(id)); }};
}

// The instalments of the invoice `id` spread anew from the first due day typed: each save spreads them
// first, which a day that does not exist ends. The field opens on a day of its own, two weeks ahead.
DayForm firstDueForm(qint64 id, const AlertRecorder &alerts)
{
    DayForm form = editorForm(
        "the first due day the instalments are spread from", id, alerts,
        [](const InvoiceEditorSheet &sheet) {
            return QList<QDateTimeEdit *>{named(sheet.ratesSection()->editor(), QStringLiteral("erste Fälligkeit"))};
        },
        [](const Document &stored) { return Days{isoDay(stored.installments->first().dueDate)}; });
    form.open = [open = std::move(form.open), &alerts] {
        OpenForm opened = open();
        if (opened.save) {
            auto *sheet = static_cast<InvoiceEditorSheet *>(opened.form.get());
            opened.save = [sheet, save = std::move(opened.save), &alerts] {
                sheet->ratesSection()->editor()->generateButton()->click();
                return alerts.shown.isEmpty() && save();
            };
        }
        return opened;
    };
    form.opensOnStored = false;
    return form;
}

// "Rate verschieben" over the first instalment of the finalised invoice `id` as it stands.
DayForm rescheduleForm(qint64 id, const AlertRecorder &alerts)
{
    return {"an instalment moved",
            [id, &alerts] {
                auto sheet =
                    std::make_unique<RescheduleInstallmentSheet>(model(), id, document(id).installmentStates->first());
                sheet->show();
                OpenForm opened;
                opened.fields = {sheet->dateField()};
                opened.save = [open = sheet.get(), &alerts] {
                    open->save();
                    return QTest::qWaitFor(
                               [&] { return open->result() == QDialog::Accepted || !alerts.shown.isEmpty(); }, 10'000)
                        && open->result() == QDialog::Accepted;
                };
                opened.form = std::move(sheet);
                return opened;
            },
            [id] { return Days{isoDay(document(id).installmentStates->first().dueDate)}; }};
}

// The project page's quick task with a due day; each save makes a task, whose day on the program's
// clock is stored. The form keeps the clock time of half past two, which Los Angeles and the studio
// skip on a day typed.
DayForm quickTask(qint64 projectId, const AlertRecorder &alerts)
{
    static const QString title = QStringLiteral("Tag Aufgabe");
    return {"a quick task",
            [projectId, &alerts] {
                auto host = std::make_unique<QWidget>();
                auto *actions = new ProjectPageActions(model(), host.get());
                actions->state().taskDue = QDateTime(QDate::currentDate(), QTime(2, 30));
                QWidget *form = Keldora::quickTaskForm(*actions, projectId, host.get());
                host->show();
                form->findChild<QLineEdit *>()->setText(title);
                form->findChild<QCheckBox *>()->setChecked(true);
                OpenForm opened;
                opened.fields = {form->findChild<QDateEdit *>()};
                opened.save = [add = form->findChild<QPushButton *>(QStringLiteral("addTask")), &alerts] {
                    QSignalSpy announced(&model(), &UI::ScreenContext::changed);
                    add->click();
                    return QTest::qWaitFor([&] { return !announced.isEmpty() || !alerts.shown.isEmpty(); }, 10'000)
                        && alerts.shown.isEmpty();
                };
                opened.form = std::move(host);
                return opened;
            },
            [projectId] {
                std::optional<QDateTime> due;
                qint64 newest = 0;
                const auto tasks = SavedUnchanged::page(projectId).project.tasks;
                for (const auto &task : tasks) {
                    if (task.title == title && task.id > newest) {
                        newest = task.id;
                        due = task.dueAt;
                    }
                }
                return Days{due ? std::optional(due->toLocalTime().date()) : std::nullopt};
            },
            false};
}

// The appointment editor over the project's all-day appointment, its first and its last day; the
// stand-in sends them as calendar dates, the end the day after the last.
DayForm allDayAppointment(qint64 projectId)
{
    const auto appointment = [projectId] {
        const auto appointments = SavedUnchanged::page(projectId).project.appointments;
        return appointments.isEmpty() ? Components::Schemas::Appointment{} : appointments.first();
    };
    return {"an all-day appointment",
            [appointment] {
                auto editor =
                    std::make_unique<AppointmentEditor>(model(), AppointmentDraft::fromAppointment(appointment()));
                editor->show();
                OpenForm opened;
                opened.fields = {editor->startField(), editor->endField()};
                opened.save = [open = editor.get()] {
                    return open->saveButton()->isEnabled() && SavedUnchanged::saved(*open);
                };
                opened.form = std::move(editor);
                return opened;
            },
            [appointment] {
                const auto stored = appointment();
                return Days{KeldoraKit::CalendarMath::calendarDay(stored.startsAt),
                            KeldoraKit::CalendarMath::calendarDay(stored.endsAt).addDays(-1)};
            }};
}

// The studio's default plan in the settings, a deposit and the rest each issued on a day of its own.
DayForm defaultPlan(const AlertRecorder &alerts)
{
    return {"the default plan's days of a deposit and of the rest",
            [&alerts] {
                auto pane = std::make_unique<PaymentPlansPane>(model());
                pane->show();
                OpenForm opened;
                if (!QTest::qWaitFor([&] { return pane->loaded(); }, 10'000))
                    return opened;
                for (QDateEdit *field : pane->findChildren<QDateEdit *>(QStringLiteral("dayField")))
                    opened.fields.append(field);
                opened.save = [open = pane.get(), &alerts] {
                    open->saveButton()->click();
                    return QTest::qWaitFor([&] { return open->saved() || !alerts.shown.isEmpty(); }, 10'000)
                        && open->saved();
                };
                opened.form = std::move(pane);
                return opened;
            },
            [] {
                const auto plan = KeldoraKit::planFromApi(
                    await(model().api().paymentPlansSettings(Operations::PaymentPlansSettings::Input{}))
                        .ok()
                        .body.json()
                        .result.defaultPlan);
                return plan ? Days{isoDay(plan->steps.first().issue.date), isoDay(plan->rest.issue.date)} : Days{};
            }};
}

// The catalogue's package named `name`, none where there is none.
std::optional<Components::Schemas::ServicePackage> package(const QString &name)
{
    const auto packages =
        await(model().api().settingsGet(Operations::SettingsGet::Input::Body{})).ok().body.json().result.packages;
    for (const auto &stored : packages) {
        if (stored.name == name)
            return stored;
    }
    return std::nullopt;
}

// The package sheet over the catalogue's package `name`, whose own plan has a deposit and the rest
// each issued on a day of its own.
DayForm packagePlan(const QString &name, const AlertRecorder &alerts)
{
    return {"a package plan's days of a deposit and of the rest",
            [name, &alerts] {
                const auto stored = package(name);
                OpenForm opened;
                if (!stored)
                    return opened;
                auto sheet =
                    std::make_unique<PackageSheet>(model(), PackageDraft::editing(*stored), QList<PackageCategory>{});
                sheet->show();
                if (sheet->planEditor()) {
                    for (QDateEdit *field : sheet->planEditor()->findChildren<QDateEdit *>(QStringLiteral("dayField")))
                        opened.fields.append(field);
                }
                opened.save = [open = sheet.get(), &alerts] {
                    open->saveButton()->click();
                    return QTest::qWaitFor(
                               [&] {
                                   return !open->isVisible() || !open->errorLabel()->text().isEmpty()
                                       || !alerts.shown.isEmpty();
                               },
                               10'000)
                        && !open->isVisible();
                };
                opened.form = std::move(sheet);
                return opened;
            },
            [name] {
                const auto stored = package(name);
                const auto plan = stored ? KeldoraKit::planFromApi(stored->paymentPlan) : std::nullopt;
                return plan ? Days{isoDay(plan->steps.first().issue.date), isoDay(plan->rest.issue.date)} : Days{};
            }};
}

// The days of the accounting exports as the settings panes show them, over the range a pane keeps; a
// save makes the stand-in's DATEV batch into `folder`, whose heading names the days it holds.
DayForm exportDays(ExportRange &range, const QTemporaryDir &folder, const AlertRecorder &alerts)
{
    return {"the days of the accounting exports",
            [&range, &folder, &alerts] {
                auto host = std::make_unique<QWidget>();
                RangeExports::add(new QVBoxLayout(host.get()), model(), range,
                                  {{RangeExport::datevBatch, QStringLiteral("Buchungsstapel (DATEV) …")}}, host.get());
                host->show();
                OpenForm opened;
                opened.fields = {named(host.get(), QStringLiteral("Von")), named(host.get(), QStringLiteral("Bis"))};
                opened.save = [press = host->findChild<QPushButton *>(), &folder, &alerts] {
                    const QString batch = folder.filePath(QStringLiteral("neu.csv"));
                    AccountingExport::installChooser([batch](const QString &) { return std::optional(batch); });
                    press->click();
                    const bool made =
                        QTest::qWaitFor([&] { return QFile::exists(batch) || !alerts.shown.isEmpty(); }, 10'000)
                        && alerts.shown.isEmpty();
                    AccountingExport::installChooser({});
                    if (!made)
                        return false;
                    // The batch made last is the one read.
                    QFile::remove(folder.filePath(QStringLiteral("stapel.csv")));
                    return QFile::rename(batch, folder.filePath(QStringLiteral("stapel.csv")));
                };
                opened.form = std::move(host);
                return opened;
            },
            [&folder] {
                QFile batch(folder.filePath(QStringLiteral("stapel.csv")));
                if (!batch.open(QIODevice::ReadOnly))
                    return Days{std::nullopt, std::nullopt};
                const QStringList heading = QString::fromLatin1(batch.readLine()).split(u';');
                const auto day = [&](qsizetype index) {
                    return QDate::fromString(heading.value(index), QStringLiteral("yyyyMMdd"));
                };
                return Days{day(14), day(15)};
            }};
}

TEST_F(SavedUnchanged, EveryDayFieldStoresTheDayTypedAndKeepsItSavedUnchanged)
{
    ASSERT_TRUE(fixture->model.signedIn);
    AlertRecorder alerts;
    const auto day = [](QDate d) { return std::optional(KeldoraKit::PaymentPlanMath::isoDate(d)); };
    const qint64 projectId = projectAt(QDateTime(QDate(2028, 6, 3), QTime(12, 0), QTimeZone::utc()));

    const qint64 bill = savedDocument({.projectId = projectId,
                                       ._type = Save::_TypePayload::rechnung,
                                       .dueDate = day(storedDay),
                                       .serviceDate = day(storedDay)});
    // A plan whose deposit and rest are each issued on the stored day, for an offer, the studio's
    // default and a package.
    const KeldoraKit::PlanIssueRule onStoredDay{KeldoraKit::PlanIssueRule::Kind::date, std::nullopt, day(storedDay)};
    const KeldoraKit::PaymentPlan planOnStoredDay{
        .steps = {{QStringLiteral("Anzahlung"), KeldoraKit::PlanStep::Kind::percent, 30, onStoredDay}},
        .rest = {QStringLiteral("Restzahlung"), onStoredDay},
        .termDays = 14};
    Save offered{.projectId = projectId, ._type = Save::_TypePayload::angebot, .validUntil = day(storedDay)};
    offered.paymentPlan = KeldoraKit::PaymentPlanMath::recode<Save::PaymentPlanPayload>(planOnStoredDay);
    const qint64 offer = savedDocument(std::move(offered));
    const auto inRates = [&] {
        return savedDocument(
            {.projectId = projectId,
             ._type = Save::_TypePayload::rechnung,
             .installments = QList<Save::InstallmentsPayloadPayload>{{75000, *day(storedDay)},
                                                                     {75000, QStringLiteral("2028-05-01")}},
             .serviceDate = day(storedDay)});
    };
    const qint64 rates = inRates();
    const qint64 spread = inRates();
    const qint64 moved = inRates();
    await(model().api().invoicesFinalize(Operations::InvoicesFinalize::Input::Body{{.id = moved}})).ok();
    using Appointment = Operations::AppointmentsCreate::InputBody::JsonPayload;
    await(model().api().appointmentsCreate(
              Operations::AppointmentsCreate::InputBody{{.title = QStringLiteral("Tag Termin"),
                                                         .kind = Appointment::KindPayload::shooting,
                                                         .allDay = true,
                                                         .startsAt = *day(storedDay),
                                                         .endsAt = *day(storedDay),
                                                         .projectId = projectId}}))
        .ok();
    using Defaults = Operations::PaymentPlansSaveSettings::InputBody::JsonPayload;
    await(model().api().paymentPlansSaveSettings(Operations::PaymentPlansSaveSettings::InputBody{
              {.defaultPlan = KeldoraKit::PaymentPlanMath::recode<Defaults::DefaultPlanPayload>(planOnStoredDay),
               .autoIssue = false,
               .remindCustomers = false}}))
        .ok();
    {
        PackageDraft draft;
        draft.name = QStringLiteral("Tag Paket");
        draft.price = QStringLiteral("100,00");
        draft.plan = planOnStoredDay;
        PackageSheet sheet(model(), draft, {});
        sheet.show();
        sheet.saveButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible() || !sheet.errorLabel()->text().isEmpty(); }, 10'000)
                    && !sheet.isVisible())
            << sheet.errorLabel()->text().toStdString();
    }
    const KeldoraTest::ServerSettingScope serverSetting{fixture->model.server().server()};
    const QTemporaryDir folder;
    ExportRange kept{storedDay, storedDay};
    const DayForm exports = exportDays(kept, folder, alerts);
    ASSERT_TRUE(exports.open().save()) << "a first batch of the days kept";

    const DayForm forms[] = {
        editorForm(
            "an invoice's due day and day of service", bill, alerts,
            [](const InvoiceEditorSheet &sheet) {
                return QList<QDateTimeEdit *>{sheet.termsSection()->dueDateRow()->picker(),
                                              sheet.termsSection()->serviceDateRow()->picker()};
            },
            [](const Document &stored) {
                return Days{calendarDay(stored.dueDate), calendarDay(stored.serviceDate)};
            }),
        editorForm(
            "an offer's \"Gültig bis\" and its plan's days of a deposit and of the rest", offer, alerts,
            [](const InvoiceEditorSheet &sheet) {
                QList<QDateTimeEdit *> fields{sheet.termsSection()->validUntilRow()->picker()};
                for (QDateEdit *field :
                     sheet.planSection()->editor()->findChildren<QDateEdit *>(QStringLiteral("dayField")))
                    fields.append(field);
                return fields;
            },
            [](const Document &stored) {
                const auto plan = KeldoraKit::planFromApi(stored.paymentPlan);
                return Days{calendarDay(stored.validUntil), isoDay(plan->steps.first().issue.date),
                            isoDay(plan->rest.issue.date)};
            }),
        editorForm(
            "an instalment's due day", rates, alerts,
            [](const InvoiceEditorSheet &sheet) {
                return QList<QDateTimeEdit *>{
                    named(sheet.ratesSection()->editor(), QStringLiteral("Fälligkeit der 1. Rate"))};
            },
            [](const Document &stored) { return Days{isoDay(stored.installments->first().dueDate)}; }),
        firstDueForm(spread, alerts),
        rescheduleForm(moved, alerts),
        quickTask(projectId, alerts),
        allDayAppointment(projectId),
        defaultPlan(alerts),
        packagePlan(QStringLiteral("Tag Paket"), alerts),
        exports,
    };

    for (const DayForm &form : forms) {
        SCOPED_TRACE(form.what);
        Days expected = form.stored();
        if (form.opensOnStored) {
            ASSERT_EQ(expected, Days(expected.size(), storedDay));
        }
        const auto opened = [&] {
            OpenForm open = form.open();
            EXPECT_EQ(open.fields.size(), expected.size());
            EXPECT_FALSE(open.fields.contains(nullptr));
            alerts.shown.clear();
            return open;
        };
        const auto savedUnchanged = [&] {
            if (!form.opensOnStored)
                return;
            const OpenForm open = opened();
            ASSERT_TRUE(open.save && !open.fields.contains(nullptr));
            EXPECT_EQ(shown(open), expected) << "opens with what is stored";
            EXPECT_TRUE(open.save()) << alerts.shown.join(u'\n').toStdString();
            EXPECT_EQ(form.stored(), expected) << "saved unchanged";
        };
        savedUnchanged();
        for (const auto &typed : typedDays) {
            SCOPED_TRACE(typed.text);
            const OpenForm open = opened();
            ASSERT_TRUE(open.save && !open.fields.contains(nullptr));
            typeInto(open, QString::fromLatin1(typed.text));
            expected = Days(expected.size(), typed.day);
            EXPECT_EQ(shown(open), expected);
            EXPECT_TRUE(open.save()) << alerts.shown.join(u'\n').toStdString();
            EXPECT_EQ(form.stored(), expected);
        }
        {
            const OpenForm open = opened();
            ASSERT_TRUE(open.save && !open.fields.contains(nullptr));
            typeInto(open, QStringLiteral("29.2.2027"));
            EXPECT_FALSE(open.save());
            EXPECT_EQ(refusal(open, alerts), QStringLiteral("Den 29.02.2027 gibt es nicht."))
                << "a day that does not exist";
            EXPECT_EQ(form.stored(), expected);
        }
        savedUnchanged();
    }
}

} // namespace
