/*
 * Checks a run of numbered cards: which numbers it yields, how their text is padded and which ones
 * an exclusion list leaves out. Settings go into a TSerialCards, which is then walked like a
 * cursor: Seek to a position, read Number() or serialText, and step with Next() until AtEnd().
 * Complete() tells whether the full quantity was found. Exclusions are compared as text with the
 * end of a number, so digit count matters.
 */
#include "printing/SerialCards.h"

#include <gtest/gtest.h>

namespace {

// Seeking to 0 first makes the result independent of where the cards stood before; they are left
// at the end.
QStringList serialTexts(TSerialCards& cards) {
    QStringList texts;
    for (cards.Seek(0); !cards.AtEnd(); cards.Next())
        texts << cards.serialText;
    return texts;
}

} // namespace

TEST(SerialCards, NumbersTakePrefixPaddingAndSkipExcludedEndings) {
    struct Case {
        TSerialSettings settings;
        QStringList texts;
    };
    const QList<Case> cases = {
        {{.prefix = "NO", .start = 7, .quantity = 3, .width = 4}, {"NO0007", "NO0008", "NO0009"}},
        {{.start = 98, .quantity = 5, .width = 2}, {"98", "99", "100", "101", "102"}},
        {{.start = 1, .quantity = 5, .excluded = "4"}, {"1", "2", "3", "5", "6"}},
        {{.start = 0, .quantity = 3, .excluded = "0"}, {"1", "2", "3"}},
        // "04" is not the ending of 4, whose text has one digit.
        {{.start = 3, .quantity = 3, .excluded = "04"}, {"3", "4", "5"}},
        {{.start = 103, .quantity = 3, .excluded = "04"}, {"103", "105", "106"}},
        // Letters never end a number; an entry longer than the number never matches.
        {{.prefix = "A", .start = 9, .quantity = 2, .width = 3, .excluded = "x,1234"}, {"A009", "A010"}},
    };
    for (const Case& c : cases) {
        TSerialCards cards(c.settings);
        // Excluded numbers don't use up the quantity: start 1, quantity 5 without 4 runs on to 6
        // and still counts as complete.
        EXPECT_TRUE(cards.Complete());
        EXPECT_EQ(serialTexts(cards), c.texts) << c.settings.excluded.toStdString();
    }
}

TEST(SerialCards, ExclusionListsSplitOnCommasBlanksFullWidthCommasAndSemicolons) {
    for (const QString& excluded : {"13，4", "13;4", " 13 4 ", "13,,4", "\"13\",4"}) {
        EXPECT_EQ(ExclusionList(excluded), QStringList({"13", "4"})) << excluded.toStdString();
        const TNumberExclusions exclusions(ExclusionList(excluded));
        QList<int> skipped;
        for (int n = 0; n <= 120; ++n)
            if (exclusions.IsExcludedNumber(n))
                skipped << n;
        // Entry 4 takes every number ending in 4, while 13 adds only 13 and 113 in this range.
        EXPECT_EQ(skipped, QList<int>({4, 13, 14, 24, 34, 44, 54, 64, 74, 84, 94, 104, 113, 114}));
    }
    EXPECT_FALSE(TNumberExclusions({}).IsExcludedNumber(4));
}

TEST(SerialCards, SeekingBackGivesTheSameNumbersAcrossLongRuns) {
    TSerialCards cards({.start = 1, .quantity = 5000, .excluded = "3,77"});
    ASSERT_TRUE(cards.Complete());
    QList<qint64> numbers;
    for (cards.Seek(0); !cards.AtEnd(); cards.Next())
        numbers << cards.Number();
    ASSERT_EQ(numbers.size(), 5000);
    EXPECT_EQ(numbers.first(), 1);
    // Only the step from 1023 to 1024 goes forward; the other seeks go back, so a number must not
    // depend on the previous position.
    for (int position : {4999, 2049, 2048, 1023, 1024, 7, 0}) {
        cards.Seek(position);
        EXPECT_EQ(cards.Number(), numbers[position]) << position;
        EXPECT_EQ(cards.serialText, QString::number(numbers[position]));
    }
    // A duplex back page rewinds to the start of its sheet and walks the same numbers.
    cards.Seek(1020);
    QList<qint64> again;
    for (int i = 0; i < 8; ++i, cards.Next())
        again << cards.Number();
    EXPECT_EQ(again, numbers.mid(1020, 8));
    EXPECT_TRUE(cards.noDatabase);
}

TEST(SerialCards, ExclusionsThatLeaveTooFewNumbersEndTheSearch) {
    // Every final digit: no number at all.
    TSerialCards none({.start = 1, .quantity = 3, .excluded = "0,1,2,3,4,5,6,7,8,9"});
    EXPECT_FALSE(none.Complete());
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(none.AtEnd());
    // 9 is allowed, every longer number is excluded by its last two digits.
    QStringList endings = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    // Adds 09, 19 and so on to 99. The one-digit 9 is shorter than these and stays, while 109
    // falls to 09, so one card of the four is found.
    for (int tens = 0; tens <= 9; ++tens)
        endings << QString::number(tens) + "9";
    TSerialCards one({.start = 1, .quantity = 4, .excluded = endings.join(',')});
    EXPECT_FALSE(one.Complete());
    EXPECT_EQ(serialTexts(one), QStringList{"9"});
}
