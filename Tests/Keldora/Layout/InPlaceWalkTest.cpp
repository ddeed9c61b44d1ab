// What a person types on a screen itself, not in a sheet: every field of every screen, of every tab
// of a record page, of every settings pane and of the platform's console (a note's editor opened, a
// link's expiry and a task's due day switched on) gets a text or a day of its own, and the program
// reloads as after a write and as after the server came back; each must still show in a field of the
// rebuilt screen, and a note half typed outlasts a restart of the server. And the questions that wait
// in an event loop of their own over such a screen (a prompt or an alert from an entry of a button's
// menu, from a button of a card or a row, or asked inside a sheet): a reload while one is open keeps it
// open, and answering it after that crashes nothing and acts on what its sheet held. The questions
// about one record over a screen that a desktop call replaces are RecordQuestionWalkTest.cpp's.
#include "InPlaceWalk.h"

#include "../Screens/ProjectPageTestSupport.h"

#include "Shell/DetailColumn.h"
#include "Screens/Compose/ComposeSheet.h"
#include "Screens/Inbox/ChatView.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Admin/BannerRules.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateCard.h"
#include "Screens/Templates/TemplateImportSheet.h"
#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "ApplicationModel/SettingsPanes.h"
#include "UI/Alerts.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Admin/AdminBanners.h"
#include "KeldoraAPI/Operations/Admin/AdminTenants.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesSave.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"
#include "KeldoraAPI/Operations/Notes/NotesUpdate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraAPI/Operations/Templates/TemplatesSave.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Keldora;
using namespace KeldoraTest::Walk;

TEST_F(InPlaceWalk, EveryFieldOfTheScreensKeepsWhatWasTyped)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const auto [project, page] = KeldoraTest::richestProject(*model);
    ASSERT_GT(project, 0);
    const qint64 contact = page.project.contactId;
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{
                           {.body = QStringLiteral("Rückruf"), .projectId = project}}))
        .ok();
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{
                           {.body = QStringLiteral("Rückruf"), .contactId = contact}}))
        .ok();
    // A contract not yet signed, whose card offers its link's expiry.
    KeldoraTest::await(model->api().documentsCreate(Operations::DocumentsCreate::Input::Body{{.projectId = project}}))
        .ok();
    for (const SidebarItem section : allSidebarItems) {
        if (section != SidebarItem::admin)
            typeAndReload(title(section), {section});
    }
    typeAndReload(QStringLiteral("Statistik"), {SidebarItem::dashboard}, [](QWidget &root) {
        for (const QString &control : {QStringLiteral("Statistik"), QStringLiteral("Filter")})
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 10'000)) << control.toStdString();
    });
    typeAndReloadOnEveryTab(QStringLiteral("Projekt"), {SidebarItem::projects, Route::project(project)});
    typeAndReloadOnEveryTab(QStringLiteral("Kontakt"), {SidebarItem::contacts, Route::contact(contact)});
    const OverviewResult documents = overview();
    ASSERT_FALSE(documents.bills.isEmpty());
    typeAndReload(QStringLiteral("Beleg"), {SidebarItem::invoices, Route::invoice(documents.bills.first().id)});
}

TEST_F(InPlaceWalk, TypingOnThroughAReloadOnAProjectsPageLosesNoKey)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const qint64 project = KeldoraTest::richestProject(*model).first;
    ASSERT_GT(project, 0);
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{
                           {.body = QStringLiteral("Rückruf"), .projectId = project}}))
        .ok();
    const int typed =
        typeOnThroughAReloadOnEveryTab(QStringLiteral("Projekt"), {SidebarItem::projects, Route::project(project)});
    // The quick task, the quick note and the note's editor at least.
    EXPECT_GE(typed, 3);
}

// The same on every other screen the walks fill: each section, the statistics, every tab of a
// contact's page with a note of the contact, a bill's page and every settings pane.
TEST_F(InPlaceWalk, TypingOnThroughAReloadOnEveryScreenLosesNoKey)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const qint64 contact = firstProjectAndContact().second;
    ASSERT_GT(contact, 0);
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{
                           {.body = QStringLiteral("Rückruf"), .contactId = contact}}))
        .ok();
    for (const SidebarItem section : allSidebarItems) {
        if (section != SidebarItem::admin)
            typeOnThroughAReload(title(section), {section});
    }
    typeOnThroughAReload(QStringLiteral("Statistik"), {SidebarItem::dashboard}, [](QWidget &root) {
        for (const QString &control : {QStringLiteral("Statistik"), QStringLiteral("Filter")})
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 10'000)) << control.toStdString();
    });
    // The answer in a WhatsApp chat.
    QPointer<ChatView> chat;
    typeOnThroughAReload(QStringLiteral("WhatsApp"), {SidebarItem::inbox}, [&chat](QWidget &root) {
        auto *inbox = qobject_cast<InboxView *>(&root);
        if (!inbox)
            inbox = root.findChild<InboxView *>();
        ASSERT_NE(inbox, nullptr);
        inbox->setBox(Mailbox::whatsapp);
        WhatsAppView *chats = inbox->whatsAppView();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return chats->value() && !chats->value()->conversations.isEmpty(); }, 10'000));
        chats->select(chats->value()->conversations.first().key);
        chat = chats->chat();
        ASSERT_NE(chat, nullptr);
    });
    EXPECT_TRUE(chat && chat->field()->toPlainText().contains(marker)) << "the chat's answer was not typed into";
    // The note's editor on the contact's page at least.
    EXPECT_GE(
        typeOnThroughAReloadOnEveryTab(QStringLiteral("Kontakt"), {SidebarItem::contacts, Route::contact(contact)}), 1);
    const OverviewResult documents = overview();
    ASSERT_FALSE(documents.bills.isEmpty());
    typeOnThroughAReload(QStringLiteral("Beleg"), {SidebarItem::invoices, Route::invoice(documents.bills.first().id)});
    for (const PaneGroup &group : paneGroups()) {
        for (const SettingsPane pane : group.panes)
            typeOnThroughAReload(title(pane), {.pane = pane});
    }
}

// Every screen the sidebar offers and every settings pane, and what they show of a record: a person's
// choices there (the focus, a row of each list, the part of each page in sight) outlast a change that
// another client makes and the reload that brings it.
TEST_F(InPlaceWalk, EveryScreenKeepsWhatWasChosenThroughAChangeElsewhere)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    int choices = 0;
    for (const SidebarItem section : allSidebarItems) {
        if (section != SidebarItem::admin)
            choices += choicesHoldThroughAChangeElsewhere(title(section), {section});
    }
    const auto [project, contact] = firstProjectAndContact();
    choices +=
        choicesHoldThroughAChangeElsewhere(QStringLiteral("Projekt"), {SidebarItem::projects, Route::project(project)});
    choices +=
        choicesHoldThroughAChangeElsewhere(QStringLiteral("Kontakt"), {SidebarItem::contacts, Route::contact(contact)});
    for (const PaneGroup &group : paneGroups()) {
        for (const SettingsPane pane : group.panes)
            choices += choicesHoldThroughAChangeElsewhere(title(pane), {.pane = pane});
    }
    EXPECT_GT(choices, 20) << "the walk made its choices";
}

TEST_F(InPlaceWalk, EveryFieldOfTheSettingsKeepsWhatWasTyped)
{
    for (const PaneGroup &group : paneGroups()) {
        for (const SettingsPane pane : group.panes)
            typeAndReload(title(pane), {.pane = pane});
    }
}

// The questions asked inside a sheet, over a note edited in place and over a document's page: what the
// sheet, the editor or the page held is what the answer acts on, whatever the screen shows by then.
class InPlaceWalkOfAnswers : public InPlaceWalk {
protected:
    struct SheetQuestion {
        QString name;
        Place place;
        QString tab; // the tab of a project's page to show first
        std::function<void(QWidget &root)> open; // opens the sheet and fills it as a person does
        std::function<void(QWidget &asker)> ask; // in the sheet, else on the screen
        std::function<Named()> records; // as the server has them now
        std::function<Named(const Named &before)> answered; // what going ahead leaves of them
        QString names = {}; // what the question names
        bool goesAhead = true;
        bool inASheet = true; // else `open`, where given, readies the screen and `ask` asks there
        bool cancelKeepsTheSheet = true; // else the sheet closes as after its save
    };

    static SheetQuestion cancelled(SheetQuestion asked)
    {
        asked.name += QStringLiteral(", abgebrochen");
        asked.goesAhead = false;
        return asked;
    }

    // Opens the sheet of `each` and asks its question there. While it is open the program reloads in the
    // usual ways and `replace` puts other content in the screen's place; answered then, the question
    // does what its sheet held and closes the sheet; cancelled, it changes nothing and the sheet stays
    // with what was typed into it.
    void askInASheetOverReplacedContent(const SheetQuestion &each, const std::function<void()> &replace)
    {
        SCOPED_TRACE(each.name.toStdString());
        QWidget *root = go(each.place);
        ASSERT_NE(root, nullptr);
        showTab(*root, each.tab);
        ASSERT_FALSE(HasFatalFailure());
        QPointer<QDialog> sheet;
        const QList<QDialog *> shownBefore = shownDialogs();
        if (each.open)
            each.open(*view.detail());
        ASSERT_FALSE(HasFatalFailure());
        if (each.inASheet) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = shownSince(shownBefore)) != nullptr; }, 10'000))
                << "no sheet opened";
            settle();
        }
        const auto holdsTheMarker = [&sheet] {
            const QList<QWidget *> fields = textFields(*sheet);
            return std::any_of(fields.cbegin(), fields.cend(),
                               [](const QWidget *field) { return textOf(field).contains(marker); });
        };
        const bool typed = sheet && holdsTheMarker();
        const Named before = each.records();
        Answerer answerer(reloadAndReplace(replace), each.goesAhead);
        each.ask(sheet ? static_cast<QWidget &>(*sheet) : *view.detail());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitFor([&answerer] { return answerer.asked() > 0; }, 10'000)) << "nothing asked";
        settle();
        if (!each.names.isEmpty()) {
            EXPECT_TRUE(answerer.questions().first().contains(each.names))
                << answerer.questions().first().toStdString();
        }
        const auto sorted = [](Named records) {
            std::sort(records.begin(), records.end());
            return records;
        };
        const Named expected = sorted(each.goesAhead ? each.answered(before) : before);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return model.parts().network().idle() && sorted(each.records()) == expected; }, 10'000));
        EXPECT_EQ(sorted(each.records()), expected)
            << (each.goesAhead ? "the answer acted on another record" : "a question cancelled acted all the same");
        if (!each.inASheet)
            return;
        if (each.goesAhead) {
            EXPECT_TRUE(QTest::qWaitFor([&sheet] { return !sheet || !sheet->isVisible(); }, 10'000))
                << "the sheet stayed open";
            return;
        }
        if (!each.cancelKeepsTheSheet) {
            EXPECT_TRUE(QTest::qWaitFor([&sheet] { return !sheet || !sheet->isVisible(); }, 10'000))
                << "the sheet stayed open";
            return;
        }
        ASSERT_TRUE(sheet && sheet->isVisible()) << "the sheet closed on „Abbrechen“";
        EXPECT_TRUE(!typed || holdsTheMarker()) << "the sheet lost what was typed";
        // Closed without its question, for the next case.
        sheet->done(QDialog::Rejected);
        settle();
    }
};

// The questions of the composer ("Änderungen verwerfen?", and "Trotzdem senden?" over a template's gap),
// of a mail draft's sheet, of the import of projects, of contacts (also once an import ended, whose rows
// it made once) and of a template, of a template's editor, of the merge of projects, and "Notiz
// überschreiben?" over a note changed elsewhere while it was edited. While one is open the program
// reloads, and a desktop call opens another project in the screen's place; answered then, it acts on
// what its sheet or editor held, and only that; cancelled, it leaves every record as it was and the
// sheet as it was. None ends in an alert.
TEST_F(InPlaceWalkOfAnswers, AQuestionInASheetOutlastsTheContentBehindItAndActsOnWhatItHolds)
{
    UI::Alerts::installConfirm({});
    UI::Prompts::install({});
    using namespace Operations;
    const QList<std::pair<qint64, KeldoraTest::ProjectResult>> pages = KeldoraTest::allPages(*model);
    ASSERT_GE(pages.size(), 2);
    const auto [richest, page] = KeldoraTest::richestProject(*model);
    ASSERT_GT(richest, 0);
    ASSERT_FALSE(page.messages.drafts.isEmpty() && page.messages.questionnaireDrafts.isEmpty());
    // A project of its own without a place, whose mail template leaves "{{projekt.ort}}" empty; merged
    // last into another.
    const QString placeless = QStringLiteral("Ohne Ort");
    auto creating = model->api().projectsCreate(
        ProjectsCreate::Input::Body{{.contactId = page.project.contactId, .title = placeless}});
    const qint64 own = KeldoraTest::await(std::move(creating)).ok().body.json().result.id;
    const QString meeting = QStringLiteral("Treffpunkt");
    using Kind = TemplatesSave::InputBody::JsonPayload::KindPayload;
    auto saving = model->api().templatesSave(
        TemplatesSave::Input::Body{{.key = QStringLiteral("ohne-ort"),
                                    .name = placeless,
                                    .subject = meeting,
                                    .body = QStringLiteral("Wir treffen uns in {{projekt.ort}}."),
                                    .kind = Kind::email}});
    KeldoraTest::await(std::move(saving)).ok();
    const QString stored = QStringLiteral("Rückruf am Montag");
    const QString elsewhere = QStringLiteral("Rückruf am Dienstag");
    KeldoraTest::await(model->api().notesCreate(NotesCreate::InputBody{{.body = stored, .projectId = richest}})).ok();

    const auto pressing = [](const QString &control) {
        return [control](QWidget &where) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(where, control); }, 10'000)) << control.toStdString();
        };
    };
    const auto escape = [](QWidget &sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); };
    const auto typeTheMarker = [](QWidget &sheet) {
        QWidget *field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (field = textFields(sheet).value(0)) != nullptr; }, 10'000));
        field->setFocus();
        QTest::keyClicks(field, marker);
    };
    const auto unchanged = [](const Named &before) { return before; };
    // The sheet opened under `root` last.
    const auto newestSheet = [](QWidget &) { return shownDialogs().isEmpty() ? nullptr : shownDialogs().constLast(); };
    // The mails sent, by their project and subject.
    const auto sent = [this] {
        auto listing = model->api().messagesList(
            MessagesList::Input::Body{{.box = MessagesList::InputBody::JsonPayload::BoxPayload::sent, .limit = 500}});
        const auto messages = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
        Named named;
        for (const auto &message : messages)
            named.append({message.projectId.value_or(0), message.subject});
        return named;
    };
    const auto composing = [&](const std::function<void(QWidget & sheet)> &fill) {
        return [fill, newestSheet](QWidget &root) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("E-Mail")); }, 10'000));
            QWidget *sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (sheet = newestSheet(root)) && qobject_cast<ComposeSheet *>(sheet); }, 10'000));
            fill(*sheet);
        };
    };
    const auto withTheGap = [placeless](QWidget &sheet) {
        chooseInMenu(sheet, QStringLiteral("Vorlage"), placeless);
        auto &composer = static_cast<ComposeSheet &>(sheet);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return composer.editor()->toPlainText().contains(QStringLiteral("Wir treffen uns")); }, 10'000));
    };
    const auto drafts = [this, richest] {
        auto reading = model->api().projectsGet(ProjectsGet::Input::Body{{.id = richest}});
        const auto messages = KeldoraTest::await(std::move(reading)).ok().body.json().result.messages;
        Named named;
        for (const auto *kind : {&messages.drafts, &messages.questionnaireDrafts}) {
            for (const auto &draft : *kind)
                named.append({draft.id, draft.subject});
        }
        return named;
    };
    const auto reviewed = std::make_shared<qint64>(0);
    const auto projects = [this] {
        auto listing = model->api().projectsList(ProjectsList::Input::Body{{.limit = 1000}});
        const auto items = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
        Named named;
        for (const auto &project : items)
            named.append({project.id, project.title});
        return named;
    };
    const auto templates = [this] {
        Named named;
        const auto shown = KeldoraTest::await(Templates::loadTemplates(Templates::TemplateServer::of(*model)));
        for (const auto &each : shown.templates)
            named.append({each.id.value_or(0), each.name});
        return named;
    };
    const auto notes = [this, richest] {
        auto reading = model->api().projectsGet(ProjectsGet::Input::Body{{.id = richest}});
        const auto stored = KeldoraTest::await(std::move(reading)).ok().body.json().result.project.notes;
        Named named;
        for (const auto &each : stored)
            named.append({each.id, each.body});
        return named;
    };
    const Named noted = notes();
    const auto storedNote =
        std::find_if(noted.cbegin(), noted.cend(), [&stored](const auto &each) { return each.second == stored; });
    ASSERT_NE(storedNote, noted.cend());
    const qint64 note = storedNote->first;
    // The note's editor opened and typed into, what it then holds; meanwhile another client changes
    // the note's text, to another each time.
    const auto typedNote = std::make_shared<QString>();
    const auto editTheNoteChangedElsewhere = [this, note, elsewhere, typedNote,
                                              changes = std::make_shared<int>(0)](QWidget &root) {
        const auto shown = [&root, note]() -> UI::NoteBody * {
            for (UI::NoteBody *each : root.findChildren<UI::NoteBody *>()) {
                if (each->model().id() == note && each->isVisible())
                    return each;
            }
            return nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown() != nullptr; }, 10'000)) << "the page shows no such note";
        shown()->findChild<QToolButton *>(QStringLiteral("noteEditButton"))->click();
        auto *editor = shown()->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor"));
        QTest::keyClicks(editor, marker);
        *typedNote = editor->toPlainText();
        const QString changed = elsewhere + u' ' + QString::number(++*changes);
        KeldoraTest::await(model->api().notesUpdate(NotesUpdate::Input::Body{{.id = note, .body = changed}})).ok();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown() && shown()->model().overwritesNewerText(); }, 10'000))
            << "the change elsewhere did not come";
    };
    // The tables to import, in a folder of this run's own: another run of the walk writes its own.
    const QTemporaryDir tables;
    ASSERT_TRUE(tables.isValid());
    const QString table = tables.filePath(QStringLiteral("projekte.csv"));
    {
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Titel;Kunde\nHerbstfest;Familie Neu\n");
    }
    const QString contactsTable = tables.filePath(QStringLiteral("kontakte.csv"));
    const QStringList imported{QStringLiteral("Familie Brandauer"), QStringLiteral("Atelier Kranichfeld")};
    {
        QFile file(contactsTable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("Name;E-Mail\n%1;brandauer@example.org\n%2;kranichfeld@example.org\n")
                       .arg(imported.at(0), imported.at(1))
                       .toUtf8());
    }
    const auto contacts = [this] {
        auto listing = model->api().contactsList(ContactsList::Input::Body{{.limit = 1000}});
        const auto items = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
        Named named;
        for (const auto &each : items)
            named.append({each.id, each.name});
        return named;
    };
    const auto importedOnce = [contacts, imported] {
        const Named now = contacts();
        for (const QString &name : imported)
            EXPECT_EQ(std::count_if(now.cbegin(), now.cend(), [&](const auto &each) { return each.second == name; }), 1)
                << name.toStdString();
    };
    const auto newImport = [this](QWidget &) { chooseInMenu(view, QStringLiteral("Neu"), QStringLiteral("Import")); };
    const Place ownPage{SidebarItem::projects, Route::project(own)};
    const Place richestPage{SidebarItem::projects, Route::project(richest)};
    const auto subjectTyped = [](QWidget &sheet) {
        QLineEdit *subject = static_cast<ComposeSheet &>(sheet).subjectField();
        subject->setFocus();
        QTest::keyClicks(subject, marker);
    };
    const SheetQuestion composer{QStringLiteral("Verfassen, Verwerfen"),
                                 ownPage,
                                 QString(),
                                 composing(subjectTyped),
                                 [](QWidget &sheet) { ASSERT_TRUE(trigger(sheet, QStringLiteral("Abbrechen"))); },
                                 sent,
                                 unchanged};
    const SheetQuestion gap{QStringLiteral("Verfassen, Lücke der Vorlage"),
                            ownPage,
                            QString(),
                            composing(withTheGap),
                            [](QWidget &sheet) { static_cast<ComposeSheet &>(sheet).sendButton()->click(); },
                            sent,
                            [own, meeting](Named before) {
                                before.append({own, meeting});
                                return before;
                            },
                            QStringLiteral("{{projekt.ort}}")};
    const SheetQuestion draft{
        QStringLiteral("Projekt, Entwurf verwerfen"),
        richestPage,
        QStringLiteral("kommunikation"),
        [reviewed, newestSheet](QWidget &root) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Entwurf prüfen und senden")); }, 10'000));
            DraftSheet *sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (sheet = qobject_cast<DraftSheet *>(newestSheet(root))) && sheet->loaded(); }, 10'000));
            *reviewed = sheet->edit().id;
        },
        pressing(QStringLiteral("Verwerfen")),
        drafts,
        [reviewed](Named before) {
            before.removeIf([&](const auto &record) { return record.first == *reviewed; });
            return before;
        }};
    // A column chosen for the last field of the import wizard, with the keyboard.
    const auto chooseAColumn = [](ImportWizardSheet &sheet) {
        QComboBox *field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QComboBox *> pickers = sheet.findChildren<QComboBox *>();
                field = pickers.isEmpty() ? nullptr : pickers.constLast();
                return field && field->isVisible() && field->count() > 1;
            },
            10'000));
        field->setFocus();
        QTest::keyClick(field, field->currentIndex() + 1 < field->count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.wizard().holdsUnimportedChoices(); }, 10'000));
    };
    // The import wizard that `opening` opens, with `file` loaded and a column chosen by hand; where
    // `finished` is given, imported first and checked by it, and then a column chosen again.
    const auto importing = [newestSheet, chooseAColumn](std::function<void(QWidget & root)> opening, QString file,
                                                        std::function<void()> finished = {}) {
        return [newestSheet, chooseAColumn, opening, file, finished](QWidget &root) {
            opening(root);
            ASSERT_FALSE(HasFatalFailure());
            ImportWizardSheet *sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (sheet = qobject_cast<ImportWizardSheet *>(newestSheet(root))) != nullptr; }, 10'000));
            sheet->wizard().load(file);
            chooseAColumn(*sheet);
            if (!finished)
                return;
            ASSERT_FALSE(HasFatalFailure());
            sheet->importButton()->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->wizard().result() && !sheet->wizard().running(); }, 10'000))
                << "the import did not end";
            finished();
            ASSERT_FALSE(HasFatalFailure());
            chooseAColumn(*sheet);
        };
    };
    const SheetQuestion import{
        QStringLiteral("Projekte importieren, Verwerfen"),
        {SidebarItem::projects},
        QString(),
        importing(
            [](QWidget &root) { chooseInMenu(root, QStringLiteral("Mehr"), QStringLiteral("Projekte importieren …")); },
            table),
        escape,
        projects,
        unchanged};
    const SheetQuestion contactsImport{QStringLiteral("Kontakte importieren, Verwerfen"),
                                       {SidebarItem::contacts},
                                       QString(),
                                       importing(newImport, contactsTable),
                                       escape,
                                       contacts,
                                       unchanged};
    const SheetQuestion contactsImported{QStringLiteral("Kontakte importiert, Verwerfen"),
                                         {SidebarItem::contacts},
                                         QString(),
                                         importing(newImport, contactsTable, importedOnce),
                                         escape,
                                         contacts,
                                         unchanged};
    const SheetQuestion templateImport{
        QStringLiteral("Vorlage importieren, Verwerfen"),
        {SidebarItem::templates},
        QString(),
        [newestSheet](QWidget &root) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Importieren")); }, 10'000));
            Templates::TemplateImportSheet *sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (sheet = qobject_cast<Templates::TemplateImportSheet *>(newestSheet(root))) != nullptr; },
                10'000));
            sheet->next();
            auto *raw = sheet->findChild<QPlainTextEdit *>();
            ASSERT_NE(raw, nullptr);
            raw->setFocus();
            QTest::keyClicks(raw, QStringLiteral("<p>") + marker + QStringLiteral("</p>"));
        },
        pressing(QStringLiteral("Abbrechen")),
        templates,
        unchanged};
    const SheetQuestion templateEditor{QStringLiteral("Vorlage bearbeiten, Verwerfen"),
                                       {SidebarItem::templates},
                                       QString(),
                                       [typeTheMarker](QWidget &root) {
                                           ASSERT_TRUE(trigger(root, QStringLiteral("Kachelansicht")));
                                           clickFirst<Templates::TemplateCard>(root);
                                           ASSERT_TRUE(
                                               QTest::qWaitFor([] { return !shownDialogs().isEmpty(); }, 10'000));
                                           typeTheMarker(*shownDialogs().constLast());
                                       },
                                       escape,
                                       templates,
                                       unchanged};
    SheetQuestion overwrite{QStringLiteral("Projekt, Notiz überschreiben"),
                            richestPage,
                            QStringLiteral("notizen"),
                            editTheNoteChangedElsewhere,
                            [](QWidget &root) { clickFirst<QPushButton>(root, QStringLiteral("noteSave")); },
                            notes,
                            [note, typedNote](Named before) {
                                for (auto &record : before) {
                                    if (record.first == note)
                                        record.second = *typedNote;
                                }
                                return before;
                            }};
    overwrite.inASheet = false;
    SheetQuestion merge{
        QStringLiteral("Projekt, Zusammenführen"),
        ownPage,
        QStringLiteral("details"),
        [newestSheet](QWidget &root) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return trigger(root, QStringLiteral("Mit anderem Projekt zusammenführen …")); }, 10'000));
            QDialog *sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = newestSheet(root)) && sheet->findChild<QComboBox *>(); },
                                        10'000));
            auto *target = sheet->findChild<QComboBox *>();
            ASSERT_GT(target->count(), 1);
            target->setCurrentIndex(1);
        },
        pressing(QStringLiteral("Zusammenführen")),
        projects,
        [own](Named before) {
            before.removeIf([own](const auto &record) { return record.first == own; });
            return before;
        },
        QStringLiteral("„") + placeless + QStringLiteral("“ zusammenführen?")};
    // Declined, the merge ends its save without a write, and the sheet closes as after a save.
    merge.cancelKeepsTheSheet = false;
    const SheetQuestion cases[] = {
        composer,
        cancelled(composer),
        cancelled(gap),
        gap,
        cancelled(draft),
        draft,
        cancelled(import),
        import,
        cancelled(contactsImport),
        contactsImport,
        contactsImported,
        cancelled(templateImport),
        templateImport,
        cancelled(templateEditor),
        templateEditor,
        cancelled(overwrite),
        overwrite,
        // Last: it ends its project.
        cancelled(merge),
        merge,
    };
    for (const SheetQuestion &each : cases) {
        // A desktop call opens another project in the screen's place.
        const qint64 shown = each.place.route.value_or(Route::project(0)).id;
        const qint64 other =
            pages.first().first == shown || pages.first().first == own ? pages.last().first : pages.first().first;
        askInASheetOverReplacedContent(each, [&] { model->open(SidebarItem::projects, Route::project(other)); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(alerts.shown.isEmpty()) << each.name.toStdString() << ": " << alerts.shown.join(u'|').toStdString();
        alerts.shown.clear();
    }
    QFile::remove(table);
    QFile::remove(contactsTable);
}

// The questions of a bill's "Aktionen" in its draft: "Löschen …" and "Festschreiben …". While one is open
// the program reloads, and a desktop call opens a project in the page's place; answered then, it acts on
// the bill whose page asked, and only on it; cancelled, it leaves every bill as it was. None ends in an
// alert.
TEST_F(InPlaceWalkOfAnswers, AQuestionOnADraftsPageOutlastsItAndActsOnThatDraft)
{
    UI::Alerts::installConfirm({});
    UI::Prompts::install({});
    using namespace Operations;
    const qint64 project = firstProjectAndContact().first;
    ASSERT_GT(project, 0);
    // Two drafts of their own, one asked about to go, one to be numbered.
    const auto draft = [this, project] {
        using Save = InvoicesSave::Input::Body::JsonPayload;
        const Save bill{.projectId = project,
                        ._type = Save::_TypePayload::rechnung,
                        .taxRate = 19,
                        .serviceDate = QStringLiteral("2025-08-16"),
                        .items = {{QStringLiteral("Nachtrag"), std::nullopt, 1000, 5000}}};
        return KeldoraTest::await(model->api().invoicesSave(InvoicesSave::Input::Body{bill}))
            .ok()
            .body.json()
            .result.id;
    };
    const qint64 going = draft();
    const qint64 numbered = draft();
    const QString unnumbered = QStringLiteral("ohne Nummer");
    const auto bills = [this, unnumbered] {
        Named named;
        for (const auto &bill : overview().bills)
            named.append({bill.id, bill.number.isEmpty() ? unnumbered : QStringLiteral("mit Nummer")});
        return named;
    };
    const auto choosing = [](const QString &entry) {
        return [entry](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), entry); };
    };
    SheetQuestion removal{QStringLiteral("Entwurf, Löschen"),
                          {SidebarItem::invoices, Route::invoice(going)},
                          QString(),
                          {},
                          choosing(QStringLiteral("Löschen …")),
                          bills,
                          [going](Named before) {
                              before.removeIf([going](const auto &record) { return record.first == going; });
                              return before;
                          }};
    SheetQuestion finalizing{QStringLiteral("Entwurf, Festschreiben"),
                             {SidebarItem::invoices, Route::invoice(numbered)},
                             QString(),
                             {},
                             choosing(QStringLiteral("Festschreiben …")),
                             bills,
                             [numbered](Named before) {
                                 for (auto &record : before) {
                                     if (record.first == numbered)
                                         record.second = QStringLiteral("mit Nummer");
                                 }
                                 return before;
                             }};
    for (SheetQuestion *onThePage : {&removal, &finalizing})
        onThePage->inASheet = false;
    for (const SheetQuestion &each : {cancelled(removal), removal, cancelled(finalizing), finalizing}) {
        askInASheetOverReplacedContent(each, [&] { model->open(SidebarItem::projects, Route::project(project)); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(alerts.shown.isEmpty()) << each.name.toStdString() << ": " << alerts.shown.join(u'|').toStdString();
        alerts.shown.clear();
    }
}

// The demo's case: a note half typed on a project's page, the server stopped and started again on its
// port and database. Once the program is online and has reloaded, the note's editor still holds the
// text, and saving it then stores it.
TEST_F(InPlaceWalk, AHalfTypedNoteOutlastsAServerRestart)
{
    const qint64 project = firstProjectAndContact().first;
    ASSERT_GT(project, 0);
    const QString stored = QStringLiteral("Rückruf wegen der Location");
    KeldoraTest::await(model->api().notesCreate(
                           Operations::NotesCreate::InputBody{{.body = stored, .projectId = project, .pinned = true}}))
        .ok();
    QWidget *root = go({SidebarItem::projects, Route::project(project)});
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(*root, QStringLiteral("Notizen")); }, 10'000));
    const auto note = [root, &stored]() -> UI::NoteBody * {
        for (UI::NoteBody *each : root->findChildren<UI::NoteBody *>()) {
            if (each->model().body() == stored)
                return each;
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return note() != nullptr; }, 10'000)) << "the page shows no such note";
    note()->findChild<QToolButton *>(QStringLiteral("noteEditButton"))->click();
    const QString typed = QStringLiteral(" - halb getippt");
    QTest::keyClicks(note()->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor")), typed);

    serverRestart().run();
    settle();

    UI::NoteBody *rebuilt = note();
    ASSERT_NE(rebuilt, nullptr);
    auto *editor = rebuilt->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), stored + typed);
    rebuilt->findChild<QPushButton *>(QStringLiteral("noteSave"))->click();
    const auto saved = [&] {
        auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = project}});
        const auto notes = KeldoraTest::await(std::move(reading)).ok().body.json().result.project.notes;
        return std::any_of(notes.cbegin(), notes.cend(), [&](const auto &each) { return each.body == stored + typed; });
    };
    EXPECT_TRUE(QTest::qWaitFor(saved, 15'000)) << "the note was not saved";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// The questions asked over content that a reload builds anew: entries of menus of buttons on a record
// page, a card's button, a row's menu and a row's button in a settings pane. Each is asked in a dialog of its own, shown
// by the program, not answered by the test's seams.
TEST_F(InPlaceWalk, AQuestionOverRebuiltContentOutlastsAReloadAndIsAnswered)
{
    UI::Prompts::install({});
    UI::Alerts::installConfirm({});
    const OverviewResult documents = overview();
    const auto payable = std::find_if(documents.bills.cbegin(), documents.bills.cend(), [](const auto &document) {
        const auto entries = InvoiceRules::actionsMenu(document);
        return std::any_of(entries.cbegin(), entries.cend(),
                           [](const auto &entry) { return entry.action == InvoiceRules::Action::recordPayment; });
    });
    ASSERT_NE(payable, documents.bills.cend());
    const Place invoicePage{SidebarItem::invoices, Route::invoice(payable->id)};
    answerAfterTheReloads(QStringLiteral("Zahlung erfassen"), invoicePage, [](QWidget &root) {
        chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Zahlung erfassen …"));
    });
    answerAfterTheReloads(QStringLiteral("Workflow löschen"), {SidebarItem::automations}, [](QWidget &root) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Löschen")); }, 10'000));
    });
    answerAfterTheReloads(QStringLiteral("Terminart löschen"), {.pane = SettingsPane::booking}, [](QWidget &root) {
        chooseInMenu(root, QStringLiteral("Aktionen für "), QStringLiteral("Löschen"));
    });
    answerAfterTheReloads(QStringLiteral("Webhook-Link neu erzeugen"), {.pane = SettingsPane::whatsapp},
                          renewTheWebhookLink);
    if (QWidget *settings = view.settingsWindow())
        settings->close();
    // Last, since they end their pages.
    const qint64 project = firstProjectAndContact().first;
    answerAfterTheReloads(
        QStringLiteral("Projekt löschen"), {SidebarItem::projects, Route::project(project)},
        [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Projekt löschen …")); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return model->path().isEmpty(); }, 10'000))
        << "the deleted project's page stayed";
    const qint64 contact = firstProjectAndContact().second;
    answerAfterTheReloads(
        QStringLiteral("Kontakt löschen"), {SidebarItem::contacts, Route::contact(contact)},
        [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Kontakt löschen …")); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return model->path().isEmpty(); }, 10'000))
        << "the deleted contact's page stayed";
}

// The console's workspace, renamed and deleted from its detail, which a reload of the list builds anew.
class InPlaceWalkOfThePlatform : public InPlaceWalk {
protected:
    InPlaceWalkOfThePlatform()
        : InPlaceWalk(QStringLiteral("plattform@keldora.local"))
    {
    }
};

// The console's search field, typed into on through a reload of the workspaces.
TEST_F(InPlaceWalkOfThePlatform, TypingOnThroughAReloadInTheConsoleLosesNoKey)
{
    EXPECT_GE(typeOnThroughAReload(QStringLiteral("Plattform"), {SidebarItem::admin}), 1);
}

TEST_F(InPlaceWalkOfThePlatform, AQuestionOverAWorkspacesDetailOutlastsAReloadAndIsAnswered)
{
    UI::Prompts::install({});
    UI::Alerts::installConfirm({});
    for (const QString &control : {QStringLiteral("Umbenennen …"), QStringLiteral("Workspace endgültig löschen …")}) {
        answerAfterTheReloads(control, {SidebarItem::admin}, [&control](QWidget &root) {
            selectFirstWorkspace(root);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 10'000)) << control.toStdString();
        });
    }
}

// The console's questions about one record: a banner's deletion and the prompts for a new workspace.
// While one is open, the program reloads and the console shows another tab in the place of the one
// that asked; answered then, the question acts on the record it named, or adds the one typed.
TEST_F(InPlaceWalkOfThePlatform, AQuestionOutlastsItsTabAndActsOnTheRecordItNames)
{
    UI::Alerts::installConfirm({});
    UI::Prompts::install({});
    const auto banners = [this] {
        Named named;
        const auto listed =
            KeldoraTest::await(model->api().adminBanners(Operations::AdminBanners::Input{})).ok().body.json().result;
        for (const auto &banner : listed)
            named.append({banner.id, BannerRules::preview(banner.html)});
        return named;
    };
    const auto workspaces = [this] {
        Named named;
        const auto listed =
            KeldoraTest::await(model->api().adminTenants(Operations::AdminTenants::Input{})).ok().body.json().result;
        for (const auto &tenant : listed)
            named.append({tenant.id, tenant.companyName});
        return named;
    };
    const auto onTab = [](const QString &tab, const QString &control) {
        return [tab, control](QWidget &root) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, tab); }, 10'000)) << tab.toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 10'000)) << control.toStdString();
        };
    };
    const Question questions[] = {
        {QStringLiteral("Konsole, Hinweis löschen"),
         {SidebarItem::admin},
         QString(),
         onTab(QStringLiteral("Hinweise"), QStringLiteral("Hinweis löschen")),
         banners},
        {QStringLiteral("Konsole, Workspace anlegen"),
         {SidebarItem::admin},
         QString(),
         onTab(QStringLiteral("Workspaces"), QStringLiteral("Workspace anlegen")),
         workspaces,
         Effect::adds,
         {},
         {marker, QStringLiteral("Inhaberin"), QStringLiteral("inhaberin@example.org")}},
    };
    for (const Question &each : questions) {
        askOverReplacedContent(each, [this] { ASSERT_TRUE(trigger(*view.detail(), QStringLiteral("Protokolle"))); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(alerts.shown.isEmpty()) << each.name.toStdString() << ": " << alerts.shown.join(u'|').toStdString();
        alerts.shown.clear();
    }
}
