/*
 * Turns a shape type and a box into integer corner points, builds GDI+ paths for rectangles,
 * ellipses and rounded rectangles, and finds how large a turned rectangle may be inside a box.
 * Irregular outlines come from constant cell tables scaled by onGrid; the simpler polygons are
 * computed directly in BuildShapePoints. The functions keep no state between calls, so they can be
 * called in any order. Corner points are measured from the box's top left, while CentredRect and
 * TurnedFitSize work around a centre at the origin.
 */
#include "elements/ShapeOutline.h"

#include <array>
#include <cmath>
#include <numbers>

// The names stand in the order of TVemtuShapeType, so the position in the list equals the
// enumerator's value; a new shape must take the same place in both.
QStringList vemtuShapeTypeNames() {
    return {"qzExplodeLeft",  "qzExplodeRight",    "qzFiveStar",     "qzLozenge",
            "qzJustTriangle", "qzReverseTriangle", "qzLeftTriangle", "qzRightTriangle",
            "qzCutRect",      "qzFiveSide",        "qzRectangle",    "qzSquare",
            "qzRoundRect",    "qzRoundSquare",     "qzCircle",       "qzEllipse"};
}

namespace {

// Cells run from 0 to columns and rows inclusive, so the last one lands exactly on w or h.
struct Grid {
    int columns, rows;
    QList<QPoint> cells;
};

const Grid explodeLeftGrid{80, 40, {{17, 6},  {20, 14}, {5, 15},  {14, 21}, {0, 24},  {12, 28}, {5, 33},
                                    {17, 33}, {18, 40}, {27, 33}, {32, 37}, {36, 32}, {42, 35}, {45, 29},
                                    {55, 32}, {54, 26}, {70, 29}, {60, 22}, {66, 20}, {62, 17}, {80, 11},
                                    {60, 11}, {66, 5},  {53, 10}, {54, 0},  {42, 8},  {35, 3},  {32, 11}}};

const Grid explodeRightGrid{90, 47, {{2, 5},   {19, 16}, {0, 19},  {15, 25}, {0, 31},  {23, 30},
                                     {19, 38}, {31, 34}, {34, 47}, {43, 33}, {54, 43}, {57, 31},
                                     {74, 39}, {69, 29}, {90, 29}, {72, 23}, {88, 18}, {69, 16},
                                     {76, 10}, {58, 11}, {60, 0},  {45, 12}, {35, 5},  {31, 13}}};

// Tips and notches alternate, beginning with the top tip; reordering the cells would change the
// outline.
const Grid fiveStarGrid{300,
                        300,
                        {{150, 0},
                         {115, 115},
                         {0, 115},
                         {95, 190},
                         {60, 300},
                         {150, 230},
                         {245, 300},
                         {210, 190},
                         {300, 115},
                         {185, 115}}};

// Grid cells scaled to the box with truncating integer division.
QList<QPoint> onGrid(const Grid& grid, int w, int h) {
    QList<QPoint> points;
    // Multiplying before dividing matters: cell 17 of 80 in a width of 100 gives 1700 / 80 = 21,
    // whereas 17 / 80 first would give 0.
    for (const QPoint& cell : grid.cells)
        points << QPoint(w * cell.x() / grid.columns, h * cell.y() / grid.rows);
    return points;
}

} // namespace

QList<QPoint> BuildShapePoints(TVemtuShapeType type, int w, int h, int p) {
    switch (type) {
    case qzExplodeLeft:
        return onGrid(explodeLeftGrid, w, h);
    case qzExplodeRight:
        return onGrid(explodeRightGrid, w, h);
    case qzFiveStar:
        return onGrid(fiveStarGrid, w, h);
    case qzLozenge:
        return {{w / 2, 0}, {0, h / 2}, {w / 2, h}, {w, h / 2}};
    case qzJustTriangle:
        // The base is raised by the pen width p, while the apex stays on the box edge.
        return {{w / 2, 0}, {0, h - p}, {w, h - p}};
    case qzReverseTriangle:
        return {{0, p}, {w / 2, h}, {w, p}};
    case qzLeftTriangle:
        // The apex is on the right edge and the upright side lies p in from the left;
        // qzRightTriangle mirrors this.
        return {{w, h / 2}, {p, 0}, {p, h}};
    case qzRightTriangle:
        return {{0, h / 2}, {w - p, h}, {w - p, 0}};
    case qzCutRect: {
        // The cut is a seventh of the shorter side: a 70 x 140 box gives c = 10.
        const int c = qMin(w, h) / 7;
        return {{c, p},         {p, c},         {p, h - c}, {c, h - p},
                {w - c, h - p}, {w - p, h - c}, {w - p, c}, {w - c, p}};
    }
    case qzFiveSide: {
        // Inset of the base at each end: w = 144 gives 30, so the base runs from x = 30 to 114.
        const int side = 15 * w / 72;
        return {{w / 2, 0}, {0, 11 * h / 32}, {side, h - 1}, {w - side, h - 1}, {w, 11 * h / 32}};
    }
    default:
        return {};
    }
}

Gdiplus::RectF CentredRect(Gdiplus::REAL width, Gdiplus::REAL height, Gdiplus::REAL margin) {
    return Gdiplus::RectF(-width / 2 - margin, -height / 2 - margin, width + 2 * margin, height + 2 * margin);
}

Gdiplus::GraphicsPath RectanglePath(const Gdiplus::RectF& rect) {
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddRectangle(rect);
    return path;
}

Gdiplus::GraphicsPath EllipsePath(const Gdiplus::RectF& rect) {
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddEllipse(rect);
    return path;
}

Gdiplus::GraphicsPath RoundRectPath(QPoint p1, QPoint p2, int percent) {
    const int left = qMin(p1.x(), p2.x());
    const int right = qMax(p1.x(), p2.x());
    const int top = qMin(p1.y(), p2.y());
    const int bottom = qMax(p1.y(), p2.y());
    // cw and ch are the full axes of the corner ellipses, so the radii are half of them: 20 % of a
    // width of 100 gives cw = 20 and a horizontal radius of 10.
    const int cw = (right - left) * percent / 100;
    const int ch = (bottom - top) * percent / 100;
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    // The arcs run clockwise from the top right corner, and GDI+ joins each to the previous one
    // with a straight line, which supplies the sides.
    path.AddArc(QRectF(right - cw, top, cw, ch), 270, 90);
    path.AddArc(QRectF(right - cw, bottom - ch, cw, ch), 0, 90);
    path.AddArc(QRectF(left, bottom - ch, cw, ch), 90, 90);
    path.AddArc(QRectF(left, top, cw, ch), 180, 90);
    // Ends where the first arc began, so the top edge is drawn although the figure is not closed.
    path.AddLine(QPointF(left + cw, top), QPointF(right - cw / 2.0, top));
    return path;
}

namespace {

using Corner = std::array<double, 2>;

// Turned bounds are compared with this tolerance, so rounding noise does not shrink a fit.
constexpr double Tolerance = 1e-9;

// The direction of turn does not affect the fit, since a rectangle centred on the origin reaches
// equally far either way.
Corner turned(Corner c, double cosine, double sine) {
    return {c[0] * cosine + c[1] * sine, c[1] * cosine - c[0] * sine};
}

Corner atDistance(Corner c, double distance) {
    const double length = std::hypot(c[0], c[1]);
    // A corner at the centre has no direction to move along, and scaling it would divide zero by
    // zero.
    if (length == 0)
        return c;
    return {c[0] * distance / length, c[1] * distance / length};
}

double distance(Corner a, Corner b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

} // namespace

QSize TurnedFitSize(double width, double height, double boxWidth, double boxHeight, double startRadius,
                    int angle) {
    const long double theta = angle * std::numbers::pi_v<long double> / 180;
    const double cosine = double(std::cos(theta));
    const double sine = double(std::sin(theta));
    std::array<Corner, 4> corners = {Corner{width / 2, -height / 2}, Corner{width / 2, height / 2},
                                     Corner{-width / 2, height / 2}, Corner{-width / 2, -height / 2}};
    for (Corner& c : corners)
        c = turned(c, cosine, sine);
    const auto fits = [&] {
        for (const Corner& c : corners)
            if (std::abs(c[0]) > boxWidth / 2 + Tolerance || std::abs(c[1]) > boxHeight / 2 + Tolerance)
                return false;
        return true;
    };
    // n counts tenths of a pixel, and every corner moves along its own ray, which keeps angle and
    // proportions. For 40 x 30 turned by 90 degrees in a 40 x 30 box, startRadius 25 starts n at
    // 250 and stops at 187, giving 29 x 22. A startRadius that rounds to n = 0 skips the loop and
    // leaves the size unchanged.
    for (long n = std::lround(std::nearbyint(10 * startRadius)); n >= 1 && !fits(); --n)
        for (Corner& c : corners)
            c = atDistance(c, n / 10.0);
    // Distances between neighbouring corners give the unturned width and height. The tolerance
    // keeps a value just under a whole number from being truncated to the one below.
    return QSize(int(distance(corners[0], corners[3]) + Tolerance),
                 int(distance(corners[0], corners[1]) + Tolerance));
}
