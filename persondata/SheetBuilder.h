#pragma once

#include "persondata/Workbook.h"

// Fills the cells of a sheet one at a time, tracking the used range.
class SheetBuilder {
public:
    explicit SheetBuilder(const QString& name) { sheet_.name = name; }
    // Rows and columns from 0; a position beyond Excel's limits refuses the sheet. A cell
    // without text is not kept but counts in the used range.
    void set(qint64 row, qint64 column, const QString& text);
    Worksheet finish();

private:
    // The cells of a row, kept at hand for the next cell, which is mostly in the same row.
    QList<Worksheet::Cell>& rowCells(int row);

    Worksheet sheet_;
    SheetRange range_;
    QList<Worksheet::Cell>* lastRow_ = nullptr;
    int lastRowNumber_ = 0;
};
