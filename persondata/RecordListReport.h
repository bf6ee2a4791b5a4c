#pragma once

#include <QDate>
#include <QList>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

// The record-list report: a title and one column per chosen field in the page
// header, one data row per record, and the page number and print date in the
// page footer. Sizes are report units (pixels at 96 per inch), as the report
// window sets them; one drawing routine serves preview, printer, PDF and JPEG.
class TRecordListReport {
public:
    static constexpr double UnitsPerInch = 96;
    static constexpr int HeaderHeight = 60;
    static constexpr int RowHeight = 25;
    static constexpr int FooterHeight = 25;
    static constexpr int SummaryHeight = 25;

    struct Column {
        QString caption;
        int width = 50;
    };
    struct Page {
        QPageSize::PageSizeId paper = QPageSize::A4; // QPageSize::Custom: the size below as it stands
        QSizeF sizeMm{210, 297};                     // width and height as printed
        bool landscape = false;
        // Margins in 0.1 mm.
        int left = 100, top = 100, right = 100, bottom = 100;
    };

    TRecordListReport(QString title, QList<Column> columns, Page page, QString fontFamily,
                      QList<QStringList> rows, QDate printDate = QDate::currentDate());

    int PageCount() const;
    // The page size in report units.
    QSizeF PageSize() const;
    const QList<Column>& Columns() const { return columns_; }

    // Draws a page (from 0) with the painter in report units, the page's top left at 0, 0.
    void DrawPage(QPainter& painter, int page) const;
    // Sets up the printer's paper for the report.
    void SetUpPrinter(QPrinter& printer) const;
    // Prints every page on a printer set up for the report; false when the printer cannot start.
    bool Print(QPrinter& printer) const;
    bool WritePdf(const QString& path) const;
    // Writes one JPEG file per page: the path itself for one page, else the path
    // with "_1", "_2", ... before its extension. Returns the files; empty on failure.
    QStringList WriteJpegs(const QString& path, int dotsPerInch = 150) const;

private:
    double unitsOfMm(double mm) const { return mm * UnitsPerInch / 25.4; }
    double marginUnits(int tenthsOfMm) const { return unitsOfMm(tenthsOfMm / 10.0); }
    // Data rows that fit on a page between page header and footer (at least 1).
    int rowsPerPage() const;
    void drawHeader(QPainter& painter, double left, double top) const;
    void drawFooter(QPainter& painter, double right, double top, int page) const;

    QString title_;
    QList<Column> columns_;
    Page page_;
    QString fontFamily_;
    QList<QStringList> rows_;
    QDate printDate_;
};
