/*
 * Pins the separator taken from a locale's date format: punctuation between the fields is kept, as
 * the dot in "dd.MM.yy", while the blanks of the C locale give a hyphen.
 */
#include "platform/FormatDateTime.h"

#include <gtest/gtest.h>

TEST(FormatDateTime, TheDateSeparatorIsTheLocalesPunctuationElseAHyphen) {
    struct Case {
        QLocale locale;
        QChar separator;
    };
    const Case cases[] = {
        {QLocale::c(), '-'},     // "d MMM yyyy": a blank
        {QLocale("en_US"), '/'}, // "M/d/yy"
        {QLocale("zh_CN"), '/'}, // "yyyy/M/d"
        {QLocale("de_DE"), '.'}, // "dd.MM.yy"
        {QLocale("ja_JP"), '/'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleDateSeparator(c.locale), c.separator) << qPrintable(c.locale.name());
}
