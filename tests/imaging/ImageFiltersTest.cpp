/*
 * Checks the filters and geometry helpers behind the editor's commands on tiny pictures. The
 * filters take a picture and return a new one, so the source stays at hand for comparison. Grey
 * pictures reduce each check to one number per pixel, and coloured ones are used where the
 * channels matter. Along with the formulas the tests fix what happens at the borders, for areas
 * that reach outside the picture, and for pictures too small to filter.
 */
#include "imaging/ImageFilters.h"

#include <gtest/gtest.h>

using namespace ImageFilters;

namespace {

// A 24-bit grey picture from rows of values.
QImage greyPicture(std::initializer_list<std::initializer_list<int>> rows) {
    // The first row sets the width, so there must be at least one row and the others should be as
    // long.
    QImage picture(int(rows.begin()->size()), int(rows.size()), QImage::Format_RGB888);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const int v : row)
            picture.setPixel(x++, y, qRgb(v, v, v));
        ++y;
    }
    return picture;
}

int greyAt(const QImage& picture, int x, int y) {
    // Red stands for all three channels, so this suits grey pictures alone.
    return qRed(picture.pixel(x, y));
}

QImage colour(QRgb rgb, int w = 1, int h = 1) {
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(rgb);
    return picture;
}

} // namespace

TEST(ImageFilters, NeighbourhoodFiltersChangeOnlyTheInnerPixels) {
    const QImage picture = greyPicture({{1, 2, 3}, {4, 5, 6}, {7, 8, 100}});
    const QImage soft = Soften(picture);
    // The weights are 4 for the centre, 2 for the sides and 1 for the corners: 20 + 2 * (2 + 4 + 6
    // + 8) + (1 + 3 + 7 + 100) = 171, and 171 / 16 is cut to 10.
    EXPECT_EQ(greyAt(soft, 1, 1), 10); // 171 div 16
    // The centre 5 equals the average of its side neighbours 2, 4, 6 and 8, so sharpening leaves
    // it alone, and the 100 in the corner has no influence. The other two pictures push the result
    // past each end of the range, where it is clamped to 255 and 0.
    const struct {
        QImage picture;
        int centre;
    } sharpened[] = {
        {picture, 5},
        {greyPicture({{0, 0, 0}, {0, 100, 0}, {0, 0, 0}}), 255},
        {greyPicture({{0, 200, 0}, {0, 10, 0}, {0, 0, 0}}), 0},
    };
    for (const auto& c : sharpened)
        EXPECT_EQ(greyAt(Sharpen(c.picture), 1, 1), c.centre);
    // In a 3 x 3 picture (1, 1) is the one pixel with neighbours all round; the border must come
    // through as it was.
    for (const QImage& filtered : {soft, Sharpen(picture)}) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (x != 1 || y != 1)
                    EXPECT_EQ(filtered.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    }
    // too narrow for inner pixels: nothing changes
    const QImage narrow = greyPicture({{1, 200}, {50, 7}, {9, 90}});
    EXPECT_EQ(Soften(narrow), narrow);
    EXPECT_EQ(Sharpen(narrow), narrow);
}

TEST(ImageFilters, PointFiltersFollowTheirRules) {
    // Grey is the plain mean, cut down: (1 + 1 + 2) / 3 = 1. Exposure inverts channels below 128
    // and keeps the rest, so 127 becomes 128 and 200 stays. Threshold needs more than 128 for
    // white and weighs the colours, as pure green passes and pure red does not although their
    // means are equal. The gamma values fit 255 * (v / 255) ^ 0.45, rounded: 64 gives 137.
    const struct {
        const char* name;
        QImage (*filter)(const QImage&);
        QRgb before;
        QRgb after;
    } cases[] = {
        {"grey", Grey, qRgb(10, 20, 60), qRgb(30, 30, 30)},
        {"grey", Grey, qRgb(1, 1, 2), qRgb(1, 1, 1)},
        {"exposure", Exposure, qRgb(127, 128, 0), qRgb(128, 128, 255)},
        {"exposure", Exposure, qRgb(200, 255, 1), qRgb(200, 255, 254)},
        {"threshold", Threshold, qRgb(128, 128, 128), qRgb(0, 0, 0)},
        {"threshold", Threshold, qRgb(129, 129, 129), qRgb(255, 255, 255)},
        {"threshold", Threshold, qRgb(255, 0, 0), qRgb(0, 0, 0)},
        {"threshold", Threshold, qRgb(0, 255, 0), qRgb(255, 255, 255)},
        {"gamma", Gamma, qRgb(0, 255, 128), qRgb(0, 255, 187)},
        {"gamma", Gamma, qRgb(64, 1, 1), qRgb(137, 21, 21)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filter(colour(c.before)).pixel(0, 0), c.after) << c.name;
}

TEST(ImageFilters, EmbossCountsTheOutsideAsWhite) {
    QImage picture = colour(qRgb(200, 200, 200), 4, 3);
    int lastProgress = 0;
    const QImage embossed = Emboss(picture, [&lastProgress](int done) { lastProgress = done; });
    EXPECT_EQ(lastProgress, 3 * 2);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The top row and left column keep their 200, and this test comes first, so the corner
            // (3, 0) is 200 too. Inside, a pixel minus its equal neighbour plus 128 is 128. In the
            // last column and row the neighbour is outside and counts as 255: 200 - 255 + 128 =
            // 73.
            const int expected = x == 0 || y == 0 ? 200 : x == 3 || y == 2 ? 73 : 128;
            EXPECT_EQ(greyAt(embossed, x, y), expected) << x << "," << y;
        }
    }
}

TEST(ImageFilters, CropFrameMapsThroughTheLargerRatio) {
    // The frame is taken relative to the control and multiplied by the larger ratio of picture to
    // control. In the first case that is 200 / 100 = 2: frame (20, 30) minus control (10, 20) is
    // (10, 10), which becomes (20, 20), and 40 x 20 becomes 80 x 40. In the second the ratios are
    // 3 and 2, and 3 is used for both directions. With 0.5 in the third, 1 maps to 0.5 and rounds
    // to 0, while 3 maps to 1.5 and rounds to 2.
    const struct {
        QSize picture;
        QRect control, frame, source;
        QSize size;
    } cases[] = {
        {{200, 100}, {10, 20, 100, 50}, {20, 30, 40, 20}, {20, 20, 80, 40}, {80, 40}},
        {{300, 100}, {0, 0, 100, 50}, {10, 10, 5, 5}, {30, 30, 15, 15}, {15, 15}},
        // halves round to even
        {{5, 5}, {0, 0, 10, 10}, {1, 1, 3, 3}, {0, 0, 2, 2}, {2, 2}},
        // no picture shown: nothing to cut
        {{0, 0}, {0, 0, 0, 0}, {1, 1, 3, 3}, {}, {}},
    };
    for (const auto& c : cases) {
        const CropGeometry cut = CropFromFrame(c.picture, c.control, c.frame);
        EXPECT_EQ(cut.source, c.source);
        EXPECT_EQ(cut.size, c.size);
    }
}

TEST(ImageFilters, CopyRectFillsBeyondThePictureWithWhite) {
    const QImage picture = greyPicture({{10, 20}, {30, 40}});
    // Only the source pixel (1, 1) lies inside the picture. It lands at (0, 0), and the result
    // keeps its full size with white around it.
    const QImage copied = CopyRect(picture, QRect(1, 1, 2, 2), QSize(2, 2));
    EXPECT_EQ(greyAt(copied, 0, 0), 40);
    EXPECT_EQ(copied.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(copied.pixel(0, 1), qRgb(255, 255, 255));
    // a source one pixel off the result size is stretched to it
    EXPECT_EQ(CopyRect(picture, QRect(0, 0, 2, 2), QSize(3, 3)).size(), QSize(3, 3));
}

TEST(ImageFilters, StretchDrawRepeatsPixelsWithoutSmoothing) {
    // Each source pixel becomes a block of 2 x 2. Smoothing would show as values between 0 and 255
    // near the middle.
    const QImage stretched = StretchDraw(greyPicture({{0, 255}}), QSize(4, 2));
    EXPECT_EQ(stretched.size(), QSize(4, 2));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(greyAt(stretched, x, 1), x < 2 ? 0 : 255);
}

TEST(ImageFilters, FlipAndRotateTurnsClockwiseIntoTheBoundingBox) {
    QImage picture = colour(qRgb(0, 0, 255), 100, 50);
    // Marking two corners in different colours tells a turn from a flip, which a single mark could
    // not always do.
    picture.setPixel(0, 0, qRgb(255, 0, 0));  // top left
    picture.setPixel(0, 49, qRgb(0, 255, 0)); // bottom left
    EXPECT_EQ(FlipAndRotate(picture, 0, 0), picture);
    EXPECT_EQ(FlipAndRotate(picture, 0, 360), picture);

    const QImage quarter = FlipAndRotate(picture, 0, 90);
    EXPECT_EQ(quarter.size(), QSize(50, 100));
    // Clockwise means that the top left corner moves to the top right and the bottom left corner
    // to the top left.
    EXPECT_EQ(quarter.pixel(49, 0), qRgb(255, 0, 0));
    EXPECT_EQ(quarter.pixel(0, 0), qRgb(0, 255, 0));

    // Mode 1 swaps top and bottom, and mode 2 below swaps left and right; the size stays the same
    // in both.
    const QImage upsideDown = FlipAndRotate(picture, 1, 0);
    EXPECT_EQ(upsideDown.pixel(0, 49), qRgb(255, 0, 0));
    const QImage sideways = FlipAndRotate(picture, 2, 0);
    EXPECT_EQ(sideways.pixel(99, 0), qRgb(255, 0, 0));

    QImage square = colour(qRgb(0, 0, 255), 20, 20);
    // The bottom left pixel is the one with this colour, and it turns up again in the uncovered
    // corners after the turn: they are filled with its colour and not with white.
    square.setPixel(0, 19, qRgb(9, 9, 9));
    const QImage turned = FlipAndRotate(square, 0, 45);
    // The bounding box of a 20 pixel square at 45 degrees is 20 * 1.414 = 28.28 wide, cut to 28.
    EXPECT_EQ(turned.size(), QSize(28, 28));
    EXPECT_EQ(turned.pixel(0, 0), qRgb(9, 9, 9));     // an uncovered corner
    EXPECT_EQ(turned.pixel(14, 14), qRgb(0, 0, 255)); // the middle
}

TEST(ImageFilters, TransparencyToolsWhitenTheirArea) {
    const QImage picture = colour(qRgb(1, 2, 3), 5, 5);
    // Counting works because the source colour (1, 2, 3) is not white, so each white pixel comes
    // from the tool.
    const auto whiteCount = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 255, 255);
        return count;
    };
    EXPECT_EQ(WhitenRect(picture, {1, 1}, {3, 2}), WhitenRect(picture, {3, 2}, {1, 1}));
    // Both corners belong to the area: columns 1 to 3 and rows 1 to 2 make 3 * 2 = 6.
    EXPECT_EQ(whiteCount(WhitenRect(picture, {1, 1}, {3, 2})), 6);
    EXPECT_EQ(whiteCount(WhitenSquare(picture, {2, 2}, 0)), 1);
    // Size 1 reaches one pixel to each side, a 3 x 3 square; at the corner of the picture 2 x 2 =
    // 4 of it remain.
    EXPECT_EQ(whiteCount(WhitenSquare(picture, {0, 0}, 1)), 4);
    QImage spotted = picture;
    spotted.setPixel(4, 4, qRgb(9, 9, 9));
    // The colour is taken from the point itself, and all equal pixels turn white wherever they
    // are: 25 less the one odd spot.
    EXPECT_EQ(whiteCount(WhitenColour(spotted, {0, 0})), 24);
    EXPECT_EQ(WhitenColour(spotted, {9, 9}), spotted); // a point off the picture whitens nothing
}
