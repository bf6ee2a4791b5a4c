/*
 * Darkens the widget around a clear rectangle and draws thirds lines inside it. The setters store
 * values and ask for a repaint, so paintEvent works from the edges last set.
 */
#include "imaging/VemtuMaskShape.h"

#include <QPainter>
#include <cmath>

TVemtuMaskShape::TVemtuMaskShape(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VemtuMaskShape"));
    resize(500, 500);
}

void TVemtuMaskShape::SetVemtuMaskType(TVemtuMaskType value) {
    if (maskType_ == value)
        return;
    maskType_ = value;
    update();
}

void TVemtuMaskShape::SetClearRect(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    update();
}

void TVemtuMaskShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // destination AND NOT red: what lies under the overlay loses its red component
    painter.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
    const int w = width(), h = height();
    const auto fill = [&painter](int x1, int y1, int x2, int y2) {
        // Skips empty or reversed strips, such as the top one when the rectangle starts above the
        // widget.
        if (x2 > x1 && y2 > y1)
            painter.drawRect(x1, y1, x2 - x1, y2 - y1);
    };
    // The strips overlap at the corners, which is harmless: clearing red twice changes nothing
    // more.
    fill(0, 0, left_ + 1, h);
    fill(left_, 0, right_, top_ + 1);
    fill(left_, bottom_, right_, h);
    fill(right_ - 1, 0, w, h);
    // Without this, the red pen would clear red instead of drawing it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(Qt::red, 1));
    // Edges 10 and 60 give 10 + 17 = 27 here and 10 + 33 = 43 for the second line.
    const int x1 = left_ + int(std::nearbyint((right_ - left_) / 3.0));
    const int x2 = left_ + int(std::nearbyint((2.0 * right_ - 2.0 * left_) / 3));
    const int y1 = int(std::nearbyint(top_ + (bottom_ - top_) / 3.0));
    const int y2 = int(std::nearbyint(top_ + (2.0 * bottom_ - 2.0 * top_) / 3));
    painter.drawLine(x1, top_, x1, bottom_);
    painter.drawLine(x2, top_, x2, bottom_);
    painter.drawLine(left_, y1, right_, y1);
    painter.drawLine(left_, y2, right_, y2);
}
