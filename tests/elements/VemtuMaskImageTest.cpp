/*
 * Tests how a picture, a frame and a mask are combined: the mask derived from the frame decides
 * where the frame covers the picture and where the picture shows. Small images with known pixels
 * are handed to the element, painted draws it on a green ground, and single pixels tell which
 * layer won. The fitting modes are tested through FitDestRect alone, without painting.
 */
#include "elements/VemtuMaskImage.h"
#include "TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage solid(QSize size, QRgb color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TBitmap bitmapOf(const QImage& image) {
    TBitmap bitmap;
    bitmap.SetImage(image);
    return bitmap;
}

// A red 10 x 10 frame with a pure white 4 x 4 window at (3, 3) and one nearly white pixel.
QImage windowFrame() {
    QImage frame = solid({10, 10}, qRgb(255, 0, 0));
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            frame.setPixel(x, y, qRgb(255, 255, 255));
    // One level of blue below white, to show that the mask compares exactly and without tolerance.
    frame.setPixel(1, 1, qRgb(255, 255, 254));
    return frame;
}

// Paints the element on green, a colour that none of the test images contain, so green in the
// result means that nothing was drawn there. The element needs a size above zero, as a painter
// cannot work on an empty image.
QImage painted(TVemtuMaskImage& element) {
    QImage image(element.Width(), element.Height(), QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    element.Canvas().setPainter(&painter);
    element.Paint();
    // The element outlives the local painter, so its canvas must let go of it before this function
    // returns.
    element.Canvas().setPainter(nullptr);
    return image;
}

} // namespace

TEST(VemtuMaskImage, PropertiesAndFirstSize) {
    TVemtuMaskImage image(nullptr);
    EXPECT_EQ(image.Properties().names().mid(10),
              QStringList({"Picture", "FrameBmp", "MaskBmp", "IncrementalDisplay", "OnProgress", "FixType"}));
    EXPECT_EQ(image.BoundsRect(), QRect(0, 0, 105, 105));
    EXPECT_TRUE(image.Properties().find("FixType")->holdsDefault(image));
}

TEST(VemtuMaskImage, MaskFromFrameTurnsEveryPixelThatIsNotPureWhiteBlack) {
    TVemtuMaskImage image(nullptr);
    image.SetFrameBmp(bitmapOf(windowFrame()));
    image.BuildMaskFromFrame();
    const QImage mask = image.MaskBmp()->image();
    ASSERT_EQ(mask.size(), QSize(10, 10));
    // The mask is compared without its alpha byte.
    EXPECT_EQ(mask.pixel(4, 4) & 0xFFFFFF, 0xFFFFFFu); // window
    EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0u);        // red frame
    EXPECT_EQ(mask.pixel(1, 1) & 0xFFFFFF, 0u);        // nearly white still covers

    // An explicit mask stays when the frame changes; an empty one is rebuilt when painting.
    const TBitmap own = bitmapOf(solid({10, 10}, qRgb(255, 255, 255)));
    image.SetMaskBmp(own);
    image.SetFrameBmp(bitmapOf(solid({10, 10}, qRgb(0, 0, 0))));
    painted(image);
    EXPECT_EQ(image.MaskBmp()->image().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    // Assigning an empty bitmap gives up the explicit mask; the next painting derives a new one
    // from the black frame.
    image.SetMaskBmp(TBitmap());
    painted(image);
    EXPECT_EQ(image.MaskBmp()->image().pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST(VemtuMaskImage, DestinationRectangleByFittingMode) {
    struct Case {
        TFixType fix;
        QSize picture, frame;
        QRect dest;
    };
    // A 200 x 100 frame scaled to the width of 105 is 52.5 high, cut to 52, and starts at (105 -
    // 52) / 2 = 26. The 50 x 20 picture fits and is centred without being enlarged: (105 - 50) / 2
    // = 27 and (105 - 20) / 2 = 42. The 100 x 300 picture shrinks by 105 / 300 to 35 x 105.
    const Case cases[] = {
        {fixNone, {200, 100}, {200, 100}, QRect(0, 0, 105, 105)},
        {fixFrame, {50, 50}, {200, 100}, QRect(0, 26, 105, 52)},
        {fixFrame, {50, 50}, {}, QRect(0, 0, 105, 105)}, // no frame: the whole element
        {fixPic, {50, 20}, {200, 100}, QRect(27, 42, 50, 20)},
        {fixPic, {100, 300}, {}, QRect(35, 0, 35, 105)},
        {fixPic, {}, {200, 100}, QRect(0, 0, 105, 105)}, // no picture: the whole element
    };
    for (const Case& c : cases) {
        TVemtuMaskImage image(nullptr);
        image.SetFixType(c.fix);
        // An empty size stands for a picture or frame that was not set at all.
        if (!c.picture.isEmpty())
            image.Picture()->SetImage(solid(c.picture, qRgb(0, 0, 255)));
        if (!c.frame.isEmpty())
            image.SetFrameBmp(bitmapOf(solid(c.frame, qRgb(255, 0, 0))));
        EXPECT_EQ(image.FitDestRect(), c.dest) << c.fix << " " << c.picture.width();
    }
}

TEST(VemtuMaskImage, PictureShowsThroughTheFramesWhiteWindowOnly) {
    TVemtuMaskImage image(nullptr);
    image.SetBounds(0, 0, 10, 10);
    image.Picture()->SetImage(solid({5, 5}, qRgb(0, 0, 255)));
    // Frame and element are both 10 x 10, so frame pixels keep their coordinates in the result.
    image.SetFrameBmp(bitmapOf(windowFrame()));
    const QImage shown = painted(image);
    EXPECT_EQ(shown.pixel(4, 4), qRgb(0, 0, 255));     // window: the picture
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));     // frame colour
    EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 255, 254)); // nearly white frame pixel covers the picture

    // Without a frame the picture fills the destination; without a picture the card shows
    // through the window.
    TVemtuMaskImage plain(nullptr);
    plain.SetBounds(0, 0, 10, 10);
    plain.Picture()->SetImage(solid({5, 5}, qRgb(0, 0, 255)));
    // Measured against the green ground: the 5 x 5 picture must have been stretched over the whole
    // element.
    EXPECT_EQ(inkBounds(painted(plain), qRgb(0, 255, 0)), QRect(0, 0, 10, 10));
    TVemtuMaskImage empty(nullptr);
    empty.SetBounds(0, 0, 10, 10);
    empty.SetFrameBmp(bitmapOf(windowFrame()));
    const QImage framed = painted(empty);
    EXPECT_EQ(framed.pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(framed.pixel(0, 0), qRgb(255, 0, 0));
}
