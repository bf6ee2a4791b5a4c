#pragma once

#include "persondata/DataTables.h"
#include "persondata/WorkbookError.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The used range of a worksheet as cell texts, kept sparsely: only cells that
// hold text are stored, while every cell of the sheet, a blank one too, counts in
// the used range. Rows and columns count from 0; rowCount runs from row 0 to the
// last used row. Cells read as the import shows them: dates as year,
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
    int firstRow = 0;    // the first used row; rowCount when none is
    int rowCount = 0;
    QMap<int, QList<Cell>> usedRows; // the cells of each used row, in column order

    int columnCount() const { return lastColumn < firstColumn ? 0 : lastColumn - firstColumn + 1; }
    // The texts of the columns from `first` on, `count` of them; empty texts where no cell is.
    QStringList cells(int row, int first, int count) const;
    // The cells of a row from the first used column to the last.
    QStringList usedCells(int row) const { return cells(row, firstColumn, columnCount()); }
};

// The used range of a sheet, found by reading all its cells without keeping them: rows
// and columns count from 0; rowCount runs from row 0 to the last used row.
struct SheetRange {
    int firstColumn = 0;
    int lastColumn = -1; // -1: no used cell
    int firstRow = 0;    // the first row that holds a cell; rowCount when none does
    int rowCount = 0;

    int columnCount() const { return lastColumn < firstColumn ? 0 : lastColumn - firstColumn + 1; }
    // Widens the range to hold the cell.
    void add(int row, int column);
};

// The cells of a row as UTF-8 texts, each with its column, in column order.
class Utf8Row {
public:
    void clear() {
        text_.clear(); // keeps the room for the next row
        cells_.clear();
    }
    void append(int column, std::string_view utf8) {
        text_.append(utf8);
        cells_.push_back({column, text_.size()});
    }
    bool isEmpty() const { return cells_.empty(); }
    qsizetype size() const { return qsizetype(cells_.size()); }
    int column(qsizetype cell) const { return cells_[size_t(cell)].column; }
    std::string_view text(qsizetype cell) const {
        const size_t start = cell == 0 ? 0 : cells_[size_t(cell) - 1].end;
        return std::string_view(text_).substr(start, cells_[size_t(cell)].end - start);
    }
    // The cells with their texts made QStrings.
    QList<Worksheet::Cell> cells() const;
    // The QString of UTF-8 that QString::toUtf8() wrote, a leading byte order mark kept.
    static QString textOf(std::string_view utf8);

private:
    struct Cell {
        int column;
        size_t end; // where its text ends in text_
    };
    std::string text_;
    std::vector<Cell> cells_;
};

// The used rows of a sheet one after another, in row order, each with its cells in column order.
class UsedRows {
public:
    virtual ~UsedRows() = default;
    // The next used row; false after the last. Throws WorkbookError when the sheet cannot be read on.
    virtual bool next(int& row, QList<Worksheet::Cell>& cells) = 0;
    // The next used row with its texts as UTF-8, as QString::toUtf8() makes them; as next().
    virtual bool nextUtf8(int& row, Utf8Row& cells);
};

class Workbook;

// The rows of a sheet as the import takes them: the cells of the header row, from the first
// used column to the last, name the columns; each row after it, to the last used row, is a
// record of texts, up to the row's last used cell.
class SheetRows : public TableRows {
public:
    SheetRows(Worksheet sheet, int headerRow);
    // The rows as they are read; `range` is the used range of their sheet.
    SheetRows(std::unique_ptr<UsedRows> used, const SheetRange& range, int headerRow);
    // The rows of a sheet of the workbook as they stream; throws DataTableError when it cannot be read.
    SheetRows(const Workbook& workbook, int sheet, const SheetRange& range, int headerRow);
    // Throws DataTableError when the sheet cannot be read on.
    bool next(QVariantList& values) override;

private:
    // Reads the used rows up to the header row, which names the columns.
    void readHeader(int headerRow);
    // Reads on to the next used row; false when there is none.
    bool readUsedRow();

    std::unique_ptr<UsedRows> used_;
    SheetRange range_;
    int next_;
    int usedRow_ = -1; // the used row read ahead, with its cells; -1 when none is
    QList<Worksheet::Cell> usedCells_;
};

// Excel's own limits: no cell of a worksheet lies beyond them.
namespace WorkbookLimits {
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The characters of a cell's text.
constexpr int MaxCellCharacters = 32767;
// The size of an Excel 97-2003 sheet.
constexpr int XlsMaxRows = 65536;
constexpr int XlsMaxColumns = 256;
// A part of an .xlsx archive inflates to at most this many times its compressed size, once
// larger than InflationFloor: far beyond what spreadsheet programs write, far below what a
// deflate stream made to swell can reach.
constexpr qint64 MaxInflation = 200;
constexpr qint64 InflationFloor = qint64(16) << 20;
// What an .xlsx workbook keeps in memory while its sheets are read (shared strings while they
// are still to be used, what the surveys of sheets found, styles and the other parts read whole,
// and a sheet held whole), and all sheet records read from one .xls workbook (a sheet read twice
// counts twice). Sheet parts and shared strings stream through without counting.
constexpr qint64 MaxWorkbookBytes = qint64(256) << 20;
} // namespace WorkbookLimits

// A workbook file: Excel 97-2003 (.xls) or Office Open XML (.xlsx), told apart by the
// file's content. Opening reads the sheet names; a sheet is read when it is asked for.
// All sheets read from one workbook share one budget, so that sheets naming the same
// data cannot multiply it.
class Workbook {
public:
    // Throws WorkbookError when the file cannot be read as a workbook.
    static Workbook read(const QString& path);

    QStringList sheetNames() const { return names_; }
    int sheetCount() const { return int(names_.size()); }
    // Reads the sheet of that index whole; throws WorkbookError when it cannot be read, or
    // when the budget of the workbook is spent.
    Worksheet sheet(int index) const;
    // Reads the sheet through for its used range; throws WorkbookError as sheet() does.
    SheetRange range(int index) const;
    // The used rows of the sheet, read as they are asked for.
    std::unique_ptr<UsedRows> usedRows(int index) const;
    // The sheet the file marks as active (shown when it was saved); 0 when it marks none.
    int activeSheet() const { return activeSheet_ >= 0 && activeSheet_ < sheetCount() ? activeSheet_ : 0; }

    // Reads the sheets of one kind of workbook file.
    class SheetReader;

private:
    std::shared_ptr<const SheetReader> reader_;
    QStringList names_;
    int activeSheet_ = 0;
    friend class WorkbookReading;
};

class Workbook::SheetReader {
public:
    virtual ~SheetReader() = default;
    virtual Worksheet read(int index, const QString& name) const = 0;
    virtual SheetRange range(int index) const = 0;
    virtual std::unique_ptr<UsedRows> usedRows(int index) const = 0;
};

// The used rows of a sheet held whole.
class HeldRows : public UsedRows {
public:
    explicit HeldRows(Worksheet sheet) : sheet_(std::move(sheet)), at_(sheet_.usedRows.constBegin()) {}
    bool next(int& row, QList<Worksheet::Cell>& cells) override;

private:
    const Worksheet sheet_;
    QMap<int, QList<Worksheet::Cell>>::const_iterator at_;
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
