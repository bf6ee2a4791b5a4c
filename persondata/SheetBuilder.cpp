/*
 * Builds one worksheet from cells that may come in any order. set() widens range_ and files the
 * text in its row through rowCells(), which keeps each row sorted by column; finish() copies the
 * range into the sheet and moves it out, so it comes last.
 */
#include "persondata/SheetBuilder.h"

#include <algorithm>

void SheetBuilder::set(qint64 row, qint64 column, const QString& text) {
    if (row >= WorkbookLimits::MaxRows || column >= WorkbookLimits::MaxColumns)
        throw WorkbookError::cellBeyondLimits();
    if (row < 0 || column < 0)
        return;
    range_.add(int(row), int(column));
    if (text.isEmpty())
        return;
    QList<Worksheet::Cell>& cells = rowCells(int(row));
    if (cells.isEmpty() || cells.constLast().column < column) {
        cells.append({int(column), text}); // cells mostly come in order
    } else {
        // The last column is not below the new one here, so a position is always found: with
        // columns 0, 2 and 5, column 3 goes in before 5, and column 5 has its text replaced.
        auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Worksheet::Cell& cell, qint64 c) { return cell.column < c; });
        if (at->column == column)
            at->text = text;
        else
            cells.insert(at, {int(column), text});
    }
}

Worksheet SheetBuilder::finish() {
    sheet_.firstColumn = range_.firstColumn;
    sheet_.lastColumn = range_.lastColumn;
    sheet_.firstRow = range_.firstRow;
    sheet_.rowCount = range_.rowCount;
    return std::move(sheet_);
}

QList<Worksheet::Cell>& SheetBuilder::rowCells(int row) {
    if (!lastRow_ || lastRowNumber_ != row) {
        const qsizetype previousSize = lastRow_ ? lastRow_->size() : 0;
        lastRow_ = &sheet_.usedRows[row];
        lastRowNumber_ = row;
        if (lastRow_->isEmpty())
            lastRow_->reserve(previousSize); // rows are mostly as wide as the one before
    }
    return *lastRow_;
}
