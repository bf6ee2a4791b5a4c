/*
 * Checks how a grid of cards is laid on a page: positions on front and back, filling order, cards
 * per page, marks and cut lines. Settings hold lengths in tenths of a millimetre, while card sizes
 * and positions are pixels at 96 per inch, so 254 becomes 96. The tests fill a TSheetSettings,
 * build a TSheetLayout from it and a card size, and compare what the layout reports with expected
 * pixels or cells. Columns and rows count from 1. Drawing is checked through the ink it leaves on
 * a QImage.
 */
#include "printing/SheetLayout.h"
#include "TestSupport.h"
#include "elements/ElementPrinting.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Grid cells (column, row) of positions, for readable expectations.
QList<QPoint> cellsOf(const TSheetLayout& layout, const QList<QPoint>& positions, bool back = false) {
    // Searches the whole grid for each position, so cells need distinct positions: two at one
    // place would both be listed. A position that fits no cell adds nothing and leaves the list
    // too short.
    QList<QPoint> cells;
    for (const QPoint& position : positions)
        for (int c = 1; c <= layout.Settings().columns; ++c)
            for (int r = 1; r <= layout.Settings().rows; ++r)
                if (layout.CardPosition(c, r, back) == position)
                    cells << QPoint(c, r);
    return cells;
}

// Page size, margins and gaps keep their defaults unless a test sets them, so expectations that
// depend on these must set them first.
TSheetSettings grid(int columns, int rows, TFillOrder order = foLeftToRight) {
    TSheetSettings settings;
    settings.columns = columns;
    settings.rows = rows;
    settings.order = order;
    return settings;
}

} // namespace

TEST(SheetLayout, CardsSitAtMarginsAndGapsAndBacksMirrorIntoPlace) {
    struct Case {
        int gapX, gapY, left, top;
        bool back;
        QPoint column1Row1, column2Row2;
    };
    // A4 at 96 pixels per inch: 2100 -> 794 pixels; 160 -> 60, 110 -> 42, 254 -> 96, -127 -> -48.
    const Case cases[] = {
        {0, 0, 160, 110, false, {60, 42}, {60 + 324, 42 + 204}},
        {254, 254, 160, 110, false, {60, 42}, {60 + 96 + 324, 42 + 96 + 204}},
        {-127, 0, 0, 0, false, {0, 0}, {-48 + 324, 204}},
        {0, 0, 160, 110, true, {794 - 60 - 324, 42}, {794 - 60 - 324 - 324, 42 + 204}},
        {254, 0, 160, 110, true, {410, 42}, {410 - (96 + 324), 42 + 204}},
    };
    for (const Case& c : cases) {
        TSheetSettings settings = grid(2, 5);
        settings.gapX = c.gapX;
        settings.gapY = c.gapY;
        settings.leftMargin = c.left;
        settings.topMargin = c.top;
        const TSheetLayout layout(settings, QSize(324, 204));
        // The back measures x from the right edge: 794 - 60 - 324 = 410 for column 1. Column 2
        // then lies to its left, at 410 - 420 = -10 with the 254 gap. The y is the same on both
        // sides.
        EXPECT_EQ(layout.CardPosition(1, 1, c.back), c.column1Row1) << c.gapX << " " << c.back;
        EXPECT_EQ(layout.CardPosition(2, 2, c.back), c.column2Row2) << c.gapX << " " << c.back;
    }
    EXPECT_EQ(TSheetLayout(grid(2, 5), QSize(324, 204)).PageSize(), QSize(794, 1123));
}

TEST(SheetLayout, CentreModeMeasuresGapsAndMarginsToCardCentres) {
    TSheetSettings settings = grid(2, 2);
    settings.centreMode = true;
    settings.gapX = 500;
    settings.leftMargin = 300;
    settings.gapY = 254;
    settings.topMargin = 127;
    const TSheetLayout layout(settings, QSize(96, 96));
    // A card of 96 pixels measures 254, so centre distances shrink by a whole card and margins by
    // half a card: 500 - 254 = 246 and 300 - 127 = 173. The layout's own settings hold these
    // edge-based values.
    EXPECT_EQ(layout.Settings().gapX, 246);
    EXPECT_EQ(layout.Settings().leftMargin, 173);
    EXPECT_EQ(layout.Settings().gapY, 0);
    EXPECT_EQ(layout.Settings().topMargin, 0);
    // Cards whose centre distance is their size butt.
    EXPECT_EQ(layout.CardPosition(1, 2, false), QPoint(65, 96));
}

TEST(SheetLayout, FillingOrdersWalkThePositions) {
    using P = QPoint;
    struct Case {
        int columns, rows;
        TFillOrder order;
        QList<QPoint> cells;
    };
    const Case cases[] = {
        {3, 2, foLeftToRight, {P(1, 1), P(2, 1), P(3, 1), P(1, 2), P(2, 2), P(3, 2)}},
        {3, 2, foTopToBottom, {P(1, 1), P(1, 2), P(2, 1), P(2, 2), P(3, 1), P(3, 2)}},
        {3, 2, foRowsAlternating, {P(1, 1), P(2, 1), P(3, 1), P(3, 2), P(2, 2), P(1, 2)}},
        {2, 3, foColumnsAlternating, {P(1, 1), P(1, 2), P(1, 3), P(2, 3), P(2, 2), P(2, 1)}},
        {3,
         4,
         foExamSeating,
         {P(1, 1), P(1, 2), P(1, 3), P(1, 4), P(2, 4), P(2, 3), P(2, 2), P(3, 2), P(3, 3), P(3, 4)}},
        {1, 1, foRowsAlternating, {P(1, 1)}},
    };
    for (const Case& c : cases) {
        const TSheetLayout layout(grid(c.columns, c.rows, c.order), QSize(50, 30));
        EXPECT_EQ(cellsOf(layout, layout.FillingOrder(false)), c.cells) << int(c.order);
        // Exam seating uses the first row in column 1 only, so a grid of 3 by 4 gives 4 + 3 + 3 =
        // 10 cards, not 12. The count has to follow the filling order, not columns times rows.
        EXPECT_EQ(layout.CardsPerPage(), c.cells.size());
    }
    const TSheetLayout layout(grid(2, 5), QSize(50, 30));
    // Ten cards just fill the page, the eleventh opens a second one, and no cards need no page.
    EXPECT_EQ(layout.PageCount(10), 1);
    EXPECT_EQ(layout.PageCount(11), 2);
    EXPECT_EQ(layout.PageCount(0), 0);
}

TEST(SheetLayout, MarksSurroundTheCardBlockAndCutLinesEachCard) {
    TSheetSettings settings = grid(2, 2);
    settings.leftMargin = 254; // 96 pixels
    settings.topMargin = 254;
    settings.gapX = 0;
    settings.markX = 254;
    settings.markY = 127; // 48 pixels
    const TSheetLayout layout(settings, QSize(100, 60));
    // The block runs from 96 to 296 across and from 96 to 216 down. Marks lie 96 pixels outside it
    // in x, at 0 and 392, and 48 in y, at 48 and 264. The order is upper left, upper right, lower
    // left, lower right.
    EXPECT_EQ(layout.MarkCentres(false),
              (QList<QPoint>{{0, 48}, {392, 48}, {0, 96 + 120 + 48}, {392, 96 + 120 + 48}}));

    // Ink in the left part of the page: the first card's cut lines, the left marks.
    struct Case {
        TMarkType marks;
        TCutLineType cuts;
        QPoint inkCorner;
        QSize inkSize;
    };
    const Case cases[] = {
        {mkNone, clCorners, {96, 96}, {101, 61}},
        {mkNone, clFrame, {96, 96}, {101, 61}},
        {mkCross, clNone, {0, 44}, {5, 264 + 4 - 44 + 1}},
        {mkNone, clNone, {}, {}},
    };
    for (const Case& c : cases) {
        settings.marks = c.marks;
        settings.cutLines = c.cuts;
        const TSheetLayout drawn(settings, QSize(100, 60));
        QImage page(400, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The inner block ends the painter, so drawing is finished before the page is read.
            QPainter painter(&page);
            drawn.DrawMarks(painter, {}, false);
            drawn.DrawCutLines(painter, {}, drawn.CardPosition(1, 1, false));
        }
        // The crop keeps the first card's right cut line at 196 and drops the right marks at 392.
        // A cross centred on x = 0 loses its left arm at the page edge, which leaves 5 pixels of
        // width.
        const QRect ink = inkBounds(page.copy(0, 0, 198, 400));
        EXPECT_EQ(ink.topLeft(), c.inkCorner) << c.marks << " " << c.cuts;
        EXPECT_NEAR(ink.width(), c.inkSize.width(), 1) << c.marks << " " << c.cuts;
        EXPECT_NEAR(ink.height(), c.inkSize.height(), 1) << c.marks << " " << c.cuts;
        if (c.cuts == clCorners) { // nothing in the middle of the card's edges
            // Corners and frame have the same ink bounds; only this pixel, halfway along the top
            // edge at 96 + 50, tells them apart.
            EXPECT_EQ(page.pixel(146, 96), 0xFFFFFFFFu);
        }
    }
}

// Lengths at the ends of the integer range put the grid far off the page without overflowing,
// in the order the grid gives them.
TEST(SheetLayout, ExtremeGapsAndMarginsKeepTheGridInOrder) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    // Centre mode also subtracts the card size from the gaps, which would take Least below the
    // integer range if done in plain int.
    for (const bool centre : {false, true}) {
        TSheetSettings settings = grid(100000, 100);
        settings.centreMode = centre;
        settings.gapX = Most;
        settings.gapY = Least;
        settings.leftMargin = Most;
        settings.topMargin = Least;
        settings.markX = Most;
        settings.markY = Least;
        settings.cutX = Most;
        settings.cutLines = clCorners;
        const TSheetLayout layout(settings, QSize(324, 204));
        const QPoint first = layout.CardPosition(1, 1, false);
        const QPoint last = layout.CardPosition(100000, 100, false);
        EXPECT_GT(first.x(), 100000000);
        // Equality is allowed, since far columns may end up at the same limit; what must not
        // happen is a wrap that reverses the order. Rows run upwards here because their gap is
        // negative.
        EXPECT_GE(last.x(), first.x());
        EXPECT_LE(last.y(), first.y());
        EXPECT_LE(layout.CardPosition(100000, 1, true).x(), layout.CardPosition(1, 1, true).x());
        EXPECT_EQ(layout.CardsPerPage(), 0); // all of it off the paper
        // The page is not filled because its pixels are never compared; the drawing calls only
        // have to cope with these coordinates.
        QImage page(100, 100, QImage::Format_RGB32);
        QPainter painter(&page);
        layout.DrawMarks(painter, {.sx = 12.5, .sy = 12.5}, false);
        layout.DrawCutLines(painter, {.sx = 12.5, .sy = 12.5}, last);
    }
}

// Columns and rows whose cards would lie off the paper are not placed: every filling order
// walks the placed ones as a grid of their own, and the marks surround them.
TEST(SheetLayout, OnlyTheColumnsAndRowsOnThePaperArePlaced) {
    struct Case {
        const char* what;
        int columns, rows, gapX, gapY, left, top;
        QPoint first; // placed column and row
        QSize placed; // columns, rows
    };
    // A4 is 794 x 1123 pixels, the card 200 x 120; 423 -> 160 pixels, -529 -> -200.
    const Case cases[] = {
        {"fifth row below the paper", 2, 5, 0, 423, 160, 0, {1, 1}, {2, 4}},
        {"first column left of the paper", 3, 2, 0, 0, -529, 110, {2, 1}, {2, 2}},
        {"third column right of the paper", 3, 2, 423, 0, 160, 110, {1, 1}, {2, 2}},
        {"all on the paper", 3, 9, 0, 0, 0, 0, {1, 1}, {3, 9}},
        {"no row on the paper", 2, 5, 0, 0, 160, 3000, {1, 1}, {2, 0}},
    };
    const QRect paper(QPoint(-3, -3), QSize(794 + 6, 1123 + 6)); // less than 1 mm over the edge
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TFillOrder order :
             {foLeftToRight, foTopToBottom, foRowsAlternating, foColumnsAlternating, foExamSeating}) {
            TSheetSettings settings = grid(c.columns, c.rows, order);
            settings.gapX = c.gapX;
            settings.gapY = c.gapY;
            settings.leftMargin = c.left;
            settings.topMargin = c.top;
            settings.markY = 127;
            const TSheetLayout layout(settings, QSize(200, 120));
            // In the first case rows are 120 + 160 = 280 apart, so row 5 would span 1120 to 1240
            // on paper 1123 high. In the second, column 1 covers -200 to 0 and column 2 starts at
            // the edge. In the last, row 1 starts at 1134, yet both columns still count as placed.
            ASSERT_EQ(QSize(layout.PlacedColumns(), layout.PlacedRows()), c.placed) << order;
            if (c.placed.height() == 0) {
                EXPECT_EQ(layout.CardsPerPage(), 0);
                EXPECT_TRUE(layout.MarkCentres(false).isEmpty());
                // With no marks, the index into MarkCentres below would be past the end of the
                // list.
                continue;
            }
            EXPECT_EQ(QPoint(layout.FirstPlacedColumn(), layout.FirstPlacedRow()), c.first);
            QList<QPoint> expected;
            // The reference grid has just the placed size and is shifted to the first placed cell:
            // with first (2, 1), its cell (1, 1) becomes (2, 1). Alternating orders thus turn at
            // the placed edges, not at those of the full grid.
            for (const QPoint& cell :
                 TSheetLayout(grid(c.placed.width(), c.placed.height(), order), QSize(1, 1)).FillingCells())
                expected << cell + c.first - QPoint(1, 1);
            EXPECT_EQ(layout.FillingCells(), expected) << order;
            for (bool back : {false, true})
                for (const QPoint& position : layout.FillingOrder(back))
                    EXPECT_TRUE(paper.contains(QRect(position, layout.CardSize()))) << order << " " << back;
            const int lastRow = c.first.y() + c.placed.height() - 1;
            // Index 2 is the lower left mark. It follows the last placed row: in the first case
            // row 4 starts at 840, so the mark is at 840 + 120 + 48 = 1008.
            EXPECT_EQ(layout.MarkCentres(false)[2].y(),
                      layout.CardPosition(1, lastRow, false).y() + 120 + 48);
            const int lastColumn = c.first.x() + c.placed.width() - 1;
            // Mirroring swaps columns within the placed range: with columns 2 and 3 placed, 2
            // becomes 3, whereas mirroring all three would leave it at 2.
            EXPECT_EQ(layout.MirroredColumn(c.first.x()), lastColumn);
        }
    }
    // Paper of the card's size, in whole millimetres, holds the card.
    TSheetSettings cardSized = grid(1, 1);
    cardSized.leftMargin = cardSized.topMargin = 0;
    cardSized.pageWidth = 850; // 85 mm for a card of 85.5 mm
    cardSized.pageHeight = 540;
    // The paper is 850 * 96 / 254 = 321 pixels wide and the card 323, so an overhang of 2 pixels
    // must still count as on the paper.
    EXPECT_EQ(TSheetLayout(cardSized, QSize(323, 204)).CardsPerPage(), 1);
}
