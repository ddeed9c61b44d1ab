// The offers and invoices screen against the stand-in server with its demo studio: the list with its
// tabs, counts and open sum; every action of a document's detail, each checked by reading the
// document afresh; the accounting export saved byte for byte; rescheduling an instalment.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"
#include "Support/PdfReader.h"
#include "Support/ViewPrinters.h"
#include "Support/ServerSettingScope.h"

#include "Database.h"

#include "Sheets/AccountingExport.h"
#include "Screens/Invoices/InvoiceActions.h"
#include "Screens/Invoices/InvoiceDetailView.h"
#include "Screens/Invoices/InvoiceListModel.h"
#include "Screens/Invoices/InvoiceText.h"
#include "Screens/Invoices/InvoicesView.h"
#include "Screens/Invoices/ServicesCatalog.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/PaymentPlanViews/InstallmentsCard.h"
#include "Sheets/PaymentPlanViews/PlanOverviewCard.h"
#include "Sheets/PaymentPlanViews/RescheduleInstallmentSheet.h"
#include "UI/ChosenFile.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/Format.h"
#include "UI/Loadable.h"
#include "UI/Prompts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/OpenAmount.h"
#include "KeldoraKit/WebAddress.h"

#include <QApplication>
#include <QDateEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Keldora;
using Document = Components::Schemas::InvoiceDetail;
using InvoiceRules::Action;

namespace {

// Answers the questions of the actions: every confirmation with its button, each prompt with the
// next prepared text (none: cancelled), and records what was asked and what went to the browser.
class Answers {
public:
    // The reply given to every confirmation until a test changes it. Tests set it to false to walk
    // the cancelled path, then back to true to walk the confirmed one with the same document.
    bool confirm = true;
    bool browser = true; // whether the desktop starts a browser
    // Taken from the front, one entry per prompt. A std::nullopt entry cancels its prompt, and so
    // does an empty list, so a prompt that asks again after refused text comes to an end once the
    // prepared entries run out.
    QList<std::optional<QString>> typed;
    // Entries read "message|informative text", so a test compares a whole question as one string.
    // The informative text comes last, which is why a check of its closing sentence can use
    // endsWith().
    QStringList confirmations;
    QStringList asked;
    QStringList started; // the text each prompt's field held at first
    // An address is recorded before `browser` is returned, so a start that fails counts as well.
    // The PDF test without a browser relies on this to show that the desktop was asked first.
    QList<QUrl> opened;

private:
    // The handlers capture `this` and write to the lists above. As the last member it is built
    // after those lists and destroyed before them, so the handlers never outlive what they write
    // to. An Answers object must stay where it was built: in a copy the handlers would still point
    // at the first one.
    const KeldoraTest::AnsweredQuestions m_answering{
        [this](const QString &message, const QString &informative, const QString &) {
            confirmations.append(message + QLatin1Char('|') + informative);
            return confirm;
        },
        [this](const UI::Prompts::Question &question) {
            asked.append(question.title + QLatin1Char('|') + question.message);
            started.append(question.value);
            return typed.isEmpty() ? std::nullopt : typed.takeFirst();
        },
        [this](const QUrl &url) {
            opened.append(url);
            return browser;
        }};
};

class InvoicesScreen : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use the
    // API of a model that did not sign in.
    void SetUp() override { ASSERT_TRUE(model.signedIn); }

    // Asks the server through the API client instead of reading what a screen holds. Expectations
    // built from it are therefore independent of the view under test. Each call is a new request,
    // so values taken before and after an action can be compared.
    OverviewResult overview()
    {
        return KeldoraTest::await(model->api().invoicesOverview(Operations::InvoicesOverview::Input{}))
            .ok()
            .body.json()
            .result;
    }
    // A Document in a test is a copy that does not follow the server. After an action the tests
    // call this to see what was really stored, and assign the result back where later steps need
    // the new number, status or payments.
    Document fresh(qint64 id)
    {
        return KeldoraTest::await(model->api().invoicesGet(Operations::InvoicesGet::Input::Body{{.id = id}}))
            .ok()
            .body.json()
            .result;
    }
    // Runs a menu entry and waits until its reload (or its alert) has happened.
    bool run(Action action, const Document &document)
    {
        // Both counts are taken before the action starts, since an action may raise its alert or
        // bump the change count before run() returns. Taken afterwards, they could miss that and
        // the wait would run out.
        const qint64 before = model->changeCount();
        const qsizetype alertsBefore = alerts.shown.size();
        InvoiceActions::run(*model, action, document, &host);
        // Either a reload or an alert ends the wait, but only a raised change count gives true. A
        // refused action thus returns false as soon as its alert appears. An action that does
        // neither, such as a cancelled one or one that merely opens a sheet, would use up the full
        // ten seconds; tests of those call InvoiceActions::run directly.
        return QTest::qWaitFor([&] { return model->changeCount() > before || alerts.shown.size() > alertsBefore; },
                               10'000)
            && model->changeCount() > before;
    }
    using Save = Operations::InvoicesSave::Input::Body::JsonPayload;
    // An offer of one line at 1.500,00 € gross for the demo's first project, sent; with its id.
    Save sentOffer()
    {
        Save body{.projectId = 1,
                  ._type = Save::_TypePayload::angebot,
                  .taxRate = 19,
                  .pricingMode = Save::PricingModePayload::brutto,
                  .discountKind = Save::DiscountKindPayload::none,
                  .discountValue = 0,
                  .serviceDate = QStringLiteral("2025-08-16"),
                  .items = {{QStringLiteral("Hochzeitsreportage"), std::nullopt, 1000, 150000}}};
        Client &api = model->api();
        // The id is put into the body that is returned. A test can then change a price in that
        // body and save it again, which alters this same offer; without the id there would be
        // nothing to tie the second save to the first.
        body.id = KeldoraTest::await(api.invoicesSave(Operations::InvoicesSave::Input::Body{body}))
                      .ok()
                      .body.json()
                      .result.id;
        // The send is awaited before the body is returned, so whatever a test saves afterwards is
        // a change made after sending.
        KeldoraTest::await(api.invoicesSend(Operations::InvoicesSend::Input::Body{{.id = *body.id}})).ok();
        return body;
    }
    // The requests to `operation` that the model has handed to the network so far.
    int sent(const char *operation) { return model.parts().network().sent(QString::fromLatin1(operation)); }
    template <class Pick>
    Document first(const QList<Document> &documents, Pick pick)
    {
        // Takes the first match in the order the server listed the documents, so which demo
        // document a test works on depends on that order and on how narrow the predicate is.
        const auto found = std::find_if(documents.cbegin(), documents.cend(), pick);
        // ASSERT_NE is no choice here, because it needs a function returning void. The failure is
        // recorded and the test goes on with an empty Document, so the first message in the log is
        // the one to read when the checks after it fail too.
        EXPECT_NE(found, documents.cend());
        return found == documents.cend() ? Document() : *found;
    }

    // Declared first, so it is built before the other members and destroyed after them. The
    // widgets that the tests create hold a reference to the model, and `host` with its sheets goes
    // before it.
    KeldoraTest::SignedInModel model;
    KeldoraTest::AlertRecorder alerts;
    Answers answers;
    const KeldoraTest::MotionScope still{false};
    // The parent handed to the actions. Sheets they open become its children, which is how the
    // editor is found after Action::edit. Being the last member, it is destroyed first and takes
    // those sheets with it while the model still exists.
    QWidget host;
};

// The events of a double click as the window system delivers them: press, release, double click,
// release.
void doubleClick(QWidget *widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // For a mouse event the set of buttons held describes the state after the event: it
        // contains the left button on a press or double click and is empty on a release, while the
        // button that caused the event is the left one in all four.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // sendEvent() delivers at once and does not take ownership, so an event on the stack will
        // do. By the time the function returns the widget has handled all four events, and the
        // caller can check the path without waiting.
        QApplication::sendEvent(widget, &event);
    }
}

bool loaded(UI::LoadableBase *loader)
{
    // Returns false after ten seconds when the loader shows anything but content, a failure for
    // instance. Callers wrap it in ASSERT_TRUE, because the widgets they look up next are part of
    // that content.
    return QTest::qWaitFor([&] { return loader->showing() == UI::LoadableBase::Showing::content; }, 10'000);
}

TEST_F(InvoicesScreen, ListShowsTabsCountsOpenSumAndOpensADocument)
{
    // Read before the view exists and used for all the checks below. That works because nothing in
    // this test changes a document: the sheets are rejected and the reload brings the same data
    // again.
    const OverviewResult expected = overview();
    InvoicesView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view.loader()));
    QTabBar *tabs = view.tabBar();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Rechnungen (%1)").arg(expected.bills.size()));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Angebote (%1)").arg(expected.offers.size()));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Leistungen (%1)").arg(expected.packages.size()));
    // Guards the demo data: with nothing open, the comparison of the subtitle below would no
    // longer prove that a sum is computed and shown.
    ASSERT_GT(expected.openBillTotal, 0);
    EXPECT_EQ(view.subtitle()->text(), QStringLiteral("Offen: ") + UI::Format::price(expected.openBillTotal));
    EXPECT_EQ(view.rows().rowCount(), expected.bills.size());
    EXPECT_EQ(view.rows().index(0, InvoiceListModel::document).data().toString(),
              InvoiceText::title(expected.bills.first()));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("invoices-list-1280")));
    view.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("invoices-list-1024")));

    // A reload keeps the selected document selected.
    view.table()->selectRow(1);
    // The spy is connected before the reload so that the reset cannot slip past it. A model reset
    // makes Qt's selection model drop its selection, so a row still selected afterwards was
    // selected again by the screen. The check compares the document's id, because a row number
    // alone would not show that it is the same document.
    const QSignalSpy reset(&view.rows(), &QAbstractItemModel::modelReset);
    model->reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reset.isEmpty(); }, 10'000));
    ASSERT_EQ(view.table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view.table()->selectionModel()->selectedRows().first().data(InvoiceListModel::idRole).toLongLong(),
              expected.bills.at(1).id);

    // The tab bar is asked for again after the reload, so this step does not depend on the old
    // widget having survived. Setting the index on the widget itself goes the way a click does,
    // whereas setTab() further down enters through the view.
    tabs = view.tabBar();
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.tab() == InvoicesView::Tab::offers; }, 2'000));
    EXPECT_EQ(view.rows().rowCount(), expected.offers.size());
    EXPECT_TRUE(view.subtitle()->text().isEmpty()) << "the open sum belongs to the invoices' tab";
    view.setTab(InvoicesView::Tab::services);
    EXPECT_EQ(view.findChildren<QWidget *>(QStringLiteral("packageRow")).size(), expected.packages.size());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("invoices-catalogue-1024")));
    // "Verwalten" opens the settings on their services.
    QPushButton *manage = nullptr;
    // Keeps the last button with this text and otherwise carries the previous value along, so the
    // pointer stays null when there is none and the assertion below reports it.
    for (QPushButton *button : view.findChildren<QPushButton *>())
        manage = button->text() == QStringLiteral("Verwalten") ? button : manage;
    ASSERT_NE(manage, nullptr);
    manage->click();
    EXPECT_EQ(model->settingsPane(), SettingsPane::services);
    EXPECT_TRUE(model->isShown(AppModel::Overlay::settings));
    model->setShown(AppModel::Overlay::settings, false);

    // "Neu" opens the editor for a new offer or invoice.
    view.createDocument(QStringLiteral("rechnung"));
    auto *editor = view.findChild<InvoiceEditorSheet *>();
    ASSERT_NE(editor, nullptr);
    // Comparing the whole request shows that the editor was opened for a new document of the type
    // asked for, and not on an existing one.
    EXPECT_EQ(editor->draft().request, InvoiceEditorRequest::newDocument(QStringLiteral("rechnung")));
    editor->reject();

    // A double click on a row opens its document once; so does Return.
    view.setTab(InvoicesView::Tab::offers);
    // The path starts empty so that its size after the double click tells how often the row
    // opened: a second route would mean that the press or the second release had opened the
    // document as well.
    model->setPath({});
    QTableView *offers = view.table();
    ASSERT_NE(offers, nullptr);
    // Until the table is exposed and its pending events are handled, visualRect() may still
    // describe an earlier layout. The click would then land beside the third row, which the next
    // assertion would catch.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(offers));
    QCoreApplication::processEvents();
    const QRect third = offers->visualRect(offers->model()->index(2, InvoiceListModel::document));
    ASSERT_TRUE(offers->viewport()->rect().contains(third.center())) << third.x() << "," << third.y();
    // Item views receive their mouse events on the viewport, and visualRect() is in the viewport's
    // coordinates, so both the receiver and the point must be the viewport's.
    doubleClick(offers->viewport(), third.center());
    ASSERT_EQ(model->path().size(), 1);
    // Row 2 of the table is compared with entry 2 of the server's list, so the test also requires
    // that the screen keeps the server's order.
    EXPECT_EQ(model->path().first(), Route::invoice(expected.offers.at(2).id));
    model->setPath({});
    offers->setCurrentIndex(offers->model()->index(1, InvoiceListModel::document));
    QTest::keyClick(offers, Qt::Key_Return);
    ASSERT_EQ(model->path().size(), 1);
    EXPECT_EQ(model->path().first(), Route::invoice(expected.offers.at(1).id));
}

// A document whose issue date does not read (a faulty server sends "issueDate":"") is left out of its
// list alone: the list shows the others and a line says how many it left out; the error report names
// the field.
TEST_F(InvoicesScreen, ListShowsTheDocumentsItCanReadAndSaysHowManyItCannot)
{
    const OverviewResult before = overview();
    // The second bill and the first and third offers are spoiled below. With three of each, at
    // least two bills and one offer stay readable, so neither list becomes empty and the indexes
    // used next exist.
    ASSERT_GE(before.bills.size(), 3);
    ASSERT_GE(before.offers.size(), 3);
    const QList<qint64> unreadableBills{before.bills.at(1).id};
    const QList<qint64> unreadableOffers{before.offers.at(0).id, before.offers.at(2).id};
    // Gives the ids that must remain, sorted. `shown` sorts its ids as well, so the comparison is
    // about which documents are listed and not about their order.
    const auto readable = [](const QList<Document> &documents, const QList<qint64> &unreadable) {
        QList<qint64> ids;
        for (const Document &d : documents) {
            if (!unreadable.contains(d.id))
                ids.append(d.id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Reads the ids from the rows of the view's current tab, through the role that the selection
    // checks use too. Column 0 is enough, since the role is read the same way wherever a row is
    // identified.
    const auto shown = [](const InvoicesView &view) {
        QList<qint64> ids;
        for (int row = 0; row < view.rows().rowCount(); ++row)
            ids.append(view.rows().index(row, 0).data(InvoiceListModel::idRole).toLongLong());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    QMap<qint64, QString> issueDates; // as stored, to mend the documents at the end
    {
        // Writes straight to the server's database, past the API, which is how a date that is no
        // date gets in. The inner block closes the connection before the view loads.
        KeldoraServer::Database database(model.server().databasePath());
        for (const qint64 id : unreadableBills + unreadableOffers) {
            auto stored = database.prepare("SELECT issue_date FROM invoices WHERE id = ?");
            stored.bind(1, id);
            ASSERT_TRUE(stored.step());
            // The old date is kept before it is overwritten. Parameters are bound from 1 while
            // columns are read from 0.
            issueDates.insert(id, stored.text(0));
            database.prepare("UPDATE invoices SET issue_date = 'kein Datum' WHERE id = ?").bind(1, id).run();
        }
    }

    InvoicesView view(*model);
    view.resize(1280, 800);
    view.show();
    // The cache's copy, read before, shows first; the server's reply follows.
    const QLabel *note = nullptr;
    // The lambda assigns the label it finds and tests it in one go, so `note` is set once the wait
    // succeeds. Waiting for the label also waits out the cached overview, which was still readable
    // and therefore has no such line.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (note = view.findChild<QLabel *>(QStringLiteral("unreadableDocuments"))); }, 10'000));
    // The tab counts what is listed, not what the server sent: one unreadable bill takes one off
    // the number.
    EXPECT_EQ(view.tabBar()->tabText(0), QStringLiteral("Rechnungen (%1)").arg(before.bills.size() - 1));
    EXPECT_EQ(shown(view), readable(before.bills, unreadableBills));
    EXPECT_EQ(note->text(), QStringLiteral("1 Beleg konnte nicht gelesen werden."));
    // Plain text keeps Qt from guessing whether the label's content is markup.
    EXPECT_EQ(note->textFormat(), Qt::PlainText);

    view.setTab(InvoicesView::Tab::offers);
    EXPECT_EQ(shown(view), readable(before.offers, unreadableOffers));
    // The invoices' page, with its line, goes once the event loop turns.
    QList<QLabel *> notes;
    // For a moment both pages exist, each with a label of this name. Waiting until exactly one is
    // left makes sure that the text checked next belongs to the offers' page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (notes = view.findChildren<QLabel *>(QStringLiteral("unreadableDocuments"))).size() == 1; },
        10'000));
    EXPECT_EQ(notes.first()->text(), QStringLiteral("2 Belege konnten nicht gelesen werden."));

    // Opens the database anew on each call, so every poll sees what the server has stored by then.
    // Reports reach the server on their own schedule, hence the wait below instead of a single
    // look.
    const auto reported = [&] {
        KeldoraServer::Database database(model.server().databasePath());
        auto rows = database.prepare("SELECT message FROM error_reports WHERE path = 'InvoicesOverview'");
        QStringList messages;
        while (rows.step())
            messages.append(rows.text(0));
        return messages;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported().isEmpty(); }, 10'000));
    const QString report = reported().first();
    // One bill and two offers were spoiled, so the field must be named 1 + 2 = 3 times within the
    // first report. The next check makes sure that entries of both lists are among them.
    EXPECT_EQ(report.count(QStringLiteral("issueDate")), 3) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("result.bills.Index "))
                && report.contains(QStringLiteral("result.offers.Index ")))
        << report.toStdString();

    // Once the documents read again, the line is gone.
    {
        KeldoraServer::Database database(model.server().databasePath());
        for (auto it = issueDates.cbegin(); it != issueDates.cend(); ++it)
            database.prepare("UPDATE invoices SET issue_date = ? WHERE id = ?")
                .bind(1, it.value())
                .bind(2, it.key())
                .run();
    }
    model->reloadEverything();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view.findChildren<QLabel *>(QStringLiteral("unreadableDocuments")).isEmpty(); }, 10'000));
    // The view is still on the offers' tab, so its rows are compared with the offers. Both spoiled
    // offers must be back, not merely the line gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.rows().rowCount() == before.offers.size(); }, 10'000));
}

// A sent offer saved with another price says on its page that its customer has not got it, in the bar's
// free room, so that nothing of the page moves when it speaks; sent again, it says nothing.
TEST_F(InvoicesScreen, ASentOfferSavedSinceSaysSoAndNothingMoves)
{
    Save body = sentOffer();
    Client &api = model->api();

    InvoiceDetailView detail(*model, *body.id);
    detail.resize(1024, 700);
    detail.show();
    ASSERT_TRUE(loaded(detail.loader()));
    const auto *note = detail.findChild<UI::ElidedLabel *>(QStringLiteral("unsentChanges"));
    ASSERT_NE(note, nullptr);
    // The label exists from the start and is merely empty. Its place in the bar is thus already
    // reserved, which is what lets the page stay still when the text appears.
    EXPECT_TRUE(note->fullText().isEmpty());
    // Places are mapped to the page, not to the direct parent, so a shift of a surrounding
    // container shows up as well as one of the widget itself.
    const auto placesOf = [&] {
        QList<QRect> places;
        for (const char *name : {"sendButton", "actionsButton", "invoiceHeader", "documentAmount"}) {
            const auto *widget = detail.findChild<QWidget *>(QLatin1String(name));
            places.append(widget ? QRect(widget->mapTo(&detail, QPoint()), widget->size()) : QRect());
        }
        return places;
    };
    // Positions are taken once the layouts have settled, here and before the second reading.
    // Otherwise a layout still pending would look like a movement caused by the note.
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(detail));
    const QList<QRect> before = placesOf();

    body.items.first().unitPriceCents = 210000;
    KeldoraTest::await(api.invoicesSave(Operations::InvoicesSave::Input::Body{body})).ok();
    // The save went directly through the API, past the page, so the page has to be told to load
    // again before it can know of the new price.
    detail.loader()->loadAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !note->fullText().isEmpty(); }, 10'000));
    // The first check compares with the program's own text for the stored document, so it would
    // pass with any wording. The literal fragment in the next check pins what the customer's
    // missing version is called.
    EXPECT_EQ(note->fullText(), InvoiceText::unsentChanges(fresh(*body.id)));
    EXPECT_TRUE(note->fullText().contains(QStringLiteral("noch nicht gesendet")));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(detail));
    EXPECT_EQ(placesOf(), before) << "nothing moved when the note spoke";
    EXPECT_TRUE(KeldoraTest::saveScreenshot(detail, QStringLiteral("invoice-offer-unsent-changes-1024")));

    KeldoraTest::await(api.invoicesSend(Operations::InvoicesSend::Input::Body{{.id = *body.id}})).ok();
    detail.loader()->loadAgain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return note->fullText().isEmpty(); }, 10'000));
}

// Accepting a sent offer saved since with another price says, before it is confirmed, that the version
// sent is accepted; accepted, its page says that only that version is billed, and the invoice made from
// it bills the price sent.
TEST_F(InvoicesScreen, AcceptingAnOfferWithChangesNotSentAcceptsTheVersionSent)
{
    Save body = sentOffer();
    Client &api = model->api();
    // From here on two prices exist: 1.500,00 € in the version sent and 2.100,00 € in the one
    // saved since. The last check of the test tells them apart.
    body.items.first().unitPriceCents = 210000;
    KeldoraTest::await(api.invoicesSave(Operations::InvoicesSave::Input::Body{body})).ok();

    InvoiceDetailView detail(*model, *body.id);
    detail.resize(1024, 700);
    detail.show();
    ASSERT_TRUE(loaded(detail.loader()));
    const Document changed = fresh(*body.id);
    ASSERT_TRUE(run(Action::markAccepted, changed));
    // The sentence on the accepted version must close the question. Confirmations are recorded
    // with the informative text last, so endsWith() looks at exactly that spot.
    EXPECT_TRUE(answers.confirmations.last().endsWith(InvoiceText::acceptedVersion(changed)))
        << answers.confirmations.last().toStdString();
    const auto *note = detail.findChild<UI::ElidedLabel *>(QStringLiteral("unsentChanges"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return note->fullText().contains(QStringLiteral("nur sie wird berechnet")); }, 10'000))
        << note->fullText().toStdString();

    ASSERT_TRUE(run(Action::convert, fresh(*body.id)));
    // The new invoice is found by the offer it came from, as the conversion's own reply is not
    // visible through run().
    const Document bill = first(overview().bills, [&](const Document &d) { return d.sourceOfferId == *body.id; });
    // 150000 cents is the price sent; 210000 would mean that the conversion took the later, unsent
    // one.
    EXPECT_EQ(bill.grossCents, 150000);
}

TEST_F(InvoicesScreen, OfferAcceptedWithItsPlanNotConvertedAgainAndItsFinalInvoiceFinalisedAndPartlyPaid)
{
    const OverviewResult before = overview();
    QList<Document> candidates;
    // Offers that can still start their plan: they have one, are not accepted and have not become
    // an invoice.
    for (const Document &d : before.offers) {
        if (d.plan && !InvoiceRules::isAccepted(d) && !d.convertedToId)
            candidates.append(d);
    }
    ASSERT_FALSE(candidates.isEmpty());
    // The dearest candidate is taken because 1.500,00 € is later paid on its final invoice and
    // must leave a rest. With a small offer the deposits could bring the final invoice below that
    // amount, which the check of payableCents further down guards.
    Document offer =
        *std::max_element(candidates.cbegin(), candidates.cend(),
                          [](const Document &a, const Document &b) { return a.grossCents < b.grossCents; });
    ASSERT_TRUE(InvoiceRules::canStartPlan(offer));

    InvoiceDetailView detail(*model, offer.id);
    detail.resize(1280, 800);
    detail.show();
    ASSERT_TRUE(loaded(detail.loader()));
    EXPECT_NE(detail.findChild<PlanOverviewCard *>(), nullptr);
    // Its "&" is shown, not taken for the mark of a shortcut, on the button and in "Aktionen".
    const auto *start = detail.findChild<QPushButton *>(QStringLiteral("startPlan"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("Annehmen && Zahlungsplan starten"));
    const auto *actions = detail.findChild<QMenu *>(QStringLiteral("invoiceActions"));
    ASSERT_NE(actions, nullptr);
    QStringList entries;
    for (const QAction *action : actions->actions())
        entries << action->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("Annehmen && Zahlungsplan starten …")))
        << entries.join(u'|').toStdString();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(detail, QStringLiteral("invoice-offer-plan-1280")));
    detail.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(detail, QStringLiteral("invoice-offer-plan-1024")));

    ASSERT_TRUE(run(Action::startPlan, offer));
    EXPECT_EQ(answers.confirmations.last(),
              QStringLiteral("Angebot annehmen und Zahlungsplan starten?|") + InvoiceText::title(offer)
                  + QStringLiteral("\n\nDie Anzahlungsrechnungen und die Schlussrechnung werden "
                                   "als Entwürfe angelegt und zum jeweiligen Termin gestellt. Danach ist das Angebot "
                                   "unveränderbar (GoBD)."));
    // The copy from before the acceptance knows nothing of it, so the offer is read again; the
    // rules checked below work on the document passed in, not on the server's state.
    offer = fresh(offer.id);
    EXPECT_TRUE(InvoiceRules::isAccepted(offer));
    ASSERT_TRUE(offer.plan);
    // A step carrying an invoice id shows that starting the plan created invoices, and not just
    // that the offer changed its status.
    EXPECT_TRUE(std::any_of(offer.plan->steps.cbegin(), offer.plan->steps.cend(),
                            [](const auto &s) { return s.invoiceId.has_value(); }));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail.findChild<QWidget *>(QStringLiteral("lockNote")) != nullptr; }, 10'000))
        << "the detail reloads with the lock note";

    // The plan's invoices bill the offer: it is not offered for conversion, and the stand-in refuses
    // a conversion all the same.
    const QStringList offered = [&] {
        QStringList labels;
        for (const auto &entry : InvoiceRules::actionsMenu(offer))
            labels << entry.label;
        return labels;
    }();
    EXPECT_FALSE(offered.contains(QStringLiteral("In Rechnung umwandeln"))) << offered.join(u',').toStdString();
    // The action is run directly, past the menu that no longer lists it, to reach the server's own
    // refusal. run() gives false because an alert came and no reload did.
    EXPECT_FALSE(run(Action::convert, offer));
    ASSERT_FALSE(alerts.shown.isEmpty());
    EXPECT_TRUE(alerts.shown.last().startsWith(QStringLiteral("Nicht möglich"))) << alerts.shown.last().toStdString();
    // The expected alert is removed, here and after the next refusal, so that the check for an
    // empty list at the end of the test speaks of unexpected alerts alone.
    alerts.shown.clear();
    EXPECT_FALSE(fresh(offer.id).convertedToId);

    const OverviewResult planned = overview();
    Document bill = first(planned.bills, [&](const Document &d) {
        return d.sourceOfferId == offer.id && d.kind == Document::KindPayload::schluss;
    });
    // An empty number marks a draft; the number is given when the invoice is finalised. Several
    // tests tell drafts from finalised invoices this way.
    EXPECT_TRUE(bill.number.isEmpty());
    // The final invoice deducts finalised deposits only: while one is a draft it is not finalised.
    EXPECT_FALSE(run(Action::finalize, bill));
    ASSERT_FALSE(alerts.shown.isEmpty());
    EXPECT_TRUE(alerts.shown.last().contains(QStringLiteral("noch ein Entwurf"))) << alerts.shown.last().toStdString();
    alerts.shown.clear();
    // Goes through the overview read before the loop, so finalising does not disturb the
    // iteration. Deposits that already have a number are skipped, because finalising them again
    // would be refused.
    for (const Document &deposit : planned.bills) {
        if (deposit.sourceOfferId == offer.id && deposit.kind == Document::KindPayload::anzahlung
            && deposit.number.isEmpty()) {
            ASSERT_TRUE(run(Action::finalize, deposit));
        }
    }
    // The question names the draft: every draft's title is the same.
    const Document toFinalize = fresh(bill.id);
    ASSERT_TRUE(toFinalize.contact.has_value());
    ASSERT_TRUE(run(Action::finalize, toFinalize));
    EXPECT_EQ(answers.confirmations.last(),
              QStringLiteral("Rechnung festschreiben?|Entwurf für ") + toFinalize.contact->name
                  + QStringLiteral(" über ") + UI::Format::price(toFinalize.grossCents)
                  + QStringLiteral("\n\nSie erhält eine fortlaufende Nummer und kann "
                                   "danach nicht mehr geändert werden (GoBD)."));
    bill = fresh(bill.id);
    ASSERT_TRUE(InvoiceRules::isFinalized(bill));
    // Ensures that the payment of 1.500,00 € below is a partial one. Otherwise the open amount on
    // the page would be zero or less and the checks of the rest would lose their meaning.
    ASSERT_GT(bill.payableCents, 150000) << "gross " << bill.grossCents;

    overview(); // the first read after the acceptance issues the plan's invoices that are due
    const qint64 openBefore = overview().openBillTotal;
    // The amount is typed the German way, with a dot for thousands and a comma for cents:
    // "1.500,00" must be stored as 150000 cents, which the check of paidCents confirms.
    answers.typed = {QStringLiteral("1.500,00")};
    ASSERT_TRUE(run(Action::recordPayment, bill));
    EXPECT_EQ(answers.asked.last(),
              QStringLiteral("Zahlungseingang für %1|Offen: %2")
                  .arg(InvoiceText::title(bill), UI::Format::price(bill.payableCents)));
    // The amount proposed reads as the open amount above it, without the currency.
    EXPECT_EQ(answers.started.last() + QStringLiteral("\u00A0€"), UI::Format::price(bill.payableCents));
    bill = fresh(bill.id);
    EXPECT_EQ(bill.paidCents, 150000);
    ASSERT_EQ(bill.payments.size(), 1);
    // The sum falls by the amount paid and not by the whole invoice, so a partly paid invoice has
    // to stay in the sum with its rest.
    EXPECT_EQ(overview().openBillTotal, openBefore - 150000) << "the open sum falls by 1.500,00 €";

    InvoiceDetailView billDetail(*model, bill.id);
    billDetail.resize(1024, 700);
    billDetail.show();
    ASSERT_TRUE(loaded(billDetail.loader()));
    ASSERT_NE(billDetail.findChild<QLabel *>(QStringLiteral("paymentsOpen")), nullptr);
    EXPECT_EQ(billDetail.findChild<QLabel *>(QStringLiteral("paymentsOpen"))->text(),
              QStringLiteral("Offen: ") + UI::Format::price(bill.payableCents - 150000));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(billDetail, QStringLiteral("invoice-paid-in-part-1024")));

    // The question names the payment and the invoice it was paid on.
    const qint64 before2 = model->changeCount();
    // A reference into `bill`, which is not assigned again in this test. It stays valid after the
    // payment has been removed on the server, when the expected question is put together from it.
    const auto &payment = bill.payments.first();
    const QString paid =
        UI::Format::date(payment.paidAt) + (payment.note ? QStringLiteral(" · ") + *payment.note : QString());
    // The card's first tool button is the remove button of the only payment; the check that there
    // is exactly one payment makes this lookup unambiguous.
    auto *trash = billDetail.findChild<QWidget *>(QStringLiteral("paymentsCard"))->findChild<QToolButton *>();
    ASSERT_NE(trash, nullptr);
    trash->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > before2; }, 10'000));
    EXPECT_EQ(answers.confirmations.last(),
              QStringLiteral("Zahlung entfernen?|%1 – %2\nvon %3")
                  .arg(paid, UI::Format::price(150000), InvoiceText::title(bill)));
    EXPECT_EQ(fresh(bill.id).paidCents, 0);

    answers.opened.clear();
    const qsizetype asked = answers.confirmations.size();
    InvoiceActions::openPdf(*model, bill);
    ASSERT_EQ(answers.opened.size(), 1);
    // The address is the configured server's with the document's own path appended, mid(1) having
    // dropped that path's first character.
    EXPECT_EQ(answers.opened.first(),
              KeldoraKit::Config::appendingPath(KeldoraKit::Config::server(), bill.pdfPath.mid(1)));
    EXPECT_TRUE(KeldoraKit::isWebAddress(answers.opened.first()));
    EXPECT_EQ(answers.confirmations.size(), asked) << "a browser opens the file without a question";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// Where the desktop starts no browser, "PDF" says so and offers to save the file instead.
TEST_F(InvoicesScreen, PdfWithoutABrowserOffersToSaveTheFile)
{
    const KeldoraTest::ServerSettingScope server(model.server().server());
    const Document bill = first(overview().bills, [](const Document &d) { return !d.number.isEmpty(); });
    answers.browser = false;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList proposed;
    // Takes the place of the file dialog. It notes the name proposed and answers with a fixed path
    // in the temporary folder, so the test can check both whether the dialog would have come up
    // and where the file went.
    AccountingExport::installChooser([&](const QString &name) -> std::optional<QString> {
        proposed.append(name);
        return folder.filePath(QStringLiteral("beleg.pdf"));
    });

    // First pass: the offer to save is declined, so the checks below expect neither a file name
    // being asked for nor a file. The second pass with the same invoice differs only in this
    // answer.
    answers.confirm = false;
    InvoiceActions::openPdf(*model, bill);
    ASSERT_EQ(answers.opened.size(), 1) << "the desktop was asked first";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.confirmations.isEmpty(); }, 10'000)) << "nothing was said";
    EXPECT_EQ(answers.confirmations.last(),
              QStringLiteral("Das PDF von „") + InvoiceText::title(bill)
                  + QStringLiteral(
                      "“ kann nicht geöffnet werden|Auf diesem Rechner lässt sich kein Programm starten, das es "
                      "zeigt. Du kannst die Datei stattdessen speichern und mit einem anderen Programm öffnen."));
    EXPECT_TRUE(proposed.isEmpty()) << "cancelled: nothing is asked or saved";
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("beleg.pdf"))));

    answers.confirm = true;
    InvoiceActions::openPdf(*model, bill);
    QFile saved(folder.filePath(QStringLiteral("beleg.pdf")));
    // The file is replaced only once it is whole: once it is there, it is written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.exists() || !alerts.shown.isEmpty(); }, 10'000));
    AccountingExport::installChooser({});
    // Comparing the whole list, with its single entry, also proves that the declined first pass
    // never reached the chooser.
    EXPECT_EQ(proposed, QStringList{InvoiceText::title(bill) + QStringLiteral(".pdf")});
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << alerts.shown.join(QLatin1Char('\n')).toStdString();
    const KeldoraTest::PdfReading pdf = KeldoraTest::readPdf(saved.readAll());
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    // The invoice's number in the text shows that the file is a readable PDF of this very
    // document, not merely some file that was saved.
    EXPECT_TRUE(pdf.text.contains(bill.number)) << pdf.text.toStdString();
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(InvoicesScreen, EveryOtherActionReachesTheServer)
{
    const OverviewResult start = overview();
    // An offer without plan: accepted without plan, a deposit of 30 %.
    Document offer = first(start.offers, [](const Document &d) {
        return !d.plan && d.status == Document::StatusPayload::gesendet && !d.convertedToId;
    });
    answers.typed = {QStringLiteral("30 %")};
    ASSERT_TRUE(run(Action::deposit, offer));
    const OverviewResult afterDeposit = overview();
    const Document deposit = first(afterDeposit.bills, [&](const Document &d) {
        return d.sourceOfferId == offer.id && d.kind == Document::KindPayload::anzahlung;
    });
    // Thirty percent in whole cents, with half a cent rounded up by adding 50 before the integer
    // division. A gross of 12345 gives 370350 + 50 = 370400, divided by 100 is 3704, where plain
    // division would give 3703.
    EXPECT_EQ(deposit.grossCents, (offer.grossCents * 30 + 50) / 100);
    ASSERT_TRUE(run(Action::markAccepted, offer));
    EXPECT_EQ(answers.confirmations.last(),
              QStringLiteral("Angebot als angenommen markieren?|") + InvoiceText::title(offer)
                  + QStringLiteral("\n\nDanach ist das Angebot unveränderbar (GoBD)."));
    EXPECT_TRUE(InvoiceRules::isAccepted(fresh(offer.id)));

    // A finalised, open invoice: sent, paid in full, cancelled.
    Document bill = first(start.bills, [](const Document &d) {
        return InvoiceRules::showPayment(d) && d.kind == Document::KindPayload::standard && d.paidCents == 0;
    });
    ASSERT_TRUE(run(Action::markPaid, bill));
    EXPECT_EQ(fresh(bill.id).status, Document::StatusPayload::bezahlt);
    // Sending is a function of its own and not run through run(), so the change count is taken and
    // awaited by hand.
    const qint64 beforeSend = model->changeCount();
    InvoiceActions::send(*model, &host, bill.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > beforeSend; }, 10'000));
    EXPECT_TRUE(fresh(bill.id).sentAt.has_value());
    ASSERT_TRUE(run(Action::storno, bill));
    EXPECT_EQ(answers.confirmations.last(),
              InvoiceText::title(bill)
                  + QStringLiteral(" stornieren?|Es wird eine Stornorechnung mit "
                                   "eigener Nummer erstellt; das Original bleibt unverändert."));
    EXPECT_EQ(fresh(bill.id).status, Document::StatusPayload::storniert);
    {
        // A cancelled invoice owes nothing, whatever was paid on it.
        InvoiceDetailView cancelled(*model, bill.id);
        cancelled.show();
        ASSERT_TRUE(loaded(cancelled.loader()));
        EXPECT_NE(cancelled.findChild<QWidget *>(QStringLiteral("paymentsCard")), nullptr);
        // The payments card itself stays, as the check before this one shows; only the line with
        // the open amount is left out.
        EXPECT_EQ(cancelled.findChild<QLabel *>(QStringLiteral("paymentsOpen")), nullptr);
    }
    // Cancelling leaves two documents: the original with its new status and a further one that
    // points back to it through stornoOfId.
    const OverviewResult afterStorno = overview();
    EXPECT_TRUE(std::any_of(afterStorno.bills.cbegin(), afterStorno.bills.cend(), [&](const Document &d) {
        return d.kind == Document::KindPayload::storno && d.stornoOfId == bill.id;
    }));

    // A draft invoice: "Bearbeiten …" opens the editor on it; "Abbrechen" sends nothing; deleting it
    // leaves the detail.
    const Document draft = first(start.bills, [](const Document &d) { return d.number.isEmpty(); });
    // Opening the editor neither changes the model nor shows an alert, so run() of the fixture
    // would wait for nothing and report a failure.
    InvoiceActions::run(*model, Action::edit, draft, &host);
    auto *editor = host.findChild<InvoiceEditorSheet *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->draft().request, InvoiceEditorRequest::edit(draft.id));
    editor->reject();
    answers.confirm = false;
    const qint64 token = model->changeCount();
    InvoiceActions::run(*model, Action::remove, draft, &host);
    // The question is answered at once by the prepared reply, so the count can be checked without
    // waiting. Together with the unchanged count of changes it shows that a declined deletion
    // stops before the network.
    EXPECT_EQ(sent("invoices.delete"), 0);
    EXPECT_EQ(model->changeCount(), token);
    answers.confirm = true;
    // The path is set as if the draft had been opened from a project. After the deletion only the
    // draft's page may be gone and the project must be on top, which the comparison of the path
    // below checks.
    model->setPath({Route::project(1), Route::invoice(draft.id)});
    ASSERT_TRUE(run(Action::remove, draft));
    EXPECT_EQ(sent("invoices.delete"), 1);
    ASSERT_TRUE(draft.contact.has_value());
    EXPECT_EQ(answers.confirmations.last(),
              InvoiceText::title(draft) + QStringLiteral(" löschen?|Entwurf für ") + draft.contact->name
                  + QStringLiteral(" über ") + UI::Format::price(draft.grossCents));
    EXPECT_EQ(model->path(), QList<Route>{Route::project(1)});
    const OverviewResult afterDelete = overview();
    EXPECT_TRUE(std::none_of(afterDelete.bills.cbegin(), afterDelete.bills.cend(),
                             [&](const Document &d) { return d.id == draft.id; }));

    // A refusal of the server: "Nicht möglich" with its message, no reload.
    EXPECT_FALSE(run(Action::finalize, bill)) << "the invoice has its number already";
    ASSERT_FALSE(alerts.shown.isEmpty());
    EXPECT_TRUE(alerts.shown.last().startsWith(QStringLiteral("Nicht möglich")));

    // The public page goes to the browser over the server's address.
    answers.opened.clear();
    InvoiceActions::run(*model, Action::openInBrowser, offer, &host);
    ASSERT_EQ(answers.opened.size(), 1);
    EXPECT_EQ(answers.opened.first().path(), QStringLiteral("/r/") + offer.token);
}

// "In Rechnung umwandeln" opens the invoice it made, a draft to look over and finalise.
TEST_F(InvoicesScreen, ConvertingAnOfferOpensTheDraftItMade)
{
    const Document offer = first(overview().offers, [](const Document &d) {
        return !d.plan && d.status == Document::StatusPayload::gesendet && !d.convertedToId;
    });
    // Places the user on the offer's page, as when the entry is chosen there. The last entry of
    // the path must afterwards be the new invoice.
    model->setPath({Route::invoice(offer.id)});
    ASSERT_TRUE(run(Action::convert, offer));
    // The offer is read again because its copy was taken before the conversion and cannot hold the
    // id of the invoice made from it.
    const auto converted = fresh(offer.id).convertedToId;
    ASSERT_TRUE(converted);
    EXPECT_TRUE(fresh(*converted).number.isEmpty()) << "a draft";
    ASSERT_FALSE(model->path().isEmpty());
    EXPECT_EQ(model->path().last(), Route::invoice(*converted));
}

using Save = Operations::InvoicesSave::Input::Body::JsonPayload;

// An invoice of one line at 19 % for the demo's first project, on the day of its wedding.
Save oneLineBill(const QString &name, qint64 netCents)
{
    // Prices are net and the rate is 19 %, so 10000 cents net make 10000 + 1900 = 11900 cents
    // gross. A quantity of 1000 leaves the unit price as the total of the line. No id is set, so
    // each save of such a body creates a new document.
    return {.projectId = 1,
            ._type = Save::_TypePayload::rechnung,
            .taxRate = 19,
            .pricingMode = Save::PricingModePayload::netto,
            .discountKind = Save::DiscountKindPayload::none,
            .discountValue = 0,
            .serviceDate = QStringLiteral("2025-08-16"),
            .items = {{name, std::nullopt, 1000, netCents}}};
}

// A document below zero is no correction: the program offers neither "Festschreiben …" nor "Senden"
// for it, the stand-in refuses both, the program shows its German message, and the draft keeps no
// number. At exactly 0 € both are offered and done.
TEST_F(InvoicesScreen, ADocumentBelowZeroIsNeitherFinalisedNorSent)
{
    const Save credit = oneLineBill(QStringLiteral("Gutschrift"), -10000);
    const qint64 id = KeldoraTest::await(model->api().invoicesSave(Operations::InvoicesSave::Input::Body{credit}))
                          .ok()
                          .body.json()
                          .result.id;
    const Document draft = fresh(id);
    // Confirms the starting point: -10000 cents net with 19 % are -11900 gross, the -119,00 €
    // named in the refusal.
    ASSERT_EQ(draft.grossCents, -11900);
    const QString refusal =
        QStringLiteral("Eine Rechnung mit einem Gesamtbetrag unter 0 € (-119,00 €) kann nicht festgeschrieben "
                       "oder versendet werden");
    EXPECT_FALSE(run(Action::finalize, draft));
    ASSERT_FALSE(alerts.shown.isEmpty());
    EXPECT_TRUE(alerts.shown.last().contains(refusal)) << alerts.shown.last().toStdString();
    // Both refusals carry the same text, so the second is recognised by the number of alerts
    // having grown. Looking at the text alone would find the first one again.
    const qsizetype shown = alerts.shown.size();
    InvoiceActions::send(*model, &host, id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.shown.size() > shown; }, 10'000));
    EXPECT_TRUE(alerts.shown.last().contains(refusal)) << alerts.shown.last().toStdString();
    const Document after = fresh(id);
    EXPECT_TRUE(after.number.isEmpty());
    EXPECT_FALSE(after.sentAt.has_value());

    // Opens the page of a document and returns which of the two steps it offers. The button is
    // looked up first and the menu second, so a page offering both gives "Senden" before
    // "Festschreiben …", the order in which the expected list is written.
    const auto offered = [&](qint64 document) {
        InvoiceDetailView detail(*model, document);
        detail.show();
        EXPECT_TRUE(loaded(detail.loader()));
        QStringList shown;
        if (detail.findChild<QToolButton *>(QStringLiteral("sendButton")))
            shown.append(QStringLiteral("Senden"));
        for (const QAction *action : detail.findChild<QMenu *>(QStringLiteral("invoiceActions"))->actions())
            if (action->text() == u"Festschreiben …")
                shown.append(action->text());
        return shown;
    };
    EXPECT_EQ(offered(id), QStringList());
    Save even = credit;
    // The second line cancels out the first: -10000 + 10000 = 0 net, hence no tax and 0 gross. As
    // the body copied has no id, this is a second document and the refused one stays as it is.
    even.items.append({QStringLiteral("Reportage"), std::nullopt, 1000, 10000});
    const qint64 evenId = KeldoraTest::await(model->api().invoicesSave(Operations::InvoicesSave::Input::Body{even}))
                              .ok()
                              .body.json()
                              .result.id;
    EXPECT_EQ(offered(evenId), (QStringList{QStringLiteral("Senden"), QStringLiteral("Festschreiben …")}));
    ASSERT_TRUE(run(Action::finalize, fresh(evenId)));
    const Document finalised = fresh(evenId);
    EXPECT_EQ(finalised.grossCents, 0);
    EXPECT_FALSE(finalised.number.isEmpty());
}

// An invoice the stand-in will not number, for want of its service date, says why where it is sent
// from, and nothing goes out.
TEST_F(InvoicesScreen, AnInvoiceWithoutItsServiceDateSaysWhyWhenSent)
{
    Save undated = oneLineBill(QStringLiteral("Reportage"), 10000);
    // The date is cleared before the save, and saving works without it: the date is demanded when
    // the invoice is to get its number, not while it is a draft.
    undated.serviceDate.reset();
    const qint64 id = KeldoraTest::await(model->api().invoicesSave(Operations::InvoicesSave::Input::Body{undated}))
                          .ok()
                          .body.json()
                          .result.id;
    InvoiceActions::send(*model, &host, id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(alerts.shown.last().startsWith(QStringLiteral("Nicht möglich"))) << alerts.shown.last().toStdString();
    EXPECT_TRUE(alerts.shown.last().contains(QStringLiteral("Für die Rechnung fehlt das Leistungsdatum – bitte unter "
                                                            "„Bearbeiten …“ im Abschnitt „Konditionen“ eintragen.")))
        << alerts.shown.last().toStdString();
    // The stored document is read again to show that the refusal left nothing half done: neither a
    // number nor a time of sending.
    const Document after = fresh(id);
    EXPECT_TRUE(after.number.isEmpty());
    EXPECT_FALSE(after.sentAt.has_value());
}

// The list shows every amount whole, up to the largest a document may hold, at both window sizes.
TEST_F(InvoicesScreen, TheLargestAmountIsShownWhole)
{
    using Save = Operations::InvoicesSave::Input::Body::JsonPayload;
    const Save largest{.projectId = 1,
                       ._type = Save::_TypePayload::rechnung,
                       .taxRate = 19,
                       .pricingMode = Save::PricingModePayload::brutto,
                       .discountKind = Save::DiscountKindPayload::none,
                       .discountValue = 0,
                       .items = {{QStringLiteral("Großauftrag"), std::nullopt, 1000, 999'999'999'999}}};
    const qint64 id = KeldoraTest::await(model->api().invoicesSave(Operations::InvoicesSave::Input::Body{largest}))
                          .ok()
                          .body.json()
                          .result.id;
    InvoicesView view(*model);
    view.show();
    ASSERT_TRUE(loaded(view.loader()));
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        view.resize(size);
        // Column widths are read only after the layouts have settled on the new size; the table of
        // the previous size would otherwise be measured.
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        QTableView *table = view.table();
        int row = -1;
        // Searches for the row by the document's id, since the place of a new invoice in the list
        // is not fixed here. The row stays -1 if it is missing.
        for (int at = 0; at < view.rows().rowCount(); ++at)
            row = view.rows().index(at, 0).data(InvoiceListModel::idRole).toLongLong() == id ? at : row;
        ASSERT_GE(row, 0);
        EXPECT_EQ(view.rows().index(row, InvoiceListModel::amount).data().toString(),
                  UI::Format::price(999'999'999'999));
        // sizeHintForColumn() is protected in QTableView but public in its base class, so it is
        // called through a reference to the base. The call is virtual and still reaches the
        // table's own version.
        const QAbstractItemView &cells = *table;
        // A column at least as wide as its cells ask for does not cut the amount off with an
        // ellipsis. The check after it sees to the other side: the columns together must fit the
        // viewport, so the room is not gained by pushing the table out of view.
        EXPECT_GE(table->horizontalHeader()->sectionSize(InvoiceListModel::amount),
                  cells.sizeHintForColumn(InvoiceListModel::amount))
            << size.width();
        EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width()) << size.width();
    }
    EXPECT_TRUE(KeldoraTest::saveScreenshot(view, QStringLiteral("invoices-largest-amount-1024")));
}

// A payment whose replies were lost may have been stored: a user who does what the alert says stores
// no second 33,00 €. They repeat it where the alert promises that a repeat just after is carried out
// once, or where the invoice's page, loaded again, does not show it.
TEST(InvoicesLostReply, FollowingTheAlertStoresNoSecondPayment)
{
    // Stands outside the fixture because the fixture's model has no proxy in between. The helpers
    // that the fixture would supply are therefore created here by hand, with the model first.
    KeldoraTest::SignedInModel model(KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::throughDroppingProxy);
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    Answers answers;
    QWidget host;
    const auto bills = KeldoraTest::await(model->api().invoicesOverview(Operations::InvoicesOverview::Input{}))
                           .ok()
                           .body.json()
                           .result.bills;
    // More than 33,00 € must be open, so that the payment leaves a rest. The page then still has
    // an open amount that can be compared to tell whether the payment was stored.
    const auto bill = std::find_if(bills.cbegin(), bills.cend(), [](const Document &d) {
        return InvoiceRules::showPayment(d) && d.paidCents == 0 && KeldoraKit::openCents(d) > 3300;
    });
    ASSERT_NE(bill, bills.cend());
    InvoiceDetailView detail(*model, bill->id);
    detail.resize(1280, 800);
    detail.show();
    ASSERT_TRUE(loaded(detail.loader()));
    // Compares with the open amount from before the payment less 3300 cents. With 500,00 € open
    // the page would have to read 467,00 €. It is false too while the label does not exist.
    const auto paidOnThePage = [&] {
        const auto *open = detail.findChild<QLabel *>(QStringLiteral("paymentsOpen"));
        return open
            && open->text() == QStringLiteral("Offen: ") + UI::Format::price(KeldoraKit::openCents(*bill) - 3300);
    };
    const std::string path = "/api/v1/rpc/invoices.recordPayment";
    model.droppingProxy().dropReplies(path, 2); // the try and the network layer's resend
    answers.typed = {QStringLiteral("33,00")};
    InvoiceActions::run(*model, Action::recordPayment, *bill, &host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    // Replies pass again, so a repeated payment gets an answer.
    model.droppingProxy().dropReplies(path, 0);
    ASSERT_EQ(alerts.shown.size(), 1);
    const QString alert = alerts.shown.first();
    EXPECT_TRUE(alert.startsWith(QStringLiteral("Keine Antwort vom Server"))) << alert.toStdString();
    // What the page shows once it has loaded what the server holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.parts().network().idle() && paidOnThePage(); }, 10'000))
        << "the page does not show the payment the server stored";

    // The test acts as a user who takes the alert at its word: whether the payment is entered
    // again depends on the promise in its text.
    const bool repeatPromisedOnce = alert.contains(QStringLiteral("nur einmal"));
    if (repeatPromisedOnce || !paidOnThePage()) {
        answers.typed = {QStringLiteral("33,00")};
        const qint64 before = model->changeCount();
        InvoiceActions::run(*model, Action::recordPayment, *bill, &host);
        // Waits for the reload and for an idle network, so that no request is still under way when
        // the stored payments are counted below.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return model->changeCount() > before && model.parts().network().idle(); }, 10'000));
    }
    const auto stored =
        KeldoraTest::await(model->api().invoicesGet(Operations::InvoicesGet::Input::Body{{.id = bill->id}}))
            .ok()
            .body.json()
            .result;
    // Counts payments by their amount, so others that the invoice may hold do not matter. Two
    // would mean that the repeat was booked again, none that the payment was lost.
    const auto of3300 = std::count_if(stored.payments.cbegin(), stored.payments.cend(),
                                      [](const auto &payment) { return payment.amountCents == 3300; });
    EXPECT_EQ(of3300, 1) << "payments of 33,00 € stored; the alert said: " << alert.toStdString();
}

TEST_F(InvoicesScreen, RefusedAmountsAreAskedAgainWithTheTextKeptAndNothingSent)
{
    const Document bill =
        first(overview().bills, [](const Document &d) { return InvoiceRules::showPayment(d) && d.paidCents == 0; });
    // Two refused texts and then a cancel. Without the final std::nullopt the meaning would be the
    // same, but written out it shows how the third question ends.
    answers.typed = {QStringLiteral("abc"), QStringLiteral("-5"), std::nullopt};
    const qint64 token = model->changeCount();
    InvoiceActions::run(*model, Action::recordPayment, bill, &host);
    EXPECT_EQ(sent("invoices.recordPayment"), 0);
    EXPECT_EQ(model->changeCount(), token);
    // Three questions: the first, one after "abc" and one after "-5". The reason for a refusal is
    // appended to the next question's message, so the entries at 1 and 2 are the ones examined.
    ASSERT_EQ(answers.asked.size(), 3);
    EXPECT_TRUE(answers.asked.at(1).endsWith(QStringLiteral("\n„abc“ ist kein Betrag.")));
    EXPECT_TRUE(answers.asked.at(2).endsWith(QStringLiteral("\nBitte einen Betrag von mindestens 0,01 € angeben.")));
    EXPECT_EQ(fresh(bill.id).payments.size(), 0);

    const Document offer =
        first(overview().offers, [](const Document &d) { return d.status == Document::StatusPayload::gesendet; });
    answers.asked.clear();
    // The field takes a percentage or an amount: "100,5" is read as a percentage above the limit
    // of 100, "0€" as an amount, and each is refused with its own message.
    answers.typed = {QStringLiteral("100,5"), QStringLiteral("0€"), std::nullopt};
    InvoiceActions::run(*model, Action::deposit, offer, &host);
    EXPECT_EQ(sent("invoices.createDeposit"), 0);
    // Still the count taken before the payment's questions, so this covers both halves of the
    // test.
    EXPECT_EQ(model->changeCount(), token);
    ASSERT_EQ(answers.asked.size(), 3);
    EXPECT_TRUE(answers.asked.at(1).endsWith(QStringLiteral("\nBitte 1–100 Prozent angeben.")));
    EXPECT_TRUE(answers.asked.at(2).endsWith(QStringLiteral("\nUngültiger Betrag.")));
}

TEST_F(InvoicesScreen, AccountingExportIsSavedByteForByte)
{
    const KeldoraTest::ServerSettingScope server(model.server().server());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    std::optional<QString> proposed;
    AccountingExport::installChooser([&](const QString &name) -> std::optional<QString> {
        proposed = name;
        return path;
    });
    KeldoraTest::await(AccountingExport::run(*model, &host));
    AccountingExport::installChooser({});
    EXPECT_EQ(proposed, QStringLiteral("keldora-buchhaltung.csv"));
    // Fetches the same export a second time without the program's saving step. The comparison is
    // of raw bytes, and the saved file is opened without text mode, so a changed encoding or line
    // end would show.
    const QByteArray served = KeldoraTest::await(
        model->auth()->download(QStringLiteral("/api/export/rechnungen"), KeldoraKit::Config::server()));
    ASSERT_FALSE(served.isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), served);
    EXPECT_TRUE(alerts.shown.isEmpty());

    // Cancelled: nothing is written, nothing is said.
    AccountingExport::installChooser([](const QString &) { return std::nullopt; });
    KeldoraTest::await(AccountingExport::run(*model, &host));
    AccountingExport::installChooser({});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});

    // A place that cannot be written: the German reason, without the system's own words.
    EXPECT_EQ(
        UI::saveChosenFile(folder.filePath(QStringLiteral("missing/export.csv")), served),
        QStringLiteral("Die Datei „export.csv“ konnte nicht gespeichert werden. Bitte einen anderen Ort wählen."));
}

TEST_F(InvoicesScreen, AnInstalmentIsRescheduled)
{
    const Document bill = first(
        overview().bills, [](const Document &d) { return d.installmentStates && !d.installmentStates->isEmpty(); });
    InvoiceDetailView detail(*model, bill.id);
    detail.resize(1280, 800);
    detail.show();
    ASSERT_TRUE(loaded(detail.loader()));
    auto *card = detail.findChild<InstallmentsCard *>();
    ASSERT_NE(card, nullptr);
    const QList<QPushButton *> moves = card->findChildren<QPushButton *>(QStringLiteral("reschedule"));
    // A button is expected for each instalment that is not yet paid, counted from the document
    // itself, so the check holds whatever the demo plan contains.
    EXPECT_EQ(moves.size(),
              std::count_if(bill.installmentStates->cbegin(), bill.installmentStates->cend(), [](const auto &state) {
                  return state.status != Components::Schemas::InstallmentState::StatusPayload::bezahlt;
              }));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(detail, QStringLiteral("invoice-instalments-1280")));
    ASSERT_FALSE(moves.isEmpty());
    QPointer<QDialog> opened;
    // Connected before the click, because the sheet is announced while the click is being handled.
    // The QPointer becomes null should the sheet be deleted, so the test never holds on to a sheet
    // that is gone.
    QObject::connect(card, &InstallmentsCard::sheetOpened, card, [&opened](QDialog *sheet) { opened = sheet; });
    moves.last()->click();
    ASSERT_TRUE(opened);
    EXPECT_NE(qobject_cast<RescheduleInstallmentSheet *>(opened.data()), nullptr);
    opened->reject();

    const auto state = bill.installmentStates->last();
    // A sheet of the test's own, built from the same data, gives direct access to its fields. The
    // click above has already shown that the page opens this kind of sheet.
    RescheduleInstallmentSheet sheet(*model, bill.id, state);
    sheet.show();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(sheet, QStringLiteral("invoice-reschedule-sheet")));
    // Sixty days from today, so the new date lies in the future on whatever day the test runs.
    const QDate day = QDate::currentDate().addDays(60);
    sheet.dateField()->setDate(day);
    // Spaces at both ends and a line break within: the note is expected to be stored with the ends
    // trimmed and the break kept.
    sheet.noteField()->setPlainText(QStringLiteral("  per Telefon\nmit Frau Berg  "));
    sheet.save();
    // Checked right after save(), while the request is under way: a disabled button keeps a second
    // click from sending the change twice. After a refusal it must be enabled again, as the end of
    // the test checks.
    EXPECT_FALSE(sheet.moveButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.result() == QDialog::Accepted; }, 10'000))
        << sheet.errorLabel()->text().toStdString();
    const Document moved = fresh(bill.id);
    ASSERT_FALSE(moved.planAdjustments.isEmpty());
    EXPECT_EQ(moved.planAdjustments.last().installmentIndex, state.index);
    EXPECT_EQ(moved.planAdjustments.last().dueDate, day.toString(Qt::ISODate));
    EXPECT_EQ(moved.planAdjustments.last().note, QStringLiteral("per Telefon\nmit Frau Berg"));

    // A refusal stays in the sheet, in red, with what was typed.
    Components::Schemas::InstallmentState missing = state;
    // An index that the plan does not have makes the server refuse, while the rest of the sheet's
    // data stays valid.
    missing.index = 99;
    RescheduleInstallmentSheet refused(*model, bill.id, missing);
    refused.show();
    refused.noteField()->setPlainText(QStringLiteral("bleibt"));
    refused.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.errorLabel()->isVisible(); }, 10'000));
    EXPECT_EQ(refused.errorLabel()->text(), QStringLiteral("Die Rate wurde nicht gefunden."));
    EXPECT_TRUE(refused.isVisible());
    EXPECT_TRUE(refused.moveButton()->isEnabled());
    EXPECT_EQ(refused.noteField()->toPlainText(), QStringLiteral("bleibt"));
    EXPECT_TRUE(alerts.shown.isEmpty());
}

} // namespace

namespace {

// Another client renames a document's customer; the name gains " (neu)" once more each time.
QString renamedElsewhere(KeldoraTest::SignedInModel &model, qint64 contact)
{
    auto reading = model->api().contactsGet(Operations::ContactsGet::Input::Body{{.id = contact}});
    const auto stored = KeldoraTest::await(std::move(reading)).ok().body.json().result.contact;
    const QString name = stored.name + QStringLiteral(" (neu)");
    // Sent directly through the API, so the model learns nothing of it until a test reloads. The
    // stored e-mail address goes along so that the rename changes the name alone.
    KeldoraTest::await(model->api().contactsUpdate(Operations::ContactsUpdate::Input::Body{
                           {.name = name, .email = stored.email, .id = contact}}))
        .ok();
    // The name is read from the server on each call, so calls build on one another: "A" becomes "A
    // (neu)" and then "A (neu) (neu)". Each caller thus gets a name it can tell from the one
    // before.
    return name;
}

} // namespace

// Under the header of an offer and of an invoice the first content follows at the sections' spacing,
// and so does every section after it: a section with nothing to show takes no room.
TEST_F(InvoicesScreen, SectionsFollowTheHeaderWithoutAnEmptyBand)
{
    const OverviewResult documents = overview();
    const auto withPlan = [](const Document &d) { return d.plan.has_value(); };
    // An invoice that belongs to no plan and has no payments has several sections with nothing to
    // show, which is where an empty band could appear.
    const auto plain = [](const Document &d) { return !d.planStep && d.payments.isEmpty(); };
    const struct {
        const char *name;
        Document document;
    } pages[] = {
        {"offer-with-plan", first(documents.offers, withPlan)},
        {"invoice", first(documents.bills, plain)},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        InvoiceDetailView detail(*model, page.document.id);
        for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
            SCOPED_TRACE(size.width());
            detail.resize(size);
            detail.show();
            ASSERT_TRUE(loaded(detail.loader()));
            ASSERT_TRUE(KeldoraTest::layoutsHoldStill(detail));
            EXPECT_TRUE(KeldoraTest::saveScreenshot(
                detail, QStringLiteral("invoice-sections-%1-%2").arg(QString::fromUtf8(page.name)).arg(size.width())));
            const QWidget *header = detail.findChild<QWidget *>(QStringLiteral("invoiceHeader"));
            ASSERT_NE(header, nullptr);
            // The column of sections is reached two parents above the header. If the header gets
            // another container around it, or loses one, this line has to follow.
            const QWidget &sections = *header->parentWidget()->parentWidget();
            const QLayout &column = *sections.layout();
            QList<QRect> shown;
            for (int at = 0; at < column.count(); ++at) {
                // A layout counts an item as empty when its widget is hidden. Such sections are
                // left out here, so what remains are the ones that take room.
                if (!column.itemAt(at)->isEmpty())
                    shown.append(column.itemAt(at)->geometry());
            }
            ASSERT_GE(shown.size(), 2) << "the header and what follows it";
            EXPECT_EQ(shown.first(), QRect(header->mapTo(&sections, QPoint()), header->size()));
            for (qsizetype at = 1; at < shown.size(); ++at) {
                EXPECT_GT(shown.at(at).height(), 0) << "section " << at << " is there but empty";
                // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A
                // section from 0 with height 50 ends at 49; with a spacing of 16 the next begins
                // at 66, and 66 - 49 - 1 = 16. A hidden section that still took its spacing would
                // double the gap.
                EXPECT_EQ(shown.at(at).top() - shown.at(at - 1).bottom() - 1, column.spacing())
                    << "above section " << at;
            }
        }
    }
}

// On each tab another client renames the customer of a document low in the list while the table (the
// catalogue's "Verwalten") has the focus and that document is selected. The reload hands the content
// built once the new overview: the tab bar, the table and the catalogue are the same widgets, the
// row shows the new name, and the focus, the selection and the row at the table's top stay where they
// were.
TEST_F(InvoicesScreen, AChangedOverviewIsHandedToTheContentBuiltOnce)
{
    InvoicesView view(*model);
    // The window is this low on purpose: the table must have more rows than it can show, or there
    // would be no scroll position to keep.
    view.resize(1280, 260);
    view.show();
    ASSERT_TRUE(loaded(view.loader()));
    view.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so without
    // this wait the focus checks below would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const auto *loader = dynamic_cast<UI::Loadable<OverviewResult> *>(view.loader());
    ASSERT_NE(loader, nullptr);
    const auto catalogue = [&] { return view.findChild<ServicesCatalog *>(); };
    for (const InvoicesView::Tab tab :
         {InvoicesView::Tab::bills, InvoicesView::Tab::offers, InvoicesView::Tab::services}) {
        SCOPED_TRACE(int(tab));
        view.setTab(tab);
        const bool services = tab == InvoicesView::Tab::services;
        const QList<Document> &documents =
            tab == InvoicesView::Tab::offers ? loader->value()->offers : loader->value()->bills;
        // Searched from the end, so the document lies low in the list and its row is off the first
        // screenful. Documents without a customer are passed over, as there would be nobody to
        // rename.
        const auto chosen = std::find_if(documents.crbegin(), documents.crend(),
                                         [](const Document &each) { return each.contact.has_value(); });
        ASSERT_NE(chosen, documents.crend());
        // The ids are copied before the reload. `documents` and `chosen` refer into the loader's
        // value, which the reload may replace.
        const qint64 id = chosen->id;
        const qint64 contact = chosen->contact->id;
        QPointer<QWidget> control;
        if (services) {
            for (QPushButton *button : catalogue()->findChildren<QPushButton *>())
                control = button->text() == u"Verwalten" ? button : control.data();
        } else {
            // base() of a reverse iterator points one place behind its element, so 1 is taken off.
            // For the last of 10 documents base() is the end, the distance 10, and the row 9.
            const int row = int(std::distance(documents.cbegin(), chosen.base()) - 1);
            view.table()->setCurrentIndex(view.rows().index(row, InvoiceListModel::document));
            view.table()->scrollToBottom();
            control = view.table();
        }
        ASSERT_NE(control, nullptr);
        control->setFocus();
        // QPointers turn null when their widget is deleted. A plain pointer could match a new
        // widget that happens to get the old address, and the test would take a rebuilt screen for
        // a kept one.
        const QPointer<QTabBar> tabs = view.tabBar();
        const QPointer<QTableView> table = view.table();
        const QPointer<ServicesCatalog> shownCatalogue = catalogue();

        // The id of the document in the topmost visible row. It is compared by id and not by
        // scroll value, so it says what the user sees at the top.
        const auto topRecord = [&] {
            return view.table()->indexAt(QPoint(1, 1)).data(InvoiceListModel::idRole).toLongLong();
        };
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        const qint64 top = services ? 0 : topRecord();
        if (!services) {
            // The top row must not be the list's first. If it were, a table that jumped back to
            // the start on reload would pass unnoticed.
            ASSERT_NE(top, view.rows().index(0, 0).data(InvoiceListModel::idRole).toLongLong())
                << "the table does not scroll";
        }

        const QString name = renamedElsewhere(model, contact);
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Waits on the loader's value until the new name has arrived. Bills and offers are
                // searched together, since on the services' tab the renamed customer comes from a
                // bill.
                const auto &shown = loader->value()->bills + loader->value()->offers;
                return std::any_of(shown.cbegin(), shown.cend(),
                                   [&](const Document &each) { return each.contact && each.contact->name == name; });
            },
            10'000))
            << "no reload";
        EXPECT_TRUE(tabs && tabs == view.tabBar()) << "a new tab bar";
        EXPECT_TRUE(table && table == view.table()) << "a new table";
        EXPECT_TRUE(shownCatalogue && shownCatalogue == catalogue()) << "a new catalogue";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left its control";
        // The catalogue has no document rows, so selection and scroll place are checked on the two
        // list tabs only.
        if (services)
            continue;
        const QModelIndexList selected = view.table()->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().data(InvoiceListModel::idRole).toLongLong(), id);
        EXPECT_EQ(view.table()->currentIndex().data(InvoiceListModel::idRole).toLongLong(), id);
        EXPECT_EQ(selected.first().siblingAtColumn(InvoiceListModel::customer).data().toString(), name);
        EXPECT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_EQ(topRecord(), top) << "the table moved";
    }
}

// Another client renames the customer of a document while a control of a part of its page has the
// focus: the bar's "PDF", a payment's remove button, the plan's start button and an instalment's
// "Rate verschieben …". The reload hands the content built once the changed document: the header shows
// the new name, the bar, the positions and the part that holds the control are the same widgets, and
// the focus and the page's scroll place stay where they were.
TEST_F(InvoicesScreen, AChangedDocumentIsHandedToThePartsBuiltOnce)
{
    const OverviewResult shown = overview();
    const QList<Document> documents = shown.bills + shown.offers;
    // At least two cents must be open, because one cent is paid next and the invoice should keep
    // an open rest. The payment gives the page a remove button that can hold the focus.
    const auto withPayment = std::find_if(documents.cbegin(), documents.cend(), [](const Document &d) {
        return d.contact && InvoiceRules::showPayment(d) && KeldoraKit::openCents(d) >= 2;
    });
    ASSERT_NE(withPayment, documents.cend());
    KeldoraTest::await(model->api().invoicesRecordPayment(
                           Operations::InvoicesRecordPayment::Input::Body{{.id = withPayment->id, .amountCents = 1}}))
        .ok();
    const auto named = [](const QString &name) {
        return [name](QWidget &part) { return part.findChild<QAbstractButton *>(name); };
    };
    const struct {
        const char *part;
        std::function<bool(const Document &)> fits;
        QString partName; // the part that holds the control
        std::function<QAbstractButton *(QWidget &part)> control;
    } cases[] = {
        {"the bar", [](const Document &d) { return d.contact.has_value(); }, QStringLiteral("actionsButton"),
         [](QWidget &) -> QAbstractButton * { return nullptr; }},
        {"the payments", [&](const Document &d) { return d.id == withPayment->id; }, QStringLiteral("paymentsCard"),
         [](QWidget &part) { return part.findChild<QToolButton *>(); }},
        {"the plan", [](const Document &d) { return d.contact && d.plan && InvoiceRules::canStartPlan(d); },
         QStringLiteral("startPlan"), [](QWidget &part) { return qobject_cast<QAbstractButton *>(&part); }},
        {"the instalments",
         [](const Document &d) { return d.contact && d.installmentStates && !d.installmentStates->isEmpty(); },
         QStringLiteral("installments"), named(QStringLiteral("reschedule"))},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.part);
        const Document document = first(documents, each.fits);
        InvoiceDetailView detail(*model, document.id);
        detail.resize(1024, 500);
        detail.show();
        ASSERT_TRUE(loaded(detail.loader()));
        detail.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&detail));
        // The instalments' card is found by its type, the other parts by their object name. It is
        // looked up anew at each call, so the comparison after the reload sees the widget that is
        // there by then.
        const auto partOf = [&]() -> QWidget * {
            if (each.partName == u"installments")
                return detail.findChild<InstallmentsCard *>();
            return detail.findChild<QWidget *>(each.partName);
        };
        ASSERT_NE(partOf(), nullptr);
        const QPointer<QWidget> part = partOf();
        QPointer<QAbstractButton> control = each.control(*part);
        if (!control) {
            for (QToolButton *button : detail.findChildren<QToolButton *>())
                control = button->text() == u"PDF" ? button : control.data();
        }
        ASSERT_NE(control, nullptr);
        control->setFocus();
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(detail));
        QScrollBar *bar = detail.findChild<QScrollArea *>()->verticalScrollBar();
        // Halfway down, so that a jump to the top as well as one to the end would change the
        // value.
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        const auto contentOf = [&] { return detail.findChild<QWidget *>(QStringLiteral("invoiceDetail")); };
        const QPointer<QWidget> content = contentOf();
        const QPointer<QWidget> actions = detail.findChild<QToolButton *>(QStringLiteral("actionsButton"));
        const QPointer<QWidget> positions = detail.findChild<QWidget *>(QStringLiteral("positionsCard"));

        const QString name = renamedElsewhere(model, document.contact->id);
        model->reloadEverything();
        const auto subtitle = [&] { return detail.findChild<QLabel *>(QStringLiteral("documentSubtitle")); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return subtitle() && subtitle()->text().startsWith(name); }, 10'000))
            << "the header does not show the new name";
        // A page rebuilding its layout may move the scroll bar late. The place is compared once
        // everything has come to rest.
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(detail));
        EXPECT_TRUE(content && content == contentOf()) << "a new content";
        EXPECT_TRUE(actions && actions == detail.findChild<QToolButton *>(QStringLiteral("actionsButton")))
            << "a new bar";
        EXPECT_TRUE(positions && positions == detail.findChild<QWidget *>(QStringLiteral("positionsCard")))
            << "new positions";
        EXPECT_TRUE(part && part == partOf()) << "the part built anew";
        EXPECT_TRUE(control && QApplication::focusWidget() == control.data()) << "the focus left its control";
        EXPECT_EQ(bar->value(), place) << "the page moved";
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// The bar's "Aktionen" opened stays open over two reloads, each bringing the document with its customer
// renamed elsewhere, and its "Im Browser ansehen" chosen then opens the document's public page.
TEST_F(InvoicesScreen, TheActionsMenuStaysOpenOverAReloadAndItsEntryStillActs)
{
    const OverviewResult shown = overview();
    const Document document = first(shown.bills, [](const Document &d) { return d.contact && !d.token.isEmpty(); });
    InvoiceDetailView detail(*model, document.id);
    detail.resize(1024, 700);
    detail.show();
    ASSERT_TRUE(loaded(detail.loader()));
    auto *button = detail.findChild<QToolButton *>(QStringLiteral("actionsButton"));
    ASSERT_NE(button, nullptr);
    QPointer<QMenu> menu = button->menu();
    ASSERT_NE(menu, nullptr);
    const auto subtitle = [&] { return detail.findChild<QLabel *>(QStringLiteral("documentSubtitle")); };
    bool stayed = false;
    bool chosen = false;
    // showMenu() returns only after the menu has closed, so what is to happen while it is open
    // must be queued beforehand. The queued lambda then runs inside the menu's own event loop.
    QMetaObject::invokeMethod(
        &detail,
        [&] {
            for (int reload = 0; reload < 2; ++reload) {
                const QString name = renamedElsewhere(model, document.contact->id);
                model->reloadEverything();
                // The wait also ends when the menu is deleted during a reload, so that case is
                // reported at once as "the menu closed" and does not wait out the ten seconds.
                if (!QTest::qWaitFor([&] { return !menu || (subtitle() && subtitle()->text().startsWith(name)); },
                                     10'000))
                    break;
            }
            // Two added endings prove that both reloads reached the page while the menu was open;
            // after one reload the subtitle would carry a single one.
            stayed = menu && menu->isVisible() && subtitle()->text().contains(u" (neu) (neu)");
            chosen = stayed && KeldoraTest::chooseEntry(*menu, QStringLiteral("Im Browser ansehen"));
            // If the entry was not chosen the menu is still open. It is closed here, because
            // showMenu() would otherwise not return and the test would hang instead of failing.
            if (menu && menu->isVisible())
                menu->close();
        },
        Qt::QueuedConnection);
    button->showMenu();
    EXPECT_TRUE(stayed) << "the menu closed with the reload";
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.opened.isEmpty(); }, 10'000)) << "the entry did nothing";
    EXPECT_EQ(answers.opened.first(), InvoiceRules::publicPageAddress(KeldoraKit::Config::server(), document.token));
}
