// The sheets of a project's page against the stand-in server: every control that opens one opens the
// real sheet filled from the loaded project, and the sheet is gone once closed.
#include "../Sheets/SheetTestSupport.h"
#include "Support/EventTurns.h"
#include "ProjectPageSheetsSupport.h"
#include "Support/ViewPrinters.h"

#include "Screens/ProjectPage/ProjectTabs.h"
#include "UI/KeptRoom.h"
#include "Sheets/EditSheets/AddParticipantSheet.h"
#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Sheets/EditSheets/LogInboundSheet.h"
#include "Sheets/EditSheets/MergeSheet.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/MoreSheets/CustomFieldsSheet.h"
#include "Sheets/MoreSheets/TabOrderSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "Sheets/SignAndDraftSheets/ProviderSignSheet.h"

#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/Questionnaires/QuestionnairesPrepareDraft.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraTest;
using namespace Operations;

namespace {

// Whether an opened sheet is the right one, with the values of `page`.
using SheetCheck = std::function<void(ProjectDetailView &, const ProjectPage &)>;

// Whether anything is drawn within `part`, as its window shows it: a pixel other than the first.
bool drawsIn(QWidget &window, const QWidget &part)
{
    const QImage picture = window.grab(QRect(part.mapTo(&window, QPoint(0, 0)), part.size())).toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return true;
        }
    }
    return false;
}

void projectEdited(ProjectDetailView &view, const ProjectPage &page)
{
    auto *sheet = shown<ProjectFormSheet>(view);
    ASSERT_NE(sheet, nullptr);
    const auto &project = page.project;
    EXPECT_EQ(sheet->draft().projectId, project.id);
    EXPECT_EQ(sheet->titleField()->text(), project.title);
    ASSERT_TRUE(sheet->contactField()->selection());
    EXPECT_EQ(sheet->contactField()->selection()->id, project.contact.id);
    EXPECT_EQ(sheet->draft().category, project.category);
    EXPECT_EQ(sheet->dateToggle()->isChecked(), project.eventDate.has_value());
    // The date row's label goes with its field and comes back with it.
    const QWidget *label = UI::rowLabel(*sheet->form(), *sheet->dateField());
    ASSERT_NE(label, nullptr);
    for (const bool on : {!project.eventDate.has_value(), project.eventDate.has_value()}) {
        sheet->dateToggle()->setChecked(on);
        EXPECT_EQ(sheet->dateField()->isVisible(), on);
        EXPECT_EQ(drawsIn(*sheet, *label), on) << "the label of the date row " << (on ? "hidden" : "shown");
    }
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
    // Every stored value of a defined field is seeded, and the project holds some to seed.
    ASSERT_TRUE(page.project.customFields);
    const auto &stored = page.project.customFields->additionalProperties;
    bool anySeeded = false;
    for (const auto &definition : page.fieldDefinitions) {
        const auto value = stored.constFind(definition.key);
        if (value == stored.cend() || customValueText(*value).isEmpty())
            continue;
        EXPECT_EQ(draft.values.value(definition.key), customValueText(*value)) << definition.key.toStdString();
        anySeeded = true;
    }
    EXPECT_TRUE(anySeeded) << "the project stores no value the sheet could show";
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
    // Nobody has ordered the tabs yet: the sheet lists all ten in the standard order.
    ASSERT_TRUE(page.tabOrder.isEmpty());
    EXPECT_EQ(sheet->order(),
              (QStringList{"details", "aktivitaet", "kommunikation", "dokumente", "dateien", "fragebogen", "rechnungen",
                           "aufgaben", "termine", "notizen"}));
    QStringList labels;
    for (int i = 0; i < sheet->list()->count(); ++i)
        labels.append(sheet->list()->item(i)->text());
    EXPECT_EQ(labels,
              (QStringList{"Details", "Aktivität", "Kommunikation", "Verträge", "Dateien", "Fragebögen", "Belege",
                           "Aufgaben", "Termine", "Notizen"}));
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

void invoiceForTheProject(ProjectDetailView &view, const ProjectPage &page)
{
    auto *sheet = qobject_cast<InvoiceEditorSheet *>(view.actions().sheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->draft().request,
              InvoiceEditorRequest::newDocument(QStringLiteral("rechnung"), page.project.id, page.project.contactId));
    sheet->reject();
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
    model->reloadEverything();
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
        {"rechnungen", "Neue Rechnung für dieses Projekt", invoiceForTheProject},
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
    KeldoraTest::choose(*edit);
    projectEdited(view, page);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

} // namespace
