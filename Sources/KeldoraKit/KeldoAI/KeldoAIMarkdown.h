#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The light markdown of the assistant's answers: a line parser for paragraphs, lists and headings,
// inline runs of emphasis, code and links, and the rule which links may be followed.
namespace KeldoraKit::KeldoAI {

struct MarkdownBlock {
    enum class Kind { paragraph, bulletList, numberedList, heading };
    Kind kind;
    // A paragraph's lines, a list's items without their markers, a heading's one text.
    QStringList lines;
    friend bool operator==(const MarkdownBlock &, const MarkdownBlock &) = default;
};

QList<MarkdownBlock> markdownBlocks(const QString &text);

// Where a link leads: a record of the program, a page of the service (a path under the server's
// address, opened in the browser), an address outside, or nowhere (shown as text).
struct AILink {
    enum class Kind { none, project, contact, servicePage, external };
    Kind kind = Kind::none;
    qint64 id = 0;
    // The address for `external`; for `servicePage` the path, without its leading "/".
    QString address;
    friend bool operator==(const AILink &, const AILink &) = default;
};

// "projekte/<id>" and "kontakte/<id>" (leading "/" and a query allowed) open inside the program, any
// other path a page of the service; http, https and mailto addresses go outside; other schemes, an
// address that begins with "//" and the empty text are no link.
AILink linkTarget(const QString &href);

struct InlineRun {
    QString text;
    bool strong = false;
    bool emphasis = false;
    bool code = false;
    // The address of a link that may be followed; empty for plain text.
    QString link;
    friend bool operator==(const InlineRun &, const InlineRun &) = default;
};

// The inline markdown of one paragraph, heading or list item: **strong**, *emphasis* or _emphasis_,
// `code`, [text](address) and backslash escapes; white space and line breaks stay. A marker
// without its closing partner is text. A link stays a link only to a path that begins with one "/"
// or to an http or https address; any other keeps only its text.
QList<InlineRun> inlineRuns(const QString &text);

} // namespace KeldoraKit::KeldoAI
