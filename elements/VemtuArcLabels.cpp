/*
 * Draws a caption one character at a time around a circle or along an arc, with optional rings
 * inside and outside the circle. CharacterCourse turns the settings and element size into a
 * Course: a centre, an anchor point, a first rotation and a step. DrawTo moves the drawing origin
 * to that centre and draws each character at the same anchor, rotating by the step in between.
 * Without a course nothing is drawn, rings included. Paint calls DrawTo at scale 1, and the
 * registrations at the end connect the class to printing and the element palette.
 */
#include "elements/VemtuArcLabels.h"

#include "elements/ElementDrawing.h"
#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using namespace VemtuArcLabels;

namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
// 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// Spread of len characters over a span: the first at its start, the last at its end.
float stepOver(double span, qsizetype len) {
    // A single character has no gap to divide by and stays at the start. Five characters over 180
    // degrees are 45 apart.
    return len < 2 ? 0.0f : float(span / double(len - 1));
}

// The smallest k >= 0 with k >= sqrt(a(k)^2 + b^2), where a(k) = a0 + slope * k; none
// when the condition is never met.
std::optional<int> smallestRadius(double a0, double slope, double b) {
    // Solved for k: (1 - slope^2) k^2 - 2 a0 slope k - a0^2 - b^2 >= 0 holds from some k on
    // only when the linear term grows (slope = -1 and a0 > 0, or slope = 1 and a0 < 0).
    if (slope * a0 >= 0)
        return std::nullopt;
    // With slopes of 1 or -1 the squares of k cancel, so the search ends at a finite k. For a0 =
    // 60, slope = -1 and b = -50 the condition is 120k >= 6100, which gives 51.
    for (int k = 0;; ++k) {
        const double a = a0 + slope * k;
        if (k >= std::sqrt(a * a + b * b))
            return k;
    }
}

} // namespace

TVemtuArcLabels::TVemtuArcLabels(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), outCyclePen_(std::make_unique<TPen>()),
      inCyclePen_(std::make_unique<TPen>()) {
    // The pens are handed out as objects and can be edited without a setter of this class, so
    // their own change events must report to StyleChanged.
    outCyclePen_->OnChange = [this] { StyleChanged(); };
    inCyclePen_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 88, 88);
}

TVemtuArcLabels::~TVemtuArcLabels() = default;

const PropertyTable& TVemtuArcLabels::Properties() const {
    using C = TVemtuArcLabels;
    // Built on the first call and shared by all instances, so it may hold member pointers but
    // nothing that belongs to one element.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .boolean("DisplayOutCycle", &C::DisplayOutCycle, &C::SetDisplayOutCycle)
            .boolean("DisplayInCycle", &C::DisplayInCycle, &C::SetDisplayInCycle)
            .integer("OutSpace", &C::OutSpace, &C::SetOutSpace)
            .integer("InSpace", &C::InSpace, &C::SetInSpace)
            .object("OutCyclePen", &C::OutCyclePen)
            .object("InCyclePen", &C::InCyclePen)
            .enumeration("ArcType", &C::ArcType, &C::SetArcType,
                         {"acCycle", "acCycleConverse", "acArc", "acArcConverse"})
            .add(platformProperties({"Font", "Caption"}))
            .integer("StartAngle", &C::StartAngle, &C::SetStartAngle)
            .enumeration("BalanceType", &C::BalanceType, &C::SetBalanceType, {"btHor", "btVert"})
            .boolean("ReverseWord", &C::ReverseWord, &C::SetReverseWord)
            .enumeration("TextRender", &C::TextRender, &C::SetTextRender, textRenderingHintNames(),
                         TextRenderingHintAntiAlias)
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .integer("Angle", &C::Angle, &C::SetAngle, 0)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuArcLabels::SetDisplayOutCycle(bool value) {
    Store(displayOutCycle_, value);
}

void TVemtuArcLabels::SetDisplayInCycle(bool value) {
    Store(displayInCycle_, value);
}

void TVemtuArcLabels::SetOutSpace(int value) {
    Store(outSpace_, value);
}

void TVemtuArcLabels::SetInSpace(int value) {
    Store(inSpace_, value);
}

void TVemtuArcLabels::SetArcType(TArcType value) {
    Store(arcType_, value);
}

void TVemtuArcLabels::SetStartAngle(int value) {
    Store(startAngle_, value);
}

void TVemtuArcLabels::SetBalanceType(TBalanceType value) {
    Store(balanceType_, value);
}

void TVemtuArcLabels::SetReverseWord(bool value) {
    Store(reverseWord_, value);
}

void TVemtuArcLabels::SetTextRender(TextRenderingHint value) {
    Store(textRender_, value);
}

void TVemtuArcLabels::SetMirrorType(TMirrorType value) {
    Store(mirrorType_, value);
}

void TVemtuArcLabels::SetAngle(int value) {
    Store(angle_, value);
}

// ---------------------------------------------------------------- layout

int TVemtuArcLabels::Span(int s, TBalanceType balance) {
    // Degrees covered clockwise from start angle s, which counts counter-clockwise from the
    // right-hand side. btHor ends at the mirror image across the vertical axis: s = 150 gives 120,
    // ending at 30. Otherwise the mirror is the horizontal axis: s = 120 gives 240, ending at
    // -120. Results stay within 0 to 360.
    const bool hor = balance == btHor;
    if (s >= 0 && s <= 90)
        return hor ? 2 * s + 180 : 2 * s;
    if (s >= 91 && s <= 180)
        return hor ? 2 * s - 180 : 2 * s;
    if (s >= 181 && s <= 270)
        return hor ? 2 * s - 180 : 2 * s - 360;
    if (s >= 271 && s <= 360)
        return hor ? 2 * s - 540 : 2 * s - 360;
    // An angle outside 0 to 360 has no span; the clockwise step then becomes 0 and the converse
    // one covers a full turn.
    return 0;
}

QString TVemtuArcLabels::DrawnText() const {
    QString text = Caption();
    // Blanks and control characters at both ends go.
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    text = text.mid(first, last - first);
    // Reversed after trimming, one UTF-16 unit at a time.
    if (reverseWord_)
        std::reverse(text.begin(), text.end());
    return text;
}

int TVemtuArcLabels::TextHeight() {
    return Canvas().TextHeight(Caption());
}

QRect TVemtuArcLabels::OuterSquare() const {
    const int cx = Width() / 2, cy = Height() / 2, m = std::min(cx, cy);
    // Corners are inclusive points: 88 x 88 gives (0,0) to (88,88), for which QRect::width() would
    // say 89. DrawRings therefore subtracts the edges itself.
    return QRect(QPoint(cx - m, cy - m), QPoint(cx + m, cy + m));
}

QRect TVemtuArcLabels::InnerSquare() {
    // Distance from the outer square to the inner ring. With pen width 1, text height 12 and
    // spaces of 2 and 3 it is 18, so an 88-pixel element has its inner square from 18 to 70.
    const int d = displayOutCycle_ ? outCyclePen_->Width() + TextHeight() + outSpace_ + inSpace_
                                   : TextHeight() + inSpace_;
    const QRect outer = OuterSquare();
    return QRect(QPoint(outer.left() + d, outer.top() + d), QPoint(outer.right() - d, outer.bottom() - d));
}

std::optional<TVemtuArcLabels::Course> TVemtuArcLabels::CharacterCourse() {
    switch (arcType_) {
    case acCycle:
        return CircleCourse(false);
    case acCycleConverse:
        return CircleCourse(true);
    case acArc:
        return ArcCourse(false);
    case acArcConverse:
        return ArcCourse(true);
    }
    return std::nullopt;
}

// Clockwise around the top with the tops outward, or counter-clockwise along the bottom
// with the tops towards the centre; a caption of blanks still shows the clockwise rings.
std::optional<TVemtuArcLabels::Course> TVemtuArcLabels::CircleCourse(bool converse) {
    const QString text = DrawnText();
    // The clockwise case tests the untrimmed caption, so blanks still give a course with no
    // characters to draw, and the rings appear.
    if (converse ? text.isEmpty() : Caption().isEmpty())
        return std::nullopt;
    const int m = std::min(Width() / 2, Height() / 2);
    // Radius to the middle of the characters, which are centred on the anchor. For 88 pixels,
    // outer space 2, text height 12 and pen width 1 it is 44 - 2 - 6 - 1 = 35.
    float r = float(m - outSpace_) - float(TextHeight()) / 2;
    if (displayOutCycle_)
        r -= float(outCyclePen_->Width());
    const int span = Span(startAngle_, balanceType_);
    Course course;
    if (converse) {
        // The anchor is at the bottom, and turning it by 630 - s puts the first character at angle
        // s, just as 450 - s does for a top anchor. The negative step then covers the rest of the
        // circle, 360 - span, counter-clockwise.
        course.firstRotation = float(630 - startAngle_);
        course.step = -stepOver(360 - span, text.size());
        course.anchor = QPointF(0, r);
    } else {
        course.firstRotation = float(450 - startAngle_);
        course.step = stepOver(span, text.size());
        course.anchor = QPointF(0, -r);
    }
    return course;
}

// An arch across the element (characters inside a circle touching the top edge), or a
// hanging arc (characters outside a circle whose lowest point is near the middle).
std::optional<TVemtuArcLabels::Course> TVemtuArcLabels::ArcCourse(bool converse) {
    const int th = TextHeight();
    const int w = Width(), h = Height(), cx = w / 2;
    // No height is left for the arc once the text line fills the element.
    if (th >= h)
        return std::nullopt;
    Course course;
    course.topAligned = true;
    int s = 0;
    if (!converse) {
        const int aw = Canvas().TextWidth("a");
        const int d = std::min(h - th, cx);
        // The circle touches the top edge and must reach a point one "a" width from the left edge
        // at depth d. For 120 x 80 with text height 20 and "a" 10 wide, d is 60 and the radius 51.
        const std::optional<int> radius = smallestRadius(double(d), -1, double(aw - cx));
        // Equal values would make the divisor below zero.
        if (!radius || aw == cx)
            return std::nullopt;
        const int r = *radius;
        // Angle of that left point seen from the centre. In the same example atan(-9 / 50) rounds
        // to -10 degrees, so s is 190 and the span 200, slightly more than a half circle.
        s = 180 - roundEven(qRadiansToDegrees(std::atan(double(r - d) / double(cx - aw))));
        // Given relative to the element's middle, where DrawTo has its origin. The halves matter
        // for odd sizes, since cx is rounded down.
        course.centre = QPointF(cx - w / 2.0, r - h / 2.0);
        course.anchor = QPointF(0, 1 - r);
    } else {
        const int c0 = std::min(cx, h - th);
        // Here the circle's lowest point is at depth c0 and it must reach the point th right of
        // and th below the top left corner. For 120 x 80 with text height 20, c0 is 60, the radius
        // 40 and s 180.
        const std::optional<int> radius = smallestRadius(double(th - c0), 1, double(th - cx));
        if (!radius || th == cx)
            return std::nullopt;
        const int r = *radius;
        s = 180 - roundEven(qRadiansToDegrees(std::atan(double(c0 - r - th) / double(cx - th))));
        course.centre = QPointF(cx - w / 2.0, (c0 - r) - h / 2.0);
        // One pixel inside the circle's lowest point; the top-aligned characters extend outward
        // from there.
        course.anchor = QPointF(0, r - 1);
    }
    const QString text = DrawnText();
    if (text.isEmpty())
        return std::nullopt;
    // Arcs are balanced left to right whatever balanceType_ says, and s replaces startAngle_.
    const int span = Span(s, btHor);
    if (converse) {
        course.firstRotation = float(630 - s);
        course.step = -stepOver(360 - span, text.size());
    } else {
        course.firstRotation = float(450 - s);
        course.step = stepOver(span, text.size());
    }
    return course;
}

// ---------------------------------------------------------------- drawing

void TVemtuArcLabels::Paint() {
    if (Width() != 0 && Height() != 0)
        DrawTo(Canvas(), 0, 0, 1.0f);
}

void TVemtuArcLabels::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    const std::optional<Course> course = CharacterCourse();
    if (!course)
        return;
    const bool circle = arcType_ == acCycle || arcType_ == acCycleConverse;
    Graphics graphics(canvas);
    graphics.SetTextRenderingHint(textRender_);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    // Each later transform acts on coordinates before the earlier ones do, so the order counts:
    // characters are placed on the course first, then mirrored, then turned by the angle, and last
    // moved to the element's middle.
    graphics.TranslateTransform(x + float(Width()) / 2, y + float(Height()) / 2);
    // Only circles turn with the angle; arcs ignore it.
    if (circle)
        graphics.RotateTransform(float(angle_));
    ElementDrawing::Mirror(graphics, mirrorType_);

    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(course->topAligned ? StringAlignmentNear : StringAlignmentCenter);
    const Gdiplus::SolidBrush brush(ColorFrom(Font()->Color()));
    graphics.TranslateTransform(float(course->centre.x()), float(course->centre.y()));
    graphics.RotateTransform(course->firstRotation);
    for (QChar c : DrawnText()) {
        graphics.DrawString(QString(c), font, course->anchor, format, brush);
        // Rotations add up, so character i, counted from 0, stands at firstRotation + i * step.
        graphics.RotateTransform(course->step);
    }
    if (circle)
        DrawRings(graphics, x, y);
}

void TVemtuArcLabels::DrawRings(Graphics& graphics, float x, float y) {
    if (!displayOutCycle_ && !displayInCycle_)
        return;
    // Drops the rotation and mirroring left over from the characters, so the rings are placed by
    // the element's middle alone.
    graphics.ResetTransform();
    graphics.TranslateTransform(x + float(Width()) / 2, y + float(Height()) / 2);
    const QPointF centre(Width() / 2.0, Height() / 2.0);
    const auto ring = [&](const QRect& square, const TPen& pen) {
        const RectF rect(QPointF(square.left(), square.top()) - centre,
                         QSizeF(square.right() - square.left(), square.bottom() - square.top()));
        Gdiplus::Pen gdiPen(ColorFrom(pen.Color()), REAL(pen.Width()));
        // Inset keeps the whole line width within the square, which is why CircleCourse and
        // InnerSquare subtract the full pen width.
        gdiPen.SetAlignment(PenAlignmentInset);
        graphics.DrawEllipse(gdiPen, rect);
    };
    if (displayOutCycle_)
        ring(OuterSquare(), *outCyclePen_);
    if (displayInCycle_)
        ring(InnerSquare(), *inCyclePen_);
}

namespace {

// Printed at the device's resolution; the caption takes the bound value.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuArcLabels>(
    {.paint = ElementPrinting::DrawToHook<TVemtuArcLabels>(), .bind = ElementPrinting::BindCaption});

void drawPaletteIcon(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(IconDrawing::blue, 1.6));
    // Qt counts arc angles in sixteenths of a degree: this arch starts at 20 degrees and sweeps
    // 140.
    p.drawArc(QRectF(1.5, 3.5, 13, 13), 20 * 16, 140 * 16);
    IconDrawing::letter(p, "a", QRectF(4, 6, 8, 9), IconDrawing::ink);
}

void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    element.Font()->SetName(n.fontName);
    element.Font()->SetSize(9);
    element.SetCaption(n.text);
    element.SetBounds(n.at.x(), n.at.y(), 113, 113);
}

void givePaletteLook(TGraphicControl& element, const QString& fontName) {
    element.Font()->SetName(fontName);
    element.Font()->SetSize(9);
    // Keeps the element's position and changes only its size.
    element.SetBounds(element.Left(), element.Top(), 113, 105);
}

// The constant exists so that its initialiser runs the registration during static initialisation,
// with no explicit call.
[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuArcLabels>({
    .namePrefix = "ArcLabel",
    .palettePosition = 3,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsARCLABEL",
    .hintText = "插入弧形文字",
    .hintWindowText = "插入弧形/图章文字",
    .freeLayoutCopies = true,
    .freeLayoutRow =
        TFreeLayoutRow{.kindKey = "ArcImg", .kindText = "图章", .showsText = true, .typed = true},
    .takesFont = true,
    .insertion = {.command = "MInsertVemtuArcLabel", .setUp = setUpInserted, .paletteLook = givePaletteLook},
});

} // namespace
