#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>

namespace KeldoraServer {

struct RenderedDocument {
    QString html;
    QString text;
    QString styles;
};

// A document's blocks (the document builder's format: objects with "id", "type" and the type's own
// keys, sections with "children", column blocks with "columns") as HTML with its style sheet and as
// plain text. Every block's element carries "data-bid" with the block's id. Every text is escaped;
// placeholders stay as written and are marked in a preview. Links are taken only when they are web,
// mail or telephone addresses, pictures also from this server or embedded; HTML blocks are
// reduced to harmless markup (`safeHtml`, without links to this site).
RenderedDocument renderBlocks(const QList<KeldoraAPI::JSONObject> &blocks, bool preview);

// The blocks of a stored "blocks" value: the objects of its array, nothing for anything else.
QList<KeldoraAPI::JSONObject> blockObjects(const KeldoraAPI::JSONValue &blocks);

} // namespace KeldoraServer
