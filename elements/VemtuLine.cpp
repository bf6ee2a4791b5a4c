/*
 * Draws one straight line or quarter-ellipse arc inside the element's rectangle with GDI+.
 * Painting and printing share one routine: Paint calls DrawTo with the element's own canvas, no
 * offset and scale 1, and the printing registration supplies a hook to the same DrawTo. The
 * setters store the style fields, and DrawTo reads them afresh together with the current width and
 * height, so no geometry is kept between paints.
 */
#include "elements/VemtuLine.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"

using namespace Gdiplus;

TVemtuLine::TVemtuLine(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), pen_(std::make_unique<TPen>()) {
    SetBounds(0, 0, 60, 60);
}

const PropertyTable& TVemtuLine::Properties() const {
    using C = TVemtuLine;
    // Built on the first call and shared by the instances. The LineType names stand in the same
    // order as the enumerators of TLineType, so a new shape goes in the same place in both.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .integer("PenWidth", &C::PenWidth, &C::SetPenWidth, 1)
            .color("PenColor", &C::PenColor, &C::SetPenColor, Colors::clBlack)
            .enumeration("PenStyle", &C::PenStyle, &C::SetPenStyle, dashStyleNames(), DashStyleSolid)
            .object("Pen", &C::Pen)
            .enumeration("LineType", &C::LineType, &C::SetLineType,
                         {"qzHorizontal", "qzVertical", "qzLeftRightDown", "qzLeftRighUp", "qzLeftArc",
                          "qzRightArc", "qzTopArc", "qzBottomArc"},
                         qzHorizontal)
            .build();
    return table;
}

void TVemtuLine::SetPenWidth(int value) {
    Store(penWidth_, value);
}

void TVemtuLine::SetPenColor(TColor value) {
    Store(penColor_, value);
}

void TVemtuLine::SetPenStyle(DashStyle value) {
    Store(penStyle_, value);
}

void TVemtuLine::SetLineType(TLineType value) {
    Store(lineType_, value);
}

void TVemtuLine::Paint() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

void TVemtuLine::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    const REAL W = REAL(Width());
    const REAL H = REAL(Height());
    // A width of 0 or less is drawn as 1, so the insets below are never zero.
    const REAL w = qMax(REAL(penWidth_), 1.0f);

    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.TranslateTransform(x, y);
    // GDI+ applies the page scale after the world translation, so x and y are scaled too: at scale
    // 3 an offset of 10 lands at 30.
    graphics.SetPageScale(scale);
    Gdiplus::Pen pen(ColorFrom(penColor_), w);
    pen.SetDashStyle(penStyle_);
    pen.SetAlignment(PenAlignmentInset);

    switch (lineType_) {
    case qzHorizontal:
        graphics.DrawLine(pen, {0, H / 2}, {W, H / 2});
        break;
    case qzVertical:
        graphics.DrawLine(pen, {W / 2, 0}, {W / 2, H});
        break;
    case qzLeftRightDown:
        graphics.DrawLine(pen, {w, w}, {W - w, H - w});
        break;
    case qzLeftRighUp:
        graphics.DrawLine(pen, {w, H - w}, {W - w, w});
        break;
    // Each arc is a quarter of an ellipse centred on a corner of the element, with angles running
    // clockwise from the right. For a 60 by 60 element and w = 1 this box is (-59, 1, 118, 118),
    // centred on the bottom left corner (0, 60), and the sweep runs from (0, 1) to (59, 60).
    case qzLeftArc:
        graphics.DrawArc(pen, RectF(w - W, w, 2 * W - 2 * w, 2 * H - 2 * w), 270, 90);
        break;
    case qzRightArc:
        graphics.DrawArc(pen, RectF(w, w, 2 * W - 2 * w, 2 * H - 2 * w), 180, 90);
        break;
    case qzTopArc:
        graphics.DrawArc(pen, RectF(w, w - H, 2 * W - 2 * w, 2 * H - 2 * w), 90, 90);
        break;
    case qzBottomArc:
        graphics.DrawArc(pen, RectF(w - W, w - H, 2 * W - 2 * w, 2 * H - 2 * w), 0, 90);
        break;
    }
}

namespace {

[[maybe_unused]] const bool printing =
    ElementPrinting::Register<TVemtuLine>({.paint = ElementPrinting::DrawToHook<TVemtuLine>(), .bind = {}});

void drawPaletteIcon(QPainter& p) {
    p.setPen(QPen(IconDrawing::ink, 1.6));
    p.drawLine(QPointF(2, 14), QPointF(14, 2));
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuLine>({
    .namePrefix = "xLine",
    .oldLayoutName = "TLine",
    .palettePosition = 7,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsLine",
    .hintText = "插入线条",
    .freeLayoutOpensEditor = false,
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "Line", .kindText = "线条", .fixedKey = ""},
    .setColour = [](TGraphicControl& e,
                    TColor colour) { static_cast<TVemtuLine&>(e).Pen()->SetColor(colour); },
    .insertion = {.command = "MInsertLine",
                  .setUp = [](TGraphicControl& e,
                              const TNewElement& n) { e.SetBounds(n.at.x(), n.at.y(), 100, 20); }},
});

} // namespace
