#pragma once

#include "platform/DsnStage.h"
#include "propertydialogs/CustomGridEx.h"

#include <QByteArray>
#include <vector>

class TStringGridEx;

enum TVAlignment { vaCenter, vaTop, vaBottom };

// The style and span of one cell: the merged range it belongs to, its alignments,
// background, font and binding key. Every cell of a range carries the same span.
class TCellRCinfo {
public:
    explicit TCellRCinfo(TStringGridEx* grid);
    ~TCellRCinfo();

    // The range's text, kept by the grid at the range's top-left cell.
    QString text() const;
    void setText(const QString& value);
    QString Hint() const { return hint_; }
    void SetHint(const QString& value);
    TAlignment Align() const { return align_; }
    void SetAlign(TAlignment value);
    TVAlignment VAlign() const { return vAlign_; }
    void SetVAlign(TVAlignment value);
    TColor BGColor() const { return bgColor_; }
    void SetBGColor(TColor value);
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont& value);
    int StartCol = 0, StartRow = 0, EndCol = 0, EndRow = 0;
    bool mutilCell = false;
    bool updating = false;
    std::function<void(TCellRCinfo* sender)> OnChange;

    // Span, alignment, background, the text (into the new top-left cell), font and
    // mutilCell; not VAlign or Hint.
    void Assign(const TCellRCinfo& source);
    bool SameCellInfo(const TCellRCinfo& other) const;
    void NotifyChanged();

private:
    TStringGridEx* grid_;
    TAlignment align_ = taLeftJustify;
    std::unique_ptr<TFont> font_;
    TColor bgColor_ = 0;
    TVAlignment vAlign_ = vaCenter;
    QString hint_;
};

// The string grid with per-cell styles and merged ranges: a range shows the text of
// its top-left cell over all its cells; merging, splitting, inserting, deleting and
// moving rows and columns keep ranges whole.
class TStringGridEx : public TDrawGridEx {
    Q_OBJECT
public:
    explicit TStringGridEx(QWidget* parent = nullptr);
    ~TStringGridEx() override;

    QString CellTextAt(int col, int row) const;
    void SetCellTextAt(int col, int row, const QString& text);
    TCellRCinfo* CellObjectAt(int col, int row) const;
    void NoteCellChanged(int col, int row);
    void SetUpdating(bool value);

    // The cell's info; a cell outside the counts gets a scratch copy of the default.
    TCellRCinfo* GetCellInfo(int col, int row);
    void EnsureCellInfo(int col, int row);
    TCellRCinfo* CreateCellInfo(int col, int row);
    void MergeRange(int col1, int row1, int col2, int row2);
    void MergeSelection();
    void SplitRange(int col1, int col2, int row1, int row2);
    void InsertColumnAt(int col);
    void InsertRowAt(int row);
    void DeleteColumn(int col) override;
    void DeleteRow(int row) override;
    int ColAmount() const { return colAmount_; }
    void SetColAmount(int value);
    int RowAmount() const { return rowAmount_; }
    void SetRowAmount(int value);
    bool AlwaysResize() const { return alwaysResize_; }
    void SetAlwaysResize(bool value) { alwaysResize_ = value; }
    // May change the text drawn for a range (not the stored one).
    std::function<void(TCellRCinfo* cell, QString& text)> OnGetDisPlayText;

    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString& value) override;
    // After the grid's font and colour are set: the unstyled cell takes them.
    void Loaded();

    QString RangeDisplayText(TCellRCinfo* cell);
    void MergedRangeRect(TCellRCinfo* cell, QRect& drawRect, QRect& fullRect);
    bool RangeVisible(TCellRCinfo* cell) const;

protected:
    void AdjustSelection(TGridRect& rect) override;
    void BeforeMoveColumn(int& from, int& to) override;
    void BeforeMoveRow(int& from, int& to) override;
    void ColumnMoved(int from, int to) override;
    void RowMoved(int from, int to) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    void AdjustInvalidRect(QRect& rect) override;
    void AdjustEditorRect(QRect& rect) override;
    void UpdateScrollPos() override;
    void CalcSizingState(int x, int y, TGridState& state, int& index, int& sizingPos, int& sizingOfs,
                         TGridDrawInfo& info) override;
    void PaintGrid(QPainter& painter, const QRect& updateRect) override;

private:
    struct Slot {
        QString text;
        std::unique_ptr<TCellRCinfo> info;
    };
    Slot* SlotAt(int col, int row, bool create);
    const Slot* SlotAt(int col, int row) const;
    void RangeChanged(TCellRCinfo* sender);
    void ScratchChanged(TCellRCinfo* sender);
    void MoveTargetPastRanges(int from, int& to, bool columns);
    void ShiftRangesOnMove(int from, int to, bool columns);
    void DrawRange(QPainter& painter, TCellRCinfo* cell, TGridDrawState state);
    void DrawRangeText(QPainter& painter, TCellRCinfo* cell, const QRect& rect);
    QRect OffscreenCellPos(int col, int row);

    std::vector<std::vector<Slot>> rows_; // data rows, index = row, then column
    bool updating_ = false;
    bool needsRepaint_ = false;
    int editUpdate_ = 0;
    int colAmount_ = 0, rowAmount_ = 0;
    bool alwaysResize_ = false;
    std::unique_ptr<TCellRCinfo> defaultInfo_;
    std::unique_ptr<TCellRCinfo> scratchInfo_;
};
