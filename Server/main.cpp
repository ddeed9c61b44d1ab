// keldora-server: a local stand-in of the Keldora service. It serves the demo and the tests on a
// loopback address; it is not the hosted service.
#include "AllowedHosts.h"
#include "AuthService.h"
#include "Crypto.h"
#include "Database.h"
#include "DemoData.h"
#include "DueWorkJob.h"
#include "Handlers/IssuedForms.h"
#include "HttpRoutes.h"
#include "HttpServer.h"
#include "PrivateFiles.h"
#include "PublicAddress.h"
#include "RpcHandlers.h"
#include "RpcRegistry.h"
#include "SecondFactor.h"
#include "ServerOptions.h"
#include "WorkspaceService.h"

#include <QTemporaryDir>

#include <chrono>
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
    if (!options.appCodeClockFile.isEmpty())
        SecondFactor::useClockFileForTests(options.appCodeClockFile);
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
        keepFormsOfEarlierDocuments(database);

        AuthService auth(database, options);
        WorkspaceService workspace(database, options);
        RpcRegistry rpc(database);
        addRpcHandlers(rpc, auth);
        const DueWorkJob dueWork(database, std::chrono::seconds(options.dueWorkSeconds));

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
    } catch (const DemoSeedingRefused &refusal) {
        std::cerr << "keldora-server: " << refusal.what() << std::endl;
        return 1;
    }
}
