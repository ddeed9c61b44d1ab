#pragma once

namespace KeldoraServer {

class RpcRegistry;

// emailAccounts.testSmtp, testImap, syncNow and reimport. The servers behind a mail account are
// simulated: a test answers from the stored settings, and fetching takes the simulated mailbox's mail
// into the inbox. No connection is ever opened.
void addMailboxHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
