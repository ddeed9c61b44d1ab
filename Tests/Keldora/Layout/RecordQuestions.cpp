// The table of the questions about one record that the walk in place asks (RecordQuestionWalkTest.cpp),
// those over the screens, with the desktop, folders and assistant its cases need while they run; the
// questions of the settings' window, last, are SettingsQuestions.cpp.
#include "RecordQuestions.h"

#include "Support/ServerSettingScope.h"

#include "Screens/Inbox/InboxMessage.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/MessageListModel.h"
#include "Screens/Contacts/ContactTexts.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/ProjectPage/DocumentTexts.h"
#include "Screens/ProjectPage/HistoryMessage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateCard.h"
#include "Sheets/AccountingExport.h"
#include "Desktop/AssistantEvents.h"
#include "Desktop/AssistantObjects.h"
#include "Desktop/AssistantReminders.h"
#include "Desktop/DesktopService.h"
#include "UI/Desktop.h"
#include "UI/Format.h"

#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraAPI/Operations/Dashboards/DashboardsCreate.h"
#include "KeldoraAPI/Operations/Dashboards/DashboardsSetActive.h"
#include "KeldoraAPI/Operations/Dashboards/DashboardsState.h"
#include "KeldoraAPI/Operations/Forms/FormsPage.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesList.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesGet.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesRecordPayment.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"
#include "KeldoraAPI/Operations/Workflows/WorkflowsPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Keldora;
using namespace KeldoraTest::Walk;

namespace {

// A desktop on which no program opens an address, for the life of the object.
class DesktopThatOpensNothing {
public:
    DesktopThatOpensNothing()
    {
        // The opener is shared by the whole program, not kept in this object. Returning false
        // reports each address as not opened, which is the condition the clipboard rows of the
        // table depend on.
        UI::Desktop::install([](const QUrl &) { return false; });
    }
    // Installs an empty opener rather than the one that was there before, so two of these objects
    // should not overlap: the first to go would end the effect of the other.
    ~DesktopThatOpensNothing() { UI::Desktop::install({}); }
    // A copy's destructor would uninstall the opener while the first object still counts on it.
    DesktopThatOpensNothing(const DesktopThatOpensNothing &) = delete;
    DesktopThatOpensNothing &operator=(const DesktopThatOpensNothing &) = delete;
};

// Where a download is saved, for the life of the object: a folder of its own, under the name the
// program proposes. The saved files that hold a PDF, by name.
class ChosenSaveFolder {
public:
    ChosenSaveFolder()
    {
        // The chooser keeps a pointer to this object and answers without showing a dialog. The
        // object must therefore stay at one address while it is installed, which is why copying is
        // deleted below and the table builds it in place with emplace().
        AccountingExport::installChooser(
            [this](const QString &proposed) { return std::optional(m_folder.filePath(proposed)); });
    }
    // Runs before m_folder is destroyed, so the chooser is gone by the time the folder is.
    ~ChosenSaveFolder() { AccountingExport::installChooser({}); }
    ChosenSaveFolder(const ChosenSaveFolder &) = delete;
    ChosenSaveFolder &operator=(const ChosenSaveFolder &) = delete;

    // Lists by content, not by suffix: a file counts once its first five bytes are "%PDF-". An
    // empty file, one that cannot be opened or one holding an error text is left out, so a failed
    // download does not pass for a saved bill.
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
    // Deletes the folder with all that was saved in it when the object goes.
    QTemporaryDir m_folder;
};

// The attachments saved into the user's downloads folder while the object lives (those whose names
// begin with one of `names`), removed with it.
class SavedDownloads {
public:
    // The listing of what is there already is taken at construction, so the object has to exist
    // before the first download of the walk. The names must not be empty: an empty prefix matches
    // each file name, and the destructor would then remove any file that is new in the folder.
    explicit SavedDownloads(QStringList names)
        : m_names(std::move(names))
        , m_before(saved())
    {
    }
    ~SavedDownloads()
    {
        // Lists the folder again and removes only paths missing from the first listing. With
        // "Plan.pdf" there before and "Plan (1).pdf" added during the walk, only the second is
        // removed; the user's own file stays.
        for (const QString &path : saved()) {
            if (!m_before.contains(path))
                QFile::remove(path);
        }
    }
    SavedDownloads(const SavedDownloads &) = delete;
    SavedDownloads &operator=(const SavedDownloads &) = delete;

    // Static, so that the table can build the expected paths without an object.
    static QString folder() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

private:
    QStringList saved() const
    {
        QStringList paths;
        for (const QFileInfo &file : QDir(folder()).entryInfoList(QDir::Files)) {
            // A prefix match rather than equality, since a file may be saved under a numbered name
            // when the plain one is taken.
            if (std::any_of(m_names.cbegin(), m_names.cend(),
                            [&](const QString &name) { return file.fileName().startsWith(name); }))
                paths.append(file.absoluteFilePath());
        }
        return paths;
    }

    // Has to be declared before m_before: members are initialised in the order of declaration, and
    // saved(), which fills m_before, reads these names.
    QStringList m_names;
    QStringList m_before;
};

// The program's desktop service for the life of the object, reached over a connection of its own
// (from peer to peer, so that no bus is needed) as a desktop's assistant calls it, without waiting
// for the answer.
class DesktopAssistant {
public:
    // Builds both ends of the connection in this process: the server end publishes the service
    // when a peer connects, the client end is kept for call(). It returns only once the service is
    // published or ten seconds have passed, so a call made right afterwards finds its object.
    explicit DesktopAssistant(AppModel &model)
        : m_service(
            model, [] {}, [](const QUrl &) {})
    {
        // Connected before the client dials in, because the service can be published only on the
        // connection this signal hands over. The handler writes to members, so the object must not
        // move.
        QObject::connect(&m_server, &QDBusServer::newConnection, &m_server, [this](const QDBusConnection &connection) {
            m_published = m_service.publish(connection, false);
        });
        m_client = QDBusConnection::connectToPeer(m_server.address(), clientName);
        // The signal arrives through the event loop, which qWaitFor() keeps running; a plain check
        // here would come too early. It is an EXPECT because GoogleTest's fatal assertions cannot
        // be used in a constructor, so a failure is recorded and the object is still built.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_published; }, 10'000)) << "the desktop service was not published";
    }
    // Qt keeps peer connections in a table by name, so dropping m_client alone would leave the
    // connection registered. As the name is fixed, only one assistant can be in use at a time.
    ~DesktopAssistant() { QDBusConnection::disconnectFromPeer(clientName); }
    DesktopAssistant(const DesktopAssistant &) = delete;
    DesktopAssistant &operator=(const DesktopAssistant &) = delete;

    // Calls `method` of the object at `path`, whose interface is named as its path is.
    void call(const QString &path, const QString &method, const QVariantList &arguments)
    {
        // Derives the interface from the path: "/org/example/Mail" loses its leading slash and
        // becomes "org.example.Mail". An object whose interface is named otherwise cannot be
        // called through here.
        const QString interface = path.mid(1).replace(u'/', u'.');
        // The service name is empty because a peer connection has no bus on which names could be
        // owned.
        QDBusMessage message = QDBusMessage::createMethodCall(QString(), path, interface, method);
        message.setArguments(arguments);
        // The service lives in this same thread and its question waits for an answer that the walk
        // has yet to give, so blocking here would hold up both. The pending reply is dropped: an
        // error in the call shows only in that no question appears or no record changes. The
        // timeout is 60,000 ms.
        m_client->asyncCall(message, 60'000);
    }

private:
    static inline const QString clientName = QStringLiteral("question-table-assistant");
    // Declared before the server, so it is destroyed after it: the server's handler, which uses
    // the service, is gone first.
    Desktop::DesktopService m_service;
    QDBusServer m_server;
    bool m_published = false;
    // Optional because QDBusConnection has no default constructor and the address to connect to is
    // known only once the server exists.
    std::optional<QDBusConnection> m_client;
};

} // namespace

// What the table's cases need for as long as the walk runs, made where the table needs each.
struct InPlaceWalk::RecordQuestions::Surroundings {
    // Each member is empty until fillRecordQuestions() emplaces it and then lives as long as the
    // RecordQuestions. Some cases hold references to the folder and the assistant, so those two
    // must not be reset or emplaced again while cases can still run. Destruction goes in reverse
    // order, the assistant first.
    std::optional<DesktopThatOpensNothing> noBrowser;
    std::optional<KeldoraTest::ServerSettingScope> server;
    std::optional<SavedDownloads> tidied;
    std::optional<ChosenSaveFolder> chosenFolder;
    std::optional<DesktopAssistant> assistant;
};

// Allocated empty here. Behind the pointer the type can stay private to this source file, and the
// objects in it keep their addresses.
InPlaceWalk::RecordQuestions::RecordQuestions()
    : surroundings(std::make_unique<Surroundings>())
{
}

// Defaulted here and not in the class, because unique_ptr needs the complete Surroundings to
// delete it.
InPlaceWalk::RecordQuestions::~RecordQuestions() = default;

// quoted("Termin", "Probe") gives: Termin „Probe“. The closing mark keeps a name apart from a
// longer one that begins the same way, such as „Probe 2“.
QString InPlaceWalk::RecordQuestions::quoted(const QString &kind, const QString &name)
{
    return kind + QStringLiteral(" „") + name + u'“';
}

std::function<void(QWidget &root)> InPlaceWalk::RecordQuestions::pressing(const QString &control)
{
    // Takes the control's name by value, since the returned function is stored in a case and runs
    // long after this call. Screens fill in as answers arrive, so trigger() is tried again until
    // it reports success. The ASSERT leaves only this function; whoever runs it has to look for
    // the failure, as the walk does with HasFatalFailure().
    return [control](QWidget &root) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, control); }, 10'000)) << control.toStdString();
    };
}

// Works on its own copy, so the same row can stand in the table both cancelled and answered. Only
// the name and the effect change: "Angebot löschen" becomes "Angebot löschen, abgebrochen" with
// Effect::keeps, while the place, the way of asking and the reader of the records stay the same.
InPlaceWalk::Question InPlaceWalk::RecordQuestions::cancelled(Question asked)
{
    asked.name += QStringLiteral(", abgebrochen");
    asked.effect = Effect::keeps;
    return asked;
}

// Presents the clipboard as a list of records, so that rows about copied text are judged like rows
// about records on the server. Empty text gives an empty list; anything else gives a single entry
// with id 0, its text between quotation marks that show where it begins and ends.
InPlaceWalk::Named InPlaceWalk::RecordQuestions::clipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    return text.isEmpty() ? Named() : Named{{0, u'„' + text + u'“'}};
}

void InPlaceWalk::RecordQuestions::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

// The counterpart of clipboard(): the same marks on both ends, so that a copied text with
// something before or after it is not taken for this one.
QStringList InPlaceWalk::RecordQuestions::wholly(const QString &text)
{
    return QStringList{u'„' + text + u'“'};
}

// Picks the records first, then builds the rows. An ASSERT here only returns, leaving the table
// incomplete, so the caller has to check for a fatal failure before using it. The rows outlive
// this function: what they run may capture values, `this`, or objects kept in the surroundings,
// but no local by reference.
void InPlaceWalk::fillRecordQuestions(RecordQuestions &questions)
{
    using ProjectResult = KeldoraTest::ProjectResult;
    const auto quoted = &RecordQuestions::quoted;
    questions.pages = KeldoraTest::allPages(*model);
    const QList<std::pair<qint64, ProjectResult>> &pages = questions.pages;
    // The walk needs a second project to put in the place of the one a question was asked over.
    ASSERT_GE(pages.size(), 2);
    using Case = Question;
    const auto pressing = &RecordQuestions::pressing;
    // A case on the tab `tab` of the first project whose page has records that `of` lists.
    const auto onProjectPage = [&](const QString &tab, const QString &control,
                                   std::function<Named(const ProjectResult &)> of) {
        // The reader that later lists the records also chooses the project: the first page for
        // which it returns any. A filter inside it therefore decides which page is opened, and a
        // project with only filtered-out records is passed over.
        const auto holder =
            std::find_if(pages.cbegin(), pages.cend(), [&](const auto &page) { return !of(page.second).isEmpty(); });
        // Zero stands for "no project has such a record"; the reader below then answers with an
        // empty list instead of asking the server for project 0.
        const qint64 project = holder == pages.cend() ? 0 : holder->first;
        return Case{QStringLiteral("Projekt, ") + tab,
                    {SidebarItem::projects, Route::project(project)},
                    tab,
                    pressing(control),
                    [this, project, of] {
                        if (project == 0)
                            return Named();
                        // Asks the server anew on each call rather than using the page loaded
                        // above, so that a reading after the answer shows what the answer changed.
                        auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = project}});
                        return of(KeldoraTest::await(std::move(reading)).ok().body.json().result);
                    }};
    };
    // Reads names with their kind, for the rows that add and delete; dashboardNames below gives
    // the bare names for renaming.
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
        // Runs as a row's preparation, not while the table is built, so each dashboard appears
        // just for its own question.
        Operations::DashboardsCreate::Input creating;
        creating.body.payload = {.name = name};
        const qint64 id =
            KeldoraTest::await(model->api().dashboardsCreate(std::move(creating))).ok().body.json().result.id;
        // Creating a dashboard is followed by a separate call that makes it the shown one. The row
        // then finds the menu by the dashboard's name, for example "Hochzeitssaison", and so
        // cannot open that of another dashboard by mistake.
        Operations::DashboardsSetActive::Input input;
        input.body.payload = {.dashboardId = id};
        KeldoraTest::await(model->api().dashboardsSetActive(std::move(input))).ok();
    };
    // The Delete key on the second mail of the mailbox's list.
    const auto deleteKeyOnAMail = [](QWidget &root) {
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        // The list may have no model or no rows yet when the screen appears, so both are waited
        // for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 1; }, 10'000));
        // Row 1, not row 0: a question that wrongly fell back to the top of the list would then
        // delete a different mail and be noticed.
        list->setCurrentIndex(list->model()->index(1, 0));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
    };
    using Box = Operations::MessagesList::InputBody::JsonPayload::BoxPayload;
    // Reads one box from the server, at most 200 messages; a mail beyond these is not seen by the
    // readers and searches built on it.
    const auto listed = [this](Box box) {
        auto listing = model->api().messagesList(Operations::MessagesList::Input::Body{{.box = box, .limit = 200}});
        return KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
    };
    const auto inbox = [listed] {
        Named named;
        for (const auto &message : listed(Box::inbox)) {
            // The title comes from InboxMessage and not straight from the subject, so the expected
            // name follows the same rule as that class, whatever it does with the subject and
            // preview.
            const InboxMessage shown{
                .channel = message.channel, .subject = message.subject, .preview = message.preview};
            named.append({message.id, u'„' + shown.title() + u'“'});
        }
        return named;
    };
    const auto cancelled = &RecordQuestions::cancelled;
    const auto appointments =
        onProjectPage(QStringLiteral("termine"), QStringLiteral("Löschen"), [quoted](const ProjectResult &page) {
            Named named;
            for (const auto &appointment : page.project.appointments)
                named.append({appointment.id, quoted(QStringLiteral("Termin"), appointment.title)});
            return named;
        });
    // "Weiterleiten …" in the row menu of an e-mail below the top of the mailbox's list, to `address`;
    // the mails forwarded there as „WG: …“ of that mail.
    const QString address = QStringLiteral("weiter@example.org");
    // Carries the subject from the action to the reader. Which mail is forwarded is known only
    // when the row runs, and both functions are copied into the case; the shared pointer lets the
    // copies see one string. It is empty until the action has chosen a mail.
    const auto forwarded = std::make_shared<QString>();
    const auto forwardAMailBelowTheTop = [listed, forwarded](QWidget &root) {
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 1; }, 10'000));
        // The rows give only ids here, so the channel and subject are looked up in a fresh reading
        // of the inbox.
        const auto messages = listed(Box::inbox);
        QModelIndex second;
        // Starts at row 1 and stops at the first match. If row 0 is an e-mail, row 1 a message of
        // another channel and row 2 an e-mail, row 2 is taken. A row whose id is not among the
        // messages read is passed over.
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
        // Must come before visualRect(): the rectangle of a row scrolled out of view lies outside
        // the viewport, and the event would not fall on the row.
        list->scrollTo(second);
        const QPoint at = list->visualRect(second).center();
        // The event goes to the viewport, in whose coordinates visualRect() answers, and carries
        // the matching global position for placing the menu.
        QContextMenuEvent opening(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &opening);
        QMenu *menu = nullptr;
        // Looks for the menu as the active popup, since it need not be a child of the list or open
        // at once. The assignment inside the condition keeps the menu found for the next step.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 10'000));
        EXPECT_TRUE(KeldoraTest::chooseEntry(*menu, QStringLiteral("Weiterleiten …")));
    };
    const auto forwardedThere = [listed, address, forwarded] {
        Named named;
        for (const auto &message : listed(Box::sent)) {
            // Both the recipient and the subject have to match, so other mail sent to that address
            // does not count. The entry is named by the address, which is also the text that the
            // row expects.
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
    // Chooses documents by the same rules that make their actions menu. A document picked for an
    // action therefore has an entry for it, and the row does not depend on fixed numbers in the
    // test data. The inner function is generic because it is used on bills and on offers.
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
    // These checks have to stand before the captures below, which read payable->id at the moment
    // the lambda is made.
    ASSERT_NE(payable, documents.bills.cend());
    ASSERT_NE(depositable, documents.offers.cend());
    // Two different amounts, 1100 and 2200 cents, because payments are named by amount: two equal
    // ones could not be told apart in the question. Each call waits for its answer, so both are on
    // the bill before the row goes on.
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
    // 1234 cents, different from both prepared payments, so the new one can be recognised by its
    // amount.
    const QString paid = QStringLiteral("12,34");
    const auto bills = [this] {
        Named named;
        for (const auto &bill : overview().bills)
            named.append({bill.id, bill.number});
        return named;
    };
    // A final bill besides the one paid above, which takes a cancellation; the final bills not cancelled.
    const auto cancellable = std::find_if(documents.bills.cbegin(), documents.bills.cend(), [&](const auto &bill) {
        // The payment rows change the first bill while the walk runs, so whether it could still be
        // cancelled when its turn came would be uncertain.
        return bill.id != payable->id && offering(InvoiceRules::Action::storno)(bill);
    });
    ASSERT_NE(cancellable, documents.bills.cend());
    // An offer besides the one that took a deposit, which can still be deleted; the offers by number.
    const auto deletable = std::find_if(documents.offers.cbegin(), documents.offers.cend(), [&](const auto &offer) {
        // Drafts have no number and are all listed as "(Entwurf)" below; asking for a number gives
        // the question a name that points to one offer.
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
        // The menu entry tells the two kinds apart: startPlan for an offer with a plan,
        // markAccepted for one without. The offers of the deposit and deletion rows are excluded,
        // because those rows change or remove them before the acceptance rows run.
        return std::find_if(documents.offers.cbegin(), documents.offers.cend(), [&, withPlan](const auto &offer) {
            return offer.id != depositable->id && offer.id != deletable->id && !InvoiceRules::isAccepted(offer)
                && offering(withPlan ? InvoiceRules::Action::startPlan : InvoiceRules::Action::markAccepted)(offer);
        });
    };
    const auto withoutPlan = acceptable(false);
    const auto withPlan = acceptable(true);
    ASSERT_NE(withoutPlan, documents.offers.cend());
    ASSERT_NE(withPlan, documents.offers.cend());
    // Accepting an offer makes it drop out of this list, so acceptance can be judged in the same
    // way as a deletion: one named entry is gone and the others remain.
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
            // A cancelled bill leaves the list through its status. Documents of kind "storno" are
            // left out as well, so that one made by a cancellation does not appear as a new entry
            // next to the one that disappeared. Bills without a number have no name to match.
            if (!bill.number.isEmpty() && KeldoraAPI::rawValue(bill.kind) != u"storno"
                && KeldoraAPI::rawValue(bill.status) != u"storniert")
                named.append({bill.id, bill.number});
        }
        return named;
    };
    const auto templates = [this, quoted] {
        Named named;
        const auto page = KeldoraTest::await(Templates::loadTemplates(Templates::TemplateServer::of(*model)));
        // A template without an id is listed under 0, so several of these share that id.
        for (const auto &each : page.templates)
            named.append({each.id.value_or(0), quoted(QStringLiteral("Vorlage"), each.name)});
        return named;
    };
    // "Löschen" in the editor sheet of the first template card.
    const auto deleteInTheEditor = [](QWidget &root) {
        // The click below looks for a TemplateCard, so the screen is switched to its tile view
        // first.
        ASSERT_TRUE(trigger(root, QStringLiteral("Kachelansicht")));
        clickFirst<Templates::TemplateCard>(root);
        QPushButton *remove = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The editor is a dialog and is searched for among the shown dialogs, not under
                // the screen's root. The button is recognised by its tooltip, and the search
                // repeats until the sheet has been opened and filled.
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
        // Clicked after the wait and not inside its condition, which may run many times, so the
        // question is asked once.
        remove->click();
    };
    const auto clipboard = &RecordQuestions::clipboard;
    const auto clearClipboard = &RecordQuestions::clearClipboard;
    const auto wholly = &RecordQuestions::wholly;
    // Emplaced once for the whole walk, not row by row. From here on the contact's link, telephone
    // number and map address, and a project's opened file, end in a question that offers something
    // else.
    questions.surroundings->noBrowser.emplace();
    // Downloads and addresses of the service go to the stand-in.
    questions.surroundings->server.emplace(model.server().server());
    // Only the contact of the pair is needed; its page is the one with the link to open in the
    // browser.
    const qint64 contact = firstProjectAndContact().second;
    // What the desktop's opener offers in its place where it opens nothing: a project's file (its folder
    // shown, which does not show either: its path copied), an attachment saved from a project's history
    // or from the mailbox (its path copied), a contact's telephone number and address on the map (copied),
    // the calendar subscription (its link copied) and a bill's PDF (saved where the user chose).
    const auto filed =
        std::find_if(pages.cbegin(), pages.cend(), [](const auto &page) { return !page.second.files.isEmpty(); });
    ASSERT_NE(filed, pages.cend());
    // The row compares this with the clipboard as a whole, so it has to be written as a user would
    // see it: absolute and with the separators of the platform.
    const QString openedFiles = QDir::toNativeSeparators(QDir(ProjectPageActions::openedFilesFolder()).absolutePath());
    const auto openAFile = [](QWidget &root) {
        QAbstractButton *open = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Rows are found by object name and may appear only after the tab has loaded. Once
                // a visible button is found, `!open` keeps it, so the first file is opened even if
                // others follow.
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
                // Inline attachments are part of a mail's body, so they are not taken for
                // something to download. The result is the name of the first real attachment, or
                // an empty optional when no message has one.
                if (!attachment.isInline)
                    return std::optional(attachment.name);
            }
        }
        // Spelled out with its type, because all returns of the lambda must have the same deduced
        // type.
        return std::optional<QString>();
    };
    const auto attached = std::find_if(pages.cbegin(), pages.cend(), [&](const auto &page) {
        return attachmentOf(page.second.messages.history).has_value();
    });
    ASSERT_NE(attached, pages.cend());
    // Safe to dereference only because `attached` was chosen for having a value and checked just
    // above.
    const QString historyAttachment = *attachmentOf(attached->second.messages.history);
    const auto saveFromTheHistory = [](QWidget &root) {
        QAbstractButton *save = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (HistoryMessage *message : root.findChildren<HistoryMessage *>()) {
                    // Messages without attachments stay as they are; opening them could not bring
                    // up a download button.
                    if (message->message().attachments.isEmpty())
                        continue;
                    // Opened before the search, since only visible buttons are accepted. The wait
                    // may repeat this for a message already open, so it sets the state rather than
                    // toggling it.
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
        // Zero means that no message read from the inbox has an attachment; the check below then
        // ends the building of the table instead of asking for mail 0.
        return found == messages.cend() ? qint64(0) : found->id;
    };
    const qint64 mailWithAttachment = withAttachment();
    ASSERT_GT(mailWithAttachment, 0);
    // The listing tells only that there are attachments, so the mail itself is fetched for the
    // name. value(0) gives a default entry for an empty list, where at(0) would be out of range.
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
                // Finds the row by the mail's id, not by a fixed position, since earlier rows of
                // the table delete mail from this same list. The model is checked on each round
                // because it may be set late, and the loop ends as soon as the row is valid.
                for (int each = 0; list->model() && each < list->model()->rowCount() && !row.isValid(); ++each) {
                    if (list->model()->index(each, 0).data(MessageListModel::idRole).toLongLong() == mailWithAttachment)
                        row = list->model()->index(each, 0);
                }
                return row.isValid();
            },
            10'000))
            << "the mail with an attachment is not listed";
        // Making the row current is what brings the mail into the reader; its attachment buttons
        // are then waited for separately.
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
        // Leaves out the suffix and the closing quotation mark on purpose. For "Plan.v2.pdf" the
        // text ends in "Plan.v2", which fits "Plan.v2.pdf" as well as a numbered "Plan.v2
        // (1).pdf".
        return QStringList{
            u'„'
            + QDir::toNativeSeparators(QDir(SavedDownloads::folder()).filePath(QFileInfo(name).completeBaseName()))};
    };
    // Created before any row runs, so the first listing of the folder holds only what the user had
    // there. The base names match those used in savedAs above.
    questions.surroundings->tidied.emplace(
        QStringList{QFileInfo(historyAttachment).completeBaseName(), QFileInfo(mailAttachment).completeBaseName()});
    const QString phone = QStringLiteral("+49 8821 73 04 12");
    const QString street = QStringLiteral("Am Schlosspark 4, 82467 Garmisch-Partenkirchen");
    // A contact made for these rows, so that its number and address are known here and the
    // expected clipboard texts can be derived from the same two strings.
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
        // A link reacts only where its text is. The point is one average character in from the
        // left and half a line below the top of the contents: with a character width of 7, a line
        // height of 16 and a top of 0, it is (7, 8), inside the first line.
        const QFontMetrics metrics = address->fontMetrics();
        // Becomes null if the label is deleted. mouseClick() delivers press and release before it
        // returns, so the check below tells whether the label survived its own event handling.
        const QPointer<QLabel> clicked(address);
        QTest::mouseClick(address, Qt::LeftButton, {},
                          QPoint(metrics.averageCharWidth(), address->contentsRect().top() + metrics.height() / 2));
        EXPECT_FALSE(clicked.isNull()) << "the address was deleted while it handled its click";
    };
    // emplace() returns a reference to the object in the surroundings, not to a local, so the
    // reader below may capture it by reference and still be valid when the row runs.
    const ChosenSaveFolder &chosenFolder = questions.surroundings->chosenFolder.emplace();
    const auto savedPdfs = [&chosenFolder] {
        Named named;
        // Files have no id of their own, so each is listed under 0 and told apart by name.
        for (const QString &name : chosenFolder.pdfs())
            named.append({0, u'„' + name + u'“'});
        return named;
    };
    // Needs a number because the row recognises the saved file by it.
    const auto printed = std::find_if(documents.bills.cbegin(), documents.bills.cend(),
                                      [](const auto &bill) { return !bill.number.isEmpty(); });
    ASSERT_NE(printed, documents.bills.cend());
    // A desktop's assistant that asks the program to delete an appointment or a task below the top of
    // its list, or to reply to a mail: the appointments, tasks and replies as the server has them.
    DesktopAssistant &assistant = questions.surroundings->assistant.emplace(*model);
    const auto ownEvents = [this, quoted] {
        Named named;
        for (const auto &event : KeldoraTest::await(Desktop::AssistantEvents::events(*model, 365, 365))) {
            // The calendar also gives events that are no appointments of the program. They have no
            // appointment id and are left out, here and in secondEvent.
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
        // The id is looked up when the row runs, not when the table is built. Earlier rows delete
        // appointments, so an id fixed now could belong to a record that is gone by then. The
        // method's single argument is whatever `second` returns, a text for an event and a list
        // for tasks.
        return [&assistant, path, method, second](QWidget &) {
            const QVariant id = second();
            // An invalid variant means fewer than two records; failing here is clearer than
            // waiting for a question that never comes.
            ASSERT_TRUE(id.isValid()) << "no second record to ask about";
            assistant.call(path, method, {id});
        };
    };
    // Returns the event's own id, as the service's callers use it, not the appointment's number.
    // With an appointment A, an event B that is none and an appointment C, the ids kept are A and
    // C, and C is returned.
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
        // Sent as a list of one 64-bit number. fromValue() keeps that exact type, from which Qt
        // derives the D-Bus signature of the argument.
        return tasks.size() > 1 ? QVariant::fromValue(QList<qlonglong>{tasks.at(1).id}) : QVariant();
    };
    const QString reply = QStringLiteral("Gerne, bis Freitag!");
    // Prefers an e-mail with a sender's address, since the reply's recipient is compared with it.
    // Otherwise it falls back to the first message of the inbox, or to a default one when the
    // inbox is empty.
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
            // The reply is recognised by its text in the preview. The entry joins recipient and
            // preview with a space, the form in which the row writes its expected text, so a reply
            // with the right words to the wrong person does not match.
            if (message.preview.contains(reply))
                named.append({message.id, message.toEmail.value_or(QString()) + u' ' + message.preview});
        }
        return named;
    };
    const auto askingToReply = [&assistant, id = repliedTo.id, reply](QWidget &) {
        // The text travels in a map under "body", as the second argument after the mail's id.
        assistant.call(Desktop::MailObject::path, QStringLiteral("ReplyToMail"),
                       {id, QVariantMap{{QStringLiteral("body"), reply}}});
    };
    // A project in the middle of the list, and a contact of its own without projects, each deleted from
    // its page.
    const qint64 doomedProject = pages.at(pages.size() / 2).first;
    const auto projectsNow = [this, quoted] {
        // Asks for up to 500 projects instead of using the pages loaded at the start, which would
        // still list the deleted one.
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
    // Made for the deletion alone, so no other row loses a contact that it needs.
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
        // Named with the words "löschen?" after the bare name, without a kind or quotation marks,
        // unlike the entries made by quoted().
        for (const auto &each : listed.items)
            named.append({each.id, each.name + QStringLiteral(" löschen?")});
        return named;
    };
    // The rows share one server and run in this order, each on what the earlier ones left. Where a
    // cancelled row comes before its twin, the record is still there to be acted on. A row gives
    // its name, the place, a tab, the way of asking and the reader of the records; then, where
    // needed, the effect, a preparation and the texts expected in what is added. The deletion of a
    // project and a contact stands at the end, away from rows that could need them.
    questions.cases = {
        cancelled(appointments),
        appointments,
        onProjectPage(QStringLiteral("dokumente"), QStringLiteral("Löschen"),
                      [quoted](const ProjectResult &page) {
                          // Only documents that DocumentTexts counts as open are listed, which
                          // also keeps onProjectPage from choosing a project that has none of
                          // these.
                          Named named;
                          for (const auto &document : page.project.documents) {
                              if (DocumentTexts::isOpen(document))
                                  named.append({document.id, quoted(QStringLiteral("Dokument"), document.title)});
                          }
                          return named;
                      }),
        onProjectPage(QStringLiteral("dateien"), QStringLiteral("Datei löschen"),
                      [quoted](const ProjectResult &page) {
                          Named named;
                          for (const auto &file : page.files)
                              named.append({file.id, quoted(QStringLiteral("Datei"), file.name)});
                          return named;
                      }),
        onProjectPage(QStringLiteral("fragebogen"), QStringLiteral("Löschen"),
                      [quoted](const ProjectResult &page) {
                          // Responses still in status "entwurf" are skipped, both as records and
                          // when the project for this row is chosen.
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
         [this, quoted] {
             // Forms and questionnaires are numbered separately, so both may have an id 3; the
             // list then holds 3 and -3, and deleting one cannot be mistaken for deleting the
             // other.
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
         [showNewDashboard] { showNewDashboard(QStringLiteral("Hochzeitssaison")); }},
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
         [showNewDashboard] { showNewDashboard(QStringLiteral("Sommerfeste")); }},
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
                       // The entry exists only for an offer whose menu has markAccepted, which is
                       // how `withoutPlan` was picked.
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
                       // A different entry from the one above: it accepts the offer and starts its
                       // payment plan, so it needs the offer picked by startPlan. Both are judged
                       // by the offer leaving the list of those not accepted.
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
    };
    // Last, in the settings' window.
    fillSettingsQuestions(questions);
}
