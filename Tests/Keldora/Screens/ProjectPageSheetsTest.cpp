// The sheets of a project's page against the stand-in server: every control that opens one opens the
// real sheet filled from the loaded project, and a walk through the page (edit the project, add a note
// and a task, edit the task, apply a checklist, countersign a contract, send a questionnaire, merge
// another project into it) whose every change is there when the server is asked again.
#include "../Sheets/SheetTestSupport.h"
#include "ProjectPageTestSupport.h"

#include "Screens/ProjectPage/ProjectDetailContent.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabs.h"
#include "Sheets/EditSheets/AddParticipantSheet.h"
#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Sheets/EditSheets/LogInboundSheet.h"
#include "Sheets/EditSheets/MergeSheet.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Sheets/MoreSheets/CustomFieldsSheet.h"
#include "Sheets/MoreSheets/TabOrderSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "Sheets/SignAndDraftSheets/ProviderSignSheet.h"

#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"
#include "KeldoraAPI/Operations/Questionnaires/QuestionnairesPrepareDraft.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Keldora;
using namespace Operations;

namespace {

using KeldoraTest::closes;
using KeldoraTest::loaded;

// The control of the page with this text or tooltip: in the toolbar, the header or the tab shown.
QAbstractButton *control(ProjectDetailView &view, const QString &name)
{
    for (QAbstractButton *button : view.content()->findChildren<QAbstractButton *>()) {
        if (button->text() == name || button->toolTip() == name)
            return button;
    }
    return nullptr;
}

// An entry of a menu of the page's toolbar or tabs.
QAction *menuEntry(ProjectDetailView &view, const QString &text)
{
    for (const QMenu *menu : view.content()->findChildren<QMenu *>()) {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// Shows `tab`, then presses the control or chooses the menu entry named `name`.
bool use(ProjectDetailView &view, const QString &tab, const QString &name)
{
    view.setTab(tab);
    if (!loaded(view))
        return false;
    if (QAbstractButton *button = control(view, name)) {
        button->click();
        return true;
    }
    if (QAction *entry = menuEntry(view, name); entry && entry->isEnabled()) {
        entry->trigger();
        return true;
    }
    return false;
}

template <class Sheet>
Sheet *shown(ProjectDetailView &view)
{
    auto *sheet = qobject_cast<Sheet *>(view.actions().sheet());
    return sheet && sheet->isVisible() ? sheet : nullptr;
}

// The page as the view holds it now.
const ProjectPage *held(ProjectDetailView &view)
{
    const auto &value = static_cast<UI::Loadable<ProjectPage> *>(view.loader())->value();
    return value ? &*value : nullptr;
}

// Waits until the view holds a page for which `holds` is true.
bool shows(ProjectDetailView &view, const std::function<bool(const ProjectPage &)> &holds)
{
    return QTest::qWaitFor([&] { return held(view) && view.content() && holds(*held(view)); }, 10'000);
}

// Whether an opened sheet is the right one, with the values of `page`.
using SheetCheck = std::function<void(ProjectDetailView &, const ProjectPage &)>;

void projectEdited(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<ProjectFormSheet>(view);
    ASSERT_NE(sheet, nullptr);
    const auto &project = page.project;
    EXPECT_EQ(sheet->draft().projectId, project.id);
    EXPECT_EQ(sheet->titleField()->text(), project.title);
    ASSERT_TRUE(sheet->contactField()->selection());
    EXPECT_EQ(sheet->contactField()->selection()->id, project.contact.id);
    EXPECT_EQ(sheet->draft().category, project.category);
    EXPECT_EQ(sheet->dateToggle()->isChecked(), project.eventDate.has_value());
    EXPECT_EQ(sheet->draft().location, project.location.value_or(QString()));
    EXPECT_FALSE(sheet->draft().packageId);
    EXPECT_TRUE(sheet->draft().inquiryText.isEmpty()); // editing never sends it
    EXPECT_EQ(sheet->packagePicker(), nullptr);
}

void noteAdded(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<NoteSheet>(view);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->draft().projectId, page.project.id);
    EXPECT_FALSE(sheet->draft().contactId);
}

void taskAdded(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<TaskSheet>(view);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->draft().fixedProject, page.project.id);
    EXPECT_FALSE(sheet->draft().editing);
    EXPECT_EQ(sheet->projectPicker(), nullptr);
    EXPECT_TRUE(sheet->titleField()->toPlainText().isEmpty());
}

void firstTaskEdited(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<TaskSheet>(view);
    ASSERT_NE(sheet, nullptr);
    const auto &task = page.project.tasks.first();
    ASSERT_TRUE(sheet->draft().editing);
    EXPECT_EQ(sheet->draft().editing->id, task.id);
    EXPECT_EQ(sheet->draft().editing->projectId, page.project.id);
    EXPECT_EQ(sheet->titleField()->toPlainText(), task.title);
    EXPECT_EQ(sheet->dueToggle()->isChecked(), task.dueAt.has_value());
    EXPECT_EQ(sheet->draft().assignee, task.assigneeId);
}

void checklistApplied(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<ChecklistApplySheet>(view);
    ASSERT_NE(sheet, nullptr);
    const auto &date = page.project.eventDate;
    EXPECT_EQ(sheet->dateField()->date(), date ? date->toLocalTime().date() : QDate::currentDate());
}

void participantAdded(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<AddParticipantSheet>(view);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->projectId(), page.project.id);
    EXPECT_FALSE(sheet->contactField()->selection());
}

void fieldsEdited(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<CustomFieldsSheet>(view);
    ASSERT_NE(sheet, nullptr);
    const CustomFieldsDraft &draft = sheet->draft();
    EXPECT_EQ(draft.target, CustomFieldsDraft::Target::project);
    EXPECT_EQ(draft.recordId, page.project.id);
    ASSERT_EQ(draft.fields.size(), page.fieldDefinitions.size());
    for (qsizetype i = 0; i < draft.fields.size(); ++i) {
        const QString &key = page.fieldDefinitions[i].key;
        EXPECT_EQ(draft.fields[i].key, key);
        EXPECT_NE(sheet->control(key), nullptr);
    }
    ASSERT_TRUE(page.project.customFields);
    const auto &stored = page.project.customFields->additionalProperties;
    for (auto value = stored.cbegin(); value != stored.cend(); ++value) {
        if (draft.values.contains(value.key())) {
            EXPECT_EQ(draft.values.value(value.key()), customValueText(value.value())) << value.key().toStdString();
        }
    }
}

void merged(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<MergeSheet>(view);
    ASSERT_NE(sheet, nullptr);
    EXPECT_LT(sheet->targetPicker()->findData(page.project.id), 0);
    for (const auto &candidate : page.options.mergeCandidates)
        EXPECT_GE(sheet->targetPicker()->findData(candidate.id), 0) << candidate.title.toStdString();
}

void replyLogged(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<LogInboundSheet>(view);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->projectId(), page.project.id);
}

void tabsOrdered(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<TabOrderSheet>(view);
    ASSERT_NE(sheet, nullptr);
    const QStringList order = ProjectTabs::order(page.tabOrder);
    EXPECT_EQ(sheet->order(), order);
    for (int i = 0; i < sheet->list()->count(); ++i)
        EXPECT_EQ(sheet->list()->item(i)->text(), ProjectTabs::label(order[i]));
}

void countersigned(ProjectDetailView &view, const ProjectPage &page)
{
    const auto *sheet = shown<ProviderSignSheet>(view);
    ASSERT_NE(sheet, nullptr);
    bool awaiting = false;
    for (const auto &document : page.project.documents)
        awaiting = awaiting || (document.id == sheet->documentId() && !document.providerSignedAt);
    EXPECT_TRUE(awaiting) << sheet->documentId();
}

void draftReviewed(ProjectDetailView &view, const ProjectPage &page)
{
    auto *sheet = shown<DraftSheet>(view);
    ASSERT_NE(sheet, nullptr);
    bool prepared = false;
    for (const auto &draft : page.messages.drafts)
        prepared = prepared || draft.id == sheet->edit().id;
    for (const auto &draft : page.messages.questionnaireDrafts)
        prepared = prepared || draft.id == sheet->edit().id;
    EXPECT_TRUE(prepared) << sheet->edit().id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->loaded(); }, 10'000));
}

void stillANotice(ProjectDetailView &view, const ProjectPage &)
{
    QDialog *sheet = view.actions().sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(qobject_cast<SheetForm *>(sheet), nullptr);
    bool later = false;
    for (const QLabel *label : sheet->findChildren<QLabel *>())
        later = later || label->text().contains(QStringLiteral("späteren Version"));
    EXPECT_TRUE(later);
}

TEST(ProjectPageSheets, EveryControlOpensItsSheetFilledFromTheProject)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const KeldoraTest::AlertRecorder alerts;
    const auto [id, richest] = KeldoraTest::richestProject(*model);
    ASSERT_GT(id, 0);
    // A contract to countersign and a questionnaire's mail to review, besides the demo's own.
    auto contract = model->api().documentsCreate(DocumentsCreate::Input::Body{{.projectId = id}});
    KeldoraTest::await(std::move(contract)).ok();
    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.show();
    ASSERT_TRUE(loaded(view));
    ASSERT_FALSE(richest.options.questionnaires.isEmpty());
    auto preparing = model->api().questionnairesPrepareDraft(QuestionnairesPrepareDraft::Input::Body{
        {.projectId = id, .questionnaireId = richest.options.questionnaires.first().id}});
    KeldoraTest::await(std::move(preparing)).ok();
    model->bumpRefreshToken();
    ASSERT_TRUE(shows(view, [&richest](const ProjectPage &page) {
        return page.project.documents.size() > richest.project.documents.size()
            && page.messages.questionnaireDrafts.size() > richest.messages.questionnaireDrafts.size();
    }));
    const ProjectPage page = *held(view);
    ASSERT_FALSE(page.project.tasks.isEmpty());
    ASSERT_FALSE(page.fieldDefinitions.isEmpty());
    ASSERT_FALSE(page.options.mergeCandidates.isEmpty());

    struct Row {
        const char *tab;
        const char *control;
        SheetCheck check;
    };
    const Row rows[] = {
        {"details", "Projekt bearbeiten", projectEdited},
        {"details", "Bearbeiten …", fieldsEdited},
        {"details", "Person hinzufügen …", participantAdded},
        {"details", "Mit anderem Projekt zusammenführen …", merged},
        {"aktivitaet", "Aufgabe anlegen", taskAdded},
        {"kommunikation", "Kundenantwort protokollieren", replyLogged},
        {"kommunikation", "Entwurf prüfen und senden", draftReviewed},
        {"dokumente", "Gegenzeichnen …", countersigned},
        {"fragebogen", "Entwurf prüfen und senden", draftReviewed},
        {"rechnungen", "Neue Rechnung für dieses Projekt", stillANotice},
        {"aufgaben", "Aufgabe bearbeiten", firstTaskEdited},
        {"aufgaben", "Mit Details anlegen …", taskAdded},
        {"aufgaben", "Checkliste anwenden …", checklistApplied},
        // The actions menu.
        {"notizen", "Notiz hinzufügen …", noteAdded},
        {"notizen", "Zusammenführen …", merged},
        {"notizen", "Kundenantwort protokollieren …", replyLogged},
        {"notizen", "Reiter anordnen …", tabsOrdered},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.control);
        ASSERT_TRUE(use(view, QString::fromUtf8(row.tab), QString::fromUtf8(row.control)));
        row.check(view, page);
        QPointer<QDialog> sheet = view.actions().sheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isModal());
        sheet->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(sheet) << "gone once closed";
    }
    // The actions menu's "Bearbeiten …" shares its text with the custom fields' button.
    QAction *edit = nullptr;
    for (QAction *action : view.content()->findChild<QToolButton *>(QStringLiteral("actionsMenu"))->menu()->actions())
        edit = action->text() == QStringLiteral("Bearbeiten …") ? action : edit;
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    projectEdited(view, page);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// The page's sheet of type `Sheet` after `name` was used on `tab`.
template <class Sheet>
Sheet *opened(ProjectDetailView &view, const char *tab, const char *name)
{
    if (!use(view, QString::fromUtf8(tab), QString::fromUtf8(name)))
        return nullptr;
    return shown<Sheet>(view);
}

TEST(ProjectPageSheets, AWalkThroughThePageLeavesEveryChangeOnTheServer)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->meta().has_value(); }, 10'000));
    const auto &members = f.model->meta()->members;
    ASSERT_GE(members.size(), 2);
    f.createContact(QStringLiteral("Ida Winter"), QStringLiteral("ida@example.org"));
    const qint64 wedding = f.project(QStringLiteral("Hochzeit Winter"));
    const qint64 inquiry = f.project(QStringLiteral("Anfrage Winter"));
    auto noting = f.model->api().notesCreate(
        NotesCreate::Input::Body{{.body = QStringLiteral("Kam über das Kontaktformular"), .projectId = inquiry}});
    KeldoraTest::await(std::move(noting)).ok();
    const KeldoraTest::AlertRecorder alerts;
    const auto failures = [&] { return alerts.shown.join(u'|').toStdString(); };

    ProjectDetailView view(*f.model, wedding);
    view.resize(1280, 900);
    view.show();
    ASSERT_TRUE(loaded(view));

    // The project's title.
    auto *edit = opened<ProjectFormSheet>(view, "details", "Projekt bearbeiten");
    ASSERT_NE(edit, nullptr);
    edit->titleField()->setText(QStringLiteral("Hochzeit Ida & Ole"));
    ASSERT_TRUE(closes(*edit, alerts)) << failures();
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.project.title == QStringLiteral("Hochzeit Ida & Ole"); }));

    // A note and a task, due and assigned.
    auto *note = opened<NoteSheet>(view, "details", "Notiz hinzufügen …");
    ASSERT_NE(note, nullptr);
    note->textField()->setPlainText(QStringLiteral("Trauung um 14 Uhr"));
    ASSERT_TRUE(closes(*note, alerts)) << failures();
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.project.notes.size() == 1; }));

    const QDateTime due(QDate(2027, 5, 2), QTime(10, 0));
    auto *task = opened<TaskSheet>(view, "details", "Aufgabe anlegen");
    ASSERT_NE(task, nullptr);
    task->titleField()->setPlainText(QStringLiteral("Ablauf abstimmen"));
    task->dueToggle()->setChecked(true);
    task->dueField()->setDateTime(due);
    task->assigneePicker()->setCurrentIndex(task->assigneePicker()->findData(members.at(1).id));
    ASSERT_TRUE(closes(*task, alerts)) << failures();
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.project.tasks.size() == 1; }));

    // The task edited from its row: due and assignee as saved.
    auto *editTask = opened<TaskSheet>(view, "aufgaben", "Aufgabe bearbeiten");
    ASSERT_NE(editTask, nullptr);
    EXPECT_TRUE(editTask->dueToggle()->isChecked());
    EXPECT_EQ(editTask->draft().assignee, members.at(1).id);
    editTask->titleField()->setPlainText(QStringLiteral("Ablauf mit der Kirche abstimmen"));
    ASSERT_TRUE(closes(*editTask, alerts)) << failures();
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) {
        return page.project.tasks.first().title == QStringLiteral("Ablauf mit der Kirche abstimmen");
    }));

    // A checklist from the wedding day.
    auto *checklist = opened<ChecklistApplySheet>(view, "aufgaben", "Checkliste anwenden …");
    ASSERT_NE(checklist, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checklist->loaded(); }, 10'000));
    ASSERT_GT(checklist->checklistPicker()->count(), 1);
    checklist->checklistPicker()->setCurrentIndex(1);
    ASSERT_TRUE(closes(*checklist, alerts)) << failures();
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.project.tasks.size() > 1; }));
    const qsizetype tasks = held(view)->project.tasks.size();

    // A contract from the first template, countersigned by the studio.
    ASSERT_TRUE(use(view, QStringLiteral("dokumente"), QStringLiteral("Erstellen")));
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.project.documents.size() == 1; })) << failures();
    auto *sign = opened<ProviderSignSheet>(view, "dokumente", "Gegenzeichnen …");
    ASSERT_NE(sign, nullptr);
    sign->nameField()->setText(QStringLiteral("Jonas Licht"));
    QTest::mousePress(sign->pad(), Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseMove(sign->pad(), QPoint(120, 90));
    QTest::mouseRelease(sign->pad(), Qt::LeftButton, {}, QPoint(160, 60));
    ASSERT_TRUE(closes(*sign, alerts)) << failures();
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.project.documents.first().providerSignedAt.has_value(); }));

    // A questionnaire: its mail prepared, checked and sent.
    ASSERT_FALSE(held(view)->options.questionnaires.isEmpty());
    ASSERT_TRUE(use(view, QStringLiteral("fragebogen"), held(view)->options.questionnaires.first().name));
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) { return page.messages.questionnaireDrafts.size() == 1; }));
    auto *mail = opened<DraftSheet>(view, "fragebogen", "Entwurf prüfen und senden");
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mail->loaded(); }, 10'000));
    mail->sendButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mail->isVisible() || !alerts.shown.isEmpty(); }, 10'000));
    ASSERT_TRUE(shows(view, [](const ProjectPage &page) {
        return page.messages.questionnaireDrafts.isEmpty() && ProjectTabs::sentQuestionnaires(page) == 1;
    })) << failures();

    // The inquiry merged into the wedding, from the inquiry's page; the wedding opens.
    {
        ProjectDetailView inquiryView(*f.model, inquiry);
        inquiryView.show();
        ASSERT_TRUE(loaded(inquiryView));
        auto *merge = opened<MergeSheet>(inquiryView, "details", "Zusammenführen …");
        ASSERT_NE(merge, nullptr);
        merge->targetPicker()->setCurrentIndex(merge->targetPicker()->findData(wedding));
        const KeldoraTest::ConfirmRecorder confirming(true);
        ASSERT_TRUE(closes(*merge, alerts)) << failures();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.model->path() == QList<Route>{Route::project(wedding)}; }, 10'000));
    }

    // The server has every change, and a page opened anew shows it.
    const auto page = f.read(wedding);
    EXPECT_EQ(page.project.title, QStringLiteral("Hochzeit Ida & Ole"));
    QStringList notes;
    for (const auto &stored : page.project.notes)
        notes.append(stored.body);
    EXPECT_TRUE(notes.contains(QStringLiteral("Trauung um 14 Uhr"))) << notes.join(u'|').toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("Kam über das Kontaktformular"))) << notes.join(u'|').toStdString();
    ASSERT_EQ(page.project.tasks.size(), tasks);
    const auto edited = std::find_if(page.project.tasks.begin(), page.project.tasks.end(), [](const auto &stored) {
        return stored.title == QStringLiteral("Ablauf mit der Kirche abstimmen");
    });
    ASSERT_NE(edited, page.project.tasks.end());
    EXPECT_EQ(edited->dueAt, due.toUTC());
    EXPECT_EQ(edited->assigneeId, members.at(1).id);
    ASSERT_EQ(page.project.documents.size(), 1);
    EXPECT_EQ(page.project.documents.first().providerSignerName, QStringLiteral("Jonas Licht"));
    EXPECT_EQ(ProjectTabs::sentQuestionnaires(ProjectPage{page}), 1);
    auto gone = f.model->api().projectsGet(ProjectsGet::Input::Body{{.id = inquiry}});
    EXPECT_ANY_THROW(KeldoraTest::await(std::move(gone)).ok());

    ProjectDetailView reopened(*f.model, wedding);
    reopened.show();
    ASSERT_TRUE(shows(reopened, [&](const ProjectPage &shownPage) { return shownPage.project.notes.size() == page.project.notes.size(); }));
    const auto *title = reopened.findChild<QLabel *>(QStringLiteral("projectTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Hochzeit Ida & Ole"));
    EXPECT_TRUE(alerts.shown.isEmpty()) << failures();
}

} // namespace
