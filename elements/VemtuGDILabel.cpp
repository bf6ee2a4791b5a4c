/*
 * Draws a caption with a plain shadow, an extruded depth or an outline, turned, mirrored and
 * filled with a colour, picture or gradient. EffectBox measures the unturned text with its effect,
 * TurnedBox the upright rectangle that holds it once turned, and Size uses that to fit the element
 * to the text or to work out the factors that stretch the text to the element. DrawTo runs Size
 * first and then DrawEffect, which reads those factors. Setters whose value enters the measuring
 * go through StoreLayout or call Size; the rest only need a redraw.
 */
#include "elements/VemtuGDILabel.h"

#include "elements/ElementDrawing.h"
#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

using namespace Gdiplus;
using namespace VemtuGDILabel;

namespace {

// One list serves both BrushType and ShadowBrushType, so a change here alters both properties.
const QStringList brushTypeNames = {"SolidBrush", "TextureBrush", "GradientBrush"};

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// One byte of the colour; shift 0 is red, 8 green and 16 blue, as gradualColor hands them to
// QColor.
int channel(TColor color, int shift) {
    return int((color >> shift) & 0xFF);
}

// The colour between the shadow (at the far end, n = depth) and the font (at n = 0).
QColor gradualColor(TColor shadow, TColor font, int depth, int n) {
    // Depth must not be 0 because it divides; DrawExtrusion returns before that. A negative depth
    // comes with a negative n, so the signs cancel. With shadow 128, font 0, depth 5 and n = 2 a
    // channel is 128 + round(3 * -128 / 5) = 128 - 77 = 51.
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const int s = channel(shadow, 8 * i);
        rgb[i] = s + roundEven(double(depth - n) * (channel(font, 8 * i) - s) / depth);
    }
    return QColor(qBound(0, rgb[0], 255), qBound(0, rgb[1], 255), qBound(0, rgb[2], 255));
}

} // namespace

TVemtuGDILabel::TVemtuGDILabel(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), brushPic_(std::make_unique<TJPEGImage>()) {
    // The property table offers BrushPic without a setter, so a picture changed in place is
    // noticed only through this callback. It holds a bare pointer to the label, so the picture
    // must not outlive it.
    brushPic_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 100, 100);
}

TVemtuGDILabel::~TVemtuGDILabel() = default;

const PropertyTable& TVemtuGDILabel::Properties() const {
    using C = TVemtuGDILabel;
    // Built on the first call and shared by all labels; it extends the table of the base class.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .integer("Angle", &C::Angle, &C::SetAngle, 0)
            .integer("Transparence", &C::Transparence, &C::SetTransparence, 0)
            .enumeration("TextRender", &C::TextRender, &C::SetTextRender, textRenderingHintNames(),
                         TextRenderingHintAntiAlias)
            .enumeration("ShadowType", &C::ShadowType, &C::SetShadowType,
                         {"None", "Simple", "Shadow3D", "GradualShadow3D", "OutLine"})
            .color("ShadowColor", &C::ShadowColor, &C::SetShadowColor, 0x808080)
            .integer("ShadowXDepth", &C::ShadowXDepth, &C::SetShadowXDepth, 5)
            .integer("ShadowYDepth", &C::ShadowYDepth, &C::SetShadowYDepth, 5)
            .enumeration("BrushType", &C::BrushType, &C::SetBrushType, brushTypeNames)
            .object("BrushPic", &C::BrushPic)
            .integer("BrushGradientAngle", &C::BrushGradientAngle, &C::SetBrushGradientAngle)
            .color("BrushBeginColor", &C::BrushBeginColor, &C::SetBrushBeginColor)
            .color("BrushEndColor", &C::BrushEndColor, &C::SetBrushEndColor)
            .enumeration("ShadowBrushType", &C::ShadowBrushType, &C::SetShadowBrushType, brushTypeNames)
            .color("OutLineColor", &C::OutLineColor, &C::SetOutLineColor, Colors::clWhite)
            .integer("OutLineWidth", &C::OutLineWidth, &C::SetOutLineWidth, 3)
            .boolean("OutLineIsGlow", &C::OutLineIsGlow, &C::SetOutLineIsGlow)
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .boolean("Auto_Size", &C::Auto_Size, &C::SetAuto_Size, true)
            .add(platformProperties({"Caption", "Font", "Anchors", "DragCursor", "DragKind", "DragMode",
                                     "Constraints", "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuGDILabel::SetAngle(int value) {
    StoreLayout(angle_, value);
}

void TVemtuGDILabel::SetTransparence(int value) {
    // The limits keep the alpha that TextFill derives from this value within 0 to 255.
    transparence_ = qBound(0, value, 100);
    Invalidate();
}

void TVemtuGDILabel::SetTextRender(TextRenderingHint value) {
    Store(textRender_, value);
}

void TVemtuGDILabel::SetShadowType(TShadowType value) {
    StoreLayout(shadowType_, value);
}

void TVemtuGDILabel::SetShadowColor(TColor value) {
    Store(shadowColor_, value);
}

void TVemtuGDILabel::SetShadowXDepth(int value) {
    StoreLayout(shadowXDepth_, value);
}

void TVemtuGDILabel::SetShadowYDepth(int value) {
    StoreLayout(shadowYDepth_, value);
}

void TVemtuGDILabel::SetBrushType(TBrushType value) {
    Store(brushType_, value);
}

void TVemtuGDILabel::SetBrushGradientAngle(int value) {
    Store(brushGradientAngle_, value);
}

void TVemtuGDILabel::SetBrushBeginColor(TColor value) {
    if (brushBeginColor_ == value)
        return;
    brushBeginColor_ = value;
    // The colour is stored in any case, but shows only in a gradient, so other brushes need no
    // redraw.
    if (brushType_ == GradientBrush)
        Invalidate();
}

void TVemtuGDILabel::SetBrushEndColor(TColor value) {
    if (brushEndColor_ == value)
        return;
    brushEndColor_ = value;
    if (brushType_ == GradientBrush)
        Invalidate();
}

void TVemtuGDILabel::SetShadowBrushType(TBrushType value) {
    Store(shadowBrushType_, value);
}

void TVemtuGDILabel::SetOutLineColor(TColor value) {
    Store(outLineColor_, value);
}

void TVemtuGDILabel::SetOutLineWidth(int value) {
    if (outLineWidth_ == value)
        return;
    outLineWidth_ = value;
    // The width counts in EffectBox only in outline mode; there the box must be measured again as
    // well as redrawn.
    if (shadowType_ == OutLine) {
        Invalidate();
        Size();
    }
}

void TVemtuGDILabel::SetOutLineIsGlow(bool value) {
    Store(outLineIsGlow_, value);
}

void TVemtuGDILabel::SetMirrorType(TMirrorType value) {
    Store(mirrorType_, value);
}

void TVemtuGDILabel::SetAuto_Size(bool value) {
    StoreLayout(autoSize_, value);
}

// ---------------------------------------------------------------- sizing

QSize TVemtuGDILabel::EffectBox() {
    // Measures on the element's own canvas even when DrawTo paints on another one, so the layout
    // stays the same and only the page scale differs.
    TCanvas& canvas = Canvas();
    const QString text = Caption();
    // The extra letter leaves slack in the width. Drawing starts at the left edge of the box, so
    // the slack falls to the right of the text.
    int w = canvas.TextWidth(text + "a");
    int h = canvas.TextHeight(text);
    switch (shadowType_) {
    case Simple:
    case Shadow3D:
    case GradualShadow3D:
        // Depths may be negative, but the room they take is their absolute value.
        w += std::abs(shadowXDepth_);
        h += std::abs(shadowYDepth_);
        break;
    case OutLine:
        w += std::abs(outLineWidth_);
        h += std::abs(outLineWidth_);
        break;
    case None:
        break;
    }
    return QSize(w, h);
}

// Turns the four corners of the effect box about its top left corner and takes the extent they
// span. Only the size is returned, so the sense of the turn doesn't matter. A box of 100 by 20 at
// 90 degrees has the corners (0, 0), (0, -100), (20, -100) and (20, 0), which gives 20 by 100.
QSize TVemtuGDILabel::TurnedBox() {
    const QSize box = EffectBox();
    if (angle_ == 0)
        return box;
    const double a = qDegreesToRadians(double(angle_));
    const double w = box.width(), h = box.height(), c = std::cos(a), s = std::sin(a);
    const QPolygon corners({QPoint(0, 0), QPoint(roundEven(w * c), roundEven(-w * s)),
                            QPoint(roundEven(w * c + h * s), roundEven(h * c - w * s)),
                            QPoint(roundEven(h * s), roundEven(h * c))});
    const QRect bounds = corners.boundingRect();
    return QSize(bounds.width() - 1, bounds.height() - 1); // a QRect of points spans one more than max - min
}

void TVemtuGDILabel::SetBounds(int left, int top, int width, int height) {
    // With automatic sizing a caller can only move the label: the width and height passed in are
    // replaced by the measured ones. An empty caption has nothing to measure, so the given size
    // stands.
    if (autoSize_ && !Caption().isEmpty()) {
        const QSize box = TurnedBox();
        width = box.width();
        height = box.height();
    }
    TGraphicControl::SetBounds(left, top, width, height);
}

void TVemtuGDILabel::FontChanged() {
    TGraphicControl::FontChanged();
    // The measured box depends on the font, so the fit or the stretch must be worked out anew.
    Size();
}

void TVemtuGDILabel::TextChanged() {
    TGraphicControl::TextChanged();
    Size();
}

// Brings the element and the text into line: automatic sizing changes the element, otherwise the
// stretch factors change. An empty caption leaves both as they were.
void TVemtuGDILabel::Size() {
    if (Caption().isEmpty())
        return;
    // Clears factors left from a time without automatic sizing, which would otherwise distort the
    // fitted text.
    hStretch_ = 1;
    vStretch_ = 1;
    if (autoSize_) {
        // The current width and height are only placeholders here; SetBounds replaces them with
        // the measured box.
        SetBounds(Left(), Top(), Width(), Height());
        return;
    }
    // An element 200 wide around a box 100 wide gets the factor 2. A side of 0 keeps the factor 1
    // rather than dividing by zero.
    const QSize box = TurnedBox();
    if (box.width() > 0)
        hStretch_ = float(Width()) / float(box.width());
    if (box.height() > 0)
        vStretch_ = float(Height()) / float(box.height());
}

// ---------------------------------------------------------------- drawing

void TVemtuGDILabel::Paint() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

void TVemtuGDILabel::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    // SetBounds does not update the stretch factors itself, so they are refreshed here before each
    // drawing.
    Size();
    try {
        DrawEffect(canvas, x, y, scale);
    } catch (...) {
        // A picture or drawing failure leaves the element undrawn.
    }
}

// The brush for the face of the text, in coordinates whose origin is the centre of the box, as
// DrawEffect sets them up. Null means a picture brush without a picture; the callers then skip the
// face but still draw the shadow or outline.
std::unique_ptr<Brush> TVemtuGDILabel::TextFill(const QSizeF& box) const {
    switch (brushType_) {
    // Both open namespaces have a SolidBrush and a TextureBrush, so these names must be qualified.
    case VemtuGDILabel::TextureBrush: {
        const QImage picture = brushPic_->image();
        if (picture.isNull())
            return nullptr;
        return std::make_unique<Gdiplus::TextureBrush>(picture);
    }
    case GradientBrush:
        return std::make_unique<LinearGradientBrush>(
            RectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()),
            ColorFrom(brushBeginColor_), ColorFrom(brushEndColor_), REAL(brushGradientAngle_));
    case VemtuGDILabel::SolidBrush:
        break;
    }
    // Transparence acts only on the solid brush: 0 gives alpha 255, 100 gives 0, and 30 gives
    // 178.5, rounded to the even 178.
    const int alpha = roundEven((25500.0 - transparence_ * 255.0) / 100.0);
    return std::make_unique<Gdiplus::SolidBrush>(ColorFrom(Font()->Color(), alpha));
}

void TVemtuGDILabel::DrawEffect(TCanvas& canvas, float x, float y, float scale) {
    const QString text = Caption();
    if (text.isEmpty())
        return;
    // The unturned box is right here, since the graphics object does the turning.
    const QSizeF box = EffectBox();
    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    // Each call is applied to the text before the ones above it: the text is mirrored, stretched
    // along its own axes, turned, and then moved to the centre of the element. Changing the order
    // would stretch the turned text askew or swing it around the wrong point.
    graphics.TranslateTransform(x + float(Width()) / 2, y + float(Height()) / 2);
    graphics.RotateTransform(float(angle_));
    graphics.ScaleTransform(hStretch_, vStretch_);
    ElementDrawing::Mirror(graphics, mirrorType_);

    const std::unique_ptr<Brush> fill = TextFill(box);
    // The outline works on a path instead of DrawString, so it leaves before the text rendering
    // hint is set.
    if (shadowType_ == OutLine) {
        DrawOutline(graphics, fill.get(), box);
        return;
    }
    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    graphics.SetTextRenderingHint(textRender_);
    // The box includes the depth of the shadow, so text and shadow are centred together, not the
    // text alone.
    const PointF origin(-box.width() / 2, -box.height() / 2);
    if (shadowType_ == Simple)
        graphics.DrawString(text, font, origin + PointF(shadowXDepth_, shadowYDepth_), StringFormat(),
                            Gdiplus::SolidBrush(ColorFrom(shadowColor_)));
    else if (shadowType_ == Shadow3D || shadowType_ == GradualShadow3D)
        DrawExtrusion(graphics, font, box, shadowType_ == GradualShadow3D);
    // The face comes last so that it lies over the shadow.
    if (fill)
        graphics.DrawString(text, font, origin, StringFormat(), *fill);
}

// Copies of the caption from the depth back to the text; a negative depth extrudes the other way.
void TVemtuGDILabel::DrawExtrusion(Graphics& graphics, const Gdiplus::Font& font, const QSizeF& box,
                                   bool gradual) const {
    // Steps along x one pixel at a time, with y following in proportion; without an x depth it
    // steps along y.
    const bool byX = shadowXDepth_ != 0;
    const int depth = byX ? shadowXDepth_ : shadowYDepth_;
    if (depth == 0)
        return;
    const int direction = depth > 0 ? 1 : -1;
    const Gdiplus::SolidBrush solid(ColorFrom(shadowColor_));
    // Runs from the far end to 0 inclusive, so nearer copies cover farther ones. Multiplying by
    // the direction lets one test serve both signs: depth -3 visits -3, -2, -1 and 0.
    for (int n = depth; n * direction >= 0; n -= direction) {
        const double dx = byX ? n : 0;
        // With depths 5 and 3, n = 4 gives 2.4, so y moves by 2.
        const double dy = byX ? roundEven(double(n) * shadowYDepth_ / shadowXDepth_) : n;
        const PointF at(dx - box.width() / 2, dy - box.height() / 2);
        if (gradual)
            graphics.DrawString(Caption(), font, at, StringFormat(),
                                Gdiplus::SolidBrush(gradualColor(shadowColor_, Font()->Color(), depth, n)));
        else
            graphics.DrawString(Caption(), font, at, StringFormat(), solid);
    }
}

void TVemtuGDILabel::DrawOutline(Graphics& graphics, const Brush* fill, const QSizeF& box) const {
    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    GraphicsPath path;
    path.AddString(Caption(), FontFamily(Font()->Name()), font.style(), font.emSize(),
                   RectF(-box.width() / 2, -box.height() / 2, 0, 0), StringFormat());
    // The letters are drawn as shapes here, so their edges are smoothed by this mode and not by
    // the TextRender setting.
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    if (outLineIsGlow_) {
        // Lays ever wider, slightly fainter strokes over each other. Width 3 gives strokes of 1, 2
        // and 3 with alpha 100, 98 and 96; they overlap most near the letter edge, so the glow
        // fades outwards.
        for (int i = 0; i < outLineWidth_; ++i) {
            Gdiplus::Pen pen(ColorFrom(outLineColor_, (100 - 2 * i) & 0xFF), REAL(i + 1));
            pen.SetLineJoin(LineJoinRound);
            graphics.DrawPath(pen, path);
        }
    } else {
        Gdiplus::Pen pen(ColorFrom(outLineColor_), REAL(outLineWidth_));
        // Round joins keep sharp letter corners from growing long spikes.
        pen.SetLineJoin(LineJoinRound);
        graphics.DrawPath(pen, path);
    }
    // A stroke is centred on the letter edge, so filling afterwards covers its inner half; an
    // opaque face leaves about 1.5 of a width of 3 showing.
    if (fill)
        graphics.FillPath(*fill, path);
}

namespace {

// Printed at the device's resolution; the caption takes the bound value.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuGDILabel>(
    {.paint = ElementPrinting::DrawToHook<TVemtuGDILabel>(), .bind = ElementPrinting::BindCaption});

void drawPaletteIcon(QPainter& p) {
    // The grey letter goes first, so the red one covers it and it shows as a shadow.
    IconDrawing::letter(p, "A", QRectF(1.5, 1.5, 14, 14), QColor(150, 150, 150));
    IconDrawing::letter(p, "A", QRectF(0, 0, 14, 14), IconDrawing::red);
}

void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    // The cast is unchecked, so this function may be registered only for TVemtuGDILabel.
    auto& label = static_cast<TVemtuGDILabel&>(element);
    label.Font()->SetName(n.fontName);
    label.Font()->SetSize(13);
    label.SetShadowType(VemtuGDILabel::None);
    label.SetCaption(n.text);
    label.SetAuto_Size(true);
    // A full turn looks upright, but as it is not 0 TurnedBox still goes through the corners; the
    // size comes out the same.
    label.SetAngle(360);
    // With automatic sizing on, 50 by 20 lasts only if the inserted text is empty.
    label.SetBounds(n.at.x(), n.at.y(), 50, 20);
    label.Invalidate();
}

void givePaletteLook(TGraphicControl& element, const QString& fontName) {
    auto& label = static_cast<TVemtuGDILabel&>(element);
    label.Font()->SetName(fontName);
    label.SetShadowType(VemtuGDILabel::None);
    label.SetAuto_Size(true);
    label.Font()->SetSize(13);
    label.SetAngle(0);
    // The caption is left alone here; if there is one, its measured size replaces 113 by 113.
    label.SetBounds(label.Left(), label.Top(), 113, 113);
}

// The variable exists only so that its initialiser performs the registration; its value is not
// read.
[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuGDILabel>({
    .namePrefix = "x3DLabel",
    .palettePosition = 5,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsGDILabel",
    .hintText = "插入立体文字",
    .hintWindowText = "插入阴影/立体文字",
    .freeLayoutCopies = true,
    .freeLayoutRow =
        TFreeLayoutRow{.kindKey = "Word3D", .kindText = "立体文字", .showsText = true, .typed = true},
    .takesFont = true,
    .insertion = {.command = "MInsert3DWord", .setUp = setUpInserted, .paletteLook = givePaletteLook},
});

} // namespace
