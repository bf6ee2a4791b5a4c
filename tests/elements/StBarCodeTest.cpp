#include "elements/StBarCode.h"

#include <gtest/gtest.h>

namespace {

TStBarCodeSettings settingsFor(TStBarCodeType type, TStCode128CodeSubset subset = csCodeA) {
    TStBarCodeSettings settings;
    settings.Type = type;
    settings.Subset = subset;
    return settings;
}

// The bar list as module counts, bars as digits and spaces as digits in brackets: "1[1]2".
std::string modules(const TStBarCodeInfo& bars) {
    std::string text;
    for (const TStBarData& bar : bars.bars())
        text += (bar.Kind & bkSpace) ? "[" + std::to_string(bar.Modules) + "]" : std::to_string(bar.Modules);
    return text;
}

// Narrow/wide element sequences ("nnwwn") as modules, bars first, wide = 2, a narrow gap after each.
std::string fromNarrowWide(const std::vector<std::string>& characters) {
    std::string text;
    for (size_t c = 0; c < characters.size(); ++c) {
        for (size_t i = 0; i < characters[c].size(); ++i) {
            const char width = characters[c][i] == 'w' ? '2' : '1';
            text += i % 2 == 0 ? std::string(1, width) : std::string("[") + width + "]";
        }
        if (c + 1 < characters.size())
            text += "[1]";
    }
    return text;
}

} // namespace

TEST(StBarCode, CheckCharactersMatchTheSymbologyStandards) {
    struct Case {
        TStBarCodeType type;
        QByteArray text;
        StBarCode::CheckChars checks;
    };
    const Case cases[] = {
        {bcUPC_A, "12345678901", {2}},
        {bcUPC_A, "03600029145", {2}},
        {bcUPC_A, "1234567890", {0}}, // ten digits: no check computed
        {bcUPC_E, "425261", {4}},     // the check of UPC-A 04210000526
        {bcUPC_E, "123456", {5}},
        {bcEAN_8, "9638507", {4}},
        {bcEAN_13, "400638133393", {1}},
        {bcInterleaved2of5, "01234", {8}},
        {bcInterleaved2of5, "123", {6}},
        {bcInterleaved2of5, "0123456", {5}},
        {bcCode11, "123-45", {5, 2}},
        {bcCode93, "TEST93", {41, 6}},
        {bcCode128,
         "\x8A"
         "12345",
         {54}}, // 105, 12, 34, Code B, "5"
        {bcCodabar, "a123b", {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StBarCode::ComputeCheckChars(c.text, settingsFor(c.type, csCodeC)), c.checks)
            << c.text.data();
}

TEST(StBarCode, CodeToValuesFollowsEachSymbologysCharacterSet) {
    struct Case {
        TStBarCodeType type;
        TStCode128CodeSubset subset;
        bool extendedSyntax;
        QByteArray text;
        QList<int> values;
    };
    const Case cases[] = {
        {bcCode93, csCodeA, false, "a", {46, 10}},
        {bcCode93, csCodeA, false, "A$\x01", {10, 45, 13, 43, 10}},
        {bcCode39, csCodeA, false, "*ABC*", {43, 10, 11, 12, 43}},
        {bcCodabar, csCodeA, false, "a1B-", {16, 1, 17, 10}},
        {bcCode11, csCodeA, false, "9-", {9, 10}},
        {bcCode128,
         csCodeC,
         false,
         "\x8A"
         "123456",
         {105, 12, 34, 56}},
        {bcCode128,
         csCodeB,
         true,
         "\x89"
         "AB\\C12",
         {104, 33, 34, 99, 12}},
        {bcCode128,
         csCodeB,
         true,
         "\x89"
         "\\B\\\\",
         {104, 60, 34, 60}},
        {bcCode128,
         csCodeA,
         false,
         "\x88"
         "A\t",
         {103, 33, 73}},
        {bcCode128,
         csCodeB,
         true,
         "\x89"
         "a\\C1234",
         {104, 65, 99, 12, 34}},
    };
    for (const Case& c : cases) {
        TStBarCodeSettings settings = settingsFor(c.type, c.subset);
        settings.ExtendedSyntax = c.extendedSyntax;
        EXPECT_EQ(StBarCode::CodeToValues(c.text, settings), c.values) << c.text.data();
    }
}

TEST(StBarCode, Code128ReachesEveryCharacterFromAnyCodeSet) {
    struct Case {
        TStCode128CodeSubset subset;
        bool extendedSyntax;
        QByteArray text; // after the start character of the subset
        QList<int> values;
    };
    // 98 SHIFT; 99, 100, 101 change to code set C, B, A.
    const Case cases[] = {
        // A lone lower-case letter in set A by SHIFT, a run of them by a change to set B.
        {csCodeA, false, "Ab", {103, 33, 98, 66}},
        {csCodeA, false, "Hello", {103, 40, 100, 69, 76, 76, 79}},
        {csCodeA, false, "a\x7F", {103, 100, 65, 95}},
        // Control characters in set B likewise.
        {csCodeB, false, "A\t", {104, 33, 98, 73}},
        {csCodeB, false, "\r\nx", {104, 101, 77, 74, 98, 88}},
        // An odd run of digits in set C: its last digit in set B, no 0 added.
        {csCodeC, false, "12345", {105, 12, 34, 100, 21}},
        {csCodeC, false, "1", {105, 100, 17}},
        {csCodeC, false, "1A", {105, 100, 17, 33}},
        {csCodeC, false, "12\x01", {105, 12, 101, 65}},
        // Chosen set C comes back for an even run of four digits or more.
        {csCodeC, false, "AB12345", {105, 100, 33, 34, 17, 99, 23, 45}},
        {csCodeC, false, "AB123", {105, 100, 33, 34, 17, 18, 19}},
        // A set chosen by a backslash; a doubled backslash in set C is one backslash in set B.
        {csCodeB, true, "\\C123", {104, 99, 12, 100, 19}},
        {csCodeC, true, "12\\\\", {105, 12, 100, 60}},
        {csCodeC, true, "x\\B1234", {105, 100, 88, 17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        TStBarCodeSettings settings = settingsFor(bcCode128, c.subset);
        settings.ExtendedSyntax = c.extendedSyntax;
        int reports = 0;
        settings.OnInvalidCharacter = [&] { ++reports; };
        const QByteArray text = char(0x88 + c.subset) + c.text;
        EXPECT_EQ(StBarCode::CodeToValues(text, settings), c.values) << c.text.toStdString();
        EXPECT_EQ(reports, 0) << c.text.toStdString();
    }
    // A start character in the text gives the set it starts.
    EXPECT_EQ(StBarCode::CodeToValues("\x89"
                                      "ab",
                                      settingsFor(bcCode128, csCodeA)),
              QList<int>({104, 65, 66}));
}

TEST(StBarCode, InvalidCharactersAreReportedAndCountAsZero) {
    struct Case {
        TStBarCodeType type;
        QByteArray text;
        QList<int> values;
    };
    const Case cases[] = {
        {bcCode39, "A#B", {10, 0, 11}},
        {bcCodabar, "aEb", {16, 0, 17}},
        {bcCode93, "A\xE9", {10, 0}},
        {bcCode128,
         "\x88"
         "A\xE9",
         {103, 33, 0}},
    };
    for (const Case& c : cases) {
        int reports = 0;
        TStBarCodeSettings settings = settingsFor(c.type);
        settings.OnInvalidCharacter = [&] { ++reports; };
        EXPECT_EQ(StBarCode::CodeToValues(c.text, settings), c.values) << c.text.data();
        EXPECT_EQ(reports, 1) << c.text.data();
    }
}

TEST(StBarCode, NonDigitsAndTooManyValuesAreErrors) {
    TStBarCodeInfo bars;
    EXPECT_THROW(StBarCode::BuildBarList("12A45", settingsFor(bcEAN_13), bars), BarCodeError);
    EXPECT_EQ(bars.Count(), 0);

    // A bad add-on leaves the main symbol in the list.
    TStBarCodeSettings withAddOn = settingsFor(bcEAN_13);
    StBarCode::BuildBarList("400638133393", withAddOn, bars);
    const int mainBars = bars.Count();
    withAddOn.SupplementalCode = "1x";
    EXPECT_THROW(StBarCode::BuildBarList("400638133393", withAddOn, bars), BarCodeError);
    EXPECT_EQ(bars.Count(), mainBars);

    const TStBarCodeSettings code128 = settingsFor(bcCode128, csCodeB);
    EXPECT_NO_THROW(StBarCode::BuildBarList(QByteArray(252, 'x'), code128, bars)); // start, 252, check, stop
    EXPECT_THROW(StBarCode::BuildBarList(QByteArray(253, 'x'), code128, bars), BarCodeError);
    EXPECT_THROW(StBarCode::CodeToValues(QByteArray(256, '1'), settingsFor(bcUPC_A)), BarCodeError);
}

TEST(StBarCode, Code11MatchesTheStandardsPatternsWithBothCheckCharacters) {
    // "123-45" with C = 5 and K = 2; start and stop "nnwwn".
    const std::string expected =
        fromNarrowWide({"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnn", "nnwnw", "wnwnn", "wnwnn", "nwnnw"}) +
        "[1]" + fromNarrowWide({"nnwwn"});
    TStBarCodeInfo bars;
    StBarCode::BuildBarList("123-45", settingsFor(bcCode11), bars);
    EXPECT_EQ(modules(bars), expected);

    TStBarCodeSettings threeToOne = settingsFor(bcCode11);
    threeToOne.AddCheckChar = false;
    threeToOne.NarrowToWide = 3;
    StBarCode::BuildBarList("1", threeToOne, bars);
    EXPECT_EQ(modules(bars), "1[1]3[3]1"
                             "[1]"
                             "3[1]1[1]3"
                             "[1]"
                             "1[1]3[3]1");
}

TEST(StBarCode, InterleavedPairsDigitsBetweenGuards) {
    struct Case {
        QByteArray text;
        bool addCheckChar;
        std::string bars;
    };
    // Start: narrow bar, space, bar, space; stop: wide bar, narrow space, narrow bar. The first digit
    // of a pair gives the bars (1 = wnnnw), the second the spaces (2 = nwnnw).
    const std::string start = "1[1]1[1]";
    const std::string stop = "2[1]1";
    const Case cases[] = {
        {"12", false, start + "2[1]1[2]1[1]1[1]2[2]" + stop},
        {"1", false, start + "1[2]1[1]2[1]2[1]1[2]" + stop}, // "01"
        {"1", true, start + "2[1]1[1]1[1]1[2]2[2]" + stop},  // "1" and its check digit 7
    };
    for (const Case& c : cases) {
        TStBarCodeSettings settings = settingsFor(bcInterleaved2of5);
        settings.AddCheckChar = c.addCheckChar;
        TStBarCodeInfo bars;
        StBarCode::BuildBarList(c.text, settings, bars);
        EXPECT_EQ(modules(bars), c.bars) << c.text.data() << c.addCheckChar;
        EXPECT_EQ(bars[0].Kind, quint32(bkBar | bkGuard));
        EXPECT_EQ(bars[1].Kind, quint32(bkSpace | bkGuard));
        EXPECT_EQ(bars[4].Kind, quint32(bkBar));
    }
}

TEST(StBarCode, AddOnFollowsAGapOfSevenBlankModules) {
    TStBarCodeSettings settings = settingsFor(bcEAN_13);
    TStBarCodeInfo main;
    StBarCode::BuildBarList("400638133393", settings, main);
    settings.SupplementalCode = "12"; // 12 mod 4 = 0: both digits in set A
    TStBarCodeInfo bars;
    StBarCode::BuildBarList("400638133393", settings, bars);
    ASSERT_EQ(bars.bars().mid(0, main.Count()), main.bars());
    const QList<TStBarData> addOn = bars.bars().mid(main.Count());
    ASSERT_EQ(addOn.size(), 7 + 4 + 7 + 2 + 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(addOn[i], (TStBarData{1, bkSpace | bkBlankSpace}));
    std::string pattern;
    for (const TStBarData& bar : addOn.mid(7)) {
        pattern += (bar.Kind & bkSpace) ? '0' : '1';
        EXPECT_TRUE(bar.Kind & bkSupplement);
    }
    // Start 1011, "1" in set A, separator 01, "2" in set A.
    EXPECT_EQ(pattern, "1011"
                       "0011001"
                       "01"
                       "0010011");

    const StBarCode::BarListWidths modules = StBarCode::MeasureBarList(bars, 1.0, 1.0);
    EXPECT_EQ(modules.main, 95.0);
    EXPECT_EQ(modules.blank, 7.0);
    EXPECT_EQ(modules.addOn, 20.0);
    // Ten bar and ten space modules in the add-on; the gap is space.
    const StBarCode::BarListWidths widths = StBarCode::MeasureBarList(bars, 2.0, 1.0);
    EXPECT_EQ(widths.addOn, 30.0);
    EXPECT_EQ(widths.blank, 7.0);
}
