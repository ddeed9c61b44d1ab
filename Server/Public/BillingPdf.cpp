#include "BillingPdf.h"

#include "Handlers/DepositDeductions.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceParticulars.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/ProjectCatalogue.h"
#include "Pdf/PdfDocument.h"
#include "Public/BrandInk.h"
#include "Public/EpcPayload.h"
#include "QrCode.h"

#include "KeldoraAPI/Schemas/Document.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QLocale>
#include <QRegularExpression>

namespace KeldoraServer {

namespace {

namespace Schemas = Components::Schemas;
using Detail = Schemas::InvoiceDetail;

QString day(const QDateTime &instant)
{
    return instant.toUTC().date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString quantity(qint64 milli)
{
    return QLocale(QLocale::German).toString(double(milli) / 1000, 'g', 12);
}

QString invoiceTitle(const Detail &invoice)
{
    if (invoice._type == Detail::_TypePayload::angebot)
        return QStringLiteral("Angebot %1").arg(invoice.number);
    const QString kind = invoice.kind == Detail::KindPayload::storno ? QStringLiteral("Stornorechnung")
        : invoice.kind == Detail::KindPayload::anzahlung             ? QStringLiteral("Anzahlungsrechnung")
        : invoice.kind == Detail::KindPayload::schluss               ? QStringLiteral("Schlussrechnung")
                                                                     : QStringLiteral("Rechnung");
    return invoice.number.isEmpty() ? kind + QStringLiteral(" (Entwurf)") : kind + u' ' + invoice.number;
}

// The bytes of an image kept as a data URL ("data:image/…;base64,…"); empty for anything else.
QByteArray imageOfDataUrl(const std::optional<QString> &dataUrl)
{
    static const QString marker = QStringLiteral(";base64,");
    if (!dataUrl || !dataUrl->startsWith(QStringLiteral("data:image/")))
        return {};
    const qsizetype at = dataUrl->indexOf(marker);
    if (at < 0)
        return {};
    return QByteArray::fromBase64(QStringView(*dataUrl).mid(at + marker.size()).toLatin1());
}

// The branding's look on a document: the brand colour for title and headings, darkened where it would
// not read on the paper, the theme's body font.
void applyLook(PdfDocument &pdf, const Schemas::Branding &branding)
{
    if (const std::optional<BrandInk::Rgb> brand = BrandInk::parse(branding.primaryColor)) {
        const BrandInk::Rgb ink = BrandInk::textColour(*brand);
        pdf.setAccent(ink.red / 255.0, ink.green / 255.0, ink.blue / 255.0);
    }
    const KeldoraAPI::JSONValue theme = branding.additionalProperties.value(QStringLiteral("theme"));
    const KeldoraAPI::JSONObject *members = theme.asObject();
    const KeldoraAPI::JSONValue font = members ? members->value(QStringLiteral("bodyFont")) : KeldoraAPI::JSONValue();
    if (const QString *family = font.asString())
        pdf.setFontFamily(*family);
}

// The studio's head of a document: letterhead (an image, or a line of text), logo, title, subtitle and
// the studio's postal address.
void addHead(PdfDocument &pdf, const Schemas::Branding &branding)
{
    const QByteArray letterhead = imageOfDataUrl(branding.invoiceLetterhead);
    if (!letterhead.isEmpty())
        pdf.image(letterhead, 483);
    else if (const QString text = branding.invoiceLetterhead.value_or(QString()).trimmed();
             !text.isEmpty() && !text.startsWith(QStringLiteral("data:")))
        pdf.note(text);
    const QByteArray logo = imageOfDataUrl(branding.logo);
    if (!logo.isEmpty())
        pdf.image(logo, 120);
    const QString studio = QStringList{branding.headerTitle, branding.headerSubtitle, issuerAddress(branding)}
                               .filter(QRegularExpression(QStringLiteral("\\S")))
                               .join(u'\n');
    if (!studio.isEmpty())
        pdf.paragraph(studio);
}

// The rows of each deposit invoice that a final invoice deducts, with its number, date, net, tax and
// gross, then what is left to pay with its net and tax; a cancellation of a final invoice gives each of
// them back, line by line. Nothing for an invoice that deducts no deposit.
QList<QStringList> deductedDepositRows(const Detail &invoice)
{
    const QList<DeductedDeposit> deposits = deductedDeposits(invoice);
    if (deposits.isEmpty())
        return {};
    QList<QStringList> rows;
    qint64 net = invoice.netCents - invoice.discountCents;
    qint64 tax = invoice.taxCents;
    for (const DeductedDeposit &deposit : deposits) {
        rows.append({deposit.number.isEmpty() ? QStringLiteral("(Entwurf)") : deposit.number,
                     deposit.issued ? deposit.issued->toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                     euroText(-deposit.netCents), euroText(-deposit.taxCents), euroText(-deposit.grossCents)});
        net -= deposit.netCents;
        tax -= deposit.taxCents;
    }
    rows.append({QStringLiteral("Zu zahlen"), QString(), euroText(net), euroText(tax), euroText(invoice.payableCents)});
    return rows;
}

// The account holder a transfer names: the payment details' "kontoinhaber", else the studio's title.
QString accountHolder(const Schemas::Branding &issuer)
{
    const KeldoraAPI::JSONValue named = issuer.payment.additionalProperties.value(QStringLiteral("kontoinhaber"));
    const QString *holder = named.asString();
    return holder && !holder->trimmed().isEmpty() ? *holder : issuer.headerTitle;
}

// The payment code of a numbered invoice that asks to be paid, when the studio shows one: its payable
// amount as issued, to the account it was issued with, by its number. None for an offer, a cancellation
// or a draft.
std::optional<QrCode> paymentCodeOf(const IssuedForm &form)
{
    const Detail &invoice = form.document;
    if (!form.issuer || !form.issuer->payment.showQr || invoice._type != Detail::_TypePayload::rechnung
        || invoice.kind == Detail::KindPayload::storno || invoice.number.isEmpty())
        return std::nullopt;
    const auto &payment = form.issuer->payment;
    const std::optional<QByteArray> payload = epcPayload({.beneficiary = accountHolder(*form.issuer),
                                                          .iban = payment.iban,
                                                          .bic = payment.bic,
                                                          .cents = invoice.payableCents,
                                                          .remittance = invoice.number});
    return payload ? qrCodeOf(*payload) : std::nullopt;
}

} // namespace

QByteArray invoicePdf(const IssuedForm &form)
{
    const Detail &invoice = form.document;
    PdfDocument pdf(invoiceTitle(invoice));
    // Drawn again, the document is the same file: it states the day it was issued as its creation.
    pdf.setCreated(invoice.issueDate);
    if (form.issuer) {
        applyLook(pdf, *form.issuer);
        addHead(pdf, *form.issuer);
    }
    QStringList head;
    if (invoice.contact)
        head.append(invoice.billingName.value_or(invoice.contact->name));
    if (invoice.billingAddress)
        head.append(*invoice.billingAddress);
    if (invoice.customerVatId && !invoice.customerVatId->isEmpty())
        head.append(QStringLiteral("USt-IdNr. %1").arg(*invoice.customerVatId));
    head.append(QString());
    head.append(QStringLiteral("Datum: %1").arg(day(invoice.issueDate)));
    if (invoice.serviceDate)
        head.append(QStringLiteral("Leistungsdatum: %1").arg(day(*invoice.serviceDate)));
    if (invoice.dueDate)
        head.append(QStringLiteral("Fällig am: %1").arg(day(*invoice.dueDate)));
    if (invoice.validUntil)
        head.append(QStringLiteral("Gültig bis: %1").arg(day(*invoice.validUntil)));
    if (invoice.project)
        head.append(QStringLiteral("Projekt: %1").arg(invoice.project->title));
    pdf.paragraph(head.join(u'\n'));
    if (invoice.intro && !invoice.intro->isEmpty())
        pdf.paragraph(*invoice.intro);

    const bool gross = invoice.pricingMode == Detail::PricingModePayload::brutto;
    QList<QStringList> rows;
    for (const auto &item : invoice.items) {
        const QString name =
            item.description && !item.description->isEmpty() ? item.name + u'\n' + *item.description : item.name;
        rows.append({QString::number(item.position + 1), name, quantity(item.quantityMilli),
                     euroText(item.unitPriceCents),
                     euroText(roundedDivision(item.quantityMilli * item.unitPriceCents, 1000))});
    }
    pdf.table({{QStringLiteral("Pos."), 0.5},
               {QStringLiteral("Bezeichnung"), 4},
               {QStringLiteral("Menge"), 1, true},
               {gross ? QStringLiteral("Einzelpreis brutto") : QStringLiteral("Einzelpreis"), 1.5, true},
               {QStringLiteral("Betrag"), 1.5, true}},
              rows);

    QList<QStringList> totals{{QStringLiteral("Zwischensumme"), euroText(invoice.subtotalCents)}};
    if (invoice.docDiscountCents != 0)
        totals.append({QStringLiteral("Rabatt"), euroText(-invoice.docDiscountCents)});
    totals.append({QStringLiteral("Netto"), euroText(invoice.netCents - invoice.discountCents)});
    if (invoice.taxRate > 0)
        totals.append({QStringLiteral("USt %1 %").arg(invoice.taxRate), euroText(invoice.taxCents)});
    totals.append({QStringLiteral("Gesamtbetrag"), euroText(invoice.grossCents)});
    // The document shows what it billed as it went out; what has been paid on it since belongs to its
    // page, never to the document. A final invoice's deductions end in its "Zu zahlen".
    pdf.table({{QString(), 5}, {QString(), 1.5, true}}, totals);
    if (const QList<QStringList> deducted = deductedDepositRows(invoice); !deducted.isEmpty()) {
        // The deposits are taken off with the tax each of them stated (§ 14 Abs. 5 UStG).
        pdf.heading(QStringLiteral("Abzüglich Anzahlungen (netto und Umsatzsteuer)"));
        pdf.table({{QStringLiteral("Anzahlungsrechnung"), 5},
                   {QStringLiteral("Datum"), 2},
                   {QStringLiteral("Netto"), 1.5, true},
                   {QStringLiteral("USt"), 1.5, true},
                   {QStringLiteral("Brutto"), 1.5, true}},
                  deducted);
    }
    if (invoice.taxNote && !invoice.taxNote->isEmpty())
        pdf.note(*invoice.taxNote);

    if (invoice.installmentStates && !invoice.installmentStates->isEmpty()) {
        pdf.heading(QStringLiteral("Raten"));
        QList<QStringList> rates;
        for (const auto &state : *invoice.installmentStates) {
            rates.append({QStringLiteral("%1. Rate").arg(state.index + 1),
                          QDate::fromString(state.dueDate, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy")),
                          euroText(state.amountCents)});
        }
        pdf.table({{QStringLiteral("Rate"), 2}, {QStringLiteral("Fällig am"), 2}, {QStringLiteral("Betrag"), 2, true}},
                  rates);
    }
    if (invoice.notes && !invoice.notes->isEmpty())
        pdf.paragraph(*invoice.notes);
    if (form.issuer) {
        const auto &payment = form.issuer->payment;
        pdf.note(QStringLiteral("Bankverbindung: %1 · IBAN %2 · BIC %3\nSteuernummer %4 · USt-IdNr. %5")
                     .arg(payment.bankName, payment.iban, payment.bic, payment.taxNumber, payment.vatId));
        if (const std::optional<QrCode> code = paymentCodeOf(form)) {
            pdf.note(QStringLiteral("Bequem überweisen: den Code mit der Banking-App scannen."));
            pdf.cells(code->dark, code->side, 100);
        }
        pdf.note(form.issuer->footerText);
    }
    return pdf.render();
}

QByteArray contractPdf(Database &db, qint64 tenantId, const Schemas::Document &document)
{
    const auto settings = workspaceSettings(db, tenantId);
    PdfDocument pdf(document.title);
    if (settings) {
        applyLook(pdf, settings->branding);
        pdf.note(settings->branding.footerText);
    }
    for (const QString &paragraph : document.body.split(QStringLiteral("\n\n")))
        pdf.paragraph(paragraph);

    pdf.heading(QStringLiteral("Unterschriften"));
    QList<QStringList> rows;
    rows.append(
        {QStringLiteral("Auftragnehmer"), document.providerSignerName.value_or(QStringLiteral("–")),
         document.providerSignedAt ? day(*document.providerSignedAt) : QStringLiteral("noch nicht unterschrieben")});
    rows.append({QStringLiteral("Auftraggeber"), document.signerName.value_or(QStringLiteral("–")),
                 document.signedAt ? day(*document.signedAt) : QStringLiteral("noch nicht unterschrieben")});
    pdf.table({{QStringLiteral("Rolle"), 2}, {QStringLiteral("Name"), 3}, {QStringLiteral("Datum"), 2}}, rows);
    const QByteArray provider = imageOfDataUrl(document.providerSignatureDataUrl);
    if (!provider.isEmpty())
        pdf.image(provider, 180);
    const QByteArray customer = imageOfDataUrl(document.signatureDataUrl);
    if (!customer.isEmpty())
        pdf.image(customer, 180);
    if (document.withdrawnAt)
        pdf.note(QStringLiteral("Widerrufen am %1.").arg(day(*document.withdrawnAt)));
    return pdf.render();
}

} // namespace KeldoraServer
