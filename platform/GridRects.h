#pragma once

#include <QRectF>

class QPainter;

// Draws rectangles as QPainter::drawRects does. On a PDF, without a pen, rectangles whose
// edges all lie on whole, half or quarter device dots are written in steps of their common
// measure from their common corner: a few digits each instead of device coordinates or long
// decimals, the same edges.
void DrawGridRects(QPainter& painter, const QRectF* rects, int count);
