/*
 * Declares a cell grid on top of Qt's scroll area, and a concrete drawing grid that offers its
 * hooks as assignable callbacks. The base holds the shared state: the sizes, the options, the
 * current cell, the selection anchor, the first scrolled cell and the in-place editor. Layout is
 * not stored but recalculated as a TGridDrawInfo, which the hit-testing and drawing helpers take
 * as input. Derived grids take part through protected virtuals, of which DrawCell is the one they
 * must supply. The editor talks back through a set of public virtuals for text, mask, accepted
 * keys and button clicks.
 */
#pragma once

#include "platform/Colors.h"
#include "platform/Graphics.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class TInplaceEditEx;

// Behaviour switches of the grid, in bit order.
enum TGridOption {
    // Each option is a single bit, so options are joined with | and tested with &. Changing a
    // position changes the meaning of any value stored as a number.
    goFixedVertLine = 1 << 0,
    goFixedHorzLine = 1 << 1,
    goVertLine = 1 << 2,
    goHorzLine = 1 << 3,
    goRangeSelect = 1 << 4,
    goDrawFocusSelected = 1 << 5,
    goRowSizing = 1 << 6,
    goColSizing = 1 << 7,
    goRowMoving = 1 << 8,
    goColMoving = 1 << 9,
    goEditing = 1 << 10,
    goTabs = 1 << 11,
    goRowSelect = 1 << 12,
    goAlwaysShowEditor = 1 << 13,
    goThumbTracking = 1 << 14,
};
using TGridOptions = quint32;

// These flags combine, unlike TGridState: a cell that is both selected and focused has the state 1
// | 2 = 3.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = quint32;

// The mouse mode of the grid. The values exclude one another, so the grid is in one mode at a
// time.
enum class TGridState { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving };
enum TCellDisplayStyle { cds3D, cdsFlat, cdsNone };
enum TInplaceEditExStyle { esSimple, esEllipsis, esPickList };

// A cell (column, row), from 0 with the fixed cells; -1 is no cell.
struct TGridCoord {
    // A default-built coordinate is (-1, -1), so a member without an initializer starts out as no
    // cell and compares unequal to any real one.
    int X = -1, Y = -1;
    bool operator==(const TGridCoord&) const = default;
};

// A rectangle of cells, inclusive on all sides.
struct TGridRect {
    // The default rectangle is not empty: with inclusive sides, 0, 0, 0, 0 covers the one cell (0,
    // 0).
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
    // Both ends count, so Left 1 and Right 3 span three columns, 1, 2 and 3. If Right is less than
    // Left or Bottom less than Top, no cell matches; the sides are not swapped.
    bool contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
};

// Inherits the constructors of std::runtime_error, so it is built from a message text and can be
// caught as that base type.
class EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One axis of the grid's layout in client pixels, computed afresh from the client size.
struct TGridAxisDrawInfo {
    int EffectiveLineWidth = 0;
    int FixedBoundary = 0;
    int GridBoundary = 0;
    int GridExtent = 0;
    int LastFullVisibleCell = 0;
    int FullVisBoundary = 0;
    int FixedCellCount = 0;
    int FirstGridCell = 0;
    int GridCellCount = 0;
    // Gives the size of the cell with the given index on this axis, which lets the same code
    // handle columns and rows. It starts empty, and calling an empty std::function throws
    // std::bad_function_call, so it must be set before the axis is used.
    std::function<int(int)> GetExtent;
};

// A snapshot returned by value. It does not follow later scrolling or resizing, so fetch a new one
// after changing the grid.
struct TGridDrawInfo {
    TGridAxisDrawInfo Horz, Vert;
};

// The base of the merged-cell grid family: fixed header rows and columns, scrolling
// cells, a current cell and a rectangular selection, sizing and moving of rows and
// columns, and a single-line in-place editor over the current cell.
class TCustomGridEx : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TCustomGridEx(QWidget* parent = nullptr);
    ~TCustomGridEx() override;

    // Counts include the fixed cells, so valid column indices run from 0 to ColCount() - 1 and the
    // scrolling ones begin at FixedCols().
    int ColCount() const { return colCount_; }
    void SetColCount(int value);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int Col() const { return current_.X; }
    void SetCol(int value);
    int Row() const { return current_.Y; }
    void SetRow(int value);
    int LeftCol() const { return topLeft_.X; }
    int TopRow() const { return topLeft_.Y; }

    int ColWidths(int index) const;
    void SetColWidths(int index, int value);
    int RowHeights(int index) const;
    void SetRowHeights(int index, int value);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value);
    int GridLineWidth() const { return gridLineWidth_; }
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions value);
    TColor Color() const { return color_; }
    TColor FixedColor() const { return fixedColor_; }
    TCellDisplayStyle FixedCellStyle() const { return fixedCellStyle_; }
    void SetFixedCellStyle(TCellDisplayStyle value);
    TCellDisplayStyle NormalCellStyle() const { return normalCellStyle_; }
    void SetNormalCellStyle(TCellDisplayStyle value);
    bool DefaultDrawing() const { return defaultDrawing_; }
    // The grid's font; cells and the editor take it.
    TFont* Font() const { return font_.get(); }

    // Returns a copy, so changing the returned list leaves the grid as it was; use SetPicklist to
    // replace the items.
    QStringList Picklist() const { return picklist_; }
    // Just stores the list, as SetListDropDownRows and SetGridEditStyle do with their values: none
    // of them repaints or notifies an editor that already exists.
    void SetPicklist(const QStringList& items) { picklist_ = items; }
    int ListDropDownRows() const { return listDropDownRows_; }
    void SetListDropDownRows(int value) { listDropDownRows_ = value; }
    TInplaceEditExStyle GridEditStyle() const { return gridEditStyle_; }
    void SetGridEditStyle(TInplaceEditExStyle value) { gridEditStyle_ = value; }
    // Null until an editor has been created, so test the result before using it.
    TInplaceEditEx* InplaceEditor() const { return editor_; }
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool value);
    TGridState GridState() const { return gridState_; }

    // The callbacks start unset and must be tested before a call. Where a parameter is a non-const
    // reference, the handler answers by changing it in place.
    std::function<void()> OnEditButtonClick;
    std::function<void(TInplaceEditExStyle& style)> OnGetEditStyle;
    std::function<void(TCustomGridEx* grid, bool& canEdit)> BeforeEdit;
    // A column width or row height dragged to a new size with the mouse.
    std::function<void()> OnExtentDragged;

    // Reading widens the selection to whole ranges and puts the current cell and the
    // anchor on its corners.
    TGridRect Selection();
    // A plain read that, unlike Selection(), adjusts nothing. Call Selection() first if the anchor
    // has to lie on a corner of the widened range.
    TGridCoord Anchor() const { return anchor_; }
    int VisibleColCount();
    int VisibleRowCount();
    int GridWidth();
    int GridHeight();
    QRect CellRect(int col, int row);
    void MouseToCell(int x, int y, int& col, int& row);
    TGridCoord MouseCoord(int x, int y);
    TGridDrawInfo CalcDrawInfo();

    void InvalidateCell(int col, int row);
    void InvalidateGridRect(const TGridRect& rect);
    void InvalidateGrid();
    // The lock is a flag, not a counter: after two locks, a single unlock already lifts it.
    // Unlocking requests no repaint by itself, so the caller has to invalidate whatever changed in
    // between.
    void LockCellInvalidation() { invalidationLocked_ = true; }
    void UnlockCellInvalidation() { invalidationLocked_ = false; }

    virtual void DeleteColumn(int col);
    virtual void DeleteRow(int row);
    // Not virtual, unlike the deletions. Derived grids have the BeforeMoveColumn and ColumnMoved
    // hooks for moves, and the matching pair for rows.
    void MoveColumn(int fromIndex, int toIndex);
    void MoveRow(int fromIndex, int toIndex);

    void ShowEditor();
    void HideEditor();
    void ShowEditorChar(QChar ch);
    void InvalidateEditor();
    void UpdateEdit();
    void UpdateText();
    void HideEdit();

    // Current cell and view (keyboard and mouse use these).
    void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void MoveAnchor(const TGridCoord& cell);
    void FocusCell(int col, int row, bool moveAnchor);
    void MoveTopLeft(int col, int row);

    // The editor's calls back into the grid.
    virtual bool CanEditAcceptKey(QChar) { return true; }
    virtual bool CanGridAcceptKey(int /*key*/, Qt::KeyboardModifiers) { return true; }
    // Reports canModify_, which starts as true; an override can decide by other means.
    virtual bool CanEditModify() const { return canModify_; }
    virtual QString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const QString& value);
    virtual QString GetEditMask(int col, int row);
    virtual int GetEditLimit() { return 0; }
    virtual void EditButtonClick();
    void DoGetEditStyle();
    // Key handlers the editor forwards to; true when the key was used up.
    void GridKeyDown(QKeyEvent* event);
    bool GridKeyPress(QChar ch);

protected:
    // Hooks a derived grid replaces; each may call the inherited one.
    virtual void CalcSizingState(int x, int y, TGridState& state, int& index, int& sizingPos, int& sizingOfs,
                                 TGridDrawInfo& info);
    // Virtual so that a derived grid can supply its own editor class.
    virtual TInplaceEditEx* CreateEditor();
    virtual bool CanEditShow();
    // Pure virtual, which makes this class abstract. No painter is passed; an override gets it
    // from CellPainter().
    virtual void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) = 0;
    virtual bool SelectCell(int, int) { return true; }
    virtual void UpdateScrollPos();
    // The three Adjust hooks do nothing here. They take their rectangle by reference, so an
    // override edits it in place.
    virtual void AdjustEditorRect(QRect&) {}
    virtual void AdjustInvalidRect(QRect&) {}
    virtual void AdjustSelection(TGridRect&) {}
    // The indices are references, so an override can redirect the move before it happens.
    // ColumnMoved and RowMoved get plain values and can just react.
    virtual void BeforeMoveColumn(int&, int&) {}
    virtual void BeforeMoveRow(int&, int&) {}
    virtual void ColumnMoved(int, int) {}
    virtual void RowMoved(int, int) {}
    virtual void SizeChanged(int, int) {}
    virtual void TopLeftChanged();
    virtual void TimedScroll(int directions);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    // The drag hooks accept everything by default. An override can change the two indices through
    // the references or answer false.
    virtual bool BeginColumnDrag(int&, int&, const QPoint&) { return true; }
    virtual bool BeginRowDrag(int&, int&, const QPoint&) { return true; }
    virtual bool CheckColumnDrag(int&, int&, const QPoint&) { return true; }
    virtual bool CheckRowDrag(int&, int&, const QPoint&) { return true; }
    virtual bool EndColumnDrag(int&, int&, const QPoint&) { return true; }
    virtual bool EndRowDrag(int&, int&, const QPoint&) { return true; }
    // Painting of the cells and lines; a derived grid draws more on the same painter.
    virtual void PaintGrid(QPainter& painter, const QRect& updateRect);
    // The painter of the cell being drawn (valid inside DrawCell).
    QPainter* CellPainter() const { return cellPainter_; }
    bool HasGridFocus() const;

    // In a scroll area, paint and mouse events concern the viewport, so a painter opened here must
    // be opened on viewport(), and positions are in viewport coordinates.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Left empty so that a scroll bar movement does not shift the viewport's pixels. The scroll
    // position is held as a cell in topLeft_, not as a pixel offset.
    void scrollContentsBy(int, int) override {}
    // Qt calls this for Tab and Shift+Tab before keyPressEvent. Returning false leaves the key to
    // keyPressEvent, while true means that the focus change was handled.
    bool focusNextPrevChild(bool next) override;

private:
    void Initialize();
    void ChangeSize(int newColCount, int newRowCount);
    void ClampInView(const TGridCoord& cell);
    void TopLeftMoved(const TGridCoord& oldTopLeft);
    void UpdateScrollRange();
    void ScrollBarAction(Qt::Orientation orientation, int action);
    void InvalidateSelectionChange(const TGridRect& oldSel);
    QRect BoxRect(const TGridRect& rect, bool includeLine);
    // Takes a single axis, so it serves columns when given Horz and rows when given Vert.
    int CalcMaxTopLeft(int cell, const TGridAxisDrawInfo& axis) const;
    TGridCoord CalcMaxTopLeftCell();
    // Works on either extent list. An empty list means that all sizes are at the default, so code
    // that indexes into it must check for that first.
    void ResizeExtents(QList<int>& extents, int count, int def);
    void MoveExtent(QList<int>& extents, int from, int to);
    void ShiftIndex(int& index, int from, int to);
    void MoveAndScroll(int pos, int cell, const TGridAxisDrawInfo& axis, bool rows);
    void StopTracking();
    void DrawSizingOrMoveLine(QPainter& painter);
    void DrawLines(QPainter& painter, const TGridDrawInfo& info, bool doHorz, bool doVert, int col, int row,
                   const QRect& bounds, TColor onColor, TColor offColor);
    void DrawCells(QPainter& painter, const TGridDrawInfo& info, int col, int row, QPoint start, QPoint stop,
                   TColor areaColor, TGridDrawState includeState, const QRect& updateRect,
                   const TGridRect& sel);
    void DrawFrame(QPainter& painter, const QRect& where, TGridDrawState state, const TGridDrawInfo& info);
    void UpdatePressedCell(const QPoint& pos, bool pressed);

    // Starts on the same cell as current_ and topLeft_. With two columns and two rows, one of each
    // fixed, (1, 1) is the sole cell that is not fixed; change these starting values together.
    TGridCoord anchor_{1, 1};
    bool canModify_ = true;
    int colCount_ = 2, rowCount_ = 2;
    QList<int> colWidths_, rowHeights_; // empty: all at the default
    TGridCoord current_{1, 1};
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
    int fixedCols_ = 1, fixedRows_ = 1;
    TColor fixedColor_ = Colors::clBtnFace;
    TColor color_ = Colors::clWindow;
    int gridLineWidth_ = 1;
    // The starting set is 1 + 2 + 4 + 8 + 16 = 31: all four kinds of line plus range selection.
    // Editing, sizing, moving and tab handling stay off until SetOptions turns them on.
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TGridCoord topLeft_{1, 1};
    // An index of -1 means that no row or column is being sized; the same holds for moveIndex_ and
    // moving.
    int sizingIndex_ = -1, sizingPos_ = 0, sizingOfs_ = 0;
    int moveIndex_ = -1, movePos_ = -1;
    TInplaceEditEx* editor_ = nullptr;
    // Starts as no cell, so it cannot match current_ before an editor has been placed.
    TGridCoord editorCell_;
    bool defaultDrawing_ = true;
    bool editorMode_ = false;
    TCellDisplayStyle fixedCellStyle_ = cds3D;
    TCellDisplayStyle normalCellStyle_ = cdsNone;
    bool pressed_ = false;
    TGridCoord pressedCell_;
    bool invalidationLocked_ = false;
    QStringList picklist_;
    int listDropDownRows_ = 5;
    TInplaceEditExStyle gridEditStyle_ = esSimple;
    TGridState gridState_ = TGridState::Normal;
    // Owned here; Font() lends out the raw pointer, which callers must not delete or keep beyond
    // the grid's life.
    std::unique_ptr<TFont> font_;
    // Fires repeatedly until stopped and reports through timerEvent, where its id tells it apart
    // from other timers of the same object.
    QBasicTimer scrollTimer_;
    QPainter* cellPainter_ = nullptr;
};

// The drawing grid: publishes the cell events.
class TDrawGridEx : public TCustomGridEx {
    Q_OBJECT
public:
    using TCustomGridEx::TCustomGridEx;

    std::function<void(int from, int to)> OnColumnMoved;
    std::function<void(QPainter& canvas, int col, int row, const QRect& rect, TGridDrawState state)>
        OnDrawCell;
    // The handler writes its answer into value; the same goes for OnGetEditText, and for canSelect
    // in OnSelectCell.
    std::function<void(int col, int row, QString& value)> OnGetEditMask;
    std::function<void(int col, int row, QString& value)> OnGetEditText;
    std::function<void(int from, int to)> OnRowMoved;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(int col, int row, const QString& value)> OnSetEditText;
    std::function<void()> OnTopLeftChanged;

    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString& value) override;
    QString GetEditMask(int col, int row) override;

protected:
    // Supplies the one pure virtual of the base, so this class can be instantiated. A class
    // derived from it that overrides these hooks should call the inherited versions to keep the
    // events coming.
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    void ColumnMoved(int from, int to) override;
    void RowMoved(int from, int to) override;
    void TopLeftChanged() override;
};
