/*
 * Paints a translucent grey fill, a dashed frame and a filled head-and-shoulders path scaled to
 * the box, then puts the painter's state back.
 */
#include "elements/PicturePlaceholder.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void DrawPicturePlaceholder(QPainter& painter, const QRect& box) {
    if (box.width() < 2 || box.height() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(150, 150, 150);
    painter.fillRect(box, QColor(236, 236, 236, 160));
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in on each side keeps the 1-pixel pen inside the box instead of straddling its
    // edge.
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    // A head over a pair of shoulders, centred in the largest square of the frame.
    const double side = std::min(box.width(), box.height()) * 0.7;
    const QPointF centre = QRectF(box).center();
    const double head = side * 0.36;
    QPainterPath portrait;
    portrait.addEllipse(QPointF(centre.x(), centre.y() - side * 0.16), head / 2, head / 2);
    const QRectF shoulders(centre.x() - side / 2 * 0.8, centre.y() + side * 0.08, side * 0.8, side * 0.7);
    QPainterPath body;
    body.moveTo(shoulders.left(), shoulders.top() + shoulders.height() / 2);
    // Sweeps clockwise from the left end over the top to the right, so only the upper half of the
    // ellipse is used.
    body.arcTo(shoulders, 180, -180);
    body.closeSubpath();
    portrait.addPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(portrait);
    painter.restore();
}
