#include "TemplateDraft.h"

#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateText.h"

namespace Keldora::Templates {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

QString storedHtml(const TemplateRaw &t)
{
    return t.bodyHtml && !t.bodyHtml->isEmpty() ? *t.bodyHtml : textToHtml(t.body);
}

JSONValue bodyText(const QString &text)
{
    return JSONValue::string(text.isEmpty() ? QStringLiteral(" ") : text);
}

} // namespace

TemplateDraft TemplateDraft::prepared(TemplateRaw t)
{
    TemplateDraft draft;
    draft.html = storedHtml(t);
    draft.blocks = t.blocks.value_or(Blocks());
    if (Templates::isDocument(t.kind) && draft.blocks.isEmpty()) {
        const QString source = t.bodyHtml ? *t.bodyHtml : t.body;
        if (!source.isEmpty())
            draft.blocks = legacyBlocks(storedHtml(t));
    }
    draft.t = std::move(t);
    return draft;
}

Blocks TemplateDraft::legacyBlocks(const QString &html)
{
    if (html.isEmpty())
        return {};
    return {Block{{QStringLiteral("id"), JSONValue::string(DocBlockCatalog::uid())},
                  {QStringLiteral("type"), JSONValue::string(QStringLiteral("html"))},
                  {QStringLiteral("text"), JSONValue::string(html)}}};
}

void TemplateDraft::changeKind(const QString &kind)
{
    if (kind == t.kind)
        return;
    t.kind = kind;
    if (Templates::isDocument(kind) && blocks.isEmpty())
        blocks = legacyBlocks(html);
}

bool TemplateDraft::isDocument() const
{
    return Templates::isDocument(t.kind);
}

JSONObject TemplateDraft::commonBody() const
{
    JSONObject body{
        {QStringLiteral("key"), JSONValue::string(t.key.isEmpty() ? DocBlockCatalog::key(t.name) : t.key)},
        {QStringLiteral("name"), JSONValue::string(t.name)},
        {QStringLiteral("subject"), JSONValue::string(t.subject)},
        {QStringLiteral("kind"), JSONValue::string(t.kind)},
    };
    if (t.id)
        body.insert(QStringLiteral("id"), JSONValue::number(double(*t.id)));
    return body;
}

JSONValue TemplateDraft::emailSaveBody() const
{
    JSONObject body = commonBody();
    body.insert(QStringLiteral("bodyHtml"), JSONValue::string(html));
    body.insert(QStringLiteral("body"), bodyText(plainText(html).trimmed()));
    return JSONValue::object(std::move(body));
}

JSONValue TemplateDraft::documentSaveBody(const RenderedBlocks &rendered) const
{
    JSONObject body = commonBody();
    body.insert(QStringLiteral("bodyHtml"), JSONValue::string(rendered.html));
    body.insert(QStringLiteral("body"), bodyText(rendered.text));
    body.insert(QStringLiteral("blocks"), blocksValue(blocks));
    return JSONValue::object(std::move(body));
}

JSONValue importBody(const QString &raw, const QString &name, const QString &key, const QString &subject,
                     const QString &kind)
{
    const QString body = extractBody(raw);
    const bool document = kind == u"dokument";
    return JSONValue::object({
        {QStringLiteral("rawHtml"), JSONValue::string(body)},
        {QStringLiteral("bodyText"), JSONValue::string(plainText(body))},
        {QStringLiteral("name"), JSONValue::string(name)},
        {QStringLiteral("key"), JSONValue::string(key)},
        {QStringLiteral("subject"), JSONValue::string(subject)},
        {QStringLiteral("kind"), JSONValue::string(kind)},
        {QStringLiteral("docType"), document ? JSONValue::string(QStringLiteral("vertrag")) : JSONValue::null()},
    });
}

} // namespace Keldora::Templates
