/*
 * Exercises paper selection, custom papers, tray presets and picture output by driving the real
 * dialogs and then checking both their widgets and the files they leave behind. Custom papers
 * travel through pirvo.ini: the paper dialog writes them, and the print dialog fills its list from
 * them. Tray presets take the same path through TJParams.ini before a button copies one into the
 * sheet settings. Modal windows and message boxes are answered through the single hook in Dialogs,
 * so a handler has to be in place before the click that raises one. The closing tests need no
 * print dialog and check bitmap bytes, an oversized picture and an oversized zoom.
 */
#include "PrintFixture.h"
#include "platform/CommaText.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"
#include "printing/BitmapFile.h"
#include "printing/CustPageSetFrm.h"
#include "printing/PrintOutput.h"
#include "printing/PrintToFileFrm.h"
#include "printing/TuoJiaParamsFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QtEndian>
#include <cstdlib>

namespace {

// Modal windows go to a handler; message boxes are answered with Yes and their texts kept.
class WindowHandler {
public:
    explicit WindowHandler(std::function<int(QWidget*)> handle = {}) : handle_(std::move(handle)) {
        // The hook captures this object's address, so the handler must stay where it is and
        // outlive whatever dialog it is meant to answer.
        Dialogs::setHook([this](const Dialogs::Request& request) -> Dialogs::Answer {
            // Without a handler function a window counts as cancelled, which suits tests that
            // expect message boxes and no window.
            if (request.kind == Dialogs::Request::Kind::Window)
                return {handle_ ? handle_(request.window) : int(QDialog::Rejected), true, {}, {}};
            messages << request.text;
            return {Dialogs::IDYES, true, {}, {}};
        });
    }
    // Clears the hook instead of putting an earlier one back. When two handlers overlap, the later
    // one answers, and once it is destroyed neither does.
    ~WindowHandler() { Dialogs::setHook({}); }
    QStringList messages;

private:
    std::function<int(QWidget*)> handle_;
};

class PaperAndTray : public PrintFixture {
protected:
    // Each call builds a new TIniFile on the same path, so checks read through a different object
    // from the one a dialog wrote with.
    TIniFile settings() const { return TIniFile(folder.file("pirvo.ini")); }
    QSize page() const { return {dialog.spPageWidth->value(), dialog.spPageHeight->value()}; }
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // raised by hand to run what a real pick would run.
    void choosePaper(int position) {
        dialog.cobPageType->setCurrentIndex(position);
        dialog.cobPageType->activated(position);
    }
    void showDialog() {
        dialog.SetMode(pmPrint);
        dialog.FormShow();
    }
};

} // namespace

TEST_F(PaperAndTray, ListPositionsWithAndWithoutCustomPapers) {
    struct Case {
        QString names; // PName
        int position;  // chosen entry
        bool landscape;
        QString text; // its name
        QSize page;   // width, height in 0.01 cm
    };
    // Without custom papers, 24 is the card-sized entry and 25 the last one. Custom papers are
    // inserted from 24 on and push both back: with two of them, card size moves to 26. Landscape
    // swaps the sides, so A4 becomes 2970 by 2100. PW1 is not written below, so B is 0 wide and
    // 700 high, which landscape turns into 700 by 0.
    const QList<Case> cases = {
        {"", 1, true, "A4", {2970, 2100}},
        {"", 19, false, "Note", {2159, 2790}},
        {"", 24, false, "与卡证等大", {860, 540}},
        {"", 24, true, "与卡证等大", {540, 860}},
        {"\"Card 2\",B", 24, false, "Card 2", {1000, 500}},
        {"\"Card 2\",B", 25, true, "B", {700, 0}},
        {"\"Card 2\",B", 26, false, "与卡证等大", {860, 540}},
        {"B,B", 25, false, "B", {1000, 500}},             // the first paper of a name
        {"\"Card 2\"", 24, false, "Card 2", {1000, 500}}, // one name, quoted whole
    };
    for (const Case& c : cases) {
        TIniFile ini = settings();
        // Drops the previous case's names and sizes, so that each case starts from just the values
        // written here.
        ini.EraseSection("Pages");
        ini.WriteString("Pages", "PName", c.names);
        ini.WriteInteger("Pages", "PW0", 1000);
        ini.WriteInteger("Pages", "PH0", 500);
        ini.WriteInteger("Pages", "PH1", 700);
        // The dialog is shared by all cases, so its list has to be refilled after the section
        // changes and before a position is chosen.
        dialog.FillPaperTypes();
        showDialog();
        (c.landscape ? dialog.rbLandscape : dialog.rbPortrait)->click();
        choosePaper(c.position);
        // 26 is 24 fixed papers plus the two closing entries, card size and custom.
        EXPECT_EQ(dialog.cobPageType->count(), 26 + int(CommaText::split(c.names).size()));
        EXPECT_EQ(dialog.cobPageType->itemText(c.position), c.text);
        EXPECT_EQ(dialog.cobPageType->itemText(dialog.cobPageType->count() - 1), "自定义...");
        EXPECT_EQ(page(), c.page) << c.text.toStdString();
    }
}

TEST_F(PaperAndTray, AStoredPaperBeyondTheListKeepsItsPositionAndSize) {
    // Entry 9 is the paper position, entry 10 comes back as the height and entry 11 as the width.
    // Position 27 lies past the 26 entries, numbered 0 to 25, so nothing is selected.
    const QStringList lines = {"2", "5", "0", "0", "160", "110", "2", "1", "0", "27", "1234", "987", "0"};
    card->LstPrintParams = lines;
    showDialog();
    EXPECT_EQ(dialog.cobPageType->currentIndex(), -1);
    EXPECT_EQ(page(), QSize(987, 1234));
    dialog.SavePrintParams();
    // Saving with no selection must write back the stored 27, not -1; it changes once a paper is
    // really chosen.
    EXPECT_EQ(card->LstPrintParams[9], "27");
    choosePaper(1);
    dialog.SavePrintParams();
    EXPECT_EQ(card->LstPrintParams[9], "1");
}

TEST_F(PaperAndTray, TheLastEntryAddsACustomPaperThatTheListThenSelects) {
    showDialog();
    // Runs inside choosePaper, at the moment the modal window would open, and plays the user. The
    // single row is the entry for a new paper, as none is saved yet.
    WindowHandler script([](QWidget* window) {
        auto* papers = qobject_cast<TCustPageSetFrm*>(window);
        EXPECT_EQ(papers->LstPages->count(), 1);
        EXPECT_EQ(papers->txtPName->text(), "");
        papers->txtPName->setText("Card 2");
        papers->spPageWidth->setValue(1200);
        papers->spPageHeight->setValue(800);
        papers->btnOK->click();
        // Clicking OK sets the dialog's result, which is handed back as if the modal call had
        // returned it.
        return papers->result();
    });
    choosePaper(dialog.cobPageType->count() - 1);
    EXPECT_EQ(dialog.cobPageType->count(), 27);
    EXPECT_EQ(dialog.cobPageType->currentText(), "Card 2");
    EXPECT_EQ(page(), QSize(1200, 800));
    // The raw line is compared because the name contains a space and must be stored in quotes to
    // be split correctly later.
    EXPECT_TRUE(settings().ReadRawSectionValues("Pages").contains("PName=\"Card 2\""));
    EXPECT_EQ(settings().ReadInteger("Pages", "PW0", 0), 1200);
    EXPECT_EQ(settings().ReadInteger("Pages", "PH0", 0), 800);

    // Cancelling leaves the page as it was.
    WindowHandler cancel([](QWidget*) { return int(QDialog::Rejected); });
    choosePaper(dialog.cobPageType->count() - 1);
    EXPECT_EQ(page(), QSize(1200, 800));
}

TEST_F(PaperAndTray, TheCustomPaperDialogSavesReplacesAndDeletesByPosition) {
    TIniFile ini = settings();
    ini.WriteString("Pages", "PName", "A,B,C,D");
    for (int i = 0; i < 4; ++i) {
        ini.WriteInteger("Pages", QStringLiteral("PW%1").arg(i), 100 + i);
        ini.WriteInteger("Pages", QStringLiteral("PH%1").arg(i), 200 + i);
    }
    // The card size is in pixels. At 96 per inch, 323 is 8.546 cm and 204 is 5.398 cm, which gives
    // the 855 by 540 expected for a new paper.
    TCustPageSetFrm papers(QSize(323, 204));
    EXPECT_EQ(papers.LstPages->count(), 5);
    EXPECT_FALSE(papers.btnSave->isEnabled());
    EXPECT_FALSE(papers.btnDelete->isEnabled());

    const auto select = [&](int row) { papers.LstPages->setCurrentRow(row); };
    // QListWidget reports a current row only when it changes, so passing through row 1 makes row 0
    // a real change.
    select(1);
    select(0);
    EXPECT_EQ(papers.txtPName->text(), "自定义...");
    EXPECT_EQ(QSize(papers.spPageWidth->value(), papers.spPageHeight->value()), QSize(855, 540));
    EXPECT_FALSE(papers.btnDelete->isEnabled());

    // Row 0 is the new paper, so row 2 is stored paper 1: B, with PW1 = 101.
    select(2);
    EXPECT_EQ(papers.txtPName->text(), "B");
    EXPECT_EQ(papers.spPageWidth->value(), 101);
    // A click on the selected paper shows its stored values again.
    papers.show();
    papers.txtPName->setText("edited");
    papers.spPageWidth->setValue(5);
    QListWidget* list = papers.LstPages;
    // Row 2 is already current, so no row change is reported and the dialog has to react to the
    // click itself. Item views take mouse events on their viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(papers.txtPName->text(), "B");
    EXPECT_EQ(papers.spPageWidth->value(), 101);
    EXPECT_TRUE(papers.btnDelete->isEnabled());
    EXPECT_FALSE(papers.btnSave->isEnabled());
    papers.spPageHeight->setValue(999);
    EXPECT_TRUE(papers.btnSave->isEnabled());
    papers.btnSave->click();
    EXPECT_EQ(settings().ReadInteger("Pages", "PH1", 0), 999);

    WindowHandler script;
    papers.btnDelete->click();
    EXPECT_EQ(script.messages, QStringList{"确认删除？"});
    EXPECT_EQ(settings().ReadString("Pages", "PName", ""), "A,C,D");
    // The papers behind the deleted one move down a number: C's width 102 goes from PW2 to PW1 and
    // D's height 203 from PH3 to PH2. The freed last pair must vanish.
    EXPECT_EQ(settings().ReadInteger("Pages", "PW1", 0), 102);
    EXPECT_EQ(settings().ReadInteger("Pages", "PH2", 0), 203);
    EXPECT_FALSE(settings().ValueExists("Pages", "PW3"));
    EXPECT_FALSE(settings().ValueExists("Pages", "PH3"));
    EXPECT_EQ(papers.LstPages->currentRow(), 0);
    EXPECT_EQ(papers.txtPName->text(), "自定义...");

    // A new paper goes behind the saved ones; an empty name is refused.
    papers.txtPName->setText("");
    EXPECT_FALSE(papers.SavePaper(-1));
    EXPECT_EQ(script.messages.last(), "请输入纸张名称！");
    papers.txtPName->setText("E");
    // Here -1 means append. Three papers remain, so E takes number 3, with the card width that row
    // 0 filled in after the deletion.
    EXPECT_TRUE(papers.SavePaper(-1));
    EXPECT_EQ(settings().ReadString("Pages", "PName", ""), "A,C,D,E");
    EXPECT_EQ(settings().ReadInteger("Pages", "PW3", 0), 855);
}

TEST_F(PaperAndTray, TrayPresetsAreEditedSavedAndAppliedToTheSheetSettings) {
    {
        TTuoJiaParamsFrm presets;
        EXPECT_EQ(presets.PageControl1->currentIndex(), 3);
        for (const TTuoJiaParamsFrm::TPresetPage& page : presets.Pages) {
            EXPECT_EQ(page.spColumn->value(), 1);
            EXPECT_EQ(page.spQtyPerCol->value(), 1);
            EXPECT_EQ(page.spLeftMargin->value(), 0);
            EXPECT_EQ(page.RGPosType->ItemIndex(), 2);
            EXPECT_EQ(page.RGBodyLine->ItemIndex(), 0);
            EXPECT_EQ(page.cobPageType->currentText(), "A4");
            EXPECT_TRUE(page.rbPortrait->isChecked());
        }
        const TTuoJiaParamsFrm::TPresetPage& page = presets.Pages[3];
        page.spColumn->setValue(3);
        page.spQtyPerCol->setValue(4);
        page.spLeft_Right->setValue(50);
        page.spTop_Bottom->setValue(60);
        page.spLeftMargin->setValue(70);
        page.spTopMargin->setValue(80);
        page.RGPosType->SetItemIndex(1);
        page.RGBodyLine->SetItemIndex(2);
        page.cobPageType->setCurrentIndex(8); // DSheet
        page.rbLandscape->click();
        // isVisibleTo tells whether the picture would show if the form did, so the form need not
        // be open. It works here because page 3 is the current tab.
        EXPECT_TRUE(page.imgLandScape->isVisibleTo(&presets));
        EXPECT_FALSE(page.imgPortrait->isVisibleTo(&presets));
        presets.btnOK->click();
        EXPECT_EQ(presets.result(), QDialog::Accepted);
    }
    const TIniFile file(folder.file("TJParams.ini"));
    // OK writes all six presets, although just one was edited.
    EXPECT_EQ(file.ReadSections(),
              QStringList({"TJParam0", "TJParam1", "TJParam2", "TJParam3", "TJParam4", "TJParam5"}));
    EXPECT_EQ(file.ReadSectionValues("TJParam3"),
              QStringList({"spColumn=3", "spQtyPerCol=4", "spLeft_Right=50", "spTop_Bottom=60",
                           "spLeftMargin=70", "spTopMargin=80", "RGPosType=1", "RGBodyLine=2",
                           "cobPageType=8", "rbPortrait=0", "rbLandscape=1"}));

    showDialog();
    dialog.RadioButton2->setChecked(true);
    // With RadioButton2 set, a ticked CheckBox2 makes the button load TJParam3; unticked, as in
    // the next test, it loads TJParam2.
    dialog.CheckBox2->setChecked(true);
    dialog.XPButton3->click();
    const TSheetSettings sheet = dialog.SheetSettings();
    EXPECT_EQ(
        QList<int>({sheet.columns, sheet.rows, sheet.gapX, sheet.gapY, sheet.leftMargin, sheet.topMargin}),
        QList<int>({3, 4, 50, 60, 70, 80}));
    // The stored group indexes turn into enum values: RGPosType 1 gives crosses and RGBodyLine 2
    // gives corners.
    EXPECT_EQ(sheet.marks, mkCross);
    EXPECT_EQ(sheet.cutLines, clCorners);
    EXPECT_TRUE(dialog.rbLandscape->isChecked());
    EXPECT_EQ(dialog.cobPageType->currentText(), "DSheet");
    EXPECT_EQ(page(), QSize(1000, 1000));
    EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.TabSheet4);
}

TEST_F(PaperAndTray, ATrayPresetWithNeitherOrientationLeavesBothUnticked) {
    folder.write("TJParams.ini", "[TJParam2]\r\nrbPortrait=0\r\nrbLandscape=0\r\ncobPageType=25\r\n");
    TTuoJiaParamsFrm presets;
    EXPECT_FALSE(presets.Pages[2].rbPortrait->isChecked());
    EXPECT_FALSE(presets.Pages[2].rbLandscape->isChecked());
    EXPECT_EQ(presets.Pages[2].cobPageType->currentText(), "Tabloid");
    showDialog();
    dialog.RadioButton2->setChecked(true);
    dialog.CheckBox2->setChecked(false);
    dialog.XPButton3->click();
    // Position 25 in the print dialog's own list would be the custom entry, so the preset's paper
    // cannot be carried over as a bare list position.
    EXPECT_EQ(dialog.cobPageType->currentText(), "qr11X17");
}

TEST(BitmapFile, WritesTheChosenDepthThatReadsBackAsDrawn) {
    TempProgramFolder folder;
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Red in the first pixel and blue in the last reveal flipped rows, mirrored columns or swapped
    // channels.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(4, 2, qRgb(0, 0, 255));
    struct Case {
        int bits;
        quint32 compression;
        int size; // of the file
    };
    // Rows are padded to four bytes: five pixels take 10, 15 or 20 bytes and are stored as 12, 16
    // or 20. The headers are 14 and 40 bytes, and 16 bits add 12 for three colour masks, announced
    // by compression 3.
    for (const Case& c :
         QList<Case>{{16, 3, 14 + 40 + 12 + 12 * 3}, {24, 0, 14 + 40 + 16 * 3}, {32, 0, 14 + 40 + 20 * 3}}) {
        const QString path = folder.file(QStringLiteral("p%1.bmp").arg(c.bits));
        ASSERT_TRUE(WriteBitmapFile(picture, path, c.bits));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.size(), c.size) << c.bits;
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), c.bits);
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), c.compression);
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(5, 3)) << c.bits;
        // 16 bits keep the top 5 or 6 bits of each channel.
        const auto near = [](QRgb read, QRgb drawn) {
            // Losing the three low bits shifts a channel by at most 7.
            return std::abs(qRed(read) - qRed(drawn)) < 8 && std::abs(qGreen(read) - qGreen(drawn)) < 8 &&
                   std::abs(qBlue(read) - qBlue(drawn)) < 8;
        };
        EXPECT_TRUE(near(back.pixel(0, 0), qRgb(255, 0, 0))) << c.bits;
        EXPECT_TRUE(near(back.pixel(4, 2), qRgb(0, 0, 255))) << c.bits;
        EXPECT_TRUE(near(back.pixel(2, 1), qRgb(255, 255, 255))) << c.bits;
    }
}

TEST(PictureFiles, APictureTooLargeToHoldIsRefusedWithAMessage) {
    TempProgramFolder folder;
    // At three bytes a pixel this needs about 30 billion bytes, so Begin must fail and leave a
    // text in Error.
    TPictureFilesTarget target(folder.file("huge"), QSize(100000, 100000), 1, 24, true, false);
    EXPECT_FALSE(target.Begin());
    EXPECT_FALSE(target.Error().isEmpty());
}

// A zoom typed far beyond any picture holds the size at its largest instead of overflowing.
TEST(PictureFiles, AHugeTypedZoomHoldsTheSizeAtItsLargest) {
    TempProgramFolder folder;
    TPrintToFileFrm pictures;
    pictures.SetSource(1);
    pictures.SetPageSize(2100, 2970);
    // 2100 is 21 cm, which at 96 pixels per inch is 793.7, rounded to 794.
    EXPECT_EQ(pictures.spWidth->value(), 794);
    pictures.spZoom->setText("99999999999");
    // QLineEdit emits textEdited for typing but not for setText, so it is raised by hand. The
    // number is too large for a 32-bit integer.
    emit pictures.spZoom->textEdited(pictures.spZoom->text());
    EXPECT_EQ(pictures.spWidth->value(), pictures.spWidth->maximum());
    EXPECT_EQ(pictures.spHeight->value(), pictures.spHeight->maximum());
}
