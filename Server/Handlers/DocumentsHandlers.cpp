#include "DocumentsHandlers.h"

#include "Crypto.h"
#include "Handlers/CustomerMail.h"
#include "Handlers/DocumentRecord.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/Rows.h"
#include "PublicAddress.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Documents.h"

namespace KeldoraServer {

namespace {

using namespace Operations;
namespace Schemas = Components::Schemas;
using Status = Schemas::Document::StatusPayload;

Schemas::Document requireDocument(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT token FROM documents WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw ApiFailure::notFound(QStringLiteral("Das Dokument wurde nicht gefunden."));
    return *documentWithToken(db, row.text(0));
}

// The stand-in's standard contract for a project, filled in from its data.
struct ContractText {
    QString title;
    QString body;
};

ContractText standardContract(Database &db, const Caller &caller, qint64 projectId)
{
    auto project = db.prepare("SELECT p.title, c.name, p.event_date, p.location, p.price_cents FROM projects p "
                              "JOIN contacts c ON c.id = p.contact_id WHERE p.id = ?");
    project.bind(1, projectId);
    project.step();
    const QString title = project.text(0);
    const auto eventDate = storedDate(project.optionalText(2));
    const QString when = eventDate ? eventDate->toUTC().date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("nach Absprache");
    const QString price = project.optionalInteger(4) ? euroText(*project.optionalInteger(4)) : QStringLiteral("laut Angebot");
    const QString body =
        QStringLiteral("Auftraggeber: %1\nAuftragnehmer: %2\nAuftrag: %3\nTermin: %4\nOrt: %5\nVergütung: %6\n\n"
                       "§ 1 Leistung\nDer Auftragnehmer fotografiert den oben genannten Termin und liefert die bearbeiteten "
                       "Bilder in einer Online-Galerie aus.\n\n"
                       "§ 2 Vergütung\nDie Vergütung ist nach Rechnungsstellung innerhalb von 14 Tagen fällig.\n\n"
                       "§ 3 Nutzungsrechte\nDer Auftraggeber erhält das einfache, zeitlich unbegrenzte Nutzungsrecht für "
                       "private Zwecke.\n\n"
                       "§ 4 Widerruf\nDer Auftraggeber kann den Vertrag innerhalb von 14 Tagen nach Unterzeichnung ohne Angabe "
                       "von Gründen widerrufen.")
            .arg(project.text(1), studioName(db, caller.tenantId), title, when,
                 project.optionalText(3).value_or(QStringLiteral("nach Absprache")), price);
    return {QStringLiteral("Fotografievertrag – %1").arg(title), body};
}

// A link expiry as the client writes it ("2026-12-29T17:00:00Z"), in the future.
QString checkedExpiry(const QString &text)
{
    const QDateTime expiry = storedDate(text);
    if (!expiry.isValid())
        throw ApiFailure::validation(QStringLiteral("„%1“ ist kein gültiger Zeitpunkt.").arg(text));
    if (expiry <= QDateTime::currentDateTimeUtc())
        throw ApiFailure::validation(QStringLiteral("Das Ablaufdatum des Signaturlinks liegt in der Vergangenheit."));
    return storedInstant(expiry);
}

void sendDocument(Database &db, const Caller &caller, const Schemas::Document &document, const std::optional<QString> &validUntil)
{
    if (document.status == Status::signiert || document.status == Status::widerrufen || document.status == Status::abgelehnt)
        throw ApiFailure::validation(QStringLiteral("Der Vertrag ist bereits abgeschlossen und wird nicht mehr versendet."));
    const std::optional<QString> expiry = validUntil ? std::optional(checkedExpiry(*validUntil)) : std::nullopt;
    const DocumentOwner owner = documentOwner(db, document.id);
    auto contact = db.prepare("SELECT contact_id FROM projects WHERE id = ?");
    contact.bind(1, owner.projectId);
    contact.step();
    QString text = QStringLiteral("bitte lesen und unterschreiben Sie „%1“ hier:\n%2/sign/%3")
                       .arg(document.title, publicAddress(), document.token);
    if (expiry)
        text += QStringLiteral("\nDer Link ist gültig bis %1 (UTC).")
                    .arg(storedDate(*expiry).toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    mailCustomer(db, caller, contact.integer(0), owner.projectId, document.title, text);
    db.prepare("UPDATE documents SET status = 'gesendet', sent_at = ?, valid_until = ? WHERE id = ?")
        .bind(1, storedNow())
        .bind(2, expiry)
        .bind(3, document.id)
        .run();
    recordDocumentEvent(db, document.id, QStringLiteral("gesendet"));
    recordChange(db, owner.projectId, ActivityKind::document, QStringLiteral("Vertrag gesendet: %1").arg(document.title));
}

DocumentsCreate::OutputOk::Body::JsonPayload create(Database &db, const Caller &caller,
                                                    const DocumentsCreate::Input::Body::JsonPayload &params)
{
    requireProject(db, caller, params.projectId);
    // Document templates live with the studio's templates; this workspace's store holds none yet.
    if (params.templateId)
        throw ApiFailure::notFound(QStringLiteral("Die Vorlage wurde nicht gefunden."));
    const ContractText contract = standardContract(db, caller, params.projectId);
    db.prepare("INSERT INTO documents (tenant_id, project_id, type, title, body, token, created_at) VALUES (?, ?, 'vertrag', ?, ?, ?, ?)")
        .bind(1, caller.tenantId)
        .bind(2, params.projectId)
        .bind(3, contract.title)
        .bind(4, contract.body)
        .bind(5, Crypto::randomToken(24))
        .bind(6, storedNow())
        .run();
    const qint64 id = db.lastInsertId();
    recordDocumentEvent(db, id, QStringLiteral("erstellt"));
    if (params.sendNow.value_or(false))
        sendDocument(db, caller, requireDocument(db, caller, id), params.validUntil);
    return {};
}

DocumentsProviderSign::OutputOk::Body::JsonPayload providerSign(Database &db, const Caller &caller,
                                                                const DocumentsProviderSign::Input::Body::JsonPayload &params)
{
    const Schemas::Document document = requireDocument(db, caller, params.id);
    const QString name = requiredText(params.signerName, QStringLiteral("Bitte den Namen der Unterzeichnerin angeben."));
    static const QString prefix = QStringLiteral("data:image/png;base64,");
    const QByteArray png = params.signature.startsWith(prefix)
                               ? QByteArray::fromBase64(params.signature.mid(prefix.size()).toLatin1())
                               : QByteArray();
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        throw ApiFailure::validation(QStringLiteral("Die Unterschrift ist kein PNG-Bild."));
    if (document.status == Status::widerrufen || document.status == Status::abgelehnt)
        throw ApiFailure::validation(QStringLiteral("Der Vertrag wurde abgelehnt oder widerrufen."));
    db.prepare("UPDATE documents SET provider_signed_at = ?, provider_signer_name = ?, provider_signature_data_url = ? WHERE id = ?")
        .bind(1, storedNow())
        .bind(2, name)
        .bind(3, params.signature)
        .bind(4, document.id)
        .run();
    recordDocumentEvent(db, document.id, QStringLiteral("gegengezeichnet"), name);
    return {};
}

DocumentsSend::OutputOk::Body::JsonPayload send(Database &db, const Caller &caller, const DocumentsSend::Input::Body::JsonPayload &params)
{
    sendDocument(db, caller, requireDocument(db, caller, params.id), params.validUntil);
    return {};
}

DocumentsDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                    const DocumentsDelete::Input::Body::JsonPayload &params)
{
    const Schemas::Document document = requireDocument(db, caller, params.id);
    if (document.status == Status::signiert)
        throw ApiFailure::validation(QStringLiteral("Unterschriebene Verträge werden aufbewahrt und nicht gelöscht."));
    db.prepare("DELETE FROM documents WHERE id = ?").bind(1, document.id).run();
    return {};
}

} // namespace

void addDocumentsHandlers(RpcRegistry &registry)
{
    registry.add(QStringLiteral("documents.create"), &create);
    registry.add(QStringLiteral("documents.providerSign"), &providerSign);
    registry.add(QStringLiteral("documents.send"), &send);
    registry.add(QStringLiteral("documents.delete"), &remove);
}

} // namespace KeldoraServer
