#include "elements/QRCodeEncoder.h"

#include "elements/QRMask.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <qrencode.h>
#include <stdexcept>

// libqrencode's symbol under a given mask (0-7); not declared in its header.
extern "C" QRcode* QRcode_encodeMask(QRinput* input, int mask) __attribute__((weak));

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

// libqrencode takes the segment's mode as given; an empty segment is left out. The mask is
// chosen afterwards, by the penalty ZXing's encoder counts, so a symbol comes out as ZXing
// makes it. libqrencode's own choice of mask costs most of its time; where the library
// exports the call that takes a mask (Debian's does, outside its header), that one is used.
TQRModuleMatrix encodeWithQrencode(const Segment& segment) {
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L),
                                                                  QRinput_free);
    if (!input)
        return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(segment.data.constData());
    if (!segment.data.isEmpty() &&
        QRinput_append(input.get(), qrencodeMode(segment.mode), int(segment.data.size()), bytes) != 0)
        return {};
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeMask ? QRcode_encodeMask(input.get(), 0) : QRcode_encodeInput(input.get()), QRcode_free);
    if (!code)
        return {};
    TQRModuleMatrix matrix;
    matrix.reserve(code->width);
    for (int y = 0; y < code->width; ++y) {
        QList<bool> row(code->width);
        bool* modules = row.data();
        for (int x = 0; x < code->width; ++x)
            modules[x] = code->data[y * code->width + x] & 1;
        matrix.append(std::move(row));
    }
    return WithBestMask(matrix);
}

// The bits of a segment in a version 27-40 symbol: mode indicator, character count and data.
qint64 largeSymbolBits(const Segment& segment) {
    const qint64 n = segment.data.size();
    switch (segment.mode) {
    case QRMode::Numeric:
        return 4 + 14 + n / 3 * 10 + (n % 3 == 0 ? 0 : n % 3 == 1 ? 4 : 7);
    case QRMode::Alphanumeric:
        return 4 + 13 + n / 2 * 11 + n % 2 * 6;
    case QRMode::Byte:
        break;
    }
    return 4 + 16 + n * 8;
}

std::atomic<qint64> symbolsEncoded{0};

} // namespace

TQRModuleMatrix EncodeQRMatrix(const QString& content, TQRCodeEncoding encoding) {
    ++symbolsEncoded;
    try {
        return encodeWithQrencode(segmentOf(content, encoding));
    } catch (const std::invalid_argument&) {
        // More data than version 40 holds at level L, or no such encoding.
        return {};
    }
}

bool QRContentFits(const QString& content, TQRCodeEncoding encoding) {
    // Version 40 at level L holds 2,956 data codewords; an empty segment is left out.
    constexpr qint64 LargestSymbolBits = 2956 * 8;
    try {
        const Segment segment = segmentOf(content, encoding);
        return segment.data.isEmpty() || largeSymbolBits(segment) <= LargestSymbolBits;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

qint64 QRSymbolsEncoded() {
    return symbolsEncoded;
}
