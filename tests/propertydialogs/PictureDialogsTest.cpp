/*
 * Drives the dialogs that give an element or a card side its picture, along with the gallery
 * browser and the seal maker, with no user at the screen. A dialog test hands editProperties a
 * lambda that works the open dialog and returns how it ends; requests raised meanwhile go to
 * otherRequests, which therefore has to be set first. Checks inside the lambda see edits live on
 * the element, while checks after it see what Accepted kept or Rejected took back. The browser
 * tests create TImageSelFrm directly over a temporary folder and wait for FolderLoaded, because a
 * listing is still in progress when SetDefaultFolder returns.
 */
#include "DialogFixture.h"
#include "FakeVideoSource.h"
#include "TestSupport.h"
#include "capture/VideoBoxSelection.h"
#include "capture/VideoCap.h"
#include "capture/VideoForm.h"
#include "elements/VemtuGDIImage.h"
#include "platform/CommonDialogs.h"
#include "platform/DsnStage.h"
#include "platform/RadioGroup.h"
#include "propertydialogs/ImageSelFrm.h"
#include "propertydialogs/Property_BackFrm.h"
#include "propertydialogs/Property_VemtuGDIImageFrm.h"
#include "seal/Form_DES.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace VemtuGDIImage;
using ImageFrm = TProperty_VemtuGDIImageFrm;
using BackFrm = TProperty_BackFrm;

namespace {

// Gives an encoded picture of one colour, 8 by 6 pixels. Calls with the same format and colour are
// expected to give identical bytes, which lets a test encode a picture again to compare it with a
// stored one.
QByteArray pictureBytes(const char* format, QColor colour = Qt::red) {
    return filledPicture(format, colour, {8, 6});
}

// Creates the missing parent folders first, since QFile::open does not make them. The file is
// closed when the local QFile goes out of scope, so the bytes are on disk before the caller opens
// a dialog on them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE needs a function returning void and leaves only this helper: a failed open is
    // reported, but the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lets a browser list its folder and picks the named picture with a double click.
int pickInBrowser(TImageSelFrm& browser, const QString& name) {
    // The wait is skipped for an idle browser because the signal has already gone by then, and a
    // new spy would sit out the full 5 seconds.
    if (!browser.Idle())
        QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    // The match is exact on the item's text, so the name needs its extension, as in "b.jpg". A
    // name that is not listed ends as Rejected, like a user closing the browser.
    const auto items = browser.ListView->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        return QDialog::Rejected;
    browser.ListView->setCurrentItem(items.first());
    // Emitting the signal by hand runs the browser's double-click handling at once, so the result
    // can be read on the next line.
    emit browser.ListView->itemDoubleClicked(items.first());
    return browser.result();
}

} // namespace

// Starts each test with one picture element on the card. The base SetUp has to run first because
// place needs the card it prepares.
class PictureDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        image = place<TVemtuGDIImage>("TVemtuGDIImage");
    }
    TVemtuGDIImage* image = nullptr;
};

// A picture chosen from the gallery goes into Picture() with the bytes of its file, while
// PicStream stays empty; a picture loaded from a file in the next test fills PicStream instead.
TEST_F(PictureDialogTest, GalleryPictureKeepsItsFileBytes) {
    writeFile(folder.file("logoImg/a.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("logoImg/b.jpg"), pictureBytes("JPG", Qt::green));
    // The comparison is on encoded bytes and not on pixels, so decoding the JPEG and saving it
    // again on the way would fail the test.
    const QByteArray chosen = pictureBytes("JPG", Qt::green);
    // The request carries the open window, so the handler can work the real browser and answer
    // with the result it ended on.
    otherRequests = [](const Dialogs::Request& request) {
        auto* browser = qobject_cast<TImageSelFrm*>(request.window);
        return Dialogs::Answer{pickInBrowser(*browser, "b.jpg"), true, {}, {}};
    };
    editProperties<ImageFrm>([&](ImageFrm& dialog) {
        dialog.MenuItem3Click();
        EXPECT_EQ(image->Picture()->FileBytes(), chosen);
        EXPECT_TRUE(image->PicStream().isEmpty());
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        // Export keeps no file bytes for a gallery picture: nothing is asked.
        dialog.btnOutPicClick();
        // The returned code ends the dialog. Accepted keeps the edits and takes the one snapshot
        // counted below.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(image->Picture()->FileBytes(), chosen);
    EXPECT_EQ(requests.size(), 2); // the picture dialog and the browser
    EXPECT_EQ(snapshots(), 1);
}

// Follows a picture through loading, Apply, export and Cancel. Apply comes after the picture is
// loaded and before the angle and binding are changed, so the cancel has one edit to keep and two
// to take back.
TEST_F(PictureDialogTest, FileBytesExportAndRestore) {
    const QByteArray png = pictureBytes("PNG");
    writeFile(folder.file("photo.png"), png);
    QString offeredFilter;
    // The open and save requests both arrive here and are told apart by kind. The filter is copied
    // out so it can be checked once the dialog has closed.
    otherRequests = [&](const Dialogs::Request& request) {
        Dialogs::Answer answer;
        if (request.kind == Dialogs::Request::Kind::OpenFile) {
            answer.text = folder.file("photo.png");
        } else if (request.kind == Dialogs::Request::Kind::SaveFile) {
            offeredFilter = request.filter;
            answer.text = folder.file("out.png");
        }
        return answer;
    };
    editProperties<ImageFrm>([&](ImageFrm& dialog) {
        dialog.MenuItem1Click();
        EXPECT_EQ(image->PicStream(), png);
        dialog.btnOKClick(); // Apply
        dialog.btnOutPicClick();
        // Item 2 of the radio group stands for 180 degrees. The choice is passed on to the angle
        // box and the group then drops back to -1, so it acts as a row of shortcuts and does not
        // hold the angle.
        dialog.RGAngle->SetItemIndex(2);
        EXPECT_EQ(image->Angle(), 180);
        EXPECT_EQ(dialog.spAngle->value(), 180);
        EXPECT_EQ(dialog.RGAngle->ItemIndex(), -1);
        // The corner box is enabled for the round square and disabled again for the circle, so the
        // second change checks that the state is updated and not just switched on once.
        dialog.cobImgShape->setCurrentIndex(isRoundSquare);
        EXPECT_TRUE(dialog.spRoundAng->isEnabled());
        dialog.cobImgShape->setCurrentIndex(isCircle);
        EXPECT_FALSE(dialog.spRoundAng->isEnabled());
        // Entry 2 is the second photo, whose key is WPhoto1 because the first one is plain WPhoto.
        // Entry 3 is a named picture, and its text is stored unchanged as the key.
        dialog.cobFields->setCurrentIndex(2);
        EXPECT_EQ(image->Hint(), "WPhoto1");
        dialog.cobFields->setCurrentIndex(3);
        EXPECT_EQ(image->Hint(), "[Pic]Logo");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(offeredFilter, TOpenDialog::qtFilter("图片文件 (*.PNG)|*.PNG"));
    QFile out(folder.file("out.png"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The export has to write the loaded bytes unchanged; a picture encoded anew could look the
    // same and still fail here.
    EXPECT_EQ(out.readAll(), png);
    // Cancel returns to the applied state: the file bytes stay, the rest goes back.
    EXPECT_EQ(image->PicStream(), png);
    EXPECT_EQ(image->Angle(), 0);
    EXPECT_EQ(image->Hint(), "");
}

// The camera picture has to pass from the capture window into the element. The fake cameras are
// set up before the dialog opens, so the capture window finds one of them when it starts.
TEST_F(PictureDialogTest, TheCaptureWindowsPictureBecomesTheElementsPicture) {
    FakeCameras cameras;
    otherRequests = [&](const Dialogs::Request& request) {
        auto* capture = qobject_cast<TVideoForm*>(request.window);
        capture->show();
        QImage green(capture->VideoCap1->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled, and the colour check at the end
        // relies on each pixel being green.
        green.fill(Qt::green);
        cameras.last->Deliver(green);
        // The drag goes through the selection's own mouse methods in the order down, move, up, and
        // only then is OK clicked, so the picture is taken from the finished selection.
        capture->Selection->MouseDown();
        capture->Selection->MouseMove({200, 200});
        capture->Selection->MouseUp({200, 200});
        capture->btnOK->click();
        return Dialogs::Answer{capture->result(), true, {}, {}};
    };
    editProperties<ImageFrm>([&](ImageFrm& dialog) {
        dialog.btnCa->click();
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Accepted);
    });
    // The picture moves into the element's stored bytes when it is first drawn.
    const QImage picture =
        QImage::fromData(image->Picture()->Empty() ? image->PicStream() : image->Picture()->FileBytes());
    // The result has the size 150 by 180 and not that of the whole frame. Pixel (75, 90) is its
    // centre, and the exact colour match would fail if storing the picture shifted the green.
    EXPECT_EQ(picture.size(), QSize(150, 180));
    EXPECT_EQ(QColor(picture.pixel(75, 90)), QColor(Qt::green));
}

// The stored key "wphoto" has to find the entry of WPhoto despite its case. The four entries are
// the unbound one, two photos and the logo.
TEST_F(PictureDialogTest, LowerCaseBindingSelectsItsPhoto) {
    image->SetHint("wphoto");
    editProperties<ImageFrm>([&](ImageFrm& dialog) {
        EXPECT_EQ(dialog.cobFields->currentText(), "图像1");
        EXPECT_EQ(dialog.cobFields->count(), 4);
        return int(QDialog::Rejected);
    });
}

// The card side keeps its "not printed" mark in the stage's Tag: -1 ticks the box and a click
// turns it to 0. Starting from -1 shows that Cancel brings back the earlier value and not a
// default.
TEST_F(DialogFixture, BackgroundDialogOfEachSide) {
    card->DsnStage->SetTag(-1);
    otherRequests = [&](const Dialogs::Request& request) {
        Dialogs::Answer answer;
        if (request.kind == Dialogs::Request::Kind::OpenFile)
            answer.text = folder.file("back.png");
        return answer;
    };
    writeFile(folder.file("back.png"), pictureBytes("PNG"));
    editProperties<BackFrm>([&](BackFrm& dialog) {
        // isHidden reads the widget's own flag, so the answer does not depend on whether the
        // dialog itself is on screen.
        EXPECT_FALSE(dialog.ckNoPrint->isHidden());
        EXPECT_TRUE(dialog.ckNoPrint->isChecked());
        dialog.ckNoPrint->click();
        EXPECT_EQ(card->DsnStage->Tag(), 0);
        dialog.btnChangeImg1Click();
        EXPECT_TRUE(card->DsnStage->IsFillPic());
        EXPECT_TRUE(dialog.ckDisplayBgImg->isChecked());
        EXPECT_EQ(BackFrm::ExportFormat(*card->DsnStage->Picture()).first, "*.png");
        // Deleting the picture empties it but leaves the fill switch on; the two are separate
        // states, and the cancel below has to restore both.
        dialog.btnDelBackImgClick();
        EXPECT_TRUE(card->DsnStage->Picture()->Empty());
        EXPECT_TRUE(card->DsnStage->IsFillPic());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(card->DsnStage->Tag(), -1);
    EXPECT_FALSE(card->DsnStage->IsFillPic());
    EXPECT_TRUE(card->DsnStage->Picture()->Empty());
    EXPECT_EQ(snapshots(), 0);

    // On side 3 the box is hidden. The dialog is accepted without an edit here and still takes a
    // snapshot, so the snapshot follows from the confirmation and not from a change.
    showSide(3);
    editProperties<BackFrm>([&](BackFrm& dialog) {
        EXPECT_TRUE(dialog.ckNoPrint->isHidden());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(snapshots(), 1);
}

// Every file is listed: the ones that cannot be read (a damaged file, a metafile) are
// marked and cannot be chosen; the loading shows a busy cursor.
TEST(PictureBrowserTest, ListsEveryFileAndMarksTheUnreadableOnes) {
    TempProgramFolder folder;
    writeFile(folder.file("pics/1.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("pics/2.jpg"), pictureBytes("JPG"));
    writeFile(folder.file("pics/3.jpg"), "not a picture");
    writeFile(folder.file("pics/4.wmf"), QByteArray::fromHex("d7cdc69a00000000"));
    writeFile(folder.file("pics/5.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("pics/notes.txt"), "text");
    QDir().mkpath(folder.file("empty"));
    // An empty script answers nothing; it is there to record requests, so the check below can show
    // that unreadable files raise no message.
    ScriptedDialogs script({});
    TImageSelFrm browser(nullptr);
    browser.SetDefaultFolder(folder.file("pics/"));
    // The cursor is read before the event loop runs again, while the folder is still loading.
    EXPECT_EQ(browser.cursor().shape(), Qt::BusyCursor);
    QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    EXPECT_EQ(browser.cursor().shape(), Qt::ArrowCursor);
    // Five of the six files are expected, since notes.txt is not taken for a picture. The assert
    // also protects the loop, where item(row) would be null for a missing row.
    ASSERT_EQ(browser.ListView->count(), 5);
    EXPECT_EQ(browser.pnlCount->text(), "5");
    EXPECT_TRUE(script.requests().isEmpty());
    EXPECT_TRUE(browser.pnlStop->isHidden());
    for (int row = 0; row < 5; ++row) {
        const QListWidgetItem* item = browser.ListView->item(row);
        // Rows count from 0 in file name order, so row 2 is 3.jpg and row 3 is 4.wmf.
        const bool readable = row != 2 && row != 3;
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsSelectable), readable) << row;
        // The tool tip of an unreadable file contains the file's name and that of a readable one
        // does not, which is how the mark is recognised here.
        EXPECT_EQ(item->toolTip().contains(item->text()), !readable) << row;
    }
    QListWidgetItem* damaged = browser.ListView->item(2);
    browser.ListView->setCurrentItem(damaged);
    // The signal is sent although the item cannot be selected, so the browser itself has to refuse
    // the picture.
    emit browser.ListView->itemDoubleClicked(damaged);
    EXPECT_EQ(browser.result(), QDialog::Rejected);
    EXPECT_TRUE(browser.Preview().Empty());

    // The counts are read with no wait, so the list of the previous folder has to be gone by the
    // time ShowFolder returns.
    browser.ShowFolder(folder.file("empty"));
    EXPECT_EQ(browser.ListView->count(), 0);
    EXPECT_EQ(browser.pnlCount->text(), "0");
}

// A picture can be small on disk and still too large once decoded, so the browser has to refuse it
// by its decoded size.
TEST(PictureBrowserTest, PicturesDecodingBeyondThePictureLimitAreMarkedUnreadable) {
    TempProgramFolder folder;
    // Kept in a variable so that it lasts to the end of the test. It is declared before the
    // browser and so is destroyed after it.
    const UnlimitedDecoders unlimited;
    const QList<std::pair<const char*, QByteArray>> beyond = picturesBeyondTheLimit();
    // The index serves as the file name, so row and entry line up and a failure names its case.
    // The extension is .bmp for each of them, whatever the bytes hold.
    for (int i = 0; i < beyond.size(); ++i)
        writeFile(folder.file(QString("pics/%1.bmp").arg(i)), beyond[i].second);
    ScriptedDialogs script({});
    TImageSelFrm browser(nullptr);
    browser.SetDefaultFolder(folder.file("pics/"));
    QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    ASSERT_EQ(browser.ListView->count(), beyond.size());
    for (int row = 0; row < beyond.size(); ++row)
        EXPECT_FALSE(browser.ListView->item(row)->flags() & Qt::ItemIsSelectable) << beyond[row].first;
}

// Enter picks the selected picture and nothing else; the default folder stays the
// tree's top item, so the user can come back to it from a subfolder.
TEST(PictureBrowserTest, EnterPicksOnlyASelectionAndTheRootStaysInTheTree) {
    TempProgramFolder folder;
    writeFile(folder.file("pics/a.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("pics/sub/b.bmp"), pictureBytes("BMP", Qt::green));
    // This folder lies beside pics, so it would show up in the tree if the tree started any higher
    // than the default folder.
    writeFile(folder.file("elsewhere/c.bmp"), pictureBytes("BMP"));
    TImageSelFrm browser(nullptr);
    browser.SetDefaultFolder(folder.file("pics/"));
    browser.show();
    QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    ASSERT_EQ(browser.ListView->count(), 1);

    browser.ListView->setFocus();
    // NoUpdate makes the item current without selecting it, the state in which Enter must do
    // nothing.
    browser.ListView->setCurrentItem(browser.ListView->item(0), QItemSelectionModel::NoUpdate);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(browser.ListView, &enter);
    EXPECT_EQ(browser.result(), QDialog::Rejected);
    // A new dialog's result is already Rejected, so only the window still being visible shows that
    // Enter did not close it.
    EXPECT_TRUE(browser.isVisible());
    EXPECT_TRUE(browser.Preview().Empty());

    QAbstractItemModel* tree = browser.ShellTreeView->model();
    const QModelIndex top = browser.ShellTreeView->rootIndex();
    // The tree may fill in its rows later, so the test polls for up to 5 seconds before it asks
    // for an index.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->rowCount(top) == 1; }, 5000));
    const QModelIndex root = tree->index(0, 0, top);
    EXPECT_EQ(root.data().toString(), "pics");
    EXPECT_EQ(browser.ShellTreeView->currentIndex(), root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->rowCount(root) == 1; }, 5000));
    browser.ShellTreeView->setCurrentIndex(tree->index(0, 0, root));
    // The spy is created right after the tree selection changes and before events run again, so it
    // is in place when the new folder reports that it has loaded.
    QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    ASSERT_EQ(browser.ListView->count(), 1);
    EXPECT_EQ(browser.ListView->item(0)->text(), "b.bmp");
    browser.ShellTreeView->setCurrentIndex(root);
    QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    ASSERT_EQ(browser.ListView->count(), 1);
    EXPECT_EQ(browser.ListView->item(0)->text(), "a.bmp");

    // Without NoUpdate the item is selected as well as current, and the same key event now picks
    // it. sendEvent does not take ownership, so the event on the stack can be sent twice.
    browser.ListView->setCurrentItem(browser.ListView->item(0));
    QApplication::sendEvent(browser.ListView, &enter);
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_FALSE(browser.Preview().Empty());
}

// Re-editing a seal is a change of the card like any other dialog's: confirmed, it marks
// the card modified and takes one undo snapshot; cancelled, neither.
TEST_F(DialogFixture, ReEditingASealMarksTheCardAndTakesOneSnapshot) {
    auto* image = place<TVemtuGDIImage>("TVemtuGDIImage");
    // The stamp parameters in the caption make the element a seal, so its properties open in
    // TF_DES and not in the picture dialog.
    image->Caption()->SetLines(StampParameters::Write(StampParameters::Stamp()));
    // Clears what the setup may have left, so the flag checked below can only come from the
    // dialog.
    card->SetModified(false);
    editProperties<TF_DES>([](TF_DES&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(card->Modified);
    EXPECT_EQ(snapshots(), 0);

    editProperties<TF_DES>([](TF_DES& maker) {
        maker.LE_TXT->setText(QStringLiteral("新印章"));
        maker.btnOKClick();
        return int(QDialog::Accepted);
    });
    // The seal's text is stored as a "name=value" line under the name of its edit box, which is
    // how a later edit finds it again.
    EXPECT_TRUE(image->Caption()->lines().contains(QStringLiteral("LE_TXT=新印章")));
    EXPECT_TRUE(card->Modified);
    EXPECT_EQ(snapshots(), 1);
}
