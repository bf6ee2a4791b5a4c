/*
 * Exercises the import of pictures from a folder into person records, the export of stored photos
 * back to files, and the list of picture links. The fixture gives each test its own program
 * folder, prepared database and nested picture folder. A test first writes files or records, then
 * opens a window and sets up a driver that fills in the dialog and collects the messages it shows.
 * The window method then runs, and the result is read from the database or the disk rather than
 * from the window alone. The driver must exist before the call that opens the dialog.
 */
#include "TestSupport.h"
#include "WindowDriver.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/PhotoExport.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonsFrm.h"
#include "persons/PhotoInputFrm.h"
#include "persons/PhotoLstFrm.h"
#include "persons/PhotoOutFrm.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using PersonRecords::Photo;

namespace {

// Pictures are 4 by 3 pixels. Two pictures of the same format need different colours, or a test
// could not tell which of them was stored.
QByteArray pictureBytes(const char* format, QColor color = Qt::red) {
    return filledPicture(format, color, {4, 3});
}

// The ASSERT leaves just this helper, so a test goes on after a failed open with the failure
// recorded. The file is closed when the function returns, so its bytes are on disk for the code
// that reads them next.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A person window on a fresh default database, a picture folder and a folder beside it.
class PhotoFilesTest : public ::testing::Test {
protected:
    PhotoFilesTest() {
        PersonDatabase(program.path()).prepareAtStartup();
        QDir(program.path()).mkpath("pictures/inner");
        // The folder sits two levels below the program folder, so a value with ../ in it still
        // points at a place inside the temporary tree that a test can inspect.
        folder = QDir(program.file("pictures/inner"));
    }
    // The body runs before the members are destroyed, so the database is switched while the
    // program folder object still exists.
    ~PhotoFilesTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    PersonConnection& db() { return SharedConnection(); }
    // Returns the keys of the whole table in OrderBH order, not just those of the new rows. The
    // index of a key equals the index of its row only if the table was empty before the call.
    QList<qint64> addPersons(const QList<QStringList>& rows) {
        PersonRecords::appendRecords(db(), {"WId", "WName"}, rows);
        QList<qint64> keys;
        QSqlQuery query = db().exec("SELECT AutoId FROM MainData ORDER BY OrderBH");
        while (query.next())
            keys.append(query.value(0).toLongLong());
        return keys;
    }
    // The column number doubles as the index in the dialogs' field lists, so those lists must
    // follow the grid's column order. The comparison is exact, and an unknown field gives -1,
    // which selects nothing in a combo box.
    int columnOf(const TPersonsFrm& window, const QString& field) {
        for (int column = 0; column < window.QryMain->columnCount(); ++column) {
            if (window.QryMain->fieldOfColumn(column) == field)
                return column;
        }
        return -1;
    }
    // Runs the import dialog of a photo by field, folder and mode; returns the messages.
    QStringList runImport(TPersonsFrm& window, Photo photo, const QString& field, int mode,
                          bool like = false) {
        WindowDriver driver([&](QDialog* dialog) {
            auto* input = qobject_cast<TPhotoInputFrm*>(dialog);
            input->cobFName->setCurrentIndex(columnOf(window, field));
            input->txtPath->setText(folder.path());
            input->RGImportType->SetItemIndex(mode);
            input->ckLike->setChecked(like);
            input->btnOK->click();
        });
        window.ImportPhotos(photo);
        return driver.messages;
    }
    // Reads the first column of each row as text; a NULL becomes an empty string.
    QStringList column(const QString& sql) {
        QSqlQuery query = db().exec(sql);
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }
    QByteArray photoOf(qint64 autoId, Photo photo = Photo::WPhoto) {
        return PersonRecords::photoBytes(db(), autoId, photo);
    }

    TempProgramFolder program;
    QDir folder;
};

// Two of the five records get a photo: A01, whose .bmp wins over its .jpg although the .jpg was
// written first, and b02, whose file differs from it in case.
TEST_F(PhotoFilesTest, ImportByEqualValueTakesTheFirstExtensionAndSkipsTheRest) {
    const QList<qint64> keys =
        addPersons({{"A01", "a"}, {"b02", "b"}, {"C03", "c"}, {"", "d"}, {"../D04", "e"}});
    const QByteArray bmp = pictureBytes("BMP"), jpg = pictureBytes("JPG"), png = pictureBytes("PNG");
    writeFile(folder.filePath("A01.jpg"), jpg);
    writeFile(folder.filePath("A01.bmp"), bmp);
    writeFile(folder.filePath("B02.JPG"), jpg);       // names match without regard to case
    writeFile(folder.filePath("C03.png"), png);       // not a name the equal match tries
    writeFile(folder.filePath(".bmp"), bmp);          // an empty value names nothing
    // Seen from pictures/inner, the value ../D04 with .jpg added leads to exactly this file, so an
    // import that followed the path would give the fifth record a photo.
    writeFile(program.file("pictures/D04.jpg"), jpg); // outside the folder
    TPersonsFrm window(program.path());

    // Mode 0 fills existing records and adds none. The target here is the second photo, and the
    // first one must stay empty.
    const QStringList messages = runImport(window, Photo::WPhoto1, "WId", 0);
    EXPECT_EQ(messages, QStringList{"图像导入完毕！共导入图像：2"});
    EXPECT_EQ(photoOf(keys[0], Photo::WPhoto1), bmp);
    EXPECT_EQ(photoOf(keys[1], Photo::WPhoto1), jpg);
    for (const qint64 key : {keys[2], keys[3], keys[4]})
        EXPECT_TRUE(photoOf(key, Photo::WPhoto1).isEmpty());
    EXPECT_TRUE(photoOf(keys[0], Photo::WPhoto).isEmpty());
    // The folder is remembered with a separator at the end.
    EXPECT_EQ(TIniFile(ProgramSettingsFile(program.path())).ReadString("PhotoPath", "Path", {}),
              folder.path() + "/");
}

// The value 01 occurs in both A01.jpg and B01.jpg. A01 is taken although it was written later, so
// the name decides and not the time of writing. The value c finds xCx.png, which shows that case
// is ignored and that .png counts here, unlike in the equal match.
TEST_F(PhotoFilesTest, ImportByContainedValueTakesTheFirstFileByName) {
    const QList<qint64> keys = addPersons({{"01", "a"}, {"c", "b"}, {"", "c"}, {"zz", "d"}});
    const QByteArray first = pictureBytes("JPG", Qt::red), second = pictureBytes("JPG", Qt::blue);
    const QByteArray png = pictureBytes("PNG");
    writeFile(folder.filePath("B01.jpg"), second);
    writeFile(folder.filePath("A01.jpg"), first);
    writeFile(folder.filePath("xCx.png"), png);
    writeFile(folder.filePath("zz.txt"), "not a picture");
    TPersonsFrm window(program.path());

    EXPECT_EQ(runImport(window, Photo::WPhoto, "WId", 0, true), QStringList{"图像导入完毕！共导入图像：2"});
    EXPECT_EQ(photoOf(keys[0]), first);
    EXPECT_EQ(photoOf(keys[1]), png);
    // An empty text is contained in any file name, so without a special case this record would
    // receive the first picture.
    EXPECT_TRUE(photoOf(keys[2]).isEmpty());
    EXPECT_TRUE(photoOf(keys[3]).isEmpty());
}

// Both modes add one record per picture file and ignore notes.txt. Mode 1 stores the photo as
// well, mode 2 the name alone.
TEST_F(PhotoFilesTest, ImportAsNewRecordsWithAndWithoutPhotos) {
    addPersons({{"1", "old"}});
    const QByteArray jpg = pictureBytes("JPG"), png = pictureBytes("PNG");
    writeFile(folder.filePath("b.x.jpg"), jpg);
    writeFile(folder.filePath("a.png"), png);
    writeFile(folder.filePath("notes.txt"), "text");
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Removes what the previous pass imported, so each pass starts with the one old record and
        // ends with three. The window is created afterwards and so never sees the deleted rows.
        db().exec("DELETE FROM MainData WHERE WName <> 'old'");
        TPersonsFrm window(program.path());
        EXPECT_EQ(runImport(window, Photo::WPhoto, "WName", mode), QStringList{"导入完毕！共导入：2"});
        ASSERT_EQ(window.QryMain->rowCount(), 3);
        EXPECT_EQ(window.QryMain->value(1, "WName"), "a");
        // Only the last extension is cut off: b.x.jpg becomes b.x. The new rows follow the file
        // names, a before b.x, although b.x.jpg was written first.
        EXPECT_EQ(window.QryMain->value(2, "WName"), "b.x");
        EXPECT_EQ(photoOf(window.QryMain->autoId(1)), mode == 1 ? png : QByteArray());
        EXPECT_EQ(photoOf(window.QryMain->autoId(2)), mode == 1 ? jpg : QByteArray());
        EXPECT_EQ(window.QryMain->value(0, "WName"), "old");
    }
}

// In name order the files are a, the 60 letters x, and z. The first is stored, the second fails,
// and z is never reached, so the count is 1 and the record made before the error remains.
TEST_F(PhotoFilesTest, ImportAsNewRecordsStopsAtTheFirstError) {
    writeFile(folder.filePath("a.jpg"), pictureBytes("JPG"));
    writeFile(folder.filePath(QString(60, 'x') + ".jpg"), pictureBytes("JPG")); // too long for the field
    writeFile(folder.filePath("z.jpg"), pictureBytes("JPG"));
    TPersonsFrm window(program.path());
    const QStringList messages = runImport(window, Photo::WPhoto, "WName", 1);
    // The first message is the error itself, whose text is left open here; the second is the usual
    // total.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], "导入完毕！共导入：1");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM MainData").toInt(), 1);
}

TEST_F(PhotoFilesTest, ImportAsksForFieldAndFolder) {
    TPersonsFrm window(program.path());
    // The first click has neither field nor folder and brings the field message, so the field is
    // checked first. A refused click leaves the dialog open, which lets the same script choose a
    // field and click again.
    WindowDriver driver([](QDialog* dialog) {
        auto* input = qobject_cast<TPhotoInputFrm*>(dialog);
        input->btnOK->click();
        input->cobFName->setCurrentIndex(1);
        input->btnOK->click();
    });
    window.ImportPhotos(Photo::WPhoto);
    EXPECT_EQ(driver.messages, (QStringList{"请选择图片名称字段！", "请选择图片存放的文件夹！"}));
}

// The second argument of FileName is the fallback for a value of which nothing usable remains,
// such as two dots. A value that was empty from the start gives NoName instead.
TEST(PhotoExportNames, StayOneComponentInTheFolder) {
    const struct {
        QString value, expected;
    } cases[] = {
        {"A01", "A01"},   {"", "NoName"}, {"../../etc/passwd", "_._etc_passwd"},
        {"..", "7"},      {"/", "_"},     {"a\\b", "a_b"},
        {"x\ny\t", "xy"}, {" . ", "7"},   {"..hidden", "hidden"},
        {"张三", "张三"}, {"\x01", "7"},
    };
    for (const auto& c : cases) {
        const QString name = PhotoExport::FileName(c.value, "7");
        EXPECT_EQ(name, c.expected) << c.value.toStdString();
        // Holds for any input and does not depend on the expected column, so a mistaken entry in
        // the table cannot hide a separator or a double dot.
        EXPECT_FALSE(name.contains('/') || name.contains('\\') || name.contains(".."));
    }
}

// Five of the six records have a first photo and the one named none has not, which gives a total
// of 5 and 1 skipped. The value made of two dots cleans to nothing, so the sixth record's file is
// called 6.
TEST_F(PhotoFilesTest, BatchExportKeepsHostileNamesInTheFolderAndSkipsRecordsWithoutPhoto) {
    const QList<qint64> keys =
        addPersons({{"../../evil", "a"}, {"A01", "b"}, {"", "c"}, {"x/y", "d"}, {"none", "e"}, {"..", "f"}});
    const QByteArray jpg = pictureBytes("JPG"), png = pictureBytes("PNG");
    // Bytes that are not a picture, to show that the export neither rejects nor converts them.
    const QByteArray unknown("\x01\x02unknown");
    for (const int i : {0, 2, 3, 5})
        PersonRecords::setPhoto(db(), keys[i], Photo::WPhoto, png);
    PersonRecords::setPhoto(db(), keys[1], Photo::WPhoto, jpg);
    PersonRecords::setPhoto(db(), keys[3], Photo::WPhoto1, unknown);
    TPersonsFrm window(program.path());
    const int idColumn = columnOf(window, "WId");

    WindowDriver driver([&](QDialog* dialog) {
        auto* output = qobject_cast<TPhotoOutFrm*>(dialog);
        output->cobFName->setCurrentIndex(idColumn);
        output->txtPath->setText(folder.path());
        output->btnOK->click();
    });
    window.ExportPhotos(Photo::WPhoto, true);
    EXPECT_EQ(driver.messages, QStringList{"OK!Total:5!\n没有图像而跳过的记录：1"});
    // Hidden files are listed too, so a name that kept its leading dot would show up here. The
    // sort after it is by character code, which puts capitals before the underscore and the
    // underscore before small letters.
    QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"6.PNG", "A01.JPG", "NoName.PNG", "_._evil.PNG", "x_y.PNG"}));
    // One level up is pictures, two levels up is the program folder, where ../../evil would have
    // landed. Both must hold no exported file.
    EXPECT_EQ(QDir(program.file("pictures")).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(program.path()).entryList({"*.PNG", "*.jpg"}, QDir::Files), QStringList{});

    driver.messages.clear();
    // With false as its second argument ExportPhotos writes the photo of the current row alone, so
    // the row must be chosen first. Row 3 is x/y.
    window.DBGMain->setCurrentIndex(window.QryMain->index(3, 0));
    window.ExportPhotos(Photo::WPhoto1, false);
    EXPECT_EQ(driver.messages, QStringList{"OK:1!"});
    // Bytes of no known format get the extension .jpg in small letters, while recognised ones get
    // .PNG or .JPG.
    QFile written(folder.filePath("x_y.jpg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), unknown);
}

TEST_F(PhotoFilesTest, BatchExportWritesEveryFileItCanAndNamesThoseItCannot) {
    const QString longName(300, QChar(0x59D3)); // 900 bytes: no file system takes the name
    // The bad names stand second and last, so B02 is written only if the export carries on after a
    // failure. The added x lets the two reported names be told apart.
    const QList<qint64> keys =
        addPersons({{"A01", "a"}, {longName, "b"}, {"B02", "c"}, {longName + "x", "d"}});
    for (const qint64 key : keys)
        PersonRecords::setPhoto(db(), key, Photo::WPhoto, pictureBytes("PNG"));
    TPersonsFrm window(program.path());
    WindowDriver driver([&](QDialog* dialog) {
        auto* output = qobject_cast<TPhotoOutFrm*>(dialog);
        output->cobFName->setCurrentIndex(columnOf(window, "WId"));
        output->txtPath->setText(folder.path());
        output->btnOK->click();
    });
    window.ExportPhotos(Photo::WPhoto, true);
    QStringList files = folder.entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"A01.PNG", "B02.PNG"}));
    // Failures are gathered into the closing message, one line for each file, instead of one
    // message for each.
    ASSERT_EQ(driver.messages.size(), 1);
    const QString unwritten = QStringLiteral("文件“%1”没有保存：文件名过长。");
    EXPECT_EQ(driver.messages[0], "OK!Total:2!\n没有写入的文件：2\n" +
                                      unwritten.arg(folder.filePath(longName + ".PNG")) + '\n' +
                                      unwritten.arg(folder.filePath(longName + "x.PNG")));
}

// Two records share the value same, so the second meets the file that the first has just written
// in the same run. Answering No keeps the first picture and counts one file as not replaced; with
// the box checked the second picture wins and nothing is asked.
TEST_F(PhotoFilesTest, ExportAsksBeforeReplacingAFileUnlessTold) {
    const QList<qint64> keys = addPersons({{"same", "a"}, {"same", "b"}, {"other", "c"}});
    const QByteArray first = pictureBytes("JPG", Qt::red), second = pictureBytes("JPG", Qt::blue);
    PersonRecords::setPhoto(db(), keys[0], Photo::WPhoto, first);
    PersonRecords::setPhoto(db(), keys[1], Photo::WPhoto, second);
    TPersonsFrm window(program.path());
    const auto fileText = [&] {
        QFile file(folder.filePath("same.JPG"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        // Without this the second pass would begin with the file of the first, and the clash would
        // no longer arise within one export.
        QFile::remove(folder.filePath("same.JPG"));
        WindowDriver driver(
            [&](QDialog* dialog) {
                auto* output = qobject_cast<TPhotoOutFrm*>(dialog);
                output->cobFName->setCurrentIndex(columnOf(window, "WId"));
                output->txtPath->setText(folder.path());
                output->CheckBox1->setChecked(overwrite);
                output->btnOK->click();
            },
            {Dialogs::IDNO});
        window.ExportPhotos(Photo::WPhoto, true);
        if (overwrite) {
            EXPECT_EQ(driver.messages, QStringList{"OK!Total:2!\n没有图像而跳过的记录：1"});
            EXPECT_EQ(fileText(), second);
        } else {
            ASSERT_EQ(driver.messages.size(), 2);
            EXPECT_EQ(driver.messages[0], folder.filePath("same.JPG") + "已经存在，是否覆盖！？");
            EXPECT_EQ(driver.messages[1], "OK!Total:1!\n没有图像而跳过的记录：1\n未覆盖的同名文件：1");
            EXPECT_EQ(fileText(), first);
        }
    }
}

// ---- Picture-link list

TEST_F(PhotoFilesTest, PictureLinkListAddsEditsAndDeletesRows) {
    TPhotoLstFrm links;
    EXPECT_FALSE(links.btnSave->isEnabled());
    EXPECT_TRUE(links.DBEdit1->isReadOnly());
    links.btnAdd->click();
    EXPECT_TRUE(links.IsEditing());
    EXPECT_FALSE(links.btnAdd->isEnabled());
    // The proposed number is the count of stored links plus 3: 3 for an empty list, 4 after one
    // row and 5 after two.
    EXPECT_EQ(links.DBEdit1->text(), "图像3");
    {
        // The answers are used in order: the message about missing content, the folder choice,
        // then the same message again.
        ScriptedDialogs dialogs({{}, {Dialogs::IDOK, true, folder.path(), {}}, {}});
        links.btnSaveClick(); // no field, no folder
        links.btnSelPath->click();
        links.btnSaveClick(); // still no field
        ASSERT_EQ(dialogs.requests().size(), 3);
        EXPECT_EQ(dialogs.requests()[0].text, "请填写内容！");
        EXPECT_EQ(dialogs.requests()[1].title, "请选择图像存放的文件夹");
        EXPECT_EQ(dialogs.requests()[2].text, "请填写内容！");
    }
    // The box shows the field's caption, but the row stores the field name WName. The path is
    // stored with a separator at its end.
    links.cobFCName->setCurrentIndex(links.cobFCName->findText("姓名"));
    links.btnSaveClick();
    EXPECT_FALSE(links.IsEditing());
    QSqlQuery stored = db().exec("SELECT ImgName, ImgFieldName, ImgPath FROM ImageLst");
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), "图像3");
    EXPECT_EQ(stored.value(1).toString(), "WName");
    EXPECT_EQ(stored.value(2).toString(), folder.path() + "/");
    EXPECT_EQ(links.DBGMain->item(0, 2)->text(), "姓名");

    // A second row of the same name fails and stays in the edit state with the input kept.
    links.btnAdd->click();
    EXPECT_EQ(links.DBEdit1->text(), "图像4");
    links.DBEdit1->setText("图像3");
    links.cobFCName->setCurrentIndex(0);
    links.DBEdit2->setText("/tmp/");
    {
        ScriptedDialogs dialogs({{}});
        links.btnSaveClick();
        EXPECT_EQ(dialogs.requests()[0].text, "保存出错！");
    }
    EXPECT_TRUE(links.IsEditing());
    EXPECT_EQ(links.DBEdit1->text(), "图像3");
    // Only the name is changed before saving again, so this also shows that the field and path
    // typed before the failure are still usable.
    links.DBEdit1->setText("B");
    links.btnSaveClick();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ImageLst").toInt(), 2);

    links.btnAdd->click();
    EXPECT_EQ(links.DBEdit1->text(), "图像5");
    // Cancelling must leave the grid with the two stored rows and no trace of the row just begun.
    links.btnCancelClick();
    EXPECT_EQ(links.DBGMain->rowCount(), 2);

    links.DBGMain->setCurrentCell(0, 1);
    {
        // The first deletion is answered No and the second Yes, so a single row disappears after
        // two clicks.
        ScriptedDialogs dialogs({{Dialogs::IDNO, true, {}, {}}, {Dialogs::IDYES, true, {}, {}}});
        links.btnDelClick();
        links.btnDelClick();
    }
    EXPECT_EQ(column("SELECT ImgName FROM ImageLst"), QStringList{"B"});
}

// No field is called fd99, so its caption stays empty and the box has no selection. The stored
// name wid still finds WId, as case does not matter.
TEST_F(PhotoFilesTest, PictureLinkToAMissingFieldShowsNoFieldName) {
    db().exec("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES ('a', 'fd99', '/x/'), ('b', "
              "'wid', '/y/')");
    TPhotoLstFrm links;
    EXPECT_EQ(links.DBGMain->item(0, 2)->text(), "");
    EXPECT_EQ(links.cobFCName->currentIndex(), -1);
    links.DBGMain->setCurrentCell(1, 1);
    EXPECT_EQ(links.cobFCName->currentText(), "工号");
    EXPECT_EQ(links.DBEdit2->text(), "/y/");
}

TEST_F(PhotoFilesTest, PersonWindowRebuildsItsPictureListAfterTheLinks) {
    db().exec("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES ('a', 'WId', '/x/')");
    TPersonsFrm window(program.path());
    window.LstViewDBSelectItem();
    // Two fixed entries and one for the link. The link is selected before it is deleted, so the
    // rebuilt list has to fall back to entry 0 instead of keeping index 2.
    ASSERT_EQ(window.cobPhotoLst->count(), 3);
    window.cobPhotoLst->setCurrentIndex(2);
    WindowDriver driver([](QDialog* dialog) {
        auto* links = qobject_cast<TPhotoLstFrm*>(dialog);
        links->btnDelClick();
        links->btnExit->click();
    });
    // The action is looked up by its object name; if that name changes, findChild returns null.
    window.findChild<QAction*>("MOtherPhoto")->trigger();
    EXPECT_EQ(window.cobPhotoLst->count(), 2);
    EXPECT_EQ(window.cobPhotoLst->currentIndex(), 0);
}

} // namespace
