// A project's page against the stand-in server with its demo studio: the richest project with every
// tab, the same page again without the server, a page that cannot load, the quick forms when the server
// refuses, a file uploaded and opened, opening a file twice, notes and tasks queued while the server is
// away, and a note edited in place that another client changes or deletes.
#include "../ApplicationModel/SignedInModel.h"
#include "NoteEditsElsewhere.h"
#include "ProjectPageTestSupport.h"
#include "ScreenTestSupport.h"
#include "WaitingStatus.h"
#include "Support/EventTurns.h"
#include "Support/StandingPlaces.h"
#include "Support/MotionScope.h"
#include "Support/ServerSettingScope.h"

#include "Screens/ProjectPage/HistoryMessage.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectDetailContent.h"
#include "Screens/ProjectPage/ProjectDetailView.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/QuickForms.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/LoadFailure.h"
#include "UI/Loadable.h"
#include "UI/TabRow.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments/AppointmentsCreate.h"
#include "KeldoraAPI/Operations/Appointments/AppointmentsDelete.h"
#include "KeldoraAPI/Operations/Notes/NotesCreate.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Settings/SettingsGet.h"
#include "KeldoraAPI/Operations/Stages/StagesRename.h"
#include "KeldoraAPI/Operations/Templates/TemplatesDelete.h"
#include "KeldoraKit/CalendarMath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <httplib.h>

#include <functional>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Operations;

namespace {

using KeldoraTest::allPages;
using KeldoraTest::loaded;
using KeldoraTest::richestProject;

using Document = Components::Schemas::Document;

// The first project of the demo with a document sent to its client that `wanted` takes, and that
// document; a project id of 0 where there is none.
std::pair<qint64, Document> sentDocument(AppModel &model, const std::function<bool(const Document &)> &wanted)
{
    for (const auto &[projectId, page] : allPages(model))
        for (const Document &doc : page.project.documents)
            if (doc.status == Document::StatusPayload::gesendet && wanted(doc))
                return {projectId, doc};
    return {0, {}};
}

// The path of a file named `name` in `folder` that holds `bytes`; empty when it cannot be written.
QString fileWith(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A project's page shown, and a file of `bytes` named `name` to upload to it.
struct PageWithFile {
    PageWithFile(AppModel &model, qint64 id, const QString &name, const QByteArray &bytes)
        : path(fileWith(folder, name, bytes))
        , view(model, id)
    {
        view.show();
    }

    QTemporaryDir folder;
    QString path;
    ProjectDetailView view;
};

// What went to the desktop, which opens it where `opens` says so.
class DesktopRecorder {
public:
    explicit DesktopRecorder(bool opens = true)
    {
        UI::Desktop::install([this, opens](const QUrl &url) {
            opened.append(url);
            return opens;
        });
    }
    ~DesktopRecorder() { UI::Desktop::install({}); }
    DesktopRecorder(const DesktopRecorder &) = delete;
    DesktopRecorder &operator=(const DesktopRecorder &) = delete;
    QList<QUrl> opened;
};

TEST(ProjectPageScreen, TheRichestProjectShowsEveryTab)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const auto [id, page] = richestProject(*model);
    ASSERT_GT(id, 0);

    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.show();
    ASSERT_TRUE(loaded(view));
    const auto *title = view.findChild<UI::ElidedLabel *>(QStringLiteral("projectTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fullText(), page.project.title);

    // Every tab is in the bar (the demo keeps the default order), and each one builds its content.
    const UI::TabRow *tabs = view.content()->tabBar();
    ASSERT_EQ(tabs->count(), 10);
    const QStringList keys{"details",    "aktivitaet", "kommunikation", "dokumente", "dateien",
                           "fragebogen", "rechnungen", "aufgaben",      "termine",   "notizen"};
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabData(i).toString(), keys[i]);
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("Dateien (%1)").arg(page.files.size()));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-page")));
    for (const QString &key : keys) {
        view.setTab(key);
        ASSERT_TRUE(loaded(view)) << key.toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(view.content()->tabBar()->tabData(view.content()->tabBar()->currentIndex()).toString(), key);
        EXPECT_NE(view.content()->tabContent(), nullptr) << key.toStdString();
        if (key == QLatin1String("kommunikation")) {
            EXPECT_EQ(view.content()->findChildren<HistoryMessage *>().size(), page.messages.history.size());
        } else if (key == QLatin1String("dateien")) {
            EXPECT_EQ(view.content()->findChildren<QWidget *>(QStringLiteral("fileRow")).size(), page.files.size());
        } else if (key == QLatin1String("notizen")) {
            EXPECT_EQ(view.content()->findChildren<QWidget *>(QStringLiteral("noteCard")).size(),
                      page.project.notes.size());
        }
        EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-page-") + key));
    }

    // The tab and the inspector stay over a reload.
    view.setInspectorShown(true);
    model->reloadEverything();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.content() && view.content()->inspector()->isVisibleTo(&view); }, 10'000));
    EXPECT_EQ(view.content()->inspectorButton()->toolTip(), QStringLiteral("Informationen ausblenden"));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

TEST(ProjectPageScreen, APageSeenBeforeShowsUnchangedWithoutTheServer)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const qint64 id = richestProject(*model).first;
    QStringList tabs;
    {
        ProjectDetailView seen(*model, id);
        seen.show();
        ASSERT_TRUE(loaded(seen));
        for (int i = 0; i < seen.content()->tabBar()->count(); ++i)
            tabs.append(seen.content()->tabBar()->tabText(i));
    }
    ASSERT_EQ(tabs.size(), 10);
    model.server().stop();

    ProjectDetailView offline(*model, id);
    offline.show();
    ASSERT_TRUE(loaded(offline));
    QStringList shown;
    for (int i = 0; i < offline.content()->tabBar()->count(); ++i)
        shown.append(offline.content()->tabBar()->tabText(i));
    EXPECT_EQ(shown, tabs);
    for (int i = 0; i < offline.content()->tabBar()->count(); ++i) {
        offline.setTab(offline.content()->tabBar()->tabData(i).toString());
        ASSERT_TRUE(loaded(offline));
        EXPECT_NE(offline.content()->tabContent(), nullptr) << i;
    }
}

TEST(ProjectPageScreen, APageThatCannotLoadOffersItsRetryAndNothingToEdit)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ProjectDetailView view(*model, 987654321);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::error; }, 10'000));
    EXPECT_EQ(view.content(), nullptr);
    const auto *failure = view.findChild<UI::LoadFailure *>();
    ASSERT_NE(failure, nullptr);
    ASSERT_NE(failure->actionButton(), nullptr);
    EXPECT_EQ(failure->actionButton()->text(), QStringLiteral("Erneut versuchen"));
    EXPECT_TRUE(view.findChildren<QLineEdit *>().isEmpty());
    EXPECT_EQ(view.findChild<QWidget *>(QStringLiteral("actionsMenu")), nullptr);
}

TEST(ProjectPageScreen, RefusedQuickFormsGiveTheTextBack)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    QWidget host;
    ProjectPageActions actions(*model, &host);
    // A project of no one's: the server refuses both.
    QWidget *taskForm = quickTaskForm(actions, 987654321, &host);
    QWidget *noteForm = quickNoteForm(actions, 987654321, &host);
    auto *title = taskForm->findChild<QLineEdit *>();
    auto *note = noteForm->findChild<QPlainTextEdit *>();
    title->setText(QStringLiteral("  Sneak Peek senden "));
    note->setPlainText(QStringLiteral("Anruf am Montag\n"));
    taskForm->findChild<QPushButton *>(QStringLiteral("addTask"))->click();
    noteForm->findChild<QPushButton *>(QStringLiteral("addNote"))->click();
    EXPECT_TRUE(title->text().isEmpty()) << "cleared at once";
    EXPECT_TRUE(note->toPlainText().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.shown.size() == 2; }, 10'000));
    EXPECT_EQ(title->text(), QStringLiteral("Sneak Peek senden"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Anruf am Montag"));
    EXPECT_EQ(actions.state().taskTitle, QStringLiteral("Sneak Peek senden"));
}

// The demo signed in, the first file stored with one of its projects (none where none has one), and
// the actions of a page that open it.
struct StoredFile {
    static std::optional<Components::Schemas::ProjectFile> first(AppModel &model)
    {
        for (const auto &[projectId, page] : allPages(model)) {
            if (!page.files.isEmpty())
                return page.files.constFirst();
        }
        return std::nullopt;
    }

    KeldoraTest::SignedInModel model;
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::ServerSettingScope server{model.server().server()};
    const std::optional<Components::Schemas::ProjectFile> file = model.signedIn ? first(*model) : std::nullopt;
    QWidget host;
    ProjectPageActions actions{*model, &host};
};

TEST(ProjectPageScreen, OpenedFilesStayPrivateAndNeverReplaceEachOther)
{
    StoredFile stored;
    ASSERT_TRUE(stored.file);
    const Components::Schemas::ProjectFile &file = *stored.file;
    const QStringList &shown = stored.alerts.shown;
    DesktopRecorder desktop;
    ProjectPageActions &actions = stored.actions;
    actions.openFile(file.id, file.name);
    actions.openFile(file.id, QStringLiteral("../") + file.name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.opened.size() == 2 || !shown.isEmpty(); }, 10'000));
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    const QString folder = ProjectPageActions::openedFilesFolder();
    const QFileInfo first(desktop.opened[0].toLocalFile());
    const QFileInfo second(desktop.opened[1].toLocalFile());
    EXPECT_EQ(first.absolutePath(), QDir(folder).absolutePath());
    EXPECT_EQ(second.absolutePath(), QDir(folder).absolutePath());
    EXPECT_NE(first.fileName(), second.fileName());
    EXPECT_EQ(first.size(), file.sizeBytes);
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// A file the desktop cannot open: "Öffnen" says so and offers to show its folder, and a folder the
// desktop cannot show either is named, with its path to copy.
TEST(ProjectPageScreen, AFileThatDoesNotOpenOffersItsFolder)
{
    StoredFile stored;
    ASSERT_TRUE(stored.file);
    const QStringList &shown = stored.alerts.shown;
    DesktopRecorder desktop(false);
    KeldoraTest::AskedQuestions notices(true);
    stored.actions.openFile(stored.file->id, stored.file->name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.asked.size() == 2 || !shown.isEmpty(); }, 10'000))
        << notices.asked.join(u'|').toStdString();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    const QString folder = QDir(ProjectPageActions::openedFilesFolder()).absolutePath();
    ASSERT_EQ(desktop.opened.size(), 2);
    const QFileInfo opened(desktop.opened[0].toLocalFile());
    EXPECT_EQ(desktop.opened[1], QUrl::fromLocalFile(folder)) << "the folder was handed over as chosen";
    EXPECT_EQ(notices.asked[0],
              QStringLiteral("„%1“ kann nicht geöffnet werden Auf diesem Rechner ist kein Programm "
                             "eingerichtet, das die Datei öffnet. Du kannst ihren Ordner zeigen und sie von "
                             "dort mit einem anderen Programm öffnen.")
                  .arg(opened.fileName()));
    EXPECT_EQ(notices.asked[1],
              QStringLiteral("Der Ordner kann nicht gezeigt werden Auf diesem Rechner ist kein "
                             "Dateimanager eingerichtet. Der Ordner liegt unter „%1“.")
                  .arg(QDir::toNativeSeparators(folder)));
}

// A customer's page of the project that does not open is named in the notice by its kind: a
// questionnaire's and a document's "Ansehen" each say whose link it is.
TEST(ProjectPageScreen, ACustomersPageThatDoesNotOpenNamesItsKind)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    const qint64 id = richestProject(*model).first;
    const struct {
        const char *tab;
        const char *card;
        const char *kind;
    } rows[] = {{"fragebogen", "questionnaireResponse", "Fragebogen"}, {"dokumente", "documentCard", "Dokument"}};
    ProjectDetailView view(*model, id);
    view.show();
    ASSERT_TRUE(loaded(view));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tab);
        view.setTab(QString::fromLatin1(row.tab));
        ASSERT_TRUE(loaded(view));
        QAbstractButton *open = nullptr;
        for (QWidget *card : view.content()->findChildren<QWidget *>(QString::fromLatin1(row.card))) {
            for (QAbstractButton *button : card->findChildren<QAbstractButton *>()) {
                if (!open && button->text() == u"Ansehen")
                    open = button;
            }
        }
        ASSERT_NE(open, nullptr);
        DesktopRecorder desktop(false);
        KeldoraTest::AskedQuestions notices(true);
        open->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.asked.isEmpty(); }, 10'000)) << "nothing was said";
        EXPECT_TRUE(
            notices.asked.first().startsWith(QStringLiteral("Der Link zum %1 „").arg(QString::fromLatin1(row.kind))))
            << notices.asked.first().toStdString();
    }
}

TEST(ProjectPageScreen, AnUploadedFileIsListedAndOpensWithItsBytes)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    DesktopRecorder desktop;
    const KeldoraTest::ServerSettingScope server(model.server().server());
    const auto [id, before] = richestProject(*model);
    PageWithFile page(*model, id, QStringLiteral("Zeitplan Trauung.txt"), "14:00 Trauung\n15:00 Sektempfang\n");
    ASSERT_FALSE(page.path.isEmpty());
    ASSERT_TRUE(loaded(page.view));
    const qint64 token = model->changeCount();
    page.view.actions().upload(id, {page.path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > token || !alerts.shown.isEmpty(); }, 10'000));
    ASSERT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
    auto reading = model->api().projectsGet(ProjectsGet::Input::Body{{.id = id}});
    const auto files = KeldoraTest::await(std::move(reading)).ok().body.json().result.files;
    ASSERT_EQ(files.size(), before.files.size() + 1);
    const auto uploaded = std::find_if(files.begin(), files.end(), [](const auto &stored) {
        return stored.name == QStringLiteral("Zeitplan Trauung.txt");
    });
    ASSERT_NE(uploaded, files.end());

    page.view.actions().openFile(uploaded->id, uploaded->name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.opened.isEmpty() || !alerts.shown.isEmpty(); }, 10'000));
    ASSERT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
    QFile opened(desktop.opened.constFirst().toLocalFile());
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArray("14:00 Trauung\n15:00 Sektempfang\n"));
}

// An upload whose reply was lost on its try and on the network layer's resend may have been stored:
// the user reads so, and the page loads again and lists the file the server holds.
TEST(ProjectPageScreen, AnUploadWhoseReplyWasLostShowsOnceThePageHasLoadedAgain)
{
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughDroppingProxy);
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    KeldoraTest::DroppingProxy &proxy = model.droppingProxy();
    const KeldoraTest::ServerSettingScope server(proxy.in(model.server().server()));
    const auto [id, before] = richestProject(*model);
    PageWithFile page(*model, id, QStringLiteral("Ablauf ohne Antwort.txt"), "14:00 Trauung\n");
    ASSERT_FALSE(page.path.isEmpty());
    ASSERT_TRUE(loaded(page.view));
    const QString filesTab = QStringLiteral("Dateien (%1)").arg(before.files.size() + 1);
    const auto shownTabs = [&] {
        QStringList tabs;
        for (int i = 0; i < page.view.content()->tabBar()->count(); ++i)
            tabs.append(page.view.content()->tabBar()->tabText(i));
        return tabs;
    };
    proxy.dropReplies("/api/projekte/" + std::to_string(id) + "/files", 2);
    page.view.actions().upload(id, {page.path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(alerts.shown.first().contains(u"kann ihn trotzdem erreicht haben"))
        << alerts.shown.first().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTabs().contains(filesTab); }, 10'000))
        << shownTabs().join(u' ').toStdString();
}

// A saved order without the tab shown: the bar marks its first tab, and a click on it still shows it.
// A history message opens from its whole header line.
TEST(ProjectPageScreen, TheMarkedTabOfAnOrderWithoutTheShownOneOpensOnAClick)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    const auto [id, page] = richestProject(*model);
    ASSERT_GT(id, 0);
    auto saving = model->api().projectsSaveTabOrder(
        ProjectsSaveTabOrder::Input::Body{{.order = {QStringLiteral("notizen"), QStringLiteral("aufgaben")}}});
    KeldoraTest::await(std::move(saving)).ok();

    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.show();
    ASSERT_TRUE(loaded(view));
    // Shown from the cache first, then as the server has it now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.content() && view.content()->tabBar()->count() == 2; }, 10'000));
    const UI::TabRow *tabs = view.content()->tabBar();
    ASSERT_NE(view.actions().state().tab, QStringLiteral("notizen"));
    QTest::mouseClick(tabs->tabButton(tabs->currentIndex()), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.actions().state().tab == u"notizen"; }, 5'000))
        << view.actions().state().tab.toStdString();

    // A history message opens and closes from anywhere on its header line, not only the chevron.
    view.setTab(QStringLiteral("kommunikation"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.content() && !view.content()->findChildren<HistoryMessage *>().isEmpty(); }, 10'000));
    // Clicked where a person sees it, once laid out.
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    HistoryMessage *message = view.content()->findChildren<HistoryMessage *>().first();
    const bool open = message->isOpen();
    QWidget *header = message->header();
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 3, header->height() / 2));
    EXPECT_NE(message->isOpen(), open);
}

// The contracts tab shows what the program itself did at once, and what the client did meanwhile
// (opening the signing page) as soon as the page comes on screen again.
TEST(ProjectPageScreen, TheContractsTabShowsTheProgramsAndTheClientsChanges)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const auto [id, sent] = sentDocument(*model, [](const Document &doc) { return doc.sentAt.has_value(); });
    ASSERT_GT(id, 0) << "the demo has a contract sent to its client";

    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.setTab(QStringLiteral("dokumente"));
    view.show();
    ASSERT_TRUE(loaded(view));
    const auto cards = [&] {
        return view.content() ? view.content()->findChildren<QWidget *>(QStringLiteral("documentCard")).size() : -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards() > 0; }, 10'000));
    const qsizetype before = cards();
    QPushButton *create = nullptr;
    for (QPushButton *button : view.content()->findChildren<QPushButton *>())
        if (button->text() == u"Erstellen")
            create = button;
    ASSERT_NE(create, nullptr);
    create->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cards() == before + 1; }, 10'000)) << cards();

    const auto showsOpened = [&](int more) {
        return [&, opened = QStringLiteral("%1× geöffnet, zuletzt ").arg(sent.openCount + more)] {
            if (!view.content())
                return false;
            for (const QLabel *label : view.content()->findChildren<QLabel *>())
                if (label->text().startsWith(opened))
                    return true;
            return false;
        };
    };
    httplib::Client client(model.server().server().host().toStdString(), model.server().server().port());
    const auto page = client.Get(("/sign/" + sent.token).toStdString());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    view.hide();
    view.show();
    EXPECT_TRUE(QTest::qWaitFor(showsOpened(1), 10'000));
    EXPECT_EQ(view.actions().state().tab, QStringLiteral("dokumente"));

    // A switch to another tab and back shows it as well, without leaving the page.
    ASSERT_EQ(client.Get(("/sign/" + sent.token).toStdString())->status, 200);
    view.setTab(QStringLiteral("details"));
    view.setTab(QStringLiteral("dokumente"));
    EXPECT_TRUE(QTest::qWaitFor(showsOpened(2), 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// A contract template chosen on the contracts tab and then removed by another client falls to the
// template the picker shows after the reload, and "Erstellen" makes the contract from that one.
TEST(ProjectPageScreen, AChosenTemplateRemovedElsewhereFallsToTheOneShown)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const qint64 id = richestProject(*model).first;
    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.setTab(QStringLiteral("dokumente"));
    view.show();
    ASSERT_TRUE(loaded(view));
    const auto picker = [&]() -> QComboBox * {
        for (QComboBox *box : view.content() ? view.content()->findChildren<QComboBox *>() : QList<QComboBox *>())
            if (box->toolTip() == u"Vertragsvorlage")
                return box;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() != nullptr; }, 10'000));
    ASSERT_GE(picker()->count(), 2);
    picker()->setCurrentIndex(picker()->count() - 1);
    const qint64 removed = picker()->currentData().toLongLong();
    const QString first = picker()->itemText(0);

    const QPointer<QComboBox> before(picker());
    auto deleting = model->api().templatesDelete(TemplatesDelete::Input::Body{{.id = removed}});
    KeldoraTest::await(std::move(deleting)).ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !before && picker(); }, 10'000)) << "the content was built anew";
    EXPECT_EQ(picker()->currentText(), first);
    EXPECT_EQ(picker()->findData(removed), -1);

    const auto cards = [&] {
        return view.content() ? view.content()->findChildren<QWidget *>(QStringLiteral("documentCard")).size() : -1;
    };
    const qsizetype made = cards();
    for (QPushButton *button : view.content()->findChildren<QPushButton *>())
        if (button->text() == u"Erstellen")
            button->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cards() == made + 1; }, 10'000)) << alerts.shown.join(u'|').toStdString();
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// A link expiry chosen on a contract card and not yet sent stays on the card through a reload after a
// write elsewhere, which hands the card's tab the changed page and leaves the card as it is, so that
// "Senden" sends what the user chose.
TEST(ProjectPageScreen, ALinkExpiryChosenOnAContractCardOutlivesAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const qint64 id = sentDocument(*model, [](const Document &doc) { return doc.providerSignedAt.has_value(); }).first;
    ASSERT_GT(id, 0) << "the demo has a countersigned contract sent to its client";

    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.setTab(QStringLiteral("dokumente"));
    view.show();
    ASSERT_TRUE(loaded(view));
    const auto expiryOnCard = [&]() -> std::pair<QCheckBox *, QDateTimeEdit *> {
        if (!view.content())
            return {};
        for (QWidget *card : view.content()->findChildren<QWidget *>(QStringLiteral("documentCard"))) {
            auto *picker = card->findChild<QDateTimeEdit *>();
            for (QCheckBox *box : card->findChildren<QCheckBox *>())
                if (box->text() == u"Gültig bis" && picker)
                    return {box, picker};
        }
        return {};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return expiryOnCard().first != nullptr; }, 10'000));
    const auto [box, picker] = expiryOnCard();
    box->setChecked(true);
    const QDateTime chosen = KeldoraKit::CalendarMath::clockTime(
        QDateTime(QDate::currentDate().addYears(1), QTime(18, 30)), KeldoraKit::CalendarMath::Clock::local);
    picker->setDateTime(chosen);

    // A page that changed elsewhere (a note came).
    const QPointer<QCheckBox> before(box);
    KeldoraTest::await(
        model->api().notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Rückruf"), .projectId = id}}))
        .ok();
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &notes = view.content()->page().project.notes;
            return std::any_of(notes.begin(), notes.end(), [](const auto &note) { return note.body == u"Rückruf"; });
        },
        10'000))
        << "the changed page did not show";
    const auto [boxAfter, pickerAfter] = expiryOnCard();
    ASSERT_NE(boxAfter, nullptr);
    EXPECT_EQ(boxAfter, before.data()) << "the card was built anew";
    EXPECT_TRUE(boxAfter->isChecked());
    EXPECT_EQ(pickerAfter->dateTime(), chosen);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// A note of the project's page edited in place keeps what was typed through a reload that builds the
// page anew.
TEST(ProjectPageScreen, ANoteEditedInPlaceKeepsItsTypedTextThroughAReload)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::MotionScope still(false);
    const qint64 id = richestProject(*model).first;
    KeldoraTest::await(
        model->api().notesCreate(NotesCreate::Input::Body{{.body = QStringLiteral("Rückruf"), .projectId = id}}))
        .ok();
    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.setTab(QStringLiteral("notizen"));
    view.show();
    ASSERT_TRUE(loaded(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<UI::NoteBody *>() != nullptr; }, 10'000));
    EXPECT_TRUE(
        KeldoraTest::typedNoteOutlivesAReload(view, *model, model.parts().network(), QStringLiteral("projects.get")));
}

// The richest project's page on screen at its tab `tab`, signed in, with the alerts it would show
// collected, once the page has loaded; `shown` says whether it did.
struct ShownProjectPage {
    explicit ShownProjectPage(const QString &tab)
    {
        if (!model.signedIn)
            return;
        std::tie(id, page) = richestProject(*model);
        view = std::make_unique<ProjectDetailView>(*model, id);
        view->resize(1280, 900);
        view->setTab(tab);
        view->show();
        shown = loaded(*view);
    }

    KeldoraTest::SignedInModel model;
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still{false};
    qint64 id = 0;
    KeldoraTest::ProjectResult page;
    std::unique_ptr<ProjectDetailView> view;
    bool shown = false;
};

TEST(ProjectPageScreen, ANoteEditedInPlaceOutlivesItsChangeOrDeletionElsewhere)
{
    ShownProjectPage shown(QStringLiteral("notizen"));
    ASSERT_TRUE(shown.shown);
    KeldoraTest::SignedInModel &model = shown.model;
    const qint64 id = shown.id;
    const auto noteWith = [&](const QString &text) -> std::optional<qint64> {
        auto reading = model->api().projectsGet(ProjectsGet::Input::Body{{.id = id}});
        const auto notes = KeldoraTest::await(std::move(reading)).ok().body.json().result.project.notes;
        for (const auto &note : notes)
            if (note.body == text)
                return note.id;
        return std::nullopt;
    };
    const QString stored = QStringLiteral("Rückruf vereinbaren");
    KeldoraTest::await(model->api().notesCreate(NotesCreate::Input::Body{{.body = stored, .projectId = id}})).ok();
    KeldoraTest::checkNoteEditedInPlaceOutlivesItsChangeOrDeletionElsewhere(*shown.view, model->api(),
                                                                            model.parts().network(), noteWith, stored);
}

// The labels named `name` that `view` shows, by their texts.
QStringList shownTexts(const QWidget &view, const QString &name)
{
    QStringList texts;
    for (const QLabel *label : view.findChildren<QLabel *>(name)) {
        if (label->isVisibleTo(&view))
            texts.append(label->text());
    }
    return texts;
}

// The title of the tab `key` of a project's page.
QString tabTitle(ProjectDetailView &view, const QString &key)
{
    UI::TabRow *tabs = view.content()->tabBar();
    for (int index = 0; index < tabs->count(); ++index) {
        if (tabs->tabData(index).toString() == key)
            return tabs->tabText(index);
    }
    return {};
}

// A note added on the project's page while the server is away shows there, marked as waiting and
// counted on its tab, until the server has it; then it shows once, as the stored note, and at no
// moment in between is it missing.
TEST(ProjectPageScreen, ANoteAddedOfflineShowsAsWaitingUntilTheServerHasIt)
{
    ShownProjectPage shown(QStringLiteral("notizen"));
    ASSERT_TRUE(shown.shown);
    KeldoraTest::SignedInModel &model = shown.model;
    const KeldoraTest::AlertRecorder &alerts = shown.alerts;
    ProjectDetailView &view = *shown.view;
    const QString text = QStringLiteral("Offline notiert: Alben bestellen");

    QNetworkAccessManager &network = model.parts().network();
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    auto *form = view.findChild<QWidget *>(QStringLiteral("quickNoteForm"));
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->findChild<QPlainTextEdit *>(), text);
    const QString counted = QStringLiteral("Notizen (%1)").arg(shown.page.project.notes.size() + 1);
    form->findChild<QPushButton *>(QStringLiteral("addNote"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 1; }, 10'000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownTexts(view, QStringLiteral("waitingNote")) == QStringList{text}; }, 10'000))
        << shownTexts(view, QStringLiteral("waitingNote")).join(u'|').toStdString();
    EXPECT_EQ(tabTitle(view, QStringLiteral("notizen")), counted);

    // Each time the queue or the page changes, the note shows, waiting or stored.
    QStringList gaps;
    const auto look = [&] {
        if (!shownTexts(view, QStringLiteral("waitingNote")).contains(text)
            && !shownTexts(view, QStringLiteral("noteText")).contains(text))
            gaps.append(QString::number(model.parts().store().pendingCount()));
    };
    const QMetaObject::Connection onQueue =
        QObject::connect(&*model, &UI::ScreenContext::queuedWritesChanged, &view, look, Qt::QueuedConnection);
    const QMetaObject::Connection onChange =
        QObject::connect(&*model, &UI::ScreenContext::changed, &view, look, Qt::QueuedConnection);
    network.setProxy(QNetworkProxy::NoProxy);
    model->syncOffline();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model.parts().store().pendingCount() == 0
                && shownTexts(view, QStringLiteral("noteText")).contains(text);
        },
        10'000));
    QObject::disconnect(onQueue);
    QObject::disconnect(onChange);
    EXPECT_TRUE(gaps.isEmpty()) << "the note was missing while " << gaps.join(u',').toStdString() << " writes waited";
    EXPECT_EQ(shownTexts(view, QStringLiteral("noteText")).count(text), 1);
    EXPECT_TRUE(shownTexts(view, QStringLiteral("waitingNote")).isEmpty());
    EXPECT_EQ(tabTitle(view, QStringLiteral("notizen")), counted);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// A task ticked and a task added on the project's tasks tab while the server is away show so where
// they were made, marked as waiting (the new one offering nothing to do yet), until the server has
// them; then they show as stored, once.
TEST(ProjectPageScreen, TasksTickedAndAddedOfflineShowAsWaitingUntilTheServerHasThem)
{
    ShownProjectPage shown(QStringLiteral("aufgaben"));
    ASSERT_TRUE(shown.shown);
    KeldoraTest::SignedInModel &model = shown.model;
    const KeldoraTest::AlertRecorder &alerts = shown.alerts;
    ProjectDetailView &view = *shown.view;
    const KeldoraTest::ProjectResult &page = shown.page;
    const auto open = std::find_if(page.project.tasks.begin(), page.project.tasks.end(), [&](const auto &task) {
        return !task.done
            && std::count_if(page.project.tasks.begin(), page.project.tasks.end(),
                             [&](const auto &other) { return other.title == task.title; })
            == 1;
    });
    ASSERT_NE(open, page.project.tasks.end());
    const auto rowsTitled = [&](const QString &title) {
        QList<QWidget *> rows;
        for (QWidget *row : view.findChildren<QWidget *>(QStringLiteral("taskRow"))) {
            const auto *label = row->findChild<QLabel *>();
            if (row->isVisibleTo(&view) && label && label->text() == title)
                rows.append(row);
        }
        return rows;
    };
    const auto waits = [](const QWidget *row) {
        const auto *waiting = row->findChild<QWidget *>(QStringLiteral("waitingTask"));
        return waiting && waiting->isVisibleTo(row);
    };
    const auto ticked = [](const QWidget *row) { return row->findChild<QCheckBox *>()->isChecked(); };
    ASSERT_EQ(rowsTitled(open->title).size(), 1);
    EXPECT_FALSE(waits(rowsTitled(open->title).constFirst()));
    const auto openCount = std::count_if(page.project.tasks.begin(), page.project.tasks.end(),
                                         [](const auto &task) { return !task.done; });
    const auto counted = [](qsizetype open) { return QStringLiteral("Aufgaben (%1)").arg(open); };
    EXPECT_EQ(tabTitle(view, QStringLiteral("aufgaben")), counted(openCount));

    QNetworkAccessManager &network = model.parts().network();
    network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    rowsTitled(open->title).constFirst()->findChild<QCheckBox *>()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 1; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto rows = rowsTitled(open->title);
            return rows.size() == 1 && waits(rows.constFirst());
        },
        10'000));
    EXPECT_TRUE(ticked(rowsTitled(open->title).constFirst())) << "no spring-back";
    EXPECT_EQ(tabTitle(view, QStringLiteral("aufgaben")), counted(openCount - 1)) << "the task ticked while it waits";

    const QString title = QStringLiteral("Offline angelegt: Galerie freigeben");
    auto *form = view.findChild<QWidget *>(QStringLiteral("quickTaskForm"));
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->findChild<QLineEdit *>(), title);
    form->findChild<QPushButton *>(QStringLiteral("addTask"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 2; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsTitled(title).size() == 1; }, 10'000));
    const QWidget *made = rowsTitled(title).constFirst();
    EXPECT_TRUE(waits(made));
    EXPECT_FALSE(made->findChild<QCheckBox *>()->isEnabled());
    EXPECT_EQ(made->findChild<QPushButton *>(), nullptr);
    EXPECT_EQ(tabTitle(view, QStringLiteral("aufgaben")), counted(openCount)) << "the task made while it waits";

    network.setProxy(QNetworkProxy::NoProxy);
    model->syncOffline();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto tickedRows = rowsTitled(open->title);
            const auto madeRows = rowsTitled(title);
            return model.parts().store().pendingCount() == 0 && tickedRows.size() == 1
                && !waits(tickedRows.constFirst()) && madeRows.size() == 1 && !waits(madeRows.constFirst());
        },
        10'000));
    EXPECT_TRUE(ticked(rowsTitled(open->title).constFirst()));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// The mark of a task whose change waits for the server comes in room its row has: the rows and the
// buttons below stay where they were as it comes and as it goes.
TEST(ProjectPageScreen, TheWaitingMarkMovesNothingBelowItsTask)
{
    ShownProjectPage shown(QStringLiteral("aufgaben"));
    ASSERT_TRUE(shown.shown);
    KeldoraTest::SignedInModel &model = shown.model;
    ProjectDetailView &view = *shown.view;
    const auto rows = [&view] {
        QList<QWidget *> shownRows;
        for (QWidget *row : view.findChildren<QWidget *>(QStringLiteral("taskRow")))
            if (row->isVisibleTo(&view))
                shownRows.append(row);
        std::sort(shownRows.begin(), shownRows.end(), [](const QWidget *a, const QWidget *b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        return shownRows;
    };
    const auto open = std::find_if(shown.page.project.tasks.begin(), shown.page.project.tasks.end(),
                                   [](const auto &task) { return !task.done; });
    ASSERT_NE(open, shown.page.project.tasks.end());
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    ASSERT_GE(rows().size(), 2);
    const auto detailed = [&view]() -> QPushButton * {
        for (QPushButton *button : view.findChildren<QPushButton *>())
            if (button->text() == u"Mit Details anlegen …" && button->isVisibleTo(&view))
                return button;
        return nullptr;
    };
    ASSERT_NE(detailed(), nullptr);
    const auto standing = [&] {
        QList<const QWidget *> below;
        for (const QWidget *row : rows())
            below.append(row);
        below.append(detailed());
        KeldoraTest::Standing places;
        for (const QWidget *widget : below)
            places.places.append(QRect(widget->mapToGlobal(QPoint()), widget->size()));
        return places;
    };
    const auto waits = [&] {
        for (const QWidget *row : rows())
            if (const auto *mark = row->findChild<QWidget *>(QStringLiteral("waitingTask"));
                mark && mark->isVisibleTo(row))
                return true;
        return false;
    };
    const KeldoraTest::Standing before = standing();
    ASSERT_FALSE(waits());

    KeldoraTest::changeStatusOffline(model, open->id);
    ASSERT_TRUE(QTest::qWaitFor(waits, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    EXPECT_EQ(standing(), before) << "as the mark came";
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("project-tasks-waiting-mark")));

    KeldoraTest::backOnline(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().store().pendingCount() == 0 && !waits(); }, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    EXPECT_EQ(standing(), before) << "as the mark went";
}

// Where `renamedElsewhere` moves the project the n-th time.
QString placeAfterRename(int n)
{
    return QStringLiteral("Gut Rosenhof %1").arg(n);
}

// Another client renames the project to its title with " · n" added and moves it to
// `placeAfterRename(n)`, keeping the rest; the new title.
QString renamedElsewhere(Keldora::AppModel &model, const KeldoraTest::ProjectResult &page, qint64 id, int n)
{
    const auto &project = page.project;
    const QString title = project.title + QStringLiteral(" · %1").arg(n);
    const std::optional<QString> date =
        project.eventDate ? std::optional(project.eventDate->toUTC().toString(Qt::ISODateWithMs)) : std::nullopt;
    auto renaming = model.api().projectsUpdate(ProjectsUpdate::Input::Body{{.id = id,
                                                                            .title = title,
                                                                            .category = project.category,
                                                                            .eventDate = date,
                                                                            .location = placeAfterRename(n),
                                                                            .contactId = project.contact.id}});
    KeldoraTest::await(std::move(renaming)).ok();
    return title;
}

// Opens the menu of `button` as a click does and, from within the menu's event loop, has the program
// load the page again twice (each time after `beforeReload`, where given), then chooses `entry` there;
// whether the menu stayed open over the reloads and the entry was chosen.
testing::AssertionResult chosenAfterTwoReloads(ProjectDetailView &view, Keldora::AppModel &model, QToolButton &button,
                                               const QString &entry, const std::function<void()> &beforeReload = {})
{
    QPointer<QMenu> menu = button.menu();
    if (!menu)
        return testing::AssertionFailure() << "no menu";
    int shown = 0;
    const QMetaObject::Connection counting =
        QObject::connect(view.content(), &ProjectDetailContent::pageShown, &view, [&shown] { ++shown; });
    testing::AssertionResult result = testing::AssertionFailure() << "the menu did not open";
    QMetaObject::invokeMethod(
        &view,
        [&] {
            for (int reload = 0; reload < 2; ++reload) {
                const int before = shown;
                if (beforeReload)
                    beforeReload();
                model.reloadEverything();
                if (!QTest::qWaitFor([&] { return shown > before || !menu; }, 10'000))
                    break;
            }
            if (!menu || !menu->isVisible() || shown < 2) {
                result = testing::AssertionFailure()
                    << "the menu closed with the reload, after " << shown << " pages shown";
                if (menu)
                    menu->close();
                return;
            }
            result = KeldoraTest::chooseEntry(*menu, entry) ? testing::AssertionSuccess()
                                                            : testing::AssertionFailure() << "no entry";
            if (!result)
                menu->close();
        },
        Qt::QueuedConnection);
    button.showMenu();
    QObject::disconnect(counting);
    return result;
}

// The toolbar's "Aktionen" opened: the reloads after a write keep it open over the page they hand a
// newer value, and its entry chosen then opens its sheet.
TEST(ProjectPageScreen, TheActionsMenuStaysOpenOverAReloadAndItsEntryStillActs)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const qint64 id = richestProject(*model).first;
    ProjectDetailView view(*model, id);
    view.resize(1280, 900);
    view.show();
    ASSERT_TRUE(loaded(view));
    QPointer<QToolButton> button = view.content()->findChild<QToolButton *>(QStringLiteral("actionsMenu"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(chosenAfterTwoReloads(view, *model, *button, QStringLiteral("Bearbeiten …")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.actions().sheet() != nullptr; }, 5'000))
        << "the entry opened nothing";
    if (QDialog *sheet = view.actions().sheet())
        sheet->close();
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// The header's stage menu opened stays open over the reloads, of the same page and of a page renamed
// elsewhere meanwhile, and a stage chosen then is the project's.
TEST(ProjectPageScreen, TheStageMenuStaysOpenOverAReloadAndItsEntryStillActs)
{
    ShownProjectPage shown(QStringLiteral("details"));
    ASSERT_TRUE(shown.shown);
    KeldoraTest::SignedInModel &model = shown.model;
    const auto status = [&] {
        auto reading = model->api().projectsGet(ProjectsGet::Input::Body{{.id = shown.id}});
        return KeldoraTest::await(std::move(reading)).ok().body.json().result.project.status;
    };
    int renames = 0;
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed elsewhere" : "the same page");
        const QString current = status();
        const auto &stages = shown.page.options.stages;
        const auto other = std::find_if(stages.cbegin(), stages.cend(), [&](const auto &stage) {
            return stage.key != current && stage.kind != u"verloren";
        });
        ASSERT_NE(other, stages.cend());
        QPointer<QToolButton> button = shown.view->content()->findChild<QToolButton *>(QStringLiteral("stageMenu"));
        ASSERT_NE(button, nullptr);
        const auto rename = [&] { renamedElsewhere(*model, shown.page, shown.id, ++renames); };
        EXPECT_TRUE(chosenAfterTwoReloads(*shown.view, *model, *button, other->label,
                                          renamed ? std::function<void()>(rename) : std::function<void()>()));
        EXPECT_TRUE(QTest::qWaitFor([&, key = other->key] { return status() == key; }, 10'000))
            << "the stage chosen is not the project's";
    }
    EXPECT_TRUE(shown.alerts.shown.isEmpty()) << shown.alerts.shown.join(u'|').toStdString();
}

// A stage renamed by another client shows in the page's stage menu at the page's next load, which
// brings the project's stages with it; the workspace's metadata, which the overview reads, is read at
// sign-in and after the catalogue editor has saved, not at every load.
TEST(ProjectPageScreen, AStageRenamedElsewhereShowsAtThePagesNextLoad)
{
    ShownProjectPage shown(QStringLiteral("details"));
    ASSERT_TRUE(shown.shown);
    KeldoraTest::SignedInModel &model = shown.model;
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const QString key = shown.page.project.status;
    const auto heldLabel = [&] {
        const auto held = model->meta()->stage(key);
        return held ? held->label : QString();
    };
    const QString before = heldLabel();
    ASSERT_FALSE(before.isEmpty()) << "no stage " << key.toStdString() << " in the metadata";
    auto reading = model->api().settingsGet(SettingsGet::Input::Body{});
    const auto stages = KeldoraTest::await(std::move(reading)).ok().body.json().result.stages;
    const auto stage = std::find_if(stages.begin(), stages.end(), [&](const auto &one) { return one.key == key; });
    ASSERT_NE(stage, stages.end());
    using Kind = StagesRename::Input::Body::JsonPayload::KindPayload;
    const auto kind = KeldoraAPI::fromRawValue<Kind>(stage->kind);
    ASSERT_TRUE(kind) << stage->kind.toStdString();
    const QString renamed = QStringLiteral("Vorgespräch geführt");
    auto renaming = model->api().stagesRename(
        StagesRename::Input::Body{{.id = stage->id, .label = renamed, .color = stage->color, .kind = *kind}});
    KeldoraTest::await(std::move(renaming)).ok();

    model->reloadEverything();
    const QPointer<QToolButton> menu = shown.view->content()->findChild<QToolButton *>(QStringLiteral("stageMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu && menu->text() == renamed; }, 10'000))
        << (menu ? menu->text().toStdString() : "no stage menu");
    EXPECT_EQ(heldLabel(), before);
}

// A focus on a control of the contracts', files', questionnaires' and appointments' tabs stays on that
// control over the reloads that bring the same page.
TEST(ProjectPageScreen, AFocusInATabOutlastsAReload)
{
    ShownProjectPage shown(QStringLiteral("details"));
    ASSERT_TRUE(shown.shown);
    ProjectDetailView &view = *shown.view;
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    int pages = 0;
    QObject::connect(view.content(), &ProjectDetailContent::pageShown, &view, [&pages] { ++pages; });
    for (const QString &tab : {QStringLiteral("dokumente"), QStringLiteral("dateien"), QStringLiteral("fragebogen"),
                               QStringLiteral("termine")}) {
        SCOPED_TRACE(tab.toStdString());
        view.setTab(tab);
        ASSERT_TRUE(loaded(view));
        QPointer<QAbstractButton> control;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QAbstractButton *each : view.content()->tabContent()->findChildren<QAbstractButton *>()) {
                    if (!control && each->isVisible() && each->isEnabled() && each->focusPolicy() != Qt::NoFocus)
                        control = each;
                }
                return !control.isNull();
            },
            10'000))
            << "no control on the tab";
        control->setFocus();
        for (int reload = 0; reload < 2; ++reload) {
            const int before = pages;
            shown.model->reloadEverything();
            ASSERT_TRUE(QTest::qWaitFor([&] { return pages > before; }, 10'000));
        }
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left the control";
    }
}

// Another client renames and moves the project while a control of a part of its page has the focus:
// a control of each tab that shows records, the date notice's "Zum Kalender", and a value of the
// inspector with text selected in it. The reload hands the header, the notices, the inspector, the tab
// and the tab's rows the changed page, so each is the same widget after it, the header shows the new
// title and the inspector the new place, and the focus, the selection and the page's scroll place stay
// where they were.
TEST(ProjectPageScreen, AChangedPageIsHandedToThePartsBuiltOnce)
{
    ShownProjectPage shown(QStringLiteral("details"));
    ASSERT_TRUE(shown.shown);
    ProjectDetailView &view = *shown.view;
    ASSERT_TRUE(shown.page.project.eventDate.has_value());
    // Another appointment on the project's date, which the date notice lists.
    const QDateTime busy(shown.page.project.eventDate->toUTC().date(), QTime(14, 0), Qt::UTC);
    KeldoraTest::await(shown.model->api().appointmentsCreate(AppointmentsCreate::Input::Body{
                           {.title = QStringLiteral("Porträt Familie Wendt"),
                            .kind = AppointmentsCreate::Input::Body::JsonPayload::KindPayload::shooting,
                            .startsAt = busy.toString(Qt::ISODate),
                            .endsAt = busy.addSecs(3600).toString(Qt::ISODate)}}))
        .ok();
    view.setInspectorShown(true);
    shown.model->reloadEverything();
    const auto dateNotice = [&] { return view.findChild<QWidget *>(QStringLiteral("dateNotice")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return dateNotice() != nullptr; }, 10'000)) << "no date notice";
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    int renames = 0;
    const auto headerTitle = [&] { return view.findChild<UI::ElidedLabel *>(QStringLiteral("projectTitle")); };
    const auto inspector = [&] {
        return view.content()->inspector()->findChild<QWidget *>(QStringLiteral("inspector"));
    };
    // The value of the inspector's "Projekt" section in its row `row`.
    const auto inspectorValue = [&](int row) -> QLabel * {
        for (QGroupBox *section : inspector()->findChildren<QGroupBox *>()) {
            if (section->title() == u"Projekt")
                return qobject_cast<QLabel *>(
                    static_cast<QFormLayout *>(section->layout())->itemAt(row, QFormLayout::FieldRole)->widget());
        }
        return nullptr;
    };
    enum class Holder { tab, notice, inspector };
    // The control to hold the focus: the header's "Bearbeiten" on the details, else the last control of
    // the tab, in its last row (the activity offers none: the tab itself); the date notice's button; the
    // inspector's "Kategorie".
    const auto focusedOn = [&](const QString &tab, Holder holder) -> QWidget * {
        if (holder == Holder::notice)
            return dateNotice()->findChild<QPushButton *>();
        if (holder == Holder::inspector)
            return inspectorValue(0);
        if (tab == u"aktivitaet")
            return view.content()->tabContent();
        if (tab == u"details") {
            for (QPushButton *each :
                 view.findChild<QWidget *>(QStringLiteral("projectHeader"))->findChildren<QPushButton *>()) {
                if (each->accessibleName() == u"Projekt bearbeiten")
                    return each;
            }
            return nullptr;
        }
        QAbstractButton *last = nullptr;
        for (QAbstractButton *each : view.content()->tabContent()->findChildren<QAbstractButton *>()) {
            if (each->isVisible() && each->isEnabled() && each->focusPolicy() != Qt::NoFocus)
                last = each;
        }
        return last;
    };
    view.resize(1280, 600);
    const std::pair<QString, Holder> cases[] = {
        {QStringLiteral("details"), Holder::tab},       {QStringLiteral("aktivitaet"), Holder::tab},
        {QStringLiteral("kommunikation"), Holder::tab}, {QStringLiteral("dokumente"), Holder::tab},
        {QStringLiteral("dateien"), Holder::tab},       {QStringLiteral("fragebogen"), Holder::tab},
        {QStringLiteral("rechnungen"), Holder::tab},    {QStringLiteral("termine"), Holder::tab},
        {QStringLiteral("details"), Holder::notice},    {QStringLiteral("dateien"), Holder::inspector},
    };
    for (const auto &[tab, holder] : cases) {
        SCOPED_TRACE(tab.toStdString()
                     + (holder == Holder::notice          ? ", notice"
                            : holder == Holder::inspector ? ", inspector"
                                                          : ""));
        view.setTab(tab);
        ASSERT_TRUE(loaded(view));
        QPointer<QWidget> control;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (control = focusedOn(tab, holder)) != nullptr; }, 10'000))
            << "no control";
        control->setFocus();
        QString selected;
        if (auto *value = qobject_cast<QLabel *>(control.data())) {
            value->setSelection(0, 3);
            selected = value->selectedText();
            ASSERT_FALSE(selected.isEmpty());
        }
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        auto *scroll = view.content()->tabContent()->parentWidget();
        while (scroll && !qobject_cast<QScrollArea *>(scroll))
            scroll = scroll->parentWidget();
        ASSERT_NE(scroll, nullptr);
        QScrollBar *bar = static_cast<QScrollArea *>(scroll)->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        const QPointer<QWidget> header = view.findChild<QWidget *>(QStringLiteral("projectHeader"));
        const QPointer<QWidget> stage = view.findChild<QToolButton *>(QStringLiteral("stageMenu"));
        const QPointer<QWidget> notice = dateNotice();
        const QPointer<QWidget> side = inspector();
        const QPointer<QLabel> location = inspectorValue(2);
        const QPointer<QWidget> content = view.content()->tabContent();

        const QString title = renamedElsewhere(*shown.model, shown.page, shown.id, ++renames);
        shown.model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return headerTitle() && headerTitle()->fullText() == title; }, 10'000))
            << "the header does not show the new title";
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_TRUE(header && header == view.findChild<QWidget *>(QStringLiteral("projectHeader"))) << "a new header";
        EXPECT_TRUE(stage && stage == view.findChild<QToolButton *>(QStringLiteral("stageMenu"))) << "a new stage menu";
        EXPECT_TRUE(notice && notice == dateNotice()) << "a new date notice";
        EXPECT_TRUE(side && side == inspector()) << "a new inspector";
        EXPECT_TRUE(location && location == inspectorValue(2) && location->text() == placeAfterRename(renames))
            << "the inspector's place is not the same label showing the new place";
        EXPECT_TRUE(content && content == view.content()->tabContent()) << "a new tab";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left the control";
        if (auto *value = qobject_cast<QLabel *>(control.data())) {
            EXPECT_EQ(value->selectedText(), selected) << "the selection went";
        }
        EXPECT_EQ(bar->value(), place);
    }
    EXPECT_TRUE(shown.alerts.shown.isEmpty()) << shown.alerts.shown.join(u'|').toStdString();
}

// The notices follow what another client changes, each step a reload: an appointment elsewhere on
// the project's date shows the warning with its line, the project lost with a reason adds "Absage: …"
// below it, and without either the notices take no room.
TEST(ProjectPageScreen, TheNoticesFollowThePageAndTakeNoRoomWithoutOne)
{
    ShownProjectPage shown(QStringLiteral("details"));
    ASSERT_TRUE(shown.shown);
    Keldora::AppModel &model = *shown.model;
    ProjectDetailView &view = *shown.view;
    const auto &project = shown.page.project;
    ASSERT_TRUE(project.eventDate.has_value());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model.meta().has_value() && !model.meta()->lostReasons.isEmpty(); }, 10'000));
    const auto &stages = shown.page.options.stages;
    const auto lostStage =
        std::find_if(stages.cbegin(), stages.cend(), [](const auto &stage) { return stage.kind == u"verloren"; });
    ASSERT_NE(lostStage, stages.cend());
    const auto &reason = model.meta()->lostReasons.constFirst();
    const QString busy = QStringLiteral("Porträt Familie Wendt");
    const QString lost = QStringLiteral("Absage: ") + reason.label;
    const auto setStatus = [&](const QString &status, const std::optional<QString> &why) {
        KeldoraTest::await(model.api().projectsSetStatus(
                               ProjectsSetStatus::Input::Body{{.id = shown.id, .status = status, .lostReason = why}}))
            .ok();
    };
    const auto conflicts = [&] {
        return KeldoraTest::await(model.api().projectsGet(ProjectsGet::Input::Body{{.id = shown.id}}))
            .ok()
            .body.json()
            .result.dateConflicts;
    };
    const QDateTime start(project.eventDate->toUTC().date(), QTime(14, 0), Qt::UTC);
    struct Step {
        const char *what;
        std::function<void()> write;
        QString dateShows; // a text the date notice holds, empty for none
        QString lostShows; // the same for the lost notice
    };
    const Step steps[] = {
        {"an appointment elsewhere on the date",
         [&] {
             KeldoraTest::await(model.api().appointmentsCreate(AppointmentsCreate::Input::Body{
                                    {.title = busy,
                                     .startsAt = start.toString(Qt::ISODate),
                                     .endsAt = start.addSecs(3600).toString(Qt::ISODate)}}))
                 .ok();
         },
         busy,
         {}},
        {"the project lost with a reason", [&] { setStatus(lostStage->key, reason.key); }, busy, lost},
        {"the appointment deleted",
         [&] {
             for (const auto &conflict : conflicts())
                 KeldoraTest::await(
                     model.api().appointmentsDelete(AppointmentsDelete::Input::Body{{.id = conflict.id}}))
                     .ok();
         },
         {},
         lost},
        {"the project booked again", [&] { setStatus(project.status, std::nullopt); }, {}, {}},
    };
    // The texts of the notice named `name` on screen, empty where none shows.
    const auto shownIn = [&](const QString &name) {
        QStringList texts;
        for (const QWidget *notice : view.findChildren<QWidget *>(name)) {
            if (!notice->isVisibleTo(&view))
                continue;
            for (const QLabel *label : notice->findChildren<QLabel *>())
                texts.append(label->text());
        }
        return texts.join(u'\n');
    };
    auto *notices = view.findChild<QWidget *>(QStringLiteral("projectNotices"));
    ASSERT_NE(notices, nullptr);
    EXPECT_FALSE(notices->isVisibleTo(&view));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        model.reloadEverything();
        const auto holds = [](const QString &texts, const QString &expected) {
            return expected.isEmpty() ? texts.isEmpty() : texts.contains(expected);
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return holds(shownIn(QStringLiteral("dateNotice")), step.dateShows)
                    && holds(shownIn(QStringLiteral("lostNotice")), step.lostShows);
            },
            10'000))
            << "date notice „" << shownIn(QStringLiteral("dateNotice")).toStdString() << "“, lost notice „"
            << shownIn(QStringLiteral("lostNotice")).toStdString() << "“";
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_EQ(notices->isVisibleTo(&view), !step.dateShows.isEmpty() || !step.lostShows.isEmpty())
            << "the notices' place";
        EXPECT_EQ(notices, view.findChild<QWidget *>(QStringLiteral("projectNotices")));
    }
    EXPECT_TRUE(shown.alerts.shown.isEmpty()) << shown.alerts.shown.join(u'|').toStdString();
}

// Mails that come in while the history is scrolled: the message at the page's top stays there, as far
// into it as before, and the newest message, open as the page first showed, stays open while the ones
// that came in above it start closed.
TEST(ProjectPageScreen, TheHistoryKeepsItsPlaceAndItsOpenMailWhenMailsComeInAbove)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    const auto [id, page] = richestProject(*model);
    ASSERT_GE(page.messages.history.size(), 3) << "the richest project has a history to scroll";
    ProjectDetailView view(*model, id);
    view.resize(1280, 700);
    view.setTab(QStringLiteral("kommunikation"));
    view.show();
    ASSERT_TRUE(loaded(view));
    const auto message = [&](qint64 messageId) -> HistoryMessage * {
        for (HistoryMessage *each : view.content()->findChildren<HistoryMessage *>()) {
            if (each->message().id == messageId)
                return each;
        }
        return nullptr;
    };
    const qint64 newest = page.messages.history.first().id;
    const qint64 anchor = page.messages.history.at(2).id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return message(anchor) != nullptr; }, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    ASSERT_TRUE(message(newest)->isOpen());
    // The page's scroll area: the one the history lies in.
    QScrollArea *scroll = nullptr;
    for (QWidget *up = message(anchor); up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea *>(up);
    ASSERT_NE(scroll, nullptr);
    const auto topOf = [&](qint64 messageId) { return message(messageId)->mapTo(scroll->viewport(), QPoint()).y(); };
    // Scrolled as a person does, so that the third message stands a little below the top.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + topOf(anchor) - 30);
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    const int before = topOf(anchor);
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);

    for (int mail = 1; mail <= 3; ++mail) {
        auto logging = model->api().projectsLogInbound(ProjectsLogInbound::Input::Body{
            {.id = id, .subject = QStringLiteral("Nachtrag %1").arg(mail), .body = QStringLiteral("Noch eine Frage")}});
        KeldoraTest::await(std::move(logging)).ok();
    }
    model->reloadEverything();
    const qsizetype count = page.messages.history.size() + 3;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.content()->findChildren<HistoryMessage *>().size() == count; }, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
    EXPECT_EQ(topOf(anchor), before) << "the history moved under the reader";
    EXPECT_TRUE(message(newest)->isOpen()) << "the mail open at the top closed";
    int closed = 0;
    for (HistoryMessage *each : view.content()->findChildren<HistoryMessage *>()) {
        if (each->message().subject.startsWith(u"Nachtrag") && !each->isOpen())
            ++closed;
    }
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

} // namespace
