/*
 * Checks the open, save and font dialogs without showing them to a user. Requests go to a hook
 * that is shared by the whole program; a test either scripts the answers with ScriptedDialogs or
 * sets a hook of its own and clears it afterwards. The save tests look at how the returned name is
 * completed, and the font tests work the real chooser window before confirming it.
 */
#include "platform/CommonDialogs.h"
#include "TestSupport.h"
#include "platform/FontChooser.h"

#include <QFontInfo>
#include <QListWidget>
#include <functional>

#include <gtest/gtest.h>

// A filter lists descriptions and masks in turn, separated by bars. Qt wants the masks in brackets
// after the description, with blanks between masks and two semicolons between file types.
TEST(CommonDialogs, FiltersTurnIntoQtFilters) {
    // A description naming its masks shows them once, as the masks are.
    EXPECT_EQ(TOpenDialog::qtFilter(".bvk文件|*.bvk|所有文件(*.*)|*.*|图片文件(*.BMP)|*.bmp"),
              ".bvk文件 (*.bvk);;所有文件 (*.*);;图片文件 (*.bmp)");
    EXPECT_EQ(TOpenDialog::qtFilter("Card files (*.bvk)|*.bvk"), "Card files (*.bvk)");
    EXPECT_EQ(TOpenDialog::qtFilter("JPG|*.jpeg;*.jpe;*.jpg"), "JPG (*.jpeg *.jpe *.jpg)");
}

// The extension is given as a mask, and its star must not end up in the name. A name that has an
// extension keeps it, and cancelling leaves the file name of the previous run.
TEST(CommonDialogs, SaveDialogAddsTheDefaultExtensionToANameWithoutOne) {
    TSaveDialog dialog(nullptr, "OutPicDlg");
    dialog.SetDefaultExt("*.bmp");
    {
        // Each Execute uses up one answer, in this order.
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

TEST(CommonDialogs, ANameWithoutExtensionTakesTheOneOfTheChosenFileType) {
    TSaveDialog dialog(nullptr, "SaveD");
    dialog.SetFilter("Bitmaps (*.bmp)|*.bmp|PNG|*.png;*.PNG|All files (*.*)|*.*");
    dialog.SetDefaultExt("bmp");
    // The types are in filter order: 0 is bitmaps, 1 is PNG and 2 is all files. The cases refer to
    // them by these positions.
    const QStringList types = TOpenDialog::qtFilter(dialog.Filter()).split(";;");
    struct Case {
        // The first mask of the chosen type supplies the extension, so PNG gives .png although the
        // default is bmp. Without a chosen type, or with *.*, which names no extension, the
        // default applies. A typed extension wins over both.
        QString typed, fileType, saved;
    } cases[] = {{"/tmp/seal", types[1], "/tmp/seal.png"},
                 {"/tmp/seal", {}, "/tmp/seal.bmp"},
                 {"/tmp/seal", types[2], "/tmp/seal.bmp"},
                 {"/tmp/seal.jpg", types[1], "/tmp/seal.jpg"}};
    for (const Case& c : cases) {
        // The chosen file type travels back through a pointer in the request and not in the
        // answer, so this test sets its own hook to write it.
        Dialogs::setHook([&c](const Dialogs::Request& request) {
            *request.fileType = c.fileType;
            return Dialogs::Answer{Dialogs::IDOK, true, c.typed, {}};
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName(), c.saved) << c.fileType.toStdString();
    }
    // The hook refers to a case of the finished loop, so it must not stay set.
    Dialogs::setHook({});
}

namespace {

// Runs the font dialog on the font; the action works the dialog before it is confirmed.
bool runFontDialog(TFontDialog& dialog, const std::function<void(FontChooser&)>& action) {
    // The action runs only if the window is the font chooser. The window is then accepted before
    // the answer goes back, so its own confirmation takes place as well.
    Dialogs::setHook([&](const Dialogs::Request& request) {
        if (auto* chooser = qobject_cast<FontChooser*>(request.window))
            action(*chooser);
        qobject_cast<QDialog*>(request.window)->accept();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    const bool chosen = dialog.Execute();
    // The hook holds references to the arguments of this call and has to be removed before they go
    // out of scope.
    Dialogs::setHook({});
    return chosen;
}

} // namespace

// Confirming the font dialog keeps a family left as it was, whether installed, stood in
// for, or unknown here, and its size and style.
TEST(CommonDialogs, FontDialogKeepsAnUnchangedFamily) {
    for (const char* family :
         {"宋体", "隶书", "Arial", "Times New Roman", "Liberation Sans", "Nowhere Sans"}) {
        TFontDialog dialog(nullptr, "FontDialog");
        dialog.Font()->SetName(QString::fromUtf8(family));
        dialog.Font()->SetHeight(-15);
        dialog.Font()->SetStyle(1u << fsBold);
        // The empty action confirms the dialog with nothing touched, so a difference afterwards
        // comes from the dialog itself.
        ASSERT_TRUE(runFontDialog(dialog, [](FontChooser&) {}));
        EXPECT_EQ(dialog.Font()->Name(), QString::fromUtf8(family));
        EXPECT_EQ(dialog.Font()->Height(), -15) << family;
        EXPECT_EQ(dialog.Font()->Style(), 1u << fsBold) << family;
    }
}

// The families cards name are offered, each shown in the face that draws it, beside the
// installed ones; choosing one gives the element that family.
TEST(CommonDialogs, FontDialogOffersTheFamiliesCardsName) {
    struct Case {
        const char* family;
        const char* face;
    };
    // Each family is paired with the face expected to draw it. A bar separates the names one face
    // may go by.
    const Case cases[] = {{"宋体", "Noto Serif CJK SC"},           {"黑体", "Noto Sans CJK SC"},
                          {"楷体", "LXGW WenKai|霞鹜文楷"},        {"隶书", "Noto Serif CJK SC"},
                          {"微软雅黑", "Noto Sans CJK SC"},        {"Arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"}, {"DejaVu Sans", "DejaVu Sans"}};
    for (const Case& c : cases) {
        TFontDialog dialog(nullptr, "FontDialog");
        // The starting family is none of those in the cases, so the name found at the end can only
        // come from the choice made in the list.
        dialog.Font()->SetName("Nowhere Sans");
        dialog.Font()->SetSize(9);
        const QString family = QString::fromUtf8(c.family);
        ASSERT_TRUE(runFontDialog(dialog, [&](FontChooser& chooser) {
            // Exactly one entry may match, so a family such as DejaVu Sans, whose face has the
            // same name, must not be listed twice.
            const QList<QListWidgetItem*> items = chooser.familyList->findItems(family, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << c.family;
            // A face may go by a localised name.
            const QStringList faceNames = QString::fromUtf8(c.face).toLower().split('|');
            // QFontInfo tells which font is really used, whereas the item's font would only repeat
            // the family asked for.
            EXPECT_TRUE(faceNames.contains(QFontInfo(items.first()->font()).family().toLower())) << c.family;
            chooser.familyList->setCurrentItem(items.first());
            chooser.sizeList->setCurrentItem(chooser.sizeList->findItems("12", Qt::MatchExactly).first());
        }));
        EXPECT_EQ(dialog.Font()->Name(), family);
        EXPECT_EQ(dialog.Font()->Size(), 12);
    }
}
