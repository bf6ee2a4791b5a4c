/*
 * Checks the grid's own rules with no dialog around it: merged ranges, inserted and deleted lines,
 * shrinking and growing, and the selection. Each cell holds the corners of its range, so the
 * helpers read a span from one cell and compare it over a whole rectangle. Text access differs
 * inside a range: CellTextAt works on the cell's own stored text, while SetEditText and a cell's
 * text() go to the range's top-left cell. Indexes count from 0 with the heading line first, and
 * amounts include it.
 */
#include "propertydialogs/StringGridEx.h"
#include "TestSupport.h"
#include "propertydialogs/InplaceEditEx.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Span {
    // Both ends are inclusive, so a single cell has equal start and end.
    int startCol, startRow, endCol, endRow;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& s) {
    return out << "(" << s.startCol << "," << s.startRow << ")-(" << s.endCol << "," << s.endRow << ")";
}

Span spanOf(TStringGridEx& grid, int col, int row) {
    const TCellRCinfo* info = grid.GetCellInfo(col, row);
    return {info->StartCol, info->StartRow, info->EndCol, info->EndRow};
}

// Every cell of the span reports the span.
void expectWholeRange(TStringGridEx& grid, const Span& span, const std::string& what) {
    // The bounds are cut to the grid, so a span reaching past the edge does not make the lookup
    // leave it.
    for (int c = span.startCol; c <= qMin(span.endCol, grid.ColAmount() - 1); ++c)
        for (int r = span.startRow; r <= qMin(span.endRow, grid.RowAmount() - 1); ++r)
            EXPECT_EQ(spanOf(grid, c, r), span) << what << " at " << c << "," << r;
}

} // namespace

TEST(StringGridEx, ANewGridHasStyledCellsAndClampsItsCounts) {
    TStringGridEx grid;
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.ColAmount(), 2);
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) {
            ASSERT_NE(grid.CellObjectAt(c, r), nullptr);
            // A 2 by 2 grid has one data cell, (1,1); the other three are headings and take the
            // button colour.
            EXPECT_EQ(grid.CellObjectAt(c, r)->BGColor(),
                      c == 1 && r == 1 ? Colors::clWindow : Colors::clBtnFace);
        }
    EXPECT_THROW(grid.CellTextAt(-1, 0), EInvalidGridOperation);

    TDrawGridEx core;
    EXPECT_EQ(core.size(), QSize(128, 48));
    EXPECT_EQ(core.FixedCols(), 1);
    // Zero is raised to one column. The fixed column is given up with it, so the one column left
    // is not a fixed one.
    core.SetColCount(0);
    EXPECT_EQ(core.ColCount(), 1);
    EXPECT_EQ(core.FixedCols(), 0);
}

TEST(StringGridEx, MergeAndSplitKeepTheCoveredTexts) {
    TStringGridEx grid;
    grid.SetColAmount(4);
    grid.SetRowAmount(4);
    grid.SetCellTextAt(1, 1, "a");
    grid.SetCellTextAt(2, 1, "b");
    grid.SetCellTextAt(1, 2, "c");
    grid.SetCellTextAt(2, 2, "d");
    grid.MergeRange(1, 1, 2, 2);
    expectWholeRange(grid, {1, 1, 2, 2}, "merged");
    EXPECT_TRUE(grid.GetCellInfo(2, 2)->mutilCell);

    // Typing into a covered cell changes the range's text, stored at (1,1), and leaves the cell's
    // own "d" underneath for the split to bring back.
    grid.SetEditText(2, 2, "whole");
    EXPECT_EQ(grid.CellTextAt(1, 1), "whole");
    EXPECT_EQ(grid.GetCellInfo(2, 1)->text(), "whole");

    grid.GetCellInfo(2, 1)->SetBGColor(0x0000FF);
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(grid.GetCellInfo(c, r)->BGColor(), 0x0000FF);
    EXPECT_EQ(grid.GetCellInfo(3, 1)->BGColor(), Colors::clWindow);

    // Naming one covered cell is enough to split the whole range. The texts b and d reappear, and
    // the colour set while merged stays.
    grid.SplitRange(1, 2, 1, 2);
    EXPECT_EQ(spanOf(grid, 2, 2), (Span{2, 2, 2, 2}));
    EXPECT_FALSE(grid.GetCellInfo(2, 2)->mutilCell);
    EXPECT_EQ(grid.GetCellInfo(2, 1)->text(), "b");
    EXPECT_EQ(grid.GetCellInfo(2, 2)->text(), "d");
    EXPECT_EQ(grid.GetCellInfo(2, 2)->BGColor(), 0x0000FF);
}

TEST(StringGridEx, RowAndColumnChangesKeepRangesWhole) {
    enum Op { InsertCol, DeleteCol, InsertRow, DeleteRow };
    struct Case {
        const char* what;
        Span merged;
        Op op;
        int index;
        Span after; // where the range's cells are found afterwards
    };
    // Traced for the first case: columns 2 to 4 are merged and a column goes in at 3. It is not
    // let into the range but placed before it, so the range moves to 3 to 5. Deleting column 3
    // instead shortens it to 2 to 3.
    const Case cases[] = {
        {"insert a column inside a range goes before it", {2, 1, 4, 1}, InsertCol, 3, {3, 1, 5, 1}},
        {"insert a column at the range's start", {2, 1, 4, 2}, InsertCol, 2, {3, 1, 5, 2}},
        {"insert a column left of a range", {3, 2, 4, 3}, InsertCol, 1, {4, 2, 5, 3}},
        {"insert a column right of a range", {1, 1, 2, 1}, InsertCol, 4, {1, 1, 2, 1}},
        {"delete a column inside a range", {2, 1, 4, 1}, DeleteCol, 3, {2, 1, 3, 1}},
        {"delete a range's first column", {2, 1, 4, 2}, DeleteCol, 2, {2, 1, 3, 2}},
        {"delete a column left of a range", {3, 1, 4, 1}, DeleteCol, 1, {2, 1, 3, 1}},
        {"delete the last column a range reaches", {2, 1, 5, 1}, DeleteCol, 5, {2, 1, 4, 1}},
        {"insert a row inside a range", {1, 2, 2, 4}, InsertRow, 3, {1, 3, 2, 5}},
        {"delete a row inside a vertical range", {2, 1, 2, 4}, DeleteRow, 2, {2, 1, 2, 3}},
        {"delete a range's first row", {1, 2, 3, 4}, DeleteRow, 2, {1, 2, 3, 3}},
        {"delete a row above a range", {1, 3, 2, 4}, DeleteRow, 1, {1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        TStringGridEx grid;
        grid.SetColAmount(6);
        grid.SetRowAmount(6);
        grid.MergeRange(c.merged.startCol, c.merged.startRow, c.merged.endCol, c.merged.endRow);
        grid.SetCellTextAt(c.merged.startCol, c.merged.startRow, "range");
        switch (c.op) {
        case InsertCol:
            grid.InsertColumnAt(c.index);
            break;
        case DeleteCol:
            grid.DeleteColumn(c.index);
            break;
        case InsertRow:
            grid.InsertRowAt(c.index);
            break;
        case DeleteRow:
            grid.DeleteRow(c.index);
            break;
        }
        // Checked through each cell of the range, as a stale corner in a covered cell would not
        // show in the top-left one.
        expectWholeRange(grid, c.after, c.what);
        // The range's text lives in its top-left cell: deleting that cell's line takes it away.
        const bool topLeftDeleted = (c.op == DeleteCol && c.index == c.merged.startCol) ||
                                    (c.op == DeleteRow && c.index == c.merged.startRow);
        EXPECT_EQ(grid.GetCellInfo(c.after.startCol, c.after.startRow)->text(), topLeftDeleted ? "" : "range")
            << c.what;
        EXPECT_EQ(grid.ColAmount(), grid.ColCount()) << c.what;
        EXPECT_EQ(grid.RowAmount(), grid.RowCount()) << c.what;
        // No other cell claims to lie in the range.
        for (int col = 0; col < grid.ColAmount(); ++col)
            for (int row = 0; row < grid.RowAmount(); ++row) {
                const bool inside = col >= c.after.startCol && col <= c.after.endCol &&
                                    row >= c.after.startRow && row <= c.after.endRow;
                if (!inside) {
                    EXPECT_EQ(spanOf(grid, col, row), (Span{col, row, col, row}))
                        << c.what << " " << col << "," << row;
                }
            }
    }
}

// Columns that leave the grid take their texts, styles and spans along: they come back new.
TEST(StringGridEx, InsertedRowBecomesCurrentAndShrunkCellsComeBackNew) {
    TStringGridEx grid;
    grid.SetColAmount(5);
    grid.SetRowAmount(5);
    grid.SetCellTextAt(3, 1, "c3");
    grid.SetCellTextAt(4, 2, "c4");
    grid.GetCellInfo(4, 2)->SetBGColor(0xFF00);
    grid.MergeRange(2, 3, 4, 3);
    // Columns 3 and 4 go, and the range from 2 to 4 is cut to column 2. A range of one cell no
    // longer counts as merged.
    grid.SetColAmount(3);
    EXPECT_EQ(grid.GetCellInfo(2, 3)->EndCol, 2) << "a range ends at the new edge";
    EXPECT_FALSE(grid.GetCellInfo(2, 3)->mutilCell);
    grid.SetColAmount(5);
    EXPECT_EQ(grid.CellTextAt(3, 1), "");
    EXPECT_EQ(grid.GetCellInfo(4, 2)->text(), "");
    EXPECT_EQ(grid.GetCellInfo(4, 2)->BGColor(), grid.Color());
    EXPECT_EQ(grid.GetCellInfo(3, 3)->StartCol, 3);
    EXPECT_EQ(grid.GetCellInfo(2, 3)->EndCol, 2);

    grid.SetRow(3);
    // The new row takes index 3 and is current; the old one moves to 4.
    grid.InsertRowAt(3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowAmount(), 6);
    grid.DeleteRow(9);
    EXPECT_EQ(grid.RowAmount(), 6);
}

TEST(StringGridEx, SelectionWidensToWholeRangesAndKeepsItsCorners) {
    TStringGridEx grid;
    grid.SetColAmount(6);
    grid.SetRowAmount(6);
    grid.MoveCurrent(3, 2, true, false);
    // The current cell (3,2) and the anchor (1,4) are opposite corners, so the selection spans
    // columns 1 to 3 and rows 2 to 4.
    grid.MoveAnchor({1, 4});
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 3, 4}));
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(3, 2));
    EXPECT_EQ(grid.Anchor(), (TGridCoord{1, 4}));

    // The range overlaps the selection in part, so the selection grows to columns 1 to 4 and rows
    // 1 to 4. Current cell and anchor then move to its top-left and bottom-right corners.
    grid.MergeRange(3, 1, 4, 2);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 4, 4}));
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
    EXPECT_EQ(grid.Anchor(), (TGridCoord{4, 4}));
}
