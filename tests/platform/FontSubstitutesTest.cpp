#include "platform/FontSubstitutes.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FontSubstitutes, WindowsChineseFontNamesResolveToInstalledCjkFonts) {
    FontSubstitutes::install();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("宋体"))).family(), "Noto Sans CJK SC");
    EXPECT_EQ(QFontInfo(QFont("MingLiU")).family(), "Noto Sans CJK TC");
}
