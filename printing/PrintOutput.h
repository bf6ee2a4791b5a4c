#pragma once

#include "elements/ElementPrinting.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <limits>
#include <memory>

class QPrinter;
class TPrintPanel;
class TSheetLayout;

// A finished page: its number in output order (from 1), whether it ends a sheet (else it is
// the front of a duplex sheet), whether it ends the run, and the index of the last record
// placed on it (-1 without records).
struct TPageEnd {
    int page = 1;
    bool sheetEnd = true;
    bool last = true;
    int lastRecord = -1;
};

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
    // Outputs the page drawn; the last page ends the run.
    virtual bool EndPage(const TPageEnd& end) = 0;
    QString Error() const { return error_; }
    // Printers: each sheet is a print job of its own ("分页打印"); not for PDF files.
    void SetJobPerSheet(bool on) { jobPerSheet_ = on; }

protected:
    QPainter painter_;
    TCardPlacement sheet_;
    QString error_;
    bool jobPerSheet_ = false;
};

// The printer's own pages, drawn at its resolution from the paper's corner. With a job per
// sheet each sheet is sent as a print job of its own; a PDF file stays one document.
class TPrinterTarget : public TPageTarget {
public:
    explicit TPrinterTarget(QPrinter& printer) : printer_(printer) {}
    bool Begin() override;
    bool EndPage(const TPageEnd& end) override;

private:
    bool beginJob();
    bool endJob();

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

// The printer's pages from mirrored page pictures spread over the whole sheet; the print
// job begins with the first page output.
class TMirroredPrinterTarget : public TPagePictureTarget {
public:
    TMirroredPrinterTarget(QPrinter& printer, QSize pictureSize, double zoom);
    bool EndPage(const TPageEnd& end) override;

private:
    QPrinter& printer_;
    TPrinterTarget pages_;
};

// Picture files, by default named by a base and the side: "base_0.bmp" for the front of a
// duplex sheet and "base_1.bmp" for the last side, or ".jpg". A name that was written
// before in the run gets "-2", "-3" ... so that no page replaces another.
class TPictureFilesTarget : public TPagePictureTarget {
public:
    // The path of a page without its extension.
    using Naming = std::function<QString(const TPageEnd& end)>;
    TPictureFilesTarget(const QString& fileBase, QSize pictureSize, double zoom, int bitsPerPixel, bool asBmp,
                        bool mirror);
    void SetNaming(Naming naming) { naming_ = std::move(naming); }
    bool EndPage(const TPageEnd& end) override;
    QStringList Written() const { return written_; }

private:
    QString uniquePath(const QString& stem) const;

    Naming naming_;
    int bitsPerPixel_;
    bool asBmp_;
    bool mirror_;
    QStringList written_;
};

// The path of a picture file named by a text from data: the text reduced to one file name
// inside the folder (separators and "." or ".." replaced); the fallback when nothing is left.
QString PictureFileStem(const QString& folder, const QString& name, const QString& fallback);

// Draws pages on a painter of the caller's (a preview page); outputs nothing.
class TPainterTarget : public TPageTarget {
public:
    TPainterTarget(QPaintDevice& device, double zoom);
    bool Begin() override { return painter_.isActive(); }
    bool EndPage(const TPageEnd&) override { return true; }
};

enum TPrintSide { psFront, psBack, psBothSides };

// Pages of a run to output, numbered from 1, both ends included.
struct TPageRange {
    int first = 1;
    int last = std::numeric_limits<int>::max();
    bool Contains(int page) const { return page >= first && page <= last; }
};

// How a run went: the pages output, whether the user stopped it, and why it failed.
struct TRunResult {
    int pages = 0;
    bool stopped = false;
    QString error;
    bool notRun = false;      // nothing to print, and the user was told why
    int cardsWithoutCode = 0; // cards whose codes could not be encoded, printed without them
    bool Succeeded() const { return !stopped && !notRun && error.isEmpty(); }
};

// Runs a print on the printer. Printed to a PDF file, the file is replaced only once
// it is written whole; else the old file stays and the result says why.
TRunResult PrintWhole(QPrinter& printer, const std::function<TRunResult(QPrinter&)>& run);

// Called before each card with the cards done and the total; false stops the run.
using TRunProgress = std::function<bool(int done, int total)>;

// Draws what lies below the cards of a page (the page background of a preview): the
// sheet's number (front and back of a duplex sheet share it) and the side.
using TPageBackground = std::function<void(TPageTarget& target, int sheet, bool backPage)>;

// The sides a run prints and how.
struct TRunSides {
    TPrintPanel& front;
    TPrintPanel& back;
    TPrintSide side = psFront;
    TPageRange range;
    TRunProgress progress;
    TPageBackground background;
};

// The current card on every position of a sheet: the front, the back, or both for duplex
// (front page, then back page with the back mirrored into place).
TRunResult PrintCurrentCard(const TRunSides& run, const TSheetLayout& layout, TPageTarget& target);

// Records that cards are filled from, in order, with a current one.
class TRecordCursor : public TBindingValues {
public:
    virtual int Count() const = 0;
    virtual int Position() const = 0;
    virtual void Seek(int position) = 0;
};

// The cards whose codes cannot be encoded on the sides printed, each named by its serial
// text or by its record's OrderBH and name; the records are back on the first.
QStringList CardsWithUncodableCodes(TPrintPanel& front, TPrintPanel& back, TPrintSide side,
                                    TRecordCursor& cards);

// One card per record from the first, in the layout's filling order, a sheet each time the
// positions are used up; in duplex each sheet's front page is followed by its back page
// with the same records. Pages outside the range are walked but neither drawn nor output.
TRunResult PrintRecordCards(const TRunSides& run, TRecordCursor& records, const TSheetLayout& layout,
                            TPageTarget& target);
// Pages of a record run: sheets, doubled for duplex.
int RecordPageCount(const TSheetLayout& layout, int records, TPrintSide side);

// Outputs a finished page and counts it; a page the device refuses fails the run, with
// the device's reason or else a reason of its own.
bool OutputPage(TPageTarget& target, const TPageEnd& end, TRunResult& result);

// Draws one card with its cut lines at a position of the sheet.
void PaintCardAt(const TPrintPanel& panel, const TSheetLayout& layout, TPageTarget& target, QPoint position);
