/*
 * Takes person databases through their life: creation from a template at first start, upgrade of
 * older files, adding and numbering records, photos, clearing with compaction, and refusal of
 * unsuitable files. The fixture prepares a temporary program folder, which makes its default
 * database current; from then on most record tests work through SharedConnection(). AutoId
 * identifies a row and follows insertion, while OrderBH holds its changeable position, and many
 * checks rest on that difference.
 */
#include "persondata/PersonDatabase.h"

#include "TestSupport.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecords.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace PersonDatabaseFiles;

namespace {

// A program folder prepared as at the first start, with its default database current.
class PersonDatabaseTest : public ::testing::Test {
protected:
    PersonDatabaseTest() : database(program.path()) { database.prepareAtStartup(); }
    // The body runs before the members are destroyed, so the current database is given up while
    // its folder still exists.
    ~PersonDatabaseTest() override { switchCurrentDatabase(""); }

    // Has to stay above database, which is constructed from this folder's path; members are
    // initialised in the order of declaration.
    QTemporaryDir program;
    PersonDatabase database;
};

QStringList fieldNames(const QList<PersonSchema::FieldDefinition>& fields) {
    QStringList names;
    for (const auto& field : fields)
        names.append(field.name);
    return names;
}

// Sorted by AutoId and not by the number itself, so each position in the result stands for one
// particular row, in order of insertion.
QList<int> orderNumbers(PersonConnection& db) {
    QSqlQuery query = db.exec("SELECT OrderBH FROM MainData ORDER BY AutoId");
    QList<int> numbers;
    while (query.next())
        numbers.append(query.value(0).toInt());
    return numbers;
}

} // namespace

TEST_F(PersonDatabaseTest, FirstStartMakesTemplateAndDefaultDatabase) {
    EXPECT_TRUE(QFileInfo(templateDatabase(program.path())).isFile());
    EXPECT_FALSE(QFileInfo::exists(shippedTemplate(program.path())));
    EXPECT_EQ(CurrentDBPath, defaultDatabase(program.path()));

    PersonConnection db(CurrentDBPath);
    const QList<PersonSchema::FieldDefinition> fields = PersonSchema::readFieldDictionary(db);
    QStringList defaults;
    for (const auto& field : PersonSchema::defaultFields())
        defaults.append(field.name);
    EXPECT_EQ(fieldNames(fields), defaults);
    EXPECT_EQ(fields.front().caption, "工号");
    // The dictionary has 14 entries, so a last orderId of 13 fits numbering that starts at 0.
    EXPECT_EQ(fields.back().orderId, 13);
    EXPECT_EQ(fields.back().size, 50);
    const QStringList columns = db.columns("MainData");
    for (const char* column : {"AutoId", "WPhoto", "WPhoto1", "OrderBH", "Homepage"})
        EXPECT_TRUE(columns.contains(column)) << column;
    EXPECT_TRUE(db.hasTable("ImageLst"));
    EXPECT_EQ(BuildPersonFields(CurrentDBPath).size(), 14);
}

TEST_F(PersonDatabaseTest, UpgradeNumbersExistingRowsAndRunsOnce) {
    // A shipped template of the old schema that already holds two persons.
    QTemporaryDir other;
    const QString shipped = shippedTemplate(other.path());
    // A connection does not create a missing file, so an empty one is put there first. SQLite
    // takes a file of length zero as an empty database.
    QFile(shipped).open(QIODevice::WriteOnly);
    {
        PersonConnection db(shipped);
        db.exec(
            "CREATE TABLE MainData (AutoId INTEGER PRIMARY KEY AUTOINCREMENT, WId VARCHAR(50), WPhoto BLOB)");
        // The gap between 5 and 9 shows where the numbers come from: the upgrade copies AutoId
        // into OrderBH, where counting the rows would give 1 and 2.
        db.exec("INSERT INTO MainData (AutoId, WId) VALUES (5, 'a'), (9, 'b')");
    }
    PersonDatabase(other.path()).prepareAtStartup();
    EXPECT_FALSE(QFileInfo::exists(shipped));
    PersonConnection db(templateDatabase(other.path()));
    EXPECT_EQ(orderNumbers(db), QList<int>({5, 9}));
    EXPECT_TRUE(db.columns("MainData").contains("WPhoto1"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TbRec").toInt(), 14);

    // With both files present the template is left alone.
    QFile::copy(templateDatabase(other.path()), shipped);
    // The emptied dictionary serves as a marker. Another upgrade or a replacement by the shipped
    // copy would bring its 14 rows back.
    db.exec("DELETE FROM TbRec");
    PersonDatabase(other.path()).prepareAtStartup();
    EXPECT_TRUE(QFileInfo::exists(shipped));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TbRec").toInt(), 0);
}

TEST_F(PersonDatabaseTest, UpgradingAnUpToDateLegacyFileOnlyRenamesIt) {
    // The copy already has the current schema, so its 14 dictionary rows must stay 14 and not be
    // added a second time. The uppercase extension is recognised too.
    const QString legacy = program.filePath("DBFiles/Old.QDB");
    ASSERT_TRUE(QFile::copy(templateDatabase(program.path()), legacy));
    database.UpgradePersonDatabase(legacy, false);
    const QString renamed = program.filePath("DBFiles/Old.jDB");
    ASSERT_TRUE(QFileInfo::exists(renamed));
    PersonConnection db(renamed);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TbRec").toInt(), 14);
}

TEST_F(PersonDatabaseTest, NewDatabaseIsACopyOfTheTemplateAndNeverOverwrites) {
    const QString path = program.filePath("new.jDB");
    ASSERT_TRUE(database.createDatabase(path));
    // An existing file is reported by the return value and not by an exception; the same goes for
    // the database in use.
    EXPECT_FALSE(database.createDatabase(path));
    EXPECT_FALSE(database.createDatabase(CurrentDBPath));
    PersonConnection db(path);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TbRec").toInt(), 14);
}

TEST_F(PersonDatabaseTest, RecordsTakeTheNextOrderNumberAndRenumberInOrder) {
    PersonConnection& db = SharedConnection();
    EXPECT_EQ(PersonRecords::nextOrderNumber(db), 1);
    // Field names match without regard to case, so "wname" fills WName. The returned id is the
    // row's AutoId.
    const qint64 first = PersonRecords::appendRecord(db, {{"WId", "001"}, {"wname", "张三"}});
    // A null QString is stored as NULL, not as empty text, which the isNull() check below tells
    // apart.
    PersonRecords::appendRecord(db, {{"WId", QString()}});
    EXPECT_EQ(orderNumbers(db), QList<int>({1, 2}));
    EXPECT_EQ(db.scalar("SELECT WName FROM MainData WHERE AutoId = ?", {first}).toString(), "张三");
    EXPECT_TRUE(db.scalar("SELECT WId FROM MainData WHERE OrderBH = 2").isNull());

    // The next number is the highest one plus 1, whatever the row count or the last row says. With
    // 20 and 9 it is 21; once that 21 is changed to 5, the highest is 20 again and the next is 21
    // once more.
    db.exec("UPDATE MainData SET OrderBH = 20 WHERE OrderBH = 1");
    db.exec("UPDATE MainData SET OrderBH = 9 WHERE OrderBH = 2");
    PersonRecords::appendRecord(db, {});
    EXPECT_EQ(orderNumbers(db), QList<int>({20, 9, 21}));
    db.exec("UPDATE MainData SET OrderBH = 5 WHERE OrderBH = 21");
    PersonRecords::appendRecord(db, {});
    EXPECT_EQ(orderNumbers(db), QList<int>({20, 9, 5, 21}));
    db.exec("UPDATE MainData SET OrderBH = 9 WHERE OrderBH = 21");
    PersonRecords::renumber(db); // 20, 9, 5, 9 in OrderBH order: 5, 9, 9, 20
    // Equal numbers keep AutoId order, so the second row gets 2 and the fourth gets 3. The third
    // row, with 5, comes first and the first row, with 20, comes last.
    EXPECT_EQ(orderNumbers(db), QList<int>({4, 2, 1, 3}));
}

TEST_F(PersonDatabaseTest, ManyRecordsAreNumberedOnOrNotStoredAtAll) {
    PersonConnection& db = SharedConnection();
    db.exec("INSERT INTO MainData (OrderBH) VALUES (7)");
    // Values go by the order of the names passed in, here WName before WId, and numbering goes on
    // from the 7 already stored.
    PersonRecords::appendRecords(db, {"WName", "WId"}, {{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(orderNumbers(db), QList<int>({7, 8, 9}));
    EXPECT_EQ(db.scalar("SELECT WId FROM MainData WHERE WName = 'b'").toString(), "2");

    // The first row is complete and the second lacks a value. The unchanged numbers below show
    // that the complete row was not kept either.
    EXPECT_THROW(PersonRecords::appendRecords(db, {"WName", "WId"}, {{"c", "3"}, {"d"}}), DatabaseError);
    EXPECT_THROW(PersonRecords::appendRecords(db, {"WName", "No\"Such"}, {{"c", "3"}}), DatabaseError);
    EXPECT_EQ(orderNumbers(db), QList<int>({7, 8, 9}));
}

TEST_F(PersonDatabaseTest, MissingPhotoIsNullAndFiltersTheListing) {
    PersonConnection& db = SharedConnection();
    const qint64 with = PersonRecords::appendRecord(db, {{"WId", "with"}});
    const qint64 without = PersonRecords::appendRecord(db, {{"WId", "without"}});
    PersonRecords::setPhoto(db, with, PersonRecords::Photo::WPhoto, QByteArray("\x89PNG"));
    // An empty photo and a null one both end up as NULL. Stored as an empty blob, this one would
    // make the row count as having a photo.
    PersonRecords::setPhoto(db, without, PersonRecords::Photo::WPhoto, QByteArray(""));
    PersonRecords::setPhoto(db, with, PersonRecords::Photo::WPhoto1, QByteArray());

    const QList<PersonField> fields = BuildPersonFields(CurrentDBPath);
    // The filter numbers run one ahead of the column names: Photo1 stands for WPhoto and Photo2
    // for WPhoto1.
    const struct {
        PersonRecords::PhotoFilter filter;
        QStringList ids;
    } cases[] = {
        {PersonRecords::PhotoFilter::All, {"with", "without"}},
        {PersonRecords::PhotoFilter::WithPhoto1, {"with"}},
        {PersonRecords::PhotoFilter::WithoutPhoto1, {"without"}},
        {PersonRecords::PhotoFilter::WithPhoto2, {}},
        {PersonRecords::PhotoFilter::WithoutPhoto2, {"with", "without"}},
    };
    for (const auto& c : cases) {
        QSqlQuery query = PersonRecords::listRecords(db, fields, c.filter);
        QStringList ids;
        while (query.next())
            ids.append(query.value("WId").toString());
        EXPECT_EQ(ids, c.ids) << int(c.filter);
    }
}

TEST_F(PersonDatabaseTest, FieldNamesCannotChangeAStatement) {
    PersonConnection& db = SharedConnection();
    // Names become part of the SQL text and cannot be bound, so they are checked before use.
    // OrderBH is refused although the column exists, since appendRecord assigns that number
    // itself.
    const QString names[] = {
        "WId) VALUES (1); DROP TABLE MainData; --",
        "WId\"",
        "OrderBH",
        "fd1",
    };
    for (const QString& name : names)
        EXPECT_THROW(PersonRecords::appendRecord(db, {{name, "x"}}), DatabaseError) << name.toStdString();
    // Put into the statement as it is, this name would select two columns, one of them the photo.
    EXPECT_THROW(PersonRecords::listRecords(db, {{"WId, WPhoto", "x", 50}}, PersonRecords::PhotoFilter::All),
                 DatabaseError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 0);

    // The same kind of text is welcome as a value: it is bound, and comes back unchanged.
    const QString value = "'); DROP TABLE MainData; --";
    PersonRecords::appendRecord(db, {{"WName", value}});
    EXPECT_EQ(db.scalar("SELECT WName FROM MainData").toString(), value);
}

TEST_F(PersonDatabaseTest, ClearingCompactsAndRestartsTheCounter) {
    PersonConnection& db = SharedConnection();
    // Fifty photos of 200,000 bytes make about 10 MB, enough for the file size to show whether
    // space was really given back.
    const QByteArray photo(200000, 'p');
    // One transaction around the loop replaces a commit per record, and shows that the record
    // functions work inside an outer transaction.
    db.transaction([&] {
        for (int i = 0; i < 50; ++i) {
            const qint64 id = PersonRecords::appendRecord(db, {{"WId", QString::number(i)}});
            PersonRecords::setPhoto(db, id, PersonRecords::Photo::WPhoto, photo);
        }
    });
    db.exec("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES ('Logo', 'WId', '/p')");
    const qint64 sizeBefore = QFileInfo(CurrentDBPath).size();

    PersonDatabase::clearAndCompact();
    // Deleting rows usually leaves their pages in an SQLite file for reuse, so a drop below a
    // tenth needs the file to be rebuilt.
    EXPECT_LT(QFileInfo(CurrentDBPath).size(), sizeBefore / 10);
    EXPECT_FALSE(QFileInfo::exists(TempFiles::path("Tarnvilo.db_")));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 0);
    // AUTOINCREMENT goes on counting after rows are deleted, so an id of 1 shows that the counter
    // was reset as well.
    EXPECT_EQ(PersonRecords::appendRecord(db, {{"WId", "new"}}), 1);
    EXPECT_EQ(orderNumbers(db), QList<int>({1}));
    // Clearing concerns persons; the picture links stay.
    EXPECT_EQ(GetImageLstItems(CurrentDBPath, ""), "[Pic]Logo");
}

TEST_F(PersonDatabaseTest, FailedCompactionIsReportedAndLeavesTheDatabaseUsable) {
    PersonConnection& db = SharedConnection();
    PersonRecords::appendRecord(db, {{"WId", "1"}});
    PersonRecords::appendRecord(db, {{"WId", "2"}});
    const QString blocked = TempFiles::path("Tarnvilo.db_");
    // The inner folder keeps the outer one from being empty, so it cannot simply be removed to
    // make room for the compacted file.
    ASSERT_TRUE(QDir().mkpath(blocked + "/keep")); // a folder the compaction cannot replace

    EXPECT_THROW(PersonDatabase::clearAndCompact(), DatabaseError);
    QDir(blocked).removeRecursively();
    // The rows are gone although compaction failed, so the deletion was already complete. The
    // counter was not restarted: after ids 1 and 2 the next is 3.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 0);
    EXPECT_EQ(PersonRecords::appendRecord(db, {{"WId", "3"}}), 3);
}

TEST_F(PersonDatabaseTest, WithoutATemporaryFolderNothingIsWrittenAndClearingIsRefused) {
    PersonConnection& db = SharedConnection();
    PersonRecords::appendRecord(db, {{"WId", "1"}});
    // The system temporary folder names a folder that does not exist.
    struct MissingTemporaryFolder {
        // Initialised before the constructor body runs, and so holds the value from before the
        // change.
        const QByteArray systemFolder = qgetenv("TMPDIR");
        MissingTemporaryFolder() {
            qputenv("TMPDIR", "/no-such-folder-for-brevolant");
            // TempFiles keeps the folder it was given, so changing the variable has no effect
            // until a folder is made again.
            TempFiles::makeFolderUnder(QDir::tempPath());
        }
        ~MissingTemporaryFolder() {
            // A null array means the variable was not set at all, and it is then removed again
            // instead of being left set to empty text.
            systemFolder.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", systemFolder);
            TempFiles::makeFolderUnder(QDir::tempPath());
        }
    } missing;

    EXPECT_TRUE(TempFiles::folder().isEmpty());
    // An empty path, and not "/Tarnvilo.db_": a file name joined to an empty folder would point
    // into the root folder, which is checked at the end.
    EXPECT_TRUE(TempFiles::path("Tarnvilo.db_").isEmpty());
    EXPECT_TRUE(GetTempDir().isEmpty());
    {
        const TempFiles::ScopedFile file("gditmp.jpg", "bytes");
        EXPECT_FALSE(file.written());
    }
    EXPECT_THROW(PersonDatabase::clearAndCompact(), DatabaseError);
    // The refusal comes before anything is deleted, unlike a compaction that fails later, after
    // the rows have gone.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 1);
    for (const char* name : {"/Tarnvilo.db_", "/gditmp.jpg", "/unnamed"})
        EXPECT_FALSE(QFileInfo::exists(name)) << name;
    EXPECT_TRUE(QDir("/").entryList({"brevolant-*"}, QDir::Dirs).isEmpty());
}

TEST_F(PersonDatabaseTest, StartingAgainKeepsTheRememberedDatabase) {
    const QString other = program.filePath("other.jDB");
    ASSERT_TRUE(database.createDatabase(other));
    rememberDatabase(program.path(), other);
    database.prepareAtStartup();
    EXPECT_EQ(CurrentDBPath, other);
    // The setting still names this file, so the next start has to notice that it is missing and
    // fall back to the default.
    QFile::remove(other);
    database.prepareAtStartup();
    EXPECT_EQ(CurrentDBPath, defaultDatabase(program.path()));
}

TEST_F(PersonDatabaseTest, OnlyPlainTablesWithTheirColumnsMakeAPersonDatabase) {
    // Starts from an accepted database and applies the given changes, so a refusal can be put down
    // to them. The connection is closed on return, before the file is examined.
    const auto copyChanged = [&](const QString& name, const QStringList& statements) {
        const QString path = program.filePath(name);
        EXPECT_TRUE(database.createDatabase(path));
        PersonConnection db(path);
        for (const QString& statement : statements)
            db.exec(statement);
        return path;
    };
    // A view or a computed column can answer to the expected names without being stored data. The
    // computed column here takes up no room, yet yields 100,000,000 bytes for a row that is read,
    // so the kind of table and column counts as well as the name.
    const struct {
        QString path;
        bool accepted;
    } cases[] = {
        {copyChanged("plain.jDB", {}), true}, // without picture links yet
        {fuzzRegression("person_database", "persondb-imagelst-infinite-view-fills-disk.jDB"), false},
        {fuzzRegression("person_database", "persondb-tbrec-view-zeroblob-memory.jDB"), false},
        {copyChanged("personsView.jDB", {"ALTER TABLE MainData RENAME TO Persons",
                                         "CREATE VIEW MainData AS SELECT * FROM Persons"}),
         false},
        {copyChanged(
             "computedColumn.jDB",
             {"ALTER TABLE TbRec ADD COLUMN Big BLOB GENERATED ALWAYS AS (zeroblob(100000000)) VIRTUAL"}),
         false},
        {copyChanged("missingColumn.jDB", {"ALTER TABLE TbRec DROP COLUMN FEName"}), false},
        {copyChanged("noDictionary.jDB", {"DROP TABLE TbRec"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString refusal = personDatabaseRefusal(c.path);
        EXPECT_EQ(refusal.isEmpty(), c.accepted) << refusal.toStdString();
        // The message has to name the file, so that the user knows which one was turned down.
        if (!c.accepted)
            EXPECT_TRUE(refusal.contains("“" + QFileInfo(c.path).fileName() + "”")) << refusal.toStdString();
    }
    const QString text = program.filePath("notes.jDB");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a database at all");
    file.close();
    EXPECT_FALSE(personDatabaseRefusal(text).isEmpty());
}

TEST_F(PersonDatabaseTest, ARefusedFileChangesNothing) {
    const QString current = CurrentDBPath;
    const QString refused = fuzzRegression("person_database", "persondb-tbrec-view-zeroblob-memory.jDB");
    {
        // The script is empty because no dialog is expected: the reason for the refusal is handed
        // back in the result, and showing it is left to the caller.
        ScriptedDialogs dialogs({});
        const Acceptance acceptance = acceptDatabase(refused);
        EXPECT_FALSE(acceptance.accepted());
        EXPECT_TRUE(acceptance.refusal.contains(QFileInfo(refused).fileName()));
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    EXPECT_EQ(CurrentDBPath, current);
    // The path and the open connection are separate pieces of shared state, so both are checked
    // for having stayed on the old database.
    EXPECT_EQ(SharedConnection().path(), current);
}
