/*
 * Tests the print dialog: its page tabs and starting values, the printers it offers and where a
 * job ends up, and the pictures beside its choices. The printer tests put named printers in place
 * of the machine's and keep their jobs in a temporary folder, so the file left there proves a job.
 * They call SetMode and then FormShow before looking at the dialog, and a Dialogs hook answers the
 * windows that a print raises.
 */
#include "printing/PrintOptionFrm.h"
#include "PrintFixture.h"
#include "TestSupport.h"
#include "platform/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PrintOptionFrm, IsTheProgramWideDialogWhosePagesShowAndHideAsTabs) {
    TempProgramFolder folder;
    {
        // The inner block ends the dialog's life before the last check: construction sets the
        // global pointer PrintOptionFrm, and destruction has to clear it to null.
        TPrintOptionFrm frm;
        EXPECT_EQ(PrintOptionFrm, &frm);
        EXPECT_EQ(frm.parent(), nullptr);
        frm.SetSheetVisible(frm.TabSheet2, false);
        frm.SetSheetEnabled(frm.TabSheet1, false);
        EXPECT_FALSE(frm.SheetVisible(frm.TabSheet2));
        EXPECT_TRUE(frm.SheetVisible(frm.TabSheet4));
        EXPECT_FALSE(frm.PageControl1->isTabEnabled(frm.PageControl1->indexOf(frm.TabSheet1)));
        frm.SetSheetVisible(frm.TabSheet2, true);
        EXPECT_TRUE(frm.SheetVisible(frm.TabSheet2));

        // The page values of a new dialog; gaps and margins have no bounds.
        EXPECT_EQ(frm.spColumn->value(), 2);
        EXPECT_EQ(frm.spQtyPerCol->value(), 5);
        EXPECT_EQ(frm.spPageWidth->value(), 2100);
        EXPECT_EQ(frm.spPageHeight->value(), 2970);
        frm.spLeft_Right->setValue(-250);
        EXPECT_EQ(frm.spLeft_Right->value(), -250);
    }
    EXPECT_EQ(PrintOptionFrm, nullptr);
}

namespace {

// Two printers of the test's own, "Office" the default, in place of the machine's.
struct TestPrinters {
    TestPrinters() { Printers::UseTestPrinters({"Office", "Hall"}, jobs.path()); }
    // The body of a destructor runs before the members go, so the jobs folder still exists when
    // the test printers are withdrawn.
    ~TestPrinters() { Printers::UseTestPrinters({}, jobs.path()); }
    QTemporaryDir jobs;
};

// The order of the bases matters: the test printers are in place before PrintFixture builds its
// dialog, and are withdrawn after the dialog is gone.
class PrinterChoice : public TestPrinters, public PrintFixture {};

} // namespace

TEST_F(PrinterChoice, TheFirstPrintPreviewsAndAJobGoesToThePrinterChosen) {
    place<TVemtuGDILB>(card->DsnStage, "Name", QRect(10, 10, 180, 40))->SetCaption("Printed");
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    QStringList items;
    for (int i = 0; i < dialog.cobPrinter->count(); ++i)
        items << dialog.cobPrinter->itemText(i);
    EXPECT_EQ(items, QStringList({"Office", "Hall", "PDF 文件"}));
    EXPECT_EQ(dialog.cobPrinter->currentText(), "Office");

    QStringList shown;
    // The hook answers yes to whatever the print asks and notes the class of each window, which
    // tells a preview from a job.
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::Window)
            shown << request.window->metaObject()->className();
        return {Dialogs::IDYES, true, {}, {}};
    });
    EXPECT_TRUE(dialog.ckPreview->isChecked());
    dialog.btnPrintClick();
    EXPECT_EQ(shown, QStringList{"TPrintFrm"});
    EXPECT_FALSE(QFileInfo::exists(Printers::TestPrinterFile("Office")));

    dialog.ckPreview->setChecked(false);
    dialog.cobPrinter->setCurrentIndex(1);
    dialog.btnPrintClick();
    Dialogs::setHook({});
    EXPECT_FALSE(QFileInfo::exists(Printers::TestPrinterFile("Office")));
    // The job file is read back as a PDF. The dash sends the text to standard output, which is
    // complete once the tool has finished.
    QProcess text;
    text.start("pdftotext", {Printers::TestPrinterFile("Hall"), "-"});
    text.waitForFinished();
    EXPECT_TRUE(text.readAllStandardOutput().contains("Printed"));
}

// The tray page shows a picture of each carrier, and the positioning page the picture
// of the checked filling order only; each picture is different.
TEST(PrintOptionFrm, CarriersAndTheCheckedFillingOrderHaveTheirPictures) {
    TempProgramFolder folder;
    TPrintOptionFrm frm;
    QList<QImage> seen;
    // Passes when the picture exists and equals none seen before in this test, so carriers and
    // filling orders are compared with one another too.
    const auto isNew = [&seen](const QLabel* label) {
        const QImage image = label->pixmap().toImage();
        if (image.isNull() || seen.contains(image))
            return false;
        seen.append(image);
        return true;
    };
    for (const QLabel* carrier : {frm.imgCarrier1, frm.imgCarrier2, frm.imgCarrier3, frm.imgCarrier4}) {
        EXPECT_TRUE(isNew(carrier)) << carrier->objectName().toStdString();
        // isHidden reports an explicit hide. isVisible would not do, as the dialog itself is not
        // shown here.
        EXPECT_FALSE(carrier->isHidden());
    }
    const QList<QRadioButton*> orders = {frm.RBL_To_R, frm.RBT_To_B, frm.RBT_B_B_T, frm.RBL_R_R_L,
                                         frm.RBTest};
    const QList<QLabel*> pictures = {frm.imgL_To_R, frm.imgT_To_B, frm.imgT_B_B_T, frm.imgL_R_R_L,
                                     frm.imgTest};
    for (int i = 0; i < orders.size(); ++i) {
        EXPECT_TRUE(isNew(pictures[i])) << i;
        orders[i]->click();
        for (int j = 0; j < pictures.size(); ++j)
            EXPECT_EQ(pictures[j]->isHidden(), i != j) << i << " " << j;
    }
}

// The printers are listed afresh at each showing: one added since is offered, the one chosen
// stays chosen while it exists, and one removed gives way to the default.
TEST_F(PrinterChoice, APrinterAddedWhileTheProgramRunsIsOfferedAtTheNextShowing) {
    const auto listed = [&] {
        QStringList items;
        for (int i = 0; i < dialog.cobPrinter->count(); ++i)
            items << dialog.cobPrinter->itemText(i);
        return items;
    };
    dialog.SetMode(pmPrint);
    dialog.FormShow();
    dialog.cobPrinter->setCurrentIndex(1);
    Printers::UseTestPrinters({"Office", "Hall", "Annex"}, jobs.path());
    dialog.FormShow();
    EXPECT_EQ(listed(), QStringList({"Office", "Hall", "Annex", "PDF 文件"}));
    EXPECT_EQ(dialog.cobPrinter->currentText(), "Hall");

    // Hall stood at index 1, where Annex stands now. Falling back to Office shows that the choice
    // is kept by name and not by position.
    Printers::UseTestPrinters({"Office", "Annex"}, jobs.path());
    dialog.FormShow();
    EXPECT_EQ(listed(), QStringList({"Office", "Annex", "PDF 文件"}));
    EXPECT_EQ(dialog.cobPrinter->currentText(), "Office");

    // With two printers left, index 2 is the PDF entry that follows them.
    dialog.cobPrinter->setCurrentIndex(2);
    dialog.FormShow();
    EXPECT_EQ(dialog.cobPrinter->currentText(), "PDF 文件");
}
