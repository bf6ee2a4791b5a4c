/*
 * Encodes a picture as a bitmap file in three steps: convert it to a pixel format that matches the
 * file, build the header in memory, then write the rows from the last to the first. The file is
 * committed only after every write has succeeded.
 */
#include "printing/BitmapFile.h"

#include "platform/FileSave.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstring>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr quint32 BI_RGB = 0;
constexpr quint32 BI_BITFIELDS = 3;
constexpr qint32 PixelsPerMetre = 3780; // 96 pixels per inch

class LittleEndian {
public:
    void u16(quint16 v) { put(qToLittleEndian(v)); }
    void u32(quint32 v) { put(qToLittleEndian(v)); }
    QByteArray bytes;

private:
    template <class T> void put(T v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

// RGB16 holds 5-6-5 pixels, matching the masks in the header, and BGR888 already has the byte
// order of a 24 bit file.
QImage::Format formatOf(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 16:
        return QImage::Format_RGB16;
    case 32:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_BGR888;
    }
}

} // namespace

bool WriteBitmapFile(const QImage& picture, const QString& path, int bitsPerPixel) {
    if (bitsPerPixel != 16 && bitsPerPixel != 32)
        bitsPerPixel = 24;
    const QImage pixels = picture.convertToFormat(formatOf(bitsPerPixel));
    const bool bitFields = bitsPerPixel == 16;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16
    // bytes, 15 of them pixels.
    const qint64 rowBytes = (qint64(pixels.width()) * bitsPerPixel + 31) / 32 * 4;
    const qint64 imageBytes = rowBytes * pixels.height();
    // The pixels start at byte 54, or at 66 when three 4-byte colour masks follow the headers.
    const quint32 offset = FileHeaderSize + InfoHeaderSize + (bitFields ? 12 : 0);
    // A null picture stays null through the conversion. The size fields hold 32 bits, so a larger
    // file is refused before anything is written.
    if (pixels.isNull() || offset + imageBytes > 0xFFFFFFFFLL)
        return false;
    LittleEndian header;
    header.u16(0x4D42); // "BM"
    header.u32(quint32(offset + imageBytes));
    header.u32(0);
    header.u32(offset);
    header.u32(InfoHeaderSize);
    header.u32(quint32(pixels.width()));
    // A positive height declares the rows bottom up, which the loop below must follow.
    header.u32(quint32(pixels.height()));
    header.u16(1);
    header.u16(quint16(bitsPerPixel));
    header.u32(bitFields ? BI_BITFIELDS : BI_RGB);
    header.u32(quint32(imageBytes));
    header.u32(PixelsPerMetre);
    header.u32(PixelsPerMetre);
    header.u32(0);
    header.u32(0);
    if (bitFields) {
        header.u32(0xF800);
        header.u32(0x07E0);
        header.u32(0x001F);
    }
    FileSave file(path);
    if (!file.write(header.bytes))
        return false;
    const qint64 lineBytes = qint64(pixels.width()) * bitsPerPixel / 8;
    QByteArray row(rowBytes, '\0');
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const uchar* line = pixels.constScanLine(y);
        if (bitsPerPixel == 32) {
            // The unused byte is written as 0.
            for (int x = 0; x < pixels.width(); ++x)
                qToLittleEndian<quint32>(reinterpret_cast<const quint32*>(line)[x] & 0x00FFFFFF,
                                         row.data() + 4 * x);
        } else if (bitsPerPixel == 16) {
            for (int x = 0; x < pixels.width(); ++x)
                qToLittleEndian<quint16>(reinterpret_cast<const quint16*>(line)[x], row.data() + 2 * x);
        } else {
            // Copies only the pixel bytes, so the padding at the end of the row keeps its zeros.
            std::memcpy(row.data(), line, lineBytes);
        }
        if (!file.write(row))
            return false;
    }
    return file.commit();
}
