/*
 * Exercises the shared picture, picture-file, dictionary, date-setting and text routines of the
 * person data code, mostly through tables of inputs and expected results. The helpers build
 * in-memory records and images or empty files. Database tests each create their own PersonFixture,
 * and file tests use a temporary folder. The exception to this isolation is the pair CurrentDBPath
 * and ImageLstQuery, which outlive a test, so the test using them closes the query and clears the
 * path before it ends.
 */
#include "persondata/SharedRoutines.h"
#include "PersonFixture.h"
#include "TestSupport.h"
#include "elements/VemtuGDIImage.h"
#include "platform/IniFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The value is set before the append because the record takes a copy of the field; a later change
// to the column would not reach it.
QSqlRecord recordWith(const QString& field, const QString& value) {
    QSqlRecord record;
    QSqlField column(field, QMetaType(QMetaType::QString));
    column.setValue(value);
    record.append(column);
    return record;
}

// Leaves an empty file, which is enough where only names are looked up. The folder must exist
// already, as QFile creates none.
void touch(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

QImage redSquare() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

// The GIF and TIFF cases are bare signatures, so the format is told without decoding a picture. An
// unlisted format such as ICO, and input shorter than two bytes, give an empty text. The TIFF
// signature ends in a zero byte, hence its explicit length.
TEST(SharedRoutines, PictureFormatIsToldByTheFirstTwoBytes) {
    const QImage image = redSquare();
    const struct {
        QByteArray bytes;
        QString format;
    } cases[] = {
        {encodedPicture(image, "BMP"), "BMP"},
        {encodedPicture(image, "JPG"), "JPG"},
        {QByteArray("GIF89a"), "GIF"},
        {encodedPicture(image, "PNG"), "PNG"},
        {encodedPicture(image, "ICO"), ""},
        {QByteArray("II*\0", 4), "TIFF"},
        {QByteArray("%PDF"), ""},
        {QByteArray("B"), ""},
        {QByteArray(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFormatFromStream(c.bytes), c.format) << c.bytes.left(4).toHex().constData();

    QByteArray png = encodedPicture(image, "PNG");
    QBuffer stream(&png);
    stream.open(QIODevice::ReadOnly);
    // From position 10 the next two bytes of a PNG belong to its first chunk's length, so the
    // answer is right only if the routine goes back to the start. It then leaves the stream at 2;
    // a caller that goes on to decode must rewind it.
    stream.seek(10);
    EXPECT_EQ(PictureFormatFromStream(stream), "PNG");
    EXPECT_EQ(stream.pos(), 2);
}

TEST(SharedRoutines, RecordPictureFileFollowsTheTrialOrderInsideItsFolder) {
    QTemporaryDir dir;
    const QString pictures = dir.filePath("pics");
    QDir().mkpath(pictures);
    // 0001 exists with two extensions to show that Jpg is tried before Png, and 0003 has none, so
    // the bare name is tried as well.
    for (const char* name : {"0001.Png", "0001.Jpg", "0002.PNG", "0003", "secret.Png"})
        touch(pictures + '/' + name);
    // Lies one level above the linked folder, so the value "../outside" would find it if the
    // folder and the value were simply joined.
    touch(dir.filePath("outside.Png"));
    const ImageLink link{"Photo", "WId", pictures + '/'};

    const struct {
        QString value;
        QString file; // empty: no file
    } cases[] = {
        {"0001", pictures + "/0001.Jpg"},
        {" 0002 ", pictures + "/0002.PNG"}, // trimmed; extension compared without regard to case
        {"0003", pictures + "/0003"},
        {"[/nowhere/a.jpg]", "/nowhere/a.jpg"}, // a path in brackets is taken as it stands
        {"   ", ""},
        {"0004", ""},
        {"../outside", ""}, // reduced to its last component inside the folder
        {"sub/../../secret", pictures + "/secret.Png"},
        {"..", ""},
    };
    // The record's column is "wid" while the link names "WId": columns are matched without regard
    // to case.
    for (const auto& c : cases)
        EXPECT_EQ(ImageFileOfRecord(recordWith("wid", c.value), link), c.file) << c.value.toStdString();

    // No file results either when the record lacks the linked column or when the link names no
    // column.
    EXPECT_EQ(ImageFileOfRecord(recordWith("WName", "0001"), link), "");
    EXPECT_EQ(ImageFileOfRecord(recordWith("WId", "0001"), ImageLink{"Photo", "", pictures}), "");
}

TEST(SharedRoutines, ImageLstQueryPicksTheSourceOfGetImageFileOfRecord) {
    PersonFixture fixture;
    touch(fixture.folder() + "/7.Jpg");
    fixture.addImageLink("A", "WName", "/nowhere");
    fixture.addImageLink("B", "WId", fixture.folder());
    CurrentDBPath = fixture.path();
    // Drops any rows still held from earlier use, so that the next lookup opens the query on the
    // path just set.
    ImageLstQuery.Close();

    EXPECT_EQ(GetImageFileOfRecord(recordWith("WId", "7")), ""); // opened on the first row, A
    // Row A links WName, which the record lacks, so the first lookup was empty. Moving to B, found
    // without regard to case, makes the same record yield a file.
    ASSERT_TRUE(ImageLstQuery.Locate("b"));
    EXPECT_EQ(GetImageFileOfRecord(recordWith("WId", "7")), fixture.folder() + "/7.Jpg");
    fixture.addImageLink("C", "WId", "/elsewhere");
    // Refreshing brings in the new third row but must stay on B, or later lookups would silently
    // use another link.
    ImageLstQuery.Refresh();
    EXPECT_EQ(ImageLstQuery.Rows().size(), 3);
    EXPECT_EQ(ImageLstQuery.Current()->name, "B");
    ImageLstQuery.Close();
    CurrentDBPath.clear();
}

// Only a name with a blank is quoted. Existing items stay in front, and an empty list gets no
// leading comma.
TEST(SharedRoutines, ImageLstItemsAppendOneQuotedItemPerRow) {
    PersonFixture fixture;
    fixture.addImageLink("A B", "WId", "/p");
    fixture.addImageLink("C", "WId", "/p");
    EXPECT_EQ(GetImageLstItems(fixture.path(), ""), "\"[Pic]A B\",[Pic]C");
    EXPECT_EQ(GetImageLstItems(fixture.path(), "图像1,图像2"), "图像1,图像2,\"[Pic]A B\",[Pic]C");
}

TEST(SharedRoutines, ImageLstTableIsCreatedOnlyInAnExistingDatabase) {
    PersonFixture fixture;
    EXPECT_TRUE(CreateImageLstTable(fixture.path())); // already there
    const QString missing = fixture.folder() + "/missing.jDB";
    EXPECT_FALSE(CreateImageLstTable(missing));
    // A refused call must not leave a new, empty database file behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_THROW(GetImageLstItems(missing, ""), DatabaseError);
}

TEST(SharedRoutines, PersonFieldsAreTheFirstFourteenDictionaryRows) {
    QStringList columns;
    for (int i = 1; i <= 16; ++i)
        columns.append(QString("fd%1").arg(i));
    PersonFixture fixture(columns);
    for (int i = 16; i >= 1; --i) // stored in reverse, ordered by OrderId
        fixture.connection().exec(
            "INSERT INTO TbRec (OrderId, FEName, FCName, FSize) VALUES (?, ?, ?, ?)",
            {i, QString("fd%1").arg(i), QString("字段%1").arg(i), i == 2 ? QVariant() : 0});

    // Of 16 rows the first 14 by OrderId remain. The row of fd2 was stored with a null size, which
    // reads as 50.
    const QList<PersonField> fields = BuildPersonFields(fixture.path());
    ASSERT_EQ(fields.size(), 14);
    EXPECT_EQ(fields.front().name, "fd1");
    EXPECT_EQ(fields.back().name, "fd14");
    EXPECT_EQ(fields.back().label, "字段14");
    EXPECT_EQ(fields[1].size, 50);
}

TEST(SharedRoutines, FieldNamesFromTheDictionaryAreCheckedBeforeUse) {
    const QString names[] = {
        "WId\" FROM MainData; DROP TABLE MainData; --", "fd1'",
        "WPhoto", // a column, but not a text field
        "fd9",    // an allowed name that is no column
    };
    for (const QString& name : names) {
        // A new database for each name, so that a bad row from one round cannot cause the
        // exception expected in the next.
        PersonFixture fixture({"WId", "fd1"});
        fixture.addField("WId", "工号");
        fixture.addField(name, "坏字段");
        EXPECT_THROW(BuildPersonFields(fixture.path()), DatabaseError) << name.toStdString();
        EXPECT_TRUE(fixture.connection().hasTable("MainData"));
    }
}

TEST(SharedRoutines, StoredPictureLoadsOrLeavesThePictureAsAsked) {
    const QByteArray png = encodedPicture(redSquare(), "PNG");
    // Starts with the JPEG signature, so it passes for a JPG by its first two bytes and fails only
    // when decoded.
    const QByteArray broken("\xFF\xD8garbage");
    const struct {
        QByteArray bytes;
        PictureLoadFailure failure;
        bool loaded;
        bool keepsOld;
    } cases[] = {
        {png, PictureLoadFailure::KeepPrevious, true, false},
        {png, PictureLoadFailure::ClearFirst, true, false},
        {broken, PictureLoadFailure::KeepPrevious, false, true},
        {broken, PictureLoadFailure::ClearFirst, false, false},
        {QByteArray(), PictureLoadFailure::KeepPrevious, false, true},
        {QByteArray(), PictureLoadFailure::ClearFirst, false, false},
    };
    // The old picture is 8 wide and the new one 4, so the width tells which of them is held after
    // a load.
    const QByteArray old = encodedPicture(redSquare().scaled(8, 8), "BMP");
    for (const auto& c : cases) {
        TPicture picture;
        ASSERT_TRUE(picture.LoadFromBytes(old));
        EXPECT_EQ(LoadStreamIntoPicture(c.bytes, picture, c.failure), c.loaded);
        if (c.loaded)
            EXPECT_EQ(picture.Width(), 4);
        else
            EXPECT_EQ(picture.Empty(), !c.keepsOld);
    }
}

// Neither undecodable nor empty bytes may replace the picture, and its original PNG bytes stay
// available, not just the pixels.
TEST(SharedRoutines, GdiPlusPictureElementKeepsItsPictureUntilALoadSucceeds) {
    TVemtuGDIImage element(nullptr);
    LoadStreamIntoPictureControl(encodedPicture(redSquare(), "PNG"), element);
    EXPECT_EQ(element.Picture()->Width(), 4);
    LoadStreamIntoPictureControl(QByteArray("not a picture"), element);
    LoadStreamIntoPictureControl(QByteArray(), element);
    EXPECT_EQ(element.Picture()->Width(), 4);
    EXPECT_EQ(PictureFormatFromStream(element.Picture()->FileBytes()), "PNG");
}

TEST(SharedRoutines, PictureToBitmapCopiesBitmapsAndFlattensOthersOnWhite) {
    QImage half(4, 4, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    // Only column 0 becomes opaque blue; the rest stays transparent, so pixel (3, 3) must come out
    // white.
    for (int y = 0; y < 4; ++y)
        half.setPixel(0, y, qRgb(0, 0, 255));
    TPicture png;
    ASSERT_TRUE(png.LoadFromBytes(encodedPicture(half, "PNG")));
    const TBitmap flattened = PictureToBitmap(png);
    EXPECT_EQ(flattened.image().format(), QImage::Format_RGB888);
    EXPECT_EQ(flattened.image().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(flattened.image().pixel(3, 3), qRgb(255, 255, 255));

    TPicture bmp;
    ASSERT_TRUE(bmp.LoadFromBytes(encodedPicture(redSquare(), "BMP")));
    EXPECT_EQ(PictureToBitmap(bmp).image(), bmp.image());
    EXPECT_TRUE(PictureToBitmap(TPicture()).Empty());
}

TEST(SharedRoutines, DateFormatSettingHasItsDefault) {
    QTemporaryDir dir;
    EXPECT_EQ(GetDateFormatSetting(dir.path()), "YYYY\".\"MM\".\"DD");
    // The temporary writer is gone before the next read, which sees the new value in the same
    // folder: the default is not remembered.
    TIniFile(ProgramSettingsFile(dir.path())).WriteString("Options", "DateFormat", "YY-M-D");
    EXPECT_EQ(GetDateFormatSetting(dir.path()), "YY-M-D");
}

TEST(SharedRoutines, SmallTextAndPathRoutines) {
    EXPECT_TRUE(FieldExists("wid", recordWith("WId", "")));
    // An empty name is never found, even in a record whose column has an empty name.
    EXPECT_FALSE(FieldExists("", recordWith("", "")));
    EXPECT_FALSE(FieldExists("WName", recordWith("WId", "")));
    EXPECT_EQ(ReverseText("ab工号"), "号工ba");
    EXPECT_EQ(ReverseText(""), "");
    EXPECT_EQ(AddBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(AddBackslash("/a/b/"), "/a/b/");
    // An empty path becomes the root folder, not an empty text.
    EXPECT_EQ(AddBackslash(""), "/");
    EXPECT_TRUE(GetTempDir().endsWith('/'));
    EXPECT_TRUE(QDir(GetTempDir()).exists());
}
