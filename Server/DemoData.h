#pragma once

namespace KeldoraServer {

class Database;
struct ServerOptions;

// Fills an empty database with one studio workspace and its people, contacts and projects.
void seedDemoData(Database &database, const ServerOptions &options);
// True when the database holds the demo accounts, seeded now or on an earlier start.
bool holdsDemoAccounts(Database &database);

} // namespace KeldoraServer
