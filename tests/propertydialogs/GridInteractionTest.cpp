/*
 * Works the string grid and its in-place editor with simulated mouse and keyboard input, and
 * checks selection, moving, editing, sizing, pick lists, the button event and drawing. ShownGrid
 * supplies a visible, focused grid and records each text the grid reports as edited. Mouse
 * positions are taken from CellRect and sent to the viewport, while keys go to the editor when it
 * is open and to the grid otherwise. Cells are named column first; row 0 and column 0 are the
 * headers, so the body starts at (1, 1).
 */
#include "TestSupport.h"
#include "propertydialogs/InplaceEditEx.h"
#include "propertydialogs/StringGridEx.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown, focused grid of the table dialog's kind: 5 x 5 cells of 40 x 20 pixels.
struct ShownGrid {
    TStringGridEx grid;
    QStringList edits;

    explicit ShownGrid(TGridOptions extra = 0) {
        // goEditing lets the editor open, and the two sizing options allow the header lines to be
        // dragged. A test adds what it needs beyond these, such as goTabs.
        grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                        goRowSizing | goColSizing | goEditing | extra);
        grid.SetDefaultColWidth(40);
        grid.SetDefaultRowHeight(20);
        grid.SetColAmount(5);
        grid.SetRowAmount(5);
        // Takes the text alone; column and row are ignored.
        grid.OnSetEditText = [this](int, int, const QString& value) { edits << value; };
        grid.resize(400, 300);
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        QApplication::processEvents();
    }
    // The grid receives its mouse input on the viewport, and CellRect uses the same coordinates.
    QWidget* view() { return grid.viewport(); }
    QPoint centre(int col, int row) { return grid.CellRect(col, row).center(); }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // QTest sends a key to exactly the widget it is given. An open editor has to be addressed
        // itself, as it would have the focus in real use; it does not exist before it is first
        // opened.
        QWidget* target = grid.InplaceEditor() && grid.InplaceEditor()->isVisible()
                              ? grid.InplaceEditor()
                              : static_cast<QWidget*>(&grid);
        QTest::keyClick(target, Qt::Key(key), mods);
    }
};

} // namespace

TEST(GridInteraction, DraggingSelectsARangeAndEnterTogglesTheEditor) {
    ShownGrid g;
    QTest::mousePress(g.view(), Qt::LeftButton, {}, g.centre(1, 1));
    QTest::mouseMove(g.view(), g.centre(3, 2));
    QTest::mouseRelease(g.view(), Qt::LeftButton, {}, g.centre(3, 2));
    // The rectangle reads left, top, right, bottom: columns 1 to 3 and rows 1 to 2.
    EXPECT_EQ(g.grid.Selection(), (TGridRect{1, 1, 3, 2}));
    // Dragging must not open the editor. It may not have been created yet, hence the null test.
    EXPECT_FALSE(g.grid.InplaceEditor() && g.grid.InplaceEditor()->isVisible());

    g.key(Qt::Key_Return);
    ASSERT_NE(g.grid.InplaceEditor(), nullptr);
    EXPECT_TRUE(g.grid.InplaceEditor()->isVisible());
    // This second Enter goes to the editor, which is open by now, and closes it.
    g.key(Qt::Key_Return);
    EXPECT_FALSE(g.grid.InplaceEditor()->isVisible());
    EXPECT_FALSE(g.grid.EditorMode());
}

TEST(GridInteraction, KeysMoveTheCurrentCellAndShiftExtendsTheSelection) {
    // Tab moves between cells only with goTabs.
    ShownGrid g(goTabs);
    g.key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(QPoint(g.grid.Col(), g.grid.Row()), QPoint(2, 1));
    EXPECT_EQ(g.grid.Selection(), (TGridRect{1, 1, 2, 1}));

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        QPoint current;
    };
    // Each step starts where the last one ended, so the order matters. The first Down also drops
    // the range made with Shift. Home stops at column 1, because column 0 is a header. Tab wraps
    // from the last cell (4, 4) to (1, 1), and Backtab wraps back.
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, {2, 2}}, {Qt::Key_End, Qt::NoModifier, {4, 2}},
        {Qt::Key_Home, Qt::NoModifier, {1, 2}}, {Qt::Key_End, Qt::ControlModifier, {4, 4}},
        {Qt::Key_Tab, Qt::NoModifier, {1, 1}},  {Qt::Key_Backtab, Qt::ShiftModifier, {4, 4}},
        {Qt::Key_Up, Qt::NoModifier, {4, 3}},   {Qt::Key_Left, Qt::NoModifier, {3, 3}},
    };
    for (const Step& s : steps) {
        g.key(s.key, s.mods);
        EXPECT_EQ(QPoint(g.grid.Col(), g.grid.Row()), s.current) << s.key;
        EXPECT_EQ(g.grid.Selection(),
                  (TGridRect{s.current.x(), s.current.y(), s.current.x(), s.current.y()}));
    }

    // Shift+Left goes from (3, 2) to (2, 2), which lies in the merged range. Plain extension would
    // select columns 2 to 3 of row 2; taking the range whole gives columns 1 to 3 and rows 1 to 2.
    g.grid.MergeRange(1, 1, 2, 2);
    g.grid.FocusCell(3, 2, true);
    g.key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(g.grid.Selection(), (TGridRect{1, 1, 3, 2}))
        << "a range reached by the selection is taken whole";
}

TEST(GridInteraction, TypingOpensTheEditorAndReportsEveryChange) {
    ShownGrid g;
    g.grid.MergeRange(1, 1, 2, 2);
    // The focus is put on the last cell of the range, yet the text has to land in its first cell,
    // (1, 1).
    g.grid.FocusCell(2, 2, true);
    // The first letter goes to the grid, since no editor is open. It opens the editor and is also
    // its first text, so "a" is reported before "ab" and "abc".
    QTest::keyClicks(&g.grid, "a");
    ASSERT_NE(g.grid.InplaceEditor(), nullptr);
    ASSERT_TRUE(g.grid.InplaceEditor()->isVisible());
    QTest::keyClicks(g.grid.InplaceEditor(), "bc");
    EXPECT_EQ(g.edits, QStringList({"a", "ab", "abc"}));
    EXPECT_EQ(g.grid.CellTextAt(1, 1), "abc");
    // The editor covers the whole range.
    EXPECT_EQ(g.grid.InplaceEditor()->geometry().topLeft(), g.grid.CellRect(1, 1).topLeft());
    EXPECT_EQ(g.grid.InplaceEditor()->geometry().bottomRight(), g.grid.CellRect(2, 2).bottomRight());

    // Down leaves the merged range altogether: from rows 1 to 2 to row 3, not to the range's
    // second row.
    g.key(Qt::Key_Down);
    EXPECT_EQ(g.grid.Row(), 3);
    EXPECT_FALSE(g.grid.InplaceEditor()->isVisible());
}

TEST(GridInteraction, ColumnsAndRowsAreSizedOnTheirHeaderLinesOnly) {
    ShownGrid g;
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(g.view(), Qt::LeftButton, {}, from);
        QTest::mouseMove(g.view(), to);
        QTest::mouseRelease(g.view(), Qt::LeftButton, {}, to);
    };
    const int line = g.grid.CellRect(1, 0).right() + 1; // the line after column 1
    // y = 10 lies in the header row, which is 20 high. Moving 25 pixels makes the width 40 + 25 =
    // 65.
    drag({line, 10}, {line + 25, 10});
    EXPECT_EQ(g.grid.ColWidths(1), 65);
    // The left edge stays put while the column is sized, so its line is now at start + 65. Ending
    // at start + 1 asks for a width of 1, which is refused; start + 2 gives 2, which is accepted.
    const int start = g.grid.CellRect(1, 0).left();
    drag({start + 65, 10}, {start + 1, 10});
    EXPECT_EQ(g.grid.ColWidths(1), 65) << "one pixel is refused";
    drag({start + 65, 10}, {start + 2, 10});
    EXPECT_EQ(g.grid.ColWidths(1), 2);

    // Measured only now, because sizing column 1 has moved column 2.
    const int body = g.grid.CellRect(2, 0).right() + 1;
    drag({body, g.centre(2, 2).y()}, {body + 30, g.centre(2, 2).y()});
    EXPECT_EQ(g.grid.ColWidths(2), 40) << "a line in the body does not size";
    const int rowLine = g.grid.CellRect(0, 2).bottom() + 1;
    // x = 10 lies in the header column. The row grows from 20 to 30.
    drag({10, rowLine}, {10, rowLine + 10});
    EXPECT_EQ(g.grid.RowHeights(2), 30);

    // With this set, the drag that had no effect in the body now sizes the column: 40 + 30 = 70.
    g.grid.SetAlwaysResize(true);
    drag({body, g.centre(2, 2).y()}, {body + 30, g.centre(2, 2).y()});
    EXPECT_EQ(g.grid.ColWidths(2), 70);
}

TEST(GridInteraction, ThePickListDropsDownUnderTheEditorAndSearchesAsTyped) {
    ShownGrid g;
    g.grid.SetGridEditStyle(esPickList);
    g.grid.SetPicklist({"Alpha", "Beta", "Bravo"});
    g.grid.SetCellTextAt(1, 1, "beta");
    g.grid.ShowEditor();
    TInplaceEditEx* editor = g.grid.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    // The text ends 3 pixels before the button, so it does not run under it.
    EXPECT_EQ(editor->EditingRect().right(), editor->width() - 3 - editor->ButtonWidth());

    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    TPopupListbox* list = editor->PickListBox();
    // The list opens on the item that equals the cell's text: "beta" finds "Beta" in row 1.
    EXPECT_EQ(list->currentRow(), 1) << "case is ignored";
    // One row's height for each of the three items, at least 11 pixels each, plus 4.
    EXPECT_EQ(list->height(), 3 * qMax(11, list->sizeHintForRow(0)) + 4);
    // The letters are searched together. "b" alone would fit "Beta", but "br" leads to "Bravo".
    // The text stays as it was until an item is accepted, so Escape keeps "beta".
    QTest::keyClicks(editor, "br");
    EXPECT_EQ(list->currentRow(), 2);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(editor->text(), "beta");

    editor->DropDown();
    list->setCurrentRow(0);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->text(), "Alpha");

    // Eight items show that the list grows to five rows and no further.
    g.grid.SetPicklist({"1", "2", "3", "4", "5", "6", "7", "8"});
    editor->DropDown();
    EXPECT_EQ(list->height(), 5 * qMax(11, list->sizeHintForRow(0)) + 4);
}

TEST(GridInteraction, EllipsisStyleRaisesTheButtonEventOnCtrlEnter) {
    ShownGrid g;
    int clicks = 0;
    g.grid.OnEditButtonClick = [&] { ++clicks; };
    g.grid.SetGridEditStyle(esEllipsis);
    g.grid.ShowEditor();
    TInplaceEditEx* editor = g.grid.InplaceEditor();
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->ButtonRect().center());
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
    // Shift must not be held: the count stays at 2.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clicks, 2);
}

TEST(GridInteraction, ARangeIsDrawnWholeInItsColourAndTheHeaderCellsInTheFixedColour) {
    ShownGrid g;
    g.grid.SetNormalCellStyle(cdsNone);
    g.grid.MergeRange(1, 1, 2, 2);
    // The low byte is red, so 0x0000FF is drawn as qRgb(255, 0, 0).
    g.grid.GetCellInfo(1, 1)->SetBGColor(0x0000FF);
    // Moves the current cell away from the pixels tested below, so its highlight cannot colour
    // them.
    g.grid.FocusCell(4, 4, true);
    const QImage image = g.view()->grab().toImage();
    const QRect range = g.grid.CellRect(1, 1).united(g.grid.CellRect(2, 2));
    // The line between the merged cells is covered; the one after the range stays.
    EXPECT_EQ(image.pixel(g.grid.CellRect(1, 1).right() + 1, range.center().y()), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(range.right() + 1, range.center().y()), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(g.centre(3, 3)), qRgb(255, 255, 255));
}
