/*
 * Opens the property dialog of a table element, edits through its grid, boxes, buttons and menu
 * actions, and compares the grid with the text layout written to the element. Tests built on
 * OpenDialog show the dialog on a bare stage and read lines such as Cols=3 or Text=kept from the
 * element. One test goes through the document window, where the value its callback returns decides
 * between undoing the edits and recording a snapshot. Grid amounts include the heading column and
 * row, so two data columns read as 3, while the layout and the count boxes count data lines alone.
 */
#include "DialogFixture.h"
#include "TestSupport.h"
#include "elements/TableLayoutText.h"
#include "elements/VemtuTable.h"
#include "platform/ColorPickerButton.h"
#include "propertydialogs/Grid_Cell_LinkFieldFrm.h"
#include "propertydialogs/Property_VemtuTablePas.h"
#include "propertydialogs/StringGridEx.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The dialog shown for a table element, as its opener shows it.
struct OpenDialog {
    // Members are destroyed in reverse order, so the dialog goes before the table it points at,
    // and the table before the stage that is its parent.
    QWidget stage;
    TVemtuTable table{&stage};
    TProperty_VemtuTableFrm frm;

    // Without lines the table keeps its default layout. Given lines replace it before the dialog
    // loads, so a test can also start from text that does not parse.
    explicit OpenDialog(const QStringList& lines = {}) {
        stage.resize(300, 200);
        stage.show();
        table.SetParent(&stage);
        table.SetName("xTable1");
        table.SetBounds(20, 20, 20, 20);
        if (!lines.isEmpty()) {
            TStrings strings;
            strings.SetLines(lines);
            table.SetLines(strings);
        }
        frm.TargetElement = &table;
        frm.FormShow();
        frm.show();
        QApplication::processEvents();
    }
    TStringGridEx& grid() { return *frm.Grid; }
    // Joins the four lines after a cell marker into one string, which gives the blocks' spans in
    // the order they were written.
    QStringList blockStarts() const {
        QStringList starts;
        const QStringList& lines = table.Lines()->lines();
        for (qsizetype i = 0; i + 4 < lines.size(); ++i)
            if (lines[i] == "<Cell>")
                starts << lines.mid(i + 1, 4).join(',');
        return starts;
    }
};

// The first pair becomes the current cell and the second the anchor, the opposite corner. (1,1)
// with (2,2) therefore selects four cells.
void selectCells(TStringGridEx& grid, int col1, int row1, int col2, int row2) {
    grid.FocusCell(col1, row1, true);
    grid.MoveAnchor({col2, row2});
}

} // namespace

TEST(Property_VemtuTableFrm, ANewTableOpensAsTwoByTwoAndCancelLeavesItUnchanged) {
    OpenDialog d;
    EXPECT_EQ(d.frm.windowTitle(), QStringLiteral("表格属性设置：xTable1"));
    EXPECT_EQ(d.grid().ColAmount(), 3);
    EXPECT_EQ(d.grid().RowAmount(), 3);
    EXPECT_EQ(d.grid().CellTextAt(1, 0), "A");
    EXPECT_EQ(d.grid().CellTextAt(2, 0), "B");
    EXPECT_EQ(d.grid().CellTextAt(0, 2), "2");
    EXPECT_EQ(d.grid().ColWidths(1), 64);
    EXPECT_EQ(d.grid().RowHeights(2), 18);
    EXPECT_EQ(d.grid().ColWidths(0), 25);
    EXPECT_EQ(d.grid().GetCellInfo(2, 2)->Font()->Name(), "Arial");
    EXPECT_EQ(d.grid().GetCellInfo(2, 2)->BGColor(), 0x00FFFFFF);
    EXPECT_FALSE(d.frm.btnSave->isEnabled());
    EXPECT_FALSE(d.frm.btnOK->isEnabled());
    EXPECT_EQ(d.table.LinkFileds()->Count(), 3);
    EXPECT_EQ(d.table.Lines()->lines(), TableLayoutText::DefaultLines());

    d.frm.ckTransparent->click();
    d.frm.spPenWidth->setValue(4);
    EXPECT_TRUE(d.frm.btnSave->isEnabled());
    d.frm.RestoreTarget();
    EXPECT_FALSE(d.table.Transparent());
    EXPECT_EQ(d.table.PenWidth(), 1);
    EXPECT_EQ(d.table.Lines()->lines(), TableLayoutText::DefaultLines());
}

TEST(Property_VemtuTableFrm, MergingWritesOneBlockForTheRangeAndLoadsBackAsOneRange) {
    OpenDialog d;
    selectCells(d.grid(), 1, 1, 2, 1);
    d.frm.btnMerge->click();
    // Two cells became one block, so the four data cells give three blocks. The lower row keeps
    // its two single ones.
    EXPECT_EQ(d.blockStarts(), QStringList({"StartCol=1,EndCol=2,StartRow=1,EndRow=1",
                                            "StartCol=1,EndCol=1,StartRow=2,EndRow=2",
                                            "StartCol=2,EndCol=2,StartRow=2,EndRow=2"}));
    EXPECT_EQ(d.table.Lines()->lines().count("FontCharset=86"), 3);
    EXPECT_TRUE(d.frm.btnSave->isEnabled());

    // A second dialog on the same table shows that the written text alone is enough to rebuild the
    // range. FormShow does the loading, so the window need not be shown.
    TProperty_VemtuTableFrm again;
    again.TargetElement = &d.table;
    again.FormShow();
    EXPECT_EQ(again.Grid->GetCellInfo(2, 1)->StartCol, 1);
    EXPECT_EQ(again.Grid->GetCellInfo(1, 1)->EndCol, 2);
    EXPECT_TRUE(again.Grid->GetCellInfo(2, 1)->mutilCell);
}

TEST(Property_VemtuTableFrm, PreviewDecidesWhenTypedTextReachesTheElement) {
    OpenDialog d;
    // With preview off an edit stays in the grid, yet it counts as a change and enables the
    // button. Switching preview on later writes the pending edit at once.
    d.frm.ckPreview->setChecked(false);
    d.grid().SetEditText(1, 1, "hello");
    EXPECT_FALSE(d.table.Lines()->lines().contains("Text=hello"));
    EXPECT_TRUE(d.frm.btnSave->isEnabled());
    d.frm.ckPreview->setChecked(true);
    EXPECT_TRUE(d.table.Lines()->lines().contains("Text=hello"));
    EXPECT_EQ(d.table.Width(), 132) << "the element sized itself to the new layout";
}

TEST(Property_VemtuTableFrm, StylesAlignmentsAndRowsReachTheSelectedCells) {
    OpenDialog d;
    selectCells(d.grid(), 1, 1, 2, 2);
    d.frm.btnBold->click();
    d.frm.btnRight->click();
    d.frm.btnBottom->click();
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 2; ++r) {
            EXPECT_TRUE(d.grid().GetCellInfo(c, r)->Font()->hasStyle(fsBold));
            EXPECT_EQ(d.grid().GetCellInfo(c, r)->Align(), taRightJustify);
            EXPECT_EQ(d.grid().GetCellInfo(c, r)->VAlign(), vaBottom);
        }
    // The four cells are not merged, so each writes its own block. The count compares whole lines,
    // so a VAlign line is not taken for an Align line.
    EXPECT_EQ(d.table.Lines()->lines().count("FontStyle=1"), 4);
    EXPECT_EQ(d.table.Lines()->lines().count("Align=1"), 4);
    EXPECT_EQ(d.table.Lines()->lines().count("VAlign=2"), 4);

    d.grid().FocusCell(1, 2, true);
    d.frm.MInsertRow->trigger();
    // The new row takes index 2 and stays current, while the old row 2 moves to 3. Rows in the
    // layout counts data rows, so it reads 3 against the grid's 4.
    EXPECT_EQ(d.grid().Row(), 2);
    EXPECT_EQ(d.grid().CellTextAt(0, 3), "3");
    EXPECT_TRUE(d.table.Lines()->lines().contains("Rows=3"));
    d.frm.MDeleteCol->trigger();
    d.frm.MDeleteCol->trigger();
    EXPECT_TRUE(d.table.Lines()->lines().contains("Cols=1")) << "the last data column stays";
}

TEST(Property_VemtuTableFrm, ColumnLinksShowInTheHeaderAndStayByPosition) {
    OpenDialog d;
    // The hook answers in place of a user at the modal dialog. It picks the last field in the link
    // dialog and cancels any other window.
    Dialogs::setHook([](const Dialogs::Request& request) {
        auto* link = qobject_cast<TGrid_Cell_LinkFieldFrm*>(request.window);
        if (!link)
            return Dialogs::Answer{Dialogs::IDCANCEL, false, {}, {}};
        link->cobFields->setCurrentIndex(link->cobFields->count() - 1);
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    d.grid().FocusCell(2, 1, true);
    d.frm.MColLinkField->trigger();
    Dialogs::setHook({});
    // The links count from 0 and the grid's data columns from 1, so column 2 is entry 1.
    EXPECT_EQ(d.table.LinkFileds()->lines().value(1), "SerialNo");
    EXPECT_EQ(d.grid().CellTextAt(2, 0), QStringLiteral("连续编号"));
    d.frm.BuildGridHeaders();
    EXPECT_EQ(d.grid().CellTextAt(2, 0), QStringLiteral("连续编号"));

    d.grid().FocusCell(1, 1, true);
    // The insert goes in before column 1, so the old column 2 becomes 3. Its link does not move
    // along and now belongs to whatever stands at column 2.
    d.frm.MInsertCol->trigger();
    EXPECT_EQ(d.table.LinkFileds()->lines().value(1), "SerialNo") << "kept by position";
}

TEST(Property_VemtuTableFrm, ACellLinkIsWrittenEvenWithoutPreview) {
    OpenDialog d;
    d.frm.ckPreview->setChecked(false);
    Dialogs::setHook([](const Dialogs::Request& request) {
        auto* link = qobject_cast<TGrid_Cell_LinkFieldFrm*>(request.window);
        link->cobFields->setCurrentIndex(link->cobFields->count() - 2);
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    d.grid().FocusCell(2, 2, true);
    d.frm.MLinkField->trigger();
    Dialogs::setHook({});
    const QStringList lines = d.table.Lines()->lines();
    const qsizetype hint = lines.indexOf("Hint=CurrTime");
    ASSERT_GT(hint, 0);
    EXPECT_TRUE(lines[hint + 1].startsWith("Text="));
    // A block runs StartCol, EndCol, StartRow, EndRow, Hint, Text, so the start column lies four
    // lines above the hint.
    EXPECT_EQ(lines[hint - 4], "StartCol=2");
}

TEST(Property_VemtuTableFrm, AMalformedLayoutShowsTheDefaultTableAndSaysSo) {
    // The answer must be in place before OpenDialog, whose constructor loads the layout and raises
    // the message.
    ScriptedDialogs answers({Dialogs::Answer{}});
    OpenDialog d({"Cols=3", "Rows=x"});
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.requests()[0].text.startsWith("“x”不是有效的整数\n"))
        << answers.requests()[0].text.toStdString();
    // The default table replaces the whole layout. The readable Cols=3 is not kept either, as it
    // would give 4 here.
    EXPECT_EQ(d.grid().ColAmount(), 3);
    EXPECT_EQ(d.grid().RowAmount(), 3);
    EXPECT_EQ(d.table.Lines()->lines(), QStringList({"Cols=3", "Rows=x"}))
        << "nothing written before a change";
    EXPECT_FALSE(d.frm.btnSave->isEnabled());
}

TEST(Property_VemtuTableFrm, ManyColumnsTakeTwoLetterHeaders) {
    QStringList lines = {"Cols=30", "Rows=1"};
    OpenDialog d(lines);
    // Single letters run out at column 26. Column 27 starts over with AA, and 30 is the fourth of
    // that run, AD.
    EXPECT_EQ(d.grid().CellTextAt(26, 0), "Z");
    EXPECT_EQ(d.grid().CellTextAt(27, 0), "AA");
    EXPECT_EQ(d.grid().CellTextAt(30, 0), "AD");
    d.frm.edtCol->setValue(0);
    EXPECT_EQ(d.grid().ColAmount(), 2) << "a count below 1 is taken as 1";
}

TEST(Property_VemtuTableFrm, TheLeftBoxMovesTheElementInMillimetres) {
    OpenDialog d;
    // 10 mm is 10 / 25.4 * 96 = 37.8 pixels, rounded to 38.
    d.frm.spLeft->setValue(10.0);
    EXPECT_EQ(d.table.Left(), 38);
    // Applying makes 38 the state that cancel goes back to, so the later move to 20 mm is undone
    // but not this one.
    d.frm.btnOKClick();
    d.frm.spLeft->setValue(20.0);
    d.frm.RestoreTarget();
    EXPECT_EQ(d.table.Left(), 38) << "cancel returns to the applied state";
}

TEST_F(DialogFixture, TheDocumentWindowOpensTheTableDialogAndRestoresOnCancel) {
    auto* table = place<TVemtuTable>("TVemtuTable");
    const QStringList layout = table->Lines()->lines();
    const QRect bounds = table->BoundsRect();
    // The callback runs while the dialog is open, so its checks see the edits arrive live, and its
    // return value ends the dialog as cancelled or accepted.
    editProperties<TProperty_VemtuTableFrm>([&](TProperty_VemtuTableFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("表格属性设置：") + table->Name());
        dialog.Grid->FocusCell(1, 1, true);
        dialog.Grid->MoveAnchor({2, 2});
        dialog.btnMerge->click();
        dialog.colPenColor->SetSelectionColor(Colors::clRed);
        dialog.ckNoPrint->click();
        dialog.spTop->setValue(20.0);
        EXPECT_EQ(table->GridColor(), Colors::clRed);
        EXPECT_EQ(table->Tag(), -1);
        EXPECT_EQ(table->Top(), 76);
        EXPECT_NE(table->Lines()->lines(), layout);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(table->Lines()->lines(), layout);
    EXPECT_EQ(table->GridColor(), Colors::clBlack);
    EXPECT_EQ(table->Tag(), 0);
    EXPECT_EQ(table->BoundsRect(), bounds);
    // The cancelled dialog records no snapshot; the accepted one below records exactly one.
    EXPECT_EQ(snapshots(), 0);

    editProperties<TProperty_VemtuTableFrm>([&](TProperty_VemtuTableFrm& dialog) {
        dialog.Grid->FocusCell(2, 1, true);
        dialog.colBgColor->SetSelectionColor(Colors::clYellow);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(
        table->Lines()->lines().contains(QString::asprintf("BGColor=%.8X", unsigned(Colors::clYellow))));
    EXPECT_EQ(snapshots(), 1);
}

// Rows and columns inserted or deleted from the menu show in the count boxes, so that the
// next change of a box starts from the grid as it is and removes nothing.
TEST(Property_VemtuTableFrm, CountBoxesFollowTheGridAfterMenuInsertsAndDeletes) {
    OpenDialog d;
    // Both inserts go in before this cell, so the text moves from (2,2) to (3,3).
    d.grid().SetEditText(2, 2, "kept");
    d.grid().FocusCell(1, 1, true);
    d.frm.MInsertRow->trigger();
    d.frm.MInsertCol->trigger();
    EXPECT_EQ(d.frm.edtrow->value(), 3);
    EXPECT_EQ(d.frm.edtCol->value(), 3);
    d.frm.edtCol->setValue(4);
    EXPECT_EQ(d.grid().RowAmount(), 4) << "no row was dropped";
    EXPECT_EQ(d.grid().ColAmount(), 5);
    EXPECT_EQ(d.grid().CellTextAt(3, 3), "kept");
    EXPECT_TRUE(d.table.Lines()->lines().contains("Text=kept"));

    d.frm.MDeleteRow->trigger();
    d.frm.MDeleteCol->trigger();
    EXPECT_EQ(d.frm.edtrow->value(), 2);
    EXPECT_EQ(d.frm.edtCol->value(), 3);
}

// A column width or row height dragged in the header reaches the element and enables
// OK and Apply, as every other grid edit does.
TEST(Property_VemtuTableFrm, DraggedWidthsAndHeightsReachTheElement) {
    OpenDialog d;
    QWidget* surface = d.grid().viewport();
    const auto drag = [surface](QPoint from, QPoint to) {
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    };
    const QRect first = d.grid().CellRect(1, 1);
    // The right edge of a QRect is its last pixel, so one more lies on the border to the next
    // column. The y of 5 keeps the press in the heading row.
    drag({first.right() + 1, 5}, {first.right() + 31, 5});
    const int width = d.grid().ColWidths(1);
    EXPECT_GT(width, 64);
    EXPECT_TRUE(d.table.Lines()->lines().contains(QString("Col1_Width=%1").arg(width)));
    EXPECT_TRUE(d.frm.btnSave->isEnabled());
    EXPECT_TRUE(d.frm.btnOK->isEnabled());

    drag({5, first.bottom() + 1}, {5, first.bottom() + 21});
    const int height = d.grid().RowHeights(1);
    EXPECT_GT(height, 18);
    EXPECT_TRUE(d.table.Lines()->lines().contains(QString("Row1_Height=%1").arg(height)));
}

// A table read with a column of no width: scrolling steps over it, as a step onto it would
// show nothing new.
TEST(Property_VemtuTableFrm, ScrollingStepsOverColumnsOfNoWidth) {
    OpenDialog d({"Cols=20", "Rows=1", "Col2_Width=0", "Col3_Width=0"});
    ASSERT_EQ(d.grid().ColWidths(2), 0);
    // Column 0 is fixed, so scrolling starts at 1. One step on skips 2 and 3 and lands on 4; one
    // step back returns to 1.
    ASSERT_EQ(d.grid().LeftCol(), 1);
    QScrollBar* bar = d.grid().horizontalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(d.grid().LeftCol(), 4);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(d.grid().LeftCol(), 1);
}

// Dragging the thumb of a scroll bar scrolls the grid to where it is let go.
TEST(Property_VemtuTableFrm, DraggingTheScrollBarThumbScrolls) {
    OpenDialog d({"Cols=40", "Rows=40"});
    for (QScrollBar* bar : {d.grid().horizontalScrollBar(), d.grid().verticalScrollBar()}) {
        const bool across = bar->orientation() == Qt::Horizontal;
        SCOPED_TRACE(across ? "horizontal" : "vertical");
        ASSERT_GT(bar->maximum(), 0);
        // The bar's own way to fill a style option is protected, so this one is filled by hand. It
        // must match the bar's range, position and page step, from which the style works out where
        // the thumb lies.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect thumb =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QPoint from = thumb.center();
        const QPoint to = from + (across ? QPoint(bar->width() / 2, 0) : QPoint(0, bar->height() / 2));
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, to);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        const int first = across ? d.grid().LeftCol() : d.grid().TopRow();
        EXPECT_GT(first, 5);
        EXPECT_EQ(bar->value(), bar->sliderPosition());
    }
}

// A count typed into its box applies when the typing is done: "10" does not pass through a
// table of one column on its way.
TEST(Property_VemtuTableFrm, ACountTypedIntoItsBoxKeepsWidthsAndTexts) {
    OpenDialog d;
    d.grid().SetColWidths(2, 90);
    d.grid().SetEditText(2, 1, "kept");
    d.frm.activateWindow();
    d.frm.edtCol->setFocus();
    d.frm.edtCol->selectAll();
    QTest::keyClicks(d.frm.edtCol, "10");
    // Leaving the box ends the typing and applies the count: 10 data columns and the heading
    // column make 11.
    d.grid().setFocus();
    EXPECT_EQ(d.grid().ColAmount(), 11);
    EXPECT_EQ(d.grid().ColWidths(2), 90);
    EXPECT_EQ(d.grid().CellTextAt(2, 1), "kept");
    EXPECT_TRUE(d.table.Lines()->lines().contains("Col2_Width=90"));
    EXPECT_TRUE(d.table.Lines()->lines().contains("Text=kept"));
}

// Rows and columns deleted from the menu leave nothing behind: whatever the menu and the
// count boxes do next, every cell lies in a span that holds it and that all its cells share,
// and a line brought back by a count box comes back new.
TEST(Property_VemtuTableFrm, DeletedRowsAndColumnsLeaveNoStaleSpans) {
    struct Case {
        const char* name;
        std::function<void(OpenDialog&)> steps;
        QRect fresh; // cells that must come back single and empty
    };
    const auto at = [](OpenDialog& d, int col, int row, QAction* item) {
        d.grid().FocusCell(col, row, true);
        item->trigger();
    };
    const Case cases[] = {
        {"the merged last row deleted, a column inserted, the row count raised",
         [&](OpenDialog& d) {
             // 3 columns by 3 rows become 3 by 2, then 4 by 2. Raising the rows to 3 makes row 3
             // new across four columns, the rectangle from (1,3) that is 4 wide and 1 high.
             at(d, 1, 3, d.frm.MDeleteRow);
             at(d, 1, 1, d.frm.MInsertCol);
             d.frm.edtrow->setValue(3);
         },
         QRect(1, 3, 4, 1)},
        {"the merged last column deleted, a row inserted, the column count raised",
         [&](OpenDialog& d) {
             // The same for columns: 3 by 3 becomes 2 columns by 3 rows, then 2 by 4, so the new
             // column 3 has four cells.
             at(d, 3, 1, d.frm.MDeleteCol);
             at(d, 1, 1, d.frm.MInsertRow);
             d.frm.edtCol->setValue(3);
         },
         QRect(3, 1, 1, 4)},
        {"the first row deleted, the row count raised",
         [&](OpenDialog& d) {
             // Deleting row 1 cuts the span in column 3 to one cell and moves the merged last row
             // up to 2. Row 3 then has to come back as three single cells.
             at(d, 1, 1, d.frm.MDeleteRow);
             d.frm.edtrow->setValue(3);
         },
         QRect(1, 3, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDialog d;
        d.frm.edtCol->setValue(3);
        d.frm.edtrow->setValue(3);
        TStringGridEx& grid = d.grid();
        grid.MergeRange(1, 3, 3, 3); // the last row
        grid.MergeRange(3, 1, 3, 2); // the top of the last column
        // Each text names its column and row, so a leftover in a cell that should be new is
        // noticed. In a range the texts go to its top-left cell, where the last one written stays.
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 3; ++row)
                grid.SetEditText(col, row, QStringLiteral("%1%2").arg(col).arg(row));
        c.steps(d);
        const int cols = grid.ColAmount() - 1, rows = grid.RowAmount() - 1;
        for (int col = 1; col <= cols; ++col)
            for (int row = 1; row <= rows; ++row) {
                const TCellRCinfo* cell = grid.GetCellInfo(col, row);
                const QRect span(QPoint(cell->StartCol, cell->StartRow), QPoint(cell->EndCol, cell->EndRow));
                // The cell must lie in its span and the span in the grid. Both checks stop the
                // test on failure, so the lookup of the span's top-left cell below stays inside
                // the grid.
                ASSERT_TRUE(span.contains(col, row)) << col << "," << row;
                ASSERT_TRUE(QRect(1, 1, cols, rows).contains(span)) << col << "," << row;
                const TCellRCinfo* first = grid.GetCellInfo(cell->StartCol, cell->StartRow);
                EXPECT_EQ(
                    QRect(QPoint(first->StartCol, first->StartRow), QPoint(first->EndCol, first->EndRow)),
                    span)
                    << col << "," << row;
                if (c.fresh.contains(col, row)) {
                    EXPECT_EQ(span, QRect(col, row, 1, 1)) << col << "," << row;
                    EXPECT_EQ(grid.CellTextAt(col, row), "") << col << "," << row;
                }
            }
    }
}

// Rows and columns added by raising a count, typed into its box or set by the menu's
// count dialog, hold cells in the grid's font, as the cells made with the dialog.
TEST(Property_VemtuTableFrm, AddedRowsAndColumnsTakeTheGridsFont) {
    OpenDialog d;
    d.frm.activateWindow();
    // Moving the focus to the next box applies the count typed in this one; the focus on the grid
    // below applies the last.
    for (QSpinBox* box : {d.frm.edtCol, d.frm.edtrow}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "3");
    }
    d.grid().setFocus();
    ASSERT_EQ(d.grid().ColAmount(), 4);
    ASSERT_EQ(d.grid().RowAmount(), 4);
    // Visits just the added cells: row 3 of columns 1 and 2, then column 3 from row 1, five in
    // all.
    for (int c = 1; c <= 3; ++c)
        for (int r = c == 3 ? 1 : 3; r <= 3; ++r) {
            const TFont& font = *d.grid().GetCellInfo(c, r)->Font();
            EXPECT_EQ(font.Name(), "宋体") << c << "," << r;
            EXPECT_EQ(font.Size(), 9) << c << "," << r;
        }
}
