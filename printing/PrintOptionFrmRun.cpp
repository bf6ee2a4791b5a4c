// Showing the print dialog and its runs: printing the current card, picture files.
#include "designer/ChildFrm.h"
#include "persondata/SharedRoutines.h"
#include "persons/InDataQuickFrm.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Printers.h"
#include "platform/WaitCursor.h"
#include "printing/LastPrintTarget.h"
#include "printing/PaperSizes.h"
#include "printing/PrintFreeFrm.h"
#include "printing/PrintFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/PrintPanel.h"
#include "printing/PrintToFileFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

// Fits one dialog to its different uses by hiding sheets and buttons. Picture mode keeps just the
// first sheet, page setup just the second, and both printing modes keep all three. Several
// conditions work by exclusion, so a new mode has to be checked against each of them.
void TPrintOptionFrm::SetMode(TPrintDialogMode mode) {
    mode_ = mode;
    const bool print = mode == pmPrint;
    const bool printing = print || mode == pmFreePrint;
    SetSheetVisible(TabSheet1, mode != pmPageSetup);
    SetSheetVisible(TabSheet2, printing || mode == pmPageSetup);
    SetSheetVisible(TabSheet4, printing);
    SetSheetEnabled(TabSheet1, true);
    btnNext1->setVisible(mode != pmSaveAsPicture);
    btnPre->setVisible(mode != pmPageSetup);
    btnNext2->setVisible(mode != pmPageSetup);
    RBDoubleSide->setVisible(true);
    for (QWidget* printOnly : std::initializer_list<QWidget*>{
             ckPrintDefaultParam, GroupBox7, GroupBox8, ckPrintByPage, ckPreview, btnPrint, btnPrintToFile})
        printOnly->setVisible(mode != pmFreePrint);
}

bool TPrintOptionFrm::SaveAsPictureMode() const {
    return mode_ == pmSaveAsPicture;
}

// Brings the dialog up to date with the open document each time it is shown. The runs paint the
// copied panels and not the designer's own stages. Without a document it returns at once and the
// controls keep what they had.
void TPrintOptionFrm::FormShow() {
    TChildFrm* document = Document();
    if (!document)
        return;
    PnlFront->CloneStage(*document->DsnStage);
    PnlBack->CloneStage(*document->DsnStage_Back);
    PnlPageBack->CloneStage(*document->DsnStage_PageBg);
    const TDsnStage& pageBackground = *document->DsnStage_PageBg;
    // The height is the stage's own while CurrentSide is 3, and otherwise the value kept in its
    // Tag.
    PnlPageBack->resize(pageBackground.Width(),
                        document->CurrentSide == 3 ? pageBackground.Height() : pageBackground.Tag());
    if (document->CurrentSide == 1)
        RBFront->setChecked(true);
    else if (document->CurrentSide == 2)
        RBBack->setChecked(true);
    btnOKPageSet->setVisible(mode_ == pmPageSetup);
    btnOKFreePrint->setVisible(mode_ == pmFreePrint);
    btnSaveToPic->setVisible(SaveAsPictureMode());
    RBDataBaseCard->setText(GetLangStr("CurDBLink", QStringLiteral("连接数据资料打印(当前数据库为：")) +
                            QFileInfo(CurrentDBPath).fileName() + ")");
    stopRequested_ = false;
    FillPrinters(); // printers added or removed since the last showing
    if (SheetVisible(TabSheet1))
        PageControl1->setCurrentWidget(PageControl1->isTabEnabled(0) ? TabSheet1 : TabSheet2);
    else
        PageControl1->setCurrentWidget(TabSheet2);
    SetPaperType(cobPageType->currentIndex());
    // Picture mode takes its own values in place of the saved print settings. Both calls follow
    // SetPaperType, so it cannot overwrite what they set.
    if (SaveAsPictureMode())
        ApplySaveAsPictureValues();
    else
        LoadPrintParams();
    FillSortFields();
}

// Each item shows the label and keeps the field name as its data. The order number goes in before
// the database is read, so index 0 is valid even when BuildPersonFields throws.
void TPrintOptionFrm::FillSortFields() {
    cobFieldLst->clear();
    cobFieldLst->addItem(Messages::OrderNumber(), QStringLiteral("OrderBH"));
    try {
        for (const PersonField& field : BuildPersonFields(CurrentDBPath))
            cobFieldLst->addItem(field.label, field.name);
    } catch (const std::exception&) {
        // No readable person database: the order number only.
    }
    cobFieldLst->setCurrentIndex(0);
}

// Rebuilds the list as the installed printers followed by one PDF entry without item data.
// PrintsToPdf knows that entry by its being last, so nothing may be added after it. The old choice
// has to be read before clear().
void TPrintOptionFrm::FillPrinters() {
    // The printer chosen before stays chosen while it exists; at first the default one.
    const bool pdf = cobPrinter->count() > 0 && PrintsToPdf();
    const QString chosen =
        cobPrinter->count() > 0 ? cobPrinter->currentData().toString() : Printers::DefaultName();
    cobPrinter->clear();
    for (const QString& name : Printers::Names())
        cobPrinter->addItem(name, name);
    cobPrinter->addItem(GetLangStr("PdfFile", QStringLiteral("PDF 文件")));
    // PDF is restored by position, a printer by name. If the name is gone the default printer is
    // taken; if that is not found either, -1 becomes 0, which is the PDF entry when no printer is
    // installed.
    int current = pdf ? cobPrinter->count() - 1 : cobPrinter->findData(chosen);
    if (current < 0)
        current = cobPrinter->findData(Printers::DefaultName());
    cobPrinter->setCurrentIndex(std::max(current, 0));
}

// On an empty list this is true as well, since -1 equals 0 - 1, which is why FillPrinters tests
// the count first.
bool TPrintOptionFrm::PrintsToPdf() const {
    return cobPrinter->currentIndex() == cobPrinter->count() - 1;
}

namespace {

// The items of a list joined pairwise by a pattern of the language ("%1、%2").
QString joined(const QStringList& items, const QString& pattern) {
    // An empty list gives an empty text. Otherwise the items are folded from the left: 1, 4–5 and
    // 7 become "1、4–5" and then "1、4–5、7".
    QString text = items.value(0);
    for (qsizetype i = 1; i < items.size(); ++i)
        text = pattern.arg(text, items[i]);
    return text;
}

// The columns or rows of the grid off the paper: "第 5 行", "第 1、4–5 栏".
QString offPaper(int first, int count, int total, bool columns) {
    if (count == 0)
        return columns ? GetLangStr("NoColumnOnPaper", QStringLiteral("每一栏都超出了纸张"))
                       : GetLangStr("NoRowOnPaper", QStringLiteral("每一行都超出了纸张"));
    QStringList ranges;
    const auto add = [&ranges](int from, int to) {
        if (from <= to)
            ranges << (from == to ? QString::number(from) : QStringLiteral("%1–%2").arg(from).arg(to));
    };
    // The placed columns or rows form one block, so what is off the paper lies before it or after
    // it. With total 5, first 2 and count 2 the stretches are 1–1 and 4–5, written "1" and "4–5".
    // An empty stretch, such as 1–0 when first is 1, is dropped.
    add(1, first - 1);
    add(first + count, total);
    return (columns ? GetLangStr("ColumnsOffPaper", QStringLiteral("第 %1 栏超出了纸张"))
                    : GetLangStr("RowsOffPaper", QStringLiteral("第 %1 行超出了纸张")))
        .arg(joined(ranges, GetLangStr("OffPaperNumbers", QStringLiteral("%1、%2"))));
}

// Ten hundredths of a centimetre are one millimetre: 2100 by 2970 is shown as "210.0 × 297.0".
QString millimetres(QSizeF hundredthsOfCm) {
    return QStringLiteral("%1 × %2")
        .arg(hundredthsOfCm.width() / 10, 0, 'f', 1)
        .arg(hundredthsOfCm.height() / 10, 0, 'f', 1);
}

// What of the grid lies off the paper, with the paper's and the card's size; empty when
// all of it lies on the paper.
QString misfitText(const TSheetLayout& layout) {
    const TSheetSettings& grid = layout.Settings();
    QStringList off;
    if (layout.PlacedColumns() < grid.columns)
        off << offPaper(layout.FirstPlacedColumn(), layout.PlacedColumns(), grid.columns, true);
    if (layout.PlacedRows() < grid.rows)
        off << offPaper(layout.FirstPlacedRow(), layout.PlacedRows(), grid.rows, false);
    if (off.isEmpty())
        return {};
    const QSize card = layout.CardSize();
    return GetLangStr("LayoutOffPaper",
                      QStringLiteral(
                          "按当前的边距和卡间距离，纸张（%1 毫米）放不下 %2 栏 × %3 行卡片（%4 毫米）：%5。"))
        .arg(millimetres(QSizeF(grid.pageWidth, grid.pageHeight)))
        .arg(grid.columns)
        .arg(grid.rows)
        .arg(millimetres(QSizeF(HundredthsOfCmOf(card.width()), HundredthsOfCmOf(card.height()))),
             joined(off, GetLangStr("OffPaperParts", QStringLiteral("%1，%2"))));
}

} // namespace

// Decides whether a run may start. A grid wholly on the paper passes without a question, one with
// no card on the paper is refused, and one that fits in part is left to the user. On false the
// caller must not go on.
bool TPrintOptionFrm::ConfirmLayout(const TSheetLayout& layout) {
    const QString misfit = misfitText(layout);
    if (misfit.isEmpty())
        return true;
    if (layout.CardsPerPage() == 0) {
        Dialogs::MessageBox(
            misfit + "\n" +
                GetLangStr("LayoutNoCard",
                           QStringLiteral("请调整边距、卡间距离、每页分栏、每栏数量或纸张。")),
            WarningTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
    const QString fewer =
        GetLangStr("LayoutFewerCards",
                   QStringLiteral("每页将只排 %1 栏 × %2 行，其余的卡片排到后面的纸上。是否继续？"))
            .arg(layout.PlacedColumns())
            .arg(layout.PlacedRows());
    return Dialogs::MessageBox(misfit + "\n\n" + fewer, WarningTitle(),
                               int(Dialogs::MB_YESNO) | Dialogs::MB_ICONWARNING) == Dialogs::IDYES;
}

// Checks the printer, then the layout, then either opens the preview or asks and prints. Once both
// checks have passed, FinishRun is called on each way out, also when the user answers no or no
// preview was made.
void TPrintOptionFrm::btnPrintClick() {
    const QString printerName = cobPrinter->currentData().toString();
    // The PDF entry has no printer name, so it skips the test for an installed printer.
    if (!PrintsToPdf() && !Printers::Exists(printerName)) {
        Dialogs::MessageBox(GetLangStr("NoPrint", QStringLiteral("预览出错！请先安装打印机！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    if (!ConfirmLayout(TSheetLayout(SheetSettings(), PrintedCardSize())))
        return;
    if (ckPreview->isChecked()) {
        std::unique_ptr<TPrintFrm> preview;
        {
            WaitCursor wait;
            preview = MakePreview();
        }
        if (preview)
            Dialogs::ShowModal(preview.get());
        FinishRun();
        return;
    }
    ShowStatus(true);
    ProgressBar->setValue(0);
    QCoreApplication::processEvents();
    if (Dialogs::MessageBox(GetLangStr("Print", QStringLiteral("是否直接发送打印？")), InformationTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) == Dialogs::IDYES)
        PrintToPrinter(printerName);
    FinishRun();
}

void TPrintOptionFrm::PrintToPrinter(const QString& printerName) {
    QPrinter printer(QPrinter::HighResolution);
    if (PrintsToPdf()) {
        const QString file = Dialogs::SaveFile(GetLangStr("PdfFileTitle", QStringLiteral("打印到 PDF 文件")),
                                               QStringLiteral("PDF (*.pdf)"), LastPrintTarget::PdfFile());
        if (file.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        Printers::Select(printer, printerName);
    }
    LastPrintTarget::AddPdfSuffix(printer);
    // Has to come before PrintWhole, which puts a working file name into the printer while a PDF
    // is written.
    LastPrintTarget::Remember(printer);
    WaitCursor wait;
    ReportPrintRun(PrintWhole(printer, [this](QPrinter& target) {
        if (RBCurrCard->isChecked())
            return PrintCurrentCardTo(target, {}, false, Progress());
        if (RBSerialNo->isChecked())
            return PrintSerialCardsTo(target, {}, false, Progress());
        return PrintDataCardsTo(target, {}, false, Progress());
    }));
}

QString CardsWithoutCodeNote(const TRunResult& result) {
    if (result.cardsWithoutCode == 0)
        return {};
    return GetLangStr("CardsWithoutCode", QStringLiteral("%1 张卡片的条码无法编码，已不带条码打印。"))
        .arg(result.cardsWithoutCode);
}

// Shows one message at most. A success with no card lacking its code shows nothing, and neither
// does a result that carries just notRun, for example after OpenSerialCards has shown its own
// message.
void ReportPrintRun(const TRunResult& result) {
    if (result.Succeeded() && result.cardsWithoutCode > 0)
        Dialogs::MessageBox(CardsWithoutCodeNote(result), NoticeTitle(), Dialogs::MB_ICONINFORMATION);
    else if (result.stopped)
        Dialogs::MessageBox(
            GetLangStr("PrintStopped", QStringLiteral("打印已停止，已完成 %1 页。")).arg(result.pages),
            NoticeTitle(), Dialogs::MB_ICONINFORMATION);
    else if (!result.error.isEmpty())
        Dialogs::MessageBox(
            result.error + "\n" +
                GetLangStr("PagesWritten", QStringLiteral("已完成 %1 页。")).arg(result.pages),
            WarningTitle(), Dialogs::MB_ICONERROR);
}

// When both sides are printed the front decides, so one layout serves front and back pages.
QSize TPrintOptionFrm::PrintedCardSize() const {
    return PrintSide() == psBack ? PnlBack->CardSize() : PnlFront->CardSize();
}

// Readies the printer's paper and picks direct or mirrored output. The paper stays as the printer
// has it when its defaults are wanted, except for printing both sides, where the page and duplex
// settings are applied regardless.
std::unique_ptr<TPageTarget> TPrintOptionFrm::PrinterTarget(QPrinter& printer, bool mirror) {
    const bool duplex = PrintSide() == psBothSides;
    if (!ckPrintDefaultParam->isChecked() || duplex)
        PaperSizes::ApplyPrinterPaper(printer, spPageWidth->value(), spPageHeight->value(),
                                      cobPageType->currentIndex(), rbPortrait->isChecked(), duplex);
    std::unique_ptr<TPageTarget> target;
    if (mirror) {
        // Mirrored sheets are drawn at twice the design resolution.
        constexpr double zoom = 2;
        const QSize page(RoundHalfEven(PixelsOf(spPageWidth->value()) * zoom),
                         RoundHalfEven(PixelsOf(spPageHeight->value()) * zoom));
        target = std::make_unique<TMirroredPrinterTarget>(printer, page, zoom);
    } else {
        target = std::make_unique<TPrinterTarget>(printer);
    }
    target->SetJobPerSheet(ckPrintByPage->isChecked());
    return target;
}

// The run works on the dialog's own panels, so binding a record changes them. The range stays at
// its default unless the caller sets it, as PrintCurrentCardTo does.
TRunSides TPrintOptionFrm::RunSides(const TRunProgress& progress) {
    return {.front = *PnlFront, .back = *PnlBack, .side = PrintSide(), .progress = progress};
}

TRunResult TPrintOptionFrm::PrintCurrentCardTo(QPrinter& printer, TPageRange range, bool mirror,
                                               const TRunProgress& progress) {
    const std::unique_ptr<TPageTarget> target = PrinterTarget(printer, mirror);
    TRunSides run = RunSides(progress);
    run.range = range;
    return PrintCurrentCard(run, PrinterLayout(printer, mirror), *target);
}

TSheetLayout TPrintOptionFrm::PrinterLayout(const QPrinter& printer, bool mirror) const {
    TSheetSettings settings = SheetSettings();
    // Left as the printer has it, the paper may differ from the page set here; a mirrored
    // page is stretched over the paper whatever its size.
    if (ckPrintDefaultParam->isChecked() && PrintSide() != psBothSides && !mirror) {
        // Apart from mirroring, the condition is the opposite of the one in PrinterTarget, so the
        // size is read from the printer just when it was not set there. A paper width of 210 mm
        // becomes 2100 hundredths of a centimetre.
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        settings.pageWidth = RoundHalfEven(paper.width() * 10);
        settings.pageHeight = RoundHalfEven(paper.height() * 10);
    }
    return TSheetLayout(settings, PrintedCardSize());
}

TRunResult TPrintOptionFrm::PrintCurrentCardToFiles(const QString& fileBase, double zoom, QSize pictureSize,
                                                    int bitsPerPixel, bool asBmp, bool mirror) {
    const TSheetLayout layout(SheetSettings(), PrintedCardSize());
    TPictureFilesTarget target(fileBase, pictureSize, zoom, bitsPerPixel, asBmp, mirror);
    // Showing the status also clears an earlier stop, which would otherwise end this run at its
    // first card.
    ShowStatus(true);
    const TRunResult result = PrintCurrentCard(RunSides(Progress()), layout, target);
    ShowStatus(false);
    return result;
}

// Makes the callback that a run asks before each card; returning false ends the run. Handling
// pending events here is what lets a click on the stop button reach btnStopClick while the run is
// busy.
TRunProgress TPrintOptionFrm::Progress() {
    return [this](int done, int total) {
        ProgressBar->setMaximum(total);
        ProgressBar->setValue(done);
        QCoreApplication::processEvents();
        return !stopRequested_;
    };
}

// The stop request is cleared both on showing and on hiding, so it does not carry over into the
// next run.
void TPrintOptionFrm::ShowStatus(bool visible) {
    pnStatus->setVisible(visible);
    stopRequested_ = false;
}

// Records the request; the run ends at its next progress call. A visible dialog closes at once,
// while the run is still on the call stack, so the dialog object has to outlive the run.
void TPrintOptionFrm::btnStopClick() {
    stopRequested_ = true;
    if (isVisible())
        done(Dialogs::IDNO);
}

void TPrintOptionFrm::FinishRun() {
    SavePrintParams();
    if (TChildFrm* document = Document())
        document->SetModified(true);
    ShowStatus(false);
    // The quick card's records are printed: the next quick card starts afresh.
    FreeInDataQuickFrm();
}

void TPrintOptionFrm::btnOKPageSetClick() {
    SavePrintParams();
    accept();
}

void TPrintOptionFrm::btnOKFreePrintClick() {
    TChildFrm* document = Document();
    if (!document)
        return;
    // The card is measured on the designer's front stage and the grid comes from
    // FreeLayoutSettings, so the check concerns the free layout and not the normal sheet.
    const QSize card(document->DsnStage->Width(), document->DsnStage->Height());
    if (!ConfirmLayout(TSheetLayout(FreeLayoutSettings(), card)))
        return;
    // The dialog closes before the layout window opens, yet it is handed over as a reference and
    // as the parent, so it must live until ShowModal returns.
    accept();
    std::unique_ptr<TPrintFreeFrm> freeLayout;
    {
        WaitCursor wait;
        freeLayout = std::make_unique<TPrintFreeFrm>(*this, *document, this);
    }
    Dialogs::ShowModal(freeLayout.get());
}

// Closes the dialog when the pictures window was accepted; after a refusal or a cancel it stays
// open for another try.
void TPrintOptionFrm::btnSaveToPicClick() {
    if (SavePicturesThroughDialog())
        accept();
}

void TPrintOptionFrm::btnPrintToFileClick() {
    SavePicturesThroughDialog();
}

bool TPrintOptionFrm::SavePicturesThroughDialog() {
    if (!ConfirmLayout(TSheetLayout(SheetSettings(), PrintedCardSize())))
        return false;
    const bool preview = ckPreview->isChecked();
    // The preview choice is off while the pictures window is open. A new way out added below has
    // to restore it too.
    ckPreview->setChecked(false);
    TPrintToFileFrm pictures(this);
    // 1 is the current card, 3 serial numbers and 2 data cards, which are the fallback here as in
    // PrintToPrinter.
    pictures.SetSource(RBCurrCard->isChecked() ? 1 : RBSerialNo->isChecked() ? 3 : 2);
    pictures.SetPageSize(spPageWidth->value(), spPageHeight->value());
    const bool ok = Dialogs::ShowModal(&pictures) == QDialog::Accepted;
    ckPreview->setChecked(preview);
    return ok;
}
