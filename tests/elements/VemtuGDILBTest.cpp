#include "elements/VemtuGDILB.h"
#include "TestSupport.h"
#include "platform/LangId.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using L = TVemtuGDILB;

// A full block fills its advance, so its ink shows exactly where a character cell lies.
const QString Block = QStringLiteral("█");
const QString Blocks(int count) {
    return Block.repeated(count);
}

// Noto Sans CJK at 12 points: a 16-pixel em, a 16-pixel block.
TFont testFont() {
    TFont font;
    font.SetName(QStringLiteral("Noto Sans CJK SC"));
    font.SetSize(12);
    return font;
}

// Texts are measured as they are drawn, a character at a time.
float textWidth(const QString& text) {
    return Gdiplus::Font::fromTFont(testFont()).CharacterAdvances(text);
}

float textHeight() {
    return Gdiplus::Font::fromTFont(testFont()).LineHeight(Block);
}

// Where a block drawn at the origin point leaves ink: the line padding, then the glyph.
QRectF blockAtOrigin() {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(&painter);
        Gdiplus::Graphics graphics(canvas);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        graphics.DrawString(Block, Gdiplus::Font::fromTFont(testFont()), Gdiplus::PointF(50, 50),
                            Gdiplus::StringFormat(), Gdiplus::SolidBrush(Qt::black));
    }
    return QRectF(inkBounds(image)).translated(-50, -50);
}

std::unique_ptr<TVemtuGDILB> makeBox(int width, int height, const QString& caption, L::TShowType showType) {
    auto box = std::make_unique<TVemtuGDILB>(nullptr);
    box->SetShowType(showType);
    box->SetFont(testFont());
    box->SetBounds(0, 0, width, height);
    box->SetCaption(caption);
    return box;
}

// Draws the element with its top-left corner at (x, y).
QImage render(TVemtuGDILB& box, float x = 0, float y = 0, float scale = 1, QSize size = QSize(300, 300)) {
    return drawnImage(box, size, x, y, scale);
}

// The ink relative to the element's centre.
QRectF inkAroundCentre(TVemtuGDILB& box) {
    const QPointF offset(100, 100);
    const QImage image = render(box, float(offset.x()), float(offset.y()));
    return QRectF(inkBounds(image)).translated(-offset - QPointF(box.Width() / 2.0, box.Height() / 2.0));
}

// Each edge within a pixel of the expected one (antialiased edges cover part of a pixel, and
// text measured as drawn lies at fractions of a pixel).
constexpr double EdgeTolerance = 1.01;
void expectEdges(const QRectF& ink, std::optional<double> left, std::optional<double> top,
                 std::optional<double> right, std::optional<double> bottom, const std::string& label) {
    if (left) {
        EXPECT_NEAR(ink.left(), *left, EdgeTolerance) << label << " left";
    }
    if (top) {
        EXPECT_NEAR(ink.top(), *top, EdgeTolerance) << label << " top";
    }
    if (right) {
        EXPECT_NEAR(ink.right(), *right, EdgeTolerance) << label << " right";
    }
    if (bottom) {
        EXPECT_NEAR(ink.bottom(), *bottom, EdgeTolerance) << label << " bottom";
    }
}

class VemtuGDILB : public ::testing::Test {
protected:
    void SetUp() override { LangId::setOverride(0x0804); }
    void TearDown() override { LangId::setOverride(0); }

    const QRectF glyph = blockAtOrigin();
    const float pad = 16.0f / 6;
    const float a3 = textWidth(QStringLiteral("a")) / 3;
    const float C = textHeight();
};

} // namespace

TEST_F(VemtuGDILB, PropertiesInStoredOrderWithTheCaptionInLowerCase) {
    TVemtuGDILB box(nullptr);
    const PropertyTable& table = box.Properties();
    EXPECT_EQ(table.names().mid(10),
              QStringList({"IsMoneyLabel",   "MoneyNum",      "ShowType",  "LineSpace",  "VWordLayout",
                           "HWordLayout",    "WordDirection", "WordSpace", "Angle",      "PenWidth",
                           "PenColor",       "PenStyle",      "IsBrush",   "BrushColor", "MirrorType",
                           "IsOKAlign",      "LinkRichEdit",  "Font",      "caption",    "Align",
                           "Anchors",        "DragCursor",    "DragKind",  "DragMode",   "Constraints",
                           "ParentShowHint", "ShowHint",      "Visible"}));
    // Declared without a default, so stored even when false or horizontal.
    EXPECT_FALSE(table.find("IsMoneyLabel")->holdsDefault(box));
    EXPECT_FALSE(table.find("WordDirection")->holdsDefault(box));
    EXPECT_TRUE(table.find("ShowType")->holdsDefault(box));

    EXPECT_EQ(box.BoundsRect(), QRect(0, 0, 121, 25));
    box.SetCaption(QStringLiteral("姓名"));
    EXPECT_EQ(table.find("caption")->name, QStringLiteral("caption"));
    EXPECT_EQ(table.find("caption")->getString(box), QStringLiteral("姓名"));
}

TEST_F(VemtuGDILB, TheLinkToTheWrappingBoxIsAComponentReference) {
    TVemtuGDILB box(nullptr), copy(nullptr);
    const PropertyInfo* link = box.Properties().find("LinkRichEdit");
    ASSERT_EQ(link->kind, PropKind::Component);
    EXPECT_TRUE(link->holdsDefault(box));

    auto richEdit = std::make_unique<TRichEdit>();
    link->setComponent(box, richEdit.get());
    EXPECT_EQ(box.LinkRichEdit(), richEdit.get());
    copyProperties(box, copy);
    EXPECT_EQ(copy.LinkRichEdit(), richEdit.get());

    QObject other;
    link->setComponent(box, &other); // not a rich-text box
    EXPECT_EQ(box.LinkRichEdit(), nullptr);

    richEdit.reset(); // the main window's box is gone: no dangling link
    EXPECT_EQ(copy.LinkRichEdit(), nullptr);
}

TEST_F(VemtuGDILB, SettersIgnoreNegativeFramesAndSpacingWhileSpread) {
    auto box = makeBox(102, 40, Blocks(2), L::stNone);
    box->SetPenWidth(3);
    box->SetPenWidth(-1);
    EXPECT_EQ(box->PenWidth(), 3);
    box->SetWordSpace(5);
    EXPECT_EQ(box->WordSpace(), 5);
    box->SetShowType(L::stResetByWidth);
    box->SetWordSpace(9);
    EXPECT_EQ(box->WordSpace(), 5);
}

TEST_F(VemtuGDILB, MoneyModeWritesTheCaption) {
    TVemtuGDILB box(nullptr);
    box.SetCaption(QStringLiteral("x"));
    box.SetMoneyNum(1234.5);
    EXPECT_EQ(box.Caption(), QStringLiteral("x")); // money mode is off

    box.SetIsMoneyLabel(true);
    EXPECT_EQ(box.Caption(), QStringLiteral("壹仟贰佰叁拾肆元伍角"));
    box.SetMoneyNum(20);
    EXPECT_EQ(box.Caption(), QStringLiteral("贰拾元整"));
    box.SetCaption(QStringLiteral("written later")); // the dialog, a stored card or printing
    EXPECT_EQ(box.Caption(), QStringLiteral("written later"));
    box.SetMoneyNum(-5);
    EXPECT_EQ(box.Caption(), QStringLiteral("超出范围"));
    box.SetIsMoneyLabel(false);
    EXPECT_EQ(box.Caption(), QStringLiteral("超出范围"));
}

TEST_F(VemtuGDILB, AutoSizeFitsTheElementToTheTextAndItsFrame) {
    auto box = makeBox(10, 10, QString(), L::stAutoSize);
    box->SetPenWidth(2);
    box->SetWordSpace(3);
    box->SetCaption(QStringLiteral("ABC")); // measured on the text change, before any paint
    const float tw = textWidth(QStringLiteral("ABC"));
    EXPECT_EQ(box->Width(), int(std::nearbyint(tw + 6 + 4)));
    EXPECT_EQ(box->Height(), int(std::nearbyint(C + 4)));

    box->SetAngle(90);
    render(*box);
    EXPECT_EQ(box->Width(), int(std::nearbyint(C + 4 + 2)));
    EXPECT_EQ(box->Height(), int(std::nearbyint(tw + 6 + 4 + 2)));

    box->SetFont([] {
        TFont larger = testFont();
        larger.SetSize(24);
        return larger;
    }());
    EXPECT_GT(box->Height(), int(tw + 6 + 4 + 2) + 20); // re-measured on the font change

    box->SetAlign(alClient);
    box->SetBounds(0, 0, 50, 50);
    render(*box);
    EXPECT_EQ(box->Width(), 50);
}

// A text sized to itself shows every character whole, at any size and resolution: its ink
// is as wide as that of the same text followed by blanks, whose last character lies well
// inside the box.
TEST_F(VemtuGDILB, AutoSizedTextIsNeverClippedByItsOwnBox) {
    const QString texts[] = {QStringLiteral("Brevolant staff card 2026 No.001"),
                             QStringLiteral("20261216-0003"), QStringLiteral("员工证：张伟十三号")};
    for (const QString& text : texts)
        for (const int points : {9, 18})              // 100 % and 200 % zoom
            for (const float scale : {1.0f, 6.25f}) { // the screen and a 600 dpi printer
                const auto inkWidth = [&](const QString& caption) {
                    TFont font;
                    font.SetSize(points);
                    auto box = makeBox(10, 10, caption, L::stAutoSize);
                    box->SetFont(font);
                    const QSize size(int((box->Width() + 20) * scale), int((box->Height() + 20) * scale));
                    return inkBounds(render(*box, 10, 10, scale, size)).width();
                };
                EXPECT_NEAR(inkWidth(text), inkWidth(text + QString(8, u' ')), 1.0)
                    << text.toStdString() << " " << points << " pt at " << scale;
            }
}

TEST_F(VemtuGDILB, AnEmptyCaptionIsMeasuredLikeAnyOther) {
    auto box = makeBox(10, 10, QStringLiteral("ABC"), L::stAutoSize);
    box->SetPenWidth(2);
    box->SetCaption(QString());
    EXPECT_EQ(box->Width(), 4); // no text: the frame alone
    EXPECT_EQ(box->Height(), int(std::nearbyint(C + 4)));
}

TEST_F(VemtuGDILB, SpreadLayoutComputesTheCharacterSpacing) {
    auto one = makeBox(102, 40, QStringLiteral("中"), L::stResetByWidth);
    render(*one);
    EXPECT_EQ(one->WordSpace(), 0);

    // The text area of a 102-pixel element without frame is 100 pixels wide.
    auto two = makeBox(102, 40, Blocks(2), L::stResetByWidth);
    render(*two);
    EXPECT_EQ(two->WordSpace(), 100 - textWidth(Blocks(2)));
    const QRectF ink = inkAroundCentre(*two);
    expectEdges(ink, -50, {}, 50, {}, "spread over the area");
}

TEST_F(VemtuGDILB, TurnedFixedLayoutsUseTheLargestFittingTextArea) {
    struct Case {
        int angle;
        QSizeF box;
    };
    for (const Case& c : {Case{0, {100, 40}}, Case{90, {39, 15}}, Case{45, {40, 16}}, Case{180, {100, 40}}}) {
        auto box = makeBox(102, 42, QStringLiteral("x"), L::stNone);
        box->SetAngle(c.angle);
        render(*box);
        EXPECT_EQ(QSizeF(box->BoxWidth(), box->BoxHeight()), c.box) << c.angle;
    }
}

TEST_F(VemtuGDILB, OneLineLayoutsPlaceTheRowByVerticalPlacement) {
    struct Case {
        L::TWordLayout vertical;
        double top; // of the line, from the centre
    };
    const double BH = 58; // a 60-pixel element's text area without frame
    for (const Case& c : {Case{L::wlNear, -BH / 2}, Case{L::wlCenter, -C / 2}, Case{L::wlFar, BH / 2 - C}}) {
        auto box = makeBox(102, 60, Blocks(3), L::stResetByWidth);
        box->SetVWordLayout(c.vertical);
        const QRectF ink = inkAroundCentre(*box);
        expectEdges(ink, -50, c.top + glyph.top(), 50, c.top + glyph.bottom(), std::to_string(c.vertical));
    }
}

TEST_F(VemtuGDILB, FixedBoxPlacesTheTextByHorizontalPlacement) {
    struct Case {
        float wordSpace;
        L::TWordLayout horizontal;
        double left; // of the first character's ink, from the centre
    };
    const float tw = textWidth(Block);
    const float R = 4 * tw + 3 * 4; // four blocks with 4 pixels between them
    const Case cases[] = {
        // Wrapped by the graphics: padded inside the box.
        {0, L::wlNear, -50 + pad},
        {0, L::wlCenter, -2 * tw},
        {0, L::wlFar, 50 - pad - 4 * tw},
        // Broken by the element: at points, shifted back by a third of an "a".
        {4, L::wlNear, -50 + 1 - a3 + glyph.left()},
        {4, L::wlCenter, -R / 2 - a3 + glyph.left()},
        {4, L::wlFar, 50 - R - a3 + glyph.left()},
    };
    for (const Case& c : cases) {
        auto box = makeBox(102, 42, Blocks(4), L::stNone);
        box->SetWordSpace(c.wordSpace);
        box->SetHWordLayout(c.horizontal);
        const QRectF ink = inkAroundCentre(*box);
        const double width = 4 * tw + 3 * c.wordSpace;
        expectEdges(ink, c.left, {}, c.left + width, {},
                    std::to_string(c.wordSpace) + "/" + std::to_string(c.horizontal));
    }
}

TEST_F(VemtuGDILB, VerticalTextRunsDownAColumnAndBreaksIntoColumns) {
    // Spread: the column starts at the top of the box plus the frame width.
    auto spread = makeBox(40, 102, Blocks(2), L::stResetByWidth);
    spread->SetWordDirection(L::wdVertical);
    spread->SetHWordLayout(L::wlNear);
    const QRectF column = inkAroundCentre(*spread);
    const double left = -19 - a3 + glyph.left(); // box 38 wide without frame
    expectEdges(column, left, -50 + glyph.top(), left + textWidth(Block), 50 - C + glyph.bottom(), "spread");

    // Fixed box: six characters of height C in a 60-pixel column make three columns of two.
    auto fixed = makeBox(102, 62, Blocks(6), L::stNone);
    fixed->SetWordDirection(L::wdVertical);
    fixed->SetLineSpace(4);
    const float J = textWidth(Block);
    const double first = -(3 * J + 2 * 4) / 2 - a3 + glyph.left();
    expectEdges(inkAroundCentre(*fixed), first, {}, first + 2 * (J + 4) + J, {}, "columns");
}

TEST_F(VemtuGDILB, LineWiseAlignmentJustifiesLinesNearTheLongest) {
    TRichEdit richEdit;
    // Lines of 10, 9, 8 and 7 blocks; the last is three shorter than the longest.
    auto box =
        makeBox(202, 122, QStringList({Blocks(10), Blocks(9), Blocks(8), Blocks(7)}).join("\r\n"), L::stNone);
    box->SetLinkRichEdit(&richEdit);
    box->SetIsOKAlign(true);
    box->SetHWordLayout(L::wlNear);
    box->SetVWordLayout(L::wlNear);
    const QImage image = render(*box);
    EXPECT_EQ(richEdit.Width(), 202);
    EXPECT_EQ(richEdit.Text(), box->Caption());

    const float widest = 10 * textWidth(Block);
    QList<int> rights;
    for (int line = 0; line < 4; ++line) {
        const int top = int(61 - 60 + 1 + line * C);
        rights << inkBounds(image.copy(0, top, image.width(), int(C))).right();
    }
    const double right = 101 - 100 + widest + pad; // the last cell ends at the widest width
    EXPECT_NEAR(rights[0], right, 1.0);
    EXPECT_EQ(rights[1], rights[0]);
    EXPECT_EQ(rights[2], rights[0]);
    EXPECT_NEAR(rights[3], right - 3 * textWidth(Block), 1.0);
}

TEST_F(VemtuGDILB, TurnsClockwiseAndMirrorsAboutTheCentre) {
    // A block in the top-left corner of a 100 x 100 box, then turned or mirrored.
    const QRectF g = glyph;
    struct Case {
        int angle;
        L::TMirrorType mirror;
        QRectF ink;
    };
    const Case cases[] = {
        {0, L::mtNone, g.translated(-50, -50)},
        {90, L::mtNone, QRectF(50 - g.bottom(), -50 + g.left(), g.height(), g.width())},
        {0, L::mtHorizontal, QRectF(50 - g.right(), -50 + g.top(), g.width(), g.height())},
        {0, L::mtVertical, QRectF(-50 + g.left(), 50 - g.bottom(), g.width(), g.height())},
    };
    for (const Case& c : cases) {
        auto box = makeBox(102, 102, Block, L::stNone);
        box->SetHWordLayout(L::wlNear);
        box->SetVWordLayout(L::wlNear);
        box->SetAngle(c.angle);
        box->SetMirrorType(c.mirror);
        const QRectF ink = inkAroundCentre(*box);
        expectEdges(ink, c.ink.left(), c.ink.top(), c.ink.right(), c.ink.bottom(),
                    std::to_string(c.angle) + "/" + std::to_string(c.mirror));
    }
}

TEST_F(VemtuGDILB, FramesLieInsideTheBoxAndAOnePixelFrameIsOneSmaller) {
    struct Case {
        int penWidth;
        QRect ink;
    };
    // A 42 x 22 element: its box is 40 x 20 around the centre (21, 11) whatever the frame.
    for (const Case& c :
         {Case{1, QRect(1, 1, 39, 19)}, Case{2, QRect(1, 1, 40, 20)}, Case{5, QRect(1, 1, 40, 20)}}) {
        auto box = makeBox(42, 22, QStringLiteral("x"), L::stNone);
        box->SetPenWidth(c.penWidth);
        box->SetPenColor(Colors::clRed);
        box->Font()->SetColor(Colors::clRed);
        EXPECT_EQ(inkBounds(render(*box, 0, 0, 1, QSize(60, 40))), c.ink) << c.penWidth;
    }
}

TEST_F(VemtuGDILB, DrawToPlacesTheBoxAtTheOffsetAndScale) {
    auto box = makeBox(42, 22, QStringLiteral("x"), L::stNone);
    box->SetIsBrush(true);
    box->SetBrushColor(Colors::clBlue);
    EXPECT_EQ(inkBounds(render(*box, 100, 50, 2.0f)), QRect(202, 102, 80, 40));

    box->SetCaption(QString()); // no text: no background either
    EXPECT_TRUE(inkBounds(render(*box, 100, 50, 2.0f)).isNull());
}

TEST_F(VemtuGDILB, PaintShowsWhatDrawToDraws) {
    auto box = makeBox(80, 40, QStringLiteral("中文"), L::stNone);
    box->SetPenWidth(2);
    const QImage painted = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = drawnImage(*box, painted.size(), 0, 0, 1, Qt::transparent);
    EXPECT_EQ(inkBounds(painted, 0), inkBounds(expected, 0));
}
