/*
 * Works on the list of known database files and on the choice of the current one, using a
 * temporary program folder. The settings file holds the remembered paths, and the folder of
 * databases adds what it contains. The later tests follow a remembered path to the database that
 * is actually used, and then switch the shared connection, which is state common to the whole
 * process.
 */
#include "persondata/PersonDatabaseFiles.h"
#include "PersonFixture.h"
#include "persondata/SharedRoutines.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace PersonDatabaseFiles;

namespace {

class PersonDatabaseFilesTest : public ::testing::Test {
protected:
    // The folder has to exist before make() is called, because QFile does not create missing
    // folders.
    PersonDatabaseFilesTest() { QDir().mkpath(databaseFolder(program.path())); }
    QString make(const QString& relative) {
        const QString path = program.filePath(relative);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    // Writes the list in its stored form: a count under FCount and keys numbered from 1, so two
    // paths give DBFile1 and DBFile2.
    void remember(const QStringList& paths) {
        TIniFile settings(ProgramSettingsFile(program.path()));
        settings.WriteInteger("DBFiles", "FCount", int(paths.size()));
        for (qsizetype i = 0; i < paths.size(); ++i)
            settings.WriteString("DBFiles", QString("DBFile%1").arg(i + 1), paths[i]);
    }
    QTemporaryDir program;
};

} // namespace

TEST_F(PersonDatabaseFilesTest, ListTakesRememberedFilesOnceThenTheFolder) {
    const QString other = make("other.jDB");
    const QString inFolder = make("DBFiles/b.jDB");
    const QString first = make("DBFiles/a.jDB");
    const QString legacy = make("DBFiles/old.qDB");
    make("DBFiles/notes.txt");
    // The empty entry, the missing file and the repeats drop out. The uppercase path is a repeat
    // or, where file names are case-sensitive, a missing file. b.jDB keeps its remembered place,
    // so the folder adds just a.jDB, and old.qDB when legacy files are wanted.
    remember({other, "", program.filePath("gone.jDB"), inFolder, other.toUpper(), other});

    EXPECT_EQ(databaseList(program.path(), false), QStringList({other, inFolder, first}));
    EXPECT_EQ(databaseList(program.path(), true), QStringList({other, inFolder, first, legacy}));
}

TEST_F(PersonDatabaseFilesTest, SavingTheListRewritesItsKeys) {
    // Four entries are replaced by two, so DBFile3 and DBFile4 would remain as stale keys if
    // saving merely overwrote.
    remember({"/a", "/b", "/c", "/d"});
    saveDatabaseList(program.path(), {"/x", "/y"});
    const TIniFile settings(ProgramSettingsFile(program.path()));
    EXPECT_EQ(settings.ReadSection("DBFiles"), QStringList({"FCount", "DBFile1", "DBFile2"}));
    EXPECT_EQ(settings.ReadString("DBFiles", "DBFile2", ""), "/y");
    EXPECT_EQ(settings.ReadInteger("DBFiles", "FCount", 0), 2);
}

TEST_F(PersonDatabaseFilesTest, RememberedDatabaseFallsBackToTheDefault) {
    const QString fallback = program.filePath("DBFiles/Tarnvilo.jDB");
    EXPECT_EQ(defaultDatabase(program.path()), fallback);
    EXPECT_EQ(rememberedDatabase(program.path()), fallback); // nothing remembered
    rememberDatabase(program.path(), program.filePath("gone.jDB"));
    EXPECT_EQ(rememberedDatabase(program.path()), fallback);
    // A real person database is copied here because an existing file is not enough: its content is
    // checked too, as the empty file below shows.
    const PersonFixture persons;
    const QString other = program.filePath("other.jDB");
    ASSERT_TRUE(QFile::copy(persons.path(), other));
    rememberDatabase(program.path(), other);
    EXPECT_EQ(rememberedDatabase(program.path()), other);
    // A remembered file that is no person database is not taken.
    rememberDatabase(program.path(), make("empty.jDB"));
    EXPECT_EQ(rememberedDatabase(program.path()), fallback);

    // The file name decides, without regard to case or folder.
    EXPECT_TRUE(isDefaultDatabase("/anywhere/tarnvilo.JDB"));
    EXPECT_FALSE(isDefaultDatabase(other));
}

TEST_F(PersonDatabaseFilesTest, SwitchingMakesTheFileCurrentWithItsPictureLinks) {
    PersonFixture fixture;
    // Removes the picture link table so that its return can be put down to the switch.
    fixture.connection().exec("DROP TABLE ImageLst");
    switchCurrentDatabase(fixture.path());
    EXPECT_EQ(CurrentDBPath, fixture.path());
    EXPECT_TRUE(fixture.connection().hasTable("ImageLst"));
    fixture.connection().exec("INSERT INTO MainData (WId) VALUES ('1')");
    EXPECT_EQ(SharedConnection().scalar("SELECT COUNT(*) FROM MainData").toInt(), 1);

    // Switching to a missing file does not throw; the first query does. SQLite can create a file
    // on opening, so its absence is checked as well.
    switchCurrentDatabase(fixture.folder() + "/missing.jDB");
    EXPECT_THROW(SharedConnection().scalar("SELECT COUNT(*) FROM MainData"), DatabaseError);
    EXPECT_FALSE(QFile::exists(fixture.folder() + "/missing.jDB"));
    // The current path outlives this test, so it is cleared before the fixture goes away.
    switchCurrentDatabase("");
}
