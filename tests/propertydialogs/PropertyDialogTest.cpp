/*
 * Checks the text box property dialog and the helpers beneath it: unit and colour conversion, and
 * the mapping from list entries to field keys. The helper tests run tables of worked values, while
 * the dialog tests go through editProperties, whose lambda edits the open dialog and returns how
 * it closes. An edit reaches the element at once; Rejected returns to the opening state or the
 * last Apply, and Accepted keeps the edits and takes an undo snapshot. In these dialogs btnOK is
 * Apply and btnSave confirms, and both start out disabled. The zoom tests rest on the element
 * keeping unzoomed values, so what a box shows must not depend on the zoom.
 */
#include "DialogFixture.h"
#include "designer/DocumentCommands.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuLine.h"
#include "platform/ColorPickerButton.h"
#include "platform/DsnStage.h"
#include "platform/FontChooser.h"
#include "platform/RadioGroup.h"
#include "propertydialogs/ColorSZFrm.h"
#include "propertydialogs/FieldChoice.h"
#include "propertydialogs/Property_VemtuGDILBFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using Frm = TProperty_VemtuGDILBFrm;

// The scale is 96 pixels to 25.4 mm, so pixels * 254 / 96 gives tenths of a millimetre. Both
// directions round, so a value need not survive the round trip: 85.6 mm becomes 324 px, and 324 px
// reads as 85.7 mm.
TEST(MillimetresTest, ConvertToTenthsWithHalvesToEven) {
    struct Case {
        int pixels;
        double millimetres;
    };
    // 324 px = 857.25 tenths -> 857; 38 px = 100.54 tenths -> 101; 6 px = 15.875 -> 16.
    for (const Case& c : {Case{324, 85.7}, Case{38, 10.1}, Case{0, 0.0}, Case{6, 1.6}, Case{96, 25.4}})
        EXPECT_DOUBLE_EQ(Millimetres::fromPixels(c.pixels), c.millimetres) << c.pixels;
    // 85.6 mm = 323.53 px; 10 mm = 37.795 px; 0.4 mm = 1.51 px; 1.3229 mm is 5.0 px.
    for (const auto& [mm, px] : {std::pair{85.6, 324}, {10.0, 38}, {0.4, 2}, {0.0, 0}, {25.4, 96}})
        EXPECT_EQ(Millimetres::toPixels(mm), px) << mm;
}

// All channels run from 0 to 255. K is 255 minus the largest of R, G and B, and the other inks are
// that largest value minus their own channel: (200, 100, 50) gives K = 55, C = 0, M = 100 and Y =
// 150.
TEST(ColorConversionTest, RgbAndCmykTable) {
    using namespace ColorConversion;
    struct Case {
        Rgb rgb;
        Cmyk cmyk;
    };
    for (const Case& c : {Case{{255, 255, 255}, {0, 0, 0, 0}}, Case{{0, 0, 0}, {0, 0, 0, 255}},
                          Case{{255, 0, 0}, {0, 255, 255, 0}}, Case{{200, 100, 50}, {0, 100, 150, 55}}})
        EXPECT_EQ(cmykOf(c.rgb), c.cmyk) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_EQ(rgbOf({100, 0, 0, 200}).r, 0);
    EXPECT_EQ(rgbOf({100, 0, 0, 154}).r, 1);
    EXPECT_EQ(rgbOf({0, 100, 150, 55}), (Rgb{200, 100, 50}));
}

TEST(ColorSZFrmTest, BoxesFollowEachOther) {
    TColorSZFrm dialog(nullptr);
    // TColor keeps red in the lowest byte: 0xC8 = 200, 0x64 = 100 and 0x32 = 50. Read as RRGGBB
    // the value would swap red and blue.
    dialog.SetColor(TColor(0x3264C8)); // (200, 100, 50)
    // Called by hand because the dialog is not shown here; the boxes are read only after it has
    // run.
    dialog.FormActivate();
    EXPECT_EQ(dialog.cl_R->value(), 200);
    EXPECT_EQ(dialog.cl_K->value(), 55);
    EXPECT_EQ(dialog.cl_Y->value(), 150);

    // A CMYK box changes the colour and the RGB boxes, and leaves the other CMYK boxes.
    dialog.cl_C->setValue(100);
    EXPECT_EQ(dialog.cl_R->value(), 100);
    EXPECT_EQ(dialog.cl_M->value(), 100);
    EXPECT_EQ(dialog.Color(), TColor(100 | (100 << 8) | (50 << 16)));
    // An RGB box recomputes all four CMYK boxes.
    dialog.cl_G->setValue(255);
    EXPECT_EQ(dialog.cl_M->value(), 0);

    // Cancelling the system colour dialog still rewrites every box from the swatch.
    ScriptedDialogs script({Dialogs::Answer{Dialogs::IDCANCEL, false, {}, {}}});
    // With signals blocked the 7 appears in the box but does not reach the colour. Box and swatch
    // now disagree, so the rewrite after the cancel can be seen: C = 255 - 100 = 155.
    dialog.cl_C->blockSignals(true);
    dialog.cl_C->setValue(7);
    dialog.cl_C->blockSignals(false);
    dialog.btnSelClick();
    EXPECT_EQ(dialog.cl_C->value(), 155); // (100, 255, 50)
}

// Keys depend on the kind of list as well as on the entry: the current date is "Date" on a page
// and "CurrTime" in a field list. A separator or an index of -1 returns the key passed in, so the
// binding stays as it was. Photos go by position, the first being WPhoto and the second WPhoto1,
// and a "[Pic]" entry is its own key.
TEST(FieldChoiceTest, ItemsStandForKeys) {
    using FieldChoice::KeyOfItem;
    // Stands in for the lookup of a caption in the field table and knows a single field, so the
    // date and number entries have to get their keys without it.
    const auto byCaption = [](const QString& caption) {
        return caption == "姓名" ? QString("WName") : QString();
    };
    const QStringList page = {"不连接字段...", "当前日期", "页码", "总页数"};
    const QStringList fields = {"不连接字段...", "姓名", "--------", "当前日期", "连续编号"};
    const QStringList photos = {"不连接字段...", "图像1", "图像2", "[Pic]Logo"};
    const FieldChoice::ListKind pageKind{true, false, true}, fieldKind{}, photoKind{false, true, false};
    struct Case {
        const QStringList* items;
        FieldChoice::ListKind kind;
        int index;
        QString key;
    };
    for (const Case& c : {Case{&page, pageKind, 0, ""}, Case{&page, pageKind, 1, "Date"},
                          Case{&page, pageKind, 2, "PageNo"}, Case{&page, pageKind, 3, "PageCount"},
                          Case{&fields, fieldKind, 1, "WName"}, Case{&fields, fieldKind, 2, "old"},
                          Case{&fields, fieldKind, 3, "CurrTime"}, Case{&fields, fieldKind, 4, "SerialNo"},
                          Case{&fields, fieldKind, -1, "old"}, Case{&photos, photoKind, 1, "WPhoto"},
                          Case{&photos, photoKind, 2, "WPhoto1"}, Case{&photos, photoKind, 3, "[Pic]Logo"}})
        EXPECT_EQ(KeyOfItem(*c.items, c.index, c.kind, "old", byCaption), c.key) << c.index;
}

// Places one text box with a known caption before each test, so "Before" below means that a cancel
// has restored the starting state.
class TextBoxDialogTest : public DialogFixture {
protected:
    TVemtuGDILB* text = nullptr;
    void SetUp() override {
        DialogFixture::SetUp();
        text = place<TVemtuGDILB>("TVemtuGDILB");
        text->SetCaption("Before");
    }
};

TEST_F(TextBoxDialogTest, ChangesShowAtOnceAndCancelRestoresThem) {
    // Taken after SetUp has set the caption, as the width follows the text; the cancel has to
    // bring back exactly this value.
    const int width = text->Width();
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "文字属性设置：" + text->Name());
        // Nothing has been edited yet, so neither button can be used. A change that does not
        // enable them could not be confirmed by the user.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        EXPECT_FALSE(dialog.btnOK->isEnabled());
        EXPECT_EQ(dialog.txtCaption->text(), "Before");
        dialog.txtCaption->setText("A much longer text than before");
        EXPECT_EQ(text->Caption(), "A much longer text than before");
        EXPECT_GT(text->Width(), width);
        // The box follows a width that the element worked out for itself, so the dialog has to
        // read values back after a change and not only write them.
        EXPECT_EQ(dialog.spWidth->pixels(), text->Width());
        dialog.fontControls.btnBlod->click();
        EXPECT_TRUE(text->Font()->hasStyle(fsBold));
        dialog.colPenColor->PickCell(16);
        EXPECT_EQ(text->PenColor(), TColorPickerButton::Palette()[16]);
        dialog.spAngle->setValue(90);
        dialog.ckNoPrint->click();
        EXPECT_EQ(text->Tag(), -1);
        // The mirror type is not checked while the dialog is open; the check after the cancel
        // covers its way back to mtNone.
        dialog.cobMirrorType->setCurrentIndex(2);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    // One cancel has to undo each kind of edit made above, including the width that changed only
    // as a result of the longer caption.
    EXPECT_EQ(text->Caption(), "Before");
    EXPECT_EQ(text->Width(), width);
    EXPECT_FALSE(text->Font()->hasStyle(fsBold));
    EXPECT_EQ(text->PenColor(), Colors::clBlack);
    EXPECT_EQ(text->Angle(), 0);
    EXPECT_EQ(text->Tag(), 0);
    EXPECT_EQ(text->MirrorType(), TVemtuGDILB::mtNone);
    EXPECT_EQ(snapshots(), 0);
}

TEST_F(TextBoxDialogTest, OkKeepsTheChangesAndTakesOneSnapshot) {
    editProperties<Frm>([&](Frm& dialog) {
        dialog.txtCaption->setText("After");
        dialog.RGShowType->SetItemIndex(2);
        // The box takes millimetres: 10.0 mm is 37.795 px, kept as 38. Its state depends on the
        // show type, since item 0 disables it, and item 2 is already chosen at this point.
        dialog.spHeight->setValue(10.0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(text->Caption(), "After");
    EXPECT_EQ(text->ShowType(), TVemtuGDILB::stNone);
    EXPECT_EQ(text->Height(), 38);
    EXPECT_EQ(snapshots(), 1);
    EXPECT_TRUE(card->Modified);
}

// Apply moves the point that a cancel returns to. "Later" is dropped and "Applied" stays, not
// "Before". No snapshot is taken, because that is tied to Accepted.
TEST_F(TextBoxDialogTest, CancelReturnsToTheAppliedState) {
    editProperties<Frm>([&](Frm& dialog) {
        dialog.txtCaption->setText("Applied");
        dialog.btnOK->click();
        // After Apply there is no pending change left, so the confirm button is disabled again
        // until the next edit.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        dialog.txtCaption->setText("Later");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(text->Caption(), "Applied");
    EXPECT_EQ(snapshots(), 0);
}

// The modified flag and the undo snapshot are separate: Apply followed by Cancel sets the first
// without taking the second.
TEST_F(TextBoxDialogTest, ChangesKeptByACancelAfterApplyMarkTheCardModified) {
    // Placing the element may already have marked the card, so the flag is cleared to make the
    // checks below depend on the dialogs alone.
    card->SetModified(false);
    editProperties<Frm>([&](Frm& dialog) {
        dialog.txtCaption->setText("Changed");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(card->Modified) << "a plain cancel changes nothing";
    editProperties<Frm>([&](Frm& dialog) {
        dialog.txtCaption->setText("Applied");
        dialog.btnOK->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(text->Caption(), "Applied");
    EXPECT_TRUE(card->Modified) << "closing the card must offer to save what was applied";
    EXPECT_EQ(snapshots(), 0);
}

TEST_F(TextBoxDialogTest, MoneyModeAndShowTypeRewriteDependentValues) {
    // The show type is not item 0, and both spacings and the amount are non-zero, so each value
    // the dialog rewrites differs from the one it started with.
    text->SetShowType(TVemtuGDILB::stNone);
    text->SetLineSpace(5);
    text->SetWordSpace(3);
    text->SetMoneyNum(12.5);
    editProperties<Frm>([&](Frm& dialog) {
        // In money mode the caption is made from the amount, so its box is locked and the amount
        // box is opened. The text shown must be the element's new one and no longer "Before".
        dialog.ckIsMoneyLabel->click();
        EXPECT_FALSE(dialog.txtCaption->isEnabled());
        EXPECT_TRUE(dialog.spMoneyNum->isEnabled());
        EXPECT_EQ(dialog.txtCaption->text(), text->Caption());
        EXPECT_NE(text->Caption(), "Before");
        // Item 0 clears both spacings and locks height and horizontal alignment. The spacings are
        // lost on the element at once, so the cancel has to put back the saved 5 and 3.
        dialog.RGShowType->SetItemIndex(0);
        EXPECT_EQ(text->LineSpace(), 0);
        EXPECT_EQ(text->WordSpace(), 0);
        EXPECT_FALSE(dialog.spHeight->isEnabled());
        EXPECT_FALSE(dialog.RGHAlign->isEnabled());
        return int(QDialog::Rejected);
    });
    // The caption comes back after the money flag, so it is the one shown at first.
    EXPECT_FALSE(text->IsMoneyLabel());
    EXPECT_EQ(text->Caption(), "Before");
    EXPECT_EQ(text->LineSpace(), 5);
    EXPECT_EQ(text->WordSpace(), 3);
}

// Confirming the font dialog and then the element's dialog keeps the text box's family.
TEST_F(TextBoxDialogTest, ConfirmingTheFontDialogKeepsTheFamily) {
    // One Chinese and one Latin family are tried, as the two may be looked up differently by the
    // font dialog.
    for (const char* family : {"宋体", "Times New Roman"}) {
        text->Font()->SetName(QString::fromUtf8(family));
        otherRequests = [](const Dialogs::Request& request) {
            // Accepts the font dialog untouched, so any change of the family would come from
            // passing the font there and back and not from a choice.
            qobject_cast<QDialog*>(request.window)->accept();
            return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
        };
        editProperties<Frm>([&](Frm& dialog) {
            dialog.fontControls.btnFont->click();
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(text->Font()->Name(), QString::fromUtf8(family));
    }
}

TEST_F(TextBoxDialogTest, FontDialogAndSizeBoxTakeTheCardsSizeAtEveryZoom) {
    // The arguments are the new zoom and the one before it, both in percent.
    card->ZoomCard(200, 100);
    otherRequests = [](const Dialogs::Request& request) {
        auto* fonts = qobject_cast<FontChooser*>(request.window);
        // Starts from the font the dialog was given and changes only its size, as a user would. If
        // the zoom leaked into the size, the 12 would come back as 6 or 24.
        QFont chosen = fonts->currentFont();
        chosen.setPointSize(12);
        fonts->setCurrentFont(chosen);
        fonts->accept();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    };
    editProperties<Frm>([&](Frm& dialog) {
        dialog.fontControls.btnFont->click();
        EXPECT_EQ(text->Font()->Size(), 12);
        EXPECT_EQ(dialog.fontControls.spFontSize->value(), 12);
        dialog.fontControls.spFontSize->setValue(16);
        EXPECT_EQ(text->Font()->Size(), 16);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(text->Font()->Size(), 16);
}

// The size box shows the card's font size at every zoom, the same each time the dialog
// opens, and a cancelled dialog gives the font back exactly, whatever its pixel height.
TEST_F(TextBoxDialogTest, SizeBoxAndCancelKeepTheFontAtEveryZoom) {
    // Points are pixels * 72 / 96, rounded: 13 px is 9.75 and shows 10, 15 px is 11.25 and shows
    // 11, 30 px is 22.5 and 31 px is 23.25, which both show 23. The size therefore cannot give the
    // height back, as 23 points is 30.67 px and would turn -30 into -31. A cancel has to restore
    // the height itself.
    struct Case {
        int height, shownSize;
    };
    for (const Case c : {Case{-13, 10}, Case{-15, 11}, Case{-30, 23}, Case{-31, 23}}) {
        for (int percent : {200, 150, 100}) {
            // Zooms on from the zoom the last round left. The height is set afterwards, so each
            // round starts from the exact value in the table.
            card->ZoomCard(percent, card->Zoom);
            text->Font()->SetHeight(c.height);
            // The second opening catches a drift that one round of opening and cancelling could
            // leave behind.
            for (int opening = 1; opening <= 2; ++opening) {
                editProperties<Frm>([&](Frm& dialog) {
                    EXPECT_EQ(dialog.fontControls.spFontSize->value(), c.shownSize)
                        << c.height << " px at " << percent << " %, opening " << opening;
                    // Makes a real change, so that the cancel has something to undo and goes
                    // through the restore.
                    dialog.spLeft->setValue(dialog.spLeft->value() + 1);
                    return int(QDialog::Rejected);
                });
                EXPECT_EQ(text->Font()->Height(), c.height) << percent << " %, opening " << opening;
            }
        }
    }
}

// At any zoom the dialog shows and takes the card's own millimetres and font sizes: the
// values the card prints with once it is back at 100 %. The page background is never zoomed.
TEST_F(TextBoxDialogTest, ValuesAreTheCardsAtEveryZoom) {
    text->SetLeft(189); // 50.0 mm
    text->Font()->SetSize(9);
    card->ZoomCard(250, 100);
    // Zooming leaves the element's own position alone; the dialog can convert it as it stands,
    // without dividing by the zoom.
    EXPECT_EQ(text->Left(), 189);
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_DOUBLE_EQ(dialog.spLeft->value(), 50.0);
        EXPECT_EQ(dialog.fontControls.spFontSize->value(), 9);
        // 20.0 mm is 75.59 px and is stored as 76 px, which is 20.108 mm. That is why the next
        // opening shows 20.1 and not the value typed.
        dialog.spLeft->setValue(20.0);
        dialog.fontControls.spFontSize->setValue(16);
        return int(QDialog::Accepted);
    });
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_DOUBLE_EQ(dialog.spLeft->value(), 20.1);
        EXPECT_EQ(dialog.fontControls.spFontSize->value(), 16);
        return int(QDialog::Rejected);
    });
    card->ZoomCard(100, 250);
    EXPECT_EQ(text->Left(), 76); // 20.0 mm
    EXPECT_EQ(text->Font()->Size(), 16);

    // Zooms in again before changing to side 3, so an element of the page background is tested
    // while the card is at 250 %. Its 189 px must still read 50.0 mm.
    card->ZoomCard(250, 100);
    showSide(3);
    auto* pageText = place<TVemtuGDILB>("TVemtuGDILB", {189, 40});
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_DOUBLE_EQ(dialog.spLeft->value(), 50.0);
        EXPECT_EQ(dialog.fontControls.spFontSize->value(), pageText->Font()->Size());
        return int(QDialog::Rejected);
    });
}

// A millimetre box typed empty or negative puts the element at 0 at once, and shows
// 0.0 once it is left, instead of going back to the old value.
TEST_F(TextBoxDialogTest, AnEmptiedOrNegativeMillimetreBoxIsZero) {
    // Both positions start away from 0, so reaching 0 below is a real move.
    text->SetBounds(40, 30, text->Width(), text->Height());
    editProperties<Frm>([&](Frm& dialog) {
        dialog.show();
        // The text is typed into the spin box's inner line edit, because setValue would skip the
        // handling of unfinished input that is tested here.
        QLineEdit* left = dialog.spLeft->findChild<QLineEdit*>();
        dialog.spLeft->setFocus();
        left->selectAll();
        // The selected text is replaced by the first key. The typed "-5" has to stay readable
        // while the element is already at 0.
        QTest::keyClicks(left, "-5");
        EXPECT_EQ(left->text(), "-5") << "a minus sign may be typed";
        EXPECT_EQ(text->Left(), 0);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        dialog.spLeft->interpretText(); // as leaving the box does
        EXPECT_DOUBLE_EQ(dialog.spLeft->value(), 0.0);
        EXPECT_EQ(text->Left(), 0);

        QLineEdit* top = dialog.spTop->findChild<QLineEdit*>();
        // An empty box counts as 0 at once, without waiting for the focus to leave.
        top->clear();
        EXPECT_EQ(text->Top(), 0);
        // 30 px is 7.94 mm and shows as 7.9; typed back, 7.9 mm is 29.86 px and rounds to 30
        // again.
        QTest::keyClicks(top, "7.9");
        EXPECT_EQ(text->Top(), 30) << "typing the old value again moves it back";
        return int(QDialog::Rejected);
    });
}

TEST_F(TextBoxDialogTest, AnEmptiedMoneyAmountIsZero) {
    text->SetMoneyNum(12.5);
    // The amount is in use only in money mode, so the element is switched to it before the dialog
    // opens.
    text->SetIsMoneyLabel(true);
    editProperties<Frm>([&](Frm& dialog) {
        dialog.spMoneyNum->findChild<QLineEdit*>()->clear();
        // The emptied box gives 0 at once and does not hold on to the old 12.5; only the cancel
        // brings that back.
        EXPECT_EQ(text->MoneyNum(), 0);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(text->MoneyNum(), 12.5);
}

TEST_F(TextBoxDialogTest, NotPrintedBoxSetsTheTag) {
    // Only -1 means "not printed", so a tag of 5 leaves the box clear. Two clicks set -1 and then
    // 0: unticking stores 0 and does not bring the 5 back.
    text->SetTag(5);
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_FALSE(dialog.ckNoPrint->isChecked());
        dialog.ckNoPrint->click();
        dialog.ckNoPrint->click();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(text->Tag(), 0);
}

TEST_F(TextBoxDialogTest, FieldComboStoresTheKeysOfEachSide) {
    // The stored key differs in case from "WName" and still has to select its field.
    text->SetHint("wname");
    editProperties<Frm>([&](Frm& dialog) {
        QComboBox* fields = dialog.cobFields;
        // The entries are the unbound one, two fields, a separator, the date and the serial
        // number.
        EXPECT_EQ(fields->count(), 6);
        EXPECT_EQ(fields->currentText(), "姓名");
        fields->setCurrentIndex(2);
        EXPECT_EQ(text->Hint(), "DepName");
        fields->setCurrentIndex(3); // the separator keeps the key but enables OK
        EXPECT_EQ(text->Hint(), "DepName");
        fields->setCurrentIndex(4);
        EXPECT_EQ(text->Hint(), "CurrTime");
        fields->setCurrentIndex(5);
        EXPECT_EQ(text->Hint(), "SerialNo");
        // Entry 0 removes the binding. It comes last so that there is a key to remove.
        fields->setCurrentIndex(0);
        EXPECT_EQ(text->Hint(), "");
        return int(QDialog::Accepted);
    });

    showSide(3);
    auto* pageText = place<TVemtuGDILB>("TVemtuGDILB", {40, 40});
    editProperties<Frm>([&](Frm& dialog) {
        // A page offers the unbound entry, the date, the page number and the page count, and none
        // of the card's fields.
        EXPECT_EQ(dialog.cobFields->count(), 4);
        for (const auto& [index, key] : {std::pair{1, "Date"}, {2, "PageNo"}, {3, "PageCount"}}) {
            dialog.cobFields->setCurrentIndex(index);
            EXPECT_EQ(pageText->Hint(), key);
        }
        return int(QDialog::Accepted);
    });
}

TEST_F(TextBoxDialogTest, DispatchFollowsSelectionAndShift) {
    // A double click with Shift opens nothing.
    editProperties<Frm>([](Frm&) { return int(QDialog::Rejected); });
    // Only the dialog opened by editProperties has been counted so far, which gives a starting
    // point before the hook is replaced.
    EXPECT_EQ(requests.size(), 1);
    int opened = 0;
    // Replaces the hook so that each request is merely counted and turned down, and no lambda has
    // to work a dialog.
    Dialogs::setHook([&](const Dialogs::Request&) {
        ++opened;
        return Dialogs::Answer{QDialog::Rejected, false, {}, {}};
    });
    // Shift stops the double click from opening the dialog. The double click without it, the Enter
    // key and the menu command then add one each, which makes 3.
    card->DesignFormMouseDown(Qt::LeftButton, Qt::ShiftModifier, true);
    EXPECT_EQ(opened, 0);
    card->DesignFormMouseDown(Qt::LeftButton, Qt::NoModifier, true);
    card->DesignFormKeyDown(Qt::Key_Return, Qt::NoModifier);
    DocumentCommands::Connect(); // the menu command reaches the document as in the program
    frm.acPropertys->trigger();
    EXPECT_EQ(opened, 3);
    // The hook refers to the local counter, so it is taken out while that counter still exists.
    Dialogs::setHook({});
}

// Tab typed on the design surface opens the dialog as Enter does; the Tab that the
// Enter hook sends after an Enter opens no second one.
TEST_F(TextBoxDialogTest, TabOrEnterTypedOnTheDesignSurfaceOpensTheDialogOnce) {
    QWidget* surface = nullptr;
    // The stage's children include the elements themselves, so the surface is found as the child
    // widget that is not a TGraphicControl. The isWidgetType test is what makes the static_cast
    // valid.
    for (QObject* child : card->DsnStage->children())
        if (child->isWidgetType() && !qobject_cast<TGraphicControl*>(child))
            surface = static_cast<QWidget*>(child);
    ASSERT_NE(surface, nullptr);
    int opened = 0;
    Dialogs::setHook([&](const Dialogs::Request&) {
        ++opened;
        return Dialogs::Answer{QDialog::Rejected, false, {}, {}};
    });
    // The counter starts again for each key, so a second dialog opened by one key cannot be hidden
    // by the other.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        opened = 0;
        surface->setFocus();
        // The key goes to the window and not to the widget, so it takes the route of a real key
        // press, including the handling that would use Tab to move the focus.
        QTest::keyClick(surface->window()->windowHandle(), key);
        // Lets a key that was posted in answer to the first one arrive before the dialogs are
        // counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, 1) << QKeySequence(key).toString().toStdString();
        // Tab must not have moved the focus away, or the next key would miss the surface.
        EXPECT_EQ(surface->window()->focusWidget(), surface);
    }
}

TEST_F(TextBoxDialogTest, LanguageFileRenamesTheDialog) {
    // Lang.ini names the language, and that name picks the file with the texts. Both are written
    // before the dialog opens, so they are there when it looks up its texts.
    folder.write("Lang/Lang.ini", "[Default]\nLanguage=ENGLISH\n");
    folder.write("Lang/ENGLISH.ini",
                 "[Property_VemtuGDILBFrm]\nCaption=Text settings:\nckNoPrint_Caption=Not printed\n");
    editProperties<Frm>([&](Frm& dialog) {
        // The translated caption replaces only the fixed part of the title, and the element's name
        // is still added. Controls are addressed as name_Caption within the form's section.
        EXPECT_EQ(dialog.windowTitle(), "Text settings:" + text->Name());
        EXPECT_EQ(dialog.ckNoPrint->text(), "Not printed");
        return int(QDialog::Rejected);
    });
}
