#include "UI/Color.h"

#include "UI/PlainText.h"

#include <QGuiApplication>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Keldora::UI::Color {

namespace {

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

// Reads an unsigned 64-bit hex number from the start of `text`: blanks skipped, an optional 0x or
// 0X, then hex digits up to the first other character; too large a number saturates. No digit
// read gives 0.
quint64 scanHex(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    if (at + 2 < text.size() && text[at] == u'0' && (text[at + 1] == u'x' || text[at + 1] == u'X')
        && hexDigit(text[at + 2]))
        at += 2;
    quint64 value = 0;
    bool saturated = false;
    for (; at < text.size(); ++at) {
        const std::optional<int> digit = hexDigit(text[at]);
        if (!digit)
            break;
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            saturated = true;
        value = (value << 4) | static_cast<quint64>(*digit);
    }
    return saturated ? std::numeric_limits<quint64>::max() : value;
}

QStringView trimHashes(QStringView text)
{
    while (text.startsWith(u'#'))
        text = text.sliced(1);
    while (text.endsWith(u'#'))
        text.chop(1);
    return text;
}

} // namespace

QColor fromHex(QStringView text)
{
    const QStringView digits = trimHashes(text);
    const quint64 number = scanHex(digits);
    if (characterCount(digits) == 3) {
        const auto part = [number](int shift) { return static_cast<float>((number >> shift) & 0xF) / 15.0F; };
        return QColor::fromRgbF(part(8), part(4), part(0), 1.0F);
    }
    const auto part = [number](int shift) { return static_cast<int>((number >> shift) & 0xFF); };
    return QColor::fromRgb(part(16), part(8), part(0));
}

Appearance appearanceOf(const QPalette &palette)
{
    const int window = palette.color(QPalette::Window).lightness();
    const int text = palette.color(QPalette::WindowText).lightness();
    return window < text ? Appearance::dark : Appearance::light;
}

QColor keldora(Appearance appearance)
{
    static const QColor light = QColor::fromRgb(168, 126, 71);
    static const QColor dark = QColor::fromRgb(198, 155, 99);
    return appearance == Appearance::dark ? dark : light;
}

QColor keldora(const QPalette &palette)
{
    return keldora(appearanceOf(palette));
}

QColor keldora()
{
    return keldora(QGuiApplication::palette());
}

QString hex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    if (!rgb.isValid())
        return QStringLiteral("#A87E47");
    // Truncated, with room for the float's rounding: 168/255 gives 168, not 167.
    const auto component = [](float value) { return int(std::clamp(double(value), 0.0, 1.0) * 255.0 + 1e-4); };
    return QStringLiteral("#%1%2%3")
        .arg(component(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(component(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(component(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor blended(const QColor &over, const QColor &under)
{
    const float alpha = over.alphaF();
    const auto mix = [alpha](float top, float bottom) { return top * alpha + bottom * (1 - alpha); };
    const QColor top = over.toRgb();
    const QColor bottom = under.toRgb();
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

namespace {

qreal luminance(const QColor &color)
{
    const auto linear = [](float component) {
        return component <= 0.04045f ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

qreal leastContrast(const QColor &tint, const QList<QColor> &backgrounds)
{
    qreal least = 21;
    for (const QColor &background : backgrounds)
        least = std::min(least, contrast(tint, background));
    return least;
}

} // namespace

qreal contrast(const QColor &one, const QColor &other)
{
    const qreal first = luminance(one);
    const qreal second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readable(const QColor &tint, const QList<QColor> &backgrounds, qreal wanted)
{
    const QColor drawn = QColor::fromRgb(tint.rgb());
    if (backgrounds.isEmpty() || leastContrast(drawn, backgrounds) >= wanted)
        return tint;
    qreal average = 0;
    for (const QColor &background : backgrounds)
        average += luminance(background) / qreal(backgrounds.size());
    const bool darken = average > 0.18;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 0;
    tint.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    QColor adjusted = tint;
    // Steps of 2 % lightness reach black or white within fifty.
    for (int step = 0; step < 50 && leastContrast(adjusted, backgrounds) < wanted; ++step) {
        lightness = std::clamp(lightness + (darken ? -0.02f : 0.02f), 0.0f, 1.0f);
        adjusted = QColor::fromRgb(QColor::fromHslF(hue, saturation, lightness, 1).rgb());
    }
    return adjusted;
}

QColor errorTint()
{
    return QColor::fromRgb(0xD7, 0x00, 0x15);
}

QColor warningTint()
{
    return QColor::fromRgb(0xD9, 0x82, 0x2B);
}

QColor readableOn(const QColor &tint, const QPalette &palette)
{
    return readable(
        tint, {palette.color(QPalette::Window), palette.color(QPalette::Base), palette.color(QPalette::AlternateBase)});
}

QColor textOn(const QColor &fill, const QColor &under)
{
    const QColor surface = blended(fill, under);
    const QColor white(Qt::white);
    // Black, not a softer dark grey: on the light brand (5.8:1) its smoothed edges still read.
    const QColor dark(Qt::black);
    if (contrast(white, surface) >= readableContrast)
        return white;
    return contrast(dark, surface) >= contrast(white, surface) ? dark : white;
}

QColor secondaryTextOn(const QColor &fill, const QColor &under)
{
    const QColor surface = blended(fill, under);
    const QColor text = textOn(fill, under);
    // Toned only where the fill leaves room for it: smoothed glyph edges read below the colour drawn.
    const QColor toned = blended(withAlpha(text, 0.75), surface);
    return contrast(toned, surface) >= secondaryContrast ? toned : text;
}

QPalette textsOn(QPalette palette, const QColor &fill)
{
    const QColor surface = blended(fill, palette.color(QPalette::Base));
    const QColor text = textOn(surface);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
            palette.setColor(group, role, text);
        palette.setColor(group, QPalette::PlaceholderText, secondaryTextOn(surface));
    }
    return palette;
}

} // namespace Keldora::UI::Color
