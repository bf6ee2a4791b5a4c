#include "TestSupport.h"
#include "platform/GdiPlus.h"
#include "platform/Graphics.h"
#include "platform/PictureFile.h"
#include "platform/Properties.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each way the platform reads a picture from outside; true when a picture came out.
using Reader = std::function<bool(const QByteArray&)>;

bool storedPictureShows(const QByteArray& bytes) {
    TPicture picture;
    try {
        picture.SetDataPayload(QByteArray("\x05TIcon") + bytes); // an icon's payload is its bytes
    } catch (const PropertyError&) {
        return false;
    }
    return !picture.image().isNull();
}

QList<std::pair<const char*, Reader>> pictureReaders(const QTemporaryDir& dir) {
    const auto inFile = [&dir](const QByteArray& bytes) {
        const QString path = dir.filePath("picture");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    };
    return {
        {"TPicture::LoadFromBytes", [](const QByteArray& b) { return TPicture().LoadFromBytes(b); }},
        {"a card's stored picture", storedPictureShows},
        {"TBitmap::LoadFromBmp", [](const QByteArray& b) { return TBitmap().LoadFromBmp(b); }},
        {"PictureLimits::unreadableReason",
         [](const QByteArray& b) { return PictureLimits::unreadableReason(b).isEmpty(); }},
        {"PictureLimits::decodeFile",
         [inFile](const QByteArray& b) { return !PictureLimits::decodeFile(inFile(b)).isNull(); }},
        {"Gdiplus::Image::FromFile",
         [inFile](const QByteArray& b) { return !Gdiplus::Image::FromFile(inFile(b)).isNull(); }},
    };
}

} // namespace

// What a picture decodes to is held to the picture limit, not only what its header declares,
// even where Qt's decoders allocate whatever is asked; a picture at the limit is read.
TEST(PictureLimits, EveryReaderRefusesAPictureDecodingBeyondTheLimitAndReadsOneAtIt) {
    QTemporaryDir dir;
    const QByteArray atTheLimit = emptyRunLengthBmp(8192, 4096);
    const QByteArray gif = emptyGif(24889, 1273); // 31,683,697 pixels: within the limit
    ASSERT_EQ(gif.size(), 26);
    for (const auto& [reader, read] : pictureReaders(dir)) {
        EXPECT_TRUE(read(atTheLimit)) << reader;
        if (QByteArrayView(reader) != "TBitmap::LoadFromBmp")
            EXPECT_TRUE(read(gif)) << reader;
    }

    const UnlimitedDecoders unlimited;
    const QList<std::pair<const char*, QByteArray>> beyond = picturesBeyondTheLimit();
    for (const auto& [picture, bytes] : beyond)
        for (const auto& [reader, read] : pictureReaders(dir))
            EXPECT_FALSE(read(bytes)) << reader << " took the " << picture;
    QString reason;
    EXPECT_TRUE(PictureLimits::decode(beyond.back().second, &reason).isNull());
    EXPECT_EQ(reason, "图片为 8192 × 4097 像素，超出上限 33,554,432 像素");
}

namespace {

// Counts Qt's refusals to make a picture beyond its allocation limit while alive.
struct AllocationRefusals {
    AllocationRefusals() {
        count = 0;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (text.contains("exceeds the current allocation limit"))
                    ++count;
                previous(type, context, text);
            });
    }
    ~AllocationRefusals() { qInstallMessageHandler(previous); }
    static inline int count = 0;
    static inline QtMessageHandler previous = nullptr;
};

} // namespace

// A header that hides or understates its size gets no more room than a picture of 32 bits a
// pixel within the limit, so Qt refuses to make what it decodes to: this BMP of 38 bytes
// declares no valid size and decodes to 7682 x 12032 pixels (370 MB); this GIF of 24 bytes
// declares 1273 x 18697 and decodes to its screen of 1273 x 63231 (322 MB).
TEST(PictureLimits, AHeaderHidingItsSizeIsRefusedBeforeItsPictureIsMade) {
    const QList<std::tuple<const char*, QByteArray, const char*>> pictures{
        {"BMP",
         QByteArray::fromHex("424d46447d00000000232f2a204d4646fff7021e00d10100180047ffffff42696d6101001d00"),
         "12032"},
        {"GIF", QByteArray::fromBase64("R0lGODlh+QT/9iwAACwAQglBAP8ACF22"), "63231"},
    };
    for (const auto& [picture, bytes, decodedHeight] : pictures) {
        const AllocationRefusals refusals;
        QString reason;
        EXPECT_TRUE(PictureLimits::decode(bytes, &reason).isNull()) << picture;
        EXPECT_EQ(AllocationRefusals::count, 1) << picture << " was made before it was refused";
        EXPECT_FALSE(reason.contains(decodedHeight))
            << "decoded before it was refused: " << qPrintable(reason);
    }
}

// Qt decodes a picture of 16 bits a channel into 8 bytes a pixel, beyond an allocation limit
// counted at 4: such a picture within the pixel limit is read all the same, and held at 32 bits.
TEST(PictureLimits, EveryReaderReadsAPictureOf16BitsAChannelWithinTheLimit) {
    QImage deep(6000, 4000, QImage::Format_RGBX64);
    deep.fill(QColor(200, 100, 50));
    const QByteArray png = encodedPicture(deep, "PNG");
    deep = QImage();
    QTemporaryDir dir;
    for (const auto& [reader, read] : pictureReaders(dir))
        if (QByteArrayView(reader) != "TBitmap::LoadFromBmp")
            EXPECT_TRUE(read(png)) << reader;

    QString reason;
    const QImage image = PictureLimits::decode(png, &reason);
    EXPECT_EQ(reason, "");
    EXPECT_LE(image.depth(), 32);
    EXPECT_EQ(image.pixel(5999, 3999), qRgb(200, 100, 50));
}

// Uncompressed, such a picture takes more bytes than one of 8 bits a channel: its file is
// read all the same.
TEST(PictureLimits, AnUncompressedPictureOf16BitsAChannelWithinTheLimitIsRead) {
    QImage deep(6000, 4000, QImage::Format_RGBA64);
    deep.fill(QColor(10, 20, 30, 40));
    QTemporaryDir dir;
    const QString path = dir.filePath("deep.tif");
    ASSERT_TRUE(deep.save(path, "TIFF"));
    deep = QImage();
    ASSERT_GT(QFileInfo(path).size(), PictureLimits::MaxPixels * 4);
    QString reason;
    const QImage image = PictureLimits::decodeFile(path, &reason);
    EXPECT_EQ(reason, "");
    EXPECT_EQ(image.size(), QSize(6000, 4000));
}
