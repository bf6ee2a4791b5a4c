/*
 * Runs statements through a PersonConnection on a fixture database and checks translation,
 * transactions and the reporting of failures. Statements in Jet form are translated on their way
 * to SQLite, while values travel separately as bound parameters. Failures surface as
 * DatabaseError, which DatabaseErrorText turns into a message for the user. SqliteStatement is a
 * second way to run the same SQL, and its results are held against those of exec().
 */
#include "PersonFixture.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/SqliteStatement.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(PersonConnection, JetFormsRunTranslatedWithBoundValues) {
    PersonFixture fixture;
    PersonConnection& db = fixture.connection();
    db.exec("INSERT INTO MainData (WId, WName) VALUES (?, ?)", {"2020-01-02", "Ann*"});
    // The date literal becomes '2020-01-02', the very text stored in WId, so a plain text
    // comparison succeeds.
    EXPECT_EQ(db.scalar("SELECT IIf([WId] = #1/2/2020#, 'same', 'other') FROM [MainData]").toString(),
              "same");
    // The star in the statement becomes a wildcard, whereas the star in the stored name is
    // ordinary text.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData WHERE WName LIKE 'an*'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData WHERE WName = ?", {"ANN*"}).toInt(), 1); // NOCASE
    EXPECT_EQ(db.columns("mainData").mid(0, 3), QStringList({"AutoId", "OrderBH", "WId"}));
    EXPECT_FALSE(db.hasTable("Missing"));
}

TEST(PersonConnection, TransactionKeepsAllOrNothing) {
    PersonFixture fixture;
    PersonConnection& db = fixture.connection();
    // The first insert succeeds and the second fails, so a count of 0 afterwards shows that the
    // first was rolled back.
    EXPECT_THROW(db.transaction([&] {
        db.exec("INSERT INTO MainData (WId) VALUES ('1')");
        db.exec("INSERT INTO NoSuchTable VALUES (1)");
    }),
                 DatabaseError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 0);
    // Runs on the same connection, which also shows that the failed transaction was ended: SQLite
    // refuses to begin one inside another.
    db.transaction([&] { db.exec("INSERT INTO MainData (WId) VALUES ('1')"); });
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 1);
}

// A failure is told by what went wrong and with which file, never in the engine's English.
TEST(PersonConnection, FailuresAreToldByTheirReason) {
    PersonFixture fixture;
    const auto textOf = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const DatabaseError& error) {
            return DatabaseErrorText(error);
        }
        // Reached when nothing was thrown; the empty text then fails the comparison with the
        // expected message.
        return QString();
    };
    const QTemporaryDir dir;
    const QString notes = dir.filePath("notes.jDB");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes lack SQLite's file header. SQLite looks at the header when it first needs the
    // content, which is why a query is run and not just open().
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(textOf([&] { PersonConnection(notes).exec("SELECT 1 FROM MainData"); }),
              "“notes.jDB”不是人员数据库文件，请另选一个文件");
    EXPECT_EQ(textOf([] { PersonConnection(QString()).open(); }),
              "还没有选择人员数据库，请先在数据库列表中选择一个");

    PersonConnection& db = fixture.connection();
    db.exec("CREATE UNIQUE INDEX OneWId ON MainData (WId)");
    db.exec("INSERT INTO MainData (WId) VALUES ('1')");
    EXPECT_TRUE(
        textOf([&] { db.exec("INSERT INTO MainData (WId) VALUES ('1')"); }).startsWith("数据与人员数据库“"));
    // The trigger's own text has to reach the user, since it alone says why the row was turned
    // down.
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON MainData WHEN NEW.WId = 'x' "
            "BEGIN SELECT RAISE(ABORT, '编号x已停用'); END");
    EXPECT_EQ(textOf([&] { db.exec("INSERT INTO MainData (WId) VALUES ('x')"); }),
              "人员数据库拒绝了这些数据：编号x已停用。请修改后再试");
}

// A statement bound through SQLite's own interface stores text as it is, and fails as the same
// statement run through exec() fails: the same reason, subject and engine text.
TEST(PersonConnection, StatementsBoundThroughSqliteStoreAndFailAsExecDoes) {
    PersonFixture fixture;
    PersonConnection& db = fixture.connection();
    db.exec("CREATE UNIQUE INDEX OneWId ON MainData (WId)");
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON MainData WHEN NEW.WName = 'x' "
            "BEGIN SELECT RAISE(ABORT, '姓名x已停用'); END");
    const QString insert = "INSERT INTO MainData (WId, WName, OrderBH) VALUES (?, ?, ?)";
    // The emoji lies outside the basic plane, taking two QChar units but four bytes in UTF-8, so a
    // wrong length or conversion would show.
    const QString stored = QStringLiteral("张三 \"😀\"");
    SqliteStatement statement(db, insert);
    const QByteArray utf8 = stored.toUtf8();
    statement.bindText(1, utf8);
    statement.bindNull(2);
    statement.bindInteger(3, 7);
    statement.run();
    EXPECT_EQ(db.scalar("SELECT WId FROM MainData").toString(), stored);
    // The joined type names tell a real NULL from empty text, and an integer from digits stored as
    // text.
    EXPECT_EQ(db.scalar("SELECT typeof(WName) || typeof(OrderBH) FROM MainData").toString(), "nullinteger");

    const auto failureOf = [](const std::function<void()>& run) -> DatabaseError {
        try {
            run();
        } catch (const DatabaseError& error) {
            return error;
        }
        return DatabaseError("no failure");
    };
    // The first pair repeats the stored WId and breaks the unique index. The second has a new WId
    // but the name the trigger refuses.
    const struct { QByteArray id, name; } cases[] = {{utf8, "y"}, {"2", "x"}};
    for (const auto& c : cases) {
        const DatabaseError viaSqlite = failureOf([&] {
            statement.bindText(1, c.id);
            statement.bindText(2, c.name);
            statement.run();
        });
        const DatabaseError viaExec = failureOf([&] {
            db.exec(insert, {QString::fromUtf8(c.id), QString::fromUtf8(c.name), 8});
        });
        // Without this check, two failures that were both left unclassified would pass as equal.
        EXPECT_NE(viaSqlite.reason(), DatabaseError::Reason::Other) << viaSqlite.what();
        EXPECT_EQ(viaSqlite.reason(), viaExec.reason());
        EXPECT_EQ(viaSqlite.subject(), viaExec.subject());
        EXPECT_STREQ(viaSqlite.what(), viaExec.what());
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 1);
}
