#include "CentsArithmetic.h"

#include <cmath>
#include <limits>

namespace KeldoraKit::Cents {

namespace {

constexpr qint64 most = std::numeric_limits<qint64>::max();
constexpr qint64 least = std::numeric_limits<qint64>::min();

// A whole double within the 64-bit range, the ends for what lies beyond it.
qint64 saturated(double whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole >= 0x1p63)
        return most;
    if (whole < -0x1p63)
        return least;
    return static_cast<qint64>(whole);
}

} // namespace

qint64 halfUp(double x)
{
    return saturated(std::floor(x + 0.5));
}

std::optional<qint64> nearest(double x)
{
    const double whole = std::round(x);
    if (!std::isfinite(whole) || whole >= 0x1p63 || whole < -0x1p63)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

double product(qint64 a, qint64 b)
{
    qint64 exact = 0;
    if (__builtin_mul_overflow(a, b, &exact))
        return static_cast<double>(a) * static_cast<double>(b);
    return static_cast<double>(exact);
}

qint64 plus(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? most : least;
    return sum;
}

qint64 minus(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? most : least;
    return difference;
}

} // namespace KeldoraKit::Cents
