/*
 * Carries a print run from cards to finished pages, on a printer, in picture files or on a device
 * lent by the caller. A run opens its target, paints cards with the target's painter and scale,
 * and ends each page through one function that counts it or records the error. The page end tells
 * the target whether a sheet or the whole run is over, and the page marked last closes the device.
 * Both kinds of run leave through a common closing step. A PDF is written under a working name and
 * committed once pages came out without an error.
 */
#include "printing/PrintOutput.h"

#include "platform/FileSave.h"
#include "platform/Multilanguage.h"
#include "platform/Printers.h"
#include "printing/BitmapFile.h"
#include "printing/CardPainter.h"
#include "printing/PrintPanel.h"
#include "printing/SheetLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>

namespace {

QString cannotWrite(const QString& path) {
    return GetLangStr(QStringLiteral("CannotWriteFile"), QStringLiteral("无法写入文件：%1")).arg(path);
}

// The printer, or the file it writes.
QString printerOf(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

} // namespace

// Full page is set before painting begins, so positions count from the paper's edge and not from
// the printer's margins. The scale turns design pixels into device dots: four times the design's
// resolution gives 4.
bool TPrinterTarget::Begin() {
    printer_.setFullPage(true);
    printer_.setDocName(QStringLiteral("Brevolant"));
    if (!beginJob())
        return false;
    const double scaleX = printer_.logicalDpiX() / double(DesignPixelsPerInch);
    const double scaleY = printer_.logicalDpiY() / double(DesignPixelsPerInch);
    sheet_ = {.sx = scaleX, .sy = scaleY, .printer = true};
    return true;
}

bool TPrinterTarget::beginJob() {
    if (painter_.begin(&printer_))
        return true;
    error_ = Printers::WritesFile(printer_)
                 ? cannotWrite(printer_.outputFileName())
                 : GetLangStr(QStringLiteral("CannotOpenPrinter"), QStringLiteral("无法打开打印机：%1"))
                       .arg(printerOf(printer_));
    return false;
}

// In a PDF run through PrintWhole the size tested is that of the working file, whose name the
// printer holds at that moment.
bool TPrinterTarget::endJob() {
    const bool ended = Printers::EndPainting(painter_);
    // A PDF document that could not be written still ends without an error.
    if (ended && (!Printers::WritesFile(printer_) || QFileInfo(printer_.outputFileName()).size() > 0))
        return true;
    error_ = GetLangStr(QStringLiteral("PrintJobUnfinished"), QStringLiteral("打印作业没有完成：%1"))
                 .arg(printerOf(printer_));
    return false;
}

// The last page is tested first, so no blank page or empty job follows it. With a job per sheet, a
// duplex front page still goes on with newPage, since its sheet has not ended.
bool TPrinterTarget::EndPage(const TPageEnd& end) {
    if (end.last)
        return endJob();
    // A file is one document: a new job would overwrite it.
    if (jobPerSheet_ && end.sheetEnd && !Printers::WritesFile(printer_)) {
        if (!endJob())
            return false;
        Printers::NextJob(printer_);
        return beginJob();
    }
    if (printer_.newPage())
        return true;
    error_ = GetLangStr(QStringLiteral("CannotStartPage"), QStringLiteral("无法开始第 %1 页：%2"))
                 .arg(end.page + 1)
                 .arg(printerOf(printer_));
    return false;
}

namespace {

// Larger pages are refused rather than allocated.
constexpr qint64 MaxPictureBytes = qint64(1) << 30;
constexpr int MaxPictureSide = 65500; // what a JPEG file holds

QImage blankPicture(QSize size, QImage::Format format) {
    size = size.expandedTo(QSize(1, 1));
    // Four bytes per pixel are counted whatever the format, in 64 bits so that the product cannot
    // overflow. 16384 by 16384 comes to exactly 1 << 30 and still passes; one more row does not.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide || bytes > MaxPictureBytes)
        return {};
    return QImage(size, format);
}

} // namespace

TPagePictureTarget::TPagePictureTarget(QSize pictureSize, double zoom, QImage::Format format)
    : picture_(blankPicture(pictureSize, format)), format_(format) {
    sheet_ = {.sx = zoom, .sy = zoom};
}

bool TPagePictureTarget::Begin() {
    // A size refused by blankPicture shows up here as a null picture, since the constructor
    // returns no error.
    if (picture_.isNull()) {
        error_ =
            GetLangStr(QStringLiteral("PictureTooLargeForMemory"), QStringLiteral("图片太大，内存不足。"));
        return false;
    }
    freshPicture();
    return true;
}

// Clears the one picture for the next page. The painter is ended before the fill, and the
// smoothing hint is set again because begin() resets a painter's settings.
void TPagePictureTarget::freshPicture() {
    if (painter_.isActive())
        painter_.end();
    picture_.fill(Qt::white);
    painter_.begin(&picture_);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

TMirroredPrinterTarget::TMirroredPrinterTarget(QPrinter& printer, QSize pictureSize, double zoom)
    : TPagePictureTarget(pictureSize, zoom, QImage::Format_RGB32), printer_(printer), pages_(printer) {}

// The page was drawn into a picture, which is now flipped left to right and stretched over the
// full sheet. The printer is opened at the first finished page, so a picture that is too large
// fails in Begin before any job starts.
bool TMirroredPrinterTarget::EndPage(const TPageEnd& end) {
    painter_.end();
    pages_.SetJobPerSheet(jobPerSheet_);
    if (!pages_.Painter().isActive() && !pages_.Begin()) {
        error_ = pages_.Error();
        return false;
    }
    QPainter& printerPainter = pages_.Painter();
    const QRect sheet = printer_.pageLayout().fullRectPixels(printer_.resolution());
    printerPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    printerPainter.drawImage(QRect(QPoint(0, 0), sheet.size()), picture_.mirrored(true, false));
    if (!pages_.EndPage(end)) {
        error_ = pages_.Error();
        return false;
    }
    if (!end.last)
        freshPicture();
    return true;
}

// Depths other than 16 and 32 give 24 bits per pixel. By default a name ends in _1 when its sheet
// is complete and in _0 when it is not: a duplex pair is base_0 and base_1, a one-sided page is
// base_1.
TPictureFilesTarget::TPictureFilesTarget(const QString& fileBase, QSize pictureSize, double zoom,
                                         int bitsPerPixel, bool asBmp, bool mirror)
    : TPagePictureTarget(pictureSize, zoom,
                         bitsPerPixel == 16   ? QImage::Format_RGB16
                         : bitsPerPixel == 32 ? QImage::Format_ARGB32
                                              : QImage::Format_RGB888),
      naming_([fileBase](const TPageEnd& end) { return fileBase + (end.sheetEnd ? "_1" : "_0"); }),
      bitsPerPixel_(bitsPerPixel), asBmp_(asBmp), mirror_(mirror) {}

QString TPictureFilesTarget::uniquePath(const QString& stem) const {
    const QString extension = asBmp_ ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    QString path = stem + extension;
    // Compares with the paths written by this target, not with the folder. Once stem.jpg has been
    // written, the next ones are stem-2.jpg and stem-3.jpg.
    for (int n = 2; written_.contains(path); ++n)
        path = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(extension);
    return path;
}

bool TPictureFilesTarget::EndPage(const TPageEnd& end) {
    // The painter must let go of the picture before it is flipped or written.
    painter_.end();
    const QString path = uniquePath(naming_(end));
    // A mirrored picture is written with 24 bits per pixel whatever the depth.
    const QImage picture = mirror_ ? picture_.mirrored(true, false) : picture_;
    const int bits = mirror_ ? 24 : bitsPerPixel_;
    if (!(asBmp_ ? WriteBitmapFile(picture, path, bits) : SavePictureWhole(path, picture, "JPG", 100))) {
        error_ = cannotWrite(path);
        return false;
    }
    written_ << path;
    if (!end.last)
        freshPicture();
    return true;
}

// Separators are replaced before leading dots are cut, so "../x" becomes ".._x" and then "_x". A
// name with nothing left takes the fallback.
QString PictureFileStem(const QString& folder, const QString& name, const QString& fallback) {
    QString file = name.trimmed();
    file.replace('/', '_').replace('\\', '_').remove(QChar(0));
    // No hidden files either.
    while (file.startsWith('.'))
        file.remove(0, 1);
    if (file.isEmpty())
        file = fallback;
    return QDir(folder).filePath(file);
}

// Painting starts at once on the caller's device, which must outlive the target.
TPainterTarget::TPainterTarget(QPaintDevice& device, double zoom) {
    painter_.begin(&device);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    sheet_ = {.sx = zoom, .sy = zoom};
}

// A page counts once the target has ended it. A target that fails without a message gets a general
// one, so the error is not left empty, which PrintWhole relies on.
bool OutputPage(TPageTarget& target, const TPageEnd& end, TRunResult& result) {
    if (target.EndPage(end)) {
        ++result.pages;
        return true;
    }
    result.error =
        target.Error().isEmpty()
            ? GetLangStr(QStringLiteral("PageNotOutput"), QStringLiteral("第 %1 页没有输出。")).arg(end.page)
            : target.Error();
    return false;
}

// The position goes into a copy of the target's placement, which stays unchanged for the next
// card. Cut lines are drawn last and lie over the card.
void PaintCardAt(const TPrintPanel& panel, const TSheetLayout& layout, TPageTarget& target, QPoint position) {
    TCardPlacement place = target.Sheet();
    place.x0 = position.x();
    place.y0 = position.y();
    TCanvas device(&target.Painter());
    PaintCardPanel(panel, device, place);
    layout.DrawCutLines(target.Painter(), target.Sheet(), position);
}

namespace {

// Ends a run after a failed or stopped page, closing the device.
TRunResult finish(TRunResult result, TPageTarget& target) {
    // Successful runs and runs that could not begin come through here too. An error already set
    // takes precedence over the target's own.
    if (result.error.isEmpty() && !target.Error().isEmpty())
        result.error = target.Error();
    if (target.Painter().isActive())
        Printers::EndPainting(target.Painter());
    return result;
}

// Why a run cannot begin: no card on the paper, or no page in the range.
QString cannotRun(const TSheetLayout& layout, const TPageRange& range, int lastPage) {
    // The first cause that applies is reported. A range starting at page 5 in a run of 3 pages
    // gets as far as the last test.
    if (layout.CardsPerPage() == 0)
        return GetLangStr(QStringLiteral("NoCardFitsPaper"), QStringLiteral("纸张上放不下卡片，没有打印。"));
    if (lastPage < 1)
        return GetLangStr(QStringLiteral("NoCardToPrint"), QStringLiteral("没有要打印的卡片。"));
    if (range.first > lastPage)
        return GetLangStr(QStringLiteral("PageBeyondRun"),
                          QStringLiteral("第 %1 页超出了要打印的页，没有打印。"))
            .arg(range.first);
    return {};
}

} // namespace

// Puts the same card on each place of the sheet, in one pass for one side or front and then back
// for both. The progress total covers all passes: 10 places on both sides count to 20.
TRunResult PrintCurrentCard(const TRunSides& run, const TSheetLayout& layout, TPageTarget& target) {
    TRunResult result;
    const bool duplex = run.side == psBothSides;
    const QList<bool> passes = duplex ? QList<bool>{false, true} : QList<bool>{run.side == psBack};
    const int perPass = int(layout.AllPositions(false).size());
    const int lastPage = std::min(int(passes.size()), run.range.last);
    result.error = cannotRun(layout, run.range, lastPage);
    if (!result.error.isEmpty() || !target.Begin())
        return finish(result, target);
    int done = 0;
    for (int page = 1; page <= lastPage; ++page) {
        const bool backPage = passes[page - 1];
        if (!run.range.Contains(page))
            continue;
        if (run.background)
            run.background(target, 1, backPage);
        layout.DrawMarks(target.Painter(), target.Sheet(), backPage);
        for (const QPoint& position : layout.AllPositions(backPage)) {
            if (run.progress && !run.progress(done, perPass * int(passes.size()))) {
                result.stopped = true;
                return finish(result, target);
            }
            PaintCardAt(backPage ? run.back : run.front, layout, target, position);
            ++done;
        }
        const bool sheetEnd = !duplex || backPage;
        if (!OutputPage(target, {.page = page, .sheetEnd = sheetEnd, .last = page == lastPage}, result))
            return finish(result, target);
    }
    return finish(result, target);
}

int RecordPageCount(const TSheetLayout& layout, int records, TPrintSide side) {
    return layout.PageCount(records) * (side == psBothSides ? 2 : 1);
}

// Goes through the records sheet by sheet, up to the range's last page. A page outside the range
// is walked through without drawing, so the cursor and the progress count stay in step with the
// page number.
TRunResult PrintRecordCards(const TRunSides& run, TRecordCursor& records, const TSheetLayout& layout,
                            TPageTarget& target) {
    TRunResult result;
    const bool duplex = run.side == psBothSides;
    const int total = records.Count() * (duplex ? 2 : 1);
    const int lastPage = std::min(RecordPageCount(layout, records.Count(), run.side), run.range.last);
    result.error = cannotRun(layout, run.range, lastPage);
    if (!result.error.isEmpty() || !target.Begin())
        return finish(result, target);
    // Sheets before the range only move the records on, a sheet's cards at a time: the run
    // starts at the sheet that holds the range's first page.
    const int pagesPerSheet = duplex ? 2 : 1;
    // With 10 cards a sheet on both sides and a range from page 6, (6 - 1) / 2 skips 2 sheets and
    // 20 records, and done starts at 40. The loop begins at page 5, which is walked but not shown
    // and then hands its records to page 6.
    const int skippedSheets =
        std::clamp((run.range.first - 1) / pagesPerSheet, 0, std::max(0, (lastPage - 1) / pagesPerSheet));
    const int skippedCards =
        int(std::min<qint64>(qint64(skippedSheets) * layout.CardsPerPage(), records.Count()));
    records.Seek(skippedCards);
    int done = skippedCards * pagesPerSheet;
    int sheetStart = skippedCards;
    for (int page = skippedSheets * pagesPerSheet + 1; page <= lastPage; ++page) {
        const bool backPage = run.side == psBack || (duplex && page % 2 == 0);
        TPrintPanel& panel = backPage ? run.back : run.front;
        const bool shown = run.range.Contains(page);
        const int sheet = duplex ? (page + 1) / 2 : page;
        if (shown && run.background)
            run.background(target, sheet, backPage);
        if (shown)
            layout.DrawMarks(target.Painter(), target.Sheet(), backPage);
        int lastRecord = -1;
        for (const QPoint& position : layout.FillingOrder(backPage)) {
            if (records.AtEnd())
                break;
            if (run.progress && !run.progress(done, total)) {
                result.stopped = true;
                // The partly filled page is still put out, marked last so that the target closes.
                // lastRecord is -1 if no card was placed on it.
                if (shown)
                    OutputPage(target, {.page = page, .last = true, .lastRecord = lastRecord}, result);
                return finish(result, target);
            }
            ++done;
            if (shown) {
                panel.Bind(records);
                if (!panel.CodeErrors().isEmpty())
                    ++result.cardsWithoutCode;
                PaintCardAt(panel, layout, target, position);
            }
            lastRecord = records.Position();
            records.Next();
        }
        // A duplex back page covers the records of its front page.
        const int nextSheet = records.Position();
        if (duplex && !backPage)
            records.Seek(sheetStart);
        else
            sheetStart = nextSheet;
        if (!shown)
            continue;
        const TPageEnd end{.page = page,
                           .sheetEnd = !duplex || backPage,
                           .last = page == lastPage,
                           .lastRecord = lastRecord};
        if (!OutputPage(target, end, result))
            return finish(result, target);
    }
    return finish(result, target);
}

// Gives a PDF run a working file name in place of the user's and puts the user's name back
// afterwards. A run without a PDF file goes straight through.
TRunResult PrintWhole(QPrinter& printer, const std::function<TRunResult(QPrinter&)>& run) {
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (file.isEmpty())
        return run(printer);
    PdfFileSave pdf(file);
    TRunResult result;
    if (pdf.printPath().isEmpty()) {
        result.error = pdf.failure();
        return result;
    }
    printer.setOutputFileName(pdf.printPath());
    result = run(printer);
    printer.setOutputFileName(file);
    result.error.replace(pdf.printPath(), file); // the user knows the file by its own name
    // A stopped run that put out at least one page is committed too; one with no page or with an
    // error is not.
    if (result.pages > 0 && result.error.isEmpty() && !pdf.commit())
        result.error = pdf.failure();
    return result;
}

// Binds the codes of each card on the sides to be printed and lists the cards that fail. A side
// that is not printed is not bound. Afterwards the cursor is back at the first card, so the same
// cursor can be used for the run.
QStringList CardsWithUncodableCodes(TPrintPanel& front, TPrintPanel& back, TPrintSide side,
                                    TRecordCursor& cards) {
    QStringList failed;
    for (cards.Seek(0); !cards.AtEnd(); cards.Next()) {
        const bool frontFails = side != psBack && !front.BindCodes(cards).isEmpty();
        const bool backFails = side != psFront && !back.BindCodes(cards).isEmpty();
        if (frontFails || backFails)
            failed << (cards.HasSerial() ? cards.serialText
                                         : QStringLiteral("%1 %2").arg(cards.FieldValue("OrderBH"),
                                                                       cards.FieldValue("WName")));
    }
    cards.Seek(0);
    return failed;
}
