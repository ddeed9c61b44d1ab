#pragma once

#include <QString>

// A long HTML mail that is only a flat run of plain paragraphs shows in blocks, as a long plain text
// does (MailHTML::blockStyle): consecutive paragraphs of about 4 K characters in a div each, which
// the page lays out only as it comes near the screen. Plain means: the body holds nothing but `p` and
// `div` elements without attributes (besides whitespace, comments and the `meta` and `title` a whole
// document brings along), each holding text and inline markup without attributes (a link its `href`)
// that keeps the font's size and the baseline, and there is no `style` or `link` element and no style
// attribute anywhere. Any other mail stays as it is.
//
// A block paints what it holds from the nearest whole pixel of where it starts, which the page without
// blocks rounds otherwise where that start falls on half a device pixel; its text would show a pixel
// higher. Lines of a size other than the line height (`small`, `sub`, `sup`, `code` and the like) and a
// device pixel ratio that is not whole could put it there, so such a mail and such a screen show no
// blocks.
//
// A block contains the margins of its paragraphs, which would collapse with those of the paragraphs
// next to it without one; a block therefore starts only between two paragraphs with text (whose
// margins are their own) and takes back with a negative margin what its start adds. The first
// paragraph stays outside the blocks, so that its margin meets the body's as before; the last block
// keeps its last paragraph's margin inside, as a body does that has a padding or border below, which
// the mail page has: a page whose body has neither shows no blocks. The margins are the paragraphs'
// own (1em for a p), which the mail page does not change.
namespace Keldora::UI::MailParagraphBlocks {

// Whether no tag of a mail's HTML has attributes but a link's, which has its address alone, and those
// of html, head, body and meta, whose attributes do not matter to the blocks (the script checks for a
// style). A fast look at the text, which the script's checks on the parsed mail would take long for:
// a tag it cannot read so (an address not in double quotes, a comment with tags) counts as one with
// attributes.
bool markupWithoutAttributes(QStringView html);
// A script function that takes the show script's reader of the prototypes' own properties, through
// which alone it reads the documents, and gives a function of a parsed document's root and body, and
// the body in the page that they are moving into: it regroups the parsed body's children into blocks
// where it qualifies, and leaves it untouched otherwise.
QString groupFunction();

} // namespace Keldora::UI::MailParagraphBlocks
