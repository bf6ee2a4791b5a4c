#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
struct TCardPlacement;

enum TMarkType { mkCircle, mkCross, mkNone };
enum TCutLineType { clNone, clFrame, clCorners };
enum TFillOrder { foLeftToRight, foTopToBottom, foRowsAlternating, foColumnsAlternating, foExamSeating };

// The sheet settings of the print dialog; lengths in units of 0.01 cm.
struct TSheetSettings {
    int columns = 2;
    int rows = 5; // cards per column
    int gapX = 0, gapY = 0;
    int leftMargin = 160, topMargin = 110;
    int pageWidth = 2100, pageHeight = 2970;
    TMarkType marks = mkNone;
    int markX = 16, markY = 16;
    TCutLineType cutLines = clNone;
    int cutX = 0, cutY = 0;
    // Gaps are distances between card centres and margins the first card's centre.
    bool centreMode = false;
    TFillOrder order = foLeftToRight;
};

// Draws cut lines around a card's rectangle on the sheet (design pixels): a frame, or
// strokes of 10 pixels along the edges from each corner.
void DrawCutLines(QPainter& painter, const TCardPlacement& sheet, QRect card, TCutLineType type);

// Design pixels (96 per inch) of a length in 0.01 cm.
long double PixelsOf(long double hundredthsOfCm);
// A whole number of 0.01 cm of a length in design pixels, halves to even.
int HundredthsOfCmOf(int pixels);
// Rounds to the nearest integer, halves to even.
int RoundHalfEven(long double value);

// Where the cards of a sheet go, in design pixels: a grid of columns and rows at the
// margins and gaps, registration marks around it, cut lines around each card, the back
// of a duplex sheet mirrored so that each back lies behind its front. Only the columns
// and rows whose cards lie on the paper are placed; the grid's other cells stay empty.
class TSheetLayout {
public:
    TSheetLayout(const TSheetSettings& settings, QSize cardSize);

    const TSheetSettings& Settings() const { return settings_; }
    QSize CardSize() const { return card_; }
    // The page in design pixels.
    QSize PageSize() const;

    // The top-left corner of the card at column and row (1-based) of the grid.
    QPoint CardPosition(int column, int row, bool backPage) const;
    // The columns and rows of the grid whose cards lie on the paper: first and count (0 when
    // none does). They always follow each other.
    int FirstPlacedColumn() const { return firstColumn_; }
    int PlacedColumns() const { return columnCount_; }
    int FirstPlacedRow() const { return firstRow_; }
    int PlacedRows() const { return rowCount_; }
    // Every placed position, column by column (the current card fills them all).
    QList<QPoint> AllPositions(bool backPage) const;
    // The positions successive cards take, in the filling order.
    QList<QPoint> FillingOrder(bool backPage) const;
    // The cells (column, row of the grid; 1-based) successive cards take: the filling order
    // walks the placed columns and rows as a grid of their own.
    QList<QPoint> FillingCells() const;
    // The placed column that lies behind a column when the sheet is turned over.
    int MirroredColumn(int column) const;
    int CardsPerPage() const;
    // Pages (sheets) for a number of cards in the filling order.
    int PageCount(int cards) const;

    // The four registration mark centres around the placed cards: top left, top right,
    // bottom left, bottom right; none when no card is placed.
    QList<QPoint> MarkCentres(bool backPage) const;
    // Draws the registration marks of a page; the placement maps the sheet to the device.
    void DrawMarks(QPainter& painter, const TCardPlacement& sheet, bool backPage) const;
    // Draws the cut lines around the card at a position.
    void DrawCutLines(QPainter& painter, const TCardPlacement& sheet, QPoint card) const;

private:
    int px(int hundredthsOfCm) const { return RoundHalfEven(PixelsOf(hundredthsOfCm)); }
    void placeOnPaper();

    TSheetSettings settings_; // gaps and margins between card edges
    QSize card_;
    int firstColumn_ = 1, columnCount_ = 0;
    int firstRow_ = 1, rowCount_ = 0;
};
