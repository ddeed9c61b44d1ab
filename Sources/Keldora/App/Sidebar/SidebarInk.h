#pragma once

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

inline QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

inline QColor secondary(const QPalette &palette)
{
    return withAlpha(primary(palette), 0.55);
}

inline QColor tertiary(const QPalette &palette)
{
    return withAlpha(primary(palette), 0.3);
}

inline QFont font(QFont base, int pixelSize, QFont::Weight weight)
{
    base.setPixelSize(pixelSize);
    base.setWeight(weight);
    return base;
}

} // namespace Keldora::SidebarInk
