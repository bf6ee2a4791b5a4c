#include "TestSupport.h"
#include "designer/AboutFrm.h"
#include "designer/GridSetupFrm.h"
#include "designer/WebAddresses.h"
#include "platform/ColorPickerButton.h"
#include "platform/DsnStage.h"
#include "platform/Graphics.h"

#include <QPushButton>
#include <QSpinBox>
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
