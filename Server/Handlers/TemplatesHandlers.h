#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The templates tag: e-mail and document templates, their import, the rendering of document blocks,
// the document presets and the contract withdrawal setting.
void addTemplatesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
