#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

// How a line of text from outside is shortened to the room it has, for the eliding label and button.
namespace Keldora::UI::Elision {

// `text` on one line: its line breaks and tabs as spaces.
QString singleLine(QString text);
// The width `line` takes when drawn, its glyphs' overhang included.
int lineWidth(const QString &line, const QFontMetrics &metrics);
// `line` as it fits in `room` pixels: whole, or shortened to end in "…".
QString fitted(const QString &line, const QFontMetrics &metrics, int room);
// The room `widget` has for a line beside `besides` pixels: none is counted before it was first
// given a size, when it shows the line whole.
int roomOf(const QWidget &widget, int besides);
// The narrowest the line is shown: its first character and "…", or the line itself when narrower.
int narrowest(const QString &line, const QFontMetrics &metrics);

} // namespace Keldora::UI::Elision
