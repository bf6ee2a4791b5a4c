#include "printing/PrintOptionFrm.h"
#include "TestSupport.h"

#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(PrintOptionFrm, IsTheProgramWideDialogWhosePagesShowAndHideAsTabs) {
    TempProgramFolder folder;
    {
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
