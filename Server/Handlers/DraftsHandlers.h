#pragma once

namespace KeldoraServer {

class RpcRegistry;

// drafts.update, send and delete: the drafts of the workspace's mail.
void addDraftsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
