/*
 * Reads Photoshop files built in memory and compares the composite picture with the pixels that
 * went in. One table runs through colour modes, depths and both compressions. The next starts from
 * a good file, overwrites a few bytes at fixed offsets and expects a null picture with a fitting
 * reason. The offsets depend on the exact layout that psdFile writes, so a change there moves
 * them. The last test goes through the file system and tries paths that are not regular files.
 */
#include "imaging/PsdImage.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QList<int> filled(int count, int value) {
    return QList<int>(count, value);
}

} // namespace

TEST(PsdImage, ReadsTheCompositeOfEveryModeDepthAndCompression) {
    // 4 x 2 pixels: red, green, blue, white / four greys; the repeats make RLE runs.
    const QList<int> red = {255, 0, 0, 255, 9, 9, 9, 9};
    const QList<int> green = {0, 255, 0, 255, 9, 9, 9, 9};
    const QList<int> blue = {0, 0, 255, 255, 9, 9, 9, 9};
    const QList<QRgb> rgbPixels = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255),
                                   qRgb(9, 9, 9),   qRgb(9, 9, 9),   qRgb(9, 9, 9),   qRgb(9, 9, 9)};
    // Widens 8-bit samples to 16 bits. The factor 257 repeats the byte in both halves, so 255
    // becomes 65535 and 9 becomes 2313, and the reader must arrive at the same 8-bit pixels again.
    const auto wide = [](const QList<int>& samples) {
        QList<int> out;
        for (const int value : samples)
            out.append(value * 257);
        return out;
    };
    // CMYK is stored as the part left without ink: cyan ink alone is (0, 255, 255)
    // in red, green, blue; black at half darkens all three.
    const QList<int> c = {0, 255, 255, 255, 255, 255, 255, 255};
    const QList<int> m = {255, 0, 255, 255, 255, 255, 255, 255};
    const QList<int> y = {255, 255, 0, 255, 255, 255, 255, 255};
    const QList<int> k = {255, 255, 255, 255, 128, 128, 128, 128};
    // Where k is 128 and the other inks are absent, each channel comes to 255 * 128 / 255 = 128.
    const QList<QRgb> cmykPixels = {qRgb(0, 255, 255),   qRgb(255, 0, 255),   qRgb(255, 255, 0),
                                    qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(128, 128, 128),
                                    qRgb(128, 128, 128), qRgb(128, 128, 128)};
    const QList<int> grey = {0, 50, 100, 255, 7, 7, 7, 7};
    QList<QRgb> greyPixels;
    for (const int value : grey)
        greyPixels.append(qRgb(value, value, value));
    const QList<int> alpha = filled(8, 0); // an extra channel: left out of the composite

    const struct {
        const char* what;
        quint16 mode;
        int depth;
        QList<QList<int>> channels;
        QList<QRgb> pixels;
    } cases[] = {
        {"RGB 8", 3, 8, {red, green, blue}, rgbPixels},
        {"RGB 8 with alpha", 3, 8, {red, green, blue, alpha}, rgbPixels},
        {"RGB 16", 3, 16, {wide(red), wide(green), wide(blue)}, rgbPixels},
        {"grey 8", 1, 8, {grey}, greyPixels},
        {"grey 16 with alpha", 1, 16, {wide(grey), wide(alpha)}, greyPixels},
        {"CMYK 8", 4, 8, {c, m, y, k}, cmykPixels},
        {"CMYK 16", 4, 16, {wide(c), wide(m), wide(y), wide(k)}, cmykPixels},
    };
    for (const auto& t : cases) {
        // 0 stores the rows as they are and 1 packs them in runs; both have to give the same
        // pixels.
        for (const quint16 compression : {0, 1}) {
            SCOPED_TRACE(std::string(t.what) + (compression ? " RLE" : " raw"));
            QString error;
            const QImage image =
                PsdImage::read(psdFile(t.mode, t.depth, 4, 2, t.channels, compression), &error);
            // Stops at once on a null picture, since reading pixels from it below would say
            // nothing about the cause; the reader's own message is printed instead.
            ASSERT_FALSE(image.isNull()) << error.toStdString();
            ASSERT_EQ(image.size(), QSize(4, 2));
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(image.pixel(i % 4, i / 4), t.pixels[i]) << "pixel " << i;
        }
    }

    // A row wider than one literal run and one repeat run.
    QList<int> ramp;
    // A PackBits run covers at most 128 bytes. The 150 different values and the 150 equal ones
    // therefore need at least two runs each, and the reader has to carry on within the row.
    for (int x = 0; x < 300; ++x)
        ramp.append(x < 150 ? x : 200);
    const QImage wideRow = PsdImage::read(psdFile(1, 8, 300, 1, {ramp}, 1));
    ASSERT_EQ(wideRow.size(), QSize(300, 1));
    EXPECT_EQ(qRed(wideRow.pixel(140, 0)), 140);
    EXPECT_EQ(qRed(wideRow.pixel(299, 0)), 200);
}

TEST(PsdImage, RefusesOtherKindsAndDamagedFilesWithAReason) {
    // The file is run-length packed, so that the row counts and the packed data can be damaged as
    // well.
    const QByteArray good = psdFile(3, 8, 4, 2, {filled(8, 1), filled(8, 2), filled(8, 3)}, 1);
    // Overwrites bytes without changing the length, so the offsets behind them stay valid. The
    // arrays are given with their length because a zero byte would otherwise end the text.
    const auto changed = [&](int at, const QByteArray& bytes) {
        QByteArray file = good;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    // The header has the version at 4, channels at 12, height and width from 14, depth at 22 and
    // mode at 24. The compression field follows at 26 + 4 + 16 + 8 = 54 and the row counts at 56:
    // 3 channels * 2 rows * 2 bytes = 12, so packed data starts at 68. The 0x7F put there
    // announces 128 literal bytes for a row of 4.
    const struct {
        const char* what;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"not a PSD file", QByteArray("GIF89a") + QByteArray(40, '\0'), "不是 Photoshop (PSD) 文件"},
        {"a large document (PSB)", changed(4, QByteArray("\0\2", 2)), "版本 1"},
        {"32 bits", changed(22, QByteArray("\0\x20", 2)), "8 位或 16 位"},
        {"Lab colour", changed(24, QByteArray("\0\x09", 2)), "CMYK"},
        {"ZIP compression", changed(26 + 4 + 16 + 8, QByteArray("\0\2", 2)), "压缩方式"},
        {"30000 x 30000 pixels", changed(14, QByteArray("\0\0\x75\x30\0\0\x75\x30", 8)),
         "30000 × 30000 像素"},
        {"no channels", changed(12, QByteArray("\0\0", 2)), "损坏"},
        {"fewer channels than colours", changed(12, QByteArray("\0\2", 2)), "损坏"},
        {"a section longer than the file", changed(30, QByteArray("\x7F\xFF\xFF\xFF", 4)), "损坏"},
        {"a row count past the end", changed(56, QByteArray("\xFF\xFF", 2)), "损坏"},
        {"a row that unpacks too long", changed(56 + 12, QByteArray("\x7F", 1)), "损坏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_TRUE(PsdImage::read(c.file, &error).isNull());
        // Compares a telling part of the message, so its wording may change around that part.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    // Every cut of the file is refused, none read past its end.
    for (qsizetype size = 0; size < good.size(); ++size) {
        QString error;
        EXPECT_TRUE(PsdImage::read(good.left(size), &error).isNull()) << size;
        EXPECT_FALSE(error.isEmpty()) << size;
    }
}

TEST(PsdImage, ReadsAFileAndRefusesWhatIsNoRegularFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.psd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(psdFile(1, 8, 2, 1, {{10, 20}}, 0));
    // Closing writes out buffered data; otherwise the reader could find an incomplete file.
    file.close();
    const QImage image = PsdImage::readFile(path);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(1, 0), qRgb(20, 20, 20));
    // A directory, a device that never ends and a missing file. Reading /dev/zero to its end would
    // never return, so it has to be turned down before its content is loaded.
    for (const QString& other : {dir.path(), QStringLiteral("/dev/zero"), dir.filePath("missing.psd")}) {
        QString error;
        EXPECT_TRUE(PsdImage::readFile(other, &error).isNull());
        EXPECT_FALSE(error.isEmpty()) << other.toStdString();
    }
}
