#include "TestSupport.h"
#include "platform/GdiPlus.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// Noto Sans CJK at a 16-pixel em: GDI+ keeps 16 / 6 pixels free at both ends of a line.
const Font TestFont(FontFamily(QStringLiteral("Noto Sans CJK SC")), 16);
constexpr double Padding = 16.0 / 6;
// A full block fills its 16-pixel advance.
const QString Block = QStringLiteral("█");

// The ink of what the drawing puts into the image, within a part of it.
template <class Draw> QRect inkOf(Draw draw, QRect within = QRect(0, 0, 200, 100)) {
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics graphics(&painter);
    draw(graphics);
    painter.end();
    return inkBounds(image.copy(within)).translated(within.topLeft());
}

} // namespace

TEST(GdiPlusText, TextAtAPointKeepsTheLinePaddingFromIt) {
    const SolidBrush black(Qt::black);
    StringFormat far;
    far.SetAlignment(StringAlignmentFar);
    const QRect nearInk =
        inkOf([&](Graphics& g) { g.DrawString(Block, TestFont, PointF(50, 20), StringFormat(), black); });
    const QRect farInk =
        inkOf([&](Graphics& g) { g.DrawString(Block, TestFont, PointF(150, 20), far, black); });
    EXPECT_NEAR(nearInk.left(), 50 + Padding, 1.0);
    EXPECT_NEAR(farInk.right() + 1, 150 - Padding, 1.0);
}

TEST(GdiPlusText, UnclippedTextOverhangsItsPaddedCell) {
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetAlignment(StringAlignmentCenter);
    const QRect ink = inkOf([&](Graphics& g) {
        g.DrawString(Block, TestFont, RectF(40, 10, 16, 24), format, SolidBrush(Qt::black));
    });
    EXPECT_NEAR(ink.left(), 40, 1.0);
    EXPECT_NEAR(ink.right() + 1, 56, 1.0);
}

TEST(GdiPlusText, WrappedLinesBreakAtSpaces) {
    QPainter* noPainter = nullptr;
    const Graphics graphics(noPainter);
    const QFontMetricsF metrics(TestFont.qfont(1));
    // Room for "aaaa bb" but not the whole text: the second word moves down whole.
    const qreal width = metrics.horizontalAdvance(QStringLiteral("aaaa bb")) + 2 * Padding;
    const RectF box = graphics.MeasureString(QStringLiteral("aaaa bbbb"), TestFont, RectF(0, 0, width, 0));
    EXPECT_NEAR(box.height(), 2 * metrics.height(), 2.0);
    EXPECT_LT(box.width(), metrics.horizontalAdvance(QStringLiteral("aaaa b")) + 2 * Padding);
}

TEST(GdiPlusText, TextsDrawnTogetherLookAsDrawnOneByOne) {
    StringFormat unclipped(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    unclipped.SetAlignment(StringAlignmentCenter);
    StringFormat vertical(StringFormatFlagsDirectionVertical);
    // A clipped text first: its clip must not cut the texts after it.
    const QList<PlacedString> texts = {
        {Block + Block, RectF(10, 10, 20, 24), StringFormat()},
        {Block, RectF(20, 20, 16, 24), unclipped},
        {QStringLiteral("卡片"), RectF(120, 10, 24, 60), vertical},
        {QStringLiteral("Card"), RectF(60, 50, 0, 0), StringFormat()},
    };
    const auto drawn = [&](bool together) {
        QImage image(200, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, 190, 90));
        Graphics graphics(&painter);
        graphics.TranslateTransform(5, 3);
        const SolidBrush black(Qt::black);
        if (together)
            graphics.DrawStrings(texts, TestFont, black);
        else
            for (const PlacedString& text : texts)
                graphics.DrawString(text.text, TestFont, text.layout, text.format, black);
        painter.end();
        return image;
    };
    const QImage together = drawn(true);
    EXPECT_FALSE(inkBounds(together).isEmpty());
    EXPECT_EQ(together, drawn(false));
}

// A Latin font draws Han characters in a CJK face with taller lines. Its line height and
// measured size take that face in, and texts drawn together, a character at a time as the
// text box draws its row, share one baseline whatever the alignment.
TEST(GdiPlusText, HanCharactersOfALatinFontShareTheLineAndTheBaseline) {
    const Font arial(FontFamily(QStringLiteral("Arial")), 32);
    const QString han = QStringLiteral("骨张");
    const QRect hanInk = inkOf([&](Graphics& g) {
        g.DrawString(han, arial, PointF(10, 10), StringFormat(), SolidBrush(Qt::black));
    });
    EXPECT_GE(arial.LineHeight(han), hanInk.bottom() + 1 - 10);
    EXPECT_GT(arial.GetHeight(han), arial.GetHeight(QStringLiteral("Ab")));
    QPainter* noPainter = nullptr;
    EXPECT_GE(Graphics(noPainter).MeasureString(han, arial, RectF(0, 0, 0, 0)).height(),
              arial.LineHeight(han) - 0.5);
    for (StringAlignment alignment : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar}) {
        StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
        format.SetLineAlignment(alignment);
        const float height = arial.LineHeight(QStringLiteral("A") + han);
        // "A" drawn beside the Han characters as a separate text, and they alone.
        const QRect aBeside = inkOf(
            [&](Graphics& g) {
                g.DrawStrings({{QStringLiteral("A"), RectF(10, 10, 30, height), format},
                               {han, RectF(100, 10, 90, height), format}},
                              arial, SolidBrush(Qt::black));
            },
            QRect(0, 0, 60, 100));
        const QRect hanAlone = inkOf([&](Graphics& g) {
            g.DrawStrings({{han, RectF(10, 10, 90, height), format}}, arial, SolidBrush(Qt::black));
        });
        // The "A" stands on the Han characters' baseline: its foot lies about an eighth of
        // the em above their ink's bottom.
        EXPECT_NEAR(hanAlone.bottom() - aBeside.bottom(), 32 * 0.12, 2.0) << alignment;
    }
}
