/*
 * Checks the shape element's default values, the box its outline is drawn in, and the pixels it
 * paints. The painting tests set properties on a parentless element, run Paint on an image through
 * painted(), and compare single pixels or the ink rectangle. The geometry test asks OutlineBox
 * directly and paints nothing.
 */
#include "elements/VemtuShape.h"
#include "TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The image is two pixels larger than the shape each way and starts green, so drawing beyond the
// shape's bounds would show. The painter is local: it has to be taken off the canvas again before
// it is destroyed, or the shape would keep a dangling pointer.
QImage painted(TVemtuShape& shape) {
    QImage image(shape.Width() + 2, shape.Height() + 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    shape.Canvas().setPainter(&painter);
    shape.Paint();
    shape.Canvas().setPainter(nullptr);
    return image;
}

} // namespace

TEST(VemtuShape, DeclaredDefaultsDifferFromTheFirstValuesSoStoredDefaultsReadBackAsConstructed) {
    TVemtuShape shape(nullptr);
    // The first ten names are skipped; the list compared starts at Font.
    EXPECT_EQ(shape.Properties().names().mid(10),
              QStringList({"Font", "Caption", "Pen", "Brush", "Bitmap", "Picture", "FillType",
                           "VemtuShapeType", "StartColor", "EndColor", "GradientType"}));
    EXPECT_EQ(shape.BoundsRect(), QRect(0, 0, 65, 65));
    EXPECT_EQ(shape.StartColor(), Colors::clWhite);
    EXPECT_EQ(shape.EndColor(), Colors::clBlue);
    EXPECT_EQ(shape.GradientType(), VemtuGDIShape::gtVertical);
    const PropertyInfo* start = shape.Properties().find("StartColor");
    EXPECT_FALSE(start->holdsDefault(shape));
    shape.SetStartColor(Colors::clBlue); // not stored: reads back white
    EXPECT_TRUE(start->holdsDefault(shape));
    EXPECT_FALSE(shape.Properties().find("FillType")->holdsDefault(shape));

    shape.SetCaption("A");
    shape.SetCaption("");
    // An emptied caption reads back as a single space, not as an empty string.
    EXPECT_EQ(shape.Caption(), " ");
}

TEST(VemtuShape, OutlineBoxLiesInsideThePenAndIsSquareForSquareOutlines) {
    struct Case {
        TVemtuShapeType type;
        int penWidth;
        QSize size;
        QRect box;
    };
    // Half the pen width, rounded down, is the inset: 3 / 2 = 1. QRect's corner points are
    // inclusive, so (1, 1) to (63, 63) is 63 pixels wide. Circles and round squares take the
    // shorter side and are centred: (100 - 50) / 2 = 25.
    const Case cases[] = {
        {qzRectangle, 3, {65, 65}, QRect(QPoint(1, 1), QPoint(63, 63))}, // (1, 1, 64, 64)
        {qzCircle, 1, {100, 50}, QRect(25, 0, 50, 50)},
        {qzEllipse, 0, {100, 50}, QRect(0, 0, 100, 50)},
        {qzRoundSquare, 1, {40, 60}, QRect(0, 10, 40, 40)},
    };
    for (const Case& c : cases) {
        TVemtuShape shape(nullptr);
        shape.SetVemtuShapeType(c.type);
        shape.Pen()->SetWidth(c.penWidth);
        shape.SetBounds(0, 0, c.size.width(), c.size.height());
        EXPECT_EQ(shape.OutlineBox(), c.box) << c.type;
    }
}

TEST(VemtuShape, GradientsRunLineByLineFromTheStartColour) {
    TVemtuShape shape(nullptr);
    shape.SetVemtuShapeType(qzRectangle);
    // Without an outline, the pixels near the edge show the gradient alone.
    shape.Pen()->SetStyle(psClear);
    shape.SetFillType(VemtuShape::ftGradient);
    // As constructed: vertical, white at the top to blue at the bottom.
    QImage image = painted(shape);
    // Step 0 lies at coordinate 1, so a pixel's step is its coordinate less one.
    EXPECT_EQ(image.pixel(30, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 63), qRgb(12, 12, 255)); // step 62: 255 - 62 * 255 / 65 = 11.8

    shape.SetGradientType(VemtuGDIShape::gtHorizontal);
    shape.SetStartColor(Colors::clRed);
    shape.SetEndColor(Colors::clBlack);
    image = painted(shape);
    EXPECT_EQ(image.pixel(1, 30), qRgb(255, 0, 0));  // step 0: exactly the start colour
    // Rounding is to the nearest value: 129.4 gives 129 here, while 11.8 gave 12 above.
    EXPECT_EQ(image.pixel(33, 30), qRgb(129, 0, 0)); // step 32: 255 - 32 * 255 / 65 = 129.4
}

TEST(VemtuShape, ColourFillOutlineAndCaption) {
    TVemtuShape shape(nullptr);
    shape.SetVemtuShapeType(qzRectangle);
    shape.Brush()->SetColor(Colors::clRed);
    const QImage filled = painted(shape);
    EXPECT_EQ(filled.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(filled.pixel(0, 30), qRgb(0, 0, 0)); // outline
    // Column 66 is the image's last and lies outside the 65 pixel wide shape, so the green must
    // survive.
    EXPECT_EQ(filled.pixel(66, 30), qRgb(0, 255, 0));

    // The stored bitmap is never drawn; the caption is centred.
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    shape.SetBitmap(bitmap);
    EXPECT_EQ(painted(shape), filled);
    shape.SetCaption("WWW");
    shape.Font()->SetColor(Colors::clBlack);
    // The copy drops the two outer pixels on each side, which keeps the black outline out of the
    // ink; translated() moves the result back to shape coordinates.
    const QRect ink = inkBounds(painted(shape).copy(2, 2, 61, 61), qRgb(255, 0, 0)).translated(2, 2);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 32, 2);
    EXPECT_NEAR(ink.center().y(), 32, 3);
}
