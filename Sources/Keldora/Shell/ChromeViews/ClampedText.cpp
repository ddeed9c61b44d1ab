#include "ClampedText.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace Keldora {

ClampedText::ClampedText(QString text, int maximumLines, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_maximumLines(maximumLines)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleName(m_text);
}

QStringList ClampedText::lines(int width) const
{
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (shown.size() == m_maximumLines - 1) {
            // The last line left takes the rest, cut to fit.
            const QString rest = m_text.mid(line.textStart());
            shown << fontMetrics().elidedText(rest, Qt::ElideRight, width);
            break;
        }
        shown << m_text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return shown;
}

int ClampedText::heightForWidth(int width) const
{
    return int(std::max<qsizetype>(1, lines(width).size())) * fontMetrics().lineSpacing();
}

QSize ClampedText::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().lineSpacing()};
}

QSize ClampedText::minimumSizeHint() const
{
    return {0, fontMetrics().lineSpacing()};
}

void ClampedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics = fontMetrics();
    const QStringList shown = lines(width());
    // The block of lines sits in the middle of a taller box, as a label's text would.
    int baseline = std::max(0, (height() - int(shown.size()) * metrics.lineSpacing()) / 2) + metrics.ascent();
    for (const QString &line : shown) {
        painter.drawText(QPoint(0, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

} // namespace Keldora
