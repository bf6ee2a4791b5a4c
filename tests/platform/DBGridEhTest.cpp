/*
 * Checks pasting and row ticks in the grid on a small model of three rows and three columns.
 * Pasted text goes from the grid to the model's pasteCells, which only records the cells, so the
 * tests see how the text was taken apart and where each piece was aimed. Ticks are made with real
 * mouse clicks on the row indicator and read back as bookmarks, which stay with a record when its
 * row moves.
 */
#include "platform/DBGridEh.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three rows of three columns keyed 100, 101, 102; records what is pasted and sorts by text.
class PasteModel : public QStandardItemModel, public GridPasteTarget {
public:
    PasteModel() : QStandardItemModel(3, 3) {
        for (int row = 0; row < 3; ++row) {
            // The bookmark sits in column 0 of each row, and column 1 gets c, b, a, so that
            // sorting it in ascending order visibly reverses the rows.
            setData(index(row, 0), 100 + row, TDBGridEh::BookmarkRole);
            setData(index(row, 1), QString(QChar('c' - row)));
        }
    }
    bool pasteCells(const QList<GridCell>& cells) override {
        pasted = cells;
        return true;
    }
    QList<GridCell> pasted;
};

// Writes each cell as row,column=text with blanks between them, which lets a whole paste be
// compared as one string.
QString describe(const QList<GridCell>& cells) {
    QStringList parts;
    for (const GridCell& cell : cells)
        parts.append(QStringLiteral("%1,%2=%3").arg(cell.row).arg(cell.column).arg(cell.text));
    return parts.join(' ');
}

struct GridFixture {
    GridFixture() {
        grid.setModel(&model);
        grid.setColumns({{50, {}, false}, {60, {}, true}, {70, {}, false}});
        grid.resize(400, 200);
        // The grid is shown so that its headers are laid out; the clicks are aimed at their
        // section positions.
        grid.show();
    }
    // The model is declared before the grid and therefore outlives it, since members are destroyed
    // in reverse order.
    PasteModel model;
    TDBGridEh grid;
};

} // namespace

TEST(DBGridEhTest, PasteFillsCellsFromTheCurrentOne) {
    struct Case {
        int row, column;
        QString text;
        QString cells;
    };
    // A line break at the end closes the last line and starts no further one, so two bare breaks
    // give two empty cells. Cells beyond the last column are dropped, but rows beyond the last one
    // are passed on: row 3 does not exist in the model yet.
    const Case cases[] = {
        {0, 0, "a\tb\tc\r\nd\te\tf\r\n", "0,0=a 0,2=c 1,0=d 1,2=f"}, // read-only column left out
        {2, 2, "x\ty\nz", "2,2=x 3,2=z"},                            // past the last column, new rows
        {1, 0, "only", "1,0=only"},                                  // one cell
        {0, 2, "\n\n", "0,2= 1,2="},                                 // empty lines are empty cells
        // spreadsheet quoting: line breaks and doubled quotes inside a quoted cell
        {0, 0, "\"two\r\nlines\"\tro\t\"say \"\"hi\"\"\"\r\nnext\r\n",
         "0,0=two\r\nlines 0,2=say \"hi\" 1,0=next"},
        {0, 2, "\"half\"way\n\"open", "0,2=\"half\"way 1,2=\"open"}, // quotes that do not close a cell stay
    };
    for (const Case& c : cases) {
        GridFixture fixture;
        fixture.grid.setCurrentIndex(fixture.model.index(c.row, c.column));
        EXPECT_TRUE(fixture.grid.pasteText(c.text));
        EXPECT_EQ(describe(fixture.model.pasted), c.cells) << c.text.toStdString();
    }
}

TEST(DBGridEhTest, TicksFollowRecordsThroughSortingAndRemoval) {
    GridFixture fixture;
    TDBGridEh& grid = fixture.grid;
    QHeaderView* indicator = grid.verticalHeader();
    // Clicks the indicator a few pixels inside the given row. The position is looked up for each
    // click because sorting and removal change what stands there.
    const auto clickRow = [&](int row) {
        QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                          QPoint(5, indicator->sectionViewportPosition(row) + 3));
    };
    clickRow(0);
    clickRow(2);
    clickRow(2);
    clickRow(1);
    // The second click on row 2 took its tick away again, which leaves the records 100 and 101.
    EXPECT_EQ(grid.selectedBookmarks(), QList<qint64>({100, 101}));
    EXPECT_EQ(grid.currentIndex().row(), 1);

    // Column 1 holds c, b, a: ascending reverses the rows.
    const QPoint title(grid.horizontalHeader()->sectionViewportPosition(1) + 5, 5);
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(grid.sortMarker(1), TDBGridEh::SortMarker::Down);
    EXPECT_EQ(fixture.model.index(0, 1).data().toString(), "a");
    // The bookmarks come in row order: the rows now hold 102, 101 and 100, so the same two ticks
    // are listed the other way round.
    EXPECT_EQ(grid.selectedBookmarks(), QList<qint64>({101, 100}));
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(grid.sortMarker(1), TDBGridEh::SortMarker::Up);
    EXPECT_EQ(fixture.model.index(0, 1).data().toString(), "c");
    // Sorting by another column moves the marker there, and the first column loses its own.
    grid.clickTitle(2);
    EXPECT_EQ(grid.sortMarker(1), TDBGridEh::SortMarker::None);
    EXPECT_EQ(grid.sortMarker(2), TDBGridEh::SortMarker::Down);

    // The record is looked up by its bookmark because sorting may have moved it. Its tick must go
    // with it, leaving only the one on 101.
    for (int row = 0; row < fixture.model.rowCount(); ++row) {
        if (fixture.model.index(row, 0).data(TDBGridEh::BookmarkRole).toLongLong() == 100)
            fixture.model.removeRow(row);
    }
    EXPECT_EQ(grid.selectedCount(), 1);
    // With multiple selection off a click on the indicator ticks nothing, and the tick left from
    // before no longer counts either.
    grid.setMultiSelect(false);
    clickRow(0);
    EXPECT_EQ(grid.selectedCount(), 0);
}
