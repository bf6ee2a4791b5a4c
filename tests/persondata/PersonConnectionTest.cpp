#include "PersonFixture.h"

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
