/*
 * Checks hatch patterns bit by bit and the colours of a gradient that follows a path. Patterns are
 * compared with a rule for each pixel, or by how many pixels they set; brushes are painted on a
 * white image and judged by the pixels that changed. The painter has to finish before the image is
 * read.
 */
#include "TestSupport.h"
#include "platform/GdiPlus.h"

#include <QPainter>
#include <bit>
#include <functional>
#include <gtest/gtest.h>

using namespace Gdiplus;

TEST(GdiPlusHatch, PatternsMatchTheirDescriptions) {
    struct Case {
        int style;
        const char* name;
        std::function<bool(int x, int y)> foreground;
    };
    const Case cases[] = {
        {0, "HatchStyleHorizontal", [](int, int y) { return y == 0; }},
        {1, "HatchStyleVertical", [](int x, int) { return x == 0; }},
        {2, "HatchStyleForwardDiagonal", [](int x, int y) { return x == y; }},
        {3, "HatchStyleBackwardDiagonal", [](int x, int y) { return x + y == 7; }},
        {4, "HatchStyleCross", [](int x, int y) { return x == 0 || y == 0; }},
        {12, "HatchStyle50Percent", [](int x, int y) { return (x + y) % 2 == 0; }},
        {26, "HatchStyleNarrowVertical", [](int x, int) { return x % 2 == 1; }},
        {48, "HatchStyleSmallGrid", [](int x, int y) { return x % 4 == 0 || y % 4 == 0; }},
        {50, "HatchStyleLargeCheckerBoard", [](int x, int y) { return (x < 4) == (y < 4); }},
    };
    const QStringList names = hatchStyleNames();
    ASSERT_EQ(names.size(), HatchStyleTotal + 1);
    for (const Case& c : cases) {
        EXPECT_EQ(names[c.style], c.name);
        // One byte for each row, with the leftmost pixel in the highest bit. For style 3, x + y ==
        // 7 makes row 0 set x = 7, which is 0x01.
        const std::array<quint8, 8> rows = hatchPattern(c.style);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(bool(rows[size_t(y)] & (0x80 >> x)), c.foreground(x, y))
                    << c.name << " " << x << "," << y;
    }
}

TEST(GdiPlusHatch, PercentStylesGrowDenser) {
    // Starting from 0 makes even the lightest pattern set a pixel. Of 64 pixels, style 12 sets 32.
    int previous = 0;
    for (int style = 6; style <= 17; ++style) { // HatchStyle05Percent .. HatchStyle90Percent
        int count = 0;
        for (quint8 row : hatchPattern(style))
            count += std::popcount(row);
        EXPECT_GT(count, previous) << hatchStyleNames()[style].toStdString();
        previous = count;
    }
}

TEST(GdiPlusHatch, AnUnknownStylePaintsNothing) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics graphics(&painter);
    // Both colours are black, so foreground or background, if painted, would show up as ink.
    graphics.FillRectangle(HatchBrush(HatchStyleTotal, Qt::black, Qt::black), RectF(0, 0, 16, 16));
    painter.end();
    EXPECT_TRUE(inkBounds(image).isEmpty());
}

TEST(GdiPlusPathGradient, RunsFromTheCentroidToTheBoundaryAndStaysInside) {
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Graphics graphics(&painter);
        GraphicsPath triangle;
        triangle.AddPolygon(QList<PointF>{{10, 10}, {50, 10}, {10, 50}});
        PathGradientBrush brush(triangle);
        brush.SetCenterColor(Qt::red);
        brush.SetSurroundColors({Qt::blue});
        // The mean of the corners, (10 + 50 + 10) / 3, about 23.3.
        EXPECT_NEAR(brush.GetCenterPoint().x(), 70 / 3.0, 1e-6);
        EXPECT_NEAR(brush.GetCenterPoint().y(), 70 / 3.0, 1e-6);
        // Filling a larger area paints only inside the brush's boundary.
        graphics.FillRectangle(brush, RectF(0, 0, 60, 60));
    }
    // Red and blue mix linearly, so they add up to 255; this close to the centre red prevails, and
    // about a pixel from an edge blue does.
    EXPECT_NEAR(image.pixelColor(23, 23).red(), 255 - image.pixelColor(23, 23).blue(), 2);
    EXPECT_GT(image.pixelColor(23, 23).red(), 240);
    EXPECT_GT(image.pixelColor(11, 30).blue(), 220);
    EXPECT_GT(image.pixelColor(30, 11).blue(), 220);
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 40, 40));
}
