#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The HTML every mail screen shares: plain text made mail HTML, the quote a reply or a forward
// carries, the locked-down page that shows a received mail, and whether a mail loads images from
// the web. Pure functions.
namespace KeldoraKit::MailHTML {

// "&", "<" and ">" as entities, in that order; quotes stay (element content only).
QString escape(const QString &text);
// The text in one pre-wrap div, so that its line breaks and runs of spaces show.
QString fromText(const QString &text);
// A long mail shows in blocks of about this many characters of text, which the page lays out only as
// they come near the screen; until then a block is as high as its estimated lines, a line of text
// holding about charactersPerLine characters at the page's line height (in ems).
constexpr qsizetype blockCharacters = 4096;
constexpr qsizetype charactersPerLine = 90;
constexpr double lineHeight = 1.5;
// The style of such a block, estimated at `estimatedHeight` (a CSS length), which comes last, so that
// a script may append its own estimate to blockStyle({}).
QString blockStyle(const QString &estimatedHeight);
// The text as the mail view shows it: a text of up to 4 K characters as fromText, a longer one in
// blocks of whole lines inside that div, which the page lays out only as they come near the screen
// (each with a height estimated from its lines until then). A block ends before a line break that
// follows a character of its line; that break becomes the boundary of the blocks, so that the lines,
// the empty ones among them and the text copied from the page stay those of fromText.
QString fromTextInBlocks(const QString &text);
// "<p>Am 5. März 2025, 09:05 schrieb Anna:</p><blockquote>…</blockquote>": the HTML body unchanged
// when there is one (also an empty one), else the plain body as fromText. The date in German, in
// the local time zone.
QString quote(const std::optional<QString> &bodyHtml, const QString &body, const QString &from, const QDateTime &at);
// The whole page of the mail view: a content-security policy that lets nothing load but inline
// styles and images from data: and cid: (and https: when remote images are allowed), the colour
// scheme, the accent for links, and the mail HTML unchanged.
QString document(const QString &html, bool dark, bool allowRemoteImages, const QString &accent);
// Whether an image tag's source starts with http: or https:.
bool hasRemoteImages(const QString &html);

} // namespace KeldoraKit::MailHTML
