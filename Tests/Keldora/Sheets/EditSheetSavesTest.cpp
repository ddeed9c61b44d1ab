// The contact, project, task and note sheets against the stand-in server: what they save is there
// when read back, a creation opens the new record, and a refused save leaves the sheet open with
// what was typed.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "SheetTestSupport.h"

#include "Sheets/EditSheets/ContactFormSheet.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Support/EventTurns.h"
#include "Sheets/EditSheets/ContactPage.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsGet.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"
#include "KeldoraAPI/Operations/Tasks/TasksUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTimeZone>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Operations;

namespace {

ContactPage readContact(AppModel &model, qint64 id)
{
    auto reading = model.api().contactsGet(ContactsGet::Input::Body{{.id = id}});
    return ContactPage{KeldoraTest::await(std::move(reading)).ok().body.json().result};
}

auto readProject(AppModel &model, qint64 id)
{
    auto reading = model.api().projectsGet(ProjectsGet::Input::Body{{.id = id}});
    return KeldoraTest::await(std::move(reading)).ok().body.json().result.project;
}

// Presses save and waits until the sheet has closed or an alert was shown.
bool saved(SheetForm &sheet, const KeldoraTest::AlertRecorder &alerts)
{
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    sheet.saveButton()->click();
    EXPECT_FALSE(sheet.saveButton()->isEnabled()); // busy until the server answered
    return QTest::qWaitFor([&] { return !sheet.isVisible() || !alerts.shown.isEmpty(); }, 10'000) && !sheet.isVisible();
}

// The record the model navigated to (a change of section sets the path a moment later).
std::optional<qint64> openedId(AppModel &model, SidebarItem section)
{
    if (!QTest::qWaitFor([&] { return model.section() == section && !model.path().isEmpty(); }, 10'000))
        return std::nullopt;
    return model.path().last().id;
}

TEST(EditSheetSaves, ContactProjectTaskAndNoteReachTheServer)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const KeldoraTest::AlertRecorder alerts;

    // A new contact, then opened in the contacts section.
    qint64 token = model->changeCount();
    ContactFormSheet newContact(*model, ContactDraft{});
    newContact.show();
    EXPECT_FALSE(newContact.saveButton()->isEnabled());
    newContact.nameField()->setText(QStringLiteral("  Greta Sommer "));
    newContact.tagsField()->setText(QStringLiteral("Hochzeit, ,2027"));
    newContact.addressField()->setPlainText(QStringLiteral("Am Hang 3\n01067 Dresden"));
    ASSERT_TRUE(saved(newContact, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(model->changeCount(), token + 1);
    const std::optional<qint64> contactId = openedId(*model, SidebarItem::contacts);
    ASSERT_TRUE(contactId);
    ContactPage contact = readContact(*model, *contactId);
    EXPECT_EQ(contact.contact.name, QStringLiteral("Greta Sommer"));
    EXPECT_EQ(contact.contact.tags, (QList<QString>{QStringLiteral("Hochzeit"), QStringLiteral("2027")}));
    EXPECT_EQ(contact.contact.address, QStringLiteral("Am Hang 3\n01067 Dresden"));

    // Edited: only a reload, no navigation.
    token = model->changeCount();
    ContactFormSheet editContact(*model, ContactDraft::editing(contact));
    editContact.show();
    editContact.emailField()->setText(QStringLiteral("greta@example.org"));
    ASSERT_TRUE(saved(editContact, alerts));
    EXPECT_EQ(model->changeCount(), token + 1);
    EXPECT_EQ(readContact(*model, *contactId).contact.email, QStringLiteral("greta@example.org"));

    // A project for that contact, as a contact's page opens the sheet.
    ProjectDraft projectDraft;
    projectDraft.contact = ContactChoice{*contactId, contact.contact.name};
    ProjectFormSheet newProject(*model, projectDraft);
    newProject.show();
    EXPECT_FALSE(newProject.saveButton()->isEnabled());
    newProject.titleField()->setText(QStringLiteral("Hochzeit Sommer"));
    newProject.dateToggle()->setChecked(true);
    ASSERT_TRUE(saved(newProject, alerts)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    const std::optional<qint64> projectId = openedId(*model, SidebarItem::projects);
    ASSERT_TRUE(projectId);
    auto project = readProject(*model, *projectId);
    EXPECT_EQ(project.title, QStringLiteral("Hochzeit Sommer"));
    EXPECT_EQ(project.contact.id, *contactId);
    EXPECT_TRUE(project.eventDate.has_value());

    // A task in that project, due, with an assignee; then edited.
    const auto &members = model->meta()->members;
    ASSERT_GE(members.size(), 2);
    auto newTask = std::make_unique<TaskSheet>(*model, TaskDraft::make(*projectId, std::nullopt, {}));
    newTask->show();
    EXPECT_EQ(newTask->projectPicker(), nullptr);
    ASSERT_NE(newTask->assigneePicker(), nullptr);
    newTask->titleField()->setPlainText(QStringLiteral("Ablauf abstimmen"));
    newTask->dueToggle()->setChecked(true);
    newTask->dueField()->setDateTime(
        QDateTime(QDate(2027, 5, 2), QTime(10, 0), QTimeZone::utc())); // the clock time typed
    newTask->assigneePicker()->setCurrentIndex(2);
    ASSERT_TRUE(saved(*newTask, alerts));
    project = readProject(*model, *projectId);
    ASSERT_EQ(project.tasks.size(), 1);
    const auto task = project.tasks.first();
    EXPECT_EQ(task.title, QStringLiteral("Ablauf abstimmen"));
    EXPECT_EQ(task.assigneeId, members.at(1).id);
    EXPECT_EQ(task.dueAt, QDateTime(QDate(2027, 5, 2), QTime(10, 0)).toUTC());

    TaskSheet editTask(*model,
                       TaskDraft::make(*projectId,
                                       TaskEditDraft{task.id, task.title, task.dueAt, task.projectId, task.assigneeId},
                                       {}));
    editTask.show();
    EXPECT_TRUE(editTask.dueToggle()->isChecked());
    editTask.titleField()->setPlainText(QStringLiteral("Ablauf abstimmen (Kirche)"));
    editTask.dueToggle()->setChecked(false);
    ASSERT_TRUE(saved(editTask, alerts));
    project = readProject(*model, *projectId);
    ASSERT_EQ(project.tasks.size(), 1);
    EXPECT_EQ(project.tasks.first().title, QStringLiteral("Ablauf abstimmen (Kirche)"));
    EXPECT_EQ(project.tasks.first().projectId, *projectId);

    // A pinned note of the project.
    NoteSheet note(*model, *projectId, std::nullopt);
    note.show();
    note.textField()->setPlainText(QStringLiteral("Trauung um 14 Uhr"));
    note.pinToggle()->setChecked(true);
    ASSERT_TRUE(saved(note, alerts));
    project = readProject(*model, *projectId);
    ASSERT_EQ(project.notes.size(), 1);
    EXPECT_EQ(project.notes.first().body, QStringLiteral("Trauung um 14 Uhr"));
    EXPECT_TRUE(project.notes.first().pinned);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// A task whose project is missing from the board's list and whose assignee left the team keeps both
// through an edit of its title alone.
TEST(EditSheetSaves, ATaskKeepsAProjectAndAnAssigneeThePickersDoNotOffer)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    TaskSheet sheet(*model,
                    TaskDraft::make(std::nullopt,
                                    TaskEditDraft{41, QStringLiteral("Ablauf"), std::nullopt, 9001, 9002,
                                                  QStringLiteral("Hochzeit Winter")},
                                    {{1, QStringLiteral("Anderes Projekt")}}));
    ASSERT_NE(sheet.projectPicker(), nullptr);
    ASSERT_NE(sheet.assigneePicker(), nullptr);
    EXPECT_EQ(sheet.projectPicker()->currentText(), QStringLiteral("Hochzeit Winter"));
    EXPECT_EQ(sheet.assigneePicker()->currentText(), QStringLiteral("Bisher zuständig"));
    sheet.titleField()->setPlainText(QStringLiteral("Ablauf (neu)"));
    const auto body = sheet.draft().updateBody();
    EXPECT_EQ(body.payload.title, QStringLiteral("Ablauf (neu)"));
    EXPECT_EQ(body.payload.projectId, 9001);
    EXPECT_EQ(body.payload.assigneeId, 9002);

    // Picking none still clears them.
    sheet.projectPicker()->setCurrentIndex(0);
    sheet.assigneePicker()->setCurrentIndex(0);
    EXPECT_EQ(sheet.draft().updateBody().payload.projectId, std::nullopt);
    EXPECT_EQ(sheet.draft().updateBody().payload.assigneeId, std::nullopt);
}

// The refusal under "Am" comes into room kept for it: "Sichern" below stays where it is while the
// refusal comes and goes, and the sheet keeps its height.
TEST(EditSheetSaves, TheDueRefusalMovesNothingBelowIt)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    TaskSheet sheet(*model, TaskDraft::make(1, std::nullopt, {{1, QStringLiteral("Projekt")}}));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.dueToggle()->setChecked(true);
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(sheet));
    const auto placeOf = [](const QWidget &widget) { return QRect(widget.mapToGlobal(QPoint()), widget.size()); };
    const QRect save = placeOf(*sheet.saveButton());
    const int height = sheet.height();
    const auto refused = [&sheet] {
        const QList<QLabel *> labels = sheet.findChildren<QLabel *>();
        return std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
            return label->isVisible() && !label->text().isEmpty() && label->text().contains(u"31.02.");
        });
    };
    for (const auto &[typed, refusal] :
         {std::pair{QStringLiteral("31.02.2031 10:00"), true}, std::pair{QStringLiteral("28.02.2031 10:00"), false}}) {
        SCOPED_TRACE(typed.toStdString());
        sheet.dueField()->setFocus();
        QTest::keyClick(sheet.dueField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sheet.dueField(), typed);
        QTest::keyClick(sheet.dueField(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return refused() == refusal; }, 5'000));
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(sheet));
        EXPECT_EQ(placeOf(*sheet.saveButton()), save) << "\"Sichern\" moved";
        EXPECT_EQ(sheet.height(), height) << "the sheet changed its height";
    }
}

// A new project starts in "sonstige", or in "sonstiges" where the workspace lists that key instead (as
// the demo does); an edited project's unlisted key is never swapped.
TEST(EditSheetSaves, ANewProjectStartsInItsDefaultCategory)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    ProjectFormSheet sheet(*model, ProjectDraft{});
    EXPECT_EQ(sheet.draft().category, QStringLiteral("sonstiges"));
    EXPECT_EQ(sheet.categoryPicker()->currentData().toString(), QStringLiteral("sonstiges"));

    ProjectDraft similar;
    similar.category = QStringLiteral("sonst");
    ProjectFormSheet other(*model, similar);
    EXPECT_EQ(other.draft().category, QStringLiteral("sonst"));
    ProjectDraft edited;
    edited.projectId = 1;
    ProjectFormSheet editing(*model, edited);
    EXPECT_EQ(editing.draft().category, QStringLiteral("sonstige"));
}

TEST(EditSheetSaves, ARefusedSaveKeepsTheSheetOpenWithWhatWasTyped)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::AlertRecorder alerts;
    ProjectDraft draft;
    draft.projectId = 987654; // no project of this workspace
    draft.contact = ContactChoice{1, QStringLiteral("Niemand")};
    draft.title = QStringLiteral("Verloren");
    ProjectFormSheet sheet(*model, draft);
    sheet.show();
    const qint64 token = model->changeCount();
    sheet.titleField()->setText(QStringLiteral("Getippt"));
    sheet.saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    ASSERT_EQ(alerts.shown.size(), 1);
    // Titled as every refusal is, with the server's words.
    EXPECT_TRUE(alerts.shown.first().startsWith(u"Nicht möglich")) << alerts.shown.first().toStdString();
    EXPECT_TRUE(alerts.shown.first().contains(u"nicht gefunden")) << alerts.shown.first().toStdString();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.titleField()->text(), QStringLiteral("Getippt"));
    EXPECT_EQ(model->changeCount(), token);
}

// Escape closes a new task's sheet at once while nothing was typed; with a typed title it asks first,
// as the composer does, and a "no" keeps the sheet with the title.
TEST(EditSheetSaves, EscapeAsksBeforeATypedTaskIsDropped)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    for (const bool discard : {false, true}) {
        KeldoraTest::ConfirmRecorder answer(discard);
        TaskSheet untouched(*model, TaskDraft::make(1, std::nullopt, {}));
        untouched.show();
        QTest::keyClick(&untouched, Qt::Key_Escape);
        EXPECT_FALSE(untouched.isVisible());
        EXPECT_TRUE(answer.asked.isEmpty());

        TaskSheet sheet(*model, TaskDraft::make(1, std::nullopt, {}));
        sheet.show();
        sheet.titleField()->setPlainText(QStringLiteral("Album bestellen"));
        QTest::keyClick(&sheet, Qt::Key_Escape);
        EXPECT_EQ(answer.asked, QStringList{QStringLiteral("Änderungen verwerfen?")});
        EXPECT_EQ(sheet.isVisible(), !discard);
        EXPECT_EQ(sheet.titleField()->toPlainText(), QStringLiteral("Album bestellen"));
    }
}

// A day typed into a sheet that the calendar does not have is named under its field, where a clock
// time that the clock skips is named, and the sheet saves nothing, not even the day the field held before.
TEST(EditSheetSaves, ATypedDayThatDoesNotExistIsNamedAndNotSaved)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    TaskSheet sheet(*model, TaskDraft::make(1, std::nullopt, {}));
    sheet.show();
    sheet.titleField()->setPlainText(QStringLiteral("Anzahlung prüfen"));
    sheet.dueToggle()->setChecked(true);
    const qint64 token = model->changeCount();
    // What the sheet says under its fields.
    const auto shownUnderFields = [&sheet] {
        QStringList shown;
        for (const QLabel *label : sheet.findChildren<QLabel *>()) {
            // The sheet's own rows; a tool tip is a window of its own.
            if (label->window() == &sheet && label->isVisibleTo(&sheet) && label->text().contains(u" gibt es "))
                shown.append(label->text());
        }
        return shown;
    };
    QTest::keyClicks(sheet.dueField(), QStringLiteral("29.2.2027 10:00"));
    QTest::keyClick(sheet.dueField(), Qt::Key_Return);
    EXPECT_EQ(shownUnderFields(), QStringList{QStringLiteral("Den 29.02.2027 gibt es nicht.")});
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    sheet.saveButton()->click();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(model->changeCount(), token);
    EXPECT_EQ(sheet.dueField()->text(), QStringLiteral("29.2.2027 10:00"));

    // Return in the field takes the day and saves the sheet, as in any of its fields.
    alerts.shown.clear();
    QTest::keyClicks(sheet.dueField(), QStringLiteral("28.2.2027 10:00"));
    QTest::keyClick(sheet.dueField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible() || !alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shownUnderFields(), QStringList{});
    EXPECT_EQ(sheet.draft().due, QDateTime(QDate(2027, 2, 28), QTime(10, 0)));
}

TEST(EditSheetSaves, TheSearchFieldListsTheLatestTextsHitsAndPicksOne)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ContactSearchField field(*model);
    field.show();
    QTest::keyClicks(field.queryField(), QStringLiteral("a"));
    EXPECT_TRUE(field.hits().isEmpty());
    QTest::keyClicks(field.queryField(), QStringLiteral("n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field.hits().isEmpty(); }, 10'000));
    EXPECT_LE(field.hits().size(), ContactSearchField::hitLimit);
    const auto anna = std::find_if(field.hits().cbegin(), field.hits().cend(),
                                   [](const auto &hit) { return hit.name == u"Anna Keller"; });
    ASSERT_NE(anna, field.hits().cend());
    EXPECT_EQ(ContactSearchField::hitText(*anna), QStringLiteral("Anna Keller · anna.keller@example.org"));
    const auto first = field.hits().first();
    field.hitButtons().first()->click();
    ASSERT_TRUE(field.selection());
    EXPECT_EQ(field.selection()->id, first.id);
    EXPECT_FALSE(field.queryField()->isVisible());
    field.changeButton()->click();
    EXPECT_FALSE(field.selection());
    EXPECT_EQ(field.queryField()->text(), QStringLiteral("an"));
    EXPECT_TRUE(field.queryField()->isVisible());
    EXPECT_FALSE(field.noMatchNote()->isVisible());

    // A name that no contact has says why nothing can be picked, until a text finds one again.
    QTest::keyClicks(field.queryField(), QStringLiteral("xqzw"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.noMatchNote()->isVisible(); }, 10'000));
    EXPECT_TRUE(field.hits().isEmpty());
    EXPECT_TRUE(field.noMatchNote()->text().contains(QStringLiteral("„anxqzw“")))
        << field.noMatchNote()->text().toStdString();
    field.queryField()->clear();
    QTest::keyClicks(field.queryField(), QStringLiteral("Anna"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field.hits().isEmpty(); }, 10'000));
    EXPECT_FALSE(field.noMatchNote()->isVisible());
}

// What "Neues Projekt"'s contact field does while "Atelier" is typed into it: each text it searches, the
// reply held at the proxy, then the user's next step. A step is "type <text>" (letters are typed or
// deleted until the field holds <text>, whose search is then on its way; a text passed on the way may
// be searched too, its reply coming back at the end), "reply <text>" (the reply to <text> comes back and is read),
// "pick" (the first hit shown, if any, is chosen), "change" (its "Ändern") or "close" (the sheet goes,
// its searches still on their way).
struct SearchScript {
    std::string name;
    std::vector<std::string> steps;
};

void PrintTo(const SearchScript &script, std::ostream *out)
{
    *out << script.name;
}

// Orders in which the replies to four texts come back (as sent, reversed, the last first, the first
// last, interleaved with the typing), and the user picking, changing or closing in between.
const SearchScript searchScripts[] = {
    {"InTheOrderSent",
     {"type At", "type Ate", "type Atel", "type Atelier", "reply At", "reply Ate", "reply Atel", "reply Atelier"}},
    {"Reversed",
     {"type At", "type Ate", "type Atel", "type Atelier", "reply Atelier", "reply Atel", "reply Ate", "reply At"}},
    {"LastFirstThenInOrder",
     {"type At", "type Ate", "type Atel", "type Atelier", "reply Atelier", "reply At", "reply Ate", "reply Atel"}},
    {"LastInTheMiddle",
     {"type At", "type Ate", "type Atel", "type Atelier", "reply Ate", "reply Atelier", "reply At", "reply Atel"}},
    {"FirstLast",
     {"type At", "type Ate", "type Atel", "type Atelier", "reply Ate", "reply Atel", "reply Atelier", "reply At"}},
    {"Alternating",
     {"type At", "type Ate", "type Atel", "type Atelier", "reply Atel", "reply At", "reply Atelier", "reply Ate"}},
    {"EachAnsweredBeforeTheNextLetter",
     {"type At", "reply At", "type Ate", "reply Ate", "type Atel", "reply Atel", "type Atelier", "reply Atelier"}},
    {"EarlierRepliesAfterTheNextLetters",
     {"type At", "type Ate", "reply At", "type Atel", "reply Ate", "type Atelier", "reply Atelier", "reply Atel"}},
    {"PickedWhileOlderRepliesAreOnTheirWay", {"type At", "type Atelier", "reply Atelier", "pick", "reply At"}},
    {"ChangedWhileOlderRepliesAreOnTheirWay",
     {"type At", "type Atelier", "reply Atelier", "pick", "change", "reply At", "reply Atelier"}},
    {"ClosedWithEveryReplyOnItsWay",
     {"type At", "type Ate", "type Atelier", "close", "reply Ate", "reply Atelier", "reply At"}},
    {"ClosedAfterTheLastReply", {"type At", "type Atelier", "reply Atelier", "close", "reply At"}},
};

class ContactSearchInEveryOrder : public testing::TestWithParam<SearchScript> {
protected:
    static void SetUpTestSuite()
    {
        s_model = new KeldoraTest::SignedInModel(KeldoraTest::StandInServer::demoAdmin,
                                                 KeldoraTest::SignedInModel::Connection::throughHoldingProxy);
        ASSERT_TRUE(s_model->signedIn);
        for (const char *name : {"Atelier <b>Fett</b> & <i>Co</i>", "Atelier Nord", "A<B Atelier"}) {
            auto creating =
                (**s_model).api().contactsCreate(ContactsCreate::Input::Body{{.name = QString::fromUtf8(name)}});
            KeldoraTest::await(std::move(creating)).ok();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        s_model = nullptr;
    }

    // The ids of the contacts the stand-in finds for `text`, as the field asks for them.
    static QList<qint64> found(const QString &text)
    {
        auto listing = (**s_model).api().contactsList(
            ContactsList::Input::Body{{.q = text, .limit = ContactSearchField::hitLimit}});
        const auto output = KeldoraTest::await(std::move(listing)); // held: the items below refer into it
        QList<qint64> ids;
        for (const auto &item : output.ok().body.json().result.items)
            ids.append(item.id);
        return ids;
    }

    static inline KeldoraTest::SignedInModel *s_model = nullptr;
};

TEST_P(ContactSearchInEveryOrder, ShowsTheHitsOfTheLastTextOnly)
{
    KeldoraTest::SignedInModel &model = *s_model;
    KeldoraTest::HoldingProxy &proxy = model.proxy();
    KeldoraTest::CountingNetwork &network = model.parts().network();
    QWidget host;
    host.show();
    QPointer<QDialog> sheet = openProjectSheet(*model, ProjectDraft{}, &host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.allEnded(QStringLiteral("settings.get")); }, 10'000));
    const QPointer<ContactSearchField> field = static_cast<ProjectFormSheet *>(sheet.data())->contactField();
    // Each text is searched as soon as it is typed, not after the pause for the next letter.
    field->findChild<QTimer *>()->setInterval(0);
    proxy.holdEvery(KeldoraTest::requestTo("contacts.list", [](const QJsonObject &) { return true; }));
    const auto releaseAll = [&proxy] {
        proxy.holdEvery({});
        for (const std::string &body : proxy.heldBodies())
            proxy.releaseHeld(body);
    };
    const auto releasedAtTheEnd = qScopeGuard(releaseAll); // also where a step fails
    // The held request that searches `text`; empty while there is none.
    const auto heldSearch = [&proxy](const std::string &text) {
        for (const std::string &body : proxy.heldBodies())
            if (QJsonDocument::fromJson(QByteArray::fromStdString(body)).object().value(u"q").toString().toStdString()
                == text)
                return body;
        return std::string();
    };

    QString shown; // the last text typed, whose hits the field is to show
    std::optional<qint64> picked;
    for (const std::string &step : GetParam().steps) {
        SCOPED_TRACE(step);
        const std::string text = step.substr(step.find(' ') + 1);
        if (step.starts_with("type ")) {
            QLineEdit *query = field->queryField();
            const QString target = QString::fromStdString(text);
            while (!target.startsWith(query->text()))
                QTest::keyClick(query, Qt::Key_Backspace);
            QTest::keyClicks(query, target.mid(query->text().size()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !heldSearch(text).empty(); }, 10'000));
            shown = QString::fromStdString(text);
        } else if (step.starts_with("reply ")) {
            const int ended = network.ended(QStringLiteral("contacts.list"));
            ASSERT_FALSE(heldSearch(text).empty());
            proxy.releaseHeld(heldSearch(text));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return network.ended(QStringLiteral("contacts.list")) > ended; }, 10'000));
            QCoreApplication::processEvents(); // the turn that ended the reply is over: it has been read
        } else if (step == "pick" && !field->hitButtons().isEmpty()) {
            field->hitButtons().first()->click();
            ASSERT_TRUE(field->selection());
            picked = field->selection()->id;
        } else if (step == "change" && picked) {
            field->changeButton()->click();
            picked.reset();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !heldSearch(shown.toStdString()).empty(); }, 10'000))
                << "\"Ändern\" searches the text again";
        } else if (step == "close") {
            sheet->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 10'000));
        }
    }
    // The replies to texts in between, if any were searched, come last.
    releaseAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.allEnded(QStringLiteral("contacts.list")); }, 10'000));
    QCoreApplication::processEvents();
    if (!field) {
        EXPECT_TRUE(sheet.isNull());
        return;
    }
    EXPECT_EQ(field->queryField()->text(), shown);
    if (picked) {
        ASSERT_TRUE(field->selection());
        EXPECT_EQ(field->selection()->id, *picked) << "a late reply leaves the choice alone";
        return;
    }
    QList<qint64> ids;
    for (const ContactSearchField::Hit &hit : field->hits())
        ids.append(hit.id);
    EXPECT_EQ(ids, found(shown));
    EXPECT_EQ(field->hitButtons().size(), field->hits().size());
    sheet->close();
}

// A script drawn from `seed`: texts of "Atelier" of two letters or more typed and deleted back to, their
// replies coming back in a random order, with a pick, an "Ändern" or the sheet's close between. The
// draws are the generator's own numbers, the same with every standard library.
SearchScript randomScript(unsigned seed)
{
    std::mt19937 draw(seed);
    const std::string word = "Atelier";
    SearchScript script{"Seed" + std::to_string(seed), {}};
    std::vector<std::string> waiting; // texts searched whose replies have not come back
    std::string typed;
    bool picked = false;
    for (int step = 0; step < 12; ++step) {
        const unsigned kind = draw() % 8;
        if (kind < 4 || waiting.empty()) {
            std::string text = typed;
            while (text == typed)
                text = word.substr(0, 2 + draw() % (word.size() - 1));
            if (picked)
                script.steps.push_back("change");
            picked = false;
            script.steps.push_back("type " + text);
            typed = text;
            if (std::find(waiting.begin(), waiting.end(), text) == waiting.end())
                waiting.push_back(text);
        } else if (kind < 7) {
            const auto answered = waiting.begin() + std::ptrdiff_t(draw() % waiting.size());
            script.steps.push_back("reply " + *answered);
            waiting.erase(answered);
        } else if (!picked) {
            script.steps.push_back("pick");
            picked = true;
        }
    }
    if (draw() % 4 == 0)
        script.steps.push_back("close");
    for (const std::string &text : waiting)
        script.steps.push_back("reply " + text);
    return script;
}

std::vector<SearchScript> randomScripts()
{
    std::vector<SearchScript> scripts;
    for (const unsigned seed : {1u, 3u, 8u, 21u, 55u, 144u})
        scripts.push_back(randomScript(seed));
    return scripts;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ContactSearchInEveryOrder, testing::ValuesIn(searchScripts),
                         [](const testing::TestParamInfo<SearchScript> &info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Drawn, ContactSearchInEveryOrder, testing::ValuesIn(randomScripts()),
                         [](const testing::TestParamInfo<SearchScript> &info) { return info.param.name; });

} // namespace
