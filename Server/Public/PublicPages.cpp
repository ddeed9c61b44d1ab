#include "PublicPages.h"

#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/DocumentRecord.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/Rows.h"
#include "Handlers/WorkflowRuns.h"
#include "HtmlPage.h"
#include "Public/BillingPdf.h"
#include "Public/ServicePages.h"
#include "RequestBounds.h"

#include <iostream>

namespace KeldoraServer {

namespace {

namespace Schemas = Components::Schemas;
using DocumentStatus = Schemas::Document::StatusPayload;

constexpr const char *tokenPattern = "([A-Za-z0-9_-]{8,64})";

// A page or a refusal: its status and HTML body, or a redirect after a form.
struct Page {
    int status = 200;
    QByteArray html;
    QString redirect;
};

Page pageOf(const QString &title, const QString &content, int status = 200)
{
    return {status,
            htmlPage({title, content,
                      QStringLiteral(".text{white-space:pre-wrap;border:1px solid #ddd;padding:1em;border-radius:6px}"
                                     ".state{background:#f4f1f2;padding:.6em 1em;border-radius:6px}"
                                     "form{margin:1em 0}button{padding:.5em 1.2em}")})};
}

Page missing()
{
    return pageOf(QStringLiteral("Nicht gefunden"),
                  QStringLiteral("<p>Diesen Link gibt es nicht (mehr). Bitte wenden Sie sich an das Studio.</p>"), 404);
}

QString when(const std::optional<QDateTime> &instant)
{
    return instant ? studioClockText(*instant) : QString();
}

enum class Access { reads, writes };

// Runs `work` against the database (alone when it writes); a failure leaves the page a general error.
// A page that refuses (400 and above) keeps nothing of what its work wrote.
template <class F>
void respond(Database &db, httplib::Response &response, F &&work, Access access = Access::reads)
{
    Page page;
    try {
        if (access == Access::writes) {
            db.request([&] {
                page = work();
                return page.status < 400;
            });
        } else {
            page = db.read(work);
        }
    } catch (const std::exception &error) {
        std::cerr << "keldora-server: public page failed: " << error.what() << std::endl;
        page = pageOf(QStringLiteral("Fehler"), QStringLiteral("<p>Die Seite konnte nicht geladen werden.</p>"), 500);
    }
    if (!page.redirect.isEmpty()) {
        response.set_header("Cache-Control", "no-store");
        response.set_redirect(page.redirect.toStdString(), 303);
        return;
    }
    ServicePage::answer(response, page.html, page.status);
}

// The PDF in place of the page that `respond` answered with, whose headers it keeps: no-store among them.
void sendPdf(httplib::Response &response, const QByteArray &pdf, const QString &name)
{
    response.set_header("Content-Disposition", QStringLiteral("inline; filename=\"%1.pdf\"").arg(name).toStdString());
    response.set_content(pdf.constData(), size_t(pdf.size()), "application/pdf");
}

QString documentState(const Schemas::Document &document)
{
    switch (document.status) {
    case DocumentStatus::entwurf:
        return QStringLiteral("Dieser Vertrag wurde noch nicht zur Unterschrift freigegeben.");
    case DocumentStatus::gesendet:
        return linkExpired(document)
            ? QStringLiteral("Der Signaturlink ist abgelaufen. Bitte wenden Sie sich an das Studio.")
            : QStringLiteral("Bitte lesen Sie den Vertrag und unterschreiben Sie ihn unten.");
    case DocumentStatus::signiert:
        return QStringLiteral("Unterschrieben von %1 am %2.")
            .arg(escaped(document.signerName.value_or(QString())), when(document.signedAt));
    case DocumentStatus::abgelehnt: return QStringLiteral("Sie haben diesen Vertrag abgelehnt.");
    case DocumentStatus::widerrufen: return QStringLiteral("Widerrufen am %1.").arg(when(document.withdrawnAt));
    }
    return {};
}

Page contractPage(const Schemas::Document &document)
{
    QString content = QStringLiteral("<p class=\"state\">%1</p>").arg(documentState(document));
    if (document.providerSignedAt)
        content += QStringLiteral("<p>Gegengezeichnet von %1 am %2.</p>")
                       .arg(escaped(document.providerSignerName.value_or(QString())), when(document.providerSignedAt));
    content += QStringLiteral("<div class=\"text\">%1</div>").arg(escaped(document.body));
    content += QStringLiteral("<p><a href=\"/api/dokument/%1/pdf\">Als PDF herunterladen</a></p>").arg(document.token);
    if (document.status == DocumentStatus::gesendet && !linkExpired(document)) {
        content +=
            QStringLiteral("<form method=\"post\"><input type=\"hidden\" name=\"aktion\" value=\"unterschreiben\">"
                           "<p><label>Ihr vollständiger Name<br><input name=\"name\" required maxlength=\"200\" "
                           "autocomplete=\"name\"></label></p>"
                           "<p><label><input type=\"checkbox\" name=\"zustimmung\" value=\"ja\" required> Ich habe den "
                           "Vertrag gelesen "
                           "und stimme ihm zu.</label></p><button>Verbindlich unterschreiben</button></form>"
                           "<form method=\"post\"><input type=\"hidden\" name=\"aktion\" "
                           "value=\"ablehnen\"><button>Ablehnen</button></form>");
    }
    if (document.status == DocumentStatus::signiert && !document.withdrawalWaived) {
        content += QStringLiteral("<form method=\"post\"><input type=\"hidden\" name=\"aktion\" value=\"widerrufen\">"
                                  "<button>Widerruf erklären</button></form>");
    }
    return pageOf(document.title, content);
}

Page refusal(const QString &message)
{
    return pageOf(QStringLiteral("Nicht möglich"),
                  QStringLiteral("<p>%1</p><p><a href=\"\">Zurück zum Vertrag</a></p>").arg(escaped(message)), 409);
}

// What the customer does on the signing page: sign, decline, or withdraw a signed contract.
Page answerContract(Database &db, const QString &token, const httplib::Request &request)
{
    const auto document = documentWithToken(db, token);
    if (!document)
        return missing();
    const QString action = QString::fromStdString(request.get_param_value("aktion"));
    const DocumentOwner owner = documentOwner(db, document->id);
    const QString back = QStringLiteral("/sign/%1").arg(token);
    if (action == u"unterschreiben" || action == u"ablehnen") {
        if (document->status != DocumentStatus::gesendet || linkExpired(*document))
            return refusal(QStringLiteral("Dieser Vertrag kann nicht mehr unterschrieben werden."));
        if (action == u"ablehnen") {
            db.prepare("UPDATE documents SET status = 'abgelehnt' WHERE id = ?").bind(1, document->id).run();
            recordDocumentEvent(db, document->id, QStringLiteral("abgelehnt"));
            recordChange(db, owner.projectId, ActivityKind::document,
                         QStringLiteral("Vertrag abgelehnt: %1").arg(document->title));
            return {.redirect = back};
        }
        const QString name = QString::fromStdString(request.get_param_value("name")).simplified();
        if (name.isEmpty() || name.size() > 200 || request.get_param_value("zustimmung") != "ja")
            return refusal(QStringLiteral("Bitte Ihren Namen eintragen und der Vereinbarung zustimmen."));
        try {
            RequestBounds::check(u"sign", {{QStringLiteral("signerName"), KeldoraAPI::JSONValue::string(name)}});
        } catch (const ApiFailure &misfit) {
            return refusal(misfit.message());
        }
        db.prepare("UPDATE documents SET status = 'signiert', signed_at = ?, signer_name = ? WHERE id = ?")
            .bind(1, storedNow())
            .bind(2, name)
            .bind(3, document->id)
            .run();
        recordDocumentEvent(db, document->id, QStringLiteral("unterschrieben"), name);
        recordChange(db, owner.projectId, ActivityKind::documentSigned,
                     QStringLiteral("Vertrag unterschrieben: %1").arg(document->title), name);
        startWorkflows(db, owner.tenantId,
                       {.trigger = QStringLiteral("dokument_signiert"),
                        .projectId = owner.projectId,
                        .details = {KeldoraAPI::rawValue(document->_type)},
                        .origin = QStringLiteral("dokument:%1").arg(document->id)});
        return {.redirect = back};
    }
    if (action == u"widerrufen") {
        if (document->status != DocumentStatus::signiert || document->withdrawalWaived)
            return refusal(QStringLiteral("Dieser Vertrag kann nicht widerrufen werden."));
        db.prepare("UPDATE documents SET status = 'widerrufen', withdrawn_at = ? WHERE id = ?")
            .bind(1, storedNow())
            .bind(2, document->id)
            .run();
        recordDocumentEvent(db, document->id, QStringLiteral("widerrufen"));
        recordChange(db, owner.projectId, ActivityKind::document,
                     QStringLiteral("Vertrag widerrufen: %1").arg(document->title));
        return {.redirect = back};
    }
    return refusal(QStringLiteral("Unbekannte Aktion."));
}

Page invoicePage(const IssuedForm &form)
{
    const Schemas::InvoiceDetail &invoice = form.document;
    const bool offer = invoice._type == Schemas::InvoiceDetail::_TypePayload::angebot;
    const QString title = offer ? QStringLiteral("Angebot %1").arg(invoice.number)
                                : (invoice.number.isEmpty() ? QStringLiteral("Rechnungsentwurf")
                                                            : QStringLiteral("Rechnung %1").arg(invoice.number));
    QString content = QStringLiteral("<p class=\"state\">Gesamtbetrag: %1").arg(euroText(invoice.grossCents));
    if (!offer)
        content += QStringLiteral(" · offen: %1").arg(euroText(form.openCents));
    content += QStringLiteral("</p><ul>");
    for (const auto &item : invoice.items)
        content += QStringLiteral("<li>%1</li>").arg(escaped(item.name));
    content += QStringLiteral("</ul><p><a href=\"/r/%1/pdf\">Als PDF herunterladen</a></p>").arg(invoice.token);
    return pageOf(title, content);
}

// What the offer or invoice with this token shows its customer, or with the key of the studio's own
// address (`studioPdfKey`) the studio; nothing when there is none.
std::optional<IssuedForm> issuedFormWithToken(Database &db, const QString &token, const std::string &studioKey = {})
{
    const auto invoice = invoiceWithToken(db, token);
    if (!invoice)
        return std::nullopt;
    const bool studio = !studioKey.empty() && QString::fromStdString(studioKey) == studioPdfKey(db, token);
    return studio ? studioForm(db, *invoice) : issuedForm(db, *invoice);
}

} // namespace

void installPublicPages(httplib::Server &server, Database &db)
{
    server.Get(QByteArray("/sign/").append(tokenPattern).constData(),
               [&db](const httplib::Request &request, httplib::Response &response) {
                   const QString token = QString::fromStdString(request.matches[1]);
                   respond(
                       db, response,
                       [&] {
                           const auto document = documentWithToken(db, token);
                           if (!document)
                               return missing();
                           const QString now = storedNow();
                           db.prepare("UPDATE documents SET open_count = open_count + 1, first_opened_at = "
                                      "COALESCE(first_opened_at, ?), "
                                      "last_opened_at = ? WHERE id = ?")
                               .bind(1, now)
                               .bind(2, now)
                               .bind(3, document->id)
                               .run();
                           if (document->openCount == 0)
                               recordDocumentEvent(db, document->id, QStringLiteral("geöffnet"));
                           return contractPage(*documentWithToken(db, token));
                       },
                       Access::writes);
               });
    server.Post(QByteArray("/sign/").append(tokenPattern).constData(),
                [&db](const httplib::Request &request, httplib::Response &response) {
                    const QString token = QString::fromStdString(request.matches[1]);
                    respond(
                        db, response, [&] { return answerContract(db, token, request); }, Access::writes);
                });
    server.Get(QByteArray("/api/dokument/").append(tokenPattern).append("/pdf").constData(),
               [&db](const httplib::Request &request, httplib::Response &response) {
                   const QString token = QString::fromStdString(request.matches[1]);
                   QByteArray pdf;
                   respond(db, response, [&] {
                       const auto document = documentWithToken(db, token);
                       if (!document)
                           return missing();
                       pdf = contractPdf(db, documentOwner(db, document->id).tenantId, *document);
                       return Page{};
                   });
                   if (!pdf.isEmpty())
                       sendPdf(response, pdf, QStringLiteral("Vertrag"));
               });
    server.Get(QByteArray("/r/").append(tokenPattern).constData(),
               [&db](const httplib::Request &request, httplib::Response &response) {
                   const QString token = QString::fromStdString(request.matches[1]);
                   respond(db, response, [&] {
                       const auto form = issuedFormWithToken(db, token);
                       return form ? invoicePage(*form) : missing();
                   });
               });
    server.Get(QByteArray("/r/").append(tokenPattern).append("/pdf").constData(),
               [&db](const httplib::Request &request, httplib::Response &response) {
                   const QString token = QString::fromStdString(request.matches[1]);
                   QByteArray pdf;
                   QString name;
                   respond(db, response, [&] {
                       const auto form = issuedFormWithToken(db, token, request.get_param_value("fassung"));
                       if (!form)
                           return missing();
                       pdf = invoicePdf(*form);
                       name = form->document.number.isEmpty() ? QStringLiteral("Entwurf") : form->document.number;
                       return Page{};
                   });
                   if (!pdf.isEmpty())
                       sendPdf(response, pdf, name);
               });
}

} // namespace KeldoraServer
