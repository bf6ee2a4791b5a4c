#include "elements/VemtuRuler.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(VemtuRuler, TicksFallOnWholeMillimetresFromTheStart) {
    EXPECT_EQ(TVemtuRuler::tickPositions(0, 39), QList<int>({0, 4, 8, 11, 15, 19, 23, 26, 30, 34, 38}));
    EXPECT_EQ(TVemtuRuler::tickPositions(22, 35), QList<int>({22, 26, 30, 33}));
    // A negative start still stops at the length.
    EXPECT_EQ(TVemtuRuler::tickPositions(-10, 6), QList<int>({-10, -6, -2, 1, 5}));
    // At a zoom a millimetre of the card spans zoom times its pixels.
    EXPECT_EQ(TVemtuRuler::tickPositions(0, 77, 200), QList<int>({0, 8, 15, 23, 30, 38, 45, 53, 60, 68, 76}));
    EXPECT_EQ(TVemtuRuler::tickPositions(0, 20, 50), QList<int>({0, 2, 4, 6, 8, 9, 11, 13, 15, 17, 19}));
}

TEST(VemtuRuler, PaintsTicksFromTheMarkSideAndTurnsItselfUpright) {
    QWidget stage;
    TVemtuRuler ruler(&stage);
    ruler.SetParent(&stage);
    ruler.SetBounds(0, 0, 17, 200); // horizontal but given upright bounds
    ruler.SetCursorPos(50);
    QImage image = ruler.grab().toImage();
    EXPECT_EQ(ruler.Width(), 200);
    EXPECT_EQ(ruler.Height(), 17);

    image = ruler.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The centimetre tick at x = 0 grows 15 pixels up from the bottom edge; the millimetre one at x = 4 six.
    EXPECT_EQ(image.pixelColor(0, 16), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 9), QColor(Qt::white));
    // The cursor line crosses the whole strip in blue.
    EXPECT_EQ(image.pixelColor(50, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(50, 16), QColor(Qt::blue));
}
