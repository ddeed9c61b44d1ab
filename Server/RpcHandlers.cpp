#include "RpcHandlers.h"

#include "AuthService.h"
#include "Handlers/AccountHandlers.h"
#include "Handlers/AccountsHandlers.h"
#include "Handlers/AdminBannersHandlers.h"
#include "Handlers/AdminLogsHandlers.h"
#include "Handlers/AdminTenantChangesHandlers.h"
#include "Handlers/AdminTenantsHandlers.h"
#include "Handlers/AiHandlers.h"
#include "Handlers/BannersHandlers.h"
#include "Handlers/BookingTypesHandlers.h"
#include "Handlers/CaldavHandlers.h"
#include "Handlers/CalendarConnectionsHandlers.h"
#include "Handlers/CalendarHandlers.h"
#include "Handlers/CatalogueHandlers.h"
#include "Handlers/ContactsHandlers.h"
#include "Handlers/CustomFieldsHandlers.h"
#include "Handlers/DevicesHandlers.h"
#include "Handlers/DashboardHandlers.h"
#include "Handlers/DashboardsHandlers.h"
#include "Handlers/DocumentsHandlers.h"
#include "Handlers/DpaHandlers.h"
#include "Handlers/FormsHandlers.h"
#include "Handlers/DraftsHandlers.h"
#include "Handlers/ImportHandlers.h"
#include "Handlers/InvoicesHandlers.h"
#include "Handlers/IntegrationsHandlers.h"
#include "Handlers/MailAccountsHandlers.h"
#include "Handlers/MailboxHandlers.h"
#include "Handlers/MessagesHandlers.h"
#include "Handlers/MfaHandlers.h"
#include "Handlers/NewsHandlers.h"
#include "Handlers/NotesHandlers.h"
#include "Handlers/NotificationsHandlers.h"
#include "Handlers/PackagesHandlers.h"
#include "Handlers/PreferencesHandlers.h"
#include "Handlers/ProjectsHandlers.h"
#include "Handlers/QuestionnairesHandlers.h"
#include "Handlers/ReportsHandlers.h"
#include "Handlers/SearchHandlers.h"
#include "Handlers/SettingsHandlers.h"
#include "Handlers/TaskTemplatesHandlers.h"
#include "Handlers/TasksHandlers.h"
#include "Handlers/TeamHandlers.h"
#include "Handlers/TemplateVarsHandlers.h"
#include "Handlers/VideoDomainHandlers.h"
#include "Handlers/WhatsAppGatewayHandlers.h"
#include "Handlers/TemplatesHandlers.h"
#include "Handlers/WorkflowsHandlers.h"
#include "RpcRegistry.h"

namespace KeldoraServer {

void addRpcHandlers(RpcRegistry &rpc, AuthService &auth)
{
    addAccountHandlers(rpc, auth);
    addAccountsHandlers(rpc, auth);
    addAdminBannersHandlers(rpc);
    addAdminLogsHandlers(rpc);
    addAdminTenantChangesHandlers(rpc);
    addAdminTenantsHandlers(rpc);
    addAiHandlers(rpc);
    addBannersHandlers(rpc);
    addBookingTypesHandlers(rpc);
    addCaldavHandlers(rpc);
    addCalendarConnectionsHandlers(rpc);
    addCalendarHandlers(rpc);
    addCatalogueHandlers(rpc);
    addContactsHandlers(rpc);
    addCustomFieldsHandlers(rpc);
    addDevicesHandlers(rpc, auth);
    addDocumentsHandlers(rpc);
    addDpaHandlers(rpc);
    addDraftsHandlers(rpc);
    addInvoicesHandlers(rpc);
    addInvoiceLifecycleHandlers(rpc);
    addInvoicePaymentHandlers(rpc);
    addPaymentPlanHandlers(rpc);
    addProductsHandlers(rpc);
    addIntegrationsHandlers(rpc);
    addMailAccountsHandlers(rpc);
    addMailboxHandlers(rpc);
    addDashboardHandlers(rpc);
    addDashboardsHandlers(rpc);
    addImportHandlers(rpc);
    addFormsHandlers(rpc);
    addMessagesHandlers(rpc);
    addMfaHandlers(rpc);
    addNewsHandlers(rpc);
    addNotesHandlers(rpc);
    addNotificationsHandlers(rpc);
    addPackagesHandlers(rpc);
    addPreferencesHandlers(rpc);
    addProjectsHandlers(rpc);
    addQuestionnairesHandlers(rpc);
    addReportsHandlers(rpc);
    addSearchHandlers(rpc);
    addSettingsHandlers(rpc);
    addTaskTemplatesHandlers(rpc);
    addTasksHandlers(rpc);
    addTeamHandlers(rpc, auth);
    addTemplateVarsHandlers(rpc);
    addVideoDomainHandlers(rpc);
    addWhatsAppGatewayHandlers(rpc);
    addTemplatesHandlers(rpc);
    addWorkflowsHandlers(rpc);
}

} // namespace KeldoraServer
