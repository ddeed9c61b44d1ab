#include "StandInChanges.h"

#include "KeldoraKit/OfflinePolicy.h"
#include "KeldoraKit/WriteEffects.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace KeldoraTest {

namespace {

using KeldoraKit::ChangeSet;

// The kind of a table that holds, per row, settings or state of whatever wrote it (a connection's
// settings in the workspace's settings document, a user's own marks): the kind the write names for
// itself stands for it.
const QString ownKind = QStringLiteral("own");

const QHash<QString, QStringList> &kinds()
{
    static const QHash<QString, QStringList> tables{
        {QStringLiteral("contacts"), {QStringLiteral("contacts")}},
        {QStringLiteral("field_definitions"), {QStringLiteral("customFields")}},
        {QStringLiteral("projects"), {QStringLiteral("projects")}},
        {QStringLiteral("project_contacts"), {QStringLiteral("projects")}},
        {QStringLiteral("project_packages"), {QStringLiteral("projects")}},
        {QStringLiteral("project_participants"), {QStringLiteral("projects")}},
        {QStringLiteral("project_activity"), {QStringLiteral("projects")}},
        {QStringLiteral("tab_orders"), {QStringLiteral("projects")}},
        {QStringLiteral("appointment_conflict_acks"), {QStringLiteral("projects"), QStringLiteral("appointments")}},
        {QStringLiteral("tasks"), {QStringLiteral("tasks")}},
        {QStringLiteral("task_templates"), {QStringLiteral("taskTemplates")}},
        {QStringLiteral("notes"), {QStringLiteral("notes")}},
        {QStringLiteral("appointments"), {QStringLiteral("appointments")}},
        {QStringLiteral("calendar_feeds"),
         {QStringLiteral("calendarFeeds"), QStringLiteral("caldav"), QStringLiteral("calendar")}},
        {QStringLiteral("invoices"), {QStringLiteral("invoices")}},
        {QStringLiteral("invoice_items"), {QStringLiteral("invoices")}},
        {QStringLiteral("invoice_payments"), {QStringLiteral("invoices")}},
        {QStringLiteral("plan_adjustments"), {QStringLiteral("invoices")}},
        // What the bell tells of an invoice a plan could not number.
        {QStringLiteral("numbering_notices"), {QStringLiteral("invoices"), QStringLiteral("notifications")}},
        {QStringLiteral("products"), {QStringLiteral("products")}},
        {QStringLiteral("payment_plan_settings"), {QStringLiteral("paymentPlans")}},
        {QStringLiteral("documents"), {QStringLiteral("documents")}},
        {QStringLiteral("messages"), {QStringLiteral("messages")}},
        {QStringLiteral("message_attachments"), {QStringLiteral("messages")}},
        {QStringLiteral("imported_messages"), {QStringLiteral("messages"), QStringLiteral("emailAccounts")}},
        // A file belongs to a project or to a mail.
        {QStringLiteral("files"), {QStringLiteral("projects"), QStringLiteral("messages"), QStringLiteral("drafts")}},
        {QStringLiteral("email_templates"), {QStringLiteral("templates")}},
        {QStringLiteral("templates"), {QStringLiteral("templates")}},
        {QStringLiteral("forms"), {QStringLiteral("forms")}},
        {QStringLiteral("form_submissions"), {QStringLiteral("forms")}},
        {QStringLiteral("questionnaires"), {QStringLiteral("questionnaires")}},
        {QStringLiteral("questionnaire_responses"), {QStringLiteral("questionnaires")}},
        {QStringLiteral("workflows"), {QStringLiteral("workflows")}},
        {QStringLiteral("workflow_runs"), {QStringLiteral("workflows")}},
        {QStringLiteral("categories"), {QStringLiteral("categories")}},
        {QStringLiteral("stages"), {QStringLiteral("stages")}},
        {QStringLiteral("lost_reasons"), {QStringLiteral("stages"), QStringLiteral("settings")}},
        // Each user's own: a new person's first two show to nobody else.
        {QStringLiteral("dashboards"), {ownKind}},
        {QStringLiteral("notification_prefs"), {QStringLiteral("prefs")}},
        {QStringLiteral("banner_dismissals"), {QStringLiteral("banners")}},
        {QStringLiteral("platform_banners"), {QStringLiteral("admin"), QStringLiteral("banners")}},
        {QStringLiteral("news_items"), {QStringLiteral("news"), QStringLiteral("admin")}},
        {QStringLiteral("tenants"),
         {QStringLiteral("admin"), QStringLiteral("settings"), QStringLiteral("branding"), QStringLiteral("account")}},
        {QStringLiteral("tenant_settings"), {ownKind}},
        {QStringLiteral("withdrawal_settings"),
         {QStringLiteral("templates"), QStringLiteral("settings"), QStringLiteral("documents")}},
        {QStringLiteral("users"), {ownKind}},
        {QStringLiteral("invitations"), {QStringLiteral("team")}},
        // The devices list shows the caller's own; what ends another person's sessions shows nothing.
        {QStringLiteral("sessions"), {ownKind}},
        {QStringLiteral("backup_codes"), {QStringLiteral("mfa")}},
        {QStringLiteral("dpa_acceptances"), {QStringLiteral("dpa")}},
        {QStringLiteral("custom_domains"), {QStringLiteral("domain")}},
        {QStringLiteral("whatsapp_sessions"), {QStringLiteral("whatsapp")}},
        {QStringLiteral("onboarding_progress"), {QStringLiteral("onboarding")}},
        {QStringLiteral("onboarding_state"), {QStringLiteral("onboarding")}},
        {QStringLiteral("onboarding_steps"), {QStringLiteral("onboarding")}},
        {QStringLiteral("account_links"), {QStringLiteral("accounts")}},
        {QStringLiteral("deletion_requests"), {QStringLiteral("admin"), QStringLiteral("account")}},
        // Nothing a screen shows: what signs in, the secrets of connections, what is kept for repeats,
        // what leaves for the outside world, the counters behind the numbers, the platform's log.
        {QStringLiteral("workspace_secrets"), {}},
        {QStringLiteral("access_tokens"), {}},
        {QStringLiteral("refresh_tokens"), {}},
        {QStringLiteral("auth_codes"), {}},
        {QStringLiteral("mfa_challenges"), {}},
        {QStringLiteral("password_resets"), {}},
        {QStringLiteral("server_keys"), {}},
        {QStringLiteral("web_handoffs"), {}},
        {QStringLiteral("idempotent_replies"), {}},
        {QStringLiteral("idempotent_bytes"), {}},
        {QStringLiteral("outbox"), {}},
        {QStringLiteral("error_reports"), {}},
        {QStringLiteral("document_numbers"), {}},
        {QStringLiteral("issued_brandings"), {}},
        {QStringLiteral("sent_versions"), {}},
        {QStringLiteral("audit_log"), {}},
        {QStringLiteral("schema_version"), {}},
    };
    return tables;
}

} // namespace

std::optional<QStringList> kindsOfTable(const QString &table)
{
    const auto found = kinds().constFind(table);
    if (found == kinds().cend())
        return std::nullopt;
    return *found;
}

QStringList unexpectedChanges(const QString &operation, const QStringList &changed)
{
    const QString id = QString(operation).replace(u'.', u'_');
    const bool read = KeldoraKit::OfflinePolicy::isQuery(id);
    // An import's reply tells whether it created anything; the wizard announces what then.
    const ChangeSet announced = id == u"import_run" ? KeldoraKit::changedByImport() : KeldoraKit::changedBy(operation);
    QStringList unexpected;
    for (const QString &table : changed) {
        const std::optional<QStringList> held = kindsOfTable(table);
        const bool covered =
            held && !read && (held->isEmpty() || std::any_of(held->cbegin(), held->cend(), [&](const QString &kind) {
                                  return (kind == ownKind && !announced.isEmpty()) || announced.touches(ChangeSet(kind))
                                      || (kind == u"messages" && announced.touches(ChangeSet({"readMarks"})));
                              }));
        if (!covered)
            unexpected << QStringLiteral("%1 (%2)").arg(table, held ? held->join(u'/') : QStringLiteral("not known"));
    }
    return unexpected;
}

QStringList unexpectedChangesIn(const QByteArray &log)
{
    static const QRegularExpression line(QStringLiteral("^POST /api/v1/rpc/(\\S+) 2\\d\\d changed (\\S+)$"),
                                         QRegularExpression::MultilineOption);
    QStringList faults;
    for (const QRegularExpressionMatch &request : line.globalMatch(QString::fromUtf8(log))) {
        const QString operation = request.captured(1);
        const QStringList unexpected = unexpectedChanges(operation, request.captured(2).split(u','));
        if (unexpected.isEmpty())
            continue;
        const QString id = QString(operation).replace(u'.', u'_');
        faults << QStringLiteral("%1 changed %2, but the client %3")
                      .arg(operation, unexpected.join(QStringLiteral(", ")),
                           KeldoraKit::OfflinePolicy::isQuery(id)
                               ? QStringLiteral("counts it as a read")
                               : QStringLiteral("does not load that again after it"));
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace KeldoraTest
