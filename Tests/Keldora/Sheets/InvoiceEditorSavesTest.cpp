// The offer and invoice editor against the stand-in server: a new offer typed into the sheet, an
// edited invoice with instalments and an offer whose plan was removed, each read back fresh from the
// server and opened again field by field; a document that cannot be loaded is never saved as new.
#include "SheetTestSupport.h"
#include "Support/EventTurns.h"
#include "Support/KitPrinters.h"
#include "Support/StandingPlaces.h"

#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/InvoiceEditor/InvoiceItemsSection.h"
#include "Sheets/InvoiceEditor/InvoicePlanSections.h"
#include "Sheets/InvoiceEditor/InvoiceTaxSection.h"
#include "Sheets/InvoiceEditor/InvoiceTermsSections.h"
#include "Sheets/PaymentPlanViews/InstallmentsEditor.h"
#include "Sheets/PaymentPlanViews/PaymentPlanEditor.h"
#include "UI/Format.h"
#include "UI/LoadFailure.h"
#include "UI/RemovedRecords.h"

#include "KeldoraAPI/Operations/Branding/BrandingSave.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesGet.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesSend.h"

#include "KeldoraKit/PlanRecode.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Operations;
using KeldoraAPI::JSONValue;
using KeldoraKit::PricingMode;

namespace {

using KeldoraTest::closes;

// Asks the server through the model's own API client, so what the tests compare is the server's
// answer and not a draft that a sheet still holds in memory.
Components::Schemas::InvoiceDetail readDocument(AppModel &model, qint64 id)
{
    auto reading = model.api().invoicesGet(InvoicesGet::InputBody{{.id = id}});
    return KeldoraTest::await(std::move(reading)).ok().body.json().result;
}

// The document a save opened in "Rechnungen" (pushed a turn after the section changed); 0 for none.
qint64 openedId(AppModel &model)
{
    // The wait ends as soon as the path holds anything, so a path left over from an earlier save
    // satisfies it at once and yields the earlier document. A test that saves twice has to empty
    // the path in between, as the instalments test does before it saves its offer.
    if (!QTest::qWaitFor([&] { return !model.path().isEmpty(); }, 5'000))
        return 0;
    // Another section or another kind of route on top also gives 0, so one ASSERT_NE against 0 in
    // the caller covers a save that opened nothing and one that opened the wrong thing.
    if (model.section() != SidebarItem::invoices || model.path().isEmpty()
        || model.path().last().kind != Route::Kind::invoice)
        return 0;
    return model.path().last().id;
}

// The flag says that loading has ended, not that it went well: the test with the unknown id finds
// it true beside a load failure. Use it only where the document is known to exist.
bool loaded(InvoiceEditorSheet &sheet)
{
    return QTest::qWaitFor([&] { return sheet.draft().loaded; }, 10'000);
}

// The text fields of position `row` with the accessible name `name`.
QLineEdit *field(InvoiceEditorSheet &sheet, qsizetype row, const QString &name)
{
    // Rows count from 0 and only among the fields with this name that are not hidden within the
    // section. A field that is hidden takes no number, and a row past the end gives a null
    // pointer, which type() turns into a failed assertion.
    QList<QLineEdit *> fields;
    for (QLineEdit *edit : sheet.itemsSection()->findChildren<QLineEdit *>())
        if (edit->accessibleName() == name && edit->isVisibleTo(sheet.itemsSection()))
            fields.append(edit);
    return row < fields.size() ? fields.at(row) : nullptr;
}

// Types by key events, so the field's validator and the signals for edited text run as they do for
// a user; setText() would skip both. Selecting everything first makes the new text replace the
// old. The assertion leaves only this helper, so the test goes on after a missing field.
void type(QLineEdit *edit, const QString &text)
{
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The sheet of a new document of `type` over `host`, shown, kept when it closes.
InvoiceEditorSheet *newDocumentSheet(KeldoraTest::SheetFixture &f, QWidget &host, const QString &type)
{
    host.resize(1280, 800);
    host.show();
    auto *sheet = new InvoiceEditorSheet(*f.model, InvoiceEditorRequest::newDocument(type), &host);
    // Closing must not delete the sheet, because the callers still hold the pointer. They delete
    // it themselves or leave it to `host`, which is its parent.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    sheet->show();
    return sheet;
}

// Whether `sheet` shows a text that begins with `start`.
bool shows(const QWidget &sheet, const QString &start)
{
    // isVisible() is true only while the label and its ancestors are shown, so a hidden label does
    // not count even when the layout keeps room for it. The layout tests rely on that difference.
    const QList<QLabel *> labels = sheet.findChildren<QLabel *>();
    return std::any_of(labels.cbegin(), labels.cend(),
                       [&](const QLabel *label) { return label->isVisible() && label->text().startsWith(start); });
}

// Chooses an entry as a user would. setCurrentIndex() does not emit activated(), which Qt keeps
// for choices made by the user, so it is emitted by hand; without it, code that listens for that
// signal would not hear of the choice. An entry that is not offered has index -1 and fails here.
void pick(QComboBox *picker, const QVariant &data)
{
    const int index = picker->findData(data);
    ASSERT_GE(index, 0) << data.toString().toStdString();
    picker->setCurrentIndex(index);
    Q_EMIT picker->activated(index);
}

// What the sheet shows of a document, in the texts a user edits.
void expectSameDocument(const InvoiceEditorDraft &shown, const InvoiceEditorDraft &expected)
{
    // The fields are compared as the draft holds them, prices and quantities as text. "1.500" and
    // "1500,00" are the same amount but not the same text, so a caller adjusts its expected draft
    // wherever opening a document rewrites what was typed.
    EXPECT_EQ(shown.projectId, expected.projectId);
    EXPECT_EQ(shown.contactId, expected.contactId);
    EXPECT_EQ(shown.type, expected.type);
    EXPECT_EQ(shown.taxRate, expected.taxRate);
    EXPECT_EQ(shown.customRate, expected.customRate);
    EXPECT_EQ(shown.pricingMode, expected.pricingMode);
    EXPECT_EQ(shown.taxNote, expected.taxNote);
    EXPECT_EQ(shown.discountKind, expected.discountKind);
    EXPECT_EQ(shown.discountValue, expected.discountValue);
    EXPECT_EQ(shown.dueDate, expected.dueDate);
    EXPECT_EQ(shown.serviceDate, expected.serviceDate);
    EXPECT_EQ(shown.validUntil, expected.validUntil);
    EXPECT_EQ(shown.intro, expected.intro);
    EXPECT_EQ(shown.notes, expected.notes);
    EXPECT_EQ(shown.customerVatId, expected.customerVatId);
    EXPECT_EQ(shown.plan, expected.plan);
    EXPECT_EQ(shown.useRates, expected.useRates);
    EXPECT_EQ(shown.rates, expected.rates);
    // Fatal, since the loop below indexes both lists by the size of the first.
    ASSERT_EQ(shown.items.size(), expected.items.size());
    for (qsizetype index = 0; index < shown.items.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(shown.items.at(index).name, expected.items.at(index).name);
        EXPECT_EQ(shown.items.at(index).description, expected.items.at(index).description);
        EXPECT_EQ(shown.items.at(index).quantity, expected.items.at(index).quantity);
        EXPECT_EQ(shown.items.at(index).price, expected.items.at(index).price);
    }
    // Each draft works out its own totals, so a field that feeds the sums and is not in the list
    // above still shows up here as a different amount.
    EXPECT_EQ(shown.totals(), expected.totals());
}

// The server's document against the draft it was saved from.
void expectStored(const Components::Schemas::InvoiceDetail &stored, const InvoiceEditorDraft &draft)
{
    using Document = Components::Schemas::InvoiceDetail;
    EXPECT_EQ(stored.contactId, draft.contactId);
    EXPECT_EQ(stored.projectId, draft.projectId);
    EXPECT_EQ(stored._type == Document::_TypePayload::rechnung, draft.isInvoice());
    EXPECT_EQ(stored.taxRate, draft.taxRate);
    // The server is held to the effective mode, not to the one picked in the sheet, which the
    // draft keeps separately in pricingMode.
    EXPECT_EQ(stored.pricingMode == Document::PricingModePayload::brutto,
              draft.effectivePricingMode() == PricingMode::brutto);
    // An intro the server leaves out counts the same as an empty one, and so do the notes. The
    // draft has only a plain text for each and could not tell the two apart.
    EXPECT_EQ(stored.intro.value_or(QString()), draft.intro);
    EXPECT_EQ(stored.notes.value_or(QString()), draft.notes);
    const auto totals = draft.totals();
    EXPECT_EQ(stored.grossCents, totals.grossCents);
    EXPECT_EQ(stored.taxCents, totals.taxCents);
    EXPECT_EQ(stored.subtotalCents, totals.subtotalCents);
    EXPECT_EQ(stored.docDiscountCents, totals.docDiscountCents);
    // Both sides are brought to the same numbers, quantity in thousandths and unit price in cents,
    // so the way a price was typed plays no part: "1.500" and "1500,00" both give 150000.
    QList<KeldoraKit::InvoiceMath::LineItem> lines;
    for (const auto &item : stored.items)
        lines.append({item.quantityMilli, item.unitPriceCents});
    QList<KeldoraKit::InvoiceMath::LineItem> named;
    // A position whose name is empty or only spaces is not expected on the server. The remaining
    // ones must match in number and in order.
    for (const EditorItem &item : draft.items)
        if (!item.name.trimmed().isEmpty())
            named.append(item.line());
    EXPECT_EQ(lines, named);
    // Only an offer may come back with a plan. The draft of an invoice can still hold the default
    // plan, and then the server must have none. For an offer the normalized form is expected,
    // because a plan in the draft may differ from what is stored until it has been normalized.
    EXPECT_EQ(KeldoraKit::planFromApi(stored.paymentPlan),
              draft.isOffer() && draft.plan ? draft.plan->normalized() : std::nullopt);
}

// Goes round twice: type, save, read from the server, open again, then change the stored offer and
// do the same once more. Each round takes its draft just before the save and measures both the
// server and the next sheet against that copy.
TEST(InvoiceEditorSaves, ANewOfferIsStoredAsTypedAndOpensAgainTheSame)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    f.createContact(QStringLiteral("Mara Sommer"));
    const qint64 project = f.project(QStringLiteral("Hochzeit Sommer"));
    const KeldoraTest::AlertRecorder alerts;

    QWidget host;
    InvoiceEditorSheet *sheet = newDocumentSheet(f, host, QStringLiteral("angebot"));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Neues Angebot"));
    ASSERT_TRUE(loaded(*sheet));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());

    // The customer comes first because the project picker offers nothing until one is chosen;
    // picking the project before that would fail on the missing entry.
    pick(sheet->customerPicker(), f.contactId);
    ASSERT_TRUE(sheet->projectPicker()->isVisibleTo(sheet));
    pick(sheet->projectPicker(), project);
    type(field(*sheet, 0, QStringLiteral("Bezeichnung")), QStringLiteral("Reportage"));
    type(field(*sheet, 0, QStringLiteral("Menge")), QStringLiteral("8"));
    type(field(*sheet, 0, QStringLiteral("Einzelpreis")), QStringLiteral("150,00"));
    // The second position gets a name and a price but no quantity, so it is saved with the
    // quantity a new position starts with.
    sheet->itemsSection()->addButton()->click();
    type(field(*sheet, 1, QStringLiteral("Bezeichnung")), QStringLiteral("Album"));
    type(field(*sheet, 1, QStringLiteral("Einzelpreis")), QStringLiteral("1.500"));
    const QList<QAction *> catalogue = sheet->itemsSection()->catalogButton()->menu()->actions();
    ASSERT_FALSE(catalogue.isEmpty());
    // The catalogue entry becomes a position of its own after the two typed ones and leaves the
    // blank-looking quantity of the second alone, which makes three.
    KeldoraTest::choose(*catalogue.first());
    ASSERT_EQ(sheet->draft().items.size(), 3);

    pick(sheet->termsSection()->discountPicker(), QStringLiteral("percent"));
    // A percentage the document cannot carry is refused as typed, never rounded.
    type(sheet->termsSection()->discountField(), QStringLiteral("7,5"));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_TRUE(sheet->termsSection()->discountError()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->termsSection()->discountField()->text(), QStringLiteral("7,5"));
    type(sheet->termsSection()->discountField(), QStringLiteral("10"));
    EXPECT_FALSE(sheet->termsSection()->discountError()->isVisibleTo(sheet));
    pick(sheet->taxSection()->ratePicker(), QStringLiteral("19"));
    // Button 0 stands for net prices and button 1 for gross ones; the second round below clicks
    // button 0 and finds net on the server.
    sheet->taxSection()->pricingPicker()->button(1)->click();
    EXPECT_EQ(sheet->draft().pricingMode, PricingMode::brutto);
    // A new offer may come with its plan already switched on, and a click would then switch it
    // off, so the state is checked first.
    if (!sheet->planSection()->toggle()->isChecked())
        sheet->planSection()->toggle()->click();
    ASSERT_NE(sheet->planSection()->editor(), nullptr);
    // Switching the row on is enough to give the offer a date, the current day, so the value
    // compared later is not empty.
    sheet->termsSection()->validUntilRow()->toggle()->click();
    sheet->introField()->setPlainText(QStringLiteral("Vielen Dank für die Anfrage."));
    sheet->notesField()->setPlainText(QStringLiteral("Zahlbar ohne Abzug."));
    EXPECT_EQ(sheet->totalLabel()->text(),
              QStringLiteral("Gesamt: ") + UI::Format::price(sheet->draft().totals().grossCents));
    ASSERT_TRUE(sheet->saveButton()->isEnabled()) << sheet->draft().planErrors().join(u'\n').toStdString();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("invoice-editor-1280x800")));
    QScrollBar *scroll = sheet->findChild<QScrollArea *>()->verticalScrollBar();
    for (int step = 1; step <= 2; ++step) {
        // Multiplying before dividing keeps the halves exact enough in whole numbers: with a
        // maximum of 600 the two pictures are taken at 300 and 600, the middle and the end of the
        // sheet.
        scroll->setValue(scroll->maximum() * step / 2);
        EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("invoice-editor-1280x800-%1").arg(step)));
    }
    scroll->setValue(0);
    host.resize(1024, 700);
    sheet->resize(760, 660);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("invoice-editor-1024x700")));

    // A copy, taken before the save, because the sheet is deleted before the server's document is
    // compared with it.
    const InvoiceEditorDraft typed = sheet->draft();
    ASSERT_TRUE(closes(*sheet, alerts)) << alerts.shown.join(u'\n').toStdString();
    delete sheet;
    const Route opened = Route::invoice(openedId(*f.model));
    // 0 means that the save opened no document. Stopping here keeps the rest from reading and
    // editing an id that does not exist.
    ASSERT_NE(opened.id, 0);

    const auto stored = readDocument(*f.model, opened.id);
    expectStored(stored, typed);
    EXPECT_EQ(stored.discountValue, 10);
    ASSERT_EQ(stored.items.size(), 3);
    EXPECT_EQ(stored.items.at(1).unitPriceCents, 150000); // "1.500" is fifteen hundred

    // Opened again: everything as typed, prices and quantities in their editing form.
    InvoiceEditorSheet again(*f.model, InvoiceEditorRequest::edit(opened.id));
    again.show();
    ASSERT_TRUE(loaded(again));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Beleg bearbeiten"));
    // A stored document keeps its kind and its customer: the buttons for the kind are disabled and
    // the customer picker is gone.
    EXPECT_FALSE(again.kindPicker()->button(0)->isEnabled());
    EXPECT_FALSE(again.customerPicker()->isVisibleTo(&again));
    // Two things legitimately differ from what was typed. The price "1.500" was stored as 150000
    // cents and comes back as "1500,00", and the plan comes back normalized. "150,00" already has
    // the editing form, so the first position needs no change.
    InvoiceEditorDraft expected = typed;
    expected.items[1].price = QStringLiteral("1500,00");
    expected.plan = typed.plan->normalized();
    expectSameDocument(again.draft(), expected);
    EXPECT_TRUE(again.draft().hadPlan);

    // Changed to net prices and a rate of its own.
    again.taxSection()->pricingPicker()->button(0)->click();
    pick(again.taxSection()->ratePicker(), QStringLiteral("custom"));
    // 16 is not among the rates the picker lists, so it can only be reached through the field for
    // a rate of its own.
    again.taxSection()->customRateField()->setValue(16);
    EXPECT_EQ(again.draft().taxRate, 16);
    const InvoiceEditorDraft changed = again.draft();
    const qsizetype pathLength = f.model->path().size();
    ASSERT_TRUE(closes(again, alerts)) << alerts.shown.join(u'\n').toStdString();
    EXPECT_EQ(f.model->path().size(), pathLength); // a stored document opens nothing
    const auto restored = readDocument(*f.model, opened.id);
    expectStored(restored, changed);
    EXPECT_EQ(restored.pricingMode, Components::Schemas::InvoiceDetail::PricingModePayload::netto);

    InvoiceEditorSheet third(*f.model, InvoiceEditorRequest::edit(opened.id));
    third.show();
    ASSERT_TRUE(loaded(third));
    // Opened again, the document must show 16 % as a custom rate. Without the flag the picker
    // would have no entry to select for it.
    EXPECT_TRUE(third.draft().customRate);
    expectSameDocument(third.draft(), changed);
}

// Follows an invoice with instalments and then one offer through four states: saved with its plan,
// saved without it, sent, and brought down to a total of 0 €. The later steps build on the
// document the earlier ones stored, so their order matters.
TEST(InvoiceEditorSaves, AnInvoiceInInstalmentsAndAnOfferWithoutItsPlanReadBack)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    // The contact gets an e-mail address, and the offer made out to it is sent further down.
    f.createContact(QStringLiteral("Lea Brandt"), QStringLiteral("lea.brandt@example.org"));
    const qint64 project = f.project(QStringLiteral("Taufe Brandt"));
    const KeldoraTest::AlertRecorder alerts;

    // From the project: customer and project given, no pickers.
    InvoiceEditorSheet bill(*f.model,
                            InvoiceEditorRequest::newDocument(QStringLiteral("rechnung"), project, f.contactId));
    bill.show();
    ASSERT_TRUE(loaded(bill));
    EXPECT_EQ(bill.windowTitle(), QStringLiteral("Neue Rechnung"));
    EXPECT_FALSE(bill.customerPicker()->isVisibleTo(&bill));
    type(field(bill, 0, QStringLiteral("Bezeichnung")), QStringLiteral("Taufreportage"));
    type(field(bill, 0, QStringLiteral("Einzelpreis")), QStringLiteral("900"));
    bill.ratesSection()->toggle()->click();
    EXPECT_FALSE(bill.saveButton()->isEnabled()); // fewer than two instalments
    EXPECT_EQ(bill.ratesSection()->editor()->generateButton()->text(), QStringLiteral("Raten erzeugen"));
    // Three instalments are made without the count being touched. The button then changes its
    // wording, because from now on pressing it redistributes instalments that are already there.
    bill.ratesSection()->editor()->generateButton()->click();
    ASSERT_EQ(bill.draft().rates.size(), 3);
    EXPECT_EQ(bill.ratesSection()->editor()->generateButton()->text(), QStringLiteral("Neu verteilen"));
    bill.resize(760, 760);
    // The new size has to reach the layout first, otherwise ensureWidgetVisible() would scroll by
    // the old geometry and the picture might miss the instalments.
    QCoreApplication::processEvents();
    bill.findChild<QScrollArea *>()->ensureWidgetVisible(bill.ratesSection()->editor(), 0, 0);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(bill, QStringLiteral("invoice-editor-instalments")));
    ASSERT_TRUE(bill.saveButton()->isEnabled())
        << bill.draft().rateErrors(QDate::currentDate()).join(u'\n').toStdString();
    const InvoiceEditorDraft typed = bill.draft();
    ASSERT_TRUE(closes(bill, alerts)) << alerts.shown.join(u'\n').toStdString();
    const qint64 billId = openedId(*f.model);
    ASSERT_NE(billId, 0);
    const auto stored = readDocument(*f.model, billId);
    expectStored(stored, typed);
    ASSERT_TRUE(stored.installments.has_value());
    // The server's instalments are turned into the kit's type, so amounts in cents and due dates
    // are compared in one go, in the order they were stored.
    QList<KeldoraKit::Installment> rates;
    for (const auto &rate : *stored.installments)
        rates.append({rate.amountCents, rate.dueDate});
    EXPECT_EQ(rates, typed.rates);
    // With instalments each part has a due date of its own, so the invoice itself must carry none.
    EXPECT_FALSE(stored.dueDate.has_value());

    InvoiceEditorSheet billAgain(*f.model, InvoiceEditorRequest::edit(billId));
    billAgain.show();
    ASSERT_TRUE(loaded(billAgain));
    InvoiceEditorDraft expected = typed;
    expected.items.first().price = QStringLiteral("900,00");
    expected.plan.reset(); // the default plan stays with offers
    expectSameDocument(billAgain.draft(), expected);
    // In place of a due date to edit, the sheet shows the line about the last instalment.
    EXPECT_TRUE(billAgain.termsSection()->lastRateLabel()->isVisibleTo(&billAgain));

    // An offer with the standard plan, then the plan switched off: the server forgets it.
    InvoiceEditorSheet quote(*f.model,
                             InvoiceEditorRequest::newDocument(QStringLiteral("angebot"), project, f.contactId));
    quote.show();
    ASSERT_TRUE(loaded(quote));
    type(field(quote, 0, QStringLiteral("Bezeichnung")), QStringLiteral("Fotobuch"));
    type(field(quote, 0, QStringLiteral("Einzelpreis")), QStringLiteral("400,00"));
    if (!quote.planSection()->toggle()->isChecked())
        quote.planSection()->toggle()->click();
    // The path still ends in the invoice saved above. Left as it is, openedId() would return at
    // once with that invoice's id instead of waiting for the offer.
    f.model->setPath({});
    ASSERT_TRUE(closes(quote, alerts)) << alerts.shown.join(u'\n').toStdString();
    const qint64 quoteId = openedId(*f.model);
    ASSERT_NE(quoteId, 0);
    // The plan has to be on the server before its removal can be tested; otherwise the check for a
    // missing plan further down would pass without anything having been removed.
    ASSERT_TRUE(readDocument(*f.model, quoteId).paymentPlan.has_value());

    InvoiceEditorSheet withoutPlan(*f.model, InvoiceEditorRequest::edit(quoteId));
    withoutPlan.show();
    ASSERT_TRUE(loaded(withoutPlan));
    ASSERT_TRUE(withoutPlan.draft().hadPlan);
    withoutPlan.planSection()->toggle()->click();
    // The document came with a plan and the switch is now off, so the draft has to send an
    // explicit null. The check against the server below shows that the plan is really gone after
    // that.
    EXPECT_TRUE(withoutPlan.draft().sendsPlanAsNull());
    EXPECT_EQ(withoutPlan.planSection()->footer()->text(),
              QStringLiteral("Ohne Plan: Anzahlung und Rechnung wie gewohnt von Hand."));
    const InvoiceEditorDraft removed = withoutPlan.draft();
    ASSERT_TRUE(closes(withoutPlan, alerts)) << alerts.shown.join(u'\n').toStdString();
    const auto stripped = readDocument(*f.model, quoteId);
    EXPECT_FALSE(stripped.paymentPlan.has_value());
    expectStored(stripped, removed);

    // Once sent, the offer is not saved below 0 €, which the sheet says before it sends anything; at
    // exactly 0 € it is.
    KeldoraTest::await(f.model->api().invoicesSend(InvoicesSend::InputBody{{.id = quoteId}})).ok();
    InvoiceEditorSheet sent(*f.model, InvoiceEditorRequest::edit(quoteId));
    sent.show();
    ASSERT_TRUE(loaded(sent));
    EXPECT_TRUE(sent.draft().goneOut);
    sent.itemsSection()->addButton()->click();
    type(field(sent, 1, QStringLiteral("Bezeichnung")), QStringLiteral("Gutschrift"));
    // One cent too much: the first position is 400,00 at quantity 1, so 400,00 − 400,01 leaves
    // −0,01 before tax. That is enough to lock the button and bring up the notice, with no request
    // to the server.
    type(field(sent, 1, QStringLiteral("Einzelpreis")), QStringLiteral("-400,01"));
    EXPECT_FALSE(sent.saveButton()->isEnabled());
    ASSERT_NE(sent.sumSection()->notice(), nullptr);
    EXPECT_TRUE(sent.sumSection()->notice()->text().contains(QStringLiteral("bereits versendete Beleg nicht sichern")))
        << sent.sumSection()->notice()->text().toStdString();
    // Now the positions cancel out to exactly 0, the limit that is still allowed. The notice has
    // to disappear altogether, not merely change its text.
    type(field(sent, 1, QStringLiteral("Einzelpreis")), QStringLiteral("-400,00"));
    EXPECT_EQ(sent.sumSection()->notice(), nullptr);
    ASSERT_TRUE(sent.saveButton()->isEnabled());
    ASSERT_TRUE(closes(sent, alerts)) << alerts.shown.join(u'\n').toStdString();
    const auto even = readDocument(*f.model, quoteId);
    EXPECT_EQ(even.grossCents, 0);
    // Both positions are stored, the credit as a line with a negative price, although together
    // they come to nothing.
    EXPECT_EQ(even.items.size(), 2);
}

// Two failures with opposite outcomes for the button: after a refused save the input is kept and
// can be saved again, while a document that failed to load leaves nothing that may be saved.
TEST(InvoiceEditorSaves, ARefusedSaveKeepsTheSheetAndALoadFailureOffersARetryAndNoSave)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    f.createContact(QStringLiteral("Tom Hagen"));
    const KeldoraTest::AlertRecorder alerts;
    {
        // The server refuses a discount above 100 %: its message in the alert, every value kept.
        InvoiceEditorSheet refused(
            *f.model, InvoiceEditorRequest::newDocument(QStringLiteral("rechnung"), std::nullopt, f.contactId));
        refused.show();
        ASSERT_TRUE(loaded(refused));
        type(field(refused, 0, QStringLiteral("Bezeichnung")), QStringLiteral("Portrait"));
        type(field(refused, 0, QStringLiteral("Einzelpreis")), QStringLiteral("80"));
        pick(refused.termsSection()->discountPicker(), QStringLiteral("percent"));
        // 150 is a whole number, so unlike "7,5" the sheet accepts it as a percentage and sends
        // it. The refusal therefore comes from the server, which is the path this block needs.
        type(refused.termsSection()->discountField(), QStringLiteral("150"));
        const qint64 token = f.model->changeCount();
        EXPECT_FALSE(closes(refused, alerts));
        // The recorder joins the title and the text of an alert without a separator, hence
        // "möglichDer".
        EXPECT_EQ(alerts.shown, QStringList{QStringLiteral("Nicht möglichDer Rabatt liegt zwischen 0 und 100 %.")});
        EXPECT_EQ(refused.draft().discountValue, QStringLiteral("150"));
        EXPECT_EQ(refused.draft().items.first().name, QStringLiteral("Portrait"));
        // The sheet still has no id after the refusal, so it goes on treating the document as new,
        // and correcting the discount and saving again remains possible.
        EXPECT_EQ(refused.draft().invoiceId, std::nullopt);
        EXPECT_TRUE(refused.saveButton()->isEnabled());
        // A refused save must not count as a change, so the model's change count stays at the
        // value taken before the attempt.
        EXPECT_EQ(f.model->changeCount(), token);
    }

    InvoiceEditorSheet sheet(*f.model, InvoiceEditorRequest::edit(987654));
    sheet.show();
    // The wait is for the failure itself. Waiting on the loaded flag would not tell a failed load
    // from a good one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.draft().loadFailure.has_value(); }, 10'000));
    EXPECT_TRUE(sheet.loadFailureView()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.loadFailureView()->descriptionLabel()->text().isEmpty());
    ASSERT_NE(sheet.loadFailureView()->actionButton(), nullptr);
    // The title still speaks of editing. A sheet that took the document for a new one would show
    // another title here.
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Beleg bearbeiten"));
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    sheet.loadFailureView()->actionButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.draft().loaded; }, 10'000));
    // The retry fails as well, since the id is still unknown. Loading counts as finished now, yet
    // the failure is kept, so the save button has to depend on both: with the loaded flag alone it
    // could be enabled over a document that never arrived.
    EXPECT_TRUE(sheet.draft().loadFailure.has_value());
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
}

} // namespace

namespace {

// Choosing a "Kunde" in "Neue Rechnung" moves no field below it: the "Projekt" row keeps its room,
// disabled while the customer has no project to offer.
TEST(InvoiceEditorLayout, ChoosingACustomerMovesNoFieldBelow)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    f.createContact(QStringLiteral("Mara Sommer"));
    const qint64 project = f.project(QStringLiteral("Hochzeit Sommer"));
    const KeldoraTest::AlertRecorder alerts;
    QWidget host;
    // Declared after `host`, so the sheet is destroyed first and takes itself out of its parent.
    // In the other order `host` would delete its child and the pointer would delete it a second
    // time.
    const std::unique_ptr<InvoiceEditorSheet> sheet(newDocumentSheet(f, host, QStringLiteral("rechnung")));
    ASSERT_TRUE(loaded(*sheet));
    QLineEdit *below = field(*sheet, 0, QStringLiteral("Bezeichnung"));
    ASSERT_NE(below, nullptr);
    // The place is measured within the sheet, position and size together, so moving the window
    // changes nothing while a field that grows or shrinks is noticed.
    const auto placeOf = [&sheet](const QWidget *widget) {
        return QRect(widget->mapTo(sheet.get(), QPoint()), widget->size());
    };
    // Laid out as the user sees it: every layout the last change asked for has been done.
    const auto settle = [] {
        // Handling one layout request can lead to another for a parent widget, so this goes round
        // three times. Only layout requests are delivered; timers and other posted events wait.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // The first measurement needs a finished layout too, or the sheet's own first arrangement
    // would look like a move caused by the choice.
    settle();
    const QRect before = placeOf(below);
    EXPECT_TRUE(sheet->projectPicker()->isVisibleTo(sheet.get())) << "no room kept before a customer is chosen";
    EXPECT_FALSE(sheet->projectPicker()->isEnabled());

    pick(sheet->customerPicker(), f.contactId);
    settle();
    EXPECT_TRUE(sheet->projectPicker()->isEnabled());
    EXPECT_GE(sheet->projectPicker()->findData(project), 0);
    EXPECT_EQ(placeOf(below), before) << "the field moved as the customer was chosen";
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("invoice-new-customer-chosen")));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// The note that a chosen customer or project went elsewhere comes in room kept for it below the pickers:
// the positions below stay where they were, and the sheet keeps its height.
TEST(InvoiceEditorLayout, AChoiceThatWentMovesNoFieldBelow)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    f.createContact(QStringLiteral("Mara Sommer"));
    const qint64 project = f.project(QStringLiteral("Hochzeit Sommer"));
    const KeldoraTest::AlertRecorder alerts;
    // Both cases share one fixture and run in this order: the project goes first, so the second
    // case meets a customer whose project is already gone.
    const struct {
        const char *name;
        UI::RecordRef went;
        const char *said;
    } cases[] = {
        {"the project", {QStringLiteral("projects"), project}, "Das gewählte Projekt"},
        {"the customer, its project gone before", {QStringLiteral("contacts"), f.contactId}, "Der gewählte Kontakt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        const std::unique_ptr<InvoiceEditorSheet> sheet(newDocumentSheet(f, host, QStringLiteral("rechnung")));
        ASSERT_TRUE(loaded(*sheet));
        pick(sheet->customerPicker(), f.contactId);
        // In the second case the project may no longer be offered, and pick() would fail on the
        // missing entry.
        if (sheet->projectPicker()->findData(project) >= 0)
            pick(sheet->projectPicker(), project);
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
        QLineEdit *below = field(*sheet, 0, QStringLiteral("Bezeichnung"));
        ASSERT_NE(below, nullptr);
        // The save button is measured along with the field, so a note that pushes down only the
        // lower part of the sheet is caught as well.
        const KeldoraTest::Standing before = KeldoraTest::standingOf({below, sheet->saveButton()});
        f.model->removedRecords().remove({c.went});
        const auto said = [&] { return shows(*sheet, QString::fromUtf8(c.said)); };
        ASSERT_TRUE(QTest::qWaitFor(said, 10'000));
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
        EXPECT_EQ(KeldoraTest::standingOf({below, sheet->saveButton()}), before);
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// The notices the user's input brings come in room kept for them: that the total lies below 0 €, that
// the discount is none the document can carry, and the Austrian note on the customer's UID. The
// fields below and the save button stay where they were, and the sheet keeps its height, as each
// notice comes and as it goes.
TEST(InvoiceEditorLayout, NoticesOfTheInputMoveNothingBelow)
{
    KeldoraTest::SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    BrandingSave::Input::Body::JsonPayload branding{.primaryColor = QStringLiteral("#6d597a"),
                                                    .headerTitle = QStringLiteral("Studio Lichtblick")};
    // Tax settings that make the last case exact: with gross prices the typed price is the total,
    // so "10.000,00" stays on the threshold and "10.000,01" is one cent above. With net prices and
    // 20 % the first would already come to 12.000,00 and show the note too early.
    branding.additionalProperties.insert(
        QStringLiteral("tax"),
        JSONValue::object({{QStringLiteral("country"), JSONValue::string(QStringLiteral("AT"))},
                           {QStringLiteral("status"), JSONValue::string(QStringLiteral("regular"))},
                           {QStringLiteral("defaultRate"), JSONValue::number(20)},
                           {QStringLiteral("pricingMode"), JSONValue::string(QStringLiteral("brutto"))}}));
    KeldoraTest::await(f.model->api().brandingSave(BrandingSave::Input::Body{branding})).ok();
    // The model has to fetch the settings after they were saved and before a sheet is made. The
    // check for Austria below stops the test early, as the note on the UID would otherwise never
    // come.
    KeldoraTest::await(f.model->loadTax());
    ASSERT_EQ(f.model->tax().country, KeldoraKit::TaxCountry::at);
    const KeldoraTest::AlertRecorder alerts;
    const auto price = [](InvoiceEditorSheet &sheet) { return field(sheet, 0, QStringLiteral("Einzelpreis")); };
    const auto discount = [](InvoiceEditorSheet &sheet) { return sheet.termsSection()->discountField(); };
    const struct {
        const char *name;
        const char *discountKind;
        // A plain function pointer, which works because the two lambdas above capture nothing. A
        // lambda that captures could not be stored here.
        QLineEdit *(*input)(InvoiceEditorSheet &);
        const char *without; // what the user types for the notice to go
        const char *with; // and for it to come
        const char *said;
    } cases[] = {
        {"a total below zero", "none", price, "100,00", "-100,00", "Der Gesamtbetrag liegt unter 0 €"},
        {"a total just below zero", "none", price, "0,00", "-0,01", "Der Gesamtbetrag liegt unter 0 €"},
        {"a percent that is no whole number", "percent", discount, "0", "7,5",
         "Ein Rabatt in Prozent ist eine ganze Zahl"},
        {"an amount that is none", "fixed", discount, "0,00", "5 Euro", "Der Rabatt „5 Euro“ ist kein Betrag"},
        {"a total just above the Austrian threshold", "none", price, "10.000,00", "10.000,01",
         "⚠ Österreich: Ab 10.000 €"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        const std::unique_ptr<InvoiceEditorSheet> sheet(newDocumentSheet(f, host, QStringLiteral("rechnung")));
        ASSERT_TRUE(loaded(*sheet));
        type(field(*sheet, 0, QStringLiteral("Bezeichnung")), QStringLiteral("Hochzeitsreportage"));
        // A starting price for the discount cases, so that they have a positive total. In the
        // cases that type into the price itself, the next input replaces it.
        type(price(*sheet), QStringLiteral("100,00"));
        // The kind is chosen before anything is typed, because the discount field is hidden while
        // there is no discount.
        pick(sheet->termsSection()->discountPicker(), QString::fromUtf8(c.discountKind));
        type(c.input(*sheet), QString::fromUtf8(c.without));
        const auto said = [&] { return shows(*sheet, QString::fromUtf8(c.said)); };
        // Guards the measurement: if the notice were already there, before and after would agree
        // without showing anything.
        ASSERT_FALSE(said());
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
        const auto standing = [&sheet] {
            return KeldoraTest::standingOf(
                {sheet->termsSection()->vatIdField(), sheet->sumSection(), sheet->notesField(), sheet->saveButton()});
        };
        const KeldoraTest::Standing before = standing();

        type(c.input(*sheet), QString::fromUtf8(c.with));
        ASSERT_TRUE(QTest::qWaitFor(said, 10'000));
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
        EXPECT_EQ(standing(), before) << "as the notice came";

        type(c.input(*sheet), QString::fromUtf8(c.without));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !said(); }, 10'000));
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
        EXPECT_EQ(standing(), before) << "as the notice went";
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

} // namespace
