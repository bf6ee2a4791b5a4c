#include "platform/GridRects.h"

#include "platform/PdfPainter.h"

#include <QVarLengthArray>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

// How far an edge may lie from the grid, in grid steps: float noise, not a real offset.
constexpr double Tolerance = 1.0 / 1024;

// An edge on the grid of 1/steps device dots, counted in those steps.
std::optional<qint64> onGrid(double dots, int steps) {
    const double at = dots * steps;
    const double whole = std::round(at);
    if (std::abs(at - whole) > Tolerance || std::abs(whole) > 1e12)
        return std::nullopt;
    return qint64(whole);
}

struct GridRect {
    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
};

// The rectangles' device edges on the finest of the grids that holds them all.
std::optional<QVarLengthArray<GridRect>> gridRects(const QTransform& device, const QRectF* rects, int count,
                                                   int& steps) {
    for (steps = 1; steps <= 4; steps *= 2) {
        QVarLengthArray<GridRect> grid;
        for (int i = 0; i < count; ++i) {
            const QRectF dots = device.mapRect(rects[i]);
            const auto left = onGrid(dots.left(), steps);
            const auto top = onGrid(dots.top(), steps);
            const auto right = onGrid(dots.right(), steps);
            const auto bottom = onGrid(dots.bottom(), steps);
            if (!left || !top || !right || !bottom)
                break;
            grid.append({*left, *top, *right, *bottom});
        }
        if (grid.size() == count)
            return grid;
    }
    return std::nullopt;
}

} // namespace

void DrawGridRects(QPainter& painter, const QRectF* rects, int count) {
    const QTransform device = painter.deviceTransform();
    int steps = 0;
    // A pen would be scaled with the grid.
    const auto grid = count > 0 && WritesPdf(painter) && painter.pen().style() == Qt::NoPen &&
                              device.type() <= QTransform::TxScale
                          ? gridRects(device, rects, count, steps)
                          : std::nullopt;
    if (!grid) {
        painter.drawRects(rects, count);
        return;
    }
    qint64 originX = grid->front().left;
    qint64 originY = grid->front().top;
    for (const GridRect& rect : *grid) {
        originX = std::min(originX, rect.left);
        originY = std::min(originY, rect.top);
    }
    qint64 unitX = 0;
    qint64 unitY = 0;
    // Most edges are whole steps of the unit found so far.
    const auto measure = [](qint64& unit, qint64 length) {
        if (unit == 0 || length % unit != 0)
            unit = std::gcd(unit, length);
    };
    for (const GridRect& rect : *grid) {
        measure(unitX, rect.left - originX);
        measure(unitX, rect.right - originX);
        measure(unitY, rect.top - originY);
        measure(unitY, rect.bottom - originY);
    }
    // An empty rectangle along an axis draws nothing.
    if (unitX == 0 || unitY == 0)
        return;
    QVarLengthArray<QRectF> units;
    for (const GridRect& rect : *grid)
        units.append(QRectF((rect.left - originX) / unitX, (rect.top - originY) / unitY,
                            (rect.right - rect.left) / unitX, (rect.bottom - rect.top) / unitY));
    const QTransform world = painter.worldTransform();
    const QTransform gridToDevice(double(unitX) / steps, 0, 0, double(unitY) / steps, double(originX) / steps,
                                  double(originY) / steps);
    painter.setWorldTransform(painter.viewTransformEnabled() ? gridToDevice * device.inverted() * world
                                                             : gridToDevice);
    painter.drawRects(units.constData(), int(units.size()));
    painter.setWorldTransform(world);
}
