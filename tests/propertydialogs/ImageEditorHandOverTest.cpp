/*
 * Checks that a picture goes from the designer to the image editor and comes back changed, by
 * three routes: the main window's command, the picture dialog and the background dialog. In each
 * case invertInEditor plays the user's part, and complementary colours in the element or on the
 * stage prove that the result arrived.
 */
#include "DialogFixture.h"
#include "TestSupport.h"
#include "designer/ImageCommands.h"
#include "elements/VemtuGDIImage.h"
#include "imaging/ImageDealFrm.h"
#include "platform/DsnStage.h"
#include "propertydialogs/Property_BackFrm.h"
#include "propertydialogs/Property_VemtuGDIImageFrm.h"

#include <QAction>
#include <QToolButton>

namespace {

QByteArray redPicture() {
    return filledPicture("PNG", Qt::red, {8, 6});
}

// Answers the image editor: shows it, inverts the picture and ends with the given result.
Dialogs::Answer invertInEditor(const Dialogs::Request& request, int result, QImage* input = nullptr) {
    auto* editor = qobject_cast<TImageDealFrm*>(request.window);
    // The expectation only records a failure and goes on, so the null test below is needed before
    // the pointer is used.
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return {QDialog::Rejected, false, {}, {}};
    editor->show();
    // Taken before the inversion, so it shows what the editor was given.
    if (input)
        *input = editor->Picture();
    editor->MReserse->trigger();
    return {result, true, {}, {}};
}

} // namespace

class ImageEditorHandOver : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ImageCommands::Connect();
        image = place<TVemtuGDIImage>("TVemtuGDIImage");
        // place() cancels the file request of a new picture, so the picture is supplied here.
        image->SetPicStream(redPicture());
    }
    TVemtuGDIImage* image = nullptr;
};

TEST_F(ImageEditorHandOver, MainWindowCommandEditsTheSelectedPicture) {
    // Cancelling comes first. The second pass finds red again only if the cancelled edit left the
    // element alone.
    for (const int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        QImage input;
        Dialogs::setHook(
            [&](const Dialogs::Request& request) { return invertInEditor(request, result, &input); });
        frm.acImageDeal->trigger();
        Dialogs::setHook({});
        EXPECT_EQ(input.size(), QSize(8, 6));
        EXPECT_EQ(input.pixel(0, 0), qRgb(255, 0, 0));
    }
    EXPECT_EQ(image->Picture()->image().pixel(3, 3), qRgb(0, 255, 255));
    EXPECT_EQ(snapshots(), 1); // only the accepted edit
}

TEST_F(ImageEditorHandOver, PictureWithoutPictureOpensNoEditor) {
    // place() also selects the new element, so the command meets this empty one and not the red
    // picture of SetUp.
    auto* empty = place<TVemtuGDIImage>("TVemtuGDIImage", {100, 100});
    ScriptedDialogs none({});
    frm.acImageDeal->trigger();
    EXPECT_TRUE(none.requests().isEmpty());
    EXPECT_TRUE(empty->Picture()->Empty());
}

TEST_F(ImageEditorHandOver, PictureDialogHandsItsPictureToTheEditor) {
    otherRequests = [](const Dialogs::Request& request) {
        return invertInEditor(request, QDialog::Accepted);
    };
    editProperties<TProperty_VemtuGDIImageFrm>([&](TProperty_VemtuGDIImageFrm& dialog) {
        dialog.tag->click();
        // The inverted picture is on the element before the dialog closes.
        EXPECT_EQ(image->Picture()->image().pixel(0, 0), qRgb(0, 255, 255));
        return int(QDialog::Accepted);
    });
}

TEST_F(ImageEditorHandOver, BackgroundDialogEditsTheSidePicture) {
    // With nothing selected, the settings that open are those of the background.
    card->DesignForm->ClearSelection();
    QImage side(10, 10, QImage::Format_RGB32);
    side.fill(Qt::blue);
    card->DsnStage->Picture()->SetImage(side);
    otherRequests = [](const Dialogs::Request& request) {
        return invertInEditor(request, QDialog::Accepted);
    };
    editProperties<TProperty_BackFrm>([&](TProperty_BackFrm& dialog) {
        dialog.btnImageDeal->click();
        // Blue inverted is yellow.
        EXPECT_EQ(card->DsnStage->Picture()->image().pixel(0, 0), qRgb(255, 255, 0));
        return int(QDialog::Accepted);
    });
}
