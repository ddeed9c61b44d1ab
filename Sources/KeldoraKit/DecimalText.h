#pragma once

#include <QStringView>

#include <optional>

namespace KeldoraKit {

// A whole number written as an optional "+" or "-" and ASCII digits only, nothing else (no blanks,
// no grouping); none for any other text and for a number outside 64 bits.
std::optional<qint64> signedDecimal(QStringView text);

} // namespace KeldoraKit
