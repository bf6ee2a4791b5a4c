/*
 * Paints a shape with a caption centred over it. Paint sends polygon types to PaintPolygon and the
 * others to PaintBox. Both draw a plain colour fill together with the outline; for a picture or
 * gradient they first build a clip path, let FillClipped fill inside it, and then draw the outline
 * on top with a clear brush. Pen, brush and picture report their own changes through handlers set
 * in the constructor.
 */
#include "elements/VemtuShape.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "platform/StdControls.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace VemtuShape;

namespace {

// The types that OutlineBox shrinks to a centred square; a type not listed here takes the full
// width and height of the element.
bool isSquareShape(TVemtuShapeType type) {
    return type == qzSquare || type == qzRoundSquare || type == qzCircle;
}

// The colour of gradient step i: each channel moves from the start by i steps, rounded
// to the nearest integer, halves to even.
TColor stepColor(TColor start, TColor end, int steps, int i) {
    // steps must not be 0. Callers run i from 0 to steps - 1, so the end colour itself is not
    // quite reached: a channel going from 0 to 255 in 65 steps ends at 251.
    TColor color = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = int((start >> shift) & 0xFF);
        const int to = int((end >> shift) & 0xFF);
        const double delta = double(to - from) / steps;
        const long channel = std::lrint(i * delta + from);
        color |= TColor(qBound(0L, channel, 255L)) << shift;
    }
    return color;
}

} // namespace

TVemtuShape::TVemtuShape(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()),
      bitmap_(std::make_unique<TBitmap>()), picture_(std::make_unique<TPicture>()) {
    // The handlers capture this, which holds because the shape owns the three objects. The bitmap
    // gets no handler, so SetBitmap repaints by itself.
    pen_->OnChange = [this] { StyleChanged(); };
    brush_->OnChange = [this] { StyleChanged(); };
    picture_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 65, 65);
}

TVemtuShape::~TVemtuShape() = default;

const PropertyTable& TVemtuShape::Properties() const {
    using C = TVemtuShape;
    // Built on the first call and shared by all shapes. Pen, Brush and Picture are listed without
    // a setter: they are changed in place and report it through OnChange.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .object("Font", &C::Font)
            .ansiString("Caption", &C::Caption, &C::SetCaption)
            .object("Pen", &C::Pen)
            .object("Brush", &C::Brush)
            .object("Bitmap", &C::Bitmap)
            .object("Picture", &C::Picture)
            .enumeration("FillType", &C::FillType, &C::SetFillType, {"ftColor", "ftBitmap", "ftGradient"})
            .enumeration("VemtuShapeType", &C::VemtuShapeType, &C::SetVemtuShapeType, vemtuShapeTypeNames(),
                         qzExplodeLeft)
            .color("StartColor", &C::StartColor, &C::SetStartColor, Colors::clBlue)
            .color("EndColor", &C::EndColor, &C::SetEndColor, Colors::clWhite)
            .enumeration("GradientType", &C::GradientType, &C::SetGradientType,
                         {"gtHorizontal", "gtVertical", "gtLeftDiagonal", "gtRightDiagonal", "gdEllipse"},
                         VemtuGDIShape::gtHorizontal)
            .build();
    return table;
}

void TVemtuShape::SetCaption(const QString& value) {
    if (value == Caption())
        return;
    // An empty text is passed on as one blank.
    TGraphicControl::SetCaption(value.isEmpty() ? QStringLiteral(" ") : value);
}

void TVemtuShape::SetBitmap(const TBitmap& value) {
    bitmap_->Assign(value);
    Invalidate();
}

void TVemtuShape::SetFillType(TFillType value) {
    Store(fillType_, value);
}

void TVemtuShape::SetVemtuShapeType(TVemtuShapeType value) {
    Store(shapeType_, value);
}

void TVemtuShape::SetStartColor(TColor value) {
    Store(startColor_, value);
}

void TVemtuShape::SetEndColor(TColor value) {
    Store(endColor_, value);
}

void TVemtuShape::SetGradientType(TGradientType value) {
    Store(gradientType_, value);
}

// The box on which the pen's centre line runs, set in by half the pen so that the stroke stays
// inside the element. Width 65 with pen 5 gives left 2 and width 61. For square types the shorter
// side counts: 100 by 60 with pen 1 gives a 60 by 60 box at left 20.
QRect TVemtuShape::OutlineBox() const {
    const int p = pen_->Width();
    int left = p / 2;
    int top = p / 2;
    int dw = p != 0 ? Width() - p + 1 : Width();
    int dh = p != 0 ? Height() - p + 1 : Height();
    if (isSquareShape(shapeType_)) {
        const int m = qMin(dw, dh);
        left += (dw - m) / 2;
        top += (dh - m) / 2;
        dw = dh = m;
    }
    return QRect(left, top, dw, dh);
}

void TVemtuShape::Paint() {
    TCanvas& canvas = Canvas();
    if (isPolygonShape(shapeType_)) {
        // Leaves before the caption too, so a polygon type without width or height paints nothing
        // at all.
        if (Width() == 0 || Height() == 0)
            return;
        PaintPolygon(canvas);
    } else {
        PaintBox(canvas);
    }
    PaintCaption(canvas);
}

void TVemtuShape::PaintPolygon(TCanvas& canvas) const {
    canvas.Pen().Assign(*pen_);
    // Stays in force for picture and gradient fills, where the closing Polygon call must draw just
    // the outline; the colour fill replaces it with the shape's own brush.
    canvas.Brush().SetStyle(bsClear);
    const QList<QPoint> points = BuildShapePoints(shapeType_, Width(), Height(), pen_->Width());
    if (fillType_ == ftColor) {
        canvas.Brush().Assign(*brush_);
        canvas.Polygon(points);
        return;
    }
    QPainterPath clip;
    clip.setFillRule(Qt::OddEvenFill);
    clip.addPolygon(QPolygonF(QPolygon(points)));
    // The picture is stretched over the whole element and the polygon cuts its part out of it,
    // whereas PaintBox stretches it to the outline box.
    FillClipped(canvas, clip, QRect(0, 0, Width(), Height()));
    canvas.Polygon(points);
}

void TVemtuShape::PaintBox(TCanvas& canvas) const {
    canvas.Pen().Assign(*pen_);
    canvas.Brush().Assign(*brush_);
    const QRect box = OutlineBox();
    // A quarter of the shorter side; the clip path below uses half of it as radius, so a 65 by 65
    // box has corner 16 and radius 8.
    const int corner = qMin(box.width(), box.height()) / 4;
    const bool rounded = shapeType_ == qzRoundRect || shapeType_ == qzRoundSquare;
    const bool elliptic = shapeType_ == qzCircle || shapeType_ == qzEllipse;
    if (fillType_ != ftColor) {
        // With the shape's brush still set, the outline call at the end would paint over the fill.
        canvas.Brush().SetStyle(bsClear);
        QPainterPath clip;
        if (rounded)
            clip.addRoundedRect(box, corner / 2.0, corner / 2.0);
        else if (elliptic)
            clip.addEllipse(box);
        else
            clip.addRect(box);
        FillClipped(canvas, clip, box);
    }
    // Computed from the width because QRect::right() is one less: a box at 0 with width 65 needs
    // 65 here, not 64.
    const int x2 = box.left() + box.width();
    const int y2 = box.top() + box.height();
    if (rounded)
        canvas.Polygon(RoundedRectOutline(box, corner));
    else if (elliptic)
        canvas.Ellipse(box.left(), box.top(), x2, y2);
    else
        canvas.Rectangle(box.left(), box.top(), x2, y2);
}

void TVemtuShape::FillClipped(TCanvas& canvas, const QPainterPath& clip, const QRect& pictureRect) const {
    QPainter* painter = canvas.painter();
    if (!painter)
        return;
    painter->save();
    // Intersecting keeps a clip already set on the painter in force. The restore below lifts the
    // shape's clip again, as it would otherwise cut off the outer half of the outline stroke.
    painter->setClipPath(clip, Qt::IntersectClip);
    if (fillType_ == ftBitmap)
        canvas.StretchDraw(pictureRect, picture_->image());
    else
        PaintGradient(canvas);
    painter->restore();
}

void TVemtuShape::PaintGradient(TCanvas& canvas) const {
    // The caller draws the outline next with the canvas pen and brush, so both are put back at the
    // end.
    TPen savedPen;
    savedPen.Assign(canvas.Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas.Brush());
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    const int cw = Width();
    const int ch = Height();
    auto line = [&](int steps, int i, QPoint from, QPoint to) {
        canvas.Pen().SetColor(stepColor(startColor_, endColor_, steps, i));
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    };
    switch (gradientType_) {
    case VemtuGDIShape::gtHorizontal: {
        const int n = qMax(cw, 1);
        for (int i = 0; i < n; ++i)
            line(n, i, {i + 1, 0}, {i + 1, ch});
        break;
    }
    case VemtuGDIShape::gtVertical: {
        const int n = qMax(ch, 1);
        for (int i = 0; i < n; ++i)
            line(n, i, {0, i + 1}, {cw, i + 1});
        break;
    }
    case VemtuGDIShape::gtLeftDiagonal: {
        const int n = qMax(cw + ch, 1);
        // Lines where x + y is i + 1, from the top left corner to the bottom right; that takes
        // width plus height steps.
        for (int i = 0; i < n; ++i)
            line(n, i, {i + 1, 0}, {0, i + 1});
        break;
    }
    case VemtuGDIShape::gtRightDiagonal: {
        const int n = qMax(cw + ch, 1);
        // Each line runs down to the right at 45 degrees. The colours go from the bottom left
        // corner to the top right; early lines start left of the element and the clip cuts them.
        for (int i = 0; i < n; ++i)
            line(n, i, {i - ch, 0}, {i, ch});
        break;
    }
    case VemtuGDIShape::gdEllipse: {
        if (cw < 1 || ch < 1)
            break;
        // n is the radius that reaches the corners of a square on the longer side: 65 by 65 gives
        // a = 32 and n = 45.
        const long a = std::lrint(qMax(cw, ch) / 2.0);
        const int n = int(std::lrint(std::sqrt(2.0 * a * a)));
        canvas.Brush().SetStyle(bsSolid);
        // From the largest circle to the smallest, since each one is filled and would hide those
        // inside it. The start colour ends up in the centre.
        for (int k = n - 1; k >= 0; --k) {
            const TColor color = stepColor(startColor_, endColor_, n, k);
            canvas.Pen().SetColor(color);
            canvas.Brush().SetColor(color);
            canvas.Ellipse(cw / 2 - k, ch / 2 - k, cw / 2 + k, ch / 2 + k);
        }
        break;
    }
    }
    canvas.Pen().Assign(savedPen);
    canvas.Brush().Assign(savedBrush);
}

void TVemtuShape::PaintCaption(TCanvas& canvas) const {
    canvas.Brush().SetStyle(bsClear);
    // The font must be set before the text is measured. A caption wider than the element gets a
    // negative x and sticks out equally on both sides.
    canvas.Font().Assign(*Font());
    const QSize extent = canvas.TextExtent(Caption());
    canvas.TextOut((Width() - extent.width()) / 2, (Height() - extent.height()) / 2, Caption());
}

namespace {

// The constant exists for its initializer, which registers the class during static initialization;
// the same holds for kind below.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuShape>({.paint = {}, .bind = {}});

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuShape>({
    .hintKey = "InsVemtuShape",
    .hintText = "插入特殊形状",
});

} // namespace
