/*
 * Turns sheet settings in 0.01 cm into whole design pixels and works out which cells of the card
 * grid lie on the paper. The constructor first normalises the settings to edge distances, then
 * finds the run of placed columns and rows; position lists, marks and page counts all build on
 * that run. CardPosition is the one source of coordinates for front and back pages, and
 * FillingCells the one source of the card order. The drawing methods compute in sheet pixels and
 * leave the conversion to the device to the placement they are given.
 */
#include "printing/SheetLayout.h"

#include "elements/ElementPrinting.h"
#include "platform/Graphics.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 96 pixels per inch give 96 * 100 / 254 = 37.795 pixels per cm. The long double literal keeps the
// division from being done in integers.
constexpr long double PixelsPerCm = DesignPixelsPerInch * 100.0L / 254;

// Half the size of a registration mark and the length of a cut corner, design pixels.
constexpr int MarkRadius = 4;
constexpr int CornerLength = 10;

// Paper sizes are whole millimetres: a card may overhang the paper by less than one.
constexpr int MaxOverhang = 3;

// The sum is taken in 64 bits because a position may be as large as FarOffSheet. On a page 794
// pixels wide a card may start at -3 and end at 797.
bool onPaper(int at, int size, int length) {
    return at >= -MaxOverhang && at + qint64(size) <= qint64(length) + MaxOverhang;
}

// Sheet coordinates far beyond any page are held at this distance, so that adding card
// sizes, offsets and marks to them cannot overflow.
constexpr qint64 FarOffSheet = qint64(1) << 28;

// Clamps while the value is still 64 bits wide; narrowing to int first could already have wrapped
// it.
int onSheet(qint64 coordinate) {
    return int(std::clamp(coordinate, -FarOffSheet, FarOffSheet));
}

} // namespace

long double PixelsOf(long double hundredthsOfCm) {
    return hundredthsOfCm * PixelsPerCm / 100;
}

// One pixel is 2.65 units, stored as 3, and 3 units are 1.13 pixels, rounded to 1 again: the error
// of half a unit is under 0.2 pixel, so a pixel length survives the way there and back.
int HundredthsOfCmOf(int pixels) {
    return RoundHalfEven(pixels * 254.0L / DesignPixelsPerInch);
}

// Examples: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(long double value) {
    // The default rounding mode rounds halves to even.
    const long double rounded = std::nearbyint(value);
    // Clamped before the cast, since converting a floating value outside int's range is undefined.
    return int(
        std::clamp<long double>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TSheetLayout::TSheetLayout(const TSheetSettings& settings, QSize cardSize)
    : settings_(settings), card_(cardSize) {
    // At least one column and row, so that a zero or negative count still describes a grid.
    settings_.columns = std::max(1, settings_.columns);
    settings_.rows = std::max(1, settings_.rows);
    // A card 204 pixels wide measures 539.75 units: a centre distance of 600 becomes a gap of 60,
    // and a centre margin of 400 becomes 400 - 269.875, rounded to 130. centreMode itself stays
    // set, so Settings() returns edge distances together with that flag.
    if (settings_.centreMode) {
        // Centre distances back to distances between edges.
        const long double width = card_.width() * 100.0L / PixelsPerCm;
        const long double height = card_.height() * 100.0L / PixelsPerCm;
        settings_.gapX = RoundHalfEven(settings_.gapX - width);
        settings_.gapY = RoundHalfEven(settings_.gapY - height);
        settings_.leftMargin = RoundHalfEven(settings_.leftMargin - width / 2);
        settings_.topMargin = RoundHalfEven(settings_.topMargin - height / 2);
    }
    // Must follow the conversion above, because CardPosition reads gaps and margins as edge
    // distances.
    placeOnPaper();
}

// Tests columns and rows separately, on the front page only; the back page uses the same cells.
// With a page of 794 pixels, a margin of 60, no gap and cards 204 wide, columns start at 60, 264,
// 468 and 672; the fourth would end at 876, so three are placed.
void TSheetLayout::placeOnPaper() {
    const QSize page = PageSize();
    // Positions grow or shrink steadily along the grid, so the cells on the paper follow
    // each other.
    for (int column = 1; column <= settings_.columns; ++column) {
        if (onPaper(CardPosition(column, 1, false).x(), card_.width(), page.width())) {
            if (columnCount_++ == 0)
                firstColumn_ = column;
        } else if (columnCount_ > 0) {
            // The run of placed columns has ended; later ones lie still further out.
            break;
        }
    }
    for (int row = 1; row <= settings_.rows; ++row) {
        if (onPaper(CardPosition(1, row, false).y(), card_.height(), page.height())) {
            if (rowCount_++ == 0)
                firstRow_ = row;
        } else if (rowCount_ > 0) {
            break;
        }
    }
}

QSize TSheetLayout::PageSize() const {
    return QSize(px(settings_.pageWidth), px(settings_.pageHeight));
}

// Margin and gap are rounded to pixels before they are multiplied, so neighbouring cards are the
// same distance apart everywhere. On a back page x is measured from the right edge: with a page of
// 794, a margin of 60 and a width of 204, the first column is at 60 in front and at 794 - 60 - 204
// = 530 behind.
QPoint TSheetLayout::CardPosition(int column, int row, bool backPage) const {
    const qint64 width = card_.width();
    const qint64 y = px(settings_.topMargin) + (row - 1) * (qint64(px(settings_.gapY)) + card_.height());
    const qint64 step = (column - 1) * (qint64(px(settings_.gapX)) + width);
    if (backPage)
        return QPoint(onSheet(px(settings_.pageWidth) - qint64(px(settings_.leftMargin)) - step - width),
                      onSheet(y));
    return QPoint(onSheet(px(settings_.leftMargin) + step), onSheet(y));
}

QList<QPoint> TSheetLayout::AllPositions(bool backPage) const {
    QList<QPoint> positions;
    for (int column = firstColumn_; column < firstColumn_ + columnCount_; ++column)
        for (int row = firstRow_; row < firstRow_ + rowCount_; ++row)
            positions.append(CardPosition(column, row, backPage));
    return positions;
}

// Reflects within the placed run, not the whole grid: with columns 2 to 4 placed, 2 gives 4, 3
// stays 3 and 4 gives 2. Applying it twice returns the column.
int TSheetLayout::MirroredColumn(int column) const {
    return 2 * firstColumn_ + columnCount_ - 1 - column;
}

QList<QPoint> TSheetLayout::FillingOrder(bool backPage) const {
    QList<QPoint> positions;
    for (const QPoint& cell : FillingCells())
        positions.append(CardPosition(cell.x(), cell.y(), backPage));
    return positions;
}

// Walks a grid numbered from 1 to the placed counts and shifts each cell by firstCell to the real
// grid. The variable used counts positions passed, including those left out, and ends the loop;
// with nothing placed the list is empty.
QList<QPoint> TSheetLayout::FillingCells() const {
    const int columns = columnCount_;
    const int rows = rowCount_;
    const TFillOrder order = settings_.order;
    const QPoint firstCell(firstColumn_ - 1, firstRow_ - 1);
    QList<QPoint> cells;
    int column = 1, row = 1;
    bool forward = true;
    for (int used = 0; used < columns * rows;) {
        // The exam seating jump can land outside a small grid, for example at row 2 when only one
        // row is placed.
        if (column <= columns && row <= rows)
            cells.append(firstCell + QPoint(column, row));
        ++used;
        if (order == foLeftToRight || order == foTopToBottom) {
            int& along = order == foLeftToRight ? column : row;
            int& across = order == foLeftToRight ? row : column;
            if (++along > (order == foLeftToRight ? columns : rows)) {
                along = 1;
                ++across;
            }
            continue;
        }
        // Alternating orders turn back at each end of a row (or column).
        const bool byRows = order == foRowsAlternating;
        // Exam seating takes this path too, running down one column and up the next.
        int& along = byRows ? column : row;
        int& across = byRows ? row : column;
        const int last = byRows ? columns : rows;
        along += forward ? 1 : -1;
        if (along > last || along < 1) {
            // The step went past the end: return to the last valid cell, move one line across and
            // reverse.
            along = forward ? last : 1;
            ++across;
            forward = !forward;
        }
        // Coming up the second column, the walk leaves out the first row of columns 2 and 3. With
        // 4 columns and 3 rows it goes (1,1) (1,2) (1,3) (2,3) (2,2), then (3,2) (3,3) (4,3) (4,2)
        // (4,1): 10 cells. Adding 2 to used accounts for the two left out, so the loop still ends
        // at 12.
        if (order == foExamSeating && column == 2 && row == 1) {
            column = 3;
            row = 2;
            forward = true;
            used += 2;
        }
    }
    return cells;
}

// Counts the cells actually walked, as columns times rows would be too many for exam seating.
int TSheetLayout::CardsPerPage() const {
    return int(FillingOrder(false).size());
}

int TSheetLayout::PageCount(int cards) const {
    // The exam seating plan leaves two positions of each sheet empty.
    const int perPage = std::max(1, CardsPerPage());
    // Rounds up: 11 cards at 10 per page need 2 pages. The minimum of 1 above prevents a division
    // by zero when no card is placed.
    return cards / perPage + (cards % perPage ? 1 : 0);
}

QList<QPoint> TSheetLayout::MarkCentres(bool backPage) const {
    const int columns = columnCount_;
    const int rows = rowCount_;
    if (columns == 0 || rows == 0)
        return {};
    // The block's left edge: its first column on a front page, its last on a back page.
    const int lastColumn = firstColumn_ + columns - 1;
    const qint64 x0 = CardPosition(backPage ? lastColumn : firstColumn_, firstRow_, backPage).x();
    const qint64 top = CardPosition(firstColumn_, firstRow_, backPage).y();
    // Marks sit outside the block by markX and markY. Three columns of 204 pixels from x = 60
    // without gaps, with markX at 6 pixels, put the centres at 54 and 678.
    const int left = onSheet(x0 - px(settings_.markX));
    const int right = onSheet(x0 + qint64(columns) * card_.width() +
                              (columns - 1) * qint64(px(settings_.gapX)) + px(settings_.markX));
    const int upper = onSheet(top - px(settings_.markY));
    const int lower = onSheet(top + qint64(rows) * card_.height() + (rows - 1) * qint64(px(settings_.gapY)) +
                              px(settings_.markY));
    return {QPoint(left, upper), QPoint(right, upper), QPoint(left, lower), QPoint(right, lower)};
}

void TSheetLayout::DrawMarks(QPainter& painter, const TCardPlacement& sheet, bool backPage) const {
    if (settings_.marks == mkNone)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QPoint& centre : MarkCentres(backPage)) {
        const int x = centre.x(), y = centre.y();
        if (settings_.marks == mkCircle) {
            painter.drawEllipse(
                QRect(sheet.map(x - MarkRadius, y - MarkRadius), sheet.map(x + MarkRadius, y + MarkRadius)));
        } else {
            painter.drawLine(sheet.map(x - MarkRadius, y), sheet.map(x + MarkRadius, y));
            painter.drawLine(sheet.map(x, y - MarkRadius), sheet.map(x, y + MarkRadius));
        }
    }
    painter.restore();
}

// Moves the corner outwards by the offset and widens the size by twice that, so the distance is
// equal on opposite sides. The :: is needed because this method hides the free function of the
// same name.
void TSheetLayout::DrawCutLines(QPainter& painter, const TCardPlacement& sheet, QPoint card) const {
    const QPoint offset(px(settings_.cutX), px(settings_.cutY));
    const QSize size(card_.width() + 2 * offset.x(), card_.height() + 2 * offset.y());
    ::DrawCutLines(painter, sheet, QRect(card - offset, size), settings_.cutLines);
}

void DrawCutLines(QPainter& painter, const TCardPlacement& sheet, QRect card, TCutLineType type) {
    if (type == clNone)
        return;
    // The rectangle's right and bottom are the card's far edges, not its last pixels.
    const int left = card.x(), top = card.y();
    const int right = card.x() + card.width(), bottom = card.y() + card.height();
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (type == clFrame) {
        painter.drawRect(QRect(sheet.map(left, top), sheet.map(right, bottom)));
    } else {
        // Draws two strokes from a corner; the signs of dx and dy make them run along the card's
        // edges towards its middle.
        const auto corner = [&](int x, int y, int dx, int dy) {
            painter.drawLine(sheet.map(x, y), sheet.map(x + dx, y));
            painter.drawLine(sheet.map(x, y), sheet.map(x, y + dy));
        };
        corner(left, top, CornerLength, CornerLength);
        corner(right, top, -CornerLength, CornerLength);
        corner(left, bottom, CornerLength, -CornerLength);
        corner(right, bottom, -CornerLength, -CornerLength);
    }
    painter.restore();
}
