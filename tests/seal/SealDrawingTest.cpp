#include "seal/SealDrawing.h"
#include "TestSupport.h"

#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double K = 25.4 / 96; // millimetres per design pixel
constexpr QRgb Red = 0xFFFF0000;

// A round seal without outline, symbol or centre box: only what a test adds.
SealSettings bareSeal() {
    SealSettings s;
    s.DrawStyle = 0;
    s.Color = QColor(Red);
    s.PLAN_W = s.PLAN_H = 150 * K;
    s.CB_Style = 1; // a picture symbol without a picture draws nothing
    s.FontD = s.FontD2 = s.Font_Code = "宋体";
    return s;
}

int inkCount(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += image.pixel(x, y) != 0xFFFFFFFF;
    return count;
}

QPointF inkCentre(const QImage& image, const QRect& area) {
    double sx = 0, sy = 0;
    int n = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

} // namespace

// Three characters on a ring of 180 degrees with a character width of 0.8 mm stand at
// 180, 90 and 0 degrees, each turned to face the centre.
TEST(SealDrawing, RingTextCharactersLandAtTheirAngles) {
    SealSettings s = bareSeal();
    s.LE_TXT = " 印章印 ";
    s.SPE_JD = 180;
    s.SPE_F_W = 0.8; // 5 x 0.8 - 4 = 0: no extra turn
    s.SPE_F_H = 6;
    s.SPE_F_R = 15;
    SealDrawing drawing(K, 1);
    const QList<SealGlyph> glyphs = drawing.Glyphs(s);
    ASSERT_EQ(glyphs.size(), 3);
    const double r = 15 / K * 10;
    const int thetas[] = {180, 90, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double theta = qDegreesToRadians(double(thetas[i]));
        EXPECT_EQ(glyphs[i].At, QPoint(1455 + int(std::lrint(std::cos(theta) * r)),
                                       1455 - int(std::lrint(std::sin(theta) * r))));
        EXPECT_EQ(glyphs[i].Angle, (455 - thetas[i]) % 360);
        EXPECT_EQ(glyphs[i].Height, 227);
        EXPECT_EQ(glyphs[i].Width, 30);
    }

    // On the preview, each character's ink sits in its turned cell, which hangs from
    // its ring point towards the centre.
    drawing.Draw(s);
    const QImage preview = drawing.Reduced(291);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SealGlyph& g = glyphs[i];
        const double a = qDegreesToRadians(double(g.Angle));
        const double w = g.Width, half = g.Height / 2.0; // the cell is 2w wide
        const QPointF expected((g.At.x() + w * std::cos(a) - half * std::sin(a)) / 10,
                               (g.At.y() + w * std::sin(a) + half * std::cos(a)) / 10);
        const QRect area(int(expected.x()) - 15, int(expected.y()) - 15, 30, 30);
        ASSERT_GT(inkCount(preview, area), 20);
        const QPointF centre = inkCentre(preview, area);
        EXPECT_NEAR(centre.x(), expected.x(), 3);
        EXPECT_NEAR(centre.y(), expected.y(), 3);
        const double angle = qRadiansToDegrees(std::atan2(145.5 - centre.y(), centre.x() - 145.5));
        EXPECT_NEAR(std::remainder(angle - thetas[i], 360), 0, 8) << angle;
    }
    // Nothing along the bottom of the ring.
    EXPECT_EQ(inkCount(preview, QRect(100, 200, 91, 91)), 0);
}

// A blank inside a text keeps its place on the ring and draws nothing there (its
// full-width form is no character, which fonts draw as a box).
TEST(SealDrawing, ABlankInsideARingTextDrawsNothing) {
    SealSettings s = bareSeal();
    s.LE_TXT = "A B";
    s.SPE_JD = 180;
    s.SPE_F_W = 0.8;
    s.SPE_F_H = 6;
    s.SPE_F_R = 15;
    SealDrawing drawing(K, 1);
    drawing.Draw(s);
    const QImage preview = drawing.Reduced(291);
    // The ring points lie 56.7 pixels from the centre; each cell hangs towards it.
    EXPECT_GT(inkCount(preview, QRect(80, 120, 40, 50)), 20);  // "A" on the left
    EXPECT_GT(inkCount(preview, QRect(171, 120, 40, 50)), 20); // "B" on the right
    EXPECT_EQ(inkCount(preview, QRect(120, 80, 50, 40)), 0);   // the blank at the top
}

TEST(SealDrawing, TextsFollowTheirRowColumnAndBottomRingRules) {
    SealSettings s = bareSeal();
    SealDrawing drawing(K, 1);
    drawing.Draw(s); // fixes the outline box: left 1455 - 750

    // Text 1 in a row: characters wider than the step are narrowed to it.
    s.LE_TXT = "ABCD";
    s.CB_F1_Style = 1;
    s.F1_W = 40 * K; // 400 units: a step of 100
    s.SPE_F_W = 12 * K;
    s.SPE_F_R = 0;
    QList<SealGlyph> glyphs = drawing.Glyphs(s);
    ASSERT_EQ(glyphs.size(), 4);
    EXPECT_EQ(glyphs[0].Char, QChar(0xFF21));
    EXPECT_EQ(glyphs[3].At, QPoint(705 + 300, 1455));
    EXPECT_EQ(glyphs[3].Width, 100);

    // Text 2 always uses the font's default weight; one character is centred on its offset.
    s.LE_TXT.clear();
    s.SPE_TXT_2 = "章";
    s.SPE_F2_W = 8 * K;
    s.SPE_F2_H = 20 * K;
    s.SPE_F2_L = 3 * K;
    glyphs = drawing.Glyphs(s);
    ASSERT_EQ(glyphs.size(), 1);
    EXPECT_EQ(glyphs[0].At, QPoint(1455 + 30 - 40, 1455));
    EXPECT_EQ(glyphs[0].Weight, 0);

    // Text 3 on the bottom of an oval: a negative turn keeps its sign.
    s.SPE_TXT_2.clear();
    s.DrawStyle = 1;
    s.TXT_Code = "AB";
    s.Code_Style = 0;
    s.CODE_JD = 60;
    s.CODE_WIDTH = 145 * K;
    s.CODE_HEIGHT = 110 * K;
    glyphs = drawing.Glyphs(s);
    ASSERT_EQ(glyphs.size(), 2);
    EXPECT_EQ(glyphs[0].Angle, 30);  // theta = 30 - 265
    EXPECT_EQ(glyphs[1].Angle, -30); // theta = 30 - 265 - 60

    // Text 3 in a row on a triangle is a column.
    s.DrawStyle = 5;
    s.Code_Style = 1;
    s.TXT_Code = "ABC";
    s.CODE_HEIGHT = 30 * K; // 300 units: a step of 100
    glyphs = drawing.Glyphs(s);
    ASSERT_EQ(glyphs.size(), 3);
    EXPECT_EQ(glyphs[1].At.x(), glyphs[0].At.x());
    EXPECT_EQ(glyphs[2].At.y() - glyphs[0].At.y(), 200);
}

TEST(SealDrawing, OutlineCentreBoxAndStar) {
    SealSettings s = bareSeal();
    SealDrawing drawing(K, 1);
    drawing.Draw(s);
    EXPECT_EQ(drawing.OutputRect(), QRect(QPoint(705, 705), QPoint(2205, 2205)));
    EXPECT_EQ(inkCount(drawing.Reduced(291), QRect(0, 0, 291, 291)), 0);

    // A line width grows the output; the ring is inked, the middle is not.
    s.SPE_W = 3 * K;
    drawing.Draw(s);
    EXPECT_EQ(drawing.OutputRect(), QRect(QPoint(675, 675), QPoint(2235, 2235)));
    QImage preview = drawing.Reduced(291);
    EXPECT_EQ(preview.pixel(71, 145), Red);
    EXPECT_EQ(preview.pixel(145, 70), Red);
    EXPECT_EQ(preview.pixel(145, 145), 0xFFFFFFFF);

    // A centre box no wider than its gap draws nothing; a wider one is cut in the middle.
    s.SPE_W = 0;
    s.CL_LW = 1 * K;
    s.CL_W = 50 * K;
    s.CL_H = 20 * K;
    s.CL_JJ = 50 * K;
    drawing.Draw(s);
    EXPECT_EQ(inkCount(drawing.Canvas(), QRect(0, 0, 2910, 2910)), 0);
    s.CL_JJ = 10 * K;
    drawing.Draw(s);
    EXPECT_GT(inkCount(drawing.Canvas(), QRect(1455 - 250, 1455 - 105, 100, 10)), 0);
    EXPECT_EQ(inkCount(drawing.Canvas(), QRect(1455 - 40, 1455 - 105, 80, 10)), 0);

    // A filled star at the centre.
    s.CL_LW = 0;
    s.CB_Style = 0;
    s.SPE_STAR = 50 * K;
    drawing.Draw(s);
    preview = drawing.Reduced(291);
    EXPECT_EQ(preview.pixel(145, 145), Red);
    EXPECT_EQ(preview.pixel(145, 125), Red);
    EXPECT_EQ(preview.pixel(125, 125), 0xFFFFFFFF);
    const QPolygon star = SealDrawing::StarPoints(100, 100, 50);
    EXPECT_EQ(star[2], QPoint(100, 50));
    EXPECT_EQ(star[7], QPoint(100, 100 + int(std::lrint(50 * std::sin(qDegreesToRadians(18.0)) /
                                                        std::sin(qDegreesToRadians(54.0))))));
    EXPECT_EQ(star[0].x() + star[4].x(), 200);
}

TEST(SealDrawing, ReductionKeepsAnySealPixelAndFrostingWhitensSome) {
    SealSettings s = bareSeal();
    SealDrawing drawing(K, 7);
    s.CL_LW = 0.1 * K; // a 1-unit line of the centre box, a tenth of a preview pixel
    s.CL_W = 100 * K;
    s.CL_H = 40 * K;
    drawing.Draw(s);
    EXPECT_GT(inkCount(drawing.Reduced(291), QRect(0, 0, 291, 291)), 100);

    s.CL_LW = 0;
    s.SPE_W = 40 * K; // a thick ring
    drawing.Draw(s);
    const int plain = inkCount(drawing.Canvas(), QRect(0, 0, 2910, 2910));
    s.TB_MS = 2;
    drawing.Draw(s);
    const int frosted = inkCount(drawing.Canvas(), QRect(0, 0, 2910, 2910));
    EXPECT_LT(frosted, plain * 0.8);
    EXPECT_GT(frosted, plain * 0.01);
}

TEST(SealDrawing, OutputAndSizeLabelFollowTheZoom) {
    SealSettings s = bareSeal();
    s.SPE_W = 5 * K;
    SealDrawing drawing(K, 1);
    drawing.Draw(s);
    const QImage at100 = SealDrawing::Output(drawing.Reduced(291), drawing.OutputRect(), 291, false);
    const QImage at200 = SealDrawing::Output(drawing.Reduced(582), drawing.OutputRect(), 582, false);
    EXPECT_EQ(at100.size(), QSize(161, 161));
    EXPECT_EQ(at200.size(), QSize(321, 321));
    EXPECT_EQ(at100.pixel(4, 80), Red);
    EXPECT_EQ(at100.pixel(80, 80), 0xFFFFFFFF);
    EXPECT_EQ(drawing.SizeText(291), "长42.3 x 宽42.3");
    EXPECT_EQ(drawing.SizeText(582), "长84.7 x 宽84.7");
    // A turned seal other than a round one has room for its corners.
    EXPECT_EQ(SealDrawing::Output(drawing.Reduced(291), drawing.OutputRect(), 291, true).size(),
              QSize(200, 200));
}

TEST(SealDrawing, FullWidthForms) {
    EXPECT_EQ(SealDrawing::ToFullWidth("a 1中"), QString::fromUtf16(u"ａ\uFF00１中"));
}
