/*
 * Checks where a label puts its characters and how it spaces them, horizontally and vertically.
 * Expected positions come from measuring the same text with the same test font on a separate
 * canvas, so they hold whatever the font's real size. Start position, word space and automatic
 * size are read after drawnImage has run, and a changed setting is followed by a new drawing
 * before the next check.
 */
#include "elements/VemtuLabel.h"
#include "TestSupport.h"
#include "TextElementSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VemtuLabel;

// The fixed 100 x 100 box is where the 100 in the expected positions comes from.
std::unique_ptr<TVemtuLabel> makeLabel(const QString& caption, TSpaceType type, TWordDirection direction) {
    auto label = std::make_unique<TVemtuLabel>(nullptr);
    label->SetFont(testFont());
    label->SetCaption(caption);
    label->SetSpaceType(type);
    label->SetWordDirection(direction);
    label->SetBounds(0, 0, 100, 100);
    return label;
}

int textWidth(const QString& text) {
    TCanvas canvas;
    canvas.Font().Assign(testFont());
    return canvas.TextWidth(text);
}

int textHeight() {
    TCanvas canvas;
    canvas.Font().Assign(testFont());
    return canvas.TextHeight(Block);
}

} // namespace

TEST(VemtuLabel, CaptionIsNeverEmptyAndTheSizeFlagsStayOff) {
    TVemtuLabel label(nullptr);
    EXPECT_EQ(label.Caption(), "VemtuLabel");
    EXPECT_EQ(label.BoundsRect(), QRect(0, 0, 65, 65));
    // An empty caption is replaced by one blank.
    label.SetCaption({});
    EXPECT_EQ(label.Caption(), " ");
    label.SetAutoSize(true);
    label.SetAutoResizeSpace(true);
    EXPECT_FALSE(label.AutoSize());
    EXPECT_FALSE(label.AutoResizeSpace());
}

TEST(VemtuLabel, HorizontalPlacementBySpaceTypeAlignmentAndLayout) {
    const QString text = Block.repeated(3);
    auto label = makeLabel(text, stNone, wdHorizontal);
    label->SetWordSpace(5);
    label->SetAlignment(taCenter);
    label->SetLayout(tlSLBottom);
    const QRect ink = inkBounds(drawnImage(*label, QSize(120, 120)));
    const int tw = textWidth(text);
    // Three characters have two gaps of 5, hence the 10. A text 40 wide would start at (100 - 40 -
    // 10) / 2 = 25.
    EXPECT_EQ(label->StartLeft(), (100 - tw - 10) / 2);
    EXPECT_EQ(label->StartTop(), 100 - textHeight());
    EXPECT_NEAR(ink.left(), label->StartLeft(), 1);
    EXPECT_NEAR(ink.right(), label->StartLeft() + tw + 10 - 1, 1);

    // Spread over the width; never closer than natural, and 0 for one character.
    label->SetSpaceType(stAutoReset);
    drawnImage(*label, QSize(120, 120));
    // The free width is shared by the two gaps: a text 40 wide gives (100 - 40) / 2 = 30.
    EXPECT_EQ(label->WordSpace(), (100 - tw) / 2);
    label->SetCaption(Block.repeated(9));
    drawnImage(*label, QSize(120, 120));
    EXPECT_EQ(label->WordSpace(), 0);
    // One character has no gap to divide the free width by.
    label->SetCaption(Block);
    drawnImage(*label, QSize(120, 120));
    EXPECT_EQ(label->WordSpace(), 0);

    label->SetSpaceType(stAutosize);
    label->SetWordSpace(2);
    label->SetCaption(text);
    drawnImage(*label, QSize(120, 120));
    // Two gaps of 2 add 4 to the text width.
    EXPECT_EQ(label->Width(), tw + 4);
    EXPECT_EQ(label->Height(), textHeight());
}

TEST(VemtuLabel, VerticalColumnIsPlacedByAlignmentAlongAndLayoutAcross) {
    auto label = makeLabel(Block.repeated(3), stNone, wdVertical);
    label->SetWordSpace(2);
    label->SetAlignment(taRightJustify);
    label->SetLayout(tlSLCenter);
    const QRect ink = inkBounds(drawnImage(*label, QSize(120, 120)));
    const int ch = textHeight(), j = textWidth(Block);
    // Right justification moves the column to the bottom: three character heights and two gaps of
    // 2 end at 100.
    EXPECT_EQ(label->StartTop(), 100 - 3 * ch - 4);
    EXPECT_EQ(label->StartLeft(), (100 - j) / 2);
    EXPECT_NEAR(ink.left(), (100 - j) / 2, 1);
    EXPECT_LE(ink.bottom(), 99);
    // The glyph may stop short of its cell, so the last ink can lie anywhere within the lowest
    // character height.
    EXPECT_GE(ink.bottom(), 99 - ch);
}

TEST(VemtuLabel, DrawToPlacesTheTextAtTheOffsetAndScale) {
    auto label = makeLabel(Block, stNone, wdHorizontal);
    const QRect plain = inkBounds(drawnImage(*label, QSize(300, 300)));
    const QRect scaled = inkBounds(drawnImage(*label, QSize(300, 300), 30, 40, 2.0f));
    // The offset is scaled as well, so 30 becomes 60. One pixel of rounding in the plain image
    // counts double here.
    EXPECT_NEAR(scaled.left(), 60 + 2 * plain.left(), 2);
    EXPECT_NEAR(scaled.top(), 80 + 2 * plain.top(), 2);
    EXPECT_NEAR(scaled.width(), 2 * plain.width(), 2);
}
