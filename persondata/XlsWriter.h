#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <variant>

// How a cell looks. Every cell style has a thin border in the automatic colour
// on all four sides and the writer's one font.
struct XlsCellStyle {
    bool centred = false; // centred both ways; otherwise vertically centred only
    int fillColour = -1;  // index of a solid fill in the standard palette; -1: none
    QString numberFormat; // empty: General
};

// An Excel 97 workbook (BIFF8 in a compound document) of one sheet, built in
// memory and written whole.
class XlsWriter {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    XlsWriter(const QString& sheetName, const QString& fontName, int fontPoints);

    // A cell style's index for the cells.
    int addStyle(const XlsCellStyle& style);
    // Column width in 1/256 of a character.
    void setColumnWidth(int column, int width);
    void setText(int row, int column, const QString& text, int style);
    void setNumber(int row, int column, double value, int style);
    // A cell without a value that still shows its style.
    void setBlank(int row, int column, int style);

    // The workbook stream (BIFF8 records).
    QByteArray workbookStream() const;
    // The whole file: the workbook stream in a compound document.
    QByteArray file() const;

private:
    struct Cell {
        int style = 0;
        std::variant<std::monostate, QString, double> value;
    };
    void setCell(int row, int column, Cell cell);
    QByteArray globals(const QStringList& strings, int sheetOffset) const;
    QByteArray sheet(const QHash<QString, int>& stringIndex) const;

    QString sheetName_;
    QString fontName_;
    int fontPoints_;
    QList<XlsCellStyle> styles_;
    QMap<int, int> columnWidths_;
    QMap<std::pair<int, int>, Cell> cells_; // by row, then column
};
