// What a person types on a screen itself, not in a sheet: every field of every screen, of every tab
// of a record page and of every settings pane (a note's editor opened, a link's expiry and a task's
// due day switched on) gets a text or a day of its own, and the program reloads as after a write and
// as after the server came back; each must still show in a field of the rebuilt screen. And the
// questions that wait in an event loop of their own over such a screen (a prompt or an alert from an
// entry of a button's menu or from a button of a card or a row): a reload while one is open keeps it
// open, and answering it after that crashes nothing.
#include "SheetWalk.h"

#include "../Screens/ProjectPageTestSupport.h"
#include "../Screens/ScreenTestSupport.h"
#include "../Settings/SettingsTestSupport.h"
#include "Support/ServerSettingScope.h"

#include "Database.h"
#include "Handlers/SettingsDocument.h"

#include "Shell/DetailColumn.h"
#include "Screens/Compose/ComposeSheet.h"
#include "Screens/Inbox/ChatView.h"
#include "Screens/Inbox/InboxMessage.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/MessageListModel.h"
#include "Screens/Admin/BannerRules.h"
#include "Screens/Contacts/ContactTexts.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/ProjectPage/DocumentTexts.h"
#include "Screens/ProjectPage/HistoryMessage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectDetailView.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateCard.h"
#include "Screens/Templates/TemplateImportSheet.h"
#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "Sheets/AccountingExport.h"
#include "ApplicationModel/SettingsPanes.h"
#include "Desktop/AssistantEvents.h"
#include "Desktop/AssistantObjects.h"
#include "Desktop/AssistantReminders.h"
#include "Desktop/DesktopService.h"
#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/Prompts.h"
#include "UI/Format.h"
#include "UI/TabRow.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Categories/CategoriesCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraAPI/Operations/Stages/StagesCreate.h"
#include "KeldoraAPI/Operations/Dashboards/DashboardsCreate.h"
#include "KeldoraAPI/Operations/Dashboards/DashboardsSetActive.h"
#include "KeldoraAPI/Operations/Dashboards/DashboardsState.h"
#include "KeldoraAPI/Operations/Account/AccountMe.h"
#include "KeldoraAPI/Operations/Mfa/MfaConfirm.h"
#include "KeldoraAPI/Operations/Mfa/MfaStart.h"
#include "KeldoraAPI/Operations/Whatsapp/WhatsappState.h"
#include "KeldoraAPI/Operations/Admin/AdminBanners.h"
#include "KeldoraAPI/Operations/Admin/AdminTenants.h"
#include "KeldoraAPI/Operations/Devices/DevicesList.h"
#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/EmailAccounts/EmailAccountsSave.h"
#include "KeldoraAPI/Operations/Forms/FormsPage.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesGet.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesOverview.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesRecordPayment.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesSave.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"
#include "KeldoraAPI/Operations/Notes/NotesUpdate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraAPI/Operations/Settings/SettingsGet.h"
#include "KeldoraAPI/Operations/Team/TeamList.h"
#include "KeldoraAPI/Operations/Templates/TemplatesSave.h"
#include "KeldoraAPI/Operations/Workflows/WorkflowsPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <memory>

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
    static const QStringList revealers{QStringLiteral("Gültig bis"), QStringLiteral("Fällig"),
                                       QStringLiteral("direkt per E-Mail senden")};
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

// Answers every question that shows: the n-th prompt with the n-th of `answers` over what its field
// held (a null answer, or none, keeps that, and an empty field gets the marker), an alert with the
// button that goes ahead; or else cancels each as Escape does; the first only after `whileOpen` has
// run under it.
class Answerer : public QObject {
public:
    explicit Answerer(std::function<void(QDialog &question)> whileOpen, bool goesAhead = true, QStringList answers = {})
        : m_whileOpen(std::move(whileOpen))
        , m_goesAhead(goesAhead)
        , m_answers(std::move(answers))
    {
        qApp->installEventFilter(this);
    }
    int asked() const { return m_asked; }
    // The texts of the questions asked, in order: an alert's message and informative text, a prompt's
    // label and the text its field held.
    const QStringList &questions() const { return m_questions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *question = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !question
            || (!qobject_cast<QInputDialog *>(question) && !qobject_cast<QMessageBox *>(question)))
            return false;
        const bool first = m_asked++ == 0;
        if (auto *box = qobject_cast<QMessageBox *>(question))
            m_questions.append(box->text() + u'\n' + box->informativeText());
        if (auto *prompt = qobject_cast<QInputDialog *>(question))
            m_questions.append(prompt->labelText() + u'\n' + prompt->textValue());
        QMetaObject::invokeMethod(
            this,
            [this, first, question = QPointer(question)] {
                if (first && question)
                    m_whileOpen(*question);
                if (question && m_goesAhead)
                    answer(*question);
                else if (question)
                    question->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void answer(QDialog &question)
    {
        if (auto *prompt = qobject_cast<QInputDialog *>(&question)) {
            const QString typed = m_answers.value(m_prompted++);
            if (!typed.isNull())
                prompt->setTextValue(typed);
            else if (prompt->textValue().isEmpty())
                prompt->setTextValue(marker);
            prompt->accept();
            return;
        }
        auto &box = static_cast<QMessageBox &>(question);
        for (QAbstractButton *button : box.buttons()) {
            const QMessageBox::ButtonRole role = box.buttonRole(button);
            if (role == QMessageBox::AcceptRole || role == QMessageBox::DestructiveRole
                || role == QMessageBox::YesRole) {
                button->click();
                return;
            }
        }
        box.reject();
    }

    std::function<void(QDialog &)> m_whileOpen;
    bool m_goesAhead;
    QStringList m_answers;
    qsizetype m_prompted = 0;
    int m_asked = 0;
    QStringList m_questions;
};

// Opens the menu of the first tool button under `root` whose name (`named`) starts with `button` as a
// click does, in the menu's own event loop, and chooses `entry` there with the keyboard.
void chooseInMenu(QWidget &root, const QString &button, const QString &entry)
{
    const auto calledSo = [&button](const QToolButton &each) {
        return named(each, button) || each.accessibleName().startsWith(button);
    };
    QPointer<QToolButton> opener;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QToolButton *each : root.findChildren<QToolButton *>()) {
                if (!opener && each->menu() && each->isVisible() && each->isEnabled() && calledSo(*each))
                    opener = each;
            }
            return !opener.isNull();
        },
        10'000))
        << "no menu button " << button.toStdString();
    bool chosen = false;
    const NewWindowWatch watch([](QObject *shown) { return qobject_cast<QMenu *>(shown) != nullptr; },
                               [&] {
                                   auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                                   ASSERT_NE(menu, nullptr);
                                   chosen = KeldoraTest::chooseEntry(*menu, entry);
                                   if (!chosen)
                                       menu->close();
                               });
    opener->showMenu();
    EXPECT_TRUE(chosen) << "no entry " << entry.toStdString();
}

// Unfolds the WhatsApp pane's self-hosted set-up, folded at first where the hosted connection is offered.
void unfoldTheSelfHostedSetup(QWidget &root)
{
    for (QToolButton *fold : root.findChildren<QToolButton *>()) {
        if (fold->isVisible() && fold->isCheckable() && !fold->isChecked() && fold->text().contains(u"WAHA"))
            fold->click();
    }
}

// Asks for a new inbound link in the WhatsApp pane, whose row is part of the self-hosted set-up.
void renewTheWebhookLink(QWidget &root)
{
    unfoldTheSelfHostedSetup(root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Webhook-Link neu erzeugen")); }, 10'000));
}

// A desktop on which no program opens an address, for the life of the object.
class DesktopThatOpensNothing {
public:
    DesktopThatOpensNothing()
    {
        UI::Desktop::install([](const QUrl &) { return false; });
    }
    ~DesktopThatOpensNothing() { UI::Desktop::install({}); }
    DesktopThatOpensNothing(const DesktopThatOpensNothing &) = delete;
    DesktopThatOpensNothing &operator=(const DesktopThatOpensNothing &) = delete;
};

// Where a download is saved, for the life of the object: a folder of its own, under the name the
// program proposes. The saved files that hold a PDF, by name.
class ChosenSaveFolder {
public:
    ChosenSaveFolder()
    {
        AccountingExport::installChooser(
            [this](const QString &proposed) { return std::optional(m_folder.filePath(proposed)); });
    }
    ~ChosenSaveFolder() { AccountingExport::installChooser({}); }
    ChosenSaveFolder(const ChosenSaveFolder &) = delete;
    ChosenSaveFolder &operator=(const ChosenSaveFolder &) = delete;

    QStringList pdfs() const
    {
        QStringList names;
        for (const QFileInfo &file : QDir(m_folder.path()).entryInfoList(QDir::Files)) {
            QFile saved(file.filePath());
            if (saved.open(QIODevice::ReadOnly) && saved.read(5) == "%PDF-")
                names.append(file.fileName());
        }
        return names;
    }

private:
    QTemporaryDir m_folder;
};

// The attachments saved into the user's downloads folder while the object lives (those whose names
// begin with one of `names`), removed with it.
class SavedDownloads {
public:
    explicit SavedDownloads(QStringList names)
        : m_names(std::move(names))
        , m_before(saved())
    {
    }
    ~SavedDownloads()
    {
        for (const QString &path : saved()) {
            if (!m_before.contains(path))
                QFile::remove(path);
        }
    }
    SavedDownloads(const SavedDownloads &) = delete;
    SavedDownloads &operator=(const SavedDownloads &) = delete;

    static QString folder() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

private:
    QStringList saved() const
    {
        QStringList paths;
        for (const QFileInfo &file : QDir(folder()).entryInfoList(QDir::Files)) {
            if (std::any_of(m_names.cbegin(), m_names.cend(),
                            [&](const QString &name) { return file.fileName().startsWith(name); }))
                paths.append(file.absoluteFilePath());
        }
        return paths;
    }

    QStringList m_names;
    QStringList m_before;
};

// The program's desktop service for the life of the object, reached over a connection of its own
// (from peer to peer, so that no bus is needed) as a desktop's assistant calls it, without waiting
// for the answer.
class DesktopAssistant {
public:
    explicit DesktopAssistant(AppModel &model)
        : m_service(
            model, [] {}, [](const QUrl &) {})
    {
        QObject::connect(&m_server, &QDBusServer::newConnection, &m_server, [this](const QDBusConnection &connection) {
            m_published = m_service.publish(connection, false);
        });
        m_client = QDBusConnection::connectToPeer(m_server.address(), clientName);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_published; }, 10'000)) << "the desktop service was not published";
    }
    ~DesktopAssistant() { QDBusConnection::disconnectFromPeer(clientName); }
    DesktopAssistant(const DesktopAssistant &) = delete;
    DesktopAssistant &operator=(const DesktopAssistant &) = delete;

    // Calls `method` of the object at `path`, whose interface is named as its path is.
    void call(const QString &path, const QString &method, const QVariantList &arguments)
    {
        const QString interface = path.mid(1).replace(u'/', u'.');
        QDBusMessage message = QDBusMessage::createMethodCall(QString(), path, interface, method);
        message.setArguments(arguments);
        m_client->asyncCall(message, 60'000);
    }

private:
    static inline const QString clientName = QStringLiteral("question-table-assistant");
    Desktop::DesktopService m_service;
    QDBusServer m_server;
    bool m_published = false;
    std::optional<QDBusConnection> m_client;
};

} // namespace

class InPlaceWalk : public SheetWalk {
protected:
    explicit InPlaceWalk(const QString &account = KeldoraTest::StandInServer::demoAdmin)
        : SheetWalk(account)
    {
    }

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
            QWidget *now = place.pane ? view.settingsWindow() : view.detail();
            ASSERT_NE(now, nullptr) << "the settings closed after " << reload.after;
            QStringList shown;
            for (const QWidget *field : textFields(*now))
                shown.append(textOf(field));
            for (const auto &[field, text] : texts) {
                EXPECT_TRUE(
                    std::any_of(shown.cbegin(), shown.cend(), [&](const QString &each) { return each.contains(text); }))
                    << field << " lost its text after " << reload.after;
            }
            const QList<QDateTimeEdit *> dayFieldsNow = dayFields(*now);
            for (const auto &[field, day] : days) {
                EXPECT_TRUE(std::any_of(dayFieldsNow.cbegin(), dayFieldsNow.cend(),
                                        [&](const QDateTimeEdit *each) { return each->date() == day; }))
                    << field << " lost its day after " << reload.after;
            }
        }
    }

    // Types on through a reload as a person does who does not wait for it: into each field of the screen
    // at `place` (after `prepare`) the first part of a text, then the program reloads, then the rest
    // goes to where the focus is. Each field holds every key typed into it, and keeps the focus.
    // Returns how many fields it typed into.
    int typeOnThroughAReload(const QString &name, const Place &place,
                             const std::function<void(QWidget &root)> &prepare = {})
    {
        SCOPED_TRACE(name.toStdString());
        QWidget *root = go(place);
        EXPECT_NE(root, nullptr);
        if (!root)
            return 0;
        if (prepare)
            prepare(*root);
        settle();
        openTheEditorsInPlace(*root);
        const Reload reload = usualReloads().first();
        for (int index = 0;; ++index) {
            QWidget *now = place.pane ? view.settingsWindow() : view.detail();
            EXPECT_NE(now, nullptr) << "the settings closed after " << reload.after;
            if (!now)
                return index;
            const QList<QWidget *> fields = textFields(*now);
            if (index >= fields.size())
                return index;
            QWidget *field = fields.at(index);
            const std::string described = ::described(*field);
            // Letters and digits only: a key that reached a button instead would press nothing.
            const QString first = marker + QStringLiteral("abc%1").arg(index);
            const QString rest = QStringLiteral("xyz0123456789");
            field->setFocus();
            QTest::keyClicks(field, first);
            reload.run();
            settle();
            QWidget *focused = QApplication::focusWidget();
            EXPECT_NE(focused, nullptr) << described << ": no focus after " << reload.after;
            if (!focused)
                return index;
            QTest::keyClicks(focused, rest);
            EXPECT_TRUE(textOf(focused).contains(first + rest))
                << described << " lost the focus or keys after " << reload.after << ": the focus is on "
                << focused->metaObject()->className() << " „" << textOf(focused).toStdString() << "“";
        }
    }

    // Runs `walk` on every tab of the record page at `place`, with the tab's name and what shows it;
    // the sum of what each run gives back.
    using TabWalk = std::function<int(const QString &tab, const std::function<void(QWidget &page)> &show)>;
    int onEveryTab(const QString &name, const Place &place, const TabWalk &walk)
    {
        QWidget *root = go(place);
        UI::TabRow *tabs = nullptr;
        if (!root || !QTest::qWaitFor([&] { return (tabs = root->findChild<UI::TabRow *>()) != nullptr; }, 10'000)) {
            ADD_FAILURE() << name.toStdString() << " shows no tabs";
            return 0;
        }
        const int count = tabs->count();
        int sum = 0;
        for (int index = 0; index < count; ++index) {
            sum += walk(name + QStringLiteral(", Reiter ") + QString::number(index + 1), [index](QWidget &page) {
                if (auto *row = page.findChild<UI::TabRow *>())
                    row->tabButton(index)->click();
            });
        }
        return sum;
    }

    void typeAndReloadOnEveryTab(const QString &name, const Place &place)
    {
        onEveryTab(name, place, [&](const QString &tab, const auto &show) {
            typeAndReload(tab, place, show);
            return 0;
        });
    }

    int typeOnThroughAReloadOnEveryTab(const QString &name, const Place &place)
    {
        return onEveryTab(name, place,
                          [&](const QString &tab, const auto &show) { return typeOnThroughAReload(tab, place, show); });
    }

    // Runs `ask` at `place`, which asks a question that waits in an event loop of its own: while it is
    // open, the program reloads in the usual ways and the question must stay open; then it is answered
    // as by a person who goes ahead, and so is every question after it.
    void answerAfterTheReloads(const QString &name, const Place &place, const std::function<void(QWidget &root)> &ask)
    {
        SCOPED_TRACE(name.toStdString());
        QWidget *root = go(place);
        ASSERT_NE(root, nullptr);
        Answerer answerer([this](QDialog &question) {
            const QPointer<QDialog> open(&question);
            for (const Reload &reload : usualReloads()) {
                const int sent = model.parts().network().sentInAll();
                reload.run();
                settle();
                EXPECT_GT(model.parts().network().sentInAll(), sent) << "nothing loaded again after " << reload.after;
                EXPECT_TRUE(open && open->isVisible()) << "the question closed after " << reload.after;
            }
        });
        ask(*root);
        EXPECT_TRUE(QTest::qWaitFor([&answerer] { return answerer.asked() > 0; }, 10'000)) << "nothing asked";
        settle();
    }

    // The records a question may be about, by id, each with how its question names it.
    using Named = QList<std::pair<qint64, QString>>;
    // What the answer does to the records: removes the one the question names, adds one (showing an
    // answer where one is typed), gives the one whose name the prompt held the first answer as its
    // name, or makes the one record anew exactly once (its id counts how often it was made anew, its
    // name is then another); a question cancelled keeps them all.
    enum class Effect { removes, adds, renames, renews, keeps };
    struct Question {
        QString name;
        Place place;
        QString tab; // the tab of a project's page to show first
        std::function<void(QWidget &root)> ask; // as a person does
        std::function<Named()> records; // as the server has them now
        Effect effect = Effect::removes;
        std::function<void()> prepare = {}; // what the case needs the server to hold first
        QStringList answers = {marker}; // into the prompts in turn, see `Answerer`
        // The answers where only `prepare` learns them (a code the server issued), in place of `answers`.
        std::function<QStringList()> answersOnceReady = {};
    };

    // What a question's answerer does while the question is open: the program reloads in the usual
    // ways and `replace` puts other content in the screen's place; the question stays open.
    std::function<void(QDialog &question)> reloadAndReplace(const std::function<void()> &replace)
    {
        return [this, replace](QDialog &question) {
            const QPointer<QDialog> open(&question);
            for (const Reload &reload : usualReloads()) {
                reload.run();
                settle();
            }
            replace();
            settle();
            EXPECT_TRUE(open && open->isVisible()) << "the question closed with its screen";
        };
    }

    // Shows the tab `tab` of the project's page under `root`, where one is given.
    void showTab(QWidget &root, const QString &tab)
    {
        if (tab.isEmpty())
            return;
        auto *page = root.findChild<ProjectDetailView *>();
        ASSERT_NE(page, nullptr);
        page->setTab(tab);
        settle();
    }

    // Asks `question` at its place. While it is open the program reloads in the usual ways and
    // `replace` puts other content in the screen's place; answered then, the question has its effect
    // on exactly the record it named.
    void askOverReplacedContent(const Question &each, const std::function<void()> &replace)
    {
        SCOPED_TRACE(each.name.toStdString());
        if (each.prepare)
            each.prepare();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList answers = each.answersOnceReady ? each.answersOnceReady() : each.answers;
        const Named before = each.records();
        ASSERT_TRUE(each.effect == Effect::adds || !before.isEmpty()) << "the demo has no such record";
        QWidget *root = go(each.place);
        ASSERT_NE(root, nullptr);
        showTab(*root, each.tab);
        ASSERT_FALSE(HasFatalFailure());
        Answerer answerer(reloadAndReplace(replace), each.effect != Effect::keeps, answers);
        each.ask(each.place.pane ? *view.settingsWindow() : *view.detail());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitFor([&answerer] { return answerer.asked() > 0; }, 10'000)) << "nothing asked";
        settle();
        Named now;
        const auto changedWithin = [&](const std::function<bool()> &changed) {
            return QTest::qWaitFor(
                [&] {
                    now = each.records();
                    return changed();
                },
                10'000);
        };
        const QString typed = answers.value(0);
        switch (each.effect) {
        case Effect::keeps:
            EXPECT_TRUE(QTest::qWaitFor([&] { return model.parts().network().idle(); }, 10'000));
            EXPECT_EQ(each.records(), before) << "a question cancelled acted all the same";
            return;
        case Effect::adds:
            EXPECT_TRUE(changedWithin([&] { return now.size() > before.size(); })) << "nothing was added";
            EXPECT_EQ(now.size(), before.size() + 1);
            EXPECT_TRUE(
                std::all_of(answers.cbegin(), answers.cend(), [](const QString &answer) { return answer.isNull(); })
                || std::any_of(now.cbegin(), now.cend(),
                               [&](const auto &record) {
                                   return std::any_of(answers.cbegin(), answers.cend(), [&](const QString &answer) {
                                       return !answer.isNull() && record.second.contains(answer);
                                   });
                               }))
                << "nothing under what was typed was added";
            return;
        case Effect::renews:
            ASSERT_EQ(before.size(), 1);
            EXPECT_TRUE(changedWithin([&] { return now != before; })) << "nothing was made anew";
            settle();
            now = each.records();
            ASSERT_EQ(now.size(), 1);
            EXPECT_EQ(now.first().first, before.first().first + 1) << "not made anew exactly once";
            EXPECT_NE(now.first().second, before.first().second) << "the old one holds";
            return;
        case Effect::removes:
        case Effect::renames: break;
        }
        ASSERT_FALSE(answerer.questions().isEmpty());
        const auto named = std::find_if(before.cbegin(), before.cend(), [&](const auto &record) {
            return answerer.questions().first().contains(record.second);
        });
        ASSERT_NE(named, before.cend()) << "the question names no record: "
                                        << answerer.questions().first().toStdString();
        if (each.effect == Effect::renames) {
            Named renamed = before;
            renamed[named - before.cbegin()].second = typed;
            EXPECT_TRUE(changedWithin([&] { return now != before; })) << "nothing was renamed";
            EXPECT_EQ(now, renamed) << "another record than " << named->second.toStdString() << " was renamed";
            return;
        }
        EXPECT_TRUE(changedWithin([&] { return now.size() < before.size(); })) << "nothing was deleted";
        EXPECT_EQ(now.size(), before.size() - 1);
        EXPECT_FALSE(
            std::any_of(now.cbegin(), now.cend(), [&](const auto &record) { return record.first == named->first; }))
            << "another record than " << named->second.toStdString() << " was deleted";
    }
};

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

// The questions about one record, each asked in its dialog over a screen that a desktop call may
// replace: a project's appointment, contract, file and questionnaire, the forms hub's forms and
// questionnaires, a workflow, a dashboard, a mail, a bill's payment, a template in its editor, and in
// the settings a custom field, a booking type, a category, a stage, a product, a service package, a
// mailbox, a team member, a calendar feed and a linked account; and the prompts for a new dashboard's
// name and for a dashboard's new name (filled in with the old), for a mail's forwarding, a deposit, a
// bill's payment, a calendar feed, a team member's invitation, a linked account, a new password and a
// new login e-mail. Also the questions of the settings' connections (the WhatsApp number, the stored
// WAHA key, the inbound link made anew, a calendar and a meeting service connected in the browser), of
// the account (its name, the studio's, a signed-in device, turning the second factor off with a backup
// code), of a desktop's assistant (deleting an appointment or a task, replying to a mail), of what the
// desktop opens nowhere (a contact's link, its telephone number and its address on the map, a
// project's file and its folder, an attachment saved from a project's history or from the mailbox, the
// calendar subscription, a bill's PDF), and the deletion of a project and of a contact from their
// pages. While the question is open the program reloads, and a desktop call opens another project in
// the screen's place; answered then, the question deletes the record it named, and only that, renames
// it, adds the one typed (what the desktop opens nowhere: copies exactly that, or saves it where the
// user chose), or makes the one it is about anew exactly once (the inbound link), and the project the
// desktop opened stays open; cancelled, it leaves every record as it was. None ends in an alert.
TEST_F(InPlaceWalk, AQuestionOutlastsItsScreenAndActsOnTheRecordItNames)
{
    UI::Alerts::installConfirm({});
    UI::Prompts::install({});
    using ProjectResult = KeldoraTest::ProjectResult;
    const auto quoted = [](const QString &kind, const QString &name) {
        return kind + QStringLiteral(" „") + name + u'“';
    };
    const QList<std::pair<qint64, ProjectResult>> pages = KeldoraTest::allPages(*model);
    ASSERT_GE(pages.size(), 2);
    using Case = Question;
    const auto pressing = [](const QString &control) {
        return [control](QWidget &root) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 10'000)) << control.toStdString();
        };
    };
    // A case on the tab `tab` of the first project whose page has records that `of` lists.
    const auto onProjectPage = [&](const QString &tab, const QString &control,
                                   std::function<Named(const ProjectResult &)> of) {
        const auto holder =
            std::find_if(pages.cbegin(), pages.cend(), [&](const auto &page) { return !of(page.second).isEmpty(); });
        const qint64 project = holder == pages.cend() ? 0 : holder->first;
        return Case{QStringLiteral("Projekt, ") + tab,
                    {SidebarItem::projects, Route::project(project)},
                    tab,
                    pressing(control),
                    [this, project, of] {
                        if (project == 0)
                            return Named();
                        auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = project}});
                        return of(KeldoraTest::await(std::move(reading)).ok().body.json().result);
                    }};
    };
    const auto settingsNow = [this] {
        return KeldoraTest::await(model->api().settingsGet(Operations::SettingsGet::Input{})).ok().body.json().result;
    };
    const auto dashboards = [this, quoted] {
        const auto state = KeldoraTest::await(model->api().dashboardsState(Operations::DashboardsState::Input{}))
                               .ok()
                               .body.json()
                               .result;
        Named named;
        for (const auto &dashboard : state.dashboards)
            named.append({dashboard.id, quoted(QStringLiteral("Übersicht"), dashboard.name)});
        return named;
    };
    // A dashboard of its own called `name`, made the shown one, whose menu asks about it.
    const auto showNewDashboard = [this](const QString &name) {
        Operations::DashboardsCreate::Input creating;
        creating.body.payload = {.name = name};
        const qint64 id =
            KeldoraTest::await(model->api().dashboardsCreate(std::move(creating))).ok().body.json().result.id;
        Operations::DashboardsSetActive::Input input;
        input.body.payload = {.dashboardId = id};
        KeldoraTest::await(model->api().dashboardsSetActive(std::move(input))).ok();
    };
    // The Delete key on the second mail of the mailbox's list.
    const auto deleteKeyOnAMail = [](QWidget &root) {
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 1; }, 10'000));
        list->setCurrentIndex(list->model()->index(1, 0));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
    };
    using Box = Operations::MessagesList::InputBody::JsonPayload::BoxPayload;
    const auto listed = [this](Box box) {
        auto listing = model->api().messagesList(Operations::MessagesList::Input::Body{{.box = box, .limit = 200}});
        return KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
    };
    const auto inbox = [listed] {
        Named named;
        for (const auto &message : listed(Box::inbox)) {
            const InboxMessage shown{
                .channel = message.channel, .subject = message.subject, .preview = message.preview};
            named.append({message.id, u'„' + shown.title() + u'“'});
        }
        return named;
    };
    // The case with its question cancelled.
    const auto cancelled = [](Case asked) {
        asked.name += QStringLiteral(", abgebrochen");
        asked.effect = Effect::keeps;
        return asked;
    };
    const auto appointments =
        onProjectPage(QStringLiteral("termine"), QStringLiteral("Löschen"), [&](const ProjectResult &page) {
            Named named;
            for (const auto &appointment : page.project.appointments)
                named.append({appointment.id, quoted(QStringLiteral("Termin"), appointment.title)});
            return named;
        });
    // "Weiterleiten …" in the row menu of an e-mail below the top of the mailbox's list, to `address`;
    // the mails forwarded there as „WG: …“ of that mail.
    const QString address = QStringLiteral("weiter@example.org");
    const auto forwarded = std::make_shared<QString>();
    const auto forwardAMailBelowTheTop = [listed, forwarded](QWidget &root) {
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 1; }, 10'000));
        const auto messages = listed(Box::inbox);
        QModelIndex second;
        for (int row = 1; row < list->model()->rowCount() && !second.isValid(); ++row) {
            const qint64 id = list->model()->index(row, 0).data(MessageListModel::idRole).toLongLong();
            const auto mail = std::find_if(messages.cbegin(), messages.cend(), [id](const auto &each) {
                return each.id == id && each.channel == u"email";
            });
            if (mail != messages.cend()) {
                second = list->model()->index(row, 0);
                *forwarded = MailboxModel::forwardSubject(mail->subject);
            }
        }
        ASSERT_TRUE(second.isValid()) << "no e-mail below the top";
        list->scrollTo(second);
        const QPoint at = list->visualRect(second).center();
        QContextMenuEvent opening(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &opening);
        QMenu *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 10'000));
        EXPECT_TRUE(KeldoraTest::chooseEntry(*menu, QStringLiteral("Weiterleiten …")));
    };
    const auto forwardedThere = [listed, address, forwarded] {
        Named named;
        for (const auto &message : listed(Box::sent)) {
            if (message.toEmail == address && message.subject == *forwarded)
                named.append({message.id, address});
        }
        return named;
    };
    const auto dashboardNames = [this] {
        const auto state = KeldoraTest::await(model->api().dashboardsState(Operations::DashboardsState::Input{}))
                               .ok()
                               .body.json()
                               .result;
        Named named;
        for (const auto &dashboard : state.dashboards)
            named.append({dashboard.id, dashboard.name});
        return named;
    };
    // A bill that takes payments, with two of its own (each named by its amount), and an offer that
    // takes a deposit.
    const OverviewResult documents = overview();
    const auto offering = [](InvoiceRules::Action action) {
        return [action](const auto &document) {
            const auto entries = InvoiceRules::actionsMenu(document);
            return std::any_of(entries.cbegin(), entries.cend(),
                               [action](const auto &entry) { return entry.action == action; });
        };
    };
    const auto payable =
        std::find_if(documents.bills.cbegin(), documents.bills.cend(), offering(InvoiceRules::Action::recordPayment));
    const auto depositable =
        std::find_if(documents.offers.cbegin(), documents.offers.cend(), offering(InvoiceRules::Action::deposit));
    ASSERT_NE(payable, documents.bills.cend());
    ASSERT_NE(depositable, documents.offers.cend());
    const auto payTwice = [this, bill = payable->id] {
        for (const qint64 cents : {1100, 2200})
            KeldoraTest::await(model->api().invoicesRecordPayment(
                                   Operations::InvoicesRecordPayment::Input::Body{{.id = bill, .amountCents = cents}}))
                .ok();
    };
    const auto payments = [this, bill = payable->id] {
        const auto document =
            KeldoraTest::await(model->api().invoicesGet(Operations::InvoicesGet::Input::Body{{.id = bill}}))
                .ok()
                .body.json()
                .result;
        Named named;
        for (const auto &payment : document.payments)
            named.append({payment.id, UI::Format::price(payment.amountCents)});
        return named;
    };
    const auto recordAPayment = [](QWidget &root) {
        chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Zahlung erfassen …"));
    };
    const QString paid = QStringLiteral("12,34");
    const auto bills = [this] {
        Named named;
        for (const auto &bill : overview().bills)
            named.append({bill.id, bill.number});
        return named;
    };
    // A final bill besides the one paid above, which takes a cancellation; the final bills not cancelled.
    const auto cancellable = std::find_if(documents.bills.cbegin(), documents.bills.cend(), [&](const auto &bill) {
        return bill.id != payable->id && offering(InvoiceRules::Action::storno)(bill);
    });
    ASSERT_NE(cancellable, documents.bills.cend());
    // An offer besides the one that took a deposit, which can still be deleted; the offers by number.
    const auto deletable = std::find_if(documents.offers.cbegin(), documents.offers.cend(), [&](const auto &offer) {
        return offer.id != depositable->id && !offer.number.isEmpty() && offering(InvoiceRules::Action::remove)(offer);
    });
    ASSERT_NE(deletable, documents.offers.cend());
    const auto offers = [this] {
        Named named;
        for (const auto &offer : overview().offers)
            named.append({offer.id, offer.number.isEmpty() ? QStringLiteral("(Entwurf)") : offer.number});
        return named;
    };
    // Two offers besides those above that a customer has not yet accepted, one without a plan and one with
    // a plan to start; the offers not accepted.
    const auto acceptable = [&](bool withPlan) {
        return std::find_if(documents.offers.cbegin(), documents.offers.cend(), [&, withPlan](const auto &offer) {
            return offer.id != depositable->id && offer.id != deletable->id && !InvoiceRules::isAccepted(offer)
                && offering(withPlan ? InvoiceRules::Action::startPlan : InvoiceRules::Action::markAccepted)(offer);
        });
    };
    const auto withoutPlan = acceptable(false);
    const auto withPlan = acceptable(true);
    ASSERT_NE(withoutPlan, documents.offers.cend());
    ASSERT_NE(withPlan, documents.offers.cend());
    const auto offersNotAccepted = [this] {
        Named named;
        for (const auto &offer : overview().offers) {
            if (!InvoiceRules::isAccepted(offer))
                named.append({offer.id, offer.number.isEmpty() ? QStringLiteral("(Entwurf)") : offer.number});
        }
        return named;
    };
    const auto billsInForce = [this] {
        Named named;
        for (const auto &bill : overview().bills) {
            if (!bill.number.isEmpty() && KeldoraAPI::rawValue(bill.kind) != u"storno"
                && KeldoraAPI::rawValue(bill.status) != u"storniert")
                named.append({bill.id, bill.number});
        }
        return named;
    };
    // A category and a stage of their own, which no project carries; the menus of their rows.
    const QString ownCategory = QStringLiteral("Sommerfest");
    const QString ownStage = QStringLiteral("Nachbereitung");
    const auto addOwnCategory = [this, ownCategory] {
        Operations::CategoriesCreate::Input input;
        input.body.payload = {ownCategory, QStringLiteral("#336699")};
        KeldoraTest::await(model->api().categoriesCreate(std::move(input))).ok();
    };
    const auto addOwnStage = [this, ownStage] {
        Operations::StagesCreate::Input input;
        input.body.payload = {ownStage, QStringLiteral("#336699"),
                              Operations::StagesCreate::InputBody::JsonPayload::KindPayload::offen};
        KeldoraTest::await(model->api().stagesCreate(std::move(input))).ok();
    };
    // The settings' entries that `of` picks (categories or stages), each named as "`kind` „label“".
    const auto labelled = [settingsNow, quoted](const QString &kind, auto of) {
        return [settingsNow, quoted, kind, of] {
            Named named;
            for (const auto &each : of(settingsNow()))
                named.append({each.id, quoted(kind, each.label)});
            return named;
        };
    };
    const auto inMenuOf = [](const QString &label, const QString &entry) {
        return [label, entry](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen für ") + label, entry); };
    };
    const auto feeds = [settingsNow, quoted] {
        Named named;
        for (const auto &feed : settingsNow().calendar.feeds)
            named.append({feed.id, quoted(QStringLiteral("Abo"), feed.name)});
        return named;
    };
    const auto templates = [this, quoted] {
        Named named;
        const auto page = KeldoraTest::await(Templates::loadTemplates(Templates::TemplateServer::of(*model)));
        for (const auto &each : page.templates)
            named.append({each.id.value_or(0), quoted(QStringLiteral("Vorlage"), each.name)});
        return named;
    };
    // "Löschen" in the editor sheet of the first template card.
    const auto deleteInTheEditor = [](QWidget &root) {
        ASSERT_TRUE(trigger(root, QStringLiteral("Kachelansicht")));
        clickFirst<Templates::TemplateCard>(root);
        QPushButton *remove = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QDialog *sheet : shownDialogs()) {
                    for (QPushButton *each : sheet->findChildren<QPushButton *>()) {
                        if (each->isVisible() && each->toolTip().contains(QStringLiteral("Vorlage löschen")))
                            remove = each;
                    }
                }
                return remove != nullptr;
            },
            10'000))
            << "no editor with „Löschen“";
        remove->click();
    };
    // Two mailboxes of their own, the second asked about.
    const auto addTwoMailboxes = [this] {
        for (const QString &label : {QStringLiteral("Büro"), QStringLiteral("Atelier")}) {
            Operations::EmailAccountsSave::Input input;
            input.body.payload.label = label;
            input.body.payload.smtpHost = QStringLiteral("smtp.example.org");
            input.body.payload.smtpUser = label.toLower() + QStringLiteral("@example.org");
            KeldoraTest::await(model->api().emailAccountsSave(std::move(input))).ok();
        }
    };
    const auto mailboxes = [settingsNow] {
        Named named;
        for (const auto &mailbox : settingsNow().emailAccounts)
            named.append({mailbox.id, mailbox.label.value_or(QString())});
        return named;
    };
    const QString invited = QStringLiteral("neu.im.team@example.org");
    // The demo's admin signing in afresh with `email` and `password`, where that succeeds.
    const auto signsIn = [this](const QString &email, const QString &password) {
        return [this, email, password] {
            try {
                KeldoraTest::signedInClient(model.parts(), model.server(), email, password);
                return Named{{0, email + u' ' + password}};
            } catch (...) {
                return Named();
            }
        };
    };
    const QString password = KeldoraTest::StandInServer::demoPassword;
    const QString newPassword = QStringLiteral("Neues-Passwort-2031");
    const QString newEmail = QStringLiteral("neue.adresse@example.org");
    // The accounts linked, by their e-mail or as the question to unlink one names them.
    const auto linked = [this](bool asAsked) {
        return [this, asAsked] {
            const auto me =
                KeldoraTest::await(model->api().accountMe(Operations::AccountMe::Input{})).ok().body.json().result;
            Named named;
            for (const auto &account : me.linkedAccounts)
                named.append(
                    {account.userId, asAsked ? QStringLiteral("Verknüpfung mit ") + account.workspace : account.email});
            return named;
        };
    };
    // The WhatsApp number linked through the hosted connection, and the key of the self-hosted set-up.
    const auto whatsAppLinked = [this] {
        const auto state =
            KeldoraTest::await(model->api().whatsappState(Operations::WhatsappState::Input{})).ok().body.json().result;
        return state.status == u"WORKING" ? Named{{1, QStringLiteral("WhatsApp")}} : Named();
    };
    // The workspace's inbound link, under how often the program asked for a new one.
    const auto inboundLink = [this, settingsNow] {
        return Named{{model.parts().network().sent(QStringLiteral("whatsapp.regenerateToken")),
                      settingsNow().whatsapp.inboundWebhookUrl.value_or(QString())}};
    };
    const auto wahaKeyStored = [settingsNow] {
        return settingsNow().whatsapp.hasWahaApiKey ? Named{{1, QStringLiteral("WAHA-API-Key")}} : Named();
    };
    const auto saveWithTheKeyFieldEmpty = [](QWidget &root) {
        unfoldTheSelfHostedSetup(root);
        ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Speichern")); }, 10'000));
    };
    // The services connected in the browser among those `of` gives with whether each is, as their
    // rows name them: the calendars, and the meeting services of the booking pane.
    using Connections = QList<std::pair<bool, QString>>;
    const auto connectedIn = [settingsNow](std::function<Connections(const Components::Schemas::Settings &)> of) {
        return [settingsNow, of] {
            Named named;
            const Connections services = of(settingsNow());
            for (qsizetype index = 0; index < services.size(); ++index) {
                if (services.at(index).first)
                    named.append({index + 1, services.at(index).second});
            }
            return named;
        };
    };
    const auto connectedCalendars = connectedIn([](const auto &settings) {
        return Connections{{settings.calendar.googleConnected, QStringLiteral("Google Kalender")},
                           {settings.calendar.outlookConnected, QStringLiteral("Outlook / Microsoft 365")}};
    });
    const auto connectedMeetings = connectedIn([](const auto &settings) {
        return Connections{{settings.scheduling.googleMeetConnected, QStringLiteral("Google Meet")},
                           {settings.scheduling.teamsConnected, QStringLiteral("Microsoft Teams")}};
    });
    // The second factor of the demo's admin, switched on through the server as in the security pane,
    // with the backup codes it answered.
    const auto backupCodes = std::make_shared<QStringList>();
    const auto accountNow = [this] {
        return KeldoraTest::await(model->api().accountMe(Operations::AccountMe::Input{})).ok().body.json().result;
    };
    const auto secondFactorOn = [accountNow] {
        const auto me = accountNow();
        return me.user.mfaEnabled ? Named{{me.user.id, QStringLiteral("Backup-Code")}} : Named();
    };
    const auto switchOnTheSecondFactor = [this, backupCodes, secondFactorOn] {
        if (!secondFactorOn().isEmpty())
            return;
        const auto setup =
            KeldoraTest::await(model->api().mfaStart(Operations::MfaStart::Input{})).ok().body.json().result;
        Operations::MfaConfirm::Input input;
        input.body.payload.code = KeldoraTest::authenticatorCode(setup.secret, model.server().appCodeTime());
        *backupCodes =
            KeldoraTest::await(model->api().mfaConfirm(std::move(input))).ok().body.json().result.backupCodes;
    };
    const auto aBackupCode = [backupCodes] { return QStringList{backupCodes->value(0)}; };
    // Google Meet connected as the browser's return does, in the stand-in's settings.
    const auto connectGoogleMeet = [this, accountNow] {
        KeldoraServer::Database database(model.server().databasePath());
        KeldoraServer::changeSettings(database, accountNow().tenant.id,
                                      [](auto &settings) { settings.scheduling.googleMeetConnected = true; });
        model->reloadEverything();
    };
    // The account's name and the studio's, each changed in place through the n-th link "Ändern …" of the
    // account pane (the login e-mail's tells by its tip what it changes).
    const auto ownName = [accountNow] {
        const auto me = accountNow();
        return Named{{me.user.id, me.user.name}};
    };
    const auto studioName = [accountNow] {
        const auto me = accountNow();
        return Named{{me.tenant.id, me.tenant.companyName}};
    };
    const auto changingInPlace = [](qsizetype n) {
        return [n](QWidget &root) {
            QList<QAbstractButton *> links;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    links.clear();
                    for (QAbstractButton *each : root.findChildren<QAbstractButton *>()) {
                        if (each->isVisible() && each->text() == u"Ändern …" && each->toolTip().isEmpty())
                            links.append(each);
                    }
                    return links.size() > n;
                },
                10'000))
                << "no link „Ändern …“ number " << n + 1;
            links.at(n)->click();
        };
    };
    // The devices signed in as the demo's admin; all but this one can be signed out from the pane.
    const auto devices = [this] {
        const auto listed =
            KeldoraTest::await(model->api().devicesList(Operations::DevicesList::Input{})).ok().body.json().result;
        Named named;
        for (const auto &device : listed)
            named.append({device.id, u'„' + device.name + u'“'});
        return named;
    };
    // What the clipboard holds, in quotation marks, so that an answer can name all of it.
    const auto clipboard = [] {
        const QString text = QGuiApplication::clipboard()->text();
        return text.isEmpty() ? Named() : Named{{0, u'„' + text + u'“'}};
    };
    const auto clearClipboard = [] { QGuiApplication::clipboard()->clear(); };
    const auto wholly = [](const QString &text) { return QStringList{u'„' + text + u'“'}; };
    const DesktopThatOpensNothing noBrowser;
    // Downloads and addresses of the service go to the stand-in.
    const KeldoraTest::ServerSettingScope server(model.server().server());
    const qint64 contact = firstProjectAndContact().second;
    // What the desktop's opener offers in its place where it opens nothing: a project's file (its folder
    // shown, which does not show either: its path copied), an attachment saved from a project's history
    // or from the mailbox (its path copied), a contact's telephone number and address on the map (copied),
    // the calendar subscription (its link copied) and a bill's PDF (saved where the user chose).
    const auto filed =
        std::find_if(pages.cbegin(), pages.cend(), [](const auto &page) { return !page.second.files.isEmpty(); });
    ASSERT_NE(filed, pages.cend());
    const QString openedFiles = QDir::toNativeSeparators(QDir(ProjectPageActions::openedFilesFolder()).absolutePath());
    const auto openAFile = [](QWidget &root) {
        QAbstractButton *open = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget *row : root.findChildren<QWidget *>(QStringLiteral("fileRow"))) {
                    for (QAbstractButton *each : row->findChildren<QAbstractButton *>()) {
                        if (!open && each->isVisible() && named(*each, QStringLiteral("Öffnen")))
                            open = each;
                    }
                }
                return open != nullptr;
            },
            10'000))
            << "no file to open";
        open->click();
    };
    const auto attachmentOf = [](const QList<Components::Schemas::MessageWithAttachments> &messages) {
        for (const auto &message : messages) {
            for (const auto &attachment : message.attachments) {
                if (!attachment.isInline)
                    return std::optional(attachment.name);
            }
        }
        return std::optional<QString>();
    };
    const auto attached = std::find_if(pages.cbegin(), pages.cend(), [&](const auto &page) {
        return attachmentOf(page.second.messages.history).has_value();
    });
    ASSERT_NE(attached, pages.cend());
    const QString historyAttachment = *attachmentOf(attached->second.messages.history);
    const auto saveFromTheHistory = [](QWidget &root) {
        QAbstractButton *save = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (HistoryMessage *message : root.findChildren<HistoryMessage *>()) {
                    if (message->message().attachments.isEmpty())
                        continue;
                    message->setOpen(true);
                    for (QAbstractButton *each : message->findChildren<QAbstractButton *>()) {
                        if (!save && each->isVisible() && each->toolTip() == u"Herunterladen")
                            save = each;
                    }
                }
                return save != nullptr;
            },
            10'000))
            << "no attachment in the history";
        save->click();
    };
    const auto withAttachment = [listed] {
        const auto messages = listed(Box::inbox);
        const auto found = std::find_if(messages.cbegin(), messages.cend(),
                                        [](const auto &message) { return message.hasAttachments; });
        return found == messages.cend() ? qint64(0) : found->id;
    };
    const qint64 mailWithAttachment = withAttachment();
    ASSERT_GT(mailWithAttachment, 0);
    const auto mailAttachment =
        KeldoraTest::await(model->api().messagesGet(Operations::MessagesGet::Input::Body{{.id = mailWithAttachment}}))
            .ok()
            .body.json()
            .result.attachments.value(0)
            .name;
    const auto saveFromTheMailbox = [mailWithAttachment](QWidget &root) {
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        QModelIndex row;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int each = 0; list->model() && each < list->model()->rowCount() && !row.isValid(); ++each) {
                    if (list->model()->index(each, 0).data(MessageListModel::idRole).toLongLong() == mailWithAttachment)
                        row = list->model()->index(each, 0);
                }
                return row.isValid();
            },
            10'000))
            << "the mail with an attachment is not listed";
        list->setCurrentIndex(row);
        QAbstractButton *save = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QAbstractButton *each : root.findChildren<QAbstractButton *>(QStringLiteral("attachment")))
                    save = each->isVisible() ? each : save;
                return save != nullptr;
            },
            10'000))
            << "the reader shows no attachment";
        save->click();
    };
    // Saved as the attachment's name, or numbered after it where that is taken.
    const auto savedAs = [](const QString &name) {
        return QStringList{
            u'„'
            + QDir::toNativeSeparators(QDir(SavedDownloads::folder()).filePath(QFileInfo(name).completeBaseName()))};
    };
    const SavedDownloads tidied(
        {QFileInfo(historyAttachment).completeBaseName(), QFileInfo(mailAttachment).completeBaseName()});
    const QString phone = QStringLiteral("+49 8821 73 04 12");
    const QString street = QStringLiteral("Am Schlosspark 4, 82467 Garmisch-Partenkirchen");
    const qint64 reachable =
        KeldoraTest::await(model->api().contactsCreate(Operations::ContactsCreate::Input::Body{
                               {.name = QStringLiteral("Gut Lindenhof"), .phone = phone, .address = street}}))
            .ok()
            .body.json()
            .result.id;
    // A click on the contact's address, a link to the map; the label's own handling of the click ends
    // before the page can be replaced.
    const auto clickTheAddress = [](QWidget &root) {
        QLabel *address = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (address = root.findChild<QLabel *>(QStringLiteral("address"))) && address->isVisible(); },
            10'000))
            << "no address";
        const QFontMetrics metrics = address->fontMetrics();
        const QPointer<QLabel> clicked(address);
        QTest::mouseClick(address, Qt::LeftButton, {},
                          QPoint(metrics.averageCharWidth(), address->contentsRect().top() + metrics.height() / 2));
        EXPECT_FALSE(clicked.isNull()) << "the address was deleted while it handled its click";
    };
    const QString calendarLink = settingsNow().calendar.icsUrl.value_or(QString());
    ASSERT_FALSE(calendarLink.isEmpty());
    const ChosenSaveFolder chosenFolder;
    const auto savedPdfs = [&chosenFolder] {
        Named named;
        for (const QString &name : chosenFolder.pdfs())
            named.append({0, u'„' + name + u'“'});
        return named;
    };
    const auto printed = std::find_if(documents.bills.cbegin(), documents.bills.cend(),
                                      [](const auto &bill) { return !bill.number.isEmpty(); });
    ASSERT_NE(printed, documents.bills.cend());
    // A desktop's assistant that asks the program to delete an appointment or a task below the top of
    // its list, or to reply to a mail: the appointments, tasks and replies as the server has them.
    DesktopAssistant assistant(*model);
    const auto ownEvents = [this, quoted] {
        Named named;
        for (const auto &event : KeldoraTest::await(Desktop::AssistantEvents::events(*model, 365, 365))) {
            if (const auto id = event.appointmentId())
                named.append({*id, quoted(QStringLiteral("Termin"), event.title)});
        }
        return named;
    };
    const auto openTasks = [this, quoted] {
        Named named;
        for (const auto &task : KeldoraTest::await(Desktop::AssistantReminders::reminders(*model, false)))
            named.append({task.id, quoted(QStringLiteral("Aufgabe"), task.title)});
        return named;
    };
    const auto askingToDelete = [&assistant](const QString &path, const QString &method,
                                             std::function<QVariant()> second) {
        return [&assistant, path, method, second](QWidget &) {
            const QVariant id = second();
            ASSERT_TRUE(id.isValid()) << "no second record to ask about";
            assistant.call(path, method, {id});
        };
    };
    const auto secondEvent = [this] {
        QStringList ids;
        for (const auto &event : KeldoraTest::await(Desktop::AssistantEvents::events(*model, 365, 365))) {
            if (event.appointmentId())
                ids.append(event.id);
        }
        return ids.size() > 1 ? QVariant(ids.at(1)) : QVariant();
    };
    const auto secondTask = [this] {
        const auto tasks = KeldoraTest::await(Desktop::AssistantReminders::reminders(*model, false));
        return tasks.size() > 1 ? QVariant::fromValue(QList<qlonglong>{tasks.at(1).id}) : QVariant();
    };
    const QString reply = QStringLiteral("Gerne, bis Freitag!");
    const auto mailWithASender = [listed] {
        for (const auto &message : listed(Box::inbox)) {
            if (message.channel == u"email" && message.fromEmail && !message.fromEmail->isEmpty())
                return message;
        }
        return listed(Box::inbox).value(0);
    };
    const auto repliedTo = mailWithASender();
    const auto replies = [listed, reply] {
        Named named;
        for (const auto &message : listed(Box::sent)) {
            if (message.preview.contains(reply))
                named.append({message.id, message.toEmail.value_or(QString()) + u' ' + message.preview});
        }
        return named;
    };
    const auto askingToReply = [&assistant, id = repliedTo.id, reply](QWidget &) {
        assistant.call(Desktop::MailObject::path, QStringLiteral("ReplyToMail"),
                       {id, QVariantMap{{QStringLiteral("body"), reply}}});
    };
    // A project in the middle of the list, and a contact of its own without projects, each deleted from
    // its page.
    const qint64 doomedProject = pages.at(pages.size() / 2).first;
    const auto projectsNow = [this, quoted] {
        const auto listed =
            KeldoraTest::await(model->api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 500}}))
                .ok()
                .body.json()
                .result;
        Named named;
        for (const auto &project : listed.items)
            named.append({project.id, quoted(QStringLiteral("Projekt"), project.title)});
        return named;
    };
    const qint64 doomedContact = KeldoraTest::await(model->api().contactsCreate(Operations::ContactsCreate::Input::Body{
                                                        {.name = QStringLiteral("Gut Eichenhain Probe")}}))
                                     .ok()
                                     .body.json()
                                     .result.id;
    const auto contactsNow = [this] {
        const auto listed =
            KeldoraTest::await(model->api().contactsList(Operations::ContactsList::Input::Body{{.limit = 500}}))
                .ok()
                .body.json()
                .result;
        Named named;
        for (const auto &each : listed.items)
            named.append({each.id, each.name + QStringLiteral(" löschen?")});
        return named;
    };
    const Case cases[] = {
        cancelled(appointments),
        appointments,
        onProjectPage(QStringLiteral("dokumente"), QStringLiteral("Löschen"),
                      [&](const ProjectResult &page) {
                          Named named;
                          for (const auto &document : page.project.documents) {
                              if (DocumentTexts::isOpen(document))
                                  named.append({document.id, quoted(QStringLiteral("Dokument"), document.title)});
                          }
                          return named;
                      }),
        onProjectPage(QStringLiteral("dateien"), QStringLiteral("Datei löschen"),
                      [&](const ProjectResult &page) {
                          Named named;
                          for (const auto &file : page.files)
                              named.append({file.id, quoted(QStringLiteral("Datei"), file.name)});
                          return named;
                      }),
        onProjectPage(QStringLiteral("fragebogen"), QStringLiteral("Löschen"),
                      [&](const ProjectResult &page) {
                          Named named;
                          for (const auto &response : page.project.questionnaireResponses) {
                              if (response.status != u"entwurf")
                                  named.append({response.id, quoted(QStringLiteral("Fragebogen"), response.title)});
                          }
                          return named;
                      }),
        {QStringLiteral("Formulare"),
         {SidebarItem::forms},
         QString(),
         pressing(QStringLiteral("Löschen")),
         [&] {
             const auto hub =
                 KeldoraTest::await(model->api().formsPage(Operations::FormsPage::Input{})).ok().body.json().result;
             Named named;
             for (const auto &form : hub.forms)
                 named.append({form.id, quoted(QStringLiteral("Formular"), form.name)});
             // Another kind of record: ids of the two kinds apart.
             for (const auto &questionnaire : hub.questionnaires)
                 named.append({-questionnaire.id, quoted(QStringLiteral("Fragebogen"), questionnaire.name)});
             return named;
         }},
        {QStringLiteral("Automationen, Workflow löschen"),
         {SidebarItem::automations},
         QString(),
         pressing(QStringLiteral("Löschen")),
         [this, quoted] {
             const auto page = KeldoraTest::await(model->api().workflowsPage(Operations::WorkflowsPage::Input{}))
                                   .ok()
                                   .body.json()
                                   .result;
             Named named;
             for (const auto &workflow : page.workflows)
                 named.append({workflow.id, quoted(QStringLiteral("Workflow"), workflow.name)});
             return named;
         }},
        {QStringLiteral("Dashboard, Neue Übersicht"),
         {SidebarItem::dashboard},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Übersicht"), QStringLiteral("Neue Übersicht …")); },
         dashboards,
         Effect::adds},
        {QStringLiteral("Dashboard, Übersicht löschen"),
         {SidebarItem::dashboard},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Hochzeitssaison"), QStringLiteral("Löschen …")); },
         dashboards,
         Effect::removes,
         [&] { showNewDashboard(QStringLiteral("Hochzeitssaison")); }},
        {QStringLiteral("Postfach, Entf auf einer Nachricht"),
         {SidebarItem::inbox},
         QString(),
         deleteKeyOnAMail,
         inbox},
        cancelled({QStringLiteral("Postfach, Entf auf einer Nachricht"),
                   {SidebarItem::inbox},
                   QString(),
                   deleteKeyOnAMail,
                   inbox}),
        {QStringLiteral("Postfach, Weiterleiten"),
         {SidebarItem::inbox},
         QString(),
         forwardAMailBelowTheTop,
         forwardedThere,
         Effect::adds,
         {},
         {address}},
        {QStringLiteral("Dashboard, Übersicht umbenennen"),
         {SidebarItem::dashboard},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Sommerfeste"), QStringLiteral("Umbenennen …")); },
         dashboardNames,
         Effect::renames,
         [&] { showNewDashboard(QStringLiteral("Sommerfeste")); }},
        {QStringLiteral("Rechnung, Zahlung entfernen"),
         {SidebarItem::invoices, Route::invoice(payable->id)},
         QString(),
         pressing(QStringLiteral("Zahlung entfernen")),
         payments,
         Effect::removes,
         payTwice},
        // Over the payments the row above left on the bill.
        cancelled({QStringLiteral("Rechnung, Zahlung erfassen"),
                   {SidebarItem::invoices, Route::invoice(payable->id)},
                   QString(),
                   recordAPayment,
                   payments}),
        {QStringLiteral("Rechnung, Zahlung erfassen"),
         {SidebarItem::invoices, Route::invoice(payable->id)},
         QString(),
         recordAPayment,
         payments,
         Effect::adds,
         {},
         {paid}},
        {QStringLiteral("Angebot, Anzahlungsrechnung"),
         {SidebarItem::invoices, Route::invoice(depositable->id)},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Anzahlungsrechnung …")); },
         bills,
         Effect::adds,
         {},
         {QString()}},
        {QStringLiteral("Vorlagen, Löschen im Editor"),
         {SidebarItem::templates},
         QString(),
         deleteInTheEditor,
         templates},
        cancelled({QStringLiteral("Angebot löschen"),
                   {SidebarItem::invoices, Route::invoice(deletable->id)},
                   QString(),
                   [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Löschen …")); },
                   offers}),
        {QStringLiteral("Angebot löschen"),
         {SidebarItem::invoices, Route::invoice(deletable->id)},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Löschen …")); },
         offers},
        cancelled({QStringLiteral("Angebot annehmen"),
                   {SidebarItem::invoices, Route::invoice(withoutPlan->id)},
                   QString(),
                   [](QWidget &root) {
                       chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Als angenommen markieren …"));
                   },
                   offersNotAccepted}),
        {QStringLiteral("Angebot annehmen"),
         {SidebarItem::invoices, Route::invoice(withoutPlan->id)},
         QString(),
         [](QWidget &root) {
             chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Als angenommen markieren …"));
         },
         offersNotAccepted},
        cancelled({QStringLiteral("Angebot annehmen, Zahlungsplan starten"),
                   {SidebarItem::invoices, Route::invoice(withPlan->id)},
                   QString(),
                   [](QWidget &root) {
                       chooseInMenu(root, QStringLiteral("Aktionen"),
                                    QStringLiteral("Annehmen & Zahlungsplan starten …"));
                   },
                   offersNotAccepted}),
        {QStringLiteral("Angebot annehmen, Zahlungsplan starten"),
         {SidebarItem::invoices, Route::invoice(withPlan->id)},
         QString(),
         [](QWidget &root) {
             chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Annehmen & Zahlungsplan starten …"));
         },
         offersNotAccepted},
        cancelled(
            {QStringLiteral("Rechnung stornieren"),
             {SidebarItem::invoices, Route::invoice(cancellable->id)},
             QString(),
             [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Stornieren …")); },
             billsInForce}),
        {QStringLiteral("Rechnung stornieren"),
         {SidebarItem::invoices, Route::invoice(cancellable->id)},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Stornieren …")); },
         billsInForce},
        cancelled({QStringLiteral("Assistent, Termin löschen"),
                   {SidebarItem::calendar},
                   QString(),
                   askingToDelete(Desktop::CalendarObject::path, QStringLiteral("DeleteEvent"), secondEvent),
                   ownEvents}),
        {QStringLiteral("Assistent, Termin löschen"),
         {SidebarItem::calendar},
         QString(),
         askingToDelete(Desktop::CalendarObject::path, QStringLiteral("DeleteEvent"), secondEvent),
         ownEvents},
        {QStringLiteral("Assistent, Aufgabe löschen"),
         {SidebarItem::tasks},
         QString(),
         askingToDelete(Desktop::RemindersObject::path, QStringLiteral("DeleteReminders"), secondTask),
         openTasks},
        {QStringLiteral("Assistent, Antwort senden"),
         {SidebarItem::inbox},
         QString(),
         askingToReply,
         replies,
         Effect::adds,
         {},
         {repliedTo.fromEmail.value_or(QString()) + u' ' + reply}},
        cancelled(
            {QStringLiteral("Assistent, Antwort senden"), {SidebarItem::inbox}, QString(), askingToReply, replies}),
        // A link that the desktop opens in no browser, copied instead (cancelled, the clipboard keeps its text).
        {QStringLiteral("Kontakt, Im Browser öffnen"),
         {SidebarItem::contacts, Route::contact(contact)},
         QString(),
         pressing(QStringLiteral("Im Browser öffnen")),
         clipboard,
         Effect::adds,
         clearClipboard,
         {QStringLiteral("kontakte/%1“").arg(contact)}},
        cancelled({QStringLiteral("Kontakt, Im Browser öffnen"),
                   {SidebarItem::contacts, Route::contact(contact)},
                   QString(),
                   pressing(QStringLiteral("Im Browser öffnen")),
                   clipboard,
                   Effect::keeps,
                   [] { QGuiApplication::clipboard()->setText(marker); }}),
        {QStringLiteral("Projekt, Datei öffnen"),
         {SidebarItem::projects, Route::project(filed->first)},
         QStringLiteral("dateien"),
         openAFile,
         clipboard,
         Effect::adds,
         clearClipboard,
         wholly(openedFiles)},
        {QStringLiteral("Projekt, Anhang herunterladen"),
         {SidebarItem::projects, Route::project(attached->first)},
         QStringLiteral("kommunikation"),
         saveFromTheHistory,
         clipboard,
         Effect::adds,
         clearClipboard,
         savedAs(historyAttachment)},
        {QStringLiteral("Postfach, Anhang herunterladen"),
         {SidebarItem::inbox},
         QString(),
         saveFromTheMailbox,
         clipboard,
         Effect::adds,
         clearClipboard,
         savedAs(mailAttachment)},
        {QStringLiteral("Kontakt, Anrufen"),
         {SidebarItem::contacts, Route::contact(reachable)},
         QString(),
         pressing(QStringLiteral("Anrufen")),
         clipboard,
         Effect::adds,
         clearClipboard,
         wholly(QString(phone).remove(u' '))},
        {QStringLiteral("Kontakt, Adresse in Karten"),
         {SidebarItem::contacts, Route::contact(reachable)},
         QString(),
         clickTheAddress,
         clipboard,
         Effect::adds,
         clearClipboard,
         wholly(ContactTexts::mapLink(street).toString())},
        {QStringLiteral("Rechnung, PDF speichern"),
         {SidebarItem::invoices, Route::invoice(printed->id)},
         QString(),
         pressing(QStringLiteral("PDF")),
         savedPdfs,
         Effect::adds,
         {},
         {printed->number}},
        cancelled(
            {QStringLiteral("Projekt löschen"),
             {SidebarItem::projects, Route::project(doomedProject)},
             QString(),
             [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Projekt löschen …")); },
             projectsNow}),
        {QStringLiteral("Projekt löschen"),
         {SidebarItem::projects, Route::project(doomedProject)},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Projekt löschen …")); },
         projectsNow},
        {QStringLiteral("Kontakt löschen"),
         {SidebarItem::contacts, Route::contact(doomedContact)},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen"), QStringLiteral("Kontakt löschen …")); },
         contactsNow},
        // Last, in the settings' window.
        {QStringLiteral("Einstellungen, Feld löschen"),
         {.pane = SettingsPane::fields},
         QString(),
         pressing(QStringLiteral("Feld löschen")),
         [settingsNow, quoted] {
             const auto fields = settingsNow().customFields;
             Named named;
             for (const auto *kind : {&fields.contact, &fields.project}) {
                 for (const auto &field : *kind)
                     named.append({field.id, quoted(QStringLiteral("Feld"), field.label)});
             }
             return named;
         }},
        {QStringLiteral("Einstellungen, Terminart löschen"),
         {.pane = SettingsPane::booking},
         QString(),
         [](QWidget &root) { chooseInMenu(root, QStringLiteral("Aktionen für "), QStringLiteral("Löschen")); },
         [settingsNow] {
             Named named;
             for (const auto &type : settingsNow().scheduling.bookingTypes)
                 named.append({type.id, u'„' + type.name + u'“'});
             return named;
         }},
        {QStringLiteral("Einstellungen, Kategorie löschen"),
         {.pane = SettingsPane::categories},
         QString(),
         inMenuOf(ownCategory, QStringLiteral("Löschen")),
         labelled(QStringLiteral("Kategorie"), [](const auto &settings) { return settings.categories; }),
         Effect::removes,
         addOwnCategory},
        {QStringLiteral("Einstellungen, Phase löschen"),
         {.pane = SettingsPane::pipeline},
         QString(),
         inMenuOf(ownStage, QStringLiteral("Löschen")),
         labelled(QStringLiteral("Phase"), [](const auto &settings) { return settings.stages; }),
         Effect::removes,
         addOwnStage},
        {QStringLiteral("Einstellungen, Produkt löschen"),
         {.pane = SettingsPane::services},
         QString(),
         pressing(QStringLiteral("Produkt löschen")),
         [this] {
             Named named;
             for (const auto &product : overview().products) {
                 if (product.active)
                     named.append({product.id, u'„' + product.name + u'“'});
             }
             return named;
         }},
        {QStringLiteral("Einstellungen, Leistung entfernen"),
         {.pane = SettingsPane::services},
         QString(),
         pressing(QStringLiteral("Leistung entfernen")),
         [settingsNow] {
             Named named;
             for (const auto &package : settingsNow().packages)
                 named.append({package.id, u'„' + package.name + u'“'});
             return named;
         }},
        {QStringLiteral("Einstellungen, Postfach entfernen"),
         {.pane = SettingsPane::email},
         QString(),
         inMenuOf(QStringLiteral("Atelier"), QStringLiteral("Entfernen")),
         mailboxes,
         Effect::removes,
         addTwoMailboxes},
        {QStringLiteral("Einstellungen, Mitglied entfernen"),
         {.pane = SettingsPane::team},
         QString(),
         inMenuOf(QString(), QStringLiteral("Entfernen")),
         [this] {
             const auto team =
                 KeldoraTest::await(model->api().teamList(Operations::TeamList::Input{})).ok().body.json().result;
             Named named;
             for (const auto &member : team)
                 named.append(
                     {member.id, (member.name.isEmpty() ? member.email : member.name) + QStringLiteral(" entfernen?")});
             return named;
         }},
        {QStringLiteral("Einstellungen, Kalender abonnieren"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("Kalender abonnieren …")),
         feeds,
         Effect::adds,
         {},
         {marker, QStringLiteral("https://kalender.example.org/privat.ics")}},
        {QStringLiteral("Einstellungen, Abo entfernen"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("Abo entfernen")),
         feeds},
        {QStringLiteral("Einstellungen, In Kalender abonnieren"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("In Kalender abonnieren")),
         clipboard,
         Effect::adds,
         clearClipboard,
         wholly(calendarLink)},
        {QStringLiteral("Einstellungen, Mitglied einladen"),
         {.pane = SettingsPane::team},
         QString(),
         pressing(QStringLiteral("Mitglied einladen …")),
         [this] {
             Named named;
             const auto team =
                 KeldoraTest::await(model->api().teamList(Operations::TeamList::Input{})).ok().body.json().result;
             for (const auto &member : team)
                 named.append({member.id, member.email});
             return named;
         },
         Effect::adds,
         {},
         {invited, marker}},
        {QStringLiteral("Einstellungen, Konto verknüpfen"),
         {.pane = SettingsPane::account},
         QString(),
         pressing(QStringLiteral("Konto verknüpfen …")),
         linked(false),
         Effect::adds,
         {},
         {QStringLiteral("plattform@keldora.local"), password}},
        {QStringLiteral("Einstellungen, Verknüpfung lösen"),
         {.pane = SettingsPane::account},
         QString(),
         pressing(QStringLiteral("Lösen")),
         linked(true)},
        cancelled({QStringLiteral("Einstellungen, Webhook-Link neu erzeugen"),
                   {.pane = SettingsPane::whatsapp},
                   QString(),
                   renewTheWebhookLink,
                   inboundLink}),
        {QStringLiteral("Einstellungen, Webhook-Link neu erzeugen"),
         {.pane = SettingsPane::whatsapp},
         QString(),
         renewTheWebhookLink,
         inboundLink,
         Effect::renews},
        cancelled({QStringLiteral("Einstellungen, WhatsApp trennen"),
                   {.pane = SettingsPane::whatsapp},
                   QString(),
                   pressing(QStringLiteral("Trennen")),
                   whatsAppLinked}),
        {QStringLiteral("Einstellungen, WhatsApp trennen"),
         {.pane = SettingsPane::whatsapp},
         QString(),
         pressing(QStringLiteral("Trennen")),
         whatsAppLinked},
        cancelled({QStringLiteral("Einstellungen, WAHA-API-Key entfernen"),
                   {.pane = SettingsPane::whatsapp},
                   QString(),
                   saveWithTheKeyFieldEmpty,
                   wahaKeyStored}),
        {QStringLiteral("Einstellungen, WAHA-API-Key entfernen"),
         {.pane = SettingsPane::whatsapp},
         QString(),
         saveWithTheKeyFieldEmpty,
         wahaKeyStored},
        cancelled({QStringLiteral("Einstellungen, Kalender trennen"),
                   {.pane = SettingsPane::calendar},
                   QString(),
                   pressing(QStringLiteral("Trennen")),
                   connectedCalendars}),
        {QStringLiteral("Einstellungen, Kalender trennen"),
         {.pane = SettingsPane::calendar},
         QString(),
         pressing(QStringLiteral("Trennen")),
         connectedCalendars},
        cancelled({QStringLiteral("Einstellungen, Video-Konferenz trennen"),
                   {.pane = SettingsPane::booking},
                   QString(),
                   pressing(QStringLiteral("Trennen")),
                   connectedMeetings,
                   Effect::removes,
                   connectGoogleMeet}),
        {QStringLiteral("Einstellungen, Video-Konferenz trennen"),
         {.pane = SettingsPane::booking},
         QString(),
         pressing(QStringLiteral("Trennen")),
         connectedMeetings,
         Effect::removes,
         connectGoogleMeet},
        cancelled({QStringLiteral("Einstellungen, Name ändern"),
                   {.pane = SettingsPane::account},
                   QString(),
                   changingInPlace(0),
                   ownName,
                   Effect::renames,
                   {},
                   {QStringLiteral("Lena Sommer")}}),
        {QStringLiteral("Einstellungen, Name ändern"),
         {.pane = SettingsPane::account},
         QString(),
         changingInPlace(0),
         ownName,
         Effect::renames,
         {},
         {QStringLiteral("Lena Sommer")}},
        {QStringLiteral("Einstellungen, Studioname ändern"),
         {.pane = SettingsPane::account},
         QString(),
         changingInPlace(1),
         studioName,
         Effect::renames,
         {},
         {QStringLiteral("Studio Sommerlicht")}},
        cancelled({QStringLiteral("Einstellungen, Gerät abmelden"),
                   {.pane = SettingsPane::security},
                   QString(),
                   pressing(QStringLiteral("Abmelden")),
                   devices}),
        {QStringLiteral("Einstellungen, Gerät abmelden"),
         {.pane = SettingsPane::security},
         QString(),
         pressing(QStringLiteral("Abmelden")),
         devices},
        cancelled({QStringLiteral("Einstellungen, Zwei-Faktor deaktivieren"),
                   {.pane = SettingsPane::security},
                   QString(),
                   pressing(QStringLiteral("Deaktivieren …")),
                   secondFactorOn,
                   Effect::removes,
                   switchOnTheSecondFactor,
                   {},
                   aBackupCode}),
        {QStringLiteral("Einstellungen, Zwei-Faktor deaktivieren"),
         {.pane = SettingsPane::security},
         QString(),
         pressing(QStringLiteral("Deaktivieren …")),
         secondFactorOn,
         Effect::removes,
         switchOnTheSecondFactor,
         {},
         aBackupCode},
        {QStringLiteral("Einstellungen, Passwort ändern"),
         {.pane = SettingsPane::security},
         QString(),
         pressing(QStringLiteral("Passwort ändern …")),
         signsIn(KeldoraTest::StandInServer::demoAdmin, newPassword),
         Effect::adds,
         {},
         {password, newPassword, newPassword}},
        {QStringLiteral("Einstellungen, Login-E-Mail ändern"),
         {.pane = SettingsPane::account},
         QString(),
         [](QWidget &root) {
             // A link that reads "Ändern …" and tells by its tip what it changes.
             QAbstractButton *change = nullptr;
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] {
                     for (QAbstractButton *each : root.findChildren<QAbstractButton *>()) {
                         if (each->isVisible() && each->toolTip().contains(QStringLiteral("Login-E-Mail ändern")))
                             change = each;
                     }
                     return change != nullptr;
                 },
                 10'000));
             change->click();
         },
         signsIn(newEmail, newPassword),
         Effect::adds,
         {},
         {newEmail, newPassword}},
    };
    for (const Case &each : cases) {
        // A desktop call opens another project in the screen's place.
        const qint64 shown = each.place.route.value_or(Route::project(0)).id;
        const qint64 elsewhere = pages.last().first == shown ? pages.first().first : pages.last().first;
        askOverReplacedContent(each, [&] { model->open(SidebarItem::projects, Route::project(elsewhere)); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(model->path(), QList<Route>{Route::project(elsewhere)})
            << each.name.toStdString() << ": the answer left the page the desktop opened";
        EXPECT_TRUE(alerts.shown.isEmpty()) << each.name.toStdString() << ": " << alerts.shown.join(u'|').toStdString();
        alerts.shown.clear();
    }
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
