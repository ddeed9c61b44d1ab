#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The questionnaires tag: questionnaires, and the copies sent to a project's client.
void addQuestionnairesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
