/*
 * Lays out rows of text as a paged table and puts the pages on a printer, into a PDF or into JPEG
 * files. All outputs go through DrawPage, which works in units of 1/96 inch; Print and WriteJpegs
 * first scale the painter to the resolution of their target. WritePdf prepares a QPrinter that
 * writes to a file and hands it to Print. PageCount and DrawPage both take their page breaks from
 * rowsPerPage, so they agree on which row stands where.
 */
#include "persondata/RecordListReport.h"

#include "platform/FileSave.h"
#include "platform/FontSubstitutes.h"
#include "platform/FormatDateTime.h"
#include "platform/Multilanguage.h"
#include "platform/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// Report fonts are sized in pixels from points at 96 per inch.
QFont reportFont(const QString& family, int points, bool bold = false) {
    QFont font = FontSubstitutes::cardFont(family, bold, false);
    // Pixel sizes follow the painter's scale alone, not the resolution of the device. Multiplying
    // first keeps the integer division exact: 9 points give 12 pixels, 12 points give 16.
    font.setPixelSize(points * 96 / 72);
    return font;
}

// The date memo of the page footer, in the form "打印日期：2024年05月08日  ， 页码：".
QString footerDateFormat() {
    return GetLangStr(QStringLiteral("ReportFooterDate"),
                      QStringLiteral("'打印日期：'yyyy'年'mm'月'dd'日  ， 页码：'"));
}

} // namespace

TRecordListReport::TRecordListReport(QString title, QList<Column> columns, Page page, QString fontFamily,
                                     QList<QStringList> rows, QDate printDate)
    : title_(std::move(title)), columns_(std::move(columns)), page_(page), fontFamily_(std::move(fontFamily)),
      rows_(std::move(rows)), printDate_(printDate) {}

QSizeF TRecordListReport::PageSize() const {
    return {unitsOfMm(page_.sizeMm.width()), unitsOfMm(page_.sizeMm.height())};
}

int TRecordListReport::rowsPerPage() const {
    // For upright A4 with 10 mm margins this is about 1122.5 - 75.6 - 60 - 25 = 961.9 units, which
    // holds 38 rows of 25.
    const double room = PageSize().height() - marginUnits(page_.top) - marginUnits(page_.bottom) -
                        HeaderHeight - FooterHeight;
    // At least one row, even when the margins leave no room, because PageCount divides by this
    // number.
    return std::max(1, int(room / RowHeight));
}

int TRecordListReport::PageCount() const {
    const int perPage = rowsPerPage();
    const int rows = int(rows_.size());
    // Rounds up, and an empty list still gets one page. With 38 rows to a page, 77 rows need 3
    // pages; 76 rows fill 2 and get a third for the summary.
    const int dataPages = std::max(1, (rows + perPage - 1) / perPage);
    // The report summary follows the last row; it starts a page of its own when that one is full.
    const bool lastPageFull = rows > 0 && rows % perPage == 0;
    return dataPages + (lastPageFull ? 1 : 0);
}

void TRecordListReport::DrawPage(QPainter& painter, int page) const {
    const QSizeF size = PageSize();
    const double left = marginUnits(page_.left);
    const double right = size.width() - marginUnits(page_.right);
    const double top = marginUnits(page_.top);
    // Pairs with the restore at the end, so the caller gets its pen and font back.
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    drawHeader(painter, left, top);

    painter.setFont(reportFont(fontFamily_, 9));
    const int perPage = rowsPerPage();
    const int first = page * perPage;
    // On a page that holds only the summary, first equals the number of rows, so the loop draws
    // nothing between header and footer.
    const int last = std::min<int>(int(rows_.size()), first + perPage);
    for (int row = first; row < last; ++row) {
        const double y = top + HeaderHeight + (row - first) * RowHeight;
        double x = left;
        for (int column = 0; column < columns_.size(); ++column) {
            const QRectF cell(x, y, columns_[column].width, RowHeight);
            // value() gives an empty text when a row has fewer entries than there are columns.
            painter.drawText(cell, Qt::AlignCenter, rows_[row].value(column));
            // No top line is drawn: the caption boxes or the row above have already drawn it.
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            x += columns_[column].width;
        }
    }
    drawFooter(painter, right, size.height() - marginUnits(page_.bottom) - FooterHeight, page);
    painter.restore();
}

void TRecordListReport::drawHeader(QPainter& painter, double left, double top) const {
    const double bandWidth = PageSize().width() - marginUnits(page_.left) - marginUnits(page_.right);
    // The font must be set before the title is measured with the painter's metrics.
    painter.setFont(reportFont(fontFamily_, 12, true));
    // The title grows to its text and stays centred on the band.
    const double titleWidth = std::max<double>(painter.fontMetrics().horizontalAdvance(title_), 1);
    // A title wider than the band makes the offset negative and stands out equally on both sides.
    painter.drawText(QRectF(left + (bandWidth - titleWidth) / 2, top + 3, titleWidth, 25),
                     Qt::AlignCenter | Qt::TextDontClip, title_);

    painter.setFont(reportFont(fontFamily_, 9));
    double x = left;
    for (const Column& column : columns_) {
        // The captions take the lowest 25 of the 60 header units, so their boxes meet the first
        // data row, which starts at HeaderHeight.
        const QRectF cell(x, top + HeaderHeight - RowHeight, column.width, RowHeight);
        painter.drawRect(cell);
        painter.drawText(cell, Qt::AlignCenter, column.caption);
        x += column.width;
    }
}

void TRecordListReport::drawFooter(QPainter& painter, double right, double top, int page) const {
    painter.setFont(reportFont(fontFamily_, 9));
    // Both texts stand at the right of the band: the page number rightmost, the date before it.
    const QString pageText = GetLangStr(QStringLiteral("ReportPageOf"), QStringLiteral("第%1页/共%2页"))
                                 .arg(page + 1)
                                 .arg(PageCount());
    const double pageWidth = std::max<double>(painter.fontMetrics().horizontalAdvance(pageText), 60);
    const QRectF pageCell(right - pageWidth, top, pageWidth, FooterHeight);
    // The date cell ends where the page number begins, so a longer page text moves the date to the
    // left. A date wider than 200 units is still drawn in full.
    const QRectF dateCell(pageCell.left() - 200, top, 200, FooterHeight);
    painter.drawText(pageCell, Qt::AlignCenter, pageText);
    painter.drawText(dateCell, Qt::AlignCenter | Qt::TextDontClip,
                     FormatDateTime(footerDateFormat(), QDateTime(printDate_, QTime())));
}

void TRecordListReport::SetUpPrinter(QPrinter& printer) const {
    // A custom size is already given as printed, so it stays upright below; only a standard paper
    // is turned for landscape.
    const QPageSize paper = page_.paper == QPageSize::Custom
                                ? QPageSize(page_.sizeMm, QPageSize::Millimeter, {}, QPageSize::ExactMatch)
                                : QPageSize(page_.paper);
    const bool custom = page_.paper == QPageSize::Custom;
    // Puts the origin at the corner of the paper and not of the printable area. DrawPage adds the
    // margins itself, which is why the layout gets none.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(paper, !custom && page_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(), QPageLayout::Millimeter));
}

bool TRecordListReport::Print(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At 1200 dots per inch one report unit becomes 12.5 device dots.
    const double scale = printer.resolution() / UnitsPerInch;
    for (int page = 0; page < PageCount(); ++page) {
        // begin() has already opened the first page, so a new one is asked for only before the
        // later ones.
        if (page > 0)
            printer.newPage();
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        DrawPage(painter, page);
        painter.restore();
    }
    return Printers::EndPainting(painter);
}

bool TRecordListReport::WritePdf(const QString& path) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PdfFileSave pdf(path);
    if (pdf.printPath().isEmpty())
        return false;
    printer.setOutputFileName(pdf.printPath());
    printer.setCreator(QStringLiteral("Brevolant"));
    SetUpPrinter(printer);
    // commit runs only after Print has succeeded.
    return Print(printer) && pdf.commit();
}

QStringList TRecordListReport::WriteJpegs(const QString& path, int dotsPerInch) const {
    const QFileInfo target(path);
    const int pages = PageCount();
    const double scale = dotsPerInch / UnitsPerInch;
    QStringList written;
    for (int page = 0; page < pages; ++page) {
        // With three pages "list.jpg" becomes "list_1.jpg" to "list_3.jpg". A path without
        // extension gets "jpg" here, while a single page keeps the path as given.
        const QString file =
            pages == 1 ? path
                       : target.dir().filePath(QStringLiteral("%1_%2.%3")
                                                   .arg(target.completeBaseName())
                                                   .arg(page + 1)
                                                   .arg(target.suffix().isEmpty() ? "jpg" : target.suffix()));
        // A4 at 150 dots per inch gives 1240 by 1754 pixels.
        QImage image((PageSize() * scale).toSize(), QImage::Format_RGB32);
        // An inch is 0.0254 m, so 150 dots per inch are stored as 5906 per metre.
        image.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        // A new QImage has undefined content until it is filled.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        DrawPage(painter, page);
        painter.end();
        if (!SavePictureWhole(file, image, "JPG"))
            return {};
        written.append(file);
    }
    return written;
}
