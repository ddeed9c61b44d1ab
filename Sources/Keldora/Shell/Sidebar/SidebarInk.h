#pragma once

#include "UI/Color.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// The sidebar's text styles: the primary text colour and its softer secondary and tertiary forms,
// each still readable on the window, and the system font at a pixel size and weight.
namespace Keldora::SidebarInk {

inline QColor primary(const QPalette &palette)
{
    return palette.color(QPalette::WindowText);
}

// `primary` toned `alpha` of the way from the window, then brought back as far as it must to read.
inline QColor toned(const QPalette &palette, qreal alpha)
{
    const QColor window = palette.color(QPalette::Window);
    return UI::Color::readable(UI::Color::blended(UI::Color::withAlpha(primary(palette), alpha), window), {window});
}

inline QColor secondary(const QPalette &palette)
{
    return toned(palette, 0.55);
}

inline QColor tertiary(const QPalette &palette)
{
    return toned(palette, 0.3);
}

inline QFont font(QFont base, int pixelSize, QFont::Weight weight)
{
    base.setPixelSize(pixelSize);
    base.setWeight(weight);
    return base;
}

} // namespace Keldora::SidebarInk
