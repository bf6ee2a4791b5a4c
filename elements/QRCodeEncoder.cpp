#include "elements/QRCodeEncoder.h"

#include "elements/QRMask.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <algorithm>
#include <memory>
#include <qrencode.h>
#include <stdexcept>

namespace {

enum class QRMode { Numeric, Alphanumeric, Byte };

// The one data segment of a symbol.
struct Segment {
    QRMode mode;
    QByteArray data;
};

const QByteArray ByteOrderMark("\xEF\xBB\xBF");

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isAlphanumeric(QChar c) {
    return isDigit(c) || (c >= u'A' && c <= u'Z') || QStringView(u" $%*+-./:").contains(c);
}

bool isLatin1(QChar c) {
    return c.unicode() < 256;
}

bool allOf(const QString& content, bool (*test)(QChar)) {
    return !content.isEmpty() && std::all_of(content.begin(), content.end(), test);
}

// The low byte of each character that the test keeps.
QByteArray keptBytes(const QString& content, bool (*keep)(QChar)) {
    QByteArray bytes;
    for (QChar c : content)
        if (keep(c))
            bytes.append(char(c.unicode() & 0xFF));
    return bytes;
}

Segment segmentOf(const QString& content, TQRCodeEncoding encoding) {
    switch (encoding) {
    case qrAuto:
        if (allOf(content, isDigit))
            return {QRMode::Numeric, content.toLatin1()};
        if (allOf(content, isAlphanumeric))
            return {QRMode::Alphanumeric, content.toLatin1()};
        if (allOf(content, isLatin1))
            return {QRMode::Byte, content.toLatin1()};
        return {QRMode::Byte, ByteOrderMark + content.toUtf8()};
    case qrNumeric:
        return {QRMode::Numeric, keptBytes(content, isDigit)};
    case qrAlphanumeric:
        return {QRMode::Alphanumeric, keptBytes(content, isAlphanumeric)};
    case qrISO88591:
        return {QRMode::Byte, keptBytes(content, isLatin1)};
    case qrUTF8NoBOM:
        return {QRMode::Byte, ByteOrderMark + content.toUtf8()};
    case qrUTF8BOM:
        return {QRMode::Byte, content.toUtf8()};
    }
    throw std::invalid_argument("unknown QR code encoding");
}

// The mode ZXing's encoder chooses for data; it cannot be told another one.
QRMode zxingMode(const QByteArray& data) {
    const QString text = QString::fromLatin1(data);
    if (allOf(text, isDigit))
        return QRMode::Numeric;
    if (allOf(text, isAlphanumeric))
        return QRMode::Alphanumeric;
    return QRMode::Byte;
}

TQRModuleMatrix encodeWithZXing(const QByteArray& data) {
    std::wstring text;
    for (char c : data)
        text.push_back(wchar_t(uchar(c)));
    // Without a character set ZXing writes 8-bit data as ISO-8859-1 bytes and adds no ECI.
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setEccLevel(0).setMargin(0).encode(text, 0, 0);
    TQRModuleMatrix matrix(bits.height());
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            matrix[y].append(bits.get(x, y));
    return matrix;
}

QRencodeMode qrencodeMode(QRMode mode) {
    switch (mode) {
    case QRMode::Numeric:
        return QR_MODE_NUM;
    case QRMode::Alphanumeric:
        return QR_MODE_AN;
    case QRMode::Byte:
        break;
    }
    return QR_MODE_8;
}

// libqrencode takes the segment's mode as given; an empty segment is left out. Its mask is
// chosen again, as ZXing chooses it.
TQRModuleMatrix encodeWithQrencode(const Segment& segment) {
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L),
                                                                  QRinput_free);
    if (!input)
        return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(segment.data.constData());
    if (!segment.data.isEmpty() &&
        QRinput_append(input.get(), qrencodeMode(segment.mode), int(segment.data.size()), bytes) != 0)
        return {};
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), QRcode_free);
    if (!code)
        return {};
    TQRModuleMatrix matrix(code->width);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            matrix[y].append(code->data[y * code->width + x] & 1);
    return WithBestMask(matrix);
}

} // namespace

TQRModuleMatrix EncodeQRMatrix(const QString& content, TQRCodeEncoding encoding) {
    try {
        const Segment segment = segmentOf(content, encoding);
        if (!segment.data.isEmpty() && zxingMode(segment.data) == segment.mode)
            return encodeWithZXing(segment.data);
        return encodeWithQrencode(segment);
    } catch (const std::invalid_argument&) {
        // More data than version 40 holds at level L, or no such encoding.
        return {};
    }
}
