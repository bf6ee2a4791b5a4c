#include "printing/PrintOutput.h"

#include "printing/CardPainter.h"
#include "printing/PrintPanel.h"
#include "printing/SheetLayout.h"

#include <QPrinter>

namespace {

QString cannotWrite(const QString& path) {
    return QStringLiteral("无法写入文件：%1").arg(path);
}

} // namespace

bool TPrinterTarget::Begin() {
    printer_.setFullPage(true);
    printer_.setDocName(QStringLiteral("Brevolant"));
    if (!painter_.begin(&printer_)) {
        const bool toFile = !printer_.outputFileName().isEmpty();
        error_ = toFile ? cannotWrite(printer_.outputFileName())
                        : QStringLiteral("无法打开打印机：%1").arg(printer_.printerName());
        return false;
    }
    const double scaleX = printer_.logicalDpiX() / double(DesignPixelsPerInch);
    const double scaleY = printer_.logicalDpiY() / double(DesignPixelsPerInch);
    sheet_ = {.sx = scaleX, .sy = scaleY, .printer = true};
    return true;
}

bool TPrinterTarget::EndPage(int, bool last) {
    if (last)
        return painter_.end();
    return printer_.newPage();
}

TPagePictureTarget::TPagePictureTarget(QSize pictureSize, double zoom, QImage::Format format)
    : picture_(pictureSize.expandedTo(QSize(1, 1)), format), format_(format) {
    sheet_ = {.sx = zoom, .sy = zoom};
}

bool TPagePictureTarget::Begin() {
    if (picture_.isNull()) {
        error_ = QStringLiteral("图片太大，内存不足。");
        return false;
    }
    freshPicture();
    return true;
}

void TPagePictureTarget::freshPicture() {
    if (painter_.isActive())
        painter_.end();
    picture_.fill(Qt::white);
    painter_.begin(&picture_);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

TMirroredPrinterTarget::TMirroredPrinterTarget(QPrinter& printer, QSize pictureSize, double zoom)
    : TPagePictureTarget(pictureSize, zoom, QImage::Format_RGB32), printer_(printer) {}

bool TMirroredPrinterTarget::EndPage(int, bool last) {
    painter_.end();
    if (!printerPainter_.isActive()) {
        printer_.setFullPage(true);
        printer_.setDocName(QStringLiteral("Brevolant"));
        if (!printerPainter_.begin(&printer_)) {
            error_ = QStringLiteral("无法打开打印机：%1").arg(printer_.printerName());
            return false;
        }
    } else if (!printer_.newPage()) {
        return false;
    }
    const QRect sheet = printer_.pageLayout().fullRectPixels(printer_.resolution());
    printerPainter_.setRenderHint(QPainter::SmoothPixmapTransform);
    printerPainter_.drawImage(QRect(QPoint(0, 0), sheet.size()), picture_.mirrored(true, false));
    if (last)
        return printerPainter_.end();
    freshPicture();
    return true;
}

TPictureFilesTarget::TPictureFilesTarget(const QString& fileBase, QSize pictureSize, double zoom,
                                         int bitsPerPixel, bool asBmp, bool mirror)
    : TPagePictureTarget(pictureSize, zoom,
                         bitsPerPixel == 16   ? QImage::Format_RGB16
                         : bitsPerPixel == 32 ? QImage::Format_ARGB32
                                              : QImage::Format_RGB888),
      fileBase_(fileBase), asBmp_(asBmp), mirror_(mirror) {}

bool TPictureFilesTarget::EndPage(int side, bool last) {
    painter_.end();
    const QString path = fileBase_ + QStringLiteral("_%1.%2").arg(side).arg(asBmp_ ? "bmp" : "jpg");
    // A mirrored picture is written with 24 bits per pixel whatever the depth.
    const QImage picture =
        mirror_ ? picture_.mirrored(true, false).convertToFormat(QImage::Format_RGB888) : picture_;
    if (!picture.save(path, asBmp_ ? "BMP" : "JPG", asBmp_ ? -1 : 100)) {
        error_ = cannotWrite(path);
        return false;
    }
    written_ << path;
    if (!last)
        freshPicture();
    return true;
}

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
    if (result.error.isEmpty() && !target.Error().isEmpty())
        result.error = target.Error();
    if (target.Painter().isActive())
        target.Painter().end();
    return result;
}

} // namespace

TRunResult PrintCurrentCard(const TPrintPanel& front, const TPrintPanel& back, TPrintSide side,
                            const TSheetLayout& layout, TPageTarget& target, const TRunProgress& progress) {
    TRunResult result;
    if (!target.Begin())
        return finish(result, target);
    const QList<bool> passes = side == psBothSides ? QList<bool>{false, true} : QList<bool>{side == psBack};
    const int perPass = int(layout.AllPositions(false).size());
    int done = 0;
    for (int pass = 0; pass < passes.size(); ++pass) {
        const bool backPage = passes[pass];
        layout.DrawMarks(target.Painter(), target.Sheet(), backPage);
        for (const QPoint& position : layout.AllPositions(backPage)) {
            if (progress && !progress(done, perPass * int(passes.size()))) {
                result.stopped = true;
                return finish(result, target);
            }
            PaintCardAt(backPage ? back : front, layout, target, position);
            ++done;
        }
        const bool last = pass == passes.size() - 1;
        if (!target.EndPage(last ? 1 : 0, last))
            return finish(result, target);
        ++result.pages;
    }
    return result;
}

TRunResult PrintBoundCards(TPrintPanel& panel, int cards, const std::function<void(int card)>& bindCard,
                           const TSheetLayout& layout, TPageTarget& target, const TRunProgress& progress) {
    TRunResult result;
    if (!target.Begin())
        return finish(result, target);
    const QList<QPoint> positions = layout.FillingOrder(false);
    int card = 0;
    while (card < cards) {
        layout.DrawMarks(target.Painter(), target.Sheet(), false);
        for (int slot = 0; slot < positions.size() && card < cards; ++slot, ++card) {
            if (progress && !progress(card, cards)) {
                result.stopped = true;
                return finish(result, target);
            }
            bindCard(card);
            PaintCardAt(panel, layout, target, positions[slot]);
        }
        if (!target.EndPage(1, card >= cards))
            return finish(result, target);
        ++result.pages;
    }
    if (cards == 0)
        target.EndPage(1, true);
    return result;
}
