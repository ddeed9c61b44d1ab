#include "ComposeHandlers.h"

#include "Handlers/MailDelivery.h"
#include "Handlers/Rows.h"
#include "Handlers/TemplateVariables.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Messages.h"

#include <QHash>
#include <QRegularExpression>

namespace KeldoraServer {

namespace {

using namespace Operations;

MessagesComposeOptions::OutputOk::Body::JsonPayload options(Database &db, const Caller &caller,
                                                             const KeldoraAPI::JSONObject &)
{
    const SendingSetup setup = sendingSetup(db, caller.tenantId);
    MessagesComposeOptions::OutputOk::Body::JsonPayload reply{
        .result = {.smtpConfigured = setup.smtpConfigured, .whatsappEnabled = setup.whatsappEnabled}};
    auto templates = db.prepare("SELECT id, name, subject FROM email_templates WHERE tenant_id = ? ORDER BY position, id");
    templates.bind(1, caller.tenantId);
    while (templates.step())
        reply.result.emailTemplates.append({.id = templates.integer(0), .name = templates.text(1), .subject = templates.text(2)});
    return reply;
}

// The values of a template's placeholders ("{{kunde.name}}") for one contact and project; a known
// placeholder without a value (no project chosen, no phone known) renders empty.
QHash<QString, QString> templateValues(Database &db, const Caller &caller, std::optional<qint64> contactId,
                                       std::optional<qint64> projectId)
{
    QHash<QString, QString> values;
    for (const TemplateVariable &variable : templateVariables())
        values.insert(QString::fromLatin1(variable.key), QString());
    const SendingSetup setup = sendingSetup(db, caller.tenantId);
    values.insert(QStringLiteral("studio.name"), setup.senderName);
    values.insert(QStringLiteral("studio.email"), setup.senderEmail);
    {
        auto sender = db.prepare("SELECT name FROM users WHERE id = ?");
        sender.bind(1, caller.userId);
        values.insert(QStringLiteral("absender.name"), sender.step() ? sender.text(0) : QString());
    }
    if (projectId) {
        auto project = db.prepare("SELECT title, event_date, location, contact_id FROM projects WHERE id = ?");
        project.bind(1, *projectId);
        project.step();
        values.insert(QStringLiteral("projekt.titel"), project.text(0));
        if (const auto date = project.optionalText(1))
            values.insert(QStringLiteral("projekt.datum"), storedDate(*date).toString(QStringLiteral("dd.MM.yyyy")));
        values.insert(QStringLiteral("projekt.ort"), project.optionalText(2).value_or(QString()));
        if (!contactId)
            contactId = project.integer(3);
    }
    if (contactId) {
        auto contact = db.prepare("SELECT name, COALESCE(partner_name, ''), COALESCE(email, ''), COALESCE(phone, '') "
                                  "FROM contacts WHERE id = ?");
        contact.bind(1, *contactId);
        contact.step();
        const QString name = contact.text(0);
        values.insert(QStringLiteral("kunde.name"), name);
        values.insert(QStringLiteral("kunde.vorname"), name.section(u' ', 0, 0));
        values.insert(QStringLiteral("partner.name"), contact.text(1));
        values.insert(QStringLiteral("kunde.email"), contact.text(2));
        values.insert(QStringLiteral("kunde.telefon"), contact.text(3));
    }
    return values;
}

QString render(const QString &text, const QHash<QString, QString> &values, bool html)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{\\s*([A-Za-z_.]+)\\s*\\}\\}"));
    QString rendered;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        rendered += text.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        // A name this server does not know stays as written, so that the writer sees it.
        if (const auto value = values.constFind(name); value == values.cend())
            rendered += match.captured(0);
        else
            rendered += html ? value->toHtmlEscaped() : *value;
        from = match.capturedEnd();
    }
    return rendered + text.mid(from);
}

MessagesRenderTemplate::OutputOk::Body::JsonPayload
renderTemplate(Database &db, const Caller &caller, const MessagesRenderTemplate::Input::Body::JsonPayload &params)
{
    requireOwned(db, caller, "email_templates", params.templateId, QStringLiteral("Die Vorlage wurde nicht gefunden."));
    if (params.projectId)
        requireProject(db, caller, *params.projectId);
    if (params.contactId)
        requireContact(db, caller, *params.contactId);
    auto stored = db.prepare("SELECT subject, body_html FROM email_templates WHERE id = ?");
    stored.bind(1, params.templateId);
    stored.step();
    const QHash<QString, QString> values = templateValues(db, caller, params.contactId, params.projectId);
    const QString html = render(stored.text(1), values, true);
    // A reply keeps the subject of its thread, so its template brings none.
    return {.result = {.subject = params.forReply.value_or(false) ? QString() : render(stored.text(0), values, false),
                       .body = plainTextOfHtml(html),
                       .bodyHtml = html}};
}

} // namespace

void addComposeHandlers(RpcRegistry &registry)
{
    registry.add(QStringLiteral("messages.composeOptions"), &options);
    registry.add(QStringLiteral("messages.renderTemplate"), &renderTemplate);
}

} // namespace KeldoraServer
