// The offer and invoice handlers of the stand-in, driven through the client's generated types: every
// reply has to fit the client's strict decoding, and the server computes totals, numbers and states.
#include "ContractFixture.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Runtime/Codable.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using Save = InvoicesSave::Input::Body::JsonPayload;
using Item = Save::ItemsPayloadPayload;
using Plan = Save::PaymentPlanPayload;

// Requests carry only the project id; the server has to find the contact behind it. The first test
// checks that by expecting this contact id on the saved offer, so both ids must fit the records
// the fixture's server starts with.
constexpr qint64 annasContact = 1;
constexpr qint64 annasProject = 1;

// Three lines, net prices, 19 % and 5 % off: 2.400,00 + 1,5 × 450,00 + 2 × 129,99 = 3.334,98;
// less 166,75 (rounded up from 166,749) gives 3.168,23 net; 601,96 VAT; 3.770,19 gross.
Save threeLines(Save::_TypePayload type)
{
    // Quantities are in thousandths and prices in cents, so the second line is 1500 × 45000 / 1000
    // = 67500. Designated initialisers must keep the declaration order of the generated struct.
    // The fields left out here, such as id, dueDate, paymentPlan and installments, stay unset;
    // without an id each save creates a new document. The second field of an item is given once as
    // an empty string, once as text and once as nullopt, so that all three forms pass through the
    // server.
    return {.projectId = annasProject,
            ._type = type,
            .taxRate = 19,
            .pricingMode = Save::PricingModePayload::netto,
            .discountKind = Save::DiscountKindPayload::percent,
            .discountValue = 5,
            .serviceDate = QStringLiteral("2025-08-16"),
            .intro = QStringLiteral("Vielen Dank für Ihre Anfrage."),
            .notes = QStringLiteral("Zahlbar innerhalb von 14 Tagen."),
            .items = {{QStringLiteral("Hochzeitsreportage Ganztag"), QString(), 1000, 240000},
                      {QStringLiteral("Zweite Fotografin"), QStringLiteral("Stunden"), 1500, 45000},
                      {QStringLiteral("Fotobuch 30 × 30 cm"), std::nullopt, 2000, 12999}}};
}

// Both helpers read the reply through ok(), so they suit only calls that are expected to succeed.
// Tests of a refusal call the client directly and read badRequest() or notFound().
class InvoicesContract : public ContractFixture {
protected:
    static Detail get(Client &client, qint64 id)
    {
        return run(client.invoicesGet(InvoicesGet::Input::Body{{.id = id}})).ok().body.json().result;
    }
    static qint64 save(Client &client, const Save &body)
    {
        return run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
    }
};

TEST_F(InvoicesContract, TotalsAreComputedInCentsWithHalvesRoundedUp)
{
    Client client = clientFor(studioAdmin);
    // Saving is used here only for the id. The document is then fetched again, so the figures
    // checked are those the server reports for the stored offer, none of which the request
    // contained.
    const Detail offer = get(client, save(client, threeLines(Save::_TypePayload::angebot)));
    EXPECT_EQ(offer.subtotalCents, 333498);
    EXPECT_EQ(offer.docDiscountCents, 16675);
    EXPECT_EQ(offer.netCents, 333498);
    // The tax is taken on the discounted sum: 333498 − 16675 = 316823, and 19 % of that is
    // 60196.37, rounded to 60196. The gross is 316823 + 60196 = 377019.
    EXPECT_EQ(offer.taxCents, 60196);
    EXPECT_EQ(offer.grossCents, 377019);
    EXPECT_EQ(offer.payableCents, 377019);
    ASSERT_EQ(offer.items.size(), 3);
    EXPECT_EQ(offer.items[1].quantityMilli, 1500);
    ASSERT_TRUE(offer.contact);
    EXPECT_EQ(offer.contact->id, annasContact);
    // An offer has its number as soon as it is saved, whereas an invoice draft has none until it
    // is finalised. Only the prefix with the current year is compared, not the running part.
    EXPECT_TRUE(offer.number.startsWith(QStringLiteral("AN-%1-").arg(QDate::currentDate().year())));
    // The contact's page lists it in its short form.
    const auto contact = run(client.contactsGet(ContactsGet::Input::Body{{.id = annasContact}}));
    const auto &listed = contact.ok().body.json().result.invoices;
    EXPECT_TRUE(std::any_of(listed.cbegin(), listed.cend(), [&](const auto &entry) {
        return entry.id == offer.id && entry.grossCents == 377019 && entry.number == offer.number;
    }));

    // The same lines as gross prices: the net is taken out of them.
    Save gross = threeLines(Save::_TypePayload::angebot);
    // With the discount kind set to none, the discountValue of 5 still in the body must have no
    // effect. The gross is then the plain sum of the lines, 333498; divided by 1.19 it gives
    // 280250.42, so 280250 net, and the tax is the remainder, 53248.
    gross.pricingMode = Save::PricingModePayload::brutto;
    gross.discountKind = Save::DiscountKindPayload::none;
    const Detail inclusive = get(client, save(client, gross));
    EXPECT_EQ(inclusive.grossCents, 333498);
    EXPECT_EQ(inclusive.netCents, 280250);
    EXPECT_EQ(inclusive.taxCents, 53248);
}

TEST_F(InvoicesContract, AnInvoiceIsNumberedWhenFinalisedAndThenFixed)
{
    Client client = clientFor(studioAdmin);
    // Both drafts exist before either is finalised, so the numbers have to follow the order of
    // finalising. Nothing else may be finalised between the two calls below, or the last four
    // digits would no longer differ by exactly one.
    const qint64 first = save(client, threeLines(Save::_TypePayload::rechnung));
    const qint64 second = save(client, threeLines(Save::_TypePayload::rechnung));
    EXPECT_TRUE(get(client, first).number.isEmpty());
    const QString a =
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = first}})).ok().body.json().result.number;
    const QString b =
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = second}})).ok().body.json().result.number;
    EXPECT_EQ(b.right(4).toInt(), a.right(4).toInt() + 1) << a.toStdString() << " " << b.toStdString();

    // The id turns the save into a change of the existing invoice. The body is otherwise the one
    // accepted above for a draft, so the refusal can only come from the state of the invoice.
    Save edit = threeLines(Save::_TypePayload::rechnung);
    edit.id = first;
    EXPECT_EQ(run(client.invoicesSave(InvoicesSave::Input::Body{edit})).badRequest().body.json().error.code,
              u"validation");
    EXPECT_EQ(
        run(client.invoicesDelete(InvoicesDelete::Input::Body{{.id = first}})).badRequest().body.json().error.code,
        u"validation");

    const auto storno = run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = first}})).ok().body.json().result;
    // Both optionals must be present before stornoId is dereferenced; ASSERT leaves the test here,
    // where EXPECT would carry on.
    ASSERT_TRUE(storno.stornoId && storno.stornoNumber);
    const Detail cancellation = get(client, *storno.stornoId);
    EXPECT_EQ(cancellation.kind, Detail::KindPayload::storno);
    // The cancellation is a document of its own with the sign of the amount reversed. It refers to
    // the original by number, and the original stays readable with a changed status.
    EXPECT_EQ(cancellation.grossCents, -377019);
    EXPECT_EQ(cancellation.stornoOfNumber, a);
    EXPECT_EQ(get(client, first).status, Detail::StatusPayload::storniert);
}

// The customer's mail of a sent document speaks of it in its grammatical gender.
TEST_F(InvoicesContract, TheMailOfASentDocumentNamesItAsGermanDoes)
{
    Client client = clientFor(studioAdmin);
    // The phrases hold umlauts in plain char literals and are therefore decoded with fromUtf8
    // before use. %1 stands for the document's number; the phrase ends before the amount, which is
    // not compared.
    const struct {
        Save::_TypePayload type;
        const char *what;
        const char *names;
        const char *points;
    } cases[] = {{Save::_TypePayload::angebot, "Angebot", "anbei erhalten Sie unser Angebot %1 über ",
                  "Sie können es hier ansehen und als PDF laden:"},
                 {Save::_TypePayload::rechnung, "Rechnung", "anbei erhalten Sie unsere Rechnung %1 über ",
                  "Sie können sie hier ansehen und als PDF laden:"}};
    for (const auto &row : cases) {
        const qint64 id = save(client, threeLines(row.type));
        // The number comes from the reply to the sending, because an invoice draft has none before
        // that.
        const QString number =
            run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})).ok().body.json().result.number;
        KeldoraServer::Database database(s_server->databasePath());
        auto mail = database.prepare("SELECT body FROM messages WHERE subject = ?");
        // Parameters are counted from 1 and columns from 0. The number in the subject singles out
        // the mail of this document among those in the table.
        mail.bind(1, QStringLiteral("%1 %2").arg(QString::fromUtf8(row.what), number));
        ASSERT_TRUE(mail.step()) << row.what;
        const QString body = mail.text(0);
        EXPECT_TRUE(body.contains(QString::fromUtf8(row.names).arg(number))) << body.toStdString();
        EXPECT_TRUE(body.contains(QString::fromUtf8(row.points))) << body.toStdString();
    }
}

TEST_F(InvoicesContract, EveryOperationOfTheOfferLifeAnswers)
{
    Client client = clientFor(studioAdmin);
    Save body = threeLines(Save::_TypePayload::angebot);
    // What the value of a step means depends on its kind: 30 is a percentage here, while the next
    // test passes a fixed amount. The step is due on acceptance, and the rest is issued by hand.
    body.paymentPlan =
        Plan{.steps = {{QStringLiteral("Anzahlung"),
                        Plan::StepsPayloadPayload::KindPayload::percent,
                        30,
                        {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
             .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
             .termDays = 14};
    const qint64 offer = save(client, body);
    const auto overview = run(client.invoicesOverview(InvoicesOverview::Input::Body{})).ok().body.json().result;
    EXPECT_TRUE(
        std::any_of(overview.offers.cbegin(), overview.offers.cend(), [&](const Detail &o) { return o.id == offer; }));
    EXPECT_FALSE(overview.contacts.isEmpty());
    EXPECT_FALSE(overview.packages.isEmpty());
    EXPECT_EQ(overview.packages.size(), overview.services.size());

    const auto sent = run(client.invoicesSend(InvoicesSend::Input::Body{{.id = offer}})).ok().body.json().result;
    EXPECT_EQ(sent.status, u"gesendet");

    // Accepting sets the plan in motion: the deposit invoice is created for the step due on
    // acceptance, and the reply names the document for the rest.
    const auto accepted = run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offer}}))
                              .ok()
                              .body.json()
                              .result;
    ASSERT_TRUE(accepted.restId);
    const Detail plan = get(client, offer);
    EXPECT_EQ(plan.status, Detail::StatusPayload::angenommen);
    ASSERT_TRUE(plan.plan);
    // The request had one step and a rest; the stored plan lists the rest as the last step.
    ASSERT_EQ(plan.plan->steps.size(), 2);
    EXPECT_EQ(plan.plan->steps[0].amountCents, 113106); // 30 % of 3.770,19, rounded
    // The rest is what remains after the deposit, 263913, so the two parts add up to the gross to
    // the cent.
    EXPECT_EQ(plan.plan->steps[1].amountCents, 377019 - 113106);
    ASSERT_TRUE(plan.plan->steps[0].invoiceId);
    const Detail deposit = get(client, *plan.plan->steps[0].invoiceId);
    EXPECT_EQ(deposit.kind, Detail::KindPayload::anzahlung);
    EXPECT_EQ(deposit.grossCents, 113106);
    const Detail rest = get(client, *accepted.restId);
    EXPECT_EQ(rest.kind, Detail::KindPayload::schluss);
    // The final invoice states the whole amount and lowers only what is still payable by the
    // deposit.
    EXPECT_EQ(rest.grossCents, 377019);
    EXPECT_EQ(rest.payableCents, 377019 - 113106);

    // The plan has billed the offer: it is not converted into a further invoice over the whole amount.
    const auto twice = run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offer}}));
    EXPECT_EQ(twice.badRequest().body.json().error.code, u"validation");
    EXPECT_FALSE(get(client, offer).convertedToId);
    // The overview is fetched anew after the refused conversion, so the count also shows that the
    // refusal left no third document behind.
    const auto bills = run(client.invoicesOverview(InvoicesOverview::Input::Body{})).ok().body.json().result.bills;
    EXPECT_EQ(std::count_if(bills.cbegin(), bills.cend(), [&](const Detail &d) { return d.sourceOfferId == offer; }), 2)
        << "the deposit and the final invoice";

    // An offer without a plan becomes one invoice over its amount, once.
    const qint64 plain = save(client, threeLines(Save::_TypePayload::angebot));
    const qint64 converted =
        run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = plain}}))
            .ok()
            .body.json()
            .result.id;
    EXPECT_EQ(get(client, converted).grossCents, 377019);
    EXPECT_EQ(get(client, plain).convertedToId, converted);
    EXPECT_EQ(run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = plain}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");

    // A draft can be deleted, unlike the finalised invoice in the test above, and is afterwards
    // reported as not found.
    const qint64 draft = save(client, threeLines(Save::_TypePayload::angebot));
    run(client.invoicesDelete(InvoicesDelete::Input::Body{{.id = draft}})).ok();
    EXPECT_EQ(run(client.invoicesGet(InvoicesGet::Input::Body{{.id = draft}})).notFound().body.json().error.code,
              u"not_found");
}

TEST_F(InvoicesContract, APlanIsRemovedOnlyByAnExplicitNull)
{
    Client client = clientFor(studioAdmin);
    Save body = threeLines(Save::_TypePayload::angebot);
    body.paymentPlan =
        Plan{.steps = {{QStringLiteral("Anzahlung"),
                        Plan::StepsPayloadPayload::KindPayload::amount,
                        50000,
                        {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
             .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
             .termDays = 7};
    // Keeping the id in the body makes the next save an update of the same offer.
    body.id = save(client, body);
    // An empty optional means that the field is not sent, and the server then leaves the stored
    // plan as it is.
    body.paymentPlan.reset();
    save(client, body);
    EXPECT_TRUE(get(client, *body.id).paymentPlan);

    // The typed body cannot tell "absent" from "null", so the request is encoded as usual, given
    // the null by hand and posted over plain HTTP with a token of its own.
    RawClient raw(*s_server);
    httplib::Client http(s_server->server().host().toStdString(), s_server->server().port());
    http.set_bearer_token_auth(text(raw.signIn(studioAdmin, *s_server), "accessToken"));
    QJsonObject request = QJsonDocument::fromJson(encodeJson(body)).object();
    request.insert(QStringLiteral("paymentPlan"), QJsonValue::Null);
    const auto reply =
        http.Post("/api/v1/rpc/invoices.save", QJsonDocument(request).toJson().toStdString(), "application/json");
    // The result is empty when no response arrived, so it is tested before the status or the body
    // is read.
    ASSERT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "");
    EXPECT_FALSE(get(client, *body.id).paymentPlan);
}

TEST_F(InvoicesContract, RefusedInputGetsAGermanMessage)
{
    Client client = clientFor(studioAdmin);
    // Each body departs from the valid one in a single point, so each refusal has one cause.
    Save noLines = threeLines(Save::_TypePayload::rechnung);
    noLines.items.clear();
    Save zeroTaxWithoutNote = threeLines(Save::_TypePayload::rechnung);
    zeroTaxWithoutNote.taxRate = 0;
    Save badDate = threeLines(Save::_TypePayload::rechnung);
    // The text has the form of a date, but February has no 30th day.
    badDate.dueDate = QStringLiteral("2026-02-30");
    Save oneInstallment = threeLines(Save::_TypePayload::rechnung);
    // The single instalment covers the full gross of 377019, so a wrong sum cannot be the reason
    // for the refusal.
    oneInstallment.installments = QList<Save::InstallmentsPayloadPayload>{{377019, QStringLiteral("2031-01-15")}};
    for (const Save &body : {noLines, zeroTaxWithoutNote, badDate, oneInstallment}) {
        const auto refusal = run(client.invoicesSave(InvoicesSave::Input::Body{body})).badRequest().body.json().error;
        EXPECT_EQ(refusal.code, u"validation");
        EXPECT_FALSE(refusal.message.isEmpty());
    }
}

} // namespace
