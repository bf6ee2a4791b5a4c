/*
 * Draws lines of several types and compares the bounds of their ink with the geometry expected
 * from element size, pen width, offset and scale. The property table and the agreement between
 * painting on screen and drawing into an image are checked as well. Cases that set no bounds rely
 * on the 60 x 60 size of a new line.
 */
#include "elements/VemtuLine.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(VemtuLine, StoresItsPropertiesInDeclarationOrderAfterTheControlOnes) {
    TVemtuLine line(nullptr);
    EXPECT_EQ(
        line.Properties().names(),
        QStringList({"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpType", "HelpKeyword",
                     "HelpContext", "PenWidth", "PenColor", "PenStyle", "Pen", "LineType"}));
    // The constructor's width 0 differs from the declared default 1, so it is stored.
    const PropertyInfo* penWidth = line.Properties().find("PenWidth");
    EXPECT_FALSE(penWidth->holdsDefault(line));
    line.SetPenWidth(1);
    EXPECT_TRUE(penWidth->holdsDefault(line));
    EXPECT_EQ(line.Width(), 60);
    EXPECT_EQ(line.Height(), 60);
}

TEST(VemtuLine, DrawToPlacesInkAtTheOffsetAndScale) {
    TVemtuLine line(nullptr);
    line.SetBounds(0, 0, 40, 20);
    line.SetPenWidth(2);
    // Horizontal line from (0, 10) to (40, 10) of width 2, drawn at (100, 50) twice as large.
    const QRect ink = inkBounds(drawnImage(line, QSize(300, 200), 100, 50, 2.0f));
    // The line covers y = 9 to 11 in the element. Offset and scale give (50 + 9) * 2 = 118 with a
    // height of 4, and (100 + 0) * 2 = 200 with a width of 80.
    EXPECT_EQ(ink, QRect(200, 118, 80, 4));

    const QRect atOrigin = inkBounds(drawnImage(line, QSize(60, 40), 0, 0, 1.0f));
    EXPECT_EQ(atOrigin, QRect(0, 9, 40, 2));
}

// Widths of 0 and below must still give a visible line. A 1-pixel line centred on y = 30 reaches
// from 29.5 to 30.5 and so touches rows 29 and 30, which is why the expected box is 2 high.
TEST(VemtuLine, ThinWidthsDrawOnePixelAndEachTypeReachesItsEnds) {
    struct Case {
        TLineType type;
        int penWidth;
        QRect ink;
    };
    const Case cases[] = {
        {qzHorizontal, 0, QRect(0, 29, 60, 2)}, // 1-pixel line straddling y = 30
        {qzHorizontal, -5, QRect(0, 29, 60, 2)},   {qzVertical, 1, QRect(29, 0, 2, 60)},
        {qzLeftRightDown, 4, QRect(2, 2, 56, 56)}, // (4,4) to (56,56), width 4
        {qzLeftArc, 1, QRect(0, 0, 60, 61)},       // quarter ellipse to (59, 60)
    };
    for (const Case& c : cases) {
        TVemtuLine line(nullptr);
        line.SetLineType(c.type);
        line.SetPenWidth(c.penWidth);
        const QRect ink = inkBounds(drawnImage(line, QSize(80, 80), 0, 0, 1.0f));
        EXPECT_NEAR(ink.left(), c.ink.left(), 1) << c.type;
        EXPECT_NEAR(ink.top(), c.ink.top(), 1) << c.type;
        EXPECT_NEAR(ink.right(), c.ink.right(), 1) << c.type;
        EXPECT_NEAR(ink.bottom(), c.ink.bottom(), 1) << c.type;
    }
}

TEST(VemtuLine, PaintShowsWhatDrawToDraws) {
    TVemtuLine line(nullptr);
    line.SetLineType(qzLeftRighUp);
    line.SetPenColor(Colors::clRed);
    const QImage painted = line.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = drawnImage(line, painted.size(), 0, 0, 1, Qt::transparent);
    EXPECT_EQ(inkBounds(painted, 0), inkBounds(expected, 0));
    // The rising diagonal passes through the middle of the 60 x 60 element, so this pixel must
    // have the full pen colour.
    EXPECT_EQ(painted.pixelColor(30, 30), QColor(Qt::red));
}
