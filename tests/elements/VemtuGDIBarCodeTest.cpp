/*
 * Checks the bar code element from its setters to its pixels. Typically a test builds an element
 * without a parent, sets its properties, draws it through DrawTo into a white image, and measures
 * that image or lets ZXing read it; other tests look at the readable line, the error text, the bar
 * list or the property table. Many expected numbers follow from a new element's 200 x 75 pixels,
 * modules of 1.152 pixels and a text line of 13, so changing one of these moves them together.
 */
#include "SymbolReader.h"
#include "TestSupport.h"
#include "elements/VemtuGDIBarC.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using ZXing::BarcodeFormat;

// The element drawn with DrawTo at a scale, on white with a margin of device pixels.
QImage render(TVemtuGDIBarCode& barcode, float scale, int margin = 0) {
    QImage image(qRound(barcode.Width() * scale) + 2 * margin, qRound(barcode.Height() * scale) + 2 * margin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    // DrawTo scales its offset along with the drawing, so the margin is divided by the scale
    // first: 40 / 3.125 = 12.8 element units come out as 40 device pixels again.
    barcode.DrawTo(canvas, margin / scale, margin / scale, scale);
    return image;
}

// The rows or columns of an image that hold a colour.
QRect extentOf(const QImage& image, QColor color) {
    // Uniting a null rectangle with a pixel gives just that pixel, and an image without the colour
    // returns the rectangle still invalid, which callers test for.
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                extent |= QRect(x, y, 1, 1);
    return extent;
}

// Whether any pixel is mostly red (text edges are smoothed).
bool hasRedInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 160 && c.green() < 100 && c.blue() < 100)
                return true;
        }
    return false;
}

// Rectangles equal but for one pixel of rounding at each edge.
void expectNear(const QRect& actual, const QRect& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1);
    EXPECT_NEAR(actual.top(), expected.top(), 1);
    EXPECT_NEAR(actual.right(), expected.right(), 1);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 1);
}

// "Yg0" in the platform's default canvas font, 8 pt sans-serif at 96 dpi: the height of
// the human-readable line, whatever the element's font.
constexpr int DefaultFontLineHeight = 13;

// The rows of an image that cross at least a number of dark runs.
int rowsCrossing(const QImage& image, int runs) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Both variables restart with each row, so a row that begins dark counts its first run at
        // x = 0. After that a run counts where dark follows light, whatever its width.
        int found = 0;
        bool dark = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool now = qGray(image.pixel(x, y)) < 128;
            found += now && !dark;
            dark = now;
        }
        rows += found >= runs;
    }
    return rows;
}

} // namespace

// A Code 128 in a 7.9 mm (30 pixel) element: 24 pixels inside the margins, the line takes
// 13 + 3, the bars the 8 left (2.1 mm).
TEST(VemtuGDIBarCode, TheLineIsMeasuredInTheDefaultCanvasFontNotTheElementsOrTheDesktops) {
    TVemtuGDIBarCode barcode(nullptr);
    barcode.SetBarCodeType(bcCode128);
    // Start, seven characters and check character have 3 bars each and the stop has 4: 9 x 3 + 4 =
    // 31. Asking for 25 leaves slack for bars that merge at small scale.
    barcode.SetCode("ID12345");
    barcode.SetBounds(0, 0, 200, 30);
    barcode.Font()->SetName(QStringLiteral("宋体"));
    // 20 pt is about 27 pixels at 96 dpi, more than the 24 inside the margins, so a layout using
    // this font would leave no row for the bars.
    barcode.Font()->SetSize(20);
    // 31 bars in all; the line's seven characters make fewer runs.
    EXPECT_EQ(rowsCrossing(render(barcode, 1.0f), 25), 30 - 2 * 3 - DefaultFontLineHeight - 3);
    // 22 is margins, line and gap, 6 + 13 + 3. At a scale of 6.25 the 8 rows left become 8 * 25 /
    // 4 = 50.
    EXPECT_NEAR(rowsCrossing(render(barcode, 25.0f / 4), 25), (30 - 22) * 25 / 4, 1); // at 600 dpi
}

TEST(VemtuGDIBarCode, EverySymbologyTheReaderKnowsScans) {
    struct Case {
        TStBarCodeType type;
        QString code;
        BarcodeFormat format;
        std::string text;
        TStCode128CodeSubset subset = csCodeA;
        QString addOn = {};
        int wide = 2;
        bool addCheckChar = true;
        bool extendedSyntax = false;
    };
    // The text column is what the reader reports, not what was set. Interleaved 2 of 5 takes
    // digits in pairs, so 123456 plus check digit 5 makes seven digits and gains a leading zero:
    // 01234565. Codabar loses its start and stop letters, and an EAN or UPC add-on follows after a
    // space. Several Code 128 rows start in a subset that cannot hold the whole text, such as
    // Hello in A or a tab in B, so the encoder has to leave it unasked.
    const Case cases[] = {
        {bcUPC_A, "12345678901", BarcodeFormat::UPCA, "123456789012"},
        {bcUPC_A, "036000291452", BarcodeFormat::UPCA, "036000291452 52495", csCodeA, "52495"},
        {bcUPC_E, "425261", BarcodeFormat::UPCE, "04252614"},
        {bcUPC_E, "123450", BarcodeFormat::UPCE, "01234505"},
        {bcEAN_8, "9638507", BarcodeFormat::EAN8, "96385074"},
        {bcEAN_13, "400638133393", BarcodeFormat::EAN13, "4006381333931"},
        {bcEAN_13, "400638133393", BarcodeFormat::EAN13, "4006381333931 12", csCodeA, "12"},
        {bcInterleaved2of5, "123456", BarcodeFormat::ITF, "01234565"},
        {bcInterleaved2of5, "12345678", BarcodeFormat::ITF, "12345678", csCodeA, {}, 3, false},
        {bcCodabar, "a1234567b", BarcodeFormat::Codabar, "1234567"},
        {bcCodabar, "C40156D", BarcodeFormat::Codabar, "40156", csCodeA, {}, 3},
        {bcCode39, "code-39 $/+%.", BarcodeFormat::Code39, "CODE-39 $/+%."},
        {bcCode93, "Code 93 in full ASCII: a-z, @&~ {curly}!", BarcodeFormat::Code93,
         "Code 93 in full ASCII: a-z, @&~ {curly}!"},
        {bcCode128, "Hello, World!", BarcodeFormat::Code128, "Hello, World!", csCodeB},
        {bcCode128, "1234567890", BarcodeFormat::Code128, "1234567890", csCodeC},
        {bcCode128, "12345", BarcodeFormat::Code128, "12345", csCodeC},
        {bcCode128, "No. 12345 of 6789x", BarcodeFormat::Code128, "No. 12345 of 6789x", csCodeC},
        {bcCode128, "HELLO\tWORLD", BarcodeFormat::Code128, "HELLO\tWORLD", csCodeA},
        {bcCode128, "Hello", BarcodeFormat::Code128, "Hello"},
        {bcCode128,
         "a\x01"
         "b{c}\x1F~\x7F",
         BarcodeFormat::Code128,
         "a\x01"
         "b{c}\x1F~\x7F"},
        {bcCode128, "Tab\there\r\n", BarcodeFormat::Code128, "Tab\there\r\n", csCodeB},
        {bcCode128, "ab\\C1234\\Bcd", BarcodeFormat::Code128, "ab1234cd", csCodeB, {}, 2, true, true},
    };
    for (const Case& c : cases) {
        TVemtuGDIBarCode barcode(nullptr);
        barcode.SetBounds(0, 0, 900, 100);
        barcode.SetBarCodeType(c.type);
        barcode.SetCode128Subset(c.subset);
        barcode.SetBarNarrowToWideRatio(c.wide);
        barcode.SetAddCheckChar(c.addCheckChar);
        // With extended syntax a backslash and a letter choose the subset and are not text:
        // ab\C1234\Bcd scans as ab1234cd.
        barcode.SetExtendedSyntax(c.extendedSyntax);
        barcode.SetSupplementalCode(c.addOn);
        // The code is set after the type because Code 39 is upper-cased as the code arrives. A
        // type chosen afterwards would leave code-39 in lower case, which cannot be encoded.
        barcode.SetCode(c.code);
        // Require makes the scan fail when the add-on is missing; Ignore keeps the reader from
        // looking for one. Allowing one format stops a symbol from passing as another kind.
        const auto hints = ZXing::DecodeHints().setFormats(c.format).setEanAddOnSymbol(
            c.addOn.isEmpty() ? ZXing::EanAddOnSymbol::Ignore : ZXing::EanAddOnSymbol::Require);
        // Printed at 300 and 600 dots per inch.
        for (float scale : {3.125f, 6.25f}) {
            const ZXing::Result result = readSymbol(render(barcode, scale, 40), hints);
            EXPECT_EQ(textOf(result), c.text) << c.code.toStdString() << " at " << scale;
        }
    }
}

TEST(VemtuGDIBarCode, NewUpcALaysItsOuterDigitsBesideTheGuardsAndTheRestUnderTheBars) {
    TVemtuGDIBarCode barcode(nullptr);
    const QImage image = render(barcode, 1.0f);
    // Layout rectangle (0, 7, 200, 68); the bars leave room for the line below them.
    const int textH = DefaultFontLineHeight;
    // Of 61 rows the line takes 13 and its gap 13 / 4 = 3. The 45 left are rows 7 to 51, so
    // barsBottom, 52, is the first row below the bars.
    const int barsBottom = 7 + 61 - (textH + textH / 4);
    // UPC-A has 95 modules: two guards of 3, a centre of 5 and twelve digits of 7. Centred, they
    // start at (200 - 109.44) / 2 = 45.28, which makes column 45 the first guard bar.
    const double x0 = (200 - 95 * 1.152) / 2;
    const int firstGuard = int(x0);
    EXPECT_EQ(extentOf(image.copy(firstGuard, 0, 1, 75), Qt::black), QRect(0, 7, 1, barsBottom - 7));
    const QRect leftDigit = inkBounds(image.copy(0, 0, firstGuard, 75));
    // The last bar ends at 45.28 + 109.44 = 154.72, so the columns from 156 on are clear of bars
    // and hold only the last digit.
    const QRect rightDigit = inkBounds(image.copy(156, 0, 44, 75));
    ASSERT_FALSE(leftDigit.isEmpty());
    ASSERT_FALSE(rightDigit.isEmpty());
    EXPECT_LE(leftDigit.bottom(), barsBottom);
    EXPECT_LE(rightDigit.bottom(), barsBottom);
    const QRect line = inkBounds(image.copy(0, barsBottom, 200, 75 - barsBottom));
    EXPECT_NEAR(line.center().x(), 100, 3);
    EXPECT_EQ(barcode.ReadableLine(), "123456789012");
}

TEST(VemtuGDIBarCode, TallGuardBarsAndBearerBars) {
    TVemtuGDIBarCode barcode(nullptr);
    barcode.SetTallGuardBars(true);
    const int textH = DefaultFontLineHeight;
    const int barsH = 61 - (textH + textH / 4);
    // Guards grow at both ends by a tenth of the bar height, but by no more than a quarter of the
    // text height: min(4, 3) = 3. They then fill rows 4 to 54, 51 in all.
    const int ext = std::min(barsH * 10 / 100, textH / 4);
    const QImage tall = render(barcode, 1.0f);
    EXPECT_EQ(extentOf(tall.copy(45, 0, 1, 75), Qt::black), QRect(0, 7 - ext, 1, barsH + 2 * ext)); // guard
    EXPECT_EQ(extentOf(tall.copy(52, 0, 1, 75), Qt::black), QRect(0, 7, 1, barsH)); // data bar

    // Interleaved 2 of 5 "01234561": 64 modules. Bearer bars of 3 pixels in the font colour
    // above and below, from one module left of the first bar to the end of the last.
    TVemtuGDIBarCode itf(nullptr);
    itf.SetBarCodeType(bcInterleaved2of5);
    itf.SetCode("123456");
    itf.SetShowCode(false);
    itf.SetBearerBars(true);
    itf.Font()->SetColor(Colors::clRed);
    const QImage image = render(itf, 1.0f);
    // Eight digits of 7 modules (three narrow, two wide at ratio 2) plus 4 each for start and stop
    // make 64 modules, or 73.7 pixels. The bars start at 63.1, and the bearers run from about 62
    // to 136.9.
    const double x0 = (200 - 64 * 1.152) / 2;
    const QRect bearer = extentOf(image, Qt::red);
    EXPECT_EQ(bearer.top(), 7);
    EXPECT_EQ(bearer.bottom(), 67);
    EXPECT_NEAR(bearer.left(), x0 - 1.152, 1);
    EXPECT_NEAR(bearer.right(), x0 + 64 * 1.152, 1);
    EXPECT_EQ(extentOf(image.copy(0, 0, 200, 10), Qt::red).height(), 3);
    const QRect bars = extentOf(image, Qt::black);
    // The bearers take their 3 rows out of the bar height, 7 + 3 = 10 and 67 - 3 = 64, instead of
    // adding to it.
    EXPECT_EQ(bars.top(), 10);
    EXPECT_EQ(bars.bottom(), 64);
}

TEST(VemtuGDIBarCode, QuarterTurnsAndMirroringMoveTheWholeDrawing) {
    TVemtuGDIBarCode barcode(nullptr);
    barcode.SetCode("12345678901");
    const QImage upright = render(barcode, 2.0f);

    // Width and height are swapped with the turn, so the turned layout has the same room and stays
    // comparable with the upright one.
    barcode.SetBounds(0, 0, 75, 200);
    barcode.SetAngle(TVemtuGDIBarCode::ba90);
    const QImage turned = render(barcode, 2.0f);
    // A quarter turn clockwise: the line under the bars comes to lie left of them.
    const QImage expected = upright.transformed(QTransform().rotate(90));
    expectNear(inkBounds(turned), inkBounds(expected));
    expectNear(extentOf(turned, Qt::black), extentOf(expected, Qt::black));
    EXPECT_EQ(textOf(readSymbol(withMargin(turned, 40),
                                ZXing::DecodeHints().setFormats(BarcodeFormat::UPCA).setTryRotate(true))),
              "123456789012");

    barcode.SetBounds(0, 0, 200, 75);
    barcode.SetAngle(TVemtuGDIBarCode::ba0);
    barcode.SetMirrorType(TVemtuGDIBarCode::mtHorizontal);
    const QImage mirrored = render(barcode, 2.0f);
    expectNear(extentOf(mirrored, Qt::black), extentOf(upright.mirrored(true, false), Qt::black));
    const QRect line = inkBounds(upright.copy(0, 120, 400, 30));
    // In 400 columns x mirrors to 399 - x, so the line's right edge becomes its left edge.
    EXPECT_EQ(inkBounds(mirrored.copy(0, 120, 400, 30)).left(), 400 - 1 - line.right());
}

TEST(VemtuGDIBarCode, DrawToPlacesTheElementAtItsOffsetAndScale) {
    TVemtuGDIBarCode barcode(nullptr);
    barcode.SetColor(Colors::clRed);
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(&painter);
        barcode.DrawTo(canvas, 100, 50, 2.0f);
    }
    // Offset and size are both scaled: (100, 50) and 200 x 75 become (200, 100) and 400 x 150.
    // Bars inside do not shrink the red extent, but one red pixel outside would widen it.
    EXPECT_EQ(extentOf(image, Qt::red), QRect(200, 100, 400, 150));
    EXPECT_TRUE(inkBounds(image.copy(200, 100, 400, 150), QColor(Qt::red).rgb()).isValid());

    barcode.SetIsBrush(false);
    EXPECT_FALSE(extentOf(render(barcode, 1.0f), Qt::red).isValid());
    barcode.SetBounds(0, 0, 0, 75);
    QImage blank(10, 75, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QPainter painter(&blank);
    TCanvas canvas(&painter);
    barcode.DrawTo(canvas, 0, 0, 1.0f);
    EXPECT_FALSE(inkBounds(blank).isValid());
}

TEST(VemtuGDIBarCode, PaintShowsWhatDrawToDraws) {
    TVemtuGDIBarCode barcode(nullptr);
    // Images of different formats compare unequal, so the grabbed pixmap is converted to the RGB32
    // of render. The match is exact, down to the smoothing of the text.
    const QImage painted = barcode.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted, render(barcode, 1.0f));
}

TEST(VemtuGDIBarCode, ReadableLineFollowsEachSymbology) {
    struct Case {
        TStBarCodeType type;
        QString code;
        bool showGuardChars;
        QString line;
    };
    // Short UPC codes are filled with zeros on the right, 12 to 120000, and long ones are cut. EAN
    // lines gain their check digit, 9638507 to 96385074, and an odd Interleaved 2 of 5 code gets a
    // zero in front. Codabar shows its start and stop letters only on request, Code 39 does not
    // double an asterisk already there, and a tab reads as a space.
    const Case cases[] = {
        {bcUPC_A, "123", false, "123000000000"},
        {bcUPC_A, "1234567890123", false, "123456789012"},
        {bcUPC_E, "12", false, "120000"},
        {bcEAN_8, "9638507", false, "96385074"},
        {bcEAN_13, "400638133393", false, "4006381333931"},
        {bcInterleaved2of5, "123", false, "0123"},
        {bcCodabar, "A123B", false, "123"},
        {bcCodabar, "A123B", true, "a123b"},
        {bcCode39, "abc", false, "ABC"},
        {bcCode39, "*ABC", true, "*ABC*"},
        {bcCode93, "A	B", false, "A B"},
        {bcCode11, "12-3", false, "12-3"},
    };
    for (const Case& c : cases) {
        TVemtuGDIBarCode barcode(nullptr);
        barcode.SetBarCodeType(c.type);
        barcode.SetShowGuardChars(c.showGuardChars);
        barcode.SetCode(c.code);
        EXPECT_EQ(barcode.ReadableLine(), c.line) << c.code.toStdString();
    }
    TVemtuGDIBarCode code128(nullptr);
    code128.SetBarCodeType(bcCode128);
    code128.SetCode128Subset(csCodeB);
    code128.SetExtendedSyntax(true);
    // Escapes keep their two places in the line: a doubled backslash becomes a space and a
    // backslash, \C and \B become two spaces each. Twelve characters set give twelve shown.
    code128.SetCode("ab\\\\c\\C12\\Bx");
    EXPECT_EQ(code128.ReadableLine(), "ab \\c  12  x");
}

TEST(VemtuGDIBarCode, SettersKeepTheCodeCaseTheFixedRatiosAndTheBarsUpToDate) {
    TVemtuGDIBarCode barcode(nullptr);
    barcode.SetBarCodeType(bcCode39);
    barcode.SetCode("abc");
    EXPECT_EQ(barcode.Code(), "ABC");
    EXPECT_EQ(barcode.BarList().Count(), 5 * 10); // *ABC*, each followed by a gap
    barcode.SetBarCodeType(bcCodabar);
    barcode.SetCode("A123B");
    EXPECT_EQ(barcode.Code(), "a123b");

    barcode.SetBarToSpaceRatio(2.0);
    EXPECT_EQ(barcode.BarToSpaceRatio(), 2.0);
    barcode.SetBarToSpaceRatio(0);
    barcode.SetBarToSpaceRatio(-1);
    EXPECT_EQ(barcode.BarToSpaceRatio(), 2.0);
    barcode.SetCode128Subset(csCodeB);
    barcode.SetBarCodeType(bcCode128);
    // Code 128 has a fixed ratio, so the setter falls back to 1.0. The change of type alone does
    // not: DrawsWithTheStoredBarToSpaceRatio relies on an earlier 2.0 surviving it.
    barcode.SetBarToSpaceRatio(2.0);
    EXPECT_EQ(barcode.BarToSpaceRatio(), 1.0);

    barcode.SetZoom(0);
    barcode.SetZoom(-2);
    EXPECT_EQ(barcode.Zoom(), 1.0f);

    barcode.SetCode("Ab");
    const int withCheck = barcode.BarList().Count();
    // A Code 128 character is three bars and three spaces, so losing the check character takes 6
    // entries off the list. The setter rebuilds at once, with no new SetCode.
    barcode.SetAddCheckChar(false);
    EXPECT_EQ(barcode.BarList().Count(), withCheck - 6);
}

TEST(VemtuGDIBarCode, ACodeItCannotEncodeShowsAsErrorTextWithoutAsking) {
    ScriptedDialogs dialogs({}); // any message box fails the test
    TVemtuGDIBarCode barcode(nullptr);
    EXPECT_EQ(barcode.ErrorText(), "");
    // UPC-A takes digits only. The failure is kept as text instead of reaching the caller as an
    // exception, and the code stays as given.
    barcode.SetCode("12a45");
    EXPECT_EQ(barcode.ErrorText(), "'a' is not a valid integer value");
    EXPECT_EQ(barcode.Code(), "12a45");

    // The error follows every rebuild: one text for a code of many invalid characters.
    barcode.SetBarCodeType(bcCode39); // "12a45" keeps its lower-case a
    EXPECT_EQ(barcode.ErrorText(), "InvalidCharacter.");
    barcode.SetCode(QString(200, u'#'));
    EXPECT_EQ(barcode.ErrorText(), "InvalidCharacter.");
    barcode.SetCode("A1");
    EXPECT_EQ(barcode.ErrorText(), "");
    barcode.SetBarCodeType(bcCode128);
    // The letter x is valid in Code 128; it is the length that fails, with a text of its own.
    barcode.SetCode(QString(300, u'x'));
    EXPECT_EQ(barcode.ErrorText(), "Range check error");

    // Drawn as red text in place of the bars, on screen and in print.
    barcode.SetBounds(0, 0, 300, 80);
    barcode.SetCode("A\u00E9");
    ASSERT_EQ(barcode.ErrorText(), "InvalidCharacter.");
    for (float scale : {1.0f, 3.125f}) {
        const QImage image = render(barcode, scale);
        EXPECT_TRUE(hasRedInk(image));
        EXPECT_TRUE(extentOf(image, Qt::black).isEmpty());
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST(VemtuGDIBarCode, BarsAreBuiltOnceLoadingIsComplete) {
    TVemtuGDIBarCode barcode(nullptr);
    const QList<TStBarData> upcA = barcode.BarList().bars();
    // From here to Loaded the setters store values without rebuilding, so the list is still the
    // UPC-A one although type and code have changed. Loaded then builds the 50 entries of *ABC*.
    barcode.SetLoading(true);
    barcode.SetBarCodeType(bcCode39);
    barcode.SetCode("ABC");
    EXPECT_EQ(barcode.BarList().bars(), upcA);
    barcode.Loaded();
    EXPECT_EQ(barcode.BarList().Count(), 5 * 10);
}

TEST(VemtuGDIBarCode, StoresItsPropertiesInDeclarationOrder) {
    TVemtuGDIBarCode barcode(nullptr);
    EXPECT_EQ(barcode.Properties().names(), QStringList({"Tag",
                                                         "Left",
                                                         "Top",
                                                         "Width",
                                                         "Height",
                                                         "Cursor",
                                                         "Hint",
                                                         "HelpType",
                                                         "HelpKeyword",
                                                         "HelpContext",
                                                         "AddCheckChar",
                                                         "BarCodeType",
                                                         "BarColor",
                                                         "BarToSpaceRatio",
                                                         "BarNarrowToWideRatio",
                                                         "BarWidth",
                                                         "BearerBars",
                                                         "Code",
                                                         "Code128Subset",
                                                         "ExtendedSyntax",
                                                         "ShowCode",
                                                         "ShowGuardChars",
                                                         "SupplementalCode",
                                                         "TallGuardBars",
                                                         "MirrorType",
                                                         "Zoom",
                                                         "Angle",
                                                         "IsBrush",
                                                         "PreRemark",
                                                         "Align",
                                                         "Color",
                                                         "Enabled",
                                                         "Font",
                                                         "ParentColor",
                                                         "ParentFont",
                                                         "ParentShowHint",
                                                         "ShowHint",
                                                         "Visible"}));
    const PropertyTable& table = barcode.Properties();
    // No setter has run, yet these do not count as holding their default, while the next group
    // does. Changing a constructor value or a declared default can move a property between the
    // groups.
    for (const char* name : {"AddCheckChar", "BarCodeType", "BarColor", "ShowCode", "BearerBars", "Code"})
        EXPECT_FALSE(table.find(name)->holdsDefault(barcode)) << name;
    for (const char* name : {"BarNarrowToWideRatio", "ExtendedSyntax", "MirrorType", "Angle", "IsBrush"})
        EXPECT_TRUE(table.find(name)->holdsDefault(barcode)) << name;
    EXPECT_TRUE(table.find("Color")->isStored(barcode));
    EXPECT_TRUE(table.find("Font")->isStored(barcode));
    EXPECT_EQ(barcode.Width(), 200);
    EXPECT_EQ(barcode.Height(), 75);
}

TEST(VemtuGDIBarCode, DrawsWithTheStoredBarToSpaceRatio) {
    // A ratio stored before the symbology changed to one of fixed ratio still applies.
    const auto inkWidth = [](double ratio) {
        TVemtuGDIBarCode barcode(nullptr);
        barcode.SetBounds(0, 0, 600, 80);
        barcode.SetShowCode(false);
        // The ratio has to be set before the type; set afterwards it would fall back to 1.0 and
        // both widths would be equal.
        barcode.SetBarToSpaceRatio(ratio);
        barcode.SetBarCodeType(bcCode128);
        barcode.SetCode("RATIO");
        // Start, five letters and check character of 11 modules plus a stop of 13 make 90 modules,
        // about 104 pixels at ratio 1. With bars at 2 pixels, spaces at 1 and roughly half the
        // modules dark, the width comes near 135, well past the factor 1.2.
        return inkBounds(render(barcode, 1.0f)).width();
    };
    // Bars of 2 pixels and spaces of 1 against modules of 1.152 pixels each.
    EXPECT_GT(inkWidth(2.0), inkWidth(1.0) * 1.2);
}
