#pragma once

#include "elements/ElementPrinting.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class TPrintPanel;
class TSheetLayout;

// A device that sheets are drawn on, page by page: a printer (CUPS or a PDF file), a printer
// fed with mirrored page pictures, or picture files.
class TPageTarget {
public:
    virtual ~TPageTarget() = default;
    // Opens the device; false, with the reason in Error(), when it cannot be opened.
    virtual bool Begin() = 0;
    QPainter& Painter() { return painter_; }
    // Maps the sheet (design pixels) to the device.
    const TCardPlacement& Sheet() const { return sheet_; }
    // Outputs the page drawn; the last page ends the run. Pictures are named by the
    // side: 0 the front of a duplex sheet, 1 the last side.
    virtual bool EndPage(int side, bool last) = 0;
    QString Error() const { return error_; }

protected:
    QPainter painter_;
    TCardPlacement sheet_;
    QString error_;
};

// The printer's own pages, drawn at its resolution from the paper's corner.
class TPrinterTarget : public TPageTarget {
public:
    explicit TPrinterTarget(QPrinter& printer) : printer_(printer) {}
    bool Begin() override;
    bool EndPage(int side, bool last) override;

private:
    QPrinter& printer_;
};

// A page picture of the sheet at a zoom against design pixels.
class TPagePictureTarget : public TPageTarget {
public:
    TPagePictureTarget(QSize pictureSize, double zoom, QImage::Format format);
    bool Begin() override;
    const QImage& Picture() const { return picture_; }

protected:
    void freshPicture();
    QImage picture_;
    QImage::Format format_;
};

// The printer's pages from mirrored page pictures spread over the whole sheet.
class TMirroredPrinterTarget : public TPagePictureTarget {
public:
    TMirroredPrinterTarget(QPrinter& printer, QSize pictureSize, double zoom);
    bool EndPage(int side, bool last) override;

private:
    QPrinter& printer_;
    QPainter printerPainter_;
};

// Picture files named by a base and the side: "base_0.bmp" and "base_1.bmp", or ".jpg".
class TPictureFilesTarget : public TPagePictureTarget {
public:
    TPictureFilesTarget(const QString& fileBase, QSize pictureSize, double zoom, int bitsPerPixel, bool asBmp,
                        bool mirror);
    bool EndPage(int side, bool last) override;
    QStringList Written() const { return written_; }

private:
    QString fileBase_;
    bool asBmp_;
    bool mirror_;
    QStringList written_;
};

enum TPrintSide { psFront, psBack, psBothSides };

// How a run went: the pages output, whether the user stopped it, and why it failed.
struct TRunResult {
    int pages = 0;
    bool stopped = false;
    QString error;
    bool Succeeded() const { return !stopped && error.isEmpty(); }
};

// Called before each card with the cards done and the total; false stops the run.
using TRunProgress = std::function<bool(int done, int total)>;

// The current card on every position of a sheet: the front, the back, or both for duplex
// (front page, then back page with the back mirrored into place).
TRunResult PrintCurrentCard(const TPrintPanel& front, const TPrintPanel& back, TPrintSide side,
                            const TSheetLayout& layout, TPageTarget& target,
                            const TRunProgress& progress = {});

// Cards of successive records (or serial numbers) in the layout's filling order, a page
// each time the positions are used up; bindCard fills the panel for card n (0-based).
TRunResult PrintBoundCards(TPrintPanel& panel, int cards, const std::function<void(int card)>& bindCard,
                           const TSheetLayout& layout, TPageTarget& target,
                           const TRunProgress& progress = {});

// Draws one card with its cut lines at a position of the sheet.
void PaintCardAt(const TPrintPanel& panel, const TSheetLayout& layout, TPageTarget& target, QPoint position);
