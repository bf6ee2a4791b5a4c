#include "TestSupport.h"
#include "platform/GdiPlus.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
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

// Texts drawn together on a PDF page, a character at a time as the text box draws its row,
// make one text object; a text in a frame it lies well inside is not clipped to it. The page
// shows each character where the picture does.
TEST(GdiPlusText, TextsDrawnTogetherMakeOneTextObjectOnAPdfPage) {
    StringFormat cell(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    cell.SetAlignment(StringAlignmentCenter);
    QList<PlacedString> row;
    const QString characters = QStringLiteral("张三A0123");
    for (qsizetype i = 0; i < characters.size(); ++i)
        row.append({characters.mid(i, 1), RectF(10 + 22 * i, 10, 20, 24), cell});
    const QString caption = QStringLiteral("Card 卡片");
    const RectF frame(10, 50, 180, 40);
    const auto draw = [&](QPainter& painter) {
        Graphics graphics(&painter);
        const SolidBrush black(Qt::black);
        graphics.DrawStrings(row, TestFont, black);
        graphics.DrawString(caption, TestFont, frame, StringFormat(), black);
    };
    constexpr int Scale = 4;
    QImage picture(200 * Scale, 100 * Scale, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.scale(Scale, Scale);
        draw(painter);
    }
    const QTemporaryDir dir;
    const QString pdf = dir.filePath("texts.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        draw(painter);
    }
    const QByteArray content = pdfPageContents(pdf);
    EXPECT_EQ(content.count("\nBT\n"), 2) << content.toStdString();
    EXPECT_FALSE(content.contains(" n\n")) << "a clip";

    QProcess::execute("pdftoppm", {"-r", QString::number(96 * Scale), "-png", "-singlefile", pdf, pdf});
    const QImage page = QImage(pdf + ".png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(page.isNull());
    QList<QRect> cells{QRect(QPoint(frame.left(), frame.top()) * Scale, QSize(180, 40) * Scale)};
    for (const PlacedString& text : row)
        cells.append(QRect(QPoint(text.layout.left(), text.layout.top()) * Scale, QSize(20, 24) * Scale));
    for (const QRect& area : cells) {
        const QRect printed = inkBounds(page.copy(area));
        const QRect painted = inkBounds(picture.copy(area));
        EXPECT_FALSE(painted.isEmpty());
        const QMargins apart(printed.left() - painted.left(), printed.top() - painted.top(),
                             printed.right() - painted.right(), printed.bottom() - painted.bottom());
        for (int edge : {apart.left(), apart.top(), apart.right(), apart.bottom()})
            EXPECT_LE(std::abs(edge), 2) << "cell at " << area.x() / Scale;
    }
}

namespace {

// Graphics-state blocks (q ... Q) of a content stream in which nothing is painted, and
// clips set (W n).
struct StateBlocks {
    int empty = 0;
    int clips = 0;
};

StateBlocks stateBlocksOf(const QByteArray& content) {
    static const QSet<QByteArray> painting{"f",  "F",  "f*", "S", "s",  "B",  "B*", "b",
                                           "b*", "Tj", "TJ", "'", "\"", "Do", "sh"};
    StateBlocks blocks;
    QList<bool> painted; // of the blocks open
    for (const QByteArray& token : content.simplified().split(' ')) {
        if (token == "q") {
            painted.append(false);
        } else if (token == "Q" && !painted.isEmpty()) {
            if (!painted.takeLast())
                ++blocks.empty;
            else if (!painted.isEmpty())
                painted.last() = true;
        } else if (painting.contains(token) && !painted.isEmpty()) {
            painted.last() = true;
        } else if (token == "W" || token == "W*") {
            ++blocks.clips;
        }
    }
    return blocks;
}

} // namespace

// Elements drawn as the GDI+ elements draw, each in a graphics of its own clipped to its box,
// under the card's clip: on a PDF page nothing they draw inside their boxes adds a clip or a
// graphics state in which nothing is painted, however many elements there are.
TEST(GdiPlusText, ElementsDrawnInsideTheirClipsSendAPdfNoClipsNorEmptyStates) {
    const QTemporaryDir dir;
    const auto page = [&](int elements) {
        const QString pdf = dir.filePath(QStringLiteral("elements%1.pdf").arg(elements));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QSizeF(200, 300), QPageSize::Point));
            writer.setPageMargins(QMarginsF());
            QPainter painter(&writer);
            painter.setClipRect(QRect(100, 100, 3000, 4500));
            for (int i = 0; i < elements; ++i) {
                Graphics graphics(&painter);
                graphics.SetPageUnit(UnitPixel);
                graphics.SetPageScale(12.5f);
                graphics.TranslateTransform(20, 20 + 40.0f * i);
                const RectF box(0, 0, 180, 36);
                graphics.SetClip(Region(box));
                graphics.FillRectangle(SolidBrush(Qt::yellow), box.adjusted(2, 2, -2, -2));
                graphics.DrawRectangle(Pen(Qt::blue), box.adjusted(4, 4, -4, -4));
                graphics.DrawString(QStringLiteral("员工 %1").arg(i), TestFont, box, StringFormat(),
                                    SolidBrush(Qt::black));
            }
        }
        return stateBlocksOf(pdfPageContents(pdf));
    };
    const StateBlocks one = page(1);
    const StateBlocks six = page(6);
    EXPECT_EQ(six.empty, one.empty);
    EXPECT_EQ(six.clips, one.clips);
    EXPECT_EQ(one.clips, 1) << "the card's clip";
}

// A fill, an outline or a text that its clip cuts sends a PDF the clip with the pen it
// is drawn with: the clip adds no graphics state in which nothing is painted.
TEST(GdiPlusText, DrawingCutByItsClipSendsAPdfNoEmptyState) {
    const QTemporaryDir dir;
    const std::pair<const char*, std::function<void(Graphics&, const RectF&)>> drawings[] = {
        {"fill",
         [](Graphics& g, const RectF& box) {
             GraphicsPath path;
             path.AddEllipse(box);
             g.FillPath(SolidBrush(Qt::yellow), path);
         }},
        {"outline", [](Graphics& g, const RectF& box) { g.DrawRectangle(Pen(Qt::blue, 2), box); }},
        {"text",
         [](Graphics& g, const RectF& box) {
             g.DrawString(QStringLiteral("员工证 Staff card"), TestFont, box, StringFormat(),
                          SolidBrush(Qt::black));
         }},
    };
    for (const auto& drawing : drawings) {
        const QString name = QString::fromLatin1(drawing.first);
        const auto page = [&](bool cut) {
            const QString pdf = dir.filePath(QStringLiteral("%1%2.pdf").arg(name).arg(cut));
            {
                QPdfWriter writer(pdf);
                writer.setResolution(1200);
                writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
                writer.setPageMargins(QMarginsF());
                QPainter painter(&writer);
                painter.setClipRect(QRect(100, 100, 3000, 1400));
                // Lines drawn before and after paint in the states the card's clip and the
                // removal of the element's clip send.
                painter.drawLine(100, 1200, 3000, 1200);
                {
                    Graphics graphics(&painter);
                    graphics.SetPageUnit(UnitPixel);
                    graphics.SetPageScale(12.5f);
                    graphics.TranslateTransform(20, 20);
                    const RectF box(0, 0, 180, 36);
                    graphics.SetClip(
                        Region(cut ? box.adjusted(10, 10, -10, -10) : box.adjusted(-20, -20, 20, 20)));
                    drawing.second(graphics, box);
                }
                painter.drawLine(100, 1300, 3000, 1300);
            }
            return stateBlocksOf(pdfPageContents(pdf));
        };
        const StateBlocks whole = page(false);
        const StateBlocks cut = page(true);
        EXPECT_GT(cut.clips, whole.clips) << drawing.first;
        EXPECT_EQ(cut.empty, whole.empty) << drawing.first;
    }
}
