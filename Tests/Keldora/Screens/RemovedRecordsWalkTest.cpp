// The walk of removed records: every page, sheet and picker that shows a record is found by the record it
// registers (`UI::ShownRecord`), not by a list of views. Each record so shown is deleted by a second
// client; every view that showed it then says so, offers nothing that acts on it, and keeps the text the
// user typed, or no longer shows it. The views learn it from a read, or from a sheet's own save that
// the server refuses because the record it names went (named by its id or by a member, "contactId").
#include "../ApplicationModel/SignedInAs.h"
#include "../ApplicationModel/SignedInModel.h"
#include "ProjectPageTestSupport.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Compose/Composer.h"
#include "Screens/Contacts/ContactDetailView.h"
#include "Screens/Invoices/InvoiceDetailView.h"
#include "Sheets/SheetForm.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "UI/Alerts.h"
#include "UI/Loadable.h"
#include "UI/ShownRecord.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Messages.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Keldora;

namespace {

// Deletes a record of each kind through the other client, in the order the walk deletes them: what
// goes with another record (a project's appointments) goes before it.
const struct {
    const char *kind;
    std::function<void(AppModel &other, qint64 id)> remove;
} deletions[] = {
    {"messages",
     [](AppModel &other, qint64 id) {
         KeldoraTest::await(other.api().messagesDelete(Operations::MessagesDelete::Input::Body{{.ids = {id}}})).ok();
     }},
    {"appointments",
     [](AppModel &other, qint64 id) {
         KeldoraTest::await(other.api().appointmentsDelete(Operations::AppointmentsDelete::Input::Body{{.id = id}}))
             .ok();
     }},
    {"tasks",
     [](AppModel &other, qint64 id) {
         KeldoraTest::await(other.api().tasksDelete(Operations::TasksDelete::Input::Body{{.id = id}})).ok();
     }},
    {"invoices",
     [](AppModel &other, qint64 id) {
         KeldoraTest::await(other.api().invoicesDelete(Operations::InvoicesDelete::Input::Body{{.id = id}})).ok();
     }},
    {"projects",
     [](AppModel &other, qint64 id) {
         KeldoraTest::await(other.api().projectsDelete(Operations::ProjectsDelete::Input::Body{{.id = id}})).ok();
     }},
    {"contacts",
     [](AppModel &other, qint64 id) {
         KeldoraTest::await(other.api().contactsDelete(Operations::ContactsDelete::Input::Body{{.id = id}})).ok();
     }},
};

// What acts: any control the user can press, pick or type in; a scroll bar only moves the view.
bool acts(const QWidget &widget)
{
    if (qobject_cast<const QScrollBar *>(&widget))
        return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(&widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(&widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QTextEdit *>(&widget))
        return !edit->isReadOnly();
    return qobject_cast<const QAbstractButton *>(&widget) || qobject_cast<const QComboBox *>(&widget)
        || qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QAbstractSlider *>(&widget);
}

// The controls within `view` that still act, by their kind and text.
QStringList actingControls(const QWidget &view)
{
    QStringList found;
    for (const QWidget *each : view.findChildren<QWidget *>()) {
        if (each->isVisibleTo(view.window()) && each->isVisible() && each->isEnabled() && acts(*each)
            && !UI::keptThroughRemoval(*each)) {
            const auto *button = qobject_cast<const QAbstractButton *>(each);
            found.append(QString::fromLatin1(each->metaObject()->className()) + QLatin1Char(' ')
                         + (button ? button->text() : each->accessibleName()));
        }
    }
    return found;
}

bool saysGone(const QWidget &view)
{
    const QList<QLabel *> labels = view.findChildren<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
        return label->isVisible() && label->text().contains(QStringLiteral("gelöscht"));
    });
}

// The text typed into each field of `view`, by field.
QList<std::pair<QPointer<QWidget>, QString>> typedTexts(QWidget &view)
{
    QList<std::pair<QPointer<QWidget>, QString>> texts;
    for (QLineEdit *edit : view.findChildren<QLineEdit *>())
        texts.append({edit, edit->text()});
    for (QPlainTextEdit *edit : view.findChildren<QPlainTextEdit *>())
        texts.append({edit, edit->toPlainText()});
    return texts;
}

QString textOf(const QWidget &field)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(&field))
        return edit->text();
    return static_cast<const QPlainTextEdit &>(field).toPlainText();
}

// A view that showed a record, as the walk found it registered before the record went.
struct Shown {
    UI::RecordRef record;
    QPointer<QWidget> view;
    QString name;
    QList<std::pair<QPointer<QWidget>, QString>> typed;
};

// Whether the view is done with its record: gone itself, its window closed, still registered saying so
// with nothing that acts on it, or no longer offering it and saying so there or in its sheet (a picker,
// which may offer others, also one the sheet hides because its opener fixed the choice).
bool settled(const Shown &shown, const UI::RemovedRecords &source)
{
    if (!shown.view || !shown.view->window()->isVisible())
        return true;
    const bool registered =
        std::any_of(source.shown().cbegin(), source.shown().cend(), [&](const UI::ShownRecord *each) {
            return each->view() == shown.view && each->record() == shown.record;
        });
    if (registered)
        return saysGone(*shown.view) && actingControls(*shown.view).isEmpty();
    return saysGone(*shown.view) || saysGone(*shown.view->window());
}

// Whether the record pages are open beside the sheets: with them, a page's own read tells every view of
// its record; without them, the source reads each record the sheets show, or the sheets learn it from
// their own saves.
enum class Pages { open, none };
enum class Learnt { fromReads, fromTheSheetsSaves };

// The sheet whose form holds `view`, if it is one of the create and edit sheets.
SheetForm *formSheetOf(QWidget *view)
{
    return view ? qobject_cast<SheetForm *>(view->window()) : nullptr;
}

void walk(Pages pages, Learnt learnt = Learnt::fromReads)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::SignedInAs elsewhere(model.server(), KeldoraTest::StandInServer::demoAdmin);
    ASSERT_TRUE(elsewhere.signedIn);
    const KeldoraTest::MotionScope still{false};
    // A save refused because its record went says so in an alert as well; the walk reads the views.
    QStringList alerts;
    UI::Alerts::install([&alerts](const QString &title, const QString &text) { alerts << title + u'|' + text; });
    const auto alertsBack = qScopeGuard([] { UI::Alerts::install({}); });

    // The records: the richest project with its contact, and of all projects a draft document, one of the
    // studio's appointments and a message.
    const auto [projectId, project] = KeldoraTest::richestProject(*model);
    ASSERT_GT(projectId, 0);
    std::optional<qint64> draftDocument;
    std::optional<Components::Schemas::Appointment> appointment;
    std::optional<qint64> message;
    for (const auto &[id, page] : KeldoraTest::allPages(*model)) {
        for (const auto &invoice : page.invoices) {
            if (!draftDocument && invoice.status == Components::Schemas::Invoice::StatusPayload::entwurf)
                draftDocument = invoice.id;
        }
        for (const auto &each : page.project.appointments) {
            if (!appointment && each.source == u"crm")
                appointment = each;
        }
        if (!message && !page.messages.history.isEmpty())
            message = page.messages.history.first().id;
    }
    ASSERT_TRUE(draftDocument && appointment && message);
    const ContactChoice contact{project.project.contact.id, project.project.contact.name};

    // The views that show them, each as the program opens it.
    QWidget host;
    host.resize(1280, 900);
    host.show();
    std::vector<std::unique_ptr<QWidget>> shownPages;
    const auto page = [&](QWidget *view) {
        shownPages.emplace_back(view);
        view->resize(1280, 900);
        view->show();
    };
    if (pages == Pages::open) {
        auto *projectPage = new ProjectDetailView(*model, projectId);
        page(projectPage);
        ASSERT_TRUE(KeldoraTest::loaded(*projectPage));
        auto *contactPage = new ContactDetailView(*model, contact.id);
        page(contactPage);
        auto *documentPage = new InvoiceDetailView(*model, *draftDocument);
        page(documentPage);
        for (UI::LoadableBase *loader : {contactPage->loader(), documentPage->loader()})
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return loader->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    }
    ProjectDraft editing;
    editing.projectId = projectId;
    editing.contact = contact;
    editing.title = project.project.title;
    openProjectSheet(*model, editing, &host);
    ProjectDraft creating;
    creating.contact = contact;
    creating.title = QStringLiteral("Noch getippt");
    openProjectSheet(*model, creating, &host);
    auto *appointmentSheet = new AppointmentEditor(*model, AppointmentDraft::fromAppointment(*appointment), &host);
    UI::presentSheet(appointmentSheet);
    openComposer(*model, ComposeRequest::reply(*message), &host);
    auto *documentSheet = static_cast<InvoiceEditorSheet *>(openInvoiceEditor(
        *model, InvoiceEditorRequest::newDocument(QStringLiteral("angebot"), projectId, contact.id), &host));
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentSheet->draft().loaded; }, 10'000));
    const auto board = KeldoraTest::await(model->api().tasksBoard(Operations::TasksBoard::Input{}));
    const auto &boardResult = board.ok().body.json().result;
    QList<ProjectChoice> projects;
    for (const auto &each : boardResult.projects)
        projects.append({each.id, each.title});
    const auto task = std::find_if(boardResult.tasks.cbegin(), boardResult.tasks.cend(),
                                   [&](const auto &each) { return each.projectId == projectId; });
    ASSERT_NE(task, boardResult.tasks.cend());
    openTaskSheet(
        *model, std::nullopt,
        TaskEditDraft{
            .id = task->id, .title = task->title, .projectId = projectId, .projectTitle = project.project.title},
        projects, &host);
    auto *newTask = static_cast<TaskSheet *>(openTaskSheet(*model, std::nullopt, std::nullopt, projects, &host));
    ASSERT_NE(newTask->projectPicker(), nullptr);
    newTask->projectPicker()->setCurrentIndex(newTask->projectPicker()->findData(projectId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeldoraTest::layoutsHoldStill(host); }, 10'000));

    // What the walk finds registered; text typed into every field of each.
    QList<Shown> found;
    for (const UI::ShownRecord *each : model->removedRecords().shown()) {
        QWidget *view = each->view();
        ASSERT_NE(view, nullptr);
        for (QWidget *field : view->findChildren<QWidget *>()) {
            if ((qobject_cast<QLineEdit *>(field) || qobject_cast<QPlainTextEdit *>(field)) && field->isVisible()
                && field->isEnabled() && textOf(*field).isEmpty())
                QTest::keyClicks(field, QStringLiteral("getippt"));
        }
        found.append({each->record(), view, QString::fromLatin1(view->metaObject()->className()), {}});
    }
    for (Shown &shown : found)
        shown.typed = typedTexts(*shown.view);
    const auto kindsFound = [&](const char *kind) {
        return std::count_if(found.cbegin(), found.cend(), [&](const Shown &s) { return s.record.kind == kind; });
    };
    for (const Shown &shown : std::as_const(found)) {
        EXPECT_TRUE(std::any_of(std::cbegin(deletions), std::cend(deletions),
                                [&](const auto &deletion) { return shown.record.kind == deletion.kind; }))
            << "the walk cannot delete a record of " << shown.record.kind.toStdString();
    }
    for (const char *kind : {"projects", "contacts", "messages", "appointments", "tasks"})
        EXPECT_GT(kindsFound(kind), 0) << "no view registers a record of " << kind;
    if (pages == Pages::open) {
        EXPECT_GT(kindsFound("invoices"), 0) << "the document's page registers nothing";
    }

    for (const auto &deletion : deletions) {
        QList<qint64> ids;
        for (const Shown &shown : std::as_const(found)) {
            if (shown.record.kind == deletion.kind && !ids.contains(shown.record.id))
                ids.append(shown.record.id);
        }
        for (const qint64 id : std::as_const(ids)) {
            SCOPED_TRACE(std::string(deletion.kind) + " " + std::to_string(id));
            if (!model->removedRecords().isRemoved({QString::fromLatin1(deletion.kind), id}))
                deletion.remove(*elsewhere, id);
            if (learnt == Learnt::fromReads)
                model->reloadEverything();
            for (const Shown &shown : std::as_const(found)) {
                if (shown.record.kind != deletion.kind || shown.record.id != id)
                    continue;
                if (learnt == Learnt::fromTheSheetsSaves) {
                    SheetForm *sheet = formSheetOf(shown.view);
                    if (!sheet)
                        continue;
                    if (!sheet->saveButton()->isVisible() || !sheet->saveButton()->isEnabled()) {
                        // Withdrawn for another record it showed: nothing in it acts, nothing could learn.
                        EXPECT_TRUE(saysGone(*sheet)) << shown.name.toStdString() << " can no longer save";
                        continue;
                    }
                    sheet->saveButton()->click();
                }
                SCOPED_TRACE(shown.name.toStdString());
                EXPECT_TRUE(QTest::qWaitFor([&] { return settled(shown, model->removedRecords()); }, 10'000))
                    << "the view does not say its record went, or still acts on it: "
                    << (shown.view ? actingControls(*shown.view).join(QStringLiteral(", ")).toStdString()
                                   : std::string())
                    << "; alerts: " << alerts.join(QStringLiteral("; ")).toStdString();
                for (const auto &[field, text] : shown.typed) {
                    if (field) {
                        EXPECT_EQ(textOf(*field), text) << "a typed text was lost";
                    }
                }
            }
        }
    }
}

TEST(RemovedRecordsWalk, EveryViewOfARecordSaysAtOnceThatItWent)
{
    walk(Pages::open);
}

TEST(RemovedRecordsWalk, SheetsAloneLearnItFromTheSourcesReads)
{
    walk(Pages::none);
}

TEST(RemovedRecordsWalk, SheetsAloneLearnItFromTheirOwnSaves)
{
    walk(Pages::none, Learnt::fromTheSheetsSaves);
}

} // namespace
