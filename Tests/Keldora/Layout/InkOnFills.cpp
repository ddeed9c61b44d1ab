#include "InkOnFills.h"

#include "UI/Color.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace KeldoraTest {

namespace {

// How far a pixel's channels may lie from a fill's and still be that fill (the rounding of blended
// and gradient surfaces).
constexpr int fillTolerance = 8;
// A surface this small holds no text: a dot, a line, a glyph drawn in the brand.
constexpr int leastSurface = 160;
constexpr int leastStroke = 6;

// A line thinner than a letter, or a sparse mark far longer than a line of text is tall or far taller
// than a letter is wide: a rule, or the edge of a frame with its rounded corners, where a word whose
// letters touch fills its bounds more.
bool isRule(const QRect &bounds, qsizetype pixels)
{
    const int longer = std::max(bounds.width(), bounds.height());
    const int shorter = std::min(bounds.width(), bounds.height());
    return longer > 24
        && (shorter <= 3 || (longer > 3 * shorter && pixels * 4 < qsizetype(bounds.width()) * bounds.height()));
}

// A sparse mark in a corner of the place looked at: the rounded corner of a frame around it.
bool isCorner(const QRect &mark, qsizetype pixels, const QRect &place)
{
    constexpr int reach = 12;
    const bool sideways = mark.left() - place.left() < reach || place.right() - mark.right() < reach;
    const bool upright = mark.top() - place.top() < reach || place.bottom() - mark.bottom() < reach;
    return sideways && upright && mark.width() <= reach && mark.height() <= reach
        && pixels * 2 < qsizetype(mark.width()) * mark.height();
}

// WCAG's relative luminance of an opaque pixel, from a table of the 256 channel values.
qreal luminanceOf(QRgb pixel)
{
    static const std::array<qreal, 256> linear = [] {
        std::array<qreal, 256> values{};
        for (int value = 0; value < 256; ++value) {
            const qreal channel = value / 255.0;
            values[value] = channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return 0.2126 * linear[qRed(pixel)] + 0.7152 * linear[qGreen(pixel)] + 0.0722 * linear[qBlue(pixel)];
}

bool near(QRgb pixel, QRgb fill)
{
    return std::abs(qRed(pixel) - qRed(fill)) <= fillTolerance
        && std::abs(qGreen(pixel) - qGreen(fill)) <= fillTolerance
        && std::abs(qBlue(pixel) - qBlue(fill)) <= fillTolerance;
}

struct Grid {
    int width;
    int height;
    QList<int> cells; // a label per pixel: -1 for none
    int &at(int x, int y) { return cells[y * width + x]; }
};

// Labels the 4-connected pixels for which `inside` holds, from 0 on; returns each label's pixels.
template <class Inside>
QList<QList<QPoint>> regions(Grid &grid, Inside inside, bool diagonal)
{
    QList<QList<QPoint>> found;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (grid.at(x, y) != -1 || !inside(x, y))
                continue;
            const int label = int(found.size());
            QList<QPoint> pixels{QPoint(x, y)};
            grid.at(x, y) = label;
            for (qsizetype next = 0; next < pixels.size(); ++next) {
                const QPoint p = pixels.at(next);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0))
                            continue;
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height || grid.at(nx, ny) != -1
                            || !inside(nx, ny))
                            continue;
                        grid.at(nx, ny) = label;
                        pixels.append(QPoint(nx, ny));
                    }
                }
            }
            found.append(pixels);
        }
    }
    return found;
}

QRect boundsOf(const QList<QPoint> &pixels)
{
    QRect bounds(pixels.first(), QSize(1, 1));
    for (const QPoint p : pixels)
        bounds = bounds.united(QRect(p, QSize(1, 1)));
    return bounds;
}

class Reading {
public:
    explicit Reading(const QImage &picture)
        : m_picture(picture.convertToFormat(QImage::Format_RGB32))
    {
    }

    QRgb pixel(int x, int y) const { return reinterpret_cast<const QRgb *>(m_picture.constScanLine(y))[x]; }
    int width() const { return m_picture.width(); }
    int height() const { return m_picture.height(); }

    // The strokes inside `bounds` that the pixels for which `surface` holds enclose: each seen from
    // the surface's `fill`. A stroke as large as a control (a checkbox, an avatar) is a surface of its
    // own, whose strokes are read on its colour in turn, `depth` levels down.
    template <class Surface>
    QList<InkOnFill> strokesIn(const QRect &bounds, Surface surface, const QColor &fill, int depth) const
    {
        const QList<bool> enclosed = enclosure(bounds, surface);
        Grid local{bounds.width(), bounds.height(), QList<int>(qsizetype(bounds.width()) * bounds.height(), -1)};
        const QList<QList<QPoint>> marks = regions(
            local, [&](int x, int y) { return enclosed.at(qsizetype(y) * bounds.width() + x); }, true);
        QList<InkOnFill> strokes;
        for (const QList<QPoint> &mark : marks) {
            const QRect where = boundsOf(mark).translated(bounds.topLeft());
            if (mark.size() < leastStroke || where.height() < 4 || isRule(where, mark.size())
                || isCorner(where, mark.size(), bounds))
                continue; // a speck, a rule, an underline, a frame's edge or corner: no text
            if (where.width() >= 16 && where.height() >= 14) {
                if (depth > 0)
                    strokes += innerStrokes(mark, bounds.topLeft(), where, depth - 1);
                continue;
            }
            InkOnFill stroke{where, fill, fill, 1, mark.size()};
            for (const QPoint p : mark) {
                const QColor ink = QColor::fromRgb(pixel(bounds.left() + p.x(), bounds.top() + p.y()));
                const qreal contrast = Keldora::UI::Color::contrast(ink, fill);
                if (contrast > stroke.contrast) {
                    stroke.contrast = contrast;
                    stroke.ink = ink;
                }
            }
            strokes.append(stroke);
        }
        QList<InkOnFill> runs = runsOf(strokes, 4);
        // A sliver alone (two pixels wide or less) is the edge of a frame or of a box, or the part of a
        // letter cut by the place's edge: a run of text is wider.
        runs.removeIf([](const InkOnFill &run) { return run.where.width() <= 2; });
        return runs;
    }

    // The colour most of `area`'s pixels have.
    QRgb mostFrequentIn(const QRect &area) const
    {
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[pixel(x, y)];
        }
        QRgb common = counts.constBegin().key();
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
            if (it.value() > counts.value(common))
                common = it.key();
        }
        return common;
    }

private:
    // Whether each pixel of `bounds` (row by row) lies off the surface with the surface on its left,
    // its right, above and below it: four sweeps over the bounds.
    template <class Surface>
    static QList<bool> enclosure(const QRect &bounds, Surface surface)
    {
        const int width = bounds.width();
        const int height = bounds.height();
        QList<bool> on(qsizetype(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                on[qsizetype(y) * width + x] = surface(bounds.left() + x, bounds.top() + y);
        }
        QList<int> sides(on.size(), 0); // how many of the four sides reach the surface
        // Along `lines` lines of `length` pixels, the pixel at `step` of line `line` being `at(line, step)`:
        // from both ends, whether the surface came before each pixel.
        const auto sweep = [&](int lines, int length, const auto &at) {
            for (int line = 0; line < lines; ++line) {
                bool seenFromStart = false;
                bool seenFromEnd = false;
                for (int step = 0; step < length; ++step) {
                    const qsizetype fromStart = at(line, step);
                    const qsizetype fromEnd = at(line, length - 1 - step);
                    sides[fromStart] += seenFromStart;
                    sides[fromEnd] += seenFromEnd;
                    seenFromStart = seenFromStart || on.at(fromStart);
                    seenFromEnd = seenFromEnd || on.at(fromEnd);
                }
            }
        };
        sweep(height, width, [width](int y, int x) { return qsizetype(y) * width + x; });
        sweep(width, height, [width](int x, int y) { return qsizetype(y) * width + x; });
        QList<bool> enclosed(on.size());
        for (qsizetype at = 0; at < on.size(); ++at)
            enclosed[at] = !on.at(at) && sides.at(at) == 4;
        return enclosed;
    }

    // The strokes on a large mark's own most frequent colour.
    QList<InkOnFill> innerStrokes(const QList<QPoint> &mark, const QPoint &origin, const QRect &where, int depth) const
    {
        QHash<QRgb, int> counts;
        for (const QPoint p : mark)
            ++counts[pixel(origin.x() + p.x(), origin.y() + p.y())];
        QRgb common = counts.constBegin().key();
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
            if (it.value() > counts.value(common))
                common = it.key();
        }
        QSet<qint64> inMark;
        for (const QPoint p : mark)
            inMark.insert(qint64(origin.y() + p.y()) * width() + origin.x() + p.x());
        return strokesIn(
            where, [&](int x, int y) { return inMark.contains(qint64(y) * width() + x) && near(pixel(x, y), common); },
            QColor::fromRgb(common), depth);
    }

    QImage m_picture;
};

} // namespace

QList<InkOnFill> runsOf(QList<InkOnFill> strokes, int gap)
{
    QList<InkOnFill> runs;
    std::sort(strokes.begin(), strokes.end(),
              [](const InkOnFill &a, const InkOnFill &b) { return a.where.left() < b.where.left(); });
    for (const InkOnFill &stroke : strokes) {
        const auto joins = [&stroke, gap](const InkOnFill &run) {
            const bool sameLine = stroke.where.top() <= run.where.bottom() && run.where.top() <= stroke.where.bottom();
            return sameLine && stroke.where.left() - run.where.right() <= gap && run.fill == stroke.fill;
        };
        const auto run = std::find_if(runs.begin(), runs.end(), joins);
        if (run == runs.end()) {
            runs.append(stroke);
            continue;
        }
        run->where = run->where.united(stroke.where);
        run->pixels += stroke.pixels;
        if (stroke.contrast > run->contrast) {
            run->contrast = stroke.contrast;
            run->ink = stroke.ink;
        }
    }
    return runs;
}

QList<InkOnFill> inkOnSurface(const QImage &source, const QRect &area)
{
    const Reading picture(source);
    // A little beyond the area, so that a letter at its very edge lies inside the surface.
    const QRect bounds = area.adjusted(-2, -2, 2, 2).intersected(QRect(0, 0, picture.width(), picture.height()));
    if (bounds.width() < 4 || bounds.height() < 4)
        return {};
    const QRgb surface = picture.mostFrequentIn(bounds);
    // A face shaded from top to bottom is one surface: what lies as close to it in lightness as its
    // shades belongs to it, whatever its hue.
    const qreal surfaceLuminance = luminanceOf(surface);
    const auto onSurface = [&](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        if (near(pixel, surface))
            return true;
        const qreal luminance = luminanceOf(pixel);
        return (std::max(luminance, surfaceLuminance) + 0.05) / (std::min(luminance, surfaceLuminance) + 0.05) < 1.15;
    };
    return picture.strokesIn(bounds, onSurface, QColor::fromRgb(surface), 1);
}

QList<InkOnFill> inkOnFills(const QImage &source, const QList<QColor> &fills)
{
    const Reading picture(source);
    const int width = picture.width();
    const int height = picture.height();
    QList<QRgb> targets;
    for (const QColor &fill : fills)
        targets.append(fill.rgb());
    const auto onFill = [&](int x, int y) {
        return std::any_of(targets.cbegin(), targets.cend(),
                           [&](QRgb target) { return near(picture.pixel(x, y), target); });
    };
    Grid surfaces{width, height, QList<int>(qsizetype(width) * height, -1)};
    const QList<QList<QPoint>> found = regions(surfaces, onFill, false);

    QList<InkOnFill> strokes;
    for (int label = 0; label < found.size(); ++label) {
        const QList<QPoint> &surface = found.at(label);
        const QRect bounds = boundsOf(surface);
        if (surface.size() < leastSurface || bounds.height() < 12 || bounds.width() < 14)
            continue;
        qint64 red = 0;
        qint64 green = 0;
        qint64 blue = 0;
        for (const QPoint p : surface) {
            red += qRed(picture.pixel(p.x(), p.y()));
            green += qGreen(picture.pixel(p.x(), p.y()));
            blue += qBlue(picture.pixel(p.x(), p.y()));
        }
        const auto count = qint64(surface.size());
        const QColor fill(int(red / count), int(green / count), int(blue / count));
        strokes += picture.strokesIn(
            bounds, [&](int x, int y) { return surfaces.at(x, y) == label; }, fill, 1);
    }
    return strokes;
}

} // namespace KeldoraTest
