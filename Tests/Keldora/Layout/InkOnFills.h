#pragma once

// What a person reads on a surface, found from a picture's pixels: each stroke of text or symbol inside
// a surface that a view fills itself (the brand, the selection) or inside a widget's place, and how well
// its strongest pixel stands against the surface.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace KeldoraTest {

struct InkOnFill {
    QRect where; // the stroke's bounds in the picture
    QColor fill; // the surface around it
    QColor ink; // its pixel of the strongest contrast on that surface
    qreal contrast = 1;
    qsizetype pixels = 0; // how many pixels it covers
};

// Every stroke enclosed by a surface of one of `fills` (each pixel within a few steps of one of them)
// large enough to hold a line of text.
QList<InkOnFill> inkOnFills(const QImage &picture, const QList<QColor> &fills);

// `strokes` joined into runs, side by side at most `gap` pixels apart on the same line and surface. A
// thin stem drawn between two pixel columns reaches its colour in neither; the run's strongest pixel does.
QList<InkOnFill> runsOf(QList<InkOnFill> strokes, int gap);

// Every stroke inside `area` of `picture` enclosed by the area's most frequent colour, the surface a
// text is drawn on; a large mark of another colour (a selected row, a chip) is read as a surface too.
QList<InkOnFill> inkOnSurface(const QImage &picture, const QRect &area);

} // namespace KeldoraTest
