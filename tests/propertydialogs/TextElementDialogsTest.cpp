/*
 * Drives the property dialogs of four text elements and compares the controls with the element
 * behind them, both while a dialog is open and after it has closed. Each element has a fixture
 * that places a fresh one, and editProperties hands the dialog to a lambda whose return value says
 * whether it ends accepted or rejected. Edits reach the element at once, so expectations inside a
 * lambda cover live updates and those after it cover keeping or reverting. A test that opens a
 * further dialog sets otherRequests first, because that hook supplies the answer. The last test
 * compares the dialogs' texts under two language files.
 */
#include "DialogFixture.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuMutiLabel.h"
#include "platform/ColorPickerButton.h"
#include "platform/FontChooser.h"
#include "platform/Graphics.h"
#include "platform/RadioGroup.h"
#include "propertydialogs/Property_QZFLabelFrm.h"
#include "propertydialogs/Property_VemtuArcLabelsFrm.h"
#include "propertydialogs/Property_VemtuGDILabelFrm.h"
#include "propertydialogs/Property_VemtuMutiLabelFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using ArcFrm = TProperty_VemtuArcLabelsFrm;
using EffectFrm = TProperty_VemtuGDILabelFrm;
using RotatedFrm = TProperty_QZFLabelFrm;
using LinesFrm = TProperty_VemtuMutiLabelFrm;

namespace {

// Empties a box's text as a user deleting it would.
void clearText(QSpinBox* box) {
    // lineEdit() is protected in QSpinBox, so the editor is looked up as a child object.
    // setValue() could not produce this state, since it always leaves a number in the box.
    box->findChild<QLineEdit*>()->clear();
}

// Answers the font dialog with the current font at a point size.
Dialogs::Hook chooseFontOfSize(int points) {
    // The size is captured by value because the hook runs later, after this function has returned.
    // Install it only where the font chooser is the one dialog that opens: the cast gives null for
    // any other window.
    return [points](const Dialogs::Request& request) {
        auto* fonts = qobject_cast<FontChooser*>(request.window);
        // Starting from the current font leaves family and style alone, so the point size is the
        // one thing that changes.
        QFont chosen = fonts->currentFont();
        chosen.setPointSize(points);
        fonts->setCurrentFont(chosen);
        fonts->accept();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    };
}

} // namespace

// ---------------------------------------------------------------- arc text

class ArcTextDialogTest : public DialogFixture {
protected:
    TVemtuArcLabels* arc = nullptr;
    void SetUp() override {
        DialogFixture::SetUp();
        // The base SetUp has to come first, so that the fixture is ready before an element is
        // placed. The caption set next is the value a cancelled edit must bring back.
        arc = place<TVemtuArcLabels>("TVemtuArcLabels");
        arc->SetCaption("Seal");
    }
};

// Changes each property through its control, reads it back from the element straight away, then
// rejects the dialog. The save button doubles as the sign of pending changes: disabled on opening,
// enabled once something was edited.
TEST_F(ArcTextDialogTest, ChangesShowAtOnceAndCancelRestoresThem) {
    arc->SetStartAngle(150);
    arc->SetAngle(20);
    editProperties<ArcFrm>([&](ArcFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "弧形字属性设置：" + arc->Name());
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        EXPECT_EQ(dialog.spVemtuArcAngle->value(), 150);
        EXPECT_TRUE(dialog.pnlCyclePara->isEnabled());
        dialog.txtVemtuArcLabelCaption->setText("Round");
        EXPECT_EQ(arc->Caption(), "Round");
        dialog.ckVemtuArcDisplayOut->click();
        dialog.spVemtuArcOutWidth->setValue(4);
        dialog.colVemtuArcOutColor->PickCell(16);
        EXPECT_EQ(dialog.colVemtuArcOutColor->CustomText(), "更多颜色...");
        dialog.spVemtuArcInSpace->setValue(7);
        dialog.cobVemtuArcBalanceType->setCurrentIndex(1);
        dialog.cobVemtuArcTextRender->setCurrentIndex(1);
        EXPECT_TRUE(arc->DisplayOutCycle());
        EXPECT_EQ(arc->OutCyclePen()->Width(), 4);
        // The colour is looked up in the palette under the picked index, so the check holds
        // whatever colour that cell has.
        EXPECT_EQ(arc->OutCyclePen()->Color(), TColorPickerButton::Palette()[16]);
        EXPECT_EQ(arc->InSpace(), 7);
        EXPECT_EQ(arc->BalanceType(), VemtuArcLabels::btVert);
        EXPECT_EQ(arc->TextRender(), Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);

        // The arc kinds have no start angle, rings or rotation; the element keeps them.
        dialog.RGVemtuArcType->SetItemIndex(VemtuArcLabels::acArc);
        EXPECT_EQ(arc->ArcType(), VemtuArcLabels::acArc);
        EXPECT_FALSE(dialog.pnlCyclePara->isEnabled());
        EXPECT_FALSE(dialog.spAngle->isEnabled());
        EXPECT_EQ(arc->StartAngle(), 150);
        EXPECT_EQ(arc->Angle(), 20);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    // Apart from the caption, the values expected here were never set by the test, so they are the
    // ones a newly placed element has. A cancelled edit also leaves no snapshot.
    EXPECT_EQ(arc->Caption(), "Seal");
    EXPECT_EQ(arc->ArcType(), VemtuArcLabels::acCycle);
    EXPECT_FALSE(arc->DisplayOutCycle());
    EXPECT_EQ(arc->OutCyclePen()->Width(), 1);
    EXPECT_EQ(arc->OutCyclePen()->Color(), Colors::clBlack);
    EXPECT_EQ(arc->InSpace(), 0);
    EXPECT_EQ(arc->BalanceType(), VemtuArcLabels::btHor);
    EXPECT_EQ(arc->TextRender(), Gdiplus::TextRenderingHintAntiAlias);
    EXPECT_EQ(snapshots(), 0);
}

// btnOK applies without closing: the dialog can still be edited after the click. The angle goes to
// 90, is applied, then goes to 60 and is rejected, so it falls back to 90 and not to the value
// from before the dialog opened.
TEST_F(ArcTextDialogTest, OkKeepsAndApplyMovesTheRevertPoint) {
    editProperties<ArcFrm>([&](ArcFrm& dialog) {
        dialog.spVemtuArcAngle->setValue(90);
        dialog.btnOK->click();
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        dialog.spVemtuArcAngle->setValue(60);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(arc->StartAngle(), 90);
    editProperties<ArcFrm>([&](ArcFrm& dialog) {
        dialog.ckVemtuArcDisplayIn->click();
        dialog.spVemtuArcInWidth->setValue(3);
        dialog.spWidth->setValue(40.0);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(arc->DisplayInCycle());
    EXPECT_EQ(arc->InCyclePen()->Width(), 3);
    // The width box takes millimetres and the element holds pixels at 96 per inch: 40 / 25.4 * 96
    // = 151.18, which becomes 151.
    EXPECT_EQ(arc->Width(), 151);
    // The count covers both edits of this test: the one applied and then cancelled, and the
    // accepted one.
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(ArcTextDialogTest, UnlistedSmoothingShowsNoItemAndPageBackgroundHasNoBinding) {
    arc->SetTextRender(Gdiplus::TextRenderingHintClearTypeGridFit);
    editProperties<ArcFrm>([&](ArcFrm& dialog) {
        // ClearType is a valid value of the element but not an item of the list, so the combo box
        // has no selection, which Qt reports as -1. Picking item 0 then replaces the value with
        // the system default.
        EXPECT_EQ(dialog.cobVemtuArcTextRender->currentIndex(), -1);
        EXPECT_TRUE(dialog.cobFields->isEnabled());
        dialog.cobVemtuArcTextRender->setCurrentIndex(0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(arc->TextRender(), Gdiplus::TextRenderingHintSystemDefault);

    // On this side the field list is disabled and empty, so the dialog cannot show the hint. The
    // angle is changed to give the accepted dialog something to write; the hint must survive that
    // and not be overwritten from the empty list.
    showSide(3);
    auto* pageArc = place<TVemtuArcLabels>("TVemtuArcLabels", {40, 40});
    pageArc->SetHint("PageNo");
    editProperties<ArcFrm>([&](ArcFrm& dialog) {
        EXPECT_FALSE(dialog.cobFields->isEnabled());
        EXPECT_EQ(dialog.cobFields->count(), 0);
        dialog.spAngle->setValue(45);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(pageArc->Hint(), "PageNo");
}

// ---------------------------------------------------------------- effect text

class EffectTextDialogTest : public DialogFixture {
protected:
    TVemtuGDILabel* label = nullptr;
    void SetUp() override {
        DialogFixture::SetUp();
        label = place<TVemtuGDILabel>("TVemtuGDILabel");
        label->SetCaption("Effect");
    }
    // Which of the four optional groups the dialog shows.
    static QStringList shownGroups(EffectFrm& dialog) {
        QStringList shown;
        // The result follows the order of this list, so expected lists must name the shadow group
        // before the picture group. isHidden() reports a group's own state, whereas isVisible()
        // would also be false whenever the window around it is not shown.
        for (QGroupBox* group : {dialog.GPShadow, dialog.GPOutline, dialog.GPPic, dialog.GPGrad})
            if (!group->isHidden())
                shown << group->objectName();
        return shown;
    }
};

// The outline colour and gradient angle get values of their own first, so the checks after the
// cancel can tell a restored value from a default. The shadow type and the fill type each control
// their own groups, which is why GPShadow stays when a fill group joins it.
TEST_F(EffectTextDialogTest, GroupsFollowTheTypesAndCancelRestores) {
    label->SetOutLineColor(Colors::clRed);
    label->SetBrushGradientAngle(30);
    editProperties<EffectFrm>([&](EffectFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "立体文字属性设置：" + label->Name());
        EXPECT_EQ(shownGroups(dialog), QStringList());
        dialog.RG3DLabelType->SetItemIndex(VemtuGDILabel::OutLine);
        EXPECT_EQ(shownGroups(dialog), QStringList{"GPOutline"});
        dialog.RG3DLabelType->SetItemIndex(VemtuGDILabel::Shadow3D);
        EXPECT_EQ(shownGroups(dialog), QStringList{"GPShadow"});
        EXPECT_EQ(label->ShadowType(), VemtuGDILabel::Shadow3D);
        dialog.ckIsGlow->click();
        dialog.colOutLineColor->PickCell(3);
        dialog.spBrushGradientAngle->setValue(90);

        // A picture fill without a texture takes the built-in one at once.
        dialog.RG3DLabelFillType->SetItemIndex(VemtuGDILabel::TextureBrush);
        EXPECT_EQ(shownGroups(dialog), (QStringList{"GPShadow", "GPPic"}));
        EXPECT_FALSE(label->BrushPic()->Empty());
        EXPECT_EQ(label->BrushPic()->FileBytes(), dialog.FillPicture().FileBytes());

        dialog.RG3DLabelFillType->SetItemIndex(VemtuGDILabel::GradientBrush);
        dialog.col3DBeginColor->PickCell(5);
        dialog.col3DEndColor->PickCell(9);
        // Begin holds cell 5 and end holds cell 9 before the swap, so begin must be 9 and end 5
        // afterwards. The button is read as well, because the swap has to reach the controls and
        // not just the element.
        dialog.imgSwapColorClick();
        EXPECT_EQ(label->BrushBeginColor(), TColorPickerButton::Palette()[9]);
        EXPECT_EQ(label->BrushEndColor(), TColorPickerButton::Palette()[5]);
        EXPECT_EQ(dialog.col3DBeginColor->SelectionColor(), TColorPickerButton::Palette()[9]);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(label->ShadowType(), VemtuGDILabel::None);
    EXPECT_EQ(label->BrushType(), VemtuGDILabel::SolidBrush);
    EXPECT_FALSE(label->OutLineIsGlow());
    EXPECT_EQ(label->OutLineColor(), Colors::clRed);
    EXPECT_EQ(label->BrushGradientAngle(), 30);
    // The texture was put in by choosing the picture fill, not by the user loading one, yet a
    // cancel has to take it out again.
    EXPECT_TRUE(label->BrushPic()->Empty());
    EXPECT_EQ(label->BrushBeginColor(), Colors::clBlack);
    EXPECT_EQ(snapshots(), 0);
}

// With automatic sizing the size boxes are disabled but still have to show the width the label
// computes after each edit. Emptied boxes follow two rules: a depth box leaves the element's depth
// as it was, while an emptied angle box goes with an angle of 0.
TEST_F(EffectTextDialogTest, SizeBoxesFollowTheElementAndEmptyDepthChangesNothing) {
    label->SetShadowType(VemtuGDILabel::Simple);
    label->SetAuto_Size(true);
    editProperties<EffectFrm>([&](EffectFrm& dialog) {
        EXPECT_FALSE(dialog.spHeight->isEnabled());
        EXPECT_FALSE(dialog.spWidth->isEnabled());
        const int width = label->Width();
        dialog.txtCaption->setText("A much longer effect text");
        EXPECT_GT(label->Width(), width);
        EXPECT_EQ(dialog.spWidth->pixels(), label->Width());
        dialog.sp3DXDepth->setValue(12);
        EXPECT_EQ(label->ShadowXDepth(), 12);
        EXPECT_EQ(dialog.spWidth->pixels(), label->Width());
        clearText(dialog.sp3DYDepth);
        // Nothing in this test edits the Y depth, so 5 is what the label had when the dialog
        // opened. The X depth is read too, since clearing one box must not disturb the other.
        EXPECT_EQ(label->ShadowYDepth(), 5);
        EXPECT_EQ(label->ShadowXDepth(), 12);
        clearText(dialog.spBrushGradientAngle);
        EXPECT_EQ(label->BrushGradientAngle(), 0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(label->Caption(), "A much longer effect text");
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(EffectTextDialogTest, TexturePictureComesFromAJpegFile) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Qt writes JPEG through an image plugin, so the test stops here if that is not available.
    ASSERT_TRUE(red.save(folder.file("red.jpg"), "JPG"));
    folder.write("broken.jpg", "not a picture");
    QString chosen = folder.file("red.jpg");
    // The hook captures the path by reference, so reassigning it below makes the same hook offer
    // the broken file on the second click. Requests of another kind, such as the message about
    // that file, get a default answer.
    otherRequests = [&](const Dialogs::Request& request) {
        Dialogs::Answer answer;
        if (request.kind == Dialogs::Request::Kind::OpenFile) {
            EXPECT_TRUE(request.filter.startsWith("Picture (*.jpg)"));
            answer.text = chosen;
        }
        return answer;
    };
    editProperties<EffectFrm>([&](EffectFrm& dialog) {
        dialog.sp3DFillPic->click();
        EXPECT_EQ(label->BrushType(), VemtuGDILabel::SolidBrush);
        // JPEG is lossy, so the red channel is compared with a lower bound and not with 255.
        // Loading a picture also leaves the fill type alone, as the line above expects SolidBrush.
        EXPECT_GT(label->BrushPic()->image().pixelColor(4, 4).red(), 240);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        // Applying here makes the red picture the state to revert to. Without it the final reject
        // would take the picture away and the last check would fail.
        dialog.btnOK->click();
        chosen = folder.file("broken.jpg");
        dialog.sp3DFillPic->click();
        // A file that cannot be read counts as no change: nothing is pending, and the dialog and
        // the label both keep the red picture.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        EXPECT_EQ(dialog.FillPicture().FileBytes(), label->BrushPic()->FileBytes());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(requests.last().kind, Dialogs::Request::Kind::Message);
    EXPECT_FALSE(label->BrushPic()->Empty());
}

// ---------------------------------------------------------------- rotated-font label

class RotatedLabelDialogTest : public DialogFixture {
protected:
    TQZFLabel* label = nullptr;
    void SetUp() override {
        DialogFixture::SetUp();
        label = place<TQZFLabel>("TQZFLabel");
        label->SetCaption("Rotated");
    }
};

// The zoom does not scale the character size: the box shows and takes the card's value.
TEST_F(RotatedLabelDialogTest, CharacterSizeIsTheCardsAtEveryZoom) {
    // The second ZoomCard call swaps these arguments, so the size is entered at one zoom and read
    // back at the other. If the zoom were applied, the 20 would turn into 30 (20 * 1.5) or 13 (20
    // / 1.5) on the way.
    card->ZoomCard(150, 100);
    editProperties<RotatedFrm>([&](RotatedFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "变体文字属性设置：" + label->Name());
        dialog.spQZFWordHeight->setValue(20);
        EXPECT_EQ(label->WordHeight(), 20);
        EXPECT_EQ(dialog.spHeight->pixels(), label->Height());
        clearText(dialog.spQZFWordWidth);
        EXPECT_EQ(label->WordWidth(), 0);
        return int(QDialog::Accepted);
    });
    card->ZoomCard(100, 150);
    EXPECT_EQ(label->WordHeight(), 20);
    editProperties<RotatedFrm>([&](RotatedFrm& dialog) {
        EXPECT_EQ(dialog.spQZFWordHeight->value(), 20);
        return int(QDialog::Rejected);
    });
}

// Walks from automatic size through fixed width to multi-line, because the enabled controls depend
// on the mode and, in fixed width, also on ckIsNoFat.
TEST_F(RotatedLabelDialogTest, DisplayModeSetsEnabledControls) {
    editProperties<RotatedFrm>([&](RotatedFrm& dialog) {
        EXPECT_TRUE(dialog.rbAutoSize->isChecked());
        EXPECT_FALSE(dialog.spHeight->isEnabled());
        EXPECT_FALSE(dialog.spLineSpace->isEnabled());
        dialog.RBFixWidth->click();
        EXPECT_EQ(label->DispType(), QZFLabel::dtFixWidth);
        EXPECT_TRUE(dialog.spHeight->isEnabled());
        EXPECT_FALSE(dialog.spQZFWordHeight->isEnabled());
        EXPECT_TRUE(dialog.ckIsNoFat->isEnabled());
        EXPECT_FALSE(dialog.cobAlignWhenFixWidth->isEnabled());
        dialog.ckIsNoFat->click();
        EXPECT_TRUE(label->IsNoFat());
        EXPECT_TRUE(dialog.cobAlignWhenFixWidth->isEnabled());
        dialog.cobAlignWhenFixWidth->setCurrentIndex(3);
        EXPECT_EQ(label->AlignOnFixWidth(), QZFLabel::taQZFWidth);
        dialog.RBMutiLine->click();
        EXPECT_EQ(label->DispType(), QZFLabel::dtMutiLine);
        EXPECT_FALSE(dialog.ckIsNoFat->isEnabled());
        // ckIsNoFat was ticked earlier and is not unticked here, so the mode takes precedence over
        // the tick: outside fixed width the alignment list is disabled regardless.
        EXPECT_FALSE(dialog.cobAlignWhenFixWidth->isEnabled());
        EXPECT_TRUE(dialog.cobQZLAlign->isEnabled());
        dialog.cobQZLAlign->setCurrentIndex(1);
        dialog.cobQZLLayOut->setCurrentIndex(2);
        // The list positions map straight to the alignment values, with right at index 1, so
        // reordering the items would change what a choice means.
        EXPECT_EQ(label->Alignment(), QZFLabel::taRightJustify);
        EXPECT_EQ(label->Layout(), QZFLabel::tlQZFBottom);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(label->DispType(), QZFLabel::dtMutiLine);
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(RotatedLabelDialogTest, FontDialogResetsCharacterSizeOutsideTheFixedBox) {
    // Both sizes start above zero so that the reset by the font dialog can be seen, and so that
    // the cancel has something to bring back.
    label->SetWordHeight(40);
    label->SetWordWidth(20);
    otherRequests = chooseFontOfSize(14);
    editProperties<RotatedFrm>([&](RotatedFrm& dialog) {
        dialog.fontControls.btnFont->click();
        EXPECT_EQ(label->Font()->Size(), 14);
        EXPECT_EQ(label->WordHeight(), 0);
        EXPECT_EQ(dialog.spQZFWordWidth->value(), 0);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(label->WordHeight(), 40);
    EXPECT_EQ(label->WordWidth(), 20);

    // The hook from above is still installed, so this second run is answered with 14 points as
    // well.
    label->SetDispType(QZFLabel::dtFixWidth);
    editProperties<RotatedFrm>([&](RotatedFrm& dialog) {
        // The fixed box fits the characters itself; the font dialog leaves them.
        dialog.fontControls.btnFont->click();
        EXPECT_NE(label->WordHeight(), 0);
        EXPECT_NE(dialog.spQZFWordHeight->value(), 0);
        return int(QDialog::Rejected);
    });
}

TEST_F(RotatedLabelDialogTest, CancelRestoresSpacingAndTheUneditedAngle) {
    // Line spacing is disabled in the automatic size mode a new label starts in, hence the switch
    // to multi-line before the spacing is edited.
    label->SetDispType(QZFLabel::dtMutiLine);
    label->SetLineSpace(4);
    label->SetAngle(90);
    editProperties<RotatedFrm>([&](RotatedFrm& dialog) {
        dialog.spLineSpace->setValue(9);
        EXPECT_EQ(label->LineSpace(), 9);
        clearText(dialog.spLineSpace);
        EXPECT_EQ(label->LineSpace(), 0);
        dialog.spQZFWordSpace->setValue(3);
        dialog.ckReverse->click();
        dialog.txtCaption->setText("Other");
        label->SetAngle(0); // kept in the hidden copy though not on the dialog
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(label->LineSpace(), 4);
    EXPECT_EQ(label->WordSpace(), 0);
    EXPECT_FALSE(label->IsReverse());
    EXPECT_EQ(label->Caption(), "Rotated");
    // The angle has no control here and was changed behind the dialog's back, so getting 90 again
    // shows that a cancel restores the element's state and not merely the edited controls.
    EXPECT_EQ(label->Angle(), 90);
}

// ---------------------------------------------------------------- multi-line label

class MultiLineDialogTest : public DialogFixture {
protected:
    TVemtuMutiLabel* label = nullptr;
    void SetUp() override {
        DialogFixture::SetUp();
        label = place<TVemtuMutiLabel>("TVemtuMutiLabel");
    }
};

TEST_F(MultiLineDialogTest, LinesAndSpacingShowAtOnceAndCancelRestores) {
    // Lines and size are copied before the dialog opens, because editing the text resizes the
    // label and both are needed for the comparison after the cancel.
    const QStringList lines = label->Caption()->lines();
    const QSize size = label->size();
    editProperties<LinesFrm>([&](LinesFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "多行文字属性设置：" + label->Name());
        EXPECT_FALSE(dialog.spHeight->isEnabled());
        EXPECT_EQ(dialog.txtVemtuMutiLabelCaption->toPlainText(), lines.join('\n'));
        dialog.txtVemtuMutiLabelCaption->setPlainText("one\ntwo\nthree");
        EXPECT_EQ(label->Caption()->lines(), (QStringList{"one", "two", "three"}));
        EXPECT_GT(label->Height(), size.height());
        EXPECT_EQ(dialog.spHeight->pixels(), label->Height());
        dialog.spvemtuMutiLinespace->setValue(6);
        dialog.spMarginX->setValue(4);
        dialog.spPenWidth->setValue(2);
        dialog.spMarginY->setValue(5);
        // The height is read after line spacing, margins and pen width are set, so the comparison
        // below isolates the effect of emptying the margin box. That box keeps the last margin, 5,
        // whereas emptied line spacing becomes 0.
        const int height = label->Height();
        clearText(dialog.spMarginY);
        EXPECT_EQ(label->MarginY(), 5);
        EXPECT_EQ(label->Height(), height);
        clearText(dialog.spvemtuMutiLinespace);
        EXPECT_EQ(label->LineSpace(), 0);
        dialog.cobVemtuMutiAlign->setCurrentIndex(3);
        dialog.ckIsBrush->click();
        dialog.colFillColor->PickCell(7);
        dialog.cobMirrorType->setCurrentIndex(1);
        dialog.ckNoPrint->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(label->Caption()->lines(), lines);
    EXPECT_EQ(label->MarginX(), 0);
    EXPECT_EQ(label->MarginY(), 0);
    EXPECT_EQ(label->PenWidth(), 0);
    EXPECT_EQ(label->WordAlign(), VemtuMutiLabel::waLeft);
    EXPECT_FALSE(label->IsBrush());
    EXPECT_EQ(label->BrushColor(), Colors::clWhite);
    EXPECT_EQ(label->MirrorType(), VemtuMutiLabel::mtNone);
    EXPECT_EQ(label->Tag(), 0);
    EXPECT_EQ(label->size(), size);
    EXPECT_EQ(snapshots(), 0);
}

// The font dialog passes its font on to the caption box, but the size box changes the label alone.
// The label therefore ends at 8 points while the caption box still shows 20. The font is copied
// into chosen so it can be compared after that second change.
TEST_F(MultiLineDialogTest, FontDialogRestylesTheTextBoxButTheSizeBoxDoesNot) {
    otherRequests = chooseFontOfSize(20);
    editProperties<LinesFrm>([&](LinesFrm& dialog) {
        dialog.fontControls.btnFont->click();
        EXPECT_EQ(label->Font()->Size(), 20);
        const QFont chosen = dialog.txtVemtuMutiLabelCaption->font();
        EXPECT_EQ(chosen, label->Font()->toQFont());
        EXPECT_EQ(dialog.spWidth->pixels(), label->Width());
        dialog.fontControls.spFontSize->setValue(8);
        EXPECT_EQ(label->Font()->Size(), 8);
        EXPECT_EQ(dialog.txtVemtuMutiLabelCaption->font(), chosen);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(label->Font()->Size(), 8);
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(MultiLineDialogTest, EnterStartsALineOnlyInTheTextBox) {
    LinesFrm dialog;
    // The dialog is run by hand here, so the element has to be assigned before FormShow(), which
    // works on it. Keyboard focus needs an active window, and the test stops if the dialog does
    // not become one.
    dialog.TargetElement = label;
    dialog.FormShow();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const int lines = label->Caption()->Count();
    dialog.txtVemtuMutiLabelCaption->setFocus();
    // The key goes to the window and not to the text box, so it takes the route of a real key
    // press, including any handling of Enter by the dialog on the way to the focused control.
    // Pending events are then processed before anything is checked.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->Caption()->Count(), lines + 1);
    // Elsewhere in the dialog Enter acts like Tab. Were that also applied here, a tab character
    // could land in the text in place of the new line.
    EXPECT_FALSE(label->Caption()->Text().contains('\t'));
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtVemtuMutiLabelCaption);
    // Elsewhere Enter moves on like Tab, also after the text box had the focus.
    dialog.spMarginX->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), dialog.spMarginX);
    EXPECT_EQ(label->Caption()->Count(), lines + 1);
}

// ---------------------------------------------------------------- language files

// The four dialogs read their texts from the shipped language files: English
// leaves no Chinese on them, Simplified Chinese gives back the built-in texts.
TEST_F(DialogFixture, TextElementDialogsTakeTheShippedLanguages) {
    place<TVemtuGDILabel>("TVemtuGDILabel");
    // Collects the title, the captions, the combo box items and the tool tips of a dialog. Each
    // entry carries its object name, so a failure points to the control and two exchanged captions
    // do not compare as equal. cobFields is skipped entirely, tool tip included.
    const auto texts = [](const QWidget& dialog) {
        QStringList found = {dialog.windowTitle()};
        for (const QObject* component : dialog.findChildren<QObject*>()) {
            if (component->objectName() == "cobFields")
                continue;
            if (auto* button = qobject_cast<const QAbstractButton*>(component))
                found << component->objectName() + "=" + button->text();
            else if (auto* label = qobject_cast<const QLabel*>(component))
                found << component->objectName() + "=" + label->text();
            else if (auto* group = qobject_cast<const QGroupBox*>(component))
                found << component->objectName() + "=" + group->title();
            if (auto* combo = qobject_cast<const QComboBox*>(component)) {
                for (int i = 0; i < combo->count(); ++i)
                    found << combo->objectName() + "=" + combo->itemText(i);
            }
            if (auto* widget = qobject_cast<const QWidget*>(component))
                found << component->objectName() + "?" + widget->toolTip();
        }
        return found;
    };
    // Builds the four dialogs anew on each call, so that they pick up the language file in place
    // at that moment. The fixed order lets two results be compared entry by entry.
    const auto allTexts = [&] {
        QList<QStringList> all;
        all << texts(ArcFrm()) << texts(EffectFrm()) << texts(RotatedFrm()) << texts(LinesFrm());
        return all;
    };
    // Has to be read before the first ship() call, while no language file has been put in the
    // folder.
    const QList<QStringList> builtIn = allTexts();
    const auto ship = [&](const QString& language) {
        QDir().mkpath(folder.file("Lang"));
        // QFile::copy() refuses to overwrite an existing file, so an earlier copy is removed
        // first.
        QFile::remove(folder.file("Lang/" + language + ".ini"));
        // ASSERT_TRUE leaves the enclosing function with a plain return, so this lambda must not
        // return a value.
        ASSERT_TRUE(QFile::copy(BREVOLANT_SOURCE_DIR "/resources/Lang/" + language + ".ini",
                                folder.file("Lang/" + language + ".ini")));
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
    };
    ship("CHINESE_SIMPLIFIED");
    EXPECT_EQ(allTexts(), builtIn);
    ship("ENGLISH");
    // Matches Chinese characters but not full-width punctuation such as the colon in the window
    // titles, which belongs to no single script.
    const QRegularExpression han("\\p{Han}");
    for (const QStringList& dialog : allTexts())
        for (const QString& text : dialog)
            EXPECT_FALSE(text.contains(han)) << text.toStdString();
}
