// The contact list and a contact's page against the stand-in server with its demo studio: paging,
// the search's pause, a reload that drops further pages, a message body loaded on opening, and the
// sheets, the composer and the assistant's summary that the page's actions open.
#include "../ApplicationModel/SignedInModel.h"
#include "NoteEditsElsewhere.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"
#include "Support/ServerSettingScope.h"
#include "Support/ViewPrinters.h"

#include "Screens/Assistant/AIResultSheet.h"
#include "Screens/Compose/ComposeSheet.h"
#include "Screens/Contacts/ContactDetailContent.h"
#include "Screens/Contacts/ContactDetailView.h"
#include "Screens/Contacts/ContactMessageRow.h"
#include "Screens/Contacts/ContactTableModel.h"
#include "Screens/Contacts/ContactsListModel.h"
#include "Screens/Contacts/ContactsView.h"
#include "Sheets/EditSheets/ContactFormSheet.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "UI/ContentUnavailable.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/Loadable.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/OpenMessages.h"
#include "UI/TabRow.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraKit/Config.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

using namespace Keldora;
using namespace Operations;

namespace {

constexpr int pagingContacts = 130;
constexpr qint64 contactsPage = 100; // the list asks for a hundred contacts at a time

bool settled(ContactsListModel &contacts)
{
    return QTest::qWaitFor([&] { return !contacts.waiting() && !contacts.loading(); }, 10'000);
}

// The page of the demo's third contact on its notes tab, shown, once the note `stored` was made for it.
std::unique_ptr<ContactDetailView> notesTabWith(KeldoraTest::SignedInModel &model, const QString &stored)
{
    KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = stored, .contactId = 3}})).ok();
    auto page = std::make_unique<ContactDetailView>(*model, 3);
    page->resize(1200, 800);
    page->setTab(QStringLiteral("notizen"));
    page->show();
    return page;
}

// The note with the text `text` on a contact's page.
UI::NoteBody *shownNote(QWidget &page, const QString &text)
{
    for (UI::NoteBody *note : page.findChildren<UI::NoteBody *>()) {
        if (note->isVisibleTo(&page) && note->findChild<QLabel *>(QStringLiteral("noteText"))->text() == text)
            return note;
    }
    return nullptr;
}

// Opens the editor of the note `stored` on a contact's page, once it shows, and types `typed` after its
// text; the editor, none where the note does not show.
QPlainTextEdit *typedIntoNote(QWidget &page, const QString &stored, const QString &typed)
{
    if (!QTest::qWaitFor([&] { return shownNote(page, stored) != nullptr; }, 10'000))
        return nullptr;
    UI::NoteBody *note = shownNote(page, stored);
    note->findChild<QToolButton *>(QStringLiteral("noteEditButton"))->click();
    auto *editor = note->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor"));
    QTest::keyClicks(editor, typed);
    return editor;
}

// Another client renames the contact `id`, adding `suffix` to the name, and leaves their other facts
// as they are; the new name.
QString renamedElsewhere(AppModel &model, qint64 id, const QString &suffix)
{
    auto reading = model.api().contactsGet(ContactsGet::Input::Body{{.id = id}});
    const auto stored = KeldoraTest::await(std::move(reading)).ok().body.json().result.contact;
    KeldoraTest::await(model.api().contactsUpdate(ContactsUpdate::Input::Body{{.name = stored.name + suffix,
                                                                               .partnerName = stored.partnerName,
                                                                               .email = stored.email,
                                                                               .phone = stored.phone,
                                                                               .address = stored.address,
                                                                               .source = stored.source,
                                                                               .tags = stored.tags,
                                                                               .id = id}}))
        .ok();
    return stored.name + suffix;
}

// The notes tab shown on a contact's page; none while another tab shows.
QGroupBox *shownNotesTab(QWidget &page)
{
    for (QGroupBox *box : page.findChildren<QGroupBox *>()) {
        if (box->isVisibleTo(&page) && box->title() == u"Notizen")
            return box;
    }
    return nullptr;
}

TEST(ContactsScreen, PagesSearchesAndReloads)
{
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughHoldingProxy);
    ASSERT_TRUE(model.signedIn);
    for (int i = 1; i <= pagingContacts; ++i) {
        auto creating = model->api().contactsCreate(
            ContactsCreate::Input::Body{{.name = QStringLiteral("Seitentest %1").arg(i, 3, 10, QLatin1Char('0'))}});
        KeldoraTest::await(std::move(creating)).ok();
    }
    auto counting = model->api().contactsList(ContactsList::Input::Body{{.limit = 1000}});
    const qsizetype all = KeldoraTest::await(std::move(counting)).ok().body.json().result.items.size();
    ASSERT_GT(all, contactsPage);
    ASSERT_LE(all, 2 * contactsPage);

    const KeldoraTest::MotionScope still(false);
    ContactsView view(*model);
    view.resize(1100, 700);
    view.show();
    ContactsListModel &contacts = view.contacts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !contacts.items().isEmpty() && !contacts.loading(); }, 10'000));

    // Each step and what the list holds after it.
    const struct {
        const char *step;
        std::function<void()> act;
        qsizetype rows;
        bool further;
    } steps[] = {
        {"first page", [] {}, contactsPage, true},
        {"more", [&] { view.moreButton()->click(); }, all, false},
        {"reload drops the further pages", [&] { model->reloadEverything(); }, contactsPage, true},
        {"more and a reload at once: the old list's page, arriving after the reload's, is dropped",
         [&] {
             model.proxy().holdNext(KeldoraTest::furtherPageOf("contacts.list"));
             contacts.loadMore();
             ASSERT_TRUE(QTest::qWaitFor([&] { return model.proxy().holding(); }, 10'000));
             // The reload's load announces its start at once; its next change is its end, as the
             // further page cannot end while it is held.
             model->reloadEverything();
             QSignalSpy reloadChanges(&contacts, &ContactsListModel::changed);
             ASSERT_TRUE(reloadChanges.wait(10'000));
             ASSERT_TRUE(contacts.loading()) << "the further page is still held";
             model.proxy().release();
         },
         contactsPage, true},
    };
    for (const auto &s : steps) {
        s.act();
        ASSERT_TRUE(settled(contacts)) << s.step;
        EXPECT_EQ(contacts.items().size(), s.rows) << s.step;
        EXPECT_EQ(contacts.cursor().has_value(), s.further) << s.step;
        EXPECT_EQ(view.moreButton()->isVisibleTo(&view), s.further) << s.step;
    }
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("contact-list")));

    // The search waits while typing, an emptied field loads at once; the hits are those of the text
    // typed last, also when it changed while an earlier search was on its way.
    const struct {
        QString typedFirst; // sent, and then typed over before its answer came
        QString typed;
        bool waits;
        qsizetype rows;
        ContactsListModel::Overlay overlay;
    } searches[] = {
        {QString(), QStringLiteral("Seitentest 12"), true, 10, ContactsListModel::Overlay::none},
        {QString(), QStringLiteral("gibt es nicht"), true, 0, ContactsListModel::Overlay::noMatches},
        {QString(), QString(), false, contactsPage, ContactsListModel::Overlay::none},
        {QStringLiteral("Seitentest 12"), QStringLiteral("Seitentest 05"), true, 10, ContactsListModel::Overlay::none},
    };
    for (const auto &s : searches) {
        if (!s.typedFirst.isEmpty()) {
            // The first search's answer is held back until the later one's is in.
            model.proxy().holdNext(KeldoraTest::requestTo(
                "contacts.list", [&](const QJsonObject &body) { return body.value(u"q").toString() == s.typedFirst; }));
            view.searchField()->setText(s.typedFirst);
            ASSERT_TRUE(QTest::qWaitFor([&] { return model.proxy().holding(); }, 10'000))
                << "the first search is on its way";
        }
        view.searchField()->setText(s.typed);
        EXPECT_EQ(contacts.waiting(), s.waits) << s.typed.toStdString();
        if (s.typedFirst.isEmpty()) {
            EXPECT_EQ(contacts.loading(), !s.waits) << s.typed.toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return contacts.items().size() == s.rows && contacts.items().constFirst().name.contains(s.typed);
                },
                10'000));
            model.proxy().release();
        }
        ASSERT_TRUE(settled(contacts)) << s.typed.toStdString();
        EXPECT_EQ(contacts.items().size(), s.rows) << s.typed.toStdString();
        for (const ContactRow &hit : contacts.items())
            EXPECT_TRUE(hit.name.contains(s.typed))
                << hit.name.toStdString() << " is no hit of " << s.typed.toStdString();
        EXPECT_EQ(contacts.overlay(), s.overlay) << s.typed.toStdString();
        EXPECT_EQ(view.overlay() != nullptr, s.overlay != ContactsListModel::Overlay::none);
    }

    // Opening a row puts the contact on the navigation path.
    const qint64 first = contacts.shownRow(0).id;
    view.open(first);
    ASSERT_FALSE(model->path().isEmpty());
    EXPECT_EQ(model->path().constLast(), Route::contact(first));
}

// A demo contact that has correspondence.
std::optional<qint64> contactWithMessages(AppModel &model)
{
    auto listing = model.api().contactsList(ContactsList::Input::Body{{.limit = 1000}});
    const auto page = KeldoraTest::await(std::move(listing));
    for (const auto &item : page.ok().body.json().result.items) {
        auto reading = model.api().contactsGet(ContactsGet::Input::Body{{.id = item.id}});
        if (!KeldoraTest::await(std::move(reading)).ok().body.json().result.contact.messages.isEmpty())
            return item.id;
    }
    return std::nullopt;
}

// A contact chosen low in the list stays chosen while contacts come and go above it, and Return
// opens that contact.
TEST(ContactsScreen, TheChosenContactStaysChosenWhileContactsComeAndGoAboveIt)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    ContactsView view(*model);
    view.resize(1100, 700);
    view.show();
    ContactsListModel &contacts = view.contacts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return contacts.items().size() > 4 && !contacts.loading(); }, 10'000));
    QTableView *table = view.table();
    const QModelIndex low = table->model()->index(4, 0);
    table->setCurrentIndex(low);
    const qint64 chosen = low.data(ContactTableModel::idRole).toLongLong();
    ASSERT_TRUE(KeldoraTest::choosesRecord(*table, ContactTableModel::idRole, chosen));
    const qsizetype before = contacts.items().size();
    const auto reloadedTo = [&](qsizetype count) {
        return QTest::qWaitFor([&] { return contacts.items().size() == count && !contacts.loading(); }, 10'000);
    };

    auto creating = model->api().contactsCreate(ContactsCreate::Input::Body{{.name = QStringLiteral("Aaa Vorneweg")}});
    const qint64 added = KeldoraTest::await(std::move(creating)).ok().body.json().result.id;
    ASSERT_TRUE(reloadedTo(before + 1));
    ASSERT_EQ(table->model()->index(0, 0).data(ContactTableModel::idRole).toLongLong(), added)
        << "the new contact sorts first";
    EXPECT_TRUE(KeldoraTest::choosesRecord(*table, ContactTableModel::idRole, chosen))
        << "after a contact came in above";

    auto deleting = model->api().contactsDelete(ContactsDelete::Input::Body{{.id = added}});
    KeldoraTest::await(std::move(deleting)).ok();
    ASSERT_TRUE(reloadedTo(before));
    EXPECT_TRUE(KeldoraTest::choosesRecord(*table, ContactTableModel::idRole, chosen)) << "after a contact above went";

    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(model->path().constLast(), Route::contact(chosen));
}

TEST(ContactsScreen, ContactPageLoadsAMessageBodyOnOpening)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const std::optional<qint64> id = contactWithMessages(*model);
    ASSERT_TRUE(id);

    ContactDetailView view(*model, *id);
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000))
        << int(view.loader()->showing()) << ' ' << [&] {
               QStringList texts;
               for (const QLabel *label : view.loader()->findChildren<QLabel *>())
                   texts.append(label->text());
               return texts.join(u'|').toStdString();
           }();
    const auto *name = view.findChild<QLabel *>(QStringLiteral("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->text().isEmpty());
    EXPECT_TRUE(name->text() == view.windowTitle());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("contact-page")));

    view.setTab(QStringLiteral("kommunikation"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.findChildren<ContactMessageRow *>().isEmpty());

    // A row of the contact's first message, on its own: the page above rebuilds its rows with each
    // load it finishes.
    auto reading = model->api().contactsGet(ContactsGet::Input::Body{{.id = *id}});
    const auto contact = KeldoraTest::await(std::move(reading));
    const auto &first = contact.ok().body.json().result.contact.messages.constFirst();
    UI::OpenMessages kept;
    ContactMessageRow row(*model, kept, {.id = first.id, .subject = first.subject, .sentAt = first.createdAt});
    row.resize(800, 400);
    row.show();
    EXPECT_FALSE(row.html());
    // A subject has a tool tip only where it is shortened, and shows there as it came, markup and all.
    ContactMessageRow marked(
        *model, kept,
        {.id = first.id,
         .subject = QStringLiteral("Galerie <b>Fett</b> und die Bilder vom Empfang im Schlossgarten"),
         .sentAt = first.createdAt});
    const auto subjectTips = [&marked] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList tips;
        for (const QWidget *part : marked.findChildren<QWidget *>()) {
            if (part->toolTip().contains(QStringLiteral("Fett")))
                tips << part->toolTip();
        }
        return tips;
    };
    marked.show();
    marked.resize(1600, 400);
    EXPECT_TRUE(subjectTips().isEmpty()) << subjectTips().join(u'|').toStdString();
    marked.resize(320, 400);
    const QStringList tips = subjectTips();
    ASSERT_FALSE(tips.isEmpty());
    for (const QString &tip : std::as_const(tips))
        EXPECT_FALSE(Qt::mightBeRichText(tip) && tip.contains(QStringLiteral("<b>"))) << tip.toStdString();

    // Closed while it loads: the body stays unloaded once its answer is in, and opening again asks again.
    const int bodiesAnswered = model.parts().network().ended(QStringLiteral("messages.get"));
    row.setOpen(true);
    EXPECT_TRUE(row.loading());
    row.setOpen(false);
    EXPECT_FALSE(row.loading());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model.parts().network().ended(QStringLiteral("messages.get")) > bodiesAnswered; }, 10'000));
    EXPECT_FALSE(row.html()) << "the abandoned load leaves nothing behind";

    row.setOpen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row.html().has_value(); }, 10'000));
    EXPECT_FALSE(row.error());
    EXPECT_FALSE(row.html()->isEmpty());

    // Kept: closing and opening shows it again without a request.
    row.setOpen(false);
    row.setOpen(true);
    EXPECT_FALSE(row.loading());
    EXPECT_TRUE(row.html());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(row, QStringLiteral("contact-message")));

    // The server's failure in a body's place is plain text, whatever it holds.
    ContactMessageRow gone(*model, kept, {.id = 987654, .subject = QStringLiteral("Weg"), .sentAt = first.createdAt});
    gone.show();
    gone.setOpen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.error().has_value(); }, 10'000));
    const auto *failure = gone.findChild<QLabel *>(QStringLiteral("bodyError"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), *gone.error());
    EXPECT_EQ(failure->textFormat(), Qt::PlainText);
}

// A note whose reply was lost twice on the way (the try and the network layer's resend of it) was
// kept by the server and queued by the program; after the replay the contact's page shows it once.
TEST(ContactsScreen, ANoteWhoseRepliesWereLostShowsOnce)
{
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughDroppingProxy);
    ASSERT_TRUE(model.signedIn);
    const QString text = QStringLiteral("Rückruf am Montag");
    model.droppingProxy().dropReplies("/api/v1/rpc/notes.create", 2);
    KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = text, .contactId = 3}})).ok();
    KeldoraKit::OfflineStore &queue = model.parts().store();
    EXPECT_EQ(queue.pendingCount(), 1);
    model->syncOffline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.pendingCount() == 0; }, 10'000));

    ContactDetailView view(*model, 3);
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    view.setTab(QStringLiteral("notizen"));
    QCoreApplication::processEvents();
    qsizetype shown = 0;
    for (const UI::NoteBody *note : view.findChildren<UI::NoteBody *>()) {
        for (const QLabel *label : note->findChildren<QLabel *>())
            shown += label->text() == text;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_NE(model.parts().connectivity().state().currentCase(), KeldoraKit::ConnectivityStatus::State::Case::failed);
}

TEST(ContactsScreen, TheActionsOpenTheirSheetsForTheContact)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const std::optional<qint64> id = contactWithMessages(*model);
    ASSERT_TRUE(id);
    ContactDetailView view(*model, *id);
    view.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    const auto choose = [&](const QString &text) {
        for (const QMenu *menu : view.findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == text) {
                    KeldoraTest::choose(*action);
                    return true;
                }
            }
        }
        return false;
    };

    ASSERT_TRUE(choose(QStringLiteral("Bearbeiten …")));
    auto *contact = view.findChild<ContactFormSheet *>();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->draft().contactId, *id);
    EXPECT_EQ(contact->nameField()->text(), view.windowTitle());
    ASSERT_TRUE(choose(QStringLiteral("Projekt anlegen …")));
    auto *project = view.findChild<ProjectFormSheet *>();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->contactField()->selection());
    EXPECT_EQ(project->contactField()->selection()->id, *id);
    EXPECT_FALSE(project->draft().projectId);
    ASSERT_TRUE(choose(QStringLiteral("Notiz hinzufügen …")));
    auto *note = view.findChild<NoteSheet *>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->draft().contactId, *id);
    EXPECT_FALSE(note->draft().projectId);
    // Both ways to a new document, the menu and the payments tab's button, open the editor on a new
    // offer for this contact and no project.
    const InvoiceEditorRequest offer = InvoiceEditorRequest::newDocument(QStringLiteral("angebot"), std::nullopt, *id);
    ASSERT_TRUE(choose(QStringLiteral("Beleg erstellen …")));
    auto *editor = view.findChild<InvoiceEditorSheet *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->draft().request, offer);
    delete editor;
    view.setTab(QStringLiteral("zahlungen"));
    QCoreApplication::processEvents();
    QAbstractButton *receipt = nullptr;
    for (QAbstractButton *button : view.findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("Beleg erstellen") && button->isVisible())
            receipt = button;
    }
    ASSERT_NE(receipt, nullptr);
    receipt->click();
    editor = view.findChild<InvoiceEditorSheet *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->draft().request, offer);
    delete editor;

    QAbstractButton *write = nullptr;
    for (QAbstractButton *button : view.findChildren<QAbstractButton *>()) {
        if (button->toolTip() == QStringLiteral("E-Mail schreiben"))
            write = button;
    }
    ASSERT_NE(write, nullptr);
    write->click();
    auto *composer = view.findChild<ComposeSheet *>();
    ASSERT_NE(composer, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return composer->recipientLabel()->text().contains(view.windowTitle()); }, 10'000));
    composer->close();

    const KeldoraTest::ServerSettingScope server(model.server().server());
    ASSERT_TRUE(choose(QStringLiteral("Mit Keldo AI zusammenfassen")));
    auto *summary = view.findChild<AIResultSheet *>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->windowTitle(), QStringLiteral("Zusammenfassung: ") + view.windowTitle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->done(); }, 10'000));
    EXPECT_FALSE(summary->error()) << summary->error().value_or(QString()).toStdString();
    EXPECT_FALSE(summary->text().isEmpty());
}

// A contact's name as a customer typed it shows as it stands: in the page's title, the profile and the
// data tab no markup is read, and the search's hits keep its "&".
TEST(ContactsScreen, ANameWithMarkupShowsVerbatim)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const QString name = QStringLiteral("Atelier <b>Fett</b> & Co");
    auto creating = model->api().contactsCreate(ContactsCreate::Input::Body{{.name = name}});
    const qint64 id = KeldoraTest::await(std::move(creating)).ok().body.json().result.id;

    ContactDetailView view(*model, id);
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    view.setTab(QStringLiteral("bearbeiten"));
    QCoreApplication::processEvents();
    int shown = 0;
    for (const QLabel *label : view.findChildren<QLabel *>()) {
        if (label->text() == name) {
            ++shown;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
    EXPECT_GE(shown, 2); // the title and the profile at least

    ContactSearchField field(*model);
    field.resize(600, field.sizeHint().height());
    field.show();
    QTest::keyClicks(field.queryField(), QStringLiteral("Atelier"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field.hitButtons().isEmpty(); }, 10'000));
    EXPECT_EQ(field.hitButtons().first()->text(), QStringLiteral("Atelier <b>Fett</b> && Co"));
    field.hitButtons().first()->click();
    bool plain = false;
    for (const auto *label : field.findChildren<UI::ElidedLabel *>())
        plain = plain || (label->fullText() == name && label->textFormat() == Qt::PlainText);
    EXPECT_TRUE(plain);
}

// A contact that cannot be loaded offers no actions; a loaded one opens its web page under the
// server's path.
TEST(ContactsScreen, ActionsOnlyForALoadedContact)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const auto button = [](const QWidget &view, const QString &text) -> QAbstractButton * {
        for (QAbstractButton *each : view.findChildren<QAbstractButton *>()) {
            if (each->text() == text)
                return each;
        }
        return nullptr;
    };
    {
        ContactDetailView missing(*model, 987'654);
        missing.show();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return missing.loader()->showing() == UI::LoadableBase::Showing::error; }, 10'000));
        ASSERT_NE(button(missing, QStringLiteral("Aktionen")), nullptr);
        EXPECT_FALSE(button(missing, QStringLiteral("Aktionen"))->isVisible());
        EXPECT_FALSE(button(missing, QStringLiteral("Im Browser öffnen"))->isVisible());
    }
    const std::optional<qint64> id = contactWithMessages(*model);
    ASSERT_TRUE(id);
    ContactDetailView view(*model, *id);
    view.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    QAbstractButton *browser = button(view, QStringLiteral("Im Browser öffnen"));
    ASSERT_TRUE(browser && browser->isVisible());
    QList<QUrl> opened;
    UI::Desktop::install([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    browser->click();
    UI::Desktop::install({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(),
              KeldoraKit::Config::appendingPath(KeldoraKit::Config::server(), QStringLiteral("kontakte/%1").arg(*id)));

    // Where the desktop opens no browser, the page says so and copies the link when asked to.
    KeldoraTest::AskedQuestions notices(true);
    UI::Desktop::install([](const QUrl &) { return false; });
    QGuiApplication::clipboard()->clear();
    browser->click();
    UI::Desktop::install({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.asked.isEmpty(); }, 10'000)) << "nothing was said";
    // The notice names the contact.
    ASSERT_EQ(notices.asked.size(), 1);
    EXPECT_TRUE(notices.asked.first().startsWith(QStringLiteral("Der Link zum Kontakt „")));
    EXPECT_TRUE(notices.asked.first().endsWith(
        QStringLiteral("“ kann nicht geöffnet werden Auf diesem Rechner lässt sich kein Programm starten, das ihn "
                       "öffnet. Du kannst den Link kopieren und in deinem Browser öffnen.")))
        << notices.asked.first().toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), opened.first().toString());
}

// A note of the contact's page edited in place keeps what was typed through a reload that builds the
// page anew.
TEST(ContactsScreen, ANoteEditedInPlaceKeepsItsTypedTextThroughAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::await(
        model->api().notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Rückruf"), .contactId = 3}}))
        .ok();
    ContactDetailView view(*model, 3);
    view.resize(1200, 800);
    view.setTab(QStringLiteral("notizen"));
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<UI::NoteBody *>() != nullptr; }, 10'000));
    EXPECT_TRUE(
        KeldoraTest::typedNoteOutlivesAReload(view, *model, model.parts().network(), QStringLiteral("contacts.get")));
}

// Another client renames the contact, then adds a note above, while a note low on the notes tab is
// edited in place with the caret inside its text and the page scrolled to it: each reload hands the
// tab the changed page, so the tab, the edited note's row and its editor are the same widgets, a new
// note shows above, and the editor keeps the focus, the typed text and the caret, and the note its
// place on the screen.
TEST(ContactsScreen, AChangedPageIsHandedToTheNotesTabBuiltOnce)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const qint64 contact = 3;
    const QString edited = QStringLiteral("Rückruf vereinbaren");
    KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = edited, .contactId = contact}})).ok();
    for (int note = 1; note <= 6; ++note) {
        const QString text = QStringLiteral("Notiz %1").arg(note);
        KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = text, .contactId = contact}}))
            .ok();
    }
    ContactDetailView view(*model, contact);
    view.resize(1200, 500);
    view.setTab(QStringLiteral("notizen"));
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const auto noteShowing = [&](const QString &text) { return shownNote(view, text); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return noteShowing(edited) != nullptr; }, 10'000));
    const QPointer<UI::NoteBody> note = noteShowing(edited);
    note->findChild<QToolButton *>(QStringLiteral("noteEditButton"))->click();
    const QPointer<QPlainTextEdit> editor = note->findChild<QPlainTextEdit *>(QStringLiteral("noteEditor"));
    ASSERT_TRUE(editor && editor->isVisibleTo(&view));
    QTest::keyClicks(editor, QStringLiteral(" am Montag"));
    QTextCursor caret = editor->textCursor();
    caret.setPosition(7);
    editor->setTextCursor(caret);
    const QString typed = edited + QStringLiteral(" am Montag");
    ASSERT_EQ(QApplication::focusWidget(), editor.data());

    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    QScrollArea *scroll = nullptr;
    for (QWidget *up = note; up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea *>(up);
    ASSERT_NE(scroll, nullptr);
    const auto topOfNote = [&] { return note->mapTo(scroll->viewport(), QPoint()).y(); };
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + topOfNote() - 20);
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0) << "the page is too short to scroll to the note";
    const int place = topOfNote();
    const QPointer<QGroupBox> tab = shownNotesTab(view);
    ASSERT_NE(tab, nullptr);

    const QString added = QStringLiteral("Neu von anderswo");
    const struct {
        const char *change;
        std::function<void()> elsewhere;
        std::function<bool()> shown;
    } changes[] = {
        {"the contact renamed", [&] { renamedElsewhere(*model, contact, QStringLiteral(" (neu)")); },
         [&] { return view.windowTitle().endsWith(u" (neu)"); }},
        {"a note added above",
         [&] {
             KeldoraTest::await(
                 model->api().notesCreate(NotesCreate::Input::Body{{.body = added, .contactId = contact}}))
                 .ok();
         },
         [&] { return noteShowing(added) != nullptr; }},
    };
    for (const auto &each : changes) {
        SCOPED_TRACE(each.change);
        each.elsewhere();
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor(each.shown, 10'000)) << "the page does not show the change";
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_TRUE(tab && tab == shownNotesTab(view)) << "a new tab";
        EXPECT_TRUE(note && note == noteShowing(edited)) << "a new row for the edited note";
        ASSERT_TRUE(editor && editor->isVisibleTo(&view)) << "a new editor";
        EXPECT_EQ(QApplication::focusWidget(), editor.data()) << "the focus left the editor";
        EXPECT_EQ(editor->toPlainText(), typed);
        EXPECT_EQ(editor->textCursor().position(), 7) << "the caret moved";
        EXPECT_EQ(topOfNote(), place) << "the note moved on the screen";
    }
    EXPECT_LT(noteShowing(added)->mapTo(&view, QPoint()).y(), note->mapTo(&view, QPoint()).y());
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// Another client renames the contact while a control of a part of its page has the focus: the first
// control of each tab but the correspondence and the notes (the tab itself where it offers none), the
// last project's row, the tab bar, and the profile's switch "E-Mail-Tracking erlaubt" with text
// selected in the profile's e-mail address. The reload hands the profile, the tab bar and the tab the
// changed page, so each is the same widget after it, the profile and the window show the new name, and
// the focus, the selection and the page's scroll place stay where they were.
TEST(ContactsScreen, AChangedPageIsHandedToThePartsBuiltOnce)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const qint64 contact = 3;
    KeldoraTest::await(model->api().projectsCreate(ProjectsCreate::Input::Body{
                           {.contactId = contact, .title = QStringLiteral("Hochzeit Kern")}}))
        .ok();
    ContactDetailView view(*model, contact);
    // Low enough for each tab to scroll, beside the profile.
    view.resize(1200, 320);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const auto content = [&] { return view.findChild<ContactDetailContent *>(); };
    const auto profileName = [&] { return view.findChild<QLabel *>(QStringLiteral("name")); };
    const auto profile = [&] { return view.findChild<QWidget *>(QStringLiteral("profileColumn")); };
    enum class Holder { tab, lastRow, tabBar, profile };
    const auto focusedOn = [&](Holder holder) -> QWidget * {
        if (holder == Holder::tabBar)
            return content()->tabBar();
        if (holder == Holder::profile)
            return view.findChild<QCheckBox *>(QStringLiteral("trackingConsent"));
        QList<QAbstractButton *> controls = content()->tabContent()->findChildren<QAbstractButton *>();
        controls.removeIf([](const QAbstractButton *each) {
            return !each->isVisible() || !each->isEnabled() || each->focusPolicy() == Qt::NoFocus;
        });
        if (controls.isEmpty())
            return content()->tabContent();
        return holder == Holder::lastRow ? controls.constLast() : controls.constFirst();
    };
    const std::pair<QString, Holder> cases[] = {
        {QStringLiteral("aktivitaet"), Holder::tab}, {QStringLiteral("termine"), Holder::tab},
        {QStringLiteral("zahlungen"), Holder::tab},  {QStringLiteral("projekte"), Holder::tab},
        {QStringLiteral("bearbeiten"), Holder::tab}, {QStringLiteral("projekte"), Holder::lastRow},
        {QStringLiteral("termine"), Holder::tabBar}, {QStringLiteral("bearbeiten"), Holder::profile},
    };
    int renames = 0;
    for (const auto &[tab, holder] : cases) {
        SCOPED_TRACE(tab.toStdString()
                     + (holder == Holder::tabBar        ? ", tab bar"
                            : holder == Holder::profile ? ", profile"
                            : holder == Holder::lastRow ? ", last row"
                                                        : ""));
        int pages = 0;
        view.setTab(tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return content() && focusedOn(holder) != nullptr; }, 10'000)) << "no control";
        const QMetaObject::Connection counting =
            QObject::connect(content(), &ContactDetailContent::pageShown, &view, [&pages] { ++pages; });
        QPointer<QWidget> control = focusedOn(holder);
        control->setFocus();
        // The profile's e-mail address, a part of it selected.
        const QPointer<QLabel> address = [&]() -> QLabel * {
            for (QLabel *each : profile()->findChildren<QLabel *>()) {
                if (each->textInteractionFlags() & Qt::TextSelectableByMouse && each->text().contains(u'@'))
                    return each;
            }
            return nullptr;
        }();
        ASSERT_NE(address, nullptr);
        address->setSelection(0, 3);
        ASSERT_EQ(address->selectedText().size(), 3);
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        QScrollBar *bar = view.findChild<QScrollArea *>()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the page is too short to scroll";
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        const QPointer<QWidget> column = profile();
        const QPointer<QWidget> tabs = content()->tabBar();
        const QPointer<QWidget> shown = content()->tabContent();

        const QString name = renamedElsewhere(*model, contact, QStringLiteral(" (neu %1)").arg(++renames));
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages > 0 && view.windowTitle() == name; }, 10'000))
            << "the page does not show the new name";
        QObject::disconnect(counting);
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_EQ(profileName()->text(), name);
        EXPECT_TRUE(column && column == profile()) << "a new profile column";
        EXPECT_TRUE(tabs && tabs == content()->tabBar()) << "a new tab bar";
        EXPECT_TRUE(shown && shown == content()->tabContent()) << "a new tab";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left the control";
        EXPECT_TRUE(address && address->selectedText().size() == 3) << "the selection in the profile went";
        EXPECT_EQ(bar->value(), place);
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// The field's menu, opened on a note being edited, stays open over the reload after another client
// added a note above, and its "Alles auswählen" then selects what was typed.
TEST(ContactsScreen, TheMenuOfANoteBeingEditedStaysOpenOverAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const QString stored = QStringLiteral("Rückruf vereinbaren");
    const std::unique_ptr<ContactDetailView> page = notesTabWith(model, stored);
    ContactDetailView &view = *page;
    const QPointer<QPlainTextEdit> editor = typedIntoNote(view, stored, QStringLiteral(" am Montag"));
    ASSERT_TRUE(editor && editor->isVisibleTo(&view));
    const QPoint point = editor->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, editor->viewport()->mapToGlobal(point), Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &click);
    const QPointer<QMenu> menu = KeldoraTest::shownMenu();
    ASSERT_NE(menu, nullptr);

    const QString added = QStringLiteral("Neu von anderswo");
    KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = added, .contactId = 3}})).ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNote(view, added) != nullptr; }, 10'000));
    ASSERT_TRUE(menu && menu->isVisible()) << "the menu closed";
    ASSERT_TRUE(KeldoraTest::chooseEntry(*menu, QStringLiteral("Alles auswählen")));
    KeldoraTest::turnEventLoop();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textCursor().selectedText(), stored + QStringLiteral(" am Montag"));
}

// A note being edited in place that another client deletes while another tab of the page shows is
// there again, with what was typed and word of the deletion, when its tab shows again, and stays so.
TEST(ContactsScreen, ANoteDeletedElsewhereWhileAnotherTabShowsKeepsItsTypedText)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const QString stored = QStringLiteral("Rückruf vereinbaren");
    const std::unique_ptr<ContactDetailView> page = notesTabWith(model, stored);
    ContactDetailView &view = *page;
    ASSERT_NE(typedIntoNote(view, stored, QStringLiteral(" am Montag")), nullptr);
    const qint64 id = shownNote(view, stored)->model().id();
    view.setTab(QStringLiteral("kommunikation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNotesTab(view) == nullptr; }, 10'000));
    KeldoraTest::await(model->api().notesDelete(NotesDelete::Input::Body{{.id = id}})).ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().network().idle(); }, 10'000));

    view.setTab(QStringLiteral("notizen"));
    const auto editor = [&]() -> QPlainTextEdit * {
        for (QPlainTextEdit *field : view.findChildren<QPlainTextEdit *>(QStringLiteral("noteEditor"))) {
            if (field->isVisibleTo(&view))
                return field;
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr; }, 10'000)) << "the note being edited is gone";
    EXPECT_EQ(editor()->toPlainText(), stored + QStringLiteral(" am Montag"));
    const auto *notice = editor()->parentWidget()->findChild<QLabel *>(QStringLiteral("noteNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(&view) && notice->text().contains(u"gelöscht")) << notice->text().toStdString();
    // And so it stays, in place, over the next reload.
    const QPointer<QPlainTextEdit> shown = editor();
    const int loads = model.parts().network().sent(QStringLiteral("contacts.get"));
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model.parts().network().sent(QStringLiteral("contacts.get")) > loads
                && model.parts().network().idle();
        },
        10'000));
    KeldoraTest::turnEventLoop();
    EXPECT_TRUE(shown && shown == editor()) << "the note was built anew";
}

// A note added to the contact while the server is away shows on the contact's page, marked as
// waiting, until the server has it; then it shows once, as the stored note, with no moment between,
// all in the same tab. The tab's count counts it while it waits.
TEST(ContactsScreen, ANoteAddedOfflineShowsAsWaitingUntilTheServerHasIt)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ContactDetailView view(*model, 3);
    view.resize(1200, 800);
    view.setTab(QStringLiteral("notizen"));
    view.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    // The tab shows the note waiting, and then stored, in place.
    const QPointer<QGroupBox> tab = shownNotesTab(view);
    ASSERT_NE(tab, nullptr);
    const QString text = QStringLiteral("Offline notiert: Rückruf am Freitag");
    const auto shownTexts = [&](const QString &name) {
        QStringList texts;
        for (const QLabel *label : view.findChildren<QLabel *>(name)) {
            if (label->isVisibleTo(&view))
                texts.append(label->text());
        }
        return texts;
    };

    const auto notesTitle = [&] {
        const UI::TabRow &tabs = *view.findChild<ContactDetailContent *>()->tabBar();
        for (int index = 0; index < tabs.count(); ++index) {
            if (tabs.tabData(index).toString() == u"notizen")
                return tabs.tabText(index);
        }
        return QString();
    };
    auto reading = model->api().contactsGet(ContactsGet::Input::Body{{.id = 3}});
    const QString counted =
        QStringLiteral("Notizen (%1)")
            .arg(KeldoraTest::await(std::move(reading)).ok().body.json().result.contact.notes.size() + 1);

    QNetworkAccessManager &network = model.parts().network();
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = text, .contactId = 3}})).ok();
    ASSERT_EQ(model.parts().store().pendingCount(), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownTexts(QStringLiteral("waitingNote")) == QStringList{text}; }, 10'000));
    EXPECT_EQ(notesTitle(), counted);

    const auto storedNotes = [&] {
        qsizetype shown = 0;
        for (const UI::NoteBody *body : view.findChildren<UI::NoteBody *>()) {
            const auto labels = body->findChildren<QLabel *>();
            shown += std::count_if(labels.cbegin(), labels.cend(), [&](const QLabel *label) {
                return label->isVisibleTo(&view) && label->text().contains(u"Rückruf am Freitag");
            });
        }
        return shown;
    };
    // Each time the queue or the page changes, the note shows, waiting or stored.
    QStringList gaps;
    const auto look = [&] {
        if (!shownTexts(QStringLiteral("waitingNote")).contains(text) && storedNotes() == 0)
            gaps.append(QString::number(model.parts().store().pendingCount()));
    };
    const QMetaObject::Connection onQueue =
        QObject::connect(&*model, &UI::ScreenContext::queuedWritesChanged, &view, look, Qt::QueuedConnection);
    const QMetaObject::Connection onChange =
        QObject::connect(&*model, &UI::ScreenContext::changed, &view, look, Qt::QueuedConnection);
    network.setProxy(QNetworkProxy::NoProxy);
    model->syncOffline();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 0 && storedNotes() > 0; }, 10'000));
    QObject::disconnect(onQueue);
    QObject::disconnect(onChange);
    EXPECT_TRUE(gaps.isEmpty()) << "the note was missing while " << gaps.join(u',').toStdString() << " writes waited";
    EXPECT_EQ(storedNotes(), 1);
    EXPECT_TRUE(shownTexts(QStringLiteral("waitingNote")).isEmpty());
    EXPECT_TRUE(tab && tab == shownNotesTab(view)) << "the tab was built anew";
    EXPECT_EQ(notesTitle(), counted);
}

// A note being edited in place that another client deletes keeps the typed text and says what
// happened, and its save makes a new note of it; a note another client changed meanwhile says so, and
// its save asks before it replaces the newer text.
TEST(ContactsScreen, ANoteEditedInPlaceOutlivesItsChangeOrDeletionElsewhere)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const auto noteWith = [&](const QString &text) -> std::optional<qint64> {
        auto reading = model->api().contactsGet(ContactsGet::Input::Body{{.id = 3}});
        const auto notes = KeldoraTest::await(std::move(reading)).ok().body.json().result.contact.notes;
        for (const auto &note : notes)
            if (note.body == text)
                return note.id;
        return std::nullopt;
    };
    const QString stored = QStringLiteral("Rückruf vereinbaren");
    const std::unique_ptr<ContactDetailView> view = notesTabWith(model, stored);
    KeldoraTest::checkNoteEditedInPlaceOutlivesItsChangeOrDeletionElsewhere(*view, model->api(),
                                                                            model.parts().network(), noteWith, stored);
}

// A message opened on the contact's page stays open with its fetched body through a reload after a
// write: its row is the same, and the body is not fetched again.
TEST(ContactsScreen, AnOpenMessageKeepsItsRowAndBodyThroughAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const std::optional<qint64> id = contactWithMessages(*model);
    ASSERT_TRUE(id);
    ContactDetailView view(*model, *id);
    view.resize(1200, 800);
    view.setTab(QStringLiteral("kommunikation"));
    view.show();
    const auto rowOf = [&](qint64 message) -> ContactMessageRow * {
        for (ContactMessageRow *row : view.findChildren<ContactMessageRow *>()) {
            if (row->message().id == message && row->isVisibleTo(&view))
                return row;
        }
        return nullptr;
    };
    const auto notesTab = [&] {
        QStringList titles;
        for (const UI::TabRow *tabs : view.findChildren<UI::TabRow *>()) {
            for (int index = 0; index < tabs->count(); ++index) {
                if (tabs->isVisibleTo(&view) && tabs->tabText(index).startsWith(QStringLiteral("Notizen")))
                    titles.append(tabs->tabText(index));
            }
        }
        return titles;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.findChildren<ContactMessageRow *>().isEmpty(); }, 10'000));
    const QPointer<ContactMessageRow> opened = view.findChildren<ContactMessageRow *>().constFirst();
    const qint64 message = opened->message().id;
    opened->setOpen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened && opened->html().has_value(); }, 10'000));
    const int fetched = model.parts().network().ended(QStringLiteral("messages.get"));
    const QStringList notesBefore = notesTab();
    ASSERT_EQ(notesBefore.size(), 1);

    KeldoraTest::await(
        model->api().notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Rückruf"), .contactId = *id}}))
        .ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notesTab().size() == 1 && notesTab() != notesBefore; }, 10'000))
        << notesTab().join(u'|').toStdString();
    ContactMessageRow *row = rowOf(message);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, opened.data()) << "the row is updated in place";
    EXPECT_TRUE(row->isOpen());
    EXPECT_TRUE(row->html().has_value());
    EXPECT_FALSE(row->loading());
    EXPECT_EQ(model.parts().network().ended(QStringLiteral("messages.get")), fetched);
}

} // namespace
