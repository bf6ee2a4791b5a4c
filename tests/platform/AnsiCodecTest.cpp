#include "platform/AnsiCodec.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, RoundTripsChineseThroughGbk) {
    const QString text = QStringLiteral("姓名 Name");
    const QByteArray bytes = AnsiCodec::fromUnicode(text);
    EXPECT_EQ(bytes, QByteArray("\xD0\xD5\xC3\xFB Name"));
    EXPECT_EQ(AnsiCodec::toUnicode(bytes), text);
    EXPECT_EQ(AnsiCodec::byteLength(text), 9);
}

TEST(AnsiCodec, ReplacesWhatTheCodePageCannotHold) {
    // Korean and an emoji are outside GBK; each character becomes one "?".
    EXPECT_EQ(AnsiCodec::fromUnicode(QStringLiteral("A한B😀C")), QByteArray("A?B?C"));
    // A lone lead byte at the end and an invalid pair decode to "?".
    EXPECT_EQ(AnsiCodec::toUnicode(QByteArray("ab\xD0")), QStringLiteral("ab?"));
}
