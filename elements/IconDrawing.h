#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

// Small images drawn at run time on a 16 x 16 grid: the palette images of the element
// kinds and the main window's command images share these colours and strokes.
namespace IconDrawing {

using Drawing = std::function<void(QPainter&)>;

inline const QColor ink(40, 40, 40);
inline const QColor paper(255, 255, 255);
inline const QColor blue(30, 90, 200);
inline const QColor red(210, 40, 40);
inline const QColor green(40, 150, 60);
inline const QColor gold(230, 180, 40);

// The drawing as an icon at twice its size for sharp high-density screens; a null icon
// for an empty drawing.
QIcon drawn(const Drawing& drawing);

// A letter filling the box, bold unless told.
void letter(QPainter& p, const QString& text, const QRectF& box, const QColor& color, bool bold = true);
// A landscape picture: sky, hills and sun.
void picture(QPainter& p);
// Horizontal text lines from the left edge given.
void lines(QPainter& p, int count, double left);

} // namespace IconDrawing
