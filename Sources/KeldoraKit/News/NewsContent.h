#pragma once

#include "KeldoraKit/News/NewsBlock.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Turns the body of a news item into blocks. The HTML reader knows the tags p, blockquote, div,
// h1-h3, pre, hr, br, ul, ol, li, b, strong, i, em, code, s, a and u, a fixed set of named
// character references and numeric ones, and passes over everything else; nothing fails.
namespace KeldoraKit::NewsContent {

// The blocks of the HTML body, or of the plain-text body when the HTML yields none.
QList<NewsBlock> blocks(const QString &html, const QString &text);
// The blocks of an HTML body.
QList<NewsBlock> parse(const QString &html);
// The blocks of a plain-text body: paragraphs split at blank lines, bullets at "• ".
QList<NewsBlock> plain(const QString &text);
// Decodes the known named references ("&amp;", "&auml;", ...) and numeric ones ("&#65;",
// "&#x41;"); any other "&" stays as it is.
QString decodeEntities(const QString &text);
// The link of an "a" tag's attributes: the value of href in double or single quotation marks, with
// its references decoded, kept only as an http or https address with a host.
std::optional<QUrl> href(const QString &attributes);

} // namespace KeldoraKit::NewsContent
