/*
 * Lays out labels in their display modes and checks both the sizes they report and the ink they
 * leave. A label is drawn first and its measures are read afterwards. Expected sizes come from the
 * font's own measurements, so no pixel width of a particular font is written down, and ink edges
 * are allowed about one pixel for antialiasing.
 */
#include "elements/QZFLabel.h"
#include "TestSupport.h"
#include "TextElementSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace QZFLabel;

// The label has no parent, so the returned pointer owns it.
std::unique_ptr<TQZFLabel> makeLabel(const QString& caption, TQZFDispType type, int width = 121,
                                     int height = 25) {
    auto label = std::make_unique<TQZFLabel>(nullptr);
    label->SetFont(testFont());
    label->SetDispType(type);
    label->SetBounds(0, 0, width, height);
    label->SetCaption(caption);
    return label;
}

} // namespace

TEST(QZFLabel, AutomaticSizeTakesTheTextAndItsSpacing) {
    auto label = makeLabel("AB", dtAutoSize);
    label->SetWordSpace(4);
    const QImage image = drawnImage(*label, QSize(200, 100), 10, 10);
    const TLogFont font = label->LayoutFont(0, 0, 0);
    // Two characters have one gap between them, so the spacing of 4 counts once. The initial 121 x
    // 25 bounds are given up for the size of the text.
    EXPECT_EQ(label->Width(), font.TextWidth("AB") + 4);
    EXPECT_EQ(label->Height(), font.TextHeight("AB"));
    EXPECT_EQ(label->StartLeft(), 0);
    EXPECT_EQ(label->StartTop(), 0);
    const QRect ink = inkBounds(image);
    EXPECT_GE(ink.left(), 9); // antialiased edges
    EXPECT_LE(ink.right(), 10 + label->Width());

    // A negative character width is stored as 0.
    label->SetWordWidth(-5);
    EXPECT_EQ(label->WordWidth(), 0);
}

TEST(QZFLabel, FixedWidthNarrowsTheCharactersAndEndsAtTheRightEdge) {
    auto label = makeLabel(Block.repeated(4), dtFixWidth, 100, 20);
    const QRect ink = inkBounds(drawnImage(*label, QSize(200, 100)));
    EXPECT_EQ(label->WordHeight(), 20);
    EXPECT_GE(label->WordWidth(), 1);
    // Four characters share 100 pixels, so none may be wider than 25.
    EXPECT_LE(label->WordWidth(), 25);
    EXPECT_LE(label->NormalWidth(), 100);
    EXPECT_NEAR(ink.left(), 0, 1);
    EXPECT_NEAR(ink.right(), 99, 1); // the leftover width went into the gaps

    // Characters that fit keep their natural width with no widening, placed by the alignment.
    auto natural = makeLabel(Block.repeated(2), dtFixWidth, 100, 20);
    natural->SetIsNoFat(true);
    natural->SetAlignOnFixWidth(taQZFCenter);
    const QRect centred = inkBounds(drawnImage(*natural, QSize(200, 100)));
    // A width of 0 means that the font's natural character width is used.
    EXPECT_EQ(natural->WordWidth(), 0);
    EXPECT_LT(natural->NormalWidth(), 100);
    EXPECT_NEAR(centred.left(), (100 - natural->NormalWidth()) / 2, 1);
    EXPECT_NEAR(centred.width(), natural->NormalWidth(), 2);

    // Same label and characters, but this alignment spreads them until they touch both edges.
    natural->SetAlignOnFixWidth(taQZFWidth);
    const QRect spread = inkBounds(drawnImage(*natural, QSize(200, 100)));
    EXPECT_NEAR(spread.left(), 0, 1);
    EXPECT_NEAR(spread.right(), 99, 1);

    // Too wide for natural characters: narrowed as without the setting.
    auto wide = makeLabel(Block.repeated(12), dtFixWidth, 100, 20);
    wide->SetIsNoFat(true);
    // The image is not needed; the label is drawn so that the widths read below belong to this
    // text.
    drawnImage(*wide, QSize(200, 100));
    EXPECT_GT(wide->WordWidth(), 0);
    EXPECT_LE(wide->NormalWidth(), 100);
}

TEST(QZFLabel, MultiLineBreaksAtTheWidthAndAlignsEachLine) {
    // The label is three and a half characters wide: a fourth does not fit, so five characters
    // break into three and two.
    const TLogFont font(testFont());
    const int block = font.TextWidth(Block);
    auto label = makeLabel(Block.repeated(5), dtMutiLine, block * 3 + block / 2, 80);
    label->SetAlignment(taRightJustify);
    label->SetLayout(tlQZFTop);
    const QImage image = drawnImage(*label, QSize(200, 200));
    EXPECT_EQ(label->MutiList(), QStringList({Block.repeated(3), Block.repeated(2)}));
    const QRect ink = inkBounds(image);
    EXPECT_NEAR(ink.right(), label->Width() - 1, 1);

    // At the bottom the two lines move down by the room left below them.
    label->SetLayout(tlQZFBottom);
    const QRect low = inkBounds(drawnImage(*label, QSize(200, 200)));
    // Comparing two ink tops cancels the blank space above the glyphs, leaving just the shift: the
    // height of 80 less two lines.
    EXPECT_EQ(low.top() - ink.top(), 80 - 2 * font.TextHeight(Block));
}

TEST(QZFLabel, TurnedTextRisesFromItsStartPoint) {
    auto label = makeLabel(Block.repeated(3), dtAutoSize);
    label->SetAngle(90);
    // The start point lies low on the page because the text grows upwards from it.
    const QRect ink = inkBounds(drawnImage(*label, QSize(200, 200), 50, 150));
    const TLogFont font = label->LayoutFont(0, 0, 0);
    // Counter-clockwise: the text runs up from (50, 150) with its top to the left.
    EXPECT_NEAR(ink.bottom(), 149, 1);
    // After a quarter turn the text's width becomes its height, so the top lies one text width
    // above 150.
    EXPECT_NEAR(ink.top(), 150 - font.TextWidth(Block.repeated(3)), 1);
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.right(), 50 + font.TextHeight(Block));
}

TEST(QZFLabel, VerticalDirectionUsesTheVerticalFontAndRunsDown) {
    auto label = makeLabel(QStringLiteral("中文字"), dtAutoSize);
    label->SetLabelDirection(ldLR);
    EXPECT_TRUE(label->LayoutFont(0, 0, 0).vertical());
    label->SetAngle(270);
    // Three roughly square characters in one column are about three times as tall as wide, hence
    // the factor of 2 below.
    const QRect ink = inkBounds(drawnImage(*label, QSize(200, 200), 100, 20));
    // Turned a quarter clockwise, the column runs down from the start point, right of it.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_GE(ink.top(), 19);
    EXPECT_LE(ink.right(), 100);
}
