/*
 * Exercises the quick entry window, which collects typed or pasted rows and photos in a model and
 * writes them to the database when OK is clicked. FormShow comes first, since it opens the
 * database named in the window's label and makes it current. Rows then go in through the paste
 * helper, and btnOKClick stores and numbers them. The tests compare the model, the table and the
 * collected messages, so they can tell rows that are merely shown from rows that are saved. The
 * current path and the shared connection are global, so the fixture sets them up and switches away
 * at the end.
 */
#include "TestSupport.h"
#include "WindowDriver.h"
#include "imaging/ImageDealFrm.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/QuickEntryModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/InDataQuickFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/DBGridEh.h"
#include "platform/Dialogs.h"
#include "platform/StdControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

using PersonRecords::Photo;

namespace {

// The default width of 8 is the number the photo tests look for in the image boxes.
QByteArray pictureBytes(const char* format, QColor color, QSize size = QSize(8, 6)) {
    return filledPicture(format, color, size);
}

// The default database of a fresh program folder, current, with the quick entry window on it.
class QuickEntryTest : public ::testing::Test {
protected:
    // The window member already exists when this body runs, before the database is prepared. Its
    // label is therefore filled in here, once CurrentDBPath has its value.
    QuickEntryTest() {
        PersonDatabase(program.path()).prepareAtStartup();
        window.lbDBName->setText(CurrentDBPath);
    }
    ~QuickEntryTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    PersonConnection& db() { return SharedConnection(); }
    QStringList column(const QString& sql) {
        QSqlQuery query = db().exec(sql);
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }
    // Counts the stored records, not the rows in the grid.
    int personCount() { return db().scalar("SELECT COUNT(*) FROM MainData").toInt(); }
    // Pastes the text from a cell through the paste button.
    void paste(int row, int column, const QString& text) {
        // The block is placed from the current cell on, so the cell is set before the button is
        // used. The row may be the empty one below the records, which is how new records are
        // appended.
        window.DBGMain->setCurrentIndex(window.QryMain->index(row, column));
        QApplication::clipboard()->setText(text);
        window.btnPasteClick();
    }
    // Goes by recordCount, which leaves out the empty last row that rowCount includes. A record
    // without a WId shows as a slash followed by its name.
    QStringList names() {
        QStringList values;
        for (int row = 0; row < window.QryMain->recordCount(); ++row)
            values << window.QryMain->value(row, "WId") + "/" + window.QryMain->value(row, "WName");
        return values;
    }

    TempProgramFolder program;
    // Declared after the folder, so the window is destroyed first.
    TInDataQuickFrm window;
};

// The second paste starts at row 1, column 1: its first line replaces the name of record 2, its
// second line makes record 3, which has no WId. The line end at the close of a block adds no
// record.
TEST_F(QuickEntryTest, PastedLinesFillTheCellsFromTheCurrentOneAndAppendRecords) {
    ASSERT_TRUE(window.FormShow());
    EXPECT_EQ(window.QryMain->shownFields().mid(0, 3), (QStringList{"WId", "WName", "DepName"}));
    EXPECT_EQ(window.DBGMain->column(0).width, PersonRecords::DefaultColumnWidth);
    // a block of two lines from the first cell, with Windows line ends and a last line end
    paste(0, 0, "1\t张三\t财务\r\n2\t李四\t人事\r\n");
    EXPECT_EQ(names(), (QStringList{"1/张三", "2/李四"}));
    EXPECT_EQ(window.QryMain->value(1, "DepName"), "人事");
    EXPECT_EQ(window.QryMain->rowCount(), 3); // the empty row below the records
    // from the second record's name on: overwrites it and appends the rest
    paste(1, 1, "王五\n赵六\n");
    EXPECT_EQ(names(), (QStringList{"1/张三", "2/王五", "/赵六"}));
    // a text longer than its field refuses the whole block
    WindowDriver script;
    // The 9 would fit into its cell, yet it is not stored either: the block is checked as a whole
    // before a cell changes. The message names the column at fault by its caption.
    paste(0, 0, "9\t" + QString(51, 'x'));
    EXPECT_EQ(names(), (QStringList{"1/张三", "2/王五", "/赵六"}));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains("姓名"));
    // typing in the empty row starts a record; leaving it untouched makes none
    EXPECT_TRUE(window.QryMain->setData(window.QryMain->index(3, 2), ""));
    EXPECT_EQ(window.QryMain->recordCount(), 3);
    EXPECT_TRUE(window.QryMain->setData(window.QryMain->index(3, 2), "后勤"));
    EXPECT_EQ(window.QryMain->recordCount(), 4);
    QApplication::clipboard()->clear();
    // The message list still holds the refusal from before, so the last entry is the one to
    // compare.
    window.btnPasteClick();
    EXPECT_EQ(script.messages.last(), "请选复制正确的内容！");
    EXPECT_EQ(personCount(), 0); // nothing is written before saving
}

// The table holds two records but its largest number is 41, so the new rows get 42, 43 and 44.
// Numbering by the record count would give 3 and fail here.
TEST_F(QuickEntryTest, SavingNumbersTheRecordsAfterTheLargestOrderNumber) {
    PersonRecords::appendRecords(db(), {"WName"}, {{"old 1"}, {"old 2"}});
    db().exec("UPDATE MainData SET OrderBH = 41 WHERE WName = 'old 2'");
    ASSERT_TRUE(window.FormShow());
    paste(0, 0, "7\tA\n8\tB\n9\tC");
    WindowDriver script;
    window.btnOKClick();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const qint64 first = window.FirstSavedAutoId();
    EXPECT_EQ(
        column(QString("SELECT WName || ':' || OrderBH FROM MainData WHERE AutoId >= %1 ORDER BY AutoId")
                   .arg(first)),
        (QStringList{"A:42", "B:43", "C:44"}));
    EXPECT_EQ(personCount(), 5);
    // empty cells are stored as no value
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM MainData WHERE DepName IS NULL AND AutoId >= ?", {first}), 3);
    // After saving, the model knows the numbers as well, without being loaded again.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(window.QryMain->orderNumber(row), 42 + row);
}

// With no record to take a largest number from, numbering starts at 1.
TEST_F(QuickEntryTest, AnEmptyTableNumbersFromOneAndAnEmptyGridSavesNothing) {
    ASSERT_TRUE(window.FormShow());
    WindowDriver script;
    window.btnOKClick();
    EXPECT_EQ(script.messages, QStringList{"无数据！"});
    EXPECT_NE(window.result(), QDialog::Accepted);
    // an empty grid: deleting asks nothing, clearing asks and does nothing
    window.btnDelClick();
    window.btnDelAllClick();
    // The two messages are the one about missing data and the question before clearing. The delete
    // button added none.
    EXPECT_EQ(script.messages.size(), 2);
    paste(0, 1, "Only");
    window.btnOKClick();
    EXPECT_EQ(column("SELECT WName || ':' || OrderBH FROM MainData"), QStringList{"Only:1"});
}

TEST_F(QuickEntryTest, CancellingWritesNothingAndShowingAgainKeepsTheRowsOfTheSameDatabaseOnly) {
    PersonRecords::appendRecords(db(), {"WName"}, {{"kept"}});
    ASSERT_TRUE(window.FormShow());
    paste(0, 1, "X\nY");
    window.btnCancel->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(column("SELECT WName FROM MainData"), QStringList{"kept"});
    // Cancelling closes the window but does not drop its rows; showing it again on the same
    // database brings them back.
    ASSERT_TRUE(window.FormShow());
    EXPECT_EQ(names(), (QStringList{"/X", "/Y"}));
    // deleting a row and clearing ask first; No keeps them
    WindowDriver script({}, {Dialogs::IDNO, Dialogs::IDYES, Dialogs::IDNO});
    window.SetCurrentRow(0);
    window.btnDelClick();
    EXPECT_EQ(names(), (QStringList{"/X", "/Y"}));
    window.btnDelClick();
    EXPECT_EQ(names(), QStringList{"/Y"});
    window.btnDelAllClick();
    EXPECT_EQ(names(), QStringList{"/Y"});

    // another database starts empty and becomes the current one, connection and path alike
    const QString other = program.file("DBFiles/Other.jDB");
    ASSERT_TRUE(PersonDatabase(program.path()).createDatabase(other));
    // Changing the label alone switches nothing; FormShow compares and opens the database named
    // there.
    window.lbDBName->setText(other);
    ASSERT_TRUE(window.FormShow());
    EXPECT_EQ(window.QryMain->recordCount(), 0);
    // Path and connection are separate pieces of shared state and must name the same file, or
    // later code would read one database and report another.
    EXPECT_EQ(CurrentDBPath, other);
    EXPECT_EQ(SharedConnection().path(), other);
}

TEST_F(QuickEntryTest, TypingStartsInTheGridWhenTheWindowOpens) {
    window.show();
    // Asks the window for its own focus widget, so the result does not depend on the desktop
    // making the window active.
    EXPECT_EQ(window.focusWidget(), window.DBGMain);
    window.hide();
}

// A failed FormShow must leave both the path and the connection as they were, so the window that
// called it can go on with its database.
TEST_F(QuickEntryTest, AMissingDatabaseIsReportedAndSwitchesNothing) {
    const QString current = CurrentDBPath;
    window.lbDBName->setText(program.file("DBFiles/Gone.jDB"));
    WindowDriver script;
    EXPECT_FALSE(window.FormShow());
    EXPECT_EQ(script.messages, QStringList{"文件不存在!"});
    EXPECT_EQ(CurrentDBPath, current);
    EXPECT_EQ(SharedConnection().path(), current);
}

TEST_F(QuickEntryTest, PhotosAreStoredWithTheirExactBytes) {
    ASSERT_TRUE(window.FormShow());
    const QByteArray jpeg = pictureBytes("JPG", Qt::red);
    const QByteArray png = pictureBytes("PNG", Qt::blue);
    for (const auto& [name, bytes] : {std::pair{"a.jpg", jpeg}, std::pair{"b.png", png}}) {
        QFile out(program.file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    WindowDriver script;
    // a photo on an empty grid starts a record that holds only the photo
    script.files = {program.file("a.jpg")};
    window.ModifyPhoto(Photo::WPhoto);
    ASSERT_EQ(window.QryMain->recordCount(), 1);
    EXPECT_EQ(window.Image1->Picture()->Width(), 8);
    EXPECT_TRUE(window.Image2->Picture()->Empty());
    script.files = {program.file("b.png")};
    window.ModifyPhoto(Photo::WPhoto1);
    // the second record gets photo 2 only, and deleting it again asks first
    paste(1, 1, "second");
    window.SetCurrentRow(1);
    script.files = {program.file("b.png")};
    window.ModifyPhoto(Photo::WPhoto1);
    script.files = {program.file("b.png")};
    window.ModifyPhoto(Photo::WPhoto);
    // Removes the photo given just before. The question is the sole message of the test so far, so
    // adding photos asks nothing.
    window.DeletePhoto(Photo::WPhoto);
    EXPECT_EQ(script.messages, QStringList{"确认要删除当前相片吗？"});
    EXPECT_TRUE(window.Image1->Picture()->Empty());
    // Going back to the first row shows that the image box follows the current record and that the
    // deletion did not touch its neighbour.
    window.SetCurrentRow(0);
    EXPECT_EQ(window.Image1->Picture()->Width(), 8);

    window.btnOKClick();
    ASSERT_EQ(window.result(), QDialog::Accepted);
    const qint64 first = window.FirstSavedAutoId();
    // Comparing bytes instead of pixels shows that the files are stored as they are; encoding a
    // JPEG again would normally change them.
    EXPECT_EQ(PersonRecords::photoBytes(db(), first, Photo::WPhoto), jpeg);
    EXPECT_EQ(PersonRecords::photoBytes(db(), first, Photo::WPhoto1), png);
    // The deleted photo is stored as NULL. The second record is reached as first + 1, which relies
    // on consecutive keys within one save.
    EXPECT_EQ(db().scalar("SELECT WPhoto IS NULL FROM MainData WHERE AutoId = ?", {first + 1}), 1);
    EXPECT_EQ(PersonRecords::photoBytes(db(), first + 1, Photo::WPhoto1), png);
}

TEST_F(QuickEntryTest, ThePhotoEditorAndTheCameraWorkOnTheTargetPhoto) {
    ASSERT_TRUE(window.FormShow());
    const QByteArray taken = pictureBytes("BMP", Qt::green, QSize(10, 4));
    // CapturePhoto is static and outlives this test, so the old function is kept and put back at
    // the end. An ASSERT that fails in between would skip that step, which is why the checks here
    // use EXPECT.
    const auto capture = TInDataQuickFrm::CapturePhoto;
    TInDataQuickFrm::CapturePhoto = [&](QWidget*) { return std::optional<QByteArray>(taken); };
    // Picks the photo that the menu entries will act on. The menu is then hidden and its action
    // triggered directly.
    window.ChangePhoto(Photo::WPhoto1);
    EXPECT_FALSE(window.MDealImg->isEnabled()); // nothing to edit yet
    window.PopMenu->hide();
    window.MFromConnox->trigger();
    EXPECT_EQ(window.QryMain->photo(0, Photo::WPhoto1), taken);
    window.ChangePhoto(Photo::WPhoto1);
    EXPECT_TRUE(window.MDealImg->isEnabled());
    window.PopMenu->hide();
    // The image editor gets the photo; only OK stores the inverted picture.
    for (const int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        Dialogs::setHook([result](const Dialogs::Request& request) {
            auto* editor = qobject_cast<TImageDealFrm*>(request.window);
            EXPECT_NE(editor, nullptr);
            if (editor) {
                editor->show();
                EXPECT_EQ(editor->Picture().pixel(0, 0), qRgb(0, 255, 0));
                editor->MReserse->trigger();
            }
            return Dialogs::Answer{result, true, {}, {}};
        });
        window.MDealImg->trigger();
        // Takes the hook away before the next pass installs one with another result.
        Dialogs::setHook({});
        if (result == QDialog::Rejected)
            EXPECT_EQ(window.QryMain->photo(0, Photo::WPhoto1), taken);
    }
    const QImage edited = QImage::fromData(window.QryMain->photo(0, Photo::WPhoto1));
    EXPECT_EQ(edited.size(), QSize(10, 4));
    // Inverting green, 0, 255, 0, gives 255, 0, 255. The size is unchanged, and the other photo
    // stays empty.
    EXPECT_EQ(edited.pixel(5, 2), qRgb(255, 0, 255));
    EXPECT_TRUE(window.QryMain->photo(0, Photo::WPhoto).isEmpty());
    TInDataQuickFrm::CapturePhoto = capture;
}

// The two triggers stop the save at different points: the first at the insert, the second at the
// later update that sets OrderBH. In the second case rows have already been inserted, so a count
// of 0 shows that they are rolled back.
TEST_F(QuickEntryTest, AFailedSaveWritesNothingAndKeepsTheRowsForAnotherTry) {
    ASSERT_TRUE(window.FormShow());
    paste(0, 0, "1\tA\n2\tB");
    struct Case {
        const char* trigger;
        const char* message;
    };
    const Case cases[] = {
        {"CREATE TRIGGER refuse BEFORE INSERT ON MainData BEGIN SELECT RAISE(ABORT, 'no'); END",
         "保存失败！"},
        {"CREATE TRIGGER refuse BEFORE UPDATE OF OrderBH ON MainData BEGIN SELECT RAISE(ABORT, 'no'); END",
         "保存失败--编号！"},
    };
    for (const Case& c : cases) {
        db().exec(c.trigger);
        WindowDriver script;
        window.btnOKClick();
        ASSERT_EQ(script.messages.size(), 1);
        // Only the beginning of the message is fixed; what follows it is left open.
        EXPECT_TRUE(script.messages[0].startsWith(QString::fromUtf8(c.message))) << c.message;
        EXPECT_EQ(personCount(), 0);
        EXPECT_EQ(names(), (QStringList{"1/A", "2/B"}));
        // Both cases use the same trigger name, so it must be dropped before the next one is
        // created and before the final save.
        db().exec("DROP TRIGGER refuse");
    }
    // The same rows are saved without being entered again. They get 1 and 2, so the failed
    // attempts used up no numbers.
    window.btnOKClick();
    EXPECT_EQ(column("SELECT WName || ':' || OrderBH FROM MainData ORDER BY AutoId"),
              (QStringList{"A:1", "B:2"}));
}

TEST_F(QuickEntryTest, BatchAddOfThePersonWindowSavesAndShowsTheNewRecordsLast) {
    PersonRecords::appendRecords(db(), {"WName"}, {{"first"}});
    TPersonsFrm persons(program.path());
    persons.LoadRecords();
    bool shownAsSaveOnly = false;
    // Runs while the dialog is open. The state of the window is copied into a variable, since the
    // dialog can no longer be examined after the action returns.
    WindowDriver script([&](QDialog* dialog) {
        auto* quick = qobject_cast<TInDataQuickFrm*>(dialog);
        ASSERT_NE(quick, nullptr);
        shownAsSaveOnly = quick->ckSetParam->isHidden() && quick->btnOK->text() == "保存" &&
                          quick->lbDBName->text() == CurrentDBPath;
        ASSERT_TRUE(quick->FormShow());
        quick->DBGMain->setCurrentIndex(quick->QryMain->index(0, 1));
        QApplication::clipboard()->setText("new 1\nnew 2");
        quick->btnPaste->click();
        quick->btnOK->click();
    });
    ASSERT_TRUE(persons.N21->isEnabled());
    persons.N21->trigger();
    EXPECT_TRUE(shownAsSaveOnly);
    // The global pointer must be null again once the window is closed, or later code could reach a
    // window that is gone.
    EXPECT_EQ(InDataQuickFrm, nullptr);
    ASSERT_EQ(persons.QryMain->rowCount(), 3);
    EXPECT_EQ(persons.QryMain->value(2, "WName"), "new 2");
    // One old record and two new ones make three rows, and the cursor ends on the last new one.
    EXPECT_EQ(persons.DBGMain->currentIndex().row(), 2);
}

} // namespace
