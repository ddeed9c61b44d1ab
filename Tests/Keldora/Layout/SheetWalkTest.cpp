// Every sheet, editor, wizard and prompt the program opens, each through the control a person uses,
// with a marker typed into its first text field: the program then reloads as it does after a write and
// after the server came back, and the sheet must still be open, held by its window, with the marker
// in its field. Before that, the wheel turned over each of its pickers, spin boxes and date fields
// scrolls the sheet and changes no value; after it, so too over what shows only after a choice inside
// the sheet (each kind of field a designer adds, each kind of block, an import's mapping) and over the
// windows the sheet opens in turn.
#include "SheetWalk.h"

#include "../Screens/ProjectPageTestSupport.h"

#include "Shell/DetailColumn.h"
#include "Shell/TopBar/NewMenu.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Projects/BoardColumnView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Screens/Templates/TemplateCard.h"
#include "Settings/SignatureEditor.h"
#include "UI/Prompts.h"
#include "UI/RichTextEdit.h"
#include "UI/RichTextField.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Documents/DocumentsCreate.h"
#include "KeldoraAPI/Operations/Questionnaires/QuestionnairesPrepareDraft.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

using namespace Keldora;
using namespace KeldoraTest::Walk;

namespace {

using Document = Components::Schemas::InvoiceDetail;

// Goes through the menu's own list of entries rather than a copied one, so an entry added there is
// walked without a change here.
TEST_F(SheetWalk, EveryEntryOfNew)
{
    for (const NewMenu::Entry &entry : NewMenu::entries()) {
        if (entry.text == u"Formular")
            continue; // goes to the forms hub, whose sheets the screens' walk opens
        // The entry is chosen by its callback instead of a click, hence the unused root. Each walk
        // starts on the dashboard again, whatever screen the entry before led to.
        walk(QStringLiteral("Neu: ") + entry.text, {SidebarItem::dashboard}, [&](QWidget &) { entry.choose(*model); });
    }
}

TEST_F(SheetWalk, TheScreensEditCreateAndRescheduleSheets)
{
    // Both ids come back as 0 when the list is empty, and the routes below need real records, so
    // the test stops here rather than failing later in each walk that uses them.
    const auto [project, contact] = firstProjectAndContact();
    ASSERT_GT(project, 0);
    ASSERT_GT(contact, 0);
    // Bills and offers come in separate lists. They are joined for the search for an editable
    // document, since either kind will do; the instalments are looked for among the bills alone.
    const OverviewResult documents = overview();
    QList<Document> all = documents.bills;
    all.append(documents.offers);
    // Asks the same rules that build the document's menu, so the one found does offer the edit
    // entry. Picking simply the first document could give one whose state allows no editing.
    const auto editable = std::find_if(all.cbegin(), all.cend(), [](const Document &document) {
        const auto entries = InvoiceRules::actionsMenu(document);
        return std::any_of(entries.cbegin(), entries.cend(),
                           [](const auto &entry) { return entry.action == InvoiceRules::Action::edit; });
    });
    // The optional list of states is tested before it is read, then for being non-empty, and last
    // for the rule that lets an instalment be moved; the order keeps an absent list from being
    // dereferenced.
    const auto instalments =
        std::find_if(documents.bills.cbegin(), documents.bills.cend(), [](const Document &document) {
            return document.installmentStates && !document.installmentStates->isEmpty()
                && InvoiceRules::canReschedule(document);
        });
    // Both iterators are dereferenced for their ids in the table below, so the end of either list
    // has to be ruled out first.
    ASSERT_NE(editable, all.cend());
    ASSERT_NE(instalments, documents.bills.cend());

    // Rows do not build on one another's place: each walk sets section and path anew. Several
    // controls in a row are used in order, so "Fragebögen" brings up the tab and "Bearbeiten" then
    // hits the first visible button of that name on it. Names must match in full, ellipsis
    // included: "Bearbeiten" does not find "Bearbeiten …".
    const Opener openers[] = {
        {QStringLiteral("Beleg bearbeiten"),
         {SidebarItem::invoices, Route::invoice(editable->id)},
         {QStringLiteral("Bearbeiten …")}},
        {QStringLiteral("Rate verschieben"),
         {SidebarItem::invoices, Route::invoice(instalments->id)},
         {QStringLiteral("Rate verschieben …")}},
        {QStringLiteral("Neues Angebot"), {SidebarItem::invoices}, {QStringLiteral("Angebot …")}},
        {QStringLiteral("Neue Rechnung"), {SidebarItem::invoices}, {QStringLiteral("Rechnung …")}},
        {QStringLiteral("Neue E-Mail-Vorlage"), {SidebarItem::templates}, {QStringLiteral("E-Mail-Vorlage")}},
        {QStringLiteral("Neuer Vertrag"), {SidebarItem::templates}, {QStringLiteral("Vertrag (leer)")}},
        {QStringLiteral("Vorlage importieren"), {SidebarItem::templates}, {QStringLiteral("Importieren")}},
        {QStringLiteral("Neues Projekt"), {SidebarItem::projects}, {QStringLiteral("Neues Projekt")}},
        {QStringLiteral("Projekte importieren"), {SidebarItem::projects}, {QStringLiteral("Projekte importieren …")}},
        {QStringLiteral("Projekt bearbeiten"),
         {SidebarItem::projects, Route::project(project)},
         {QStringLiteral("Projekt bearbeiten")}},
        {QStringLiteral("Aufgabe zum Projekt"),
         {SidebarItem::projects, Route::project(project)},
         {QStringLiteral("Aufgabe")}},
        {QStringLiteral("Neuer Kontakt"), {SidebarItem::contacts}, {QStringLiteral("Neuer Kontakt")}},
        {QStringLiteral("Kontakt bearbeiten"),
         {SidebarItem::contacts, Route::contact(contact)},
         {QStringLiteral("Bearbeiten …")}},
        {QStringLiteral("Notiz zum Kontakt"),
         {SidebarItem::contacts, Route::contact(contact)},
         {QStringLiteral("Notiz hinzufügen …")}},
        {QStringLiteral("Projekt zum Kontakt"),
         {SidebarItem::contacts, Route::contact(contact)},
         {QStringLiteral("Projekt anlegen …")}},
        {QStringLiteral("Neue Aufgabe"), {SidebarItem::tasks}, {QStringLiteral("Neue Aufgabe")}},
        {QStringLiteral("Neuer Termin"), {SidebarItem::calendar}, {QStringLiteral("Neuer Termin")}},
        {QStringLiteral("Neuer Workflow"), {SidebarItem::automations}, {QStringLiteral("Leerer Workflow")}},
        {QStringLiteral("Neues Formular"), {SidebarItem::forms}, {QStringLiteral("Formular")}},
        {QStringLiteral("Neuer Fragebogen"), {SidebarItem::forms}, {QStringLiteral("Fragebogen")}},
        // The first record of each list, edited.
        {QStringLiteral("Workflow bearbeiten"), {SidebarItem::automations}, {QStringLiteral("Bearbeiten")}},
        {QStringLiteral("Fragebogen bearbeiten"),
         {SidebarItem::forms},
         {QStringLiteral("Fragebögen"), QStringLiteral("Bearbeiten")}},
        {QStringLiteral("Formular bearbeiten"),
         {SidebarItem::forms},
         {QStringLiteral("Formulare"), QStringLiteral("Bearbeiten")}},
    };
    // A failed walk does not end the loop, because its ASSERT returns from walk() only; the later
    // openers are still run, and the trace names the one that failed.
    for (const Opener &opener : openers)
        walk(opener);
    // Needs steps that a list of control names cannot express: the tile view is switched on first,
    // as the cards clicked here belong to it, and the card is then hit with the mouse instead of
    // through a button's name.
    walk(QStringLiteral("Vorlage bearbeiten"), {SidebarItem::templates}, [](QWidget &root) {
        ASSERT_TRUE(trigger(root, QStringLiteral("Kachelansicht")));
        clickFirst<Templates::TemplateCard>(root);
    });
    walk(QStringLiteral("Termin bearbeiten"), {SidebarItem::calendar}, [](QWidget &root) {
        // In the list the first event may lie above the visible part, where a click at its corner
        // would land on something else. So the first card that is really under the pointer is
        // taken.
        ASSERT_TRUE(trigger(root, QStringLiteral("Liste")));
        clickFirstInSight(root, QStringLiteral("eventCard"));
    });
    walk(QStringLiteral("Aufgabe der Liste bearbeiten"), {SidebarItem::tasks}, [](QWidget &root) {
        // The table is expected at once, since go() has already settled the screen; only its rows
        // are waited for.
        auto *table = root.findChild<QTableView *>();
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->model() && table->model()->rowCount() > 0; }, 10'000));
        // The cell's rectangle is asked for after the rows have come, because before that the
        // index would be invalid and its rectangle empty.
        const QRect cell = table->visualRect(table->model()->index(0, TasksModel::editColumn));
        // Clicked on the viewport, which is the widget that gets an item view's mouse events and
        // the one visualRect() counts from.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    });

    // The checklists of tasks, on their tab of the templates hub.
    ASSERT_TRUE(trigger(*go({SidebarItem::templates}), QStringLiteral("Aufgaben-Vorlagen")));
    // Relies on the tab chosen just before: going to the templates again leaves the hub on it, so
    // neither this walk nor the next names the tab among its controls.
    walk({QStringLiteral("Neue Aufgaben-Vorlage"),
          {SidebarItem::templates},
          {QStringLiteral("Aufgaben-Vorlage anlegen …")}});
    // The rows are plain push buttons and are told apart from the other buttons of the page by
    // their object name, not by their text, which depends on the data.
    walk(QStringLiteral("Aufgaben-Vorlage bearbeiten"), {SidebarItem::templates},
         [](QWidget &root) { clickFirst<QPushButton>(root, QStringLiteral("checklist")); });
    // Puts the hub back on its library, the tab that the walks over the templates count on.
    ASSERT_TRUE(trigger(*view.detail(), QStringLiteral("Vorlagen")));
    // The wheel's check passes for a sheet in which it finds nothing to turn over. The total over
    // the whole test shows that it did find controls; 20 itself is not enough, 21 is.
    EXPECT_GT(turnedOver, 20) << "the walk met the sheets' pickers, spin boxes and date fields";
}

// The sheets of a project's and a contact's page, and the inbox's. The project is the demo's richest,
// given a contract to countersign and a questionnaire's mail to review; the contact is one with an
// address to write to.
TEST_F(SheetWalk, TheRecordPagesAndTheInboxSheets)
{
    // The model's meta data is waited for on its own, before the richest project is looked for and
    // any page is opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->meta().has_value(); }, 10'000));
    const auto [project, page] = KeldoraTest::richestProject(*model);
    ASSERT_GT(project, 0);
    // Each of these lists feeds one of the sheets below: the merge, the project's own fields and
    // the questionnaires. An empty one would leave its control without use, and first() further
    // down may not be called on an empty list.
    ASSERT_FALSE(page.options.mergeCandidates.isEmpty());
    ASSERT_FALSE(page.fieldDefinitions.isEmpty());
    ASSERT_FALSE(page.options.questionnaires.isEmpty());
    // Written before the project's page is opened for the first time in this test, so its first
    // load already brings the contract that "Gegenzeichnen …" needs.
    KeldoraTest::await(model->api().documentsCreate(Operations::DocumentsCreate::Input::Body{{.projectId = project}}))
        .ok();
    // Prepares the mail that "Entwurf prüfen und senden" opens later. It takes the first
    // questionnaire the page offers, which was checked above to exist.
    KeldoraTest::await(model->api().questionnairesPrepareDraft(Operations::QuestionnairesPrepareDraft::Input::Body{
                           {.projectId = project, .questionnaireId = page.options.questionnaires.first().id}}))
        .ok();
    // Asks for up to 1000 contacts where the other tests ask for one, because the first contact
    // need not have an address.
    auto contacts = model->api().contactsList(Operations::ContactsList::Input::Body{{.limit = 1000}});
    const auto people = KeldoraTest::await(std::move(contacts)).ok().body.json().result.items;
    // The address is optional, and a contact without one is no use for the walk that writes a mail
    // from the contact's page.
    const auto writable =
        std::find_if(people.cbegin(), people.cend(), [](const auto &person) { return person.email.has_value(); });
    ASSERT_NE(writable, people.cend());
    // Two places are enough for most rows; they are copied into the openers, and each walk goes
    // there afresh, so a tab picked by one row has to be picked again by the next that needs it.
    const Place projectPage{SidebarItem::projects, Route::project(project)};
    const Place contactPage{SidebarItem::contacts, Route::contact(writable->id)};

    // Where a row names several controls, the first ones lead to the last: a tab, then perhaps a
    // folded card, then the button. Because names are compared whole, "Termin" creates an
    // appointment, "Termine" is the tab and "Termin bearbeiten" the edit button, with no mix-up
    // between them.
    const Opener openers[] = {
        {QStringLiteral("E-Mail zum Projekt"), projectPage, {QStringLiteral("E-Mail")}},
        {QStringLiteral("Termin zum Projekt"), projectPage, {QStringLiteral("Termin")}},
        {QStringLiteral("Notiz zum Projekt"), projectPage, {QStringLiteral("Notiz hinzufügen …")}},
        {QStringLiteral("Beleg zum Projekt"), projectPage, {QStringLiteral("Angebot / Rechnung erstellen …")}},
        {QStringLiteral("Zusammenfassung des Projekts"), projectPage, {QStringLiteral("Projekt zusammenfassen")}},
        {QStringLiteral("Person zum Projekt"),
         projectPage,
         {QStringLiteral("Details"), QStringLiteral("Person hinzufügen …")}},
        // The fields' card starts folded under the inquiry.
        {QStringLiteral("Eigene Felder des Projekts"),
         projectPage,
         {QStringLiteral("Details"), QStringLiteral("Eigene Felder"), QStringLiteral("Eigene Felder bearbeiten")}},
        {QStringLiteral("Projekte zusammenführen"), projectPage, {QStringLiteral("Zusammenführen …")}},
        {QStringLiteral("Kundenantwort protokollieren"),
         projectPage,
         {QStringLiteral("Kundenantwort protokollieren …")}},
        {QStringLiteral("Reiter anordnen"), projectPage, {QStringLiteral("Reiter anordnen …")}},
        {QStringLiteral("Checkliste anwenden"),
         projectPage,
         {QStringLiteral("Aufgaben"), QStringLiteral("Checkliste anwenden …")}},
        {QStringLiteral("Aufgabe des Projekts bearbeiten"),
         projectPage,
         {QStringLiteral("Aufgaben"), QStringLiteral("Aufgabe bearbeiten")}},
        {QStringLiteral("Vertrag gegenzeichnen"),
         projectPage,
         {QStringLiteral("Verträge"), QStringLiteral("Gegenzeichnen …")}},
        {QStringLiteral("Entwurf zum Projekt"),
         projectPage,
         {QStringLiteral("Kommunikation"), QStringLiteral("Entwurf prüfen und senden")}},
        {QStringLiteral("Termin des Projekts bearbeiten"),
         projectPage,
         {QStringLiteral("Termine"), QStringLiteral("Termin bearbeiten")}},
        {QStringLiteral("Nächste Schritte des Projekts"),
         projectPage,
         {QStringLiteral("Nächste Schritte vorschlagen")}},
        {QStringLiteral("Fragebogen zum Projekt"),
         projectPage,
         {QStringLiteral("Fragebögen"), QStringLiteral("Neuer Fragebogen …")}},
        {QStringLiteral("E-Mail an den Kontakt"), contactPage, {QStringLiteral("E-Mail")}},
        {QStringLiteral("Beleg zum Kontakt"), contactPage, {QStringLiteral("Beleg erstellen …")}},
        {QStringLiteral("Eigene Felder des Kontakts"),
         contactPage,
         {QStringLiteral("Bearbeiten"), QStringLiteral("Eigene Felder bearbeiten")}},
        {QStringLiteral("Zusammenfassung des Kontakts"), contactPage, {QStringLiteral("Mit Keldo AI zusammenfassen")}},
        {QStringLiteral("Aufgabe auf dem Dashboard"), {SidebarItem::dashboard}, {QStringLiteral("Aufgabe bearbeiten")}},
        {QStringLiteral("Neue E-Mail"), {SidebarItem::inbox}, {QStringLiteral("Neue E-Mail")}},
    };
    // Runs in the table's order, and each sheet is closed before the next row starts, so only one
    // is open at a time.
    for (const Opener &opener : openers)
        walk(opener);

    // A draft of the inbox opens once it is chosen in its list.
    walk(QStringLiteral("Entwurf im Postfach"), {SidebarItem::inbox}, [](QWidget &root) {
        // Switches the inbox to its drafts first; the row chosen below would otherwise be a
        // message, which is read and not edited.
        ASSERT_TRUE(trigger(root, QStringLiteral("Entwürfe")));
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        // The list's model may be missing or empty until the drafts have loaded, so both are
        // polled before a row is asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 0; }, 10'000));
        // Making the row current is enough to open the draft. No button is pressed, which is why
        // this walk has a step of its own instead of a row in the table.
        list->setCurrentIndex(list->model()->index(0, 0));
    });
}

// The demo's case: an offer or invoice opened for editing, the server stopped and started again.
TEST_F(SheetWalk, AnOpenEditorOutlastsAServerRestart)
{
    // Read while the server still runs; the id found here is all that the walk needs once it has
    // been stopped.
    const OverviewResult documents = overview();
    QList<Document> all = documents.bills;
    all.append(documents.offers);
    // Picks by the menu's rules again, so that the opener's "Bearbeiten …" is sure to be offered
    // on the document's screen.
    const auto editable = std::find_if(all.cbegin(), all.cend(), [](const Document &document) {
        const auto entries = InvoiceRules::actionsMenu(document);
        return std::any_of(entries.cbegin(), entries.cend(),
                           [](const auto &entry) { return entry.action == InvoiceRules::Action::edit; });
    });
    ASSERT_NE(editable, all.cend());
    // The list given here takes the place of the usual reloads and is not added to them: the
    // editor is opened, gets its marker, and goes through the stop and restart once.
    walk({QStringLiteral("Beleg bearbeiten"),
          {SidebarItem::invoices, Route::invoice(editable->id)},
          {QStringLiteral("Bearbeiten …")}},
         {serverRestart()});
}

TEST_F(SheetWalk, TheSettingsPanesSheetsAndTheAssistant)
{
    // Loaded ahead of the table because one of its rows has no fixed label: the control to click
    // there is called by the product's own name.
    const auto products = overview().products;
    // Takes the first active product, as its name is looked for among the buttons in sight.
    const auto active =
        std::find_if(products.cbegin(), products.cend(), [](const auto &product) { return product.active; });
    ASSERT_NE(active, products.cend());
    const QString firstProduct = active->name;
    // The rows set the pane alone. Section and route keep their defaults and are not read, since
    // go() takes the settings branch as soon as a pane is given. The same pane may come up several
    // times; each walk chooses it anew.
    const Opener openers[] = {
        {QStringLiteral("Konto löschen"), {.pane = SettingsPane::account}, {QStringLiteral("Konto löschen …")}},
        {QStringLiteral("Phase anlegen"), {.pane = SettingsPane::pipeline}, {QStringLiteral("Phase anlegen …")}},
        {QStringLiteral("Kategorie anlegen"),
         {.pane = SettingsPane::categories},
         {QStringLiteral("Kategorie anlegen …")}},
        {QStringLiteral("Produkt anlegen"), {.pane = SettingsPane::services}, {QStringLiteral("Produkt anlegen …")}},
        {QStringLiteral("Leistung anlegen"), {.pane = SettingsPane::services}, {QStringLiteral("Leistung anlegen …")}},
        {QStringLiteral("Postfach hinzufügen"),
         {.pane = SettingsPane::email},
         {QStringLiteral("Postfach hinzufügen …")}},
        {QStringLiteral("Terminart anlegen"), {.pane = SettingsPane::booking}, {QStringLiteral("Terminart anlegen …")}},
        {QStringLiteral("Standard-Verfügbarkeit"),
         {.pane = SettingsPane::booking},
         {QStringLiteral("Standard-Verfügbarkeit bearbeiten …")}},
        {QStringLiteral("Import-Assistent"),
         {.pane = SettingsPane::importExport},
         {QStringLiteral("Import-Assistent öffnen …")}},
        // The first row of each list, edited.
        {QStringLiteral("Phase bearbeiten"), {.pane = SettingsPane::pipeline}, {QStringLiteral("Bearbeiten …")}},
        {QStringLiteral("Kategorie bearbeiten"), {.pane = SettingsPane::categories}, {QStringLiteral("Bearbeiten …")}},
        {QStringLiteral("Leistung bearbeiten"), {.pane = SettingsPane::services}, {QStringLiteral("Bearbeiten")}},
        {QStringLiteral("Postfach bearbeiten"), {.pane = SettingsPane::email}, {QStringLiteral("Bearbeiten …")}},
        {QStringLiteral("Terminart bearbeiten"), {.pane = SettingsPane::booking}, {QStringLiteral("Bearbeiten")}},
        {QStringLiteral("Verfügbarkeit einer Terminart"),
         {.pane = SettingsPane::booking},
         {QStringLiteral("Verfügbarkeit …")}},
        {QStringLiteral("Buchhaltung anbinden"),
         {.pane = SettingsPane::integrations},
         {QStringLiteral("Buchhaltungs-Cloud einrichten")}},
        {QStringLiteral("Galerie anbinden"),
         {.pane = SettingsPane::integrations},
         {QStringLiteral("Online-Galerie einrichten")}},
        // A product's name is its link to edit it.
        {QStringLiteral("Produkt bearbeiten"), {.pane = SettingsPane::services}, {firstProduct}},
    };
    for (const Opener &opener : openers)
        walk(opener);
    // The fixture is made new for each test, so this count starts at 0 here and owes nothing to
    // the sheets met in another test.
    EXPECT_GT(turnedOver, 20) << "the walk met the sheets' pickers, spin boxes and date fields";
    // The walks after this go to the main window and wait for it to become active, so the settings
    // window is put away first. It may be null, hence the test.
    if (QWidget *settings = view.settingsWindow())
        settings->close();

    // The sheets over the main window that the menu and the keys ask for: the assistant's panel with a
    // question typed and not yet sent, the quick search with a search typed, the list of keys.
    for (const auto &[name, overlay] : {std::pair(QStringLiteral("Keldo AI"), AppModel::Overlay::ai),
                                        std::pair(QStringLiteral("Schnellsuche"), AppModel::Overlay::search),
                                        std::pair(QStringLiteral("Tastenkürzel"), AppModel::Overlay::shortcuts)})
        walk(name, {SidebarItem::dashboard}, [&](QWidget &) { model->setShown(overlay, true); });
}

// The prompts of the settings and the screens, each a dialog of its own over the window that asked,
// and the colour, file and link dialogs of fields that a pane builds anew with each reload.
TEST_F(SheetWalk, ThePromptsAndTheFieldsDialogs)
{
    // Takes out the answer that SetUp gave to every prompt, so that each really shows. Such a
    // dialog can hold the click that opened it until it is answered, and the walk then looks at it
    // from inside that loop.
    UI::Prompts::install({});
    // The same text stands for different things by pane: "Ändern …" asks for the name under the
    // account and for a file under the branding. The pane is chosen first, and the first visible
    // button of that text on it is clicked.
    const Opener openers[] = {
        {QStringLiteral("Name ändern"), {.pane = SettingsPane::account}, {QStringLiteral("Ändern …")}},
        {QStringLiteral("Konto verknüpfen"), {.pane = SettingsPane::account}, {QStringLiteral("Konto verknüpfen …")}},
        {QStringLiteral("Passwort ändern"), {.pane = SettingsPane::security}, {QStringLiteral("Passwort ändern …")}},
        {QStringLiteral("Mitglied einladen"), {.pane = SettingsPane::team}, {QStringLiteral("Mitglied einladen …")}},
        {QStringLiteral("Kalender abonnieren"),
         {.pane = SettingsPane::calendar},
         {QStringLiteral("Kalender abonnieren …")}},
        {QStringLiteral("Markenfarbe wählen"), {.pane = SettingsPane::branding}, {QStringLiteral("Farbe wählen")}},
        {QStringLiteral("AVV sichern"), {.pane = SettingsPane::account}, {QStringLiteral("AVV als PDF sichern …")}},
        {QStringLiteral("Briefpapier-Kopf wählen"), {.pane = SettingsPane::branding}, {QStringLiteral("Ändern …")}},
    };
    for (const Opener &opener : openers)
        walk(opener);
    // A link is set on text, so the signature gets a word and a selection before the dialog is
    // asked for. That makes this more than a row of control names.
    walk(QStringLiteral("Link in der Signatur"), {.pane = SettingsPane::email}, [](QWidget &root) {
        auto *signature = root.findChild<SignatureEditor *>();
        ASSERT_NE(signature, nullptr);
        UI::RichTextEdit *text = signature->richField()->textEdit();
        // Focus comes first, as the keys are meant for the editor, and the selection last, because
        // typing with everything selected would replace the text.
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Portfolio"));
        text->selectAll();
        // Has to be the last step: the call may not return before the link's dialog is closed, and
        // nothing after it would see the dialog open.
        ASSERT_TRUE(trigger(root, QStringLiteral("Link einfügen")));
    });
    // The screens below belong to the main window, which has to become active again for their
    // prompts.
    if (QWidget *settings = view.settingsWindow())
        settings->close();

    // Kept apart from the first table so that the settings window can be closed in between.
    const Opener screens[] = {
        {QStringLiteral("Neue Übersicht"), {SidebarItem::dashboard}, {QStringLiteral("Neue Übersicht …")}},
        {QStringLiteral("Übersicht umbenennen"), {SidebarItem::dashboard}, {QStringLiteral("Umbenennen …")}},
    };
    for (const Opener &opener : screens)
        walk(opener);
    // The message has to be chosen before it can be forwarded, and its button comes only with the
    // message.
    walk(QStringLiteral("Nachricht weiterleiten"), {SidebarItem::inbox}, [](QWidget &root) {
        auto *list = root.findChild<QListView *>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() > 0; }, 10'000));
        list->setCurrentIndex(list->model()->index(0, 0));
        // Polled, because the button appears once the message has loaded. The poll clicks as soon
        // as it finds the button and then ends, so one prompt is opened and not one for each try.
        ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Weiterleiten")); }, 10'000));
    });
}

// Two-factor sign-in is set up inside the security pane, not in a sheet: the code typed from the app
// stays over the reloads all the same, in the field the pane builds anew with each.
TEST_F(SheetWalk, TheSecondFactorsSetUpKeepsItsCode)
{
    // Uses the walk's parts by hand, as walk() waits for a new dialog and here none comes. The
    // window is kept by a plain pointer, so it has to stay open over both reloads.
    QWidget *settings = go({.pane = SettingsPane::security});
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(trigger(*settings, QStringLiteral("Einrichten …")));
    // Searches at each call instead of keeping the field: a reload deletes the old one, and a
    // stored pointer would be left dangling.
    const auto codeField = [settings] { return settings->findChild<QLineEdit *>(QStringLiteral("twoFactorCode")); };
    // The set-up is fetched from the server after the click, so the field is not there at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return codeField() != nullptr; }, 10'000));
    codeField()->setFocus();
    QTest::keyClicks(codeField(), QStringLiteral("123"));
    for (const Reload &reload : usualReloads()) {
        // The count is taken before the reload runs, so that requests sent while it runs are
        // counted as well.
        const int sent = model.parts().network().sentInAll();
        reload.run();
        settle();
        EXPECT_GT(model.parts().network().sentInAll(), sent) << "nothing loaded again after " << reload.after;
        // Looked up once more after the pane was rebuilt; null means that the set-up itself was
        // lost, another text that only the code was.
        QLineEdit *code = codeField();
        EXPECT_TRUE(code && code->text() == u"123") << "lost the set-up or its code after " << reload.after;
    }
}

// The dialogs that wait for a file and the menus of rows and cells, each over content that a reload
// builds anew: it stays open, held by its window, over the reloads after a write and after a
// reconnect, and the upload's dialog also when a desktop call opens another record meanwhile.
TEST_F(SheetWalk, TheWaitingDialogsAndTheMenus)
{
    const auto [project, contact] = firstProjectAndContact();
    ASSERT_GT(project, 0);
    ASSERT_GT(contact, 0);
    // The first control opens the statistics, the second asks where to save the file. The dialog
    // is closed by the walk with a rejection, so no file is chosen.
    walk({QStringLiteral("Statistik exportieren"),
          {SidebarItem::dashboard},
          {QStringLiteral("Statistik"), QStringLiteral("Excel-Tabelle (CSV) …")}});
    // Starts from the usual two, since giving any list switches them off. The third is put last on
    // purpose: it leaves the project's page for a contact, and the first two are meant to run with
    // the project's page still beneath the dialog.
    QList<Reload> reloads = usualReloads();
    reloads.append({"a desktop call opened a contact",
                    [this, id = contact] { model->open(SidebarItem::contacts, Route::contact(id)); }});
    walk({QStringLiteral("Datei zum Projekt hochladen"),
          {SidebarItem::projects, Route::project(project)},
          {QStringLiteral("Datei hochladen …")}},
         reloads);

    // Reports missing rows with EXPECT, since an ASSERT can only be used where nothing is
    // returned. A view without a model gives an invalid index, so the callers need no test of
    // their own before they pass it on.
    const auto firstRow = [](QAbstractItemView &view) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.model() && view.model()->rowCount() > 0; }, 10'000)) << "no rows";
        return view.model() ? view.model()->index(0, 0) : QModelIndex();
    };
    walkMenu(QStringLiteral("Kontextmenü einer Aufgabe"), {SidebarItem::tasks}, [&](QWidget &root) {
        auto *table = root.findChild<QTableView *>();
        ASSERT_NE(table, nullptr);
        // The row is waited for before the event is sent. The menu may run its own loop inside
        // this call, and the walk then looks at it from there.
        openContextMenu(*table, firstRow(*table));
    });
    walkMenu(QStringLiteral("Status einer Aufgabe"), {SidebarItem::tasks}, [&](QWidget &root) {
        auto *table = root.findChild<QTableView *>();
        ASSERT_NE(table, nullptr);
        // Moves from the first row's first cell to its status cell, so the wait for rows is used
        // here too.
        const QModelIndex status = firstRow(*table).siblingAtColumn(TasksModel::statusColumn);
        // An ordinary left click, not a request for a context menu: the status cell opens its menu
        // by itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(status).center());
    });
    // The board is made of one view for each column, some of which may be empty, so a column with
    // a card has to be found first.
    walkMenu(QStringLiteral("Kontextmenü einer Karte der Pipeline"), {SidebarItem::projects}, [&](QWidget &root) {
        BoardColumnView *column = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Runs on without a break, so the last visible column that has a card is the one
                // taken. The result stays null until there is one, and the wait then tries again.
                for (BoardColumnView *each : root.findChildren<BoardColumnView *>()) {
                    if (each->isVisible() && each->model() && each->model()->rowCount() > 0)
                        column = each;
                }
                return column != nullptr;
            },
            10'000))
            << "no card on the board";
        // The column has at least one row by now, so the index is that of a real card.
        openContextMenu(*column, firstRow(*column));
    });
}

// The platform's console, where the super admin writes the notices every studio sees.
class SheetWalkOfThePlatform : public SheetWalk {
protected:
    // Only the account differs; fixture, hooks and walks are those of the base, which signs in
    // with the address given here.
    SheetWalkOfThePlatform()
        : SheetWalk(QStringLiteral("plattform@keldora.local"))
    {
    }
};

TEST_F(SheetWalkOfThePlatform, TheConsolesNoticeSheetAndItsPrompts)
{
    // Both rows open the notices' tab first. The edit row clicks the first visible "Bearbeiten"
    // there, so it needs a notice to exist already; the row before it closes its sheet by
    // rejecting it and adds none.
    const Opener openers[] = {
        {QStringLiteral("Neuer Hinweis"),
         {SidebarItem::admin},
         {QStringLiteral("Hinweise"), QStringLiteral("Hinweis anlegen …")}},
        {QStringLiteral("Hinweis bearbeiten"),
         {SidebarItem::admin},
         {QStringLiteral("Hinweise"), QStringLiteral("Bearbeiten")}},
    };
    for (const Opener &opener : openers)
        walk(opener);
    // Done only after the notices, which are sheets and no prompts; from here on the questions
    // about a workspace show as dialogs.
    UI::Prompts::install({});
    walk({QStringLiteral("Workspace anlegen"),
          {SidebarItem::admin},
          {QStringLiteral("Workspaces"), QStringLiteral("Workspace anlegen")}});
    walk(QStringLiteral("Workspace umbenennen"), {SidebarItem::admin}, [](QWidget &root) {
        selectFirstWorkspace(root);
        // A failure inside the helper ends the helper alone. Without this test the step would go
        // on to look for a button that belongs to a workspace nobody selected, and wait 10 seconds
        // for it.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The button comes with the detail of the selected workspace, which loads after the
        // selection, so it is tried until it can be clicked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return trigger(root, QStringLiteral("Umbenennen …")); }, 10'000));
    });
}

} // namespace
