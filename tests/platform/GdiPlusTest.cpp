#include "platform/GdiPlus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// Draws a 40 x 20 element whose content is a small black mark in its top-left
// quarter, with the element drawing sequence: page scale, translate to the
// centre, rotate, mirror, draw centred on the origin.
QImage drawMarkedElement(float angle, float mirrorX, float mirrorY, float x = 0, float y = 0,
                         float scale = 1) {
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    graphics.TranslateTransform(x + 40 / 2.0f, y + 20 / 2.0f);
    graphics.RotateTransform(angle);
    graphics.ScaleTransform(mirrorX, mirrorY);
    graphics.FillRectangle(SolidBrush(Qt::black), RectF(-20, -10, 10, 5));
    return image;
}

} // namespace

TEST(GdiPlus, TransformsTurnClockwiseAndMirrorAboutTheCentre) {
    struct Case {
        float angle, mirrorX, mirrorY;
        QRect ink;
    };
    const Case cases[] = {
        {0, 1, 1, QRect(0, 0, 10, 5)},
        {90, 1, 1, QRect(25, -10, 5, 10)}, // top-left quarter turns to the top right
        {180, 1, 1, QRect(30, 15, 10, 5)},
        {0, -1, 1, QRect(30, 0, 10, 5)}, // horizontal mirror: left becomes right
        {0, 1, -1, QRect(0, 15, 10, 5)}, // vertical mirror: top becomes bottom
    };
    for (const Case& c : cases) {
        // Offset by (50, 50) so turned content stays on the image.
        const QRect ink = inkBounds(drawMarkedElement(c.angle, c.mirrorX, c.mirrorY, 50, 50));
        EXPECT_EQ(ink, c.ink.translated(50, 50)) << c.angle << " " << c.mirrorX << " " << c.mirrorY;
    }
}

TEST(GdiPlus, PageScaleEnlargesAboutTheOffset) {
    // At (100, 50) with scale 2, the 40 x 20 element's centre lands on device (240, 120).
    const QRect ink = inkBounds(drawMarkedElement(0, 1, 1, 100, 50, 2.0f));
    EXPECT_EQ(ink, QRect(200, 100, 20, 10));
}

TEST(GdiPlus, MeasuredTextMatchesWhereItIsDrawn) {
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics graphics(&painter);
    const Font font(FontFamily("Noto Sans CJK SC"), 24);
    const StringFormat format;
    const RectF box = graphics.MeasureString(QStringLiteral("卡片 Card"), font, RectF(10, 10, 0, 0), format);
    graphics.DrawString(QStringLiteral("卡片 Card"), font, PointF(10, 10), format, SolidBrush(Qt::black));
    painter.end();
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_GT(box.width(), ink.width());
}

namespace {

// What a graphics draws on a 100 x 100 image whose painter clips to the left half.
template <class Draw> QImage drawnInLeftHalfClip(Draw draw) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 50, 100));
    {
        Graphics graphics(&painter);
        draw(graphics);
    }
    painter.end();
    return image;
}

} // namespace

TEST(GdiPlus, SetClipKeepsTheDevicesOwnClip) {
    const QImage image = drawnInLeftHalfClip([](Graphics& graphics) {
        graphics.TranslateTransform(10, 10);
        graphics.SetClip(Region(RectF(0, 0, 80, 30)));
        graphics.FillRectangle(SolidBrush(Qt::black), RectF(-10, -10, 100, 100));
        graphics.ResetClip();
        graphics.FillRectangle(SolidBrush(Qt::black), RectF(-10, 60, 100, 10));
    });
    EXPECT_EQ(inkBounds(image), QRect(0, 10, 50, 70));
    EXPECT_EQ(image.pixelColor(49, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 75), QColor(Qt::white));
}

TEST(GdiPlus, ALaterClipReplacesTheEarlierOneWithinTheDevicesClip) {
    const QImage image = drawnInLeftHalfClip([](Graphics& graphics) {
        graphics.SetClip(Region(RectF(0, 0, 30, 30)));
        graphics.SetClip(Region(RectF(20, 20, 60, 60)));
        graphics.FillRectangle(SolidBrush(Qt::black), RectF(0, 0, 100, 100));
    });
    EXPECT_EQ(inkBounds(image), QRect(20, 20, 30, 60));
}
