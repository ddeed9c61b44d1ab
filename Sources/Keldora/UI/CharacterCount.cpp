#include "UI/CharacterCount.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace Keldora::UI {

qsizetype characterCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace Keldora::UI
