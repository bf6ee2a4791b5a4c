/*
 * Drives the picture editor and its adjustment dialogs through their widgets, actions and keys,
 * then checks the picture, the undo button and the status labels that result. An input goes into
 * ImgTmp, the editor takes it over when shown, and Picture() hands back the current state. Windows
 * that would wait for a user are answered by a hook in Dialogs, which receives the window as
 * request.window, operates its controls and returns the modal result. That hook is shared by the
 * whole process, so each script clears it at the end of its scope. Test pictures carry their own
 * coordinates in their colours, so a single pixel tells which part of the source it came from.
 */
#include "imaging/ImageDealFrm.h"
#include "TestSupport.h"
#include "imaging/ImageFilters.h"
#include "imaging/ImageRotateFrm.h"
#include "imaging/ImageSizeFrm.h"
#include "imaging/ImgLightValueFrm.h"
#include "imaging/ImgTwistValueFrm.h"
#include "imaging/TransparentImgFrm.h"
#include "imaging/VemtuMaskShape.h"
#include "platform/PictureBox.h"
#include "platform/RadioGroup.h"
#include "platform/Resizer.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A picture whose pixels tell where they are: red = x, green = y.
QImage positions(int w, int h) {
    // Format_RGB888 is also the format the editor works in, so a test can compare its input with
    // Picture() directly. The modulo repeats colours every 256 pixels: in a 400 pixel wide picture
    // x = 300 has red 44, the same as x = 44.
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    return picture;
}

// The editor shown on a picture, as a caller opens it.
struct ShownEditor {
    explicit ShownEditor(const QImage& picture) {
        // The input has to be in ImgTmp before show(), because showing is the moment the editor
        // takes it over. The other order would show an editor without this picture.
        editor.ImgTmp->SetPicture(picture);
        editor.show();
    }
    // The text is read from the panel at each call, so a test sees the label as it stands after
    // its last step. Panel 0 holds the zoom in percent and panel 1 the picture size.
    QString label(int panel) const { return editor.StatusBar1->Panels()[panel]->text(); }
    TImageDealFrm editor{nullptr};
};

// Answers modal windows with a function while alive.
struct WindowScript {
    // The hook keeps its own copy of the function, but whatever a lambda captured by reference
    // must outlive the script. A second script replaces the hook of the first, and the end of
    // either one clears it, so an outer script no longer answers after an inner one has gone.
    explicit WindowScript(std::function<int(const Dialogs::Request&)> answer) {
        Dialogs::setHook([answer](const Dialogs::Request& request) {
            Dialogs::Answer reply;
            reply.result = answer(request);
            return reply;
        });
    }
    ~WindowScript() { Dialogs::setHook({}); }
};

} // namespace

TEST(ImageDealFrm, ShowingTakesTheInputAndFitsTheHeight) {
    ShownEditor shown(positions(400, 300));
    TImageDealFrm& editor = shown.editor;
    EXPECT_EQ(editor.Picture().format(), QImage::Format_RGB888);
    EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
    EXPECT_FALSE(editor.btnUndo->isEnabled());
    // Fitting goes by height and leaves 10 pixels of the viewport free.
    EXPECT_EQ(editor.Image1->height(), editor.ScrollBox1->viewport()->height() - 10);
    EXPECT_EQ(shown.label(1), "400x300");
    // The percentage comes from the shown width against the 400 pixels of the picture. An Image1
    // that is 200 wide would read 50%.
    EXPECT_EQ(shown.label(0), QString::number(qRound(editor.Image1->width() * 100.0 / 400)) + "%");
}

TEST(ImageDealFrm, ZoomStepsByATenth) {
    ShownEditor shown(positions(400, 300));
    TImageDealFrm& editor = shown.editor;
    // Back to one screen pixel per picture pixel, so that the sizes below don't depend on how high
    // the window happens to be.
    editor.OwnSize();
    EXPECT_EQ(editor.Image1->size(), QSize(400, 300));
    EXPECT_EQ(shown.label(0), "100%");
    editor.ZoomIn();
    // A step adds a tenth of each side: 400 + 40 and 300 + 30.
    EXPECT_EQ(editor.Image1->size(), QSize(440, 330));
    // At 9 pixels the step is 9 / 10 = 0 in whole numbers, so zooming out and then zooming in with
    // the plus key both leave the size alone.
    editor.Image1->resize(9, 9);
    editor.ZoomOut();
    EXPECT_EQ(editor.Image1->size(), QSize(9, 9));
    QTest::keyClick(&editor, Qt::Key_Plus);
    EXPECT_EQ(editor.Image1->size(), QSize(9, 9)); // 9 div 10 is 0
}

// The wheel scrolls the picture from anywhere over the window, not only over the picture.
TEST(ImageDealFrm, TheWheelScrollsOverTheWholeWindow) {
    // The picture must be larger than the viewport at its own size, or the scroll bars would have
    // no range and nothing could move. The two assertions on maximum() make sure of that before
    // the wheel is tried.
    ShownEditor shown(positions(1600, 1200));
    TImageDealFrm& editor = shown.editor;
    editor.OwnSize();
    QScrollBar* down = editor.ScrollBox1->verticalScrollBar();
    QScrollBar* across = editor.ScrollBox1->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    ASSERT_GT(across->maximum(), 0);
    const auto wheel = [](QWidget* over, int delta, Qt::KeyboardModifiers keys) {
        // The distance goes into the angle delta, where 120 units are one notch and a negative
        // value turns the wheel towards the user. The pixel delta stays empty.
        QWheelEvent event(QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        // As the window system delivers it: only such a wheel event goes on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify() delivers at once instead of queueing, so the scroll bar can be read right after
        // the call.
        QApplication::instance()->notify(over, &event);
    };
    for (QWidget* over :
         std::initializer_list<QWidget*>{&editor, editor.StatusBar1, editor.ScrollBox1->viewport()}) {
        // Both bars start from 0 for each target widget, so a step left over from the previous one
        // cannot pass for a new one.
        down->setValue(0);
        across->setValue(0);
        wheel(over, -120, Qt::NoModifier);
        EXPECT_EQ(down->value(), down->singleStep()) << over->objectName().toStdString();
        // With Ctrl held the same notch moves the horizontal bar instead of the vertical one.
        wheel(over, -120, Qt::ControlModifier);
        EXPECT_EQ(across->value(), across->singleStep()) << over->objectName().toStdString();
        // One notch back undoes the single step made above, which brings the vertical bar to 0
        // again.
        wheel(over, 120, Qt::NoModifier);
        EXPECT_EQ(down->value(), 0);
    }
}

TEST(ImageDealFrm, FilterCommandsKeepOneLevelOfUndo) {
    ShownEditor shown(positions(40, 30));
    TImageDealFrm& editor = shown.editor;
    // Taken after showing, so it is the editor's own copy in its own format and the filters can be
    // applied to it for comparison.
    const QImage original = editor.Picture();
    editor.MGrayBmp->trigger();
    EXPECT_EQ(editor.Picture(), ImageFilters::Grey(original));
    EXPECT_TRUE(editor.btnUndo->isEnabled());
    // The invert overwrites the undo copy made by the grey command. A single undo therefore ends
    // at the grey picture, not at the original, and leaves nothing more to take back.
    editor.MReserse->trigger();
    editor.btnUndo->click();
    EXPECT_EQ(editor.Picture(), ImageFilters::Grey(original)); // back before the invert only
    EXPECT_FALSE(editor.btnUndo->isEnabled());
    editor.N8->trigger();
    // The progress bar has returned to 0 by the time the command ends.
    EXPECT_EQ(editor.ProgressBar1->value(), 0);
    // The emboss starts from the undone state, so the expected picture is built from the grey one.
    EXPECT_EQ(editor.Picture(), ImageFilters::Emboss(ImageFilters::Grey(original)));
}

TEST(ImageDealFrm, CropWithoutTouchingTheFrameCutsTheFirstFrameArea) {
    ShownEditor shown(positions(400, 300));
    TImageDealFrm& editor = shown.editor;
    editor.EnterCropMode();
    EXPECT_TRUE(editor.Resizer->Active());
    EXPECT_FALSE(editor.PnlTool->isHidden());
    // The first frame lies 10 pixels right of and below the corner of Image1 and measures 129 x
    // 145 screen pixels.
    EXPECT_EQ(editor.ShapeSel->geometry(), QRect(editor.Image1->pos() + QPoint(10, 10), QSize(129, 145)));
    // Picture pixels per screen pixel, using the larger of the two ratios. With Image1 at 200 x
    // 150 this would be 2, and the frame would cut 258 x 290 picture pixels.
    const double r = std::max(400.0 / editor.Image1->width(), 300.0 / editor.Image1->height());
    // Space reaches the window also from the frame's cover, which takes the keys
    TMover* cover = nullptr;
    for (QWidget* child : editor.findChildren<QWidget*>())
        cover = cover ? cover : dynamic_cast<TMover*>(child);
    ASSERT_NE(cover, nullptr);
    QTest::keyClick(cover, Qt::Key_Space);
    EXPECT_EQ(editor.Picture().size(), QSize(qRound(129 * r), qRound(145 * r)));
    // The colour proves where the cut began: its red and green are the source coordinates, here
    // the frame offset of 10 times the ratio.
    EXPECT_EQ(editor.Picture().pixel(0, 0), qRgb(qRound(10 * r), qRound(10 * r), 7));
    EXPECT_TRUE(editor.btnUndo->isEnabled());
    EXPECT_TRUE(editor.VemtuMaskShape->isHidden());
    EXPECT_FALSE(editor.Resizer->Active());
    // Cropping counts as one undoable step, so the full picture comes back.
    editor.Undo();
    EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
}

TEST(ImageDealFrm, EmptyOrOutsideSelectionsAreRefused) {
    ShownEditor shown(positions(400, 300));
    TImageDealFrm& editor = shown.editor;
    editor.EnterCropMode();
    // Two empty answers are queued, one for each refusal below, and the requests are recorded for
    // the checks at the end.
    ScriptedDialogs dialogs({{}, {}});
    // A drag that starts and ends at the same point gives a selection without area.
    editor.SelectBetween({30, 30}, {30, 30});
    EXPECT_FALSE(editor.Crop());
    // The frame begins 5 pixels before the last column of the shown picture and is 40 wide, so 34
    // of its columns lie beyond the edge. A frame that is partly outside is refused as a whole
    // rather than clipped.
    editor.ShapeSel->setGeometry(editor.Image1->geometry().right() - 5, editor.Image1->y() + 5, 40, 40);
    EXPECT_FALSE(editor.Crop());
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].flags, Dialogs::MB_ICONERROR);
    EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
    // A refused crop must not store an undo copy, since the picture hasn't changed.
    EXPECT_FALSE(editor.btnUndo->isEnabled());
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.ShapeSel->isHidden());
}

TEST(ImageDealFrm, RubberBandSelectsTheClearRectangle) {
    ShownEditor shown(positions(400, 300));
    TImageDealFrm& editor = shown.editor;
    editor.EnterCropMode();
    // The drag runs from bottom right to top left. Its corners are sorted, giving left 20, top 10,
    // right 60 and bottom 50, so the frame becomes 40 x 40.
    editor.SelectBetween({60, 50}, {20, 10});
    EXPECT_EQ(editor.VemtuMaskShape->ClearLeft(), 20);
    EXPECT_EQ(editor.VemtuMaskShape->ClearBottom(), 50);
    EXPECT_EQ(editor.ShapeSel->geometry(),
              QRect(editor.VemtuMaskShape->pos() + QPoint(20, 10), QSize(40, 40)));
    // The tool panel hangs below the frame with right edges aligned. QRect's bottomRight() is the
    // last pixel inside the frame, hence the one pixel step down.
    EXPECT_EQ(editor.PnlTool->geometry().topRight(),
              editor.ShapeSel->geometry().bottomRight() + QPoint(0, 1));
}

TEST(ImageDealFrm, BatchCropModeHasNoUndoMenuOrCropButtons) {
    TImageDealFrm editor(nullptr);
    editor.ImgTmp->SetPicture(positions(200, 100));
    // The mode is set before show() here, which is why this test builds the editor itself instead
    // of using ShownEditor.
    editor.EnterBatchCropMode();
    editor.show();
    EXPECT_EQ(editor.MainMenu1, nullptr);
    EXPECT_TRUE(editor.btnUndo->isHidden());
    EXPECT_TRUE(editor.PnlTool->isHidden());
    // Space crops in the normal crop mode. In batch mode it must leave the picture whole.
    QTest::keyClick(&editor, Qt::Key_Space);
    EXPECT_EQ(editor.Picture().size(), QSize(200, 100));
}

TEST(ImageDealFrm, EditPictureHandsTheResultBackOnlyAfterOK) {
    const QImage picture = positions(30, 20);
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        WindowScript script([result](const Dialogs::Request& request) {
            auto* editor = static_cast<TImageDealFrm*>(request.window);
            // The hook runs in place of the modal loop, so it has to show the window itself;
            // without that the editor wouldn't have taken over the picture when the invert is
            // triggered.
            editor->show();
            editor->MReserse->trigger();
            return result;
        });
        const std::optional<QImage> edited = EditPicture(picture, nullptr);
        if (result == QDialog::Accepted) {
            ASSERT_TRUE(edited);
            // The first pixel was (0, 0, 7), and inverting gives 255 - 0, 255 - 0 and 255 - 7 =
            // 248.
            EXPECT_EQ(edited->pixel(0, 0), qRgb(255, 255, 248));
        } else {
            // After a cancel the result is empty, even though the picture was changed inside the
            // editor.
            EXPECT_FALSE(edited);
        }
    }
}

TEST(ImageAdjustmentDialogs, LightnessPreviewsLiveAndCancelRestores) {
    ShownEditor shown(QImage(positions(10, 10)));
    TImageDealFrm& editor = shown.editor;
    const QImage original = editor.Picture();
    WindowScript script([&](const Dialogs::Request& request) {
        auto* dialog = static_cast<TImgLightValueFrm*>(request.window);
        dialog->show();
        // Unchecking comes first, so that setting the value afterwards leaves the editor's picture
        // untouched.
        dialog->ckPreview->setChecked(false);
        dialog->spLightValue->setValue(255);
        EXPECT_EQ(editor.Picture(), original); // no preview while unchecked
        dialog->btnOK->click();                // checks the box, which applies
        EXPECT_EQ(editor.Picture().pixel(3, 3), qRgb(255, 255, 255));
        return dialog->result();
    });
    editor.MLight->trigger();
    EXPECT_EQ(editor.Picture().pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_TRUE(editor.btnUndo->isEnabled());
    // Brings the original back, so the cancelled run below starts from a known picture and an
    // empty undo.
    editor.Undo();

    // Replaces the hook of the script above, which is still alive but has no further window to
    // answer.
    WindowScript cancel([&](const Dialogs::Request& request) {
        // The lowest contrast pulls each channel to 127: the pixel (3, 3, 7) turns grey while the
        // dialog is open, and rejecting it must undo that.
        static_cast<TImgLightValueFrm*>(request.window)->spDBValue->setValue(-255);
        EXPECT_EQ(editor.Picture().pixel(3, 3), qRgb(127, 127, 127));
        return int(QDialog::Rejected);
    });
    editor.MLight->trigger();
    EXPECT_EQ(editor.Picture(), original);
    EXPECT_FALSE(editor.btnUndo->isEnabled());
}

TEST(ImageAdjustmentDialogs, TwistBackToZeroKeepsTheLastPreview) {
    ShownEditor shown(positions(9, 9));
    TImageDealFrm& editor = shown.editor;
    QImage twisted;
    WindowScript script([&](const Dialogs::Request& request) {
        auto* dialog = static_cast<TImgTwistValueFrm*>(request.window);
        dialog->spDBValue->setValue(5);
        // Keeps the preview for amount 5. Going back to 0 does not draw the untwisted picture
        // again, so OK accepts this preview as the result.
        twisted = editor.Picture();
        dialog->spDBValue->setValue(0);
        dialog->btnOK->click();
        return dialog->result();
    });
    const QImage original = editor.Picture();
    editor.MtwistImg->trigger();
    EXPECT_NE(twisted, original);
    EXPECT_EQ(editor.Picture(), twisted);
}

TEST(ImageAdjustmentDialogs, RotateOKMakesTheSourceTheUndoCopy) {
    ShownEditor shown(positions(100, 50));
    TImageDealFrm& editor = shown.editor;
    const QImage original = editor.Picture();
    // Cancel runs first, because it must leave the 100 x 50 picture as it was for the accepted run
    // to start from.
    for (const bool ok : {false, true}) {
        WindowScript script([&](const Dialogs::Request& request) {
            auto* dialog = static_cast<TImageRotateFrm*>(request.window);
            dialog->RGAngle->SetItemIndex(1);
            // The dialog already turns the picture in the editor while it is open: a quarter turn
            // swaps 100 x 50 to 50 x 100.
            EXPECT_EQ(editor.Picture().size(), QSize(50, 100));
            (ok ? dialog->btnOK : dialog->btnCancel)->click();
            return dialog->result();
        });
        editor.N14->trigger();
        EXPECT_EQ(editor.Picture().size(), ok ? QSize(50, 100) : QSize(100, 50));
        // Whichever button was used, the picture is afterwards shown at its own size.
        EXPECT_EQ(editor.Image1->size(), editor.Picture().size());
        EXPECT_EQ(editor.btnUndo->isEnabled(), ok);
    }
    // Image2 holds the undo copy, which is the picture from before the turn and not the last
    // preview.
    EXPECT_EQ(editor.Image2, original);
}

TEST(ImageAdjustmentDialogs, SizeDialogConvertsUnitsAndKeepsTheRatio) {
    TImageSizeFrm dialog(nullptr);
    dialog.SetPictureSize(400, 300);
    // The linking of width and height starts when the dialog is shown, so the height stays 300
    // here.
    dialog.spWidth->setValue(200); // before showing: nothing follows
    EXPECT_EQ(dialog.spHeight->value(), 300);
    dialog.show();
    dialog.spWidth->setValue(100);
    // The ratio is that of the 400 x 300 picture, not of the 200 x 300 entered before showing: 100
    // * 300 / 400 = 75.
    EXPECT_EQ(dialog.spHeight->value(), 75);
    EXPECT_EQ(dialog.PixelWidth(), 100);
    EXPECT_EQ(dialog.PixelHeight(), 75);
    // Unlinks the sides, so the edits below change one side each.
    dialog.ckSizeable->setChecked(false);
    dialog.cobUnit->setCurrentIndex(1);
    // The conversion counts 96 pixels to the inch: 100 / 96 * 25.4 = 26.458 millimetres.
    EXPECT_NEAR(dialog.spWidth->value(), 26.458, 0.001);
    dialog.spWidth->setValue(50);
    // 50 mm are 50 / 25.4 * 96 = 188.98 pixels, which is rounded and not cut off.
    EXPECT_EQ(dialog.PixelWidth(), 189);
    dialog.cobUnit->setCurrentIndex(2);
    dialog.spHeight->setValue(2);
    // Unit 2 is inches, so 2 * 96 = 192.
    EXPECT_EQ(dialog.PixelHeight(), 192);
}

TEST(ImageAdjustmentDialogs, SizeDialogShowsSmallPicturesInInchesAndKeepsTheRatio) {
    TImageSizeFrm dialog(nullptr);
    dialog.SetPictureSize(80, 60);
    dialog.show();
    dialog.cobUnit->setCurrentIndex(2);
    // 80 / 96 is 0.8333..., and the field keeps three decimals. The tight tolerance checks exactly
    // that rounding; 60 / 96 = 0.625 fits as it is.
    EXPECT_NEAR(dialog.spWidth->value(), 0.833, 1e-9);
    EXPECT_NEAR(dialog.spHeight->value(), 0.625, 1e-9);
    // The height follows in inches as well: 0.5 * 60 / 80 = 0.375, and the pair converts to 48 x
    // 36 pixels.
    dialog.spWidth->setValue(0.5);
    EXPECT_NEAR(dialog.spHeight->value(), 0.375, 1e-9);
    EXPECT_EQ(QSize(dialog.PixelWidth(), dialog.PixelHeight()), QSize(48, 36));
    // A side never converts to less than one pixel, so a width of 0 still describes a valid
    // picture.
    dialog.spWidth->setValue(0);
    EXPECT_EQ(QSize(dialog.PixelWidth(), dialog.PixelHeight()), QSize(1, 1));
}

TEST(ImageAdjustmentDialogs, ResizeStretchesToTheChosenPixels) {
    ShownEditor shown(positions(40, 30));
    TImageDealFrm& editor = shown.editor;
    WindowScript script([](const Dialogs::Request& request) {
        auto* dialog = static_cast<TImageSizeFrm*>(request.window);
        // Showing switches on the linking of the sides, so a width of 20 brings the height to 15
        // without being told.
        dialog->show();
        dialog->spWidth->setValue(20);
        return int(QDialog::Accepted);
    });
    editor.MSetImgSize->trigger();
    EXPECT_EQ(editor.Picture().size(), QSize(20, 15));
    EXPECT_EQ(shown.label(1), "20x15");
    EXPECT_TRUE(editor.btnUndo->isEnabled());
}

TEST(ImageAdjustmentDialogs, TransparencyWhitensAndTheEditorHandsItBackSeeThrough) {
    ShownEditor shown(positions(20, 20));
    TImageDealFrm& editor = shown.editor;
    WindowScript script([](const Dialogs::Request& request) {
        auto* window = static_cast<TTransparentImgFrm*>(request.window);
        // Press and release mark two opposite corners, both included. Columns and rows 5 to 15
        // turn white, while column 16 keeps its colour.
        window->PressAt({15, 15});
        window->ReleaseAt({5, 5}); // from bottom right to top left
        EXPECT_TRUE(window->btnUndo->isEnabled());
        window->btnClear->setChecked(true);
        // Size 0 makes the eraser clear a single pixel, so the neighbour at (1, 19) must survive.
        window->spClearSize->setValue(0);
        window->ReleaseAt({0, 19});
        return int(QDialog::Accepted);
    });
    editor.MImgTransparent->trigger();
    const QImage& picture = editor.Picture();
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(16, 15), qRgb(16, 15, 7));
    EXPECT_EQ(picture.pixel(0, 19), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(1, 19), qRgb(1, 19, 7));
    // Picture() still shows the cleared pixels as white. Result() makes them transparent and keeps
    // the others opaque.
    EXPECT_EQ(qAlpha(editor.Result().pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(editor.Result().pixel(1, 19)), 255);
}
