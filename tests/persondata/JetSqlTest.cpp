/*
 * Runs Jet SQL statements through toSqlite, with no database open, and compares the result with
 * the expected SQLite text character by character.
 */
#include "persondata/JetSql.h"

#include <gtest/gtest.h>

TEST(JetSql, JetFormsBecomeSqliteOnesOutsideQuotedText) {
    // Text that cannot be converted comes back as it was, such as #not a date# and an unclosed
    // bracket. A double quote inside brackets is doubled, so that it does not end the name.
    const struct {
        QString jet;
        QString sqlite;
    } cases[] = {
        {"SELECT [Order Id] FROM [TbRec]", "SELECT \"Order Id\" FROM \"TbRec\""},
        {"SELECT [a\"b]", "SELECT \"a\"\"b\""},
        {"WHERE d = #1/2/2020#", "WHERE d = '2020-01-02'"},
        {"WHERE d >= #2020-12-31 13:04:05#", "WHERE d >= '2020-12-31 13:04:05'"},
        {"WHERE d = #not a date#", "WHERE d = #not a date#"},
        {"WHERE n LIKE '*ab?' AND m like  'x*'", "WHERE n LIKE '%ab_' AND m like  'x%'"},
        {"WHERE n = '*[a]#1/2/2020#'", "WHERE n = '*[a]#1/2/2020#'"},
        {"WHERE n = 'it''s [x]' OR \"[y]\" = 1", "WHERE n = 'it''s [x]' OR \"[y]\" = 1"},
        {"SELECT IIf(a > 1, 'x', 'y') FROM t WHERE a LIKE ?",
         "SELECT IIf(a > 1, 'x', 'y') FROM t WHERE a LIKE ?"},
        {"SELECT [unclosed", "SELECT [unclosed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetSql::toSqlite(c.jet), c.sqlite) << c.jet.toStdString();
}
