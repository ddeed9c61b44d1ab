#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

// The closed list of block types of a document with their German labels and symbols, new blocks
// with their defaults, deep copies with fresh ids, block ids, and keys of templates made from names.
namespace Keldora::Templates::DocBlockCatalog {

struct Entry {
    QString type;
    QString label;
    QString symbol;
};

const QList<Entry> &palette();
// The emoji the icon block offers and the types that may be added inside a section or a column.
const QStringList &icons();
const QStringList &childTypes();

// A new block of `type` with a fresh id and the type's defaults; only "id" and "type" for a type
// outside the catalogue.
Block make(const QString &type);
// A deep copy with fresh ids for the block and every block nested in "children" and "columns".
Block clone(const Block &block);
// "b", the milliseconds since 1970 in base 36 and a counter that never repeats in a run.
QString uid();
// A template's key from its name: lower case, umlauts folded, every character that is no letter or
// number of any script "_", runs of "_" collapsed and trimmed, "vorlage" when empty, 40 characters.
QString key(const QString &name);
QString label(const QString &type);
QString symbol(const QString &type);

} // namespace Keldora::Templates::DocBlockCatalog

namespace Keldora::Templates {

// The text of a block's member as the forms show it (`KeldoraKit::stringValue`): a string unchanged,
// a number in its shortest decimal form, anything else empty.
QString member(const Block &block, const char *key);
// A block's "id" as text; empty without one.
QString blockId(const Block &block);

} // namespace Keldora::Templates
