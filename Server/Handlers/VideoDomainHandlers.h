#pragma once

namespace KeldoraServer {

class RpcRegistry;

// video.saveZoomRoom and video.disconnect (the booking settings' meeting providers), and domain.status,
// domain.set and domain.provision for owners and admins. No provider and no name server is asked: a
// domain waits for its record until the set-up step, which the stand-in takes as done.
void addVideoDomainHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
