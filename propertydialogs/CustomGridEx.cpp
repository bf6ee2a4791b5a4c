/*
 * Draws and drives a scrolling grid of cells with fixed rows and columns, a selection, an in-place
 * editor and mouse sizing or moving of rows and columns. The counts, extents and topLeft_ are
 * turned by CalcDrawInfo into pixel boundaries, which painting, hit testing and scrolling share.
 * The selection spans current_ and anchor_, and changes to it go through MoveCurrent or
 * MoveAnchor, which scroll and repaint. A mouse press sets gridState_, moves and a timer act on
 * it, and the release commits the result and resets it. The editor's text belongs to editorCell_
 * and is written back before the editor loads another cell. TDrawGridEx supplies the hooks of the
 * base grid from callbacks.
 */
#include "propertydialogs/CustomGridEx.h"

#include "propertydialogs/InplaceEditEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Upper limit for either count, tested in ChangeSize before the new counts are stored.
constexpr int MaxExtentCount = 134217725;
// The bars run from 0 to this number however many cells there are, so a bar value is a proportion
// of the way and not a cell index.
constexpr int ScrollRange = 127;
// Interval of the timer that keeps a drag scrolling while the mouse stands still.
constexpr int ScrollTimerMs = 60;
// Least width in pixels of the zone around a grid line in which it can be grabbed for sizing.
constexpr int HotBand = 7;
// One bit per direction, so that a diagonal scroll can combine two: left and up together give 5.
enum ScrollDirection { sdLeft = 1, sdRight = 2, sdUp = 4, sdDown = 8 };

const char* IndexOutOfRange = "Grid index out of range";

QColor systemColor(TColor color) {
    return Colors::toQColor(color);
}

// Start of cell `line` on an axis, in client pixels.
int linePos(const TGridAxisDrawInfo& axis, int line) {
    // Fixed cells are summed from 0, the others from FixedBoundary and FirstGridCell. With a
    // FixedBoundary of 21, first cell 5, extents of 64 and lines of 1, cell 7 starts at 21 + 2 *
    // 65 = 151. A cell scrolled out of view gives FixedBoundary, as the loop does not run.
    int result = 0, start = 0;
    if (line >= axis.FixedCellCount) {
        result = axis.FixedBoundary;
        start = axis.FirstGridCell;
    }
    for (int i = start; i < line; ++i)
        result += axis.GetExtent(i) + axis.EffectiveLineWidth;
    return result;
}

// Turns a range of cells into a pixel span whose screenMax is exclusive. Returns false, with the
// outputs untouched, when the whole range is scrolled out behind the fixed cells.
bool calcAxis(const TGridAxisDrawInfo& axis, int gridMin, int gridMax, bool includeLine, int& screenMin,
              int& screenMax) {
    if (gridMin >= axis.FixedCellCount && gridMin < axis.FirstGridCell) {
        if (gridMax < axis.FirstGridCell)
            return false;
        // The range starts among the scrolled-out cells but ends in view, so it is cut to the part
        // that shows.
        gridMin = axis.FirstGridCell;
    }
    // A range that runs on past the view ends with the cell after the last full one, which may
    // show in part. This also keeps linePos from summing cells far outside the view.
    if (gridMax > axis.LastFullVisibleCell) {
        gridMax = axis.LastFullVisibleCell;
        if (gridMax < axis.GridCellCount - 1)
            ++gridMax;
        if (linePos(axis, gridMax) == 0)
            --gridMax;
    }
    screenMin = linePos(axis, gridMin);
    screenMax = linePos(axis, gridMax);
    // A start of 0 marks the last cell as the first on the axis, so the span is measured from
    // gridMin.
    if (screenMax == 0)
        screenMax = screenMin + axis.GetExtent(gridMin);
    else
        screenMax += axis.GetExtent(gridMax);
    // The cut to the viewport comes before the line is added, so with includeLine the span may
    // pass the edge by one line width.
    screenMax = qMin(screenMax, axis.GridExtent);
    if (includeLine)
        screenMax += axis.EffectiveLineWidth;
    return true;
}

// The line after a cell counts as part of that cell. Cells scrolled out are passed over by
// starting at FirstGridCell, a negative n falls on cell 0, and a point past the last cell gives
// -1.
int coordFromPoint(const TGridAxisDrawInfo& axis, int n) {
    int line = 0, start = 0;
    if (n >= axis.FixedBoundary) {
        start = axis.FirstGridCell;
        line = axis.FixedBoundary;
    }
    for (int i = start; i < axis.GridCellCount; ++i) {
        line += axis.GetExtent(i) + axis.EffectiveLineWidth;
        if (n < line)
            return i;
    }
    return -1;
}

// The current cell and the anchor may lie in either order, as a selection can be dragged up or
// left, so the corners are sorted here.
TGridRect normalized(TGridCoord a, TGridCoord b) {
    return {qMin(a.X, b.X), qMin(a.Y, b.Y), qMax(a.X, b.X), qMax(a.Y, b.Y)};
}

} // namespace

TCustomGridEx::TCustomGridEx(QWidget* parent)
    : QAbstractScrollArea(parent), font_(std::make_unique<TFont>()) {
    font_->SetName("MS Sans Serif");
    font_->SetHeight(-11);
    // Set after the name and height above, so those two calls do not run it. The editor must
    // follow the grid's font as well as the cells.
    font_->OnChange = [this] {
        if (editor_)
            editor_->setFont(font_->toQFont());
        InvalidateGrid();
    };
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the viewport before a paint with this set, so PaintGrid has to fill the
    // area beside and below the cells itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves with no button held would not arrive and the sizing cursor could not
    // appear over a line.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    // Qt emits actionTriggered when the slider position has moved but the value has not, which
    // lets ScrollBarAction replace the position with its own.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { ScrollBarAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { ScrollBarAction(Qt::Vertical, action); });
    // Without thumb tracking the view follows the thumb where it is let go.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ScrollBarAction(Qt::Horizontal, QAbstractSlider::SliderMove); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ScrollBarAction(Qt::Vertical, QAbstractSlider::SliderMove); });
    resize(colCount_ * defaultColWidth_, rowCount_ * defaultRowHeight_);
    Initialize();
}

TCustomGridEx::~TCustomGridEx() = default;

// ---- geometry ----

TGridDrawInfo TCustomGridEx::CalcDrawInfo() {
    // The result is a snapshot: the boundaries go stale as soon as topLeft_, an extent or the
    // viewport changes, so code that scrolls must ask again. GetExtent, however, holds this and
    // reads the live extents, so the result must not outlive the grid.
    TGridDrawInfo info;
    const auto fill = [this](TGridAxisDrawInfo& axis, bool horizontal) {
        const TGridOptions lines =
            horizontal ? (goFixedVertLine | goVertLine) : (goFixedHorzLine | goHorzLine);
        // Vertical lines take room on the horizontal axis and the reverse. One width serves the
        // whole axis if either its fixed or its normal lines are on, so header and body cells stay
        // aligned; DrawLines paints the lines that are off in the background colour.
        axis.EffectiveLineWidth = (options_ & lines) ? gridLineWidth_ : 0;
        axis.GetExtent = horizontal ? std::function<int(int)>([this](int i) { return ColWidths(i); })
                                    : std::function<int(int)>([this](int i) { return RowHeights(i); });
        axis.FixedCellCount = horizontal ? fixedCols_ : fixedRows_;
        axis.FirstGridCell = horizontal ? topLeft_.X : topLeft_.Y;
        axis.GridCellCount = horizontal ? colCount_ : rowCount_;
        axis.GridExtent = horizontal ? viewport()->width() : viewport()->height();
        axis.FixedBoundary = 0;
        for (int i = 0; i < axis.FixedCellCount; ++i)
            axis.FixedBoundary += axis.GetExtent(i) + axis.EffectiveLineWidth;
        axis.GridBoundary = axis.FixedBoundary;
        axis.FullVisBoundary = axis.FixedBoundary;
        // Starts at the first cell, so a cell too large for the view still counts as the last full
        // one and the visible count does not drop to 0.
        axis.LastFullVisibleCell = axis.FirstGridCell;
        for (int i = axis.FirstGridCell; i < axis.GridCellCount; ++i) {
            axis.GridBoundary += axis.GetExtent(i) + axis.EffectiveLineWidth;
            // A cell still counts as full when just its trailing line is cut off. With an extent
            // of 200, no fixed cells and cells of 64 + 1, the sums are 65, 130, 195 and 260; 260
            // exceeds 201, so three cells are full, FullVisBoundary is 195 and GridBoundary
            // becomes 200.
            if (axis.GridBoundary > axis.GridExtent + axis.EffectiveLineWidth) {
                axis.GridBoundary = axis.GridExtent;
                break;
            }
            axis.LastFullVisibleCell = i;
            axis.FullVisBoundary = axis.GridBoundary;
        }
    };
    fill(info.Horz, true);
    fill(info.Vert, false);
    return info;
}

// Finds the smallest first cell with which the given cell is still wholly in view, walking back
// while cells fit. With room for 200 pixels, no fixed cells and cells of 64 + 1, line runs 201,
// 136, 71, 6, -59, so cell 9 gives 7. A fixed cell is returned as it is.
int TCustomGridEx::CalcMaxTopLeft(int cell, const TGridAxisDrawInfo& axis) const {
    if (cell < axis.FixedCellCount)
        return cell;
    int line = axis.GridExtent + axis.EffectiveLineWidth;
    int result = cell;
    for (int i = cell; i >= axis.FixedCellCount; --i) {
        const int extent = axis.GetExtent(i);
        // Cells of no extent take no room here and are not chosen as the first cell.
        if (extent <= 0)
            continue;
        line -= extent + axis.EffectiveLineWidth;
        if (line < axis.FixedBoundary) {
            // The given cell has no extent and the nearest one before it that has does not fit
            // whole; that one is taken so the view does not start on a hidden cell.
            if (result == cell && axis.GetExtent(cell) <= 0)
                result = i;
            break;
        }
        result = i;
    }
    return result;
}

// The farthest the view may scroll: the last column and row are then just wholly in view.
TGridCoord TCustomGridEx::CalcMaxTopLeftCell() {
    const TGridDrawInfo info = CalcDrawInfo();
    return {CalcMaxTopLeft(colCount_ - 1, info.Horz), CalcMaxTopLeft(rowCount_ - 1, info.Vert)};
}

// Gives a null rectangle for a reversed range and for one outside the view on either axis. One
// cell past the last full one is let through, as it may show in part.
QRect TCustomGridEx::BoxRect(const TGridRect& rect, bool includeLine) {
    const TGridDrawInfo info = CalcDrawInfo();
    if (rect.Right < rect.Left || rect.Bottom < rect.Top || rect.Left > info.Horz.LastFullVisibleCell + 1 ||
        rect.Top > info.Vert.LastFullVisibleCell + 1)
        return {};
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!calcAxis(info.Horz, rect.Left, rect.Right, includeLine, left, right) ||
        !calcAxis(info.Vert, rect.Top, rect.Bottom, includeLine, top, bottom))
        return {};
    // The spans end exclusively while QRect corners are inclusive, hence the - 1.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect TCustomGridEx::CellRect(int col, int row) {
    return BoxRect({col, row, col, row}, false);
}

TGridCoord TCustomGridEx::MouseCoord(int x, int y) {
    const TGridDrawInfo info = CalcDrawInfo();
    TGridCoord cell{coordFromPoint(info.Horz, x), coordFromPoint(info.Vert, y)};
    // The point must hit a cell on both axes. A miss on one gives the default coordinate, so
    // callers do not get half a cell.
    if (cell.X < 0 || cell.Y < 0)
        return {};
    return cell;
}

void TCustomGridEx::MouseToCell(int x, int y, int& col, int& row) {
    const TGridCoord cell = MouseCoord(x, y);
    col = cell.X;
    row = cell.Y;
}

int TCustomGridEx::VisibleColCount() {
    // Counts the wholly visible scrolling columns, without the fixed ones, and gives at least 1.
    return CalcDrawInfo().Horz.LastFullVisibleCell - topLeft_.X + 1;
}

int TCustomGridEx::VisibleRowCount() {
    return CalcDrawInfo().Vert.LastFullVisibleCell - topLeft_.Y + 1;
}

int TCustomGridEx::GridWidth() {
    // Width of what is shown, the fixed columns and those from topLeft_ on, cut at the viewport
    // edge; columns scrolled out do not count.
    return CalcDrawInfo().Horz.GridBoundary;
}

int TCustomGridEx::GridHeight() {
    return CalcDrawInfo().Vert.GridBoundary;
}

// ---- counts and extents ----

void TCustomGridEx::Initialize() {
    // Puts the view and the current cell on the first cell that is not fixed. With row selection
    // the anchor goes to the last column, so the selection covers the row.
    topLeft_ = {fixedCols_, fixedRows_};
    current_ = topLeft_;
    anchor_ = current_;
    if (options_ & goRowSelect)
        anchor_.X = colCount_ - 1;
}

// An empty list stands for default sizes throughout and stays empty. New entries are appended with
// the default size first, as resize alone would add zeros.
void TCustomGridEx::ResizeExtents(QList<int>& extents, int count, int def) {
    if (extents.isEmpty())
        return;
    if (count <= 0)
        extents.clear();
    while (extents.size() < count)
        extents.append(def);
    extents.resize(count);
}

// Applies both counts at once. The order matters: the counts and extents are stored first, because
// MoveCurrent checks its cell against the new counts and the scroll range is worked out from the
// new extents.
void TCustomGridEx::ChangeSize(int newColCount, int newRowCount) {
    const int oldCols = colCount_, oldRows = rowCount_;
    if (qMax(newColCount, newRowCount) > MaxExtentCount)
        throw EInvalidGridOperation("Grid too large for operation");
    colCount_ = newColCount;
    rowCount_ = newRowCount;
    if (fixedCols_ > colCount_)
        fixedCols_ = colCount_ - 1;
    if (fixedRows_ > rowCount_)
        fixedRows_ = rowCount_ - 1;
    ResizeExtents(colWidths_, colCount_, defaultColWidth_);
    ResizeExtents(rowHeights_, rowCount_, defaultRowHeight_);
    const TGridCoord clamped{qMin(current_.X, colCount_ - 1), qMin(current_.Y, rowCount_ - 1)};
    if (!(clamped == current_))
        MoveCurrent(qMax(clamped.X, 0), qMax(clamped.Y, 0), true, true);
    // Looked at after the current cell, whose move may already have brought the anchor inside.
    const TGridCoord anchorClamped{qMin(anchor_.X, colCount_ - 1), qMin(anchor_.Y, rowCount_ - 1)};
    if (!(anchorClamped == anchor_))
        MoveAnchor(anchorClamped);
    InvalidateGrid();
    UpdateScrollRange();
    // The hook is given the old counts; the members already hold the new ones.
    SizeChanged(oldCols, oldRows);
}

// Keeps at least one column, and at least one that is not fixed: with 2 fixed columns, a count of
// 2 leaves 1 fixed.
void TCustomGridEx::SetColCount(int value) {
    value = qMax(value, 1);
    if (value == colCount_)
        return;
    if (fixedCols_ >= value)
        fixedCols_ = value - 1;
    ChangeSize(value, rowCount_);
    // The anchor of a selected row sits in the last column, which has just changed.
    if (options_ & goRowSelect) {
        anchor_.X = colCount_ - 1;
        InvalidateGrid();
    }
}

// The row counterpart of SetColCount, with the same lower limits.
void TCustomGridEx::SetRowCount(int value) {
    value = qMax(value, 1);
    if (value == rowCount_)
        return;
    if (fixedRows_ >= value)
        fixedRows_ = value - 1;
    ChangeSize(colCount_, value);
}

// An index outside the list gives the default width rather than failing. That covers the empty
// list, and DrawLines relies on it when it reads one cell past the end.
int TCustomGridEx::ColWidths(int index) const {
    return index >= 0 && index < colWidths_.size() ? colWidths_[index] : defaultColWidth_;
}

int TCustomGridEx::RowHeights(int index) const {
    return index >= 0 && index < rowHeights_.size() ? rowHeights_[index] : defaultRowHeight_;
}

// The list is filled on the first call that sets a single width; until then the columns share the
// default. An index outside the grid throws.
void TCustomGridEx::SetColWidths(int index, int value) {
    if (colWidths_.isEmpty())
        colWidths_ = QList<int>(colCount_, defaultColWidth_);
    if (index < 0 || index >= colWidths_.size())
        throw EInvalidGridOperation(IndexOutOfRange);
    if (colWidths_[index] == value)
        return;
    InvalidateGrid();
    // Stored before ColWidthsChanged, which works out the scroll range and the editor's place from
    // the new width.
    colWidths_[index] = value;
    ColWidthsChanged();
}

void TCustomGridEx::SetRowHeights(int index, int value) {
    if (rowHeights_.isEmpty())
        rowHeights_ = QList<int>(rowCount_, defaultRowHeight_);
    if (index < 0 || index >= rowHeights_.size())
        throw EInvalidGridOperation(IndexOutOfRange);
    if (rowHeights_[index] == value)
        return;
    InvalidateGrid();
    rowHeights_[index] = value;
    RowHeightsChanged();
}

void TCustomGridEx::SetDefaultColWidth(int value) {
    // Dropping the list discards widths set one by one, so the columns all take the new default.
    colWidths_.clear();
    defaultColWidth_ = value;
    ColWidthsChanged();
    InvalidateGrid();
}

void TCustomGridEx::SetDefaultRowHeight(int value) {
    rowHeights_.clear();
    defaultRowHeight_ = value;
    RowHeightsChanged();
    InvalidateGrid();
}

void TCustomGridEx::ColWidthsChanged() {
    // The scroll range goes first, since it may move topLeft_, on which the editor's rectangle
    // depends.
    UpdateScrollRange();
    UpdateEdit();
}

void TCustomGridEx::RowHeightsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TCustomGridEx::SetFixedCellStyle(TCellDisplayStyle value) {
    if (value != fixedCellStyle_) {
        fixedCellStyle_ = value;
        InvalidateGrid();
    }
}

void TCustomGridEx::SetNormalCellStyle(TCellDisplayStyle value) {
    if (value != normalCellStyle_) {
        normalCellStyle_ = value;
        InvalidateGrid();
    }
}

void TCustomGridEx::SetOptions(TGridOptions value) {
    if (value == options_)
        return;
    // A selected row has no single cell to edit, so row selection switches the permanent editor
    // off.
    if (value & goRowSelect)
        value &= ~TGridOptions(goAlwaysShowEditor);
    options_ = value;
    if (!editorMode_) {
        if (options_ & goAlwaysShowEditor)
            ShowEditor();
        else
            HideEditor();
    }
    // A move to the cell already current stretches the anchor to the last column and puts current_
    // in the first scrolling one, without scrolling the view.
    if (options_ & goRowSelect)
        MoveCurrent(current_.X, current_.Y, true, false);
    InvalidateGrid();
}

// ---- moving rows and columns ----

void TCustomGridEx::MoveExtent(QList<int>& extents, int from, int to) {
    if (extents.isEmpty())
        return;
    // The entry is taken out before it is inserted, so it ends up at index to: moving 0 to 2 in
    // 10, 20, 30, 40 gives 20, 30, 10, 40.
    const int value = extents.takeAt(from);
    extents.insert(to, value);
}

// Keeps an index on the same cell after a move and must match MoveExtent. For a move from 1 to 3,
// index 1 becomes 3, 2 becomes 1, 3 becomes 2 and the others stay.
void TCustomGridEx::ShiftIndex(int& index, int from, int to) {
    if (index == from)
        index = to;
    else if (from < to && index > from && index <= to)
        --index;
    else if (to < from && index >= to && index < from)
        ++index;
}

// BeforeMoveColumn runs even when nothing moves; ColumnMoved runs for a real move, after the
// widths and indices have been shifted.
void TCustomGridEx::MoveColumn(int fromIndex, int toIndex) {
    BeforeMoveColumn(fromIndex, toIndex);
    if (fromIndex == toIndex)
        return;
    MoveExtent(colWidths_, fromIndex, toIndex);
    ShiftIndex(current_.X, fromIndex, toIndex);
    ShiftIndex(anchor_.X, fromIndex, toIndex);
    // The editor's cell moves along, so text still being typed is written to the column it came
    // from, and UpdateEdit below sees no change of cell.
    if (editorCell_.X >= 0)
        ShiftIndex(editorCell_.X, fromIndex, toIndex);
    InvalidateGridRect({qMin(fromIndex, toIndex), 0, qMax(fromIndex, toIndex), VisibleRowCount()});
    ColumnMoved(fromIndex, toIndex);
    // With default widths throughout, a move leaves the geometry as it was.
    if (!colWidths_.isEmpty())
        ColWidthsChanged();
    UpdateEdit();
}

void TCustomGridEx::MoveRow(int fromIndex, int toIndex) {
    BeforeMoveRow(fromIndex, toIndex);
    if (fromIndex == toIndex)
        return;
    MoveExtent(rowHeights_, fromIndex, toIndex);
    ShiftIndex(current_.Y, fromIndex, toIndex);
    ShiftIndex(anchor_.Y, fromIndex, toIndex);
    if (editorCell_.Y >= 0)
        ShiftIndex(editorCell_.Y, fromIndex, toIndex);
    RowMoved(fromIndex, toIndex);
    if (!rowHeights_.isEmpty())
        RowHeightsChanged();
    UpdateEdit();
}

void TCustomGridEx::DeleteColumn(int col) {
    // The column is moved to the end and then cut off with its width, so ColumnMoved runs before
    // SizeChanged, and not at all for the last column. A grid with a single column keeps it, as
    // SetColCount does not go below 1.
    MoveColumn(col, colCount_ - 1);
    SetColCount(colCount_ - 1);
}

void TCustomGridEx::DeleteRow(int row) {
    MoveRow(row, rowCount_ - 1);
    SetRowCount(rowCount_ - 1);
}

// ---- selection and current cell ----

TGridRect TCustomGridEx::Selection() {
    // Not a plain getter: AdjustSelection may change the range, and current_ and anchor_ are then
    // set to opposite corners of it.
    TGridRect sel = normalized(current_, anchor_);
    AdjustSelection(sel);
    // Strictly inside the adjusted range the current cell is pulled to the left edge; on an edge
    // it stays. If current 2 and anchor 4 are adjusted to 2..6, current stays 2 and the anchor
    // becomes 6.
    if (current_.X > sel.Left && current_.X < sel.Right)
        current_.X = sel.Left;
    if (current_.Y > sel.Top && current_.Y < sel.Bottom)
        current_.Y = sel.Top;
    anchor_.X = current_.X == sel.Left ? sel.Right : sel.Left;
    anchor_.Y = current_.Y == sel.Top ? sel.Bottom : sel.Top;
    return sel;
}

// The central way to change the current cell. A cell outside the grid throws, while a refusal by
// SelectCell returns with nothing changed, so callers cannot take the move for granted.
void TCustomGridEx::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        throw EInvalidGridOperation(IndexOutOfRange);
    if (!SelectCell(col, row))
        return;
    // Taken before current_ changes, as the repaint below needs the selection as it was.
    const TGridRect oldSel = Selection();
    const TGridCoord oldCurrent = current_;
    current_ = {col, row};
    // current_ is already new here, yet the editor's text still goes to the old cell, because
    // HideEdit writes to editorCell_.
    if (!(options_ & goAlwaysShowEditor))
        HideEditor();
    // Without range selection the anchor has to follow, or the selection would span more than one
    // cell.
    if (moveAnchor || !(options_ & goRangeSelect)) {
        anchor_ = current_;
        if (options_ & goRowSelect)
            anchor_.X = colCount_ - 1;
    }
    if (options_ & goRowSelect)
        current_.X = fixedCols_;
    // Scrolled before the invalidation, whose rectangles are worked out from topLeft_.
    if (show)
        ClampInView(current_);
    InvalidateSelectionChange(oldSel);
    // The old and new cells are repainted even where the selected area stays the same, since the
    // focus mark moves between them.
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(current_.X, current_.Y);
}

void TCustomGridEx::MoveAnchor(const TGridCoord& cell) {
    // Without range selection there is no free end to move, so dragging moves the current cell
    // instead.
    if (!(options_ & goRangeSelect)) {
        MoveCurrent(cell.X, cell.Y, true, true);
        return;
    }
    const TGridRect oldSel = Selection();
    anchor_ = cell;
    if (options_ & goRowSelect)
        anchor_.X = colCount_ - 1;
    // The cell passed in is brought into view and not anchor_, which row selection has just put in
    // the last column; using it would throw the view to the right.
    ClampInView(cell);
    InvalidateSelectionChange(oldSel);
}

// MoveCurrent may have hidden the editor or left it on the old cell, so UpdateEdit follows to
// bring it to the new one where editing is on.
void TCustomGridEx::FocusCell(int col, int row, bool moveAnchor) {
    MoveCurrent(col, row, moveAnchor, true);
    UpdateEdit();
}

void TCustomGridEx::SetCol(int value) {
    if (value != current_.X)
        FocusCell(value, current_.Y, true);
}

void TCustomGridEx::SetRow(int value) {
    if (value != current_.Y)
        FocusCell(current_.X, value, true);
}

// Marks only the cells whose selected state changed.
void TCustomGridEx::InvalidateSelectionChange(const TGridRect& oldSel) {
    const TGridRect newSel = Selection();
    if (oldSel == newSel)
        return;
    const QRect a = BoxRect(oldSel, true), b = BoxRect(newSel, true);
    // The exclusive or leaves the area in just one of the two boxes. If the selection grows from
    // columns 1..3 to 1..4 in one row, column 4 is marked alone.
    QRegion changed = QRegion(a).xored(QRegion(b));
    for (const QRect& part : changed) {
        QRect rect = part;
        AdjustInvalidRect(rect);
        viewport()->update(rect);
    }
}

// ---- view ----

void TCustomGridEx::ClampInView(const TGridCoord& cell) {
    // Scrolls no farther than needed: a cell before the view becomes the first one, a cell after
    // it becomes the last full one. A cell wholly in view on both axes changes nothing.
    const TGridDrawInfo info = CalcDrawInfo();
    if (cell.X >= topLeft_.X && cell.X <= info.Horz.LastFullVisibleCell && cell.Y >= topLeft_.Y &&
        cell.Y <= info.Vert.LastFullVisibleCell)
        return;
    const TGridCoord old = topLeft_;
    const TGridCoord max{CalcMaxTopLeft(cell.X, info.Horz), CalcMaxTopLeft(cell.Y, info.Vert)};
    // Fixed cells lie before topLeft_ too, but they do not scroll, hence the second test.
    if (cell.X < topLeft_.X && cell.X >= fixedCols_)
        topLeft_.X = cell.X;
    else if (cell.X > info.Horz.LastFullVisibleCell)
        topLeft_.X = max.X;
    if (cell.Y < topLeft_.Y && cell.Y >= fixedRows_)
        topLeft_.Y = cell.Y;
    else if (cell.Y > info.Vert.LastFullVisibleCell)
        topLeft_.Y = max.Y;
    TopLeftMoved(old);
}

void TCustomGridEx::MoveTopLeft(int col, int row) {
    if (col == topLeft_.X && row == topLeft_.Y)
        return;
    const TGridCoord old = topLeft_;
    topLeft_ = {col, row};
    TopLeftMoved(old);
}

void TCustomGridEx::TopLeftMoved(const TGridCoord& oldTopLeft) {
    UpdateScrollPos();
    // ClampInView may come here with topLeft_ unchanged, for a fixed cell; the repaint is then
    // spared, but TopLeftChanged still runs.
    if (!(oldTopLeft == topLeft_))
        InvalidateGrid();
    TopLeftChanged();
}

void TCustomGridEx::TopLeftChanged() {
    // The editor is placed by pixel rectangle and has to be moved when the cells scroll beneath
    // it.
    if (editorMode_ && editor_)
        UpdateEdit();
}

void TCustomGridEx::UpdateScrollRange() {
    const TGridCoord old = topLeft_;
    const TGridCoord max = CalcMaxTopLeftCell();
    // A range of 0 to 0 means there is nowhere to scroll on that axis.
    horizontalScrollBar()->setRange(0, max.X > fixedCols_ ? ScrollRange : 0);
    verticalScrollBar()->setRange(0, max.Y > fixedRows_ ? ScrollRange : 0);
    // When cells go or the viewport grows, the view is pulled back so that no needless gap stays
    // after the last cell, though not into the fixed cells.
    if (max.X < topLeft_.X)
        topLeft_.X = qMax(max.X, fixedCols_);
    if (max.Y < topLeft_.Y)
        topLeft_.Y = qMax(max.Y, fixedRows_);
    UpdateScrollPos();
    if (!(old == topLeft_))
        TopLeftMoved(old);
}

void TCustomGridEx::UpdateScrollPos() {
    const TGridCoord max = CalcMaxTopLeftCell();
    // The share of the way scrolled, on the scale of the bar. With 1 fixed column, first column 6
    // and last possible first 11, it is 5 * 127 / 10 = 63.5, rounded to 64.
    const auto position = [](int first, int fixed, int maxFirst) {
        return maxFirst - fixed <= 0 ? 0 : qRound(double(first - fixed) * ScrollRange / (maxFirst - fixed));
    };
    // Blocked so that a value set from here does not come back through valueChanged as a scroll by
    // the base class.
    const QSignalBlocker h(horizontalScrollBar()), v(verticalScrollBar());
    horizontalScrollBar()->setValue(position(topLeft_.X, fixedCols_, max.X));
    verticalScrollBar()->setValue(position(topLeft_.Y, fixedRows_, max.Y));
}

void TCustomGridEx::ScrollBarAction(Qt::Orientation orientation, int action) {
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    const TGridDrawInfo info = CalcDrawInfo();
    const TGridAxisDrawInfo& axis = horizontal ? info.Horz : info.Vert;
    const int fixed = horizontal ? fixedCols_ : fixedRows_;
    const int first = horizontal ? topLeft_.X : topLeft_.Y;
    const int maxFirst = CalcMaxTopLeft((horizontal ? colCount_ : rowCount_) - 1, axis);
    int result = first;
    // A line or page step; repeated while it lands on a cell of no extent inside the range.
    const auto stepFrom = [&](int from) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return from - 1;
        case QAbstractSlider::SliderSingleStepAdd:
            return from + 1;
        case QAbstractSlider::SliderPageStepSub:
            // Back by a page: the old first cell becomes the last full one. Where three cells fit,
            // 9 goes to 7. The qMax makes sure of a step when a single cell fits.
            return from - qMax(1, from - CalcMaxTopLeft(from, axis));
        default:
            // Forward by a page: the last full cell becomes the first, so 7 with 9 as the last
            // full one goes to 9.
            return from + qMax(1, axis.LastFullVisibleCell - axis.FirstGridCell);
        }
    };
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderPageStepAdd:
        result = stepFrom(first);
        while (result > fixed && result < maxFirst && axis.GetExtent(result) <= 0) {
            const int next = stepFrom(result);
            if (next == result)
                break;
            result = next;
        }
        break;
    case QAbstractSlider::SliderMove:
        // While the thumb is held without tracking nothing happens; the sliderReleased handlers
        // call again once it is up.
        if (bar->isSliderDown() && !(options_ & goThumbTracking))
            return;
        [[fallthrough]];
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        // The reverse of UpdateScrollPos: value 64 with 1 fixed column and a last first column of
        // 11 gives 1 + 64 * 10 / 127 = 6. The two ends are set directly below, without this
        // scaling.
        result = fixed + bar->sliderPosition() * (maxFirst - fixed) / ScrollRange;
        if (action == QAbstractSlider::SliderToMinimum)
            result = fixed;
        if (action == QAbstractSlider::SliderToMaximum)
            result = maxFirst;
        break;
    default:
        return;
    }
    // The upper bound is raised to fixed for a grid that fits the view, as qBound needs its limits
    // in order.
    result = qBound(fixed, result, qMax(fixed, maxFirst));
    if (horizontal)
        MoveTopLeft(result, topLeft_.Y);
    else
        MoveTopLeft(topLeft_.X, result);
    UpdateScrollPos();
    // QAbstractSlider takes over the slider position as its value after actionTriggered, so it is
    // set back to the one UpdateScrollPos chose.
    bar->setSliderPosition(bar->value());
}

// ---- editing ----

bool TCustomGridEx::HasGridFocus() const {
    // The editor holds the keyboard focus while a cell is edited, and the grid still counts as
    // focused then.
    return hasFocus() || (editor_ && editor_->hasFocus());
}

// editorMode_ is the wish to edit; this tells whether the editor may really be on screen. Without
// the permanent editor, focus in the grid or an active window is needed too.
bool TCustomGridEx::CanEditShow() {
    return (options_ & goEditing) && !(options_ & goRowSelect) && editorMode_ &&
           ((options_ & goAlwaysShowEditor) || HasGridFocus() || isActiveWindow());
}

TInplaceEditEx* TCustomGridEx::CreateEditor() {
    return new TInplaceEditEx(this);
}

// Brings the editor to the current cell, creating it on first use. Calling it again for the same
// cell just places it again and leaves the text being typed alone.
void TCustomGridEx::UpdateEdit() {
    if (!CanEditShow())
        return;
    const auto load = [this] {
        editorCell_ = current_;
        editor_->UpdateContents();
        // A limit of -1 marks the cell as one that cannot be changed.
        canModify_ = GetEditLimit() != -1;
        editor_->selectAll();
    };
    if (!editor_) {
        editor_ = CreateEditor();
        load();
    } else if (!(editorCell_ == current_)) {
        // Writes the old cell's text back before load replaces it.
        HideEdit();
        load();
    }
    // Asked again because the hooks run in between may have changed the options or the editor
    // mode.
    if (CanEditShow()) {
        QRect rect = CellRect(current_.X, current_.Y);
        AdjustEditorRect(rect);
        editor_->Move(rect);
    }
}

void TCustomGridEx::ShowEditor() {
    // Set first, since CanEditShow refuses while the mode is off.
    editorMode_ = true;
    UpdateEdit();
    if (editor_) {
        // BeforeEdit starts from the editor's present state, and what canEdit holds afterwards
        // decides whether the editor is read-only.
        bool canEdit = !editor_->isReadOnly();
        if (BeforeEdit)
            BeforeEdit(this, canEdit);
        editor_->setReadOnly(!canEdit);
    }
}

// Ends editing altogether. HideEdit alone leaves editorMode_ on, so the next UpdateEdit may bring
// the editor back.
void TCustomGridEx::HideEditor() {
    editorMode_ = false;
    HideEdit();
}

void TCustomGridEx::SetEditorMode(bool value) {
    if (value) {
        ShowEditor();
        if (editor_)
            editor_->Deselect();
    } else {
        HideEditor();
    }
}

void TCustomGridEx::ShowEditorChar(QChar ch) {
    ShowEditor();
    // The editor may stay hidden when CanEditShow refuses, and the character is then dropped.
    if (editor_ && editor_->isVisible())
        editor_->TypeCharacter(ch);
}

void TCustomGridEx::HideEdit() {
    if (!editor_)
        return;
    // Read before hiding, which takes the focus from the editor; the grid then takes it over so
    // the keyboard keeps working.
    const bool hadFocus = editor_->hasFocus();
    try {
        UpdateText();
    } catch (...) {
        // If storing the text throws, the cell is forgotten so the same text is not written again,
        // and the editor is hidden before the exception goes on.
        editorCell_ = {};
        editor_->Hide();
        throw;
    }
    editorCell_ = {};
    editor_->Hide();
    if (hadFocus)
        setFocus();
}

// Does nothing when the editor belongs to no cell. Otherwise the text is stored whether or not it
// was changed.
void TCustomGridEx::UpdateText() {
    if (editorCell_.X != -1 && editorCell_.Y != -1)
        SetEditText(editorCell_.X, editorCell_.Y, editor_->text());
}

void TCustomGridEx::InvalidateEditor() {
    // Forgetting the cell first throws away the text in the editor: UpdateEdit then finds another
    // cell, HideEdit has nothing to write, and the contents are loaded anew.
    editorCell_ = {};
    UpdateEdit();
}

// The base grid stores no text; this hook and the next two are empty for descendants to fill.
QString TCustomGridEx::GetEditText(int, int) {
    return {};
}

void TCustomGridEx::SetEditText(int, int, const QString&) {}

QString TCustomGridEx::GetEditMask(int, int) {
    return {};
}

void TCustomGridEx::EditButtonClick() {
    if (OnEditButtonClick)
        OnEditButtonClick();
}

void TCustomGridEx::DoGetEditStyle() {
    if (OnGetEditStyle)
        OnGetEditStyle(gridEditStyle_);
}

// ---- keyboard ----

bool TCustomGridEx::focusNextPrevChild(bool next) {
    // Returning false makes Qt deliver Tab to keyPressEvent as an ordinary key, where GridKeyDown
    // moves the cell.
    if (options_ & goTabs)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TCustomGridEx::keyPressEvent(QKeyEvent* event) {
    // GridKeyDown reports through the accepted flag. What it leaves ignored is tried as a typed
    // character and then passed to the base class.
    GridKeyDown(event);
    if (event->isAccepted())
        return;
    const QString text = event->text();
    if (text.size() == 1 && GridKeyPress(text[0]))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TCustomGridEx::GridKeyDown(QKeyEvent* event) {
    // Key events arrive accepted, so the flag is cleared here to mean not handled yet.
    event->ignore();
    const Qt::KeyboardModifiers shift = event->modifiers();
    const int key = event->key();
    if (!CanGridAcceptKey(key, shift)) {
        // A key refused by CanGridAcceptKey is swallowed: marked accepted, it reaches neither the
        // typing code nor the base class.
        event->accept();
        return;
    }
    const bool ctrl = shift & Qt::ControlModifier;
    const bool rowSelect = options_ & goRowSelect;
    const TGridDrawInfo info = CalcDrawInfo();
    // One less than the number of full cells, so a cell of the old page stays in view: first 7 and
    // last full 9 give a page of 2. At least 1, so paging still moves.
    const int pageWidth = qMax(1, info.Horz.LastFullVisibleCell - topLeft_.X);
    const int pageHeight = qMax(1, info.Vert.LastFullVisibleCell - topLeft_.Y);
    TGridCoord newCurrent = current_, newTopLeft = topLeft_;
    bool moveAnchor = !(shift & Qt::ShiftModifier);
    switch (key) {
    // With Ctrl, the up and down keys scroll the view and leave the current cell where it is.
    case Qt::Key_Up:
        (ctrl ? newTopLeft.Y : newCurrent.Y) -= 1;
        break;
    case Qt::Key_Down:
        (ctrl ? newTopLeft.Y : newCurrent.Y) += 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Left ? -1 : 1;
        // Ctrl moves the cell and the view by a page, but does nothing in row selection. Without
        // Ctrl, row selection has no column to move, so left and right go up and down the rows.
        if (ctrl && !rowSelect) {
            newCurrent.X += step * pageWidth;
            newTopLeft.X += step * pageWidth;
        } else if (!ctrl) {
            (rowSelect ? newCurrent.Y : newCurrent.X) += step;
        }
        break;
    }
    case Qt::Key_PageUp:
        // Ctrl goes to the first row in view without scrolling; without it, cell and view move
        // together, which keeps the cell at about the same height.
        if (ctrl)
            newCurrent.Y = topLeft_.Y;
        else {
            newCurrent.Y -= pageHeight;
            newTopLeft.Y -= pageHeight;
        }
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            newCurrent.Y = info.Vert.LastFullVisibleCell;
        else {
            newCurrent.Y += pageHeight;
            newTopLeft.Y += pageHeight;
        }
        break;
    case Qt::Key_Home:
        if (ctrl)
            newCurrent = {fixedCols_, fixedRows_};
        else
            (rowSelect ? newCurrent.Y : newCurrent.X) = rowSelect ? fixedRows_ : fixedCols_;
        break;
    case Qt::Key_End:
        if (ctrl)
            newCurrent = {colCount_ - 1, rowCount_ - 1};
        else if (rowSelect)
            newCurrent.Y = rowCount_ - 1;
        else
            newCurrent.X = colCount_ - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(options_ & goTabs) || (shift & Qt::AltModifier))
            return;
        // Shift means backwards for Tab, not extending the selection, so the anchor moves along.
        moveAnchor = true;
        if (key == Qt::Key_Tab && !(shift & Qt::ShiftModifier)) {
            // Past the last column Tab goes on in the next row and past the last row it starts
            // again at the top. With 5 columns, 1 of them fixed, column 4 leads to column 1 of the
            // next row. Backwards wraps the same way.
            if (++newCurrent.X >= colCount_) {
                newCurrent.X = fixedCols_;
                if (++newCurrent.Y >= rowCount_)
                    newCurrent.Y = fixedRows_;
            }
        } else if (--newCurrent.X < fixedCols_) {
            newCurrent.X = colCount_ - 1;
            if (--newCurrent.Y < fixedRows_)
                newCurrent.Y = rowCount_ - 1;
        }
        break;
    case Qt::Key_F2:
        SetEditorMode(true);
        event->accept();
        return;
    // Left ignored, so keyPressEvent can try the key as text.
    default:
        return;
    }
    event->accept();
    // The targets above may lie outside the grid and are cut here, which also keeps them off the
    // fixed cells. The view moves first; the cell move after it scrolls again if its cell is still
    // out of view.
    const TGridCoord maxTopLeft = CalcMaxTopLeftCell();
    newTopLeft.X = qBound(fixedCols_, newTopLeft.X, qMax(fixedCols_, maxTopLeft.X));
    newTopLeft.Y = qBound(fixedRows_, newTopLeft.Y, qMax(fixedRows_, maxTopLeft.Y));
    if (!(newTopLeft == topLeft_))
        MoveTopLeft(newTopLeft.X, newTopLeft.Y);
    newCurrent.X = qBound(fixedCols_, newCurrent.X, colCount_ - 1);
    newCurrent.Y = qBound(fixedRows_, newCurrent.Y, rowCount_ - 1);
    if (!(newCurrent == current_)) {
        if (moveAnchor)
            FocusCell(newCurrent.X, newCurrent.Y, true);
        else {
            // Shift extends the selection: the anchor stays where it was.
            MoveCurrent(newCurrent.X, newCurrent.Y, false, true);
            UpdateEdit();
        }
    }
}

bool TCustomGridEx::GridKeyPress(QChar ch) {
    // Enter switches the editor on and off, except where it is shown permanently.
    if (ch == '\r' && !(options_ & goAlwaysShowEditor)) {
        if (editorMode_)
            HideEditor();
        else
            ShowEditor();
        return true;
    }
    // A printable character or backspace opens the editor and is passed on to it, so the first key
    // typed is not lost.
    if ((options_ & goEditing) && (ch == '\b' || ch.unicode() >= 32) && !editorMode_) {
        ShowEditorChar(ch);
        return true;
    }
    return false;
}

// ---- mouse ----

void TCustomGridEx::UpdatePressedCell(const QPoint& pos, bool pressed) {
    const TGridCoord cell = MouseCoord(pos.x(), pos.y());
    // Outside the viewport or off the cells nothing counts as pressed. Both the old and the new
    // cell are repainted, since DrawFrame draws a pressed fixed cell differently.
    const bool nowPressed = pressed && viewport()->rect().contains(pos) && cell.X >= 0;
    if (nowPressed != pressed_ || !(cell == pressedCell_)) {
        if (pressed_)
            InvalidateCell(pressedCell_.X, pressedCell_.Y);
        pressed_ = nowPressed;
        pressedCell_ = cell;
        if (pressed_)
            InvalidateCell(cell.X, cell.Y);
    }
}

void TCustomGridEx::mousePressEvent(QMouseEvent* event) {
    // Stores the edited text before the click can move the current cell. editorMode_ stays on, so
    // a later UpdateEdit can show the editor again.
    HideEdit();
    const QPoint pos = event->position().toPoint();
    UpdatePressedCell(pos, true);
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    TGridDrawInfo info = CalcDrawInfo();
    TGridState state = TGridState::Normal;
    // Tested before selecting and moving, because the zone around a line overlaps the header cells
    // that start a move.
    CalcSizingState(pos.x(), pos.y(), state, sizingIndex_, sizingPos_, sizingOfs_, info);
    if (state != TGridState::Normal) {
        gridState_ = state;
        viewport()->update();
        return;
    }
    const TGridCoord cell = MouseCoord(pos.x(), pos.y());
    if (cell.X < 0)
        return;
    if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
        // With a permanent editor a click goes straight to editing the cell and starts no drag
        // selection.
        if ((options_ & goEditing) && (options_ & goAlwaysShowEditor)) {
            if (cell == current_)
                ShowEditor();
            else {
                MoveCurrent(cell.X, cell.Y, true, true);
                UpdateEdit();
            }
            return;
        }
        gridState_ = TGridState::Selecting;
        // Keeps the selection growing while the mouse is held still outside the cells.
        scrollTimer_.start(ScrollTimerMs, this);
        if (event->modifiers() & Qt::ShiftModifier)
            MoveAnchor(cell);
        else
            MoveCurrent(cell.X, cell.Y, true, true);
    } else if ((options_ & goRowMoving) && cell.X < fixedCols_ && cell.Y >= fixedRows_) {
        moveIndex_ = movePos_ = cell.Y;
        if (BeginRowDrag(moveIndex_, movePos_, pos)) {
            gridState_ = TGridState::RowMoving;
            scrollTimer_.start(ScrollTimerMs, this);
            viewport()->update();
        }
    } else if ((options_ & goColMoving) && cell.Y < fixedRows_ && cell.X >= fixedCols_) {
        moveIndex_ = movePos_ = cell.X;
        if (BeginColumnDrag(moveIndex_, movePos_, pos)) {
            gridState_ = TGridState::ColMoving;
            scrollTimer_.start(ScrollTimerMs, this);
            viewport()->update();
        }
    }
}

void TCustomGridEx::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ShowEditor();
}

void TCustomGridEx::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    TGridDrawInfo info = CalcDrawInfo();
    switch (gridState_) {
    case TGridState::RowSizing:
    case TGridState::ColSizing:
        // The offset keeps the line as far from the pointer as when it was grabbed: a line at 150
        // caught at 148 has offset 2, so a pointer at 160 puts it at 162.
        sizingPos_ = (gridState_ == TGridState::RowSizing ? pos.y() : pos.x()) + sizingOfs_;
        viewport()->update();
        break;
    case TGridState::Selecting: {
        const TGridCoord cell = MouseCoord(pos.x(), pos.y());
        // Cells up to the one cut off at the edge count; selecting beyond the view is left to the
        // timer. The anchor's own cell is passed over to spare needless work.
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && cell.X <= info.Horz.LastFullVisibleCell + 1 &&
            cell.Y <= info.Vert.LastFullVisibleCell + 1 && !(cell == anchor_))
            MoveAnchor(cell);
        break;
    }
    case TGridState::RowMoving:
        MoveAndScroll(pos.y(), MouseCoord(pos.x(), pos.y()).Y, info.Vert, true);
        break;
    case TGridState::ColMoving:
        MoveAndScroll(pos.x(), MouseCoord(pos.x(), pos.y()).X, info.Horz, false);
        break;
    case TGridState::Normal: {
        TGridState state = TGridState::Normal;
        int index = 0, position = 0, offset = 0;
        CalcSizingState(pos.x(), pos.y(), state, index, position, offset, info);
        viewport()->setCursor(state == TGridState::RowSizing   ? Qt::SplitVCursor
                              : state == TGridState::ColSizing ? Qt::SplitHCursor
                                                               : Qt::ArrowCursor);
        break;
    }
    }
}

void TCustomGridEx::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (pressed_)
        InvalidateCell(pressedCell_.X, pressedCell_.Y);
    pressed_ = false;
    const TGridState state = gridState_;
    switch (state) {
    case TGridState::Selecting:
        // Takes in the last position before the drag ends. It works because gridState_ is still
        // Selecting here and is reset at the end.
        mouseMoveEvent(event);
        scrollTimer_.stop();
        UpdateEdit();
        break;
    case TGridState::RowSizing:
    case TGridState::ColSizing: {
        const TGridDrawInfo info = CalcDrawInfo();
        const TGridAxisDrawInfo& axis = state == TGridState::RowSizing ? info.Vert : info.Horz;
        // The new size is the distance from the start of the cell to the dragged line: a cell
        // starting at 151 with the line at 231 becomes 80. Sizes of 1 and less are ignored, so a
        // cell cannot be dragged shut.
        const int size = sizingPos_ - linePos(axis, sizingIndex_);
        viewport()->update();
        if (size > 1) {
            if (state == TGridState::RowSizing)
                SetRowHeights(sizingIndex_, size);
            else
                SetColWidths(sizingIndex_, size);
            // Runs after a drag by mouse; sizes set by code do not come here.
            if (OnExtentDragged)
                OnExtentDragged();
        }
        break;
    }
    case TGridState::RowMoving:
    case TGridState::ColMoving: {
        scrollTimer_.stop();
        viewport()->update();
        const bool rows = state == TGridState::RowMoving;
        // The End hook is asked even when the target is the start, and can call off the move.
        if ((rows ? EndRowDrag(moveIndex_, movePos_, pos) : EndColumnDrag(moveIndex_, movePos_, pos)) &&
            moveIndex_ != movePos_) {
            if (rows)
                MoveRow(moveIndex_, movePos_);
            else
                MoveColumn(moveIndex_, movePos_);
        }
        UpdateEdit();
        break;
    }
    case TGridState::Normal:
        UpdateEdit();
        break;
    }
    gridState_ = TGridState::Normal;
}

// Moves the drop target to the cell under the pointer and scrolls by one cell when the pointer is
// past either end. pos is the pointer along the axis, cell the index under it or a negative
// number.
void TCustomGridEx::MoveAndScroll(int pos, int cell, const TGridAxisDrawInfo& axis, bool rows) {
    const int count = rows ? rowCount_ : colCount_;
    // Nothing to do if the target is the same, or if it is already the first or last cell and the
    // pointer lies beyond it.
    if (cell == movePos_ || (movePos_ == axis.FixedCellCount && pos < axis.FixedBoundary) ||
        (movePos_ == count - 1 && pos > axis.GridBoundary))
        return;
    if (pos < axis.FixedBoundary) {
        if (movePos_ > axis.FixedCellCount) {
            if (rows)
                MoveTopLeft(topLeft_.X, qMax(fixedRows_, topLeft_.Y - 1));
            else
                MoveTopLeft(qMax(fixedCols_, topLeft_.X - 1), topLeft_.Y);
        }
        // Read after the scroll, so the target is the new first cell in view.
        cell = rows ? topLeft_.Y : topLeft_.X;
    } else if (pos >= axis.FullVisBoundary) {
        // Scrolls once the target has reached the last full cell, so the first call past the edge
        // may just move the target there.
        if (movePos_ == axis.LastFullVisibleCell && movePos_ < count - 1) {
            const TGridCoord max = CalcMaxTopLeftCell();
            if (rows)
                MoveTopLeft(topLeft_.X, qMin(max.Y, topLeft_.Y + 1));
            else
                MoveTopLeft(qMin(max.X, topLeft_.X + 1), topLeft_.Y);
        }
        // The axis passed in dates from before the scroll, so the last full cell is worked out
        // again.
        const TGridDrawInfo info = CalcDrawInfo();
        cell = rows ? info.Vert.LastFullVisibleCell : info.Horz.LastFullVisibleCell;
    } else if (cell < 0) {
        // The pointer is over no cell, perhaps off the grid on the other axis, so the target
        // stays.
        cell = movePos_;
    }
    // A copy is handed to the hook, so moveIndex_ stays the start of the drag. If the hook
    // refuses, the old target is kept.
    int from = moveIndex_;
    if (rows ? CheckRowDrag(from, cell, QPoint()) : CheckColumnDrag(from, cell, QPoint()))
        movePos_ = cell;
    viewport()->update();
}

void TCustomGridEx::timerEvent(QTimerEvent* event) {
    if (event->timerId() != scrollTimer_.timerId())
        return QAbstractScrollArea::timerEvent(event);
    // The pointer is asked for directly, since a mouse held still sends no move events.
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    const TGridDrawInfo info = CalcDrawInfo();
    const TGridCoord cell = MouseCoord(pos.x(), pos.y());
    switch (gridState_) {
    case TGridState::RowMoving:
        MoveAndScroll(pos.y(), cell.Y, info.Vert, true);
        break;
    case TGridState::ColMoving:
        MoveAndScroll(pos.x(), cell.X, info.Horz, false);
        break;
    case TGridState::Selecting: {
        int directions = 0;
        // Past the fixed cells on one side or the last full cell on the other, the selection goes
        // on in that direction; in between, the move events do the work.
        if (pos.x() < info.Horz.FixedBoundary)
            directions |= sdLeft;
        else if (pos.x() > info.Horz.FullVisBoundary)
            directions |= sdRight;
        if (pos.y() < info.Vert.FixedBoundary)
            directions |= sdUp;
        else if (pos.y() > info.Vert.FullVisBoundary)
            directions |= sdDown;
        if (directions)
            TimedScroll(directions);
        break;
    }
    default:
        break;
    }
}

// Moves the anchor by one cell per tick within the scrolling cells. MoveAnchor then brings it into
// view, and that is what scrolls the grid.
void TCustomGridEx::TimedScroll(int directions) {
    TGridCoord newAnchor = anchor_;
    if ((directions & sdLeft) && anchor_.X > fixedCols_)
        --newAnchor.X;
    if ((directions & sdRight) && anchor_.X < colCount_ - 1)
        ++newAnchor.X;
    if ((directions & sdUp) && anchor_.Y > fixedRows_)
        --newAnchor.Y;
    if ((directions & sdDown) && anchor_.Y < rowCount_ - 1)
        ++newAnchor.Y;
    if (!(newAnchor == anchor_))
        MoveAnchor(newAnchor);
}

// Breaks off a drag without committing it, for when the focus goes elsewhere; the repaint removes
// the drag line.
void TCustomGridEx::StopTracking() {
    scrollTimer_.stop();
    gridState_ = TGridState::Normal;
    viewport()->update();
}

void TCustomGridEx::CalcSizingState(int x, int y, TGridState& state, int& index, int& sizingPos,
                                    int& sizingOfs, TGridDrawInfo& info) {
    state = TGridState::Normal;
    index = -1;
    if (!(options_ & (goRowSizing | goColSizing)))
        return;
    const auto search = [&](const TGridAxisDrawInfo& axis, int position, TGridState found) {
        const int lineWidth = axis.EffectiveLineWidth;
        // With a line of 1 pixel, band is 7 and back is 3, so a line at 85 can be grabbed from 82
        // to 89. The cell found is the one before the line.
        const int band = qMax(HotBand, lineWidth);
        const int back = lineWidth < HotBand ? (HotBand - lineWidth) / 2 : 0;
        int line = axis.FixedBoundary;
        for (int i = axis.FirstGridCell; i <= axis.LastFullVisibleCell; ++i) {
            line += axis.GetExtent(i);
            if (line > axis.GridBoundary)
                break;
            if (position >= line - back && position <= line - back + band) {
                state = found;
                index = i;
                sizingPos = line;
                sizingOfs = line - position;
                return;
            }
            line += lineWidth;
        }
        // The axis runs on past the view, so the cell cut off at the edge has no visible line; the
        // edge of the viewport serves in its place.
        if (axis.GridBoundary == axis.GridExtent && position >= axis.GridExtent - back &&
            position <= axis.GridExtent) {
            state = found;
            index = axis.LastFullVisibleCell + 1;
            sizingPos = axis.GridExtent;
            sizingOfs = axis.GridExtent - position;
        }
    };
    // Columns are sized from the fixed rows and rows from the fixed columns, so a drag in the body
    // remains a selection. Starting past FixedBoundary leaves the fixed cells themselves out.
    if (x > info.Horz.FixedBoundary && (options_ & goColSizing)) {
        if (y < info.Vert.FixedBoundary)
            search(info.Horz, x, TGridState::ColSizing);
    } else if (y > info.Vert.FixedBoundary && (options_ & goRowSizing)) {
        if (x < info.Horz.FixedBoundary)
            search(info.Vert, y, TGridState::RowSizing);
    }
}

void TCustomGridEx::wheelEvent(QWheelEvent* event) {
    // A wheel event moves the current cell by one row whatever the size of the turn. It is
    // accepted even at the first or last row, so a surrounding widget does not scroll instead.
    const int delta = event->angleDelta().y();
    if (delta < 0 && current_.Y < rowCount_ - 1)
        SetRow(current_.Y + 1);
    else if (delta > 0 && current_.Y > fixedRows_)
        SetRow(current_.Y - 1);
    event->accept();
}

// ---- focus and window ----

void TCustomGridEx::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // A plain setFocus() carries OtherFocusReason; with the editor on screen nothing needs to
    // change then.
    if (editor_ && event->reason() == Qt::OtherFocusReason && editor_->isVisible())
        return;
    InvalidateGridRect(Selection());
    UpdateEdit();
}

void TCustomGridEx::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    InvalidateGridRect(Selection());
    QWidget* next = QApplication::focusWidget();
    // Focus going to the grid's own editor is not leaving the grid; going on would close the
    // editor just as it opens.
    if (editor_ && next == editor_)
        return;
    if (gridState_ != TGridState::Normal)
        StopTracking();
    // A permanent editor is merely hidden and keeps its mode, so it comes back with the focus;
    // otherwise editing ends.
    if (!(options_ & goAlwaysShowEditor))
        HideEditor();
    else
        HideEdit();
}

void TCustomGridEx::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many cells fit, and with it how far the view may scroll.
    UpdateScrollRange();
}

void TCustomGridEx::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    UpdateScrollRange();
}

bool TCustomGridEx::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true ends the event here, so the base class does not treat it as well.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- repainting ----

void TCustomGridEx::InvalidateCell(int col, int row) {
    if (!invalidationLocked_)
        InvalidateGridRect({col, row, col, row});
}

void TCustomGridEx::InvalidateGridRect(const TGridRect& rect) {
    // The line after the cells is included, so what is drawn on it is refreshed too.
    QRect pixels = BoxRect(rect, true);
    AdjustInvalidRect(pixels);
    viewport()->update(pixels);
}

void TCustomGridEx::InvalidateGrid() {
    viewport()->update();
}

// ---- painting ----

void TCustomGridEx::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PaintGrid(painter, event->rect());
    // Drawn last, as it inverts the finished cells beneath it.
    DrawSizingOrMoveLine(painter);
}

void TCustomGridEx::PaintGrid(QPainter& painter, const QRect& updateRect) {
    // Paints four areas: the corner, the fixed rows, the fixed columns and the body, which alone
    // starts at topLeft_ on both axes. Lines come first, then the cells, then the space left over.
    const TGridDrawInfo info = CalcDrawInfo();
    const int hFixed = info.Horz.FixedBoundary, vFixed = info.Vert.FixedBoundary;
    const int hGrid = info.Horz.GridBoundary, vGrid = info.Vert.GridBoundary;
    const TGridRect sel = Selection();
    painter.setFont(font_->toQFont());

    if (info.Horz.EffectiveLineWidth > 0 || info.Vert.EffectiveLineWidth > 0) {
        const bool fixedH = options_ & goFixedHorzLine, fixedV = options_ & goFixedVertLine;
        DrawLines(painter, info, fixedH, fixedV, 0, 0, QRect(QPoint(0, 0), QPoint(hFixed, vFixed)),
                  Colors::clBlack, fixedColor_);
        DrawLines(painter, info, fixedH, fixedV, topLeft_.X, 0,
                  QRect(QPoint(hFixed, 0), QPoint(hGrid, vFixed)), Colors::clBlack, fixedColor_);
        DrawLines(painter, info, fixedH, fixedV, 0, topLeft_.Y,
                  QRect(QPoint(0, vFixed), QPoint(hFixed, vGrid)), Colors::clBlack, fixedColor_);
        // On a silver background silver lines would not show, so another colour is taken there.
        const TColor lineColor = normalCellStyle_ == cds3D    ? Colors::clBlack
                                 : color_ == Colors::clSilver ? TColor(0x808080)
                                                              : Colors::clSilver;
        DrawLines(painter, info, options_ & goHorzLine, options_ & goVertLine, topLeft_.X, topLeft_.Y,
                  QRect(QPoint(hFixed, vFixed), QPoint(hGrid, vGrid)), lineColor, color_);
    }
    DrawCells(painter, info, 0, 0, {0, 0}, {hFixed, vFixed}, fixedColor_, gdFixed, updateRect, sel);
    DrawCells(painter, info, topLeft_.X, 0, {hFixed, 0}, {hGrid, vFixed}, fixedColor_, gdFixed, updateRect,
              sel);
    DrawCells(painter, info, 0, topLeft_.Y, {0, vFixed}, {hFixed, vGrid}, fixedColor_, gdFixed, updateRect,
              sel);
    DrawCells(painter, info, topLeft_.X, topLeft_.Y, {hFixed, vFixed}, {hGrid, vGrid}, color_, 0, updateRect,
              sel);
    const QColor background = systemColor(color_);
    // Fills what lies right of and below the cells, which Qt leaves uncleared for this viewport.
    painter.fillRect(QRect(QPoint(hGrid, 0), QPoint(viewport()->width(), vGrid)), background);
    painter.fillRect(QRect(QPoint(0, vGrid), QPoint(viewport()->width(), viewport()->height())), background);
}

// Lines run along the area; the first follows the area's first cell.
void TCustomGridEx::DrawLines(QPainter& painter, const TGridDrawInfo& info, bool doHorz, bool doVert, int col,
                              int row, const QRect& bounds, TColor onColor, TColor offColor) {
    // A line that is switched off is still drawn, in offColor, because CalcDrawInfo may keep its
    // room free and no cell paints there.
    const auto axisLines = [&](const TGridAxisDrawInfo& axis, int cell, bool vertical, bool useOn) {
        const int lw = axis.EffectiveLineWidth;
        if (lw <= 0)
            return;
        QPen pen(systemColor(useOn ? onColor : offColor), lw, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        const int start = vertical ? bounds.left() : bounds.top();
        const int far = vertical ? bounds.right() + 1 : bounds.bottom() + 1;
        const int minorFrom = vertical ? bounds.top() : bounds.left();
        const int minorTo = vertical ? bounds.bottom() + 1 : bounds.right() + 1;
        // Puts the centre of the pen in the middle of the line's pixels. After a cell of 64 at 0,
        // a line of 1 lies at 64.5 and fills pixel 64, and a line of 2 lies at 65 and fills 64 and
        // 65.
        const double half = lw / 2 + (lw % 2 ? 0.5 : 0.0);
        int line = start + lw / 2 + axis.GetExtent(cell);
        while (line <= far + lw && cell <= axis.LastFullVisibleCell + 1 && cell < axis.GridCellCount) {
            const double at = line - lw / 2 + half;
            if (vertical)
                painter.drawLine(QPointF(at, minorFrom), QPointF(at, minorTo));
            else
                painter.drawLine(QPointF(minorFrom, at), QPointF(minorTo, at));
            ++cell;
            line += axis.GetExtent(cell) + lw;
        }
    };
    // Rows are divided by horizontal lines and columns by vertical ones, so each axis goes with
    // the option of the other name.
    axisLines(info.Vert, row, false, doHorz);
    axisLines(info.Horz, col, true, doVert);
}

void TCustomGridEx::DrawCells(QPainter& painter, const TGridDrawInfo& info, int col, int row, QPoint start,
                              QPoint stop, TColor areaColor, TGridDrawState includeState,
                              const QRect& updateRect, const TGridRect& sel) {
    // Walks the area cell by cell from start to stop. Cells of no width or outside updateRect are
    // not drawn but still advance the position.
    const bool focused = HasGridFocus();
    int top = start.y();
    for (int r = row; top < stop.y() && r < rowCount_; ++r) {
        const int bottom = top + RowHeights(r);
        int left = start.x();
        for (int c = col; left < stop.x() && c < colCount_; ++c) {
            const int right = left + ColWidths(c);
            const QRect where(QPoint(left, top), QPoint(right - 1, bottom - 1));
            if (right > left && where.intersects(updateRect)) {
                TGridDrawState state = includeState;
                if (focused && c == current_.X && r == current_.Y)
                    state |= gdFocused;
                if (sel.contains(c, r))
                    state |= gdSelected;
                // The focused cell is left out in editor mode, as the editor lies over it.
                if (!(state & gdFocused) || !(options_ & goEditing) || !editorMode_) {
                    if (defaultDrawing_) {
                        // The focused cell is not highlighted as selected unless
                        // goDrawFocusSelected or row selection asks for it.
                        const bool highlight =
                            (state & gdSelected) &&
                            (!(state & gdFocused) || (options_ & (goDrawFocusSelected | goRowSelect)));
                        painter.fillRect(where, systemColor(highlight ? Colors::clHighlight : areaColor));
                    }
                    // Set for the length of DrawCell alone, so a handler has no painter outside a
                    // paint. Saving and restoring keeps its pen, brush and clipping from reaching
                    // the next cell.
                    cellPainter_ = &painter;
                    painter.save();
                    DrawCell(c, r, where, state);
                    painter.restore();
                    cellPainter_ = nullptr;
                    if (defaultDrawing_)
                        DrawFrame(painter, where, state, info);
                    // The focus rectangle is left out where a whole row is selected or a permanent
                    // editor marks the cell. drawRect reaches one pixel past the size given, hence
                    // the - 1.
                    if (defaultDrawing_ && (state & gdFocused) && !(options_ & goRowSelect) &&
                        (options_ & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor)) {
                        QPen dotted(Qt::black, 1, Qt::DotLine);
                        painter.setPen(dotted);
                        painter.setBrush(Qt::NoBrush);
                        painter.drawRect(where.adjusted(0, 0, -1, -1));
                    }
                }
            }
            left = right + info.Horz.EffectiveLineWidth;
        }
        top = bottom + info.Vert.EffectiveLineWidth;
    }
}

void TCustomGridEx::DrawFrame(QPainter& painter, const QRect& where, TGridDrawState state,
                              const TGridDrawInfo& info) {
    const bool fixedLines = options_ & (goFixedVertLine | goFixedHorzLine);
    // Fixed cells use their own style while fixed lines are on for either axis; otherwise they are
    // framed like normal cells.
    const bool fixedStyle = (state & gdFixed) && fixedLines;
    const TCellDisplayStyle style = fixedStyle ? fixedCellStyle_ : normalCellStyle_;
    // The column and row are not passed in, so the pressed cell is recognised by comparing
    // rectangles.
    const bool pressed =
        fixedStyle && pressed_ && pressedCell_.X >= 0 && where == CellRect(pressedCell_.X, pressedCell_.Y);
    const QColor light = systemColor(TColor(0x80000014)), shadow = systemColor(TColor(0x80000010));
    const auto raised = [&](const QRect& r) {
        painter.setPen(light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(shadow);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    switch (style) {
    case cds3D: {
        QRect frame = where;
        // Where a fixed line is off, the frame is stretched over the room kept for it, so
        // neighbouring frames meet.
        if (!(options_ & goFixedVertLine))
            frame.adjust(0, 0, info.Horz.EffectiveLineWidth, 0);
        else if (!(options_ & goFixedHorzLine))
            frame.adjust(0, 0, 0, info.Vert.EffectiveLineWidth);
        if (pressed) {
            painter.setPen(shadow);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
        } else {
            raised(frame);
        }
        break;
    }
    case cdsFlat:
        if (pressed) {
            painter.save();
            // The exclusive or with white inverts the cell, text included, and the restore brings
            // back normal drawing.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(where, Qt::white);
            painter.restore();
        } else {
            raised(where.adjusted(0, 0, 1, 1));
        }
        break;
    case cdsNone:
        break;
    }
}

// The dotted sizing line, or the thick move line, while the mouse drags one.
void TCustomGridEx::DrawSizingOrMoveLine(QPainter& painter) {
    const TGridDrawInfo info = CalcDrawInfo();
    painter.save();
    // Inverting keeps the line visible on both light and dark cells.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    switch (gridState_) {
    case TGridState::RowSizing:
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawLine(0, sizingPos_, info.Horz.GridBoundary, sizingPos_);
        break;
    case TGridState::ColSizing:
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawLine(sizingPos_, 0, sizingPos_, info.Vert.GridBoundary);
        break;
    case TGridState::RowMoving:
    case TGridState::ColMoving: {
        const bool rows = gridState_ == TGridState::RowMoving;
        // Index 0 on the other axis is a fixed cell, since a move starts in the fixed area, so it
        // has not been scrolled away.
        const QRect cell = rows ? CellRect(0, movePos_) : CellRect(movePos_, 0);
        painter.setPen(QPen(Qt::white, 5, Qt::DotLine));
        if (rows) {
            // The line shows where the row will land: moving 1 to 3 puts it after row 3, so it is
            // drawn at the bottom edge, and moving up draws it at the top edge.
            const int y = moveIndex_ < movePos_ ? cell.bottom() : cell.top();
            painter.drawLine(0, y, viewport()->width(), y);
        } else {
            const int x = moveIndex_ < movePos_ ? cell.right() : cell.left();
            painter.drawLine(x, 0, x, viewport()->height());
        }
        break;
    }
    default:
        break;
    }
    painter.restore();
}

// ---- TDrawGridEx ----

QString TDrawGridEx::GetEditText(int col, int row) {
    // Without a handler the text is empty.
    QString value;
    if (OnGetEditText)
        OnGetEditText(col, row, value);
    return value;
}

void TDrawGridEx::SetEditText(int col, int row, const QString& value) {
    // Without a handler the typed text is dropped, as the grid keeps none itself.
    if (OnSetEditText)
        OnSetEditText(col, row, value);
}

QString TDrawGridEx::GetEditMask(int col, int row) {
    QString value;
    if (OnGetEditMask)
        OnGetEditMask(col, row, value);
    return value;
}

void TDrawGridEx::DrawCell(int col, int row, const QRect& rect, TGridDrawState state) {
    // CellPainter is set while DrawCells runs, so a call from elsewhere draws nothing.
    if (OnDrawCell && CellPainter())
        OnDrawCell(*CellPainter(), col, row, rect, state);
}

bool TDrawGridEx::SelectCell(int col, int row) {
    // Selecting is allowed unless the handler says no; MoveCurrent then leaves the selection as it
    // is.
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    return canSelect;
}

void TDrawGridEx::ColumnMoved(int from, int to) {
    if (OnColumnMoved)
        OnColumnMoved(from, to);
}

void TDrawGridEx::RowMoved(int from, int to) {
    if (OnRowMoved)
        OnRowMoved(from, to);
}

void TDrawGridEx::TopLeftChanged() {
    // The base class goes first, so the editor is already in place when the handler runs.
    TCustomGridEx::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged();
}
