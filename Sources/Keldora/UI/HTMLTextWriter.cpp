// The writing half of HTMLText: a document as stored HTML.
#include "UI/HTMLText.h"

#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace Keldora::UI::HTMLText {

namespace {

struct FormattedRun {
    QString text;
    QTextCharFormat format;
};

// The runs of `length` characters of `block` from `from` (both relative to the block), in text
// order; neighbouring fragments of equal formatting are one run.
QList<FormattedRun> runsOf(const QTextBlock &block, int from, int length)
{
    QList<FormattedRun> runs;
    const int end = from + length;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const int start = fragment.position() - block.position();
        const int first = std::max(start, from);
        const int last = std::min(start + fragment.length(), end);
        if (first >= last)
            continue;
        const QString piece = fragment.text().mid(first - start, last - first);
        if (!runs.isEmpty() && runs.last().format == fragment.charFormat())
            runs.last().text += piece;
        else
            runs.append({piece, fragment.charFormat()});
    }
    return runs;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Where the blanks of a paragraph stand, from run to run.
struct Blanks {
    bool afterBlank = true; // at the paragraph's start, or right after a blank
    bool atStart = true;
};

// The escaped text of a run with its blanks written so that reading the HTML keeps them: HTML reads a
// run of blanks as one space and drops blanks at a paragraph's start and end, so a blank that starts
// the paragraph or follows another blank is "&nbsp;", every other blank one space. A blank after a
// bullet that begins a paragraph is "&nbsp;" too, since "• " would read back as a list item, and so is
// a no-break space, so that the HTML read back writes the same again.
QString withKeptBlanks(const QString &escapedText, Blanks &blanks)
{
    QString out;
    out.reserve(escapedText.size());
    for (const QChar c : escapedText) {
        if (c == QChar(0x00A0)) {
            out += QStringLiteral("&nbsp;");
            blanks.afterBlank = false;
        } else if (isBlank(c)) {
            out += blanks.afterBlank ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            blanks.afterBlank = true;
        } else {
            out += c;
            blanks.afterBlank = blanks.atStart && c == itemPrefix.front();
        }
        blanks.atStart = false;
    }
    return out;
}

// The inline HTML of a range of one block.
QString runsHTML(const QTextBlock &block, int from, int length)
{
    const QList<FormattedRun> runs = runsOf(block, from, length);
    QString out;
    Blanks blanks;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const FormattedRun &run = runs[i];
        QString text = withKeptBlanks(escaped(run.text), blanks);
        // A blank at the paragraph's end.
        if (i == runs.size() - 1 && text.endsWith(u' '))
            text.replace(text.size() - 1, 1, QStringLiteral("&nbsp;"));
        if (run.format.fontItalic())
            text = QStringLiteral("<em>") + text + QStringLiteral("</em>");
        if (isBold(run.format))
            text = QStringLiteral("<strong>") + text + QStringLiteral("</strong>");
        const QString href = run.format.anchorHref();
        if (!href.isEmpty())
            text = QStringLiteral("<a href=\"") + escaped(href) + QStringLiteral("\">") + text + QStringLiteral("</a>");
        out += text;
    }
    return out;
}

} // namespace

QString escaped(QString text)
{
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    text.replace(u'"', QStringLiteral("&quot;"));
    return text;
}

QString attributeValue(const QString &text)
{
    return escaped(text).replace(u'\'', QStringLiteral("&#39;"));
}

QString html(const QTextDocument &document)
{
    QString out;
    bool inList = false;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
        const QString text = block.text();
        const int length = int(text.size());
        if (text.startsWith(itemPrefix)) {
            const int contentLength = length - int(itemPrefix.size());
            const QString item = contentLength < 1 ? QString() : runsHTML(block, int(itemPrefix.size()), contentLength);
            if (!inList)
                out += QStringLiteral("<ul>");
            out += QStringLiteral("<li>") + item + QStringLiteral("</li>");
            inList = true;
        } else {
            if (inList) {
                out += QStringLiteral("</ul>");
                inList = false;
            }
            if (length > 0)
                out += QStringLiteral("<p>") + runsHTML(block, 0, length) + QStringLiteral("</p>");
        }
    }
    if (inList)
        out += QStringLiteral("</ul>");
    return out;
}

bool isBold(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
}

QTextCharFormat linkFormat(const QString &href)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    format.setFontUnderline(true);
    format.setForeground(QGuiApplication::palette().link());
    return format;
}

} // namespace Keldora::UI::HTMLText
