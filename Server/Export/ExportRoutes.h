#pragma once

#include <httplib.h>

namespace KeldoraServer {

class AuthService;
class Database;

// The signed-in downloads of the workspace's data: "/api/export/rechnungen" (the invoice list for
// accounting, every member), "/api/export/datev" (the DATEV booking batch) and "/api/export" (all data
// as a spreadsheet), the last two for owners and admins; the dated ones take "from" and "to" days.
void installExports(httplib::Server &server, Database &database, AuthService &auth);

} // namespace KeldoraServer
