#pragma once

#include <QString>

// The scripts through which the mail web view puts a mail into the page it has already loaded, so
// that showing another mail costs no page load. They run in the program's own script world (the
// mail's own scripts stay off) and parse the whole display document as the page would, then move
// its body into the page: at once for a small mail, and in portions for a large one, the first of
// which fills the first screen. The result is the same tree as a load of the document would give,
// but for a long run of plain paragraphs, which may come in blocks (MailParagraphBlocks).
// They read the page only through the prototypes' own properties, so that elements of the mail
// named like a property ("body", "importNode") cannot stand in for it.
namespace Keldora::UI::MailBodyScript {

// Characters of text in the first portion (more than a screen holds) and in the second; each
// further portion is twice the one before, up to a megabyte, so that a mail of megabytes comes in
// a few steps.
constexpr int firstPortion = 16 * 1024;
constexpr int furtherPortion = 64 * 1024;

// Replaces the page's body (and the root element's attributes) with those of `document` and moves
// the first portion in; with `paragraphBlocks` a long run of plain paragraphs comes in blocks. Its
// result is true when the whole mail is in. `run` numbers the mail, so that the portions of an earlier
// mail stop. Built off the UI thread for a large mail.
QString show(const QString &document, quint64 run, bool paragraphBlocks);
// Moves the next portion of mail `run` in; true when it is complete or no longer the current one.
QString next(quint64 run);

} // namespace Keldora::UI::MailBodyScript
