/*
 * Checks a label of several lines that sizes itself to its text: margins, line spacing, frame,
 * alignment and empty lines. Labels are drawn first, as drawing updates their width and height,
 * and inkRows then splits the image into text rows for comparing positions. Expected sizes come
 * from measuring the lines with the same font and format on a graphics object without a painter.
 */
#include "elements/VemtuMutiLabel.h"
#include "TestSupport.h"
#include "TextElementSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VemtuMutiLabel;

std::unique_ptr<TVemtuMutiLabel> makeLabel(const QStringList& lines) {
    auto label = std::make_unique<TVemtuMutiLabel>(nullptr);
    label->SetFont(testFont());
    label->Caption()->SetLines(lines);
    return label;
}

// Passes a null painter because measuring needs no drawing surface. The layout rectangle has a
// width of 0 and the height of the font; the result is a floating-point size, which the callers
// add up before rounding.
QRectF measured(const QString& line) {
    const Gdiplus::Font font = Gdiplus::Font::fromTFont(testFont());
    Gdiplus::StringFormat format;
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    return Gdiplus::Graphics(static_cast<QPainter*>(nullptr))
        .MeasureString(line, font, Gdiplus::RectF(1, 1, 0, font.GetHeight(line)), format);
}

// The ink of each text row of an image, top to bottom.
QList<QRect> inkRows(const QImage& image) {
    QList<QRect> rows;
    bool inRow = false;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF)
                row |= QRect(x, y, 1, 1);
        if (!row.isEmpty()) {
            if (inRow)
                rows.last() |= row;
            else
                rows << row;
        }
        inRow = !row.isEmpty();
    }
    return rows;
}

} // namespace

TEST(VemtuMutiLabel, SizesItselfToItsLinesMarginsSpacingAndFrame) {
    const QStringList lines = {"Wide line", "ab"};
    auto label = makeLabel(lines);
    label->SetMarginX(4);
    label->SetMarginY(2);
    label->SetLineSpace(3);
    drawnImage(*label, QSize(300, 200));
    const QRectF first = measured(lines[0]), second = measured(lines[1]);
    const double widest = std::max(first.width(), second.width()) + 8;
    // Two margins of 2 give 4. The spacing of 3 is added after each line and taken off once at the
    // end, so two lines have one gap.
    const double total = 4 + first.height() + 3 + second.height() + 3 - 3;
    // Rounding happens once, on the sum. nearbyint takes halves to the even number by default, so
    // 40.5 gives 40 and 41.5 gives 42.
    EXPECT_EQ(label->Width(), int(std::nearbyint(widest)));
    EXPECT_EQ(label->Height(), int(std::nearbyint(total)));

    label->SetPenWidth(2);
    drawnImage(*label, QSize(300, 200));
    // A pen of 2 adds 6 in each direction, 3 per side.
    EXPECT_EQ(label->Width(), int(std::nearbyint(widest + 6)));
    EXPECT_EQ(label->Height(), int(std::nearbyint(total + 6)));

    label->SetPenWidth(-1); // ignored
    EXPECT_EQ(label->PenWidth(), 2);
}

// An empty line takes a whole line, so the lines after it stay inside the element.
TEST(VemtuMutiLabel, AnEmptyLineTakesAWholeLine) {
    auto withText = makeLabel({Block, Block, Block});
    auto withEmpty = makeLabel({Block, "", Block});
    drawnImage(*withText, QSize(300, 200));
    const QImage image = drawnImage(*withEmpty, QSize(300, 200), 20, 20);
    EXPECT_EQ(withEmpty->Height(), withText->Height());
    const QList<QRect> rows = inkRows(image);
    // The empty line leaves no ink, so two of the three lines are found.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_LE(rows[1].bottom(), 20 + withEmpty->Height());
}

TEST(VemtuMutiLabel, AlignsEveryLineByItsAlignment) {
    const QStringList lines = {Block.repeated(5), Block.repeated(2)};
    struct Case {
        TWordAlign align;
        const char* name;
    };
    for (const Case& c : {Case{waLeft, "left"}, Case{waCenter, "centre"}, Case{waRight, "right"}}) {
        auto label = makeLabel(lines);
        label->SetMarginX(6);
        label->SetWordAlign(c.align);
        const QList<QRect> rows = inkRows(drawnImage(*label, QSize(300, 200), 20, 20));
        ASSERT_EQ(rows.size(), 2) << c.name;
        const QRect& wide = rows[0];
        const QRect& narrow = rows[1];
        if (c.align == waLeft) {
            EXPECT_NEAR(narrow.left(), wide.left(), 1) << c.name;
        } else if (c.align == waCenter) {
            // The label starts at x = 20 in the image, so its middle is at 20 plus half its width.
            EXPECT_NEAR(narrow.center().x(), 20 + label->Width() / 2.0, 1.5) << c.name;
        } else {
            // The right margin of 6 is taken off, and 1 more because right() is inclusive.
            EXPECT_NEAR(narrow.right(), 20 + label->Width() - 6 - 1, 2) << c.name;
        }
    }
}

TEST(VemtuMutiLabel, SameWidthSpreadsTheCharactersOverTheInnerWidth) {
    auto label = makeLabel({Block.repeated(6), Block + Block, Block});
    label->SetWordAlign(waSameWidth);
    const QList<QRect> rows = inkRows(drawnImage(*label, QSize(300, 200), 20, 20));
    ASSERT_EQ(rows.size(), 3);
    // Two characters span the width of six; one stays at the left start.
    EXPECT_NEAR(rows[1].right(), rows[0].right(), 2);
    EXPECT_NEAR(rows[2].left(), rows[0].left(), 1);
    // A single character is about a sixth as wide as the row of six; a quarter leaves room for
    // side bearings while still catching a stretched one.
    EXPECT_LT(rows[2].width(), rows[0].width() / 4);
}

TEST(VemtuMutiLabel, EmptyLinesKeepOneBlankAndAnEmptyTextIsNotPainted) {
    auto label = makeLabel({"x"});
    TStrings empty;
    label->SetCaption(empty);
    EXPECT_EQ(label->Caption()->lines(), QStringList{" "});

    // Clearing the list directly leaves it without lines, unlike SetCaption, which puts in a
    // blank. Paint must then stop before it resizes the label, so the bounds of 7 x 9 stay.
    label->Caption()->Clear();
    label->SetBounds(0, 0, 7, 9);
    label->Paint();
    EXPECT_EQ(label->BoundsRect(), QRect(0, 0, 7, 9));

    // A new element has the two sample lines and a size of its own.
    TVemtuMutiLabel fresh(nullptr);
    EXPECT_EQ(fresh.Caption()->lines(), QStringList({"VemtuMutiLabel1", "VemtuMutiLabel2"}));
    // Nothing has been drawn yet, so the size must already come from the construction.
    EXPECT_GT(fresh.Width(), 0);
}
