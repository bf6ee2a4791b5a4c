#include "platform/CommonDialogs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(CommonDialogs, FiltersTurnIntoQtFilters) {
    EXPECT_EQ(TOpenDialog::qtFilter(".bvk文件|*.bvk|所有文件(*.*)|*.*"),
              ".bvk文件 (*.bvk);;所有文件(*.*) (*.*)");
    EXPECT_EQ(TOpenDialog::qtFilter("JPG|*.jpeg;*.jpe;*.jpg"), "JPG (*.jpeg *.jpe *.jpg)");
}

TEST(CommonDialogs, SaveDialogAddsTheDefaultExtensionToANameWithoutOne) {
    TSaveDialog dialog(nullptr, "OutPicDlg");
    dialog.SetDefaultExt("*.bmp");
    {
        ScriptedDialogs answers({{Dialogs::IDOK, true, "/tmp/card", {}},
                                 {Dialogs::IDOK, true, "/tmp/card.png", {}},
                                 {Dialogs::IDCANCEL, false, {}, {}}});
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName(), "/tmp/card.bmp");
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName(), "/tmp/card.png");
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.FileName(), "/tmp/card.png");
    }
}
