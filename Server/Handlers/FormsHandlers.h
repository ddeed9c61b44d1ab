#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The forms tag: web forms with their settings and fields, their recent submissions, and what the
// form designer offers.
void addFormsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
