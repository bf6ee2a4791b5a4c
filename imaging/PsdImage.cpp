/*
 * Decodes the composite image of a PSD file held in memory or mapped from disk. decode() walks the
 * bytes in file order: header, three skipped sections, compression kind, then the rows of one
 * colour channel after another. rowSources() checks the extent of all needed rows before the image
 * is allocated, and placeRow() merges each unpacked row into it. Any refusal is thrown as a
 * Refusal and turned by read() into a null image with a reason.
 */
#include "imaging/PsdImage.h"

#include "platform/Graphics.h"
#include "platform/Multilanguage.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtEndian>
#include <cstring>

namespace PsdImage {

namespace {

constexpr int MaxSide = 30000; // the largest side a PSD file (version 1) may have
constexpr int MaxChannels = 56;

enum ColorMode : quint16 { Grayscale = 1, Rgb = 3, Cmyk = 4 };
enum Compression : quint16 { Raw = 0, Rle = 1 };

// Thrown by the decoding steps and caught in read(); the reason is text for the user.
struct Refusal {
    QString reason;
};

Refusal damaged() {
    return {GetLangStr(QStringLiteral("PsdDamaged"), QStringLiteral("PSD 文件已损坏或不完整。"))};
}

// Reads big-endian values; every read past the end refuses the file as damaged.
class ByteReader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    explicit ByteReader(const QByteArray& bytes) : bytes_(bytes) {}

    qint64 position() const { return position_; }
    qint64 left() const { return bytes_.size() - position_; }
    // Does no bounds check; callers must have called need() or compared with left() for the bytes
    // they touch.
    const uchar* at(qint64 position) const {
        return reinterpret_cast<const uchar*>(bytes_.constData()) + position;
    }

    void need(qint64 count) const {
        // Comparing with left() rather than adding to the position rules out overflow for a huge
        // count.
        if (count < 0 || count > left())
            throw damaged();
    }
    quint16 u16() {
        need(2);
        position_ += 2;
        return qFromBigEndian<quint16>(at(position_ - 2));
    }
    quint32 u32() {
        need(4);
        position_ += 4;
        return qFromBigEndian<quint32>(at(position_ - 4));
    }
    // The 64-bit count holds any unsigned 32-bit section length, so a length of 4294967295 fails
    // in need() instead of turning negative.
    void skip(qint64 count) {
        need(count);
        position_ += count;
    }
    // Skips a section that starts with its 32-bit length.
    void skipSection() { skip(u32()); }

private:
    const QByteArray& bytes_;
    qint64 position_ = 0;
};

struct Header {
    int channels = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    ColorMode mode = Rgb;

    int colorChannels() const { return mode == Grayscale ? 1 : mode == Rgb ? 3 : 4; }
    qint64 rowBytes() const { return qint64(width) * depth / 8; }
};

Header readHeader(ByteReader& in) {
    // The length test must come first, because at() would otherwise read past a very short input.
    if (in.left() < 4 || qstrncmp(reinterpret_cast<const char*>(in.at(0)), "8BPS", 4) != 0)
        throw Refusal{GetLangStr(QStringLiteral("PsdNotPsd"), QStringLiteral("不是 Photoshop (PSD) 文件。"))};
    in.skip(4);
    if (in.u16() != 1)
        throw Refusal{GetLangStr(QStringLiteral("PsdVersion"),
                                 QStringLiteral("只能读取 PSD 格式（版本 1）的 Photoshop 文件。"))};
    in.skip(6);
    Header header;
    header.channels = in.u16();
    // A size above the int range turns negative here and is caught by the test for less than 1.
    header.height = int(in.u32());
    header.width = int(in.u32());
    header.depth = in.u16();
    const quint16 mode = in.u16();
    if (header.channels < 1 || header.channels > MaxChannels || header.width < 1 || header.width > MaxSide ||
        header.height < 1 || header.height > MaxSide)
        throw damaged();
    if ((header.depth != 8 && header.depth != 16) || (mode != Grayscale && mode != Rgb && mode != Cmyk))
        throw Refusal{
            GetLangStr(QStringLiteral("PsdKind"),
                       QStringLiteral("只能读取灰度、RGB 或 CMYK 颜色，每通道 8 位或 16 位的 PSD 文件。"))};
    header.mode = ColorMode(mode);
    // Extra channels are allowed, but every colour channel of the mode must be present, since the
    // rows are looked up per colour channel.
    if (header.channels < header.colorChannels())
        throw damaged();
    // Checked on the header alone, before anything of the picture's size is allocated.
    if (qint64(header.width) * header.height > PictureLimits::MaxPixels)
        throw Refusal{GetLangStr(QStringLiteral("PictureTooLarge"),
                                 QStringLiteral("图片为 %1 × %2 像素，超出上限 %L3 像素"))
                          .arg(header.width)
                          .arg(header.height)
                          .arg(PictureLimits::MaxPixels)};
    return header;
}

// Unpacks one PackBits row of exactly row.size() bytes from `count` bytes at `from`.
void unpackRow(const uchar* from, qint64 count, QByteArray& row) {
    qint64 in = 0, out = 0;
    const qint64 size = row.size();
    while (out < size) {
        // Each round uses at least one input byte, so short data ends in a refusal, not an endless
        // loop. Input left over once the row is full is ignored.
        if (in >= count)
            throw damaged();
        const int n = static_cast<signed char>(from[in++]);
        // A control byte n from 0 to 127 copies the next n + 1 bytes: 2 copies three.
        if (n >= 0) {
            if (in + n + 1 > count || out + n + 1 > size)
                throw damaged();
            std::memcpy(row.data() + out, from + in, size_t(n + 1));
            in += n + 1;
            out += n + 1;
        } else if (n != -128) {
            // A negative n repeats the next byte 1 - n times: -2 writes it three times. The value
            // -128 writes nothing and uses only its own byte.
            if (in >= count || out + 1 - n > size)
                throw damaged();
            std::memset(row.data() + out, from[in++], size_t(1 - n));
            out += 1 - n;
        }
    }
}

// Where each row of each channel starts in the file, and how many bytes it takes.
struct RowSource {
    qint64 start = 0;
    qint64 count = 0;
};

QList<RowSource> rowSources(ByteReader& in, const Header& header, quint16 compression) {
    const int rows = header.colorChannels() * header.height;
    QList<RowSource> sources(rows);
    if (compression == Raw) {
        // One check covers all raw rows, so decode() can copy them without testing each.
        in.need(header.rowBytes() * rows);
        for (int i = 0; i < rows; ++i)
            sources[i] = {in.position() + i * header.rowBytes(), header.rowBytes()};
        return sources;
    }
    // The byte counts of every row of every channel, then the packed rows in that order.
    const qint64 allRows = qint64(header.channels) * header.height;
    in.need(2 * allRows);
    // The packed data starts after the counts of all channels, including those left out. For four
    // channels of 10 rows in RGB mode, that is 80 bytes on, although only 30 counts are read.
    qint64 start = in.position() + 2 * allRows;
    for (int i = 0; i < rows; ++i) {
        const qint64 count = in.u16();
        sources[i] = {start, count};
        start += count;
    }
    // Steps over the counts of the extra channels, 20 bytes in that example, so the position is at
    // the first packed byte.
    in.skip(2 * (allRows - rows));
    // start now lies just past the last needed row, so this proves that every row in the list is
    // inside the file.
    in.need(start - in.position());
    return sources;
}

// The 8-bit value of sample x of a row.
uchar sampleOf(const QByteArray& row, int x, int depth) {
    if (depth == 8)
        return uchar(row[x]);
    const quint16 value = qFromBigEndian<quint16>(row.constData() + 2 * x);
    // Rounds to the nearest of 256 levels, as 65535 / 255 is 257: 128 gives 0, 129 gives 1 and
    // 65535 gives 255.
    return uchar((value + 128) / 257);
}

// Puts one channel's row into the image: grey, or red, green, blue; CMYK channels
// are stored as the part left without ink, and black darkens the other three.
void placeRow(QImage& image, int y, int channel, const QByteArray& row, const Header& header) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < header.width; ++x) {
        const uchar value = sampleOf(row, x, header.depth);
        if (header.mode == Grayscale) {
            line[x] = value;
            continue;
        }
        QRgb& pixel = reinterpret_cast<QRgb*>(line)[x];
        // Only CMYK has a channel 3. It must arrive last because it scales the three colours
        // already placed: 200 with a black value of 128 becomes 100.
        if (channel == 3) {
            pixel = qRgb(qRed(pixel) * value / 255, qGreen(pixel) * value / 255, qBlue(pixel) * value / 255);
            continue;
        }
        // Channels 0, 1 and 2 go to bits 16, 8 and 0, that is red, green and blue; the mask keeps
        // the other bytes.
        const int shift = 16 - 8 * channel;
        pixel = (pixel & ~(0xFFu << shift)) | (QRgb(value) << shift);
    }
}

QImage decode(const QByteArray& bytes) {
    ByteReader in(bytes);
    const Header header = readHeader(in);
    in.skipSection(); // colour mode data
    in.skipSection(); // image resources
    in.skipSection(); // layers and masks
    const quint16 compression = in.u16();
    if (compression != Raw && compression != Rle)
        throw Refusal{
            GetLangStr(QStringLiteral("PsdCompression"),
                       QStringLiteral("PSD 文件的图像使用了不支持的压缩方式（只读未压缩或 RLE）。"))};
    const QList<RowSource> sources = rowSources(in, header, compression);
    QImage image(header.width, header.height,
                 header.mode == Grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull())
        throw damaged();
    // White also sets the top byte of each RGB32 pixel to 255, which placeRow() leaves in place.
    image.fill(header.mode == Grayscale ? Qt::black : Qt::white);
    // One buffer serves all rows. Its size tells unpackRow() how much to produce and equals the
    // count of a raw row.
    QByteArray row(header.rowBytes(), '\0');
    for (int channel = 0; channel < header.colorChannels(); ++channel) {
        for (int y = 0; y < header.height; ++y) {
            const RowSource& source = sources[channel * header.height + y];
            if (compression == Raw)
                std::memcpy(row.data(), in.at(source.start), size_t(source.count));
            else
                unpackRow(in.at(source.start), source.count, row);
            placeRow(image, y, channel, row, header);
        }
    }
    return image;
}

} // namespace

QImage read(const QByteArray& bytes, QString* error) {
    try {
        return decode(bytes);
    } catch (const Refusal& refusal) {
        if (error)
            *error = refusal.reason;
        return {};
    }
}

QImage readFile(const QString& path, QString* error) {
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = GetLangStr(QStringLiteral("NotARegularFile"), QStringLiteral("它不是一个普通文件。"));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // An empty file cannot be mapped; read() refuses it with the reason for a file that is not a
    // PSD.
    if (file.size() == 0)
        return read({}, error);
    uchar* mapped = file.map(0, file.size());
    if (!mapped) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // The byte array only points into the mapping. The decoded image owns its pixels, so unmapping
    // is possible once read() has returned, but not before.
    const QImage image =
        read(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()), error);
    file.unmap(mapped);
    return image;
}

} // namespace PsdImage
