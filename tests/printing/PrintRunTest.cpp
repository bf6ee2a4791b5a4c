/*
 * Tests printing from the designed card to the finished output: PDF pages, bitmaps and painted
 * images are read back and compared with the design. The usual path is a card built on the
 * fixture's stage, cloned into a TPrintPanel, placed by a TSheetLayout and drawn by a run into a
 * target. Tests enter it through the dialog, through the entry points, which
 * PrintCommands::Connect sets up first, or directly. A Dialogs hook plays the user where windows
 * open. The checks depend on poppler's command line tools for pages and text, and on ZXing for the
 * codes.
 */
#include "OpenedFolders.h"
#include "PrintFixture.h"
#include "ReadableBarcodes.h"
#include "SymbolReader.h"
#include "cardfile/CardFile.h"
#include "designer/DocumentCommands.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuQRCode.h"
#include "elements/VemtuRuler.h"
#include "printing/CardPainter.h"
#include "printing/CardPositionOutlines.h"
#include "printing/PrintCommands.h"
#include "printing/PrintPanel.h"
#include "printing/PrintToFileFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

constexpr int Dpi = 150;

// The first page of a PDF file rendered by poppler.
QImage renderedPdfPage(const QString& pdf, int dpi = Dpi) {
    // With -singlefile poppler adds no page number, so the picture is exactly base.png. A second
    // rendering of the same PDF replaces that file but not the image already loaded. Without a PNG
    // file the returned image is null.
    const QString base = pdf + "-page";
    QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, base});
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A rectangle of the sheet in design pixels on the rendered page.
QRect onPage(QRect design, int dpi = Dpi) {
    // Each corner is scaled and rounded by itself, so errors do not add up across the sheet. At
    // 150 dots per inch and 96 design pixels per inch, x = 60 becomes 93.75, rounded to 94.
    // QRect's right and bottom name the last pixel inside.
    const auto at = [dpi](int v) { return int(std::lround(v * double(dpi) / DesignPixelsPerInch)); };
    return QRect(QPoint(at(design.left()), at(design.top())),
                 QPoint(at(design.right()), at(design.bottom())));
}

// One record of named values.
class Record : public TBindingValues {
public:
    // Keys have to be given in upper case: lookups raise the name asked for, but the map is stored
    // as it comes. An unknown field reads as an empty string.
    explicit Record(QMap<QString, QString> fields) : fields_(std::move(fields)) {}
    bool FieldExists(const QString& name) const override { return fields_.contains(name.toUpper()); }
    QString FieldValue(const QString& name) const override { return fields_.value(name.toUpper()); }

private:
    QMap<QString, QString> fields_;
};

} // namespace

// Three rows in the two starting columns give six cards. Print and check take their settings from
// the same dialog, so a code that cannot be read at its place means the drawing departed from the
// layout.
TEST_F(PrintFixture, PdfPageHoldsTheCardsWhereTheLayoutPutsThemAndTheirCodesScan) {
    designIdCard();
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    dialog.spQtyPerCol->setValue(3);
    dialog.RGBodyLine->SetItemIndex(clFrame);
    const QString pdf = folder.file("cards.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    const TRunResult result = dialog.PrintCurrentCardTo(printer);
    ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.pages, 1);

    const QImage page = renderedPdfPage(pdf);
    ASSERT_NEAR(page.width(), 1240, 1); // A4 portrait
    ASSERT_NEAR(page.height(), 1754, 1);
    // Codes are read where a scanner meets them: the page at 300 dots per inch.
    constexpr int ReadDpi = 300;
    const QImage codes = renderedPdfPage(pdf, ReadDpi);
    const TSheetLayout layout(dialog.SheetSettings(), QSize(324, 204));
    const QList<QPoint> positions = layout.AllPositions(false);
    ASSERT_EQ(positions.size(), 6);
    for (const QPoint& position : positions) {
        // The QR code lies at (210, 60) and is 104 wide and high. The crop adds 10 design pixels
        // on each side as the quiet zone a reader needs.
        const QImage qr = codes.copy(onPage(QRect(position + QPoint(200, 50), QSize(124, 124)), ReadDpi));
        EXPECT_EQ(textOf(readSymbol(qr, ZXing::BarcodeFormat::QRCode)), "Brevolant printed QR 0123456789");
        const QImage bars = codes.copy(onPage(QRect(position + QPoint(2, 95), QSize(205, 90)), ReadDpi));
        EXPECT_EQ(textOf(readSymbol(bars, ZXing::BarcodeFormat::Code128)), "ID12345");
        // The cut frame runs along the card's edges.
        const QRect edges = onPage(QRect(position, QSize(324, 204)));
        EXPECT_LT(qGray(page.pixel(edges.left(), edges.center().y())), 128);
        EXPECT_LT(qGray(page.pixel(edges.center().x(), edges.top())), 128);
    }
    // Text stays text on the printer.
    EXPECT_EQ(pdfText(pdf).count("张三"), 6);
}

// A classic barcode of every symbology ZXing reads, printed through the print dialog at 600 dots
// per inch, decodes from the PDF page.
TEST_F(PrintFixture, ClassicBarcodesDecodeFromThePrintedPdf) {
    card->DsnStage->SetWidth(700);
    card->DsnStage->SetHeight(1000);
    const QList<ReadableBarcode>& cases = ReadableBarcodes();
    QList<QPoint> places;
    for (int i = 0; i < cases.size(); ++i) {
        // Two columns 340 apart and rows 110 apart: code 3 stands at (360, 130).
        places << QPoint(20 + i % 2 * 340, 20 + i / 2 * 110);
        auto* code =
            place<TVemtuBarCode>(card->DsnStage, QString("Code%1").arg(i), QRect(places[i], QSize(1, 1)));
        code->SetBarCodeType(cases[i].type);
        code->SetCaption(cases[i].text);
        code->SetChecksum(cases[i].checksum);
        code->SetBarHeight(40);
    }
    card->grab(); // the codes size themselves when they paint
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    const QString pdf = folder.file("classic.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    const TRunResult result = dialog.PrintCurrentCardTo(printer);
    ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();

    constexpr int ReadDpi = 300;
    const QImage page = renderedPdfPage(pdf, ReadDpi);
    const QList<QPoint> positions =
        TSheetLayout(dialog.SheetSettings(), QSize(700, 1000)).AllPositions(false);
    ASSERT_FALSE(positions.isEmpty());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(ClassicBarcode::TypeName(cases[i].type).toStdString());
        // The crop begins 10 before the code and stays inside its cell, 335 of the 340 across and
        // 100 of the 110 down, so a neighbour's bars are not read with it.
        const QRect area(positions.first() + places[i] - QPoint(10, 10), QSize(335, 100));
        cases[i].expectRead(readSymbol(withMargin(page.copy(onPage(area, ReadDpi)), 20), cases[i].hints()));
    }
}

// Cloning leaves out the ruler and the element tagged -1, and puts the stage's picture at the
// front of the list as an image element, so the label stands at index 1. Binding fills the clones,
// while the caption in the document stays.
TEST_F(PrintFixture, ClonesHoldThePrintableElementsAndBindingLeavesTheDocumentAlone) {
    designIdCard();
    place<TVemtuRuler>(card->DsnStage, "Ruler", QRect(0, 0, 50, 10));
    auto* hidden = place<TVemtuGDILB>(card->DsnStage, "Hidden", QRect(0, 0, 50, 10));
    hidden->SetTag(-1);
    auto* name = card->DsnStage->findChild<TVemtuGDILB*>("Name");
    // The hint names the field that the label is bound to.
    name->SetHint("Name");
    card->DsnStage->Picture()->SetImage(QImage(8, 8, QImage::Format_RGB32));
    card->DsnStage->SetIsFillPic(true);

    TPrintPanel panel;
    panel.CloneStage(*card->DsnStage);
    QStringList classes;
    for (const TGraphicControl* element : panel.Elements())
        classes << element->metaObject()->className();
    EXPECT_EQ(classes, (QStringList{"TVemtuGDIImage", "TVemtuGDILB", "TVemtuGDIBarCode", "TVemtuQRCode"}));
    EXPECT_EQ(panel.CardSize(), QSize(324, 204));

    const auto clonedName = [&] { return static_cast<TVemtuGDILB*>(panel.Elements()[1])->Caption(); };
    Record first({{"NAME", "李四"}}), second({{"NAME", ""}});
    panel.Bind(first);
    EXPECT_EQ(clonedName(), "李四");
    // An empty field must overwrite the text of the record before. If it were skipped, this card
    // would carry the previous card's name.
    panel.Bind(second);
    EXPECT_EQ(clonedName(), "");
    EXPECT_EQ(name->Caption(), "张三");

    // Tag -1 on the stage itself drops its picture. Cloning again also replaces the earlier
    // clones: 4 less the background is 3, not 7.
    card->DsnStage->SetTag(-1);
    panel.CloneStage(*card->DsnStage);
    EXPECT_EQ(panel.Elements().size(), 3); // no background on a side printed without it
}

// A new document holds 13 lines and saving writes 18, so loading has to cope with the shorter list
// and leave the fields it does not cover as they are.
TEST_F(PrintFixture, PrintParametersLoadFromAndSaveIntoTheDocumentAndTheCardFile) {
    ASSERT_EQ(card->LstPrintParams.count(), 13);
    card->LstPrintParams[0] = "3";
    // Indexes 7 and 8 choose the orientation, here landscape. Indexes 10 and 11 keep the paper in
    // portrait order, 2100 by 2970, while the dialog shows 2970 as the width. Saving writes them
    // back in portrait order.
    card->LstPrintParams[7] = "0";
    card->LstPrintParams[8] = "1";
    card->LstPrintParams[10] = "2100";
    card->LstPrintParams[11] = "2970";
    dialog.spPosL_R->setValue(33); // kept: a new card's list has no offsets
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    EXPECT_EQ(dialog.spColumn->value(), 3);
    EXPECT_TRUE(dialog.rbLandscape->isChecked());
    EXPECT_EQ(dialog.spPageWidth->value(), 2970);
    EXPECT_EQ(dialog.spPosL_R->value(), 33);

    dialog.spBodyT_B->setValue(12);
    dialog.ckPrintDefaultParam->setChecked(true);
    dialog.SavePrintParams();
    const QStringList lines = card->LstPrintParams;
    // Counting from 0, index 13 is the offset 33 typed before loading, 16 is the 12 typed after
    // it, and 17 is the ticked default option.
    EXPECT_EQ(lines, (QStringList{"3", "5", "0", "0", "160", "110", "0", "0", "1", "1", "2100", "2970", "2",
                                  "33", "16", "0", "12", "1"}));

    const QString path = folder.file("params.bvk");
    ASSERT_TRUE(saveCardFile(path, DocumentCommands::ContentOf(*card), CardFileKind::Card));
    DocumentCommands::OpenCardFile(path);
    TChildFrm* reopened = frm.ActiveDocument();
    ASSERT_NE(reopened, card);
    EXPECT_EQ(reopened->LstPrintParams, lines);

    // A line that is no number stops loading there.
    reopened->LstPrintParams[0] = "4";
    reopened->LstPrintParams[1] = "x";
    // Index 4 is the left margin. It is a valid number but comes after the unreadable index 1, so
    // it must not reach the dialog, while the 4 read before that stays in force.
    reopened->LstPrintParams[4] = "999";
    dialog.FormShow();
    EXPECT_EQ(dialog.spColumn->value(), 4);
    EXPECT_NE(dialog.spLeftMargin->value(), 999);
}

// Runs the command with the hook in the user's place: the print dialog's picture button leads to
// the picture dialog, and a message reports the end. The file is named from the typed name and a
// number, here card_1.bmp.
TEST_F(PrintFixture, SaveAsPictureWritesTheSideThroughThePictureDialog) {
    designIdCard();
    PrintCommands::Connect();
    dialog.spColumn->setValue(4); // the save-as-picture mode prints one card a page
    const QString folderPath = QDir::fromNativeSeparators(folder.path()) + "/";
    OpenedFolders opened;
    QStringList messages;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::Message) {
            messages << request.text;
            return {Dialogs::IDOK, true, {}, {}};
        }
        if (auto* print = qobject_cast<TPrintOptionFrm*>(request.window)) {
            EXPECT_FALSE(print->SheetVisible(print->TabSheet2));
            print->btnSaveToPic->click();
            return {print->result(), true, {}, {}};
        }
        auto* pictures = qobject_cast<TPrintToFileFrm*>(request.window);
        EXPECT_NE(pictures, nullptr);
        EXPECT_EQ(pictures->BaseSize(), QSize(324, 204));
        pictures->txtPath->setText(folderPath);
        pictures->txtFName->setText("card");
        pictures->btnOK->click();
        return {pictures->result(), true, {}, {}};
    });
    EntryPoints().SaveAsPicture();
    Dialogs::setHook({});

    EXPECT_EQ(messages, QStringList{"图片导出完成!"});
    // The picture has the size of the card, one pixel to a design pixel, so the QR code is cut out
    // with design coordinates and no conversion.
    const QImage picture(folder.file("card_1.bmp"));
    EXPECT_EQ(picture.size(), QSize(324, 204));
    EXPECT_EQ(
        textOf(readSymbol(withMargin(picture.copy(200, 50, 124, 124), 10), ZXing::BarcodeFormat::QRCode)),
        "Brevolant printed QR 0123456789");
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(folderPath)});
    EXPECT_EQ(dialog.spColumn->value(), 1);
}

// Saving pictures from the print dialog, or through the save-as-picture command, unticks
// 打印预览 while the pictures are written and ticks it again afterwards.
TEST_F(PrintFixture, PrintPreviewIsTickedAgainAfterSavingPictures) {
    designIdCard();
    PrintCommands::Connect();
    const QString folderPath = QDir::fromNativeSeparators(folder.path()) + "/";
    OpenedFolders opened;
    QStringList written;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::Message)
            return {Dialogs::IDOK, true, {}, {}};
        // One hook serves both commands. btnNext1 is hidden in the save-as-picture mode, which
        // tells which button leads to the pictures.
        if (auto* print = qobject_cast<TPrintOptionFrm*>(request.window)) {
            (print->btnNext1->isHidden() ? print->btnSaveToPic : print->btnPrintToFile)->click();
            return {QDialog::Rejected, true, {}, {}};
        }
        auto* pictures = qobject_cast<TPrintToFileFrm*>(request.window);
        // Checked while the picture dialog is open, as the box is ticked again by the time the
        // command returns.
        EXPECT_FALSE(dialog.ckPreview->isChecked());
        pictures->txtPath->setText(folderPath);
        pictures->txtFName->setText(QString("card%1").arg(written.size()));
        pictures->btnOK->click();
        written << pictures->txtFName->text();
        return {pictures->result(), true, {}, {}};
    });
    dialog.ckPreview->setChecked(true);
    EntryPoints().PrintCard();
    EXPECT_TRUE(dialog.ckPreview->isChecked());
    EntryPoints().SaveAsPicture();
    EXPECT_TRUE(dialog.ckPreview->isChecked());
    Dialogs::setHook({});
    EXPECT_EQ(written, QStringList({"card0", "card1"}));
    EXPECT_TRUE(QFileInfo::exists(folder.file("card1_1.bmp")));
}

// The kinds asked prove the order: the print dialog, a question answered with yes, then the file
// name. The dialog ends as rejected, yet the document keeps the print parameters and counts as
// modified.
TEST_F(PrintFixture, PrintCommandPrintsToAPdfFileAndKeepsTheParametersInTheDocument) {
    designIdCard();
    PrintCommands::Connect();
    const QString pdf = folder.file("printed.pdf");
    QList<Dialogs::Request::Kind> asked;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        asked << request.kind;
        if (request.kind == Dialogs::Request::Kind::Message)
            return {Dialogs::IDYES, true, {}, {}};
        if (request.kind == Dialogs::Request::Kind::SaveFile) // typed without the suffix
            return {Dialogs::IDOK, true, folder.file("printed"), {}};
        auto* print = qobject_cast<TPrintOptionFrm*>(request.window);
        EXPECT_TRUE(print->SheetVisible(print->TabSheet4));
        print->ckPreview->setChecked(false);
        print->cobPrinter->setCurrentIndex(print->cobPrinter->count() - 1);
        print->ckPreview->setChecked(false);
        print->btnPrint->click();
        return {QDialog::Rejected, true, {}, {}};
    });
    // Reset so that the check below sees a change made by printing and not by the design steps.
    card->Modified = false;
    EntryPoints().PrintCard();
    Dialogs::setHook({});

    using K = Dialogs::Request::Kind;
    EXPECT_EQ(asked, (QList<K>{K::Window, K::Message, K::SaveFile}));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(pdfText(pdf).count("张三"), 10); // 2 columns of 5 on A4
    EXPECT_TRUE(card->Modified);
    EXPECT_EQ(card->LstPrintParams.count(), 18);
}

// A card designed with the classic Chinese typefaces prints every character of its texts,
// Latin letters and digits too, into the PDF's text layer, each as itself (the CJK faces
// share the glyphs of 门, 工, 黑, 隶 ... with radicals).
TEST_F(PrintFixture, CardInTheClassicChineseTypefacesKeepsEveryCharacterInThePdfText) {
    const QStringList families = {"宋体", "黑体", "楷体", "隶书"};
    QStringList captions;
    for (int i = 0; i < families.size(); ++i) {
        auto* text =
            place<TVemtuGDILB>(card->DsnStage, "Text" + QString::number(i), QRect(10, 10 + 45 * i, 300, 40));
        text->Font()->SetName(families[i]);
        text->Font()->SetSize(12);
        // Each caption starts with the name of its own typeface, so a match counts that label
        // alone. Ten matches mean one for each card on the sheet, 2 columns of 5.
        captions << families[i] + " No.20240101 部门工号";
        text->SetCaption(captions.last());
    }
    PrintCommands::Connect();
    const QString pdf = folder.file("typefaces.pdf");
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::Message)
            return {Dialogs::IDYES, true, {}, {}};
        if (request.kind == Dialogs::Request::Kind::SaveFile)
            return {Dialogs::IDOK, true, pdf, {}};
        auto* print = qobject_cast<TPrintOptionFrm*>(request.window);
        print->cobPrinter->setCurrentIndex(print->cobPrinter->count() - 1);
        print->ckPreview->setChecked(false);
        print->btnPrint->click();
        return {QDialog::Rejected, true, {}, {}};
    });
    EntryPoints().PrintCard();
    Dialogs::setHook({});
    const QString text = pdfText(pdf);
    for (const QString& caption : captions)
        EXPECT_EQ(text.count(caption), 10) << qPrintable(caption) << "\nin:\n" << qPrintable(text);
}

// Covers three ways of failing: a picture file and a PDF in a folder that does not exist, and a
// device that opens but refuses the data. The error has to name the file, and a page that was not
// written does not count.
TEST_F(PrintFixture, UnwritableOutputIsReportedNotSkipped) {
    designIdCard();
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    const QString missing = folder.file("no such folder/card");
    TRunResult result = dialog.PrintCurrentCardToFiles(missing, 1, QSize(794, 1123), 24, true, false);
    EXPECT_TRUE(result.error.contains(missing + "_1.bmp")) << result.error.toStdString();
    EXPECT_EQ(result.pages, 0);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(missing + ".pdf");
    result = dialog.PrintCurrentCardTo(printer);
    EXPECT_TRUE(result.error.contains(missing + ".pdf")) << result.error.toStdString();

    // A device that takes nothing: the document ends, but the file holds nothing.
    QPrinter full(QPrinter::HighResolution);
    full.setOutputFormat(QPrinter::PdfFormat);
    // On Linux /dev/full can be opened, but each write fails for lack of space. The run therefore
    // has to notice a failure that comes after a successful opening.
    full.setOutputFileName("/dev/full");
    result = dialog.PrintCurrentCardTo(full);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(result.error.contains("/dev/full")) << result.error.toStdString();
}

// A run that cannot print says why in the interface's language.
TEST_F(PrintFixture, RunFaultsAreToldInTheInterfaceLanguage) {
    const ShippedEnglish english(folder);
    designIdCard();
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString missing = folder.file("no such folder/card.pdf");
    printer.setOutputFileName(missing);
    EXPECT_EQ(dialog.PrintCurrentCardTo(printer).error, "Cannot write the file: " + missing);
}

// The sheet holds 10 cards, so a run of both sides counts 20. The front is complete at 10;
// progress refuses at 12, two cards into the back, and that unfinished page is neither counted nor
// written.
TEST_F(PrintFixture, AStoppedDuplexRunKeepsThePagesItOutput) {
    designIdCard();
    TPrintPanel side;
    side.CloneStage(*card->DsnStage);
    const TSheetLayout layout(TSheetSettings{}, side.CardSize());
    TPictureFilesTarget target(folder.file("stopped"), QSize(794, 1123), 1, 24, true, false);
    const TRunSides run{
        .front = side, .back = side, .side = psBothSides, .progress = [](int done, int total) {
            EXPECT_EQ(total, 20);
            return done < 12;
        }};
    const TRunResult result = PrintCurrentCard(run, layout, target);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(target.Written(), QStringList{folder.file("stopped_0.bmp")});
}

// Numbered cards that note which records the cards asked for and how often the run moved on.
class CountingCards : public TRecordCursor {
public:
    explicit CountingCards(int count) : count_(count) {}
    int Count() const override { return count_; }
    int Position() const override { return position_; }
    // Clamps to the range 0 to count_, where count_ is one past the last card. Seeking beyond the
    // end leaves the cursor at the end instead of failing.
    void Seek(int position) override { position_ = std::clamp(position, 0, count_); }
    bool AtEnd() const override { return position_ >= count_; }
    void Next() override {
        ++moves;
        position_ = std::min(position_ + 1, count_);
    }
    bool FieldExists(const QString& name) const override { return name == "N"; }
    QString FieldValue(const QString&) const override {
        // Notes the record at the moment a card reads its field, so the first entry shows where a
        // run began.
        asked << position_;
        return QString::number(position_);
    }
    // Calls of Next alone are counted. Seek leaves this as it is, so the count tells a jump from a
    // walk over the records.
    int moves = 0;
    mutable QList<int> asked;

private:
    int count_;
    int position_ = 0;
};

// Four cards of a side to a sheet, two by two.
TSheetLayout fourToASheet(const TPrintPanel& side) {
    TSheetSettings settings;
    settings.columns = 2;
    settings.rows = 2;
    return TSheetLayout(settings, side.CardSize());
}

// The cards before the range must be passed over by Seek. With 4 cards to a sheet, sheet 2001
// begins at record 4 * 2000 = 8000, and walking there would take 8000 calls of Next, far over the
// 8 allowed.
TEST_F(PrintFixture, APageRangeFarIntoARunStartsAtItsSheetWithoutWalkingTheOthers) {
    place<TVemtuGDILB>(card->DsnStage, "Number", QRect(10, 10, 100, 30))->SetHint("N");
    TPrintPanel side;
    side.CloneStage(*card->DsnStage);
    const TSheetLayout layout = fourToASheet(side);
    for (const TPrintSide printed : {psFront, psBothSides}) {
        CountingCards cards(1000000);
        QImage page(layout.PageSize(), QImage::Format_RGB32);
        TPainterTarget target(page, 1);
        const int sheet = 2001;
        // Page numbers count printed sides. In a duplex run sheet 2001 is pages 2 * 2001 - 1 =
        // 4001 and 4002, its front and back; with fronts alone, pages 2001 and 2002 are two
        // sheets.
        const int first = printed == psBothSides ? 2 * sheet - 1 : sheet;
        const TRunSides run{.front = side, .back = side, .side = printed, .range = {first, first + 1}};
        const TRunResult result = PrintRecordCards(run, cards, layout, target);
        EXPECT_EQ(result.pages, 2);
        EXPECT_EQ(cards.asked.first(), 4 * (sheet - 1)) << printed;
        EXPECT_LE(cards.moves, 8) << printed;
    }
}

// The print dialog checks every record's codes before the run; each record's QR code is
// encoded once, to be drawn.
TEST_F(PrintFixture, EachRecordsQRCodeIsEncodedOnceForTheCheckAndTheRun) {
    place<TVemtuQRCode>(card->DsnStage, "QR", QRect(10, 10, 100, 100))->SetHint("N");
    TPrintPanel side;
    side.CloneStage(*card->DsnStage);
    const TSheetLayout layout = fourToASheet(side);
    CountingCards cards(10);
    const qint64 before = QRSymbolsEncoded();
    // The check goes through the records first, and the run after it must still start at the first
    // one: 10 cards at 4 to a sheet make 3 pages. Encoding in both passes would count 20 symbols
    // instead of 10.
    EXPECT_TRUE(CardsWithUncodableCodes(side, side, psFront, cards).isEmpty());
    QImage page(layout.PageSize(), QImage::Format_RGB32);
    TPainterTarget target(page, 1);
    const TRunResult result = PrintRecordCards({.front = side, .back = side}, cards, layout, target);
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(QRSymbolsEncoded() - before, 10);
}

// The outlines are a child object of the page background stage and not one of its elements. Their
// numbers follow from tenths of a millimetre at 96 pixels per inch: 160 gives 60.47, so 60; 110
// gives 41.57, so 42; the gap of 254 is one inch, 96 pixels.
TEST_F(PrintFixture, CardPositionsOutlineThePageBackgroundWithoutBecomingElements) {
    PrintCommands::Connect();
    dialog.spLeft_Right->setValue(254); // re-centres the margin: typed margins come after
    dialog.spLeftMargin->setValue(160);
    dialog.spTopMargin->setValue(110);
    frm.ckShowCard->setChecked(true);
    EntryPoints().ShowCardPositions();
    EXPECT_TRUE(frm.RBPageBg->isChecked());
    // Looked up anew at each call, because switching the option off removes the object.
    const auto outlines = [&] { return card->DsnStage_PageBg->findChild<TCardPositionOutlines*>(); };
    ASSERT_NE(outlines(), nullptr);
    EXPECT_EQ(outlines()->Outlines().size(), 10);
    EXPECT_EQ(outlines()->Outlines()[0], QRect(60, 42, 324, 204));
    // Positions run down a column first, so index 5 is the top of the second column.
    EXPECT_EQ(outlines()->Outlines()[5], QRect(60 + 96 + 324, 42, 324, 204));
    EXPECT_EQ(card->DsnStage_PageBg->Width(), 794);
    EXPECT_EQ(card->DsnStage_PageBg->Height(), 1123);
    EXPECT_TRUE(card->DsnStage_PageBg->Elements().isEmpty());

    frm.ckShowCard->setChecked(false);
    EntryPoints().ShowCardPositions();
    EXPECT_EQ(outlines(), nullptr);
}

// Gaps and margins have no bounds: typed at their extremes they re-centre without
// overflowing, and a run whose cards all lie off the page is refused, printing nothing.
TEST_F(PrintFixture, ExtremeGapsAndMarginsCentreAndPrintWithoutOverflow) {
    designIdCard();
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    dialog.spQtyPerCol->setValue(5);
    // 4 * 999999999 = 3999999996 does not fit an int of 32 bits. The margin must stop at 0 and not
    // take a wrapped value.
    dialog.spTop_Bottom->setValue(999999999); // four gaps are longer than any page
    EXPECT_EQ(dialog.spTopMargin->value(), 0);
    // A gap this far below zero has to be balanced by the margin, which gets half of about
    // 2147483648, roughly 1073741824.
    dialog.spLeft_Right->setValue(std::numeric_limits<int>::min());
    EXPECT_GT(dialog.spLeftMargin->value(), 1000000000);
    dialog.ckCenterDot->click();
    // 857 is the card's width in tenths of a millimetre: 324 / 96 * 254 = 857.25.
    EXPECT_EQ(dialog.spLeft_Right->value(), 857);
    dialog.spLeft_Right->setValue(std::numeric_limits<int>::min());
    dialog.spTop_Bottom->setValue(std::numeric_limits<int>::max());
    // Typed after the gaps, since a change of gap centres the cards again and would replace this
    // margin.
    dialog.spTopMargin->setValue(std::numeric_limits<int>::min());
    dialog.RGPosType->SetItemIndex(mkCross);
    dialog.RGBodyLine->SetItemIndex(clFrame);
    dialog.spPosL_R->setValue(std::numeric_limits<int>::max());
    dialog.spBodyL_R->setValue(std::numeric_limits<int>::min());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file("far.pdf"));
    const TRunResult result = dialog.PrintCurrentCardTo(printer);
    EXPECT_TRUE(result.error.contains("放不下")) << result.error.toStdString();
    EXPECT_EQ(result.pages, 0);
    // The refusal comes before the printer starts, so not even an empty file is left.
    EXPECT_FALSE(QFileInfo::exists(folder.file("far.pdf")));
    EXPECT_EQ(dialog.spTop_Bottom->value(), std::numeric_limits<int>::max()); // restored after the run
}

TEST_F(PrintFixture, APictureSavedRoundReopensRoundAndPrintsRound) {
    auto* photo = place<TVemtuGDIImage>(card->DsnStage, "Photo", QRect(20, 20, 100, 100));
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    photo->Picture()->SetImage(red);
    photo->SetVemtuImgShape(VemtuGDIImage::isCircle);
    const QString path = folder.file("round.bvk");
    ASSERT_TRUE(saveCardFile(path, DocumentCommands::ContentOf(*card), CardFileKind::Card));
    DocumentCommands::OpenCardFile(path);
    TChildFrm* reopened = frm.ActiveDocument();
    ASSERT_NE(reopened, card);
    auto* read = reopened->findChild<TVemtuGDIImage*>("Photo");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->VemtuImgShape(), VemtuGDIImage::isCircle);

    TPrintPanel side;
    side.CloneStage(*reopened->DsnStage);
    QImage sheet(side.CardSize() * 2, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The white fill makes the corners a dependable sign of
    // what was left unpainted.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    TCanvas device(&painter);
    PaintCardPanel(side, device, TCardPlacement{.sx = 2, .sy = 2});
    painter.end();
    // At scale 2 the photo covers 40 to 240, with its centre at 140 and a radius of 100. Pixel 46
    // is 94 from the centre in both directions, about 133 in a straight line, so it lies outside
    // the circle but inside the square.
    EXPECT_EQ(sheet.pixelColor(140, 140), QColor(Qt::red));   // the centre
    EXPECT_EQ(sheet.pixelColor(46, 46), QColor(Qt::white));   // a corner of the square
    EXPECT_EQ(sheet.pixelColor(234, 234), QColor(Qt::white)); // the opposite corner
}
