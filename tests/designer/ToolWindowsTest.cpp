#include "TestSupport.h"
#include "capture/CopyScreenFrm.h"
#include "designer/AboutFrm.h"
#include "designer/GridSetupFrm.h"
#include "designer/OptionFrm.h"
#include "designer/TipsFrm.h"
#include "designer/WebAddresses.h"
#include "persondata/SharedRoutines.h"
#include "platform/ColorPickerButton.h"
#include "platform/DsnStage.h"
#include "platform/FormatDateTime.h"
#include "platform/Graphics.h"
#include "platform/IniFile.h"
#include "platform/Resizer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

class GridSetupFrmTest : public ::testing::Test {
protected:
    GridSetupFrmTest() {
        front.SetGridSize(8);
        front.GridPen()->SetColor(Colors::clGray);
        back.SetGridSize(12);
        back.GridPen()->SetColor(Colors::clBlack);
    }

    // Changes the dialog's grid, then presses the button.
    void changeAndPress(QPushButton* TGridSetupFrm::*button) {
        TGridSetupFrm frm(&front, &back);
        EXPECT_EQ(frm.spGridSize->value(), 8);
        EXPECT_EQ(frm.colGrid->SelectionColor(), Colors::clGray);
        frm.spGridSize->setValue(1000);
        frm.colGrid->PickCell(16);
        (frm.*button)->click();
    }

    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
};

TEST_F(GridSetupFrmTest, CancelLeavesBothStagesAsTheyWere) {
    changeAndPress(&TGridSetupFrm::btnCancel);
    EXPECT_EQ(front.GridSize(), 8);
    EXPECT_EQ(front.GridPen()->Color(), Colors::clGray);
    EXPECT_EQ(back.GridSize(), 12);
    EXPECT_EQ(back.GridPen()->Color(), Colors::clBlack);
}

TEST_F(GridSetupFrmTest, OkGivesBothStagesTheChosenGridUpToAThousandPixels) {
    changeAndPress(&TGridSetupFrm::btnOK);
    const TColor chosen = TColorPickerButton::Palette()[16];
    for (TDsnStage* stage : {&front, &back}) {
        EXPECT_EQ(stage->GridSize(), 1000);
        EXPECT_EQ(stage->GridPen()->Color(), chosen);
    }
    TGridSetupFrm frm(&front, &back);
    EXPECT_EQ(frm.spGridSize->minimum(), 1);
}

TEST(AboutFrm, ShowsTheVersionAndFixedAddressesWhateverTheLanguageFileSays) {
    TempProgramFolder folder;
    folder.write("Lang/Lang.ini", "[Default]\nLanguage=Test\n");
    folder.write("Lang/Test.ini", "[AboutFrm]\nlbVer_Caption=1.0\nlbWebSite_Caption=file:///etc/passwd\n"
                                  "lbTaoBaoSite_Caption=http://elsewhere.example/\nbtnOk_Caption=Shut\n");
    TAboutFrm frm;
    EXPECT_EQ(frm.lbVer->text(), "7.20");
    EXPECT_EQ(frm.lbWebSite->text(), WebAddresses::HomePage);
    EXPECT_EQ(frm.lbWebSite->Address(), WebAddresses::HomePage);
    EXPECT_EQ(frm.lbTaoBaoSite->Address(), WebAddresses::Shop);
    EXPECT_EQ(frm.btnOk->text(), "Shut");
}

TEST(OptionFrm, DatePresetsGiveTheirTextsForAFixedDate) {
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 0));
    const char* expected[] = {"2024年03月05日", "2024年3月5日", "2024/03/05", "2024/3/5",
                              "2024-03-05",     "2024-3-5",     "2024.03.05", "2024.3.5",
                              "24年03月05日",   "24年3月5日",   "24/03/05",   "24/3/5",
                              "24-03-05",       "24-3-5",       "24.03.05",   "24.3.5"};
    ASSERT_EQ(TOptionFrm::DatePresets().size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(FormatDateTime(TOptionFrm::DatePresets()[i], moment), QString::fromUtf8(expected[i])) << i;
}

TEST(OptionFrm, WithoutAStoredFormatPresetSevenIsSelectedAndCancelWritesNothing) {
    TempProgramFolder folder;
    TOptionFrm frm(folder.path());
    EXPECT_EQ(frm.LstDates->currentRow(), 6);
    EXPECT_EQ(frm.LstDates->count(), 17);
    EXPECT_EQ(frm.cobY->currentText(), ".");
    EXPECT_EQ(frm.lbDateSample->text(), QDateTime::currentDateTime().toString("yyyy.MM.dd"));
    frm.LstDates->setCurrentRow(0);
    frm.btnCancel->click();
    EXPECT_FALSE(QFile::exists(folder.file("pirvo.ini")));
}

TEST(OptionFrm, ControlsBuildTheFormatWithQuotedSeparators) {
    TempProgramFolder folder;
    TOptionFrm frm(folder.path());
    frm.LstDates->setCurrentRow(4); // YYYY"-"MM"-"DD
    frm.cobD->setEditText("");
    frm.ckY->setChecked(false);
    EXPECT_EQ(frm.CurrentFormat(), "MM'-'DD");
    frm.ckY->setChecked(true);
    frm.RBY2->setChecked(true);
    frm.cobY->setEditText("'");
    EXPECT_EQ(frm.CurrentFormat(), "YY''''MM'-'DD");
}

TEST(OptionFrm, ChoosingAPresetSetsTheControlsAndOkStoresTheFormat) {
    TempProgramFolder folder;
    TOptionFrm frm(folder.path());
    frm.LstDates->setCurrentRow(11); // YY"/"M"/"D
    EXPECT_TRUE(frm.RBY2->isChecked());
    EXPECT_TRUE(frm.RBM1->isChecked());
    EXPECT_TRUE(frm.RBD1->isChecked());
    EXPECT_EQ(frm.cobY->currentText(), "/");
    EXPECT_EQ(frm.cobM->currentText(), "/");
    EXPECT_EQ(frm.cobD->currentText(), "");
    frm.LstDates->setCurrentRow(0); // YYYY"年"MM"月"DD"日"
    EXPECT_EQ(frm.CurrentFormat(), QString::fromUtf8("YYYY'年'MM'月'DD'日'"));
    frm.btnOK->click();
    EXPECT_EQ(GetDateFormatSetting(folder.path()), frm.CurrentFormat());
}

TEST(OptionFrm, ClickingTheSelectedPresetTakesItAgain) {
    TempProgramFolder folder;
    TOptionFrm frm(folder.path());
    frm.show();
    frm.LstDates->setCurrentRow(4); // YYYY"-"MM"-"DD
    const QString preset = frm.CurrentFormat();
    frm.ckY->setChecked(false);
    frm.RBD1->setChecked(true);
    ASSERT_NE(frm.CurrentFormat(), preset);
    QListWidget* list = frm.LstDates;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_TRUE(frm.ckY->isChecked());
    EXPECT_EQ(frm.CurrentFormat(), preset);
}

TEST(OptionFrm, AFormatThatIsNoPresetSelectsNothingAndIsWrittenBackUnchanged) {
    TempProgramFolder folder;
    folder.write("pirvo.ini", "[Options]\nDateFormat=DD.MM.YYYY\n");
    TOptionFrm frm(folder.path());
    EXPECT_EQ(frm.LstDates->currentRow(), -1);
    frm.btnOK->click();
    EXPECT_EQ(GetDateFormatSetting(folder.path()), "DD.MM.YYYY");
}

TEST(TipsFrm, ShowsOnlyTheCountedTipsAndWritesTheStartUpSetting) {
    TempProgramFolder folder;
    folder.write(
        "tipsofday.ini",
        "[Options]\nTipscount=3\nOpenAtStart=1\n[Tips]\nTip1=one\nTip2=two\nTip3=three\nTip4=four\n");
    TTipsFrm frm(folder.file("tipsofday.ini"), true);
    QSet<QString> shown;
    for (int i = 0; i < 200; ++i) {
        frm.btnNext->click();
        shown << frm.lbTip->text();
    }
    EXPECT_EQ(shown, QSet<QString>({"one", "two", "three"}));
    EXPECT_TRUE(frm.ckOpen->isChecked());
    frm.ckOpen->setChecked(false);
    EXPECT_FALSE(TIniFile(folder.file("tipsofday.ini")).ReadBool("Options", "OpenAtStart", true));
    frm.ckOpen->setChecked(true);
    EXPECT_TRUE(TIniFile(folder.file("tipsofday.ini")).ReadBool("Options", "OpenAtStart", false));
}

TEST(TipsFrm, TheShippedTipsFileHasAllItsTipsAndOpensAtStart) {
    const TIniFile tips(QStringLiteral(BREVOLANT_SOURCE_DIR "/resources/tipsofday.ini"));
    const int count = tips.ReadInteger("Options", "Tipscount", 0);
    EXPECT_GE(count, 5);
    EXPECT_TRUE(tips.ReadBool("Options", "OpenAtStart", false));
    for (int n = 1; n <= count; ++n) {
        const QString tip = tips.ReadString("Tips", "Tip" + QString::number(n), {});
        EXPECT_FALSE(tip.isEmpty()) << n;
        // The design surface adds to the selection with Shift+click; Ctrl+click replaces it.
        if (tip.contains(QStringLiteral("选中多个元素")))
            EXPECT_TRUE(tip.contains("Shift")) << n;
    }
}

TEST(CopyScreenFrm, DarkensTheShownCopyAndCutsTheRectangleInTrueColours) {
    QImage screen(640, 480, QImage::Format_RGB888);
    screen.fill(Qt::white);
    screen.setPixelColor(300, 150, QColor(40, 80, 120));
    const QImage dark = TCopyScreenFrm::Darkened(screen);
    EXPECT_EQ(dark.pixelColor(0, 0), QColor(95, 95, 95));
    EXPECT_EQ(dark.pixelColor(300, 150), QColor(30, 30, 30));

    TCopyScreenFrm frm(screen);
    EXPECT_EQ(frm.Selection(), QRect(288, 144, 193, 201));
    EXPECT_EQ(frm.SelectedPicture().pixelColor(12, 6), QColor(40, 80, 120));
    EXPECT_EQ(frm.ImgCopy->geometry(), frm.Selection());
    EXPECT_EQ(frm.PnlTool->geometry().topRight(), QPoint(288 + 193 - 1, 144 + 201));

    frm.SelectBetween({400, 300}, {100, 50});
    EXPECT_EQ(frm.Selection(), QRect(100, 50, 300, 250));
    frm.SelectBetween({100, 50}, {400, 300});
    EXPECT_EQ(frm.Selection(), QRect(100, 50, 300, 250));
    EXPECT_EQ(frm.SelectedPicture().size(), QSize(300, 250));
    EXPECT_EQ(frm.SelectedPicture().pixelColor(200, 100), QColor(40, 80, 120));
}

TEST(CopyScreenFrm, EscAndEnterWorkWhileTheRectangleHasTheKeyboard) {
    QImage screen(640, 480, QImage::Format_RGB888);
    screen.fill(Qt::white);
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        TCopyScreenFrm frm(screen);
        frm.SelectBetween({100, 50}, {400, 300});
        TMover* mover = nullptr;
        for (QWidget* child : frm.findChildren<QWidget*>())
            if (!mover)
                mover = dynamic_cast<TMover*>(child);
        ASSERT_NE(mover, nullptr);
        frm.setResult(-1);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(mover, &press);
        EXPECT_EQ(frm.result(), result) << key;
    }
}
