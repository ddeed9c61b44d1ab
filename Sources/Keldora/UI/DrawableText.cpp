#include "DrawableText.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace Keldora::UI {

bool fontDraws(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

QString drawableText(const QString &text, const QFont &font)
{
    QString kept;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end >= 0; end = graphemes.toNextBoundary()) {
        const QString grapheme = text.mid(start, end - start);
        start = end;
        // Latin, Greek and Cyrillic letters and the common signs are in every font.
        if (grapheme.front().unicode() < 0x2000 || fontDraws(font, grapheme)) {
            kept += grapheme;
        } else if (kept.endsWith(u' ')) {
            kept.chop(1);
        }
    }
    return kept;
}

} // namespace Keldora::UI
