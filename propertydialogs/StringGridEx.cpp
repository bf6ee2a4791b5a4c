/*
 * Keeps a text and a style record per grid cell and lets a rectangle of cells act as one merged
 * range. The cells of a range each own a TCellRCinfo holding the same span, and the range's text
 * is the one stored in its first cell. Changing a style through one record fires OnChange, and
 * RangeChanged copies the record over its span while the updating flags stop the copies from
 * firing again. Moving lines or shrinking the grid rewrites the spans along with the storage.
 * Painting, the editor and invalidation get their pixels from MergedRangeRect, so a range behaves
 * as one large cell even when partly scrolled away.
 */
#include "propertydialogs/StringGridEx.h"

#include "platform/GdiPlus.h"
#include "propertydialogs/InplaceEditEx.h"

#include <QPainter>

namespace {

[[noreturn]] void listIndexError(int index) {
    throw EInvalidGridOperation(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
}

Gdiplus::StringAlignment horizontalOf(TAlignment align) {
    return align == taRightJustify ? Gdiplus::StringAlignmentFar
           : align == taCenter     ? Gdiplus::StringAlignmentCenter
                                   : Gdiplus::StringAlignmentNear;
}

Gdiplus::StringAlignment verticalOf(TVAlignment align) {
    return align == vaTop      ? Gdiplus::StringAlignmentNear
           : align == vaBottom ? Gdiplus::StringAlignmentFar
                               : Gdiplus::StringAlignmentCenter;
}

} // namespace

// ---- TCellRCinfo ----

TCellRCinfo::TCellRCinfo(TStringGridEx* grid) : grid_(grid), font_(std::make_unique<TFont>()) {
    // Changing the font in place reports like the other setters, so a style switched on through
    // Font() also reaches the rest of the range.
    font_->OnChange = [this] { NotifyChanged(); };
}

TCellRCinfo::~TCellRCinfo() = default;

// The text is looked up in the grid at the start of the span, so the cells of a range all answer
// with the same text. A record whose start lies outside the grid answers "Error".
QString TCellRCinfo::text() const {
    if (!grid_ || StartCol < 0 || StartCol >= grid_->ColAmount() || StartRow < 0 ||
        StartRow >= grid_->RowAmount())
        return QStringLiteral("Error");
    return grid_->CellTextAt(StartCol, StartRow);
}

void TCellRCinfo::setText(const QString& value) {
    // A write through a record outside the grid is dropped silently. Equal text is not stored
    // again, which avoids needless repaints and editor resets.
    if (!grid_ || StartCol < 0 || StartCol >= grid_->ColAmount() || StartRow < 0 ||
        StartRow >= grid_->RowAmount())
        return;
    if (grid_->CellTextAt(StartCol, StartRow) != value)
        grid_->SetCellTextAt(StartCol, StartRow, value);
}

void TCellRCinfo::SetHint(const QString& value) {
    if (value != hint_) {
        hint_ = value;
        NotifyChanged();
    }
}

void TCellRCinfo::SetAlign(TAlignment value) {
    if (value != align_) {
        align_ = value;
        NotifyChanged();
    }
}

void TCellRCinfo::SetVAlign(TVAlignment value) {
    if (value != vAlign_) {
        vAlign_ = value;
        NotifyChanged();
    }
}

void TCellRCinfo::SetBGColor(TColor value) {
    if (value != bgColor_) {
        bgColor_ = value;
        NotifyChanged();
    }
}

void TCellRCinfo::SetFont(const TFont& value) {
    // Assigning the font would already notify through its own OnChange. Holding updating merges
    // that into the one call below, and restoring the former value keeps a caller's own
    // suppression in force.
    const bool wasUpdating = std::exchange(updating, true);
    font_->Assign(value);
    updating = wasUpdating;
    NotifyChanged();
}

void TCellRCinfo::NotifyChanged() {
    if (OnChange && !updating)
        OnChange(this);
}

void TCellRCinfo::Assign(const TCellRCinfo& source) {
    const bool wasUpdating = std::exchange(updating, true);
    // The span has to be copied before setText, which finds its cell through StartCol and
    // StartRow. Between two records of one grid both then point at the same cell, so the text
    // compares equal and nothing is written.
    StartCol = source.StartCol;
    StartRow = source.StartRow;
    EndCol = source.EndCol;
    EndRow = source.EndRow;
    align_ = source.align_;
    bgColor_ = source.bgColor_;
    setText(source.text());
    font_->Assign(*source.font_);
    mutilCell = source.mutilCell;
    updating = wasUpdating;
    NotifyChanged();
}

bool TCellRCinfo::SameCellInfo(const TCellRCinfo& other) const {
    return align_ == other.align_ && StartCol == other.StartCol && StartRow == other.StartRow &&
           EndCol == other.EndCol && EndRow == other.EndRow && bgColor_ == other.bgColor_ &&
           font_->Name() == other.font_->Name() && font_->Size() == other.font_->Size() &&
           font_->Style() == other.font_->Style() && font_->Color() == other.font_->Color();
}

// ---- TStringGridEx: storage ----

TStringGridEx::TStringGridEx(QWidget* parent)
    : TDrawGridEx(parent), colAmount_(ColCount()), rowAmount_(RowCount()),
      defaultInfo_(std::make_unique<TCellRCinfo>(this)), scratchInfo_(std::make_unique<TCellRCinfo>(this)) {
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            CreateCellInfo(c, r);
    Loaded();
}

TStringGridEx::~TStringGridEx() = default;

// Storage is a jagged list of rows that grows on demand. Without create, a cell not yet stored
// gives null; a negative index throws in both modes. Growing can move the slots, so a Slot pointer
// holds only until the next growth, while the records stay put because the slots own them by
// pointer.
TStringGridEx::Slot* TStringGridEx::SlotAt(int col, int row, bool create) {
    if (col < 0)
        listIndexError(col);
    if (row < 0)
        listIndexError(row);
    if (!create) {
        if (size_t(row) >= rows_.size() || size_t(col) >= rows_[row].size())
            return nullptr;
        return &rows_[row][col];
    }
    if (size_t(row) >= rows_.size())
        rows_.resize(row + 1);
    if (size_t(col) >= rows_[row].size())
        rows_[row].resize(col + 1);
    return &rows_[row][col];
}

const TStringGridEx::Slot* TStringGridEx::SlotAt(int col, int row) const {
    return const_cast<TStringGridEx*>(this)->SlotAt(col, row, false);
}

QString TStringGridEx::CellTextAt(int col, int row) const {
    const Slot* slot = SlotAt(col, row);
    return slot ? slot->text : QString();
}

void TStringGridEx::SetCellTextAt(int col, int row, const QString& text) {
    SlotAt(col, row, true)->text = text;
    NoteCellChanged(col, row);
}

TCellRCinfo* TStringGridEx::CellObjectAt(int col, int row) const {
    const Slot* slot = SlotAt(col, row);
    return slot ? slot->info.get() : nullptr;
}

// Between SetUpdating(true) and SetUpdating(false) changes are only remembered, and one full
// repaint follows at the end. The editor is refreshed when its own cell changes, except while
// SetEditText is storing what the editor itself sent.
void TStringGridEx::NoteCellChanged(int col, int row) {
    if (updating_)
        needsRepaint_ = true;
    else
        InvalidateCell(col, row);
    if (col == Col() && row == Row() && editUpdate_ == 0)
        InvalidateEditor();
}

void TStringGridEx::SetUpdating(bool value) {
    updating_ = value;
    if (!value && needsRepaint_) {
        InvalidateGrid();
        needsRepaint_ = false;
    }
}

// ---- cell infos ----

TCellRCinfo* TStringGridEx::CreateCellInfo(int col, int row) {
    // Replaces a record already stored here, so pointers to the old one are dead afterwards.
    Slot* slot = SlotAt(col, row, true);
    slot->info = std::make_unique<TCellRCinfo>(this);
    TCellRCinfo* info = slot->info.get();
    info->StartCol = info->EndCol = col;
    info->StartRow = info->EndRow = row;
    info->Font()->Assign(*Font());
    info->SetBGColor(row < FixedRows() || col < FixedCols() ? FixedColor() : Color());
    // Connected last, so the font and colour set above do not start RangeChanged on a half-built
    // record.
    info->OnChange = [this](TCellRCinfo* sender) { RangeChanged(sender); };
    return info;
}

void TStringGridEx::EnsureCellInfo(int col, int row) {
    if (col < ColCount() && row < RowCount() && !CellObjectAt(col, row))
        CreateCellInfo(col, row);
}

// Cells inside the grid get a stored record on first use. For a position beyond the counts the
// result is one shared scratch record, which the next such call overwrites, so two of them cannot
// be held at once.
TCellRCinfo* TStringGridEx::GetCellInfo(int col, int row) {
    EnsureCellInfo(col, row);
    if (TCellRCinfo* stored = CellObjectAt(col, row))
        return stored;
    defaultInfo_->StartCol = defaultInfo_->EndCol = col;
    defaultInfo_->StartRow = defaultInfo_->EndRow = row;
    defaultInfo_->updating = true;
    defaultInfo_->SetBGColor(row < FixedRows() || col < FixedCols() ? FixedColor() : Color());
    defaultInfo_->updating = false;
    // Disconnected while it is reset; otherwise filling it with defaults would run ScratchChanged.
    scratchInfo_->OnChange = nullptr;
    scratchInfo_->Assign(*defaultInfo_);
    scratchInfo_->OnChange = [this](TCellRCinfo* sender) { ScratchChanged(sender); };
    return scratchInfo_.get();
}

void TStringGridEx::RangeChanged(TCellRCinfo* sender) {
    // The sender lies in its own span and is assigned to in the loop, so the values are read from
    // a separate copy, which has no OnChange.
    TCellRCinfo copy(this);
    copy.Assign(*sender);
    const bool editorShown = InplaceEditor() && InplaceEditor()->isVisible();
    for (int c = copy.StartCol; c <= copy.EndCol; ++c)
        for (int r = copy.StartRow; r <= copy.EndRow; ++r) {
            TCellRCinfo* info = GetCellInfo(c, r);
            // Assign ends with a notification. Without this flag each cell of the span would start
            // RangeChanged again, without end.
            info->updating = true;
            info->Assign(copy);
            info->updating = false;
            if (!editorShown)
                InvalidateCell(c, r);
        }
}

void TStringGridEx::ScratchChanged(TCellRCinfo* sender) {
    sender->updating = true;
    // Only a scratch record that now differs from the defaults is worth storing; it becomes a real
    // record at its position. The flag on the sender keeps this handler from being entered again
    // meanwhile.
    if (!sender->SameCellInfo(*defaultInfo_)) {
        TCellRCinfo* created = CreateCellInfo(sender->StartCol, sender->StartRow);
        created->updating = true;
        created->Assign(*sender);
        created->updating = false;
    }
    sender->updating = false;
}

void TStringGridEx::Loaded() {
    defaultInfo_->updating = true;
    defaultInfo_->Font()->Assign(*Font());
    defaultInfo_->SetBGColor(Color());
    defaultInfo_->updating = false;
}

// ---- ranges ----

void TStringGridEx::MergeRange(int col1, int row1, int col2, int row2) {
    if (!CellObjectAt(col1, row1))
        CreateCellInfo(col1, row1);
    TCellRCinfo merged(this);
    // The style comes from the first corner given, while the text shown is that of the top left
    // cell of the union. Both corners count with their whole ranges: merging a cell of range 1-2
    // with column 4 gives columns 1-4.
    merged.Assign(*GetCellInfo(col1, row1));
    const TCellRCinfo* other = GetCellInfo(col2, row2);
    merged.StartCol = qMin(merged.StartCol, other->StartCol);
    merged.StartRow = qMin(merged.StartRow, other->StartRow);
    merged.EndCol = qMax(merged.EndCol, other->EndCol);
    merged.EndRow = qMax(merged.EndRow, other->EndRow);
    merged.mutilCell = !(merged.StartCol == merged.EndCol && merged.StartRow == merged.EndRow);
    for (int c = merged.StartCol; c <= merged.EndCol; ++c)
        for (int r = merged.StartRow; r <= merged.EndRow; ++r) {
            // Each cell gets its own copy of the span. Texts of the covered cells stay in their
            // slots unseen and show again after SplitRange.
            TCellRCinfo* info = CellObjectAt(c, r) ? CellObjectAt(c, r) : CreateCellInfo(c, r);
            info->updating = true;
            info->Assign(merged);
            info->updating = false;
        }
    InvalidateGrid();
}

void TStringGridEx::MergeSelection() {
    const TGridRect sel = Selection();
    MergeRange(sel.Left, sel.Top, sel.Right, sel.Bottom);
}

// Takes both columns first and then both rows, unlike MergeRange. The rectangle must cover whole
// ranges, since a cell left outside keeps the old span. The span fields are plain members, so
// writing them does not notify.
void TStringGridEx::SplitRange(int col1, int col2, int row1, int row2) {
    for (int c = col1; c <= col2; ++c)
        for (int r = row1; r <= row2; ++r) {
            TCellRCinfo* info = GetCellInfo(c, r);
            info->StartCol = info->EndCol = c;
            info->StartRow = info->EndRow = r;
            info->mutilCell = false;
        }
    InvalidateGridRect({col1, row1, col2, row2});
}

// Grows the rectangle until no range sticks out of it. Walking the four edges is enough, because a
// range that is partly outside must cross one. With columns 1-2 of row 1 selected and a range on
// columns 2-3, rows 1-2, the first pass widens to columns 1-3, rows 1-2; the second finds no
// change and ends the loop.
void TStringGridEx::AdjustSelection(TGridRect& rect) {
    const auto widen = [&](int c, int r) {
        const TCellRCinfo* info = GetCellInfo(c, r);
        rect.Left = qMin(rect.Left, info->StartCol);
        rect.Top = qMin(rect.Top, info->StartRow);
        rect.Right = qMax(rect.Right, info->EndCol);
        rect.Bottom = qMax(rect.Bottom, info->EndRow);
    };
    TGridRect before;
    do {
        before = rect;
        for (int c = rect.Left; c <= rect.Right && c < colAmount_; ++c)
            widen(c, rect.Top);
        for (int c = rect.Left; c <= rect.Right && c < colAmount_; ++c)
            widen(c, rect.Bottom);
        for (int r = rect.Top; r <= rect.Bottom && r < rowAmount_; ++r)
            widen(rect.Left, r);
        for (int r = rect.Top; r <= rect.Bottom && r < rowAmount_; ++r)
            widen(rect.Right, r);
    } while (!(before == rect));
}

// ---- rows and columns ----

void TStringGridEx::SetColAmount(int value) {
    if (value == colAmount_)
        return;
    // Set ahead of the call so that bounds checks made during the resize already use the new
    // count, then read back so both counts agree on what the base grid accepted.
    colAmount_ = value;
    SetColCount(value);
    colAmount_ = ColCount();
}

void TStringGridEx::SetRowAmount(int value) {
    if (value == rowAmount_)
        return;
    rowAmount_ = value;
    SetRowCount(value);
    rowAmount_ = RowCount();
}

void TStringGridEx::InsertColumnAt(int col) {
    if (col < 0 || col >= colAmount_)
        return;
    // The new column is appended and then moved into place, so texts, styles and spans are shifted
    // by the same code as an ordinary move. An index equal to the count is refused above, so this
    // cannot add a column after the last one.
    SetColAmount(colAmount_ + 1);
    MoveColumn(colAmount_ - 1, col);
    SetCol(col);
}

void TStringGridEx::InsertRowAt(int row) {
    if (row < 0 || row >= rowAmount_)
        return;
    SetRowAmount(rowAmount_ + 1);
    MoveRow(rowAmount_ - 1, row);
    SetRow(row);
}

void TStringGridEx::DeleteColumn(int col) {
    if (col < 0 || col >= colAmount_)
        return;
    TDrawGridEx::DeleteColumn(col);
    SetColAmount(colAmount_ - 1);
}

void TStringGridEx::DeleteRow(int row) {
    if (row < 0 || row >= rowAmount_)
        return;
    TDrawGridEx::DeleteRow(row);
    SetRowAmount(rowAmount_ - 1);
}

// The target of a move never lies strictly inside a range: moving back it lands on a
// range's first line, moving on on its last.
void TStringGridEx::MoveTargetPastRanges(int from, int& to, bool columns) {
    if (from == to)
        return;
    const int across = columns ? rowAmount_ : colAmount_;
    // Each shift of the target can put it inside a range on another line, so the scan starts over
    // until nothing changes. Moving column 5 to 2 with a range on columns 1-3 gives target 1;
    // moving column 0 to 2 gives 3. The target only ever goes one way, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int other = 0; other < across && !changed; ++other) {
            const TCellRCinfo* info = columns ? GetCellInfo(to, other) : GetCellInfo(other, to);
            const int edge = to < from ? (columns ? info->StartCol : info->StartRow)
                                       : (columns ? info->EndCol : info->EndRow);
            if ((to < from && edge < to) || (to > from && edge > to)) {
                to = edge;
                changed = true;
            }
        }
    }
}

void TStringGridEx::BeforeMoveColumn(int& from, int& to) {
    MoveTargetPastRanges(from, to, true);
}

void TStringGridEx::BeforeMoveRow(int& from, int& to) {
    MoveTargetPastRanges(from, to, false);
}

// Ranges between the two indexes move one place towards `from`'s side; a range that
// held the moved line but not the target loses it; one holding both keeps its span.
void TStringGridEx::ShiftRangesOnMove(int from, int to, bool columns) {
    const int across = columns ? rowAmount_ : colAmount_;
    const auto info = [&](int line, int other) {
        return columns ? GetCellInfo(line, other) : GetCellInfo(other, line);
    };
    const auto start = [columns](TCellRCinfo* c) -> int& { return columns ? c->StartCol : c->StartRow; };
    const auto end = [columns](TCellRCinfo* c) -> int& { return columns ? c->EndCol : c->EndRow; };
    const auto holdsBoth = [&](TCellRCinfo* c) {
        return start(c) <= qMin(from, to) && end(c) >= qMax(from, to);
    };
    const int step = from < to ? 1 : -1;
    // Spans are edited while the slots still sit at their old indexes. Each cell holds its own
    // copy of the span, so each one between the two indexes is adjusted separately.
    for (int j = from; j != to + step; j += step)
        for (int r = 0; r < across; ++r) {
            TCellRCinfo* c = info(j, r);
            if (holdsBoth(c))
                continue;
            if (from < to) {
                // The range lies wholly after the moved line and slides back by one: with column 0
                // moving to 3, columns 2-3 become 1-2.
                if (start(c) > from) {
                    --start(c);
                    --end(c);
                } else if (start(c) == from) {
                    --end(c);
                } else {
                    // The range began before the moved line, and its cells there are outside the
                    // outer loop, so they are shortened here, once, when j is at from. With column
                    // 2 moving to 5, a range on columns 1-3 becomes 1-2, and the cell of column 1
                    // is reached only by this inner loop.
                    const int first = start(c);
                    --end(c);
                    if (j == from)
                        for (int k = first; k < from; ++k)
                            --end(info(k, r));
                }
            } else {
                if (end(c) < from) {
                    ++start(c);
                    ++end(c);
                } else if (end(c) == from) {
                    ++start(c);
                } else {
                    // The mirror case: cells after from are not visited by the outer loop. With
                    // column 3 moving to 0, a range on columns 2-4 becomes 3-4, and column 4 is
                    // corrected here.
                    const int last = end(c);
                    ++start(c);
                    if (j == from)
                        for (int k = from + 1; k <= last; ++k)
                            ++start(info(k, r));
                }
            }
        }
    // The moved line leaves its former range and stands alone at the target, unless the range held
    // both ends of the move.
    for (int r = 0; r < across; ++r) {
        TCellRCinfo* c = info(from, r);
        if (!holdsBoth(c))
            start(c) = end(c) = to;
    }
    // Rows may be shorter than the grid, so the line is padded until both indexes exist. Index b
    // counts after the removal and is therefore the final place: moving 0 to 2 turns A B C D into
    // B C A D.
    const auto moveItem = [](std::vector<Slot>& line, int a, int b) {
        if (size_t(qMax(a, b)) >= line.size())
            line.resize(qMax(a, b) + 1);
        Slot moved = std::move(line[a]);
        line.erase(line.begin() + a);
        line.insert(line.begin() + b, std::move(moved));
    };
    if (columns) {
        for (std::vector<Slot>& row : rows_)
            moveItem(row, from, to);
    } else {
        if (size_t(qMax(from, to)) >= rows_.size())
            rows_.resize(qMax(from, to) + 1);
        std::vector<Slot> moved = std::move(rows_[from]);
        rows_.erase(rows_.begin() + from);
        rows_.insert(rows_.begin() + to, std::move(moved));
    }
}

void TStringGridEx::ColumnMoved(int from, int to) {
    // Spans and slots must match the new order before the repaint and before the base class reacts
    // to the move.
    ShiftRangesOnMove(from, to, true);
    InvalidateGrid();
    TDrawGridEx::ColumnMoved(from, to);
}

void TStringGridEx::RowMoved(int from, int to) {
    ShiftRangesOnMove(from, to, false);
    InvalidateGrid();
    TDrawGridEx::RowMoved(from, to);
}

// Lines that leave the grid take their texts and styles with them; a range that reached
// past the new edge ends at it.
void TStringGridEx::SizeChanged(int oldColCount, int oldRowCount) {
    const int cols = ColCount(), rows = RowCount();
    if (cols < oldColCount || rows < oldRowCount) {
        if (rows_.size() > size_t(rows))
            rows_.resize(rows);
        for (std::vector<Slot>& row : rows_) {
            if (row.size() > size_t(cols))
                row.resize(cols);
            for (Slot& slot : row)
                if (TCellRCinfo* info = slot.info.get()) {
                    // Only the ends need cutting, because a range starts at or before each of its
                    // cells and this cell is still in the grid. With the columns cut to 4, a range
                    // on columns 2-4 ends at 3; cut to 3, it is column 2 alone, and with a single
                    // row mutilCell turns false.
                    info->EndCol = qMin(info->EndCol, cols - 1);
                    info->EndRow = qMin(info->EndRow, rows - 1);
                    info->mutilCell = info->StartCol != info->EndCol || info->StartRow != info->EndRow;
                }
        }
    }
    TDrawGridEx::SizeChanged(oldColCount, oldRowCount);
}

// ---- editing ----

QString TStringGridEx::GetEditText(int col, int row) {
    QString value = GetCellInfo(col, row)->text();
    if (OnGetEditText)
        OnGetEditText(col, row, value);
    return value;
}

void TStringGridEx::SetEditText(int col, int row, const QString& value) {
    // Storing the text reaches NoteCellChanged for the cell being edited. The counter keeps that
    // from resetting the editor in the middle of typing.
    ++editUpdate_;
    GetCellInfo(col, row)->setText(value);
    --editUpdate_;
    TDrawGridEx::SetEditText(col, row, value);
}

// ---- drawing ----

QString TStringGridEx::RangeDisplayText(TCellRCinfo* cell) {
    QString text = cell ? cell->text() : QString();
    // The handler can replace the text that is drawn; the stored text stays as it is.
    if (OnGetDisPlayText)
        OnGetDisPlayText(cell, text);
    return text;
}

bool TStringGridEx::RangeVisible(TCellRCinfo* cell) const {
    // Tests the left and top sides only: the range must not end before the first scrolled column
    // or row.
    return cell->EndCol >= LeftCol() && cell->EndRow >= TopRow();
}

// Works out where a cell outside the visible part would be, by adding up sizes from a visible
// neighbour. With LeftCol 3 at x 50, widths of 40 and lines of 1, column 1 lies at 50 - 41 - 41 =
// -32.
QRect TStringGridEx::OffscreenCellPos(int col, int row) {
    const int lw = GridLineWidth();
    const int lastCol = LeftCol() + VisibleColCount() - 1;
    const int lastRow = TopRow() + VisibleRowCount() - 1;
    int x = 0, y = 0;
    if (col < LeftCol()) {
        x = CellRect(LeftCol(), TopRow()).left();
        for (int c = col; c < LeftCol(); ++c)
            x -= ColWidths(c) + lw;
    } else if (col > lastCol) {
        x = CellRect(lastCol, TopRow()).left();
        for (int c = lastCol; c < col; ++c)
            x += ColWidths(c) + lw;
    } else {
        x = CellRect(col, TopRow()).left();
    }
    if (row < TopRow()) {
        y = CellRect(LeftCol(), TopRow()).top();
        for (int r = row; r < TopRow(); ++r)
            y -= RowHeights(r) + lw;
    } else if (row > lastRow) {
        y = CellRect(LeftCol(), lastRow).top();
        for (int r = lastRow; r < row; ++r)
            y += RowHeights(r) + lw;
    } else {
        y = CellRect(LeftCol(), row).top();
    }
    return QRect(x, y, ColWidths(col), RowHeights(row));
}

// fullRect receives the whole range, even where it is scrolled away, and drawRect the part that
// may be painted. Text is laid out in the first and clipped to the second, so it keeps its place
// within the range while scrolling.
void TStringGridEx::MergedRangeRect(TCellRCinfo* cell, QRect& drawRect, QRect& fullRect) {
    const int startCol = cell->StartCol, startRow = cell->StartRow;
    const int lastCol = qMin(cell->EndCol, colAmount_ - 1);
    const int lastRow = qMin(cell->EndRow, rowAmount_ - 1);
    bool partly = false;
    QRect corner = CellRect(startCol, startRow);
    EnsureCellInfo(startCol, startRow);
    const bool multi = GetCellInfo(startCol, startRow)->mutilCell;
    int left = corner.left(), top = corner.top();
    // A corner cell whose rectangle differs from its nominal size is hidden or cut off, so its
    // true position is computed instead. Only the direction that is affected is replaced.
    if (multi && (corner.width() != ColWidths(startCol) || corner.height() != RowHeights(startRow))) {
        const QRect off = OffscreenCellPos(startCol, startRow);
        if (corner.width() != ColWidths(startCol))
            left = off.left();
        if (corner.height() != RowHeights(startRow))
            top = off.top();
        partly = true;
    }
    QRect far = CellRect(lastCol, lastRow);
    EnsureCellInfo(lastCol, lastRow);
    int right = far.left() + far.width(), bottom = far.top() + far.height();
    if (multi && (far.width() != ColWidths(lastCol) || far.height() != RowHeights(lastRow))) {
        const QRect off = OffscreenCellPos(lastCol, lastRow);
        if (far.width() != ColWidths(lastCol))
            right = off.left() + off.width();
        if (far.height() != RowHeights(lastRow))
            bottom = off.top() + off.height();
        partly = true;
    }
    // The right and bottom values lie one past the range, while a QRect built from two points
    // includes both: an edge of 140 means a last pixel of 139.
    fullRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    drawRect = fullRect;
    if (!partly)
        return;
    const QRect first = CellRect(LeftCol(), TopRow());
    int dl = left, dt = top, dr = right, db = bottom;
    // A range that ends in the header rows is limited on its left and right sides only; one in the
    // body is kept clear of the fixed cells and inside the grid on all four sides.
    if (lastCol < FixedCols() || lastRow < FixedRows()) {
        if (lastRow < FixedRows()) {
            dl = qMax(first.left(), dl);
            dr = qMin(dr, GridWidth());
        }
    } else {
        dl = qMax(first.left(), dl);
        dt = qMax(first.top(), dt);
        db = qMin(db, GridHeight());
        dr = qMin(dr, GridWidth());
    }
    drawRect = QRect(QPoint(dl, dt), QPoint(dr - 1, db - 1));
}

void TStringGridEx::DrawRange(QPainter& painter, TCellRCinfo* cell, TGridDrawState state) {
    // The open editor covers the whole range, so nothing is drawn beneath it.
    if (EditorMode() && cell->StartCol <= Col() && Col() <= cell->EndCol && cell->StartRow <= Row() &&
        Row() <= cell->EndRow)
        return;
    painter.save();
    const QColor brush = Colors::toQColor((state & gdSelected) ? Colors::clHighlight : cell->BGColor());
    // DrawRangeText fills the background with the painter's current brush, so it must be set
    // before that call.
    painter.setBrush(brush);
    QRect drawRect, fullRect;
    MergedRangeRect(cell, drawRect, fullRect);
    if (drawRect != fullRect)
        painter.setClipRect(drawRect, Qt::IntersectClip);
    DrawRangeText(painter, cell, fullRect);
    painter.restore();
}

void TStringGridEx::DrawRangeText(QPainter& painter, TCellRCinfo* cell, const QRect& rect) {
    const QString text = RangeDisplayText(cell);
    painter.fillRect(rect, painter.brush());
    const TFont& font = *cell->Font();
    int style = 0;
    style |= font.hasStyle(fsBold) ? Gdiplus::FontStyleBold : 0;
    style |= font.hasStyle(fsItalic) ? Gdiplus::FontStyleItalic : 0;
    style |= font.hasStyle(fsUnderline) ? Gdiplus::FontStyleUnderline : 0;
    style |= font.hasStyle(fsStrikeOut) ? Gdiplus::FontStyleStrikeout : 0;
    Gdiplus::Graphics graphics(&painter);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    // Converts points to pixels: size 9 at 96 pixels per inch gives 9 * 96 / 72 = 12.
    const Gdiplus::Font gdiFont(Gdiplus::FontFamily(font.Name()),
                                Gdiplus::REAL(font.Size()) * font.PixelsPerInch() / 72, style,
                                Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(horizontalOf(cell->Align()));
    format.SetLineAlignment(verticalOf(cell->VAlign()));
    graphics.DrawString(text, gdiFont, Gdiplus::RectF(rect.left(), rect.top(), rect.width(), rect.height()),
                        format, Gdiplus::SolidBrush(Gdiplus::ColorFrom(font.Color())));
}

void TStringGridEx::DrawCell(int col, int row, const QRect& rect, TGridDrawState state) {
    TCellRCinfo* info = GetCellInfo(col, row);
    // Each cell of a range draws the complete range, so it comes out whole whichever of its cells
    // needs painting. The base class then gets the range's visible rectangle in place of the
    // single cell's.
    if (CellPainter())
        DrawRange(*CellPainter(), info, state);
    QRect drawRect, fullRect;
    MergedRangeRect(info, drawRect, fullRect);
    Q_UNUSED(rect);
    TDrawGridEx::DrawCell(col, row, drawRect, state);
}

void TStringGridEx::PaintGrid(QPainter& painter, const QRect& updateRect) {
    TDrawGridEx::PaintGrid(painter, updateRect);
    if (!HasGridFocus())
        return;
    const QRect focus = CellRect(Col(), Row());
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(focus.adjusted(0, 0, -1, -1));
    EnsureCellInfo(Col(), Row());
    TCellRCinfo* current = GetCellInfo(Col(), Row());
    // Drawn after the cells with the selected state forced, so the current range appears
    // highlighted as a whole.
    if (RangeVisible(current))
        DrawRange(painter, current, gdSelected | gdFocused);
}

bool TStringGridEx::SelectCell(int col, int row) {
    if (col >= colAmount_ || row >= rowAmount_)
        return false;
    if (!TDrawGridEx::SelectCell(col, row))
        return false;
    TCellRCinfo* info = GetCellInfo(col, row);
    QRect drawRect, fullRect;
    MergedRangeRect(info, drawRect, fullRect);
    // The highlight covers the merged range, so all of it has to be repainted and not just the
    // cell that was hit.
    viewport()->update(fullRect);
    return true;
}

void TStringGridEx::AdjustInvalidRect(QRect& rect) {
    int col = -1, row = -1;
    // One pixel inside the corner finds the cell the rectangle starts in. Its range is joined in,
    // so that invalidating one cell repaints the whole range.
    MouseToCell(rect.left() + 1, rect.top() + 1, col, row);
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    EnsureCellInfo(col, row);
    QRect drawRect, fullRect;
    MergedRangeRect(GetCellInfo(col, row), drawRect, fullRect);
    rect = rect.united(drawRect);
}

void TStringGridEx::AdjustEditorRect(QRect& rect) {
    QRect drawRect;
    // The editor takes the full rectangle of the range; the clipped one is not needed here.
    MergedRangeRect(GetCellInfo(Col(), Row()), drawRect, rect);
}

void TStringGridEx::UpdateScrollPos() {
    TDrawGridEx::UpdateScrollPos();
    // Scrolling changes which part of a range is visible, so the whole grid is repainted.
    InvalidateGrid();
}

void TStringGridEx::CalcSizingState(int x, int y, TGridState& state, int& index, int& sizingPos,
                                    int& sizingOfs, TGridDrawInfo& info) {
    if (!alwaysResize_) {
        TDrawGridEx::CalcSizingState(x, y, state, index, sizingPos, sizingOfs, info);
        return;
    }
    // The base test may be skipped below, so the result starts out as "no sizing".
    state = TGridState::Normal;
    index = -1;
    const TGridOptions options = Options();
    if (!(options & (goRowSizing | goColSizing)))
        return;
    // Anywhere in the grid: the core's test with the pointer moved into the header band.
    if (x > info.Horz.FixedBoundary && (options & goColSizing))
        TDrawGridEx::CalcSizingState(x, 0, state, index, sizingPos, sizingOfs, info);
    // Rows are tried only when no column edge was hit, so the column wins where both are near.
    if (state == TGridState::Normal && y > info.Vert.FixedBoundary && (options & goRowSizing))
        TDrawGridEx::CalcSizingState(0, y, state, index, sizingPos, sizingOfs, info);
}
