#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include <initializer_list>
#include <ostream>

namespace KeldoraTest {

// Where some widgets stand on the screen and how tall their window is: taken before a notice or mark
// comes and compared after it came and after it went, so that a test names what moved.
struct Standing {
    QList<QRect> places;
    int windowHeight = 0;

    friend bool operator==(const Standing &, const Standing &) = default;
    friend void PrintTo(const Standing &standing, std::ostream *out)
    {
        *out << "window " << standing.windowHeight << " high;";
        for (const QRect &place : standing.places)
            *out << " (" << place.x() << ", " << place.y() << ' ' << place.width() << " x " << place.height() << ')';
    }
};

inline Standing standingOf(std::initializer_list<const QWidget *> widgets)
{
    Standing standing;
    for (const QWidget *widget : widgets) {
        standing.places.append(QRect(widget->mapToGlobal(QPoint()), widget->size()));
        standing.windowHeight = widget->window()->height();
    }
    return standing;
}

} // namespace KeldoraTest
