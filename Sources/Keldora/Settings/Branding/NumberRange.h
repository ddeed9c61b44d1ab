#pragma once

#include <QString>

namespace Keldora::NumberRange {

// The settings of one number range as its controls show them, stored values or their defaults.
struct Reading {
    QString prefix;
    QString suffix;
    qint64 digits = 4;
    bool includeYear = true;
    qint64 nextStart = 1;
};

// An example number of the range in `year`: the prefix, "<year>-" when the year is part of it, the
// start value (at least 1) filled with leading zeros to the digits (1 to 10), then the suffix.
QString example(const Reading &range, int year);

} // namespace Keldora::NumberRange
