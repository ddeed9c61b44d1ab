#pragma once

#include <QtGlobal>

#include <optional>

// The integer steps of money math in cents. Nothing here overflows: results beyond the 64-bit range
// stay at its ends, a value that is not a number is 0.
namespace KeldoraKit::Cents {

// floor(x + 0.5): halves go toward positive infinity (2.5 gives 3, -2.5 gives -2).
qint64 halfUp(double x);
// The nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3); none when it does not
// fit 64 bits or `x` is not finite.
std::optional<qint64> nearest(double x);
// a × b, formed in 64 bits where it fits, as a double to divide.
double product(qint64 a, qint64 b);
qint64 plus(qint64 a, qint64 b);
qint64 minus(qint64 a, qint64 b);

} // namespace KeldoraKit::Cents
