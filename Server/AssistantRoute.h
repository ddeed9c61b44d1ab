#pragma once

#include <httplib.h>

namespace KeldoraServer {

class AuthService;
class Database;

// POST "/api/ai": the assistant's answer to one request as a stream of JSON lines, written line by
// line while the client reads; a refusal is {"error": text} with its status.
void installAssistantRoute(httplib::Server &server, Database &database, AuthService &auth);

} // namespace KeldoraServer
