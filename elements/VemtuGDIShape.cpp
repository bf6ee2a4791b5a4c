/*
 * Draws a shape element with its fill, outline and caption through GDI+, and registers it for
 * printing and for insertion. Setters only store values; the geometry is worked out afresh in
 * DrawTo, which Paint and the printing hook share. DrawTo refreshes the draw size, moves the
 * origin to the element's centre, turns and mirrors the axes, then takes the polygon or the box
 * route. Both routes use coordinates centred on zero and set a clip before calling Fill, because a
 * picture fill is a plain rectangle that only the clip cuts to shape.
 */
#include "elements/VemtuGDIShape.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"
#include "platform/TempFiles.h"

using namespace Gdiplus;
using namespace VemtuGDIShape;

TVemtuGDIShape::TVemtuGDIShape(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), picture_(std::make_unique<TPicture>()) {
    // The picture can be changed in place through the pointer Picture() returns, without any
    // setter of this class, so this callback is how the element learns of it.
    picture_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 65, 65);
}

TVemtuGDIShape::~TVemtuGDIShape() = default;

const PropertyTable& TVemtuGDIShape::Properties() const {
    using C = TVemtuGDIShape;
    // Built on the first call and shared by all instances. The literal name lists follow the order
    // of their enums, and the trailing defaults repeat the member initialisers in the header, so
    // change both together. FillType stands before the hatch and gradient entries, whose setters
    // drop values while another fill type is set.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .add(platformProperties({"Font", "Caption"}))
            .object("Picture", &C::Picture)
            .enumeration("FillType", &C::FillType, &C::SetFillType,
                         {"ftColor", "ftHatch", "ftGradient", "ftBitmap"})
            .enumeration("VemtuShapeType", &C::VemtuShapeType, &C::SetVemtuShapeType, vemtuShapeTypeNames(),
                         qzExplodeLeft)
            .enumeration("GradientType", &C::GradientType, &C::SetGradientType,
                         {"gtHorizontal", "gtVertical", "gtLeftDiagonal", "gtRightDiagonal", "gdEllipse"},
                         gtHorizontal)
            .integer("Angle", &C::Angle, &C::SetAngle, 0)
            .integer("PenWidth", &C::PenWidth, &C::SetPenWidth, 1)
            .color("PenColor", &C::PenColor, &C::SetPenColor, Colors::clBlack)
            .enumeration("PenStyle", &C::PenStyle, &C::SetPenStyle, dashStyleNames(), DashStyleSolid)
            .boolean("IsBrush", &C::IsBrush, &C::SetIsBrush, true)
            .color("BrushColor", &C::BrushColor, &C::SetBrushColor, Colors::clWhite)
            .enumeration("HatchStyle", &C::HatchStyle, &C::SetHatchStyle, hatchStyleNames())
            .color("HatchForeColor", &C::HatchForeColor, &C::SetHatchForeColor, Colors::clBlack)
            .color("HatchBackColor", &C::HatchBackColor, &C::SetHatchBackColor, Colors::clWhite)
            .color("GradientBeginColor", &C::GradientBeginColor, &C::SetGradientBeginColor, Colors::clWhite)
            .color("GradientEndColor", &C::GradientEndColor, &C::SetGradientEndColor, Colors::clBlue)
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .floating("Zoom", &C::Zoom, &C::SetZoom)
            .enumeration("Alignment", &C::Alignment, &C::SetAlignment, {"taLF", "taCN", "taRG"}, taCN)
            .enumeration("LayOut", &C::LayOut, &C::SetLayOut, {"taLF", "taCN", "taRG"}, taCN)
            .boolean("WordWrap", &C::WordWrap, &C::SetWordWrap, true)
            .enumeration("WordDirection", &C::WordDirection, &C::SetWordDirection,
                         {"wdRrightToLeft", "wdVertical"}, wdRrightToLeft)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuGDIShape::SetFillType(TFillType value) {
    Store(fillType_, value);
}

void TVemtuGDIShape::SetVemtuShapeType(TVemtuShapeType value) {
    Store(shapeType_, value);
}

void TVemtuGDIShape::SetGradientType(TGradientType value) {
    Store(gradientType_, value);
}

// The angle is kept as given, not reduced to one turn. The draw size is not updated here, so
// DrawWidth and DrawHeight lag behind until the next drawing or UpdateDrawSize.
void TVemtuGDIShape::SetAngle(int value) {
    Store(angle_, value);
}

void TVemtuGDIShape::SetPenWidth(int value) {
    Store(penWidth_, value);
}

void TVemtuGDIShape::SetPenColor(TColor value) {
    Store(penColor_, value);
}

void TVemtuGDIShape::SetPenStyle(DashStyle value) {
    Store(penStyle_, value);
}

void TVemtuGDIShape::SetIsBrush(bool value) {
    Store(isBrush_, value);
}

void TVemtuGDIShape::SetBrushColor(TColor value) {
    Store(brushColor_, value);
}

// Under another fill type the value is dropped, not kept for later, so FillType has to be set
// first.
void TVemtuGDIShape::SetHatchStyle(int value) {
    if (fillType_ == ftHatch)
        Store(hatchStyle_, value);
}

void TVemtuGDIShape::SetHatchForeColor(TColor value) {
    if (fillType_ == ftHatch)
        Store(hatchForeColor_, value);
}

void TVemtuGDIShape::SetHatchBackColor(TColor value) {
    if (fillType_ == ftHatch)
        Store(hatchBackColor_, value);
}

// Dropped unless the fill type is already ftGradient, as with the hatch settings.
void TVemtuGDIShape::SetGradientBeginColor(TColor value) {
    if (fillType_ == ftGradient)
        Store(gradientBeginColor_, value);
}

void TVemtuGDIShape::SetGradientEndColor(TColor value) {
    if (fillType_ == ftGradient)
        Store(gradientEndColor_, value);
}

void TVemtuGDIShape::SetMirrorType(TMirrorType value) {
    Store(mirrorType_, value);
}

// Zero, negative and NaN values fail the test and leave the old zoom in place.
void TVemtuGDIShape::SetZoom(float value) {
    if (value > 0)
        Store(zoom_, value);
}

void TVemtuGDIShape::SetAlignment(TAlignM value) {
    Store(alignment_, value);
}

void TVemtuGDIShape::SetLayOut(TAlignM value) {
    Store(layOut_, value);
}

void TVemtuGDIShape::SetWordWrap(bool value) {
    Store(wordWrap_, value);
}

void TVemtuGDIShape::SetWordDirection(TWordDirection value) {
    Store(wordDirection_, value);
}

void TVemtuGDIShape::FontChanged() {
    TGraphicControl::FontChanged();
    UpdateDrawSize();
}

void TVemtuGDIShape::TextChanged() {
    TGraphicControl::TextChanged();
    UpdateDrawSize();
}

// Takes 2 pixels off each dimension, so an element of 65 by 65 gives an unturned shape of 63 by
// 63. A turned shape gets its size from TurnedFitSize, which is also passed half the diagonal,
// about 44.5 here. Just an exact 0 counts as unturned; 360 takes the second way.
void TVemtuGDIShape::UpdateDrawSize() {
    const int w = Width() - 2;
    const int h = Height() - 2;
    if (angle_ == 0) {
        drawWidth_ = w;
        drawHeight_ = h;
        return;
    }
    const QSize size = TurnedFitSize(w, h, w, h, std::hypot(double(w), double(h)) / 2, angle_);
    drawWidth_ = size.width();
    drawHeight_ = size.height();
}

void TVemtuGDIShape::Paint() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

void TVemtuGDIShape::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    // Bounds or angle may have changed since the last drawing, so the size is refreshed before
    // either route reads it.
    UpdateDrawSize();
    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    // The page scale acts after the world transform, so x, y and the element's size stay in
    // unscaled units: x 10, width 65 and scale 2 put the centre at (10 + 32.5) * 2 = 85.
    graphics.SetPageScale(scale);
    Gdiplus::Pen pen(ColorFrom(penColor_), REAL(penWidth_) * zoom_);
    pen.SetDashStyle(penStyle_);
    pen.SetAlignment(PenAlignmentInset);
    // GDI+ applies the transform set last first: points are mirrored, then turned, then moved to
    // the centre. Translating after the rotation call instead would swing the element round the
    // canvas origin.
    graphics.TranslateTransform(x + Width() / 2.0f, y + Height() / 2.0f);
    graphics.RotateTransform(REAL(angle_));
    if (mirrorType_ == mtHorizontal)
        graphics.ScaleTransform(-1, 1);
    else if (mirrorType_ == mtVertical)
        graphics.ScaleTransform(1, -1);
    if (isPolygonShape(shapeType_))
        DrawPolygonShape(graphics, pen);
    else
        DrawBoxShape(graphics, pen);
}

void TVemtuGDIShape::DrawPolygonShape(Graphics& graphics, const Gdiplus::Pen& pen) const {
    if (Width() == 0 || Height() == 0)
        return;
    const int w = drawWidth_;
    const int h = drawHeight_;
    // The points are shifted by whole-number halves to centre them: with w 63 an x of 0 becomes
    // -31.
    QList<PointF> points;
    for (const QPoint& p : BuildShapePoints(shapeType_, w, h, penWidth_))
        points << PointF(p.x() - w / 2, p.y() - h / 2);
    const RectF layout = CentredRect(REAL(w), REAL(h));
    GraphicsPath path(FillModeAlternate);
    path.AddPolygon(points);
    // Cuts both the fill and the caption to the polygon, whose overlapping parts become holes
    // under the alternate fill mode.
    graphics.SetClip(Region(path));
    if (isBrush_)
        Fill(graphics, path, path, layout);
    DrawCaption(graphics, layout, true);
    // Replaces the polygon clip, so that the outline is not cut by the very path it runs along.
    graphics.SetClip(Region(CentredRect(REAL(w), REAL(h), 1)));
    if (penWidth_ > 0)
        graphics.DrawPath(pen, path);
}

// Each branch clips, fills and outlines in that order, and the caption goes on last, above the
// outline. In a polygon the outline is drawn over the caption instead.
void TVemtuGDIShape::DrawBoxShape(Graphics& graphics, const Gdiplus::Pen& pen) const {
    // Leaves room for the pen: a draw width of 63 with pen width 5 gives 63 - 5 + 1 = 59, while
    // pen width 1 keeps 63.
    int dw = penWidth_ != 0 ? drawWidth_ - penWidth_ + 1 : drawWidth_;
    int dh = penWidth_ != 0 ? drawHeight_ - penWidth_ + 1 : drawHeight_;
    // The equal-sided shapes take the shorter side: 98 by 58 becomes 58 by 58, still centred.
    if (shapeType_ == qzSquare || shapeType_ == qzRoundSquare || shapeType_ == qzCircle)
        dw = dh = qMin(dw, dh);
    const RectF bounds = CentredRect(REAL(dw), REAL(dh));
    switch (shapeType_) {
    case qzRectangle:
    case qzSquare: {
        graphics.SetClip(Region(CentredRect(REAL(dw), REAL(dh), 1)));
        // A solid fill leaves the outline's first pixel row and column free.
        const RectF filled = fillType_ == ftColor ? bounds.adjusted(1, 1, 0, 0) : bounds;
        if (isBrush_)
            Fill(graphics, RectanglePath(filled), RectanglePath(bounds), bounds);
        if (penWidth_ > 0)
            graphics.DrawRectangle(pen, bounds);
        break;
    }
    case qzRoundRect:
    case qzRoundSquare: {
        // One pixel wider on each side than the shape, which leaves the outline some room yet
        // still rounds off a picture fill.
        graphics.SetClip(Region(RoundRectPath({-dw / 2 - 1, -dh / 2 - 1}, {dw / 2 + 1, dh / 2 + 1}, 30)));
        const GraphicsPath shape = RoundRectPath({-dw / 2, -dh / 2}, {dw / 2, dh / 2}, 30);
        // An elliptical gradient is built on the full rectangle, so the rounded corners cut into
        // it rather than bend it.
        if (isBrush_)
            Fill(graphics, shape, RectanglePath(bounds), bounds);
        if (penWidth_ > 0)
            graphics.DrawPath(pen, shape);
        break;
    }
    // Shapes that are neither polygons nor handled above become ellipses; qzCircle arrives with
    // equal sides and so comes out round.
    default: {
        graphics.SetClip(Region(EllipsePath(CentredRect(REAL(dw), REAL(dh), 1))));
        const GraphicsPath shape = EllipsePath(bounds);
        if (isBrush_)
            Fill(graphics, shape, shape, bounds);
        if (penWidth_ > 0)
            graphics.DrawEllipse(pen, bounds);
        break;
    }
    }
    DrawCaption(graphics, bounds, false);
}

void TVemtuGDIShape::Fill(Graphics& graphics, const GraphicsPath& shape, const GraphicsPath& gradientBoundary,
                          const RectF& bounds) const {
    const QColor begin = ColorFrom(gradientBeginColor_);
    const QColor end = ColorFrom(gradientEndColor_);
    switch (fillType_) {
    case ftColor:
        graphics.FillPath(SolidBrush(ColorFrom(brushColor_)), shape);
        break;
    case ftHatch:
        graphics.FillPath(HatchBrush(hatchStyle_, ColorFrom(hatchForeColor_), ColorFrom(hatchBackColor_)),
                          shape);
        break;
    case ftGradient:
        // The begin colour sits at the centre, and the single surround colour holds for the whole
        // boundary.
        if (gradientType_ == gdEllipse) {
            PathGradientBrush brush(gradientBoundary);
            brush.SetCenterColor(begin);
            brush.SetSurroundColors({end});
            graphics.FillPath(brush, shape);
        } else {
            // The cast relies on the first four gradient types having the same values, 0 to 3, as
            // GDI+'s LinearGradientMode. gdEllipse has no counterpart there and is taken out
            // above.
            graphics.FillPath(LinearGradientBrush(bounds, begin, end, LinearGradientMode(gradientType_)),
                              shape);
        }
        break;
    // Ignores the shape path and paints the bounds, relying on the caller's clip. An empty picture
    // leaves the shape unfilled.
    case ftBitmap:
        DrawPictureFill(graphics, bounds);
        break;
    }
}

void TVemtuGDIShape::DrawPictureFill(Graphics& graphics, const RectF& bounds) const {
    if (picture_->Empty())
        return;
    // The image is loaded by path, so the bytes pass through a temporary file. The object needs a
    // name: an unnamed one would be destroyed before the next line reads the file.
    const TempFiles::ScopedFile file("gditmp.jpg", picture_->FileBytes());
    graphics.DrawImage(Image::FromFile(file.path()), bounds);
}

void TVemtuGDIShape::DrawCaption(Graphics& graphics, const RectF& layout, bool polygon) const {
    if (Caption().isEmpty())
        return;
    const Gdiplus::Font base = Gdiplus::Font::fromTFont(*Font());
    // Zoom multiplies the pixel size, so 12 at zoom 1.5 becomes 18; the page scale comes on top of
    // that.
    const Gdiplus::Font font(FontFamily(base.family()), base.emSize() * zoom_, base.style(), UnitPixel);
    // Both tables are indexed by TAlignM and must keep its order. The right-to-left flag swaps the
    // sides in GDI+, so in a horizontal polygon caption taLF, mapped to Far, lies at the left.
    static constexpr StringAlignment along[] = {StringAlignmentFar, StringAlignmentCenter,
                                                StringAlignmentNear};
    static constexpr StringAlignment across[] = {StringAlignmentNear, StringAlignmentCenter,
                                                 StringAlignmentFar};
    StringFormat format;
    format.SetAlignment(along[alignment_]);
    format.SetLineAlignment(across[layOut_]);
    int flags = 0;
    if (wordDirection_ == wdVertical)
        flags = StringFormatFlagsDirectionVertical;
    else if (polygon)
        flags = StringFormatFlagsDirectionRightToLeft;
    if (!wordWrap_)
        flags |= StringFormatFlagsNoWrap;
    format.SetFormatFlags(flags);
    graphics.DrawString(Caption(), font, layout, format, SolidBrush(ColorFrom(Font()->Color())));
}

namespace {

// The caption is bound; the fill picture never is.
void bindGDIShape(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    // Upper-casing makes the test ignore case, so a hint of wphoto is a picture key too.
    const QString key = clone.Hint().toUpper();
    const bool pictureKey = key == "WPHOTO" || key == "WPHOTO1" || key.startsWith("[PIC]");
    std::optional<QString> text;
    if (!pictureKey)
        text = ElementPrinting::BoundText(clone.Hint(), values);
    // Falls back on the design's caption, not the clone's own, so text bound earlier does not
    // linger when the hint is a picture key or yields no text.
    clone.SetCaption(text.value_or(designed.Caption()));
}

// Nothing reads this constant; its initialiser does the registration during static initialisation.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuGDIShape>(
    {.paint = ElementPrinting::DrawToHook<TVemtuGDIShape>(), .bind = bindGDIShape});

// The circle is painted second and covers the square's upper right corner.
void drawPaletteIcon(QPainter& p) {
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(1.5, 5.5, 8, 8));
    p.setBrush(IconDrawing::gold);
    p.drawEllipse(QRectF(6.5, 1.5, 8, 8));
}

// A new element starts as qzExplodeLeft at 65 by 65, so insertion switches it to a rectangle of
// 100 by 60. The cast holds because this function is registered for TVemtuGDIShape alone.
void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    element.SetBounds(n.at.x(), n.at.y(), 100, 60);
    static_cast<TVemtuGDIShape&>(element).SetVemtuShapeType(qzRectangle);
}

void givePaletteLook(TGraphicControl& element, const QString&) {
    element.SetCaption({});
    static_cast<TVemtuGDIShape&>(element).SetVemtuShapeType(qzRectangle);
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuGDIShape>({
    .namePrefix = "xShape",
    .palettePosition = 6,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsShape",
    .hintText = "插入形状",
    .picture = ElementKinds::HeldPicture<TVemtuGDIShape>(),
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "Shape", .kindText = "形状", .showsText = true},
    .takesFont = true,
    .insertion = {.command = "MInsertVemtuShape", .setUp = setUpInserted, .paletteLook = givePaletteLook},
});

} // namespace
