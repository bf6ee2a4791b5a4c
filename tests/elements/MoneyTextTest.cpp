/*
 * Turns amounts into Chinese numerals in two ways, as a full money text with units and digit by
 * digit, each in simplified or traditional characters. The last test checks how the language id
 * picks between the two scripts.
 */
#include "elements/MoneyText.h"
#include "platform/LangId.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
    double amount;
    const char* text;
};

// The expected texts are compared as UTF-8 bytes, which is what toStdString gives.
void expectConversions(std::initializer_list<Case> cases, bool traditional) {
    for (const Case& c : cases)
        EXPECT_EQ(MoneyText::capitalNumerals(c.amount, traditional).toStdString(), c.text)
            << std::fixed << c.amount;
}

} // namespace

TEST(MoneyText, CapitalNumeralsInSimplifiedCharacters) {
    // Zeros inside a number leave one 零, as in 105, while trailing ones leave none, as in 1000.5.
    // 10.05 has fen but no jiao, so 零 stands before the fen. 999999999999.99 still converts; 1e12,
    // negative amounts and NaN give the out-of-range text.
    expectConversions({{1, "壹元整"},
                       {10, "壹拾元整"},
                       {20, "贰拾元整"},
                       {105, "壹佰零伍元整"},
                       {10.05, "壹拾元零伍分"},
                       {1000.5, "壹仟元伍角"},
                       {1680.32, "壹仟陆佰捌拾元叁角贰分"},
                       {100000, "壹拾万元整"},
                       {107000.53, "壹拾万柒仟元伍角叁分"},
                       {100010001.01, "壹亿零壹万零壹元零壹分"},
                       {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
                       {0, "元整"},
                       {0.5, "元伍角"},
                       {0.07, "元零柒分"},
                       {0.125, "元壹角叁分"}, // a half fen rounds up
                       {1e12, "超出范围"},
                       {-1, "超出范围"},
                       {std::nan(""), "超出范围"}},
                      false);
}

TEST(MoneyText, CapitalNumeralsInTraditionalCharacters) {
    expectConversions({{1680.32, "壹仟陸佰捌拾元三角貳分"},
                       {100000, "壹拾萬元整"},
                       {100010001.01, "壹億零壹萬零壹元零壹分"},
                       {-1, "超出範圍"}},
                      true);
}

TEST(MoneyText, DigitByDigitReplacesDigitsAndPointOnly) {
    EXPECT_EQ(MoneyText::digitByDigit(1234.5, false), QStringLiteral("壹贰叁肆点伍"));
    EXPECT_EQ(MoneyText::digitByDigit(3.25, true), QStringLiteral("三點貳伍"));
    EXPECT_EQ(MoneyText::digitByDigit(-20, false), QStringLiteral("-贰零"));
    // The number's own text is "1e+20", and its "e+" passes through unchanged.
    EXPECT_EQ(MoneyText::digitByDigit(1e20, false), QStringLiteral("壹e+贰零"));
}

TEST(MoneyText, TraditionalCharactersUnlessTheSubLanguageIsTwo) {
    struct LangCase {
        int langId;
        bool traditional;
    };
    for (const LangCase c : {LangCase{0x0804, false}, LangCase{0x1004, true}, LangCase{0x0404, true},
                             LangCase{0x0409, true}, LangCase{0x0809, false}}) {
        // The sub-language is the id shifted right by 10 bits: 0x0804 and 0x0809 give 2, 0x1004
        // gives 4, 0x0404 gives 1. The primary language plays no part.
        LangId::setOverride(c.langId);
        EXPECT_EQ(MoneyText::traditionalByDefault(), c.traditional) << std::hex << c.langId;
    }
    // The override outlives the test, so it is set back to 0 for those that follow.
    LangId::setOverride(0);
}
