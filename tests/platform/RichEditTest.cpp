/*
 * Checks how TRichEdit breaks text into lines, with the narrow widths measured in the font given
 * to the edit rather than fixed in pixels.
 */
#include "platform/RichEdit.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(RichEdit, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    TRichEdit richEdit;
    TFont font;
    font.SetName(QStringLiteral("Noto Sans CJK SC"));
    font.SetSize(12);
    richEdit.SetFont(font);
    const QFontMetrics metrics(font.toQFont());
    // The 2 spare pixels admit two characters but not a third, so five characters give lines of 2,
    // 2 and 1.
    const int twoCharacters = metrics.horizontalAdvance(QStringLiteral("中文")) + 2;
    struct Case {
        int width;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {twoCharacters,
         QStringLiteral("中文字符串"),
         {QStringLiteral("中文"), QStringLiteral("字符"), QStringLiteral("串")}},
        {metrics.horizontalAdvance(QStringLiteral("ab cd ")) + 2,
         QStringLiteral("ab cd ef"),
         {QStringLiteral("ab cd "), QStringLiteral("ef")}},
        {metrics.horizontalAdvance(QStringLiteral("abc")) + 1,
         QStringLiteral("abcdefg"),
         {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("g")}},
        {500, QStringLiteral("a\r\nb\n\nc\r\n"), {"a", "b", "", "c"}},
        {500, QString(), {}},
    };
    // One edit serves the cases in turn, so the last one also shows that an empty text leaves no
    // lines of the text before it.
    for (const Case& c : cases) {
        richEdit.SetWidth(c.width);
        richEdit.SetText(c.text);
        EXPECT_EQ(richEdit.Lines(), c.lines) << c.text.toStdString();
    }
}
