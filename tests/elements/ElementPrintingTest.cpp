/*
 * Binds a record's values to a clone of a designed element, then paints the clone on an image
 * through a card placement. The clone's hint is the key that Bind looks up in the record, and the
 * designed element supplies the value when the record has none for that key. Several tests bind
 * the same clone twice, because a value left over from the previous record must not survive. The
 * painting tests judge the pixels alone, by the bounds of the ink or by reading the symbol back
 * with ZXing.
 */
#include "elements/ElementPrinting.h"
#include "SymbolReader.h"
#include "TestSupport.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuQRCode.h"
#include "elements/VemtuRuler.h"

#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// One record as a map of columns; a column missing from the map does not exist.
class RecordValues : public TBindingValues {
public:
    QMap<QString, QString> fields;
    QMap<QString, QByteArray> photos;
    // Lookups put the asked name in upper case, so the maps must be filled with upper-case keys:
    // an entry "Name" would not be found, while "NAME" answers both "Name" and "name".
    bool FieldExists(const QString& name) const override { return fields.contains(name.toUpper()); }
    // A missing column also gives an empty text, so FieldExists is what tells an empty field from
    // an absent one.
    QString FieldValue(const QString& name) const override { return fields.value(name.toUpper()); }
    // A column without a photo gives a null byte array.
    QByteArray Photo(const QString& column) const override { return photos.value(column.toUpper()); }
};

QByteArray pngOf(QSize size) {
    return filledPicture("PNG", Qt::red, size);
}

} // namespace

TEST(ElementPrinting, KindsWithoutPrintingAreNotPrintable) {
    TVemtuRuler ruler(nullptr);
    TVemtuLine line(nullptr);
    EXPECT_FALSE(ElementPrinting::IsPrintable(ruler));
    EXPECT_TRUE(ElementPrinting::IsPrintable(line));
}

TEST(ElementPrinting, TextsTakeTheRecordTheTimeOrTheSerialNumber) {
    struct Case {
        QString key;
        QString serial;
        QString expected;
    };
    // With a serial text set, only the key SerialNo is answered: "Name" with "A007" keeps the
    // designed caption although the record has a NAME. "Empty" exists in the record, so its empty
    // value wins over the designed one, while "Missing" does not exist and falls back.
    const Case cases[] = {
        {"Name", "", "张三"},           {"name", "", "张三"},
        {"CurrTime", "", "2026.12.16"}, {"SerialNo", "A007", "A007"},
        {"Name", "A007", "designed"},   {"Missing", "", "designed"},
        {"", "", "designed"},           {"Empty", "", ""},
        {"SerialNo", "", "designed"}, // records keep the designed value
    };
    for (const Case& c : cases) {
        RecordValues values;
        values.fields = {{"NAME", "张三"}, {"EMPTY", ""}};
        values.dateText = "2026.12.16";
        values.serialText = c.serial;
        // The clone is new in each case and gets a hint but no caption, so an expected "designed"
        // can only have come from the other label.
        TVemtuGDILB designed(nullptr), clone(nullptr);
        designed.SetCaption("designed");
        clone.SetHint(c.key);
        ElementPrinting::Bind(clone, designed, values);
        EXPECT_EQ(clone.Caption(), c.expected) << c.key.toStdString() << " " << c.serial.toStdString();
    }
}

TEST(ElementPrinting, EachRecordStartsFromTheDesignedValue) {
    TVemtuGDILB designed(nullptr), clone(nullptr);
    designed.SetIsMoneyLabel(true);
    designed.SetMoneyNum(1.5);
    clone.SetIsMoneyLabel(true);
    clone.SetHint("Amount");
    TVemtuGDIShape designedShape(nullptr), shape(nullptr);
    designedShape.SetCaption("shape");
    shape.SetHint("WPhoto");

    RecordValues first, second;
    first.fields = {{"AMOUNT", "12.25"}};
    second.fields = {{"AMOUNT", "no number"}};
    ElementPrinting::Bind(clone, designed, first);
    EXPECT_DOUBLE_EQ(clone.MoneyNum(), 12.25);
    // "no number" cannot be converted, so the amount goes back to the designed 1.5. Keeping 12.25
    // here would print the previous record's amount on this card.
    ElementPrinting::Bind(clone, designed, second);
    EXPECT_DOUBLE_EQ(clone.MoneyNum(), 1.5);
    // The record has no WPHOTO field, so the shape takes the designed caption.
    ElementPrinting::Bind(shape, designedShape, first);
    EXPECT_EQ(shape.Caption(), "shape");
}

TEST(ElementPrinting, QRCodesListTheValuesOfTheirKeys) {
    struct Case {
        QString key;
        QString serial;
        QString expected;
    };
    // Without a serial text each key found adds its value and a line break: "Name,Missing,Id"
    // skips the unknown key and gives two lines. Quotes and blanks part keys as commas do. If no
    // key yields anything, the designed code stays. With a serial text the hint must be a single
    // key, and the value gets no line break.
    const Case cases[] = {
        {"Name,Id", "", "张三\r\n42\r\n"},
        {"Name,Missing,Id", "", "张三\r\n42\r\n"},
        {"\"Name\" Id", "", "张三\r\n42\r\n"},
        {"Name,CurrTime,SerialNo", "", "张三\r\n2026.12.16\r\n"},
        {"currtime", "", "2026.12.16\r\n"},
        {"SerialNo", "", "designed"},
        {"", "", "designed"},
        {"currtime", "A007", "2026.12.16"},
        {"SerialNo", "A007", "A007"},
        {"Name,Id", "A007", "designed"},
    };
    for (const Case& c : cases) {
        RecordValues values;
        values.fields = {{"NAME", "张三"}, {"ID", "42"}};
        values.dateText = "2026.12.16";
        values.serialText = c.serial;
        TVemtuQRCode designed(nullptr), clone(nullptr);
        designed.SetCode("designed");
        clone.SetHint(c.key);
        ElementPrinting::Bind(clone, designed, values);
        EXPECT_EQ(clone.Code(), c.expected) << c.key.toStdString() << " " << c.serial.toStdString();
    }
}

TEST(ElementPrinting, BarCodesTakeEmptyFieldsAsEmptyCodes) {
    RecordValues values;
    values.fields = {{"ID", ""}};
    TVemtuGDIBarCode designed(nullptr), clone(nullptr);
    designed.SetBarCodeType(bcCode128);
    designed.SetCode("DESIGNED");
    clone.SetBarCodeType(bcCode128);
    clone.SetHint("Id");
    ElementPrinting::Bind(clone, designed, values);
    // The field exists, so its empty value replaces "DESIGNED" instead of falling back to it.
    EXPECT_EQ(clone.Code(), "");
    values.fields = {{"ID", "A-1"}};
    ElementPrinting::Bind(clone, designed, values);
    EXPECT_EQ(clone.Code(), "A-1");
}

// Every code kind: a value that is empty (or, for a QR code, only the line breaks of empty
// fields) is a code that cannot be encoded, and prints nothing where the last card's code was.
TEST(ElementPrinting, EmptyValuesPrintNoCodeOfAnyKind) {
    TVemtuBarCode classic(nullptr), classicDesigned(nullptr);
    TVemtuGDIBarCode gdiPlus(nullptr), gdiPlusDesigned(nullptr);
    TVemtuQRCode qr(nullptr), qrDesigned(nullptr);
    // Clone and designed element get the same type, so the 13 digits used below are a valid code
    // for both bar code kinds.
    for (TVemtuBarCode* code : {&classic, &classicDesigned})
        code->SetBarCodeType(ClassicBarcode::bcCodeEAN13);
    for (TVemtuGDIBarCode* code : {&gdiPlus, &gdiPlusDesigned})
        code->SetBarCodeType(bcEAN_13);
    qr.SetBounds(0, 0, 60, 60);
    const QList<std::pair<TGraphicControl*, TGraphicControl*>> kinds = {
        {&classic, &classicDesigned}, {&gdiPlus, &gdiPlusDesigned}, {&qr, &qrDesigned}};
    for (const auto& kind : kinds) {
        TGraphicControl* code = kind.first;
        TGraphicControl* designed = kind.second;
        SCOPED_TRACE(code->metaObject()->className());
        // The QR code lists two fields, so an empty id gives two bare line breaks rather than an
        // empty text, which has to count as empty too.
        code->SetHint(code == &qr ? "Id,Name" : "Id");
        // Binds the given id, paints on a fresh white page and tells whether any ink appeared. The
        // new page matters: ink of an earlier call would otherwise hide that nothing was printed.
        const auto printed = [&](const QString& id) {
            RecordValues values;
            values.fields = {{"ID", id}, {"NAME", ""}};
            ElementPrinting::Bind(*code, *designed, values);
            QImage page(400, 200, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            TCanvas device(&painter);
            ElementPrinting::Paint(*code, device, TCardPlacement{.sx = 2, .sy = 2});
            return !inkBounds(page).isEmpty();
        };
        // The valid id must come first, so that the empty one meets an element that has already
        // held a code. CodeError speaks of the latest binding and is therefore asked right after
        // each call.
        EXPECT_TRUE(printed("6901234567892"));
        EXPECT_TRUE(ElementPrinting::CodeError(*code).isEmpty());
        EXPECT_FALSE(printed(""));
        EXPECT_EQ(ElementPrinting::CodeError(*code), "Barcode is empty");
    }
    // The empty text is tried with every type, but the two blanks only with the numeric ones.
    for (int type = 0; type < ClassicBarcode::TypeCount; ++type)
        for (const QString& text : {QString(), QStringLiteral("  ")})
            if (text.isEmpty() || ClassicBarcode::IsNumeric(ClassicBarcode::TBarcodeType(type)))
                EXPECT_EQ(ClassicBarcode::Encode(text, ClassicBarcode::TBarcodeType(type), true,
                                                 ClassicBarcode::csmModulo10)
                              .error,
                          "Barcode is empty")
                    << type;
}

TEST(ElementPrinting, PhotosReplaceThePictureAndANullPhotoLeavesItEmpty) {
    TVemtuGDIImage designed(nullptr), clone(nullptr);
    // The clone starts with an 8 x 8 picture, which differs from the 5 x 3 photo, so the
    // comparison below shows that the picture was really replaced.
    clone.SetPicStream(pngOf(QSize(8, 8)));
    clone.SetHint("WPhoto1");
    RecordValues withPhoto, withoutPhoto;
    withPhoto.photos = {{"WPHOTO1", pngOf(QSize(5, 3))}};
    ElementPrinting::Bind(clone, designed, withPhoto);
    EXPECT_EQ(clone.PicStream(), withPhoto.photos.value("WPHOTO1"));
    // This record holds no photo, and the one bound just before must not stay on the card.
    ElementPrinting::Bind(clone, designed, withoutPhoto);
    EXPECT_TRUE(clone.PicStream().isEmpty());

    // A picture named as a side's background is bound alike.
    clone.SetName("ImgBack");
    ElementPrinting::Bind(clone, designed, withPhoto);
    EXPECT_EQ(clone.PicStream(), withPhoto.photos.value("WPHOTO1"));
}

TEST(ElementPrinting, DrawToKindsLandAtTheCardsPlaceOnTheDevice) {
    TVemtuLine line(nullptr);
    line.SetBounds(10, 20, 40, 1);
    line.SetPenWidth(1);
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the page is examined.
        QPainter painter(&page);
        TCanvas device(&painter);
        ElementPrinting::Paint(line, device, {.x0 = 30, .y0 = 10, .ox = 20, .oy = 0, .sx = 2, .sy = 2});
    }
    // The offsets x0 and y0 are added before scaling, ox and oy are taken off afterwards in device
    // dots. The left edge is 2 * (30 + 10) - 20 = 60, the top 2 * (10 + 20) = 60, and the width of
    // 40 becomes 80.
    const QRect ink = inkBounds(page);
    EXPECT_NEAR(ink.left(), 2 * (30 + 10) - 20, 1);
    EXPECT_NEAR(ink.top(), 2 * (10 + 20), 2);
    EXPECT_NEAR(ink.width(), 80, 2);
}

TEST(ElementPrinting, QRCodesPrintAsWholeDotSquaresThatScan) {
    // 600 / 96 is 6.25 and 300 / 96 is 3.125, so three of the four scales are fractional and
    // modules scaled without rounding would miss the dot grid.
    for (const double scale : {1.0, 600.0 / 96, 300.0 / 96, 2.5}) {
        TVemtuQRCode code(nullptr);
        code.SetBounds(5, 7, 90, 90);
        code.SetCode("Brevolant QR printing 0123456789 ABCDEFGHIJ");
        const TCardPlacement place{.x0 = 3, .y0 = 4, .sx = scale, .sy = scale};
        const QRect bounds = place.map(QRectF(5, 7, 90, 90));
        QImage page(bounds.right() + 40, bounds.bottom() + 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            TCanvas device(&painter);
            ElementPrinting::Paint(code, device, place);
        }
        const QRect ink = inkBounds(page);
        // The ink may be smaller than the element, since whole-dot modules seldom fill it exactly,
        // but it must not reach beyond it.
        EXPECT_TRUE(bounds.contains(ink)) << scale;
        // Only black and white: no smoothed or blended module edges.
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                // The mask drops the alpha byte, leaving black as 0 and white as 0xFFFFFF.
                const QRgb pixel = page.pixel(x, y) & 0xFFFFFF;
                ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << scale;
            }
        EXPECT_EQ(textOf(readSymbol(page, ZXing::BarcodeFormat::QRCode)),
                  "Brevolant QR printing 0123456789 ABCDEFGHIJ")
            << scale;
    }
}

TEST(ElementPrinting, BarCodeModulesPrintAsWholeDeviceDots) {
    for (const double scale : {600.0 / 96, 300.0 / 96, 2.0}) {
        TVemtuGDIBarCode code(nullptr);
        code.SetBarCodeType(bcCode128);
        code.SetCode("ID12345");
        code.SetShowCode(false);
        code.SetBounds(0, 0, 190, 60);
        // An x0 of 1.3 starts the code between dots, at 8.125 for scale 6.25, so the position must
        // not disturb the module widths either.
        const TCardPlacement place{.x0 = 1.3, .y0 = 0, .sx = scale, .sy = scale};
        const QRect bounds = place.map(QRectF(0, 0, 190, 60));
        QImage page(bounds.size() + QSize(20, 20), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            TCanvas device(&painter);
            ElementPrinting::Paint(code, device, place);
        }
        // Every run of bars or spaces along the middle row is a whole number of modules.
        const int module = int(std::lround(std::max(12 * 96 / 1000.0, 1.0) * scale));
        const int y = bounds.center().y();
        int start = inkBounds(page).left();
        // One past the last inked column. The loop runs up to and including it, which closes the
        // last bar as a run; there the test for the end comes first, so no pixel is compared.
        const int end = inkBounds(page).right() + 1;
        for (int x = start + 1; x <= end; ++x)
            if (x == end || (page.pixel(x, y) == page.pixel(x - 1, y)) == false) {
                // At scale 6.25 a module is 1.152 * 6.25 = 7.2 dots, rounded to 7, so runs must be
                // 7, 14, 21 and so on. Scale 3.125 gives 4 dots and scale 2 gives 2.
                EXPECT_EQ((x - start) % module, 0) << scale << " at " << x;
                start = x;
            }
        // The white margin gives the reader the quiet zone a Code 128 symbol needs at its sides.
        EXPECT_EQ(textOf(readSymbol(withMargin(page, 20), ZXing::BarcodeFormat::Code128)), "ID12345")
            << scale;
    }
}
