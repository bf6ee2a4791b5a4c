/*
 * Drives the persons window TPersonsFrm through its widgets, model and click handlers on real
 * database files in a temporary folder, then compares what the window shows with what SQL reads
 * back. A test usually writes its rows through the shared connection first and builds the window
 * afterwards, because the window loads the current database while it is built. The current
 * database (CurrentDBPath and the shared connection) is state of the whole process, so window and
 * helpers look at the same file, and the fixture switches it away at the end. Expected dialogs are
 * answered, in order, by a ScriptedDialogs object that must live around the command opening them.
 */
#include "persons/PersonsFrm.h"

#include "TestSupport.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "platform/DBGridEh.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using Dialogs::Answer;

namespace {

// The button answers leave the path empty; file() below is the one that fills it, for commands
// that first ask for a file name.
Answer yes() {
    return {Dialogs::IDYES, true, {}, {}};
}
Answer no() {
    return {Dialogs::IDNO, true, {}, {}};
}
Answer ok() {
    return {Dialogs::IDOK, true, {}, {}};
}
Answer file(const QString& path) {
    return {Dialogs::IDOK, true, path, {}};
}

// A program folder prepared as at the first start; its default database is current.
class PersonsFrmTest : public ::testing::Test {
protected:
    // The member program is constructed before this body runs, although it is declared last, so
    // its path is valid here. After this the folder holds DBFiles/Tarnvilo.jDB, the default
    // database the tests expect.
    PersonsFrmTest() { PersonDatabase(program.path()).prepareAtStartup(); }
    // This body runs before program is destroyed, so the shared connection leaves the test's
    // database while its folder still exists, and the next test does not start on a file that is
    // gone.
    ~PersonsFrmTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    // Asked for at each call rather than kept, so that after a window has switched databases the
    // helpers write to and read from the new one.
    PersonConnection& db() { return SharedConnection(); }
    QString path(const QString& name) const { return program.filePath(name); }
    // Each row gives WId and WName only. In a fresh database the records get AutoId and OrderBH 1,
    // 2, 3 and so on in the order of the rows, and many tests count on those numbers. A window
    // already open does not show them until it loads again.
    void addPersons(const QList<QStringList>& rows) {
        PersonRecords::appendRecords(db(), {"WId", "WName"}, rows);
    }
    // Returns the first column of the result as text. NULL becomes an empty string here, so a test
    // that must tell the two apart uses IFNULL in its SQL.
    QStringList column(const QString& sql) {
        QSqlQuery query = db().exec(sql);
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }
    // Listed by AutoId, that is by age, so each position stays with the same record even when the
    // order numbers themselves are shuffled.
    QStringList orderNumbers() { return column("SELECT OrderBH FROM MainData ORDER BY AutoId"); }
    QStringList listedDatabases() { return PersonDatabaseFiles::databaseList(program.path(), false); }

    QTemporaryDir program;
};

// Columns are looked up by field name because the field dictionary decides their order and which
// are present. A field that is hidden gives -1.
int columnOf(const TPersonsFrm& window, const QString& field) {
    for (int column = 0; column < window.QryMain->columnCount(); ++column) {
        if (window.QryMain->fieldOfColumn(column) == field)
            return column;
    }
    return -1;
}

QString cell(const TPersonsFrm& window, int row, const QString& field) {
    return window.QryMain->index(row, columnOf(window, field)).data().toString();
}

// A field's values in the order the window shows its records.
QStringList shownColumn(const TPersonsFrm& window, const QString& field) {
    QStringList shown;
    for (int row = 0; row < window.QryMain->rowCount(); ++row)
        shown.append(cell(window, row, field));
    return shown;
}

QStringList entries(const TPersonsFrm& window) {
    QStringList names;
    for (int i = 0; i < window.LstViewDB->topLevelItemCount(); ++i)
        names.append(window.LstViewDB->topLevelItem(i)->text(0));
    return names;
}

QString selectedEntry(const TPersonsFrm& window) {
    const QList<QTreeWidgetItem*> selected = window.LstViewDB->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text(0);
}

// Making the item current is what a user's click does, so it also runs the window's switch to that
// database and may open a message. With no match value(0) is a null pointer, and no entry becomes
// current.
void selectEntry(TPersonsFrm& window, const QString& name) {
    window.LstViewDB->setCurrentItem(window.LstViewDB->findItems(name, Qt::MatchExactly).value(0));
}

} // namespace

TEST_F(PersonsFrmTest, GridColumnsFollowTheFieldDictionary) {
    // These changes come before the window is built, since it reads the dictionary then and has to
    // add the missing ColWidth column by itself.
    db().exec("ALTER TABLE TbRec DROP COLUMN ColWidth"); // a database made before widths were kept
    // IsSingle = 1 hides a field from the grid, so these two titles are missing from the list
    // expected below.
    db().exec("UPDATE TbRec SET IsSingle = 1 WHERE FEName IN ('DepName', 'Tel')");
    // The lowest OrderId comes first among the fields: the name moves ahead of the number,
    // directly behind the order column.
    db().exec("UPDATE TbRec SET OrderId = -1 WHERE FEName = 'WName'");
    db().exec("ALTER TABLE MainData ADD COLUMN fd1 VARCHAR(50)");
    db().exec("INSERT INTO TbRec (OrderId, FEName, FCName) VALUES (20, 'fd1', '备注')");

    TPersonsFrm window(program.path());
    EXPECT_TRUE(db().columns("TbRec").contains("ColWidth"));
    // Possible only now that the window has put ColWidth back. Selecting the entry again then
    // reloads the columns, so 120 is taken over, while a width of 0 counts as not set and gives
    // the default of 70.
    db().exec("UPDATE TbRec SET ColWidth = 120 WHERE FEName = 'WName'");
    db().exec("UPDATE TbRec SET ColWidth = 0 WHERE FEName = 'WId'");
    window.LstViewDBSelectItem();

    // Every row that is not hidden has a column, the fifteenth (fd1) too.
    const QStringList titles = {
        "序号",           "姓名",           "工号", "职称", "职位",      "到职日期", "地址",
        "公司名称(中文)", "公司名称(英文)", "条码", "传真", "Email地址", "主页",     "备注"};
    // The count works out as fifteen fields with fd1, less the two hidden ones, plus the order
    // number column, which stands outside the dictionary: 15 - 2 + 1 = 14.
    ASSERT_EQ(window.QryMain->columnCount(), titles.size());
    for (int column = 0; column < titles.size(); ++column)
        EXPECT_EQ(window.QryMain->headerData(column, Qt::Horizontal).toString(), titles[column]);
    const TColumnEh& order = window.DBGMain->column(0);
    EXPECT_TRUE(order.readOnly);
    EXPECT_EQ(order.color, QColor(192, 220, 192));
    // The grid column being read-only is not enough: the model must refuse editing of the order
    // number too, for every view that asks it.
    EXPECT_FALSE(window.QryMain->flags(window.QryMain->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(window.DBGMain->columnWidth(0), 40);
    EXPECT_EQ(window.DBGMain->columnWidth(1), 120);
    EXPECT_EQ(window.DBGMain->columnWidth(2), 70);
    EXPECT_EQ(window.windowTitle(), "当前数据文件--Tarnvilo.jDB");

    // The hidden fields stay in the record query, beside the fifteenth.
    EXPECT_EQ(window.QryMain->fields().size(), 15);
}

// The widths live in the grid until MSaveColWidthClick writes them to TbRec. The first window is
// gone before the second is built, so 133 can only come from the database. The order column is not
// part of the dictionary: its 90 is lost and it returns to 40.
TEST_F(PersonsFrmTest, SavedColumnWidthsComeBack) {
    {
        TPersonsFrm window(program.path());
        window.DBGMain->setColumnWidth(columnOf(window, "WName"), 133);
        window.DBGMain->setColumnWidth(0, 90);
        window.MSaveColWidthClick();
    }
    EXPECT_EQ(column("SELECT ColWidth FROM TbRec WHERE FEName = 'WName'"), QStringList({"133"}));
    EXPECT_EQ(column("SELECT ColWidth FROM TbRec WHERE FEName = 'WId'"), QStringList({"70"}));
    TPersonsFrm window(program.path());
    EXPECT_EQ(window.DBGMain->columnWidth(columnOf(window, "WName")), 133);
    EXPECT_EQ(window.DBGMain->columnWidth(0), 40);
}

TEST_F(PersonsFrmTest, ListsRememberedThenFolderDatabasesAndRemembersTheCurrentOne) {
    const QString other = path("elsewhere/Other.jDB");
    QDir().mkpath(path("elsewhere"));
    ASSERT_TRUE(PersonDatabase(program.path()).createDatabase(other));
    // A missing file, an existing one and the same path in capitals: a single entry may remain of
    // the three. Tarnvilo.jDB is not in this list and follows because it lies in the database
    // folder.
    PersonDatabaseFiles::saveDatabaseList(program.path(), {path("gone.jDB"), other, other.toUpper()});
    {
        TPersonsFrm window(program.path());
        EXPECT_EQ(entries(window), QStringList({"Other.jDB", "Tarnvilo.jDB"}));
        EXPECT_EQ(window.LstViewDB->topLevelItem(0)->text(1), path("elsewhere") + "/");
        EXPECT_EQ(selectedEntry(window), "Tarnvilo.jDB");
    }

    // The current path is set to a file the list does not have. The new window then falls back to
    // its first entry, makes that one current, and the exit button stores it in the settings.
    CurrentDBPath = path("unlisted.jDB");
    TPersonsFrm window(program.path());
    EXPECT_EQ(selectedEntry(window), "Other.jDB");
    EXPECT_EQ(CurrentDBPath, other);
    window.btnExit->click();
    EXPECT_EQ(TIniFile(ProgramSettingsFile(program.path())).ReadString("LastOpenDB", "DBName", ""), other);
}

TEST_F(PersonsFrmTest, WithoutDatabasesTheListIsEmptyAndNothingIsRemembered) {
    // A second folder that was never prepared, so it has no database at all, although the
    // fixture's own database is still current when the window is built.
    QTemporaryDir empty;
    TPersonsFrm window(empty.path());
    EXPECT_EQ(window.LstViewDB->topLevelItemCount(), 0);
    EXPECT_EQ(window.QryMain->rowCount(), 0);
    window.btnExit->click();
    // The default "x" would come back if the key were missing, so this shows that an empty name
    // was really written.
    EXPECT_EQ(TIniFile(ProgramSettingsFile(empty.path())).ReadString("LastOpenDB", "DBName", "x"), "");
}

TEST_F(PersonsFrmTest, NewAddedAndCopiedDatabasesAreListedAndCurrent) {
    TPersonsFrm window(program.path());
    {
        // The chosen name has no extension; the new file must still be created and listed as
        // Fresh.jDB.
        ScriptedDialogs dialogs({file(path("DBFiles/Fresh"))});
        window.N31Click();
    }
    EXPECT_EQ(entries(window), QStringList({"Fresh.jDB", "Tarnvilo.jDB"}));
    EXPECT_EQ(CurrentDBPath, path("DBFiles/Fresh.jDB"));
    EXPECT_EQ(window.QryMain->columnCount(), 15);
    EXPECT_EQ(listedDatabases(), QStringList({path("DBFiles/Fresh.jDB"), path("DBFiles/Tarnvilo.jDB")}));
    // Goes into Fresh.jDB, which is now current. The same record has to turn up later in the copy.
    addPersons({{"1", "fresh"}});

    const QString newError = "新建数据库文件失败！文件已经存在、设备无写权限或数据库文件名不支持！";
    const QString copyError = "数据库文件保存失败！文件已经存在、设备无写权限或数据库文件名不支持！";
    // Holds a member function pointer, so that three different commands can run through one loop.
    // Each is given a file that already exists or is already listed, and each must refuse it with
    // its own message.
    struct Refusal {
        void (TPersonsFrm::*command)();
        QString chosen;
        QString message;
    };
    const Refusal refusals[] = {
        {&TPersonsFrm::N31Click, path("DBFiles/Tarnvilo.jDB"), newError},
        {&TPersonsFrm::N36Click, path("DBFiles/Fresh.jDB"), copyError},
        {&TPersonsFrm::N30Click, path("DBFiles/Fresh.jDB"), "文件已经存在！"},
    };
    for (const Refusal& refusal : refusals) {
        // Two dialogs are expected, the file choice and then the warning. The size is asserted
        // first because the checks after it read the second request.
        ScriptedDialogs dialogs({file(refusal.chosen), ok()});
        (window.*refusal.command)();
        ASSERT_EQ(dialogs.requests().size(), 2);
        EXPECT_EQ(dialogs.requests()[1].text, refusal.message);
        EXPECT_EQ(dialogs.requests()[1].title, QStringLiteral("警告"));
    }
    EXPECT_EQ(entries(window), QStringList({"Fresh.jDB", "Tarnvilo.jDB"}));

    {
        ScriptedDialogs dialogs({file(path("Copy.jDB"))});
        window.N36Click();
    }
    EXPECT_EQ(entries(window), QStringList({"Copy.jDB", "Fresh.jDB", "Tarnvilo.jDB"}));
    EXPECT_EQ(CurrentDBPath, path("Copy.jDB"));
    // The copy carries the person added to Fresh.jDB, so the command copies the database that was
    // current and then loads the copy.
    EXPECT_EQ(cell(window, 0, "WName"), "fresh");

    const QString outside = path("outside.jDB");
    ASSERT_TRUE(PersonDatabase(program.path()).createDatabase(outside));
    // With Tarnvilo.jDB selected, the added file appears directly above it and becomes current in
    // its place.
    selectEntry(window, "Tarnvilo.jDB");
    {
        ScriptedDialogs dialogs({file(outside)});
        window.N30Click();
    }
    EXPECT_EQ(entries(window), QStringList({"Copy.jDB", "Fresh.jDB", "outside.jDB", "Tarnvilo.jDB"}));
    EXPECT_EQ(CurrentDBPath, outside);
}

TEST_F(PersonsFrmTest, AFileThatIsNoPersonDatabaseChangesNothing) {
    TPersonsFrm window(program.path());
    const QString settings = program.filePath("pirvo.ini");
    // Compares the whole content, so a change to any setting is noticed, not just one to the
    // database list. A file that cannot be opened reads as empty.
    const auto settingsBytes = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString current = CurrentDBPath;
    const QStringList listed = entries(window);
    const QByteArray before = settingsBytes();
    // The name ends in .jDB, so the extension gives no reason to turn it away; the refusal has to
    // come from reading the file.
    const QString refused =
        fuzzRegression("person_database", "persondb-imagelst-infinite-view-fills-disk.jDB");
    {
        ScriptedDialogs dialogs({file(refused), ok()});
        window.N30Click();
        ASSERT_EQ(dialogs.requests().size(), 2);
        EXPECT_TRUE(dialogs.requests()[1].text.contains(QFileInfo(refused).fileName()))
            << dialogs.requests()[1].text.toStdString();
    }
    EXPECT_EQ(entries(window), listed);
    EXPECT_EQ(CurrentDBPath, current);
    EXPECT_EQ(settingsBytes(), before);
    window.close();
    EXPECT_EQ(PersonDatabaseFiles::rememberedDatabase(program.path()), current);

    // Listed at an earlier run, choosing it in the list keeps the current database.
    PersonDatabaseFiles::saveDatabaseList(program.path(), {current, refused});
    TPersonsFrm again(program.path());
    {
        // One answer for one message. After it the list has to go back to the entry of the current
        // database, otherwise the marked entry and the records shown would belong to different
        // files.
        ScriptedDialogs dialogs({ok()});
        selectEntry(again, QFileInfo(refused).fileName());
        EXPECT_EQ(dialogs.requests().size(), 1);
    }
    EXPECT_EQ(CurrentDBPath, current);
    EXPECT_EQ(again.LstViewDB->currentItem()->text(0), QFileInfo(current).fileName());
    again.close();

    // Opened on a current database it does not list, the window starts on the first entry:
    // refused, the current database stays and is the one remembered at the close.
    const QString outside = program.filePath("outside.jDB");
    // A plain copy of a good database, placed outside DBFiles and left out of the saved list, so
    // the window can open on it as current without having an entry for it.
    ASSERT_TRUE(QFile::copy(current, outside));
    ASSERT_TRUE(PersonDatabaseFiles::switchCurrentDatabase(outside).accepted());
    PersonDatabaseFiles::saveDatabaseList(program.path(), {refused});
    {
        // The script has to exist before the window does, because the constructor itself tries the
        // first entry and shows the refusal.
        ScriptedDialogs dialogs({ok()});
        TPersonsFrm third(program.path());
        EXPECT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(CurrentDBPath, outside);
        // Leaving by reject() must remember the current database just as close() and the exit
        // button do.
        third.reject();
    }
    EXPECT_EQ(PersonDatabaseFiles::rememberedDatabase(program.path()), outside);
}

TEST_F(PersonsFrmTest, DeletingAnEntryProtectsTheDefaultDatabase) {
    TPersonsFrm window(program.path());
    {
        ScriptedDialogs dialogs({file(path("DBFiles/Kept.jDB")), file(path("DBFiles/Gone.jDB"))});
        window.N31Click();
        window.N31Click();
    }
    ASSERT_EQ(entries(window), QStringList({"Gone.jDB", "Kept.jDB", "Tarnvilo.jDB"}));

    selectEntry(window, "Tarnvilo.jDB");
    // The menu is not opened, as that would wait for a user. Its signal is sent by hand, and the
    // handler behind it sets whether the delete item is enabled.
    emit window.PopMenu_DB->aboutToShow();
    EXPECT_FALSE(window.MDeleteDB->isEnabled());
    {
        // Calling the handler directly goes past the disabled menu item, so it has to protect the
        // default database on its own. The script is empty because not even a question may appear.
        ScriptedDialogs none({});
        window.MDeleteDBClick();
    }
    EXPECT_EQ(entries(window).size(), 3);

    selectEntry(window, "Kept.jDB");
    emit window.PopMenu_DB->aboutToShow();
    EXPECT_TRUE(window.MDeleteDB->isEnabled());
    {
        // The first answer removes the entry, the second decides about the file. With yes and no
        // the entry goes and the file stays on the disk.
        ScriptedDialogs dialogs({yes(), no()});
        window.MDeleteDBClick();
        EXPECT_EQ(dialogs.requests()[0].text, "是否删除选择的数据库资料？");
        EXPECT_EQ(dialogs.requests()[1].text, "同时删除的数据库文件吗？");
    }
    EXPECT_TRUE(QFileInfo::exists(path("DBFiles/Kept.jDB")));
    EXPECT_EQ(selectedEntry(window), "Gone.jDB");
    EXPECT_EQ(CurrentDBPath, path("DBFiles/Gone.jDB"));

    {
        // Gone.jDB is the current database at this moment, so its file is deleted although the
        // window was just showing it. It was the first entry, and the one that moves up into its
        // place becomes current.
        ScriptedDialogs dialogs({yes(), yes()});
        window.MDeleteDBClick();
    }
    EXPECT_FALSE(QFileInfo::exists(path("DBFiles/Gone.jDB")));
    EXPECT_EQ(entries(window), QStringList({"Tarnvilo.jDB"}));
    EXPECT_EQ(selectedEntry(window), "Tarnvilo.jDB");
    // The kept file lies in the database folder, so it is listed again.
    EXPECT_EQ(listedDatabases(), QStringList({path("DBFiles/Tarnvilo.jDB"), path("DBFiles/Kept.jDB")}));
}

// Removing the current entry makes the entry above it current (the first one when the
// first was removed): its records are shown and the window is titled with it.
TEST_F(PersonsFrmTest, RemovingTheCurrentEntryLoadsTheEntryAbove) {
    const QString tarnvilo = path("DBFiles/Tarnvilo.jDB");
    for (const QString& name : {"A", "B"}) {
        ASSERT_TRUE(PersonDatabase(program.path()).createDatabase(path(name + ".jDB")));
        ASSERT_TRUE(PersonDatabaseFiles::switchCurrentDatabase(path(name + ".jDB")).accepted());
        // Each database gets one person named after its file, so the record shown later tells
        // which database was loaded.
        addPersons({{"1", "person of " + name}});
    }
    // The saved list, the entry to remove and the entry expected to be current afterwards.
    struct Removal {
        QStringList listed;
        QString removed;
        QString current;
    };
    // The first case removes the top entry, where nothing lies above and the new first one is
    // taken. The second removes the last of two. In the third and fourth B follows A, and the
    // fourth has Tarnvilo.jDB below it: choosing the neighbour below instead of above would fail
    // there.
    const Removal removals[] = {
        {{path("A.jDB"), tarnvilo}, "A.jDB", "Tarnvilo.jDB"},
        {{tarnvilo, path("A.jDB")}, "A.jDB", "Tarnvilo.jDB"},
        {{tarnvilo, path("A.jDB"), path("B.jDB")}, "B.jDB", "A.jDB"},
        {{path("A.jDB"), path("B.jDB"), tarnvilo}, "B.jDB", "A.jDB"},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE((removal.removed + " from " + removal.listed.join(",")).toStdString());
        PersonDatabaseFiles::saveDatabaseList(program.path(), removal.listed);
        TPersonsFrm window(program.path());
        selectEntry(window, removal.removed);
        ASSERT_EQ(window.windowTitle(), "当前数据文件--" + removal.removed);
        {
            ScriptedDialogs dialogs({yes(), no()});
            window.MDeleteDBClick();
        }
        EXPECT_EQ(selectedEntry(window), removal.current);
        EXPECT_EQ(QFileInfo(CurrentDBPath).fileName(), removal.current);
        EXPECT_EQ(window.windowTitle(), "当前数据文件--" + removal.current);
        // The default database has no persons here, so there is no name to compare and it is
        // enough that its record query is open.
        if (removal.current != "Tarnvilo.jDB")
            EXPECT_EQ(cell(window, 0, "WName"), "person of " + removal.current.left(1));
        else
            EXPECT_TRUE(window.QryMain->isOpen());
    }

    // Removing the only entry leaves no database current.
    ASSERT_TRUE(QFile::remove(tarnvilo));
    // The default file was removed first because databases in the folder are listed even when the
    // saved list lacks them; it would otherwise remain as a second entry.
    PersonDatabaseFiles::saveDatabaseList(program.path(), {path("A.jDB")});
    TPersonsFrm window(program.path());
    {
        ScriptedDialogs dialogs({yes(), no()});
        window.MDeleteDBClick();
    }
    EXPECT_EQ(window.LstViewDB->topLevelItemCount(), 0);
    EXPECT_EQ(CurrentDBPath, "");
    EXPECT_EQ(window.windowTitle(), "数据库");
    window.btnExit->click();
    EXPECT_EQ(TIniFile(ProgramSettingsFile(program.path())).ReadString("LastOpenDB", "DBName", "x"), "");
}

TEST_F(PersonsFrmTest, MovingAnEntryKeepsItCurrentAndRewritesTheList) {
    const QString other = path("Other.jDB");
    ASSERT_TRUE(PersonDatabase(program.path()).createDatabase(other));
    PersonDatabaseFiles::saveDatabaseList(program.path(), {other});
    TPersonsFrm window(program.path());
    selectEntry(window, "Other.jDB");
    // Other.jDB is already at the top, so moving up changes nothing. Further down the second press
    // of the down button does the same at the bottom end. The final check reads the stored list,
    // where the default database now comes first.
    window.btnUpClick();
    EXPECT_EQ(entries(window), QStringList({"Other.jDB", "Tarnvilo.jDB"}));
    window.btnDownClick();
    EXPECT_EQ(entries(window), QStringList({"Tarnvilo.jDB", "Other.jDB"}));
    EXPECT_EQ(selectedEntry(window), "Other.jDB");
    EXPECT_EQ(CurrentDBPath, other);
    window.btnDownClick();
    EXPECT_EQ(listedDatabases(), QStringList({path("DBFiles/Tarnvilo.jDB"), other}));
}

TEST_F(PersonsFrmTest, PhotoFiltersChooseTheRecords) {
    addPersons({{"1", "a"}, {"2", "b"}, {"3", "c"}});
    // The record is named by its AutoId. WPhoto belongs to the first pair of filter buttons and
    // WPhoto1 to the second, so record 2 answers to RBYesImg1 and record 3 to RBYesImg2, while
    // record 1 has neither photo.
    PersonRecords::setPhoto(db(), 2, PersonRecords::Photo::WPhoto, "BM");
    PersonRecords::setPhoto(db(), 3, PersonRecords::Photo::WPhoto1, "BM");
    TPersonsFrm window(program.path());
    EXPECT_EQ(window.PnlTitle->text(), "3 笔");
    // Neighbouring cases use different buttons, which matters because setChecked on a button
    // already checked sends no signal and would leave the records unfiltered anew.
    const std::pair<QRadioButton*, QStringList> cases[] = {
        {window.RBYesImg1, {"2"}},     {window.RBNoImg1, {"1", "3"}},   {window.RBYesImg2, {"3"}},
        {window.RBNoImg2, {"1", "2"}}, {window.RBAll, {"1", "2", "3"}},
    };
    for (const auto& [button, ids] : cases) {
        button->setChecked(true);
        QStringList shown;
        for (int row = 0; row < window.QryMain->rowCount(); ++row)
            shown.append(cell(window, row, "WId"));
        EXPECT_EQ(shown, ids) << button->text().toStdString();
    }
}

TEST_F(PersonsFrmTest, AddingAndDeletingKeepTheOrderNumbers) {
    addPersons({{"1", "a"}, {"2", "b"}, {"3", "c"}});
    TPersonsFrm window(program.path());
    // No record has a photo, so this filter empties the window. A new record would be hidden by it
    // as well, which is why adding one must first switch back to all records.
    window.RBYesImg1->setChecked(true);
    EXPECT_EQ(window.QryMain->rowCount(), 0);

    window.btnAddNewClick();
    EXPECT_TRUE(window.RBAll->isChecked());
    EXPECT_EQ(orderNumbers(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(window.DBGMain->currentIndex().row(), 3);
    EXPECT_EQ(window.QryMain->index(3, 0).data().toInt(), 4);
    EXPECT_EQ(window.PnlTitle->text(), "4 笔");

    // Rows 0 and 3 hold the order numbers 1 and 4. Deleting them leaves 2 and 3 as they are,
    // without renumbering.
    window.DBGMain->setTicked(0, true);
    window.DBGMain->setTicked(3, true);
    {
        ScriptedDialogs dialogs({yes()});
        window.btnDeleteClick();
        EXPECT_EQ(dialogs.requests()[0].text, "确认删除选择的记录吗？");
        EXPECT_EQ(dialogs.requests()[0].flags, int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION);
    }
    EXPECT_EQ(orderNumbers(), QStringList({"2", "3"}));
    EXPECT_EQ(cell(window, 0, "WId"), "2");
    EXPECT_EQ(window.DBGMain->selectedCount(), 0);

    window.btnAddNewClick();
    // The new number is one above the highest left, 3 + 1 = 4. Counting the records instead would
    // give 3 a second time.
    EXPECT_EQ(orderNumbers(), QStringList({"2", "3", "4"}));

    {
        ScriptedDialogs dialogs({yes()}); // nothing ticked
        window.btnDeleteClick();
    }
    window.DBGMain->setTicked(0, true);
    {
        // Now a record is ticked but the answer is no, so it must survive; the pass before had the
        // yes but nothing ticked.
        ScriptedDialogs dialogs({no()});
        window.btnDeleteClick();
    }
    EXPECT_EQ(orderNumbers(), QStringList({"2", "3", "4"}));
}

// Delete, F2 and F3 on the grid run their commands once; typed into a cell being edited they
// do nothing: no window opens and the half-typed value is not stored.
TEST_F(PersonsFrmTest, GridKeysActOnlyWhileNoCellIsEdited) {
    addPersons({{"1", "a"}});
    TPersonsFrm window(program.path());
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window. Without this wait focusWidget() below could return
    // null or a widget of another window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Gives the Delete key a record to ask about; with nothing ticked the test could not count on
    // a question.
    window.DBGMain->setTicked(0, true);
    const QModelIndex name = window.QryMain->index(0, columnOf(window, "WName"));
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_F2, Qt::Key_F3}) {
        SCOPED_TRACE(key);
        window.DBGMain->setCurrentIndex(name);
        window.DBGMain->setFocus();
        {
            // A single rejected answer serves all three keys, whatever dialog they open, and
            // leaves the record unchanged. The count of one shows that the key did not run its
            // command twice.
            ScriptedDialogs dialogs({Answer{QDialog::Rejected, false, {}, {}}});
            QTest::keyClick(window.DBGMain, key);
            EXPECT_EQ(dialogs.requests().size(), 1);
        }
        window.DBGMain->edit(name);
        ASSERT_TRUE(window.DBGMain->isEditing());
        // While a cell is edited the focus lies in its editor, a widget apart from the grid. The
        // keys go there, which is where a shortcut of the window could still catch them.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, window.DBGMain);
        QTest::keyClicks(editor, "xy");
        {
            ScriptedDialogs none({});
            QTest::keyClick(editor, key);
        }
        EXPECT_TRUE(window.DBGMain->isEditing());
        // Escape drops the typed "xy", so the next key starts again from the stored name "a".
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(column("SELECT WName FROM MainData"), QStringList({"a"}));
        EXPECT_EQ(orderNumbers(), QStringList({"1"}));
    }
}

// Types into whatever has the focus, key by key, as a person at the keyboard does.
void typeAtFocus(const QString& text, int delayMs) {
    // With a null widget QTest looks for the focus at each key, so typing moves into the editor as
    // soon as one opens. The cast picks the QWidget overload, the delay lets events run before the
    // key, and toLatin1() limits the text to Latin-1 characters.
    for (const QChar c : text) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1(), {}, delayMs);
    }
}

// Counts Qt's warnings about an editor that the grid no longer knows while alive.
struct ForeignEditorWarnings {
    // The message handler must be a plain function, so the lambda captures nothing and the state
    // is static. Only one object may live at a time: a second would keep this same handler as the
    // previous one, which would then call itself without end.
    ForeignEditorWarnings() {
        count = 0;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (text.contains("does not belong to this view"))
                    ++count;
                // Messages are passed on, counted or not, so the test log stays complete.
                previous(type, context, text);
            });
    }
    ~ForeignEditorWarnings() { qInstallMessageHandler(previous); }
    static inline int count = 0;
    static inline QtMessageHandler previous = nullptr;
};

// A click on a cell followed at once by typing: every typed key lands in that
// cell, whether the editor opens with the first key or after the click.
TEST_F(PersonsFrmTest, TypingRightAfterAClickEditsTheClickedRecordWhole) {
    addPersons({{"A001", "a"}, {"B002", "b"}});
    TPersonsFrm window(program.path());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const ForeignEditorWarnings foreignEditors;
    const int id = columnOf(window, "WId");
    // The delays are fractions of the system's double-click time, because Qt waits that long after
    // a click before it opens an editor. At 400 ms, for instance, the cases type every 50, 133 or
    // 800 ms.
    const int interval = QApplication::doubleClickInterval();
    const auto clickCell = [&](int row) {
        const QRect cellRect = window.DBGMain->visualRect(window.QryMain->index(row, id));
        QTest::mouseClick(window.DBGMain->viewport(), Qt::LeftButton, {}, cellRect.center());
    };
    struct Case {
        const char* name;
        bool addRecord;
        int row;
        int delayMs; // between the click and each key
    };
    // The two records made above are rows 0 and 1, so the added ones come to rows 2 and 3. Each
    // case edits a different row, and in the end all four hold the same text.
    const Case cases[] = {
        {"new record, fast", true, 2, interval / 8},
        {"new record, human speed", true, 3, interval / 3},
        {"existing record, human speed", false, 1, interval / 3},
        {"existing record, slow", false, 0, interval * 2},
    };
    for (const Case& c : cases) {
        if (c.addRecord)
            window.btnAddNewClick();
        else
            clickCell(c.row); // makes the cell current first
        ASSERT_EQ(window.DBGMain->currentIndex(), window.QryMain->index(c.row, id)) << c.name;
        // This is the click under test: it hits a cell that is already current, which is what can
        // start an editor after the delay.
        clickCell(c.row);
        typeAtFocus("A7x", c.delayMs);
        // Long enough for an editor delayed by the click to open late. If one did, the "y" would
        // start a new text or replace the old; the result A7xy shows that it was added to the same
        // edit.
        QTest::qWait(interval * 2);
        typeAtFocus("y", 0);
        // Enter, and the Tab that the main window's Enter-as-Tab sends behind it.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_FALSE(window.DBGMain->isEditing()) << c.name;
        // Return and the Tab behind it move on by one column together, not by one each.
        EXPECT_EQ(window.DBGMain->currentIndex(), window.QryMain->index(c.row, id + 1)) << c.name;
        EXPECT_EQ(cell(window, c.row, "WId"), "A7xy") << c.name;
    }
    EXPECT_EQ(foreignEditors.count, 0);
    EXPECT_EQ(column("SELECT WId FROM MainData ORDER BY AutoId"),
              QStringList({"A7xy", "A7xy", "A7xy", "A7xy"}));
}

TEST_F(PersonsFrmTest, TitleClicksSortTheLoadedRecords) {
    QList<QStringList> rows;
    // Record i is named after 599 - i, with zeros in front so that text order equals number order.
    // Sorting by name thus turns the loading order round.
    for (int i = 0; i < 600; ++i)
        rows.append({QString::number(i), QStringLiteral("n%1").arg(599 - i, 3, 10, QChar('0'))});
    addPersons(rows);
    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(5, 1));
    // Row 5 is the record with AutoId 6 and the name n594. It is both current and ticked, to be
    // followed through the sorting.
    window.DBGMain->setTicked(5, true);

    QHeaderView* titles = window.DBGMain->horizontalHeader();
    const int nameColumn = columnOf(window, "WName");
    const QPoint title(titles->sectionViewportPosition(nameColumn) + 5, 5);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(window.DBGMain->sortMarker(nameColumn), TDBGridEh::SortMarker::Down);
    EXPECT_EQ(cell(window, 0, "WName"), "n000");
    EXPECT_EQ(cell(window, 599, "WName"), "n599");
    // Ascending, n594 stands in row 594, so the current row follows the record and not the
    // position. The tick is kept as AutoId 6 and needs no change.
    EXPECT_EQ(window.DBGMain->currentIndex().row(), 594);
    EXPECT_EQ(window.DBGMain->selectedBookmarks(), QList<qint64>({6}));

    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(window.DBGMain->sortMarker(nameColumn), TDBGridEh::SortMarker::Up);
    EXPECT_EQ(cell(window, 0, "WName"), "n599");
    // Descending, row r shows 599 - r, here 599 - 300 = 299, and the followed record is back in
    // row 5.
    EXPECT_EQ(cell(window, 300, "WName"), "n299");
    EXPECT_EQ(window.DBGMain->currentIndex().row(), 5);

    // No photos are stored, so this filter keeps all 600 records, but loading them again takes the
    // sorting and its marker away.
    window.RBNoImg1->setChecked(true);
    EXPECT_EQ(window.DBGMain->sortMarker(nameColumn), TDBGridEh::SortMarker::None);
    EXPECT_EQ(cell(window, 0, "WName"), "n599");
    EXPECT_EQ(cell(window, 0, "WId"), "0");
}

TEST_F(PersonsFrmTest, NamesSortInChineseOrder) {
    addPersons({{"1", "张三"}, {"2", "李四"}, {"3", "王五"}, {"4", "阿明"}});
    TPersonsFrm window(program.path());
    const int nameColumn = columnOf(window, "WName");
    // The order goes by pronunciation: a, li, wang, zhang. Plain character codes would put 张三
    // first and 阿明 last.
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"阿明", "李四", "王五", "张三"}));
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"张三", "王五", "李四", "阿明"}));
}

// The kept sort keys follow every change: the window's order always matches the database's
// own Chinese collation, ties by OrderBH, no value first.
TEST_F(PersonsFrmTest, SortedNamesStayInChineseOrderAsRecordsChange) {
    addPersons({{"1", "张三"}, {"2", "李四"}, {"3", "王五"}, {"4", "阿明"}, {"5", "李四"}});
    TPersonsFrm window(program.path());
    const int nameColumn = columnOf(window, "WName");
    // Sorting and editing may move a record, so its row is looked up anew before each use.
    const auto rowOfId = [&](const QString& id) {
        for (int row = 0; row < window.QryMain->rowCount(); ++row)
            if (cell(window, row, "WId") == id)
                return row;
        return -1;
    };
    // Two title clicks give the ascending and then the descending order. Each call ends on
    // descending, so the first click of the next call turns to ascending again and the steps can
    // follow one another. WId is compared rather than the name, which would not show a wrong order
    // among equal names.
    const auto expectBothOrders = [&](const char* step) {
        for (const char* direction : {"", " DESC"}) {
            window.DBGMain->clickTitle(nameColumn);
            EXPECT_EQ(shownColumn(window, "WId"),
                      column(QStringLiteral("SELECT WId FROM MainData ORDER BY WName COLLATE CHINESE%1, "
                                            "OrderBH, AutoId")
                                 .arg(direction)))
                << step << direction;
        }
    };
    expectBothOrders("loaded");

    PersonRecordModel& model = *window.QryMain;
    model.setData(model.index(rowOfId("1"), nameColumn), "白雪");
    // An empty text is stored as NULL, so this record has no value and moves to the front in
    // ascending order.
    model.setData(model.index(rowOfId("4"), nameColumn), "");
    expectBothOrders("edited");

    for (const auto& [id, name] : {std::pair{"6", "陈红"}, {"7", "张三"}, {"8", "阿明"}}) {
        const int row = model.appendRecord();
        model.setData(model.index(row, columnOf(window, "WId")), id);
        model.setData(model.index(row, nameColumn), name);
    }
    expectBothOrders("inserted");

    // The AutoIds are collected before the call, as the rows shift once records go. Record 2 is
    // one of the two named 李四, so the other must keep its place without it.
    model.deleteRecords({model.autoId(rowOfId("2")), model.autoId(rowOfId("6"))});
    expectBothOrders("deleted");

    // Written by another window, then read again.
    db().exec("UPDATE MainData SET WName = '赵六' WHERE WId = '3'");
    // Gives record 7 the name record 1 already has, so a tie arises from a write the model did not
    // make. It learns of it through refresh().
    db().exec("UPDATE MainData SET WName = '白雪' WHERE WId = '7'");
    model.refresh();
    expectBothOrders("written elsewhere");
}

// Records whose names collate equal keep the database's order by OrderBH, then AutoId, whether
// few of them tie or thousands, with photos stored, OrderBH scrambled or missing, and found records.
TEST_F(PersonsFrmTest, EqualNamesSortByOrderNumberAsTheDatabaseDoes) {
    const QStringList names = {"张三", "李四", "張三", "阿明", "", "白雪"};
    QList<QStringList> rows;
    // Names repeat every six records, about 500 of each, except that 7, 507 and so on up to 2507
    // carry their own number, a few single values among the large groups.
    for (int i = 0; i < 3000; ++i)
        rows.append({QString::number(i), i % 500 == 7 ? QString::number(i) : names[i % names.size()]});
    addPersons(rows);
    db().exec("UPDATE MainData SET WName = NULL WHERE WName = ''");
    // Scatters the order numbers against the age of the records: AutoId 1 gets 7919 % 1009 = 856,
    // AutoId 2 gets 703.
    db().exec("UPDATE MainData SET OrderBH = (AutoId * 7919) % 1009");
    // Where the number is missing, AutoId has to decide. Records 97 and 679, for example, are both
    // 张三 and both without a number.
    db().exec("UPDATE MainData SET OrderBH = NULL WHERE AutoId % 97 = 0");
    for (const qint64 autoId : {1, 2, 8, 500})
        PersonRecords::setPhoto(db(), autoId, PersonRecords::Photo::WPhoto1, QByteArray(9000, 'p'));
    TPersonsFrm window(program.path());
    const int nameColumn = columnOf(window, "WName");
    const auto expectBothOrders = [&](const QString& where, const char* step) {
        for (const char* direction : {"", " DESC"}) {
            window.DBGMain->clickTitle(nameColumn);
            EXPECT_EQ(shownColumn(window, "WId"),
                      column(QStringLiteral("SELECT WId FROM MainData %1 ORDER BY WName COLLATE CHINESE%2, "
                                            "OrderBH, AutoId")
                                 .arg(where, direction)))
                << step << direction;
        }
    };
    expectBothOrders("", "thousands tie");
    // WId holds text, so it is cast to compare as a number; as text "100" would come before "60".
    // The SQL of the check repeats the same condition, leaving the 60 records 0 to 59.
    window.QryMain->find("CAST(WId AS INTEGER) < ?", {60}, PersonRecords::PhotoFilter::All);
    expectBothOrders("WHERE CAST(WId AS INTEGER) < 60", "few tie");
}

// A title click that only turns the order round reads the records again once anyone
// wrote, through this window's connection or another; found records keep their search.
TEST_F(PersonsFrmTest, TitleClicksFollowWritesAndTheSearch) {
    addPersons({{"1", "张三"}, {"2", "李四"}, {"3", "王五"}, {"4", "阿明"}});
    TPersonsFrm window(program.path());
    const int nameColumn = columnOf(window, "WName");
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"阿明", "李四", "王五", "张三"}));

    // Turning the loaded rows round would still show 阿明 last. The new name has to be read before
    // the order is reversed.
    db().exec("UPDATE MainData SET WName = '陈红' WHERE WId = '4'");
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"张三", "王五", "李四", "陈红"}));

    // A connection of its own to the same file. The window's connection did not make this write
    // and still has to notice it at the next click.
    PersonConnection other(db().path());
    other.exec("UPDATE MainData SET WName = '白雪' WHERE WId = '1'");
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"白雪", "陈红", "李四", "王五"}));

    // A number and a text bound as the search dialog binds them.
    window.QryMain->find("WId IN (?, ?, ?)", {QString("1"), 2, QString("4")},
                         PersonRecords::PhotoFilter::All);
    window.DBGMain->clickTitle(nameColumn);
    // The sorting was ascending before the search. That one click gives Down again, not Up, shows
    // that the search began with no sorting.
    ASSERT_EQ(window.DBGMain->sortMarker(nameColumn), TDBGridEh::SortMarker::Down);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"白雪", "陈红", "李四"}));
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"李四", "陈红", "白雪"}));
}

// An order met before is reused only while no one writes to the database.
TEST_F(PersonsFrmTest, TitleClicksOnAColumnMetBeforeFollowWrites) {
    // The ids and names are in different orders, so each title gives its own sequence and a
    // mixed-up one would be seen.
    addPersons({{"3", "张三"}, {"1", "李四"}, {"2", "王五"}});
    TPersonsFrm window(program.path());
    const int nameColumn = columnOf(window, "WName");
    const int idColumn = columnOf(window, "WId");
    window.DBGMain->clickTitle(idColumn);
    window.DBGMain->clickTitle(nameColumn);
    // The second visit to this column, with no write in between: the case where the order found
    // earlier can be used again.
    window.DBGMain->clickTitle(idColumn);
    EXPECT_EQ(shownColumn(window, "WId"), QStringList({"1", "2", "3"}));
    window.DBGMain->clickTitle(nameColumn);
    EXPECT_EQ(shownColumn(window, "WName"), QStringList({"李四", "王五", "张三"}));

    PersonConnection other(db().path());
    other.exec("UPDATE MainData SET WId = '0' WHERE WName = '张三'");
    // Reusing the earlier order would leave the changed record last, as 1, 2, 0. After the foreign
    // write it has to come first.
    window.DBGMain->clickTitle(idColumn);
    EXPECT_EQ(shownColumn(window, "WId"), QStringList({"0", "1", "2"}));
}

TEST_F(PersonsFrmTest, ClearingAllRecordsEmptiesAndCompactsTheDatabase) {
    QList<QStringList> rows;
    for (int i = 0; i < 500; ++i)
        rows.append({QString::number(i), QString(400, QChar('x'))});
    // 500 names of 400 characters make at least 200,000 bytes, enough for the shrinking of the
    // file to be plain to see.
    addPersons(rows);
    TPersonsFrm window(program.path());
    {
        ScriptedDialogs dialogs({no()});
        window.btnClearClick();
    }
    EXPECT_EQ(window.QryMain->rowCount(), 500);
    const qint64 sizeBefore = QFileInfo(CurrentDBPath).size();
    {
        ScriptedDialogs dialogs({yes()});
        window.btnClearClick();
        EXPECT_EQ(dialogs.requests()[0].text, "确认清除所有记录？");
    }
    EXPECT_EQ(column("SELECT COUNT(*) FROM MainData"), QStringList({"0"}));
    // Deleting rows alone leaves a SQLite file at its size, with free pages inside. It gets this
    // small only if it is compacted as well.
    EXPECT_LT(QFileInfo(CurrentDBPath).size(), sizeBefore / 4);
    EXPECT_EQ(window.QryMain->rowCount(), 0);
    EXPECT_EQ(window.PnlTitle->text(), "0 笔");
    window.btnAddNewClick();
    // After clearing, AutoId starts from 1 again instead of going on from 501.
    EXPECT_EQ(window.QryMain->autoId(0), 1);
}

TEST_F(PersonsFrmTest, RenumberingAsksAndRewritesTheOrder) {
    addPersons({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}});
    // The records get the numbers 20, 9, 5 and 9. Sorted they are record 3, then 2 and 4, which
    // tie on 9 and go by AutoId, then 1, so renumbering must give 4, 2, 1, 3.
    db().exec(
        "UPDATE MainData SET OrderBH = CASE AutoId WHEN 1 THEN 20 WHEN 2 THEN 9 WHEN 3 THEN 5 ELSE 9 END");
    TPersonsFrm window(program.path());
    {
        ScriptedDialogs dialogs({no()});
        window.MRefreshBhClick();
    }
    EXPECT_EQ(orderNumbers(), QStringList({"20", "9", "5", "9"}));
    {
        ScriptedDialogs dialogs({yes()});
        window.MRefreshBhClick();
        EXPECT_EQ(dialogs.requests()[0].flags, int(Dialogs::MB_YESNO) | Dialogs::MB_ICONINFORMATION);
    }
    EXPECT_EQ(orderNumbers(), QStringList({"4", "2", "1", "3"}));
    // The window shows the new order at once: the first record has become the last row.
    EXPECT_EQ(window.QryMain->index(3, 0).data().toInt(), 4);
    EXPECT_EQ(cell(window, 3, "WId"), "1");
}

TEST_F(PersonsFrmTest, PastingFillsCellsFromTheCurrentOneAndAppendsRecords) {
    addPersons({{"1", "a"}, {"2", "b"}});
    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, columnOf(window, "WName")));
    // Tabs part the cells and line ends the records. From row 1 at WName, x and y go into the
    // second record and its next column; the other two lines find no row and append records 3 and
    // 4. The line end after q must not add a fifth.
    QApplication::clipboard()->setText("x\ty\r\nz\tv\r\nq\r\n");
    QTest::keyClick(window.DBGMain, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(
        column("SELECT IFNULL(WId, '') || '|' || IFNULL(WName, '') || '|' || IFNULL(DepName, '') || '|' "
               "|| OrderBH FROM MainData ORDER BY AutoId"),
        QStringList({"1|a||1", "2|x|y|2", "|z|v|3", "|q||4"}));
    EXPECT_EQ(window.QryMain->rowCount(), 4);
    EXPECT_EQ(cell(window, 1, "DepName"), "y");
    EXPECT_EQ(cell(window, 3, "WName"), "q");
}

// A typed value the database refuses (too long for its field) stays in the cell's editor
// after the message, whichever key ends the edit, to be shortened or given up with Escape.
TEST_F(PersonsFrmTest, ARefusedTypedValueStaysInItsEditor) {
    addPersons({{"1", "a"}, {"2", "b"}});
    TPersonsFrm window(program.path());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QModelIndex name = window.QryMain->index(0, columnOf(window, "WName"));
    // Ten characters more than the 50 the field allows, the number the message has to mention.
    const QString tooLong(60, QChar('x'));
    // Follows what the database should hold after each pass, for use in the next one.
    QString stored = "a";
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        window.DBGMain->setCurrentIndex(name);
        window.DBGMain->edit(name);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, tooLong);
        {
            ScriptedDialogs dialogs({ok()});
            QTest::keyClick(editor, key);
            // Tab and Return each try to store the value once. A second message would mean that
            // closing the editor or losing the focus had tried again.
            ASSERT_EQ(dialogs.requests().size(), 1);
            EXPECT_TRUE(dialogs.requests()[0].text.contains("50"))
                << dialogs.requests()[0].text.toStdString();
        }
        EXPECT_TRUE(window.DBGMain->isEditing());
        ASSERT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), tooLong);
        EXPECT_EQ(column("SELECT WName FROM MainData"), QStringList({stored, "b"}));

        // Shortened, it is stored and the editor closes (Tab goes on to edit the next cell).
        stored = tooLong.left(key == Qt::Key_Tab ? 50 : 49);
        // With Tab it is 50 characters, the limit itself, and with Return 49, so the second pass
        // stores something the first did not leave behind.
        editor->setText(stored);
        QTest::keyClick(editor, key);
        EXPECT_EQ(column("SELECT WName FROM MainData"), QStringList({stored, "b"}));
        EXPECT_EQ(window.DBGMain->isEditing(), key == Qt::Key_Tab);
        // Tab has opened an editor on the next cell; it is given up so that the next pass starts
        // with none open.
        if (window.DBGMain->isEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // A click on another row tells once; the editor stays on its cell. Escape gives it up.
    window.DBGMain->setCurrentIndex(name);
    window.DBGMain->edit(name);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(tooLong);
    {
        // Two answers are ready although one message is expected, so a second message would be
        // answered and show up in the count.
        ScriptedDialogs dialogs({ok(), ok()});
        const QModelIndex other = window.QryMain->index(1, name.column());
        QTest::mouseClick(window.DBGMain->viewport(), Qt::LeftButton, {},
                          window.DBGMain->visualRect(other).center());
        // Runs what the click left in the event queue, so that a late message or a late change of
        // the current cell is seen by the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.requests().size(), 1);
    }
    ASSERT_TRUE(window.DBGMain->isEditing());
    EXPECT_EQ(window.DBGMain->currentIndex(), name);
    EXPECT_EQ(editor->text(), tooLong);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(window.DBGMain->isEditing());
    EXPECT_EQ(cell(window, 0, "WName"), stored);
}

TEST_F(PersonsFrmTest, RefusedWritesLeaveTheDatabaseAsItWas) {
    addPersons({{"1", "a"}, {"2", "b"}});
    // Both inserting and updating are blocked for this name, so the refusal comes whichever way
    // the model writes a new record. ABORT undoes only the failing statement; earlier ones in a
    // transaction stay until it is rolled back.
    db().exec("CREATE TRIGGER RefuseInsert BEFORE INSERT ON MainData WHEN NEW.WName = 'bad' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db().exec("CREATE TRIGGER RefuseUpdate BEFORE UPDATE ON MainData WHEN NEW.WName = 'bad' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    TPersonsFrm window(program.path());
    const int nameColumn = columnOf(window, "WName");
    window.DBGMain->setCurrentIndex(window.QryMain->index(0, nameColumn));
    {
        ScriptedDialogs dialogs({ok()});
        // The first two lines fit the existing records and could be written; the third needs a new
        // record and fails. The paste counts as one whole, so x and y must vanish too, from the
        // database and from the window.
        EXPECT_FALSE(window.DBGMain->pasteText("x\ny\nbad"));
        EXPECT_TRUE(dialogs.requests()[0].text.contains("refused"));
        EXPECT_EQ(dialogs.requests()[0].flags, Dialogs::MB_ICONERROR);
    }
    {
        ScriptedDialogs dialogs({ok()});
        EXPECT_FALSE(window.QryMain->setData(window.QryMain->index(1, nameColumn), "bad"));
    }
    EXPECT_EQ(column("SELECT WName FROM MainData ORDER BY AutoId"), QStringList({"a", "b"}));
    EXPECT_EQ(window.QryMain->rowCount(), 2);
    EXPECT_EQ(cell(window, 0, "WName"), "a");
    EXPECT_EQ(cell(window, 1, "WName"), "b");

    // After two refusals ordinary writing has to work again, with no transaction left open. The
    // empty text is stored as NULL.
    EXPECT_TRUE(window.QryMain->setData(window.QryMain->index(1, nameColumn), "good"));
    EXPECT_TRUE(window.QryMain->setData(window.QryMain->index(0, nameColumn), ""));
    EXPECT_EQ(column("SELECT IFNULL(WName, 'null') FROM MainData ORDER BY AutoId"),
              QStringList({"null", "good"}));
}

TEST_F(PersonsFrmTest, UnreadableOrMissingDatabasesAreReported) {
    QFile garbage(path("DBFiles/Broken.jDB"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Not a SQLite file, as the header is missing. Lying in the database folder it is still listed
    // by its name, and the failure comes when it is chosen.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    addPersons({{"1", "a"}});
    TPersonsFrm window(program.path());
    ASSERT_EQ(entries(window), QStringList({"Broken.jDB", "Tarnvilo.jDB"}));
    {
        ScriptedDialogs dialogs({ok()});
        selectEntry(window, "Broken.jDB");
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("警告"));
        EXPECT_EQ(dialogs.requests()[0].flags, Dialogs::MB_ICONERROR);
    }
    // Refused, it changes nothing: the database shown before stays.
    EXPECT_EQ(window.QryMain->rowCount(), 1);
    EXPECT_EQ(CurrentDBPath, path("DBFiles/Tarnvilo.jDB"));

    selectEntry(window, "Tarnvilo.jDB");
    EXPECT_EQ(window.QryMain->rowCount(), 1);
    // The entry stays in the list while its file is gone, so the window has to look for the file
    // when the entry is chosen.
    garbage.remove();
    {
        ScriptedDialogs dialogs({ok()});
        selectEntry(window, "Broken.jDB");
        EXPECT_EQ(dialogs.requests()[0].text, "文件不存在!");
    }
}

TEST_F(PersonsFrmTest, SinglePickModeConfirmsTheDoubleClickedRecord) {
    addPersons({{"1", "a"}, {"2", "b"}, {"3", "c"}});
    // Moves the order numbers to 11, 12 and 13. The picked value 12 then cannot be mistaken for a
    // row, an AutoId or a WId.
    db().exec("UPDATE MainData SET OrderBH = OrderBH + 10");
    TPersonsFrm window(program.path());
    window.SetSinglePickMode();
    window.show();
    EXPECT_TRUE(window.btnSelect->isVisible());
    EXPECT_FALSE(window.DBGMain->multiSelect());
    EXPECT_TRUE(window.PnlLeft->isEnabled());

    const QRect row = window.DBGMain->visualRect(window.QryMain->index(1, columnOf(window, "WName")));
    // A double click as the system delivers it: press, release, double-click press.
    QTest::mouseClick(window.DBGMain->viewport(), Qt::LeftButton, {}, row.center());
    // Follows a single click on the same cell, which by itself must not confirm anything or get in
    // the way, for instance by starting an edit.
    QTest::mouseDClick(window.DBGMain->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.PickedOrderBh(), "12");
}

TEST_F(PersonsFrmTest, SinglePickModeKeepsTheSingleSelectionAfterTheRecordWindow) {
    addPersons({{"1", "a"}});
    TPersonsFrm window(program.path());
    window.SetSinglePickMode();
    {
        // The record window is answered by the script and closes at once. On return the grid must
        // not be set back to its usual multiple selection, since this window is to yield one
        // record.
        ScriptedDialogs closeRecordWindow({ok()});
        window.btnSingleRecClick();
    }
    EXPECT_FALSE(window.DBGMain->multiSelect());
}
