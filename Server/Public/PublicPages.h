#pragma once

#include <httplib.h>

namespace KeldoraServer {

class Database;

// The pages a studio's customers open without signing in, each reached by the unguessable token of
// its record: a contract to read and sign ("/sign/<token>") with its PDF ("/api/dokument/<token>/pdf"),
// and an offer or invoice ("/r/<token>") with its PDF ("/r/<token>/pdf").
void installPublicPages(httplib::Server &server, Database &database);

} // namespace KeldoraServer
