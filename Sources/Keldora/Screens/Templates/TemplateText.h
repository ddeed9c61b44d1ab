#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QString>
#include <QStringList>

// The text rules of the template library: bodies between plain text and HTML, the card's preview
// lines, and what the import cuts out of pasted HTML.
namespace Keldora::Templates {

// Paragraphs at every two line feeds, "&", "<", ">" and the double quote escaped, single line feeds
// as "<br>", each paragraph in "<p>"; empty for an empty text.
QString textToHtml(const QString &text);
// The visible text of an HTML body, block elements on lines of their own.
QString plainText(const QString &html);
// The first seven non-blank lines of a body, trimmed of horizontal space.
QStringList previewLines(const QString &body);

// The first `count` characters as the user sees them, and the text without its last one.
QString leadingCharacters(const QString &text, int count);
QString withoutLastCharacter(const QString &text);

// The text between the first body tags, or, without them, the text with the document's frame,
// style, meta and title elements removed and trimmed.
QString extractBody(const QString &raw);
// The title of pasted HTML: the text of the first title element, else of the first h1, markup
// removed and trimmed; empty when neither gives one. Character references stay undecoded.
QString importTitle(const QString &raw);
// The key after the name changed to `name`: derived from the name while the key is empty or still
// the key of the name without its last character, otherwise as the user left it.
QString followingKey(const QString &key, const QString &name);

} // namespace Keldora::Templates
