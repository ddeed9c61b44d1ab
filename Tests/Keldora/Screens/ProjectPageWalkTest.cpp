// A walk through a project's page against the stand-in server: edit the project, add a note and a task,
// edit the task, apply a checklist, countersign a contract, send a questionnaire, merge another project
// into it; every change is there when the server is asked again.
#include "../Sheets/SheetTestSupport.h"
#include "ProjectPageSheetsSupport.h"

#include "Screens/ProjectPage/ProjectTabs.h"
#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/MergeSheet.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "Sheets/SignAndDraftSheets/ProviderSignSheet.h"

#include "KeldoraAPI/Operations/Notes/NotesCreate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraTest;
using namespace Operations;

namespace {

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
