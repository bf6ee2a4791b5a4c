/*
 * Checks the geometry of shapes without drawing them: the corner points of polygons, the path of a
 * rounded rectangle and the size at which a turned shape still fits its box. The expected values
 * are whole pixels, so a change in rounding shows up as a failure.
 */
#include "elements/ShapeOutline.h"

#include <gtest/gtest.h>

TEST(ShapeOutline, PolygonCornersFollowTheGridsWithTruncatingDivision) {
    // Drawing box 63 x 50 with a pen 3 wide.
    struct Case {
        TVemtuShapeType type;
        qsizetype count;
        // Long outlines name only a few of their corners; the count covers the rest.
        QList<std::pair<int, QPoint>> corners; // index in drawing order, point
    };
    // Division drops the fraction: the middle of 63 is 31. The pen width insets some shapes, so
    // the cut rectangle runs from 3 to 60 across and from 3 to 47 down. Rectangle and ellipse have
    // no corner list.
    const Case cases[] = {
        {qzExplodeLeft, 28, {{0, {13, 7}}, {8, {14, 50}}, {20, {63, 13}}, {27, {25, 13}}}},
        {qzExplodeRight, 24, {{0, {1, 5}}, {8, {23, 50}}, {14, {63, 30}}, {23, {21, 13}}}},
        {qzFiveStar, 10, {{0, {31, 0}}, {4, {12, 50}}, {6, {51, 50}}, {8, {63, 19}}}},
        {qzLozenge, 4, {{0, {31, 0}}, {1, {0, 25}}, {2, {31, 50}}, {3, {63, 25}}}},
        {qzJustTriangle, 3, {{0, {31, 0}}, {1, {0, 47}}, {2, {63, 47}}}},
        {qzReverseTriangle, 3, {{0, {0, 3}}, {1, {31, 50}}, {2, {63, 3}}}},
        {qzLeftTriangle, 3, {{0, {63, 25}}, {1, {3, 0}}, {2, {3, 50}}}},
        {qzRightTriangle, 3, {{0, {0, 25}}, {1, {60, 50}}, {2, {60, 0}}}},
        {qzCutRect,
         8,
         {{0, {7, 3}},
          {1, {3, 7}},
          {2, {3, 43}},
          {3, {7, 47}},
          {4, {56, 47}},
          {5, {60, 43}},
          {6, {60, 7}},
          {7, {56, 3}}}},
        {qzFiveSide, 5, {{0, {31, 0}}, {1, {0, 17}}, {2, {13, 49}}, {3, {50, 49}}, {4, {63, 17}}}},
        {qzRectangle, 0, {}},
        {qzEllipse, 0, {}},
    };
    for (const Case& c : cases) {
        const QList<QPoint> points = BuildShapePoints(c.type, 63, 50, 3);
        // Must stop the test on a mismatch, since the loop below indexes into the list.
        ASSERT_EQ(points.size(), c.count) << c.type;
        for (const auto& [index, point] : c.corners)
            EXPECT_EQ(points[index], point) << c.type << " corner " << index;
    }
}

TEST(ShapeOutline, RoundRectPathRoundsEachCornerByThePercentage) {
    // 100 x 50 at 30 %: corner ellipses of 30 x 15.
    const QPainterPath path = RoundRectPath({50, 25}, {-50, -25}, 30).path();
    // The corners were passed in reverse order, bottom right first, and still give the normal
    // rectangle.
    EXPECT_EQ(path.boundingRect(), QRectF(-50, -25, 100, 50));
    EXPECT_TRUE(path.contains(QPointF(-49, 0)));
    EXPECT_TRUE(path.contains(QPointF(0, 24)));
    EXPECT_TRUE(path.contains(QPointF(-36, -24))); // where the top-left arc meets the top edge
    // Outside the arc: from its centre (-35, -17.5) the point is 13 / 15 and 5.5 / 7.5 of the
    // radii away, and the squares add up to about 1.29, more than 1.
    EXPECT_FALSE(path.contains(QPointF(-48, -23)));
    EXPECT_FALSE(path.contains(QPointF(48, 23)));
}

TEST(ShapeOutline, TurnedFitKeepsAFittingSizeAndShrinksOtherwise) {
    struct Case {
        double w, h, boxW, boxH;
        int angle;
        QSize size;
    };
    // At 45 degrees a square of side s needs s * 1.414 pixels, so a box of 63 leaves 44.
    const Case cases[] = {
        {98, 48, 98, 48, 90, {47, 23}},   // 100 x 50 shape turned a quarter
        {63, 63, 63, 63, 45, {44, 44}},   // 65 x 65 shape at 45 degrees
        {50, 20, 100, 100, 90, {50, 20}}, // a picture that fits turned keeps its size
        {63, 63, 63, 63, 180, {63, 63}},
    };
    for (const Case& c : cases) {
        // Half the box's diagonal, the distance from centre to corner: about 44.5 for 63 x 63.
        const double start = std::hypot(c.boxW, c.boxH) / 2;
        EXPECT_EQ(TurnedFitSize(c.w, c.h, c.boxW, c.boxH, start, c.angle), c.size) << c.angle;
    }
}
