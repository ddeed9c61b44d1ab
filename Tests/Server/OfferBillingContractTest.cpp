// One offer of 1.000,00 € on the stand-in, walked through every road to its invoices: deposits by share
// and by amount, a payment plan, the conversion, cancellations, one cent beyond what is left and exactly
// the rest. After every step the offer's invoices bill no more than the offer together, and every
// numbered invoice still reads as it went out: its amounts, its PDF and the mail that carried it.
#include "ContractFixture.h"
#include "GrossDocument.h"
#include "Support/PdfReader.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices.h"

#include <QLocale>
#include <QMap>

#include <functional>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using Kind = Detail::KindPayload;
using Save = InvoicesSave::Input::Body::JsonPayload;
using Plan = Save::PaymentPlanPayload;

constexpr qint64 offerCents = 100000;

QString euros(qint64 cents)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toString(double(cents) / 100, 'f', 2) + QStringLiteral(" €");
}

// How a numbered invoice read when it went out.
struct SentInvoice {
    qint64 grossCents = 0;
    qint64 taxCents = 0;
    qint64 payableCents = 0;
    QString snapshot;
    QString pdf;
};

class OfferWalk;

struct Road {
    const char *name;
    bool planned; // the offer has the plan of thirtyPercentAtAcceptance()
    std::function<void(OfferWalk &)> walk;
};

void PrintTo(const Road &road, std::ostream *out)
{
    *out << road.name;
}

template <class T>
T run(QCoro::Task<T> task)
{
    return await(std::move(task));
}

class OfferBillingContract : public ContractFixture, public testing::WithParamInterface<Road> {
protected:
    // The offer of offerCents, outside a walk.
    static qint64 savedOffer(Client &client)
    {
        return taken("the offer",
                     run(client.invoicesSave(
                         InvoicesSave::Input::Body{grossDocument(Save::_TypePayload::angebot, offerCents)})))
            .body.json()
            .result.id;
    }
    static qint64 depositOf(Client &client, qint64 offerId, double percent)
    {
        return taken("the deposit",
                     run(client.invoicesCreateDeposit(
                         InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = percent}})))
            .body.json()
            .result.id;
    }
};

// The steps of one road on one offer, each checked as it is taken.
class OfferWalk {
public:
    OfferWalk(Client &client, const StandInServer &server, std::optional<Plan> plan)
        : m_client(client)
        , m_server(server)
    {
        Save offer = grossDocument(Save::_TypePayload::angebot, offerCents);
        offer.paymentPlan = std::move(plan);
        m_offerId = saved("the offer", offer);
        check("the offer");
    }

    qint64 offerId() const { return m_offerId; }
    Detail get(qint64 id)
    {
        return taken("reading " + std::to_string(id), run(m_client.invoicesGet(InvoicesGet::Input::Body{{.id = id}})))
            .body.json()
            .result;
    }

    qint64 depositOf(double percent)
    {
        return deposit("deposit of " + QString::number(percent).toStdString() + " %",
                       {.offerId = m_offerId, .percent = percent});
    }
    qint64 depositOfCents(qint64 cents)
    {
        return deposit("deposit of " + euros(cents).toStdString(), {.offerId = m_offerId, .grossCents = cents});
    }
    QString refuseDepositOfCents(qint64 cents)
    {
        return refuse("deposit of " + euros(cents).toStdString(), [&] {
            return run(m_client.invoicesCreateDeposit(
                InvoicesCreateDeposit::Input::Body{{.offerId = m_offerId, .grossCents = cents}}));
        });
    }
    qint64 convert()
    {
        const qint64 id =
            taken("conversion",
                  run(m_client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = m_offerId}})))
                .body.json()
                .result.id;
        check("conversion");
        return id;
    }
    std::optional<qint64> accept()
    {
        const auto restId =
            taken("acceptance",
                  run(m_client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = m_offerId}})))
                .body.json()
                .result.restId;
        check("acceptance");
        return restId;
    }
    QString refuseAccepting()
    {
        return refuse("acceptance", [&] {
            return run(m_client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = m_offerId}}));
        });
    }
    QString refuseConverting()
    {
        return refuse("conversion", [&] {
            return run(
                m_client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = m_offerId}}));
        });
    }
    void send(qint64 id)
    {
        const std::string step = "sending " + std::to_string(id);
        taken(step, run(m_client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})));
        check(step);
    }
    QString refuseDeletingTheOffer()
    {
        return refuse("deleting the offer",
                      [&] { return run(m_client.invoicesDelete(InvoicesDelete::Input::Body{{.id = m_offerId}})); });
    }
    QString refuseSending(qint64 id)
    {
        return refuse("sending " + std::to_string(id),
                      [&] { return run(m_client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})); });
    }
    void pay(qint64 id, qint64 cents)
    {
        const std::string step = "payment of " + euros(cents).toStdString() + " on " + std::to_string(id);
        taken(
            step,
            run(m_client.invoicesRecordPayment(InvoicesRecordPayment::Input::Body{{.id = id, .amountCents = cents}})));
        check(step);
    }
    void cancel(qint64 id)
    {
        const std::string step = "cancelling " + std::to_string(id);
        taken(step, run(m_client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}})));
        check(step);
    }
    QString refuseCancelling(qint64 id)
    {
        return refuse("cancelling " + std::to_string(id),
                      [&] { return run(m_client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}})); });
    }
    // The refusal to cancel a deposit that a numbered final invoice deducts.
    QString deductedBy(qint64 finalId, qint64 depositId)
    {
        return QStringLiteral("Die Anzahlungsrechnung %1 wird von der Schlussrechnung %2 abgezogen. Bitte zuerst die "
                              "Schlussrechnung %2 stornieren.")
            .arg(get(depositId).number, get(finalId).number);
    }
    // Saves a draft invoice of the offer, or the offer itself, at another gross amount.
    void saveAt(qint64 id, qint64 grossCents)
    {
        const std::string step = "saving " + std::to_string(id) + " at " + euros(grossCents).toStdString();
        saved(step, changed(id, grossCents));
        check(step);
    }
    QString refuseSavingAt(qint64 id, qint64 grossCents)
    {
        const Save body = changed(id, grossCents);
        return refuse("saving " + std::to_string(id) + " at " + euros(grossCents).toStdString(),
                      [&] { return run(m_client.invoicesSave(InvoicesSave::Input::Body{body})); });
    }

    // Saves a draft invoice of the offer, or the offer itself, as it is but at another tax rate.
    QString refuseSavingAtRate(qint64 id, qint64 rate)
    {
        Save body = changed(id, get(id).grossCents);
        body.taxRate = rate;
        return refuse("saving " + std::to_string(id) + " at " + std::to_string(rate) + " %",
                      [&] { return run(m_client.invoicesSave(InvoicesSave::Input::Body{body})); });
    }
    void saveAtRate(qint64 id, qint64 rate)
    {
        const std::string step = "saving " + std::to_string(id) + " at " + std::to_string(rate) + " %";
        Save body = changed(id, get(id).grossCents);
        body.taxRate = rate;
        saved(step, body);
        check(step);
    }
    // The refusal of a deposit or final invoice at another rate than its offer's.
    QString otherRate(const char *kind, qint64 rate, qint64 offerRate)
    {
        return QStringLiteral("Die %1 (Entwurf) hätte %2 % Umsatzsteuer, das Angebot %3 aber %4 %: Anzahlungen und "
                              "Schlussrechnung "
                              "tragen den Steuersatz ihres Angebots.")
            .arg(QString::fromUtf8(kind), QString::number(rate), get(m_offerId).number, QString::number(offerRate));
    }

    // The refusal of a step that would bill beyond the offer, as it names the offer.
    QString beyondTheOffer(qint64 billedCents)
    {
        return QStringLiteral("Die Rechnungen zu Angebot %1 kämen damit zusammen auf %2, mehr als das Angebot über %3.")
            .arg(get(m_offerId).number, euros(billedCents), euros(get(m_offerId).grossCents));
    }

    // What the offer's invoices bill together: each one's payable amount, cancellations and cancelled
    // invoices left out.
    qint64 billed()
    {
        qint64 sum = 0;
        for (const Detail &bill : bills()) {
            if (bill.kind != Kind::storno && bill.status != Detail::StatusPayload::storniert)
                sum += bill.payableCents;
        }
        return sum;
    }

private:
    qint64 saved(const std::string &step, const Save &body)
    {
        return taken(step, run(m_client.invoicesSave(InvoicesSave::Input::Body{body}))).body.json().result.id;
    }
    Save changed(qint64 id, qint64 grossCents)
    {
        const Detail stored = get(id);
        Save body = grossDocument(stored._type == Detail::_TypePayload::angebot ? Save::_TypePayload::angebot
                                                                                : Save::_TypePayload::rechnung,
                                  grossCents);
        body.id = id;
        return body;
    }
    qint64 deposit(const std::string &step, const InvoicesCreateDeposit::Input::Body::JsonPayload &body)
    {
        const qint64 id = taken(step, run(m_client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{body})))
                              .body.json()
                              .result.id;
        check(step);
        return id;
    }
    // The message of a refusal that wrote nothing; empty when the step was not refused.
    template <class Call>
    QString refuse(const std::string &step, Call call)
    {
        const DatabaseSnapshot before(m_server);
        const auto output = call();
        if (output.currentCase() != std::decay_t<decltype(output)>::Case::badRequest) {
            ADD_FAILURE() << step << " is not refused";
            return {};
        }
        before.expectUnchangedBy(step);
        check(step + " (refused)");
        return output.badRequest().body.json().error.message;
    }

    // The offer's invoices and their cancellations, read back from the database.
    QList<Detail> bills()
    {
        KeldoraServer::Database database(m_server.databasePath());
        auto rows = database.prepare("SELECT id FROM invoices WHERE source_offer_id = ?1 OR storno_of_id IN "
                                     "(SELECT id FROM invoices WHERE source_offer_id = ?1) ORDER BY id");
        rows.bind(1, m_offerId);
        QList<qint64> ids;
        while (rows.step())
            ids.append(rows.integer(0));
        QList<Detail> details;
        for (const qint64 id : ids)
            details.append(get(id));
        return details;
    }
    // The mail that carried an invoice to the customer, read back from the outbox; empty when none did.
    QString mailOf(const Detail &bill)
    {
        KeldoraServer::Database database(m_server.databasePath());
        auto mail = database.prepare("SELECT body FROM outbox WHERE body LIKE ? ORDER BY id DESC LIMIT 1");
        mail.bind(1, QStringLiteral("%/r/") + bill.token + u'%');
        return mail.step() ? mail.text(0) : QString();
    }
    // The PDF's text, which no payment changes.
    QString pdfOf(const Detail &bill)
    {
        httplib::Client browser(m_server.server().host().toStdString(), m_server.server().port());
        const auto pdf = browser.Get(bill.pdfPath.toStdString());
        if (!pdf || pdf->status != 200)
            return QStringLiteral("no PDF");
        return readPdf(QByteArray::fromStdString(pdf->body)).text;
    }

    void check(const std::string &step)
    {
        const qint64 offer = std::max<qint64>(0, get(m_offerId).grossCents);
        EXPECT_LE(billed(), offer) << "after " << step << ", the invoices bill more than the offer";
        for (const Detail &bill : bills()) {
            if (bill.number.isEmpty() || bill.kind == Kind::storno)
                continue;
            const std::string where = "after " + step + ", " + bill.number.toStdString();
            EXPECT_GE(bill.payableCents, 0) << where;
            // The mail that carried it named the amount it still bills.
            if (const QString mail = mailOf(bill); !mail.isEmpty()) {
                EXPECT_TRUE(mail.contains(QStringLiteral("über ") + euros(bill.payableCents))) << where << "\n"
                                                                                               << mail.toStdString();
            }
            const SentInvoice now{bill.grossCents, bill.taxCents, bill.payableCents,
                                  QString::fromUtf8(bill.depositSnapshot.toJson()), pdfOf(bill)};
            const auto first = m_sent.constFind(bill.id);
            if (first == m_sent.cend()) {
                m_sent.insert(bill.id, now);
                continue;
            }
            EXPECT_EQ(now.grossCents, first->grossCents) << where;
            EXPECT_EQ(now.taxCents, first->taxCents) << where;
            EXPECT_EQ(now.payableCents, first->payableCents) << where;
            EXPECT_EQ(now.snapshot, first->snapshot) << where;
            EXPECT_EQ(now.pdf, first->pdf) << where;
        }
    }

    Client &m_client;
    const StandInServer &m_server;
    qint64 m_offerId = 0;
    QMap<qint64, SentInvoice> m_sent;
};

TEST_P(OfferBillingContract, TheOffersInvoicesBillItOnceAndKeepWhatTheySent)
{
    Client client = clientFor(studioAdmin);
    OfferWalk walk(client, *s_server, GetParam().planned ? std::optional(thirtyPercentAtAcceptance()) : std::nullopt);
    GetParam().walk(walk);
}

const Road roads[] = {
    {"conversionAfterAPaidHalfDeductsIt", false,
     [](OfferWalk &walk) {
         const qint64 half = walk.depositOf(50);
         walk.send(half);
         walk.pay(half, 50000);
         const qint64 rest = walk.convert();
         const Detail converted = walk.get(rest);
         EXPECT_EQ(converted.kind, Kind::schluss);
         EXPECT_EQ(converted.grossCents, offerCents);
         EXPECT_EQ(converted.payableCents, 50000);
         walk.send(rest);
         EXPECT_EQ(walk.billed(), offerCents);
         // The deposit that the sent final invoice deducts is not cancelled under it.
         EXPECT_EQ(walk.refuseCancelling(half), walk.deductedBy(rest, half));
         EXPECT_EQ(walk.get(rest).payableCents, 50000);
     }},
    {"conversionAfterDepositsOfTheWholeBillsNothingMore", false,
     [](OfferWalk &walk) {
         const qint64 first = walk.depositOfCents(30000);
         const qint64 second = walk.depositOfCents(70000);
         walk.send(first);
         walk.send(second);
         const qint64 rest = walk.convert();
         EXPECT_EQ(walk.get(rest).payableCents, 0);
         walk.send(rest);
         // Nothing is left to pay on it: it is paid as it goes out.
         EXPECT_EQ(walk.get(rest).status, Detail::StatusPayload::bezahlt);
         EXPECT_EQ(walk.billed(), offerCents);
         walk.refuseDepositOfCents(1);
     }},
    {"aDepositAfterTheOfferWasRaisedKeepsTheFinalDraftAboveZero", false,
     [](OfferWalk &walk) {
         const qint64 first = walk.depositOfCents(30000);
         walk.send(first);
         const qint64 rest = walk.convert();
         walk.saveAt(rest, 30000);
         EXPECT_EQ(walk.get(rest).payableCents, 0);
         walk.saveAt(walk.offerId(), offerCents + 30000);
         EXPECT_EQ(walk.refuseDepositOfCents(30000),
                   QStringLiteral("Die Anzahlungen (600,00 €) übersteigen den Betrag der Schlussrechnung (300,00 €)."));
         walk.saveAt(rest, 60000);
         walk.depositOfCents(30000);
         EXPECT_EQ(walk.get(rest).payableCents, 0);
     }},
    {"anOfferThatInvoicesWereMadeFromStays", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOfCents(40000);
         const qint64 rest = walk.convert();
         const QString stays =
             QStringLiteral("Aus diesem Angebot wurden bereits Rechnungen erstellt; es kann nicht gelöscht werden. "
                            "Entwürfe daraus lassen sich vorher löschen.");
         EXPECT_EQ(walk.refuseDeletingTheOffer(), stays);
         walk.send(deposit);
         EXPECT_EQ(walk.refuseDeletingTheOffer(), stays);
         // Its rule holds the final draft, which can neither deduct more than it bills nor bill beyond the offer.
         EXPECT_EQ(walk.refuseSavingAt(rest, 39999),
                   QStringLiteral("Die Anzahlungen (400,00 €) übersteigen den Betrag der Schlussrechnung (399,99 €)."));
         walk.refuseSavingAt(rest, offerCents + 1);
         walk.send(rest);
         EXPECT_EQ(walk.get(rest).payableCents, 60000);
     }},
    {"conversionWithoutDepositsBillsTheWhole", false,
     [](OfferWalk &walk) {
         const qint64 bill = walk.convert();
         EXPECT_EQ(walk.get(bill).kind, Kind::standard);
         walk.send(bill);
         EXPECT_EQ(walk.get(bill).payableCents, offerCents);
         walk.refuseDepositOfCents(1);
     }},
    {"aFinalInvoiceWaitsForItsDraftDeposit", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOfCents(40000);
         const qint64 rest = walk.convert();
         EXPECT_EQ(walk.refuseSending(rest),
                   QStringLiteral("Eine Anzahlungsrechnung zu diesem Angebot ist noch ein Entwurf; bitte sie "
                                  "zuerst festschreiben oder löschen, damit die Schlussrechnung sie abziehen kann."));
         walk.send(deposit);
         walk.send(rest);
         EXPECT_EQ(walk.get(rest).payableCents, 60000);
     }},
    {"aDepositDraftSavedBeyondTheOffer", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOf(10);
         EXPECT_EQ(walk.refuseSavingAt(deposit, 500000), walk.beyondTheOffer(500000));
         walk.refuseSavingAt(deposit, offerCents + 1);
         walk.saveAt(deposit, offerCents);
         walk.send(deposit);
         walk.refuseDepositOfCents(1);
     }},
    {"anOfferSavedBelowWhatItsDepositBills", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOfCents(90000);
         walk.send(deposit);
         EXPECT_EQ(
             walk.refuseSavingAt(walk.offerId(), 10000),
             QStringLiteral(
                 "Die Rechnungen zu Angebot %1 kämen damit zusammen auf 900,00 €, mehr als das Angebot über 100,00 €.")
                 .arg(walk.get(walk.offerId()).number));
         walk.refuseSavingAt(walk.offerId(), 89999);
         walk.saveAt(walk.offerId(), 90000);
         walk.refuseDepositOfCents(1);
     }},
    {"planAfterADepositOfNinetyPercent", true,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOf(90);
         walk.send(deposit);
         EXPECT_EQ(walk.refuseAccepting(),
                   QStringLiteral("Die Anzahlungen des Zahlungsplans (300,00 €) sind höher als der noch nicht "
                                  "berechnete Teil des Angebots (100,00 €)."));
         walk.cancel(deposit);
         const auto rest = walk.accept();
         ASSERT_TRUE(rest);
         EXPECT_EQ(walk.get(*rest).payableCents, 70000);
     }},
    {"planFinalDraftSavedBeyondTheOffer", true,
     [](OfferWalk &walk) {
         const auto rest = walk.accept();
         ASSERT_TRUE(rest);
         EXPECT_EQ(walk.refuseSavingAt(*rest, 450000), walk.beyondTheOffer(450000));
         EXPECT_EQ(walk.refuseSavingAt(*rest, 29999),
                   QStringLiteral("Die Anzahlungen (300,00 €) übersteigen den Betrag der Schlussrechnung (299,99 €)."));
         walk.saveAt(*rest, 30000);
         EXPECT_EQ(walk.get(*rest).payableCents, 0);
         walk.refuseSavingAt(*rest, offerCents + 1);
         walk.saveAt(*rest, offerCents);
         const Detail offer = walk.get(walk.offerId());
         ASSERT_TRUE(offer.plan && offer.plan->steps[0].invoiceId);
         walk.send(*offer.plan->steps[0].invoiceId);
         walk.send(*rest);
         EXPECT_EQ(walk.get(*rest).payableCents, 70000);
     }},
    {"planDepositCancelledOnlyAfterItsFinalInvoice", true,
     [](OfferWalk &walk) {
         const auto rest = walk.accept();
         ASSERT_TRUE(rest);
         const qint64 deposit = *walk.get(walk.offerId()).plan->steps[0].invoiceId;
         walk.refuseSending(*rest);
         walk.send(deposit);
         walk.pay(deposit, 30000);
         walk.send(*rest);
         walk.pay(*rest, 70000);
         EXPECT_EQ(walk.refuseCancelling(deposit), walk.deductedBy(*rest, deposit));
         EXPECT_EQ(walk.get(*rest).payableCents, 70000);
         EXPECT_EQ(walk.get(*rest).status, Detail::StatusPayload::bezahlt);
         // Once the final invoice is cancelled, its deposit may be too, and nothing of the offer is billed.
         walk.cancel(*rest);
         walk.cancel(deposit);
         EXPECT_EQ(walk.billed(), 0);
     }},
    {"noDepositOnceTheFinalInvoiceIsNumberedEvenAfterTheOfferWasRaised", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOfCents(30000);
         walk.send(deposit);
         const qint64 rest = walk.convert();
         walk.send(rest);
         walk.saveAt(walk.offerId(), offerCents + 50000);
         const auto numbered = [&](qint64 leftCents) {
             return QStringLiteral("Die Schlussrechnung %1 zu diesem Angebot ist bereits festgeschrieben; eine weitere "
                                   "Anzahlungsrechnung kann nur noch berechnen, was eine seitdem stornierte Anzahlung "
                                   "offen ließ (%2).")
                 .arg(walk.get(rest).number, euros(leftCents));
         };
         EXPECT_EQ(walk.refuseDepositOfCents(50000), numbered(0));
         EXPECT_EQ(walk.refuseDepositOfCents(1), numbered(0));
         // The deposit it deducts stays as long as it does; once the final invoice is cancelled, the raised
         // offer is billed anew.
         EXPECT_EQ(walk.refuseCancelling(deposit), walk.deductedBy(rest, deposit));
         walk.cancel(rest);
         walk.depositOfCents(50000);
     }},
    {"aFinalInvoiceCancelledFreesWhatItBilled", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOfCents(25000);
         walk.send(deposit);
         const qint64 rest = walk.convert();
         walk.send(rest);
         walk.cancel(rest);
         walk.refuseDepositOfCents(75001);
         walk.depositOfCents(75000);
     }},
    {"aCancelledFinalInvoiceIsIssuedAnew", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOfCents(25000);
         walk.send(deposit);
         const qint64 rest = walk.convert();
         walk.send(rest);
         EXPECT_EQ(walk.refuseConverting(), QStringLiteral("Aus diesem Angebot wurde bereits eine Rechnung erstellt."));
         EXPECT_EQ(walk.get(walk.offerId()).convertedToId, rest);
         walk.cancel(rest);
         // The offer names no conversion any more: the program offers to convert it again.
         EXPECT_FALSE(walk.get(walk.offerId()).convertedToId);
         const qint64 corrected = walk.convert();
         EXPECT_EQ(walk.get(corrected).kind, Kind::schluss);
         EXPECT_EQ(walk.get(corrected).payableCents, 75000) << "it deducts the deposit again";
         walk.send(corrected);
         EXPECT_EQ(walk.billed(), offerCents);
         walk.refuseConverting();
         walk.refuseDepositOfCents(1);
     }},
    {"aPlansCancelledFinalInvoiceIsIssuedAnew", true,
     [](OfferWalk &walk) {
         const auto rest = walk.accept();
         ASSERT_TRUE(rest);
         EXPECT_EQ(walk.refuseConverting(),
                   QStringLiteral("Der Zahlungsplan dieses Angebots hat seine Rechnungen bereits angelegt; es wird "
                                  "nicht noch einmal umgewandelt."));
         walk.send(*walk.get(walk.offerId()).plan->steps[0].invoiceId);
         walk.send(*rest);
         walk.cancel(*rest);
         // The plan's last step shows its final invoice cancelled: the program offers to convert the offer.
         const auto plan = walk.get(walk.offerId()).plan;
         ASSERT_TRUE(plan && !plan->steps.isEmpty());
         EXPECT_EQ(plan->steps.last().status, Components::Schemas::PlanStep::StatusPayload::storniert);
         const qint64 corrected = walk.convert();
         EXPECT_EQ(walk.get(corrected).payableCents, 70000);
         walk.send(corrected);
         EXPECT_EQ(walk.billed(), offerCents);
     }},
    {"aDepositAndItsFinalInvoiceKeepTheOffersRate", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOf(25);
         EXPECT_EQ(walk.refuseSavingAtRate(deposit, 7), walk.otherRate("Anzahlungsrechnung", 7, 19));
         EXPECT_EQ(walk.refuseSavingAtRate(deposit, 20), walk.otherRate("Anzahlungsrechnung", 20, 19));
         EXPECT_EQ(walk.refuseSavingAtRate(walk.offerId(), 7), walk.otherRate("Anzahlungsrechnung", 19, 7));
         walk.send(deposit);
         const qint64 rest = walk.convert();
         EXPECT_EQ(walk.refuseSavingAtRate(rest, 18), walk.otherRate("Schlussrechnung", 18, 19));
         walk.saveAt(rest, offerCents);
         walk.send(rest);
         EXPECT_EQ(walk.get(rest).payableCents, 75000);
     }},
    {"aCancelledDepositLeavesTheOfferFreeToChangeItsRate", false,
     [](OfferWalk &walk) {
         const qint64 deposit = walk.depositOf(25);
         walk.send(deposit);
         EXPECT_EQ(walk.refuseSavingAtRate(walk.offerId(), 7),
                   walk.otherRate("Anzahlungsrechnung", 19, 7).replace(u"(Entwurf)"_qs, walk.get(deposit).number));
         walk.cancel(deposit);
         walk.saveAtRate(walk.offerId(), 7);
         const qint64 again = walk.depositOf(25);
         EXPECT_EQ(walk.get(again).taxRate, 7);
         walk.send(again);
     }},
    {"aDraftOfferBelowZeroIsNeitherAcceptedNorConverted", false,
     [](OfferWalk &walk) {
         walk.saveAt(walk.offerId(), -1);
         const QString belowZero =
             QStringLiteral("Ein Angebot mit einem Gesamtbetrag unter 0 € (-0,01 €) kann weder angenommen noch in "
                            "eine Rechnung umgewandelt werden.");
         EXPECT_EQ(walk.refuseAccepting(), belowZero);
         EXPECT_EQ(walk.refuseConverting(), belowZero);
         walk.saveAt(walk.offerId(), 0);
         walk.convert();
     }},
};

// An offer without invoices made from it is deleted as before; once its draft deposit is gone, so
// can it be.
TEST_F(OfferBillingContract, AnOfferIsDeletedOnceNoInvoiceIsMadeFromIt)
{
    Client client = clientFor(studioAdmin);
    const qint64 offerId = savedOffer(client);
    const qint64 deposit = depositOf(client, offerId, 40);
    EXPECT_EQ(refusal(run(client.invoicesDelete(InvoicesDelete::Input::Body{{.id = offerId}}))), u"validation");
    taken("deleting the deposit", run(client.invoicesDelete(InvoicesDelete::Input::Body{{.id = deposit}})));
    taken("deleting the offer", run(client.invoicesDelete(InvoicesDelete::Input::Body{{.id = offerId}})));
    EXPECT_EQ(refusal(run(client.invoicesGet(InvoicesGet::Input::Body{{.id = offerId}}))), u"not_found");
}

// The invoices of an offer deleted before offers were kept (older data) are still saved, sent, paid
// and deducted: with no offer left, there is nothing to keep them within.
TEST_F(OfferBillingContract, TheInvoicesOfAnOfferThatIsGoneAreStillWritten)
{
    Client client = clientFor(studioAdmin);
    const qint64 offerId = savedOffer(client);
    const qint64 deposit = depositOf(client, offerId, 30);
    const qint64 rest =
        taken("the conversion",
              run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}})))
            .body.json()
            .result.id;
    KeldoraServer::Database database(s_server->databasePath());
    database.write([&] { database.prepare("DELETE FROM invoices WHERE id = ?").bind(1, offerId).run(); });

    Save depositDraft = grossDocument(Save::_TypePayload::rechnung, 20000);
    depositDraft.id = deposit;
    taken("saving the deposit", run(client.invoicesSave(InvoicesSave::Input::Body{depositDraft})));
    taken("sending the deposit", run(client.invoicesSend(InvoicesSend::Input::Body{{.id = deposit}})));
    taken("paying the deposit",
          run(client.invoicesRecordPayment(InvoicesRecordPayment::Input::Body{{.id = deposit, .amountCents = 20000}})));
    Save restDraft = grossDocument(Save::_TypePayload::rechnung, offerCents);
    restDraft.id = rest;
    taken("saving the final invoice", run(client.invoicesSave(InvoicesSave::Input::Body{restDraft})));
    taken("sending the final invoice", run(client.invoicesSend(InvoicesSend::Input::Body{{.id = rest}})));
    EXPECT_EQ(taken("reading the final invoice", run(client.invoicesGet(InvoicesGet::Input::Body{{.id = rest}})))
                  .body.json()
                  .result.payableCents,
              offerCents - 20000);
}

INSTANTIATE_TEST_SUITE_P(Roads, OfferBillingContract, testing::ValuesIn(roads),
                         [](const testing::TestParamInfo<Road> &info) { return std::string(info.param.name); });

} // namespace
