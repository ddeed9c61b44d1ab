#pragma once

namespace KeldoraServer {

class RpcRegistry;

// emailAccounts.save, saveSignature, setDefault and delete: the studio's mail accounts as its settings
// document lists them, their passwords kept apart.
void addMailAccountsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
