// The sections of the offer and invoice editor over a draft, without a server: the totals rows for
// net, gross and 0 %, the tax section's states, the positions' buttons and the conditions' rows.
#include "Sheets/InvoiceEditor/InvoiceEditorDraft.h"
#include "Sheets/InvoiceEditor/InvoiceItemsSection.h"
#include "Sheets/InvoiceEditor/InvoicePlanSections.h"
#include "Sheets/InvoiceEditor/InvoiceTaxSection.h"
#include "Sheets/InvoiceEditor/InvoiceTermsSections.h"
#include "Sheets/PaymentPlanViews/InstallmentsEditor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "../Screens/ScreenTestSupport.h"
#include "Support/KitPrinters.h"
#include "Support/Printers.h"

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraKit::PricingMode;

namespace {

// An offer for customer 1 without a project, marked as loaded by hand since no server is asked.
// What is not set keeps its default: quantity 1, net prices and 19 %, so "100,00" gives a total of
// 119,00.
InvoiceEditorDraft withPrice(const QString &price)
{
    InvoiceEditorDraft draft(InvoiceEditorRequest::newDocument(QStringLiteral("angebot"), std::nullopt, 1));
    draft.loaded = true;
    draft.items.first().name = QStringLiteral("Fotos");
    draft.items.first().price = price;
    return draft;
}

// A new invoice of 119,00 € with its instalments switched on in their section, which redraws after
// every edit.
struct InstalmentsOn {
    static InvoiceEditorDraft invoice()
    {
        InvoiceEditorDraft bill = withPrice(QStringLiteral("100,00"));
        bill.type = QStringLiteral("rechnung");
        return bill;
    }
    InstalmentsOn()
    {
        // The connection comes before the click on the switch, so the edit made by that click
        // already redraws the section and the instalments editor is there when the constructor
        // returns.
        QObject::connect(&rates, &InvoiceEditorSection::edited, &rates, [this] { rates.showDraft(); });
        rates.show();
        rates.showDraft();
        rates.toggle()->click();
    }

    // The order of these two members matters: `rates` is built on `bill` and works on it directly,
    // so `bill` has to be constructed first and destroyed last.
    InvoiceEditorDraft bill = invoice();
    InvoiceRatesSection rates{bill, nullptr};
};

using Rows = QList<std::pair<QString, QString>>;

// Amounts as written here: the non-breaking space before "€" as a plain one.
QString plain(QString text)
{
    return text.replace(QChar(0xA0), u' ');
}

// Changes only the amounts and leaves the labels alone. The rows come in by value, so the caller's
// list stays as it was.
Rows plain(Rows rows)
{
    for (auto &[label, amount] : rows)
        amount = plain(amount);
    return rows;
}

} // namespace

TEST(InvoiceEditorSections, TheSumIsWordedForNetGrossAndZeroPercent)
{
    struct Case {
        const char *name;
        const char *price;
        qint64 rate;
        PricingMode mode;
        const char *discount; // fixed euros, "" for none
        Rows rows;
    };
    // The numbers can be checked by hand. With a discount, 100,00 − 10,00 = 90,00, 19 % of that is
    // 17,10, and the total is 107,10. For gross prices the tax is taken out instead: 119,00 / 1,19
    // = 100,00, which leaves 19,00.
    const Case cases[] = {
        {"net",
         "100,00",
         19,
         PricingMode::netto,
         "",
         {{"Zwischensumme (netto)", "100,00 €"}, {"zzgl. 19 % MwSt.", "19,00 €"}, {"Gesamt brutto", "119,00 €"}}},
        {"net with a discount",
         "100,00",
         19,
         PricingMode::netto,
         "10,00",
         {{"Zwischensumme (netto)", "100,00 €"},
          {"Rabatt", "− 10,00 €"},
          {"Gesamtbetrag netto", "90,00 €"},
          {"zzgl. 19 % MwSt.", "17,10 €"},
          {"Gesamt brutto", "107,10 €"}}},
        {"gross",
         "119,00",
         19,
         PricingMode::brutto,
         "",
         {{"Zwischensumme (brutto)", "119,00 €"},
          {"Gesamt brutto", "119,00 €"},
          {"darin enthalten: Netto", "100,00 €"},
          {"darin enthalten: 19 % MwSt.", "19,00 €"}}},
        {"zero", "119,00", 0, PricingMode::brutto, "", {{"Zwischensumme", "119,00 €"}, {"Gesamt", "119,00 €"}}},
        {"an empty discount",
         "100,00",
         0,
         PricingMode::netto,
         " ",
         {{"Zwischensumme", "100,00 €"}, {"Gesamt", "100,00 €"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceEditorDraft draft = withPrice(QString::fromUtf8(c.price));
        draft.taxRate = c.rate;
        draft.pricingMode = c.mode;
        // Looks only at the first character: "" leaves the draft without a discount, while " "
        // switches a fixed discount on with a blank value. That case must show the same rows as no
        // discount at all.
        if (*c.discount) {
            draft.discountKind = QStringLiteral("fixed");
            draft.discountValue = QString::fromUtf8(c.discount);
        }
        InvoiceSumSection sum(draft, nullptr);
        sum.showDraft();
        EXPECT_EQ(plain(sum.shownRows()), c.rows);
        EXPECT_EQ(sum.notice(), nullptr);
    }
}

TEST(InvoiceEditorSections, ATotalBelowZeroSaysThatItIsNoCorrectionAndATypedPercentIsKept)
{
    InvoiceEditorDraft draft = withPrice(QStringLiteral("-119,00"));
    draft.taxRate = 0;
    draft.taxNote = QStringLiteral("§ 19 UStG");
    InvoiceSumSection sum(draft, nullptr);
    sum.showDraft();
    ASSERT_NE(sum.notice(), nullptr);
    EXPECT_TRUE(sum.notice()->text().contains(QStringLiteral("weder festgeschrieben noch versendet")));
    EXPECT_TRUE(sum.notice()->text().contains(QStringLiteral("Stornorechnung")));
    // The draft is changed behind the section's back, so it takes a call to showDraft() for the
    // notice to go.
    draft.items.first().price = QStringLiteral("119,00");
    sum.showDraft();
    EXPECT_EQ(sum.notice(), nullptr);

    InvoiceTermsSection terms(draft, nullptr);
    terms.show();
    draft.discountKind = QStringLiteral("percent");
    terms.showDraft();
    terms.discountField()->selectAll();
    QTest::keyClicks(terms.discountField(), QStringLiteral("7,5"));
    // A second redraw after typing must not write a formatted or rounded value over the text the
    // user is still working on.
    terms.showDraft();
    EXPECT_EQ(draft.discountValue, QStringLiteral("7,5"));
    EXPECT_EQ(terms.discountField()->text(), QStringLiteral("7,5"));
    EXPECT_TRUE(terms.discountError()->isVisibleTo(&terms));
    EXPECT_EQ(terms.discountError()->text(),
              QStringLiteral("Ein Rabatt in Prozent ist eine ganze Zahl, nicht „7,5“; einen "
                             "genaueren Rabatt bitte als Betrag in € angeben."));
    EXPECT_FALSE(draft.canSave(QDate(2026, 1, 1)));
    // A discount that cannot be read counts as none. Rounded up to 8 % it would have taken 9,52
    // off the 119,00.
    EXPECT_EQ(draft.totals().docDiscountCents, 0) << "no 8 % the document would not carry either";
}

TEST(InvoiceEditorSections, TheTaxSectionFollowsTheRateAndTheReason)
{
    InvoiceEditorDraft draft = withPrice(QStringLiteral("119,00"));
    draft.pricingMode = PricingMode::brutto;
    InvoiceTaxSection tax(draft, nullptr);
    // Stands in for the sheet, which redraws its sections after an edit; without it the section
    // would not follow the picks made below.
    QObject::connect(&tax, &InvoiceEditorSection::edited, &tax, [&tax] { tax.showDraft(); });
    tax.show();
    tax.showDraft();
    QComboBox *rate = tax.ratePicker();
    // The entries are addressed by index from here on: 0 is 19 %, 1 is 7 %, 2 is 0 % and 3 is a
    // rate of its own.
    ASSERT_EQ(rate->count(), 4);
    EXPECT_EQ(rate->itemText(0), QStringLiteral("19 % (Normalsteuersatz)"));
    EXPECT_EQ(rate->itemText(1), QStringLiteral("7 % (ermäßigt)"));
    EXPECT_EQ(rate->currentText(), QStringLiteral("19 % (Normalsteuersatz)"));
    EXPECT_TRUE(
        tax.explanation()->text().startsWith(QStringLiteral("Die eingegebenen Preise sind Endpreise inkl. 19 % USt")));
    EXPECT_FALSE(tax.reasonField()->isVisible());

    // 0 %: the pricing shows net and is locked, no price converts, a reason is asked for.
    Q_EMIT rate->activated(2);
    EXPECT_EQ(draft.taxRate, 0);
    EXPECT_EQ(draft.items.first().price, QStringLiteral("119,00"));
    // Net is only what the buttons show at 0 %. The earlier choice of gross is remembered and
    // returns with 19 % further down, without another click.
    EXPECT_TRUE(tax.pricingPicker()->button(0)->isChecked());
    EXPECT_FALSE(tax.pricingPicker()->button(1)->isEnabled());
    EXPECT_EQ(tax.pricingPicker()->button(1)->toolTip(),
              QStringLiteral("Ohne Umsatzsteuer gibt es keinen Unterschied zwischen Netto und Brutto"));
    EXPECT_TRUE(tax.reasonField()->isVisible());
    EXPECT_TRUE(tax.requiredLabel()->isVisible());
    tax.reasonField()->setPlainText(QStringLiteral("x"));
    EXPECT_FALSE(tax.requiredLabel()->isVisible());
    tax.resize(720, tax.sizeHint().height());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(tax, QStringLiteral("invoice-editor-zero-rate")));
    // The ready-made text replaces the "x" typed before instead of being added to it, in the draft
    // and in the field alike.
    KeldoraTest::choose(*tax.quickTexts()->menu()->actions().at(1));
    EXPECT_EQ(draft.taxNote, QStringLiteral("Steuerfreie innergemeinschaftliche Leistung"));
    EXPECT_EQ(tax.reasonField()->toPlainText(), draft.taxNote);

    // Back to 19 %: gross again.
    Q_EMIT rate->activated(0);
    EXPECT_TRUE(tax.pricingPicker()->button(1)->isChecked());
    // A rate of its own starts with the rate before and cannot leave 0 to 100.
    Q_EMIT rate->activated(3);
    EXPECT_TRUE(tax.customRateField()->isVisible());
    EXPECT_EQ(tax.customRateField()->value(), 19);
    // The field stops at the end of its range, so 250 becomes 100 and the draft never sees the
    // larger number.
    tax.customRateField()->setValue(250);
    EXPECT_EQ(draft.taxRate, 100);
    Q_EMIT rate->activated(1);
    EXPECT_FALSE(tax.customRateField()->isVisible());
    EXPECT_EQ(draft.taxRate, 7);
    // Set in the draft without marking it as a custom rate: 16 matches no entry, so the picker
    // selects nothing rather than showing a wrong rate.
    draft.taxRate = 16;
    tax.showDraft();
    EXPECT_EQ(rate->currentIndex(), -1);

    draft.tax.isKleinunternehmer = true;
    tax.showDraft();
    EXPECT_FALSE(tax.ratePicker()->isVisible());
}

TEST(InvoiceEditorSections, PositionsKeepOneAndTheCatalogueSaysWhenItIsEmpty)
{
    InvoiceEditorDraft draft = withPrice(QStringLiteral("9,99"));
    draft.items.first().quantity = QStringLiteral("1,5");
    InvoiceItemsSection items(draft, nullptr);
    QObject::connect(&items, &InvoiceEditorSection::edited, &items, [&items] { items.showDraft(); });
    items.show();
    items.showDraft();
    // Looks the buttons up afresh on every call, because a redraw may replace the rows and
    // pointers kept from before could be dangling.
    const auto removeButtons = [&items] {
        QList<QPushButton *> buttons;
        for (QPushButton *button : items.findChildren<QPushButton *>())
            if (button->accessibleName() == u"Position entfernen" && button->isVisible())
                buttons.append(button);
        return buttons;
    };
    ASSERT_EQ(removeButtons().size(), 1);
    EXPECT_FALSE(removeButtons().first()->isEnabled());
    EXPECT_EQ(removeButtons().first()->toolTip(), QStringLiteral("Mindestens eine Position ist nötig"));
    EXPECT_FALSE(items.catalogButton()->isEnabled());
    EXPECT_EQ(items.catalogButton()->toolTip(), QStringLiteral("Noch keine Leistungen oder Produkte im Katalog"));
    QStringList totals;
    for (const QLabel *label : items.findChildren<QLabel *>())
        if (label->toolTip() == u"Summe der Position (Menge × Preis)")
            totals.append(plain(label->text()));
    // 1,5 × 9,99 = 14,985, which is rounded to 14,99.
    EXPECT_EQ(totals, QStringList{QStringLiteral("14,99 €")});
    EXPECT_EQ(items.priceHeader()->text(), QStringLiteral("Einzelpreis netto €"));

    items.addButton()->click();
    ASSERT_EQ(removeButtons().size(), 2);
    EXPECT_TRUE(removeButtons().first()->isEnabled());
    EXPECT_EQ(removeButtons().last()->toolTip(), QStringLiteral("Position entfernen"));
    // Removes the named position, so the one left over must be the blank one just added; taking
    // away the wrong row would leave "Fotos" behind.
    removeButtons().first()->click();
    ASSERT_EQ(draft.items.size(), 1);
    EXPECT_TRUE(draft.items.first().isBlank());

    // The catalogue holds net prices in cents. With gross prices in the draft the menu shows what
    // would be entered: 10000 cents plus 19 % is 119,00 €.
    draft.catalog = {{QStringLiteral("Hochzeit"), std::nullopt, 10000, std::nullopt}};
    draft.pricingMode = PricingMode::brutto;
    items.showDraft();
    ASSERT_TRUE(items.catalogButton()->isEnabled());
    EXPECT_EQ(plain(items.catalogButton()->menu()->actions().first()->text()), QStringLiteral("Hochzeit · 119,00 €"));
}

TEST(InvoiceEditorSections, ConditionsShowTheRowsOfTheKind)
{
    InvoiceEditorDraft draft = withPrice(QStringLiteral("100,00"));
    InvoiceTermsSection terms(draft, nullptr);
    QObject::connect(&terms, &InvoiceEditorSection::edited, &terms, [&terms] { terms.showDraft(); });
    terms.show();
    terms.showDraft();
    EXPECT_FALSE(terms.discountField()->isVisible());
    EXPECT_TRUE(terms.validUntilRow()->isVisible());
    EXPECT_FALSE(terms.serviceDateRow()->isVisible());
    EXPECT_FALSE(terms.uidNote()->isVisible());

    Q_EMIT terms.discountPicker()->activated(1);
    EXPECT_TRUE(terms.discountField()->isVisible());
    // Switching the row on enters the current day, and switching it off clears the date completely
    // instead of keeping it for later.
    terms.validUntilRow()->toggle()->click();
    EXPECT_EQ(draft.validUntil, QDate::currentDate());
    terms.validUntilRow()->toggle()->click();
    EXPECT_EQ(draft.validUntil, std::nullopt);

    draft.type = QStringLiteral("rechnung");
    draft.useRates = true;
    draft.tax.country = KeldoraKit::TaxCountry::at;
    // With net prices and 19 % this comes to 11.900,00, above the Austrian threshold, so the note
    // on the UID has to appear.
    draft.items.first().price = QStringLiteral("10.000,00");
    terms.showDraft();
    EXPECT_FALSE(terms.validUntilRow()->isVisible());
    EXPECT_TRUE(terms.serviceDateRow()->isVisible());
    EXPECT_TRUE(terms.lastRateLabel()->isVisible());
    EXPECT_FALSE(terms.dueDateRow()->isVisible());
    EXPECT_TRUE(terms.uidNote()->isVisible());
    EXPECT_TRUE(terms.uidNote()->text().startsWith(QStringLiteral("⚠")));
    terms.resize(720, terms.sizeHint().height());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(terms, QStringLiteral("invoice-editor-austrian-note")));
}

TEST(InvoiceEditorSections, ThePlanFooterAndTheInstalmentHintFollowTheDraft)
{
    InvoiceEditorDraft draft = withPrice(QStringLiteral("100,00"));
    InvoicePlanSection plan(draft, nullptr);
    QObject::connect(&plan, &InvoiceEditorSection::edited, &plan, [&plan] { plan.showDraft(); });
    plan.show();
    plan.showDraft();
    EXPECT_EQ(plan.footer()->text(), QStringLiteral("Ohne Plan: Anzahlung und Rechnung wie gewohnt von Hand."));
    plan.toggle()->click();
    ASSERT_NE(plan.editor(), nullptr);
    EXPECT_EQ(draft.plan, KeldoraKit::PaymentPlan::standard());
    EXPECT_TRUE(plan.footer()->text().startsWith(QStringLiteral("Bei Annahme legt keldora")));
    // The standard plan's rest follows the appointment: without a project it says so.
    EXPECT_TRUE(plan.contextMessages()->isVisible());

    InstalmentsOn on;
    InvoiceEditorDraft &bill = on.bill;
    InvoiceRatesSection &rates = on.rates;
    InstallmentsEditor *editor = rates.editor();
    EXPECT_EQ(editor->generateButton()->text(), QStringLiteral("Raten erzeugen"));
    editor->countField()->setValue(2);
    editor->generateButton()->click();
    ASSERT_EQ(bill.rates.size(), 2);
    // The instalments must add up to the total to the cent, 11900, however the amount is divided.
    EXPECT_EQ(bill.rates.at(0).amountCents + bill.rates.at(1).amountCents, 11900);
    EXPECT_EQ(editor->generateButton()->text(), QStringLiteral("Neu verteilen"));
    EXPECT_EQ(plain(editor->sumLabel()->text()), QStringLiteral("Summe der Raten: 119,00 € von 119,00 €  ✓"));
    EXPECT_FALSE(editor->messages()->isVisible());
    // An amount typed into a row: the sum is off, and a new invoice says so.
    QLineEdit *first = nullptr;
    for (QLineEdit *field : editor->findChildren<QLineEdit *>())
        if (!first && field->isVisible() && field->accessibleName() == u"Betrag der 1. Rate")
            first = field;
    ASSERT_NE(first, nullptr);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("10,00"));
    // The other instalment is not adjusted to make up the difference, so the tick disappears and
    // the editor reports the mismatch.
    EXPECT_EQ(bill.rates.first().amountCents, 1000);
    EXPECT_FALSE(editor->sumLabel()->text().endsWith(QStringLiteral("✓")));
    EXPECT_TRUE(editor->messages()->isVisible());
    EXPECT_FALSE(rates.hint()->isVisible());
    // An id turns the draft into a stored invoice. Only then does the section show its hint about
    // instalments that do not add up; for the new invoice above it stayed hidden.
    bill.invoiceId = 4;
    bill.rates.first().amountCents = 100;
    rates.showDraft();
    EXPECT_TRUE(rates.hint()->isVisible());
    rates.toggle()->click();
    // Switching the instalments off keeps them in the draft, so a click by mistake loses nothing.
    EXPECT_EQ(bill.rates.size(), 2);
}

// A first due day typed that names no day is said when the instalments are spread, and they stay as
// they were; a day typed whole spreads them from that day.
TEST(InvoiceEditorSections, AFirstDueDayThatDoesNotExistSpreadsNoInstalments)
{
    const KeldoraTest::AlertRecorder alerts;
    InstalmentsOn on;
    InstallmentsEditor *editor = on.rates.editor();
    editor->generateButton()->click();
    // A copy, because the next spread would change the list in the draft.
    const QList<KeldoraKit::Installment> spread = on.bill.rates;
    ASSERT_FALSE(spread.isEmpty());
    QDateEdit *first = nullptr;
    for (QDateEdit *field : editor->findChildren<QDateEdit *>())
        if (field->accessibleName() == u"erste Fälligkeit")
            first = field;
    ASSERT_NE(first, nullptr);

    KeldoraTest::typeWhole(*first, QStringLiteral("29.2.2027"), Qt::Key_Tab);
    // One more instalment than before makes a spread visible: if it went ahead in spite of the
    // impossible day, the number would change and the comparison below would fail.
    editor->countField()->setValue(int(spread.size()) + 1);
    editor->generateButton()->click();
    EXPECT_EQ(on.bill.rates, spread);
    EXPECT_EQ(alerts.shown, QStringList{QStringLiteral("Nicht möglichDen 29.02.2027 gibt es nicht.")});

    // A year of two digits is read as 2027, and the day is stored in the form "2027-03-01".
    KeldoraTest::typeWhole(*first, QStringLiteral("1.3.27"), Qt::Key_Tab);
    editor->generateButton()->click();
    ASSERT_FALSE(on.bill.rates.isEmpty());
    EXPECT_EQ(on.bill.rates.first().dueDate, QStringLiteral("2027-03-01"));
    // Still the one alert from the impossible day; the valid one adds none.
    EXPECT_EQ(alerts.shown.size(), 1);
}
