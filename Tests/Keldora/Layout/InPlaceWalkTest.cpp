// What a person types on a screen itself, not in a sheet: every field of every screen and of every
// tab of a record page (a note's editor opened, a link's expiry and a task's due day switched on)
// gets a text or a day of its own, and the program reloads as after a write and as after the server
// came back; each must still show in a field of the rebuilt screen.
#include "SheetWalk.h"

#include "../Screens/ProjectPageTestSupport.h"

#include "App/DetailColumn.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/TabRow.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesOverview.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Keldora;
using namespace KeldoraTest::Walk;

namespace {

// A field's kind and what tells it apart, for a failure's message.
std::string described(const QWidget &field)
{
    QString text = QString::fromLatin1(field.metaObject()->className());
    if (!field.objectName().isEmpty())
        text += u' ' + field.objectName();
    if (const auto *line = qobject_cast<const QLineEdit *>(&field); line && !line->placeholderText().isEmpty())
        text += QStringLiteral(" „") + line->placeholderText() + u'“';
    if (const auto *lines = qobject_cast<const QPlainTextEdit *>(&field); lines && !lines->placeholderText().isEmpty())
        text += QStringLiteral(" „") + lines->placeholderText() + u'“';
    return text.toStdString();
}

QList<QDateTimeEdit *> dayFields(QWidget &root)
{
    QList<QDateTimeEdit *> fields;
    for (QDateTimeEdit *field : root.findChildren<QDateTimeEdit *>()) {
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
            fields.append(field);
    }
    return fields;
}

// Opens what a screen edits in place only on request: a note's editor, the day of a link's expiry
// (also of a new contract sent at once) or of a new task.
void openTheEditorsInPlace(QWidget &root)
{
    static const QStringList revealers{QStringLiteral("Gültig bis"), QStringLiteral("Fällig"), QStringLiteral("direkt per E-Mail senden")};
    for (QToolButton *edit : root.findChildren<QToolButton *>(QStringLiteral("noteEditButton"))) {
        if (edit->isVisible())
            edit->click();
    }
    // A switch may show another (a contract sent at once has an expiry of its own).
    for (bool switched = true; switched;) {
        switched = false;
        for (QCheckBox *toggle : root.findChildren<QCheckBox *>()) {
            if (toggle->isVisible() && !toggle->isChecked() && revealers.contains(toggle->text())) {
                toggle->click();
                switched = true;
            }
        }
    }
}

} // namespace

class InPlaceWalk : public SheetWalk {
protected:
    // Goes to `place`, does `prepare` there (a tab chosen), types into each field and picks a day in
    // each day field, and checks over the usual reloads that the rebuilt screen still shows each.
    void typeAndReload(const QString &name, const Place &place, const std::function<void(QWidget &root)> &prepare = {})
    {
        SCOPED_TRACE(name.toStdString());
        QWidget *root = go(place);
        ASSERT_NE(root, nullptr);
        if (prepare) {
            prepare(*root);
            settle();
        }
        openTheEditorsInPlace(*root);
        QList<std::pair<std::string, QString>> texts;
        for (QWidget *field : textFields(*root)) {
            const QString text = marker + QChar(char16_t(u'A' + texts.size()));
            field->setFocus();
            QTest::keyClicks(field, text);
            EXPECT_TRUE(textOf(field).contains(text)) << described(*field) << " takes no text";
            texts.append({described(*field), text});
        }
        QList<std::pair<std::string, QDate>> days;
        for (QDateTimeEdit *field : dayFields(*root)) {
            const QDate day(2031, 3, 1 + int(days.size()));
            field->setDate(day);
            if (field->date() == day)
                days.append({described(*field), day});
        }
        if (texts.isEmpty() && days.isEmpty())
            return;
        for (const Reload &reload : usualReloads()) {
            reload.run();
            settle();
            QWidget *now = view.detail();
            QStringList shown;
            for (const QWidget *field : textFields(*now))
                shown.append(textOf(field));
            for (const auto &[field, text] : texts) {
                EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const QString &each) { return each.contains(text); }))
                    << field << " lost its text after " << reload.after;
            }
            const QList<QDateTimeEdit *> dayFieldsNow = dayFields(*now);
            for (const auto &[field, day] : days) {
                EXPECT_TRUE(std::any_of(dayFieldsNow.cbegin(), dayFieldsNow.cend(), [&](const QDateTimeEdit *each) { return each->date() == day; }))
                    << field << " lost its day after " << reload.after;
            }
        }
    }

    // The same on every tab of the record page at `place`.
    void typeAndReloadOnEveryTab(const QString &name, const Place &place)
    {
        QWidget *root = go(place);
        ASSERT_NE(root, nullptr);
        UI::TabRow *tabs = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (tabs = root->findChild<UI::TabRow *>()) != nullptr; }, 10'000)) << name.toStdString();
        const int count = tabs->count();
        for (int index = 0; index < count; ++index) {
            typeAndReload(name + QStringLiteral(", Reiter ") + QString::number(index + 1), place, [index](QWidget &page) {
                if (auto *row = page.findChild<UI::TabRow *>())
                    row->tabButton(index)->click();
            });
        }
    }
};

TEST_F(InPlaceWalk, EveryFieldOfTheScreensKeepsWhatWasTyped)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const auto [project, page] = KeldoraTest::richestProject(*model);
    ASSERT_GT(project, 0);
    const qint64 contact = page.project.contactId;
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{{.body = QStringLiteral("Rückruf"), .projectId = project}})).ok();
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{{.body = QStringLiteral("Rückruf"), .contactId = contact}})).ok();
    // A contract not yet signed, whose card offers its link's expiry.
    KeldoraTest::await(model->api().documentsCreate(Operations::DocumentsCreate::Input::Body{{.projectId = project}})).ok();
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

// The demo's case: a note half typed on a project's page, the server stopped and started again on its
// port and database. Once the program is online and has reloaded, the note's editor still holds the
// text, and saving it then stores it.
TEST_F(InPlaceWalk, AHalfTypedNoteOutlastsAServerRestart)
{
    const qint64 project = firstProjectAndContact().first;
    ASSERT_GT(project, 0);
    const QString stored = QStringLiteral("Rückruf wegen der Location");
    KeldoraTest::await(model->api().notesCreate(Operations::NotesCreate::InputBody{{.body = stored, .projectId = project, .pinned = true}})).ok();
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

