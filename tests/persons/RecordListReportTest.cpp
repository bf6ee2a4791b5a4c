/*
 * Takes the record list report from its field and layout window through preview to PDF, JPEG and
 * printer, and checks what comes out. The PDFs are read back with the command line tools pdfinfo
 * and pdftotext, and one test samples the pixels of a painted page. The fixture gives each test a
 * prepared database in a program folder of its own; the report window then works on the QryMain of
 * a person window opened there. Modal windows and messages are answered by WindowDriver or
 * ScriptedDialogs, which have to be in place before the click that brings them up.
 */
#include "persondata/RecordListReport.h"
#include "TestSupport.h"
#include "WindowDriver.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonsFrm.h"
#include "persons/ReportPreviewFrm.h"
#include "persons/WageTBPrintFrm.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Returns standard output only. A tool that is not installed gives an empty text instead of an
// error, so the caller's check of the contents is what fails. The wait ends after 30 seconds.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when pdfinfo prints no page count, as for a missing or unreadable file, so such a file
// cannot pass for one with the expected number of pages.
int pdfPages(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of a page; CJK fonts may name some characters by their compatibility forms.
QString pdfText(const QString& pdf, int page) {
    // The same number for -f and -l limits the output to one page, and the closing "-" sends the
    // text to standard output, which is where runTool reads it.
    return runTool("pdftotext",
                   {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"})
        .normalized(QString::NormalizationForm_KC);
}

// A person window on a fresh default database and a report window on its records.
class RecordListReportTest : public ::testing::Test {
protected:
    // The member program is constructed before this body runs, so its folder can already be used
    // here. The destructor body in turn runs before program is destroyed, so the current database
    // is switched away while the folder object still exists.
    RecordListReportTest() { PersonDatabase(program.path()).prepareAtStartup(); }
    ~RecordListReportTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    // Numbers are padded to three digits but names are not: record 7 is W007 with 姓名7. The tests
    // add the records before they open the person window.
    void addPersons(int count) {
        QList<QStringList> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("W%1").arg(i, 3, 10, QChar('0')), QStringLiteral("姓名%1").arg(i)});
        PersonRecords::appendRecords(SharedConnection(), {"WId", "WName"}, rows);
    }
    // Leaves only the rows of these fields ticked.
    static void tickOnly(TWageTBPrintFrm& report, const QStringList& fields) {
        // The boxes change one by one in row order, so the window reacts to the selections in
        // between as well. Going from one field to a later one passes through an empty selection,
        // which can bring up a message when widths are being fitted.
        for (const TWageTBPrintFrm::FieldRow& row : report.FieldRows())
            row.check->setChecked(fields.contains(row.field));
    }
    // An unknown field gives nullptr, and the tests use the result without checking it, so the
    // name must be one of the report's field rows.
    static QSpinBox* widthOf(TWageTBPrintFrm& report, const QString& field) {
        for (const TWageTBPrintFrm::FieldRow& row : report.FieldRows()) {
            if (row.field == field)
                return row.width;
        }
        return nullptr;
    }

    TempProgramFolder program;
};

// The database holds no added persons here, so the rows come from the fields of the query and not
// from its records. Check box names count from 1, which makes the row at index 1 ckFName2. The
// size boxes are locked because A4 fixes the paper size.
TEST_F(RecordListReportTest, FieldRowsFollowTheRecordQuery) {
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm report(persons.QryMain, program.path());
    ASSERT_EQ(report.FieldRows().size(), 15);
    EXPECT_EQ(report.FieldRows()[0].field, "OrderBh");
    EXPECT_EQ(report.FieldRows()[1].check->objectName(), "ckFName2");
    EXPECT_EQ(report.FieldRows()[1].check->text(), "工号");
    EXPECT_EQ(report.FieldRows()[1].width->value(), 50);
    EXPECT_EQ(report.lbSumCount->text(), "15");
    EXPECT_EQ(report.cobPageType->currentText(), "A4 210 x 297 mm");
    EXPECT_FALSE(report.spPageWidth->isEnabled());
    EXPECT_EQ(report.PageControl1->currentWidget(), report.TabSheet2);
    tickOnly(report, {"WId"});
    EXPECT_EQ(report.lbSelCount->text(), "1");
}

TEST_F(RecordListReportTest, FittingSharesThePrintableWidth) {
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm report(persons.QryMain, program.path());
    tickOnly(report, {"WId", "WName", "DepName", "Tel"});
    report.ckAutoSetParam->setChecked(true);
    // The width goes to all rows, ticked or not, though only the four ticked ones divide the
    // space: 190 mm make 718.1 pixels, a quarter is 179.5, and the fraction is cut off.
    for (const TWageTBPrintFrm::FieldRow& row : report.FieldRows())
        EXPECT_EQ(row.width->value(), 179); // trunc((210 - 10 - 10) * 3.7795 / 4)

    // Landscape: (297 - 20) * 3.7795 / 4.
    report.rbLandscape->setChecked(true);
    // Turning the paper swaps its sides and fits the columns again without another click: 277 mm
    // make 1046.9 pixels, and a quarter of that is cut to 261.
    EXPECT_EQ(report.spPageWidth->value(), 297);
    EXPECT_EQ(report.spPageHeight->value(), 210);
    EXPECT_EQ(widthOf(report, "WId")->value(), 261);

    // A single column would get all 1046.9 pixels, which is more than the spin box allows, so the
    // value stops at 1000.
    tickOnly(report, {"WId"});
    EXPECT_EQ(widthOf(report, "WId")->value(), 1000); // as wide as the box takes
    // A width set by hand shows whether fitting touches the rows when nothing is ticked. There is
    // no column to divide by then, so the window must report it once and leave the 70 alone.
    widthOf(report, "WId")->setValue(70);
    ScriptedDialogs dialogs({{}});
    tickOnly(report, {});
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, "没有选择项目!");
    EXPECT_EQ(widthOf(report, "WId")->value(), 70);
}

// Paints the first page into an image and looks for the vertical lines of the table, so the widths
// set in the window are checked where they end up on paper.
TEST_F(RecordListReportTest, ColumnsStandSideBySideFromTheLeftMargin) {
    addPersons(2);
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm window(persons.QryMain, program.path());
    tickOnly(window, {"WId", "ZhiWei"});
    widthOf(window, "WId")->setValue(80);
    widthOf(window, "ZhiWei")->setValue(120);
    const std::unique_ptr<TRecordListReport> report = window.BuildReport();
    ASSERT_TRUE(report);
    // The image has one pixel per report unit, so a column width of 80 covers 80 pixels. The left
    // margin of 10 mm lies at 10 * 3.7795 = 37.8.
    QImage page(report->PageSize().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    report->DrawPage(painter, 0);
    painter.end();
    // Just below the header cells' top frame only the column lines are inked.
    const int y = int(37.8 + 35 + 3);
    // Collects the x position where each dark line begins. Dark pixels up to two to the right of a
    // recorded one belong to the same line, so a thick or smoothed line counts once.
    QList<int> lines;
    for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) < 128 && (lines.isEmpty() || x > lines.back() + 2))
            lines.append(x);
    }
    // Two columns have three lines because they share the middle one: 37.8, then 117.8 after the
    // width of 80, then 237.8 after a further 120. The tolerance allows for rounding to whole
    // pixels.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_NEAR(lines[0], 37.8, 1.5);
    EXPECT_NEAR(lines[1], 37.8 + 80, 1.5);
    EXPECT_NEAR(lines[2], 37.8 + 200, 1.5);
}

// The first entry of the paper list unlocks the size boxes, and the size typed there must reach
// the PDF.
TEST_F(RecordListReportTest, CustomPaperGivesItsSize) {
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm window(persons.QryMain, program.path());
    window.cobPageType->setCurrentIndex(0);
    EXPECT_TRUE(window.spPageWidth->isEnabled());
    window.spPageHeight->setValue(150);
    window.spPageWidth->setValue(100);
    const QString pdf = QDir(program.path()).filePath("custom.pdf");
    ASSERT_TRUE(window.BuildReport()->WritePdf(pdf));
    // A point is 1/72 inch, so 100 mm are 283.5 points and 150 mm are 425.2. The pattern accepts
    // any decimals because only the whole points matter here.
    EXPECT_TRUE(runTool("pdfinfo", {pdf})
                    .contains(QRegularExpression(R"(Page size:\s+283(\.\d+)? x 425(\.\d+)? pts)")));
}

// A failed export must not cost the user the previous file. The old contents have to survive, no
// partial file may stay beside them, and the same report must still be writable afterwards.
TEST_F(RecordListReportTest, APdfThatCannotBeWrittenWholeLeavesTheOldFile) {
    addPersons(31);
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm window(persons.QryMain, program.path());
    const QString pdf = QDir(program.path()).filePath("report.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    const auto report = window.BuildReport();
    {
        // The block ends the shortage before the files are examined and before the second
        // WritePdf, which needs the space.
        const FullDisk full(2000);
        EXPECT_FALSE(report->WritePdf(pdf));
    }
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old report");
    kept.close();
    // The pattern also matches names that continue after report.pdf, so a leftover working file
    // with such a name would show up in the list.
    EXPECT_EQ(QDir(program.path()).entryList({"report.pdf*"}, QDir::Files), QStringList{"report.pdf"});
    ASSERT_TRUE(report->WritePdf(pdf));
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains("Pages:"));
}

// Goes the whole way from the menu to the PDF. The driver's step runs once for each window and is
// entered again while it is still running: the click on btnNewPreview opens the preview inside the
// step for the report window. 31 records at 15 rows a page make pages of 15, 15 and 1.
TEST_F(RecordListReportTest, PreviewExportsPdfPagesWithTheTable) {
    addPersons(31);
    TPersonsFrm persons(program.path());
    persons.LstViewDBSelectItem();
    const QString pdf = QDir(program.path()).filePath("list.pdf");
    WindowDriver driver([&](QDialog* dialog) {
        if (auto* report = qobject_cast<TWageTBPrintFrm*>(dialog)) {
            report->txtTitle->setText("员工名单");
            report->cobPageType->setCurrentIndex(3); // A5
            report->rbLandscape->setChecked(true);   // 15 rows a page
            tickOnly(*report, {"OrderBh", "WId", "WName"});
            report->btnNewPreview->click();
        } else if (auto* preview = qobject_cast<TReportPreviewFrm*>(dialog)) {
            EXPECT_EQ(preview->lbPage->text(), "1 / 3");
            preview->btnLast->click();
            // CurrentPage counts from 0 while the label counts from 1, so the last of three pages
            // is 2.
            EXPECT_EQ(preview->CurrentPage(), 2);
            preview->btnExportPdf->click();
        }
    });
    // The export asks for a file name and takes the first entry of this list, so it must be filled
    // before the menu item is triggered.
    driver.files = {pdf};
    persons.MPrint->trigger();
    ASSERT_EQ(pdfPages(pdf), 3);
    const QString first = pdfText(pdf, 1);
    for (const char* text : {"员工名单", "工号", "姓名", "W001", "姓名15", "第1页/共3页"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    // The first page ends with W015, so the next number may not appear on it.
    EXPECT_FALSE(first.contains("W016"));
    // pdfText normalizes what it reads, which turns the full-width colon into a plain one. The
    // expected text needs the same treatment or the two would never match.
    EXPECT_TRUE(first.contains(QDate::currentDate()
                                   .toString("'打印日期：'yyyy'年'MM'月'dd'日'")
                                   .normalized(QString::NormalizationForm_KC)));
    const QString last = pdfText(pdf, 3);
    EXPECT_TRUE(last.contains("W031"));
    EXPECT_TRUE(last.contains("第3页/共3页"));
    // The driver answers message boxes without stopping the test, so an unexpected one would pass
    // unnoticed without this check.
    EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join('\n').toStdString();
}

// One report object is written twice, before and after the switch to English, so the footer has to
// take its language when it is drawn and not when the report is built.
TEST_F(RecordListReportTest, FooterDateAndPageAreInTheInterfaceLanguage) {
    const TRecordListReport::Page a5Landscape{QPageSize::A5, {210, 148}, true, 100, 100, 100, 100};
    const TRecordListReport report("t", {{"a", 50}}, a5Landscape, "Sans", {{"x"}}, QDate(2024, 5, 8));
    const QString pdf = QDir(program.path()).filePath("report.pdf");
    const auto footer = [&] {
        EXPECT_TRUE(report.WritePdf(pdf));
        // The layout mode pads the text with blanks and line breaks; reducing these to single
        // blanks lets a phrase be found whole.
        return pdfText(pdf, 1).simplified();
    };
    const QString chinese = footer();
    EXPECT_TRUE(chinese.contains("第1页/共1页")) << chinese.toStdString();
    // The title, column and value are single letters that cannot form this word, so finding it
    // would mean an English footer.
    EXPECT_FALSE(chinese.contains("of")) << chinese.toStdString();
    const ShippedEnglish english(program);
    const QString shown = footer();
    EXPECT_TRUE(shown.contains("Printed: 2024-05-08, page:")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("1 of 1")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QRegularExpression("\\p{Han}"))) << shown.toStdString();
}

// The page holds 15 rows, and the summary needs room below the last one. With 14 rows it still
// fits; 15 fill the page and push it onto a second, and 30 likewise lead to a third. A report
// without rows still has one page.
TEST_F(RecordListReportTest, SummaryAfterAFullLastPageTakesAPageOfItsOwn) {
    const TRecordListReport::Page a5Landscape{QPageSize::A5, {210, 148}, true, 100, 100, 100, 100};
    const auto pages = [&](int rows) {
        return TRecordListReport("t", {{"a", 50}}, a5Landscape, "Sans", QList<QStringList>(rows, {"x"}))
            .PageCount();
    };
    EXPECT_EQ(pages(0), 1);
    EXPECT_EQ(pages(14), 1);
    EXPECT_EQ(pages(15), 2);
    EXPECT_EQ(pages(16), 2);
    EXPECT_EQ(pages(30), 3);
}

// The page number goes between the name and the extension, and the paths come back in page order.
// 20 rows at 15 a page give two files.
TEST_F(RecordListReportTest, JpegExportWritesOneFilePerPage) {
    const TRecordListReport report("t", {{"a", 50}}, {QPageSize::A5, {210, 148}, true, 100, 100, 100, 100},
                                   "Sans", QList<QStringList>(20, {"x"}));
    const QString path = QDir(program.path()).filePath("list.jpg");
    const QStringList files = report.WriteJpegs(path, 96);
    EXPECT_EQ(files, (QStringList{QDir(program.path()).filePath("list_1.jpg"),
                                  QDir(program.path()).filePath("list_2.jpg")}));
    // value() gives an empty path if the second file is missing, so the size check fails instead
    // of the list access crashing.
    const QImage page(files.value(1));
    // At 96 dots per inch 210 mm are 793.7 pixels and 148 mm are 559.4, each rounded to the
    // nearest whole pixel.
    EXPECT_EQ(page.size(), QSize(794, 559));
}

// Stands in for the user in the print dialog and turns its printer into a PDF file, so the test
// needs no real printer.
TEST_F(RecordListReportTest, PrintButtonPrintsOnThePrinterChosen) {
    addPersons(3);
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm window(persons.QryMain, program.path());
    const std::unique_ptr<TRecordListReport> report = window.BuildReport();
    TReportPreviewFrm preview(*report);
    const QString pdf = QDir(program.path()).filePath("printed.pdf");
    WindowDriver driver([&](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        ASSERT_NE(print, nullptr);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        // The driver passes on the dialog's result as the answer, so this is what makes the
        // preview go on printing.
        print->setResult(QDialog::Accepted);
    });
    preview.btnPrint->click();
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfText(pdf, 1).contains("W003"));
}

// Saves a layout in one window and reads it back in a second one, so the values must have come
// through the file and not from the window's own state.
TEST_F(RecordListReportTest, SavedLayoutIsRememberedAndTakenBack) {
    TPersonsFrm persons(program.path());
    const QString folder = QDir(program.path()).filePath("Rpts");
    QDir().mkpath(folder);
    {
        TWageTBPrintFrm window(persons.QryMain, program.path());
        EXPECT_EQ(QDir(window.LayoutFolder()), QDir(folder));
        tickOnly(window, {"WName", "Tel"});
        widthOf(window, "Tel")->setValue(140);
        window.txtTitle->setText("电话表");
        window.rbLandscape->setChecked(true);
        // The name is typed without an extension; the list entry checked below shows that .fr3 is
        // added.
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, QDir(folder).filePath("phones"), {}}});
        window.btnNewDesign->click();
        EXPECT_EQ(window.FileListBox1->currentItem()->text(), "phones.fr3");
    }
    TWageTBPrintFrm window(persons.QryMain, program.path());
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
    EXPECT_EQ(window.FileListBox1->currentItem()->text(), "phones.fr3");
    // This loads the selected layout into the fields of the other sheet, where the values set in
    // the first window must appear again.
    window.btnDesign->click();
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
    EXPECT_EQ(window.txtTitle->text(), "电话表");
    EXPECT_TRUE(window.rbLandscape->isChecked());
    EXPECT_EQ(window.lbSelCount->text(), "2");
    EXPECT_EQ(widthOf(window, "Tel")->value(), 140);

    // A file of another report program is refused with a message.
    TIniFile(QDir(folder).filePath("other.fr3")).WriteString("x", "y", "z");
    // Opening the folder again lists the file just written. It stands in row 0 because other.fr3
    // sorts before phones.fr3.
    window.OpenFolder(folder);
    window.FileListBox1->setCurrentRow(0);
    ScriptedDialogs dialogs({{}});
    window.btnPreview->click();
    EXPECT_TRUE(dialogs.requests()[0].text.startsWith("报表格式文件无法读取："));
}

// The two buttons for a new report need a ticked field, and btnPreview needs a file selected in
// the list. Each of the three clicks uses up one scripted answer, so the messages are found in
// click order.
TEST_F(RecordListReportTest, ButtonsWithoutChoiceSayWhatIsMissing) {
    TPersonsFrm persons(program.path());
    TWageTBPrintFrm window(persons.QryMain, program.path());
    tickOnly(window, {});
    ScriptedDialogs dialogs({{}, {}, {}});
    window.btnNewPreview->click();
    window.btnNewDesign->click();
    window.btnPreview->click();
    ASSERT_EQ(dialogs.requests().size(), 3u);
    EXPECT_EQ(dialogs.requests()[0].text, "请选择打印项目!");
    EXPECT_EQ(dialogs.requests()[1].text, "请选择打印项目!");
    EXPECT_EQ(dialogs.requests()[2].text, "请选择报表格式文件!");
}

} // namespace
