#include "GermanNumber.h"

#include "KeldoraKit/InvoiceMathText.h"
#include "KeldoraKit/Models.h"

#include <cmath>
#include <optional>

namespace Keldora::GermanNumber {

namespace {

[[noreturn]] void refuse(const QString &text, const QString &field)
{
    throw KeldoraKit::APIError(0, QStringLiteral("invalid_number"),
                               QStringLiteral("„%1“ ist keine Zahl (%2).").arg(text.trimmed(), field));
}

} // namespace

double require(const QString &text, const QString &field)
{
    const std::optional<double> value = KeldoraKit::InvoiceMath::read(text);
    if (!value)
        refuse(text, field);
    return *value;
}

qint64 requireWhole(const QString &text, const QString &field)
{
    const double whole = std::trunc(require(text, field));
    if (std::abs(whole) >= 9.0e18)
        refuse(text, field);
    return static_cast<qint64>(whole);
}

qint64 requireCents(const QString &euroText, const QString &field)
{
    const std::optional<qint64> value = KeldoraKit::InvoiceMath::readCents(euroText);
    if (!value)
        refuse(euroText, field);
    return *value;
}

} // namespace Keldora::GermanNumber
