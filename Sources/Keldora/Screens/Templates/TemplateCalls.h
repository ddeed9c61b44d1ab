#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QCoroTask>
#include <QUrl>

#include <memory>

namespace KeldoraKit {
class AuthClient;
}

namespace Keldora {
class SessionContext;
}

// The template library's operations, sent by name through the session client, past the offline
// cache. A reply that does not read as the expected record fails with a DecodingError.
namespace Keldora::Templates {

// What the calls need of the application model, taken before the first suspension.
struct TemplateServer {
    std::shared_ptr<KeldoraKit::AuthClient> auth;
    QUrl base;

    static TemplateServer of(const SessionContext &model);
};

struct RenderedBlocks {
    QString html;
    QString text;
    QString styles;
};

QCoro::Task<TemplatePage> loadTemplates(TemplateServer server);
QCoro::Task<DocPresets> loadPresets(TemplateServer server);
QCoro::Task<QList<TemplateVarGroup>> loadVarGroups(TemplateServer server);
// "templates.renderBlocks": for the preview with "preview" true (its "html" and "styles"), for a
// save without it (its "html" and "text").
QCoro::Task<RenderedBlocks> renderBlocks(TemplateServer server, Blocks blocks, bool preview);
QCoro::Task<> sendTemplateWrite(TemplateServer server, QString operation, KeldoraAPI::JSONValue body);

} // namespace Keldora::Templates
