// keldora-server: a local stand-in of the Keldora service. It serves the demo and the tests on a
// loopback address; it is not the hosted service.
#include "AllowedHosts.h"
#include "AuthService.h"
#include "Crypto.h"
#include "Database.h"
#include "DemoData.h"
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
#include "HttpRoutes.h"
#include "HttpServer.h"
#include "PrivateFiles.h"
#include "PublicAddress.h"
#include "RpcRegistry.h"
#include "ServerOptions.h"
#include "WorkspaceService.h"

#include <QTemporaryDir>

#include <iostream>
#include <string_view>

using namespace KeldoraServer;

int main(int argc, char *argv[])
{
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << ServerOptions::usage().toStdString();
        return 0;
    }
    ServerOptions options;
    try {
        options = ServerOptions::parse(argc, argv);
    } catch (const std::invalid_argument &error) {
        std::cerr << "keldora-server: " << error.what() << "\n\n" << ServerOptions::usage().toStdString();
        return 2;
    }

    if (options.cheapPasswordsForTests)
        Crypto::useTestPasswordCost();
    makeNewFilesPrivate();
    if (!options.logPath.isEmpty()) {
        try {
            sendOutputTo(options.logPath);
        } catch (const std::runtime_error &error) {
            std::cerr << "keldora-server: cannot write the log: " << error.what() << std::endl;
            return 1;
        }
    }
    QTemporaryDir scratch;
    const QString databasePath =
        options.databasePath.isEmpty() ? scratch.filePath(QStringLiteral("keldora.sqlite")) : options.databasePath;
    for (const char *suffix : {"", "-wal", "-shm"})
        makePrivate(databasePath + QLatin1String(suffix));
    try {
        Database database(databasePath);
        if (!options.exposeDemoAccounts && !isLoopbackHost(options.host) && holdsDemoAccounts(database)) {
            std::cerr << "keldora-server: " << ServerOptions::demoOffLoopback(options.host).toStdString() << std::endl;
            return 2;
        }
        if (options.seedDemo)
            seedDemoData(database, options);

        AuthService auth(database, options);
        WorkspaceService workspace(database, options);
        RpcRegistry rpc(database);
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

        HttpServer server;
        installRoutes(server, {database, auth, rpc, workspace, options});
        const std::string host = options.host.toStdString();
        const int port = options.port == 0 ? server.bind_to_any_port(host)
                                           : (server.bind_to_port(host, options.port) ? options.port : -1);
        if (port < 0) {
            std::cerr << "keldora-server: cannot listen on " << host << ':' << options.port << std::endl;
            return 1;
        }
        setPublicAddress(options.host, port);
        server.widenListenQueue();
        std::cout << "keldora-server listening on http://" << host << ':' << port << std::endl;
        return server.listen_after_bind() ? 0 : 1;
    } catch (const DatabaseError &error) {
        std::cerr << "keldora-server: database " << databasePath.toStdString() << ": " << error.what() << std::endl;
        return 1;
    }
}
