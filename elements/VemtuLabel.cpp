/*
 * Lays out a caption as one line or one column with adjustable space between the characters. Paint
 * and the printing hook both go through DrawTo, which prepares a target canvas and picks the
 * horizontal or vertical layout. Sizes are measured on the element's own canvas while the text
 * goes to the target, so layout does not depend on the output scale. Drawing also changes the
 * element: depending on the space type it resizes it or rewrites the word space, and it records
 * where the text starts.
 */
#include "elements/VemtuLabel.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"

#include <QPainter>

using namespace VemtuLabel;

TVemtuLabel::TVemtuLabel(QObject* owner, QWidget* stage) : TGraphicControl(owner, stage) {
    SetCaption("VemtuLabel");
    SetBounds(0, 0, 65, 65);
}

const PropertyTable& TVemtuLabel::Properties() const {
    using C = TVemtuLabel;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .enumeration("SpaceType", &C::SpaceType, &C::SetSpaceType,
                         {"stAutosize", "stAutoReset", "stNone"}, stNone)
            .enumeration("Layout", &C::Layout, &C::SetLayout, {"tlSLTop", "tlSLCenter", "tlSLBottom"},
                         tlSLTop)
            .enumeration("Alignment", &C::Alignment, &C::SetAlignment,
                         {"taLeftJustify", "taRightJustify", "taCenter"}, taLeftJustify)
            .integer("WordSpace", &C::WordSpace, &C::SetWordSpace, 0)
            .enumeration("WordDirection", &C::WordDirection, &C::SetWordDirection,
                         {"wdHorizontal", "wdVertical"})
            .boolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
            // The element's own font is always stored.
            .object("Font", &C::Font)
            .add(platformProperty("Caption"))
            .boolean("AutoResizeSpace", &C::AutoResizeSpace, &C::SetAutoResizeSpace)
            .integer("Zoom", &C::Zoom, &C::SetZoom, 100)
            .add(platformProperties({"Align", "Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

void TVemtuLabel::SetSpaceType(TSpaceType value) {
    Store(spaceType_, value);
}

void TVemtuLabel::SetLayout(TSLTextLayout value) {
    Store(layout_, value);
}

void TVemtuLabel::SetAlignment(TAlignment value) {
    Store(alignment_, value);
}

// Under stAutoReset the next drawing replaces this value with one computed from the free room.
void TVemtuLabel::SetWordSpace(int value) {
    wordSpace_ = value;
    Invalidate();
}

void TVemtuLabel::SetWordDirection(TWordDirection value) {
    wordDirection_ = value;
    Invalidate();
}

void TVemtuLabel::SetZoom(int value) {
    Store(zoom_, value);
}

// The caption is never empty.
void TVemtuLabel::TextChanged() {
    // A blank keeps the character count at 1 or more; with 0 the layouts' (n - 1) * wordSpace_
    // would turn negative.
    if (Caption().isEmpty())
        SetCaption(" ");
    TGraphicControl::TextChanged();
}

void TVemtuLabel::Paint() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

void TVemtuLabel::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    TCanvas& measure = Canvas();
    QPainter* painter = canvas.painter();
    if (painter) {
        // The painter belongs to the caller, so its state is put back at the end. Scaling comes
        // before translating, which puts x and y in unscaled units: x 10 at scale 2 lands on 20.
        painter->save();
        painter->scale(scale, scale);
        painter->translate(x, y);
    }
    TCanvas target(painter);
    target.Font().Assign(*Font());
    target.Brush().SetStyle(bsClear);
    if (wordDirection_ == wdHorizontal)
        DrawHorizontal(measure, target);
    else
        DrawVertical(measure, target);
    if (painter)
        painter->restore();
}

// The offset across the text by the layout: top, centre or bottom of the free room.
int TVemtuLabel::PlaceAcross(int free) const {
    // Free room may be negative when the text is too large: centring then lets it overflow on both
    // sides, and tlSLBottom moves its start before the edge.
    if (layout_ == tlSLCenter)
        return free / 2;
    if (layout_ == tlSLBottom)
        return free;
    return 0;
}

void TVemtuLabel::DrawHorizontal(TCanvas& measure, TCanvas& target) {
    const QString text = Caption();
    const int n = int(text.size());
    const int textHeight = measure.TextHeight(text), textWidth = measure.TextWidth(text);
    int x = 0, y = 0;
    switch (spaceType_) {
    case stAutosize:
        // Resizes the element in the middle of drawing: 5 characters 40 wide with word space 3
        // give 40 + 4 * 3 = 52.
        SetBounds(Left(), Top(), textWidth + (n - 1) * wordSpace_, textHeight);
        break;
    case stAutoReset:
        // Spreads the spare width over the gaps: width 65, text 40 and 5 characters give 25 / 4 =
        // 6, with 1 pixel left over. A single character has no gap to divide by, and text that is
        // too wide gets 0 rather than a negative space.
        wordSpace_ = n >= 2 ? std::max((Width() - textWidth) / (n - 1), 0) : 0;
        y = PlaceAcross(Height() - textHeight);
        break;
    case stNone: {
        const int free = Width() - textWidth - (n - 1) * wordSpace_;
        x = alignment_ == taRightJustify ? free : alignment_ == taCenter ? free / 2 : 0;
        y = PlaceAcross(Height() - textHeight);
        break;
    }
    }
    // Kept before the loop below moves x along.
    startLeft_ = x;
    startTop_ = y;
    // Without extra space the text goes out whole, which leaves the spacing to the font.
    if (wordSpace_ == 0) {
        target.TextOut(x, y, text);
        return;
    }
    for (QChar c : text) {
        target.TextOut(x, y, QString(c));
        x += measure.TextWidth(QString(c)) + wordSpace_;
    }
}

// One column, each character centred in it.
void TVemtuLabel::DrawVertical(TCanvas& measure, TCanvas& target) {
    const QString text = Caption();
    const int n = int(text.size());
    // The whole caption's height serves for each cell, so the characters stand at equal steps.
    const int cellHeight = measure.TextHeight(text);
    int columnWidth = 0;
    for (QChar c : text)
        columnWidth = std::max(columnWidth, measure.TextWidth(QString(c)));
    int x = 0, y = 0;
    switch (spaceType_) {
    case stAutosize:
        SetBounds(Left(), Top(), columnWidth, n * cellHeight + (n - 1) * wordSpace_);
        break;
    case stAutoReset:
        wordSpace_ = n >= 2 ? std::max((Height() - n * cellHeight) / (n - 1), 0) : 0;
        x = PlaceAcross(Width() - columnWidth);
        break;
    case stNone: {
        const int free = Height() - n * cellHeight - (n - 1) * wordSpace_;
        // Alignment runs down the column here, so taRightJustify means the bottom, while the
        // layout places the column across the width.
        y = alignment_ == taRightJustify ? free : alignment_ == taCenter ? free / 2 : 0;
        x = PlaceAcross(Width() - columnWidth);
        break;
    }
    }
    startLeft_ = x;
    startTop_ = y;
    for (int i = 0; i < n; ++i) {
        const QString c(text[i]);
        // A character 8 wide in a column of 12 is moved right by 2.
        target.TextOut(x + (columnWidth - measure.TextWidth(c)) / 2, y + i * (wordSpace_ + cellHeight), c);
    }
}

namespace {

// Printed at the device's resolution as designed; it takes no record data.
[[maybe_unused]] const bool printing =
    ElementPrinting::Register<TVemtuLabel>({.paint = ElementPrinting::DrawToHook<TVemtuLabel>(), .bind = {}});

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuLabel>({
    .hintKey = "InsVemtuLabel",
    .hintText = "插入一般文字(可调间距等)",
});

} // namespace
