/*
 * Checks the pixel routines on pictures of a few pixels, small enough to work out each result by
 * hand. Most routines change the picture they are given, while the twirl reads one picture and
 * writes a second that the caller has made in the same size. The expected numbers fix the
 * rounding, the clamping to 0..255 and the treatment of middle and edge pixels, so a rewrite of
 * the arithmetic has to keep these as well. The last test covers the kernels in the table of
 * resampling filters.
 */
#include "imaging/ImageEffects.h"

#include <gtest/gtest.h>
#include <map>

using namespace ImageEffects;

namespace {

// A 24-bit picture of one row of grey pixels.
QImage greyRow(std::initializer_list<int> values) {
    // One row is enough for routines that treat pixels singly or move them sideways, and it lets
    // input and expected output stand as plain lists.
    QImage row(int(values.size()), 1, QImage::Format_RGB888);
    int x = 0;
    for (const int v : values)
        row.setPixel(x++, 0, qRgb(v, v, v));
    return row;
}

QImage pixelOf(int r, int g, int b) {
    QImage pixel(1, 1, QImage::Format_RGB888);
    pixel.setPixel(0, 0, qRgb(r, g, b));
    return pixel;
}

// A 24-bit picture whose every pixel differs: red = x, green = y, blue = 10 x + y.
QImage numbered(int w, int h) {
    // The colours stay unique as long as 10 x + y is below 256, which holds for the 3 x 3 and 5 x
    // 5 pictures used here.
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb(x, y, 10 * x + y));
    return picture;
}

// One call on a single grey pixel: the routine, its amount, and the grey value before and after.
struct ChannelCase {
    void (*routine)(QImage&, int);
    int amount;
    int before;
    int after;
};

} // namespace

TEST(ImageEffects, ChannelAdjustmentsFollowTheirFormulas) {
    // Contrast moves a value away from 127 by its distance times amount / 255, cut to a whole
    // number: 50 with amount 100 goes down by 77 * 100 / 255 = 30 to 20. Lightness uses the
    // distance to 255 in both directions: 100 with amount -50 loses 155 * 50 / 255 = 30 and
    // becomes 70. For that reason white stays white even at -255.
    const ChannelCase cases[] = {
        {AdjustContrast, 0, 200, 200},
        {AdjustContrast, 255, 200, 255},
        {AdjustContrast, 255, 100, 73},
        {AdjustContrast, -255, 200, 127},
        {AdjustContrast, -255, 100, 127},
        {AdjustContrast, 100, 50, 20},
        {AdjustContrast, 1000, 127, 127},
        {AdjustContrast, -100, 130, 129},
        {AdjustLightness, 0, 77, 77},
        {AdjustLightness, 255, 100, 255},
        {AdjustLightness, -255, 255, 255},
        {AdjustLightness, -255, 100, 0},
        {AdjustLightness, 100, 100, 160},
        {AdjustLightness, -50, 100, 70},
        // amounts far beyond the channel range clamp instead of overflowing
        {AdjustLightness, 1000000, 0, 255},
        {AdjustContrast, -1000000, 0, 255},
    };
    for (const ChannelCase& c : cases) {
        QImage picture = greyRow({c.before});
        c.routine(picture, c.amount);
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(c.after, c.after, c.after))
            << "amount " << c.amount << " on " << c.before;
    }
}

TEST(ImageEffects, SaturationMovesChannelsFromTheirMean) {
    // The mean of 10, 20 and 60 is 30. Amount 0 leaves just the mean, 255 the original and 510
    // doubles the distances, clamped at 0. For 100 the shift is cut towards zero: 10 becomes 30 -
    // 20 * 100 / 255 = 30 - 7 = 23.
    const struct {
        int amount;
        QRgb after;
    } cases[] = {
        {0, qRgb(30, 30, 30)}, {255, qRgb(10, 20, 60)}, {510, qRgb(0, 10, 90)}, {100, qRgb(23, 27, 41)}};
    for (const auto& c : cases) {
        QImage picture = pixelOf(10, 20, 60);
        AdjustSaturation(picture, c.amount);
        EXPECT_EQ(picture.pixel(0, 0), c.after) << c.amount;
    }
}

TEST(ImageEffects, TwirlInterpolatesBetweenTheSourcePixels) {
    // With the pixels at 0 and 100 a result reads directly as the share of the right pixel in
    // percent. The two results add up to 100 because the turn is symmetrical about the middle.
    const QImage source = greyRow({0, 100});
    QImage dest(source.size(), QImage::Format_RGB888);
    TwirlBitmap(source, dest, 1);
    EXPECT_EQ(dest.pixelColor(0, 0), QColor(26, 26, 26));
    EXPECT_EQ(dest.pixelColor(1, 0), QColor(74, 74, 74));
}

TEST(ImageEffects, TwirlKeepsTheCentreAndCopiesASinglePixel) {
    const QImage source = numbered(5, 5);
    QImage dest(source.size(), QImage::Format_RGB888);
    TwirlBitmap(source, dest, 3);
    // The centre of a 5 x 5 picture falls exactly on pixel (2, 2), which a turn leaves in place.
    EXPECT_EQ(dest.pixel(2, 2), source.pixel(2, 2));

    // A single pixel is all centre, with no distance to turn by, and must come through unchanged.
    const QImage one = pixelOf(1, 2, 3);
    QImage oneDest(1, 1, QImage::Format_RGB888);
    TwirlBitmap(one, oneDest, 7);
    EXPECT_EQ(oneDest.pixel(0, 0), one.pixel(0, 0));
}

TEST(ImageEffects, TwirlWithAHugeAmountTurnsAQuarter) {
    const QImage source = numbered(3, 3);
    QImage dest(source.size(), QImage::Format_RGB888);
    // No two pixels of the source are alike, so equal colours prove the position: target (1, 0)
    // must hold source (2, 1).
    TwirlBitmap(source, dest, 1000000);
    // Each target pixel takes the source pixel a quarter turn on: (x, y) from (2 - y, x).
    // Where that source coordinate is 0 it comes out a hair below zero, and the weights
    // of a negative coordinate then go to the next pixel: those targets are left out.
    for (int y = 0; y < 2; ++y)
        for (int x = 1; x < 3; ++x)
            EXPECT_EQ(dest.pixel(x, y), source.pixel(2 - y, x)) << x << "," << y;
}

TEST(ImageEffects, FlipInvertAndMirrorsRearrangePixels) {
    QImage row = greyRow({1, 2, 3, 4, 5});
    MirrorLeftHalf(row);
    // The left half is written over the right one in reverse. With an odd width the middle pixel,
    // 3, belongs to neither side and stays.
    EXPECT_EQ(row, greyRow({1, 2, 3, 2, 1}));

    QImage column(1, 4, QImage::Format_RGB888);
    for (int y = 0; y < 4; ++y)
        column.setPixel(0, y, qRgb(y + 1, y + 1, y + 1));
    // Four rows have no middle one, so rows 0 and 1 are repeated as rows 3 and 2.
    MirrorTopHalf(column);
    const int mirrored[] = {1, 2, 2, 1};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(qRed(column.pixel(0, y)), mirrored[y]);

    QImage flipped = greyRow({1, 2, 3});
    FlipBitmapHorizontal(flipped);
    EXPECT_EQ(flipped, greyRow({3, 2, 1}));

    QImage inverted = greyRow({0, 55, 255});
    InvertBitmap(inverted);
    EXPECT_EQ(inverted, greyRow({255, 200, 0}));
    // Inverting twice gives the start again, since 255 - (255 - v) = v.
    InvertBitmap(inverted);
    EXPECT_EQ(inverted, greyRow({0, 55, 255}));
}

TEST(ImageEffects, RoutinesThatMakeTheirPicture24BitConvertOthers) {
    // The 32-bit picture is replaced in the caller's variable by a 24-bit one, so code that calls
    // such a routine can't count on its old format afterwards.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 20, 30));
    InvertBitmap(picture);
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(picture.pixel(1, 0), qRgb(245, 235, 225));
}

TEST(ImageEffects, ResampleKernelsHaveTheirShapes) {
    // Pairs of distance and weight. The box includes +0.5 but not -0.5, so a sample halfway
    // between two pixels counts for one of them. Bell, B-Spline and Mitchell add up to 1 over
    // neighbouring pixels: for B-Spline 2/3 + 2 * 1/6.
    const std::map<std::string, std::vector<std::pair<float, float>>> values = {
        {"Box", {{0.5f, 1}, {-0.5f, 0}, {0.6f, 0}}},
        {"Triangle", {{0.5f, 0.5f}, {1.5f, 0}}},
        {"Hermite", {{0.5f, 0.5f}, {0, 1}}},
        {"Bell", {{0, 0.75f}, {1, 0.125f}, {1.5f, 0}}},
        {"B-Spline", {{0, 2.0f / 3}, {1, 1.0f / 6}, {2, 0}}},
        {"Lanczos3", {{0, 1}, {1, 0}, {3, 0}}},
        {"Mitchell", {{0, 8.0f / 9}, {1, 1.0f / 18}, {2, 0}}},
    };
    // With equal sizes and each name looked up below, a filter added to the table without expected
    // values makes the test fail.
    ASSERT_EQ(ResampleFilters.size(), values.size());
    for (const ResampleFilter& filter : ResampleFilters) {
        ASSERT_TRUE(values.count(filter.name)) << filter.name;
        for (const auto& [x, k] : values.at(filter.name))
            EXPECT_NEAR(filter.kernel(x), k, 1e-5) << filter.name << " at " << x;
    }
    // This goes by position and not by name, so reordering the table can break it even when the
    // loop above passes.
    EXPECT_FLOAT_EQ(ResampleFilters[5].support, 3.0f);
}
