/*
 * Draws a ruler strip with one tick per millimetre of the card at the current zoom. Paint fills
 * the background, turns a strip that lies the wrong way, lets drawScale draw ticks and numbers,
 * and puts the cursor line on top. drawScale takes positions from tickPositions, where an entry's
 * index is its millimetre count, and the text size from fitFontSize. The steps hand pen and font
 * settings on through the canvas, so their order matters.
 */
#include "elements/VemtuRuler.h"

#include <cmath>

TVemtuRuler::TVemtuRuler(QObject* owner, QWidget* stage) : TGraphicControl(owner, stage) {
    SetBounds(0, 0, 200, 25);
}

const PropertyTable& TVemtuRuler::Properties() const {
    using C = TVemtuRuler;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .enumeration("RulerDirection", &C::RulerDirection, &C::SetRulerDirection,
                         {"rdHorizontal", "rdVertical"})
            .enumeration("MarkSide", &C::MarkSide, &C::SetMarkSide, {"msLeftOrTop", "msRightOrBottom"})
            .color("BKColor", &C::BKColor, &C::SetBKColor)
            .color("RulerColor", &C::RulerColor, &C::SetRulerColor)
            .integer("StartPos", &C::StartPos, &C::SetStartPos)
            .color("CursorColor", &C::CursorColor, &C::SetCursorColor)
            .integer("CursorPos", &C::CursorPos, &C::SetCursorPos)
            .boolean("DisplayCaption", &C::DisplayCaption, &C::SetDisplayCaption, false)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

// zoomPercent must be positive, since the loop ends only when a position reaches length; SetZoom
// keeps at least 1. Positions below 0 from a negative startPos stay in the list, so the index
// still counts millimetres.
QList<int> TVemtuRuler::tickPositions(int startPos, int length, int zoomPercent) {
    QList<int> positions;
    const double pixelsPerMillimetre = DesignPixelsPerInch * 10.0 / 254.0 * zoomPercent / 100.0;
    // Working from a itself keeps rounding errors from adding up: 3.78 pixels per millimetre puts
    // ticks 1, 2 and 3 at 4, 8 and 11.
    for (int a = 0;; ++a) {
        // Nearest integer, halves to even.
        const int p = int(std::nearbyint(pixelsPerMillimetre * a)) + startPos;
        if (p >= length)
            break;
        positions << p;
    }
    return positions;
}

void TVemtuRuler::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(bkColor_);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(QRect(0, 0, Width(), Height()));

    const bool horizontal = direction_ == rdHorizontal;
    // A 200 by 25 strip set to vertical becomes 25 by 200 with its top left corner kept. This
    // comes before drawScale, which reads the new size.
    if (horizontal ? Width() < Height() : Height() < Width())
        SetBounds(Left(), Top(), Height(), Width());
    drawScale(canvas, horizontal);

    // Only the colour is set here; solid style and width 1 remain from drawScale. The default
    // position of -1 lies outside the strip.
    canvas.Pen().SetColor(cursorColor_);
    if (horizontal) {
        canvas.MoveTo(cursorPos_, 0);
        canvas.LineTo(cursorPos_, Height());
    } else {
        canvas.MoveTo(0, cursorPos_);
        canvas.LineTo(Width(), cursorPos_);
    }
}

// Leaves the canvas font at the largest size whose "1" stays below 60% of the thickness (15 pixels
// for 25), or at most 11 pixels high on a vertical ruler. The loop stops one size too late, hence
// the step back. The font name must already be set, as it affects the height.
void TVemtuRuler::fitFontSize(TCanvas& canvas, int thickness, bool horizontal) const {
    int size = 1;
    for (;; ++size) {
        canvas.Font().SetSize(size);
        const int height = canvas.TextHeight("1");
        if (horizontal ? height >= thickness * 6 / 10 : height > 11)
            break;
    }
    canvas.Font().SetSize(qMax(1, size - 1));
}

void TVemtuRuler::drawScale(TCanvas& canvas, bool horizontal) {
    canvas.Pen().SetColor(rulerColor_);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(rulerColor_);
    const int thickness = horizontal ? Height() : Width();
    const int length = horizontal ? Width() : Height();
    fitFontSize(canvas, thickness, horizontal);
    const int base = markSide_ == msLeftOrTop ? 0 : thickness;
    const int direction = markSide_ == msLeftOrTop ? 1 : -1;

    const QList<int> ticks = tickPositions(startPos_, length, zoom_);
    for (int a = 0; a < ticks.size(); ++a) {
        const int p = ticks[a];
        // A thickness of 25 gives ticks of 22, 15 and 10 pixels for centimetres, half centimetres
        // and millimetres.
        const int tick = a % 10 == 0   ? thickness * 9 / 10
                         : a % 10 == 5 ? thickness * 6 / 10
                                       : thickness * 4 / 10;
        const int end = base + direction * tick;
        if (horizontal) {
            canvas.MoveTo(p, base);
            canvas.LineTo(p, end);
        } else {
            canvas.MoveTo(base, p);
            canvas.LineTo(end, p);
        }
        if (!displayCaption_ || a % 10 != 0)
            continue;
        const QString number = QString::number(a / 10);
        if (horizontal)
            canvas.TextOut(p + 1, markSide_ == msRightOrBottom ? end : Height() - canvas.TextHeight("1"),
                           number);
        else
            canvas.TextOut(markSide_ == msRightOrBottom ? end : end - canvas.TextWidth("1"), p + 1, number);
    }
}
