// The free layout's sheets: preview, printing and picture files, as the positions stand or
// filled sheet by sheet with serial numbers or records.
#include "elements/ElementPrinting.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/Printers.h"
#include "platform/WaitCursor.h"
#include "printing/CardPainter.h"
#include "printing/PaperSizes.h"
#include "printing/PrintFreeFrm.h"
#include "printing/PrintFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/PrintPanel.h"
#include "printing/RecordCards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

namespace {

// The values are matched against RGPrintType's item index, so their order has to follow the order
// of the group's items.
enum TFreePrintType { ptAsItStands, ptSerialNumbers, ptRecords };

// Rounds up, so a partly filled last sheet counts: 10 cards at 4 per sheet give (10 + 3) / 4 = 3
// sheets. A layout without positions gives 0 instead of a division by zero.
int sheetsFor(int cards, int perSheet) {
    return perSheet > 0 ? (cards + perSheet - 1) / perSheet : 0;
}

} // namespace

QList<int> TPrintFreeFrm::positionNumbers() const {
    // A position counts as soon as one of its sides has a panel. Hidden panels are not sorted out
    // here, so they keep their place in the filling.
    QList<int> numbers;
    for (int n = 1; n <= count_; ++n)
        if (Panel(n, false) || Panel(n, true))
            numbers << n;
    return numbers;
}

int TPrintFreeFrm::sheetCount() {
    const int perSheet = int(positionNumbers().size());
    switch (RGPrintType->ItemIndex()) {
    case ptSerialNumbers:
        // Exclusions that leave no number at all leave nothing to print.
        if (serialExclusions().NextAllowed(options_.spSerialBeginNo->value()) < 0)
            return 0;
        // spSerialEndNo holds the quantity, not the last number: beginning at 5 with a quantity of
        // 10 and 4 positions, the run needs 3 sheets.
        return sheetsFor(options_.spSerialEndNo->value(), perSheet);
    case ptRecords:
        // Opens the records on first use after startRun; if the query fails, the run has no
        // sheets.
        return openRecords() ? sheetsFor(records_->Count(), perSheet) : 0;
    default:
        return 1;
    }
}

// Has to come before a run's first sheetCount or RunPages. RunPages does not call it itself, so
// the pages of one preview share the number walk and the opened records.
void TPrintFreeFrm::startRun() {
    serialSheets_.clear();
    if (RGPrintType->ItemIndex() == ptRecords) {
        // Each run reads the records afresh.
        records_.reset();
        // Without this reset openRecords would give up at once after an earlier failure and never
        // try the query again.
        recordsFailed_ = false;
    }
}

int TPrintFreeFrm::PageCount() {
    return sheetCount() * (ckDoubleSide->isChecked() ? 2 : 1);
}

// Binds the elements on the panels themselves, not copies, so the panels keep these values until
// the next binding. Front and back get the same number or record.
void TPrintFreeFrm::bindPosition(int number, TBindingValues& values) {
    for (bool back : {false, true})
        if (TFreeCardPanel* panel = Panel(number, back))
            for (TGraphicControl* element : panel->Elements())
                ElementPrinting::Bind(*element, *element, values);
}

// Fills a sheet with its serial numbers, or just counts them when bind is false. serialSheets_[n -
// 1] holds the state at the start of sheet n, which lets the preview jump between pages without
// walking from the first number again.
int TPrintFreeFrm::bindSerialSheet(int sheet, bool bind) {
    const TNumberExclusions exclusions = serialExclusions();
    const int quantity = options_.spSerialEndNo->value();
    if (serialSheets_.isEmpty())
        serialSheets_.append({options_.spSerialBeginNo->value(), 0});
    // Sheets before this one are walked without binding, once.
    while (serialSheets_.size() < sheet) {
        SerialWalk walk = serialSheets_.last();
        for (int i = 0; i < positionNumbers().size() && walk.given < quantity; ++i) {
            // With 4 positions, a beginning at 1 and final digit 4 excluded, the first sheet takes
            // 1, 2, 3 and 5, so the next one starts with next = 6 and given = 4. The max keeps the
            // walk moving when NextAllowed finds no number and answers below zero.
            walk.next = std::max(exclusions.NextAllowed(walk.next), walk.next) + 1;
            ++walk.given;
        }
        serialSheets_.append(walk);
    }
    // A copy: the stored start stays as it is, so filling the same sheet again gives the same
    // numbers.
    SerialWalk walk = serialSheets_[sheet - 1];
    TBindingValues values;
    values.noDatabase = true;
    values.dateText = DateText();
    int positions = 0;
    for (int number : positionNumbers()) {
        // Ends the last sheet early: with a quantity of 10 and 4 positions, sheet 3 starts with 8
        // given and returns 2.
        if (walk.given >= quantity)
            break;
        const qint64 serial = exclusions.NextAllowed(walk.next);
        if (serial < 0)
            break; // every number is excluded
        values.serialText = serialText(serial);
        if (bind)
            bindPosition(number, values);
        walk.next = serial + 1;
        ++walk.given;
        ++positions;
    }
    return positions;
}

int TPrintFreeFrm::bindSheet(int sheet, bool bind) {
    const QList<int> numbers = positionNumbers();
    if (RGPrintType->ItemIndex() == ptSerialNumbers)
        return bindSerialSheet(sheet, bind);
    // As it stands, nothing is bound and the whole layout is painted.
    if (RGPrintType->ItemIndex() != ptRecords)
        return int(numbers.size());
    if (!records_)
        return 0;
    records_->dateText = DateText();
    // Sheets can be asked for in any order because the start is computed: with 4 positions, sheet
    // 3 seeks to 8.
    records_->Seek((sheet - 1) * int(numbers.size()));
    int positions = 0;
    for (int number : numbers) {
        if (records_->AtEnd())
            break;
        if (bind)
            bindPosition(number, *records_);
        // Moves on even when nothing is bound, so that the count stops where the records end.
        records_->Next();
        ++positions;
    }
    return positions;
}

void TPrintFreeFrm::paintPosition(TFreeCardPanel& panel, TPageTarget& target) {
    // The copied placement is moved to the panel's corner for the card. The cut lines take the
    // unmoved sheet, since panel.geometry() already contains the position.
    TCardPlacement place = target.Sheet();
    place.x0 = panel.x();
    place.y0 = panel.y();
    TCanvas device(&target.Painter());
    PaintCard(panel.Elements(), panel.size(), panel.Color(), device, place);
    DrawCutLines(target.Painter(), target.Sheet(), panel.geometry(), TCutLineType(RGBodyLine->ItemIndex()));
}

void TPrintFreeFrm::paintPageBackground(TPageTarget& target, bool back) {
    if (!(back ? options_.ckPrintPageBG_Back : options_.ckPrintPageBG_Front)->isChecked())
        return;
    TCanvas device(&target.Painter());
    PaintCardPanel(*options_.PnlPageBack, device, target.Sheet());
}

TRunResult TPrintFreeFrm::RunPages(TPageTarget& target, TPageRange range, const TRunProgress& progress,
                                   bool withPageBackground) {
    TRunResult result;
    const bool duplex = ckDoubleSide->isChecked();
    const int pageCount = sheetCount() * (duplex ? 2 : 1);
    const int lastPage = std::min(pageCount, range.last);
    // Duplex sheets give two pages, front first, so sheet 2 is pages 3 and 4. Otherwise a sheet
    // gives one page, of the side now shown in the window.
    const QList<bool> sides = duplex ? QList<bool>{false, true} : QList<bool>{ShowsBack()};
    // Checked before Begin, so a run without pages never starts the target.
    if (lastPage < range.first) {
        result.error = GetLangStr(QStringLiteral("NoPageToPrint"), QStringLiteral("没有要打印的页。"));
        return result;
    }
    if (!target.Begin()) {
        result.error = target.Error();
        return result;
    }
    int done = 0;
    for (int sheet = 1; (sheet - 1) * sides.size() + 1 <= lastPage; ++sheet) {
        const int firstPage = (sheet - 1) * int(sides.size()) + 1;
        // The sheet is filled even if the range takes just its back: for page 4 alone, firstPage
        // is 3 and the second test holds.
        const bool shown = range.Contains(firstPage) || (duplex && range.Contains(firstPage + 1));
        const int positions = bindSheet(sheet, shown);
        for (int s = 0; s < sides.size(); ++s) {
            const int page = firstPage + s;
            if (!range.Contains(page) || page > lastPage)
                continue;
            if (withPageBackground)
                paintPageBackground(target, sides[s]);
            // Positions beyond the filled count are left out, so the last sheet does not repeat
            // cards of the sheet before.
            for (int number : positionNumbers().mid(0, positions)) {
                if (progress)
                    progress(done++, (lastPage - range.first + 1) * positions);
                // A hidden position uses up its number or record; just its drawing is skipped.
                // isHidden() asks about the panel itself, so one that is out of sight because its
                // page is hidden still prints.
                TFreeCardPanel* panel = Panel(number, sides[s]);
                if (panel && !panel->isHidden())
                    paintPosition(*panel, target);
            }
            // In duplex the sheet ends after the back; the front page reports sheetEnd as false.
            if (!OutputPage(target, {.page = page, .sheetEnd = !duplex || sides[s], .last = page == lastPage},
                            result)) {
                if (target.Painter().isActive())
                    Printers::EndPainting(target.Painter());
                return result;
            }
        }
    }
    return result;
}

TRunResult TPrintFreeFrm::PrintFreeLayoutTo(QPrinter& printer, TPageRange range, bool mirror,
                                            const TRunProgress& progress) {
    PaperSizes::ApplyPrinterPaper(printer, options_.spPageWidth->value(), options_.spPageHeight->value(),
                                  options_.cobPageType->currentIndex(), options_.rbPortrait->isChecked(),
                                  false);
    startRun();
    std::unique_ptr<TPageTarget> target;
    if (mirror) {
        // Mirrored sheets are drawn at twice the design resolution.
        constexpr double zoom = 2;
        target = std::make_unique<TMirroredPrinterTarget>(printer, PageSize() * zoom, zoom);
    } else {
        target = std::make_unique<TPrinterTarget>(printer);
    }
    // The whole run runs to its end: progress is shown, never stopped.
    const TRunProgress shown = [progress](int done, int total) {
        if (progress)
            progress(done, total);
        return true;
    };
    return RunPages(*target, range, shown);
}

TRunResult TPrintFreeFrm::PrintFreeLayoutToFiles(const QString& filePrefix, double zoom, QSize pictureSize,
                                                 int bitsPerPixel, bool asBmp, bool mirror) {
    startRun();
    TPictureFilesTarget target({}, pictureSize, zoom, bitsPerPixel, asBmp, mirror);
    // Files are numbered by page, not by sheet: in duplex, "card_3" is the front of sheet 2.
    target.SetNaming(
        [filePrefix](const TPageEnd& end) { return filePrefix + "_" + QString::number(end.page); });
    return RunPages(target, {});
}

std::unique_ptr<TPrintFrm> TPrintFreeFrm::MakePreview() {
    startRun();
    auto preview = std::make_unique<TPrintFrm>(this);
    preview->SetPortrait(options_.rbPortrait->isChecked());
    preview->SetSource(4);
    // Each request runs a single page through RunPages, which fills that page's sheet again before
    // painting. The functions capture this window, so the preview must not outlive it. PageCount
    // also opens the records, which settles recordsFailed_ for btnPrintClick.
    preview->SetPages(PageCount(), PageSize(), [this](QPaintDevice& device, int page, double zoom) {
        TPainterTarget target(device, zoom);
        RunPages(target, {page, page}, {}, true);
    });
    preview->SetPrint([this](QPrinter& printer, TPageRange range, bool mirror, const TRunProgress& progress) {
        return PrintFreeLayoutTo(printer, range, mirror, progress);
    });
    return preview;
}

void TPrintFreeFrm::btnPrintClick() {
    ckShowMoveBtn->setChecked(false);
    std::unique_ptr<TPrintFrm> preview;
    {
        WaitCursor wait;
        preview = MakePreview();
    }
    // Reached with no records, a quantity of zero, all numbers excluded, or a filled run on a
    // layout without positions.
    if (preview->PageCount() == 0) {
        // A query that cannot be read was reported when it was opened.
        if (!recordsFailed_)
            Dialogs::MessageBox(GetLangStr("NoRecords", QStringLiteral("没有要打印的记录！")), NoticeTitle(),
                                Dialogs::MB_ICONINFORMATION);
        return;
    }
    Dialogs::ShowModal(preview.get());
}
