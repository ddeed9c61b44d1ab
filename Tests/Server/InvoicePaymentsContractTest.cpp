// Payments on the stand-in: an invoice in instalments is paid in two payments, settles its status on
// the way, and reaches the accounting exports; deposits, agreements and the accounting hand-over.
#include "ContractFixture.h"
#include "Support/FixedClock.h"
#include "Support/PdfReader.h"

#include "Database.h"
#include "Export/DatevText.h"
#include "Export/ExportCells.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceWrites.h"
#include "Handlers/PaymentPlanSchedule.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <zip.h>

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Dashboard.h"
#include "KeldoraAPI/Operations/Dashboards.h"
#include "KeldoraAPI/Operations/Integrations.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Packages.h"
#include "KeldoraAPI/Operations/PaymentPlans.h"
#include "KeldoraAPI/Operations/Products.h"
#include "KeldoraAPI/Operations/Projects.h"

#include <gmock/gmock.h>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using Save = InvoicesSave::Input::Body::JsonPayload;

constexpr qint64 annasProject = 1;
// Where a customer made up for a test lives: an invoice names a full postal address.
const QString placeholderAddress = QStringLiteral("Hauptstraße 5\n04109 Leipzig");

class InvoicePaymentsContract : public ContractFixture {
protected:
    static Detail get(Client &client, qint64 id)
    {
        return run(client.invoicesGet(InvoicesGet::Input::Body{{.id = id}})).ok().body.json().result;
    }
    static void pay(Client &client, qint64 id, qint64 cents)
    {
        run(client.invoicesRecordPayment(InvoicesRecordPayment::Input::Body{{.id = id, .amountCents = cents}})).ok();
    }
    httplib::Result download(const QString &email, const std::string &path)
    {
        RawClient raw(*s_server);
        httplib::Client http(s_server->server().host().toStdString(), s_server->server().port());
        http.set_bearer_token_auth(text(raw.signIn(email, *s_server), "accessToken"));
        return http.Get(path);
    }
};

// A DATEV booking batch read strictly, as an accounting program that goes by position reads it: the
// header of format version 13 of the "Buchungsstapel" (category 21, header version 700, 31 fields), the
// line of that version's 125 column names in their order, then booking lines of exactly as many
// fields, each read at the place of its column. Text stands in quotation marks, numbers without; a line
// ends in CRLF alone.
struct DatevBooking {
    QHash<QString, QString> fields; // by the names of their columns
    QString written; // the line as it stands in the batch, for a failure to show

    QString operator[](const char *column) const { return fields.value(QString::fromUtf8(column)); }
};

struct DatevBatch {
    QStringList header;
    QList<DatevBooking> lines;
    QString failure; // what breaks the format; empty for nothing

    QString headerField(qsizetype position) const { return header.value(position - 1); } // counted from 1
};

// The column names of format version 13, as the format's description lists them.
const QStringList &version13Columns()
{
    static const QStringList columns = [] {
        QStringList names =
            QStringLiteral("Umsatz (ohne Soll/Haben-Kz);Soll/Haben-Kennzeichen;WKZ Umsatz;Kurs;Basis-Umsatz;"
                           "WKZ Basis-Umsatz;Konto;Gegenkonto (ohne BU-Schlüssel);BU-Schlüssel;Belegdatum;"
                           "Belegfeld 1;Belegfeld 2;Skonto;Buchungstext;Postensperre;Diverse Adressnummer;"
                           "Geschäftspartnerbank;Sachverhalt;Zinssperre;Beleglink")
                .split(u';');
        for (int i = 1; i <= 8; ++i)
            names << u"Beleginfo - Art %1"_qs.arg(i) << u"Beleginfo - Inhalt %1"_qs.arg(i);
        names << QStringLiteral("KOST1 - Kostenstelle;KOST2 - Kostenstelle;Kost-Menge;EU-Land u. UStID (Bestimmung);"
                                "EU-Steuersatz (Bestimmung);Abw. Versteuerungsart;Sachverhalt L+L;"
                                "Funktionsergänzung L+L;BU 49 Hauptfunktionstyp;BU 49 Hauptfunktionsnummer;"
                                "BU 49 Funktionsergänzung")
                     .split(u';');
        for (int i = 1; i <= 20; ++i)
            names << u"Zusatzinformation - Art %1"_qs.arg(i) << u"Zusatzinformation - Inhalt %1"_qs.arg(i);
        names << QStringLiteral("Stück;Gewicht;Zahlweise;Forderungsart;Veranlagungsjahr;Zugeordnete Fälligkeit;"
                                "Skontotyp;Auftragsnummer;Buchungstyp;USt-Schlüssel (Anzahlungen);"
                                "EU-Land (Anzahlungen);Sachverhalt L+L (Anzahlungen);EU-Steuersatz (Anzahlungen);"
                                "Erlöskonto (Anzahlungen);Herkunft-Kz;Buchungs GUID;KOST-Datum;SEPA-Mandatsreferenz;"
                                "Skontosperre;Gesellschaftername;Beteiligtennummer;Identifikationsnummer;"
                                "Zeichnernummer;Postensperre bis;Bezeichnung SoBil-Sachverhalt;"
                                "Kennzeichen SoBil-Buchung;Festschreibung;Leistungsdatum;Datum Zuord. Steuerperiode;"
                                "Fälligkeit;Generalumkehr (GU);Steuersatz;Land;Abrechnungsreferenz;BVV-Position;"
                                "EU-Land u. UStID (Ursprung);EU-Steuersatz (Ursprung);Abw. Skontokonto")
                     .split(u';');
        return names;
    }();
    return columns;
}

// The columns of version 13 that hold text (counted from 1); every other one holds a number.
bool holdsText(qsizetype column)
{
    static const QSet<qsizetype> text = [] {
        QSet<qsizetype> columns{2,  3,  6,   9,   11,  12,  14,  16,  20,  40,  42,  91,  95,
                                96, 98, 102, 103, 105, 107, 109, 110, 112, 118, 120, 121, 123};
        for (qsizetype i = 21; i <= 38; ++i)
            columns.insert(i);
        for (qsizetype i = 48; i <= 87; ++i)
            columns.insert(i);
        return columns;
    }();
    return text.contains(column);
}

// The fields of one line and whether each stood in quotation marks; a failure for a line that is not
// one of semicolons between plain or quoted fields.
struct ReadField {
    QString value;
    bool quoted = false;
};

std::optional<QList<ReadField>> readFields(const QString &line)
{
    QList<ReadField> fields;
    qsizetype i = 0;
    while (true) {
        ReadField field;
        if (i < line.size() && line.at(i) == u'"') {
            field.quoted = true;
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt; // an open quotation
                if (line.at(i) == u'"') {
                    if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                        field.value += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.value += line.at(i);
            }
        } else {
            while (i < line.size() && line.at(i) != u';') {
                if (line.at(i) == u'"')
                    return std::nullopt;
                field.value += line.at(i++);
            }
        }
        fields.append(field);
        if (i == line.size())
            return fields;
        if (line.at(i) != u';')
            return std::nullopt; // something after a closing quotation
        ++i;
    }
}

DatevBatch readDatevBatch(const std::string &bytes)
{
    DatevBatch batch;
    const QString text = QStringDecoder("windows-1252").decode(QByteArray::fromStdString(bytes));
    if (!text.endsWith(QStringLiteral("\r\n"))) {
        batch.failure = QStringLiteral("the batch does not end in CRLF");
        return batch;
    }
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    const auto fail = [&batch](const QString &why, qsizetype line) {
        if (batch.failure.isEmpty())
            batch.failure = u"line %1: "_qs.arg(line + 1) + why;
    };
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QString &line = lines.at(at);
        if (line.contains(u'\r') || line.contains(u'\n'))
            fail(QStringLiteral("a line end within the line"), at);
        const std::optional<QList<ReadField>> fields = readFields(line);
        if (!fields) {
            fail(u"not a line of fields: "_qs + line, at);
            continue;
        }
        if (at == 0) {
            for (const ReadField &field : *fields)
                batch.header.append(field.value);
            const QStringList declared{u"EXTF"_qs, u"700"_qs, u"21"_qs, u"Buchungsstapel"_qs, u"13"_qs};
            if (fields->size() != 31 || batch.header.mid(0, 5) != declared)
                fail(u"not the header of version 13 of the Buchungsstapel: "_qs + line, at);
            continue;
        }
        if (at == 1) {
            if (line != version13Columns().join(u';'))
                fail(u"not the column names of version 13: "_qs + line, at);
            continue;
        }
        if (fields->size() != version13Columns().size()) {
            fail(u"%1 fields where the heading has %2: "_qs.arg(fields->size()).arg(version13Columns().size()) + line,
                 at);
            continue;
        }
        DatevBooking booking{{}, line};
        for (qsizetype column = 0; column < fields->size(); ++column) {
            const ReadField &field = fields->at(column);
            if (!field.value.isEmpty() && field.quoted != holdsText(column + 1))
                fail(u"the column %1 holds %2: "_qs.arg(version13Columns().at(column), field.value) + line, at);
            booking.fields.insert(version13Columns().at(column), field.value);
        }
        batch.lines.append(booking);
    }
    if (lines.size() < 2)
        batch.failure = QStringLiteral("no column names");
    return batch;
}

// The batch of this year's invoices.
std::string thisYearsBatch()
{
    const int year = KeldoraServer::studioToday().year();
    return u"/api/export/datev?from=%1-01-01&to=%1-12-31"_qs.arg(year).toStdString();
}

// Three lines at gross prices, 19 %: 1.200,00 + 2 × 89,50 + 0,5 × 180,00 = 1.469,00, in two rates.
Save invoiceInTwoRates()
{
    return {.projectId = annasProject,
            ._type = Save::_TypePayload::rechnung,
            .taxRate = 19,
            .pricingMode = Save::PricingModePayload::brutto,
            .installments = QList<Save::InstallmentsPayloadPayload>{{73450, QStringLiteral("2031-02-01")},
                                                                    {73450, QStringLiteral("2031-03-01")}},
            .discountKind = Save::DiscountKindPayload::none,
            .discountValue = 0,
            .serviceDate = QStringLiteral("2025-09-20"),
            .items = {{QStringLiteral("After-Wedding-Shooting"), QString(), 1000, 120000},
                      {QStringLiteral("Leinwand 60 × 40 cm"), QString(), 2000, 8950},
                      {QStringLiteral("Zusätzliche Stunde"), QString(), 500, 18000}}};
}

TEST_F(InvoicePaymentsContract, AnInvoiceInTwoRatesIsPaidInTwoPaymentsAndExported)
{
    Client client = clientFor(studioAdmin);
    const qint64 id =
        run(client.invoicesSave(InvoicesSave::Input::Body{invoiceInTwoRates()})).ok().body.json().result.id;
    const Detail draft = get(client, id);
    EXPECT_EQ(draft.grossCents, 146900);
    EXPECT_EQ(draft.netCents, 123445); // 146900 × 100 / 119, rounded
    EXPECT_EQ(draft.taxCents, 23455);
    ASSERT_TRUE(draft.installmentStates);
    EXPECT_EQ(draft.installmentStates->size(), 2);

    const auto sent = run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})).ok().body.json().result;
    EXPECT_EQ(sent.status, u"gesendet");
    EXPECT_FALSE(sent.number.isEmpty());

    pay(client, id, 73450);
    const Detail half = get(client, id);
    EXPECT_EQ(half.status, Detail::StatusPayload::teilbezahlt);
    EXPECT_EQ(half.paidCents, 73450);
    ASSERT_TRUE(half.nextInstallment);
    EXPECT_EQ(half.nextInstallment->index, 1);
    EXPECT_EQ(half.installmentStates->at(0).status, Components::Schemas::InstallmentState::StatusPayload::bezahlt);

    run(client.invoicesRescheduleInstallment(
            InvoicesRescheduleInstallment::Input::Body{{.id = id,
                                                        .installmentIndex = 1,
                                                        .dueDate = QStringLiteral("2031-04-15"),
                                                        .note = QStringLiteral("telefonisch vereinbart")}}))
        .ok();
    const Detail moved = get(client, id);
    ASSERT_EQ(moved.planAdjustments.size(), 1);
    EXPECT_EQ(moved.installmentStates->at(1).dueDate, u"2031-04-15");
    EXPECT_TRUE(moved.installmentStates->at(1).rescheduled);

    pay(client, id, 73450);
    const Detail paid = get(client, id);
    EXPECT_EQ(paid.status, Detail::StatusPayload::bezahlt);
    EXPECT_TRUE(paid.paidAt);
    EXPECT_EQ(paid.payments.size(), 2);

    // Removing a payment opens the invoice again.
    run(client.invoicesDeletePayment(InvoicesDeletePayment::Input::Body{{.paymentId = paid.payments.last().id}})).ok();
    EXPECT_EQ(get(client, id).status, Detail::StatusPayload::teilbezahlt);
    run(client.invoicesMarkPaid(InvoicesMarkPaid::Input::Body{{.id = id}})).ok();
    EXPECT_EQ(get(client, id).status, Detail::StatusPayload::bezahlt);

    const auto datev = download(studioAdmin, thisYearsBatch());
    ASSERT_TRUE(datev && datev->status == 200);
    EXPECT_TRUE(datev->body.starts_with("\"EXTF\";700;21;\"Buchungsstapel\""));
    const DatevBatch batch = readDatevBatch(datev->body);
    EXPECT_EQ(batch.failure, QString());
    const auto line = std::find_if(batch.lines.cbegin(), batch.lines.cend(),
                                   [&](const DatevBooking &booking) { return booking["Belegfeld 1"] == paid.number; });
    ASSERT_NE(line, batch.lines.cend()) << datev->body;
    for (const auto &[column, value] :
         {std::pair{"Umsatz (ohne Soll/Haben-Kz)", u"1469,00"_qs}, std::pair{"Soll/Haben-Kennzeichen", u"S"_qs},
          std::pair{"WKZ Umsatz", u"EUR"_qs}, std::pair{"Konto", u"1400"_qs},
          std::pair{"Gegenkonto (ohne BU-Schlüssel)", u"8400"_qs}, std::pair{"BU-Schlüssel", QString()},
          std::pair{"Belegdatum", paid.issueDate.toUTC().date().toString(u"ddMM"_qs)}})
        EXPECT_EQ((*line)[column], value) << column << ": " << line->written.toStdString();

    // The customer's page and PDF need no sign-in: the token is the key.
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto pdf = browser.Get(paid.pdfPath.toStdString());
    ASSERT_TRUE(pdf && pdf->status == 200);
    EXPECT_TRUE(pdf->body.starts_with("%PDF-"));
    const auto page = browser.Get("/r/" + paid.token.toStdString());
    ASSERT_TRUE(page && page->status == 200);
    EXPECT_THAT(page->body, testing::HasSubstr(paid.number.toStdString()));

    const auto list = download(studioMember, "/api/export/rechnungen");
    ASSERT_TRUE(list && list->status == 200);
    EXPECT_TRUE(list->body.starts_with("\xEF\xBB\xBFRechnungsnummer;Rechnungsdatum"));
    EXPECT_THAT(list->body, testing::HasSubstr(paid.number.toStdString() + ";"));
}

TEST_F(InvoicePaymentsContract, DepositsAndTheAccountingHandOver)
{
    Client client = clientFor(studioAdmin);
    Save offer = invoiceInTwoRates();
    offer._type = Save::_TypePayload::angebot;
    offer.installments.reset();
    const qint64 offerId = run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
    const qint64 byShare =
        run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = 30}}))
            .ok()
            .body.json()
            .result.id;
    EXPECT_EQ(get(client, byShare).grossCents, 44070);
    EXPECT_EQ(get(client, byShare).kind, Detail::KindPayload::anzahlung);
    const qint64 byAmount =
        run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .grossCents = 50000}}))
            .ok()
            .body.json()
            .result.id;
    EXPECT_EQ(get(client, byAmount).grossCents, 50000);
    EXPECT_EQ(run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");

    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = byAmount}})).ok();
    run(client.invoicesSyncAccounting(InvoicesSyncAccounting::Input::Body{{.id = byAmount}})).ok();
    const Detail synced = get(client, byAmount);
    ASSERT_TRUE(synced.accountingSync);
    EXPECT_EQ(synced.accountingSync->additionalProperties.value(QStringLiteral("buchhaltung")).status,
              Detail::AccountingSyncPayload::AdditionalPropertiesPayload::StatusPayload::ok);
    // Only finalised invoices take payments or go to accounting.
    EXPECT_EQ(run(client.invoicesRecordPayment(InvoicesRecordPayment::Input::Body{{.id = byShare, .amountCents = 100}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");
    EXPECT_EQ(run(client.invoicesSyncAccounting(InvoicesSyncAccounting::Input::Body{{.id = byShare}}))
                  .badRequest()
                  .body.json()
                  .error.code,
              u"validation");
}

using PlanIssue = Save::PaymentPlanPayload::StepsPayloadPayload::IssuePayload;

// An offer of `client`'s studio with a plan of one deposit of half, issued by `deposit`, and the rest
// issued by hand, in a studio that lets its plans issue by themselves.
qint64 offerIssuingByItself(Client &client, const PlanIssue &deposit)
{
    using Plan = Save::PaymentPlanPayload;
    Save offer = invoiceInTwoRates();
    offer._type = Save::_TypePayload::angebot;
    offer.installments.reset();
    offer.paymentPlan =
        Plan{.steps = {{QStringLiteral("Anzahlung"), Plan::StepsPayloadPayload::KindPayload::percent, 50, deposit}},
             .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
             .termDays = 10};
    const qint64 offerId = await(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
    await(client.paymentPlansSaveSettings(
              PaymentPlansSaveSettings::Input::Body{{.autoIssue = true, .remindCustomers = false}}))
        .ok();
    return offerId;
}

TEST_F(InvoicePaymentsContract, APlanIssuesItsDueInvoicesByItselfWhenTheStudioLetsIt)
{
    Client client = clientFor(studioAdmin);
    const qint64 offerId = offerIssuingByItself(client, {PlanIssue::_TypePayload::acceptance});
    const auto started = run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}}))
                             .ok()
                             .body.json()
                             .result;
    const Detail plan = get(client, offerId);
    run(client.paymentPlansSaveSettings(
            PaymentPlansSaveSettings::Input::Body{{.autoIssue = false, .remindCustomers = true}}))
        .ok();

    ASSERT_TRUE(plan.plan && plan.plan->steps.size() == 2 && plan.plan->steps[0].invoiceId);
    const Detail deposit = get(client, *plan.plan->steps[0].invoiceId);
    EXPECT_EQ(deposit.status, Detail::StatusPayload::gesendet); // issued at acceptance
    EXPECT_FALSE(deposit.number.isEmpty());
    ASSERT_TRUE(started.restId);
    const Detail rest = get(client, *started.restId);
    EXPECT_EQ(rest.status, Detail::StatusPayload::entwurf); // issued by hand
    EXPECT_TRUE(rest.number.isEmpty());
}

// A plan invoice dated by its plan goes out on its day by the server's own clock: reading the offers
// and invoices on that day changes nothing, not even the invoice that is due, and the server issues it
// as it starts (and then every minute while it runs).
TEST_F(InvoicePaymentsContract, ADuePlanInvoiceGoesOutByTheServersClockNotOnARead)
{
    Client client = clientFor(studioAdmin);
    const QDate day = KeldoraServer::studioToday().addDays(10);
    const qint64 offerId =
        offerIssuingByItself(client, {._type = PlanIssue::_TypePayload::date, .date = KeldoraServer::dayText(day)});
    run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}})).ok();
    const Detail plan = get(client, offerId);
    ASSERT_TRUE(plan.plan && !plan.plan->steps.isEmpty() && plan.plan->steps[0].invoiceId);
    const qint64 depositId = *plan.plan->steps[0].invoiceId;
    EXPECT_EQ(get(client, depositId).status, Detail::StatusPayload::entwurf) << "issued before its day";

    const FixedClock onItsDay(QDateTime(day, QTime(12, 0), QTimeZone::utc()));
    Client onThatDay = clientWithToken(signedIn(studioAdmin)); // the first sign-in's token has run out
    const DatabaseSnapshot before(*s_server);
    run(onThatDay.invoicesOverview(InvoicesOverview::Input::Body{})).ok();
    const Detail read = get(onThatDay, depositId);
    before.expectUnchangedBy("the reads of the offers and invoices on the deposit's day");
    EXPECT_EQ(read.status, Detail::StatusPayload::entwurf);

    s_server->restart();
    const Detail issued = get(onThatDay, depositId);
    EXPECT_EQ(issued.status, Detail::StatusPayload::gesendet);
    EXPECT_FALSE(issued.number.isEmpty());
    EXPECT_TRUE(issued.sentAt);
}

TEST_F(InvoicePaymentsContract, TheExportsKeepToTheirReaders)
{
    const auto workbook = download(studioOwner, "/api/export");
    ASSERT_TRUE(workbook && workbook->status == 200);
    EXPECT_TRUE(workbook->body.starts_with("PK"));
    // The same data makes the same file: a part carries one fixed stamp (its header's time and date
    // fields: 00:00, 1 January 1980), not the moment of the export.
    EXPECT_EQ(workbook->body.substr(10, 4), std::string("\x00\x00\x21\x00", 4));
    const auto again = download(studioOwner, "/api/export");
    ASSERT_TRUE(again && again->status == 200);
    EXPECT_EQ(again->body, workbook->body);
    for (const std::string path : {"/api/export", "/api/export/datev?from=2026-01-01&to=2026-12-31"}) {
        const auto refused = download(studioMember, path);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 403) << path;
    }
    const auto badPeriod = download(studioAdmin, "/api/export/datev?from=2026-13-01");
    ASSERT_TRUE(badPeriod);
    EXPECT_EQ(badPeriod->status, 400);
    httplib::Client anonymous(s_server->server().host().toStdString(), s_server->server().port());
    const auto unsigned_ = anonymous.Get("/api/export/rechnungen");
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 401);
}

// The message of a refusal for bad input; a call that was not refused so fails the test.
template <class Output>
QString refusedWith(const Output &output)
{
    if (output.currentCase() != Output::Case::badRequest) {
        ADD_FAILURE() << "not refused as bad input";
        return {};
    }
    return output.badRequest().body.json().error.message;
}

// An invoice of one line at 19 % for Anna's wedding, whose day is its service date.
Save oneLine(qint64 quantityMilli, qint64 unitPriceCents)
{
    return {.projectId = annasProject,
            ._type = Save::_TypePayload::rechnung,
            .taxRate = 19,
            .pricingMode = Save::PricingModePayload::netto,
            .discountKind = Save::DiscountKindPayload::none,
            .discountValue = 0,
            .serviceDate = QStringLiteral("2025-08-16"),
            .items = {{QStringLiteral("Position"), std::nullopt, quantityMilli, unitPriceCents}}};
}

// What a line is named reads on the customer's page of an offer and of an invoice as it was typed, as
// text: markup in it is no markup there.
TEST_F(InvoicePaymentsContract, ALinesNameReadsAsTextOnTheCustomersPage)
{
    Client client = clientFor(studioAdmin);
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    for (const auto &[kind, type] :
         {std::pair{"an offer", Save::_TypePayload::angebot}, std::pair{"an invoice", Save::_TypePayload::rechnung}}) {
        SCOPED_TRACE(kind);
        Save body = oneLine(1000, 10000);
        body._type = type;
        body.items.first().name = QStringLiteral("<b>Fotos</b> & \"Album\"");
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})).ok();
        const auto page = browser.Get("/r/" + get(client, id).token.toStdString());
        ASSERT_TRUE(page && page->status == 200);
        EXPECT_THAT(page->body, testing::HasSubstr("<li>&lt;b&gt;Fotos&lt;/b&gt; &amp; &quot;Album&quot;</li>"));
    }
}

// One part of a workbook (a ZIP in memory); empty when it has none.
QByteArray workbookPart(const std::string &workbook, const char *name)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(workbook.data(), workbook.size(), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    QByteArray content;
    if (zip_file_t *file = archive ? zip_fopen(archive, name, 0) : nullptr) {
        char buffer[4096];
        for (zip_int64_t read = 0; (read = zip_fread(file, buffer, sizeof buffer)) > 0;)
            content.append(buffer, qsizetype(read));
        zip_fclose(file);
    }
    if (archive)
        zip_discard(archive);
    else if (source)
        zip_source_free(source);
    zip_error_fini(&error);
    return content;
}

// The cells of the row whose first cell is `first` in a sheet's XML, each as written: "t:text" for
// text, "v:1234.56" for a number.
QStringList sheetRow(const QByteArray &sheetXml, const QString &first)
{
    static const QRegularExpression rowPattern(QStringLiteral("<row [^>]*>(.*?)</row>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellPattern(
        QStringLiteral("<c [^>]*?>(?:<is><t[^>]*>(.*?)</t></is>|<v>(.*?)</v>)</c>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto rows = rowPattern.globalMatch(QString::fromUtf8(sheetXml)); rows.hasNext();) {
        QStringList cells;
        for (auto found = cellPattern.globalMatch(rows.next().captured(1)); found.hasNext();) {
            const auto cell = found.next();
            cells.append(cell.capturedStart(2) >= 0 ? QStringLiteral("v:") + cell.captured(2)
                                                    : QStringLiteral("t:") + cell.captured(1));
        }
        if (!cells.isEmpty() && cells.first() == QStringLiteral("t:") + first)
            return cells;
    }
    return {};
}

// The fields of the CSV line that starts with `first`, split at semicolons outside quotes.
QStringList csvRow(const std::string &csv, const QString &first)
{
    const QString text = QString::fromUtf8(csv);
    const qsizetype start = text.indexOf(QStringLiteral("\r\n") + first + u';');
    if (start < 0)
        return {};
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = start + 2; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' && quoted && i + 1 < text.size() && text.at(i + 1) == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            fields.append(QString());
        } else if (c == u'\r' && !quoted) {
            break;
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// Outside text in a CSV cell: whatever a spreadsheet would start a formula with is led by an
// apostrophe, every other first character, and anything after the first, stays as it is.
TEST(ExportCells, TextThatWouldBeAFormulaStaysText)
{
    const struct {
        const char16_t *text;
        const char16_t *written;
    } cells[] = {
        {u"=SUMME(A1)", u"'=SUMME(A1)"},
        {u"+49 30 123", u"'+49 30 123"},
        {u"-1", u"'-1"},
        {u"@preis", u"'@preis"},
        {u"\tx", u"'\tx"},
        {u"\ry", u"'\ry"},
        {u"=", u"'="},
        {u"Anna=Ben", u"Anna=Ben"},
        {u" =1", u" =1"},
        {u"'=1", u"'=1"},
        {u"\n=1", u"\n=1"},
        {u"#1", u"#1"},
        {u"1+1", u"1+1"},
        {u"", u""},
    };
    for (const auto &cell : cells)
        EXPECT_EQ(KeldoraServer::spreadsheetText(QString::fromUtf16(cell.text)), QStringView(cell.written))
            << QString::fromUtf16(cell.text).toStdString();
}

// Control characters other than tab and line ends never reach a CSV cell, wherever they stand.
TEST(ExportCells, ControlCharactersAreLeftOut)
{
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view text, written;
    } cells[] = {
        {u"An\0na"sv, u"Anna"sv},     {u"\x1b[31mrot"sv, u"[31mrot"sv},
        {u"a\x1f\x20z"sv, u"a z"sv},  {u"\x7e\x7f\x80"sv, u"~"sv},
        {u"\x9f\xa0!"sv, u"\xa0!"sv}, {u"a\tb\nc\rd"sv, u"a\tb\nc\rd"sv},
        {u"\0=1"sv, u"'=1"sv},        {u"\x7f"sv, u""sv},
    };
    for (const auto &cell : cells) {
        const QString text = QString::fromUtf16(cell.text.data(), qsizetype(cell.text.size()));
        EXPECT_EQ(KeldoraServer::spreadsheetText(text),
                  QString::fromUtf16(cell.written.data(), qsizetype(cell.written.size())))
            << text.toStdString();
    }
}

// DATEV's code page: what it holds stays, a letter beyond it is written as its base letter, and
// nothing becomes the control byte that an encoder writes for what it cannot.
TEST(DatevText, EveryLetterIsWrittenAsFarAsTheCodePageGoes)
{
    const struct {
        const char16_t *text, *written;
    } texts[] = {
        {u"Müller & Söhne", u"Müller & Söhne"},
        {u"Łódź", u"Lódz"},
        {u"Gdańsk Świętokrzyska", u"Gdansk Swietokrzyska"},
        {u"Erdoğan İnce ı", u"Erdogan Ince i"},
        {u"Nguyễn", u"Nguyen"},
        {u"e\u0301", u"é"},
        {u"\u0301", u""},
        {u"ﬁne", u"fine"},
        {u"Œuvre € „Ÿ“", u"Œuvre € „Ÿ“"},
        {u"日本 \U0001F600", u"?? ?"},
        {u"Þór Ærø Đorđe", u"Þór Ærø Dorde"},
        {u"", u""},
    };
    for (const auto &row : texts)
        EXPECT_EQ(KeldoraServer::datevText(QString::fromUtf16(row.text)), QString::fromUtf16(row.written))
            << QString::fromUtf16(row.text).toStdString();
}

// A field of the batch is cut to its length once it is written in the code page: a letter counts as
// the one it becomes, a letter with its combining accent as one; tabs and line ends are blanks, and a
// formula stays text, as in every CSV export.
TEST(DatevText, EveryFieldIsCutToItsLengthInTheCodePage)
{
    const QString sixty = QString(60, u'a');
    const QString thirtySix = QStringLiteral("RE-") + QString(33, u'7');
    const struct {
        const char *name;
        QString text;
        qsizetype length;
        QString written;
    } fields[] = {
        {"booking text of 60 characters", sixty, KeldoraServer::datevTextLength, sixty},
        {"booking text of 61 characters", sixty + u'b', KeldoraServer::datevTextLength, sixty},
        {"voucher of 36 characters", thirtySix, KeldoraServer::datevVoucherLength, thirtySix},
        {"voucher of 37 characters", thirtySix + u'8', KeldoraServer::datevVoucherLength, thirtySix},
        {"voucher of 43 characters led by letters beyond the code page",
         QStringLiteral("ΩŁ-RE-2026-") + QString(32, u'1'), KeldoraServer::datevVoucherLength,
         QStringLiteral("?L-RE-2026-") + QString(25, u'1')},
        {"61 letters with combining accents", QStringLiteral("e\u0301").repeated(61), KeldoraServer::datevTextLength,
         QStringLiteral("é").repeated(60)},
        {"61 signs beyond the basic plane", QStringLiteral("\U0001F600").repeated(61), KeldoraServer::datevTextLength,
         QString(60, u'?')},
        {"tab and line ends in a name", QStringLiteral("Anna\tKeller\r\nLeipzig"), KeldoraServer::datevTextLength,
         QStringLiteral("Anna Keller  Leipzig")},
        {"a tab first", QStringLiteral("\tAnna"), KeldoraServer::datevTextLength, QStringLiteral("' Anna")},
        {"a formula", QStringLiteral("=SUMME(A1)"), KeldoraServer::datevTextLength, QStringLiteral("'=SUMME(A1)")},
        {"nothing", QString(), KeldoraServer::datevTextLength, QString()},
    };
    for (const auto &field : fields)
        EXPECT_EQ(KeldoraServer::datevField(field.text, field.length), field.written) << field.name;
}

// The message of an export's refusal; empty for none.
QString refusalOf(const httplib::Result &reply)
{
    if (!reply || reply->status != 400)
        return {};
    const JSONValue body = JSONValue::fromJson(QByteArray::fromStdString(reply->body));
    const JSONValue error = body.asObject() ? body.asObject()->value(u"error"_qs) : JSONValue();
    const JSONValue message = error.asObject() ? error.asObject()->value(u"message"_qs) : JSONValue();
    return message.asString() ? *message.asString() : QString();
}

// The booking batch holds every finalised invoice issued within its period, both days included, and
// none of the day before or after; an open start is the first of this year's January, an open end
// today, as the header states. A batch holds one fiscal year (its header's WJ-Beginn, and Belegdatum
// names no year): a period across the turn of a year is refused with the reason.
TEST_F(InvoicePaymentsContract, TheBookingBatchHoldsTheInvoicesOfItsPeriod)
{
    // In the middle of this year, so that forty days either side keep within it.
    const int year = QDate::currentDate().year();
    const FixedClock midYear(QDateTime(QDate(year, 6, 15), QTime(12, 0), QTimeZone::utc()));
    Client client = clientFor(studioAdmin);
    const auto finalisedNow = [&] {
        const qint64 id =
            run(client.invoicesSave(InvoicesSave::Input::Body{oneLine(1000, 10000)})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return id;
    };
    const Detail own = get(client, finalisedNow());
    const auto issued = [](const Detail &bill) { return bill.issueDate.toUTC().date(); };
    const QDate day = issued(own);
    ASSERT_EQ(day, KeldoraServer::studioToday()) << "finalised today";
    ASSERT_EQ(day, QDate(year, 6, 15));
    // Two more, one a day past each open end: issued on the last day of last year and tomorrow.
    KeldoraServer::Database database(s_server->databasePath());
    for (const QDate &elsewhen : {QDate(year - 1, 12, 31), day.addDays(1)})
        database.prepare("UPDATE invoices SET issue_date = ? WHERE id = ?")
            .bind(1, KeldoraServer::storedDay(elsewhen))
            .bind(2, finalisedNow())
            .run();
    QList<Detail> finalised = run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result.bills;
    finalised.removeIf([](const Detail &bill) { return bill.number.isEmpty(); });
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    const struct {
        const char *name;
        std::optional<QDate> from, to;
        bool holdsTheDay;
        bool refused = false;
    } periods[] = {
        {"around the day", day.addDays(-1), day.addDays(1), true},
        {"the day alone", day, day, true},
        {"ending on the day", day.addDays(-40), day, true},
        {"starting on the day", day, day.addDays(40), true},
        {"starting the day after", day.addDays(1), day.addDays(40), false},
        {"ending the day before", day.addDays(-40), day.addDays(-1), false},
        {"no start", std::nullopt, day, true},
        {"no end", day, std::nullopt, true},
        {"no start, ending the day before", std::nullopt, day.addDays(-1), false},
        {"no period", std::nullopt, std::nullopt, true},
        {"ending tomorrow", std::nullopt, day.addDays(1), true},
        {"the whole year", first, last, true},
        {"the last day of last year alone", QDate(year - 1, 12, 31), QDate(year - 1, 12, 31), false},
        {"from the last day of last year", QDate(year - 1, 12, 31), std::nullopt, true, true},
        {"from the last day of last year to the first of this", QDate(year - 1, 12, 31), first, false, true},
        {"December to January", QDate(year - 1, 12, 1), QDate(year, 1, 31), false, true},
        {"two whole years", QDate(year - 1, 1, 1), last, true, true},
        {"no start, ending on the first of next year", std::nullopt, QDate(year + 1, 1, 1), true, true},
    };
    for (const auto &period : periods) {
        SCOPED_TRACE(period.name);
        QStringList query;
        if (period.from)
            query << QStringLiteral("from=") + period.from->toString(Qt::ISODate);
        if (period.to)
            query << QStringLiteral("to=") + period.to->toString(Qt::ISODate);
        const auto datev = download(studioAdmin, "/api/export/datev?" + query.join(u'&').toStdString());
        ASSERT_TRUE(datev);
        const QDate from = period.from.value_or(first);
        const QDate to = period.to.value_or(day);
        if (period.refused) {
            EXPECT_EQ(refusalOf(datev),
                      u"Ein Buchungsstapel umfasst höchstens ein Wirtschaftsjahr: der Zeitraum vom %1 bis %2 reicht "
                      u"über den Jahreswechsel. Bitte je Wirtschaftsjahr einen Stapel exportieren."_qs.arg(
                          from.toString(u"dd.MM.yyyy"_qs), to.toString(u"dd.MM.yyyy"_qs)))
                << datev->body;
            continue;
        }
        ASSERT_EQ(datev->status, 200) << datev->body;
        QSet<QString> expected;
        for (const Detail &bill : finalised) {
            if (issued(bill) >= from && issued(bill) <= to)
                expected.insert(bill.number);
        }
        const DatevBatch batch = readDatevBatch(datev->body);
        EXPECT_EQ(batch.failure, QString());
        EXPECT_EQ(batch.headerField(13), QDate(from.year(), 1, 1).toString(u"yyyyMMdd"_qs)) << "WJ-Beginn";
        EXPECT_EQ(batch.headerField(15), from.toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(batch.headerField(16), to.toString(QStringLiteral("yyyyMMdd")));
        QSet<QString> numbers;
        for (const DatevBooking &line : batch.lines)
            numbers.insert(line["Belegfeld 1"]);
        EXPECT_EQ(numbers.contains(own.number), period.holdsTheDay);
        EXPECT_EQ(numbers, expected) << datev->body;
    }
}

// A batch with one end open takes the other from the studio's today (the first of its year, or the day
// itself): an end before that first day, or a start after today, is named as what it is, never as a
// period across the year end.
TEST_F(InvoicePaymentsContract, AnOpenEndOfTheBatchPeriodNamesTheDayThatPassesIt)
{
    const FixedClock midYear(QDateTime(QDate(2027, 6, 15), QTime(12, 0), QTimeZone::utc()));
    const struct {
        const char *query;
        QString refusal; // empty: exported
    } periods[] = {
        {"to=2027-01-01", {}},
        {"to=2026-12-31",
         u"Das Ende 31.12.2026 liegt vor dem 01.01.2027, mit dem ein Stapel ohne Beginn beginnt. Bitte auch einen "
         u"Beginn angeben."_qs},
        {"to=2025-03-31",
         u"Das Ende 31.03.2025 liegt vor dem 01.01.2027, mit dem ein Stapel ohne Beginn beginnt. Bitte auch einen "
         u"Beginn angeben."_qs},
        {"from=2027-06-15", {}},
        {"from=2027-06-16",
         u"Der Beginn 16.06.2027 liegt nach dem heutigen Tag (15.06.2027), bis zu dem ein Stapel ohne Ende reicht. "
         u"Bitte auch ein Ende angeben."_qs},
        {"from=2028-02-01",
         u"Der Beginn 01.02.2028 liegt nach dem heutigen Tag (15.06.2027), bis zu dem ein Stapel ohne Ende reicht. "
         u"Bitte auch ein Ende angeben."_qs},
        {"from=2027-06-16&to=2027-06-30", {}},
    };
    for (const auto &period : periods) {
        SCOPED_TRACE(period.query);
        const auto datev = download(studioAdmin, std::string("/api/export/datev?") + period.query);
        ASSERT_TRUE(datev);
        if (period.refusal.isEmpty()) {
            EXPECT_EQ(datev->status, 200) << datev->body;
        } else {
            EXPECT_EQ(refusalOf(datev), period.refusal) << datev->body;
        }
    }
}

// One amount of each invoice in the statistics dataset ("openCents", "grossCents"), by its id: the
// dataset the dashboard of kind "statistik" hands to the statistics screen.
QHash<qint64, qint64> statisticsAmounts(Client &client, const QString &member)
{
    const auto state = await(client.dashboardsState(DashboardsState::Input::Body{})).ok().body.json().result;
    const auto statistics = std::find_if(state.dashboards.cbegin(), state.dashboards.cend(),
                                         [](const auto &summary) { return summary.name == u"Statistik"; });
    EXPECT_NE(statistics, state.dashboards.cend());
    if (statistics == state.dashboards.cend())
        return {};
    await(client.dashboardsSetActive(DashboardsSetActive::Input::Body{{.dashboardId = statistics->id}})).ok();
    const auto dashboard = await(client.dashboardGet(DashboardGet::Input::Body{})).ok().body.json().result;
    QHash<qint64, qint64> open;
    if (!dashboard.statistics)
        return open;
    const JSONValue invoices = dashboard.statistics->additionalProperties.value(QStringLiteral("invoices"));
    for (const JSONValue &invoice : invoices.asArray() ? *invoices.asArray() : JSONValue::Array()) {
        const JSONValue id = invoice.asObject()->value(QStringLiteral("id"));
        const JSONValue owed = invoice.asObject()->value(member);
        open.insert(qint64(*id.asNumber()), owed.asNumber() ? qint64(*owed.asNumber()) : -1);
    }
    return open;
}

// Every export says the same of an invoice: a cancelled one is no longer open, even with a payment
// on it, a finalised one that was not sent is open; it names the customer with the address, keeps a
// name that looks like a formula as text, and the workbook holds amounts as numbers. The invoices'
// open sum, the customer's page and the statistics count the same.
TEST_F(InvoicePaymentsContract, TheExportsAgreeOnStatusRecipientAndAmounts)
{
    Client client = clientFor(studioAdmin);
    const QString name = QStringLiteral("=HYPERLINK(\"http://example.org\";\"Klick\")");
    const QString address = QStringLiteral("Hauptstraße 1\n12345 Berlin");
    const qint64 contact = run(client.contactsCreate(ContactsCreate::Input::Body{{.name = name, .address = address}}))
                               .ok()
                               .body.json()
                               .result.id;
    Save body = oneLine(1000, 188639); // 1.886,39 net, 2.244,80 gross
    body.projectId.reset();
    body.contactId = contact;
    const auto finalised = [&] {
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return get(client, id);
    };
    const Detail cancelled = finalised();
    EXPECT_EQ(cancelled.grossCents, 224480);
    EXPECT_EQ(cancelled.billingAddress, address) << "the document names its recipient";
    pay(client, cancelled.id, 38075);
    run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = cancelled.id}})).ok();
    const Detail unsent = finalised();
    EXPECT_EQ(unsent.status, Detail::StatusPayload::entwurf) << "finalised, not sent";
    run(client.contactsUpdate(ContactsUpdate::Input::Body{
            {.name = QStringLiteral("Umbenannt"), .address = QStringLiteral("Neu 2"), .id = contact}}))
        .ok();
    EXPECT_EQ(get(client, unsent.id).billingAddress, address) << "a finalised invoice keeps the recipient it named";
    // The PDF names the recipient with the address, as the invoice was finalised.
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto pdf = browser.Get(unsent.pdfPath.toStdString());
    ASSERT_TRUE(pdf && pdf->status == 200);
    const PdfReading reading = readPdf(QByteArray::fromStdString(pdf->body));
    ASSERT_TRUE(reading.failure.isEmpty()) << reading.failure.toStdString();
    EXPECT_TRUE(reading.text.contains(QStringLiteral("Hauptstraße 1"))) << reading.text.toStdString();
    EXPECT_TRUE(reading.text.contains(QStringLiteral("12345 Berlin"))) << reading.text.toStdString();
    EXPECT_FALSE(reading.text.contains(QStringLiteral("Neu 2")));

    const auto list = download(studioAdmin, "/api/export/rechnungen");
    ASSERT_TRUE(list && list->status == 200);
    const QStringList headings = csvRow("\r\n" + list->body.substr(3), QStringLiteral("Rechnungsnummer"));
    const auto column = [&](const char *heading) { return headings.indexOf(QString::fromUtf8(heading)); };
    ASSERT_GE(column("Anschrift Kunde"), 0);
    const QStringList cancelledRow = csvRow(list->body, cancelled.number);
    const QStringList unsentRow = csvRow(list->body, unsent.number);
    ASSERT_EQ(cancelledRow.size(), headings.size()) << list->body;
    ASSERT_EQ(unsentRow.size(), headings.size());
    EXPECT_EQ(cancelledRow.at(column("Status")), u"storniert");
    EXPECT_EQ(cancelledRow.at(column("Offen")), u"0,00");
    EXPECT_EQ(unsentRow.at(column("Status")), u"offen");
    EXPECT_EQ(unsentRow.at(column("Offen")), u"2244,80");
    EXPECT_EQ(unsentRow.at(column("Kunde")), u'\'' + name);
    EXPECT_EQ(unsentRow.at(column("Anschrift Kunde")), address);

    const auto datev = download(studioAdmin, "/api/export/datev");
    ASSERT_TRUE(datev && datev->status == 200);
    EXPECT_THAT(datev->body, testing::Not(testing::HasSubstr(";=HYPERLINK")));
    EXPECT_THAT(datev->body, testing::HasSubstr(";\"'=HYPERLINK"));

    const auto workbook = download(studioOwner, "/api/export");
    ASSERT_TRUE(workbook && workbook->status == 200);
    const QByteArray bills = workbookPart(workbook->body, "xl/worksheets/sheet4.xml");
    ASSERT_FALSE(bills.isEmpty());
    EXPECT_EQ(sheetRow(bills, QStringLiteral("Nummer")),
              (QStringList{u"t:Nummer"_qs, u"t:Datum"_qs, u"t:Kunde"_qs, u"t:Anschrift"_qs, u"t:Status"_qs,
                           u"t:Netto"_qs, u"t:USt"_qs, u"t:Brutto"_qs, u"t:Bezahlt"_qs, u"t:Offen"_qs}));
    const QString issued = unsent.issueDate.toUTC().date().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(sheetRow(bills, unsent.number),
              (QStringList{u"t:"_qs + unsent.number, u"t:"_qs + issued, u"t:"_qs + name.toHtmlEscaped(),
                           u"t:"_qs + address.toHtmlEscaped(), u"t:offen"_qs, u"v:1886.39"_qs, u"v:358.41"_qs,
                           u"v:2244.80"_qs, u"v:0.00"_qs, u"v:2244.80"_qs}));
    const QStringList cancelledCells = sheetRow(bills, cancelled.number);
    ASSERT_EQ(cancelledCells.size(), 10);
    EXPECT_EQ(cancelledCells.at(4), u"t:storniert");
    EXPECT_EQ(cancelledCells.at(9), u"v:0.00");

    const QString cancelledPage = QString::fromStdString(browser.Get("/r/" + cancelled.token.toStdString())->body);
    EXPECT_TRUE(cancelledPage.contains(QStringLiteral("offen: 0,00"))) << cancelledPage.toStdString();
    const QHash<qint64, qint64> statistics = statisticsAmounts(client, QStringLiteral("openCents"));
    EXPECT_EQ(statistics.value(cancelled.id, -1), 0);
    EXPECT_EQ(statistics.value(unsent.id, -1), 224480);
    const auto overview = run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result;
    qint64 listed = 0;
    for (const auto &bill : overview.bills) {
        const QStringList row = csvRow(list->body, bill.number);
        if (!bill.number.isEmpty() && row.size() == headings.size())
            listed += qint64(std::llround(QString(row.at(column("Offen"))).replace(u',', u'.').toDouble() * 100));
    }
    qint64 counted = 0;
    for (const qint64 cents : statistics)
        counted += cents;
    const qint64 openSum = overview.openBillTotal;
    EXPECT_EQ(counted, openSum) << "the statistics count what the invoices' open sum counts";
    EXPECT_EQ(listed, openSum) << "and what the accounting list counts";
}

// The customer's PDF of an invoice of five- and six-digit amounts reads every amount back whole.
TEST_F(InvoicePaymentsContract, TheInvoicePdfKeepsEveryAmountWhole)
{
    Client client = clientFor(studioAdmin);
    Save body = oneLine(1500, 1234567);
    body.items.append(
        {QStringLiteral("Album in Leinen, 40 Seiten, mit Schuber und Gravur"), std::nullopt, 10000, 9876543});
    const Detail bill =
        get(client, run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id);
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto pdf = browser.Get(bill.pdfPath.toStdString());
    ASSERT_TRUE(pdf && pdf->status == 200);
    const PdfReading reading = readPdf(QByteArray::fromStdString(pdf->body));
    ASSERT_TRUE(reading.failure.isEmpty()) << reading.failure.toStdString();
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const qint64 cents : {qint64(1234567), qint64(9876543), bill.subtotalCents, bill.taxCents, bill.grossCents}) {
        const QString amount = german.toString(double(cents) / 100, 'f', 2) + QStringLiteral(" €");
        EXPECT_TRUE(reading.text.contains(amount)) << amount.toStdString() << "\n" << reading.text.toStdString();
    }
    EXPECT_GT(bill.grossCents, 100'000'000) << "a seven-digit total in euros";
}

// A final invoice with a document discount that deducts a deposit: its PDF's "Zu zahlen" row bills
// what is left after the discount and the deposit, its net and tax adding up to what it asks.
TEST_F(InvoicePaymentsContract, TheFinalInvoicesPayableRowHoldsTheDiscountAndTheDeposit)
{
    Client client = clientFor(studioAdmin);
    // 1.000,00 € gross, 10 % off: 900,00 €, of which a deposit of 250,00 € is billed first.
    Save offer = oneLine(1000, 100000);
    offer._type = Save::_TypePayload::angebot;
    offer.pricingMode = Save::PricingModePayload::brutto;
    offer.discountKind = Save::DiscountKindPayload::percent;
    offer.discountValue = 10;
    const qint64 offerId = run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
    const qint64 deposit =
        run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .grossCents = 25000}}))
            .ok()
            .body.json()
            .result.id;
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = deposit}})).ok();
    const qint64 finalId =
        run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}}))
            .ok()
            .body.json()
            .result.id;
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = finalId}})).ok();
    const Detail bill = get(client, finalId);
    ASSERT_EQ(bill.payableCents, 65000);

    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto pdf = browser.Get(bill.pdfPath.toStdString());
    ASSERT_TRUE(pdf && pdf->status == 200);
    const PdfReading reading = readPdf(QByteArray::fromStdString(pdf->body));
    ASSERT_TRUE(reading.failure.isEmpty()) << reading.failure.toStdString();
    const QString euro = QStringLiteral("(-?[\\d.]+,\\d{2}) €");
    const QRegularExpression payableRow(QStringLiteral("Zu zahlen\\s+") + euro + QStringLiteral("\\s+") + euro
                                        + QStringLiteral("\\s+") + euro);
    const QRegularExpressionMatch row = payableRow.match(reading.text);
    ASSERT_TRUE(row.hasMatch()) << reading.text.toStdString();
    const auto cents = [](const QString &amount) {
        return qint64(std::llround(QString(amount).remove(u'.').replace(u',', u'.').toDouble() * 100));
    };
    // 900,00 € hold 756,30 € net and 143,70 € tax; the deposit's 250,00 € hold 210,08 € and 39,92 €.
    EXPECT_EQ(row.captured(1), QStringLiteral("546,22")) << reading.text.toStdString();
    EXPECT_EQ(row.captured(2), QStringLiteral("103,78")) << reading.text.toStdString();
    EXPECT_EQ(row.captured(3), QStringLiteral("650,00")) << reading.text.toStdString();
    EXPECT_EQ(cents(row.captured(1)) + cents(row.captured(2)), cents(row.captured(3)));
}

TEST_F(InvoicePaymentsContract, AmountsBeyondTheBoundsAndDiscountsThatWouldBeChangedAreRefused)
{
    Client client = clientFor(studioAdmin);
    const auto saved = [&](const Save &body) { return run(client.invoicesSave(InvoicesSave::Input::Body{body})); };
    Save fixedAbove = oneLine(1000, 30000);
    fixedAbove.discountKind = Save::DiscountKindPayload::fixed;
    fixedAbove.discountValue = 30001;
    Save negativeDiscount = oneLine(1000, 30000);
    negativeDiscount.discountKind = Save::DiscountKindPayload::percent;
    negativeDiscount.discountValue = -10;
    Save dueIn9999 = oneLine(1000, 30000);
    dueIn9999.dueDate = QStringLiteral("9999-12-31");
    Save servedIn1900 = oneLine(1000, 30000);
    servedIn1900.serviceDate = QStringLiteral("1900-01-01");
    Save instalmentIn9999 = oneLine(1000, 30000);
    instalmentIn9999.installments = QList<Save::InstallmentsPayloadPayload>{{17850, QStringLiteral("2031-02-01")},
                                                                            {17850, QStringLiteral("9999-03-01")}};
    Save hugeInstalment = oneLine(1000, 30000);
    hugeInstalment.installments = QList<Save::InstallmentsPayloadPayload>{
        {1'000'000'000'001, QStringLiteral("2031-02-01")}, {1, QStringLiteral("2031-03-01")}};
    using Plan = Save::PaymentPlanPayload;
    using Step = Plan::StepsPayloadPayload;
    const auto offerWithPlan = [](QList<Step> steps) {
        Save offer = oneLine(1000, 30000);
        offer._type = Save::_TypePayload::angebot;
        offer.paymentPlan =
            Plan{.steps = std::move(steps),
                 .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::manual}},
                 .termDays = 14};
        return offer;
    };
    const auto depositOn = [](const char *day) {
        return Step{QStringLiteral("Anzahlung"),
                    Step::KindPayload::percent,
                    30,
                    {Step::IssuePayload::_TypePayload::date, std::nullopt, QString::fromUtf8(day)}};
    };
    // 2^62 cents each: six of them add up past 64 bits, and wrapped around they would lie below the offer.
    const Step huge{QStringLiteral("Anzahlung"),
                    Step::KindPayload::amount,
                    qint64(1) << 62,
                    {Step::IssuePayload::_TypePayload::acceptance}};
    const struct {
        const char *name;
        Save body;
        const char *message;
    } refusals[] = {
        {"plan step on 9999-12-31", offerWithPlan({depositOn("9999-12-31")}),
         "„9999-12-31“ liegt nicht zwischen den Jahren 2000 und 2099."},
        {"plan step on 1900-01-01", offerWithPlan({depositOn("1900-01-01")}),
         "„1900-01-01“ liegt nicht zwischen den Jahren 2000 und 2099."},
        {"six deposits past 64 bits", offerWithPlan({huge, huge, huge, huge, huge, huge}),
         "Der Betrag einer Anzahlung liegt außerhalb des erlaubten Bereichs."},
        {"unit price of 2^53 + 1", oneLine(1000, 9'007'199'254'740'993),
         "Der Einzelpreis liegt außerhalb des erlaubten Bereichs."},
        {"quantity beyond 10^12", oneLine(1'000'000'000'001, 100), "Die Menge liegt außerhalb des erlaubten Bereichs."},
        {"line total beyond 10^12", oneLine(1'000'000'000'000, 1'000'000'000),
         "Der Gesamtpreis einer Position liegt außerhalb des erlaubten Bereichs."},
        {"negative price beyond 10^12", oneLine(1000, -1'000'000'000'001),
         "Der Einzelpreis liegt außerhalb des erlaubten Bereichs."},
        {"fixed discount above the total", fixedAbove,
         "Der Rabatt (300,01 €) ist höher als die Zwischensumme (300,00 €)."},
        {"negative discount", negativeDiscount, "Der Rabatt kann nicht negativ sein."},
        {"instalment beyond 10^12", hugeInstalment, "Der Betrag einer Rate liegt außerhalb des erlaubten Bereichs."},
        {"due in 9999", dueIn9999, "„9999-12-31“ liegt nicht zwischen den Jahren 2000 und 2099."},
        {"served in 1900", servedIn1900, "„1900-01-01“ liegt nicht zwischen den Jahren 2000 und 2099."},
        {"instalment due in 9999", instalmentIn9999, "„9999-03-01“ liegt nicht zwischen den Jahren 2000 und 2099."},
    };
    const auto documents = [&] {
        const auto overview = run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result;
        return overview.bills.size() + overview.offers.size();
    };
    const qsizetype before = documents();
    for (const auto &row : refusals)
        EXPECT_EQ(refusedWith(saved(row.body)), QString::fromUtf8(row.message)) << row.name;
    EXPECT_EQ(documents(), before) << "nothing of them was stored";

    // A line that reduces the total below 0: net, tax and gross agree, at net and at gross prices.
    Save credit = oneLine(1000, 30000);
    credit.items.append({QStringLiteral("Gutschrift"), std::nullopt, -2000, 30000});
    const Detail net = get(client, saved(credit).ok().body.json().result.id);
    EXPECT_EQ(net.subtotalCents, -30000);
    EXPECT_EQ(net.netCents, -30000);
    EXPECT_EQ(net.taxCents, -5700);
    EXPECT_EQ(net.grossCents, -35700);
    EXPECT_EQ(net.netCents - net.discountCents + net.taxCents, net.grossCents);
    credit.pricingMode = Save::PricingModePayload::brutto;
    credit.discountKind = Save::DiscountKindPayload::percent;
    credit.discountValue = 10;
    const Detail gross = get(client, saved(credit).ok().body.json().result.id);
    EXPECT_EQ(gross.grossCents, -30000) << "no discount on a credit";
    EXPECT_EQ(gross.netCents - gross.discountCents + gross.taxCents, gross.grossCents);
    EXPECT_EQ(gross.taxCents, -30000 - gross.netCents);

    // Products and packages stay within the same bounds.
    const qsizetype products =
        run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result.products.size();
    EXPECT_EQ(refusedWith(run(client.productsSave(ProductsSave::Input::Body{
                  {.name = QStringLiteral("Zu teuer"), .unitPriceCents = 1'000'000'000'001}}))),
              QStringLiteral("Der Preis liegt außerhalb des erlaubten Bereichs."));
    EXPECT_EQ(refusedWith(run(client.packagesSave(
                  PackagesSave::Input::Body{{.name = QStringLiteral("Zu teuer"), .priceCents = 1'000'000'000'001}}))),
              QStringLiteral("Der Preis liegt außerhalb des erlaubten Bereichs."));
    EXPECT_EQ(
        refusedWith(run(client.packagesSave(PackagesSave::Input::Body{
            {.name = QStringLiteral("Mit Option"),
             .priceCents = 1000,
             .options = QList<PackagesSave::Input::Body::JsonPayload::OptionsPayloadPayload>{{QStringLiteral("Rabatt"),
                                                                                              -1'000'000'000'001}}}}))),
        QStringLiteral("Der Preis einer Option liegt außerhalb des erlaubten Bereichs."));
    const auto catalogue = run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result;
    EXPECT_EQ(catalogue.products.size(), products);
    EXPECT_TRUE(std::none_of(catalogue.packages.cbegin(), catalogue.packages.cend(), [](const auto &package) {
        return package.name == u"Zu teuer" || package.name == u"Mit Option";
    }));
}

TEST_F(InvoicePaymentsContract, PaymentsBeyondTheOpenAmountOrOnDaysThatDoNotExistAreRefused)
{
    Client client = clientFor(studioAdmin);
    const qint64 id =
        run(client.invoicesSave(InvoicesSave::Input::Body{oneLine(1000, 10000)})).ok().body.json().result.id;
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
    const auto payment = [&](qint64 cents, std::optional<QString> paidAt) {
        return run(client.invoicesRecordPayment(
            InvoicesRecordPayment::Input::Body{{.id = id, .amountCents = cents, .paidAt = std::move(paidAt)}}));
    };
    EXPECT_EQ(refusedWith(payment(11901, std::nullopt)),
              QStringLiteral("Der Betrag ist höher als der offene Betrag (119,00 €)."));
    EXPECT_EQ(refusedWith(payment(0, std::nullopt)), QStringLiteral("Der Betrag muss größer als 0 € sein."));
    EXPECT_EQ(refusedWith(payment(-500, std::nullopt)), QStringLiteral("Der Betrag muss größer als 0 € sein."));
    EXPECT_EQ(refusedWith(payment(100, QStringLiteral("2031-02-30"))),
              QStringLiteral("„2031-02-30“ ist kein gültiges Zahlungsdatum."));
    EXPECT_EQ(refusedWith(payment(100, QStringLiteral("2031-13-01T10:00:00Z"))),
              QStringLiteral("„2031-13-01T10:00:00Z“ ist kein gültiges Zahlungsdatum."));
    for (const char *day : {"9999-12-31", "1900-01-01", "9999-12-31T10:00:00Z", "1999-12-31T23:59:59Z"})
        EXPECT_EQ(refusedWith(payment(100, QString::fromUtf8(day))),
                  QStringLiteral("„%1“ liegt nicht zwischen den Jahren 2000 und 2099.").arg(QString::fromUtf8(day)));
    const auto rescheduled = [&](const char *day) {
        Save inRates = oneLine(1000, 10000);
        inRates.installments = QList<Save::InstallmentsPayloadPayload>{{5950, QStringLiteral("2031-02-01")},
                                                                       {5950, QStringLiteral("2031-03-01")}};
        const qint64 rates = run(client.invoicesSave(InvoicesSave::Input::Body{inRates})).ok().body.json().result.id;
        return refusedWith(run(client.invoicesRescheduleInstallment(InvoicesRescheduleInstallment::Input::Body{
            {.id = rates, .installmentIndex = 1, .dueDate = QString::fromUtf8(day)}})));
    };
    EXPECT_EQ(rescheduled("9999-01-01"), QStringLiteral("„9999-01-01“ liegt nicht zwischen den Jahren 2000 und 2099."));
    EXPECT_TRUE(get(client, id).payments.isEmpty()) << "nothing was booked";

    payment(1900, QStringLiteral("2026-02-28")).ok();
    EXPECT_EQ(refusedWith(payment(10001, std::nullopt)),
              QStringLiteral("Der Betrag ist höher als der offene Betrag (100,00 €)."));
    payment(10000, std::nullopt).ok();
    const Detail paid = get(client, id);
    EXPECT_EQ(paid.paidCents, 11900);
    EXPECT_EQ(paid.status, Detail::StatusPayload::bezahlt);
}

// A payment is booked on a day up to the studio's today (in Berlin; the clock stands at 23:00 there),
// never later; once its invoice is cancelled, no payment of it is removed. Each refusal is German and
// writes nothing.
TEST_F(InvoicePaymentsContract, APaymentCameInByTodayAndStaysOnACancelledInvoice)
{
    const FixedClock evening(QDateTime(QDate(2027, 3, 10), QTime(22, 0), QTimeZone::utc()));
    Client client = clientWithToken(signedIn(studioAdmin));
    const qint64 id =
        run(client.invoicesSave(InvoicesSave::Input::Body{oneLine(1000, 10000)})).ok().body.json().result.id;
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
    const QString future = QStringLiteral("Der Zahlungseingang am %1 liegt in der Zukunft; bitte den Tag angeben, an "
                                          "dem die Zahlung eingegangen ist.");
    const struct {
        const char *paidAt;
        QString refusal; // empty: booked
    } cases[] = {
        {"2027-03-10", {}},
        {"2027-03-10T22:59:59Z", {}}, // 23:59:59 in Berlin
        {"2027-03-10T23:00:00Z", future.arg(u"11.03.2027"_qs)},
        {"2027-03-11", future.arg(u"11.03.2027"_qs)},
        {"2099-01-01", future.arg(u"01.01.2099"_qs)},
        {"2099-12-31T10:00:00Z", future.arg(u"31.12.2099"_qs)},
    };
    qsizetype booked = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paidAt);
        const auto reply = run(client.invoicesRecordPayment(
            InvoicesRecordPayment::Input::Body{{.id = id, .amountCents = 100, .paidAt = QString::fromUtf8(c.paidAt)}}));
        if (c.refusal.isEmpty()) {
            reply.ok();
            ++booked;
        } else {
            EXPECT_EQ(refusedWith(reply), c.refusal);
        }
        EXPECT_EQ(get(client, id).payments.size(), booked);
    }

    const Detail paid = get(client, id);
    const auto number =
        run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}})).ok().body.json().result.stornoNumber;
    ASSERT_TRUE(number);
    EXPECT_EQ(refusedWith(run(client.invoicesDeletePayment(
                  InvoicesDeletePayment::Input::Body{{.paymentId = paid.payments.first().id}}))),
              QStringLiteral("Die Rechnung %1 ist storniert; ihre Zahlungen bleiben, wie sie gebucht wurden.")
                  .arg(paid.number));
    EXPECT_EQ(get(client, id).payments.size(), booked);
}

// Each rule of money refuses its input with a German message, and the refused call writes nothing:
// a payment of nothing or less on a paid invoice would otherwise reopen it.
TEST_F(InvoicePaymentsContract, MoneyRulesRefuseAndWriteNothing)
{
    Client client = clientFor(studioAdmin);
    const auto saved = [&](const Save &body) {
        return run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
    };
    const qint64 paid = saved(oneLine(1000, 10000));
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = paid}})).ok();
    pay(client, paid, 11900);
    const qint64 draft = saved(oneLine(1000, 10000));
    Save uneven = oneLine(1000, 10000);
    uneven.installments = QList<Save::InstallmentsPayloadPayload>{{5000, QStringLiteral("2031-02-01")},
                                                                  {2000, QStringLiteral("2031-03-01")}};
    const qint64 unevenId = saved(uneven);
    Save offer = oneLine(1000, 10000);
    offer._type = Save::_TypePayload::angebot;
    const qint64 offerId = saved(offer);
    Save credit = oneLine(1000, 10000);
    credit.items.append({QStringLiteral("Gutschrift"), std::nullopt, 2000, -10000});
    const qint64 creditId = saved(credit);
    credit._type = Save::_TypePayload::angebot;
    const qint64 creditOfferId = saved(credit);
    const qint64 sentOfferId = saved(offer);
    run(client.invoicesSend(InvoicesSend::Input::Body{{.id = sentOfferId}})).ok();
    Save sentBelowZero = offer;
    sentBelowZero.id = sentOfferId;
    sentBelowZero.items.append({QStringLiteral("Gutschrift"), std::nullopt, 1000, -500000});
    const qint64 depositId =
        run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = 70}}))
            .ok()
            .body.json()
            .result.id;
    Save overHundred = oneLine(1000, 10000);
    overHundred.id = draft;
    overHundred.discountKind = Save::DiscountKindPayload::percent;
    overHundred.discountValue = 101;

    const auto payment = [&](qint64 cents) {
        return refusedWith(
            run(client.invoicesRecordPayment(InvoicesRecordPayment::Input::Body{{.id = paid, .amountCents = cents}})));
    };
    const auto deposit = [&](std::optional<double> percent, std::optional<qint64> grossCents) {
        return refusedWith(run(client.invoicesCreateDeposit(
            InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = percent, .grossCents = grossCents}})));
    };
    const struct {
        const char *name;
        std::function<QString()> refused;
        const char *message;
    } rules[] = {
        {"payment of nothing on a paid invoice", [&] { return payment(0); }, "Der Betrag muss größer als 0 € sein."},
        {"negative payment on a paid invoice", [&] { return payment(-500); }, "Der Betrag muss größer als 0 € sein."},
        {"deposit of 0 %", [&] { return deposit(0.0, std::nullopt); }, "Bitte 1–100 Prozent angeben."},
        {"deposit of -5 %", [&] { return deposit(-5.0, std::nullopt); }, "Bitte 1–100 Prozent angeben."},
        {"deposit of 100.5 %", [&] { return deposit(100.5, std::nullopt); }, "Bitte 1–100 Prozent angeben."},
        {"deposit of 0 €", [&] { return deposit(std::nullopt, 0); }, "Ungültiger Betrag."},
        {"deposit above the offer", [&] { return deposit(std::nullopt, 11901); },
         "Die Anzahlung (119,01 €) ist höher als der noch nicht berechnete Teil des Angebots (35,70 €)."},
        {"deposit one cent above what the offer leaves", [&] { return deposit(std::nullopt, 3571); },
         "Die Anzahlung (35,71 €) ist höher als der noch nicht berechnete Teil des Angebots (35,70 €)."},
        {"deposit of 50 % after one of 70 %", [&] { return deposit(50.0, std::nullopt); },
         "Die Anzahlung (59,50 €) ist höher als der noch nicht berechnete Teil des Angebots (35,70 €)."},
        {"deposit one cent beyond the bound of a price", [&] { return deposit(std::nullopt, 1'000'000'000'001); },
         "Der Betrag einer Anzahlung liegt außerhalb des erlaubten Bereichs."},
        {"deposit of 2^62 cents", [&] { return deposit(std::nullopt, qint64(1) << 62); },
         "Der Betrag einer Anzahlung liegt außerhalb des erlaubten Bereichs."},
        {"saving a sent offer below 0 €",
         [&] { return refusedWith(run(client.invoicesSave(InvoicesSave::Input::Body{sentBelowZero}))); },
         "Ein Angebot mit einem Gesamtbetrag unter 0 € (-5.831,00 €) kann nicht festgeschrieben oder versendet werden; "
         "eine Korrektur ist eine Stornorechnung zur ursprünglichen Rechnung."},
        {"deposit in percent and euros", [&] { return deposit(30.0, 5000); },
         "Bitte entweder Prozent oder einen Bruttobetrag angeben."},
        {"discount of 101 %",
         [&] { return refusedWith(run(client.invoicesSave(InvoicesSave::Input::Body{overHundred}))); },
         "Der Rabatt liegt zwischen 0 und 100 %."},
        {"instalments that do not add up",
         [&] { return refusedWith(run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = unevenId}}))); },
         "Die Raten (70,00 €) müssen genau den Rechnungsbetrag (119,00 €) ergeben."},
        {"storno of a draft",
         [&] { return refusedWith(run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = draft}}))); },
         "Ein Entwurf wird gelöscht, nicht storniert."},
        {"finalising an invoice below 0 €",
         [&] { return refusedWith(run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = creditId}}))); },
         "Eine Rechnung mit einem Gesamtbetrag unter 0 € (-119,00 €) kann nicht festgeschrieben oder versendet werden; "
         "eine Korrektur ist eine Stornorechnung zur ursprünglichen Rechnung."},
        {"sending an invoice below 0 €",
         [&] { return refusedWith(run(client.invoicesSend(InvoicesSend::Input::Body{{.id = creditId}}))); },
         "Eine Rechnung mit einem Gesamtbetrag unter 0 € (-119,00 €) kann nicht festgeschrieben oder versendet werden; "
         "eine Korrektur ist eine Stornorechnung zur ursprünglichen Rechnung."},
        {"sending an offer below 0 €",
         [&] { return refusedWith(run(client.invoicesSend(InvoicesSend::Input::Body{{.id = creditOfferId}}))); },
         "Ein Angebot mit einem Gesamtbetrag unter 0 € (-119,00 €) kann nicht festgeschrieben oder versendet werden; "
         "eine Korrektur ist eine Stornorechnung zur ursprünglichen Rechnung."},
    };
    for (const auto &rule : rules) {
        const DatabaseSnapshot before(*s_server);
        EXPECT_EQ(rule.refused(), QString::fromUtf8(rule.message)) << rule.name;
        before.expectUnchangedBy(rule.name);
    }
    EXPECT_EQ(get(client, paid).status, Detail::StatusPayload::bezahlt);
    EXPECT_TRUE(get(client, creditId).number.isEmpty()) << "the credit stays a draft";
    EXPECT_EQ(get(client, sentOfferId).grossCents, 11900) << "the sent offer keeps its lines";
    EXPECT_EQ(get(client, depositId).grossCents, 8330);

    // What the offer leaves is billed to the cent, and then nothing more.
    run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .grossCents = 3570}}))
        .ok();
    EXPECT_EQ(refusedUnchanged([&] {
                  return run(client.invoicesCreateDeposit(
                      InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .grossCents = 1}}));
              }),
              u"validation");

    // A draft may be saved below zero, and a sent document at exactly 0 €.
    run(client.invoicesSave(InvoicesSave::Input::Body{[&] {
        Save even = sentBelowZero;
        even.items = {{QStringLiteral("Reportage"), std::nullopt, 1000, 10000},
                      {QStringLiteral("Gutschrift"), std::nullopt, 1000, -10000}};
        return even;
    }()}))
        .ok();
    EXPECT_EQ(get(client, sentOfferId).grossCents, 0);

    // A line below zero inside a document above zero is no correction: it is finalised and sent.
    Save reduced = oneLine(1000, 10000);
    reduced.items.append({QStringLiteral("Treuerabatt"), std::nullopt, 1000, -2500});
    const qint64 reducedId = saved(reduced);
    run(client.invoicesSend(InvoicesSend::Input::Body{{.id = reducedId}})).ok();
    const Detail sent = get(client, reducedId);
    EXPECT_FALSE(sent.number.isEmpty());
    EXPECT_EQ(sent.grossCents, 8925);
}

// The edge of "below zero": a document of exactly 0,00 € is finalised and sent, one of -0,01 € is not.
TEST_F(InvoicePaymentsContract, ADocumentOfExactlyNothingGoesOutAndOneCentLessDoesNot)
{
    Client client = clientFor(studioAdmin);
    const auto document = [&](Save::_TypePayload type, qint64 creditCents) {
        Save body = oneLine(1000, 10000);
        body._type = type;
        body.pricingMode = Save::PricingModePayload::brutto;
        body.items.append({QStringLiteral("Gutschrift"), std::nullopt, 1000, -creditCents});
        return run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
    };
    const qint64 evenBill = document(Save::_TypePayload::rechnung, 10000);
    const qint64 evenOffer = document(Save::_TypePayload::angebot, 10000);
    const qint64 bill = document(Save::_TypePayload::rechnung, 10001);
    const qint64 offer = document(Save::_TypePayload::angebot, 10001);
    EXPECT_EQ(get(client, evenBill).grossCents, 0);
    EXPECT_EQ(get(client, bill).grossCents, -1);

    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = evenBill}})).ok();
    EXPECT_FALSE(get(client, evenBill).number.isEmpty());
    run(client.invoicesSend(InvoicesSend::Input::Body{{.id = evenBill}})).ok();
    run(client.invoicesSend(InvoicesSend::Input::Body{{.id = evenOffer}})).ok();
    EXPECT_EQ(get(client, evenOffer).status, Detail::StatusPayload::gesendet);

    EXPECT_EQ(
        refusedUnchanged([&] { return run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = bill}})); }),
        u"validation");
    EXPECT_EQ(refusedUnchanged([&] { return run(client.invoicesSend(InvoicesSend::Input::Body{{.id = bill}})); }),
              u"validation");
    EXPECT_EQ(refusedUnchanged([&] { return run(client.invoicesSend(InvoicesSend::Input::Body{{.id = offer}})); }),
              u"validation");
    EXPECT_TRUE(get(client, bill).number.isEmpty());
    EXPECT_EQ(get(client, offer).status, Detail::StatusPayload::entwurf);
}

// An offer of 1.500,00 € at gross prices, 19 %, whose plan bills 30 % at acceptance and the rest by
// `rest`, each invoice due 14 days after it goes out.
Save offerWithPlan(Save::PaymentPlanPayload::RestPayload::IssuePayload rest)
{
    using Plan = Save::PaymentPlanPayload;
    Save offer = oneLine(1000, 150000);
    offer._type = Save::_TypePayload::angebot;
    offer.pricingMode = Save::PricingModePayload::brutto;
    offer.paymentPlan = Plan{.steps = {{QStringLiteral("Anzahlung"),
                                        Plan::StepsPayloadPayload::KindPayload::percent,
                                        30,
                                        {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::acceptance}}},
                             .rest = {QStringLiteral("Restzahlung"), std::move(rest)},
                             .termDays = 14};
    return offer;
}

const Save::PaymentPlanPayload::RestPayload::IssuePayload byHand{
    Save::PaymentPlanPayload::RestPayload::IssuePayload::_TypePayload::manual};

// A deposit bills no more than the offer leaves: once its plan has issued the deposit and the final
// invoice, the whole offer is billed.
TEST_F(InvoicePaymentsContract, NoDepositBeyondWhatTheOfferLeavesOpen)
{
    Client client = clientFor(studioAdmin);
    const qint64 offerId =
        run(client.invoicesSave(InvoicesSave::Input::Body{offerWithPlan(byHand)})).ok().body.json().result.id;
    const auto restId = run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}}))
                            .ok()
                            .body.json()
                            .result.restId;
    ASSERT_TRUE(restId);
    EXPECT_EQ(get(client, *restId).payableCents, 105000);
    const auto refused = [&](InvoicesCreateDeposit::Input::Body::JsonPayload body) {
        const DatabaseSnapshot before(*s_server);
        const QString message =
            refusedWith(run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{body})));
        before.expectUnchangedBy(message.toStdString());
        return message;
    };
    EXPECT_EQ(
        refused({.offerId = offerId, .percent = 50}),
        QStringLiteral("Die Anzahlung (750,00 €) ist höher als der noch nicht berechnete Teil des Angebots (0,00 €)."));
    EXPECT_EQ(
        refused({.offerId = offerId, .grossCents = 1}),
        QStringLiteral("Die Anzahlung (0,01 €) ist höher als der noch nicht berechnete Teil des Angebots (0,00 €)."));
    EXPECT_EQ(get(client, *restId).payableCents, 105000) << "the final invoice still deducts the one deposit";
}

// Removing a payment gives the invoice back the state it had before that payment: a numbered invoice
// that never went out is again a finalised draft, a sent one sent, one paid in two partly paid.
TEST_F(InvoicePaymentsContract, RemovingAPaymentGivesBackTheStateBeforeIt)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        bool sent;
        QList<qint64> payments;
        Detail::StatusPayload before;
    } cases[] = {
        {"its only payment, never sent", false, {5000}, Detail::StatusPayload::entwurf},
        {"its only payment, sent", true, {5000}, Detail::StatusPayload::gesendet},
        {"the payment in full, never sent", false, {11900}, Detail::StatusPayload::entwurf},
        {"the second of two, never sent", false, {5000, 6900}, Detail::StatusPayload::teilbezahlt},
        {"the second of two, sent", true, {5000, 6900}, Detail::StatusPayload::teilbezahlt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id =
            run(client.invoicesSave(InvoicesSave::Input::Body{oneLine(1000, 10000)})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        if (c.sent)
            run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})).ok();
        for (const qint64 cents : c.payments)
            pay(client, id, cents);
        const Detail paid = get(client, id);
        run(client.invoicesDeletePayment(InvoicesDeletePayment::Input::Body{{.paymentId = paid.payments.last().id}}))
            .ok();
        const Detail removed = get(client, id);
        EXPECT_EQ(removed.status, c.before);
        EXPECT_FALSE(removed.paidAt);
    }
}

// An invoice at 0 % whose customer owes the tax (§ 13b UStG) or that bills an EU service is numbered
// only with the customer's VAT id, finalised or sent; a refusal writes nothing.
TEST_F(InvoicePaymentsContract, ReverseChargeAndEuServicesAreNumberedOnlyWithTheCustomersVatId)
{
    Client client = clientFor(studioAdmin);
    const QString reverseCharge = QStringLiteral(
        "Schuldet der Kunde die Umsatzsteuer (§ 13b UStG), nennt die Rechnung seine USt-IdNr. – bitte im Dokument "
        "eintragen.");
    const QString euService = QStringLiteral("Eine innergemeinschaftliche Leistung nennt auf der Rechnung die "
                                             "USt-IdNr. des Kunden (§ 14a Abs. 1 UStG) – bitte im Dokument eintragen.");
    const struct {
        const char *name;
        qint64 rate;
        const char *note;
        std::optional<QString> vatId;
        bool bySending;
        QString refusal; // empty where it is numbered
    } cases[] = {
        {"§ 13b without a VAT id", 0, "Steuerschuldnerschaft des Leistungsempfängers (§ 13b UStG)", std::nullopt, false,
         reverseCharge},
        {"§ 13b with a blank VAT id, sent", 0, "Reverse Charge", QStringLiteral("  "), true, reverseCharge},
        {"§ 13b with a VAT id", 0, "Reverse Charge", QStringLiteral("DE123456789"), false, QString()},
        {"an EU service without a VAT id, sent", 0, "Steuerfreie innergemeinschaftliche Leistung", std::nullopt, true,
         euService},
        {"an EU service with a VAT id", 0, "Steuerfreie innergemeinschaftliche Leistung", QStringLiteral("ATU12345678"),
         false, QString()},
        {"not taxable, without a VAT id", 0, "Nicht steuerbare Leistung", std::nullopt, false, QString()},
        {"19 %, without a VAT id", 19, "", std::nullopt, false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Save body = oneLine(1000, 10000);
        body.taxRate = c.rate;
        if (*c.note)
            body.taxNote = QString::fromUtf8(c.note);
        body.customerVatId = c.vatId;
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        const DatabaseSnapshot before(*s_server);
        QString refusal;
        if (c.bySending) {
            const auto sent = run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}}));
            if (sent.currentCase() == InvoicesSend::Output::Case::badRequest)
                refusal = sent.badRequest().body.json().error.message;
        } else {
            const auto finalised = run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}}));
            if (finalised.currentCase() == InvoicesFinalize::Output::Case::badRequest)
                refusal = finalised.badRequest().body.json().error.message;
        }
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(get(client, id).number.isEmpty(), !c.refusal.isEmpty());
        if (!c.refusal.isEmpty())
            before.expectUnchangedBy(c.name);
    }
}

// A deposit by share bills the share in hundredths of a percent, and its line names that share.
TEST_F(InvoicePaymentsContract, ADepositNamesTheShareItBills)
{
    Client client = clientFor(studioAdmin);
    Save offer = oneLine(1000, 100000);
    offer._type = Save::_TypePayload::angebot;
    offer.pricingMode = Save::PricingModePayload::brutto;
    const struct {
        const char *name;
        double percent;
        qint64 grossCents;
        const char *share;
    } cases[] = {
        {"a whole share", 30, 30000, "30 % des Angebotsbetrags"},
        {"a third to four places", 33.3333, 33330, "33,33 % des Angebotsbetrags"},
        {"one hundredth", 0.01, 10, "0,01 % des Angebotsbetrags"},
        {"the whole offer", 100, 100000, "100 % des Angebotsbetrags"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 offerId = run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
        const qint64 id = run(client.invoicesCreateDeposit(
                                  InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = c.percent}}))
                              .ok()
                              .body.json()
                              .result.id;
        const Detail deposit = get(client, id);
        EXPECT_EQ(deposit.grossCents, c.grossCents);
        ASSERT_EQ(deposit.items.size(), 1);
        EXPECT_EQ(deposit.items[0].description.value_or(QString()), QString::fromUtf8(c.share));
    }
}

// What an offer leaves to bill counts its deposits, drafts and finalised ones alike, but not one that
// was cancelled: a deposit up to what is left is made, one cent more is refused.
TEST_F(InvoicePaymentsContract, ADepositBillsWhatTheOtherDepositsLeaveOfTheOffer)
{
    Client client = clientFor(studioAdmin);
    enum class Earlier { draft, finalised, cancelled };
    const struct {
        const char *name;
        Earlier earlier; // a deposit of 300,00 € made before
        qint64 leftCents; // of the offer's 1.190,00 €
    } rows[] = {
        {"a draft deposit", Earlier::draft, 89000},
        {"a finalised deposit", Earlier::finalised, 89000},
        {"a cancelled deposit", Earlier::cancelled, 119000},
    };
    const auto deposit = [&](qint64 offerId, qint64 grossCents) {
        return run(client.invoicesCreateDeposit(
            InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .grossCents = grossCents}}));
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Save offer = oneLine(1000, 100000);
        offer._type = Save::_TypePayload::angebot;
        const qint64 offerId = run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
        ASSERT_EQ(get(client, offerId).grossCents, 119000);
        const qint64 earlier = deposit(offerId, 30000).ok().body.json().result.id;
        if (row.earlier != Earlier::draft)
            run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = earlier}})).ok();
        if (row.earlier == Earlier::cancelled)
            run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = earlier}})).ok();
        const QString left = KeldoraServer::euroText(row.leftCents);
        EXPECT_EQ(refusedWith(deposit(offerId, row.leftCents + 1)),
                  QStringLiteral("Die Anzahlung (%1) ist höher als der noch nicht berechnete Teil des Angebots (%2).")
                      .arg(KeldoraServer::euroText(row.leftCents + 1), left));
        EXPECT_EQ(get(client, deposit(offerId, row.leftCents).ok().body.json().result.id).grossCents, row.leftCents);
    }
}

// A plan's deposit and final invoice, both finalised, and the bookings that accounting reads of them.
class InvoiceBookings : public InvoicePaymentsContract {
protected:
    struct IssuedPlan {
        Detail deposit;
        Detail final;
    };
    // Accepts `offer`, whose plan has one deposit, and finalises the deposit and the final invoice today,
    // the final one after `changeFinal` changed its draft.
    static IssuedPlan issuedPlan(Client &client, const Save &offer,
                                 const std::function<void(qint64 finalId)> &changeFinal = {})
    {
        const qint64 offerId = run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
        const auto restId =
            run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}}))
                .ok()
                .body.json()
                .result.restId;
        const Detail accepted = get(client, offerId);
        EXPECT_TRUE(restId && accepted.plan && accepted.plan->steps.first().invoiceId);
        if (!restId || !accepted.plan || !accepted.plan->steps.first().invoiceId)
            return {};
        const qint64 depositId = *accepted.plan->steps.first().invoiceId;
        if (changeFinal)
            changeFinal(*restId);
        for (const qint64 id : {depositId, *restId})
            run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return {get(client, depositId), get(client, *restId)};
    }
    // Each booking of invoice `number` in a DATEV batch, read strictly: a batch that breaks its format
    // fails the test.
    static QList<DatevBooking> bookings(const std::string &batch, const QString &number)
    {
        const DatevBatch read = readDatevBatch(batch);
        EXPECT_EQ(read.failure, QString());
        QList<DatevBooking> found;
        for (const DatevBooking &line : read.lines) {
            if (line["Belegfeld 1"] == number)
                found.append(line);
        }
        return found;
    }
    // Each booking of invoice `number` as "amount;side;account;counter account".
    static QStringList bookedLines(const std::string &batch, const QString &number)
    {
        QStringList lines;
        for (const DatevBooking &line : bookings(batch, number))
            lines.append(QStringList{line["Umsatz (ohne Soll/Haben-Kz)"], line["Soll/Haben-Kennzeichen"], line["Konto"],
                                     line["Gegenkonto (ohne BU-Schlüssel)"]}
                             .join(u';'));
        return lines;
    }
    // The tax that DATEV books for these bookings: on a revenue account with automatic tax what it takes
    // out of the gross, on an output tax account the amount itself; debit above zero, credit below.
    static qint64 bookedTax(const QList<DatevBooking> &bookings)
    {
        static const QHash<QString, qint64> automatic{
            {u"8400"_qs, 19}, {u"4400"_qs, 19}, {u"8300"_qs, 7}, {u"4300"_qs, 7}};
        qint64 tax = 0;
        for (const DatevBooking &line : bookings) {
            const qint64 cents =
                qint64(std::llround(line["Umsatz (ohne Soll/Haben-Kz)"].replace(u',', u'.').toDouble() * 100))
                * (line["Soll/Haben-Kennzeichen"] == u"H" ? -1 : 1);
            const QString account = line["Gegenkonto (ohne BU-Schlüssel)"];
            if (automatic.contains(account))
                tax += cents - KeldoraServer::netFromGross(cents, automatic.value(account));
            else if (account == u"1770" || account == u"3800")
                tax += cents;
        }
        return tax;
    }
    // An offer of 1.000,00 € at gross prices and `rate` with two deposit invoices of 250,00 €, both
    // finalised.
    struct DepositedOffer {
        qint64 offerId = 0;
        QList<Detail> deposits;
    };
    static DepositedOffer offerWithTwoDeposits(Client &client, qint64 rate)
    {
        Save offer = oneLine(1000, 100000);
        offer._type = Save::_TypePayload::angebot;
        offer.taxRate = rate;
        offer.pricingMode = Save::PricingModePayload::brutto;
        DepositedOffer job{run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id, {}};
        for (int i = 0; i < 2; ++i) {
            const qint64 id = run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{
                                      {.offerId = job.offerId, .grossCents = 25000}}))
                                  .ok()
                                  .body.json()
                                  .result.id;
            run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
            job.deposits.append(get(client, id));
        }
        return job;
    }
    // The offer converted into its final invoice, finalised.
    static Detail finalisedConversion(Client &client, qint64 offerId)
    {
        const qint64 id =
            run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}}))
                .ok()
                .body.json()
                .result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return get(client, id);
    }
    void chooseChart(Client &client, bool skr04)
    {
        using Skr = IntegrationsSaveDatev::Input::Body::JsonPayload::SkrPayload;
        run(client.integrationsSaveDatev(IntegrationsSaveDatev::Input::Body{{.skr = skr04 ? Skr::_04 : Skr::_03}}))
            .ok();
    }
    // SKR 03 with the account length `length`, batches locked when `fixed`.
    void chooseBatches(Client &client, qint64 length, bool fixed)
    {
        using Skr = IntegrationsSaveDatev::Input::Body::JsonPayload::SkrPayload;
        run(client.integrationsSaveDatev(IntegrationsSaveDatev::Input::Body{
                {.skr = Skr::_03, .sachkontenlaenge = length, .festschreibung = fixed}}))
            .ok();
    }
    // An invoice of 100,00 € net at `rate` with the tax note `note` (none when empty), finalised.
    static Detail finalisedAt(Client &client, qint64 rate, const char *note)
    {
        Save body = oneLine(1000, 10000);
        body.taxRate = rate;
        if (*note)
            body.taxNote = QString::fromUtf8(note);
        body.customerVatId = QStringLiteral("ATU12345678"); // which § 13b and an EU service ask for
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return get(client, id);
    }
};

// Deposit 450,00 € and final invoice 1.500,00 € of a 1.500,00 € job: revenue and tax are booked once.
// In DATEV the final invoice books the whole job and takes its deposit off on the credit side, with the
// deposit's own amount; the accounting list shows what it bills beyond the deposit. Its cancellation
// books the same lines on the other sides, each amount without a sign beside its "S" or "H".
TEST_F(InvoiceBookings, EachEuroOfAPlanIsBookedOnceAndACancellationReversesItsInvoicesBooking)
{
    Client client = clientFor(studioAdmin);
    const auto [deposit, final] = issuedPlan(client, offerWithPlan(byHand));
    ASSERT_EQ(deposit.grossCents, 45000);
    ASSERT_EQ(final.grossCents, 150000);
    ASSERT_EQ(final.taxCents, 23950);
    ASSERT_EQ(final.payableCents, 105000);
    const auto stornoId =
        run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = final.id}})).ok().body.json().result.stornoId;
    ASSERT_TRUE(stornoId);
    const Detail cancellation = get(client, *stornoId);
    // 100,00 € net with a document discount: what it books is the net after the discount.
    const auto discounted = [&](Save::DiscountKindPayload kind, qint64 value) {
        Save body = oneLine(1000, 10000);
        body.discountKind = kind;
        body.discountValue = value;
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return get(client, id);
    };
    const Detail tenPercentOff = discounted(Save::DiscountKindPayload::percent, 10);
    const Detail allOff = discounted(Save::DiscountKindPayload::fixed, 10000);

    const auto batch = download(studioAdmin, thisYearsBatch());
    ASSERT_TRUE(batch && batch->status == 200);
    const auto list = download(studioAdmin, "/api/export/rechnungen");
    ASSERT_TRUE(list && list->status == 200);
    const QStringList headings = csvRow("\r\n" + list->body.substr(3), QStringLiteral("Rechnungsnummer"));
    const auto column = [&](const char *heading) { return headings.indexOf(QString::fromUtf8(heading)); };
    const struct {
        const char *name;
        const Detail &bill;
        QList<QByteArray> lines; // amount and side of each booking, all of them receivable against 8400
        const char *net, *tax, *gross, *payable;
    } rows[] = {
        // 450,00 gross hold 378,15 net and 71,85 tax; 1.500,00 hold 1.260,50 and 239,50.
        {"deposit", deposit, {"450,00;S"}, "378,15", "71,85", "450,00", "450,00"},
        {"final invoice", final, {"1500,00;S", "450,00;H"}, "882,35", "167,65", "1050,00", "1050,00"},
        {"cancellation of the final invoice",
         cancellation,
         {"1500,00;H", "450,00;S"},
         "-882,35",
         "-167,65",
         "-1050,00",
         "-1050,00"},
        {"invoice with 10 % off", tenPercentOff, {"107,10;S"}, "90,00", "17,10", "107,10", "107,10"},
        {"invoice with all of it off", allOff, {}, "0,00", "0,00", "0,00", "0,00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<QByteArray> lines;
        for (const DatevBooking &booked : bookings(batch->body, row.bill.number)) {
            lines.append((booked["Umsatz (ohne Soll/Haben-Kz)"] + u';' + booked["Soll/Haben-Kennzeichen"]).toLatin1());
            EXPECT_EQ(booked["Konto"], u"1400") << booked.written.toStdString();
            EXPECT_EQ(booked["Gegenkonto (ohne BU-Schlüssel)"], u"8400") << booked.written.toStdString();
        }
        EXPECT_EQ(lines, row.lines) << batch->body;
        const QStringList listed = csvRow(list->body, row.bill.number);
        ASSERT_EQ(listed.size(), headings.size()) << list->body;
        EXPECT_EQ(listed.at(column("Netto")), QString::fromUtf8(row.net));
        EXPECT_EQ(listed.at(column("USt")), QString::fromUtf8(row.tax));
        EXPECT_EQ(listed.at(column("Brutto")), QString::fromUtf8(row.gross));
        EXPECT_EQ(listed.at(column("Zu zahlen")), QString::fromUtf8(row.payable)) << "as much as it books";
    }
    // 71,85 + 167,65: the job's tax, once.
    EXPECT_EQ(7185 + 16765, final.taxCents);
    EXPECT_EQ(statisticsAmounts(client, QStringLiteral("grossCents")).value(cancellation.id), -105000)
        << "the statistics count the cancellation as the exports book it";
}

// Each rate books its tax in either chart: 19 % and 7 % on the revenue accounts with automatic tax, a
// document without tax on the account of the reason its note names, and a rate without an automatic
// account (the Austrian ones, any other) with its tax written out on the output tax account, its
// booking text naming it; the books hold the tax the invoice states, to the cent.
TEST_F(InvoiceBookings, EachRateBooksItsTaxInEitherChart)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        bool skr04;
        qint64 rate;
        const char *note;
        QStringList lines; // of 100,00 € net
        const char *text; // what each booking text says before the customer's name
        qint64 discountCents = 0; // a fixed discount off the 100,00 €
    } rows[] = {
        {"SKR 03 at 19 %", false, 19, "", {u"119,00;S;1400;8400"_qs}, ""},
        {"SKR 04 at 19 %", true, 19, "", {u"119,00;S;1200;4400"_qs}, ""},
        {"SKR 03 at 7 %", false, 7, "", {u"107,00;S;1400;8300"_qs}, ""},
        {"SKR 04 at 7 %", true, 7, "", {u"107,00;S;1200;4300"_qs}, ""},
        {"SKR 03, reverse charge",
         false,
         0,
         "Steuerschuldnerschaft des Leistungsempfängers (§ 13b UStG)",
         {u"100,00;S;1400;8337"_qs},
         ""},
        {"SKR 04, Austrian reverse charge",
         true,
         0,
         "Übergang der Steuerschuld auf den Leistungsempfänger (Reverse Charge, § 19 Abs. 1 UStG)",
         {u"100,00;S;1200;4337"_qs},
         ""},
        {"SKR 04, intra-Community service",
         true,
         0,
         "Steuerfreie innergemeinschaftliche Leistung",
         {u"100,00;S;1200;4336"_qs},
         ""},
        {"SKR 03, not taxable here",
         false,
         0,
         "Nicht steuerbar (Leistungsort außerhalb Deutschlands)",
         {u"100,00;S;1400;8338"_qs},
         ""},
        {"SKR 04, not taxable in Austria",
         true,
         0,
         "Nicht steuerbar (Leistungsort außerhalb Österreichs)",
         {u"100,00;S;1200;4338"_qs},
         ""},
        {"SKR 03, small business",
         false,
         0,
         "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.",
         {u"100,00;S;1400;8195"_qs},
         ""},
        {"SKR 04, Austrian small business",
         true,
         0,
         "Umsatzsteuerbefreit – Kleinunternehmer gemäß § 6 Abs. 1 Z 27 UStG.",
         {u"100,00;S;1200;4185"_qs},
         ""},
        {"SKR 03 at 0 % for a reason of its own",
         false,
         0,
         "Sonderfall laut Vertrag",
         {u"100,00;S;1400;8200"_qs},
         "0 % ohne erkannten Steuergrund: "},
        {"SKR 03 at 20 %",
         false,
         20,
         "",
         {u"100,00;S;1400;8200"_qs, u"20,00;S;1400;1770"_qs},
         "USt 20 % manuell prüfen: "},
        {"SKR 04 at 13 %",
         true,
         13,
         "",
         {u"100,00;S;1200;4200"_qs, u"13,00;S;1200;3800"_qs},
         "USt 13 % manuell prüfen: "},
        {"SKR 04 at 10 %",
         true,
         10,
         "",
         {u"100,00;S;1200;4200"_qs, u"10,00;S;1200;3800"_qs},
         "USt 10 % manuell prüfen: "},
        {"SKR 03 at a rate of its own, 16 %",
         false,
         16,
         "",
         {u"100,00;S;1400;8200"_qs, u"16,00;S;1400;1770"_qs},
         "USt 16 % manuell prüfen: "},
        {"SKR 03 at 16 % less a discount of 10,00 €: the revenue booked is what is left",
         false,
         16,
         "",
         {u"90,00;S;1400;8200"_qs, u"14,40;S;1400;1770"_qs},
         "USt 16 % manuell prüfen: ",
         1000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        chooseChart(client, row.skr04);
        Save body = oneLine(1000, 10000);
        body.taxRate = row.rate;
        if (*row.note)
            body.taxNote = QString::fromUtf8(row.note);
        body.customerVatId = QStringLiteral("ATU12345678"); // which § 13b and an EU service ask for
        if (row.discountCents != 0) {
            body.discountKind = Save::DiscountKindPayload::fixed;
            body.discountValue = row.discountCents;
        }
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        const Detail bill = get(client, id);
        const auto batch = download(studioAdmin, thisYearsBatch());
        ASSERT_TRUE(batch && batch->status == 200);
        EXPECT_EQ(bookedLines(batch->body, bill.number), row.lines) << batch->body;
        for (const DatevBooking &line : bookings(batch->body, bill.number))
            EXPECT_EQ(line["Buchungstext"], QString::fromUtf8(row.text) + *bill.billingName)
                << "Buchungstext of " << line.written.toStdString();
        EXPECT_EQ(bookedTax(bookings(batch->body, bill.number)), bill.taxCents);
    }
}

// One job of 1.000,00 € at each kind of rate, two deposits of 250,00 €, its final invoice cancelled
// and issued anew: the books hold each document's own tax to the cent (the deposits' 39,92 € each and
// what the final invoice states beyond them, 79,82 €), in DATEV and in the accounting list alike,
// and come to the job's tax, which splitting the deposits' 500,00 € at once would miss by a cent.
TEST_F(InvoiceBookings, TheBooksOfAJobHoldEachDocumentsOwnTax)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *name;
        bool skr04;
        qint64 rate;
        qint64 jobTaxCents; // of 1.000,00 € gross
        qint64 depositTaxCents; // of 250,00 € gross
    } rows[] = {
        {"19 % in SKR 03", false, 19, 15966, 3992},
        {"7 % in SKR 04", true, 7, 6542, 1636},
        {"20 % in SKR 03", false, 20, 16667, 4167},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        chooseChart(client, row.skr04);
        const DepositedOffer job = offerWithTwoDeposits(client, row.rate);
        const auto finalised = [&] { return finalisedConversion(client, job.offerId); };
        const Detail cancelled = finalised();
        const auto stornoId = run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = cancelled.id}}))
                                  .ok()
                                  .body.json()
                                  .result.stornoId;
        ASSERT_TRUE(stornoId);
        const Detail corrected = finalised();
        EXPECT_EQ(corrected.kind, Detail::KindPayload::schluss);
        EXPECT_EQ(corrected.taxCents, row.jobTaxCents);
        EXPECT_EQ(corrected.payableCents, 50000);

        const auto batch = download(studioAdmin, thisYearsBatch());
        ASSERT_TRUE(batch && batch->status == 200);
        const auto list = download(studioAdmin, "/api/export/rechnungen");
        ASSERT_TRUE(list && list->status == 200);
        const QStringList headings = csvRow("\r\n" + list->body.substr(3), QStringLiteral("Rechnungsnummer"));
        const qsizetype taxColumn = headings.indexOf(QStringLiteral("USt"));
        const auto listedTax = [&](const Detail &bill) {
            const QStringList listed = csvRow(list->body, bill.number);
            return listed.size() == headings.size()
                ? qint64(std::llround(QString(listed.at(taxColumn)).replace(u',', u'.').toDouble() * 100))
                : qint64(-1);
        };
        const qint64 ownTax = row.jobTaxCents - 2 * row.depositTaxCents;
        const struct {
            const char *name;
            Detail bill;
            qint64 taxCents;
        } documents[] = {
            {"first deposit", job.deposits[0], row.depositTaxCents},
            {"second deposit", job.deposits[1], row.depositTaxCents},
            {"cancelled final invoice", cancelled, ownTax},
            {"its cancellation", get(client, *stornoId), -ownTax},
            {"corrected final invoice", corrected, ownTax},
        };
        qint64 books = 0;
        for (const auto &document : documents) {
            SCOPED_TRACE(document.name);
            EXPECT_EQ(bookedTax(bookings(batch->body, document.bill.number)), document.taxCents) << batch->body;
            EXPECT_EQ(listedTax(document.bill), document.taxCents) << list->body;
            books += bookedTax(bookings(batch->body, document.bill.number));
        }
        EXPECT_EQ(books, row.jobTaxCents) << "the job's tax, once";
    }
}

// A DATEV batch holds Windows-1252: a name typed with letters beyond it is written with their base
// letters and nothing of it is refused; control characters that an older record still holds reach
// neither the booking batch nor the accounting list.
TEST_F(InvoiceBookings, TheExportsWriteEveryLetterTheyCanAndNoControlCharacter)
{
    Client client = clientFor(studioAdmin);
    const qint64 contact = run(client.contactsCreate(ContactsCreate::Input::Body{
                                   {.name = QStringLiteral("Platzhalter"), .address = placeholderAddress}}))
                               .ok()
                               .body.json()
                               .result.id;
    const QString typed = QStringLiteral("Łukasz Wójcik") + QChar(0) + QChar(0x1B) + QChar(0x7F) + QChar(0x85)
        + QStringLiteral(" Ğő e\u0301 \U0001F600 Straße € ı");
    KeldoraServer::Database(s_server->databasePath())
        .prepare("UPDATE contacts SET name = ? WHERE id = ?")
        .bind(1, typed)
        .bind(2, contact)
        .run();
    Save body = oneLine(1000, 10000);
    body.projectId.reset();
    body.contactId = contact;
    const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
    const Detail bill = get(client, id);

    const auto batch = download(studioAdmin, thisYearsBatch());
    ASSERT_TRUE(batch && batch->status == 200);
    const QList<DatevBooking> booked = bookings(batch->body, bill.number);
    ASSERT_EQ(booked.size(), 1) << batch->body;
    EXPECT_EQ(booked[0]["Buchungstext"], u"Lukasz Wójcik Go é ? Straße € i") << booked[0].written.toStdString();
    const auto list = download(studioAdmin, "/api/export/rechnungen");
    ASSERT_TRUE(list && list->status == 200);
    const QStringList headings = csvRow("\r\n" + list->body.substr(3), QStringLiteral("Rechnungsnummer"));
    const QStringList listed = csvRow(list->body, bill.number);
    ASSERT_EQ(listed.size(), headings.size()) << list->body;
    EXPECT_EQ(listed.at(headings.indexOf(QStringLiteral("Kunde"))),
              QStringLiteral("Łukasz Wójcik Ğő e\u0301 \U0001F600 Straße € ı"));
    for (const auto &[file, bytes] : {std::pair{"DATEV", batch->body}, std::pair{"accounting list", list->body}}) {
        for (const char control : {'\0', '\x1A', '\x1B', '\x7F'})
            EXPECT_EQ(bytes.find(control), std::string::npos)
                << file << " holds the control character " << int(control);
    }
}

// Every field of a booking reaches the batch within its length and code page: an invoice number led by
// letters beyond it and longer than Belegfeld 1, a customer's name of 60 and of 61 characters and one
// with a tab and line ends; no substitute byte, no raw tab or line end.
TEST_F(InvoiceBookings, EveryFieldOfABookingKeepsItsLength)
{
    Client client = clientFor(studioAdmin);
    KeldoraServer::Database database(s_server->databasePath());
    const struct {
        const char *name;
        QString number, customer;
        QByteArray voucher, text; // as written in Windows-1252
    } rows[] = {
        {"a name of 60 characters", QStringLiteral("RE-60"), QString(60, u'n'), "RE-60", QByteArray(60, 'n')},
        {"a name of 61 characters", QStringLiteral("RE-61"), QString(61, u'n'), "RE-61", QByteArray(60, 'n')},
        {"a name with a tab and line ends", QStringLiteral("RE-TAB"), QStringLiteral("Anna\tKeller\r\nLeipzig"),
         "RE-TAB", "Anna Keller  Leipzig"},
        {"a number of 43 characters led by letters beyond the code page",
         QStringLiteral("ΩŁ-RE-2026-") + QString(32, u'1'), QStringLiteral("Anna Keller"),
         "?L-RE-2026-" + QByteArray(25, '1'), "Anna Keller"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const qint64 contact = run(client.contactsCreate(ContactsCreate::Input::Body{
                                       {.name = QStringLiteral("Platzhalter"), .address = placeholderAddress}}))
                                   .ok()
                                   .body.json()
                                   .result.id;
        Save body = oneLine(1000, 10000);
        body.projectId.reset();
        body.contactId = contact;
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        // What an older record or a number range may hold, beyond what a name typed today may.
        database.prepare("UPDATE invoices SET number = ?, billing_name = ? WHERE id = ?")
            .bind(1, row.number)
            .bind(2, row.customer)
            .bind(3, id)
            .run();
        const auto batch = download(studioAdmin, thisYearsBatch());
        ASSERT_TRUE(batch && batch->status == 200);
        // The strict reader fails a line that a tab or line end splits.
        const QList<DatevBooking> booked = bookings(batch->body, QString::fromLatin1(row.voucher));
        ASSERT_EQ(booked.size(), 1) << batch->body;
        EXPECT_EQ(booked[0]["Buchungstext"], QString::fromLatin1(row.text)) << booked[0].written.toStdString();
        EXPECT_EQ(batch->body.find('\x1A'), std::string::npos);
        EXPECT_EQ(batch->body.find('\t'), std::string::npos);
    }
}

// The line of a PDF's text that holds `label`, its runs of blanks made one.
QString pdfLine(const QString &text, const QString &label)
{
    for (const QString &line : text.split(u'\n')) {
        if (line.contains(label))
            return line.simplified();
    }
    return {};
}

// What is still open on an invoice shows on its page by the one rule of every open sum; its PDF stays
// the document as it went out and names no payment. A draft owes nothing yet and names what it will ask.
TEST_F(InvoiceBookings, ThePageOwesWhatEveryOpenSumOwesAndThePdfNamesNoPayment)
{
    Client client = clientFor(studioAdmin);
    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto served = [&](const std::string &path) {
        const auto reply = browser.Get(path);
        EXPECT_TRUE(reply && reply->status == 200) << path;
        return QByteArray::fromStdString(reply ? reply->body : std::string());
    };
    const auto pdfText = [&](const Detail &bill) {
        const PdfReading reading = readPdf(served(bill.pdfPath.toStdString()));
        EXPECT_TRUE(reading.failure.isEmpty()) << reading.failure.toStdString();
        return reading.text;
    };
    const struct {
        const char *name;
        std::function<void(qint64)> then;
        const char *open;
    } states[] = {
        {"partly paid", [&](qint64 id) { pay(client, id, 5000); }, "offen: 69,00 €"},
        {"partly paid, then cancelled",
         [&](qint64 id) {
             pay(client, id, 5000);
             run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}})).ok();
         },
         "offen: 0,00 €"},
        {"paid in full", [&](qint64 id) { pay(client, id, 11900); }, "offen: 0,00 €"},
    };
    for (const auto &state : states) {
        SCOPED_TRACE(state.name);
        const qint64 id =
            run(client.invoicesSave(InvoicesSave::Input::Body{oneLine(1000, 10000)})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        const QString issued = pdfText(get(client, id));
        state.then(id);
        const Detail bill = get(client, id);
        const QString page = QString::fromUtf8(served("/r/" + bill.token.toStdString()));
        EXPECT_THAT(page.toStdString(), testing::HasSubstr(state.open));
        EXPECT_EQ(QStringLiteral("offen: ")
                      + KeldoraServer::euroText(statisticsAmounts(client, QStringLiteral("openCents")).value(id)),
                  QString::fromUtf8(state.open))
            << "as the statistics count it";
        const QString now = pdfText(bill);
        EXPECT_EQ(now, issued) << "the PDF is the invoice as it went out";
        EXPECT_FALSE(now.contains(QStringLiteral("Offener Betrag"))) << now.toStdString();
        EXPECT_FALSE(now.contains(QStringLiteral("bereits bezahlt"))) << now.toStdString();
    }

    const qint64 offerId =
        run(client.invoicesSave(InvoicesSave::Input::Body{offerWithPlan(byHand)})).ok().body.json().result.id;
    const auto restId = run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}}))
                            .ok()
                            .body.json()
                            .result.restId;
    ASSERT_TRUE(restId);
    const QString draft = pdfText(get(client, *restId));
    EXPECT_EQ(pdfLine(draft, QStringLiteral("Zu zahlen")), QStringLiteral("Zu zahlen 882,35 € 167,65 € 1.050,00 €"));
    EXPECT_FALSE(draft.contains(QStringLiteral("Offener Betrag"))) << draft.toStdString();
}

// The final invoice's PDF names each deposit invoice it deducts, with its number, date, net and tax,
// and what is left to pay with its net and tax; its cancellation mirrors it line by line, and the
// accounting list says of the cancellation what its PDF says.
TEST_F(InvoiceBookings, TheFinalInvoiceAndItsCancellationNameEachDeductedDeposit)
{
    Client client = clientFor(studioAdmin);
    const auto [offerId, deposits] = offerWithTwoDeposits(client, 19);
    const Detail final = finalisedConversion(client, offerId);
    const auto stornoId =
        run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = final.id}})).ok().body.json().result.stornoId;
    ASSERT_TRUE(stornoId);
    const Detail cancellation = get(client, *stornoId);

    httplib::Client browser(s_server->server().host().toStdString(), s_server->server().port());
    const auto pdfText = [&](const Detail &bill) {
        const auto pdf = browser.Get(bill.pdfPath.toStdString());
        EXPECT_TRUE(pdf && pdf->status == 200);
        const PdfReading reading = readPdf(QByteArray::fromStdString(pdf ? pdf->body : std::string()));
        EXPECT_TRUE(reading.failure.isEmpty()) << reading.failure.toStdString();
        return reading.text;
    };
    const QString day = deposits[0].issueDate.toUTC().date().toString(QStringLiteral("dd.MM.yyyy"));
    const auto depositLine = [&](const Detail &deposit, const char *amounts) {
        return QStringLiteral("%1 %2 %3").arg(deposit.number, day, QString::fromUtf8(amounts));
    };
    const struct {
        const char *name;
        const Detail &bill;
        QStringList lines; // the lines of its PDF that hold the job's totals and each deduction
    } documents[] = {
        {"final invoice",
         final,
         {u"USt 19 % 159,66 €"_qs, u"Gesamtbetrag 1.000,00 €"_qs,
          depositLine(deposits[0], "-210,08 € -39,92 € -250,00 €"),
          depositLine(deposits[1], "-210,08 € -39,92 € -250,00 €"), u"Zu zahlen 420,18 € 79,82 € 500,00 €"_qs}},
        {"its cancellation",
         cancellation,
         {u"USt 19 % -159,66 €"_qs, u"Gesamtbetrag -1.000,00 €"_qs,
          depositLine(deposits[0], "210,08 € 39,92 € 250,00 €"), depositLine(deposits[1], "210,08 € 39,92 € 250,00 €"),
          u"Zu zahlen -420,18 € -79,82 € -500,00 €"_qs}},
    };
    for (const auto &document : documents) {
        SCOPED_TRACE(document.name);
        const QString text = pdfText(document.bill);
        // Each line is found by what it starts with: its label, or a deposit's number.
        static const QRegularExpression start(QStringLiteral("^(RE-\\S+|\\D+?) "));
        for (const QString &line : document.lines)
            EXPECT_EQ(pdfLine(text, start.match(line).captured(1)), line) << text.toStdString();
    }
    const auto list = download(studioAdmin, "/api/export/rechnungen");
    ASSERT_TRUE(list && list->status == 200);
    const QStringList headings = csvRow("\r\n" + list->body.substr(3), QStringLiteral("Rechnungsnummer"));
    const QStringList listed = csvRow(list->body, cancellation.number);
    ASSERT_EQ(listed.size(), headings.size()) << list->body;
    EXPECT_EQ(listed.at(headings.indexOf(QStringLiteral("Brutto"))), u"-500,00");
    EXPECT_EQ(listed.at(headings.indexOf(QStringLiteral("Zu zahlen"))), u"-500,00");
}

// A deposit that a numbered final invoice deducts is cancelled only once that final invoice is: else
// the deposit would be billed anew with no final invoice taking it off. A deposit whose final invoice
// is a draft, or cancelled, is cancelled as any invoice.
TEST_F(InvoiceBookings, ADeductedDepositIsCancelledOnlyAfterItsFinalInvoice)
{
    Client client = clientFor(studioAdmin);
    const auto [offerId, deposits] = offerWithTwoDeposits(client, 19);
    const auto cancel = [&](qint64 id) { return run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = id}})); };
    const qint64 draft =
        run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}}))
            .ok()
            .body.json()
            .result.id;
    ASSERT_TRUE(cancel(deposits[1].id).ok().body.json().result.stornoId) << "a draft deducts nothing yet";
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = draft}})).ok();
    const Detail final = get(client, draft);
    ASSERT_FALSE(final.number.isEmpty());

    const auto before = get(client, deposits[0].id).status;
    EXPECT_EQ(refusedWith(cancel(deposits[0].id)),
              QStringLiteral("Die Anzahlungsrechnung %1 wird von der Schlussrechnung %2 abgezogen. Bitte zuerst die "
                             "Schlussrechnung %2 stornieren.")
                  .arg(deposits[0].number, final.number));
    EXPECT_EQ(get(client, deposits[0].id).status, before) << "the refusal wrote nothing";

    ASSERT_TRUE(cancel(final.id).ok().body.json().result.stornoId);
    ASSERT_TRUE(cancel(deposits[0].id).ok().body.json().result.stornoId);
    EXPECT_EQ(get(client, deposits[0].id).status, Detail::StatusPayload::storniert);
}

// Every invoice of a plan is due the plan's term after the day it goes out: a final invoice issued
// before its plan's date as much as its deposit, in the invoice, the list and the plan.
TEST_F(InvoiceBookings, APlanInvoiceIssuedEarlyIsDueByThePlansTerm)
{
    Client client = clientFor(studioAdmin);
    using Issue = Save::PaymentPlanPayload::RestPayload::IssuePayload;
    const Save offer = offerWithPlan(Issue{Issue::_TypePayload::date, std::nullopt, QStringLiteral("2031-05-29")});
    const auto [deposit, final] = issuedPlan(client, offer);
    const QDate due = KeldoraServer::studioToday().addDays(14);
    const auto dayOf = [](const std::optional<QDateTime> &instant) {
        return instant ? instant->toUTC().date() : QDate();
    };
    EXPECT_EQ(dayOf(deposit.dueDate), due);
    EXPECT_EQ(dayOf(final.dueDate), due) << "not the plan's 2031-06-12";
    const auto bills = run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result.bills;
    const auto listed =
        std::find_if(bills.cbegin(), bills.cend(), [&](const Detail &bill) { return bill.id == final.id; });
    ASSERT_NE(listed, bills.cend());
    EXPECT_EQ(dayOf(listed->dueDate), due);
    ASSERT_TRUE(final.plan && final.plan->steps.size() == 2);
    EXPECT_EQ(final.plan->steps.last().dueDate, KeldoraServer::dayText(due));
}

// A final invoice in rates is due by its rates: it takes no due date of its own, the plan's term from
// the day it goes out as little as any other.
TEST_F(InvoiceBookings, APlanInvoiceInRatesKeepsItsOwnDueDate)
{
    Client client = clientFor(studioAdmin);
    const auto [deposit, final] = issuedPlan(client, offerWithPlan(byHand), [&](qint64 finalId) {
        Save rates = offerWithPlan(byHand);
        rates.id = finalId;
        rates._type = Save::_TypePayload::rechnung;
        rates.paymentPlan.reset();
        rates.installments = QList<Save::InstallmentsPayloadPayload>{{52500, QStringLiteral("2031-02-01")},
                                                                     {52500, QStringLiteral("2031-03-01")}};
        run(client.invoicesSave(InvoicesSave::Input::Body{rates})).ok();
    });
    ASSERT_TRUE(final.installmentStates && final.installmentStates->size() == 2);
    EXPECT_FALSE(final.dueDate) << "due " << final.dueDate->toString(Qt::ISODate).toStdString() << ", not by its rates";
    ASSERT_TRUE(final.nextInstallment);
    EXPECT_EQ(final.nextInstallment->dueDate, u"2031-02-01");
    EXPECT_EQ(deposit.dueDate->toUTC().date(), KeldoraServer::studioToday().addDays(14));
}

// Each kind of invoice goes out due on the day its document or its plan names: a plan's invoice its
// plan's term after it goes out, 90 days at the most; a deposit made by hand and an invoice of its own
// on the day set in its editor; an invoice converted from an offer on the offer's. Without such a day
// an invoice goes out without a due date, in its reply as in the list.
TEST_F(InvoiceBookings, EachKindOfInvoiceIsDueOnTheDayItsDocumentOrItsPlanNames)
{
    Client client = clientFor(studioAdmin);
    const QDate today = KeldoraServer::studioToday();
    const QDate named(2031, 4, 30);
    const auto saved = [&](const Save &body) {
        return run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
    };
    const auto sent = [&](qint64 id) {
        run(client.invoicesSend(InvoicesSend::Input::Body{{.id = id}})).ok();
        return get(client, id);
    };
    const auto offerDue = [](std::optional<QDate> due) {
        Save offer = oneLine(1000, 150000);
        offer._type = Save::_TypePayload::angebot;
        if (due)
            offer.dueDate = due->toString(Qt::ISODate);
        return offer;
    };
    // The draft saved again as its editor saves it, with `due` set under "Fällig am".
    const auto dueSetInEditor = [&](qint64 id, std::optional<QDate> due) {
        const Detail draft = get(client, id);
        Save edited = oneLine(0, 0);
        edited.id = id;
        edited.taxRate = draft.taxRate;
        edited.pricingMode = draft.pricingMode == Detail::PricingModePayload::brutto ? Save::PricingModePayload::brutto
                                                                                     : Save::PricingModePayload::netto;
        edited.items = {};
        for (const auto &item : draft.items)
            edited.items.append({item.name, item.description, item.quantityMilli, item.unitPriceCents});
        if (due)
            edited.dueDate = due->toString(Qt::ISODate);
        saved(edited);
    };
    const auto planDeposit = [&](qint64 termDays) {
        Save offer = offerWithPlan(byHand);
        offer.paymentPlan->termDays = termDays;
        const qint64 offerId = saved(offer);
        run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offerId}})).ok();
        return sent(get(client, offerId).plan->steps.first().invoiceId.value_or(0));
    };
    const auto depositByHand = [&](std::optional<QDate> due) {
        const qint64 offerId = saved(offerDue(std::nullopt));
        const qint64 id =
            run(client.invoicesCreateDeposit(InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .percent = 30}}))
                .ok()
                .body.json()
                .result.id;
        if (due)
            dueSetInEditor(id, due);
        return sent(id);
    };
    const auto invoiceOfItsOwn = [&](std::optional<QDate> due) {
        Save invoice = oneLine(1000, 50000);
        if (due)
            invoice.dueDate = due->toString(Qt::ISODate);
        return sent(saved(invoice));
    };
    const auto conversion = [&](std::optional<QDate> due) {
        const qint64 offerId = saved(offerDue(due));
        return sent(run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}}))
                        .ok()
                        .body.json()
                        .result.id);
    };
    const struct {
        const char *kind;
        std::function<Detail()> goOut;
        std::optional<QDate> due;
    } rows[] = {
        {"a plan's deposit at a term of 14 days", [&] { return planDeposit(14); }, today.addDays(14)},
        {"a plan's deposit at the longest term, 90 days", [&] { return planDeposit(90); }, today.addDays(90)},
        {"a plan's deposit due at once", [&] { return planDeposit(0); }, today},
        {"a deposit by hand with a day in its editor", [&] { return depositByHand(named); }, named},
        {"a deposit by hand without one", [&] { return depositByHand(std::nullopt); }, std::nullopt},
        {"an invoice of its own with a day", [&] { return invoiceOfItsOwn(named); }, named},
        {"an invoice of its own without one", [&] { return invoiceOfItsOwn(std::nullopt); }, std::nullopt},
        {"a conversion of an offer with a day", [&] { return conversion(named); }, named},
        {"a conversion of an offer without one", [&] { return conversion(std::nullopt); }, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        const Detail invoice = row.goOut();
        EXPECT_FALSE(invoice.number.isEmpty()) << "did not go out";
        EXPECT_EQ(invoice.dueDate ? std::optional(invoice.dueDate->toUTC().date()) : std::nullopt, row.due);
        const auto bills = run(client.invoicesOverview(InvoicesOverview::Input{})).ok().body.json().result.bills;
        const auto listed =
            std::find_if(bills.cbegin(), bills.cend(), [&](const Detail &bill) { return bill.id == invoice.id; });
        ASSERT_NE(listed, bills.cend());
        EXPECT_EQ(listed->dueDate, invoice.dueDate) << "as listed";
    }

    // One day past the longest term is refused, and nothing is written.
    Save tooLong = offerWithPlan(byHand);
    tooLong.paymentPlan->termDays = 91;
    const DatabaseSnapshot before(*s_server);
    EXPECT_EQ(refusedWith(run(client.invoicesSave(InvoicesSave::Input::Body{tooLong}))),
              u"Das Zahlungsziel liegt zwischen 0 und 90 Tagen.");
    before.expectUnchangedBy("invoices.save of a plan at 91 days");
}

// A deposit bills no service: in a project with an event day it carries no service date, made by its
// offer's plan or by hand, and goes out without one; the plan's final invoice is dated by the event. A
// deposit of exactly what the offer leaves is billed whole.
TEST_F(InvoiceBookings, ADepositCarriesNoServiceDateAndGoesOutWithoutOne)
{
    Client client = clientFor(studioAdmin);
    const auto saved = [&](Save offer) {
        offer.serviceDate.reset(); // Anna's project has its wedding day
        return run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
    };
    const qint64 planned = saved(offerWithPlan(byHand));
    const auto restId = run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = planned}}))
                            .ok()
                            .body.json()
                            .result.restId;
    const auto plan = get(client, planned).plan;
    ASSERT_TRUE(restId && plan && plan->steps.first().invoiceId);
    Save plain = oneLine(1000, 150000);
    plain._type = Save::_TypePayload::angebot;
    const qint64 byHand = run(client.invoicesCreateDeposit(
                                  InvoicesCreateDeposit::Input::Body{{.offerId = saved(plain), .grossCents = 178500}}))
                              .ok()
                              .body.json()
                              .result.id;
    const struct {
        const char *name;
        qint64 id;
        bool dated;
        qint64 payableCents;
    } rows[] = {
        {"a plan's deposit", *plan->steps.first().invoiceId, false, 45000},
        {"the plan's final invoice", *restId, true, 105000},
        {"a deposit by hand of all the offer leaves", byHand, false, 178500},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(get(client, row.id).serviceDate.has_value(), row.dated);
        run(client.invoicesSend(InvoicesSend::Input::Body{{.id = row.id}})).ok();
        const Detail sent = get(client, row.id);
        EXPECT_FALSE(sent.number.isEmpty());
        EXPECT_EQ(sent.payableCents, row.payableCents);
    }
}

// What a studio received on a plan counts once in the statistics: the deposit with its own gross, the
// final invoice with what it bills beyond the deposit.
TEST_F(InvoiceBookings, TheStatisticsCountAPaidPlanOnce)
{
    Client client = clientFor(studioAdmin);
    const auto [deposit, final] = issuedPlan(client, offerWithPlan(byHand));
    pay(client, deposit.id, deposit.payableCents);
    pay(client, final.id, final.payableCents);
    ASSERT_EQ(get(client, final.id).status, Detail::StatusPayload::bezahlt);
    const QHash<qint64, qint64> gross = statisticsAmounts(client, QStringLiteral("grossCents"));
    EXPECT_EQ(gross.value(deposit.id), 45000);
    EXPECT_EQ(gross.value(final.id), 105000);
    EXPECT_EQ(gross.value(deposit.id) + gross.value(final.id), 150000) << "the 1.500,00 € received";
}

// Every text of outside hand in both CSV exports stays text: the accounting list's customer, address,
// VAT number and project, and the booking text of the DATEV batch, whichever character would start a
// formula; one in second place, or none, leaves the text as typed. Quotation marks in every text and a
// lone CR in the address keep each text one field, read back whole.
TEST_F(InvoiceBookings, EveryTextColumnOfTheCsvExportsKeepsAFormulaAsText)
{
    Client client = clientFor(studioAdmin);
    const struct {
        const char *typed; // the start of every text
        const char *written;
        const char *addressBreak = ", "; // between the address's street and place
    } starts[] = {{"=", "'="},
                  {"+", "'+"},
                  {"-", "'-"},
                  {"@", "'@"},
                  {"A=", "A="},
                  {"", ""},
                  {"Studio \"Blau\" ", "Studio \"Blau\" "},
                  {"", "", "\r"}};
    struct Written {
        QString number;
        const char *start;
        QList<std::pair<QString, QString>> columns; // each by its heading, with the text typed after the start
    };
    QList<Written> bills;
    for (const auto &start : starts) {
        const QString lead = QString::fromUtf8(start.typed);
        const QString address = u"Anschrift Kunde%104109 Leipzig"_qs.arg(QString::fromUtf8(start.addressBreak));
        const qint64 contact = run(client.contactsCreate(ContactsCreate::Input::Body{
                                       {.name = lead + QStringLiteral("Kunde"), .address = lead + address}}))
                                   .ok()
                                   .body.json()
                                   .result.id;
        const qint64 project = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                       {.contactId = contact, .title = lead + QStringLiteral("Projekt")}}))
                                   .ok()
                                   .body.json()
                                   .result.id;
        Save body = oneLine(1000, 10000);
        body.projectId = project;
        body.contactId = contact;
        body.customerVatId = lead + QStringLiteral("USt-IdNr. Kunde");
        const qint64 id = run(client.invoicesSave(InvoicesSave::Input::Body{body})).ok().body.json().result.id;
        run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = id}})).ok();
        bills.append({get(client, id).number,
                      start.written,
                      {{u"Kunde"_qs, u"Kunde"_qs},
                       {u"Anschrift Kunde"_qs, address},
                       {u"USt-IdNr. Kunde"_qs, u"USt-IdNr. Kunde"_qs},
                       {u"Projekt"_qs, u"Projekt"_qs}}});
    }
    const auto list = download(studioAdmin, "/api/export/rechnungen");
    ASSERT_TRUE(list && list->status == 200);
    const auto batch = download(studioAdmin, thisYearsBatch());
    ASSERT_TRUE(batch && batch->status == 200);
    const QStringList headings = csvRow("\r\n" + list->body.substr(3), QStringLiteral("Rechnungsnummer"));
    for (const auto &[number, written, columns] : bills) {
        SCOPED_TRACE(written);
        const QStringList listed = csvRow(list->body, number);
        ASSERT_EQ(listed.size(), headings.size()) << list->body;
        for (const auto &[column, text] : columns) {
            ASSERT_GE(headings.indexOf(column), 0) << column.toStdString();
            EXPECT_EQ(listed.at(headings.indexOf(column)), QString::fromUtf8(written) + text) << column.toStdString();
        }
        const QList<DatevBooking> booked = bookings(batch->body, number);
        ASSERT_EQ(booked.size(), 1) << batch->body;
        EXPECT_EQ(booked[0]["Buchungstext"], QString::fromUtf8(written) + u"Kunde"_qs)
            << "Buchungstext of " << booked[0].written.toStdString();
    }
}

// The batch of a year with every rate and reason, a deposit, its final invoice and that one's
// cancellation, read strictly by the columns of the version its header declares: every line has the
// heading's fields, each where the heading names it, the columns the export has nothing for empty;
// every account has the length the header states (the chart's four digits followed by zeros), from 4
// to 8 digits.
TEST_F(InvoiceBookings, TheBatchOfAYearIsReadByTheColumnsItsVersionDeclares)
{
    Client client = clientFor(studioAdmin);
    const struct {
        qint64 rate;
        const char *note;
    } documents[] = {
        {19, ""},
        {7, ""},
        {0, "Steuerschuldnerschaft des Leistungsempfängers (§ 13b UStG)"},
        {0, "Steuerfreie innergemeinschaftliche Leistung"},
        {0, "Nicht steuerbar (Leistungsort außerhalb Deutschlands)"},
        {0, "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."},
        {0, "Sonderfall laut Vertrag"},
        {20, ""},
        {13, ""},
    };
    QStringList numbers;
    for (const auto &document : documents)
        numbers.append(finalisedAt(client, document.rate, document.note).number);
    const QString atTwenty = numbers.at(7);
    const auto [deposit, final] = issuedPlan(client, offerWithPlan(byHand));
    const auto stornoId =
        run(client.invoicesStorno(InvoicesStorno::Input::Body{{.id = final.id}})).ok().body.json().result.stornoId;
    ASSERT_TRUE(stornoId);
    numbers << deposit.number << final.number << get(client, *stornoId).number;
    const QSet<QString> filled{u"Umsatz (ohne Soll/Haben-Kz)"_qs,
                               u"Soll/Haben-Kennzeichen"_qs,
                               u"WKZ Umsatz"_qs,
                               u"Konto"_qs,
                               u"Gegenkonto (ohne BU-Schlüssel)"_qs,
                               u"Belegdatum"_qs,
                               u"Belegfeld 1"_qs,
                               u"Buchungstext"_qs};
    const QRegularExpression amount(QStringLiteral("^[0-9]{1,10},[0-9]{2}$"));
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const int year = KeldoraServer::studioToday().year();
    const struct {
        qint64 length;
        const char *receivables, *revenue, *outputTax; // of a rate without an automatic account
    } lengths[] = {
        {4, "1400", "8200", "1770"},
        {5, "14000", "82000", "17700"},
        {6, "140000", "820000", "177000"},
        {8, "14000000", "82000000", "17700000"},
    };
    for (const auto &row : lengths) {
        SCOPED_TRACE(u"account length %1"_qs.arg(row.length).toStdString());
        chooseBatches(client, row.length, false);
        const auto reply = download(studioAdmin, thisYearsBatch());
        ASSERT_TRUE(reply && reply->status == 200);
        const DatevBatch batch = readDatevBatch(reply->body);
        ASSERT_EQ(batch.failure, QString()) << reply->body;
        EXPECT_EQ(batch.headerField(13), QDate(year, 1, 1).toString(u"yyyyMMdd"_qs)) << "WJ-Beginn";
        EXPECT_EQ(batch.headerField(14), QString::number(row.length)) << "Sachkontenlänge";
        QSet<QString> vouchers;
        for (const DatevBooking &line : batch.lines) {
            const std::string written = line.written.toStdString();
            for (const QString &column : version13Columns()) {
                if (!filled.contains(column)) {
                    EXPECT_EQ(line.fields.value(column), QString()) << column.toStdString() << ": " << written;
                }
            }
            EXPECT_TRUE(amount.match(line["Umsatz (ohne Soll/Haben-Kz)"]).hasMatch()) << written;
            EXPECT_TRUE(line["Soll/Haben-Kennzeichen"] == u"S" || line["Soll/Haben-Kennzeichen"] == u"H") << written;
            EXPECT_EQ(line["WKZ Umsatz"], u"EUR") << written;
            EXPECT_EQ(line["Konto"], QString::fromLatin1(row.receivables)) << written;
            const QString counter = line["Gegenkonto (ohne BU-Schlüssel)"];
            EXPECT_TRUE(counter.size() == row.length && digits.match(counter).hasMatch()) << written;
            EXPECT_TRUE(QDate::fromString(line["Belegdatum"] + QString::number(year), u"ddMMyyyy"_qs).isValid())
                << written;
            EXPECT_TRUE(!line["Belegfeld 1"].isEmpty() && line["Belegfeld 1"].size() <= 36) << written;
            EXPECT_LE(line["Buchungstext"].size(), 60) << written;
            vouchers.insert(line["Belegfeld 1"]);
        }
        for (const QString &number : numbers)
            EXPECT_TRUE(vouchers.contains(number)) << number.toStdString();
        EXPECT_EQ(
            bookedLines(reply->body, atTwenty),
            (QStringList{
                u"100,00;S;%1;%2"_qs.arg(QString::fromLatin1(row.receivables), QString::fromLatin1(row.revenue)),
                u"20,00;S;%1;%2"_qs.arg(QString::fromLatin1(row.receivables), QString::fromLatin1(row.outputTax))}));
    }
}

// A batch is locked as the settings say, unless a booking in it asks to be looked at (a rate without
// an automatic account, a 0 % reason not recognised): then it goes out unlocked, so that the booking
// can still be corrected after the import.
TEST_F(InvoiceBookings, ABatchWithABookingToLookAtGoesOutUnlocked)
{
    Client client = clientFor(studioAdmin);
    KeldoraServer::Database database(s_server->databasePath());
    const struct {
        const char *name;
        bool locked; // by the settings
        qint64 rate;
        const char *note;
        const char *festschreibung; // as the header states it
    } rows[] = {
        {"locked, 19 %", true, 19, "", "1"},
        {"not locked, 19 %", false, 19, "", "0"},
        {"locked, reverse charge", true, 0, "Steuerschuldnerschaft des Leistungsempfängers (§ 13b UStG)", "1"},
        {"locked, 20 % to look at", true, 20, "", "0"},
        {"not locked, 20 % to look at", false, 20, "", "0"},
        {"locked, 0 % for a reason of its own", true, 0, "Sonderfall laut Vertrag", "0"},
    };
    // Each invoice on a day of its own in a year the demo holds nothing of, its batch that day's.
    QDate day(KeldoraServer::studioToday().year() - 3, 3, 1);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        day = day.addDays(1);
        const Detail bill = finalisedAt(client, row.rate, row.note);
        database.prepare("UPDATE invoices SET issue_date = ? WHERE id = ?")
            .bind(1, KeldoraServer::storedDay(day))
            .bind(2, bill.id)
            .run();
        chooseBatches(client, 4, row.locked);
        const std::string path = u"/api/export/datev?from=%1&to=%1"_qs.arg(day.toString(Qt::ISODate)).toStdString();
        const auto reply = download(studioAdmin, path);
        ASSERT_TRUE(reply && reply->status == 200);
        const DatevBatch batch = readDatevBatch(reply->body);
        ASSERT_EQ(batch.failure, QString()) << reply->body;
        EXPECT_EQ(batch.headerField(21), QString::fromLatin1(row.festschreibung)) << "Festschreibung";
        ASSERT_FALSE(batch.lines.isEmpty());
        for (const DatevBooking &line : batch.lines)
            EXPECT_EQ(line["Belegfeld 1"], bill.number) << "the day's invoice alone";
    }
}

// At 0 % the reason decides the account: a deposit and its final invoice take the offer's tax reason
// as they take its rate. Saving either, or the offer once a deposit is issued, with another reason is
// refused and keeps the note; the same reason in other words is kept; the batch books the whole job on
// the offer's account.
TEST_F(InvoiceBookings, ADepositAndItsFinalInvoiceTakeTheOffersTaxReason)
{
    Client client = clientFor(studioAdmin);
    const QString reverseCharge = QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers (§ 13b UStG)");
    Save offer = oneLine(1000, 100000);
    offer._type = Save::_TypePayload::angebot;
    offer.taxRate = 0;
    offer.taxNote = reverseCharge;
    offer.customerVatId = QStringLiteral("ATU12345678");
    const qint64 offerId = run(client.invoicesSave(InvoicesSave::Input::Body{offer})).ok().body.json().result.id;
    const auto depositOf = [&](qint64 cents) {
        return run(client.invoicesCreateDeposit(
                       InvoicesCreateDeposit::Input::Body{{.offerId = offerId, .grossCents = cents}}))
            .ok()
            .body.json()
            .result.id;
    };
    const qint64 deposit = depositOf(30000);
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = deposit}})).ok();
    // The offer's and the deposits' rows while the offer leaves something to bill, then the final invoice's.
    enum class Saved { offer, deposit, final };
    const struct {
        const char *name;
        Saved saved; // a deposit is a draft of its own, removed after its row
        const char *note;
        const char *reason; // the reason the refusal names; nullptr: kept
    } rows[] = {
        {"the offer not taxable after its deposit", Saved::offer,
         "Nicht steuerbar (Leistungsort außerhalb Deutschlands)", "Steuerschuld des Leistungsempfängers"},
        {"a deposit not taxable", Saved::deposit, "Nicht steuerbar (Leistungsort außerhalb Deutschlands)",
         "nicht steuerbar"},
        {"a deposit as a small business", Saved::deposit, "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.",
         "Kleinunternehmer"},
        {"a deposit with the reason in other words", Saved::deposit, "Reverse Charge", nullptr},
        {"the final invoice not taxable", Saved::final, "Nicht steuerbar (Leistungsort außerhalb Deutschlands)",
         "nicht steuerbar"},
        {"the final invoice for a reason of its own", Saved::final, "Sonderfall laut Vertrag", "ein eigener Grund"},
        {"the final invoice as an EU service", Saved::final, "Steuerfreie innergemeinschaftliche Leistung",
         "innergemeinschaftliche Leistung"},
        {"the final invoice with the reason in other words", Saved::final,
         "Reverse Charge: Steuerschuld des Leistungsempfängers", nullptr},
    };
    std::optional<qint64> final;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.saved == Saved::final && !final)
            final = run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offerId}}))
                        .ok()
                        .body.json()
                        .result.id;
        const qint64 id = row.saved == Saved::offer ? offerId : row.saved == Saved::deposit ? depositOf(10000) : *final;
        const QString before = get(client, id).taxNote.value_or(QString());
        EXPECT_EQ(before, reverseCharge) << "made with the offer's note";
        Save body = row.saved == Saved::offer ? offer : oneLine(1000, row.saved == Saved::deposit ? 10000 : 100000);
        body.id = id;
        body.taxRate = 0;
        body.taxNote = QString::fromUtf8(row.note);
        body.customerVatId = offer.customerVatId;
        const auto saved = run(client.invoicesSave(InvoicesSave::Input::Body{body}));
        if (row.reason) {
            const QString refusal = refusedWith(saved);
            EXPECT_TRUE(refusal.contains(u"„%1“"_qs.arg(QString::fromUtf8(row.reason)))
                        && refusal.contains(u"tragen den Steuergrund ihres Angebots"))
                << refusal.toStdString();
            EXPECT_EQ(get(client, id).taxNote.value_or(QString()), before);
        } else {
            saved.ok();
            EXPECT_EQ(get(client, id).taxNote, QString::fromUtf8(row.note));
        }
        if (row.saved == Saved::deposit)
            run(client.invoicesDelete(InvoicesDelete::Input::Body{{.id = id}})).ok();
    }
    ASSERT_TRUE(final);
    run(client.invoicesFinalize(InvoicesFinalize::Input::Body{{.id = *final}})).ok();
    const auto batch = download(studioAdmin, thisYearsBatch());
    ASSERT_TRUE(batch && batch->status == 200);
    EXPECT_EQ(bookedLines(batch->body, get(client, deposit).number), (QStringList{u"300,00;S;1400;8337"_qs}));
    EXPECT_EQ(bookedLines(batch->body, get(client, *final).number),
              (QStringList{u"1000,00;S;1400;8337"_qs, u"300,00;H;1400;8337"_qs}));
}

// The accounting hand-over takes each euro of a job once: the deposit with its gross, the final
// invoice with what it asks beyond the deposit, naming the deposit; a repeat hands over nothing new.
TEST_F(InvoiceBookings, TheAccountingHandOverTakesEachEuroOnce)
{
    Client client = clientFor(studioAdmin);
    const auto [deposit, final] = issuedPlan(client, offerWithPlan(byHand));
    ASSERT_EQ(final.grossCents, 150000);
    ASSERT_EQ(final.payableCents, 105000);
    KeldoraServer::Database database(s_server->databasePath());
    const auto handedOver = [&] {
        QStringList records;
        auto rows =
            database.prepare("SELECT body FROM outbox WHERE channel = 'buchhaltung' AND subject IN (?, ?) ORDER BY id");
        rows.bind(1, u"Rechnung "_qs + deposit.number).bind(2, u"Rechnung "_qs + final.number);
        while (rows.step())
            records.append(rows.text(0));
        return records;
    };
    const auto day = [](const Detail &bill) { return bill.issueDate.toUTC().date().toString(Qt::ISODate); };
    const QString depositRecord = u"%1;%2;45000;19;"_qs.arg(deposit.number, day(deposit));
    const QString finalRecord = u"%1;%2;105000;19;%3"_qs.arg(final.number, day(final), deposit.number);
    const struct {
        const char *name;
        qint64 id;
        QStringList records; // all that went over so far
    } steps[] = {
        {"the deposit", deposit.id, {depositRecord}},
        {"the final invoice", final.id, {depositRecord, finalRecord}},
        {"the final invoice again", final.id, {depositRecord, finalRecord}},
        {"the deposit again", deposit.id, {depositRecord, finalRecord}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        run(client.invoicesSyncAccounting(InvoicesSyncAccounting::Input::Body{{.id = step.id}})).ok();
        EXPECT_EQ(handedOver(), step.records);
    }
    // 450,00 € and 1.050,00 €: the job's 1.500,00 €, once.
    EXPECT_EQ(45000 + 105000, final.grossCents);
}

// With two accounting connections only the one switched on receives an invoice, whichever of the two
// it is.
TEST_F(InvoiceBookings, OnlyTheAccountingConnectionSwitchedOnReceivesTheInvoice)
{
    Client client = clientFor(studioAdmin);
    KeldoraServer::Database database(s_server->databasePath());
    // A second connection beside the demo's, as configured as the first.
    database
        .prepare("UPDATE tenant_settings SET document = json_insert(document, '$.integrations.providers[#]', "
                 "json_set(json_extract(document, '$.integrations.providers[0]'), '$.id', 'kassenbuch', "
                 "'$.name', 'Kassenbuch')) WHERE tenant_id = 1")
        .run();
    const struct {
        const char *name;
        bool firstOn, secondOn;
        QStringList receivers;
    } rows[] = {
        {"the second switched off", true, false, {u"buchhaltung"_qs}},
        {"the first switched off", false, true, {u"kassenbuch"_qs}},
        {"both switched on", true, true, {u"buchhaltung"_qs, u"kassenbuch"_qs}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        database
            .prepare("UPDATE tenant_settings SET document = json_set(document, "
                     "'$.integrations.providers[0].enabled', json(?), '$.integrations.providers[#-1].enabled', "
                     "json(?)) WHERE tenant_id = 1")
            .bind(1, row.firstOn ? u"true"_qs : u"false"_qs)
            .bind(2, row.secondOn ? u"true"_qs : u"false"_qs)
            .run();
        const Detail bill = finalisedAt(client, 19, "");
        run(client.invoicesSyncAccounting(InvoicesSyncAccounting::Input::Body{{.id = bill.id}})).ok();
        QStringList receivers;
        auto handedOver = database.prepare("SELECT channel FROM outbox WHERE subject = ? ORDER BY channel");
        handedOver.bind(1, u"Rechnung "_qs + bill.number);
        while (handedOver.step())
            receivers.append(handedOver.text(0));
        EXPECT_EQ(receivers, row.receivers);
    }
}

} // namespace
