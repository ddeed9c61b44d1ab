#include "TemplateCalls.h"

#include "ApplicationModel/SessionContext.h"

#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraKit/AuthClient.h"

namespace Keldora::Templates {

namespace {

using KeldoraAPI::JSONValue;

QCoro::Task<JSONValue> result(TemplateServer server, QString operation, JSONValue parameters)
{
    auto calling = server.auth->rpc<JSONValue>(std::move(operation), std::move(parameters), server.base);
    co_return co_await std::move(calling);
}

template <class T>
T required(std::optional<T> value, const char *what)
{
    if (!value) {
        throw KeldoraAPI::DecodingError(KeldoraAPI::DecodingError::Kind::dataCorrupted, {QString::fromLatin1(what)},
                                        QStringLiteral("Die Antwort hat nicht die erwartete Form."));
    }
    return std::move(*value);
}

QString requiredText(const JSONValue &value, const char *key)
{
    const auto *object = value.asObject();
    const auto found = object ? object->constFind(QLatin1String(key)) : KeldoraAPI::JSONObject::const_iterator();
    const QString *text = object && found != object->cend() ? found->asString() : nullptr;
    return required(text ? std::optional(*text) : std::nullopt, key);
}

} // namespace

TemplateServer TemplateServer::of(const SessionContext &model)
{
    return {model.auth(), model.apiBase()};
}

QCoro::Task<TemplatePage> loadTemplates(TemplateServer server)
{
    const JSONValue page = co_await result(server, QStringLiteral("templates.page"), JSONValue::object());
    co_return required(readTemplatePage(page), "templates");
}

QCoro::Task<DocPresets> loadPresets(TemplateServer server)
{
    const JSONValue presets = co_await result(server, QStringLiteral("templates.docPresets"), JSONValue::object());
    co_return required(readPresets(presets), "presets");
}

QCoro::Task<QList<TemplateVarGroup>> loadVarGroups(TemplateServer server)
{
    const JSONValue groups = co_await result(server, QStringLiteral("templateVars.list"), JSONValue::object());
    co_return required(readVarGroups(groups), "groups");
}

QCoro::Task<RenderedBlocks> renderBlocks(TemplateServer server, Blocks blocks, bool preview)
{
    KeldoraAPI::JSONObject parameters{{QStringLiteral("blocks"), blocksValue(blocks)}};
    if (preview)
        parameters.insert(QStringLiteral("preview"), JSONValue::boolean(true));
    const JSONValue rendered =
        co_await result(server, QStringLiteral("templates.renderBlocks"), JSONValue::object(std::move(parameters)));
    RenderedBlocks answer{.html = requiredText(rendered, "html"), .text = {}, .styles = {}};
    if (preview)
        answer.styles = requiredText(rendered, "styles");
    else
        answer.text = requiredText(rendered, "text");
    co_return answer;
}

QCoro::Task<> sendTemplateWrite(TemplateServer server, QString operation, JSONValue body)
{
    auto sending = server.auth->rpcRaw(std::move(operation), std::move(body), server.base);
    co_await std::move(sending);
}

} // namespace Keldora::Templates
