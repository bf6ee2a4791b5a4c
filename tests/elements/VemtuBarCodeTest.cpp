/*
 * Checks a barcode element from its size and caption to printed symbols that a reader can decode.
 * One helper runs the element's own Paint, which also settles its size, and another calls DrawTo
 * at a device scale once that is done. The pictures are judged by the dark runs along a row, by
 * the extent of their ink or by decoding them with ZXing. Tests that read a computed size or ratio
 * paint first, because the element works these out while painting.
 */
#include "elements/VemtuBarCode.h"
#include "elements/ElementPrinting.h"

#include "ReadableBarcodes.h"
#include "TestSupport.h"

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ClassicBarcode;

namespace {

// Paints the element as the screen does (it sizes itself on the first paint) and returns the picture.
QImage painted(TVemtuBarCode& element) {
    QImage image;
    // If the first pass changes the size, its picture was made for the old one, so a second pass
    // paints again on an image that fits. When the size holds, one pass is enough.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize before(element.Width(), element.Height());
        // An image without width or height is null and cannot be painted on, so each side is at
        // least 1.
        image = QImage(before.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        element.Canvas().setPainter(&painter);
        element.Paint();
        // The painter ends with this pass while the canvas lives on, so the canvas must not keep
        // it.
        element.Canvas().setPainter(nullptr);
        if (before == QSize(element.Width(), element.Height()))
            break;
    }
    return image;
}

// What DrawTo draws at device scale, on white with room around it.
QImage printed(TVemtuBarCode& element, double scale) {
    // Settles the size first, because the image is dimensioned from Width and Height.
    painted(element);
    QImage image(int(element.Width() * scale) + 80, int(element.Height() * scale) + 80,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    // The offset is subtracted from the position, so -40 puts the element 40 dots in from the left
    // and top. The 80 added to the image size leaves the same room on the other sides.
    element.DrawTo(canvas, 0, 0, -40, -40, scale, scale);
    return image;
}

// The widths of the dark runs along one row of an image.
QList<int> darkRuns(const QImage& image, int y) {
    QList<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Half of the grey range is the limit, so a blended edge pixel counts for the side it is
        // closer to.
        if (qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run) {
            runs << run;
            run = 0;
        }
    }
    // A run that still touches the right edge is not in the list, so the row needs a light margin
    // there.
    return runs;
}

struct Element {
    TVemtuBarCode barcode{nullptr};
    Element(TBarcodeType type, const QString& text, bool checksum = false) {
        // The type has to come before the caption. A new element is Code 39, which turns captions
        // into upper case as they are set, so "Zhang San" for Code 128 would otherwise be changed.
        barcode.SetBarCodeType(type);
        barcode.SetCaption(text);
        barcode.SetChecksum(checksum);
        // The tests take rows and heights from these 60 pixels.
        barcode.SetBarHeight(60);
    }
};

} // namespace

TEST(VemtuBarCode, NewElementSizesItselfToItsBarcode) {
    TVemtuBarCode barcode(nullptr);
    EXPECT_EQ(barcode.Caption(), "1234567890");
    EXPECT_EQ(barcode.BarCodeType(), bcCode39);
    painted(barcode);
    EXPECT_EQ(barcode.Ratio(), 2.5);
    // Code 39 of 12 characters (with start and stop): 3 wide of 2 and 6 narrow elements plus a gap each.
    const int bars = 12 * (3 * 2 + 6 + 1) - 1;
    // Measures with the element's own font, so the expected height does not depend on which font
    // is installed.
    TCanvas metrics;
    metrics.Font().Assign(*barcode.Font());
    // The bars take 12 * 13 - 1 = 155 pixels, as no gap follows the last character. With 10 pixels
    // on each side the width is 175.
    EXPECT_EQ(barcode.Width(), bars + 20);
    EXPECT_EQ(barcode.Height(), metrics.TextHeight("1234567890") + 32 + 8);

    barcode.SetBarCodeAngle(90);
    // Setting the angle does not resize the element yet. Width and height swap during the next
    // paint, so this is still the upright size.
    const QSize upright(barcode.Width(), barcode.Height());
    const QImage turned = painted(barcode);
    EXPECT_EQ(QSize(barcode.Width(), barcode.Height()), upright.transposed());
    // The bars now run across: a column through the bar area crosses them.
    EXPECT_GT(darkRuns(turned.transformed(QTransform().rotate(-90)), 20).size(), 30);
}

TEST(VemtuBarCode, CaptionUpperCaseForCode39Only) {
    TVemtuBarCode barcode(nullptr);
    barcode.SetCaption("abc");
    EXPECT_EQ(barcode.Caption(), "ABC");
    barcode.SetBarCodeType(bcCode39Extended);
    barcode.SetCaption("abc");
    EXPECT_EQ(barcode.Caption(), "abc");
}

TEST(VemtuBarCode, RatioFollowsBarWidthWithinTheSymbologyRange) {
    TVemtuBarCode barcode(nullptr);
    // The ratio is worked out while painting, so each change is followed by a paint before it is
    // read. The same width of 16 ends at 2.0 for Code 39 and at 1.0 for Code 128B, because each
    // type has its own lower limit.
    barcode.SetBarWidth(16);
    painted(barcode);
    EXPECT_EQ(barcode.Ratio(), 2.0);
    barcode.SetBarCodeType(bcCode128B);
    painted(barcode);
    EXPECT_EQ(barcode.Ratio(), 1.0);
}

// Every symbology ZXing reads decodes from what DrawTo draws on screen and at printer scale,
// whatever the bar width ratio (symbologies of module counts ignore it).
TEST(VemtuBarCode, PrintedSymbolsDecodeAtEveryBarWidth) {
    QList<ReadableBarcode> cases = ReadableBarcodes();
    // The check digit is already in the text and the checksum is off: 26 + 3 * 34 = 128 needs 2 to
    // reach 130.
    cases.append({bcCodeEAN13, "6901234567892", false, ZXing::BarcodeFormat::EAN13, "6901234567892"});
    for (const ReadableBarcode& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Element element(c.type, c.text, c.checksum);
        element.barcode.SetBarShowLabel(false);
        for (const int barWidth : {16, 40, 100}) {
            element.barcode.SetBarWidth(barWidth);
            // 1.0 is the screen and 300 / 96 = 3.125 a printer of 300 dots per inch, where a
            // design pixel is not a whole number of dots.
            for (const double scale : {1.0, 300.0 / 96}) {
                SCOPED_TRACE(testing::Message() << "bar width " << barWidth << " scale " << scale);
                c.expectRead(readSymbol(printed(element.barcode, scale), c.hints()));
            }
        }
    }
}

// A PDF page per symbol, printed through the printing registry at 600 dots per inch and read
// back as a picture of that resolution; its bars are rectangles.
TEST(VemtuBarCode, SymbolsPrintedToPdfDecode) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    ASSERT_FALSE(pdftoppm.isEmpty()) << "poppler-utils is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("codes.pdf");
    {
        // The braces end the painter and then the writer, since the file is complete only after
        // both are done.
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QSizeF(120, 40), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        TCanvas canvas(&painter);
        const double scale = 600.0 / 96;
        for (const ReadableBarcode& c : ReadableBarcodes()) {
            // The writer starts with a page open, so a new one is needed before each symbol but
            // the first. The first is recognised by its address, which works only while
            // ReadableBarcodes returns one lasting list.
            if (&c != &ReadableBarcodes().first())
                writer.newPage();
            Element element(c.type, c.text, c.checksum);
            // The size is left at zero for the paint that follows to fill in.
            element.barcode.SetBounds(10, 10, 0, 0);
            painted(element.barcode);
            ElementPrinting::Paint(element.barcode, canvas, {.sx = scale, .sy = scale, .printer = true});
        }
    }
    // Bars and spaces reach the page as rectangle operators, not as paths of lines.
    const QByteArray content = pdfPageContents(pdf);
    EXPECT_TRUE(content.contains(" re\n"));
    EXPECT_FALSE(content.contains(" l\n"));
    QProcess::execute(pdftoppm, {"-r", "600", "-png", pdf, dir.filePath("page")});
    // pdftoppm pads page numbers to equal length, so sorting by name keeps the page order and file
    // i belongs to symbol i.
    QStringList pages = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), ReadableBarcodes().size());
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(ClassicBarcode::TypeName(ReadableBarcodes()[i].type).toStdString());
        ReadableBarcodes()[i].expectRead(
            readSymbol(QImage(dir.filePath(pages[i])), ReadableBarcodes()[i].hints()));
    }
}

TEST(VemtuBarCode, PrintedModulesAreWholeDeviceDots) {
    Element element(bcCode39, "WHOLE DOTS");
    element.barcode.SetBarShowLabel(false);
    const double scale = 300.0 / 96; // one design pixel is 3.125 dots
    const QImage image = printed(element.barcode, scale);
    // Skips the margin of 40 dots and goes 20 design pixels down, to row 40 + 62 = 102, which is
    // well inside the bars.
    const QList<int> runs = darkRuns(image, 40 + int(20 * scale));
    ASSERT_FALSE(runs.isEmpty());
    // A module is cut from 3.125 to 3 dots and a wide bar is twice that. Rounding each edge on its
    // own would let equal bars differ by a dot, giving runs of 4 as well.
    for (const int run : runs)
        EXPECT_TRUE(run == 3 || run == 6) << run;
}

TEST(VemtuBarCode, Ean13GuardBarsReachBelowTheOthers) {
    Element element(bcCodeEAN13, "590123412345", true);
    element.barcode.SetBarShowLabel(false);
    const QImage image = painted(element.barcode);
    EXPECT_EQ(element.barcode.Height(), 60 + 17);
    // The ordinary bars start 4 pixels down and end at 64, so row 68 meets only the longer guard
    // bars.
    const int belowBars = 4 + 60 + 4;
    EXPECT_EQ(darkRuns(image, belowBars).size(), 6); // three guards of two bars each
    EXPECT_GT(darkRuns(image, 30).size(), 20);
}

TEST(VemtuBarCode, PostNetShortBarsStandOnTheBaseline) {
    Element element(bcCodePostNet, "12345");
    element.barcode.SetBarShowLabel(false);
    const QImage image = painted(element.barcode);
    // 6 digits with the correction digit, 5 bars each, and two frame bars.
    EXPECT_EQ(darkRuns(image, 4 + 59).size(), 32);
    // Near the top just the tall bars are crossed: two of the five in each of the 6 digits, and
    // both frame bars, 14 in all.
    EXPECT_EQ(darkRuns(image, 4 + 1).size(), 2 * 6 + 2);
}

TEST(VemtuBarCode, TextItCannotEncodeShowsTheErrorAndNoBars) {
    Element element(bcCodeEAN13, "123456789012", true);
    // Without a checksum method the twelve digits are not completed to thirteen, which makes the
    // length wrong for EAN13.
    element.barcode.SetCheckSumMethod(csmNone);
    element.barcode.SetBounds(0, 0, 200, 60);
    EXPECT_EQ(element.barcode.ErrorText(), "Invalid Text len (EAN13)");
    const QImage image = painted(element.barcode);
    // With an error there is no barcode to fit, so the element keeps the bounds it was given.
    EXPECT_EQ(QSize(element.barcode.Width(), element.barcode.Height()), QSize(200, 60));
    // The error text is looked for by its colour: strong red with little green, which neither the
    // white ground nor black bars can match.
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
    EXPECT_TRUE(red);

    QImage device(400, 200, QImage::Format_ARGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    TCanvas canvas(&painter);
    // The error text belongs to the screen. DrawTo reports the failure through its result and
    // leaves the device blank.
    EXPECT_FALSE(element.barcode.DrawTo(canvas, 0, 0, 0, 0, 2, 2));
    painter.end();
    EXPECT_TRUE(inkBounds(device).isEmpty());
}

TEST(VemtuBarCode, PlaceholderDrawsNothing) {
    Element element(bcCode128B, "[Name]");
    QImage device(400, 200, QImage::Format_ARGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    TCanvas canvas(&painter);
    // A caption in square brackets is not an error: DrawTo succeeds without drawing, and no error
    // text is set.
    EXPECT_TRUE(element.barcode.DrawTo(canvas, 0, 0, 0, 0, 1, 1));
    painter.end();
    EXPECT_TRUE(inkBounds(device).isEmpty());
    EXPECT_TRUE(element.barcode.ErrorText().isEmpty());
}

TEST(VemtuBarCode, LabelShowsPrefixAndEncodedText) {
    Element element(bcCodeUPC_A, "12345678901", true);
    element.barcode.SetBarLabel("No. ");
    painted(element.barcode);
    // The label shows the digits as encoded, including the computed check digit: 3 * 26 + 20 = 98
    // needs 2 to reach 100.
    EXPECT_EQ(element.barcode.LabelText(), "No. 123456789012");
    // The label band lies under the bars and carries ink.
    const QImage image = printed(element.barcode, 1);
    // Cuts out the band below the bars: 40 for the margin, 60 for the bars and 8 for the space
    // around them, without the side margins.
    const QRect ink = inkBounds(image.copy(40, 40 + 60 + 8, image.width() - 80, 30));
    EXPECT_FALSE(ink.isEmpty());
}

TEST(VemtuBarCode, PrintsAtTheCardsPlaceWithTheBoundValue) {
    // Finds its one field in any case and returns the same value whatever name is asked for.
    struct Record : TBindingValues {
        bool FieldExists(const QString& name) const override {
            return name.compare("WName", Qt::CaseInsensitive) == 0;
        }
        QString FieldValue(const QString&) const override { return "Zhang San"; }
    } record;
    TVemtuBarCode designed(nullptr);
    designed.SetBarCodeType(bcCode128B);
    designed.SetCaption("designed");
    Element clone(bcCode128B, "designed");
    clone.barcode.SetHint("WName");
    clone.barcode.SetBarShowLabel(false);
    clone.barcode.SetBounds(10, 20, 0, 0);
    ElementPrinting::Bind(clone.barcode, designed, record);
    EXPECT_EQ(clone.barcode.Caption(), "Zhang San");

    // The bounds were given without a size, so this sizes the element for its new caption before
    // it is printed.
    painted(clone.barcode);
    const double scale = 300.0 / 96;
    QImage device(1200, 600, QImage::Format_ARGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    TCanvas canvas(&painter);
    ElementPrinting::Paint(clone.barcode, canvas,
                           {.x0 = 30, .y0 = 10.5, .ox = 20, .oy = 5, .sx = scale, .sy = scale});
    painter.end();
    // The bars begin 10 design pixels right of the element and 4 below it, within whole dots.
    const QRect ink = inkBounds(device);
    // Card, element and side margin add up to 50 design pixels, and 50 * 3.125 - 20 is 136.25.
    // Downwards, 34.5 * 3.125 - 5 is about 102.8. Two dots of tolerance cover the rounding.
    EXPECT_NEAR(ink.left(), (30 + 10 + 10) * scale - 20, 2);
    EXPECT_NEAR(ink.top(), (10.5 + 20 + 4) * scale - 5, 2);
    // Decoding proves that the bars carry the bound value and not the designed caption.
    EXPECT_EQ(textOf(readSymbol(device, ZXing::BarcodeFormat::Code128)), "Zhang San");
}
