// A numbered offer or invoice reads as it was issued: after the studio changes its name, address, bank,
// tax number, VAT id, letterhead, footer or logo, and after an instalment is moved, every kind of
// document still names what it named when it got its number, through its public PDF; a draft names the
// studio as it is today.
#include "ContractFixture.h"
#include "GrossDocument.h"
#include "Support/PdfReader.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Branding.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"

#include <functional>

#include <QSet>

#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using Save = InvoicesSave::Input::Body::JsonPayload;
using Plan = Save::PaymentPlanPayload;
using Branding = BrandingSave::Input::Body::JsonPayload;

// Images of their own size in pixels, so that the PDF's images tell which one it holds.
const QString logo30x20 =
    QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAB4AAAAUCAIAAAAVyRqTAAAAH0lEQVR42mM4"
                   "wcBAI8QwavSo0aNGjxo9avSo0UPRaACAGNTQpbL55QAAAABJRU5ErkJggg==");
const QString letterhead40x10 =
    QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAACgAAAAKCAIAAABJ+IsHAAAAGUlEQVR4"
                   "2mNgOMEwMGjU4lGLRy0etZhcBAC2eDiQPH96EwAAAABJRU5ErkJggg==");
const QString logo50x30 =
    QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAADIAAAAeCAIAAADhM9qrAAAALUlEQVR42u3OAQkAAAjA"
                   "sPdPZixrCA4WYNWcpKWlpaWlpaWlpaWlpaWlpfW2tTYUlB0AaWvUAAAAAElFTkSuQmCC");
const QString letterhead60x20 =
    QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAADwAAAAUCAIAAABeYcl+AAAAK0lEQVR42u3OMQkAAAwD"
                   "sPpXVllT0WMQiICkzTuRlpaWlpaWlpaWlpaWXjiWxVNqW/O8/AAAAABJRU5ErkJggg==");

// One field of the studio as a document names it, before and after the studio changed it.
struct IssuerField {
    const char *name;
    const char *key; // the branding's member, or the payment record's under "payment."
    const char *before;
    const char *after;
};

const IssuerField issuerFields[] = {
    {"the studio's name", "headerTitle", "Atelier Vorher", "Atelier Nachher"},
    {"the studio's address", "address", "Vorhergasse 1, 04109 Leipzig", "Nachherweg 9, 04229 Leipzig"},
    {"the footer", "footerText", "Fußzeile von damals", "Fußzeile von heute"},
    {"the bank", "payment.bankName", "Sparkasse Vorher", "Volksbank Nachher"},
    {"the IBAN", "payment.iban", "DE02120300000000202051", "DE75512108001245126199"},
    {"the BIC", "payment.bic", "BYLADEM1001", "SOLADEST600"},
    {"the tax number", "payment.taxNumber", "231/100/00001", "231/200/00002"},
    {"the VAT id", "payment.vatId", "DE111111111", "DE222222222"},
};

// The branding with every field of the studio as `then` gives it, and the images given.
Branding brandingOf(const char *IssuerField::*then, const QString &logo, const QString &letterhead)
{
    Branding branding{.primaryColor = QStringLiteral("#6d597a"), .headerTitle = QString()};
    JSONObject payment{{QStringLiteral("terms"), JSONValue::string(QStringLiteral("14 Tage netto"))},
                       {QStringLiteral("showQr"), JSONValue::boolean(false)}};
    for (const IssuerField &field : issuerFields) {
        const QString key = QString::fromUtf8(field.key);
        const QString value = QString::fromUtf8(field.*then);
        if (key == u"headerTitle")
            branding.headerTitle = value;
        else if (key.startsWith(u"payment."))
            payment.insert(key.mid(8), JSONValue::string(value));
        else
            branding.additionalProperties.insert(key, JSONValue::string(value));
    }
    branding.additionalProperties.insert(QStringLiteral("payment"), JSONValue::object(payment));
    branding.additionalProperties.insert(QStringLiteral("logo"), JSONValue::string(logo));
    branding.additionalProperties.insert(QStringLiteral("invoiceLetterhead"), JSONValue::string(letterhead));
    return branding;
}

const QString codedIban = QStringLiteral("DE02120300000000202051");

// The branding of before with the payment code shown or not, and the IBAN given (empty for none).
Branding withPaymentCode(bool shown, const QString &iban)
{
    Branding branding = brandingOf(&IssuerField::before, logo30x20, letterhead40x10);
    const JSONValue kept = branding.additionalProperties.value(QStringLiteral("payment"));
    JSONObject payment = *kept.asObject();
    payment.insert(QStringLiteral("showQr"), JSONValue::boolean(shown));
    payment.insert(QStringLiteral("iban"), JSONValue::string(iban));
    branding.additionalProperties.insert(QStringLiteral("payment"), JSONValue::object(payment));
    return branding;
}

// The payment codes among a PDF's images: the square ones (letterhead and logo are not).
QStringList paymentCodes(const PdfReading &pdf)
{
    QStringList codes;
    for (const QString &image : pdf.images) {
        const QStringList sides = image.split(u'x');
        if (sides.size() == 2 && sides[0] == sides[1])
            codes.append(image);
    }
    return codes;
}

class IssuedDocumentsContract : public ContractFixture {
public:
    Client m_client = clientFor(studioAdmin);

    Detail get(qint64 id)
    {
        return taken("reading " + std::to_string(id), run(m_client.invoicesGet(InvoicesGet::Input::Body{{.id = id}})))
            .body.json()
            .result;
    }
    qint64 saved(const Save &body)
    {
        return taken("saving", run(m_client.invoicesSave(InvoicesSave::Input::Body{body}))).body.json().result.id;
    }
    qint64 finalised(qint64 id)
    {
        taken("finalising", run(m_client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})));
        return id;
    }
    qint64 offer(std::optional<Plan> plan = std::nullopt)
    {
        Save body = grossDocument(Save::_TypePayload::angebot, 150000);
        body.paymentPlan = std::move(plan);
        return saved(body);
    }
    void send(qint64 id) { taken("sending", run(m_client.invoicesSend(InvoicesSend::Input::Body{{.id = id}}))); }
    qint64 cancellationOf(qint64 id)
    {
        const auto storno = taken("cancelling", run(m_client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}})))
                                .body.json()
                                .result.stornoId;
        if (!storno)
            throw std::runtime_error("the cancellation names no invoice");
        return *storno;
    }
    qint64 depositOf(qint64 offerId)
    {
        return taken("deposit",
                     run(m_client.invoicesCreateDeposit(
                         InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = 30}})))
            .body.json()
            .result.id;
    }
    qint64 converted(qint64 offerId)
    {
        return taken(
                   "conversion",
                   run(m_client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}})))
            .body.json()
            .result.id;
    }
    // The invoice of the plan's step `step` of an accepted offer with a plan of one deposit.
    qint64 planInvoice(qint64 offerId, int step)
    {
        const Detail accepted = get(offerId);
        if (!accepted.plan || accepted.plan->steps.size() <= step || !accepted.plan->steps[step].invoiceId)
            throw std::runtime_error("the plan issued no invoice for its step " + std::to_string(step));
        return *accepted.plan->steps[step].invoiceId;
    }
    void accept(qint64 id)
    {
        taken("acceptance", run(m_client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = id}})));
    }
    // An invoice over the whole offer of 1.500,00 € gross, at `rate`.
    void expectBillsWholeAtRate(qint64 invoiceId, qint64 rate)
    {
        const Detail bill = get(invoiceId);
        EXPECT_EQ(bill.grossCents, 150000);
        EXPECT_EQ(bill.taxRate, rate);
    }
    qint64 acceptedWithPlan()
    {
        const qint64 id = offer(thirtyPercentAtAcceptance());
        accept(id);
        return id;
    }
    void brand(const Branding &branding)
    {
        taken("branding", run(m_client.brandingSave(BrandingSave::Input::Body{branding})));
    }
    // The file the document's PDF address serves; empty when it serves none.
    QByteArray pdfFileOf(qint64 id)
    {
        httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
        const auto pdf = browser.Get(get(id).pdfPath.toStdString());
        return pdf && pdf->status == 200 ? QByteArray::fromStdString(pdf->body) : QByteArray();
    }
    PdfReading pdfOf(qint64 id)
    {
        const QByteArray file = pdfFileOf(id);
        if (file.isEmpty())
            return {.failure = QStringLiteral("the PDF is not served")};
        PdfReading reading = readPdf(file);
        reading.text = reading.text.simplified();
        return reading;
    }
};

// One kind of document, made with the branding of before; `issued` when it has its number, `owed` when
// it asks its customer to pay.
struct DocumentKind {
    const char *name;
    bool issued;
    bool owed;
    std::function<qint64(IssuedDocumentsContract &)> make;
};

const QList<DocumentKind> documentKinds = {
    {"a sent offer", true, false,
     [](IssuedDocumentsContract &t) {
         const qint64 id = t.offer();
         t.send(id);
         return id;
     }},
    {"a finalised invoice", true, true,
     [](IssuedDocumentsContract &t) {
         return t.finalised(t.saved(grossDocument(Save::_TypePayload::rechnung, 11900)));
     }},
    {"a deposit invoice", true, true, [](IssuedDocumentsContract &t) { return t.finalised(t.depositOf(t.offer())); }},
    {"a final invoice deducting a deposit", true, true,
     [](IssuedDocumentsContract &t) {
         const qint64 offerId = t.offer();
         t.finalised(t.depositOf(offerId));
         return t.finalised(t.converted(offerId));
     }},
    {"a cancellation", true, false,
     [](IssuedDocumentsContract &t) {
         return t.cancellationOf(t.finalised(t.saved(grossDocument(Save::_TypePayload::rechnung, 11900))));
     }},
    {"a plan's deposit invoice", true, true,
     [](IssuedDocumentsContract &t) { return t.finalised(t.planInvoice(t.acceptedWithPlan(), 0)); }},
    {"a plan's final invoice", true, true,
     [](IssuedDocumentsContract &t) {
         const qint64 offerId = t.acceptedWithPlan();
         t.finalised(t.planInvoice(offerId, 0));
         return t.finalised(t.planInvoice(offerId, 1));
     }},
    {"a draft invoice", false, false,
     [](IssuedDocumentsContract &t) { return t.saved(grossDocument(Save::_TypePayload::rechnung, 11900)); }},
};

TEST_F(IssuedDocumentsContract, EachKindNamesTheStudioAsItWasWhenItWasNumbered)
{
    brand(brandingOf(&IssuerField::before, logo30x20, letterhead40x10));
    QList<std::pair<DocumentKind, qint64>> documents;
    for (const DocumentKind &kind : documentKinds)
        documents.append({kind, kind.make(*this)});
    QHash<qint64, QString> textBefore;
    for (const auto &[kind, id] : documents)
        textBefore.insert(id, pdfOf(id).text);
    {
        // The studio as they name it is kept once for all of them, its images with it.
        KeldoraServer::Database database(s_server->databasePath());
        QSet<qint64> kept;
        for (const auto &[kind, id] : documents) {
            auto row = database.prepare("SELECT issued_branding_id FROM invoices WHERE id = ?");
            row.bind(1, id);
            if (kind.issued && row.step())
                kept.insert(row.integer(0));
        }
        EXPECT_EQ(kept.size(), 1);
    }

    brand(brandingOf(&IssuerField::after, logo50x30, letterhead60x20));
    for (const auto &[kind, id] : documents) {
        SCOPED_TRACE(kind.name);
        const PdfReading now = pdfOf(id);
        ASSERT_TRUE(now.failure.isEmpty()) << now.failure.toStdString();
        for (const IssuerField &field : issuerFields) {
            SCOPED_TRACE(field.name);
            const QString named = QString::fromUtf8(kind.issued ? field.before : field.after);
            const QString other = QString::fromUtf8(kind.issued ? field.after : field.before);
            EXPECT_TRUE(now.text.contains(named)) << now.text.toStdString();
            EXPECT_FALSE(now.text.contains(other)) << now.text.toStdString();
        }
        EXPECT_EQ(now.images,
                  kind.issued ? QStringList({QStringLiteral("40x10"), QStringLiteral("30x20")})
                              : QStringList({QStringLiteral("60x20"), QStringLiteral("50x30")}))
            << "the letterhead and the logo";
        if (kind.issued) {
            EXPECT_EQ(now.text, textBefore.value(id)) << "nothing else of it changed either";
        }
    }
}

// With the studio's payment code shown, a numbered document that asks to be paid carries one code, when
// the studio names an IBAN; an offer, a cancellation and a draft carry none, nor does any document
// with the code not shown.
TEST_F(IssuedDocumentsContract, AnInvoiceToPayCarriesThePaymentCodeWhenTheStudioShowsOne)
{
    for (const bool shown : {true, false}) {
        for (const QString &iban : {codedIban, QString()}) {
            SCOPED_TRACE(shown ? "the code shown" : "the code not shown");
            SCOPED_TRACE(iban.isEmpty() ? "without an IBAN" : "with an IBAN");
            brand(withPaymentCode(shown, iban));
            for (const DocumentKind &kind : documentKinds) {
                SCOPED_TRACE(kind.name);
                const PdfReading pdf = pdfOf(kind.make(*this));
                ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
                EXPECT_EQ(paymentCodes(pdf).size(), shown && !iban.isEmpty() && kind.owed ? 1 : 0)
                    << pdf.images.join(u' ').toStdString();
            }
        }
    }
}

// The issued document is one file: downloaded again it gives the same bytes, and neither a payment
// recorded on it, nor a new branding (another IBAN, the payment code no longer shown), nor a change of
// its customer's contact reaches its text, its payment code or its bytes; what has been paid shows on
// its page.
TEST_F(IssuedDocumentsContract, TheIssuedPdfStaysTheSameFileAfterAPaymentABrandingAndAContactChange)
{
    brand(withPaymentCode(true, codedIban));
    const QList<std::pair<const char *, qint64>> documents = {
        {"a finalised invoice", finalised(saved(grossDocument(Save::_TypePayload::rechnung, 11900)))},
        {"a final invoice deducting a deposit",
         [&] {
             const qint64 offerId = offer();
             finalised(depositOf(offerId));
             return finalised(converted(offerId));
         }()},
    };
    QHash<qint64, QByteArray> issued;
    for (const auto &[name, id] : documents) {
        SCOPED_TRACE(name);
        issued.insert(id, pdfFileOf(id));
        ASSERT_FALSE(issued.value(id).isEmpty());
        ASSERT_EQ(paymentCodes(readPdf(issued.value(id))).size(), 1);
        EXPECT_EQ(pdfFileOf(id), issued.value(id)) << "a second download gives the same bytes";
    }
    const QString textBefore = pdfOf(documents.first().second).text;
    for (const auto &[name, id] : documents) {
        const Detail bill = get(id);
        taken("paying",
              run(m_client.invoicesRecordPayment(
                  InvoicesRecordPayment::Input::Body{{.id = id, .amountCents = bill.payableCents / 2}})));
    }
    brand(brandingOf(&IssuerField::after, logo50x30, letterhead60x20));
    const Detail first = get(documents.first().second);
    ASSERT_TRUE(first.contact);
    taken("moving the customer",
          run(m_client.contactsUpdate(ContactsUpdate::Input::Body{{.name = QStringLiteral("Anna Umgezogen"),
                                                                   .address = QStringLiteral("Neuweg 3\n04109 Leipzig"),
                                                                   .id = first.contact->id}})));
    for (const auto &[name, id] : documents) {
        SCOPED_TRACE(name);
        EXPECT_GT(get(id).paidCents, 0);
        EXPECT_EQ(pdfFileOf(id), issued.value(id)) << "the same bytes as when it was issued";
        const QString text = pdfOf(id).text;
        EXPECT_FALSE(text.contains(QStringLiteral("bezahlt"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Offener Betrag"))) << text.toStdString();
    }
    EXPECT_EQ(pdfOf(documents.first().second).text, textBefore);

    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto page = browser.Get("/r/" + first.token.toStdString());
    ASSERT_TRUE(page && page->status == 200);
    EXPECT_THAT(page->body, testing::HasSubstr("offen: 59,50 €")) << "the page shows what is still open";
}

// An offer, which takes changes until it is accepted, goes out with the studio as it is when it is sent,
// and keeps that after.
TEST_F(IssuedDocumentsContract, AnOfferGoesOutWithTheStudioAsItIsWhenSent)
{
    brand(brandingOf(&IssuerField::before, logo30x20, letterhead40x10));
    const qint64 id = offer();
    brand(brandingOf(&IssuerField::after, logo50x30, letterhead60x20));
    send(id);
    brand(brandingOf(&IssuerField::before, logo30x20, letterhead40x10));
    const PdfReading sent = pdfOf(id);
    for (const IssuerField &field : issuerFields) {
        SCOPED_TRACE(field.name);
        EXPECT_TRUE(sent.text.contains(QString::fromUtf8(field.after))) << sent.text.toStdString();
    }
    EXPECT_EQ(sent.images, QStringList({QStringLiteral("60x20"), QStringLiteral("50x30")}));
}

// A sent offer stays editable, but what went out stays with the customer until it is sent again: the
// link's PDF and page keep the lines and prices that were sent, the studio's page says that changes wait
// and the studio's own PDF shows them; saved back to what was sent, nothing waits. Sent again, the
// customer gets the new version and the earlier one is kept.
TEST_F(IssuedDocumentsContract, ASentOfferKeepsWhatWentOutUntilItIsSentAgain)
{
    const qint64 id = offer();
    send(id);
    const Detail sent = get(id);
    const std::string customersPdf = "/r/" + sent.token.toStdString() + "/pdf";
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto served = [&](const std::string &path) {
        const auto reply = browser.Get(path);
        return reply && reply->status == 200 ? QByteArray::fromStdString(reply->body) : QByteArray();
    };
    const QByteArray sentPdf = served(customersPdf);
    ASSERT_TRUE(readPdf(sentPdf).text.contains(QStringLiteral("Hochzeitsreportage")));

    const auto saveWith = [&](const QString &line, qint64 grossCents) {
        Save body = grossDocument(Save::_TypePayload::angebot, grossCents);
        body.id = id;
        body.items.first().name = line;
        saved(body);
        return get(id);
    };
    const Detail changed = saveWith(QStringLiteral("Ganztagesreportage"), 210000);
    EXPECT_EQ(changed.status, Detail::StatusPayload::gesendet);
    EXPECT_EQ(changed.number, sent.number);
    EXPECT_EQ(changed.unsentChanges, true) << "the studio's page says that changes wait";
    EXPECT_EQ(served(customersPdf), sentPdf) << "the customer's link shows what was sent";
    const QByteArray page = served("/r/" + sent.token.toStdString());
    EXPECT_TRUE(page.contains("Hochzeitsreportage") && !page.contains("Ganztagesreportage")) << page.toStdString();
    EXPECT_NE(changed.pdfPath, sent.pdfPath);
    const QString studios = readPdf(served(changed.pdfPath.toStdString())).text.simplified();
    EXPECT_THAT(studios.toStdString(), testing::HasSubstr("Ganztagesreportage"));
    EXPECT_THAT(studios.toStdString(), testing::HasSubstr("2.100,00 €"));
    EXPECT_EQ(served(customersPdf + "?fassung=" + QByteArray(32, 'a').toStdString()), sentPdf)
        << "a guessed key shows the customer's version";

    const Detail back = saveWith(QStringLiteral("Hochzeitsreportage"), 150000);
    EXPECT_FALSE(back.unsentChanges.value_or(false)) << "saved back to what was sent, nothing waits";
    EXPECT_EQ(back.pdfPath, sent.pdfPath);

    saveWith(QStringLiteral("Ganztagesreportage"), 210000);
    send(id);
    const Detail resent = get(id);
    EXPECT_FALSE(resent.unsentChanges.value_or(false));
    EXPECT_EQ(resent.pdfPath, sent.pdfPath);
    const QString now = readPdf(served(customersPdf)).text.simplified();
    EXPECT_THAT(now.toStdString(), testing::HasSubstr("Ganztagesreportage"));
    KeldoraServer::Database database(s_server->databasePath());
    auto earlier = database.prepare("SELECT issued_form FROM sent_versions WHERE invoice_id = ?");
    earlier.bind(1, id);
    ASSERT_TRUE(earlier.step()) << "the version sent first is kept";
    EXPECT_TRUE(earlier.text(0).contains(QStringLiteral("Hochzeitsreportage")));
    EXPECT_FALSE(earlier.text(0).contains(QStringLiteral("Ganztagesreportage")));
    EXPECT_FALSE(earlier.step()) << "one earlier version";
}

// An offer sent and then saved with new lines, not sent again: the studio's own PDF of it shows the
// lines as saved.
TEST_F(IssuedDocumentsContract, AnOfferSavedAfterItWentOutShowsItsSavedLinesToTheStudio)
{
    const qint64 id = offer();
    send(id);
    Save body = grossDocument(Save::_TypePayload::angebot, 150000);
    body.id = id;
    body.items.append({QStringLiteral("Fotobuch in Leinen"), std::nullopt, 2000, 24500});
    saved(body);
    const PdfReading pdf = pdfOf(id);
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("Fotobuch in Leinen"))) << pdf.text.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("1.990,00 €"))) << pdf.text.toStdString();
}

// Moving an instalment of a sent invoice is an agreement the invoice's page shows; the issued document
// keeps the schedule it went out with.
TEST_F(IssuedDocumentsContract, AMovedInstalmentShowsOnTheInvoicesPageNotInItsPdf)
{
    Save body = grossDocument(Save::_TypePayload::rechnung, 146900);
    body.installments = QList<Save::InstallmentsPayloadPayload>{{73450, QStringLiteral("2031-02-01")},
                                                                {73450, QStringLiteral("2031-03-01")}};
    const qint64 id = saved(body);
    taken("sending", run(m_client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})));
    const QString sent = pdfOf(id).text;
    ASSERT_TRUE(sent.contains(QStringLiteral("2. Rate 01.03.2031 734,50 €"))) << sent.toStdString();

    taken("moving the instalment",
          run(m_client.invoicesRescheduleInstallment(
              InvoicesRescheduleInstallment::Input::Body{{.id = id,
                                                          .installmentIndex = 1,
                                                          .dueDate = QStringLiteral("2031-04-15"),
                                                          .note = QStringLiteral("telefonisch vereinbart")}})));
    const Detail moved = get(id);
    ASSERT_TRUE(moved.installmentStates && moved.installmentStates->size() == 2);
    EXPECT_EQ(moved.installmentStates->at(1).dueDate, u"2031-04-15") << "the invoice's page shows the agreement";
    EXPECT_EQ(moved.installmentStates->at(1).originalDueDate, u"2031-03-01");
    EXPECT_TRUE(moved.installmentStates->at(1).rescheduled);
    EXPECT_EQ(pdfOf(id).text, sent) << "the issued document stays as it went out";
}

// A document numbered before documents kept their issued form is shown as before, and from the
// server's next start on it keeps the form it showed then.
TEST_F(IssuedDocumentsContract, AnEarlierDocumentWithoutItsFormIsKeptAsItShowsAtTheNextStart)
{
    brand(brandingOf(&IssuerField::before, logo30x20, letterhead40x10));
    const qint64 id = finalised(saved(grossDocument(Save::_TypePayload::rechnung, 11900)));
    const QString issued = pdfOf(id).text;
    {
        KeldoraServer::Database database(s_server->databasePath());
        database.prepare("UPDATE invoices SET issued_form = NULL WHERE number <> ''").run();
    }
    EXPECT_EQ(pdfOf(id).text, issued) << "without its form it still shows";

    s_server->restart();
    brand(brandingOf(&IssuerField::after, logo50x30, letterhead60x20));
    EXPECT_EQ(pdfOf(id).text, issued);
}

// A document issued before the server's restart shows, after it, the form it was issued with, though
// the studio and the customer changed in between.
TEST_F(IssuedDocumentsContract, AnIssuedDocumentKeepsItsFormThroughARestart)
{
    brand(brandingOf(&IssuerField::before, logo30x20, letterhead40x10));
    const qint64 id = finalised(saved(grossDocument(Save::_TypePayload::rechnung, 11900)));
    const PdfReading issued = pdfOf(id);
    ASSERT_TRUE(issued.failure.isEmpty()) << issued.failure.toStdString();
    brand(brandingOf(&IssuerField::after, logo50x30, letterhead60x20));
    const auto contact = get(id).contact;
    ASSERT_TRUE(contact);
    taken("renaming the customer",
          run(m_client.contactsUpdate(ContactsUpdate::Input::Body{{.name = QStringLiteral("Umbenannt"),
                                                                   .address = QStringLiteral("Neuweg 2, 04229 Leipzig"),
                                                                   .id = contact->id}})));

    s_server->restart();
    const PdfReading now = pdfOf(id);
    EXPECT_EQ(now.text, issued.text);
    EXPECT_EQ(now.images, issued.images) << "the letterhead and the logo";
}

// What a studio does to a sent offer before its customer accepts it: the line it saves since, unsent or
// sent again, and whether it sends the offer once more after the acceptance. What is billed from the
// accepted offer, and what the customer's link shows from then on, is what the link showed as they
// accepted.
struct Acceptance {
    const char *name;
    std::optional<QString> savedLine; // the line saved after it went out, at savedCents
    qint64 savedCents;
    bool sentAgain;
    bool sentAfterAcceptance;
    QString billedLine;
    qint64 billedCents;
};

void PrintTo(const Acceptance &row, std::ostream *out)
{
    *out << row.name;
}

const QString sentLine = QStringLiteral("Hochzeitsreportage");
const QString savedLine = QStringLiteral("Ganztagesreportage");

const Acceptance acceptances[] = {
    {"accepted as sent", std::nullopt, 0, false, false, sentLine, 150000},
    {"edited, not sent, accepted", savedLine, 210000, false, false, sentLine, 150000},
    {"edited in its text alone, not sent, accepted", savedLine, 150000, false, false, sentLine, 150000},
    {"edited one cent up, not sent, accepted", sentLine, 150001, false, false, sentLine, 150000},
    {"edited, sent again, accepted", savedLine, 210000, true, false, savedLine, 210000},
    {"edited, not sent, accepted, then sent", savedLine, 210000, false, true, sentLine, 150000},
};

class AcceptedOfferContract : public IssuedDocumentsContract, public testing::WithParamInterface<Acceptance> {
public:
    // An offer, with the plan given, sent, treated as the row says and accepted.
    qint64 acceptedOffer(std::optional<Plan> plan)
    {
        const Acceptance &row = GetParam();
        const qint64 id = offer(plan);
        send(id);
        if (row.savedLine) {
            Save body = grossDocument(Save::_TypePayload::angebot, row.savedCents);
            body.id = id;
            body.items.first().name = *row.savedLine;
            saved(body);
        }
        if (row.sentAgain)
            send(id);
        accept(id);
        if (row.sentAfterAcceptance)
            send(id);
        expectSavedLinesKept(id);
        return id;
    }
    // The offer after its acceptance keeps the lines the studio saved and says whether they were sent;
    // its customer's link shows what was accepted.
    void expectSavedLinesKept(qint64 id)
    {
        const Acceptance &row = GetParam();
        const Detail accepted = get(id);
        EXPECT_EQ(accepted.status, Detail::StatusPayload::angenommen);
        ASSERT_EQ(accepted.items.size(), 1);
        EXPECT_EQ(accepted.items.first().name, row.savedLine.value_or(sentLine));
        const bool waiting =
            row.savedLine && !row.sentAgain && (*row.savedLine != sentLine || row.savedCents != 150000);
        EXPECT_EQ(accepted.unsentChanges.value_or(false), waiting) << "the studio's page still says what waits";
        httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
        const auto page = browser.Get("/r/" + accepted.token.toStdString());
        ASSERT_TRUE(page && page->status == 200);
        const QString shown = QString::fromStdString(page->body);
        EXPECT_TRUE(shown.contains(row.billedLine)) << "the customer's link shows what was accepted";
        EXPECT_FALSE(shown.contains(row.billedLine == sentLine ? savedLine : sentLine));
    }
    // An invoice over the whole offer bills its accepted lines.
    void expectBillsTheAcceptedLines(qint64 invoiceId)
    {
        const Detail bill = get(invoiceId);
        ASSERT_EQ(bill.items.size(), 1);
        EXPECT_EQ(bill.items.first().name, GetParam().billedLine);
        EXPECT_EQ(bill.grossCents, GetParam().billedCents);
    }
};

TEST_P(AcceptedOfferContract, WhatIsBilledIsWhatTheCustomerAccepted)
{
    const qint64 thirtyPercent = (GetParam().billedCents * 3 + 5) / 10;
    {
        SCOPED_TRACE("a deposit, then the final invoice");
        const qint64 id = acceptedOffer(std::nullopt);
        const Detail deposit = get(finalised(depositOf(id)));
        EXPECT_EQ(deposit.grossCents, thirtyPercent);
        const qint64 finalId = converted(id);
        expectBillsTheAcceptedLines(finalId);
        EXPECT_EQ(get(finalId).payableCents, GetParam().billedCents - thirtyPercent);
    }
    {
        SCOPED_TRACE("the conversion");
        expectBillsTheAcceptedLines(converted(acceptedOffer(std::nullopt)));
    }
    {
        SCOPED_TRACE("the payment plan, started with the acceptance");
        const qint64 id = acceptedOffer(thirtyPercentAtAcceptance());
        const Detail accepted = get(id);
        ASSERT_TRUE(accepted.plan);
        EXPECT_EQ(accepted.plan->totalCents, GetParam().billedCents) << "the plan shows what it bills";
        EXPECT_EQ(get(planInvoice(id, 0)).grossCents, thirtyPercent);
        expectBillsTheAcceptedLines(planInvoice(id, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(EachEditBeforeAcceptance, AcceptedOfferContract, testing::ValuesIn(acceptances));

// A plan saved into a sent offer and not sent is no part of what its customer accepts: the acceptance
// starts none, and the offer shows none.
TEST_F(IssuedDocumentsContract, APlanNotSentIsNotStartedByTheAcceptance)
{
    const qint64 id = offer();
    send(id);
    Save body = grossDocument(Save::_TypePayload::angebot, 150000);
    body.id = id;
    body.paymentPlan = thirtyPercentAtAcceptance();
    saved(body);
    const auto reply =
        taken("acceptance", run(m_client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = id}})));
    EXPECT_FALSE(reply.body.json().result.restId);
    EXPECT_FALSE(get(id).plan) << "the offer shows the plan it was accepted with, none";
    EXPECT_TRUE(get(id).paymentPlan) << "the saved plan stays";
    expectBillsWholeAtRate(converted(id), 19);
}

// A rate saved into a sent offer and not sent: its deposit and final invoice take the rate accepted,
// and the final invoice, still a draft, is saved at it.
TEST_F(IssuedDocumentsContract, TheInvoicesOfAnAcceptedOfferTakeTheRateAccepted)
{
    const qint64 id = offer();
    send(id);
    Save lower = grossDocument(Save::_TypePayload::angebot, 150000);
    lower.id = id;
    lower.taxRate = 7;
    saved(lower);
    accept(id);
    EXPECT_EQ(get(finalised(depositOf(id))).taxRate, 19);
    const qint64 finalId = converted(id);
    expectBillsWholeAtRate(finalId, 19);
    Save draft = grossDocument(Save::_TypePayload::rechnung, 150000);
    draft.id = finalId;
    draft.intro = QStringLiteral("Vielen Dank für Ihren Auftrag.");
    saved(draft);
    EXPECT_EQ(get(finalId).intro, draft.intro);
}

// Once accepted, what is left to bill is measured against what was accepted: a deposit one cent beyond
// it is refused and changes nothing, one of all of it is made; an offer that already has deposits
// beyond the version its customer would accept is not accepted, and stays as it was.
TEST_F(IssuedDocumentsContract, AnAcceptedOfferBillsNoMoreThanWasAccepted)
{
    const auto sentAndRaised = [&] {
        const qint64 id = offer();
        send(id);
        Save body = grossDocument(Save::_TypePayload::angebot, 210000);
        body.id = id;
        saved(body);
        return id;
    };
    const auto depositOfCents = [&](qint64 id, qint64 cents) {
        return run(
            m_client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = id, .grossCents = cents}}));
    };
    const qint64 accepted = sentAndRaised();
    accept(accepted);
    EXPECT_EQ(refusedUnchanged([&] { return depositOfCents(accepted, 150001); }), u"validation");
    taken("a deposit of all of it", depositOfCents(accepted, 150000));

    const qint64 raised = sentAndRaised();
    taken("a deposit beyond what was sent", depositOfCents(raised, 180000));
    EXPECT_EQ(refusedUnchanged([&] {
                  return run(m_client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = raised}}));
              }),
              u"validation");
    EXPECT_EQ(get(raised).status, Detail::StatusPayload::gesendet);
}

} // namespace
