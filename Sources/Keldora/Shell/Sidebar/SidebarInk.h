#pragma once

#include "UI/Color.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// The sidebar's text styles: the primary text colour and its softer secondary and tertiary forms,
// and the system font at a pixel size and weight.
namespace Keldora::SidebarInk {

inline QColor primary(const QPalette &palette)
{
    return palette.color(QPalette::WindowText);
}

inline QColor secondary(const QPalette &palette)
{
    return UI::Color::withAlpha(primary(palette), 0.55);
}

inline QColor tertiary(const QPalette &palette)
{
    return UI::Color::withAlpha(primary(palette), 0.3);
}

inline QFont font(QFont base, int pixelSize, QFont::Weight weight)
{
    base.setPixelSize(pixelSize);
    base.setWeight(weight);
    return base;
}

} // namespace Keldora::SidebarInk
