/*
 * Draws a caption in a box that can be filled, framed, turned and mirrored, as plain text or as an
 * amount written in capital numerals. Measure works out the box for the current ShowType: it
 * resizes the element to the text, spreads the characters over the element, or takes the element's
 * size as given. DrawTo measures, sets the origin to the element's centre, paints fill and frame,
 * and lets a CaptionLayout collect placed texts that are drawn in one call. Measure must run
 * before a CaptionLayout is made, because the layout copies the box size and word spacing.
 * Registrations at the end connect printing and the editor.
 */
#include "elements/VemtuGDILB.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"
#include "elements/MoneyText.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>

using namespace Gdiplus;

namespace {

using TWordLayout = TVemtuGDILB::TWordLayout;

// The value for the near, centre or far placement.
template <class T> T byLayout(TWordLayout layout, T nearValue, T centerValue, T farValue) {
    switch (layout) {
    case TVemtuGDILB::wlNear:
        return nearValue;
    case TVemtuGDILB::wlCenter:
        break;
    case TVemtuGDILB::wlFar:
        return farValue;
    }
    // The centre case leaves the switch to end here, so a value outside the enumeration is also
    // treated as centred.
    return centerValue;
}

StringAlignment alignmentOf(TWordLayout layout) {
    return byLayout(layout, StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar);
}

// (x, y) turned by the angle as the layout turns the text: (x cos a + y sin a, y cos a - x sin a).
QPointF turned(QPointF p, double degrees) {
    // With y pointing down, 90 degrees takes (10, 0) to (0, -10). The callers use the result for
    // sizes only, and the bounds of a rectangle are the same for either direction of turning.
    const double a = qDegreesToRadians(degrees);
    return QPointF(p.x() * std::cos(a) + p.y() * std::sin(a), p.y() * std::cos(a) - p.x() * std::sin(a));
}

// Lays the caption out in the box centred on the origin, in one of the layouts of the element,
// as the texts to draw. Texts are measured as they are laid out, one character at a time, so
// that the box the element measured holds them at every scale.
class CaptionLayout {
public:
    // The measures are copied once, so a layout is valid for one drawing: the element must be
    // measured beforehand and not change until the texts are collected. The font is held by
    // reference and must outlive the layout.
    CaptionLayout(const TVemtuGDILB& element, const Gdiplus::Font& font)
        : e_(element), font_(font), caption_(element.Caption()), n_(float(caption_.size())),
          bw_(element.BoxWidth()), bh_(element.BoxHeight()), p_(float(element.PenWidth())),
          c_(font.LineHeight(caption_)), a3_(tw(QStringLiteral("a")) / 3), ws_(element.WordSpace()),
          ls_(element.LineSpace()) {}

    void drawRow(bool spread);
    void drawLines(const QStringList& lines);
    void drawWrappedByGraphics();
    void drawBrokenRows();
    void drawColumn(bool spread);
    void drawBrokenColumns();
    const QList<PlacedString>& texts() const { return texts_; }

private:
    float tw(const QString& s) const { return font_.CharacterAdvances(s); }
    float widestCharacter() const;
    void draw(const QString& text, const RectF& layout, const StringFormat& format) {
        texts_.append({text, layout, format});
    }
    // The empty size means that the text has a starting point but no cell to wrap or align in.
    void drawAt(QChar c, float x, float y) { draw(c, RectF(PointF(x, y), QSizeF(0, 0)), StringFormat()); }
    StringFormat unwrappedFormat() const;

    // Members are initialised in this order, whatever the constructor lists: font_ and caption_
    // must stay ahead of n_, c_ and a3_, which are computed from them.
    const TVemtuGDILB& e_;
    const Gdiplus::Font& font_;
    const QString caption_;
    const float n_, bw_, bh_, p_, c_, a3_, ws_, ls_;
    QList<PlacedString> texts_;
};

// Gives the common column width of the broken columns, so that narrow characters do not make the
// columns uneven; an empty caption gives 0.
float CaptionLayout::widestCharacter() const {
    float widest = 0;
    for (QChar c : caption_)
        widest = qMax(widest, tw(c));
    return widest;
}

// No wrapping, no clipping, no trimming; aligned in its cell by the element's placement.
StringFormat CaptionLayout::unwrappedFormat() const {
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetTrimming(StringTrimmingNone);
    format.SetLineAlignment(alignmentOf(e_.VWordLayout()));
    format.SetAlignment(alignmentOf(e_.HWordLayout()));
    return format;
}

// One line, each character centred in a cell of its own width.
void CaptionLayout::drawRow(bool spread) {
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetTrimming(StringTrimmingNone);
    format.SetLineAlignment(StringAlignmentNear);
    format.SetAlignment(StringAlignmentCenter);
    // An automatically sized box is exactly as high as the line plus its frame, so centring is
    // enough. The spread box can be higher than the line, and there the vertical placement counts.
    const float y = spread ? byLayout(e_.VWordLayout(), -bh_ / 2 + p_, -c_ / 2, bh_ / 2 - c_ - p_) : -c_ / 2;
    // Three characters of width 10 with spacing 5 make a box of 40 without a frame: the cells
    // start at -20, -5 and 10, and the last one ends at 20, the right edge.
    float x = -bw_ / 2 + p_;
    for (QChar c : caption_) {
        const float w = tw(c);
        draw(c, RectF(x, y, w, c_), format);
        x += w + ws_;
    }
}

// The lines of the wrapping box; with line-wise alignment the lines are justified to the widest.
void CaptionLayout::drawLines(const QStringList& lines) {
    float widest = 0;
    qsizetype longest = 0;
    for (const QString& line : lines) {
        widest = qMax(widest, tw(line));
        longest = qMax(longest, line.size());
    }
    const float count = float(lines.size());
    // There is one gap fewer than there are lines: three lines of height 12 with spacing 2 give
    // 40, so a centred block starts at -20.
    const float block = count * c_ + (count - 1) * ls_;
    float y = byLayout(e_.VWordLayout(), -bh_ / 2 + p_ + 1, -block / 2, bh_ / 2 - block - p_ - 1);
    const StringFormat format = unwrappedFormat();
    const bool justify = e_.IsOKAlign() && lines.size() >= 2;
    for (const QString& line : lines) {
        const qsizetype len = line.size();
        const float lw = tw(line);
        // A line is stretched when it is at most two characters shorter than the longest, which
        // leaves a short last line at its natural width. With a longest line of 10 characters, 8
        // are stretched and 7 are not. The test for more than one character also keeps the
        // division below from dividing by zero.
        const bool stretch = e_.IsOKAlign() && len > 1 && longest - len < 3;
        const float extra = stretch ? (widest - lw) / float(len - 1) : 0;
        if (justify) {
            const float total = lw + float(len - 1) * extra;
            float x = byLayout(e_.HWordLayout(), -bw_ / 2, -total / 2, widest / 2 - total);
            for (QChar c : line) {
                // The extra width belongs to the cell, so the horizontal placement in the format
                // decides on which side of the character it appears.
                const float cell = tw(c) + extra;
                draw(c, RectF(x, y, cell, c_), format);
                x += cell;
            }
        } else {
            // The cell spans the whole box, and the format places the line within it.
            draw(line, RectF(-bw_ / 2, y, bw_, c_), format);
        }
        y += c_ + ls_;
    }
}

// The whole caption in the box, wrapped by the graphics.
void CaptionLayout::drawWrappedByGraphics() {
    // No flag forbids wrapping here, so lines break at the box width. The format carries no extra
    // spacing, which is why DrawTo comes here only when word and line spacing are both zero.
    StringFormat format;
    format.SetTrimming(StringTrimmingNone);
    format.SetLineAlignment(alignmentOf(e_.VWordLayout()));
    format.SetAlignment(alignmentOf(e_.HWordLayout()));
    draw(caption_, RectF(-bw_ / 2, -bh_ / 2, bw_, bh_), format);
}

// Rows broken by the element itself, with the extra character and line spacing.
void CaptionLayout::drawBrokenRows() {
    // The work takes two passes: the first counts the rows and finds the widest full row, which
    // fixes the vertical start and the indent, and the second places the characters.
    const float usable = bw_ - 2 * p_;
    float lineCount = 1, run = 0, widest = 0;
    for (QChar c : caption_) {
        const float w = tw(c);
        if (run + w > usable) {
            // The run ends with a spacing after its last character, which is not part of the row's
            // width. The row still open when the loop ends is not compared.
            widest = qMax(widest, run - ws_);
            ++lineCount;
            run = 0;
        }
        run += w + ws_;
    }
    // Centres the full rows as a block: a box of 50 without a frame and a widest row of 40 give
    // (50 - 40 - 2) / 2 = 4.
    const float indent = (bw_ - widest - 2 * p_ - 2) / 2;
    const float block = lineCount * c_ + (lineCount - 1) * ls_;
    float y = byLayout(e_.VWordLayout(), -bh_ / 2 + p_ + 1, -block / 2, bh_ / 2 - block - p_ - 1);
    // Holds the width of the characters still to be drawn, without a trailing spacing. If all of
    // them fit, there is a single row and the horizontal placement applies to it at once.
    float remaining = tw(caption_) + (n_ - 1) * ws_;
    float x = remaining <= usable
                  ? byLayout(e_.HWordLayout(), -bw_ / 2 + p_ + 1, -remaining / 2, bw_ / 2 - remaining)
                  : -bw_ / 2 + p_ + 1 + indent;
    x -= a3_;
    run = 0;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        const float w = tw(caption_[i]);
        drawAt(caption_[i], x, y);
        if (i == caption_.size() - 1)
            break;
        x += w + ws_;
        remaining -= w + ws_;
        run += w + ws_;
        if (run + w > usable) { // the next character is taken to be as wide as this one
            run = 0;
            // Once the rest fits, it forms the last row and is placed by itself. For the far
            // placement x stands one spacing past the row just finished, so going back by that
            // spacing and the rest makes both rows end at the same point.
            x = remaining < usable
                    ? byLayout(e_.HWordLayout(), -bw_ / 2 + p_, -remaining / 2, x - remaining - ws_)
                    : -bw_ / 2 + p_ + indent;
            y += c_ + ls_;
        }
    }
}

// One column, one character under the other.
void CaptionLayout::drawColumn(bool spread) {
    const float x = -bw_ / 2 + p_ - a3_;
    const float height = n_ * c_ + (n_ - 1) * ws_;
    // With two or more characters the spacing computed by Measure fills the box, and the three
    // placements coincide apart from rounding; they differ for a single character.
    float y = spread ? byLayout(e_.HWordLayout(), -bh_ / 2 + p_, -height / 2, bh_ / 2 - height - p_)
                     : -bh_ / 2 + p_;
    for (QChar c : caption_) {
        drawAt(c, x, y);
        y += c_ + ws_;
    }
}

// Columns broken by the element itself, running from left to right.
void CaptionLayout::drawBrokenColumns() {
    // Each character takes one line height, whatever its shape, so both passes break after the
    // same number of characters. With 50 usable, height 12 and spacing 2, a fourth character would
    // need 42 + 12 = 54, so a column holds three and seven characters make three columns.
    const float usable = bh_ - 2 * p_;
    const float columnWidth = widestCharacter();
    float columnCount = 1, run = 0, first = 0;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (run + c_ > usable) {
            // The first full column stands for the others, because they all hold the same number
            // of equally high cells. In the example above it is 42 - 2 = 40 high.
            if (first == 0)
                first = run - ws_;
            ++columnCount;
            run = 0;
        }
        run += c_ + ws_;
    }
    const float indent = (bh_ - first - 2 * p_ - 2) / 2;
    // The block is measured with equal columns, so this width and the step to the next column
    // below must change together.
    const float block = columnCount * columnWidth + (columnCount - 1) * ls_;
    float x = byLayout(e_.HWordLayout(), -bw_ / 2 + p_ + 1, -block / 2, bw_ / 2 - block - p_ - 1) - a3_;
    float remaining = n_ * c_ + (n_ - 1) * ws_;
    float y = remaining <= usable
                  ? byLayout(e_.VWordLayout(), -bh_ / 2 + p_ + 1, -remaining / 2, bh_ / 2 - remaining)
                  : -bh_ / 2 + p_ + 1 + indent;
    run = 0;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        drawAt(caption_[i], x, y);
        if (i == caption_.size() - 1)
            break;
        y += c_ + ws_;
        remaining -= c_ + ws_;
        run += c_ + ws_;
        if (run + c_ > usable) {
            run = 0;
            // The last column is placed by itself once the rest fits. For the far placement it
            // ends level with the column before: with height 12 and spacing 2, y is 42 below the
            // start of a three-character column, and a single remaining character goes to 42 - 12
            // - 2 = 28, the row of the third.
            y = remaining < usable
                    ? byLayout(e_.VWordLayout(), -bh_ / 2 + p_, -remaining / 2, y - remaining - ws_)
                    : -bh_ / 2 + p_ + indent;
            x += columnWidth + ls_;
        }
    }
}

} // namespace

TVemtuGDILB::TVemtuGDILB(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), traditional_(MoneyText::traditionalByDefault()) {
    SetBounds(0, 0, 121, 25);
}

const PropertyTable& TVemtuGDILB::Properties() const {
    using C = TVemtuGDILB;
    // Built at the first call and shared by all labels, so nothing in it may depend on a
    // particular one.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .boolean("IsMoneyLabel", &C::IsMoneyLabel, &C::SetIsMoneyLabel)
            .floating("MoneyNum", &C::MoneyNum, &C::SetMoneyNum)
            .enumeration("ShowType", &C::ShowType, &C::SetShowType,
                         {"stAutoSize", "stResetByWidth", "stNone"}, stAutoSize)
            .floating("LineSpace", &C::LineSpace, &C::SetLineSpace)
            .enumeration("VWordLayout", &C::VWordLayout, &C::SetVWordLayout, {"wlNear", "wlCenter", "wlFar"},
                         wlCenter)
            .enumeration("HWordLayout", &C::HWordLayout, &C::SetHWordLayout, {"wlNear", "wlCenter", "wlFar"},
                         wlCenter)
            .enumeration("WordDirection", &C::WordDirection, &C::SetWordDirection,
                         {"wdHorizontal", "wdVertical"})
            .floating("WordSpace", &C::WordSpace, &C::SetWordSpace)
            .integer("Angle", &C::Angle, &C::SetAngle, 0)
            .integer("PenWidth", &C::PenWidth, &C::SetPenWidth, 0)
            .color("PenColor", &C::PenColor, &C::SetPenColor, Colors::clBlack)
            .enumeration("PenStyle", &C::PenStyle, &C::SetPenStyle, dashStyleNames(), DashStyleSolid)
            .boolean("IsBrush", &C::IsBrush, &C::SetIsBrush, false)
            .color("BrushColor", &C::BrushColor, &C::SetBrushColor, Colors::clWhite)
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .boolean("IsOKAlign", &C::IsOKAlign, &C::SetIsOKAlign, false)
            .component("LinkRichEdit", &C::LinkRichEdit, &C::SetLinkRichEdit)
            .add(platformProperty("Font"))
            .ansiString("caption", &C::Caption, &C::SetCaption)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuGDILB::SetIsMoneyLabel(bool value) {
    if (isMoneyLabel_ == value)
        return;
    // Switching on replaces the caption by the numerals of the stored amount; switching off leaves
    // those numerals as ordinary text.
    isMoneyLabel_ = value;
    if (value)
        SetCaption(MoneyText::capitalNumerals(moneyNum_, traditional_));
    Invalidate();
}

void TVemtuGDILB::SetMoneyNum(double value) {
    // Setting the amount it already has does nothing, so the caption is not rewritten either.
    if (moneyNum_ == value)
        return;
    // The amount is kept for an ordinary label too, and appears when the label is later made a
    // money label.
    moneyNum_ = value;
    if (isMoneyLabel_)
        SetCaption(MoneyText::capitalNumerals(value, traditional_));
    Invalidate();
}

void TVemtuGDILB::SetShowType(TShowType value) {
    Store(showType_, value);
}

void TVemtuGDILB::SetLineSpace(float value) {
    if (lineSpace_ == value)
        return;
    lineSpace_ = value;
    // Line spacing is read by the fixed-box layouts alone, so the other show types need no redraw.
    if (showType_ == stNone)
        Invalidate();
}

void TVemtuGDILB::SetVWordLayout(TWordLayout value) {
    if (vWordLayout_ == value)
        return;
    vWordLayout_ = value;
    // An automatically sized box fits its text, which leaves no room for a placement to show.
    if (showType_ != stAutoSize)
        Invalidate();
}

void TVemtuGDILB::SetHWordLayout(TWordLayout value) {
    if (hWordLayout_ == value)
        return;
    hWordLayout_ = value;
    if (showType_ == stNone)
        Invalidate();
}

void TVemtuGDILB::SetWordDirection(TWordDirection value) {
    Store(wordDirection_, value);
}

// The spread layout computes the spacing itself.
void TVemtuGDILB::SetWordSpace(float value) {
    if (showType_ != stResetByWidth)
        Store(wordSpace_, value);
}

void TVemtuGDILB::SetAngle(int value) {
    Store(angle_, value);
}

void TVemtuGDILB::SetPenWidth(int value) {
    // Negative widths are ignored and the old width stays; zero means no frame.
    if (value >= 0)
        Store(penWidth_, value);
}

void TVemtuGDILB::SetPenColor(TColor value) {
    Store(penColor_, value);
}

void TVemtuGDILB::SetPenStyle(DashStyle value) {
    Store(penStyle_, value);
}

void TVemtuGDILB::SetIsBrush(bool value) {
    Store(isBrush_, value);
}

void TVemtuGDILB::SetBrushColor(TColor value) {
    Store(brushColor_, value);
}

void TVemtuGDILB::SetMirrorType(TMirrorType value) {
    Store(mirrorType_, value);
}

void TVemtuGDILB::SetIsOKAlign(bool value) {
    Store(isOKAlign_, value);
}

// While a card is read the element keeps its stored size: it is measured when it paints.
void TVemtuGDILB::FontChanged() {
    TGraphicControl::FontChanged();
    if (!IsLoading())
        Measure();
}

void TVemtuGDILB::TextChanged() {
    TGraphicControl::TextChanged();
    // Outside loading, an automatically sized label takes its new size as soon as the text
    // changes, without waiting for a drawing.
    if (!IsLoading())
        Measure();
}

// ---------------------------------------------------------------- measuring

void TVemtuGDILB::Measure() {
    // The show types differ in what they alter: stAutoSize can change the element's bounds,
    // stResetByWidth overwrites the word spacing, and stNone changes neither. The content size
    // excludes the frame in all three.
    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    QSizeF content;
    switch (showType_) {
    case stAutoSize:
        content = naturalTextSize(font);
        fitToText(content);
        break;
    case stResetByWidth:
        content = textArea();
        spreadOverTextArea(font, content);
        break;
    case stNone:
        content = textArea();
        break;
    }
    // The frame is added on both sides: content 100 wide with a pen of 3 gives a box of 106.
    boxWidth_ = float(content.width()) + 2.0f * float(penWidth_);
    boxHeight_ = float(content.height()) + 2.0f * float(penWidth_);
}

QSizeF TVemtuGDILB::naturalTextSize(const Gdiplus::Font& font) const {
    const QString caption = Caption();
    const double n = double(caption.size());
    // Characters have one gap fewer than their number: four of width 12 with spacing 3 take 48 + 9
    // = 57.
    const double spacing = (n - 1) * wordSpace_;
    if (wordDirection_ == wdHorizontal)
        return QSizeF(font.CharacterAdvances(caption) + spacing, font.LineHeight(caption));
    double widest = 0;
    for (QChar c : caption)
        widest = qMax(widest, double(font.CharacterAdvances(c)));
    return QSizeF(widest, n * font.LineHeight(caption) + spacing);
}

// Resizes the element to hold the text, turned, with its frame; Left and Top stay.
void TVemtuGDILB::fitToText(QSizeF text) {
    const double frame = 2.0 * penWidth_;
    double width = text.width() + frame;
    double height = text.height() + frame;
    if (angle_ != 0) {
        // The turned corners give the upright rectangle that encloses the text. Text of 100 x 20
        // turned by 90 degrees with a pen of 1 gives 20 + 2 + 2 = 24 by 100 + 2 + 2 = 104, where
        // the last 2 is a margin added for turned text.
        const QList<QPointF> corners = {QPointF(0, 0), turned(QPointF(text.width(), 0), angle_),
                                        turned(QPointF(text.width(), text.height()), angle_),
                                        turned(QPointF(0, text.height()), angle_)};
        const QRectF bounds = QPolygonF(corners).boundingRect();
        width = bounds.width() + frame + 2;
        height = bounds.height() + frame + 2;
    }
    // An aligned element keeps its size, and only boxWidth_ and boxHeight_ follow the text.
    if (Align() == alNone)
        SetBounds(Left(), Top(), int(std::nearbyint(width)), int(std::nearbyint(height)));
}

// The text area of the fixed layouts: inside the frame, and for a turned element the
// largest rectangle of the same proportions that, turned, still fits the unturned one.
QSizeF TVemtuGDILB::textArea() const {
    // The frame is taken off on both sides, and 2 more pixels in all: an element of 121 x 25
    // without a frame leaves 119 x 23.
    const double w = Width() - 2.0 * penWidth_ - 2;
    const double h = Height() - 2.0 * penWidth_ - 2;
    if (angle_ == 0)
        return QSizeF(w, h);
    std::array<QPointF, 4> corners = {
        turned(QPointF(-w / 2, -h / 2), angle_), turned(QPointF(w / 2, -h / 2), angle_),
        turned(QPointF(w / 2, h / 2), angle_), turned(QPointF(-w / 2, h / 2), angle_)};
    // At 180 degrees the corners land on the edges again except for rounding; without this
    // tolerance such a text would be shrunk for no reason.
    constexpr double Slack = 1e-6; // rounding of the turned corners
    const auto inside = [&] {
        for (const QPointF& c : corners)
            if (std::abs(c.x()) > w / 2 + Slack || std::abs(c.y()) > h / 2 + Slack)
                return false;
        return true;
    };
    // The corners are drawn towards the centre in steps of a tenth of a pixel until they all lie
    // inside, and since they share one distance the proportions hold. An area of 30 x 40 turned by
    // 90 degrees starts at distance 25 and stops at 18.7, which gives 22 x 29 after cutting. For
    // an empty area k starts at 0, so nothing is divided by a zero length.
    for (long k = std::lround(10 * std::hypot(w, h) / 2); k >= 1 && !inside(); --k)
        for (QPointF& c : corners)
            c *= (k / 10.0) / std::hypot(c.x(), c.y());
    return QSizeF(std::trunc(QLineF(corners[0], corners[1]).length()),
                  std::trunc(QLineF(corners[1], corners[2]).length()));
}

void TVemtuGDILB::spreadOverTextArea(const Gdiplus::Font& font, QSizeF area) {
    const QString caption = Caption();
    const qsizetype n = caption.size();
    // A single character or an empty caption has no gap to widen, and n - 1 would divide by zero
    // or turn negative.
    if (n < 2)
        wordSpace_ = 0;
    else if (wordDirection_ == wdHorizontal)
        wordSpace_ = float((area.width() - font.CharacterAdvances(caption)) / double(n - 1));
    else
        wordSpace_ = float((area.height() - double(n) * font.LineHeight(caption)) / double(n - 1));
}

// ---------------------------------------------------------------- drawing

void TVemtuGDILB::Paint() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

void TVemtuGDILB::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    // An empty caption draws nothing at all, neither fill nor frame.
    if (Caption().isEmpty())
        return;
    // Measuring may resize the element, so it must come before Width() and Height() are used for
    // the centre.
    Measure();
    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    // The box and all layouts use coordinates around this centre, so turning and mirroring need no
    // offsets of their own.
    graphics.TranslateTransform(x + float(Width()) / 2, y + float(Height()) / 2);
    graphics.RotateTransform(float(angle_));
    const RectF box(-boxWidth_ / 2, -boxHeight_ / 2, boxWidth_, boxHeight_);
    if (isBrush_)
        graphics.FillRectangle(SolidBrush(ColorFrom(brushColor_)), box);
    drawFrame(graphics, box);
    // Fill and frame are already drawn, so mirroring affects the text; the clip set below is
    // symmetric about the origin and stays the same.
    mirror(graphics);

    const Gdiplus::Font font = Gdiplus::Font::fromTFont(*Font());
    const SolidBrush brush(ColorFrom(Font()->Color()));
    graphics.SetClip(Region(box));
    // The linked box is used only for a fixed box, and wrappedLines relies on this test for a
    // pointer that is set.
    const bool wrapping = showType_ == stNone && linkRichEdit_;
    const QStringList lines = wrapping ? wrappedLines() : QStringList();
    CaptionLayout layout(*this, font);
    const bool fixedBox = showType_ == stNone;
    // Vertical text is decided first, so the lines of the linked box serve horizontal text alone.
    // For a horizontal fixed box those lines come first, then wrapping by the graphics if there is
    // no extra spacing, and the element's own row breaking for the rest.
    if (wordDirection_ == wdVertical && fixedBox)
        layout.drawBrokenColumns();
    else if (wordDirection_ == wdVertical)
        layout.drawColumn(showType_ == stResetByWidth);
    else if (!fixedBox)
        layout.drawRow(showType_ == stResetByWidth);
    else if (wrapping)
        layout.drawLines(lines);
    else if (wordSpace_ == 0 && lineSpace_ == 0)
        layout.drawWrappedByGraphics();
    else
        layout.drawBrokenRows();
    graphics.DrawStrings(layout.texts(), font, brush);
}

// The frame lies inside the box; a one-pixel frame is drawn one pixel narrower and lower.
void TVemtuGDILB::drawFrame(Graphics& graphics, const RectF& box) const {
    if (penWidth_ <= 0)
        return;
    Gdiplus::Pen pen(ColorFrom(penColor_), REAL(penWidth_));
    pen.SetDashStyle(penStyle_);
    // The inset pen keeps the whole stroke inside the box, in the strip that Measure reserved for
    // it.
    pen.SetAlignment(PenAlignmentInset);
    graphics.DrawRectangle(pen, penWidth_ == 1 ? box.adjusted(0, 0, -1, -1) : box);
}

void TVemtuGDILB::mirror(Graphics& graphics) const {
    if (mirrorType_ == mtHorizontal)
        graphics.ScaleTransform(-1, 1);
    else if (mirrorType_ == mtVertical)
        graphics.ScaleTransform(1, -1);
}

// The caption as the linked box wraps it at the element's width with its font.
QStringList TVemtuGDILB::wrappedLines() const {
    // Width, font and text must all be set before the lines are read, since each of them affects
    // the wrapping. The linked control is changed by this and keeps the caption and font
    // afterwards.
    linkRichEdit_->SetWidth(Width());
    linkRichEdit_->SetFont(*Font());
    linkRichEdit_->SetText(Caption());
    return linkRichEdit_->Lines();
}

namespace {

// A money label takes the field as an amount; a value that is no number gives the designed amount.
void bindGDILB(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    auto& label = static_cast<TVemtuGDILB&>(clone);
    const auto& design = static_cast<const TVemtuGDILB&>(designed);
    if (!label.IsMoneyLabel()) {
        // Without a bound text the clone takes the designed caption, not whatever it held before.
        label.SetCaption(ElementPrinting::BoundText(label.Hint(), values).value_or(design.Caption()));
        return;
    }
    // The flag stays false when the hint is empty, a serial is present, the field does not exist
    // or its text does not convert, and each of these cases leads to the designed amount.
    // Surrounding spaces are allowed: " 12.50 " gives 12.5, while "12,50" does not convert.
    bool isNumber = false;
    double amount = 0;
    if (!label.Hint().isEmpty() && !values.HasSerial() && values.FieldExists(label.Hint()))
        amount = values.FieldValue(label.Hint()).trimmed().toDouble(&isNumber);
    label.SetMoneyNum(isNumber ? amount : design.MoneyNum());
}

// The constant exists so that the registration runs during static initialisation.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuGDILB>(
    {.paint = ElementPrinting::DrawToHook<TVemtuGDILB>(), .bind = bindGDILB});

// A money label takes a typed amount, and ignores text that is no number.
void setValueText(TGraphicControl& element, const QString& text) {
    auto& label = static_cast<TVemtuGDILB&>(element);
    if (!label.IsMoneyLabel()) {
        label.SetCaption(text);
        return;
    }
    // A failed conversion returns 0, so the flag and not the amount tells whether a number was
    // typed; without it, stray text would set the label to zero.
    bool number = false;
    const double amount = text.trimmed().toDouble(&number);
    if (number)
        label.SetMoneyNum(amount);
}

void drawPaletteIcon(QPainter& p) {
    p.setBrush(IconDrawing::paper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    IconDrawing::letter(p, "T", QRectF(2, 2, 12, 12), IconDrawing::ink);
}

void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    auto& label = static_cast<TVemtuGDILB&>(element);
    // The font comes before the caption so that the text is measured with it. The bounds come last
    // because both changes can resize the label.
    label.Font()->SetName(n.fontName);
    label.Font()->SetSize(9);
    label.SetCaption(n.text);
    label.SetBounds(n.at.x(), n.at.y(), 48, 12);
}

void givePaletteLook(TGraphicControl& element, const QString& fontName) {
    // Font name, size and angle are reset; the caption and the other settings stay as they are.
    auto& label = static_cast<TVemtuGDILB&>(element);
    label.Font()->SetName(fontName);
    label.Font()->SetSize(9);
    label.SetAngle(0);
}

// The hooks cast the element without a check, so they must be called with labels of this class.
// Typed values go through setValueText, which sends the text of a money label through its amount.
[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuGDILB>({
    .namePrefix = "xLabel",
    .surfaceNamePrefix = "Label",
    .palettePosition = 2,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsVemtugdilb",
    .hintText = "插入可填充、边框、可旋转、多行等文字",
    .setValueText = setValueText,
    .freeLayoutCopies = true,
    .freeLayoutRow =
        TFreeLayoutRow{.kindKey = "WordCommon", .kindText = "通用文字", .showsText = true, .typed = true},
    .takesFont = true,
    .insertion = {.command = "MInsertVemtuLabel",
                  .setUp = setUpInserted,
                  .paletteLook = givePaletteLook,
                  .holdsText = true},
});

} // namespace
