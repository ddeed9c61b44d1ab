// The rules of the offers and invoices screen without a window: titles and status words, the
// detail's predicates, the actions menu per state, what the payment and deposit prompts read, the
// totals rows, the addresses handed to the browser, and the plan cards' texts.
#include "Screens/Invoices/InvoiceAmounts.h"
#include "Screens/Invoices/InvoiceFigures.h"
#include "Screens/Invoices/InvoiceRules.h"
#include "Screens/Invoices/InvoiceText.h"
#include "Screens/Invoices/InvoicesView.h"
#include "Sheets/PaymentPlanViews/InstallmentsCard.h"
#include "Sheets/PaymentPlanViews/PlanOverviewCard.h"
#include "UI/Gauge.h"
#include "../ApplicationModel/ModelParts.h"
#include "Support/Printers.h"
#include "Support/TestScreenContext.h"
#include "UI/Format.h"

#include "KeldoraKit/OpenAmount.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"
#include "KeldoraAPI/Schemas/PlanAdjustment.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

using namespace Keldora;
using Document = Components::Schemas::InvoiceDetail;
using Type = Document::_TypePayload;
using Kind = Document::KindPayload;
using Status = Document::StatusPayload;
using InvoiceRules::Action;

namespace {

// Only type, kind, status and number are set; amounts, plan and dates keep their defaults until a
// test fills them in. An empty number is what the cases below call a draft.
Document document(Type type, Kind kind, Status status, QString number)
{
    Document d;
    d._type = type;
    d.kind = kind;
    d.status = status;
    d.number = std::move(number);
    return d;
}

// The default status is gesendet even for an empty number, so invoice("") is a draft that carries
// the status sent. The tests lean on this: the number tells a draft from a finalised invoice,
// while the status stands apart from it.
Document invoice(const char *number, Status status = Status::gesendet, Kind kind = Kind::standard)
{
    return document(Type::rechnung, kind, status, QString::fromUtf8(number));
}

// The gross of 150000 cents matters to the menu tests: an offer of 0 cents has no
// "Anzahlungsrechnung …" entry, so leaving the amount out would change the expected list of each
// offer row.
Document offer(Status status = Status::gesendet)
{
    Document d = document(Type::angebot, Kind::standard, status, QStringLiteral("AN-2025-004"));
    d.grossCents = 150000;
    return d;
}

// Takes its document by value and hands the changed copy back, so it can wrap invoice() or offer()
// inside a table row and leaves a named document passed to it untouched.
Document withGross(Document d, qint64 grossCents)
{
    d.grossCents = grossCents;
    return d;
}

// Builds a plan of two steps, the second left at its defaults. With std::nullopt no step has an
// invoice and the plan counts as not started; with an id, such as 41, the first step is billed and
// the plan counts as started.
Components::Schemas::PlanOverview plan(std::optional<qint64> firstInvoice)
{
    Components::Schemas::PlanOverview overview;
    Components::Schemas::PlanStep step;
    step.label = QStringLiteral("Anzahlung");
    step.invoiceId = firstInvoice;
    overview.steps = {step, Components::Schemas::PlanStep()};
    return overview;
}

// Flattens the menu into strings, marking an entry that follows a divider with a leading "| ". One
// comparison of lists then checks wording, order and grouping together. The action and the
// destructive flag are lost here and need a check of their own.
QStringList labels(const Document &d)
{
    QStringList shown;
    for (const auto &entry : InvoiceRules::actionsMenu(d))
        shown.append((entry.dividerBefore ? QStringLiteral("| ") : QString()) + entry.label);
    return shown;
}

TEST(InvoiceText, TitlesAndStatusWordsOfEveryKindAndState)
{
    // The row of a single blank shows that only an empty number makes a title "(Entwurf)": " " is
    // taken as a number and gives "Rechnung" and two spaces. The kind changes the word for
    // invoices, while an offer of kind anzahlung is still an "Angebot".
    const struct {
        Type type;
        Kind kind;
        const char *number;
        const char *title;
    } titles[] = {
        {Type::angebot, Kind::standard, "AN-1", "Angebot AN-1"},
        {Type::angebot, Kind::anzahlung, "", "Angebot (Entwurf)"},
        {Type::rechnung, Kind::standard, "", "Rechnung (Entwurf)"},
        {Type::rechnung, Kind::standard, "RE-7", "Rechnung RE-7"},
        {Type::rechnung, Kind::anzahlung, "RE-8", "Anzahlungsrechnung RE-8"},
        {Type::rechnung, Kind::schluss, "RE-9", "Schlussrechnung RE-9"},
        {Type::rechnung, Kind::storno, "RE-10", "Stornorechnung RE-10"},
        {Type::rechnung, Kind::standard, " ", "Rechnung  "},
    };
    // Each row is built with the status entwurf, the numbered ones too, so a title that took its
    // draft wording from the status would fail on "RE-7".
    for (const auto &row : titles)
        EXPECT_EQ(InvoiceText::title(document(row.type, row.kind, Status::entwurf, QString::fromUtf8(row.number))),
                  QString::fromUtf8(row.title));

    const struct {
        Status status;
        const char *word;
    } words[] = {{Status::entwurf, "Entwurf"},       {Status::gesendet, "Gesendet"},
                 {Status::angenommen, "Angenommen"}, {Status::teilbezahlt, "Teilbezahlt"},
                 {Status::bezahlt, "Bezahlt"},       {Status::storniert, "Storniert"}};
    for (const auto &row : words) {
        EXPECT_EQ(InvoiceText::status(invoice("RE-1", row.status)), QString::fromUtf8(row.word));
        // The kind storno wins over the status: whichever of the six states the document is in,
        // the word is "Stornobeleg".
        EXPECT_EQ(InvoiceText::status(invoice("RE-1", row.status, Kind::storno)), QStringLiteral("Stornobeleg"));
    }
}

// A draft is told apart by its contact, or else its billing name, and its gross amount; a document with
// a number is named by its title alone.
TEST(InvoiceText, ADraftIsNamedByItsCustomerAndAmount)
{
    using Contact = Components::Schemas::Fields<Document>::ContactPayload;
    // The contact's name goes before the billing name when both are there, and an empty billing
    // name counts like a missing one, so no "für" is left without a name. An empty naming column
    // means that no naming is returned.
    const struct {
        const char *number;
        std::optional<Contact> contact;
        std::optional<QString> billingName;
        std::optional<QString> naming;
    } cases[] = {
        {"", Contact{.id = 4, .name = QStringLiteral("Familie Haas")}, QStringLiteral("Haas GbR"),
         QStringLiteral("Entwurf für Familie Haas über 1.190,00\u00A0€")},
        {"", std::nullopt, QStringLiteral("Haas GbR"), QStringLiteral("Entwurf für Haas GbR über 1.190,00\u00A0€")},
        {"", std::nullopt, QString(), QStringLiteral("Entwurf über 1.190,00\u00A0€")},
        {"", std::nullopt, std::nullopt, QStringLiteral("Entwurf über 1.190,00\u00A0€")},
        {"RE-7", Contact{.id = 4, .name = QStringLiteral("Familie Haas")}, std::nullopt, std::nullopt},
    };
    for (const auto &row : cases) {
        // The status is entwurf in the numbered row as well, so it is the number "RE-7" that ends
        // the naming and not the state.
        Document draft = invoice(row.number, Status::entwurf);
        draft.contact = row.contact;
        draft.billingName = row.billingName;
        // 119000 cents read as 1.190,00 with a no-break space before the euro sign; an ordinary
        // space there would fail the comparison.
        draft.grossCents = 119000;
        EXPECT_EQ(InvoiceText::draftNaming(draft), row.naming)
            << row.number << " " << row.billingName.value_or(QStringLiteral("–")).toStdString();
    }
}

// A sent offer's page says while it holds saved changes its customer has not got, and an accepted one
// that the version sent is what was accepted and is billed; a reply without the member says nothing.
TEST(InvoiceText, ASentOfferSaysWhileItHoldsChangesNotSent)
{
    // The member has three states: true, false and absent. Absent has to behave like false, or an
    // offer from a reply without it would claim changes nobody reported. The last column is the
    // extra sentence that an accepted offer adds to the note.
    const struct {
        const char *name;
        Status status;
        std::optional<bool> unsent;
        bool says;
        bool accepted;
    } cases[] = {
        {"changes not sent", Status::gesendet, true, true, false},
        {"sent as saved", Status::gesendet, false, false, false},
        {"no member", Status::gesendet, std::nullopt, false, false},
        {"accepted with changes not sent", Status::angenommen, true, true, true},
        {"accepted as sent", Status::angenommen, false, false, false},
    };
    for (const auto &c : cases) {
        Document sent = offer(c.status);
        sent.unsentChanges = c.unsent;
        const QString note = InvoiceText::unsentChanges(sent);
        EXPECT_EQ(note.contains(QStringLiteral("noch nicht gesendet")), c.says) << c.name;
        // Looking for the phrase alone would let some other text through where nothing is to be
        // said, so the note also has to be empty in exactly those cases.
        EXPECT_EQ(note.isEmpty(), !c.says) << c.name;
        EXPECT_EQ(note.contains(QStringLiteral("angenommen, und nur sie wird berechnet")), c.accepted) << c.name;
    }
}

// Accepting an offer that holds changes not sent says that the version sent is accepted; an offer
// without them, one already accepted and a reply without the member add nothing.
TEST(InvoiceText, AcceptingSaysWhichVersionIsAccepted)
{
    // The accepted row differs from the note tested above: with unsent changes unsentChanges()
    // still speaks on an accepted offer, while acceptedVersion() is silent, as there is nothing
    // left to accept.
    const struct {
        const char *name;
        Status status;
        std::optional<bool> unsent;
        bool says;
    } cases[] = {
        {"changes not sent", Status::gesendet, true, true},
        {"sent as saved", Status::gesendet, false, false},
        {"no member", Status::gesendet, std::nullopt, false},
        {"already accepted", Status::angenommen, true, false},
    };
    for (const auto &c : cases) {
        Document sent = offer(c.status);
        sent.unsentChanges = c.unsent;
        EXPECT_EQ(InvoiceText::acceptedVersion(sent).contains(QStringLiteral("zuletzt gesendete Fassung")), c.says)
            << c.name;
    }
}

TEST(InvoiceRules, Predicates)
{
    // The status stays gesendet and only the date is set: either sign alone makes an offer
    // accepted, so code that looks at the status by itself would miss this one.
    Document acceptedByDate = offer(Status::gesendet);
    acceptedByDate.acceptedAt = QDateTime::currentDateTimeUtc();
    Document offerWithPlan = offer();
    offerWithPlan.plan = plan(std::nullopt);
    Document acceptedNoInvoices = offer(Status::angenommen);
    acceptedNoInvoices.plan = plan(std::nullopt);
    // An invoice id on the first step means the plan is already running, so it cannot be started a
    // second time, although the offer is accepted and has a plan.
    Document acceptedWithInvoice = offer(Status::angenommen);
    acceptedWithInvoice.plan = plan(41);
    // A plan without any steps is still a plan, and none of its steps has an invoice, so it can be
    // started. Code that reads the first step without looking at the length would break on this
    // document.
    Document acceptedEmptyPlan = offer(Status::angenommen);
    acceptedEmptyPlan.plan = Components::Schemas::PlanOverview();
    // The same plan as on the offers, now on an invoice: starting a plan is for offers, so
    // canStartPlan() is false here, while the instalments of this unpaid invoice may be moved.
    Document invoiceWithPlan = invoice("RE-1");
    invoiceWithPlan.plan = plan(std::nullopt);

    // The four flags are expected in the order of their declaration. Rescheduling needs a
    // finalised invoice that is not paid, not cancelled and no cancellation itself; whether it has
    // a plan makes no difference, as "finalised invoice" and "invoice with a plan" show.
    const struct {
        const char *name;
        Document d;
        bool finalized, accepted, startPlan, reschedule;
    } rows[] = {
        {"draft invoice", invoice(""), false, false, false, false},
        {"finalised invoice", invoice("RE-1"), true, false, false, true},
        {"paid invoice", invoice("RE-1", Status::bezahlt), true, false, false, false},
        {"cancelled invoice", invoice("RE-1", Status::storniert), true, false, false, false},
        {"cancellation invoice", invoice("RE-1", Status::gesendet, Kind::storno), true, false, false, false},
        {"invoice with a plan", invoiceWithPlan, true, false, false, true},
        {"offer", offer(), false, false, false, false},
        {"offer accepted by status", offer(Status::angenommen), false, true, false, false},
        {"offer accepted by date", acceptedByDate, false, true, false, false},
        {"offer with a plan", offerWithPlan, false, false, true, false},
        {"accepted, plan without invoices", acceptedNoInvoices, false, true, true, false},
        {"accepted, plan with an invoice", acceptedWithInvoice, false, true, false, false},
        {"accepted, empty plan", acceptedEmptyPlan, false, true, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InvoiceRules::isFinalized(row.d), row.finalized);
        EXPECT_EQ(InvoiceRules::isAccepted(row.d), row.accepted);
        EXPECT_EQ(InvoiceRules::canStartPlan(row.d), row.startPlan);
        EXPECT_EQ(InvoiceRules::canReschedule(row.d), row.reschedule);
    }

    // 1000 payable less 1500 paid would be -500, which openCents() raises to 0. The payment part
    // is shown all the same, so showPayment() must not be reduced to asking whether something is
    // open.
    Document overpaid = invoice("RE-1", Status::teilbezahlt);
    overpaid.payableCents = 1000;
    overpaid.paidCents = 1500;
    EXPECT_EQ(KeldoraKit::openCents(overpaid), 0);
    EXPECT_TRUE(InvoiceRules::showPayment(overpaid));
    // A payable amount just one cent below zero hides the payment part, even on a finalised
    // invoice with the status sent.
    Document negative = invoice("RE-1");
    negative.payableCents = -1;
    EXPECT_FALSE(InvoiceRules::showPayment(negative));
}

// What is still owed, as the server counts its open sum: only a finalised invoice that is neither
// paid nor cancelled nor a cancellation owes anything, and never below 0.
TEST(InvoiceRules, OneRuleOfWhatIsOpen)
{
    // Sets what is payable and what has been paid on a copy, so each row states its whole sum:
    // 38075 less 8075 leaves 30000 open.
    const auto owing = [](Document d, qint64 payable, qint64 paid) {
        d.payableCents = payable;
        d.paidCents = paid;
        return d;
    };
    // Two rows separate the status from the figures. An invoice with a number owes its 38075 even
    // while its status is entwurf, and one with the status bezahlt owes nothing although no
    // payment is recorded. The draft has the status gesendet and owes nothing because it has no
    // number.
    const struct {
        const char *name;
        Document d;
        qint64 open;
    } rows[] = {
        {"finalised, sent", owing(invoice("RE-1"), 38075, 0), 38075},
        {"finalised, not sent", owing(invoice("RE-1", Status::entwurf), 38075, 0), 38075},
        {"partly paid", owing(invoice("RE-1", Status::teilbezahlt), 38075, 8075), 30000},
        {"one cent left", owing(invoice("RE-1", Status::teilbezahlt), 38075, 38074), 1},
        {"paid in full", owing(invoice("RE-1", Status::bezahlt), 38075, 38075), 0},
        {"paid by its status", owing(invoice("RE-1", Status::bezahlt), 38075, 0), 0},
        {"overpaid", owing(invoice("RE-1", Status::teilbezahlt), 38075, 40000), 0},
        {"cancelled with a payment", owing(invoice("RE-1", Status::storniert), 38075, 10000), 0},
        {"a cancellation", owing(invoice("RE-2", Status::gesendet, Kind::storno), -38075, 0), 0},
        {"a draft", owing(invoice(""), 38075, 0), 0},
        {"an offer", owing(offer(), 38075, 0), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeldoraKit::openCents(row.d), row.open);
    }
}

TEST(InvoiceRules, ActionsMenuPerState)
{
    Document offerWithPlan = offer();
    offerWithPlan.plan = plan(std::nullopt);
    Document acceptedWithPlan = offer(Status::angenommen);
    acceptedWithPlan.plan = plan(std::nullopt);
    // Once a step has its invoice, the plan does the billing: the menu offers neither a further
    // deposit nor the conversion, which would bill the same offer twice.
    Document acceptedPlanStarted = offer(Status::angenommen);
    acceptedPlanStarted.plan = plan(41);
    // The id of the resulting invoice is enough to close the offer: accepted, but already
    // converted, it keeps only the browser entry.
    Document converted = offer(Status::angenommen);
    converted.convertedToId = 77;
    // The plan's final invoice was cancelled after its deposit was paid: the stand-in converts the offer
    // into the corrected one.
    Document planFinalCancelled = offer(Status::angenommen);
    planFinalCancelled.plan = plan(41);
    planFinalCancelled.plan->steps[0].status = Components::Schemas::PlanStep::StatusPayload::bezahlt;
    planFinalCancelled.plan->steps[1].invoiceId = 42;
    planFinalCancelled.plan->steps[1].status = Components::Schemas::PlanStep::StatusPayload::storniert;
    // The reverse of the case before: the deposit is cancelled while the final step has an invoice
    // that stands. That invoice still bills the offer, so the conversion stays away. A cancelled
    // step alone therefore does not bring the entries back.
    Document planDepositCancelled = offer(Status::angenommen);
    planDepositCancelled.plan = plan(41);
    planDepositCancelled.plan->steps[0].status = Components::Schemas::PlanStep::StatusPayload::storniert;
    planDepositCancelled.plan->steps[1].invoiceId = 42;
    planDepositCancelled.plan->steps[1].status = Components::Schemas::PlanStep::StatusPayload::offen;

    // Two limits lie one cent apart. An offer of 1 cent has the deposit entry and one of 0 has
    // not; a draft of 0 can be finalised and one of -1 cannot. Accepting an offer takes away
    // editing and deleting, and a plan changes the wording of the accept entry.
    const struct {
        const char *name;
        Document d;
        QStringList entries;
    } rows[] = {
        {"draft invoice", invoice(""), {"Bearbeiten …", "Festschreiben …", "| Löschen …", "| Im Browser ansehen"}},
        {"offer without plan",
         offer(),
         {"Bearbeiten …", "Als angenommen markieren …", "Anzahlungsrechnung …", "In Rechnung umwandeln", "| Löschen …",
          "| Im Browser ansehen"}},
        {"offer with plan",
         offerWithPlan,
         {"Bearbeiten …", "Annehmen & Zahlungsplan starten …", "Anzahlungsrechnung …", "In Rechnung umwandeln",
          "| Löschen …", "| Im Browser ansehen"}},
        {"accepted offer, plan not started",
         acceptedWithPlan,
         {"Zahlungsplan starten …", "Anzahlungsrechnung …", "In Rechnung umwandeln", "| Im Browser ansehen"}},
        {"accepted offer, plan started", acceptedPlanStarted, {"| Im Browser ansehen"}},
        {"converted offer", converted, {"| Im Browser ansehen"}},
        {"accepted offer, its plan's final invoice cancelled",
         planFinalCancelled,
         {"Anzahlungsrechnung …", "In Rechnung umwandeln", "| Im Browser ansehen"}},
        {"accepted offer, its plan's deposit cancelled, its final invoice standing",
         planDepositCancelled,
         {"| Im Browser ansehen"}},
        {"offer of 0,01 €",
         withGross(offer(), 1),
         {"Bearbeiten …", "Als angenommen markieren …", "Anzahlungsrechnung …", "In Rechnung umwandeln", "| Löschen …",
          "| Im Browser ansehen"}},
        {"offer of 0 €",
         withGross(offer(), 0),
         {"Bearbeiten …", "Als angenommen markieren …", "In Rechnung umwandeln", "| Löschen …",
          "| Im Browser ansehen"}},
        {"draft invoice of exactly 0 €",
         withGross(invoice(""), 0),
         {"Bearbeiten …", "Festschreiben …", "| Löschen …", "| Im Browser ansehen"}},
        {"draft invoice of -0,01 €",
         withGross(invoice(""), -1),
         {"Bearbeiten …", "| Löschen …", "| Im Browser ansehen"}},
        {"finalised invoice",
         invoice("RE-1"),
         {"Zahlung erfassen …", "Als bezahlt markieren", "An Buchhaltung übertragen", "| Stornieren …",
          "| Im Browser ansehen"}},
        {"paid invoice",
         invoice("RE-1", Status::bezahlt),
         {"An Buchhaltung übertragen", "| Stornieren …", "| Im Browser ansehen"}},
        {"cancelled invoice",
         invoice("RE-1", Status::storniert),
         {"An Buchhaltung übertragen", "| Im Browser ansehen"}},
        {"cancellation invoice",
         invoice("RE-2", Status::gesendet, Kind::storno),
         {"An Buchhaltung übertragen", "| Im Browser ansehen"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(labels(row.d), row.entries);
    }
    // labels() drops the action and the flag, so they are looked up here: the draft's delete entry
    // must carry Action::remove and be marked destructive. Its place in the menu is left to the
    // rows above.
    const auto entries = InvoiceRules::actionsMenu(invoice(""));
    EXPECT_TRUE(std::any_of(entries.cbegin(), entries.cend(),
                            [](const auto &e) { return e.action == Action::remove && e.destructive; }));

    // "Senden" goes with "Festschreiben …": a cancellation goes out whatever its total, the invoice it
    // cancelled never again.
    EXPECT_TRUE(InvoiceRules::goesOut(withGross(invoice(""), 0)));
    // The limit is the one of "Festschreiben …": a draft of 0 goes out, a draft of -1 cent does
    // not, and an offer below zero is held back as well. The cancellation further down passes with
    // -38075, since its total is negative by nature.
    EXPECT_FALSE(InvoiceRules::goesOut(withGross(invoice(""), -1)));
    EXPECT_FALSE(InvoiceRules::goesOut(withGross(offer(), -1)));
    EXPECT_TRUE(InvoiceRules::goesOut(withGross(invoice("RE-2", Status::gesendet, Kind::storno), -38075)));
    EXPECT_TRUE(InvoiceRules::goesOut(withGross(invoice("RE-1", Status::gesendet), 38075)));
    EXPECT_FALSE(InvoiceRules::goesOut(withGross(invoice("RE-1", Status::storniert), 38075)));
}

TEST(InvoiceAmounts, PaymentAndDepositReadings)
{
    // A dot before three digits groups thousands, so "1.500" is 150000 cents, while in "1234.56"
    // it is the decimal point. Halves of a cent round up: "0,005" gives 1, and "0,004" gives 0 and
    // is refused. Inputs too large for the cents, such as "1e400", have to be refused and not
    // wrapped.
    const struct {
        const char *typed;
        qint64 cents; // 0: refused
    } payments[] = {{"12,50", 1250},   {"1.234,56", 123456}, {"1234.56", 123456},    {"12,50 €", 1250},
                    {"1.500", 150000}, {"1.500,00", 150000}, {"1.500,00 €", 150000}, {"0,4", 40},
                    {"100,5", 10050},  {"0,005", 1},         {"0,004", 0},           {"-5", 0},
                    {"0", 0},          {"abc", 0},           {"1e400", 0},           {"99999999999999999999", 0}};
    for (const auto &row : payments) {
        SCOPED_TRACE(row.typed);
        const InvoiceAmounts::Payment reading = InvoiceAmounts::payment(QString::fromUtf8(row.typed));
        // 0 can stand for a refusal in the table because no accepted payment is below one cent. A
        // reading is judged by its refusal text: empty means that cents may be used.
        if (row.cents > 0) {
            EXPECT_TRUE(reading.refusal.isEmpty()) << reading.refusal.toStdString();
            EXPECT_EQ(reading.cents, row.cents);
        } else {
            EXPECT_FALSE(reading.refusal.isEmpty());
        }
    }
    // There are two reasons. Text that is no number is quoted back, while a number that comes to
    // less than one cent is told the minimum; "-5" is a number and so gets the second.
    EXPECT_EQ(InvoiceAmounts::payment(QStringLiteral("abc")).refusal, QStringLiteral("„abc“ ist kein Betrag."));
    EXPECT_EQ(InvoiceAmounts::payment(QStringLiteral("-5")).refusal,
              QStringLiteral("Bitte einen Betrag von mindestens 0,01 € angeben."));

    const QString percentRefusal = QStringLiteral("Bitte 1–100 Prozent angeben.");
    const QString amountRefusal = QStringLiteral("Ungültiger Betrag.");
    // The euro sign decides the reading: "500€" is a gross amount of 50000 cents, "30" and "30 %"
    // are percentages. Percentages are rounded before the range of 1 to 100 is checked, so "0,5"
    // becomes 1 and "100,4" becomes 100, while "0,4" becomes 0 and "100,5" becomes 101, both
    // refused.
    const struct {
        const char *typed;
        std::optional<qint64> percent;
        std::optional<qint64> gross;
        const QString &refusal;
    } deposits[] = {
        {"30", 30, std::nullopt, {}},
        {"30%", 30, std::nullopt, {}},
        {"30 %", 30, std::nullopt, {}},
        {"30,5", 31, std::nullopt, {}},
        {"0,5", 1, std::nullopt, {}},
        {"100,4", 100, std::nullopt, {}},
        {"0,4", {}, {}, percentRefusal},
        {"100,5", {}, {}, percentRefusal},
        {"abc", {}, {}, percentRefusal},
        {"-5", {}, {}, percentRefusal},
        {"500€", std::nullopt, 50000, {}},
        {"500 €", std::nullopt, 50000, {}},
        {"1.500,00€", std::nullopt, 150000, {}},
        {"1.500€", std::nullopt, 150000, {}},
        {"0€", {}, {}, amountRefusal},
        {"abc€", {}, {}, amountRefusal},
        {"0,004€", {}, {}, amountRefusal},
        {"1e400€", {}, {}, amountRefusal},
    };
    for (const auto &row : deposits) {
        SCOPED_TRACE(row.typed);
        const InvoiceAmounts::Deposit reading = InvoiceAmounts::deposit(QString::fromUtf8(row.typed));
        EXPECT_EQ(reading.percent, row.percent);
        EXPECT_EQ(reading.grossCents, row.gross);
        EXPECT_EQ(reading.refusal, row.refusal);
        // A reading is a percentage or an amount and not both; a refused one holds neither, so
        // code that uses it can go by whichever is set.
        EXPECT_FALSE(reading.percent && reading.grossCents);
    }
}

TEST(InvoiceAmounts, APromptAsksAgainWithTheRefusedTextAndItsReason)
{
    QStringList asked;
    QStringList typed{QStringLiteral("abc"), QStringLiteral("1.500,00")};
    // Plays the user: it writes down what each prompt showed and answers with the next prepared
    // text. When the texts run out it returns std::nullopt, which is how a prompt reports that it
    // was cancelled, and this also ends the asking.
    const InvoiceAmounts::Ask ask = [&](const QString &title, const QString &message,
                                        const QString &initial) -> std::optional<QString> {
        asked.append(title + QLatin1Char('|') + message + QLatin1Char('|') + initial);
        return typed.isEmpty() ? std::nullopt : std::optional(typed.takeFirst());
    };
    const auto payment = InvoiceAmounts::askPayment(ask, QStringLiteral("Zahlung"), QStringLiteral("Offen: 3,00 €"),
                                                    QStringLiteral("3,00"));
    ASSERT_TRUE(payment);
    // The second answer is taken although 1.500,00 is far above the 3,00 named as open: the
    // message is only shown, and askPayment() does not hold the amount against it.
    EXPECT_EQ(payment->cents, 150000);
    EXPECT_EQ(asked, (QStringList{"Zahlung|Offen: 3,00 €|3,00", "Zahlung|Offen: 3,00 €\n„abc“ ist kein Betrag.|abc"}));

    asked.clear();
    // Both texts are refused for different reasons, then the list is empty and the third prompt is
    // cancelled. That makes three prompts, and the result is empty instead of holding the last
    // refused reading.
    typed = {QStringLiteral("100,5"), QStringLiteral("0€")};
    EXPECT_FALSE(
        InvoiceAmounts::askDeposit(ask, QStringLiteral("Anzahlung"), QStringLiteral("Prozent"), QStringLiteral("50")))
        << "cancelled after two refusals: nothing to send";
    // Each new prompt is built from the first message and the latest reason alone. Were the
    // reasons appended to the message before, the third prompt would still show the percentage
    // refusal.
    EXPECT_EQ(asked,
              (QStringList{"Anzahlung|Prozent|50", "Anzahlung|Prozent\nBitte 1–100 Prozent angeben.|100,5",
                           "Anzahlung|Prozent\nUngültiger Betrag.|0€"}));
}

TEST(InvoiceFigures, LineTotalsAddUpWithTheKitsRounding)
{
    Components::Schemas::InvoiceItem item;
    // Quantities are in thousandths: 1500 times 1999 over 1000 is 2998.5 and becomes 2999, while
    // -2998.5 becomes -2998. Halves thus go up and not away from zero, so a negative line is not
    // the mirror of its positive one. 333 times 100 gives 33.3, shown as 0,33.
    const struct {
        qint64 quantity, price;
        const char *quantityText;
        const char *total;
    } rows[] = {{1500, 1999, "1,5 ×", "29,99\u00A0€"},
                {333, 100, "0,333 ×", "0,33\u00A0€"},
                {-1500, 1999, "-1,5 ×", "-29,98\u00A0€"},
                {2000, 12999, "2 ×", "259,98\u00A0€"}};
    for (const auto &row : rows) {
        item.quantityMilli = row.quantity;
        item.unitPriceCents = row.price;
        EXPECT_EQ(InvoiceFigures::quantityText(row.quantity), QString::fromUtf8(row.quantityText));
        EXPECT_EQ(InvoiceFigures::lineTotalText(item), QString::fromUtf8(row.total));
    }
}

TEST(InvoiceFigures, TotalsRowsPerPricing)
{
    using Row = InvoiceFigures::Row;
    using Style = Row::Style;
    // The expected rows use the formatter of the screen, so this test fixes which amount stands in
    // which row and leaves the look of a price to other tests.
    const auto price = [](qint64 cents) { return UI::Format::price(cents); };
    // The base for the documents that follow: one item of 100,00 at 19 percent, so 10000 net and
    // 1900 tax make 11900 gross. The later ones are copies that change only what their case needs.
    Document net = invoice("RE-1");
    net.taxRate = 19;
    net.pricingMode = Document::PricingModePayload::netto;
    net.items = {Components::Schemas::InvoiceItem()};
    net.items[0].quantityMilli = 1000;
    net.items[0].unitPriceCents = 10000;
    net.subtotalCents = net.netCents = 10000;
    net.taxCents = 1900;
    net.grossCents = 11900;
    EXPECT_EQ(InvoiceFigures::totalsRows(net),
              (QList<Row>{{"Zwischensumme (netto)", price(10000)},
                          {"zzgl. 19 % MwSt.", price(1900)},
                          {"Gesamt brutto", price(11900), Style::bold}}));
    EXPECT_EQ(InvoiceFigures::unitPriceHelp(net), QStringLiteral("Einzelpreis netto"));

    // A discount above the total: the net row shows the kit's taxable amount, never below 0.
    Document overDiscounted = net;
    overDiscounted.discountKind = Document::DiscountKindPayload::percent;
    overDiscounted.discountValue = 150;
    // 150 percent of 10000 is 15000, which would leave -5000. netCents still holds the 10000
    // copied from the base, yet the row "Gesamtbetrag netto" must show 0, so it is worked out from
    // the discount and not read from that field.
    overDiscounted.docDiscountCents = overDiscounted.discountCents = 15000;
    overDiscounted.taxCents = 0;
    overDiscounted.grossCents = 0;
    EXPECT_EQ(InvoiceFigures::totalsRows(overDiscounted),
              (QList<Row>{{"Zwischensumme (netto)", price(10000)},
                          {"Rabatt", QStringLiteral("\u2212 ") + price(15000)},
                          {"Gesamtbetrag netto", price(0)},
                          {"zzgl. 19 % MwSt.", price(0)},
                          {"Gesamt brutto", price(0), Style::bold}}));

    // With gross prices the total is the subtotal and the tax is taken out of it: 10000 over 1.19
    // is 8403 rounded, and 1597 remain as tax. Both follow the total as secondary rows because
    // they are contained in it and not added.
    Document gross = net;
    gross.pricingMode = Document::PricingModePayload::brutto;
    gross.subtotalCents = gross.grossCents = 10000;
    gross.netCents = 8403;
    gross.taxCents = 1597;
    EXPECT_EQ(InvoiceFigures::totalsRows(gross),
              (QList<Row>{{"Zwischensumme (brutto)", price(10000)},
                          {"Gesamt brutto", price(10000), Style::bold},
                          {"darin enthalten: Netto", price(8403), Style::secondary},
                          {"darin enthalten: 19 % MwSt.", price(1597), Style::secondary}}));

    // At a rate of 0 the words netto and brutto and the tax row disappear, although the pricing
    // mode is still netto. The note comes last, with the blanks around it trimmed.
    Document untaxed = net;
    untaxed.taxRate = 0;
    untaxed.taxCents = 0;
    untaxed.grossCents = 10000;
    untaxed.taxNote = QStringLiteral("  Reverse Charge  ");
    EXPECT_EQ(InvoiceFigures::totalsRows(untaxed),
              (QList<Row>{{"Zwischensumme", price(10000)},
                          {"Gesamt", price(10000), Style::bold},
                          {"Reverse Charge", {}, Style::note}}));
    // Without a note of its own the document still has to give a reason for the missing tax, so
    // the last row falls back to the sentence on § 19 UStG.
    untaxed.taxNote.reset();
    EXPECT_EQ(InvoiceFigures::totalsRows(untaxed).last().label,
              QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."));
    EXPECT_EQ(InvoiceFigures::unitPriceHelp(untaxed), QStringLiteral("Einzelpreis"));

    // What is payable gets a row only where it differs from the gross total, here 5000 against
    // 11900. A cancellation does not show it even then.
    Document deposited = net;
    deposited.payableCents = 5000;
    EXPECT_TRUE(InvoiceFigures::showsPayable(deposited));
    deposited.kind = Kind::storno;
    EXPECT_FALSE(InvoiceFigures::showsPayable(deposited));
    // Starts again from the base, since the kind was just set to storno and would hide the row by
    // itself; the equal amounts have to be the reason here.
    deposited = net;
    deposited.payableCents = deposited.grossCents;
    EXPECT_FALSE(InvoiceFigures::showsPayable(deposited));
}

TEST(InvoiceRules, BrowserAddressesStayOnTheServerOverHttp)
{
    const QUrl server(QStringLiteral("https://app.keldora.de/"));
    // The first character of the path is dropped and the rest is joined to the server's address,
    // so "/r/abc/pdf" does not produce a double slash after a base that already ends in one.
    EXPECT_EQ(InvoiceRules::pdfAddress(server, QStringLiteral("/r/abc/pdf")),
              QUrl(QStringLiteral("https://app.keldora.de/r/abc/pdf")));
    EXPECT_EQ(InvoiceRules::pdfAddress(server, QStringLiteral("xr/abc/pdf")),
              QUrl(QStringLiteral("https://app.keldora.de/r/abc/pdf")))
        << "the first character goes whatever it is";
    // A server that lives below a path keeps it: the public page goes under "/base", with the
    // slash added that this base does not end in. Port and plain http are kept too.
    EXPECT_EQ(
        InvoiceRules::publicPageAddress(QUrl(QStringLiteral("http://127.0.0.1:8080/base")), QStringLiteral("t0k")),
        QUrl(QStringLiteral("http://127.0.0.1:8080/base/r/t0k")));
    // What the server sends cannot leave the server's host or add a query.
    const std::optional<QUrl> crafted = InvoiceRules::pdfAddress(server, QStringLiteral("//evil.example/x?y=1#z"));
    // Has to stop the test when there is no address, as the next lines read through the optional.
    // With its first slash gone the text is no longer taken for a host, and its question mark and
    // hash stay part of the path.
    ASSERT_TRUE(crafted);
    EXPECT_EQ(crafted->host(), QStringLiteral("app.keldora.de"));
    EXPECT_FALSE(crafted->hasQuery());
    EXPECT_FALSE(crafted->hasFragment());
    // A base with the scheme file or javascript gives no address at all, so callers must be ready
    // for an empty result before they open anything.
    EXPECT_FALSE(InvoiceRules::publicPageAddress(QUrl(QStringLiteral("file:///etc/")), QStringLiteral("x")));
    EXPECT_FALSE(InvoiceRules::pdfAddress(QUrl(QStringLiteral("javascript:alert(1)")), QStringLiteral("/x")));
}

TEST(InvoicesView, OpenSumOnlyOnTheInvoicesTab)
{
    EXPECT_EQ(InvoicesView::openSubtitle(InvoicesView::Tab::bills, 123456), QStringLiteral("Offen: 1.234,56\u00A0€"));
    // An open sum of 0 leaves the subtitle empty instead of reading "Offen: 0,00". On the other
    // two tabs the sum is ignored even when it is above zero.
    EXPECT_EQ(InvoicesView::openSubtitle(InvoicesView::Tab::bills, 0), QString());
    EXPECT_EQ(InvoicesView::openSubtitle(InvoicesView::Tab::offers, 123456), QString());
    EXPECT_EQ(InvoicesView::openSubtitle(InvoicesView::Tab::services, 123456), QString());
}

TEST(InvoicesView, NoteOfTheDocumentsLeftOutCountsThemInGerman)
{
    // 1 needs the singular in both noun and verb, 2 and 12 take the plural, and 0 gives an empty
    // text so that no note appears when everything was read.
    const QList<std::pair<qsizetype, QString>> cases{{0, QString()},
                                                     {1, QStringLiteral("1 Beleg konnte nicht gelesen werden.")},
                                                     {2, QStringLiteral("2 Belege konnten nicht gelesen werden.")},
                                                     {12, QStringLiteral("12 Belege konnten nicht gelesen werden.")}};
    for (const auto &[count, note] : cases)
        EXPECT_EQ(InvoicesView::unreadableNote(count), note) << count;
}

// What a label shows: its markup rendered, entities read (a no-break space stays one).
QString shown(const QLabel *label)
{
    // A label in plain text format is returned as it is, so tags in it count as visible
    // characters. The rest is parsed as markup. toRawText() is needed because toPlainText() turns
    // a no-break space into an ordinary one, and prices would then no longer match.
    return label->textFormat() == Qt::PlainText ? label->text()
                                                : QTextDocumentFragment::fromHtml(label->text()).toRawText();
}

// The part of what the label shows that is set in bold.
QString boldPart(const QLabel *label)
{
    // The label's text is parsed into a document of its own, and its runs of equal format are
    // walked block by block. Bold runs are joined without a separator, so a label with two bold
    // places gives one string.
    QTextDocument document;
    document.setHtml(label->text());
    QString bold;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // Compares with "at least bold", so that heavier weights count as well.
            if (fragment.fragment().charFormat().fontWeight() >= QFont::Bold)
                bold += fragment.fragment().text();
        }
    }
    return bold;
}

// The plan cards as a user reads them: the next step with the server's label as text (its "<1>" no
// markup) and in bold, the next instalment, and each agreed move.
TEST(PlanCards, NextStepInstalmentAndAdjustmentTexts)
{
    KeldoraTest::ModelParts parts;
    // The overview card takes a model, so one is built here; the test only reads the labels and
    // the gauge of the cards and needs no server at this address.
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:1/api/v1"));
    const auto model =
        parts.model(nowhere, parts.authClient(nowhere, std::make_shared<KeldoraKit::MemoryTokenStore>()));
    Components::Schemas::PlanOverview overview;
    {
        // An overview with no steps and no next step counts as finished: the line for the next
        // step is not created at all, rather than left empty, and the closing line stands in its
        // place.
        const PlanOverviewCard through(*model, overview);
        EXPECT_EQ(through.findChild<QLabel *>(QStringLiteral("nextStep")), nullptr);
        const auto *done = through.findChild<QLabel *>(QStringLiteral("planDone"));
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(shown(done), u"Zahlungsplan abgeschlossen");
    }
    // Without a next step a plan is finished only when no step of it was cancelled.
    for (const auto status : {Components::Schemas::PlanStep::StatusPayload::storniert,
                              Components::Schemas::PlanStep::StatusPayload::bezahlt}) {
        // The first step is paid in both rounds, so the second alone decides. Just one of the two
        // labels may exist: planDone when every step is paid, planOpen when one was cancelled.
        Components::Schemas::PlanOverview ended;
        ended.steps = {Components::Schemas::PlanStep(), Components::Schemas::PlanStep()};
        ended.steps[0].status = Components::Schemas::PlanStep::StatusPayload::bezahlt;
        ended.steps[1].status = status;
        const bool cancelled = status == Components::Schemas::PlanStep::StatusPayload::storniert;
        SCOPED_TRACE(cancelled ? "the final step cancelled" : "every step paid");
        const PlanOverviewCard card(*model, ended);
        EXPECT_EQ(card.findChild<QLabel *>(QStringLiteral("planDone")) != nullptr, !cancelled);
        const auto *open = card.findChild<QLabel *>(QStringLiteral("planOpen"));
        ASSERT_EQ(open != nullptr, cancelled);
        if (open) {
            EXPECT_EQ(shown(open), u"Nicht abgeschlossen: ein stornierter Schritt ist neu zu berechnen.");
        }
    }
    // What is paid shows as a measure, never as a bordered bar that reads like an empty field.
    const struct {
        const char *name;
        qint64 paid;
        qreal shown;
    } paidCases[] = {{"nothing paid yet", 0, 0}, {"one of two paid", 1, 0.5}, {"all paid", 2, 1}};
    for (const auto &c : paidCases) {
        // The steps keep their default status and only paidCount changes, so the gauge must take
        // its share from the count: 1 of 2 steps gives 0.5.
        Components::Schemas::PlanOverview paying;
        paying.steps.resize(2);
        paying.paidCount = c.paid;
        const PlanOverviewCard card(*model, paying);
        EXPECT_EQ(card.findChild<QProgressBar *>(), nullptr) << c.name;
        const auto *gauge = card.findChild<UI::Gauge *>();
        ASSERT_NE(gauge, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(gauge->fraction(), c.shown) << c.name;
    }
    Components::Schemas::PlanStep next;
    // The angle brackets test the escaping: put into the markup unescaped, "<1>" could be read as
    // a tag or change the text around it, and the bold part would no longer match the label.
    next.label = QStringLiteral("Anzahlung <1>");
    next.amountCents = 100000;
    next.rule = QStringLiteral("bei Annahme");
    overview.next = next;
    // Builds a new card on each call, because the overview is changed between the calls. EXPECT_NE
    // stands here since ASSERT_NE cannot be used in a function that returns a value; the checks
    // for null after it keep a missing label from crashing the test.
    const auto nextStep = [&] {
        const PlanOverviewCard card(*model, overview);
        const auto *line = card.findChild<QLabel *>(QStringLiteral("nextStep"));
        EXPECT_NE(line, nullptr);
        EXPECT_EQ(line ? boldPart(line) : QString(), u"Anzahlung <1>");
        return line ? shown(line) : QString();
    };
    EXPECT_EQ(nextStep(),
              QStringLiteral("Nächster Schritt: Anzahlung <1> über %1 — bei Annahme").arg(UI::Format::price(100000)));
    // An issue date takes the place of the rule: "bei Annahme" is still set but no longer shown,
    // and 2025-03-01 is written as 01.03.2025.
    overview.next->issueDate = QStringLiteral("2025-03-01");
    EXPECT_EQ(nextStep(),
              QStringLiteral("Nächster Schritt: Anzahlung <1> über %1 — Rechnung am 01.03.2025")
                  .arg(UI::Format::price(100000)));

    KeldoraTest::TestContext context;
    Document bill = invoice("RE-1");
    Components::Schemas::InstallmentState state;
    // The next instalment shows what is left of it and not its full amount: 30000 less 10000
    // already paid is 20000. No due date is set, so a dash stands where the date would be.
    state.amountCents = 30000;
    state.paidCents = 10000;
    bill.nextInstallment = state;
    const QDateTime agreed(QDate(2025, 2, 5), QTime(12, 0));
    // Indexes count from 0 and the card from 1, so 2 is shown as "3. Rate" and 0 as "1. Rate". One
    // move has no note and the other a note full of tags, which covers both forms of the line.
    for (const auto &[index, note] :
         {std::pair<qint64, std::optional<QString>>(2, std::nullopt), {0, QStringLiteral("<i>Urlaub</i>")}}) {
        Components::Schemas::PlanAdjustment adjustment;
        adjustment.installmentIndex = index;
        adjustment.dueDate = QStringLiteral("2025-03-01");
        adjustment.createdAt = agreed;
        adjustment.note = note;
        bill.planAdjustments.append(adjustment);
    }
    // The list of instalments is empty and moving is off, yet the next instalment and the agreed
    // moves must appear, as both are read from the invoice itself.
    const InstallmentsCard card(context, bill, {}, false);
    const auto *nextInstallment = card.findChild<QLabel *>(QStringLiteral("nextInstallment"));
    ASSERT_NE(nextInstallment, nullptr);
    EXPECT_EQ(shown(nextInstallment), QStringLiteral("Nächste Rate: %1 fällig am —").arg(UI::Format::price(20000)));
    EXPECT_EQ(boldPart(nextInstallment), UI::Format::price(20000));
    QStringList texts;
    for (const QLabel *label : card.findChildren<QLabel *>())
        texts.append(shown(label));
    // The whole line has to match, so a move without a note must end after the date, with no
    // separator left over.
    EXPECT_TRUE(texts.contains(QStringLiteral("3. Rate → 01.03.2025 · vereinbart am ") + UI::Format::date(agreed)));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("1. Rate → 01.03.2025 · vereinbart am %1 · <i>Urlaub</i>").arg(UI::Format::date(agreed))))
        << "a note is shown as it was typed";
}

TEST(PlanCards, InstallmentsOfferTheirMoveOnlyWhereAllowed)
{
    using State = Components::Schemas::InstallmentState;
    KeldoraTest::TestContext context;
    Document bill = invoice("RE-1");
    QList<State> states;
    for (const auto status : {State::StatusPayload::bezahlt, State::StatusPayload::teilbezahlt,
                              State::StatusPayload::offen, State::StatusPayload::ueberfaellig}) {
        State state;
        // Read before the state is appended, so the four states get the indexes 0 to 3 in the
        // order of the list above.
        state.index = states.size();
        state.status = status;
        state.dueDate = QStringLiteral("2025-03-14");
        // Only the third instalment, the open one, is marked as moved, which is why its text is
        // expected exactly once further down.
        state.rescheduled = state.index == 2;
        states.append(state);
    }
    const InstallmentsCard allowed(context, bill, states, true);
    // Partly paid, open and overdue instalments can be moved, a paid one cannot: 3 buttons for 4
    // instalments.
    EXPECT_EQ(allowed.findChildren<QPushButton *>(QStringLiteral("reschedule")).size(), 3) << "not the paid one";
    EXPECT_EQ(allowed.findChild<QLabel *>(QStringLiteral("nextInstallment")), nullptr);
    // The same states with the last argument false: the rows are still shown, but without a button
    // on any of them, whatever their status.
    const InstallmentsCard locked(context, bill, states, false);
    EXPECT_TRUE(locked.findChildren<QPushButton *>(QStringLiteral("reschedule")).isEmpty());
    QStringList texts;
    for (const QLabel *label : locked.findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("1. Rate")));
    EXPECT_TRUE(texts.contains(QStringLiteral("überfällig")));
    // The moved instalment has no original date, so a dash is shown in its place instead of the
    // marker being left out.
    EXPECT_EQ(texts.count(QStringLiteral("verschoben (ursprünglich —)")), 1);
    // This invoice has no agreed moves, so their heading must be missing too; an instalment marked
    // as moved does not bring it up.
    EXPECT_FALSE(texts.contains(QStringLiteral("Vereinbarte Verschiebungen")));
}

} // namespace
