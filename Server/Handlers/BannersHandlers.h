#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The platform banners a user sees, and hiding one of them for that user.
void addBannersHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
