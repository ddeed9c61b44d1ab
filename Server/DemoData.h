#pragma once

namespace KeldoraServer {

class Database;
struct ServerOptions;

// Fills an empty database with one studio workspace and its people, contacts and projects.
void seedDemoData(Database &database, const ServerOptions &options);

} // namespace KeldoraServer
