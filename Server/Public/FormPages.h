#pragma once

#include <httplib.h>

namespace KeldoraServer {

class Database;

// The pages of a studio's web forms and questionnaires that its clients open without signing in: a
// form ("/f/<workspace>/<form>", framed in other sites under "/embed/f/..."), a form's inbound webhook
// for other form tools, and a questionnaire sent to them ("/q/<token>").
void installFormPages(httplib::Server &server, Database &db);

} // namespace KeldoraServer
