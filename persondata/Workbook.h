#pragma once

#include "persondata/WorkbookError.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// The used range of a worksheet as cell texts, kept sparsely: only cells that
// hold text are stored. Rows and columns count from 0; rowCount runs from row 0
// to the last used row. Cells read as the import shows them: dates as year,
// month and day joined by the date separator, booleans as "真" or "假", numbers
// in the general format, errors empty.
struct Worksheet {
    struct Cell {
        int column = 0;
        QString text;
    };

    QString name;
    int firstColumn = 0;
    int lastColumn = -1; // -1: no used cell
    int rowCount = 0;
    QMap<int, QList<Cell>> usedRows; // the cells of each used row, in column order

    int columnCount() const { return lastColumn < firstColumn ? 0 : lastColumn - firstColumn + 1; }
    // The texts of the columns from `first` on, `count` of them; empty texts where no cell is.
    QStringList cells(int row, int first, int count) const;
    // The cells of a row from the first used column to the last.
    QStringList usedCells(int row) const { return cells(row, firstColumn, columnCount()); }
};

// Excel's own limits: no cell of a worksheet lies beyond them.
namespace WorkbookLimits {
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The size of an Excel 97-2003 sheet.
constexpr int XlsMaxRows = 65536;
constexpr int XlsMaxColumns = 256;
// The largest part of an .xlsx archive read, once inflated.
constexpr qint64 MaxPartBytes = qint64(128) << 20;
// All parts read from one .xlsx archive together, once inflated (a part read twice counts twice).
constexpr qint64 MaxWorkbookBytes = qint64(256) << 20;
} // namespace WorkbookLimits

// A workbook file read whole: Excel 97-2003 (.xls) or Office Open XML (.xlsx),
// told apart by the file's content.
class Workbook {
public:
    // Throws WorkbookError when the file cannot be read as a workbook.
    static Workbook read(const QString& path);

    QStringList sheetNames() const;
    const Worksheet& sheet(int index) const { return sheets_.at(index); }
    int sheetCount() const { return int(sheets_.size()); }
    // The sheet the file marks as active (shown when it was saved); 0 when it marks none.
    int activeSheet() const { return activeSheet_ >= 0 && activeSheet_ < sheetCount() ? activeSheet_ : 0; }

private:
    QList<Worksheet> sheets_;
    int activeSheet_ = 0;
    friend class WorkbookReading;
};

namespace WorkbookText {
// A number in the platform's general format: up to 15 significant digits.
QString generalNumber(double value);
// The date of a spreadsheet serial day number as year, month and day; a day number
// beyond what a date can hold shows as the number.
QString serialDate(double serial);
// A date given as "YYYY-MM-DD", perhaps followed by a time, with the date separator.
QString fromIsoDate(const QString& date);
} // namespace WorkbookText
