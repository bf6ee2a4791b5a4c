/*
 * Builds shapes, draws them into images in memory and compares the pixels with figures worked out
 * by hand. Most tests take the same path: setters configure a shape, render draws it, and
 * inkBounds, inkCount or single pixels tell where the colour went. The rest read the property
 * table, the setters' results or the computed drawing size without drawing. The order of setters
 * matters: the fill type goes before the hatch and gradient settings that depend on it. No shape
 * is shared between tests, so they can run in any order.
 */
#include "elements/VemtuGDIShape.h"
#include "TestSupport.h"
#include "platform/TempFiles.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using namespace VemtuGDIShape;

namespace {

// The default 80 x 80 image holds elements up to that size at the origin. Tests with larger,
// shifted or scaled shapes pass their own size, since ink beyond the image edge would be cut off
// and change the measured bounds.
QImage render(TVemtuGDIShape& shape, QSize size = {80, 80}, float x = 0, float y = 0, float scale = 1) {
    return drawnImage(shape, size, x, y, scale);
}

// A shape filled black without outline.
void makeSolid(TVemtuGDIShape& shape, TVemtuShapeType type, int width, int height) {
    shape.SetBounds(0, 0, width, height);
    shape.SetVemtuShapeType(type);
    shape.SetBrushColor(Colors::clBlack);
    shape.SetPenWidth(0);
}

// Counts the pixels that differ at all from opaque white, so a faintly tinted edge pixel weighs as
// much as a black one. QRect's bottom() and right() are inclusive, hence the <= in both loops: {0,
// 0, 66, 33} covers rows 0 to 32. The area must lie inside the image.
int inkCount(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != 0xFFFFFFFF;
    return count;
}

// Compares channel by channel, so one channel that is off by more than the tolerance fails even if
// the other two match exactly. Alpha is not compared.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Guards the order and the names of the stored properties as well as the values of a new shape.
// Renaming, moving or adding a property from the eleventh on breaks the list.
TEST(VemtuGDIShape, StoresItsPropertiesInDeclarationOrderAndOnlyTheAlwaysStoredOnesWhenNew) {
    TVemtuGDIShape shape(nullptr);
    // The expected list starts at the eleventh name; the ten before Font are skipped here and in
    // the loop below. A property added or removed among those ten would shift the list and fail
    // the comparison.
    const QStringList names = shape.Properties().names();
    EXPECT_EQ(names.mid(10), QStringList({"Font",
                                          "Caption",
                                          "Picture",
                                          "FillType",
                                          "VemtuShapeType",
                                          "GradientType",
                                          "Angle",
                                          "PenWidth",
                                          "PenColor",
                                          "PenStyle",
                                          "IsBrush",
                                          "BrushColor",
                                          "HatchStyle",
                                          "HatchForeColor",
                                          "HatchBackColor",
                                          "GradientBeginColor",
                                          "GradientEndColor",
                                          "MirrorType",
                                          "Zoom",
                                          "Alignment",
                                          "LayOut",
                                          "WordWrap",
                                          "WordDirection",
                                          "Align",
                                          "Anchors",
                                          "DragCursor",
                                          "DragKind",
                                          "DragMode",
                                          "Constraints",
                                          "ParentShowHint",
                                          "ShowHint",
                                          "Visible"}));
    // Every declared default equals the constructed value; three properties have none.
    QStringList written;
    // Collects what a new shape would store although nobody changed it: a property counts if it is
    // stored and does not hold its declared default. Object properties are passed over first, so
    // isStored and holdsDefault are not called for them.
    for (const PropertyInfo& info : shape.Properties().properties().mid(10))
        if (info.kind != PropKind::Object && info.isStored(shape) && !info.holdsDefault(shape))
            written << info.name;
    EXPECT_EQ(written, QStringList({"FillType", "HatchStyle", "Zoom"}));
    EXPECT_EQ(shape.Properties().find("HatchStyle")->identifiers.last(), "HatchStyleTotal");
    EXPECT_EQ(shape.Width(), 65);
    EXPECT_EQ(shape.Height(), 65);
}

TEST(VemtuGDIShape, HatchAndGradientSettingsTakeEffectOnlyUnderTheirFillType) {
    TVemtuGDIShape shape(nullptr);
    // The shape still has its initial fill type, which is neither hatch nor gradient. All three
    // setters must therefore leave the constructed values: black, 0 and blue.
    shape.SetHatchForeColor(Colors::clRed);
    shape.SetHatchStyle(7);
    shape.SetGradientEndColor(Colors::clRed);
    EXPECT_EQ(shape.HatchForeColor(), Colors::clBlack);
    EXPECT_EQ(shape.HatchStyle(), 0);
    EXPECT_EQ(shape.GradientEndColor(), Colors::clBlue);

    // The same calls repeated after the switch must now be taken over, which shows that the fill
    // type decided the result above and not the values passed.
    shape.SetFillType(ftHatch);
    shape.SetHatchForeColor(Colors::clRed);
    shape.SetHatchStyle(7);
    EXPECT_EQ(shape.HatchForeColor(), Colors::clRed);
    EXPECT_EQ(shape.HatchStyle(), 7);

    shape.SetFillType(ftGradient);
    shape.SetGradientBeginColor(Colors::clYellow);
    EXPECT_EQ(shape.GradientBeginColor(), Colors::clYellow);

    // Neither zero nor a negative factor may remain as the zoom; after both calls it has to be 1.
    shape.SetZoom(0);
    shape.SetZoom(-2);
    EXPECT_EQ(shape.Zoom(), 1.0f);
}

// Without a turn the drawing size is the element less 2 pixels each way: 65 gives 63. At 45
// degrees a square of side 44 spans 44 * 1.414 = 62.2, which still fits into 63, while 45 would
// span 63.6. At 90 degrees the 100 x 50 element gets 47 x 23, so the long side of 47 stands
// upright within the height of 50 and the ratio stays about two to one.
TEST(VemtuGDIShape, DrawingSizeShrinksSoTheTurnedShapeFits) {
    struct Case {
        int width, height, angle;
        QSize drawSize;
    };
    const Case cases[] = {
        {65, 65, 0, {63, 63}},
        {100, 50, 90, {47, 23}},
        {65, 65, 45, {44, 44}},
    };
    for (const Case& c : cases) {
        TVemtuGDIShape shape(nullptr);
        shape.SetBounds(0, 0, c.width, c.height);
        shape.SetAngle(c.angle);
        // Nothing is drawn in this test, so the size is brought up to date by hand before it is
        // read.
        shape.UpdateDrawSize();
        EXPECT_EQ(QSize(shape.DrawWidth(), shape.DrawHeight()), c.drawSize) << c.angle;
    }
}

// For the square figures the drawing box is 98 x 48 and the centre (50, 25). A side of 48 then
// starts at 50 - 24 = 26 and 25 - 24 = 1, which gives {26, 1, 48, 48}.
TEST(VemtuGDIShape, OutlinesLandWhereTheirBoxesSay) {
    struct Case {
        TVemtuShapeType type;
        int width, height, penWidth;
        QRect ink;
    };
    const Case cases[] = {
        // Drawing box 63 x 63 centred on (32.5, 32.5); a pen of 3 draws the rectangle 61 wide.
        {qzRectangle, 65, 65, 3, {2, 2, 61, 61}},
        // Square figures on a 100 x 50 element are squares of side min(dw, dh) = 48, centred.
        {qzSquare, 100, 50, 1, {26, 1, 48, 48}},
        {qzRoundSquare, 100, 50, 1, {26, 1, 48, 48}},
        {qzCircle, 100, 50, 1, {26, 1, 48, 48}},
        // The lozenge spans its 63 x 63 drawing box, moved by (-31, -31).
        {qzLozenge, 65, 65, 0, {2, 2, 62, 62}},
    };
    for (const Case& c : cases) {
        TVemtuGDIShape shape(nullptr);
        makeSolid(shape, c.type, c.width, c.height);
        // Has to follow makeSolid, which sets the pen width to 0.
        shape.SetPenWidth(c.penWidth);
        const QRect ink = inkBounds(render(shape, {120, 80}));
        // The four edges are checked one by one, each within a pixel, so a figure of the right
        // size in the wrong place fails as well.
        EXPECT_NEAR(ink.left(), c.ink.left(), 1) << c.type;
        EXPECT_NEAR(ink.top(), c.ink.top(), 1) << c.type;
        EXPECT_NEAR(ink.right(), c.ink.right(), 1) << c.type;
        EXPECT_NEAR(ink.bottom(), c.ink.bottom(), 1) << c.type;
    }
}

TEST(VemtuGDIShape, PolygonsDrawNothingWithoutSize) {
    TVemtuGDIShape shape(nullptr);
    // The height stays at 40: one side of zero must be enough to suppress the whole figure.
    makeSolid(shape, qzFiveStar, 0, 40);
    EXPECT_TRUE(inkBounds(render(shape)).isEmpty());
}

TEST(VemtuGDIShape, DrawToPlacesTheShapeAtTheOffsetAndScale) {
    TVemtuGDIShape shape(nullptr);
    makeSolid(shape, qzRectangle, 40, 20);
    // Drawing box 38 x 18 centred on (100 + 20, 50 + 10), twice as large; the solid fill
    // of a rectangle leaves its first row and column to the outline: (-18, -8, 37, 17).
    const QRect ink = inkBounds(render(shape, {300, 200}, 100, 50, 2));
    // The scale applies to the offset too. The centre is at (120, 60) before scaling, so the left
    // edge lands on (120 - 18) * 2 = 204, the top on (60 - 8) * 2 = 104, and 37 x 17 becomes 74 x
    // 34.
    EXPECT_EQ(ink, QRect(204, 104, 74, 34));
}

TEST(VemtuGDIShape, TurningAndMirroringMoveTheApex) {
    // A triangle with its apex at the top; the side where most ink lies shows where the base went.
    struct Case {
        int angle;
        TMirrorType mirror;
        Qt::Edge base;
    };
    // Turns run clockwise: at 90 degrees the base goes from the bottom to the left. The last case
    // fixes the order of the two operations. Mirroring first brings the base to the top and the
    // turn then takes it to the right; turning first would leave it at the left, where a vertical
    // mirror does not move it.
    const Case cases[] = {
        {0, mtNone, Qt::BottomEdge},  {90, mtNone, Qt::LeftEdge},      {180, mtNone, Qt::TopEdge},
        {0, mtVertical, Qt::TopEdge}, {90, mtVertical, Qt::RightEdge},
    };
    for (const Case& c : cases) {
        TVemtuGDIShape shape(nullptr);
        makeSolid(shape, qzJustTriangle, 66, 66);
        shape.SetAngle(c.angle);
        shape.SetMirrorType(c.mirror);
        const QImage image = render(shape, {66, 66});
        // The four halves overlap, as each pixel counts once for top or bottom and once for left
        // or right. The half with the base holds about three quarters of a triangle's area, the
        // opposite half a quarter and the two others about half each, so the maximum is
        // unambiguous.
        const int top = inkCount(image, {0, 0, 66, 33});
        const int bottom = inkCount(image, {0, 33, 66, 33});
        const int left = inkCount(image, {0, 0, 33, 66});
        const int right = inkCount(image, {33, 0, 33, 66});
        const std::map<Qt::Edge, int> ink = {
            {Qt::TopEdge, top}, {Qt::BottomEdge, bottom}, {Qt::LeftEdge, left}, {Qt::RightEdge, right}};
        const auto heaviest =
            std::max_element(ink.begin(), ink.end(), [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_EQ(heaviest->first, c.base) << c.angle << " " << c.mirror;
    }
}

TEST(VemtuGDIShape, HatchFillRepeatsThePatternInDevicePixels) {
    for (int style : {0, 2, 12, 38, 47, 52}) {
        TVemtuGDIShape shape(nullptr);
        shape.SetBounds(0, 0, 60, 60);
        shape.SetVemtuShapeType(qzRectangle);
        shape.SetPenWidth(0);
        shape.SetFillType(ftHatch);
        shape.SetHatchStyle(style);
        shape.SetHatchForeColor(Colors::clRed);
        shape.SetHatchBackColor(Colors::clBlue);
        // Offset by a non-multiple of 8: the pattern stays anchored at the device origin.
        const QImage image = render(shape, {80, 80}, 5, 3);
        const std::array<quint8, 8> rows = Gdiplus::hatchPattern(style);
        for (int y = 10; y < 50; ++y)
            for (int x = 10; x < 50; ++x) {
                // Each byte is one pattern row with its highest bit at the left. Pixel (10, 10)
                // takes row 2 and mask 0x80 >> 2 = 0x20; a pattern anchored at the element would
                // use column (10 - 5) % 8 = 5 instead.
                const bool fore = rows[size_t(y % 8)] & (0x80 >> (x % 8));
                // An assertion that ends the test at the first wrong pixel, since a shifted
                // pattern would otherwise report up to 1600 failures per style.
                ASSERT_EQ(image.pixelColor(x, y), fore ? QColor(Qt::red) : QColor(Qt::blue))
                    << "style " << style << " at " << x << "," << y;
            }
    }
}

TEST(VemtuGDIShape, GradientsRunFromTheBeginColourToTheEndColour) {
    struct Case {
        TVemtuShapeType type;
        TGradientType gradient;
        // Points just inside the figure where the gradient starts and ends. For gdEllipse the
        // start is the middle and the end lies near the edge.
        QPoint beginAt, endAt;
    };
    // A 102 x 102 element: drawing box 100 x 100 from (1, 1) to (101, 101).
    const Case cases[] = {
        {qzRectangle, gtHorizontal, {2, 50}, {99, 50}},  {qzRectangle, gtVertical, {50, 2}, {50, 99}},
        {qzRectangle, gtLeftDiagonal, {2, 2}, {99, 99}}, {qzRectangle, gtRightDiagonal, {99, 2}, {2, 99}},
        {qzFiveStar, gtHorizontal, {3, 39}, {98, 39}},   {qzCircle, gdEllipse, {51, 51}, {51, 2}},
        {qzRectangle, gdEllipse, {51, 51}, {2, 51}},     {qzLozenge, gdEllipse, {51, 51}, {51, 3}},
    };
    for (const Case& c : cases) {
        TVemtuGDIShape shape(nullptr);
        shape.SetBounds(0, 0, 102, 102);
        shape.SetVemtuShapeType(c.type);
        shape.SetPenWidth(0);
        shape.SetFillType(ftGradient);
        shape.SetGradientType(c.gradient);
        shape.SetGradientBeginColor(Colors::clYellow);
        shape.SetGradientEndColor(Colors::clBlue);
        const QImage image = render(shape, {110, 110});
        // The points lie slightly inside the ends, so the colours are not quite pure. On an even
        // gradient, (51, 3) in the lozenge is 2.5 of 50 pixels short of the corner, or 5 percent,
        // about 13 of 255 levels; 16 leaves room for that.
        EXPECT_TRUE(near(image.pixelColor(c.beginAt), Qt::yellow, 16))
            << c.type << "/" << c.gradient << " " << image.pixelColor(c.beginAt).name().toStdString();
        EXPECT_TRUE(near(image.pixelColor(c.endAt), Qt::blue, 16))
            << c.type << "/" << c.gradient << " " << image.pixelColor(c.endAt).name().toStdString();
    }
}

TEST(VemtuGDIShape, PictureFillStretchesThePictureAndLeavesNoFile) {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // A single red pixel in one corner also shows a picture that is drawn mirrored or turned.
    picture.setPixelColor(0, 0, Qt::red);
    TPicture graphic;
    graphic.SetImage(picture);
    TVemtuGDIShape shape(nullptr);
    shape.SetBounds(0, 0, 42, 22);
    shape.SetVemtuShapeType(qzRectangle);
    shape.SetPenWidth(0);
    shape.SetFillType(ftBitmap);
    shape.SetPicture(graphic);
    const QImage image = render(shape, {50, 30});
    // The 40 x 20 drawing box shows the picture stretched ten times: its red pixel covers the top-left
    // quarter (interpolated towards its green neighbours at the edges).
    EXPECT_GT(image.pixelColor(5, 5).red(), 200);
    EXPECT_LT(image.pixelColor(5, 5).green(), 60);
    // The drawing box starts at (1, 1) and each picture pixel covers 10 x 10. So (15, 15) falls
    // into column 1 of the lower row and (35, 5) into column 3 of the upper row, both green.
    EXPECT_GT(image.pixelColor(15, 15).green(), 250);
    EXPECT_LT(image.pixelColor(15, 15).red(), 5);
    EXPECT_GT(image.pixelColor(35, 5).green(), 250);
    EXPECT_LT(image.pixelColor(35, 5).red(), 5);
    EXPECT_FALSE(QFile::exists(TempFiles::path("gditmp.jpg")));

    // With the brush off and a pen width of 0 neither fill nor outline remains, so the image must
    // stay blank.
    shape.SetIsBrush(false);
    EXPECT_TRUE(inkBounds(render(shape, {50, 30})).isEmpty());
}

TEST(VemtuGDIShape, CaptionAlignmentDependsOnTheFamily) {
    // taLF puts a polygon's caption at the left and a rectangle's at the right.
    for (TVemtuShapeType type : {qzCutRect, qzRectangle}) {
        TVemtuGDIShape shape(nullptr);
        // The middle is at x = 101, and the element is wide enough for the short caption to fit
        // completely into one half.
        shape.SetBounds(0, 0, 202, 62);
        shape.SetVemtuShapeType(type);
        shape.SetPenWidth(0);
        shape.Font()->SetName("Noto Sans CJK SC");
        shape.Font()->SetSize(12);
        shape.Font()->SetColor(Colors::clBlack);
        shape.SetCaption("Card");
        shape.SetAlignment(taLF);
        const QRect ink = inkBounds(render(shape, {210, 70}));
        // A null QRect has right() = -1, which would pass the polygon's check although no caption
        // was drawn.
        ASSERT_FALSE(ink.isEmpty());
        if (type == qzCutRect)
            EXPECT_LT(ink.right(), 101) << "polygon caption at the left";
        else
            EXPECT_GT(ink.left(), 101) << "rectangle caption at the right";
    }
}

TEST(VemtuGDIShape, ZoomWidensTheOutlineButNotTheShape) {
    TVemtuGDIShape shape(nullptr);
    shape.SetBounds(0, 0, 62, 62);
    shape.SetVemtuShapeType(qzRectangle);
    shape.SetPenWidth(2);
    const QImage plain = render(shape);
    shape.SetZoom(2);
    const QImage zoomed = render(shape);
    // Equal bounds mean that the extra outline width grows inwards.
    EXPECT_EQ(inkBounds(zoomed), inkBounds(plain));
    // Along the middle row, the left outline is twice as thick.
    const auto thickness = [](const QImage& image) { return inkCount(image, {0, 31, 31, 1}); };
    EXPECT_EQ(thickness(zoomed), 2 * thickness(plain));
}

TEST(VemtuGDIShape, PaintShowsWhatDrawToDraws) {
    TVemtuGDIShape shape(nullptr);
    shape.SetVemtuShapeType(qzFiveStar);
    shape.SetBrushColor(Colors::clRed);
    const QImage painted = shape.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Both images have a transparent ground here, so the bounds are taken against colour 0 instead
    // of white.
    const QImage expected = drawnImage(shape, painted.size(), 0, 0, 1, Qt::transparent);
    EXPECT_EQ(inkBounds(painted, 0), inkBounds(expected, 0));
    EXPECT_EQ(painted.pixelColor(32, 32), QColor(Qt::red));
}
