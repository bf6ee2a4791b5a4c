/*
 * Paints the window's icons in code rather than loading image files. A table maps the object names
 * of actions and tool buttons to drawing functions, and forAction passes the one it finds to
 * drawn, which yields the icon. forElementClass does the same with the drawing stored in an
 * element kind. The functions paint on a square of 16 units, and later shapes cover earlier ones,
 * so the order of calls inside a drawing matters.
 */
#include "designer/MainImages.h"

#include "elements/ElementKinds.h"
#include "elements/IconDrawing.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace MainImages {

namespace {

using namespace IconDrawing;

// Coordinates end in .5 so that an outline one unit wide covers whole units instead of straddling
// two. The second call draws the folded corner. AcSaveASTpl paints its letter over this same page.
void page(QPainter& p) {
    p.setBrush(paper);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

void folder(QPainter& p) {
    p.setBrush(gold);
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
}

void floppy(QPainter& p) {
    p.setBrush(blue);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

// Painted back to front: the sheet going in, the grey body, then the printed sheet, whose top at
// 10.5 lies over the body that reaches down to 12.5.
void printer(QPainter& p) {
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

// The lens is drawn before the pen is widened, so only the handle gets the thick line. The letter
// box runs from 2 to 11 and shares its centre, 6.5, with the lens.
void magnifier(QPainter& p, const QString& sign) {
    p.setBrush(paper);
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(QPen(ink, 2.2));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    letter(p, sign, QRectF(2, 2, 9, 9), blue);
}

// dx and dy give the direction, and their size scales the head: the base lies 3 units behind the
// tip and reaches 2.5 to each side. Tip (14.5, 8) with direction (1, 0) gives base corners (11.5,
// 5.5) and (11.5, 10.5). The outline uses the current pen, so callers set a thin one first.
void arrowHead(QPainter& p, QPointF tip, double dx, double dy) {
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({tip, tip + QPointF(-dx * 3 - dy * 2.5, -dy * 3 - dx * 2.5),
                             tip + QPointF(-dx * 3 + dy * 2.5, -dy * 3 + dx * 2.5)}));
}

// Each pair of x values adds up to 16, such as 3 and 13 or 12.5 and 3.5, so the left curve mirrors
// the right one. Change both values of a pair together.
void turnArrow(QPainter& p, bool right) {
    QPainterPath path;
    path.moveTo(right ? 3 : 13, 12);
    path.cubicTo(right ? 3 : 13, 4, right ? 11 : 5, 3, right ? 12.5 : 3.5, 7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(blue, 1.8));
    p.drawPath(path);
    // Back to a thin pen, or the outline would swell the small arrow head.
    p.setPen(QPen(blue, 1));
    arrowHead(p, QPointF(right ? 13.5 : 2.5, 8.5), 0.3, 1);
}

// Alignment images: a guide line and two bars placed against it.
void alignBars(QPainter& p, bool horizontalGuide, double guide, const QRectF& a, const QRectF& b) {
    // The guide is drawn after the bars so that it stays visible where they touch it.
    p.setBrush(blue);
    p.drawRect(a);
    p.drawRect(b);
    p.setPen(QPen(red, 1.2));
    if (horizontalGuide)
        p.drawLine(QPointF(1, guide), QPointF(15, guide));
    else
        p.drawLine(QPointF(guide, 1), QPointF(guide, 15));
}

void spacing(QPainter& p, bool across) {
    p.setBrush(blue);
    for (int i = 0; i < 3; ++i) {
        // The bars start at 1.5, 6.5 and 11.5 and are 3 units thick, which leaves equal gaps of 2
        // and ends the last at 14.5.
        const double at = 1.5 + i * 5;
        p.drawRect(across ? QRectF(at, 4.5, 3, 7) : QRectF(4.5, at, 7, 3));
    }
}

// The lower right square is painted last and so always overlaps the other. Only the blue fill
// changes place: on the upper sheet for AcFront, on the covered one for AcBack.
void twoSheets(QPainter& p, bool frontFilled) {
    p.setBrush(frontFilled ? paper : blue);
    p.drawRect(QRectF(1.5, 1.5, 9, 9));
    p.setBrush(frontFilled ? blue : paper);
    p.drawRect(QRectF(5.5, 5.5, 9, 9));
}

// The table is built on the first call and kept, so the reference and iterators into it stay
// valid. Keys are case-sensitive and use mixed prefixes, as in acSave and AcSaveASTpl; a key that
// differs in one letter is simply not found.
const QHash<QString, Drawing>& actionDrawings() {
    static const QHash<QString, Drawing> drawings = {
        {"acNewFile", page},
        {"acOpenFile", folder},
        {"acSave", floppy},
        {"AcSaveASTpl",
         [](QPainter& p) {
             page(p);
             letter(p, "T", QRectF(4, 5, 9, 9), blue);
         }},
        {"acSaveToPic", picture},
        {"AcPrint", printer},
        {"AcPrintFree",
         [](QPainter& p) {
             p.setBrush(paper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(blue);
             for (const QPointF at : {QPointF(3, 3), QPointF(9, 3), QPointF(3, 9), QPointF(9, 9)})
                 p.drawRect(QRectF(at, QSizeF(4, 4)));
         }},
        {"AcDataBase",
         [](QPainter& p) {
             // The box and the lower ellipse form the cylinder's body; the lighter lid goes on
             // last to cover the box's top edge.
             p.setBrush(QColor(120, 170, 230));
             p.drawRect(QRectF(2.5, 3.5, 11, 10));
             p.drawEllipse(QRectF(2.5, 11, 11, 4));
             p.setBrush(QColor(170, 210, 250));
             p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
         }},
        {"acColor",
         [](QPainter& p) {
             p.setBrush(red);
             p.drawEllipse(QPointF(5.5, 6), 4, 4);
             p.setBrush(green);
             p.drawEllipse(QPointF(10.5, 6), 4, 4);
             p.setBrush(blue);
             p.drawEllipse(QPointF(8, 10.5), 4, 4);
         }},
        {"acFont", [](QPainter& p) { letter(p, "A", QRectF(0, 0, 16, 16), ink); }},
        {"AcCardSize",
         [](QPainter& p) {
             p.setBrush(paper);
             p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
             p.drawLine(QPointF(4, 10), QPointF(12, 6));
             arrowHead(p, QPointF(12.5, 5.8), 0.9, -0.45);
         }},
        {"TLock",
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(ink, 1.6));
             // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of
             // the ellipse. It ends at y 6, the middle of the box from 1.5 to 10.5, and the two
             // short lines carry it down to the lock's body at 7.5.
             p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
             p.drawLine(QPointF(4.5, 6), QPointF(4.5, 7.5));
             p.drawLine(QPointF(11.5, 6), QPointF(11.5, 7.5));
             p.setPen(QPen(ink, 1));
             p.setBrush(gold);
             p.drawRect(QRectF(2.5, 7.5, 11, 7));
         }},
        {"acPropertys",
         [](QPainter& p) {
             p.setBrush(paper);
             p.drawRect(QRectF(2.5, 1.5, 11, 13));
             lines(p, 4, 6.5);
             p.setBrush(blue);
             for (int i = 0; i < 4; ++i)
                 p.drawRect(QRectF(3.8, 3.8 + i * 3, 1.5, 1.5));
         }},
        {"TDisplayGrid",
         [](QPainter& p) {
             p.setPen(QPen(QColor(120, 120, 120), 1));
             // Gives lines at 1.5, 4.75, 8, 11.25 and 14.5, so the last one closes the grid
             // exactly at its edge.
             for (double at = 1.5; at < 16; at += 3.25) {
                 p.drawLine(QPointF(at, 1.5), QPointF(at, 14.5));
                 p.drawLine(QPointF(1.5, at), QPointF(14.5, at));
             }
         }},
        {"acUndo", [](QPainter& p) { turnArrow(p, false); }},
        {"acRedo", [](QPainter& p) { turnArrow(p, true); }},
        {"TZoomOut", [](QPainter& p) { magnifier(p, "+"); }},
        {"TZoomIn", [](QPainter& p) { magnifier(p, "-"); }},
        {"TCancelZoom", [](QPainter& p) { magnifier(p, "1"); }},
        {"acHelp",
         [](QPainter& p) {
             p.setBrush(blue);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             letter(p, "?", QRectF(2, 2, 12, 12), paper);
         }},
        {"AcExit",
         [](QPainter& p) {
             p.setBrush(QColor(180, 120, 70));
             p.drawRect(QRectF(2.5, 1.5, 7, 13));
             p.setPen(QPen(red, 1.8));
             p.drawLine(QPointF(7, 8), QPointF(13, 8));
             // The shaft's thick pen is put back to 1 before the head is drawn, and the shaft
             // stops at 13 so that it does not blunt the tip at 14.5.
             p.setPen(QPen(red, 1));
             arrowHead(p, QPointF(14.5, 8), 1, 0);
         }},
        {"acLeft",
         [](QPainter& p) { alignBars(p, false, 2, QRectF(2.5, 3.5, 10, 3), QRectF(2.5, 9.5, 6, 3)); }},
        {"acCenter",
         [](QPainter& p) { alignBars(p, false, 8, QRectF(3, 3.5, 10, 3), QRectF(5, 9.5, 6, 3)); }},
        {"acRight",
         [](QPainter& p) { alignBars(p, false, 14, QRectF(3.5, 3.5, 10, 3), QRectF(7.5, 9.5, 6, 3)); }},
        {"acTop",
         [](QPainter& p) { alignBars(p, true, 2, QRectF(3.5, 2.5, 3, 10), QRectF(9.5, 2.5, 3, 6)); }},
        {"acVCenter",
         [](QPainter& p) { alignBars(p, true, 8, QRectF(3.5, 3, 3, 10), QRectF(9.5, 5, 3, 6)); }},
        {"acBottom",
         [](QPainter& p) { alignBars(p, true, 14, QRectF(3.5, 3.5, 3, 10), QRectF(9.5, 7.5, 3, 6)); }},
        {"acHS", [](QPainter& p) { spacing(p, true); }},
        {"AcVs", [](QPainter& p) { spacing(p, false); }},
        {"AcCopy",
         [](QPainter& p) {
             p.setBrush(paper);
             p.drawRect(QRectF(1.5, 1.5, 8, 10));
             p.drawRect(QRectF(6.5, 4.5, 8, 10));
         }},
        {"AcDelete",
         [](QPainter& p) {
             p.setPen(QPen(red, 2.2));
             p.drawLine(QPointF(3, 3), QPointF(13, 13));
             p.drawLine(QPointF(13, 3), QPointF(3, 13));
         }},
        {"AcFront", [](QPainter& p) { twoSheets(p, true); }},
        {"AcBack", [](QPainter& p) { twoSheets(p, false); }},
        {"btnShowCompLst",
         [](QPainter& p) {
             lines(p, 4, 5.5);
             p.setBrush(ink);
             for (int i = 0; i < 4; ++i)
                 p.drawEllipse(QPointF(3, 4.5 + i * 3), 0.8, 0.8);
         }},
        {"acInDataFast",
         [](QPainter& p) {
             p.setBrush(gold);
             p.drawPolygon(QPolygonF({{9, 1}, {3, 9}, {7.5, 9}, {6, 15}, {13, 6}, {8.5, 6}}));
         }},
    };
    return drawings;
}

} // namespace

// An unknown name is no error: the caller gets an empty icon, so a button whose drawing is missing
// just appears without a picture.
QIcon forAction(const QString& name) {
    const auto found = actionDrawings().constFind(name);
    return found == actionDrawings().constEnd() ? QIcon() : drawn(*found);
}

// Find returns a pointer that is null for an unknown class, which also ends in an empty icon.
QIcon forElementClass(const QString& className) {
    const TElementKind* kind = ElementKinds::Find(className);
    return kind ? drawn(kind->paletteIcon) : QIcon();
}

} // namespace MainImages
