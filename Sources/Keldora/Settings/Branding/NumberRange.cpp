#include "NumberRange.h"

#include <algorithm>

namespace Keldora::NumberRange {

QString example(const Reading &range, int year)
{
    const QString running = QString::number(std::max<qint64>(range.nextStart, 1));
    const qsizetype width = qsizetype(std::clamp<qint64>(range.digits, 1, 10));
    const QString zeros(std::max<qsizetype>(width - running.size(), 0), u'0');
    const QString yearPart = range.includeYear ? QString::number(year) + u'-' : QString();
    return range.prefix + yearPart + zeros + running + range.suffix;
}

} // namespace Keldora::NumberRange
