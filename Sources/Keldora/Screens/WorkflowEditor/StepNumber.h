#pragma once

#include <QString>

#include <optional>

namespace Keldora {

// What a step's number field stores for the text typed into it: the characters that are numbers of
// any script kept in order (signs, blanks, points and letters dropped), read as a decimal integer of
// the digits 0 to 9. Nothing (the key is removed) when none is left, when a kept character is another
// numeric character (a fraction, a digit of another script) or when the value exceeds 64 bits.
std::optional<qint64> stepNumber(const QString &typed);

} // namespace Keldora
