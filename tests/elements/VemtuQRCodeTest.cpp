/*
 * Pins what the QR code element encodes and how it paints. Content goes in through the setters;
 * the painted widget is then read back with ZXing or measured as an ink rectangle, while
 * EncodeQRMatrix and QRContentFits are also called directly for the size limits. The tabled cases
 * build a fresh element per row, so no setting carries over from one case to the next. The last
 * tests cover the limits of the quiet zone setters and which published properties count as default
 * in a new element.
 */
#include "elements/VemtuQRCode.h"
#include "SymbolReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// grab() renders the widget without showing it. Converting to RGB32 gives the later pixel
// comparisons one opaque format, whatever format the pixmap had.
QImage painted(TVemtuQRCode& qr) {
    return qr.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QByteArray Bom("\xEF\xBB\xBF");

} // namespace

TEST(VemtuQRCode, EachEncodingWritesItsModeAndBytesAtLevelLWithoutEci) {
    struct Case {
        QString content;
        TQRCodeEncoding encoding;
        QByteArray bytes;
        // The mode indicator of the QR standard: 1 is numeric, 2 alphanumeric, 4 byte. 0 is the
        // terminator, met first when filtering leaves no data, as with "abc" under qrNumeric.
        int mode;
    };
    const QString chinese = QStringLiteral("张三 Zhang");
    // Characters the chosen encoding cannot hold are dropped, not refused: "ab12c3" becomes "123"
    // and "Ab-c 9" becomes "A- 9". The three BOM bytes are expected under qrUTF8NoBOM and absent
    // under qrUTF8BOM, so go by these rows and not by the enum names. The "e" of "Grüße" is a
    // separate literal because \xDF would otherwise take it as a further hex digit.
    const Case cases[] = {
        {"VemtuQRCode", qrAuto, "VemtuQRCode", 4},
        {"12345", qrAuto, "12345", 1},
        {"HELLO WORLD 42", qrAuto, "HELLO WORLD 42", 2},
        {"Grüße", qrAuto,
         "Gr\xFC\xDF"
         "e",
         4},
        {chinese, qrAuto, Bom + chinese.toUtf8(), 4},
        {"", qrAuto, Bom, 4},
        {"ab12c3", qrNumeric, "123", 1},
        {"12345", qrAlphanumeric, "12345", 2},
        {"Ab-c 9", qrAlphanumeric, "A- 9", 2},
        {QStringLiteral("A张B"), qrISO88591, "AB", 4},
        {"Grüße", qrISO88591,
         "Gr\xFC\xDF"
         "e",
         4},
        {chinese, qrUTF8NoBOM, Bom + chinese.toUtf8(), 4},
        {"ABC", qrUTF8NoBOM, Bom + "ABC", 4},
        {chinese, qrUTF8BOM, chinese.toUtf8(), 4},
        {"ABC", qrUTF8BOM, "ABC", 4},
        {"abc", qrNumeric, "", 0},
    };
    for (const Case& c : cases) {
        TVemtuQRCode qr(nullptr);
        qr.SetBounds(0, 0, 240, 240);
        qr.SetEncoding(c.encoding);
        qr.SetCode(c.content);
        const ZXing::Result result = readSymbol(withMargin(painted(qr), 40), ZXing::BarcodeFormat::QRCode);
        const std::string label = c.content.toStdString() + " / " + std::to_string(c.encoding);
        // ASSERT leaves the whole test, so one unreadable symbol also skips the cases after it;
        // the checks below need a valid result.
        ASSERT_TRUE(result.isValid()) << label;
        EXPECT_EQ(bytesOf(result), c.bytes) << label;
        EXPECT_EQ(qrFirstModeIndicator(result), c.mode) << label;
        EXPECT_FALSE(result.hasECI()) << label;
        EXPECT_EQ(result.ecLevel(), "L") << label;
    }
}

TEST(VemtuQRCode, TakesTheSmallestVersionAndFailsCleanlyBeyondVersion40) {
    struct Case {
        QChar character;
        int count;
        TQRCodeEncoding encoding;
        // Modules per side, 17 + 4 * version: 21 is version 1, 25 version 2 and 177 version 40. 0
        // stands for content that does not fit, for which the matrix is empty.
        int size;
    };
    // Most rows come in pairs, the last count that fits and the first that does not. The BOM uses
    // up capacity: 2950 letters + 3 bytes = 2953, the byte limit. For qrAuto, 983 characters of 3
    // bytes + 3 make 2952 and fit, 984 make 2955 and do not. A forced alphanumeric encoding keeps
    // its own limit of 4296 even for digits.
    const Case cases[] = {
        {u'7', 7089, qrNumeric, 177},    {u'7', 7090, qrNumeric, 0},        {u'A', 4296, qrAlphanumeric, 177},
        {u'A', 4297, qrAlphanumeric, 0}, {u'7', 4296, qrAlphanumeric, 177}, {u'7', 4297, qrAlphanumeric, 0},
        {u'a', 2953, qrISO88591, 177},   {u'a', 2954, qrISO88591, 0},       {u'A', 2953, qrUTF8BOM, 177},
        {u'A', 2954, qrUTF8BOM, 0},      {u'a', 2950, qrUTF8NoBOM, 177},    {u'a', 2951, qrUTF8NoBOM, 0},
        {u'a', 17, qrISO88591, 21},      {u'a', 18, qrISO88591, 25},        {u'中', 983, qrAuto, 177},
        {u'中', 984, qrAuto, 0},         {u'7', 7089, qrAuto, 177},         {u'7', 7090, qrAuto, 0},
        {u'x', 5, qrNumeric, 21},
    };
    for (const Case& c : cases) {
        const QString content(c.count, c.character);
        const TQRModuleMatrix matrix = EncodeQRMatrix(content, c.encoding);
        EXPECT_EQ(matrix.size(), c.size) << c.count << " / " << c.encoding;
        // What the print check asks, answered without encoding.
        EXPECT_EQ(QRContentFits(content, c.encoding), c.size > 0) << c.count << " / " << c.encoding;
        // Together with the row count above this proves the matrix square; an empty matrix skips
        // the loop.
        for (const QList<bool>& row : matrix)
            ASSERT_EQ(row.size(), c.size);
    }
}

TEST(VemtuQRCode, ContentTooLargeLeavesOnlyTheBackground) {
    TVemtuQRCode qr(nullptr);
    qr.SetQuietZoneCode(2);
    qr.SetEncoding(qrISO88591);
    qr.SetCode(QString(3000, u'x'));
    // 3000 bytes exceed the 2953 that version 40 holds, so there are no modules and just the added
    // light ones count: 0 + 2 * 2 = 4.
    EXPECT_EQ(qr.Rows(), 4);
    EXPECT_EQ(qr.Columns(), 4);
    EXPECT_TRUE(inkBounds(painted(qr)).isEmpty());
}

TEST(VemtuQRCode, NewElementIsVersion1StretchedInsideItsQuietZone) {
    TVemtuQRCode qr(nullptr);
    EXPECT_EQ(qr.Code(), "VemtuQRCode");
    EXPECT_EQ(qr.Encoding(), qrAuto);
    EXPECT_EQ(qr.Rows(), 21);
    EXPECT_EQ(qr.Columns(), 21);
    EXPECT_EQ(qr.Width(), 100);
    EXPECT_EQ(qr.Height(), 100);
    const QImage image = painted(qr);
    // The quiet zone of 4 pixels is taken off both sides: 100 - 2 * 4 = 92. As 92 is no multiple
    // of 21, the modules are not all equally wide in pixels.
    EXPECT_EQ(inkBounds(image), QRect(4, 4, 92, 92));
    EXPECT_EQ(textOf(readSymbol(withMargin(image, 20), ZXing::BarcodeFormat::QRCode)), "VemtuQRCode");
}

TEST(VemtuQRCode, PaintPlacesTheCodeByCenterAndStretch) {
    struct Case {
        int width, height, quietZone;
        bool center, stretch;
        QRect ink;
    };
    // A stretched code takes the shorter side less both quiet zones, 60 - 2 * 4 = 52, and is
    // centred along the longer one: (100 - 52) / 2 = 24. In the last row 28 - 8 leaves 20 pixels
    // for 21 modules.
    const Case cases[] = {
        {100, 60, 4, true, false, QRect(35, 15, 21, 21)}, // unscaled, centred inside the quiet zone
        {100, 100, 4, false, false, QRect(0, 0, 21, 21)}, // unscaled at the corner
        {60, 100, 4, false, true, QRect(4, 24, 52, 52)},  // stretched, centred vertically
        {100, 60, 4, true, true, QRect(24, 4, 52, 52)},   // stretched, centred horizontally
        {28, 28, 4, true, true, QRect(0, 0, 20, 20)},     // too small: cut, not shrunk
    };
    for (const Case& c : cases) {
        TVemtuQRCode qr(nullptr);
        qr.SetBounds(0, 0, c.width, c.height);
        qr.SetQuietZone(c.quietZone);
        qr.SetCenter(c.center);
        qr.SetStretch(c.stretch);
        EXPECT_EQ(inkBounds(painted(qr)), c.ink)
            << c.width << "x" << c.height << " " << c.center << c.stretch;
    }
}

TEST(VemtuQRCode, ACodeLargerThanTheAreaIsCutAtTheTopLeft) {
    TVemtuQRCode qr(nullptr);
    qr.SetEncoding(qrISO88591);
    qr.SetCode(QString(60, u'a'));
    // 60 bytes are more than version 3 holds at level L (53), so version 4 is taken: 17 + 4 * 4 =
    // 33. That exceeds the 50 - 2 * 10 = 30 pixels left for it.
    ASSERT_EQ(qr.Rows(), 33);
    qr.SetBounds(0, 0, 50, 50);
    qr.SetQuietZone(10);
    const QImage image = painted(qr);
    EXPECT_EQ(inkBounds(image), QRect(0, 0, 30, 30));
    // Unscaled: the top-left finder pattern is 7 pixels wide.
    EXPECT_EQ(image.pixelColor(6, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(7, 0), QColor(Qt::white));
}

TEST(VemtuQRCode, QuietZoneCodeAddsLightModulesAndColoursApply) {
    TVemtuQRCode qr(nullptr);
    qr.SetQuietZoneCode(4);
    qr.SetColorCode(Colors::clRed);
    qr.SetColor(Colors::clYellow);
    EXPECT_EQ(qr.Rows(), 29);
    EXPECT_EQ(qr.Columns(), 29);
    const QImage image = painted(qr);
    // The element's bitmap holds one pixel per module, added light modules included: 21 + 2 * 4 =
    // 29.
    const QImage modules = qr.Bitmap()->image();
    ASSERT_EQ(modules.size(), QSize(29, 29));
    // The second argument is the colour that counts as background, here the yellow of the light
    // modules.
    EXPECT_EQ(inkBounds(modules, QColor(Qt::yellow).rgb()), QRect(4, 4, 21, 21));
    EXPECT_EQ(modules.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::yellow)); // the added light modules
    // Module indexes start at the outer edge of the added light modules, so the finder pattern
    // begins at (4, 4). An index past the last module, such as 29, answers false.
    EXPECT_FALSE(qr.IsDarkModule(3, 4));
    EXPECT_TRUE(qr.IsDarkModule(4, 4));
    EXPECT_FALSE(qr.IsDarkModule(29, 29));
}

TEST(VemtuQRCode, QuietZoneSettersIgnoreValuesOutside0To100) {
    TVemtuQRCode qr(nullptr);
    for (int value : {101, -1}) {
        qr.SetQuietZone(value);
        qr.SetQuietZoneCode(value);
    }
    EXPECT_EQ(qr.QuietZone(), 4);
    EXPECT_EQ(qr.QuietZoneCode(), 0);
    qr.SetQuietZone(100);
    qr.SetQuietZoneCode(100);
    EXPECT_EQ(qr.QuietZone(), 100);
    // 100 itself is accepted: 21 + 2 * 100 = 221.
    EXPECT_EQ(qr.Rows(), 221);
}

TEST(VemtuQRCode, StoresItsPropertiesInDeclarationOrderWithTheConstructorValuesThatDifferFromDefaults) {
    TVemtuQRCode qr(nullptr);
    QStringList stored;
    // Read-only properties such as Rows are left out, and the order of the list is compared too.
    for (const PropertyInfo& info : qr.Properties().properties())
        if (info.isWritable())
            stored << info.name;
    EXPECT_EQ(
        stored,
        QStringList({"Tag",       "Left",           "Top",         "Width",       "Height",   "Cursor",
                     "Hint",      "HelpType",       "HelpKeyword", "HelpContext", "Code",     "Encoding",
                     "QuietZone", "QuietZoneCode",  "ColorCode",   "Color",       "Align",    "Anchors",
                     "AutoSize",  "Center",         "Constraints", "DragCursor",  "DragKind", "DragMode",
                     "Enabled",   "ParentShowHint", "PopupMenu",   "ShowHint",    "Stretch",  "Visible"}));
    const PropertyTable& table = qr.Properties();
    // Center and Stretch are True in a new element but declared False: True is written, False is not.
    for (const char* name : {"Center", "Stretch"}) {
        EXPECT_FALSE(table.find(name)->holdsDefault(qr)) << name;
        // Ordinal 0 is False, the declared default, so the property stops differing from it.
        table.find(name)->setOrdinal(qr, 0);
        EXPECT_TRUE(table.find(name)->holdsDefault(qr)) << name;
    }
    // White differs from the declared window colour and the element has a colour of its own.
    const PropertyInfo* color = table.find("Color");
    EXPECT_TRUE(color->isStored(qr));
    EXPECT_FALSE(color->holdsDefault(qr));
    EXPECT_FALSE(table.find("Encoding")->holdsDefault(qr));
    EXPECT_TRUE(table.find("QuietZone")->holdsDefault(qr));
    EXPECT_FALSE(table.find("Rows")->isWritable());
    EXPECT_EQ(table.find("PopupMenu")->kind, PropKind::Component);
}
