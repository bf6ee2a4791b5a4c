/*
 * Draws several lines of text with optional background, frame, margins and mirroring, and sizes
 * the element to fit them. Paint and printing both go through DrawTo, which first calls
 * SizeToLines to measure the caption and set the bounds, then places the lines from those bounds.
 * Fit does the same measuring outside painting, but just while the element has no size yet.
 * SizeToLines and DrawTo must agree on how much room pen, margins and line spacing take, so a
 * change in one needs the matching change in the other.
 */
#include "elements/VemtuMutiLabel.h"

#include "elements/ElementDrawing.h"
#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"

#include <QPainter>
#include <cmath>

using namespace Gdiplus;
using namespace VemtuMutiLabel;

TVemtuMutiLabel::TVemtuMutiLabel(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), caption_(std::make_unique<TStrings>()) {
    // The default lines are set before the handler is attached, so Fit is called explicitly at the
    // end.
    caption_->SetLines({"VemtuMutiLabel1", "VemtuMutiLabel2"});
    caption_->OnChange = [this] {
        Fit();
        StyleChanged();
    };
    Fit();
}

TVemtuMutiLabel::~TVemtuMutiLabel() = default;

const PropertyTable& TVemtuMutiLabel::Properties() const {
    using C = TVemtuMutiLabel;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .integer("LineSpace", &C::LineSpace, &C::SetLineSpace, 0)
            .enumeration("WordAlign", &C::WordAlign, &C::SetWordAlign,
                         {"waLeft", "waCenter", "waRight", "waSameWidth"})
            .add(platformProperty("Font"))
            .object("Caption", &C::Caption)
            .integer("PenWidth", &C::PenWidth, &C::SetPenWidth, 0)
            .color("PenColor", &C::PenColor, &C::SetPenColor, Colors::clBlack)
            .enumeration("PenStyle", &C::PenStyle, &C::SetPenStyle, dashStyleNames(), DashStyleSolid)
            .boolean("IsBrush", &C::IsBrush, &C::SetIsBrush, false)
            .color("BrushColor", &C::BrushColor, &C::SetBrushColor, Colors::clWhite)
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .integer("MarginX", &C::MarginX, &C::SetMarginX, 0)
            .integer("MarginY", &C::MarginY, &C::SetMarginY, 0)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuMutiLabel::SetLineSpace(int value) {
    lineSpace_ = value;
    Invalidate();
}

void TVemtuMutiLabel::SetWordAlign(TWordAlign value) {
    wordAlign_ = value;
    Invalidate();
}

void TVemtuMutiLabel::SetCaption(const TStrings& value) {
    caption_->Assign(value);
    // An empty caption gets a line with one space, because Paint draws nothing when the text is
    // empty.
    if (value.Text().isEmpty())
        caption_->Add(" ");
    Invalidate();
}

void TVemtuMutiLabel::SetPenWidth(int value) {
    // Negative widths are ignored and leave the old value; 0 means no frame.
    if (value >= 0)
        Store(penWidth_, value);
}

void TVemtuMutiLabel::SetPenColor(TColor value) {
    Store(penColor_, value);
}

void TVemtuMutiLabel::SetPenStyle(DashStyle value) {
    Store(penStyle_, value);
}

void TVemtuMutiLabel::SetIsBrush(bool value) {
    Store(isBrush_, value);
}

void TVemtuMutiLabel::SetBrushColor(TColor value) {
    Store(brushColor_, value);
}

void TVemtuMutiLabel::SetMirrorType(TMirrorType value) {
    Store(mirrorType_, value);
}

void TVemtuMutiLabel::SetMarginX(int value) {
    Store(marginX_, value);
}

void TVemtuMutiLabel::SetMarginY(int value) {
    Store(marginY_, value);
}

void TVemtuMutiLabel::FontChanged() {
    TGraphicControl::FontChanged();
    Fit();
}

void TVemtuMutiLabel::Fit() {
    // An element that already has a size keeps it here, and DrawTo adjusts it at the next paint.
    if (caption_->Text().isEmpty() || (Width() > 0 && Height() > 0))
        return;
    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    // There is no canvas to draw on at this point, so the Graphics gets a null painter and serves
    // for measuring.
    SizeToLines(Graphics(static_cast<QPainter*>(nullptr)), font, font.GetHeight(caption_->Text()));
}

void TVemtuMutiLabel::Paint() {
    if (!caption_->Text().isEmpty())
        DrawTo(Canvas(), 0, 0, 1.0f);
}

// The widest line plus margins, the lines' heights with their spacing, and the frame.
void TVemtuMutiLabel::SizeToLines(const Graphics& graphics, const Gdiplus::Font& font, float lineHeight) {
    StringFormat format;
    format.SetLineAlignment(StringAlignmentCenter);
    double widest = 0, total = 2.0 * marginY_;
    for (const QString& line : caption_->lines()) {
        const RectF bounds = graphics.MeasureString(line, font, RectF(1, 1, 0, lineHeight), format);
        widest = std::max(widest, bounds.width() + 2.0 * marginX_);
        // An empty line measures nothing but still takes a line when drawn.
        total += (line.isEmpty() ? lineHeight : bounds.height()) + lineSpace_;
    }
    // A frame takes its pen width plus one pixel of clearance on both sides. The loop adds spacing
    // after the last line as well, so one LineSpace is taken off in either branch.
    if (penWidth_ >= 1) {
        widest += 2.0 * penWidth_ + 2;
        total += 2.0 * penWidth_ + 2 - lineSpace_;
    } else {
        total -= lineSpace_;
    }
    // Left and top stay fixed, so the element grows or shrinks at its right and bottom edges.
    SetBounds(Left(), Top(), int(std::nearbyint(widest)), int(std::nearbyint(total)));
}

void TVemtuMutiLabel::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    const float lineHeight = font.GetHeight(caption_->Text());
    // This may change the bounds, so it has to come before Width and Height are read.
    SizeToLines(graphics, font, lineHeight);
    const float w = float(Width()), h = float(Height()), p = float(penWidth_);
    // The origin moves to the centre of the element, so coordinates run from -w/2 to w/2 and
    // mirroring turns the text about the middle.
    graphics.TranslateTransform(x + w / 2, y + h / 2);
    const RectF box(-w / 2, -h / 2, w, h);
    if (isBrush_)
        graphics.FillRectangle(Gdiplus::SolidBrush(ColorFrom(brushColor_)), box);
    if (penWidth_ > 0) {
        Gdiplus::Pen pen(ColorFrom(penColor_), p);
        pen.SetDashStyle(penStyle_);
        pen.SetAlignment(PenAlignmentInset);
        // A one pixel outline would put its right and bottom edges just outside the box, so the
        // box is made one pixel smaller for it.
        graphics.DrawRectangle(pen, penWidth_ == 1 ? box.adjusted(0, 0, -1, -1) : box);
    }
    // Background and frame are already drawn, so mirroring applies to the text alone.
    ElementDrawing::Mirror(graphics, mirrorType_);
    const Gdiplus::SolidBrush brush(ColorFrom(Font()->Color()));

    float top = (penWidth_ < 1 ? -h / 2 : -h / 2 + p + 1) + float(marginY_) + lineHeight / 12;
    const float mx = float(marginX_);
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetLineAlignment(StringAlignmentCenter);
    for (const QString& line : caption_->lines()) {
        switch (wordAlign_) {
        case waLeft:
            // Near alignment uses the left edge of the rectangle; the double width leaves room for
            // a line that measures slightly wider than the element.
            format.SetAlignment(StringAlignmentNear);
            graphics.DrawString(line, font, RectF(-w / 2 + p + mx, top, 2 * w, lineHeight), format, brush);
            break;
        case waCenter:
            // The rectangle runs from -w to w, so its middle is the element's centre.
            format.SetAlignment(StringAlignmentCenter);
            graphics.DrawString(line, font, RectF(-w, top, 2 * w, lineHeight), format, brush);
            break;
        case waRight:
            // The rectangle starts far to the left but ends at the inner right edge: with w = 60,
            // p = 1 and mx = 3 it runs from -86 over 112 to 26, which is 30 - 1 - 3.
            format.SetAlignment(StringAlignmentFar);
            graphics.DrawString(line, font, RectF(-w / 2 + p + mx - w, top, 2 * (w - p - mx), lineHeight),
                                format, brush);
            break;
        case waSameWidth:
            DrawSpread(graphics, font, brush, line, top);
            break;
        }
        top += lineHeight + float(lineSpace_);
    }
}

// The characters of a line spread evenly over the inner width, never closer than natural.
void TVemtuMutiLabel::DrawSpread(Graphics& graphics, const Gdiplus::Font& font, const Brush& brush,
                                 const QString& line, float y) {
    TCanvas& measure = Canvas();
    const float w = float(Width());
    const float inset = penWidth_ < 1 ? float(marginX_) : float(marginX_ + penWidth_ + 1);
    const qsizetype len = line.size();
    // The spare width is shared among the gaps between characters. With w = 60, inset 5, a text 38
    // wide and 5 characters, the gap is (60 - 10 - 38) / 4 = 3. Fewer than two characters have no
    // gap, which also avoids dividing by zero.
    float extra = len < 2 ? 0 : (w - 2 * inset - float(measure.TextWidth(line))) / float(len - 1);
    if (extra < 0)
        extra = 0;
    // This shift moves the whole line slightly left of the inset without changing the gaps.
    float x = -w / 2 + inset - float(measure.TextWidth("a")) / 3;
    for (QChar c : line) {
        graphics.DrawString(QString(c), font, PointF(x, y), StringFormat(), brush);
        x += float(measure.TextWidth(QString(c))) + extra;
    }
}

namespace {

// Printed at the device's resolution as designed; it takes no record data.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuMutiLabel>(
    {.paint = ElementPrinting::DrawToHook<TVemtuMutiLabel>(), .bind = {}});

void drawPaletteIcon(QPainter& p) {
    IconDrawing::lines(p, 4, 3.5);
}

void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    auto& label = static_cast<TVemtuMutiLabel&>(element);
    label.Font()->SetName(n.fontName);
    label.Font()->SetSize(9);
    label.Caption()->Clear();
    label.Caption()->Add(n.text);
    label.Caption()->Add(n.text);
    // The bounds come last, so they replace any size that Fit gave the label when the caption
    // changed.
    label.SetBounds(n.at.x(), n.at.y(), 84, 24);
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuMutiLabel>({
    .namePrefix = "MutiLabel",
    .palettePosition = 4,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsMUTILABEL",
    .hintText = "插入多行文字",
    .freeLayoutCopies = true,
    .takesFont = true,
    .insertion = {.command = "MInsertVemtuMutiLabel", .setUp = setUpInserted},
});

} // namespace
