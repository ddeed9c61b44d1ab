#include "BrandInk.h"

#include <algorithm>
#include <cmath>

namespace KeldoraServer::BrandInk {

namespace {

double luminance(const Rgb &colour)
{
    const auto linear = [](int component) {
        const double value = component / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

} // namespace

std::optional<Rgb> parse(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    if (text.size() != 3 && text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    if (text.size() == 3)
        return Rgb{int((value >> 8) & 0xF) * 17, int((value >> 4) & 0xF) * 17, int(value & 0xF) * 17};
    return Rgb{int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
}

QString hex(const Rgb &colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

double contrast(const Rgb &one, const Rgb &other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb textColour(const Rgb &brand)
{
    Rgb shown = brand;
    // Steps of 2 % towards black reach it long before a hundred.
    for (int step = 1; step <= 100 && contrast(shown, white) < readable; ++step) {
        const double kept = 1.0 - step * 0.02;
        shown = {int(std::lround(brand.red * kept)), int(std::lround(brand.green * kept)),
                 int(std::lround(brand.blue * kept))};
    }
    return shown;
}

Rgb textOn(const Rgb &fill)
{
    return contrast(white, fill) >= readable || contrast(white, fill) >= contrast(nearBlack, fill) ? white : nearBlack;
}

} // namespace KeldoraServer::BrandInk
