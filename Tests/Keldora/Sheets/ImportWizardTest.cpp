// The import wizard against the stand-in server: a Windows-1252 CSV of contacts corrected, previewed,
// imported and read back; projects from a spreadsheet; number and date fields read as prices are; the
// footer's rules, the late custom fields, the button after an import, and a member whom the server refuses.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "../ApplicationModel/SignedInAs.h"
#include "SheetTestSupport.h"
#include "KeldoraKit/ImportTestSupport.h"
#include "Support/FileDialogCatcher.h"

#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsGet.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/CustomFields/CustomFieldsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace KeldoraTest;
using namespace Keldora;

namespace {

using Tone = ImportWizardModel::Status::Tone;

// The helpers start a step on the model and then wait with qWaitFor, which keeps the event loop
// turning. File reads and server replies can therefore arrive while the test stands in the wait.
// Each returns a bool, so the caller decides with ASSERT_TRUE whether the rest still makes sense.
class ImportWizard : public testing::Test, protected ImportFiles {
protected:
    // Loads the file and waits until the wizard has its table.
    static bool loads(ImportWizardModel &wizard, const QString &path)
    {
        // Some tests load a second file into the same wizard, so the table of the file before may
        // still be there. qWaitFor tests its condition before it first waits, hence the wait leans
        // on reading() being true as soon as load() returns.
        wizard.load(path);
        return QTest::qWaitFor([&] { return !wizard.reading() && wizard.table(); }, 10'000);
    }
    static bool runs(ImportWizardModel &wizard, const AlertRecorder &alerts)
    {
        // Success means that the run has ended and that the recorder is empty. An alert left from
        // an earlier step would fail it too, so a test that provoked one must clear alerts.shown
        // first. Rows that were skipped do not count as failure; callers read those from status().
        wizard.run();
        return QTest::qWaitFor([&] { return !wizard.running(); }, 20'000) && alerts.shown.isEmpty();
    }
    static QByteArray rows(int count)
    {
        // The address is left empty, but its comma is written, so a row keeps two cells: rows(2)
        // gives "Name,E-Mail", "Person 0," and "Person 1,". The count is that of the data rows,
        // without the header.
        QByteArray csv = "Name,E-Mail\n";
        for (int row = 0; row < count; ++row)
            csv += "Person " + QByteArray::number(row) + ",\n";
        return csv;
    }
};

TEST_F(ImportWizard, ContactsFromAWindowsCsvCorrectedPreviewedAndReadBack)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    AlertRecorder alerts;
    ImportWizardSheet sheet(*model, QStringLiteral("contact"));
    ImportWizardModel &wizard = sheet.wizard();
    sheet.show();
    // The file is loaded after the custom fields have come, so that the first proposal can already
    // match "Gaeste" with one of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.targets().size() > 7; }, 10'000)) << "the custom fields arrive";

    // Semicolons and umlauts in Windows-1252, a column the proposal takes wrongly ("Herkunft" is the
    // source, but "Ort" is taken as the address) and one left alone.
    const QString path = write("Kunden.csv",
                               "Name;E-Mail;Ort;Gaeste;Herkunft\n"
                               "J\xFCrgen Stra\xDF"
                               "er;juergen.strasser@example.org;M\xFCnchen;120;Messe\n"
                               "B\xE4rbel K\xF6hler;baerbel@example.org;;40;Empfehlung\n");
    // In the text above, \xFC is ü and \xDF is ß, each a single byte that would not be valid UTF-8
    // there. The literal is broken after \xDF because a hex escape takes in every hex digit that
    // follows, and the e of "er" is one.
    ASSERT_TRUE(loads(wizard, path));
    EXPECT_EQ(wizard.fileLine(), QStringLiteral("Kunden.csv · 2 Zeilen · 5 Spalten"));
    EXPECT_EQ(wizard.column(QStringLiteral("name")), 0);
    EXPECT_EQ(wizard.column(QStringLiteral("email")), 1);
    EXPECT_EQ(wizard.column(QStringLiteral("address")), 2);
    EXPECT_EQ(wizard.column(QStringLiteral("source")), 4);
    // Columns count from 0. A custom field is addressed by "custom:" and its key, and the header
    // "Gaeste" finds the field that the outcome elsewhere calls "Anzahl Gäste".
    EXPECT_EQ(wizard.column(QStringLiteral("custom:gaeste")), 3);

    // The user takes the town out of the address, through the column picker.
    QComboBox *address = nullptr;
    // The pickers are looked up afresh on each turn of the wait, as the sheet may build or show
    // them some time after the table has arrived. The accessible name tells them apart, and a
    // hidden one does not count.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QComboBox *picker : sheet.findChildren<QComboBox *>()) {
                if (picker->accessibleName() == QStringLiteral("Adresse") && picker->isVisible())
                    address = picker;
            }
            return address != nullptr;
        },
        5'000));
    EXPECT_EQ(address->itemText(0), QStringLiteral("— nicht importieren —"));
    address->setCurrentIndex(0);
    // QComboBox emits activated() for a choice made by the user, not for setCurrentIndex(). The
    // signal is therefore sent by hand, or a sheet that listens for it would not hear of the
    // change.
    Q_EMIT address->activated(0);
    EXPECT_EQ(wizard.column(QStringLiteral("address")), ImportWizardModel::notImported);
    // The preview has a cell for each mapped target, in the order of the targets and not of the
    // file: "Messe" from column 4 stands before "120" from column 3. The town is gone with its
    // mapping.
    EXPECT_EQ(wizard.preview().first(),
              (QList<QString>{QStringLiteral("Jürgen Straßer"), QStringLiteral("juergen.strasser@example.org"),
                              QStringLiteral("Messe"), QStringLiteral("120")}));
    // This gives the sheet a turn to bring its button into line with the new mapping before the
    // text is read.
    QApplication::processEvents();
    EXPECT_EQ(sheet.importButton()->text(), QStringLiteral("2 Kontakte importieren"));
    ASSERT_TRUE(sheet.importButton()->isEnabled());
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        sheet.resize(size);
        EXPECT_TRUE(saveScreenshot(sheet, QStringLiteral("import-wizard-contacts-%1").arg(size.width())));
    }

    // The count is taken right before the click, so that the difference belongs to this import
    // alone. Two created rows must raise it by one, not by two.
    const qint64 reloads = model->changeCount();
    sheet.importButton()->click();
    // The wait is for a result and not for the end of the run, because a refused import ends
    // without one. In that case the wait runs out and the recorded alerts are printed as the
    // reason.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.result().has_value(); }, 20'000))
        << alerts.shown.join(u'\n').toStdString();
    QApplication::processEvents();
    EXPECT_EQ(wizard.status().text, QStringLiteral("2 importiert"));
    EXPECT_EQ(model->changeCount(), reloads + 1);
    EXPECT_EQ(sheet.closeButton()->text(), QStringLiteral("Fertig"));
    EXPECT_FALSE(sheet.importButton()->isEnabled()) << "Return must not send the same rows again";
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_FALSE(wizard.running());
    EXPECT_TRUE(saveScreenshot(sheet, QStringLiteral("import-wizard-outcome")));
    // A finished import blocks canImport() for the rows and mapping that were sent. Moving
    // "source" from column 4 to notImported makes a different request, which lifts the block.
    wizard.setColumn(QStringLiteral("source"), ImportWizardModel::notImported);
    EXPECT_TRUE(wizard.canImport()) << "a changed mapping may be sent";

    // The listing serves to find the id, and the contact is then fetched by it. The check is thus
    // made on what the server stored and not on what the wizard believes it sent.
    auto listing = model->api().contactsList(Operations::ContactsList::Input::Body{{.q = QStringLiteral("Straßer")}});
    const auto found = await(std::move(listing)).ok().body.json().result.items;
    ASSERT_EQ(found.size(), 1);
    auto reading = model->api().contactsGet(Operations::ContactsGet::Input::Body{{.id = found.first().id}});
    const auto contact = await(std::move(reading)).ok().body.json().result.contact;
    EXPECT_EQ(contact.name, QStringLiteral("Jürgen Straßer"));
    EXPECT_EQ(contact.email, QStringLiteral("juergen.strasser@example.org"));
    // The address is optional. The check holds when there is none and also when there is one
    // without the town.
    EXPECT_FALSE(contact.address && contact.address->contains(QStringLiteral("München")));
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST_F(ImportWizard, ProjectsFromASpreadsheet)
{
    SignedInModel model;
    AlertRecorder alerts;
    ImportWizardSheet sheet(*model, QStringLiteral("project"));
    ImportWizardModel &wizard = sheet.wizard();
    sheet.show();
    // The macro must expand to a plain string literal, since it is joined with the file name at
    // compile time inside QStringLiteral.
    ASSERT_TRUE(loads(wizard, QStringLiteral(KELDORA_IMPORT_FIXTURES "/projects.xlsx")));
    const QMap<QString, qint64> proposed{{QStringLiteral("title"), 0},        {QStringLiteral("contactName"), 1},
                                         {QStringLiteral("contactEmail"), 2}, {QStringLiteral("eventDate"), 3},
                                         {QStringLiteral("location"), 4},     {QStringLiteral("price"), 5}};
    // The map is compared whole: a target for which no column was found must be missing from it,
    // and an additional entry would fail the test.
    EXPECT_EQ(wizard.mapping(), proposed);
    EXPECT_EQ(wizard.preview().first(),
              (QList<QString>{QStringLiteral("Hochzeit Weber"), QStringLiteral("Lea Weber"),
                              QStringLiteral("lea.weber@example.org"), QStringLiteral("21.08.2027"),
                              QStringLiteral("Köln"), QStringLiteral("2.400,00")}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet.importButton()->text() == QStringLiteral("2 Projekte importieren"); }, 5'000));
    sheet.resize(1024, 700);
    EXPECT_TRUE(saveScreenshot(sheet, QStringLiteral("import-wizard-projects")));
    ASSERT_TRUE(runs(wizard, alerts)) << alerts.shown.join(u'\n').toStdString();
    EXPECT_EQ(wizard.status().text, QStringLiteral("2 importiert"));

    auto listing = model->api().projectsList(Operations::ProjectsList::Input::Body{{.q = QStringLiteral("Özdemir")}});
    const auto found = await(std::move(listing)).ok().body.json().result.items;
    // The search must match a single project, so the server's own data may hold no other one for
    // "Özdemir". The same holds for the other searches by name or title in these tests.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().title, QStringLiteral("Porträt Özdemir"));
}

// Files written by another spreadsheet program (ImportFixtures/made-by-office.sh): prices arrive as
// the user meant them, a cell that is no amount is named in the outcome, and a surname column belongs
// to the contact's name.
TEST_F(ImportWizard, ValuesOfAnotherSpreadsheetProgramArriveAsMeant)
{
    SignedInModel model;
    AlertRecorder alerts;
    {
        ImportWizardModel wizard(*model, QStringLiteral("project"));
        ASSERT_TRUE(loads(wizard, QStringLiteral(KELDORA_IMPORT_FIXTURES "/projects-office.xlsx")));
        EXPECT_EQ(wizard.column(QStringLiteral("price")), 3);
        ASSERT_TRUE(runs(wizard, alerts)) << alerts.shown.join(u'\n').toStdString();
        // Row numbers in the outcome are those of the file, with the header as row 1, so the
        // fourth project stands in row 5. Its unreadable price does not cost the project: it is
        // still among the five imported.
        EXPECT_EQ(wizard.status().text,
                  QStringLiteral("5 importiert · nicht lesbar und leer gelassen: Preis in Zeile 5 („auf Anfrage“)"));
        // Prices are stored in hundredths: 123456 is 1.234,56 and 123 is 1,23. For "Paar Sommer"
        // the price must be absent; a stored 0 would be a different statement and fails the
        // comparison.
        const struct {
            const char *title;
            std::optional<qint64> cents;
        } expected[] = {{"Hochzeit Lange", 123456},
                        {"Porträt Berg", 89000},
                        {"Familie Kern", 123},
                        {"Paar Sommer", std::nullopt},
                        {"Firma Roth", 123450}};
        for (const auto &row : expected) {
            auto listing =
                model->api().projectsList(Operations::ProjectsList::Input::Body{{.q = QString::fromUtf8(row.title)}});
            const auto found = await(std::move(listing)).ok().body.json().result.items;
            ASSERT_EQ(found.size(), 1) << row.title;
            EXPECT_EQ(found.first().priceCents, row.cents) << row.title;
        }
    }
    ImportWizardModel contacts(*model, QStringLiteral("contact"));
    ASSERT_TRUE(loads(contacts, QStringLiteral(KELDORA_IMPORT_FIXTURES "/contacts-office.csv")));
    EXPECT_EQ(contacts.column(QStringLiteral("name")), 0);
    // The surname must not be taken for the partner's name. The target "name" reports column 0,
    // yet its preview cell below holds first name and surname together, and the contact read back
    // has both in its name.
    EXPECT_EQ(contacts.column(QStringLiteral("partnerName")), ImportWizardModel::notImported);
    EXPECT_EQ(contacts.preview().first(),
              (QList<QString>{QStringLiteral("Änne Müßig"), QStringLiteral("aenne@example.org")}));
    ASSERT_TRUE(runs(contacts, alerts)) << alerts.shown.join(u'\n').toStdString();
    EXPECT_EQ(contacts.status().text, QStringLiteral("2 importiert"));
    auto listing = model->api().contactsList(Operations::ContactsList::Input::Body{{.q = QStringLiteral("Müßig")}});
    const auto found = await(std::move(listing)).ok().body.json().result.items;
    ASSERT_EQ(found.size(), 1);
    auto reading = model->api().contactsGet(Operations::ContactsGet::Input::Body{{.id = found.first().id}});
    const auto contact = await(std::move(reading)).ok().body.json().result.contact;
    EXPECT_EQ(contact.name, QStringLiteral("Änne Müßig"));
    EXPECT_FALSE(contact.partnerName.has_value());
}

// Cells of a number or date field are read as prices are: German and plain decimals and the days that
// tables write arrive as meant, and a cell that does not read is sent empty and named in the outcome.
TEST_F(ImportWizard, NumberAndDateFieldsArriveAsMeantOrAreNamed)
{
    using Create = Operations::CustomFieldsCreate::Input::Body::JsonPayload;
    using KeldoraAPI::JSONValue;
    SignedInModel model;
    AlertRecorder alerts;
    // The date field has to exist on the server before the wizard asks for the custom fields. Its
    // label "Shooting" leads to the key "shooting", which the mapping and the stored values below
    // use.
    auto creating = model->api().customFieldsCreate(
        Operations::CustomFieldsCreate::Input::Body{{.entity = Create::EntityPayload::contact,
                                                     .label = QStringLiteral("Shooting"),
                                                     ._type = Create::_TypePayload::date}});
    await(std::move(creating)).ok();
    ImportWizardModel wizard(*model, QStringLiteral("contact"));
    // No sheet is involved here, so the test fetches the fields itself and waits for them before
    // the file is loaded.
    await(wizard.loadCustomFields());

    // The expected values are wrapped in an optional so that one comparison covers both outcomes:
    // a JSON value of the right type, or std::nullopt for a key that is not stored at all.
    const auto number = [](double value) { return std::optional(JSONValue::number(value)); };
    const auto day = [](const char *text) { return std::optional(JSONValue::string(QString::fromLatin1(text))); };
    // In "1.234,5" the dot groups and the comma divides, giving 1234.5; in " 12.5 " the lone dot
    // divides and the blanks are dropped. "6.6.26" is a day in 2026. "31.02.2026" has the right
    // form but is no day of the calendar, so it is treated like "Sommer".
    const struct {
        const char *name;
        const char *guests;
        const char *day;
        std::optional<JSONValue> storedGuests;
        std::optional<JSONValue> storedDay;
    } cases[] = {
        {"Ada Roth", "1.234,5", "16.08.2026", number(1234.5), day("2026-08-16")},
        {"Bo Lind", "80", "2026-06-06", number(80), day("2026-06-06")},
        {"Cem Aydin", " 12.5 ", "6.6.26", number(12.5), day("2026-06-06")},
        {"Dana Falk", "viele", "Sommer", std::nullopt, std::nullopt},
        {"Eli Brandt", "", "31.02.2026", std::nullopt, std::nullopt},
    };
    // Semicolons part the cells, so the comma of "1.234,5" stays inside its cell without quotes.
    QByteArray csv = "Name;Gaeste;Shooting\n";
    for (const auto &row : cases)
        csv += QByteArray(row.name) + ';' + row.guests + ';' + row.day + '\n';
    ASSERT_TRUE(loads(wizard, write("felder.csv", csv)));
    EXPECT_EQ(wizard.column(QStringLiteral("custom:gaeste")), 1);
    EXPECT_EQ(wizard.column(QStringLiteral("custom:shooting")), 2);
    // The preview shows the value as it was read and not the text of the cell: "1.234,5" appears
    // as "1234,5". Had the dot been taken for the decimal sign, it would show here before anything
    // is sent.
    EXPECT_EQ(wizard.preview().first(), texts({"Ada Roth", "1234,5", "16.08.2026"}));

    ASSERT_TRUE(runs(wizard, alerts)) << alerts.shown.join(u'\n').toStdString();
    // Unreadable cells are listed row by row, and within a row field by field: both cells of Dana
    // Falk in row 5, then the day of Eli Brandt in row 6. Eli's empty guest cell is not named,
    // since an empty cell is no reading error.
    EXPECT_EQ(wizard.status().text,
              QStringLiteral("5 importiert · nicht lesbar und leer gelassen: Feld „Anzahl Gäste“ in Zeile 5 („viele“), "
                             "Feld „Shooting“ in Zeile 5 („Sommer“), Feld „Shooting“ in Zeile 6 („31.02.2026“)"));
    for (const auto &row : cases) {
        auto listing =
            model->api().contactsList(Operations::ContactsList::Input::Body{{.q = QString::fromUtf8(row.name)}});
        const auto found = await(std::move(listing)).ok().body.json().result.items;
        ASSERT_EQ(found.size(), 1) << row.name;
        auto reading = model->api().contactsGet(Operations::ContactsGet::Input::Body{{.id = found.first().id}});
        const auto custom = await(std::move(reading)).ok().body.json().result.contact.customFields;
        // A contact without any custom fields may come back without the object. It is then read as
        // an empty map, so that its fields count as absent.
        const QMap<QString, JSONValue> values = custom ? custom->additionalProperties : QMap<QString, JSONValue>();
        const auto stored = [&](const char *key) {
            const auto value = values.constFind(QString::fromLatin1(key));
            // A key that is missing gives std::nullopt, while a key stored with JSON null would
            // give a value and fail the comparison. Unreadable cells must therefore leave no entry
            // behind.
            return value != values.cend() ? std::optional(*value) : std::nullopt;
        };
        EXPECT_EQ(stored("gaeste"), row.storedGuests) << row.name;
        EXPECT_EQ(stored("shooting"), row.storedDay) << row.name;
    }

    // A project's own date reads the same way; a day that does not read is named too.
    ImportWizardModel projects(*model, QStringLiteral("project"));
    ASSERT_TRUE(loads(projects,
                      write("termine.csv",
                            "Titel;Kontakt;Datum\nFeier Roth;Ada Roth;16.08.2026\n"
                            "Feier Lind;Bo Lind;46380\nFeier Falk;Dana Falk;morgen\n")));
    EXPECT_EQ(projects.preview().first(), texts({"Feier Roth", "Ada Roth", "16.08.2026"}));
    ASSERT_TRUE(runs(projects, alerts)) << alerts.shown.join(u'\n').toStdString();
    // The bare number 46380 is not taken for a day, and like "morgen" it is named with its row.
    // All three projects are created all the same.
    EXPECT_EQ(projects.status().text,
              QStringLiteral("3 importiert · nicht lesbar und leer gelassen: Datum in Zeile 3 („46380“), "
                             "Datum in Zeile 4 („morgen“)"));
    for (const auto &[title, dated] : {std::pair{"Feier Roth", true}, std::pair{"Feier Lind", false}}) {
        auto listing =
            model->api().projectsList(Operations::ProjectsList::Input::Body{{.q = QString::fromUtf8(title)}});
        const auto found = await(std::move(listing)).ok().body.json().result.items;
        ASSERT_EQ(found.size(), 1) << title;
        EXPECT_EQ(found.first().eventDate.has_value(), dated) << title;
    }
}

TEST_F(ImportWizard, FooterRulesAndWhatReloads)
{
    SignedInModel model;
    AlertRecorder alerts;
    ImportWizardModel wizard(*model, QStringLiteral("contact"));
    EXPECT_EQ(wizard.importTitle(), QStringLiteral("0 Kontakte importieren"));
    EXPECT_FALSE(wizard.canImport());

    // An empty file is read successfully: loads() needs a table, and it gets one with no rows and
    // no columns. Without columns the required name cannot be mapped, which is what the status
    // asks for.
    ASSERT_TRUE(loads(wizard, write("leer.csv", "")));
    EXPECT_EQ(wizard.fileLine(), QStringLiteral("leer.csv · 0 Zeilen · 0 Spalten"));
    EXPECT_EQ(wizard.status().text, QStringLiteral("Bitte alle Pflichtfelder zuordnen, um den Import zu starten."));
    // One row and more, in the number each takes.
    const struct {
        int rows;
        const char *fileLine;
        const char *preview;
    } counts[] = {{1, "eine.csv · 1 Zeile · 2 Spalten", "Vorschau (erste Zeile)"},
                  {2, "eine.csv · 2 Zeilen · 2 Spalten", "Vorschau (ersten 2 Zeilen)"}};
    // The second round writes the same file name with another number of rows, so the lines must
    // follow the newly read table and not the name.
    for (const auto &count : counts) {
        ASSERT_TRUE(loads(wizard, write("eine.csv", rows(count.rows))));
        EXPECT_EQ(wizard.fileLine(), QString::fromUtf8(count.fileLine));
        EXPECT_EQ(wizard.previewTitle(), QString::fromUtf8(count.preview));
    }

    // The limit counts data rows. 5001 are refused, while the 5000 of the next file pass although
    // the header makes it 5001 lines long.
    ASSERT_TRUE(loads(wizard, write("viele.csv", rows(5001))));
    EXPECT_EQ(wizard.status().text, QStringLiteral("Höchstens 5000 Zeilen pro Import — bitte die Datei aufteilen."));
    EXPECT_FALSE(wizard.canImport());
    ASSERT_TRUE(loads(wizard, write("genug.csv", rows(5000))));
    EXPECT_EQ(wizard.status().tone, Tone::none);
    EXPECT_TRUE(wizard.canImport());
    // The name is a required field, so taking its column away blocks the import even though the
    // number of rows is fine.
    wizard.setColumn(QStringLiteral("name"), ImportWizardModel::notImported);
    EXPECT_FALSE(wizard.canImport());
    // A target without a column goes into the request as -1 and is not left out. Both spellings
    // are accepted because the blank after the colon depends on how the JSON is laid out.
    EXPECT_EQ(wizard.requestBody().toJson().contains("\"name\": -1")
                  || wizard.requestBody().toJson().contains("\"name\":-1"),
              true);

    // The ending decides, whatever its case: the content is plain text, and the file is refused
    // all the same. The alert is checked without a wait, so it must have been shown by the time
    // load() returns. The recorder joins title and message without a space.
    wizard.load(write("alt.XLS", "egal"));
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(
        alerts.shown.first(),
        QStringLiteral("Nicht möglichDas alte Excel-Format (.xls) wird nicht unterstützt. Bitte die Datei in Excel "
                       "oder Numbers als .xlsx oder CSV speichern."));
    // This file has an accepted ending and has to be opened before it proves unreadable, so its
    // alert comes later and is waited for. loads() would not do here, as it waits for a table and
    // not for an alert.
    wizard.load(write("kaputt.xlsx", "PK kaputt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.shown.size() == 2; }, 10'000));
    EXPECT_EQ(alerts.shown.last(), QStringLiteral("Nicht möglichDie Excel-Datei konnte nicht gelesen werden."));
    EXPECT_EQ(wizard.fileName(), QStringLiteral("genug.csv")) << "a file that cannot be read leaves the one before";
    // runs() demands an empty recorder, and the two alerts provoked above would make each later
    // import look failed.
    alerts.shown.clear();

    // One row created and one skipped reloads once; nothing created reloads nothing.
    ASSERT_TRUE(
        loads(wizard, write("teils.csv", "Name;E-Mail\nGunda Pfeiffer;gunda@example.org\n;ohne-name@example.org\n")));
    qint64 reloads = model->changeCount();
    ASSERT_TRUE(runs(wizard, alerts)) << alerts.shown.join(u'\n').toStdString();
    // A row without a name is skipped and counted, and the row beside it is still created. That is
    // unlike an unreadable cell, which leaves its row in the import.
    EXPECT_EQ(wizard.status().text, QStringLiteral("1 importiert, 1 übersprungen"));
    EXPECT_EQ(model->changeCount(), reloads + 1);
    ASSERT_TRUE(loads(wizard, write("nichts.csv", "Name;E-Mail\n;niemand@example.org\n")));
    EXPECT_EQ(wizard.importTitle(), QStringLiteral("1 Kontakt importieren"));
    reloads = model->changeCount();
    // A run in which the server created nothing still ends normally, without an alert. Only the
    // unchanged count shows that the lists were not loaded again.
    ASSERT_TRUE(runs(wizard, alerts));
    EXPECT_EQ(wizard.status().text, QStringLiteral("0 importiert, 1 übersprungen"));
    EXPECT_EQ(model->changeCount(), reloads);

    // Custom fields that arrive late and change nothing of the mapping leave the outcome standing.
    wizard.setCustomFields({{QStringLiteral("contact"), {{QStringLiteral("instagram"), QStringLiteral("Instagram")}}}});
    // The file has no column for Instagram, so the new target gets no proposal and the mapping
    // stays what was sent. Had it changed, the outcome would no longer describe it.
    EXPECT_EQ(wizard.status().text, QStringLiteral("0 importiert, 1 übersprungen"));
    EXPECT_FALSE(wizard.canImport()) << "the same rows are not sent twice";
}

TEST_F(ImportWizard, LateCustomFieldsKeepTheUsersChoices)
{
    SignedInModel model;
    ImportWizardModel wizard(*model, QStringLiteral("contact"));
    // The columns are Name 0, Instagram 1, Telefon 2 and Quelle 3. The proposal puts "phone" on 2
    // and "source" on 3, and the two calls below move both away from it, to notImported and to 1.
    ASSERT_TRUE(loads(wizard, write("k.csv", "Name,Instagram,Telefon,Quelle\nA,@a,1,x\n")));
    wizard.setColumn(QStringLiteral("phone"), ImportWizardModel::notImported);
    wizard.setColumn(QStringLiteral("source"), 1);
    wizard.setCustomFields({{QStringLiteral("contact"), {{QStringLiteral("instagram"), QStringLiteral("Instagram")}}}});
    // Column 1 now feeds two targets: "source", chosen by hand, and the newly proposed custom
    // field. A choice by hand does not keep a column from being proposed for another target.
    EXPECT_EQ(wizard.column(QStringLiteral("custom:instagram")), 1) << "the new target is proposed";
    EXPECT_EQ(wizard.column(QStringLiteral("phone")), ImportWizardModel::notImported);
    EXPECT_EQ(wizard.column(QStringLiteral("source")), 1);
    EXPECT_EQ(wizard.column(QStringLiteral("name")), 0);

    // Another kind of record starts afresh: earlier choices are not brought back.
    wizard.setEntity(QStringLiteral("project"));
    wizard.setEntity(QStringLiteral("contact"));
    // The table has stayed through both changes of kind, so the proposal is made anew from its
    // headers: 2 and 3 again, in place of notImported and 1.
    EXPECT_EQ(wizard.column(QStringLiteral("phone")), 2);
    EXPECT_EQ(wizard.column(QStringLiteral("source")), 3);
}

TEST_F(ImportWizard, AMemberIsRefusedAndClosingDuringAReadIsQuiet)
{
    // The server is declared before the model so that it is destroyed after it. In the same way,
    // model and recorder stand outside the block below and outlive the wizard in it.
    StandInServer server;
    SignedInAs model(server, StandInServer::demoMember);
    ASSERT_TRUE(model.signedIn);
    AlertRecorder alerts;
    {
        ImportWizardModel wizard(*model, QStringLiteral("contact"));
        ASSERT_TRUE(loads(wizard, write("m.csv", "Name\nMaria Probe\n")));
        const qint64 reloads = model->changeCount();
        wizard.run();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.running(); }, 20'000));
        // runs() is not used, since it would count the expected alert as failure. The user must
        // get one message, in words and not with the server's error code.
        ASSERT_EQ(alerts.shown.size(), 1);
        EXPECT_FALSE(alerts.shown.first().contains(QStringLiteral("forbidden")));
        // A refusal leaves no result, and without one nothing blocks the next attempt. This
        // differs from a run that skipped all its rows, which has a result and may not be
        // repeated.
        EXPECT_FALSE(wizard.result());
        EXPECT_TRUE(wizard.canImport()) << "a refused import may be tried again";
        EXPECT_EQ(model->changeCount(), reloads);

        // Nothing waits for this read. The file is large so that the wizard is likely to be
        // destroyed at the end of the block while a pool thread is still busy with it.
        wizard.load(write("gross.csv", rows(100'000)));
    } // closed while reading: the read stops and nothing is shown
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20'000)) << "the abandoned read has ended";
    // A read started after it comes to its end after the abandoned read's end has come to nobody.
    ImportWizardModel next(*model, QStringLiteral("contact"));
    // Waiting for the pool does not turn the event loop, so whatever the abandoned read posted is
    // still to be delivered. loads() turns it, and a late message would now show itself as a
    // second alert beside the one from the refusal.
    ASSERT_TRUE(loads(next, write("n.csv", "Name\nNora Probe\n")));
    EXPECT_EQ(alerts.shown.size(), 1);
}

// "Abbrechen" closes at once over a file whose proposed mapping the user left as it was, and asks first
// once a column was chosen by hand and not imported.
TEST_F(ImportWizard, CancelAsksBeforeColumnsChosenByHandAreDropped)
{
    SignedInModel model;
    AlertRecorder alerts;
    // This recorder answers each question with no, so a sheet that asks must stay open.
    ConfirmRecorder declining(false);
    ImportWizardSheet sheet(*model, QStringLiteral("contact"));
    sheet.show();
    ASSERT_TRUE(loads(sheet.wizard(), write("k.csv", "Name,E-Mail,Telefon\nA,a@example.org,1\n")));
    sheet.reject();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(declining.asked.isEmpty()) << "nothing was chosen by hand";

    // The same sheet is shown again: rejecting it hid it but kept its wizard with the table, so no
    // second load is needed.
    sheet.show();
    // Taking a column away counts as a choice by hand just as picking one does.
    sheet.wizard().setColumn(QStringLiteral("phone"), ImportWizardModel::notImported);
    sheet.closeButton()->click();
    EXPECT_EQ(declining.asked, QStringList{QStringLiteral("Änderungen verwerfen?")});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.wizard().column(QStringLiteral("phone")), ImportWizardModel::notImported);

    ASSERT_TRUE(runs(sheet.wizard(), alerts)) << alerts.shown.join(u'\n').toStdString();
    // The choice is still in the mapping, but the import has used it, so there is nothing left to
    // lose. The count of questions stays at the one from before.
    sheet.reject();
    EXPECT_FALSE(sheet.isVisible()) << "what was chosen is imported";
    EXPECT_EQ(declining.asked.size(), 1);
}

// The file to import is chosen in the user's documents (or her home folder), never in the folder the
// program was started in.
TEST_F(ImportWizard, ChoosesTheFileInTheUsersDocuments)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    ImportWizardSheet sheet(*model, QStringLiteral("contact"));
    sheet.show();
    QPushButton *zone = nullptr;
    for (QPushButton *button : sheet.findChildren<QPushButton *>()) {
        if (button->accessibleName() == u"CSV- oder Excel-Datei auswählen")
            zone = button;
    }
    ASSERT_NE(zone, nullptr);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder need not exist on the machine that runs the tests. It is created first,
    // so that the sheet has no reason to fall back to the home folder.
    ASSERT_TRUE(QDir().mkpath(documents));
    // If both folders were the same, the comparison at the end could not tell the right choice
    // from the wrong one.
    ASSERT_NE(QDir(documents).absolutePath(), QDir::currentPath());
    // The catcher has to be in place before the click, because the click is what opens the file
    // dialog.
    FileDialogCatcher catcher;
    zone->click();
    ASSERT_FALSE(catcher.folder.isEmpty());
    EXPECT_EQ(catcher.folder, QDir(documents).absolutePath());
}

} // namespace
