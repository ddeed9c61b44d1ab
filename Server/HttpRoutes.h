#pragma once

#include <httplib.h>

namespace KeldoraServer {

class AuthService;
class Database;
class RpcRegistry;
struct ServerOptions;
class WorkspaceService;

struct Services {
    Database &database;
    AuthService &auth;
    RpcRegistry &rpc;
    WorkspaceService &workspace;
    const ServerOptions &options;
};

// The stand-in's HTTP surface. Every request runs its work alone against the database, in one
// transaction; a refusal becomes the error envelope with its status.
void installRoutes(httplib::Server &server, Services services);

} // namespace KeldoraServer
