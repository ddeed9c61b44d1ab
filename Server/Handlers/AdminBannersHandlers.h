#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The platform banners for the super admin: admin.banners, admin.saveBanner, admin.setBannerActive and
// admin.deleteBanner. An active banner for "all" is what banners.active shows every workspace.
void addAdminBannersHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
