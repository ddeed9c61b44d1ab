#include "ImportText.h"

#include <QStringView>

namespace KeldoraKit::ImportText {

bool isBlank(char32_t codePoint)
{
    return codePoint == U'\t' || QChar::category(codePoint) == QChar::Separator_Space;
}

QString trimmed(const QString &text)
{
    // Blanks are all in the basic plane, so UTF-16 units can be tested one by one.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1).unicode()))
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

bool isBlankRow(const QList<QString> &cells)
{
    for (const QString &cell : cells) {
        for (const QChar unit : cell) {
            if (!isBlank(unit.unicode()))
                return false;
        }
    }
    return true;
}

} // namespace KeldoraKit::ImportText
