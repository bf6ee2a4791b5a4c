#pragma once

#include "platform/GdiPlus.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>

// The sixteen outlines of the shape elements: ten polygons, then rectangles,
// rounded rectangles and ellipses.
enum TVemtuShapeType {
    qzExplodeLeft,
    qzExplodeRight,
    qzFiveStar,
    qzLozenge,
    qzJustTriangle,
    qzReverseTriangle,
    qzLeftTriangle,
    qzRightTriangle,
    qzCutRect,
    qzFiveSide,
    qzRectangle,
    qzSquare,
    qzRoundRect,
    qzRoundSquare,
    qzCircle,
    qzEllipse
};

QStringList vemtuShapeTypeNames();
inline bool isPolygonShape(TVemtuShapeType type) {
    return type <= qzFiveSide;
}

// The corners of a polygon outline in the box from (0, 0) to (w, h), in drawing order,
// for an outline pen of the given width; empty for the outlines that are not polygons.
QList<QPoint> BuildShapePoints(TVemtuShapeType type, int w, int h, int penWidth);

// The rectangle of the given size centred on the origin, grown by margin on every side.
Gdiplus::RectF CentredRect(Gdiplus::REAL width, Gdiplus::REAL height, Gdiplus::REAL margin = 0);
Gdiplus::GraphicsPath RectanglePath(const Gdiplus::RectF& rect);
Gdiplus::GraphicsPath EllipsePath(const Gdiplus::RectF& rect);

// A rectangle between two points whose corners are quarter ellipses of percent % of its
// width and height; the figure is left open.
Gdiplus::GraphicsPath RoundRectPath(QPoint p1, QPoint p2, int percent);

// The size, with the proportions of width x height, whose rectangle turned clockwise by
// angle degrees about its centre fits the box of boxWidth x boxHeight centred on the same
// point: the rectangle itself when it fits, else the largest one found by shrinking its
// half-diagonal in steps of 0.1 pixel from startRadius down.
QSize TurnedFitSize(double width, double height, double boxWidth, double boxHeight, double startRadius,
                    int angle);
