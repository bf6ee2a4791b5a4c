/*
 * Draws small icons with QPainter. The drawn function prepares a transparent pixmap and an ink
 * pen, then runs the drawing it is given, which can call the other functions for a letter, a
 * picture or text lines.
 */
#include "elements/IconDrawing.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace IconDrawing {

QIcon drawn(const Drawing& drawing) {
    if (!drawing)
        return {};
    // 32 pixels at a ratio of 2 leave the drawing 16 x 16 units.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    drawing(painter);
    return QIcon(pixmap);
}

void letter(QPainter& p, const QString& text, const QRectF& box, const QColor& color, bool bold) {
    QFont font = p.font();
    font.setPixelSize(int(box.height()));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
    // Later strokes get the ink pen back, but the new font stays on the painter.
    p.setPen(QPen(ink, 1));
}

void picture(QPainter& p) {
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(green);
    p.drawPolygon(QPolygonF({{1.5, 13.5}, {6, 7}, {9, 10}, {11, 8}, {14.5, 13.5}}));
    p.setBrush(gold);
    p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
}

void lines(QPainter& p, int count, double left) {
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, 4.5 + i * 3), QPointF(12.5, 4.5 + i * 3));
}

} // namespace IconDrawing
