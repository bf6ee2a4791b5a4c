/*
 * Checks the comma-separated text format in both directions: joining with quotes where an item
 * needs them, and splitting at commas and unquoted blanks. The last test covers the form of split
 * that fills a list the caller keeps between records.
 */
#include "platform/CommaText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// An empty item among others needs no quotes, but a lone one does: an empty text already stands
// for a list without items.
TEST(CommaText, ItemsThatNeedQuotesAreQuotedAndReadBack) {
    const struct {
        QStringList items;
        QString text;
    } cases[] = {
        {{"a", "b"}, "a,b"},
        {{"A B", "C"}, "\"A B\",C"},
        {{"x,y", "say \"hi\""}, "\"x,y\",\"say \"\"hi\"\"\""},
        {{"工号", "", "z"}, "工号,,z"},
        {{""}, "\"\""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommaText::join(c.items), c.text);
        EXPECT_EQ(CommaText::split(c.text), c.items) << c.text.toStdString();
    }
}

// The blank before the comma adds no item, while a comma at the end adds an empty one. An unclosed
// quote runs to the end, and a NUL character ends the text.
TEST(CommaText, BlanksSeparateUnquotedItems) {
    EXPECT_EQ(CommaText::split(" a b ,c"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(CommaText::split("a,"), QStringList({"a", ""}));
    EXPECT_EQ(CommaText::split("\"open"), QStringList({"open"}));
    EXPECT_EQ(CommaText::split(QString("a,b") + QChar(0) + ",c"), QStringList({"a", "b"}));
}
TEST(CommaText, SplitsAtCommasAndUnquotedBlanksWithEdgeCases) {
    struct Case {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"A,B,\"C D\"", {"A", "B", "C D"}},
        {"A B", {"A", "B"}},
        {"  a , b  ", {"a", "b"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,", {"a", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"open", {"open"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaText::split(c.text), c.items) << c.text.toStdString();
}

// Splitting into a list that holds a previous record's items gives the items a fresh split gives.
TEST(CommaText, SplittingIntoAUsedListGivesTheSameItems) {
    const QString records[] = {"a,b,c,d", "\"x,y\",\"say \"\"hi\"\"\"", "", "one", "工号,,z,", " p q ,\"open",
                               "a,b,c,d"};
    QStringList items;
    // The list is not cleared between records, so their lengths of 4, 2, 0, 1, 4, 3 and 4 items
    // make it both shrink and grow.
    for (const QString& record : records) {
        CommaText::split(record, items);
        EXPECT_EQ(items, CommaText::split(record)) << record.toStdString();
    }
    const QStringList kept = items; // a copy shares the texts and must keep them
    CommaText::split(QString("e,f"), items);
    EXPECT_EQ(kept, QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(items, QStringList({"e", "f"}));
}
