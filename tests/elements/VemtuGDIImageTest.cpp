/*
 * Checks the picture element from the bytes it is given to the pixels it draws. Small pictures are
 * made in memory, encoded and handed over as a stream, a file, stored PicData or a graphic; the
 * drawing is then measured by its ink. The ways in differ on unreadable bytes: SetPicStream and
 * LoadFromFile throw and leave the element as it was, whereas PicData keeps the bytes and draws
 * nothing. Some tests also look into the temporary folder afterwards, since loading, drawing and
 * saving must leave no files behind.
 */
#include "elements/VemtuGDIImage.h"
#include "TestSupport.h"
#include "elements/ElementPrinting.h"
#include "elements/VemtuMaskImage.h"
#include "platform/PictureFile.h"
#include "platform/RegularFile.h"
#include "platform/TempFiles.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace VemtuGDIImage;

namespace {

QImage solid(int width, int height, const QColor& color = Qt::black) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A picture whose left half is red and right half green.
QImage halves(int width, int height) {
    QImage image = solid(width, height, Qt::green);
    // The unnamed painter is destroyed at the end of this statement, so the drawing is finished
    // before the image is returned.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

QImage render(TVemtuGDIImage& element, QSize size = {100, 100}, const QColor& background = Qt::white) {
    return drawnImage(element, size, 0, 0, 1, background);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The QFile closes when the function returns, so the bytes are written out before a caller
    // opens the path.
    file.write(bytes);
    return path;
}

QStringList drawingFilesLeft() {
    return QDir(TempFiles::folder()).entryList({"vemtugdiimage*"}, QDir::Files);
}

} // namespace

TEST(VemtuGDIImage, StoresItsPropertiesInDeclarationOrderAndThePictureBytesAsPicData) {
    TVemtuGDIImage element(nullptr);
    const PropertyTable& table = element.Properties();
    EXPECT_EQ(table.names().mid(10),
              QStringList({"MirrorType", "Angle", "Stretch", "Transparent", "TransparentColor", "Picture",
                           "Caption", "ImageAlpha", "FileName", "VemtuImgShape", "RoundAngle"}));
    // Collects the values of a new element that differ from their default. Object properties are
    // passed over, as are the ten leading ones.
    QStringList written;
    for (const PropertyInfo& info : table.properties().mid(10))
        if (info.kind != PropKind::Object && !info.holdsDefault(element))
            written << info.name;
    EXPECT_EQ(written, QStringList({"ImageAlpha"}));
    EXPECT_EQ(QSize(element.Width(), element.Height()), QSize(100, 100));

    // PicData is written also when empty, and reading it replaces the bytes.
    const DefinedProperty* picData = table.findDefined("PicData");
    ASSERT_TRUE(picData);
    EXPECT_EQ(picData->write(element), StreamValue::fromBinary({}));
    const QByteArray png = encodedPicture(solid(4, 4), "PNG");
    picData->read(element, StreamValue::fromBinary(png));
    EXPECT_EQ(element.PicStream(), png);
    EXPECT_EQ(picData->write(element), StreamValue::fromBinary(png));
}

TEST(VemtuGDIImage, FitPictureRectKeepsSmallPicturesAndShrinksLargeOnesInProportion) {
    struct Case {
        int iw, ih;
        QSize size;
    };
    // The scale is the smaller of the two ratios and at most 1: 400 x 200 in 100 x 100 gives
    // min(0.25, 0.5), so 100 x 50, while 50 x 20 keeps its size. A picture of zero width has no
    // proportions to keep and gets the whole area.
    const Case cases[] = {
        {50, 20, {50, 20}},     {400, 200, {100, 50}}, {200, 400, {50, 100}},
        {300, 300, {100, 100}}, {0, 300, {100, 100}},  {100, 100, {100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVemtuGDIImage::FitPictureRect(c.iw, c.ih, 100, 100).size(), c.size) << c.iw << "x" << c.ih;
    EXPECT_EQ(TVemtuGDIImage::FitPictureRect(50, 20, 100, 100), QRect(25, 40, 50, 20));
}

TEST(VemtuGDIImage, DrawsFittedOrStretchedAndKeepsProportionsWhenTurned) {
    struct Case {
        QSize picture;
        bool stretch;
        int angle;
        QRect ink;
    };
    // For a quarter turn the sides swap before the fit is judged: 50 x 20 becomes 20 x 50, centred
    // at (40, 25), and 400 x 200 becomes 200 x 400, which shrinks to about 50 x 100. Upright,
    // stretching fills the element and gives up the proportions.
    const Case cases[] = {
        {{50, 20}, false, 0, {25, 40, 50, 20}},   {{400, 200}, false, 0, {0, 25, 100, 50}},
        {{200, 400}, false, 0, {25, 0, 50, 100}}, {{50, 20}, true, 0, {0, 0, 100, 100}},
        {{50, 20}, false, 90, {40, 25, 20, 50}}, // fits turned: keeps its own size
        {{400, 200}, true, 90, {25, 0, 49, 99}}, // turned: proportions kept, stretch ignored
    };
    for (const Case& c : cases) {
        TVemtuGDIImage element(nullptr);
        element.SetPicStream(encodedPicture(solid(c.picture.width(), c.picture.height()), "PNG"));
        element.SetStretch(c.stretch);
        element.SetAngle(c.angle);
        const QRect ink = inkBounds(render(element));
        EXPECT_NEAR(ink.left(), c.ink.left(), 1) << c.picture.width() << " " << c.angle;
        EXPECT_NEAR(ink.top(), c.ink.top(), 1) << c.picture.width() << " " << c.angle;
        EXPECT_NEAR(ink.width(), c.ink.width(), 1) << c.picture.width() << " " << c.angle;
        EXPECT_NEAR(ink.height(), c.ink.height(), 1) << c.picture.width() << " " << c.angle;
    }
}

TEST(VemtuGDIImage, KeepsExactlyTheBytesOfEveryReadablePictureFile) {
    QTemporaryDir dir;
    for (const char* format : {"BMP", "PNG", "JPG", "ICO", "TIFF", "WEBP"}) {
        const QByteArray bytes = encodedPicture(solid(8, 6, Qt::blue), format);
        ASSERT_FALSE(bytes.isEmpty()) << format;
        TVemtuGDIImage element(nullptr);
        element.LoadFromFile(writeFile(dir, QString("picture.") + format, bytes));
        EXPECT_EQ(element.PicStream(), bytes) << format;
        // The 8 x 6 picture is not enlarged and lies centred, at (100 - 8) / 2 = 46 and (100 - 6)
        // / 2 = 47.
        EXPECT_EQ(inkBounds(render(element)), QRect(46, 47, 8, 6)) << format;
        // Checked again because drawing can itself write the stream, as it does for a graphic;
        // here it must not re-encode the bytes.
        EXPECT_EQ(element.PicStream(), bytes) << format;
    }
    EXPECT_TRUE(drawingFilesLeft().isEmpty());
}

// Bytes from a card that decode beyond the picture limit draw nothing, whatever their header says.
TEST(VemtuGDIImage, StoredBytesDecodingBeyondThePictureLimitDrawNothing) {
    const UnlimitedDecoders unlimited;
    for (const auto& [picture, bytes] : picturesBeyondTheLimit()) {
        TVemtuGDIImage element(nullptr);
        // The bytes go in as PicData, the way that keeps what cannot be shown; SetPicStream throws
        // on unreadable bytes.
        element.Properties().findDefined("PicData")->read(element, StreamValue::fromBinary(bytes));
        EXPECT_TRUE(inkBounds(render(element)).isEmpty()) << picture;
        EXPECT_EQ(element.PicStream(), bytes) << picture;
    }
}

TEST(VemtuGDIImage, RefusesAnUnreadablePictureAndStaysAsItWas) {
    QTemporaryDir dir;
    const QByteArray good = encodedPicture(solid(4, 4), "PNG");
    // A PNG signature followed by filler, under a .jpg name: neither the first bytes nor the
    // extension is enough for a picture to be taken.
    const QByteArray broken = QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(40, 'x');
    const QString brokenFile = writeFile(dir, "broken.jpg", broken);
    TVemtuGDIImage element(nullptr);
    element.SetPicStream(good);

    EXPECT_THROW(element.LoadFromFile(brokenFile), PictureError);
    EXPECT_THROW(element.LoadFromFile(dir.filePath("missing.png")), PictureError);
    EXPECT_THROW(element.SetPicStream(broken), PictureError);
    EXPECT_EQ(element.PicStream(), good);

    // A pending file that cannot be read stays pending.
    element.SetFileName(brokenFile);
    // Reading FileName also tries to load the pending file. Unlike LoadFromFile it does not throw
    // on failure, and the second read shows that the name was not used up.
    EXPECT_EQ(element.FileName(), brokenFile);
    EXPECT_EQ(element.FileName(), brokenFile);
    EXPECT_EQ(element.PicStream(), good);

    try {
        element.LoadFromFile(brokenFile);
    } catch (const PictureError& error) {
        EXPECT_TRUE(error.message.contains(brokenFile)) << error.message.toStdString();
    }
}

TEST(VemtuGDIImage, APictureBeyondTheSizeLimitIsRefusedSayingSo) {
    // One pixel of JPEG whose frame header claims 30,000 x 30,000 pixels.
    QByteArray huge = encodedPicture(solid(1, 1), "JPG");
    // FF C0 starts a baseline JPEG frame: marker 2 bytes, length 2, precision 1, then height at
    // offset 5 and width at 7, both 16-bit big-endian. Overwriting them claims 900,000,000 pixels
    // while the data remains that of one.
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    ASSERT_GE(frame, 0);
    qToBigEndian<quint16>(30000, huge.data() + frame + 5);
    qToBigEndian<quint16>(30000, huge.data() + frame + 7);
    const QString reason = "图片为 30000 × 30000 像素，超出上限 33,554,432 像素";
    QTemporaryDir dir;
    TVemtuGDIImage element(nullptr);
    try {
        element.LoadFromFile(writeFile(dir, "huge.jpg", huge));
        ADD_FAILURE() << "the picture was taken";
    } catch (const PictureError& error) {
        // For a file the message has more in front of the reason, including the path, hence
        // endsWith. The stored picture below reports the reason alone.
        EXPECT_TRUE(error.message.endsWith(reason)) << error.message.toStdString();
    }
    TPicture picture;
    EXPECT_FALSE(picture.LoadFromBytes(huge));
    // The stored form is a length byte (10), the class name, a 32-bit little-endian size and the
    // picture bytes. The four zeros hold the place of the size, which is written at offset 1 + 10
    // = 11.
    QByteArray stored = QByteArray("\x0ATJPEGImage") + QByteArray(4, '\0') + huge;
    qToLittleEndian<quint32>(quint32(huge.size()), stored.data() + 11);
    try {
        picture.SetDataPayload(stored);
        ADD_FAILURE() << "the stored picture was taken";
    } catch (const PropertyError& error) {
        EXPECT_EQ(error.message, reason);
    }
}

// A picture named by data is read only from a regular file within the picture limit: a
// device, a pipe or a folder is refused at once, however long it would read or wait.
TEST(VemtuGDIImage, PicturesAreReadOnlyFromRegularFilesWithinTheLimit) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.png");
    // Nobody writes to this pipe, so an ordinary blocking open for reading would wait for ever.
    // The test ends only if the kind of file is found out without one.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString notRegular = "这不是普通文件（可能是设备、管道或文件夹）";
    for (const QString& path :
         {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), pipe, dir.path()}) {
        TVemtuGDIImage element(nullptr);
        try {
            element.LoadFromFile(path);
            ADD_FAILURE() << path.toStdString() << " was read";
        } catch (const PictureError& error) {
            EXPECT_TRUE(error.message.endsWith(notRegular)) << error.message.toStdString();
        }
        // These loaders report a refusal by returning false instead of throwing, so the reason is
        // asked for separately.
        EXPECT_FALSE(TPicture().LoadFromFile(path)) << path.toStdString();
        EXPECT_FALSE(TJPEGImage().LoadFromFile(path)) << path.toStdString();
        EXPECT_EQ(PictureLimits::unreadableFileReason(path), notRegular) << path.toStdString();
    }
    QString reason;
    const QString picture = writeFile(dir, "ok.jpg", encodedPicture(solid(2, 2), "JPG"));
    // Even a 2 x 2 JPEG is longer than 100 bytes with its tables, so this meets the size limit;
    // the same file loads afterwards under the usual one.
    EXPECT_FALSE(ReadRegularFile(picture, 100, &reason));
    EXPECT_EQ(reason, "文件超过 100 字节的上限");
    EXPECT_TRUE(TJPEGImage().LoadFromFile(picture));
}

TEST(VemtuGDIImage, ReadingTheFileNameLoadsAnExistingFileOnce) {
    QTemporaryDir dir;
    const QByteArray bytes = encodedPicture(solid(4, 4), "BMP");
    const QString path = writeFile(dir, "logo.bmp", bytes);
    TVemtuGDIImage element(nullptr);
    element.SetFileName(path);
    // The first read returns the path and loads the file in passing, so PicStream holds the bytes
    // only after it. The second read returns nothing, because a successful load uses up the name.
    EXPECT_EQ(element.FileName(), path);
    EXPECT_EQ(element.PicStream(), bytes);
    EXPECT_EQ(element.FileName(), "");

    TVemtuGDIImage missing(nullptr);
    missing.SetFileName(dir.filePath("none.bmp"));
    EXPECT_EQ(missing.FileName(), dir.filePath("none.bmp"));
    EXPECT_EQ(missing.FileName(), dir.filePath("none.bmp"));
    EXPECT_TRUE(missing.PicStream().isEmpty());
}

TEST(VemtuGDIImage, AGraphicMovesIntoThePictureStreamAtTheFirstDrawing) {
    TPicture graphic;
    graphic.SetImage(solid(10, 10, Qt::red));
    TVemtuGDIImage element(nullptr);
    element.SetPicStream(encodedPicture(solid(4, 4), "PNG"));
    element.SetPicture(graphic);
    EXPECT_TRUE(element.PicStream().isEmpty());

    // Grabbing paints the element, and this first drawing takes the graphic over: its file bytes
    // become the stream and Picture is emptied.
    const QImage painted = element.grab().toImage();
    EXPECT_TRUE(element.Picture()->Empty());
    EXPECT_EQ(element.PicStream(), graphic.FileBytes());
    EXPECT_EQ(painted.pixelColor(50, 50), QColor(Qt::red));

    // A later change of the graphic drops those bytes.
    element.SetPicture(graphic);
    EXPECT_TRUE(element.PicStream().isEmpty());
    element.Picture()->Clear();
    EXPECT_TRUE(element.PicStream().isEmpty());
}

TEST(VemtuGDIImage, SavesThePictureAsABmpFile) {
    QTemporaryDir dir;
    TVemtuGDIImage element(nullptr);
    // With no picture the method returns false and does not create even an empty file.
    EXPECT_FALSE(element.SaveToBmpFile(dir.filePath("none.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.bmp")));

    element.SetPicStream(encodedPicture(solid(7, 3, Qt::blue), "PNG"));
    ASSERT_TRUE(element.SaveToBmpFile(dir.filePath("out.bmp")));
    QFile file(dir.filePath("out.bmp"));
    file.open(QIODevice::ReadOnly);
    // A BMP file starts with these two letters, so the PNG bytes were converted and not just
    // copied under another name.
    EXPECT_TRUE(file.read(2) == "BM");
    EXPECT_EQ(QImage(dir.filePath("out.bmp")).size(), QSize(7, 3));
    EXPECT_TRUE(drawingFilesLeft().isEmpty());
}

TEST(VemtuGDIImage, ColourKeyAndOpacity) {
    QImage picture = solid(10, 10, Qt::white);
    picture.setPixelColor(5, 5, Qt::red);
    TVemtuGDIImage element(nullptr);
    // Element and picture have the same size, so pixels match one to one and single ones can be
    // checked.
    element.SetBounds(0, 0, 10, 10);
    element.SetPicStream(encodedPicture(picture, "PNG"));
    element.SetTransparent(true);
    const QColor grey(100, 100, 100);

    QImage image = render(element, {10, 10}, grey);
    EXPECT_EQ(image.pixelColor(1, 1), grey);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));

    // Opacity wins over the colour key.
    element.SetImageAlpha(5);
    image = render(element, {10, 10}, grey);
    // At 5 picture and background mix evenly: white over grey gives (255 + 100) / 2 = 177, and the
    // green of red over grey is (0 + 100) / 2 = 50. Had the colour key still applied, the white
    // pixel would show 100.
    EXPECT_NEAR(image.pixelColor(1, 1).red(), (255 + 100) / 2, 2);
    EXPECT_NEAR(image.pixelColor(5, 5).green(), 50, 2);
}

TEST(VemtuGDIImage, ClipOutlinesFollowTheDrawingSize) {
    // Square and circle take the shorter side of the drawn picture, 50, and centre it at (100 -
    // 50) / 2 = 25. Their bounds are therefore equal, and only emptyCorner, a point inside the
    // bounds but outside the outline, tells them apart; (-1, -1) means there is none.
    struct Case {
        TVemtuImgShape shape;
        QRect ink;
        QPoint emptyCorner;
    };
    // A 100 x 50 picture on a 100 x 100 element: drawn 100 x 50 from (0, 25).
    const Case cases[] = {
        {isRectangle, {0, 25, 100, 50}, {-1, -1}}, {isSquare, {25, 25, 50, 50}, {-1, -1}},
        {isCircle, {25, 25, 50, 50}, {27, 27}},    {isEllipse, {0, 25, 100, 50}, {2, 27}},
        {isRoundRect, {0, 25, 100, 50}, {1, 26}},
    };
    for (const Case& c : cases) {
        TVemtuGDIImage element(nullptr);
        element.SetPicStream(encodedPicture(solid(100, 50), "PNG"));
        element.SetVemtuImgShape(c.shape);
        const QImage image = render(element);
        const QRect ink = inkBounds(image);
        EXPECT_NEAR(ink.left(), c.ink.left(), 1) << c.shape;
        EXPECT_NEAR(ink.top(), c.ink.top(), 1) << c.shape;
        EXPECT_NEAR(ink.width(), c.ink.width(), 1) << c.shape;
        EXPECT_NEAR(ink.height(), c.ink.height(), 1) << c.shape;
        // For the circle, (27, 27) lies 23 pixels from the centre both ways, a distance of 32.5
        // against a radius of 25.
        if (c.emptyCorner.x() >= 0) {
            EXPECT_EQ(image.pixelColor(c.emptyCorner), QColor(Qt::white)) << c.shape;
        }
    }
}

TEST(VemtuGDIImage, TurningAndMirroringMoveTheRedHalf) {
    struct Case {
        int angle;
        TMirrorType mirror;
        QPoint red;
    };
    // Turns are clockwise, so at 90 degrees the left half goes to the top. The last row fixes the
    // order: mirroring first puts red on the right, and the turn takes it to the bottom. Turning
    // first would leave it on top, at (50, 25).
    const Case cases[] = {
        {0, mtNone, {25, 50}},  {0, mtHorizontal, {75, 50}}, {180, mtNone, {75, 50}},
        {90, mtNone, {50, 25}}, {0, mtVertical, {25, 50}},   {90, mtHorizontal, {50, 75}},
    };
    for (const Case& c : cases) {
        TVemtuGDIImage element(nullptr);
        element.SetPicStream(encodedPicture(halves(100, 100), "PNG"));
        element.SetAngle(c.angle);
        element.SetMirrorType(c.mirror);
        EXPECT_EQ(render(element).pixelColor(c.red), QColor(Qt::red)) << c.angle << " " << c.mirror;
    }
}

TEST(VemtuGDIImage, StoredBytesThatCannotBeReadDrawNothingAndAreKept) {
    TVemtuGDIImage element(nullptr);
    const QByteArray stored("not a picture");
    // Reading PicData does not throw on such bytes; the failure shows only as an empty drawing.
    element.Properties().findDefined("PicData")->read(element, StreamValue::fromBinary(stored));
    EXPECT_TRUE(inkBounds(render(element)).isEmpty());
    EXPECT_EQ(element.PicStream(), stored);
    EXPECT_TRUE(drawingFilesLeft().isEmpty());
}

TEST(VemtuGDIImage, ScaledPicturesAreInterpolated) {
    // Stretched to 100 x 100, the four pixels meet along the middle lines, and interpolation turns
    // those sharp edges into grey ramps.
    QImage checker = solid(2, 2, Qt::white);
    checker.setPixelColor(0, 0, Qt::black);
    checker.setPixelColor(1, 1, Qt::black);
    TVemtuGDIImage element(nullptr);
    element.SetPicStream(encodedPicture(checker, "PNG"));
    element.SetStretch(true);
    const QImage image = render(element);
    int greys = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            greys += qGray(image.pixel(x, y)) > 30 && qGray(image.pixel(x, y)) < 225;
    // Nearest-neighbour scaling leaves four black and white squares and no grey.
    EXPECT_GT(greys, image.width());
}

// An element with no picture to show (none given, unreadable bytes, a masked picture with
// neither frame nor picture) shows its frame and a portrait on screen, and nothing on a page.
TEST(PictureElements, AnEmptyPictureShowsWhereItGoesOnScreenOnly) {
    TVemtuGDIImage none(nullptr);
    TVemtuGDIImage unreadable(nullptr);
    unreadable.Properties().findDefined("PicData")->read(unreadable,
                                                         StreamValue::fromBinary("not a picture"));
    TVemtuMaskImage masked(nullptr);
    TVemtuGDIImage shown(nullptr);
    // In an 80 x 100 element this square shrinks to 80 x 80 and leaves (100 - 80) / 2 = 10 rows
    // above and below.
    shown.SetPicStream(encodedPicture(solid(100, 100, Qt::red), "PNG"));
    for (TGraphicControl* element :
         std::initializer_list<TGraphicControl*>{&none, &unreadable, &masked, &shown}) {
        element->SetBounds(0, 0, 80, 100);
        QImage screen(80, 100, QImage::Format_RGB32);
        screen.fill(Qt::white);
        // DrawChildren without DrawWindowBackground keeps the widget's background out, so ink on
        // the white image comes from what the element paints.
        element->render(&screen, {}, {}, QWidget::DrawChildren);
        QImage page(160, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            TCanvas device(&painter);
            ElementPrinting::Paint(*element, device, TCardPlacement{.sx = 2, .sy = 2});
        }
        const bool empty = element != &shown;
        // The whole frame, or the picture fitted into it.
        EXPECT_EQ(inkBounds(screen), empty ? QRect(0, 0, 80, 100) : QRect(0, 10, 80, 80))
            << element->metaObject()->className();
        EXPECT_EQ(inkBounds(page).isEmpty(), empty) << element->metaObject()->className();
        if (empty) {
            // The frame's grey along the edge, the head in the middle.
            int frame = 255;
            // Takes the darkest pixel of the left edge, so a frame that is broken or pale in
            // places still passes.
            for (int y = 0; y < 100; ++y)
                frame = std::min(frame, qGray(screen.pixel(0, y)));
            EXPECT_LT(frame, 200);
            EXPECT_LT(qGray(screen.pixel(40, 40)), 170);
        } else {
            EXPECT_EQ(screen.pixelColor(40, 50), QColor(Qt::red));
        }
    }
}
