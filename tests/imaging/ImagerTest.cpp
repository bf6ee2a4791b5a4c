/*
 * Runs ImagerEffects::Process on a white picture with one red pixel and looks at where that pixel
 * goes and what colour it takes. Each case names just the settings it changes, and the others keep
 * their defaults, which must have no effect of their own.
 */
#include "imaging/Imager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A white 5 x 5 picture with one red pixel at the top left.
QImage redCorner() {
    // The red pixel sits in a corner because each flip and turn moves it from there, while the
    // centre stays white in all the geometry cases.
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

} // namespace

TEST(Imager, NeutralSettingsKeepThePicture) {
    // With default settings the result must be equal pixel for pixel. A null picture gives a null
    // one back instead of failing.
    EXPECT_EQ(ImagerEffects::Process(redCorner(), {}), redCorner());
    EXPECT_TRUE(ImagerEffects::Process(QImage(), {}).isNull());
}

TEST(Imager, FlipsAndTurnsMoveThePixel) {
    const struct {
        const char* what;
        ImagerSettings settings;
        QPoint red;
    } cases[] = {
        {"horizontal", {.HorizontallyFlipped = true}, {4, 0}},
        {"vertical", {.VerticallyFlipped = true}, {0, 4}},
        {"both", {.HorizontallyFlipped = true, .VerticallyFlipped = true}, {4, 4}},
        {"half turn", {.RotationAngle = 180}, {4, 4}},
        {"quarter turn clockwise", {.RotationAngle = 90}, {4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage result = ImagerEffects::Process(redCorner(), c.settings);
        // Half and quarter turns of a square keep its size, so no border is added around it.
        EXPECT_EQ(result.size(), QSize(5, 5));
        EXPECT_EQ(result.pixel(c.red), qRgb(255, 0, 0));
        EXPECT_EQ(result.pixel(2, 2), qRgb(255, 255, 255));
    }
}

TEST(Imager, ColourEffectsChangeThePixelAsNamed) {
    const auto corner = [](ImagerSettings settings) {
        return ImagerEffects::Process(redCorner(), settings).pixel(0, 0);
    };
    EXPECT_EQ(corner({.Inverted = true}), qRgb(0, 255, 255));
    // Equal channels are all that is asked here; the exact grey level is left open.
    const QRgb grey = corner({.GrayScale = true});
    EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
    EXPECT_EQ(corner({.Lightness = 255}), qRgb(255, 255, 255));
    // At -256 the colour is gone and qGray's weighted value remains: 255 * 11 / 32 = 87 in each
    // channel.
    EXPECT_EQ(corner({.Saturation = -256}),
              qRgb(qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0))));
    // Both ends shrink to 21 steps from 128: 255 becomes 128 + 21 = 149 and 0 becomes 128 - 21 =
    // 107.
    EXPECT_EQ(corner({.Contrast = -500}), qRgb(149, 107, 107));
    // A blur spreads the red into its neighbour.
    EXPECT_NE(ImagerEffects::Process(redCorner(), {.GaussianBlur = 1}).pixel(1, 0), qRgb(255, 255, 255));
}
