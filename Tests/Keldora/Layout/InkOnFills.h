#pragma once

// What a person reads on a surface that a view fills itself (the brand, the selection), found from a
// picture's pixels: each stroke of text or symbol inside such a surface, and how well its strongest
// pixel stands against the surface.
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
};

// Every stroke enclosed by a surface of one of `fills` (each pixel within a few steps of one of them)
// large enough to hold a line of text.
QList<InkOnFill> inkOnFills(const QImage &picture, const QList<QColor> &fills);

} // namespace KeldoraTest
