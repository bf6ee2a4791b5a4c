#include "elements/QRMask.h"
#include "SymbolReader.h"
#include "elements/QRCodeEncoder.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>
#include <memory>
#include <qrencode.h>

namespace {

// ZXing's symbol of data in its own mode choice, level L, 8-bit data as ISO-8859-1 without ECI:
// the reference the element's codes are held to.
TQRModuleMatrix zxingSymbol(const QByteArray& data) {
    std::wstring text;
    for (char c : data)
        text.push_back(wchar_t(uchar(c)));
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setEccLevel(0).setMargin(0).encode(text, 0, 0);
    TQRModuleMatrix matrix(bits.height(), QList<bool>(bits.width()));
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            matrix[y][x] = bits.get(x, y);
    return matrix;
}

// libqrencode's symbol of the same data in the given mode, with the mask it chooses itself.
TQRModuleMatrix qrencodeSymbol(const QByteArray& data, QRencodeMode mode) {
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L),
                                                                  QRinput_free);
    QRinput_append(input.get(), mode, int(data.size()),
                   reinterpret_cast<const unsigned char*>(data.constData()));
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), QRcode_free);
    TQRModuleMatrix matrix(code->width);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            matrix[y].append(code->data[y * code->width + x] & 1);
    return matrix;
}

// The mask pattern a symbol's format information names (read beside the top left finder).
int maskOf(const TQRModuleMatrix& symbol) {
    const int places[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                               {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
    int bits = 0;
    for (const auto& place : places)
        bits = (bits << 1) | int(symbol[place[0]][place[1]]);
    return ((bits ^ 0x5412) >> 10) & 7;
}

QImage imageOf(const TQRModuleMatrix& symbol, int scale = 4) {
    QImage image(int(symbol.size()) * scale, int(symbol.size()) * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, symbol[y / scale][x / scale] ? 0xFF000000 : 0xFFFFFFFF);
    return withMargin(image, 16);
}

} // namespace

// ZXing keeps the mask of the lowest penalty; the symbols of another encoder, masked
// anew, must come out the same module for module, and so must the element's own codes.
TEST(QRMask, ReMaskingAnotherEncodersSymbolGivesZXingsChoice) {
    struct Case {
        QByteArray data;
        QRencodeMode mode;
    };
    QList<Case> cases = {{"8857", QR_MODE_NUM},
                         {"12345", QR_MODE_NUM},
                         {"HELLO WORLD", QR_MODE_AN},
                         {"VemtuQRCode", QR_MODE_8},
                         {"Staff 0042", QR_MODE_8},
                         {QByteArray(300, '7'), QR_MODE_NUM},
                         {QByteArray(500, 'Z'), QR_MODE_AN}};
    // Contents of many lengths and versions, digits, upper case and 8-bit.
    for (int n = 1; n <= 60; ++n) {
        QByteArray digits, upper, bytes;
        for (int i = 0; i < n * 7; ++i) {
            digits.append(char('0' + (i * 7 + n * 3) % 10));
            upper.append("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"[(i * 13 + n) % 45]);
            bytes.append(char('a' + (i * 5 + n) % 26));
        }
        cases << Case{digits, QR_MODE_NUM} << Case{upper, QR_MODE_AN} << Case{bytes, QR_MODE_8};
    }
    int differentBefore = 0;
    for (const Case& c : cases) {
        const TQRModuleMatrix reference = zxingSymbol(c.data);
        const TQRModuleMatrix other = qrencodeSymbol(c.data, c.mode);
        ASSERT_EQ(other.size(), reference.size()) << c.data.toStdString();
        differentBefore += other != reference;
        EXPECT_EQ(WithBestMask(other), reference) << c.data.toStdString();
        EXPECT_EQ(EncodeQRMatrix(QString::fromLatin1(c.data), qrAuto), reference) << c.data.toStdString();
    }
    // Enough of the cases start from another mask for the comparison to mean something.
    EXPECT_GT(differentBefore, int(cases.size()) / 10);
}

TEST(QRMask, EveryEncodingChoosesTheLowestPenaltyMask) {
    struct Case {
        QString content;
        TQRCodeEncoding encoding;
        int mask;
    };
    // Masks as ZXing's encoder chooses them for the same bits.
    const Case cases[] = {
        {"8857", qrUTF8BOM, 2},
        {"8857", qrAuto, maskOf(zxingSymbol("8857"))},
        {"ab12c3", qrNumeric, maskOf(zxingSymbol("123"))},
    };
    for (const Case& c : cases) {
        const TQRModuleMatrix symbol = EncodeQRMatrix(c.content, c.encoding);
        EXPECT_EQ(maskOf(symbol), c.mask) << c.content.toStdString() << " / " << c.encoding;
        const ZXing::Result result = readSymbol(imageOf(symbol), ZXing::BarcodeFormat::QRCode);
        EXPECT_TRUE(result.isValid()) << c.content.toStdString();
    }
}
