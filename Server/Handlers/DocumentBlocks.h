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
// plain text. Every block's element carries "data-bid" with the block's id. Placeholders stay as
// written; in a preview they are marked. Addresses are taken only when they are web, mail or
// telephone addresses, and HTML blocks lose their scripts.
RenderedDocument renderBlocks(const QList<KeldoraAPI::JSONObject> &blocks, bool preview);

// The blocks of a stored "blocks" value: the objects of its array, nothing for anything else.
QList<KeldoraAPI::JSONObject> blockObjects(const KeldoraAPI::JSONValue &blocks);

} // namespace KeldoraServer
