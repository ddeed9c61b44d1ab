#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

class QPalette;
class QWidget;

// Colours of the program: colour texts of the workspace data, and the brand colour in its light
// and dark variant.
namespace Keldora::UI::Color {

// A colour from a hex text such as "#A87E47" or "#abc". Never fails: "#" signs at both ends are
// dropped, the leading hex digits are read (blanks before them skipped, "0x" allowed), three
// characters give one digit per component, any other count the lowest 24 bits as RRGGBB; what
// cannot be read gives black. Opacity is always 1.
QColor fromHex(QStringView text);

enum class Appearance { light, dark };

// The appearance a palette stands for: dark when its window is darker than its window text.
Appearance appearanceOf(const QPalette &palette);

// The brand colour: A87E47 in the light appearance, C69B63 in the dark one.
QColor keldora(Appearance appearance);
// The brand colour for the appearance of a palette in force, e.g. `keldora(widget->palette())`.
QColor keldora(const QPalette &palette);
// The brand colour for the application's palette.
QColor keldora();

// "#" and six upper-case hex digits of the colour in sRGB, each component truncated to 0 to 255
// (opacity ignored); "#A87E47" for a colour without an sRGB form.
QString hex(const QColor &color);

// `color` at the opacity `alpha` (0 to 1).
QColor withAlpha(QColor color, qreal alpha);

// `over`, at its own opacity, laid over the opaque `under`.
QColor blended(const QColor &over, const QColor &under);
// WCAG's contrast ratio of two opaque colours, from 1 to 21.
qreal contrast(const QColor &one, const QColor &other);
// The contrast WCAG asks of small text.
inline constexpr qreal readableContrast = 4.5;
// The contrast a colour of text or symbol is chosen for: the smoothed pixels of thin strokes and small
// letters read less than the colour, and still reach `readableContrast`.
inline constexpr qreal inkContrast = 5.5;
// `tint` as a text colour that reads on every one of `backgrounds`: unchanged where it reaches
// `wanted` on each, else darkened (on light backgrounds) or lightened (on dark ones) just enough,
// keeping its hue; measured as it is drawn, in whole steps of 0 to 255.
QColor readable(const QColor &tint, const QList<QColor> &backgrounds, qreal wanted = inkContrast);

// The tints of an error's and a warning's text and symbol; each reads once made readable on its
// surfaces (`PageParts::tint` for a widget, `readableOn` for a painter or a model).
QColor errorTint();
QColor warningTint();
// `tint` made readable on the window, the base and the alternate base of `palette`.
QColor readableOn(const QColor &tint, const QPalette &palette);
// The contrast a secondary text is chosen for: its smaller letters keep their smoothed pixels readable.
inline constexpr qreal secondaryContrast = 7;

// The text that every view draws on a fill of its own (the brand, a selection, a bubble, a chip, a
// button), laid over the opaque `under` where the fill is translucent: white where white reaches
// `readableContrast` on it, else black (the one of the two that reads better where neither does).
QColor textOn(const QColor &fill, const QColor &under = Qt::white);
// A secondary text on such a fill: `textOn` toned towards the fill where it then still reads well
// (7:1), else `textOn` itself.
QColor secondaryTextOn(const QColor &fill, const QColor &under = Qt::white);
// `palette` with its texts (window, item, button and secondary text, the selection's text) set for a
// surface filled with `fill`, for the widgets laid on it.
QPalette textsOn(QPalette palette, const QColor &fill);

} // namespace Keldora::UI::Color
