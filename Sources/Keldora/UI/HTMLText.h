#pragma once

#include <QString>
#include <QTextCharFormat>

#include <memory>

class QTextDocument;

// The stored form of formatted texts and back. The stored form is one small HTML subset, written
// without line breaks or indentation: "<p>" paragraphs and "<ul>" lists of "<li>" items, with
// "<a href>", "<strong>" and "<em>" inside (a link outermost, strong around em).
//
// In a document a paragraph is a block; a block whose text begins with the item prefix "• " is a
// list item, and nothing else makes one (no list formatting, no indentation). Bold is a font weight
// of demi-bold or more, italic the italic flag, a link a non-empty anchor address.
namespace Keldora::UI::HTMLText {

// The bullet U+2022 and one space: the beginning of every list item.
inline const QString itemPrefix = QStringLiteral("\u2022 ");

// Writes a document as stored HTML. Every run of identical formatting becomes its escaped text
// ("&", "<", ">" and the double quote as entities) inside em, strong and a link as it has them;
// neighbouring runs are never merged. Blanks (space, tab, line breaks) stay as reading the HTML
// keeps them: one that begins or ends a paragraph, follows another blank or follows a bullet that
// begins a paragraph (which would read back as an item) is "&nbsp;", any other one space; a no-break
// space is "&nbsp;"; every other character is unchanged. An empty paragraph
// writes nothing and ends a list; an item with no content writes "<li></li>".
QString html(const QTextDocument &document);

// Replaces the whole content of `document` with the formatted text of `html`, reading paragraphs,
// headings and line breaks as paragraphs, each "li" as an item paragraph ("• ", numbered lists
// "1. "), "strong"/"b", "em"/"i" and "a href" as bold, italic and links. Other elements give
// their text only; the content of script, style and similar elements is dropped; nothing is ever
// loaded. Colours, sizes and styles are not taken over. Two lists in a row get an empty paragraph
// between them, so they are written as two lists again. Empty paragraphs at the end are dropped.
// A text without any markup is taken as plain text, line breaks included. Never fails.
void read(const QString &html, QTextDocument &document);

// A new document holding `html` as `read` gives it, in the application's font.
std::unique_ptr<QTextDocument> attributed(const QString &html);

// Whether the format is bold: a font weight of demi-bold or more.
bool isBold(const QTextCharFormat &format);

// The character format of a link to `href`: an anchor, underlined, in the palette's link colour.
QTextCharFormat linkFormat(const QString &href);

// The text with "&", "<", ">" and the double quote written as entities, in this order.
QString escaped(QString text);
// The text as the value of an HTML attribute in double or single quotes.
QString attributeValue(const QString &text);

} // namespace Keldora::UI::HTMLText
