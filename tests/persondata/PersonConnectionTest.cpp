#include "PersonFixture.h"
#include "persondata/DatabaseErrorText.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(PersonConnection, JetFormsRunTranslatedWithBoundValues) {
    PersonFixture fixture;
    PersonConnection& db = fixture.connection();
    db.exec("INSERT INTO MainData (WId, WName) VALUES (?, ?)", {"2020-01-02", "Ann*"});
    EXPECT_EQ(db.scalar("SELECT IIf([WId] = #1/2/2020#, 'same', 'other') FROM [MainData]").toString(),
              "same");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData WHERE WName LIKE 'an*'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData WHERE WName = ?", {"ANN*"}).toInt(), 1); // NOCASE
    EXPECT_EQ(db.columns("mainData").mid(0, 3), QStringList({"AutoId", "OrderBH", "WId"}));
    EXPECT_FALSE(db.hasTable("Missing"));
}

TEST(PersonConnection, TransactionKeepsAllOrNothing) {
    PersonFixture fixture;
    PersonConnection& db = fixture.connection();
    EXPECT_THROW(db.transaction([&] {
        db.exec("INSERT INTO MainData (WId) VALUES ('1')");
        db.exec("INSERT INTO NoSuchTable VALUES (1)");
    }),
                 DatabaseError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MainData").toInt(), 0);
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
        return QString();
    };
    const QTemporaryDir dir;
    const QString notes = dir.filePath("notes.jDB");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON MainData WHEN NEW.WId = 'x' "
            "BEGIN SELECT RAISE(ABORT, '编号x已停用'); END");
    EXPECT_EQ(textOf([&] { db.exec("INSERT INTO MainData (WId) VALUES ('x')"); }),
              "人员数据库拒绝了这些数据：编号x已停用。请修改后再试");
}
