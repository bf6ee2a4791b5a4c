/*
 * Checks that a save either replaces the whole file or leaves the old bytes, and that the failure
 * text names the file and the reason. FullDisk limits how many bytes can be written while it
 * lives, so each one sits in its own block that ends before the file is read back or written
 * again. The same rule is then checked for pictures and for ini files, where a failed write must
 * also leave the values in memory as the file has them.
 */
#include "platform/FileSave.h"
#include "TestSupport.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A failed ASSERT returns from this helper alone, and the test goes on. The file is closed, and so
// flushed, when it goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A folder the process cannot write into; root writes everywhere but in /sys.
QString readOnlyFolder(const QTemporaryDir& dir) {
    if (geteuid() == 0)
        return QStringLiteral("/sys");
    const QString folder = dir.filePath("locked");
    QDir().mkpath(folder);
    // Set after the folder is made: 0555 allows listing and entering but not creating files.
    // Permission bits don't hold root back, hence the branch above.
    chmod(QFile::encodeName(folder).constData(), 0555);
    return folder;
}

} // namespace

TEST(FileSave, AFailedWriteKeepsTheOldFileAndNamesFileAndReason) {
    QTemporaryDir dir;
    const QString old = dir.filePath("card.bvk");
    writeBytes(old, "old bytes");
    const QByteArray large(64 * 1024, 'n'); // larger than a write buffer
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 allowed;
    } cases[] = {{"small save on a full disk", "new card bytes", 4},
                 {"large save on a full disk", large, 4},
                 {"save that fills the disk halfway", large, 32 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString failure;
        {
            const FullDisk full(c.allowed);
            EXPECT_FALSE(SaveFileWhole(old, c.bytes, &failure));
        }
        EXPECT_EQ(bytesOf(old), "old bytes");
        EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(old))) << failure.toStdString();
        EXPECT_TRUE(failure.contains("磁盘空间不足")) << failure.toStdString();
        // No partly written file may stay beside the old one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"card.bvk"});
    }

    // Written in parts: a failure in the second part commits nothing either.
    {
        // The first 900 bytes fit into 1000 and leave 100, so the second write fails at once, not
        // just at commit.
        const FullDisk full(1000);
        FileSave save(old);
        EXPECT_TRUE(save.write(QByteArray(900, 'a')));
        EXPECT_FALSE(save.write(QByteArray(900, 'b')));
        EXPECT_FALSE(save.commit());
        EXPECT_TRUE(save.failure().contains(QDir::toNativeSeparators(old)));
    }
    EXPECT_EQ(bytesOf(old), "old bytes");

    EXPECT_TRUE(SaveFileWhole(old, "new card bytes"));
    EXPECT_EQ(bytesOf(old), "new card bytes");
}

TEST(FileSave, AFolderThatCannotTakeTheFileIsNamed) {
    QTemporaryDir dir;
    const QString locked = readOnlyFolder(dir);
    const QString missing = dir.filePath("gone");
    // One folder exists but refuses files, the other doesn't exist; both must give a message
    // naming the file and the folder.
    for (const QString& folder : {locked, missing}) {
        SCOPED_TRACE(folder.toStdString());
        const QString path = QDir(folder).filePath("persons.xls");
        QString failure;
        EXPECT_FALSE(SaveFileWhole(path, "bytes", &failure));
        EXPECT_TRUE(failure.contains("“" + QDir::toNativeSeparators(path) + "”")) << failure.toStdString();
        EXPECT_TRUE(failure.contains("文件夹“" + QDir::toNativeSeparators(folder) + "”"))
            << failure.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(FileSave, PicturesAreSavedWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.png");
    writeBytes(path, "old picture");
    // Even compressed, 300 x 300 pixels of one colour take more than the 100 bytes allowed below.
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    {
        const FullDisk full(100);
        EXPECT_FALSE(SavePictureWhole(path, picture, "PNG"));
    }
    EXPECT_EQ(bytesOf(path), "old picture");
    QString failure;
    EXPECT_FALSE(SavePictureWhole(path, QImage(), "PNG", -1, &failure));
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(bytesOf(path), "old picture");
    ASSERT_TRUE(SavePictureWhole(path, picture, "PNG"));
    EXPECT_EQ(QImage(path).pixel(5, 5), QColor(Qt::red).rgb());
}

TEST(IniFile, AWriteThatCannotBeSavedLeavesTheFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pirvo.ini");
    writeBytes(path, "[Options]\r\nDateFormat=YYYY-MM-DD\r\n");
    TIniFile ini(path);
    {
        const FullDisk full(8);
        EXPECT_FALSE(ini.WriteString("Options", "DateFormat", "DD.MM.YYYY"));
    }
    EXPECT_EQ(bytesOf(path), "[Options]\r\nDateFormat=YYYY-MM-DD\r\n");
    EXPECT_TRUE(ini.SaveFailure().contains(QDir::toNativeSeparators(path)));
    // What it reads is what the file holds.
    EXPECT_EQ(ini.ReadString("Options", "DateFormat", {}), "YYYY-MM-DD");

    // Writes in an update reach the file once, at its end, or not at all.
    ini.BeginUpdate();
    ini.WriteString("Style1", "FName", "one");
    ini.WriteInteger("Style1", "FCount", 2);
    // Nothing has reached the file: inside an update the writes wait for UpdateFile.
    EXPECT_EQ(bytesOf(path), "[Options]\r\nDateFormat=YYYY-MM-DD\r\n");
    {
        const FullDisk full(8);
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_EQ(bytesOf(path), "[Options]\r\nDateFormat=YYYY-MM-DD\r\n");
    EXPECT_FALSE(ini.SectionExists("Style1"));
    // Starts a new batch. FCount is missing from the bytes expected below, which shows that the
    // failed batch was dropped and not kept for a retry.
    ini.BeginUpdate();
    ini.WriteString("Style1", "FName", "one");
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(bytesOf(path), "[Options]\r\nDateFormat=YYYY-MM-DD\r\n[Style1]\r\nFName=one\r\n");
}

TEST(IniFile, CountsAreBoundedByTheEntriesThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pirvo.ini");
    writeBytes(path, "[DBFiles]\r\nFCount=2147483647\r\nFile1=a.jDB\r\n[Neg]\r\nn=-5\r\n");
    const TIniFile ini(path);
    // Two keys, FCount and File1, since the count's own entry is included. That caps 2147483647 at
    // 2; a negative or absent count reads as 0.
    const qsizetype present = ini.ReadSection("DBFiles").size();
    EXPECT_EQ(ini.ReadCount("DBFiles", "FCount", present), 2);
    EXPECT_EQ(ini.ReadCount("Neg", "n", 10), 0);
    EXPECT_EQ(ini.ReadCount("Neg", "missing", 10), 0);
}
