#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The studio's brand colour on what its customers read, documents and public pages: the brand itself
// where it reads, else a colour that does.
namespace KeldoraServer::BrandInk {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline constexpr Rgb white{255, 255, 255};
// The text on a fill that white does not read on.
inline constexpr Rgb nearBlack{0x1F, 0x1A, 0x14};
// The contrast WCAG asks of small text.
inline constexpr double readable = 4.5;

// "#rgb" or "#rrggbb", the "#" optional; nothing for any other text.
std::optional<Rgb> parse(QStringView text);
// "#rrggbb".
QString hex(const Rgb &colour);
// WCAG's contrast ratio, from 1 to 21.
double contrast(const Rgb &one, const Rgb &other);
// `brand` as a text on white paper: unchanged where it reads there, else darkened, its hue kept, just
// as far as it must.
Rgb textColour(const Rgb &brand);
// The text on a fill of `fill`: white where white reads on it, else the near black.
Rgb textOn(const Rgb &fill);

} // namespace KeldoraServer::BrandInk
