#include "UI/Elision.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace Keldora::UI::Elision {

QString singleLine(QString text)
{
    for (QChar &character : text) {
        if (character == u'\n' || character == u'\r' || character == u'\t')
            character = u' ';
    }
    return text;
}

int lineWidth(const QString &line, const QFontMetrics &metrics)
{
    return std::max(metrics.horizontalAdvance(line), metrics.boundingRect(line).width());
}

QString fitted(const QString &line, const QFontMetrics &metrics, int room)
{
    if (lineWidth(line, metrics) <= room)
        return line;
    const int overhang = lineWidth(line, metrics) - metrics.horizontalAdvance(line);
    return metrics.elidedText(line, Qt::ElideRight, room - overhang);
}

int roomOf(const QWidget &widget, int besides)
{
    return widget.testAttribute(Qt::WA_Resized) ? widget.width() - besides : std::numeric_limits<int>::max();
}

int narrowest(const QString &line, const QFontMetrics &metrics)
{
    return std::min(metrics.horizontalAdvance(line.left(1) + u'…'), metrics.horizontalAdvance(line));
}

} // namespace Keldora::UI::Elision
