/*
 * Checks the text form of a table layout in both directions: a Layout structure written to
 * key=value lines, such lines read back, and the same lines refilled with bound data. One helper
 * spells out a cell block with its default values, and the other builds the structure that must be
 * written as that block. Malformed input has two outcomes, an empty optional when the header is
 * incomplete and a FormatError when a value is bad. The binding test feeds one list through two
 * Binding setups, the first of which shares a local record counter among its callbacks.
 */
#include "elements/TableLayoutText.h"
#include "TestSupport.h"
#include "WindowTexts.h"

#include <gtest/gtest.h>

namespace Layout = TableLayoutText;

namespace {

// The order and spelling of the lines matter, because the result is compared with the written text
// entry by entry. The lines after Text are the defaults of a plain cell, so a changed default has
// to be changed here as well.
QStringList block(int col, int endCol, int row, int endRow, const QString& text = {}) {
    return {"<Cell>",
            QStringLiteral("StartCol=%1").arg(col),
            QStringLiteral("EndCol=%1").arg(endCol),
            QStringLiteral("StartRow=%1").arg(row),
            QStringLiteral("EndRow=%1").arg(endRow),
            "Hint=",
            "Text=" + text,
            "BGColor=00FFFFFF",
            "FontName=Arial",
            "FontColor=00000000",
            "FontSize=9",
            "PixelsPerInch=96",
            "FontStyle=0",
            "FontCharset=1",
            "Align=0",
            "VAlign=0",
            "</Cell>"};
}

// The two colours are set because a Cell can hold them unset. Font, size, resolution and alignment
// stay at the structure's own defaults, which must come out as the values block() lists.
Layout::Cell cell(int col, int endCol, int row, int endRow) {
    Layout::Cell c;
    c.startCol = col, c.endCol = endCol, c.startRow = row, c.endRow = endRow;
    c.bgColor = 0x00FFFFFF;
    c.fontColor = 0;
    return c;
}

} // namespace

TEST(TableLayoutText, ANewTableHoldsTwoByTwoSingleCells) {
    QStringList expected = {"Cols=2",         "Rows=2",        "Row1_Height=18",
                            "Row2_Height=18", "Col1_Width=64", "Col2_Width=64"};
    // Cells run row by row, so index 3 below is column 2 of row 2.
    expected << block(1, 1, 1, 1) << block(2, 2, 1, 1) << block(1, 1, 2, 2) << block(2, 2, 2, 2);
    EXPECT_EQ(Layout::DefaultLines(), expected);

    const std::optional<Layout::Layout> read = Layout::Read(expected);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->colWidths, QList<int>({64, 64}));
    EXPECT_EQ(read->rowHeights, QList<int>({18, 18}));
    ASSERT_EQ(read->cells.size(), 4);
    EXPECT_EQ(read->cells[3].startCol, 2);
    EXPECT_EQ(read->cells[3].fontName, "Arial");
    EXPECT_EQ(read->cells[3].bgColor, TColor(0x00FFFFFF));
}

TEST(TableLayoutText, AMergedThreeByThreeTableIsWrittenByteForByteAndReadBack) {
    Layout::Layout layout;
    layout.cols = layout.rows = 3;
    layout.colWidths = {40, 64, 25};
    layout.rowHeights = {18, 30, 18};
    Layout::Cell merged = cell(1, 2, 1, 2);
    merged.hint = "Name";
    merged.text = "姓名";
    merged.bgColor = 0x000000FF;
    merged.fontName = "宋体";
    // A colour with the top bit set must keep all eight digits and get no sign.
    merged.fontColor = TColor(0x80000008);
    merged.fontStyle = 1 | 4;
    // The charset is written in hexadecimal: 134 is 8 * 16 + 6, hence FontCharset=86 below, while
    // sizes and widths are decimal.
    merged.fontCharset = 134;
    merged.align = 2;
    merged.vAlign = 1;
    // Together the four cells cover the nine grid positions once: 4 for the merged one, 1 and 1 in
    // column 3, and 3 for the last row.
    layout.cells = {merged, cell(3, 3, 1, 1), cell(3, 3, 2, 2), cell(1, 3, 3, 3)};

    QStringList expected = {"Cols=3",           "Rows=3",           "Row1_Height=18",
                            "Row2_Height=30",   "Row3_Height=18",   "Col1_Width=40",
                            "Col2_Width=64",    "Col3_Width=25",    "<Cell>",
                            "StartCol=1",       "EndCol=2",         "StartRow=1",
                            "EndRow=2",         "Hint=Name",        "Text=姓名",
                            "BGColor=000000FF", "FontName=宋体",    "FontColor=80000008",
                            "FontSize=9",       "PixelsPerInch=96", "FontStyle=5",
                            "FontCharset=86",   "Align=2",          "VAlign=1",
                            "</Cell>"};
    expected << block(3, 3, 1, 1) << block(3, 3, 2, 2) << block(1, 3, 3, 3);
    EXPECT_EQ(Layout::Write(layout), expected);

    const std::optional<Layout::Layout> read = Layout::Read(expected);
    ASSERT_TRUE(read);
    // Comparing the rewritten lines shows a non-default value lost in reading as a differing line.
    EXPECT_EQ(Layout::Write(*read), expected);
}

TEST(TableLayoutText, ReadsNamesAndMarkersWithoutRegardToCaseAndSkipsAnUnclosedBlock) {
    const QStringList lines = {"cols=2",    "ROWS=1",     "",        "<cell>", "startcol=2",
                               "fontname=", "bgcolor=zz", "</CELL>", "<Cell>", "StartCol=1"};
    const std::optional<Layout::Layout> read = Layout::Read(lines);
    ASSERT_TRUE(read);
    // The header has no width lines, so both columns take the default of 64.
    EXPECT_EQ(read->colWidths, QList<int>({64, 64}));
    ASSERT_EQ(read->cells.size(), 1);
    EXPECT_EQ(read->cells[0].startCol, 2);
    EXPECT_EQ(read->cells[0].fontName, "Arial"); // empty reads as the default
    EXPECT_FALSE(read->cells[0].bgColor);        // not hexadecimal: left as it was
    EXPECT_FALSE(read->cells[0].fontColor);      // missing
    EXPECT_EQ(read->cells[0].fontSize, 9);
}

// The message names the value and is in the interface language.
TEST(TableLayoutText, MalformedTextsAreRefusedWithAMessage) {
    struct Case {
        QStringList lines;
        // False when Cols or Rows is absent or empty, for which Read returns no layout. True when
        // both carry some text, so the bad value must raise FormatError instead.
        bool hasHeader;
    };
    const QStringList cols2 = {"Cols=2", "Rows=2"};
    // Columns and rows count from 1, so StartRow=0 and StartCol=3 both fall outside a 2 by 2
    // table. 2147483647 still fits 32 bits and is refused as a count, while 99999999999 does not
    // fit at all. FontColor=red is an error, although a BGColor that is not hexadecimal is just
    // left unset, and an empty FontStyle is one too, although an empty FontName means the default.
    const Case cases[] = {
        {{"Rows=2"}, false},
        {{"Cols=", "Rows=2"}, false},
        {{"Cols=abc", "Rows=2"}, true},
        {{"Cols=0", "Rows=2"}, true},
        {{"Cols=2147483647", "Rows=2"}, true},
        {{"Cols=2", "Rows=99999999999"}, true},
        {cols2 + QStringList{"Col1_Width=-5"}, true},
        {cols2 + QStringList{"Row2_Height=1e3"}, true},
        {cols2 + QStringList{"<Cell>", "StartCol=3", "</Cell>"}, true},
        {cols2 + QStringList{"<Cell>", "StartRow=0", "</Cell>"}, true},
        {cols2 + QStringList{"<Cell>", "FontSize=x", "</Cell>"}, true},
        {cols2 + QStringList{"<Cell>", "FontColor=red", "</Cell>"}, true},
        {cols2 + QStringList{"<Cell>", "FontStyle=", "</Cell>"}, true},
        {cols2 + QStringList{"<Cell>", "PixelsPerInch=0", "</Cell>"}, true},
    };
    // Reads the cases afresh on each call, because a message takes its language when the error is
    // raised. Calls made before and after the English texts are installed therefore return
    // different strings.
    const auto messages = [&] {
        QStringList refusals;
        for (const Case& c : cases) {
            if (!c.hasHeader) {
                EXPECT_FALSE(Layout::Read(c.lines)) << c.lines.join('|').toStdString();
                continue;
            }
            try {
                Layout::Read(c.lines);
                // Reached only if Read did not throw. The failure is recorded without leaving the
                // loop, so the remaining cases are still tried.
                ADD_FAILURE() << "accepted " << c.lines.join('|').toStdString();
            } catch (const Layout::FormatError& error) {
                refusals << error.message;
            }
        }
        return refusals;
    };
    // Declared before the English texts that are built on it, so that it is destroyed after them.
    TempProgramFolder folder;
    for (const QString& message : messages())
        EXPECT_TRUE(hasChinese(message)) << message.toStdString();
    EXPECT_TRUE(messages().contains("“abc”不是有效的整数"));
    const ShippedEnglish english(folder);
    for (const QString& message : messages())
        EXPECT_FALSE(hasChinese(message)) << message.toStdString();
    EXPECT_TRUE(messages().contains("'abc' is not a valid integer value"));
    EXPECT_TRUE(messages().contains("Cols=0 is out of range"));
}

TEST(TableLayoutText, EndsBeyondTheTableAreLoweredToIt) {
    // EndCol=9 is cut to the 2 columns. EndRow=-3 lies before StartRow=1 and comes out as 1, a
    // span of one row. Neither is refused the way a start outside the table is.
    const std::optional<Layout::Layout> read = Layout::Read(
        {"Cols=2", "Rows=2", "<Cell>", "StartCol=2", "EndCol=9", "StartRow=1", "EndRow=-3", "</Cell>"});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cells[0].endCol, 2);
    EXPECT_EQ(read->cells[0].endRow, 1);
}

TEST(TableLayoutText, BindingFillsEachBoundCellAndKeepsTheKeys) {
    QStringList lines = {"Cols=2", "Rows=3"};
    lines << block(1, 1, 1, 1, "h") << block(2, 2, 1, 1) << block(1, 1, 2, 2) << block(2, 2, 2, 2)
          << block(1, 2, 3, 3, "designed");
    // The search matches whole entries and starts at the first StartRow=3, so it finds the Hint
    // line of that same block. Replacing an entry keeps the line count, and the next statement
    // does the same for the first cell of row 2.
    lines[lines.indexOf("Hint=", lines.indexOf("StartRow=3"))] = "Hint=SerialNo";
    lines[lines.indexOf("Hint=", lines.indexOf("StartRow=2"))] = "Hint=Name";

    // Continuous: column keys, a title row, then one record per data row.
    QStringList names = {"张三", "李四", "王五"};
    int record = 0;
    Layout::Binding continuous;
    continuous.continuous = true;
    continuous.firstRowTitle = true;
    continuous.linkFields = {"Name", "CurrTime"};
    continuous.dateText = "2026-12-16";
    continuous.isField = [](const QString& key) { return key.compare("name", Qt::CaseInsensitive) == 0; };
    continuous.atEnd = [&] { return record >= names.size(); };
    continuous.nextRecord = [&] { ++record; };
    // The lookup has no range check, so a value may be asked for only while atEnd() is false.
    continuous.fieldValue = [&](const QString&) { return names[record]; };
    continuous.caption = [](const QString& key) {
        return key == "Name" ? QString("姓名") : QString("当前时间");
    };
    const QStringList bound = Layout::Bind(lines, continuous);
    const auto texts = [](const QStringList& result) {
        QStringList t;
        for (const QString& line : result)
            if (line.startsWith("Text="))
                t << line.mid(5);
        return t;
    };
    // Row 1 takes the captions of the two link fields. Row 2 takes record 0: Name is a field and
    // gives 张三, CurrTime is not and gives the date text. Row 3 takes record 1, and its merged cell
    // starts in column 1, so it shows 李四 in place of "designed".
    EXPECT_EQ(texts(bound), QStringList({"姓名", "当前时间", "张三", "2026-12-16", "李四"}));
    EXPECT_EQ(bound.size(), lines.size());
    // The record advances between data rows and not after the last one, so two rows need one step
    // and 王五 stays unread.
    EXPECT_EQ(record, 1);

    // Single record, serial-number printing: only the cells' own pseudo-field keys.
    Layout::Binding serial;
    serial.noDatabase = true;
    serial.serialText = "0007";
    const QStringList numbered = Layout::Bind(lines, serial);
    // The SerialNo cell changes from "designed" to 0007, the cell without a key keeps its "h", and
    // the one keyed Name stays empty because there is no database.
    EXPECT_EQ(texts(numbered), QStringList({"h", "", "", "", "0007"}));
    EXPECT_TRUE(numbered.contains("Hint=SerialNo"));
    // The Hint lines survive binding, so binding the result again finds the same keys and changes
    // nothing.
    EXPECT_EQ(Layout::Bind(numbered, serial), numbered);
}
