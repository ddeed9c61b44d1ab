// An invoice is numbered only when it names the studio with its name, address and tax number or VAT id,
// its recipient with a full postal address (but for an invoice of at most 250 €) and, billing a service
// rendered, the day of that service; a deposit needs no day, a cancellation is never refused. Each kind
// of invoice on the stand-in, over HTTP, with the studio's and the customer's particulars whole, missing
// or in part; a refusal leaves every table as it was.
#include "ContractFixture.h"
#include "GrossDocument.h"
#include "Support/FixedClock.h"
#include "Support/PdfReader.h"

#include "Handlers/CalendarRows.h"
#include "Handlers/InvoiceParticulars.h"
#include "Handlers/PaymentPlanSchedule.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Branding.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Notifications.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"

#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using Save = InvoicesSave::Input::Body::JsonPayload;
using Plan = Save::PaymentPlanPayload;
using PlanIssue = Plan::StepsPayloadPayload::IssuePayload;

constexpr qint64 annasProject = 1; // Anna & Tobias's wedding on 16 August 2025
const QString fullAddress = QStringLiteral("Karl-Liebknecht-Straße 12\n04107 Leipzig");
const QString serviceDay = QStringLiteral("2026-05-23");

const QString noRecipient = QStringLiteral("Für die Rechnung fehlt der Kunde – bitte einen Kontakt wählen.");
const QString noAddress =
    QStringLiteral("Für die Rechnung fehlt die Anschrift des Kunden – bitte beim Kontakt eintragen.");
const QString noStreet = QStringLiteral("In der Anschrift des Kunden fehlt die Straße – bitte beim Kontakt ergänzen.");
const QString noPlace =
    QStringLiteral("In der Anschrift des Kunden fehlen Postleitzahl und Ort – bitte beim Kontakt ergänzen.");
const QString noServiceDate = QStringLiteral(
    "Für die Rechnung fehlt das Leistungsdatum – bitte unter „Bearbeiten …“ im Abschnitt „Konditionen“ eintragen.");
const QString oneLineAbroad = QStringLiteral(
    "In der Anschrift des Kunden ist der Ort nicht von der Straße zu trennen: eine ausländische Postleitzahl steht "
    "mit ihrem Ort in einer eigenen Zeile – bitte beim Kontakt ergänzen.");

const QString studioAddress = QStringLiteral("Musterweg 7\n04229 Leipzig");
const QString noStudioAddress = QStringLiteral("Für die Rechnung fehlt die Anschrift des Studios – bitte in den "
                                               "Einstellungen unter „Branding“ → „Marke“ bei „Anschrift“ eintragen.");
const QString noStudioStreet = QStringLiteral("In der Anschrift des Studios fehlt die Straße – bitte in den "
                                              "Einstellungen unter „Branding“ → „Marke“ bei „Anschrift“ ergänzen.");
const QString noStudioPlace =
    QStringLiteral("In der Anschrift des Studios fehlen Postleitzahl und Ort – bitte in den Einstellungen unter "
                   "„Branding“ → „Marke“ bei „Anschrift“ ergänzen.");
const QString noTaxNumber =
    QStringLiteral("Für die Rechnung fehlen Steuernummer und USt-IdNr. des Studios – bitte eine davon in den "
                   "Einstellungen unter „Branding“ → „Zahlungsdaten“ eintragen.");

// The studio's particulars: its postal address (none: removed) and its tax number and VAT id.
struct Issuer {
    std::optional<QString> address = studioAddress;
    QString taxNumber = QStringLiteral("231/123/45678");
    QString vatId = QStringLiteral("DE123456789");
    QString letterhead = QStringLiteral("Briefkopf: Studio Lichtblick, Musterweg 7");
};

// The message of a refused numbering; empty where the document got its number.
template <class Output>
QString refusalMessage(const Output &output)
{
    return output.currentCase() == Output::Case::badRequest ? output.badRequest().body.json().error.message : QString();
}

enum class Issued { invoice, finalInvoice, deposit, planDeposit, cancellation, invoiceWithoutContact };

class InvoiceParticulars : public ContractFixture {
protected:
    static Detail get(Client &client, qint64 id)
    {
        return run(client.invoicesGet(InvoicesGet::Input::Body{{.id = id}})).ok().body.json().result;
    }

    static qint64 contactAt(Client &client, const QString &address)
    {
        return taken(
                   "contacts.create",
                   run(client.contactsCreate(ContactsCreate::Input::Body{{.name = QStringLiteral("Greta Vogel"),
                                                                          .email = QStringLiteral("greta@example.org"),
                                                                          .address = address}})))
            .body.json()
            .result.id;
    }

    // The customer's address as the row has it; none leaves the key out of the request.
    static void moveTo(Client &client, qint64 contactId, const std::optional<QString> &address)
    {
        taken("contacts.update",
              run(client.contactsUpdate(ContactsUpdate::Input::Body{{.name = QStringLiteral("Greta Vogel"),
                                                                     .email = QStringLiteral("greta@example.org"),
                                                                     .address = address,
                                                                     .id = contactId}})));
    }

    // One line of 1.000,00 € gross, or what is given, to the contact, without a project.
    static Save document(Save::_TypePayload type, std::optional<qint64> contactId, bool withServiceDate,
                         qint64 grossCents = 100000)
    {
        Save body = grossDocument(type, grossCents);
        body.projectId.reset();
        body.contactId = contactId;
        body.serviceDate = withServiceDate ? std::optional(serviceDay) : std::nullopt;
        return body;
    }

    static void issuerIs(Client &client, const Issuer &issuer)
    {
        BrandingSave::Input::Body::JsonPayload branding{.primaryColor = QStringLiteral("#B5838D"),
                                                        .headerTitle = QStringLiteral("Studio Lichtblick")};
        branding.additionalProperties.insert(QStringLiteral("address"),
                                             issuer.address ? JSONValue::string(*issuer.address) : JSONValue::null());
        branding.additionalProperties.insert(QStringLiteral("invoiceLetterhead"), JSONValue::string(issuer.letterhead));
        JSONObject payment;
        for (const char *member : {"bankName", "iban", "bic", "terms"})
            payment.insert(QLatin1String(member), JSONValue::string(QString()));
        payment.insert(QStringLiteral("taxNumber"), JSONValue::string(issuer.taxNumber));
        payment.insert(QStringLiteral("vatId"), JSONValue::string(issuer.vatId));
        payment.insert(QStringLiteral("showQr"), JSONValue::boolean(false));
        branding.additionalProperties.insert(QStringLiteral("payment"), JSONValue::object(payment));
        taken("branding.save", run(client.brandingSave(BrandingSave::Input::Body{branding})));
    }

    static qint64 saved(Client &client, const Save &body)
    {
        return taken("invoices.save", run(client.invoicesSave(InvoicesSave::Input::Body{body}))).body.json().result.id;
    }

    static void finalised(Client &client, qint64 id)
    {
        taken("invoices.finalize", run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})));
    }

    // The draft of `kind` for the contact, what it needs numbered first numbered while the contact's
    // address is whole; for a cancellation, the numbered invoice it cancels.
    static qint64 draftOf(Client &client, Issued kind, qint64 contactId, bool withServiceDate)
    {
        switch (kind) {
        case Issued::invoice: return saved(client, document(Save::_TypePayload::rechnung, contactId, withServiceDate));
        case Issued::invoiceWithoutContact:
            return saved(client, document(Save::_TypePayload::rechnung, std::nullopt, withServiceDate));
        case Issued::cancellation: {
            const qint64 bill = saved(client, document(Save::_TypePayload::rechnung, contactId, true));
            finalised(client, bill);
            return bill;
        }
        case Issued::deposit:
        case Issued::finalInvoice: {
            const qint64 offer = saved(client, document(Save::_TypePayload::angebot, contactId, withServiceDate));
            const qint64 deposit = taken("invoices.createDeposit",
                                         run(client.invoicesCreateDeposit(
                                             InvoicesCreateDeposit::Input::Body{{.offerId = offer, .percent = 30}})))
                                       .body.json()
                                       .result.id;
            if (kind == Issued::deposit)
                return deposit;
            finalised(client, deposit);
            return taken(
                       "invoices.convertToInvoice",
                       run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offer}})))
                .body.json()
                .result.id;
        }
        case Issued::planDeposit:
            return acceptedPlanDeposit(client, document(Save::_TypePayload::angebot, contactId, withServiceDate),
                                       {PlanIssue::_TypePayload::acceptance});
        }
        return 0;
    }
    // `offer` with a plan of a deposit of 30 % ("Anzahlung") issued by `issue` and the rest by hand,
    // accepted: the deposit's id.
    static qint64 acceptedPlanDeposit(Client &client, Save offer, const PlanIssue &issue)
    {
        offer.paymentPlan =
            Plan{.steps = {{QStringLiteral("Anzahlung"), Plan::StepsPayloadPayload::KindPayload::percent, 30, issue}},
                 .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
                 .termDays = 14};
        const qint64 offerId = saved(client, offer);
        taken("invoices.acceptManually",
              run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}})));
        const Detail accepted = get(client, offerId);
        if (!accepted.plan || accepted.plan->steps.isEmpty() || !accepted.plan->steps[0].invoiceId)
            throw std::runtime_error("the plan made no deposit");
        return *accepted.plan->steps[0].invoiceId;
    }
    // Numbers the draft of `kind` by finalising or sending it, or cancels its invoice: the refusal's
    // message (empty where it was numbered) and the document that was to get the number.
    static std::pair<QString, qint64> numbering(Client &client, Issued kind, qint64 id, bool bySending)
    {
        if (kind == Issued::cancellation) {
            const auto cancelled = run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}}));
            const QString refusal = refusalMessage(cancelled);
            return {refusal, refusal.isEmpty() ? cancelled.ok().body.json().result.stornoId.value_or(0) : id};
        }
        if (bySending)
            return {refusalMessage(run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}}))), id};
        return {refusalMessage(run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}}))), id};
    }
};

TEST_F(InvoiceParticulars, AnInvoiceIsNumberedOnlyWithTheRecipientsAddressAndWhereItAsksTheServiceDate)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        Issued kind;
        std::optional<QString> address; // none: left out of the contact's update
        bool serviceDate;
        bool bySending;
        QString refusal; // empty where it is numbered
    } cases[] = {
        {"an invoice with street, postal code and city and a service date", Issued::invoice, fullAddress, true, false,
         QString()},
        {"an invoice sent with address and service date", Issued::invoice, fullAddress, true, true, QString()},
        {"an invoice whose address is one line with a comma", Issued::invoice,
         QStringLiteral("Hauptstraße 5, 04109 Leipzig"), true, false, QString()},
        {"an invoice whose address is one line without a comma", Issued::invoice,
         QStringLiteral("Hauptstraße 5 04109 Leipzig"), true, false, QString()},
        {"an invoice to Vienna, with a four-digit postal code after the country", Issued::invoice,
         QStringLiteral("Mariahilfer Straße 1\nA-1060 Wien\nÖsterreich"), true, false, QString()},
        {"an invoice whose contact's address was left out of the request", Issued::invoice, std::nullopt, true, false,
         noAddress},
        {"an invoice whose contact's address is blank, sent", Issued::invoice, QStringLiteral(" \n "), true, true,
         noAddress},
        {"an invoice whose address has a street only", Issued::invoice, QStringLiteral("Hauptstraße 5"), true, false,
         noPlace},
        {"an invoice whose address has postal code and city only", Issued::invoice, QStringLiteral("04109 Leipzig"),
         true, false, noStreet},
        {"an invoice whose address has a city without postal code", Issued::invoice,
         QStringLiteral("Hauptstraße 5\nLeipzig"), true, false, noPlace},
        {"an invoice whose postal code on the street's line has three digits", Issued::invoice,
         QStringLiteral("Hauptstraße 5 041 Leipzig"), true, false, noPlace},
        {"an invoice whose postal code on the street's line has six digits", Issued::invoice,
         QStringLiteral("Hauptstraße 5 041090 Leipzig"), true, false, noPlace},
        {"an invoice to London, whose postal code has letters", Issued::invoice,
         QStringLiteral("10 Downing Street\nLondon SW1A 2AA\nUnited Kingdom"), true, false, QString()},
        {"an invoice to London in one line", Issued::invoice, QStringLiteral("10 Downing Street London SW1A 2AA"), true,
         false, oneLineAbroad},
        {"an invoice to New York in one line", Issued::invoice, QStringLiteral("350 Fifth Avenue New York NY 10118"),
         true, false, oneLineAbroad},
        {"an invoice to Vienna in one line", Issued::invoice, QStringLiteral("Hauptstr. 1 A-1060 Wien"), true, false,
         QString()},
        {"an invoice whose address is Berlin's code after the country's letter", Issued::invoice,
         QStringLiteral("D-10115 Berlin"), true, false, noStreet},
        {"an invoice whose address is Vienna's code after the country's letter, sent", Issued::invoice,
         QStringLiteral("A-1060 Wien"), true, true, noStreet},
        {"an invoice whose address is Zurich's code after the country's letters", Issued::invoice,
         QStringLiteral("CH-8001 Zürich"), true, false, noStreet},
        {"an invoice whose address has a house number of four digits and a letter, no place", Issued::invoice,
         QStringLiteral("Hauptstraße 1234 a"), true, false, noPlace},
        {"a final invoice to London in one line", Issued::finalInvoice,
         QStringLiteral("10 Downing Street London SW1A 2AA"), true, false, oneLineAbroad},
        {"a deposit whose address is the country's letters and the code only", Issued::deposit,
         QStringLiteral("CH-8001 Zürich"), false, false, noStreet},
        {"an invoice without a service date", Issued::invoice, fullAddress, false, false, noServiceDate},
        {"an invoice without a service date, sent", Issued::invoice, fullAddress, false, true, noServiceDate},
        {"an invoice without address and service date names the address first", Issued::invoice, std::nullopt, false,
         false, noAddress},
        {"an invoice without a contact", Issued::invoiceWithoutContact, fullAddress, true, false, noRecipient},
        {"a final invoice with address and service date", Issued::finalInvoice, fullAddress, true, false, QString()},
        {"a final invoice without a service date", Issued::finalInvoice, fullAddress, false, false, noServiceDate},
        {"a final invoice without an address", Issued::finalInvoice, std::nullopt, true, false, noAddress},
        {"a final invoice whose address has a street only, sent", Issued::finalInvoice, QStringLiteral("Hauptstraße 5"),
         true, true, noPlace},
        {"a deposit without a service date", Issued::deposit, fullAddress, false, false, QString()},
        {"a deposit without a service date, sent", Issued::deposit, fullAddress, false, true, QString()},
        {"a deposit without an address", Issued::deposit, std::nullopt, false, false, noAddress},
        {"a deposit whose address has postal code and city only", Issued::deposit, QStringLiteral("04109 Leipzig"),
         true, false, noStreet},
        {"a plan's deposit without a service date", Issued::planDeposit, fullAddress, false, false, QString()},
        {"a plan's deposit without an address", Issued::planDeposit, std::nullopt, false, false, noAddress},
        {"a plan's deposit whose address has a street only, sent", Issued::planDeposit, QStringLiteral("Hauptstraße 5"),
         false, true, noPlace},
        {"a cancellation whose customer has no address any more", Issued::cancellation, std::nullopt, true, false,
         QString()},
        {"a cancellation whose customer's address lost its city", Issued::cancellation, QStringLiteral("Hauptstraße 5"),
         true, false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 contactId = contactAt(client, fullAddress);
        const qint64 id = draftOf(client, c.kind, contactId, c.serviceDate);
        moveTo(client, contactId, c.address);
        const DatabaseSnapshot before(*s_server);
        const auto [refusal, numbered] = numbering(client, c.kind, id, c.bySending);
        EXPECT_EQ(refusal, c.refusal);
        const Detail issued = get(client, numbered);
        EXPECT_EQ(issued.number.isEmpty(), !c.refusal.isEmpty());
        if (!c.refusal.isEmpty())
            before.expectUnchangedBy(c.name);
        if (c.kind == Issued::cancellation) {
            // It names whom and what its invoice named, whatever became of the contact since.
            const Detail original = get(client, id);
            EXPECT_EQ(issued.billingAddress, original.billingAddress);
            EXPECT_EQ(issued.billingAddress, fullAddress);
            EXPECT_EQ(issued.serviceDate, original.serviceDate);
        }
    }
}

// The studio names itself on every invoice it numbers: each kind of document, numbered by finalising or
// sending, against each gap in the studio's particulars; a cancellation repeats what its invoice named.
TEST_F(InvoiceParticulars, AnInvoiceIsNumberedOnlyWithTheStudiosAddressAndTaxNumberOrVatId)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        Issued kind;
        bool bySending;
    } kinds[] = {
        {"an invoice", Issued::invoice, false},           {"an invoice, sent", Issued::invoice, true},
        {"a final invoice", Issued::finalInvoice, false}, {"a deposit, sent", Issued::deposit, true},
        {"a plan's deposit", Issued::planDeposit, false}, {"a cancellation", Issued::cancellation, false},
    };
    const struct {
        const char *name;
        Issuer issuer;
        QString refusal; // empty where it is numbered
    } gaps[] = {
        {"all of the studio's particulars", {}, QString()},
        {"a tax number without a VAT id", {.vatId = QString()}, QString()},
        {"a VAT id without a tax number", {.taxNumber = QString()}, QString()},
        {"the studio's address removed", {.address = std::nullopt}, noStudioAddress},
        {"the studio's address blank", {.address = QStringLiteral(" \n ")}, noStudioAddress},
        {"the studio's address without postal code and place",
         {.address = QStringLiteral("Musterweg 7")},
         noStudioPlace},
        {"the studio's address with the country's letter and code only",
         {.address = QStringLiteral("D-04229 Leipzig")},
         noStudioStreet},
        {"neither tax number nor VAT id", {.taxNumber = QStringLiteral(" "), .vatId = QString()}, noTaxNumber},
    };
    for (const auto &kind : kinds) {
        for (const auto &gap : gaps) {
            SCOPED_TRACE(std::string(kind.name) + " with " + gap.name);
            issuerIs(client, Issuer{});
            const qint64 contactId = contactAt(client, fullAddress);
            const qint64 id = draftOf(client, kind.kind, contactId, true);
            issuerIs(client, gap.issuer);
            const QString expected = kind.kind == Issued::cancellation ? QString() : gap.refusal;
            const DatabaseSnapshot before(*s_server);
            const auto [refusal, numbered] = numbering(client, kind.kind, id, kind.bySending);
            EXPECT_EQ(refusal, expected);
            EXPECT_EQ(get(client, numbered).number.isEmpty(), !expected.isEmpty());
            if (!expected.isEmpty())
                before.expectUnchangedBy(gap.name);
        }
    }
}

// An invoice of at most 250 € gross (a small amount's invoice) names no recipient; the studio, and
// for a service rendered its day, it names all the same.
TEST_F(InvoiceParticulars, AnInvoiceOfAtMost250EurosNeedsNoRecipient)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        qint64 grossCents;
        std::optional<QString> address; // none: no contact at all
        Issuer issuer;
        bool serviceDate;
        QString refusal;
    } cases[] = {
        {"250,00 € without a contact", 25000, std::nullopt, {}, true, QString()},
        {"250,01 € without a contact", 25001, std::nullopt, {}, true, noRecipient},
        {"250,00 € to a contact without an address", 25000, QStringLiteral(" "), {}, true, QString()},
        {"250,01 € to a contact without an address", 25001, QStringLiteral(" "), {}, true, noAddress},
        {"250,00 € to a contact with a street only", 25000, QStringLiteral("Hauptstraße 5"), {}, true, QString()},
        {"250,01 € to a contact with a street only", 25001, QStringLiteral("Hauptstraße 5"), {}, true, noPlace},
        {"250,00 € from a studio without tax number and VAT id",
         25000,
         std::nullopt,
         {.taxNumber = QString(), .vatId = QString()},
         true,
         noTaxNumber},
        {"250,00 € from a studio without an address",
         25000,
         std::nullopt,
         {.address = std::nullopt},
         true,
         noStudioAddress},
        {"250,00 € without a service date", 25000, std::nullopt, {}, false, noServiceDate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        issuerIs(client, c.issuer);
        const std::optional<qint64> contactId = c.address ? std::optional(contactAt(client, *c.address)) : std::nullopt;
        const qint64 id = saved(client, document(Save::_TypePayload::rechnung, contactId, c.serviceDate, c.grossCents));
        ASSERT_EQ(get(client, id).grossCents, c.grossCents);
        const DatabaseSnapshot before(*s_server);
        EXPECT_EQ(refusalMessage(run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}}))), c.refusal);
        EXPECT_EQ(get(client, id).number.isEmpty(), !c.refusal.isEmpty());
        if (!c.refusal.isEmpty())
            before.expectUnchangedBy(c.name);
    }
}

// The invoice names the studio from its particulars: its name and postal address under the letterhead,
// which, given as text, is drawn as text.
TEST_F(InvoiceParticulars, ThePdfNamesTheStudiosNameAndAddressUnderItsLetterhead)
{
    Client client = clientFor(studioAdmin);
    issuerIs(client, Issuer{});
    const qint64 id = saved(client, document(Save::_TypePayload::rechnung, contactAt(client, fullAddress), true));
    finalised(client, id);
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto pdf = browser.Get(get(client, id).pdfPath.toStdString());
    ASSERT_TRUE(pdf && pdf->status == 200);
    const PdfReading reading = readPdf(QByteArray::fromStdString(pdf->body));
    ASSERT_TRUE(reading.failure.isEmpty()) << reading.failure.toStdString();
    const QString text = reading.text.simplified();
    EXPECT_THAT(text.toStdString(),
                testing::HasSubstr("Briefkopf: Studio Lichtblick, Musterweg 7 Studio Lichtblick "
                                   "Hochzeits- und Familienfotografie in Leipzig Musterweg 7 "
                                   "04229 Leipzig"));
}

// A plan whose studio lets it issue by itself leaves a deposit it may not number a draft, keeps
// nothing of the attempt and goes on with the others; sent by hand, the draft says why.
TEST_F(InvoiceParticulars, APlanDepositThatCannotBeNumberedWaitsAsADraftAndSaysWhyWhenSentByHand)
{
    Client client = clientFor(studioAdmin);
    taken("paymentPlans.saveSettings",
          run(client.paymentPlansSaveSettings(
              PaymentPlansSaveSettings::Input::Body{{.autoIssue = true, .remindCustomers = false}})));
    const qint64 withAddress = contactAt(client, fullAddress);
    const qint64 withoutAddress = contactAt(client, QStringLiteral("Hauptstraße 5"));
    const qint64 issuedDeposit = draftOf(client, Issued::planDeposit, withAddress, false);
    const qint64 waitingDeposit = draftOf(client, Issued::planDeposit, withoutAddress, false);
    EXPECT_FALSE(get(client, issuedDeposit).number.isEmpty()) << "the plan with an address issues its deposit";
    const Detail waiting = get(client, waitingDeposit);
    EXPECT_EQ(waiting.status, Detail::StatusPayload::entwurf);
    EXPECT_TRUE(waiting.number.isEmpty());
    EXPECT_FALSE(waiting.sentAt);
    EXPECT_EQ(refusalMessage(run(client.invoicesSend(InvoicesSend::Input::Body{{.id = waitingDeposit}}))), noPlace);
}

// A plan invoice that the server's clock cannot number on its day stays a draft, and the bell tells the
// studio which and why, once however often the clock tries again, and anew for another reason; a client
// that does not ask for such entries gets none. Once the customer's address is whole, the next run
// numbers it and tells nothing new.
TEST_F(InvoiceParticulars, APlanInvoiceTheClockCannotNumberIsToldOnceInTheBell)
{
    using Item = Components::Schemas::NotificationFeed::ItemsPayloadPayload;
    // The bell's entries that tell of `invoiceId`'s numbering, as a client reads them that asks for
    // them or, with `asked` false, as an older client that does not.
    const auto numberingNotices = [](Client &client, qint64 invoiceId, bool asked = true) {
        NotificationsFeed::Input::Body body;
        if (asked)
            body.payload.numbering = true;
        const auto feed = run(client.notificationsFeed(body)).ok().body.json().result;
        QList<Item> notices;
        for (const Item &item : feed.items) {
            if (item.kind == Item::KindPayload::numbering && item.id == invoiceId)
                notices.append(item);
        }
        return notices;
    };
    Client client = clientFor(studioAdmin);
    taken("paymentPlans.saveSettings",
          run(client.paymentPlansSaveSettings(
              PaymentPlansSaveSettings::Input::Body{{.autoIssue = true, .remindCustomers = false}})));
    const qint64 contactId = contactAt(client, QString());
    const QDate day = KeldoraServer::studioToday().addDays(10);
    Save offer = document(Save::_TypePayload::angebot, contactId, true);
    offer.projectId = annasProject;
    const qint64 depositId = acceptedPlanDeposit(
        client, offer, {._type = PlanIssue::_TypePayload::date, .date = KeldoraServer::dayText(day)});
    EXPECT_TRUE(numberingNotices(client, depositId).isEmpty()) << "nothing is due before its day";

    const FixedClock onItsDay(QDateTime(day, QTime(12, 0), QTimeZone::utc()));
    Client onThatDay = clientWithToken(signedIn(studioAdmin)); // the first sign-in's token has run out
    s_server->restart();
    const Detail waiting = get(onThatDay, depositId);
    EXPECT_EQ(waiting.status, Detail::StatusPayload::entwurf);
    EXPECT_TRUE(waiting.number.isEmpty());
    ASSERT_TRUE(waiting.project);
    const auto told = numberingNotices(onThatDay, depositId);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].title,
              QStringLiteral("Die Rechnung aus dem Zahlungsplan „%1“ (Anzahlung) konnte nicht "
                             "nummeriert werden: %2")
                  .arg(waiting.project->title, noAddress));
    EXPECT_EQ(told[0].subtitle, noAddress);
    EXPECT_EQ(told[0].href, QStringLiteral("/rechnungen/%1").arg(depositId));
    EXPECT_FALSE(told[0].read);
    EXPECT_TRUE(numberingNotices(onThatDay, depositId, false).isEmpty()) << "an older client is told nothing of it";

    s_server->restart();
    const auto toldAgain = numberingNotices(onThatDay, depositId);
    ASSERT_EQ(toldAgain.size(), 1) << "the same draft for the same reason";
    EXPECT_EQ(toldAgain[0].key, told[0].key);

    moveTo(onThatDay, contactId, QStringLiteral("Hauptstraße 5"));
    s_server->restart();
    const auto anotherReason = numberingNotices(onThatDay, depositId);
    ASSERT_EQ(anotherReason.size(), 2) << "a new reason tells again";
    EXPECT_EQ(anotherReason[0].subtitle, noPlace);
    EXPECT_EQ(anotherReason[1].key, told[0].key);

    moveTo(onThatDay, contactId, fullAddress);
    s_server->restart();
    EXPECT_FALSE(get(onThatDay, depositId).number.isEmpty()) << "numbered on the next run";
    EXPECT_EQ(numberingNotices(onThatDay, depositId), anotherReason) << "no new notification";
}

// What bills the service of an offer (its conversion, its plan's final invoice) is dated by the offer's
// service date, else by the project's event; a deposit on it takes no event's day.
TEST_F(InvoiceParticulars, AnInvoiceMadeFromAnOfferIsDatedByTheProjectsEventWhereTheOfferNamesNoDay)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        bool offerDated;
        QDate serviceDay;
    } cases[] = {
        {"an offer without a service date, for Anna's wedding", false, QDate(2025, 8, 16)},
        {"an offer with a service date of its own", true, QDate(2026, 5, 23)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Save offer = document(Save::_TypePayload::angebot, std::nullopt, c.offerDated);
        offer.projectId = annasProject;
        const qint64 offerId = saved(client, offer);
        const qint64 deposit = taken("invoices.createDeposit",
                                     run(client.invoicesCreateDeposit(
                                         InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = 30}})))
                                   .body.json()
                                   .result.id;
        EXPECT_FALSE(get(client, deposit).serviceDate) << "a deposit bills a service still to come";
        finalised(client, deposit);
        const qint64 bill =
            taken("invoices.convertToInvoice",
                  run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}})))
                .body.json()
                .result.id;
        const Detail made = get(client, bill);
        ASSERT_TRUE(made.serviceDate);
        EXPECT_EQ(made.serviceDate->toUTC().date(), c.serviceDay);
        finalised(client, bill);
        EXPECT_FALSE(get(client, bill).number.isEmpty());
    }
}

TEST(AddressGaps, APostalAddressNeedsAStreetAndAPostalCodeWithItsPlace)
{
    using KeldoraServer::AddressGap;
    const struct {
        const char *name;
        const char *address;
        AddressGap gap;
    } cases[] = {
        {"street and place in two lines", "Hauptstraße 5\n04109 Leipzig", AddressGap::none},
        {"street and place in Windows lines", "Hauptstraße 5\r\n04109 Leipzig\r\n", AddressGap::none},
        {"a name line before them", "c/o Studio Süd\nHauptstraße 5\n04109 Leipzig", AddressGap::none},
        {"four digits", "Bahnhofstrasse 1, 8001 Zürich", AddressGap::none},
        {"a country prefix", "Hauptstraße 5, D-04109 Leipzig", AddressGap::none},
        {"one line without a comma, with a country prefix", "Hauptstr. 1 A-1060 Wien", AddressGap::none},
        {"empty", "", AddressGap::all},
        {"blanks and separators only", " \n , ; ", AddressGap::all},
        {"a street only", "Hauptstraße 5", AddressGap::place},
        {"a city without postal code", "Hauptstraße 5\nLeipzig", AddressGap::place},
        {"a code of three digits after the street", "Hauptstraße 5\n101 Reykjavík", AddressGap::none},
        {"a code of six digits after the street", "Connaught Place 1\n110001 New Delhi", AddressGap::none},
        {"a code with letters in the last line", "10 Downing Street\nLondon SW1A 2AA", AddressGap::none},
        {"a state and code after the city", "350 Fifth Avenue, New York, NY 10118", AddressGap::none},
        {"three digits on the street's line", "Hauptstraße 5 041 Leipzig", AddressGap::place},
        {"six digits on the street's line", "Hauptstraße 5 041090 Leipzig", AddressGap::place},
        {"a foreign code alone", "London SW1A 2AA", AddressGap::place},
        {"a postal code without its place", "Hauptstraße 5\n04109", AddressGap::place},
        {"postal code and place only", "04109 Leipzig", AddressGap::street},
        {"postal code and place twice", "04109 Leipzig\n04109 Leipzig", AddressGap::street},
        {"a country's letter and the code", "D-10115 Berlin", AddressGap::street},
        {"a country's letter and the code, with the country", "A-1060 Wien\nÖsterreich", AddressGap::street},
        {"a country's letters and the code", "CH-8001 Zürich", AddressGap::street},
        {"a house number of four digits and a letter", "Hauptstraße 1234 a", AddressGap::place},
        {"a house number of four digits and a letter, then the place", "Hauptstraße 1234 a\n04109 Leipzig",
         AddressGap::none},
        {"street and Vienna in one line", "Hauptstr. 1 A-1060 Wien", AddressGap::none},
        {"street and Zurich in one line", "Bahnhofstrasse 1 CH-8001 Zürich", AddressGap::none},
        {"London in one line", "10 Downing Street London SW1A 2AA", AddressGap::placeInStreetLine},
        {"New York in one line", "350 Fifth Avenue New York NY 10118", AddressGap::placeInStreetLine},
        {"a street with a house number and a letter alone", "Hauptstraße 12a", AddressGap::place},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeldoraServer::addressGap(QString::fromUtf8(c.address)), c.gap) << c.name;
}

} // namespace
