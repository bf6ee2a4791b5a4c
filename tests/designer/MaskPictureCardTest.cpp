/*
 * Takes a masked picture through insertion, framing, saving, closing and reopening, and checks
 * that its bitmaps and fix type survive the trip through the card file. The fixture shows a main
 * window and connects the document commands first; the test then works through the entry points,
 * while ScriptedDialogs answers the file dialogs that would otherwise wait for a user.
 */
#include "TestSupport.h"

#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuMaskImage.h"
#include "platform/DsnStage.h"

#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

class MaskPictureCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        frm.CommandLine = {};
        frm.show();
        QCoreApplication::processEvents();
        DocumentCommands::Connect();
    }
    // The entry points are shared state reached through a global function, so they are put back to
    // empty after each test.
    void TearDown() override { EntryPoints() = TEntryPoints{}; }

    static QList<TVemtuMaskImage*> maskImages(TChildFrm& card) {
        return card.DsnStage->findChildren<TVemtuMaskImage*>();
    }

    TempProgramFolder folder;
    TMainFrm frm;
};

} // namespace

TEST_F(MaskPictureCardTest, AMaskedPictureIsInsertedSavedAndReopened) {
    TChildFrm& card = *NewBlankCard(frm);
    const QString photo = folder.file("photo.bmp");
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(photo));
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, photo, {}}});
        EntryPoints().Insert("MInsertMaskPic");
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.requests()[0].filter.startsWith("All (*.gif *.jpg *.jpeg *.bmp)"));
    }
    ASSERT_EQ(maskImages(card).size(), 1);
    TVemtuMaskImage* image = maskImages(card).first();
    EXPECT_EQ(image->Name(), "xMaskImage1");
    EXPECT_EQ(image->Width(), 120);
    EXPECT_EQ(image->Picture()->Width(), 8);
    EXPECT_EQ(card.DesignForm->FirstSelected(), image);

    QImage frame(10, 10, QImage::Format_RGB32);
    frame.fill(Qt::red);
    TBitmap frameBmp;
    frameBmp.SetImage(frame);
    image->SetFrameBmp(frameBmp);
    image->SetFixType(fixFrame);
    const QString path = folder.file("masked.bvk");
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(card));
    }
    card.close();
    // Delivers the deletions that closing has posted, which processEvents() would not do here;
    // without this line the closed card could still be in subWindowList() and the count of one
    // below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    DocumentCommands::OpenCardFile(path);
    const QList<QMdiSubWindow*> windows = frm.MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto& reopened = *qobject_cast<TChildFrm*>(windows.first());
    ASSERT_EQ(maskImages(reopened).size(), 1);
    TVemtuMaskImage* read = maskImages(reopened).first();
    // Blue for the picture and red for the frame show that the two bitmaps were not swapped on
    // reading.
    EXPECT_EQ(read->Picture()->image().pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(read->FrameBmp()->image().pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(read->FixType(), fixFrame);
}
