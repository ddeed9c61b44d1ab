#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The prefs and onboarding tags: which events a user is told about on which channel, and the
// progress through the workspace's setup checklist.
void addPreferencesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
