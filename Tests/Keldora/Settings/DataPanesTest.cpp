// The branding, domain, integration, DATEV and import and export panes against the stand-in server:
// a branding change read back and seen on a newly finalised invoice's PDF, edits kept over reloads and
// failures, a domain set and set up, an integration key saved and never returned, and the exports
// saved byte for byte.
#include "SettingsTestSupport.h"

#include "Sheets/AccountingExport.h"
#include "Settings/Branding/BoundControls.h"
#include "Settings/Branding/BrandingDocument.h"
#include "Settings/Branding/BrandingPane.h"
#include "Settings/Branding/TaxSection.h"
#include "Settings/DatevPane.h"
#include "Settings/DomainPane.h"
#include "Settings/ImportExportPane.h"
#include "Settings/IntegrationsPane.h"
#include "Settings/SettingsWindow.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "UI/FieldImage.h"
#include "UI/LoadFailure.h"

#include "KeldoraKit/Config.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Forms.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Settings.h"

#include "Support/DoubleClickScope.h"
#include "Support/EventTurns.h"
#include "Support/FifoWriter.h"
#include "Support/KitPrinters.h"
#include "Support/Printers.h"
#include "Support/ServerSettingScope.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraTest;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

using Document = Components::Schemas::InvoiceDetail;

void goOffline(SignedInAs &session, bool offline)
{
    session.parts().network().setProxy(offline ? QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9)
                                               : QNetworkProxy(QNetworkProxy::NoProxy));
}

// Every compressed stream of a PDF, inflated and joined.
QByteArray inflatedStreams(const QByteArray &pdf)
{
    QByteArray joined;
    qsizetype at = 0;
    // The search finds the bare word, which "endstream" holds too; that is why the loop resumes
    // behind a closing keyword further down instead of directly after the opening one.
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype start = at + 6;
        // A stream's data begins after the line end that follows the keyword, either CR LF or a
        // lone LF. Where neither follows, the word is no stream start and the search goes on right
        // behind it.
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf.mid(start, 1) == "\n")
            start += 1;
        else {
            at = start;
            continue;
        }
        // With no closing keyword left, the loop ends and what was joined so far is returned.
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // qUncompress expects four bytes with the expected size, highest byte first, ahead of the
        // zlib data, and a PDF stream has none. The true size is unknown here, so a generous one
        // is made up: 100 compressed bytes give 100 * 40 + 1024 = 5024, written as 00 00 13 A0.
        QByteArray sized(4, '\0');
        const quint32 guess = quint32((end - start) * 40 + 1024);
        for (int i = 0; i < 4; ++i)
            sized[i] = char((guess >> (8 * (3 - i))) & 0xFF);
        // A stream that is not zlib data, such as an embedded JPEG, makes qUncompress return an
        // empty array and so adds nothing to the result.
        joined += qUncompress(sized + pdf.mid(start, end - start));
        // 9 is the length of "endstream"; stepping over it keeps its last six letters from being
        // taken for the next opening keyword.
        at = end + 9;
    }
    return joined;
}

// A booking batch names the moment it was made (to the millisecond); two downloads differ there alone.
QByteArray withoutCreationTime(QByteArray file)
{
    // The pattern is anchored to the start of the file, so a row further down is never touched. It
    // keeps the first five fields and takes a sixth of exactly 17 digits, the date and time down
    // to the millisecond.
    static const QRegularExpression stamp(QStringLiteral("^(\"EXTF\";[^;]*;[^;]*;[^;]*;[^;]*;)\\d{17};"));
    // The captured group ends with its own semicolon and one more is written after it, so the
    // sixth field becomes empty but still counts: "EXTF";a;b;c;d;20260102030405678; turns into
    // "EXTF";a;b;c;d;;. A file without that header has no match and nothing in it is replaced.
    return QString::fromUtf8(file).replace(stamp, QStringLiteral("\\1;")).toUtf8();
}

// googletest builds a new fixture object for each test, so every test has its own server object,
// session, alert list and folder. Tests that provoke a message take it out of alerts.shown or look
// at its first entry; the others end by expecting the list to be empty.
class DataPanes : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the session
    // without checking the sign-in themselves.
    void SetUp() override { ASSERT_TRUE(admin.signedIn); }

    // Asks the server itself instead of the pane or the session, so a test compares with what was
    // really stored. The raw reply is read rather than the typed one, which lets whole objects and
    // their JSON text be compared. It needs the session to be online and the call to succeed.
    JSONObject storedBranding()
    {
        const QByteArray reply =
            await(admin->auth()->rpcRaw(QStringLiteral("settings.get"), JSONValue::object(), admin->apiBase()));
        const JSONValue whole = JSONValue::fromJson(reply);
        const JSONValue result = whole.asObject()->value(QStringLiteral("result"));
        const JSONValue branding = result.asObject()->value(QStringLiteral("branding"));
        return *branding.asObject();
    }

    // The form is null until the settings have loaded, so the pointer is tested before its
    // visibility on each poll. The event loop runs while waiting; after ten seconds without a form
    // the result is false.
    bool formShown(BrandingPane &pane)
    {
        return QTest::qWaitFor([&] { return pane.form() && pane.form()->isVisible(); }, 10'000);
    }

    // Presses "Speichern" and waits until the save has ended and the pane shows the server's object.
    bool saved(BrandingPane &pane)
    {
        // Read before the click, so that a change counted quickly is not missed.
        const qint64 before = admin->changeCount();
        pane.saveButton()->click();
        // Both conditions are needed: the count shows that the change went through, and saving()
        // that the pane has finished with it. A refused or failed save does not raise the count
        // and would run into the timeout, so tests of such saves wait for the alert instead.
        return QTest::qWaitFor([&] { return admin->changeCount() > before && !pane.saving(); }, 10'000);
    }

    // The order of these members matters: the session is built from the server and therefore
    // stands after it. Destruction runs the other way round, so the session is gone before the
    // server it talks to.
    StandInServer server;
    SignedInAs admin{server, StandInServer::demoAdmin};
    AlertRecorder alerts;
    QTemporaryDir folder;
};

// Runs one branding change through the whole chain: edited in the pane, saved, read back from the
// server, taken over by the session's tax settings, and finally used for the number and the PDF of
// an invoice finalised afterwards.
TEST_F(DataPanes, BrandingIsReadBackAndSeenOnANewlyFinalisedInvoice)
{
    const ServerSettingScope scope(server.apiBase().adjusted(QUrl::RemovePath));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x66, 0x99));
    // The upper-case suffix is deliberate input: the stored data URL must still say image/jpeg.
    const QString logoFile = folder.filePath(QStringLiteral("Logo.JPG"));
    ASSERT_TRUE(picture.save(logoFile, "JPEG"));
    QFile logo(logoFile);
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    // JPEG is lossy, so the picture in memory is no measure. The bytes of the written file are
    // what the stored logo and the PDF are compared with.
    const QByteArray logoBytes = logo.readAll();

    BrandingPane pane(*admin);
    pane.resize(1280, 800);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    // Stands in for the file dialog. It is installed through a static function and captures a
    // local by reference, so it is taken out again right after the pick and cannot outlive this
    // test.
    UI::FieldImage::installChooser([&](const QString &) { return std::optional(logoFile); });
    pane.pickLogo();
    UI::FieldImage::installChooser({});
    // A handle on the pane's own document, not a copy: what is set through it is what the save
    // button sends.
    const JSONPath json = pane.document().path();
    json.setString({QStringLiteral("headerTitle")}, QStringLiteral("Studio Kranich"));
    json.setString({QStringLiteral("primaryColor")}, QStringLiteral("#336699"));
    json.setString({QStringLiteral("theme"), QStringLiteral("bodyFont")}, QStringLiteral("DejaVu Serif"));
    // The keys lead to the range for invoices; each setting below appends its own last key to
    // them. Prefix "KS-", no year, three digits starting at 7 and suffix "-X" must give KS-007-X,
    // which is checked on the finalised invoice.
    const JSONPath::Keys range{QStringLiteral("invoiceNumbering"), QStringLiteral("rechnung")};
    json.setString(range + QStringList{QStringLiteral("prefix")}, QStringLiteral("KS-"));
    json.setString(range + QStringList{QStringLiteral("suffix")}, QStringLiteral("-X"));
    json.setBoolean(range + QStringList{QStringLiteral("includeYear")}, false);
    json.setInteger(range + QStringList{QStringLiteral("digits")}, 3);
    json.setInteger(range + QStringList{QStringLiteral("nextStart")}, 7);
    json.setString({QStringLiteral("payment"), QStringLiteral("iban")}, QStringLiteral("DE02 1203 0000 0000 2020 51"));

    // Gross pricing with a rate of the studio's own.
    TaxSection *tax = pane.taxSection();
    tax->pricingPicker()->choose(QStringLiteral("brutto"));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand. The same holds for editingFinished after setText below.
    tax->ratePicker()->setCurrentIndex(tax->ratePicker()->findData(QStringLiteral("custom")));
    Q_EMIT tax->ratePicker()->activated(tax->ratePicker()->currentIndex());
    // The field for a rate of one's own must exist once "custom" has been chosen.
    ASSERT_NE(tax->customRateField(), nullptr);
    tax->customRateField()->setText(QStringLiteral("16"));
    Q_EMIT tax->customRateField()->editingFinished();
    // The section has to report the edits before anything is saved. The false here corresponds to
    // the status "regular" in the stored JSON below.
    EXPECT_EQ(tax->tax(),
              (KeldoraKit::TaxSettings{KeldoraKit::TaxCountry::de, false, 16, KeldoraKit::PricingMode::brutto}));
    EXPECT_TRUE(saveScreenshot(pane, QStringLiteral("branding-1280")));
    pane.resize(1024, 700);
    EXPECT_TRUE(saveScreenshot(pane, QStringLiteral("branding-1024")));

    ASSERT_TRUE(saved(pane));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
    const JSONObject stored = storedBranding();
    EXPECT_EQ(stored.value(QStringLiteral("headerTitle")), JSONValue::string(QStringLiteral("Studio Kranich")));
    EXPECT_EQ(stored.value(QStringLiteral("logo")),
              JSONValue::string(UI::FieldImage::dataUrl(QStringLiteral("image/jpeg"), logoBytes)))
        << "the logo is kept as chosen";
    // Compared as text, so the order of the keys counts: they are written alphabetically and
    // without spaces.
    EXPECT_EQ(stored.value(QStringLiteral("tax")).toJson(),
              QByteArray(R"({"country":"DE","defaultRate":16,"pricingMode":"brutto","status":"regular"})"));
    // saved() waits for the pane alone. The session's own tax settings may follow a little later,
    // hence the separate wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return admin->tax().defaultRate == 16; }, 10'000))
        << "new documents start from it";
    EXPECT_EQ(admin->tax().pricingMode, KeldoraKit::PricingMode::brutto);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.document().object() == stored; }, 10'000))
        << "the pane shows the server's object";
    // The section is asked from the pane again rather than through the earlier pointer, because
    // the pane has since taken over the server's object. The 16 must still be shown as a custom
    // rate after that.
    EXPECT_TRUE(pane.taxSection()->customRate());

    // A draft invoice finalised now takes its number from the range and shows the branding.
    const auto overview =
        await(admin->api().invoicesOverview(Operations::InvoicesOverview::Input{})).ok().body.json().result;
    // A draft is recognised by its empty number; finalising is what gives it one.
    const auto draft = std::find_if(overview.bills.cbegin(), overview.bills.cend(),
                                    [](const Document &d) { return d.number.isEmpty(); });
    ASSERT_NE(draft, overview.bills.cend());
    await(admin->api().invoicesFinalize(Operations::InvoicesFinalize::Input::Body{{.id = draft->id}})).ok();
    // Fetched again after finalising, since the copy from the overview was read before the number
    // was given. The token is needed for the path of the PDF.
    const Document bill = await(admin->api().invoicesGet(Operations::InvoicesGet::Input::Body{{.id = draft->id}}))
                              .ok()
                              .body.json()
                              .result;
    EXPECT_EQ(bill.number, u"KS-007-X");
    const QByteArray pdf =
        await(admin->auth()->download(QStringLiteral("/r/%1/pdf").arg(bill.token), KeldoraKit::Config::server()));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // A PDF can hold a JPEG as it is, so the file's bytes must appear unchanged in the raw
    // document. A logo scaled or encoded anew would fail here.
    EXPECT_TRUE(pdf.contains(logoBytes)) << "the logo is drawn as it was chosen";
    const QByteArray drawing = inflatedStreams(pdf);
    // #336699 as fractions of 255: 51/255 = 0.2, 102/255 = 0.4 and 153/255 = 0.6; rg is the PDF
    // operator that sets the fill colour. Page drawing is compressed, so the search goes through
    // the inflated streams.
    EXPECT_TRUE(drawing.contains("0.2 0.4 0.6 rg")) << "title and headings in the brand colour";
    // The font's name in the PDF is written without spaces and is looked for in the raw bytes, not
    // in the inflated streams.
    EXPECT_TRUE(pdf.contains("DejaVuSerif")) << "the theme's font";
}

// Stores a theme with good and bad values directly through the API, past the pane, and reads what
// the server makes of it in the HTML of a public form.
TEST_F(DataPanes, APublicFormWearsTheTheme)
{
    const ServerSettingScope scope(server.apiBase().adjusted(QUrl::RemovePath));
    // The stored object is taken as the base and its theme alone replaced, so the save carries the
    // rest of the branding along unchanged.
    JSONObject branding = storedBranding();
    // Two values here test the limits. The text colour would close the CSS rule and open another
    // if it were copied into the page, and the corner radius of 99 lies above the largest the page
    // uses: it comes out as 40px.
    branding.insert(
        QStringLiteral("theme"),
        JSONValue::object({{QStringLiteral("bodyFont"), JSONValue::string(QStringLiteral("Work Sans"))},
                           {QStringLiteral("highlight"), JSONValue::string(QStringLiteral("#0a7f5c"))},
                           {QStringLiteral("text"), JSONValue::string(QStringLiteral("red;}body{x:1"))},
                           {QStringLiteral("button"),
                            JSONValue::object({{QStringLiteral("cornerRadius"), JSONValue::number(99)}})}}));
    await(admin->auth()->rpcRaw(QStringLiteral("branding.save"), JSONValue::object(branding), admin->apiBase()));
    const auto page = await(admin->api().formsPage(Operations::FormsPage::Input::Body{})).ok().body.json().result;
    // Takes the first form that is active; the demo data must hold at least one.
    const auto form = std::find_if(page.forms.cbegin(), page.forms.cend(), [](const auto &f) { return f.active; });
    ASSERT_NE(form, page.forms.cend());
    const QString html = QString::fromUtf8(await(
        admin->auth()->download(QStringLiteral("/f/studio-lichtblick/") + form->slug, KeldoraKit::Config::server())));
    // The font name is quoted, as it contains a space, and is followed by a generic family for
    // visitors who lack the font.
    EXPECT_TRUE(html.contains(u"body{font-family:\"Work Sans\",sans-serif}")) << html.toStdString();
    // The theme names no button text: the one that reads on the green.
    EXPECT_TRUE(html.contains(u"button{background:#0a7f5c;color:#ffffff;border-radius:40px}"));
    EXPECT_FALSE(html.contains(u"x:1")) << "a value that is no colour stays out";
}

// Checks two ways in which typed text could get lost, a reload that brings the server's older
// object and a save that fails, and then that the same text can still be saved.
TEST_F(DataPanes, EditsSurviveReloadsAndAFailedSave)
{
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    pane.document().path().setString({QStringLiteral("footerText")}, QStringLiteral("Ungespeichert"));
    const KeldoraTest::CountingNetwork &network = admin.parts().network();
    // The count is taken before the reload and compared right after it, which shows that the
    // request really went out. Without that, the check of the text below could pass because
    // nothing was loaded at all.
    const int asked = network.sent(QStringLiteral("settings.get"));
    admin->reloadEverything();
    ASSERT_GT(network.sent(QStringLiteral("settings.get")), asked) << "the pane loads again";
    // The text may be checked only once the replies are in, as an older object could overwrite it
    // no sooner than that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.allEnded(QStringLiteral("settings.get")); }, 10'000));
    EXPECT_EQ(pane.document().path().string({QStringLiteral("footerText")}, QString()), u"Ungespeichert")
        << "a reload leaves unsaved edits alone";

    goOffline(admin, true);
    pane.saveButton()->click();
    // saved() would not do here, because a failed save changes nothing on the server. The alert
    // together with the end of saving marks the outcome.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty() && !pane.saving(); }, 10'000));
    EXPECT_TRUE(alerts.shown.first().startsWith(u"Nicht möglich"));
    // The button must be usable again, or the user could not retry after the connection returns.
    EXPECT_TRUE(pane.saveButton()->isEnabled());
    EXPECT_EQ(pane.document().path().string({QStringLiteral("footerText")}, QString()), u"Ungespeichert");
    goOffline(admin, false);
    // Saves without typing anything again, so what reaches the server is the text kept through the
    // failure.
    ASSERT_TRUE(saved(pane));
    EXPECT_EQ(storedBranding().value(QStringLiteral("footerText")), JSONValue::string(QStringLiteral("Ungespeichert")));
}

// A number range that would give a held number again is refused by the server, and the pane says why
// in German; what was typed stays for the user to change.
TEST_F(DataPanes, ANumberRangeThatWouldRepeatANumberIsRefusedWithItsReason)
{
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    // The whole stored branding, kept to show at the end that the refused save did not store a
    // part of its changes.
    const JSONObject before = storedBranding();
    // The year is put into the prefix and the separate year switched off below, so the range looks
    // different but yields the same numbers. In 2026 the prefix is "RE-2026-" and the first number
    // RE-2026-0001, the one the message must name.
    const QString prefix = QStringLiteral("RE-%1-").arg(QDate::currentDate().year());
    pane.document().path().set(
        {QStringLiteral("invoiceNumbering"), QStringLiteral("rechnung"), QStringLiteral("prefix")},
        JSONValue::string(prefix));
    pane.document().path().set(
        {QStringLiteral("invoiceNumbering"), QStringLiteral("rechnung"), QStringLiteral("includeYear")},
        JSONValue::boolean(false));
    pane.saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty() && !pane.saving(); }, 10'000));
    const QString shown = alerts.shown.first();
    EXPECT_TRUE(shown.startsWith(u"Nicht möglich")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Mit diesem Nummernkreis käme die Nummer „") + prefix
                               + QStringLiteral("0001“ ein zweites Mal vor")))
        << shown.toStdString();
    EXPECT_EQ(
        pane.document().path().string(
            {QStringLiteral("invoiceNumbering"), QStringLiteral("rechnung"), QStringLiteral("prefix")}, QString()),
        prefix);
    EXPECT_EQ(storedBranding(), before);
}

// The second click of a double click on "Speichern" is part of the first save and leaves nothing
// behind: the next save, after the interval, is carried out and the pane takes the server's object again.
TEST_F(DataPanes, ADoubleClickOnSaveSavesOnceAndTheNextSaveToo)
{
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    const KeldoraTest::CountingNetwork &network = admin.parts().network();
    {
        // The interval is made so long that the click after the finished save still counts as the
        // second of a double click, however slowly the test runs. The inner block ends the scope,
        // so the later save is not swallowed as well.
        const DoubleClickScope doubleClick(3'600'000);
        pane.document().path().setString({QStringLiteral("footerText")}, QStringLiteral("Erster Stand"));
        ASSERT_TRUE(saved(pane));
        pane.saveButton()->click();
        // Counts requests rather than changes, so a second save with the same content would be
        // noticed too.
        EXPECT_EQ(network.sent(QStringLiteral("branding.save")), 1) << "the second click saved again";
    }
    // A swallowed click must not leave the pane in its saving state, which would block the next
    // save.
    EXPECT_FALSE(pane.saving());
    pane.document().path().setString({QStringLiteral("footerText")}, QStringLiteral("Zweiter Stand"));
    ASSERT_TRUE(saved(pane)) << "the save after the double click";
    EXPECT_EQ(network.sent(QStringLiteral("branding.save")), 2);
    EXPECT_EQ(storedBranding().value(QStringLiteral("footerText")), JSONValue::string(QStringLiteral("Zweiter Stand")));
    const int asked = network.sent(QStringLiteral("settings.get"));
    admin->reloadEverything();
    // The pane must also ask the server again on a reload; a state left over from the double click
    // could hold that back.
    ASSERT_GT(network.sent(QStringLiteral("settings.get")), asked) << "the pane loads again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.allEnded(QStringLiteral("settings.get")); }, 10'000));
    EXPECT_TRUE(alerts.shown.isEmpty());
}

// One save, one read of what it changed: the stand-in gets one settings.get after a save, whose reply
// both the pane and the tax settings new offers and invoices start from take.
TEST_F(DataPanes, OneSaveIsFollowedByOneReadOfTheSettings)
{
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    const KeldoraTest::CountingNetwork &network = admin.parts().network();
    // The requests made while opening must be over before the count is taken, or a late one would
    // be added to those of the save.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    const int before = network.sent(QStringLiteral("settings.get"));
    pane.document().path().set({QStringLiteral("tax"), QStringLiteral("pricingMode")},
                               JSONValue::string(QStringLiteral("brutto")));
    ASSERT_TRUE(saved(pane));
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.idle(); }, 10'000));
    // One more turn of the event loop after the network is idle gives a second read that is still
    // queued the chance to be sent, and so to be counted.
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(network.sent(QStringLiteral("settings.get")) - before, 1) << "reads of the settings after one save";
    EXPECT_EQ(admin->tax().pricingMode, KeldoraKit::PricingMode::brutto) << "the tax settings follow the save";
    EXPECT_TRUE(alerts.shown.isEmpty());
}

// Tries files on both sides of each size limit, things that are no regular files, and then the tax
// controls for a small business and for Austria, on one form whose state carries over from step to
// step.
TEST_F(DataPanes, FilesAreTakenWithinTheirLimits)
{
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    const JSONPath json = pane.document().path();
    // Writes a file of the given size filled with x. It is no real picture or font, so the pane
    // can go by its name and size alone in these cases.
    const auto file = [this](const QString &name, qsizetype size) {
        const QString path = folder.filePath(name);
        QFile written(path);
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(QByteArray(size, 'x'));
        return path;
    };
    QString chosen;
    // Serves every pick in this test: it captures the variable by reference, so assigning a new
    // path to it decides the next choice.
    UI::FieldImage::installChooser([&](const QString &) { return std::optional(chosen); });

    // The logo's limit excludes the bound: 500,000 bytes are refused, and 499,999 below are taken.
    chosen = file(QStringLiteral("gross.png"), 500'000);
    pane.pickLogo();
    ASSERT_EQ(alerts.shown.size(), 1);
    // The recorder joins title and text without a space, which is why "Nicht möglich" runs into
    // the next word. takeFirst empties the list, so the next size check counts from zero.
    EXPECT_EQ(alerts.shown.takeFirst(),
              QStringLiteral("Nicht möglichLogo ist zu groß — bitte ein Bild unter 500 KB verwenden."));
    chosen = file(QStringLiteral("knapp.PNG"), 499'999);
    pane.pickLogo();
    // eHh4 is the Base64 form of three x, the start of the file's content. The type comes from the
    // name, with the suffix in capitals, as the content is no PNG.
    EXPECT_TRUE(json.string({QStringLiteral("logo")}, QString()).startsWith(u"data:image/png;base64,eHh4"));
    buttonNamed(*pane.form(), QStringLiteral("Entfernen"))->click();
    EXPECT_EQ(json.value({QStringLiteral("logo")}), JSONValue::null()) << "removed as null";

    // For fonts the bound is included, unlike for the logo: 2,000,001 bytes are refused here, and
    // exactly 2,000,000 are accepted further down.
    chosen = file(QStringLiteral("Studio Sans.otf"), 2'000'001);
    buttonNamed(*pane.form(), QStringLiteral("Schrift hochladen …"))->click();
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown.takeFirst(),
              QStringLiteral("Nicht möglichSchrift ist zu groß — bitte eine Datei unter 2 MB verwenden."));
    // What is no regular file is refused, even when it would deliver little: it has no size to check.
    for (const char *name : {"Rohr.otf", "Rohr.png"}) {
        // The suffix decides which control gets the pipe: .png goes to the logo, .otf to the font
        // upload. Each must refuse it with its own message.
        chosen = folder.filePath(QString::fromLatin1(name));
        const KeldoraTest::FifoWriter writer(chosen, 3'000'000);
        if (chosen.endsWith(u".png"))
            pane.pickLogo();
        else
            buttonNamed(*pane.form(), QStringLiteral("Schrift hochladen …"))->click();
        ASSERT_EQ(alerts.shown.size(), 1) << name;
        EXPECT_EQ(alerts.shown.takeFirst(),
                  chosen.endsWith(u".png")
                      ? QStringLiteral("Nicht möglichDiese Datei lässt sich nicht als Logo lesen.")
                      : QStringLiteral("Nicht möglichDiese Datei lässt sich nicht als Schrift lesen."));
    }
    // The logo was removed earlier, so it must still be null, and no font named after the pipe may
    // have been added.
    EXPECT_EQ(json.value({QStringLiteral("logo")}), JSONValue::null());
    EXPECT_FALSE(showsLabel(*pane.form(), QStringLiteral("Rohr")));

    chosen = file(QStringLiteral("Studio Sans.otf"), 2'000'000);
    buttonNamed(*pane.form(), QStringLiteral("Schrift hochladen …"))->click();
    UI::FieldImage::installChooser({});
    // Lets events that are already queued run, so the form can show the new font before its labels
    // and pickers are searched.
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsLabel(*pane.form(), QStringLiteral("Studio Sans")));
    // The form has other combo boxes as well, so it is enough that one of them lists the uploaded
    // font as its last entry.
    const auto pickers = pane.form()->findChildren<QComboBox *>();
    EXPECT_TRUE(std::any_of(pickers.cbegin(), pickers.cend(), [](QComboBox *box) {
        return box->count() > 0 && box->itemText(box->count() - 1) == u"Studio Sans";
    })) << "the font is offered in the pickers";

    // A small business without tax numbers is warned; the rate and pricing controls go.
    json.set({QStringLiteral("payment")}, JSONValue::object());
    static_cast<QAbstractButton *>(pane.taxSection()->smallBusinessCard())->click();
    // The picker is gone altogether, not just disabled, so code that uses it has to check for
    // null.
    EXPECT_EQ(pane.taxSection()->ratePicker(), nullptr);
    EXPECT_TRUE(showsLabel(*pane.taxSection(),
                           QStringLiteral("Bitte unten die Steuernummer hinterlegen — sie ist auf jeder "
                                          "Rechnung Pflicht (§ 14 Abs. 4 Nr. 2 UStG).")));
    pane.taxSection()->countryPicker()->choose(QStringLiteral("AT"));
    // A small business is stored with a rate of 0 and net pricing, here under the newly chosen
    // country.
    EXPECT_EQ(json.value({QStringLiteral("tax")})->toJson(),
              QByteArray(R"({"country":"AT","defaultRate":0,"pricingMode":"netto","status":"kleinunternehmer"})"));
    // Going back to regular taxation must not keep the 0: the rate becomes the standard one of the
    // chosen country, 20 for Austria.
    static_cast<QAbstractButton *>(pane.taxSection()->regularCard())->click();
    EXPECT_EQ(pane.taxSection()->tax().defaultRate, 20);
    EXPECT_TRUE(showsLabel(*pane.taxSection(),
                           QStringLiteral("Österreich: Als regelbesteuertes Unternehmen bitte unten die "
                                          "eigene UID (ATU…) hinterlegen — sie ist Pflichtangabe auf Rechnungen.")));
}

// A file chosen for the logo or a font while the settings window chose another pane goes nowhere: the
// pane that asked is gone, and nothing is said.
TEST_F(DataPanes, AFileChosenAfterThePaneWentGoesNowhere)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x66, 0x99));
    const QString chosen = folder.filePath(QStringLiteral("Logo.png"));
    ASSERT_TRUE(picture.save(chosen, "PNG"));
    SettingsWindow window(*admin);
    window.show();
    // Both controls run through the same steps, the logo's first. The PNG serves for the font as
    // well, since the choice has to be dropped whatever the file is.
    for (const QString &control : {QStringLiteral("Wählen …"), QStringLiteral("Schrift hochladen …")}) {
        SCOPED_TRACE(control.toStdString());
        admin->setSettingsPane(SettingsPane::branding);
        // A QPointer turns null when its widget is deleted, which is how the test sees the end of
        // the pane without touching freed memory.
        QPointer<QWidget> pane;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (pane = window.paneView()) && buttonNamed(*pane, control); }, 10'000));
        // Changes the pane while the choice is still being made and only then returns a file. The
        // click handler of the old pane thus gets an answer after the pane has been deleted.
        UI::FieldImage::installChooser([&](const QString &) {
            admin->setSettingsPane(SettingsPane::notifications);
            return std::optional(chosen);
        });
        buttonNamed(*pane, control)->click();
        UI::FieldImage::installChooser({});
        EXPECT_TRUE(pane.isNull()) << "the pane outlived the change of pane";
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'|').toStdString();
}

// Stores a negative rate past the pane and checks that the session and the pane fall back alike,
// to 20 for Austria, while the other tax values are kept.
TEST_F(DataPanes, AStoredRateOutsideTheRangeIsTheStandardRateEverywhere)
{
    JSONObject branding = storedBranding();
    branding.insert(QStringLiteral("tax"),
                    JSONValue::object({{QStringLiteral("country"), JSONValue::string(QStringLiteral("AT"))},
                                       {QStringLiteral("status"), JSONValue::string(QStringLiteral("regular"))},
                                       {QStringLiteral("defaultRate"), JSONValue::number(-5)},
                                       {QStringLiteral("pricingMode"), JSONValue::string(QStringLiteral("brutto"))}}));
    await(admin->auth()->rpcRaw(QStringLiteral("branding.save"), JSONValue::object(branding), admin->apiBase()));
    // The raw save goes around the pane, so the session is told to read the tax settings again
    // before they are compared.
    await(admin->loadTax());
    EXPECT_EQ(admin->tax(),
              (KeldoraKit::TaxSettings{KeldoraKit::TaxCountry::at, false, 20, KeldoraKit::PricingMode::brutto}))
        << "what new offers and invoices start from";
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(formShown(pane));
    EXPECT_EQ(pane.taxSection()->tax(), admin->tax());
    // The -5 must not be taken for a rate of the studio's own, which would show it in the custom
    // field.
    EXPECT_FALSE(pane.taxSection()->customRate());
}

// The session goes offline before the pane is built, so its very first load fails. The retry then
// has to bring the form without a new pane.
TEST_F(DataPanes, AFailedLoadOffersARetry)
{
    goOffline(admin, true);
    BrandingPane pane(*admin);
    pane.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.failure()->isVisible(); }, 10'000)) << "no endless spinner";
    goOffline(admin, false);
    pane.failure()->actionButton()->click();
    EXPECT_TRUE(formShown(pane));
}

// Follows one domain through its states in order: removed, refused as missing, refused as
// malformed, waiting for DNS and active. Each step builds on the state the one before left on the
// server.
TEST_F(DataPanes, ADomainIsSetAndSetUp)
{
    DomainPane pane(*admin);
    pane.resize(1024, 700);
    pane.show();
    ASSERT_TRUE(contentShown(pane));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.status().has_value(); }, 10'000));
    // With nothing changed there is nothing to save, so the button starts out disabled.
    EXPECT_FALSE(pane.saveButton()->isEnabled());

    // Without a domain the set-up is refused with the server's text, and so is a name that is none.
    pane.domainField()->selectAll();
    // Key events are used instead of setText because QLineEdit reports textEdited for typing but
    // not for text set by code.
    QTest::keyClick(pane.domainField(), Qt::Key_Backspace);
    pane.saveButton()->click();
    // The label is looked up on each poll and tested for null, so the wait also holds if the
    // status is not shown for a while.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pane.statusLabel() && pane.statusLabel()->text() == u"Keine Domain"; }, 10'000))
        << "an empty domain removes it";
    pane.provisionButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
    // Taken out of the list, so the next wait for an alert cannot end on this one.
    EXPECT_EQ(alerts.shown.takeFirst(), QStringLiteral("Nicht möglichEs ist keine eigene Domain hinterlegt."));
    {
        pane.domainField()->selectAll();
        // The space makes this no valid host name. The refusal is expected from the server, whose
        // text the alert has to pass on.
        QTest::keyClicks(pane.domainField(), QStringLiteral("kein name"));
        pane.saveButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 10'000));
        EXPECT_TRUE(alerts.shown.takeFirst().startsWith(u"Nicht möglichDie Domain muss ein")) << "the server's text";
    }
    pane.domainField()->selectAll();
    QTest::keyClicks(pane.domainField(), QStringLiteral("kunden.kranich-studio.de"));
    pane.saveButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pane.statusLabel() && pane.statusLabel()->text() == u"Wartet auf DNS"; }, 10'000));
    EXPECT_EQ(pane.domainField()->text(), u"kunden.kranich-studio.de") << "the typed text stays";
    EXPECT_EQ(pane.dnsLabel()->text(), u"Noch nicht");
    EXPECT_TRUE(saveScreenshot(pane, QStringLiteral("domain-pending-1024")));
    // The second attempt, now with a domain stored, must lead to the active state, after which
    // there is nothing left to set up and the button disappears.
    pane.provisionButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.statusLabel()->text() == u"Aktiv ✓"; }, 10'000));
    EXPECT_FALSE(pane.provisionButton()->isVisible());
    EXPECT_TRUE(alerts.shown.isEmpty());
}

// Saves a key through the sheet and then looks for it in what the server returns. Clients learn
// only that a key is set, which the reopened sheet shows by its placeholder.
TEST_F(DataPanes, AnIntegrationKeyIsSavedAndNeverReturned)
{
    IntegrationsPane pane(*admin);
    pane.resize(1024, 700);
    pane.show();
    ASSERT_TRUE(contentShown(pane));
    EXPECT_TRUE(saveScreenshot(pane, QStringLiteral("integrations-1024")));
    const auto settings =
        await(admin->api().settingsGet(Operations::SettingsGet::Input::Body{})).ok().body.json().result;
    const auto gallery = std::find_if(settings.integrations.providers.cbegin(), settings.integrations.providers.cend(),
                                      [](const IntegrationProvider &p) { return p.id == u"galerie"; });
    ASSERT_NE(gallery, settings.integrations.providers.cend());

    auto *sheet = static_cast<IntegrationSheet *>(openIntegrationSheet(*admin, *gallery, &pane));
    ASSERT_NE(sheet->field(QStringLiteral("apiKey")), nullptr);
    EXPECT_EQ(sheet->field(QStringLiteral("apiKey"))->echoMode(), QLineEdit::Password);
    const QString secret = QStringLiteral("geheim-4711-schluessel");
    sheet->field(QStringLiteral("apiKey"))->setText(secret);
    // Spaces and a tab count as blank: the field must not be reported as set after the save.
    sheet->field(QStringLiteral("account"))->setText(QStringLiteral("  \t"));
    const qint64 before = admin->changeCount();
    sheet->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin->changeCount() > before; }, 10'000));

    const QByteArray reply =
        await(admin->auth()->rpcRaw(QStringLiteral("settings.get"), JSONValue::object(), admin->apiBase()));
    // Searches the bytes of the whole reply, so the key would be found in whatever field it turned
    // up.
    EXPECT_FALSE(reply.contains(secret.toUtf8())) << "the key never comes back";
    const auto reloaded =
        await(admin->api().settingsGet(Operations::SettingsGet::Input::Body{})).ok().body.json().result;
    const auto saved = std::find_if(reloaded.integrations.providers.cbegin(), reloaded.integrations.providers.cend(),
                                    [](const IntegrationProvider &p) { return p.id == u"galerie"; });
    ASSERT_NE(saved, reloaded.integrations.providers.cend());
    // Walks through each field of the provider: apiKey must be set and the others not.
    for (const auto &field : saved->fields)
        EXPECT_EQ(field.isSet, field.key == u"apiKey") << field.key.toStdString() << ": a blank value is not sent";

    // Opened with the provider as reloaded, since the first one was read before the key was saved.
    auto *again = static_cast<IntegrationSheet *>(openIntegrationSheet(*admin, *saved, &pane));
    EXPECT_TRUE(again->field(QStringLiteral("apiKey"))->text().isEmpty());
    EXPECT_EQ(again->field(QStringLiteral("apiKey"))->placeholderText(), u"•••••• (hinterlegt)");
    again->close();
}

// First checks how the account length is validated in the pane and on the server, then saves the
// three exports and compares each with a download of the same path.
TEST_F(DataPanes, DatevSettingsAndBothRangeExportsAreSaved)
{
    const ServerSettingScope scope(server.apiBase().adjusted(QUrl::RemovePath));
    DatevPane pane(*admin);
    pane.resize(1024, 700);
    pane.show();
    ASSERT_TRUE(contentShown(pane));
    auto *length = pane.findChild<QLineEdit *>(QString(), Qt::FindChildrenRecursively);
    // The field is found by its accessible name; the assertion after the loop makes sure that the
    // right one was met.
    for (QLineEdit *field : pane.findChildren<QLineEdit *>()) {
        if (field->accessibleName() == u"Sachkontenlänge")
            length = field;
    }
    ASSERT_EQ(length->accessibleName(), u"Sachkontenlänge");
    length->setText(QStringLiteral("abc"));
    const qint64 before = admin->changeCount();
    buttonNamed(pane, QStringLiteral("Speichern"))->click();
    // The alert is expected right after the click without waiting, as the pane itself refuses the
    // text and sends nothing; the unchanged count confirms that.
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_TRUE(alerts.shown.takeFirst().contains(u"Sachkontenlänge")) << "refused, not sent as 4";
    EXPECT_EQ(admin->changeCount(), before);

    length->setText(QStringLiteral("9"));
    buttonNamed(pane, QStringLiteral("Speichern"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin->changeCount() > before; }, 10'000));
    ASSERT_TRUE(contentShown(pane));
    const auto settings =
        await(admin->api().settingsGet(Operations::SettingsGet::Input::Body{})).ok().body.json().result;
    // The typed 9 is stored as 8. The pane nevertheless goes on showing 9, as the next check
    // expects.
    EXPECT_EQ(settings.integrations.datev.sachkontenlaenge, 8);
    EXPECT_EQ(pane.form()->laenge, u"9") << "the field keeps what was typed";
    EXPECT_TRUE(saveScreenshot(pane, QStringLiteral("datev-1024")));
    // Why a batch may go out unlocked though "Festschreibung" is on.
    const QList<QLabel *> labels = pane.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
        return label->isVisible() && label->text().contains(u"„manuell prüfen“")
            && label->text().contains(u"ohne Festschreibung exportiert");
    }));

    // One fiscal year: a batch holds no more.
    pane.range() = {QDate(2026, 1, 1), QDate(2026, 12, 31)};
    QStringList proposed;
    // Notes each proposed name and answers with a path of that name in the test's folder, so the
    // files can be opened by the request's name afterwards.
    AccountingExport::installChooser([&](const QString &name) -> std::optional<QString> {
        proposed.append(name);
        return folder.filePath(name);
    });
    for (const ServerExportRequest &request :
         {DataExports::datevBatch(pane.range().from, pane.range().to),
          DataExports::accountingCsv(pane.range().from, pane.range().to), DataExports::workspace()}) {
        await(AccountingExport::saveDownload(*admin, request.path, request.proposedName, &pane));
        QFile file(folder.filePath(request.proposedName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << request.proposedName.toStdString();
        // Fetched a second time from the same path as a reference. The creation time is taken out
        // of both sides, as the two batches were made at different moments.
        const QByteArray served = await(admin->auth()->download(request.path, KeldoraKit::Config::server()));
        EXPECT_FALSE(served.isEmpty());
        EXPECT_EQ(withoutCreationTime(file.readAll()), withoutCreationTime(served)) << request.path.toStdString();
    }
    AccountingExport::installChooser({});
    // The names come in the order of the loop. The batch alone carries its range in the name.
    EXPECT_EQ(proposed,
              (QStringList{QStringLiteral("EXTF_Buchungsstapel_2026-01-01_2026-12-31.csv"),
                           QStringLiteral("keldora-buchhaltung.csv"), QStringLiteral("keldora-export.xlsx")}));
    const QByteArray outside = await(admin->auth()->download(
        DataExports::datevBatch(QDate(2001, 1, 1), QDate(2001, 1, 2)).path, KeldoraKit::Config::server()));
    QFile batch(folder.filePath(proposed.first()));
    ASSERT_TRUE(batch.open(QIODevice::ReadOnly));
    EXPECT_NE(batch.readAll(), outside) << "the range reaches the server as the query";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// A place chosen for an export after the session that asked ended downloads nothing for the session
// that followed, and says nothing.
TEST_F(DataPanes, AnExportWhosePlaceIsChosenAfterTheSessionEndedDownloadsNothing)
{
    const ServerSettingScope scope(server.apiBase().adjusted(QUrl::RemovePath));
    const ServerExportRequest request = DataExports::workspace();
    // Signs out and in again as the same user while the place is being chosen. When the path comes
    // back someone is signed in once more, so a look at the signed-in state alone would not reveal
    // that the session has changed.
    AccountingExport::installChooser([&](const QString &name) -> std::optional<QString> {
        await(admin->signOut());
        await(admin->auth()->login(StandInServer::demoAdmin, StandInServer::demoPassword));
        admin->signedIn();
        return folder.filePath(name);
    });
    await(AccountingExport::saveDownload(*admin, request.path, request.proposedName, nullptr));
    AccountingExport::installChooser({});
    // The place was given, so a download for the new session would have left its file here.
    EXPECT_FALSE(QFile::exists(folder.filePath(request.proposedName)));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// The days chosen in the pane's pickers reach the server: the export of a range holds the bills issued
// on those days and no other, where the export of all days holds more.
TEST_F(DataPanes, ARangeExportHoldsTheBillsOfTheChosenDaysAlone)
{
    const ServerSettingScope scope(server.apiBase().adjusted(QUrl::RemovePath));
    DatevPane pane(*admin);
    pane.show();
    ASSERT_TRUE(contentShown(pane));
    // The pickers as the pane shows them now.
    const auto pickers = [&pane] {
        std::pair<QDateEdit *, QDateEdit *> fromAndTo{nullptr, nullptr};
        for (QDateEdit *picker : pane.findChildren<QDateEdit *>())
            (picker->accessibleName() == u"Von" ? fromAndTo.first : fromAndTo.second) = picker;
        return fromAndTo;
    };
    ASSERT_TRUE(pickers().first && pickers().second);
    int saves = 0;
    // Each export gets a file of its own, so waiting for a file to exist cannot be satisfied by an
    // earlier export.
    AccountingExport::installChooser([&](const QString &) -> std::optional<QString> {
        return folder.filePath(QStringLiteral("belege-%1.csv").arg(++saves));
    });
    // The bills of the export made with the pickers at these days: number and issue day.
    const auto exported = [&](const QDate &first, const QDate &last) {
        QList<std::pair<QString, QDate>> bills;
        EXPECT_TRUE(contentShown(pane));
        const auto [from, to] = pickers();
        if (!from || !to) {
            ADD_FAILURE() << "the pane shows no date pickers";
            return bills;
        }
        from->setDate(first);
        to->setDate(last);
        // The name is worked out before the click, while the chooser raises the counter during it.
        // For the first export saves is 0, so belege-1.csv is awaited and that is the name the
        // chooser gives.
        QFile file(folder.filePath(QStringLiteral("belege-%1.csv").arg(saves + 1)));
        buttonNamed(pane, QStringLiteral("Belege für die Buchhaltung (CSV) …"))->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return file.exists(); }, 10'000));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The first line holds the column titles and is skipped. Of each bill the first field is
        // the number and the second the day of issue.
        for (const QString &line : lines.mid(1)) {
            const QStringList fields = line.split(u';');
            bills.append({fields.value(0), QDate::fromString(fields.value(1), QStringLiteral("dd.MM.yyyy"))});
        }
        return bills;
    };
    // A range wide enough to hold all the demo's bills; what it returns is the measure for the
    // narrower export.
    const auto all = exported(QDate(2000, 1, 1), QDate(2100, 12, 31));
    QList<QDate> days;
    for (const auto &[number, day] : all) {
        if (!days.contains(day))
            days.append(day);
    }
    // The days are collected without repeats and then sorted, since the positions used below count
    // from the earliest and the latest day.
    std::ranges::sort(days);
    ASSERT_GE(days.size(), 3) << "the demo's bills are issued on three days at least";

    // The second and the second-last day leave out at least one day with bills at each end. With
    // exactly three days both are the middle one, and the range is a single day.
    const QDate first = days[1];
    const QDate last = days[days.size() - 2];
    QList<std::pair<QString, QDate>> within;
    for (const auto &bill : all) {
        // Both ends belong to the range. The bills keep the order of the full export, and the
        // comparison below expects the narrower one in that same order.
        if (bill.second >= first && bill.second <= last)
            within.append(bill);
    }
    EXPECT_EQ(exported(first, last), within);
    EXPECT_LT(within.size(), all.size());
    AccountingExport::installChooser({});
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// Opens the window once for each pane and takes pictures at two sizes, so the panes are seen in
// their real frame and not just on their own.
TEST_F(DataPanes, ThePanesOpenFromTheSettingsWindow)
{
    struct Shown {
        SettingsPane pane;
        const char *name;
    };
    for (const Shown shown : {Shown{SettingsPane::branding, "branding"}, Shown{SettingsPane::domain, "domain"},
                              Shown{SettingsPane::integrations, "integrations"}, Shown{SettingsPane::datev, "datev"},
                              Shown{SettingsPane::importExport, "import-export"}}) {
        // Set before the window is built, so the window opens with this pane.
        admin->setSettingsPane(shown.pane);
        SettingsWindow window(*admin);
        window.resize(1280, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.paneView() != nullptr; }, 10'000));
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral("window-%1-1280").arg(QLatin1String(shown.name))));
        window.resize(1024, 700);
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral("window-%1-1024").arg(QLatin1String(shown.name))));
        // The cast gives null for the other panes, and the tax section may be missing while the
        // form is not there yet. In both cases the extra picture is left out and the test does not
        // fail.
        if (auto *branding = qobject_cast<BrandingPane *>(window.paneView()); branding && branding->taxSection()) {
            window.findChild<QScrollArea *>()->ensureWidgetVisible(branding->taxSection(), 0, 0);
            EXPECT_TRUE(saveScreenshot(window, QStringLiteral("window-branding-tax-1024")));
        }
    }
    EXPECT_TRUE(alerts.shown.isEmpty());
}

// Nothing is waited for: the export buttons must exist as soon as the pane is shown, without a
// reply from the server.
TEST_F(DataPanes, TheImportExportPaneShowsAtOnce)
{
    ImportExportPane pane(*admin);
    pane.resize(1024, 700);
    pane.show();
    EXPECT_NE(buttonNamed(pane, QStringLiteral("Alle Daten (Excel) …")), nullptr);
    EXPECT_NE(buttonNamed(pane, QStringLiteral("DATEV (EXTF) …")), nullptr);
    EXPECT_TRUE(saveScreenshot(pane, QStringLiteral("import-export-1024")));
    pane.importButton()->click();
    // The wizard is a child of the pane, and it must be there as soon as the click returns.
    auto *wizard = pane.findChild<ImportWizardSheet *>();
    ASSERT_NE(wizard, nullptr) << "the import wizard opens over the pane";
    wizard->close();
}

} // namespace
