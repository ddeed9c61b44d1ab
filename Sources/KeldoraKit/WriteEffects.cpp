#include "WriteEffects.h"

#include "OfflinePolicy.h"

#include <QHash>

namespace KeldoraKit {

namespace {

// What the steps of an automation write (tasks, appointments, notes, a stage or a field of the
// project, a mail, a WhatsApp message, a contract), with its run.
ChangeSet automationRun()
{
    return {"workflows", "projects", "tasks", "appointments", "notes", "messages", "documents", "notifications"};
}

// What goes with a project: its tasks, notes, appointments, mail, offers and invoices, contracts,
// form entries, questionnaire answers and automation runs.
ChangeSet projectWithItsRecords()
{
    return {"projects", "tasks",     "notes", "appointments",   "messages",
            "invoices", "documents", "forms", "questionnaires", "workflows"};
}

// A banner saved, switched or deleted in the console shows in every banner strip, beside the console's list.
ChangeSet platformBanners()
{
    return {"admin", "banners"};
}

ChangeSet with(ChangeSet kinds, const ChangeSet &more)
{
    return kinds.unite(more);
}

// The writes that change more than their tag, and those that change nothing the program shows.
const QHash<QString, ChangeSet> &effects()
{
    static const QHash<QString, ChangeSet> table{
        // They may start the workspace's automations.
        {QStringLiteral("projects_create"), automationRun()},
        {QStringLiteral("projects_setStatus"), automationRun()},
        {QStringLiteral("projects_saveCustomFields"), automationRun()},
        {QStringLiteral("contacts_update"), with({"contacts"}, automationRun())},
        {QStringLiteral("tasks_setStatus"), automationRun()},
        {QStringLiteral("appointments_delete"), automationRun()},
        {QStringLiteral("invoices_recordPayment"), with({"invoices"}, automationRun())},
        {QStringLiteral("invoices_deletePayment"), with({"invoices"}, automationRun())},
        {QStringLiteral("invoices_markPaid"), with({"invoices"}, automationRun())},
        {QStringLiteral("workflows_resumeRun"), automationRun()},
        // What an offer's acceptance or a storno notes on the project; an accepted plan issues at
        // once what falls due at acceptance and mails it to the customer.
        {QStringLiteral("invoices_storno"), {"invoices", "projects"}},
        {QStringLiteral("invoices_acceptManually"), {"invoices", "projects", "messages"}},
        // A merge moves everything of the merged project to the one kept.
        {QStringLiteral("projects_merge"), with({"contacts"}, projectWithItsRecords())},
        {QStringLiteral("projects_logInbound"), {"projects", "messages"}},
        {QStringLiteral("messages_createContact"), {"messages", "contacts", "projects"}},
        {QStringLiteral("customFields_delete"), {"customFields", "contacts", "projects"}},
        // A project goes with everything of its own, a contact with its projects.
        {QStringLiteral("projects_delete"), projectWithItsRecords()},
        {QStringLiteral("contacts_delete"), with({"contacts"}, projectWithItsRecords())},
        {QStringLiteral("taskTemplates_apply"), {"taskTemplates", "tasks"}},
        {QStringLiteral("taskTemplates_delete"), {"taskTemplates", "tasks"}},
        {QStringLiteral("questionnaires_prepareDraft"), {"questionnaires", "messages"}},
        {QStringLiteral("questionnaires_deleteResponse"), {"questionnaires", "messages"}},
        // A read mark changes no message: the lists that show it mark it themselves.
        {QStringLiteral("messages_setRead"), {"readMarks"}},
        {QStringLiteral("messages_markAllRead"), {"messages", "readMarks"}},
        // Mails go out and land in the sent mail and the project's activity; a contract made with
        // "sendNow" mails the customer at once.
        {QStringLiteral("invoices_send"), {"invoices", "messages", "projects"}},
        {QStringLiteral("documents_send"), {"documents", "messages", "projects"}},
        {QStringLiteral("documents_create"), {"documents", "messages", "projects"}},
        {QStringLiteral("drafts_update"), {"drafts", "messages"}},
        {QStringLiteral("drafts_send"), {"drafts", "messages", "questionnaires"}},
        {QStringLiteral("drafts_delete"), {"drafts", "messages"}},
        // Mail, chats and calendar events brought in from outside.
        {QStringLiteral("emailAccounts_syncNow"), {"emailAccounts", "messages"}},
        {QStringLiteral("emailAccounts_reimport"), {"emailAccounts", "messages"}},
        {QStringLiteral("whatsapp_importHistory"), {"whatsapp", "messages"}},
        {QStringLiteral("calendarFeeds_add"), {"calendarFeeds", "appointments"}},
        {QStringLiteral("calendarFeeds_delete"), {"calendarFeeds", "appointments"}},
        {QStringLiteral("calendarFeeds_toggle"), {"calendarFeeds", "appointments"}},
        {QStringLiteral("calendarFeeds_syncNow"), {"calendarFeeds", "appointments"}},
        {QStringLiteral("caldav_save"), {"caldav", "appointments"}},
        {QStringLiteral("caldav_syncNow"), {"caldav", "appointments"}},
        {QStringLiteral("calendar_disconnect"), {"calendar", "calendarFeeds", "caldav", "appointments"}},
        // They carry out whatever they were asked, or open another workspace.
        {QStringLiteral("ai_execute"), ChangeSet::everything()},
        {QStringLiteral("accounts_switch"), ChangeSet::everything()},
        {QStringLiteral("admin_deleteTenant"), ChangeSet::everything()},
        {QStringLiteral("admin_saveBanner"), platformBanners()},
        {QStringLiteral("admin_setBannerActive"), platformBanners()},
        {QStringLiteral("admin_deleteBanner"), platformBanners()},
        // An import tells by its outcome whether it created anything; the wizard announces
        // changedByImport() then.
        {QStringLiteral("import_run"), {}},
        // Checks, reports and hand-offs store nothing a screen shows.
        {QStringLiteral("caldav_test"), {}},
        {QStringLiteral("emailAccounts_testImap"), {}},
        {QStringLiteral("emailAccounts_testSmtp"), {}},
        {QStringLiteral("errors_report"), {}},
        {QStringLiteral("web_handoffUrl"), {}},
    };
    return table;
}

} // namespace

ChangeSet changedByImport()
{
    return with({"contacts", "projects", "tasks", "notes", "messages", "settings"}, automationRun());
}

ChangeSet changedBy(const QString &operation)
{
    QString id = operation;
    id.replace(u'.', u'_');
    const qsizetype tagEnd = id.indexOf(u'_');
    if (tagEnd <= 0 || id.contains(u'/'))
        return ChangeSet::everything();
    if (OfflinePolicy::isQuery(id))
        return {};
    if (const auto listed = effects().constFind(id); listed != effects().cend())
        return *listed;
    return ChangeSet(id.left(tagEnd));
}

} // namespace KeldoraKit
