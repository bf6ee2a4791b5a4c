#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class BiffRecords;

// The workbook stream of an Excel 5.0-2003 file (BIFF5, BIFF7 and BIFF8), read for the
// import: its worksheets and the texts of their cells as the import shows them. Strings come
// from the shared string table or the cell, the 8-bit strings of Excel 5.0 and 95 in the code
// page the workbook names (the program's own when it names none); numbers show in the general
// format, or as a date ("YYYY/MM/DD" with the date separator), a date and time or a time when
// their cell format shows one; booleans show as 1 or 0; formulas show their last result;
// errors stay empty. A record that disagrees with its own lengths or with the stream refuses
// the whole workbook with WorkbookError.
class BiffWorkbook {
public:
    static constexpr quint16 Biff5 = 0x0500; // Excel 5.0 and 95 (BIFF5 and BIFF7)
    static constexpr quint16 Biff8 = 0x0600; // Excel 97-2003

    // How the stream keeps its texts: each string with its own character width (BIFF8), or as
    // bytes in the workbook's code page (BIFF5), an iconv name; empty: the program's code page.
    struct TextEncoding {
        bool unicode = true;
        QByteArray codePage;
    };

    // The version of a workbook stream that its first record names; 0 when it has none.
    static quint16 version(const QByteArray& stream);
    // Refuses a sheet larger than the 65,536 rows and 256 columns of an Excel 97-2003 sheet.
    static void checkSheetSize(quint32 rows, quint32 columns);

    // Reads the globals at the start of the stream.
    explicit BiffWorkbook(QByteArray stream);

    int sheetCount() const { return int(sheets_.size()); }
    QString sheetName(int index) const { return sheets_.at(index).name; }
    // The worksheet the file marks as active; 0 when it marks none, or a sheet of another kind.
    int activeSheet() const;

    using CellText = std::function<void(int row, int column, const QString& text)>;
    // Hands each cell of a worksheet to `cell` with its text, in the order of the stream. The
    // sheets read share one budget of records (a sheet read twice counts twice): past it,
    // WorkbookError.
    void readCells(int sheet, const CellText& cell) const;

private:
    enum class DateKind { None, Date, DateTime, Time };
    struct Sheet {
        QString name;
        quint32 offset = 0;
        int tab = 0; // position among all sheets of the workbook, charts and macros included
    };

    void readGlobals();
    void readCell(BiffRecords& records, const CellText& cell,
                  std::optional<std::pair<int, int>>& stringResult) const;
    void readFormat(const BiffRecords& records);
    void readSharedStrings(BiffRecords& records);
    DateKind dateKind(quint16 xf) const;
    QString numberText(double value, quint16 xf) const;
    QString dayText(int day) const;

    QByteArray stream_;
    TextEncoding encoding_;
    bool from1904_ = false;
    QList<quint16> xfFormats_; // the number format of each cell format
    QHash<quint16, DateKind> dateFormats_;
    QStringList sharedStrings_;
    QList<Sheet> sheets_;
    mutable qint64 recordBytesRead_ = 0;
};
