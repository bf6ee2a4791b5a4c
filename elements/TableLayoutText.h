#pragma once

#include "platform/Colors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The table layout text: a table element's column and row counts, sizes and cell
// blocks as "name=value" lines, written by the table dialog and read by the element,
// the dialog and the print binding. Columns and rows count from 1.
namespace TableLayoutText {

// Largest column or row count and largest column width or row height a layout may
// hold; beyond them the text is malformed.
constexpr int MaxCount = 256;
constexpr int MaxExtent = 10000;

constexpr int DefaultColWidth = 64;
constexpr int DefaultRowHeight = 18;

// One cell block: a range's top-left cell and the settings of the whole range.
struct Cell {
    int startCol = 1, endCol = 1, startRow = 1, endRow = 1;
    QString hint;
    QString text;
    std::optional<TColor> bgColor; // none: missing or not hexadecimal
    QString fontName = QStringLiteral("Arial");
    std::optional<TColor> fontColor; // none: missing
    int fontSize = 9;
    int pixelsPerInch = 96;
    int fontStyle = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    int fontCharset = 1;
    int align = 0;  // 0 left, 1 right, 2 centre
    int vAlign = 0; // 0 centre, 1 top, 2 bottom
};

struct Layout {
    int cols = 0, rows = 0;
    QList<int> colWidths;  // data column i at i - 1
    QList<int> rowHeights; // data row j at j - 1
    QList<Cell> cells;     // rows outer, columns inner
};

// A value that is not a number of its format, or a count, size or position out of range.
struct FormatError {
    QString message; // in the interface language
};

// The layout of a new table element: 2 x 2 single cells of 64 x 18 pixels.
QStringList DefaultLines();

// The lines of a layout, byte for byte as the table dialog writes them.
QStringList Write(const Layout& layout);

// The value of the first "name=value" line named so, without regard to case.
std::optional<QString> Value(const QStringList& lines, const QString& name);

// The header of a layout (counts and sizes, missing sizes as the default), or none
// when "Cols=" or "Rows=" is missing or empty. Throws FormatError.
std::optional<Layout> ReadHeader(const QStringList& lines, int defaultColWidth = DefaultColWidth,
                                 int defaultRowHeight = DefaultRowHeight);

// The lines of every closed cell block in order (markers excluded, empty lines skipped).
QList<QStringList> CellBlocks(const QStringList& lines);

// One cell block with the read defaults; its start must lie within the header's
// counts and its end is lowered to them. Throws FormatError.
Cell ReadCell(const QStringList& block, const Layout& header);

// Header and every cell; none when the header is missing. Throws FormatError.
std::optional<Layout> Read(const QStringList& lines);

// What the print binding of the cells reads: a key is a stored field name, "CurrTime"
// or "SerialNo".
struct Binding {
    bool continuous = false;    // column keys from LinkFileds, one record per data row
    bool firstRowTitle = false; // continuous: data row 1 shows the column captions
    bool noDatabase = false;    // serial-number printing: only the two pseudo-fields
    QStringList linkFields;
    QString dateText, serialText;
    std::function<bool(const QString& key)> isField;
    std::function<bool()> atEnd;      // the record source is past its last record
    std::function<void()> nextRecord; // continuous: moves to the next record
    std::function<QString(const QString& key)> fieldValue;
    std::function<QString(const QString& key)> caption; // a column key's title
};

// The layout text with each bound cell's "Text=" line holding its value; the "Hint="
// lines keep the keys, so the result can be bound again.
QStringList Bind(const QStringList& lines, const Binding& binding);

} // namespace TableLayoutText
