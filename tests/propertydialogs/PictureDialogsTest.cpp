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

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>

using namespace VemtuGDIImage;
using ImageFrm = TProperty_VemtuGDIImageFrm;
using BackFrm = TProperty_BackFrm;

namespace {

QByteArray pictureBytes(const char* format, QColor colour = Qt::red) {
    return filledPicture(format, colour, {8, 6});
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lets a browser list its folder and picks the named picture with a double click.
int pickInBrowser(TImageSelFrm& browser, const QString& name) {
    if (!browser.Idle())
        QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    const auto items = browser.ListView->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        return QDialog::Rejected;
    browser.ListView->setCurrentItem(items.first());
    emit browser.ListView->itemDoubleClicked(items.first());
    return browser.result();
}

} // namespace

class PictureDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        image = place<TVemtuGDIImage>("TVemtuGDIImage");
    }
    TVemtuGDIImage* image = nullptr;
};

TEST_F(PictureDialogTest, GalleryPictureKeepsItsFileBytes) {
    writeFile(folder.file("logoImg/a.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("logoImg/b.jpg"), pictureBytes("JPG", Qt::green));
    const QByteArray chosen = pictureBytes("JPG", Qt::green);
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
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(image->Picture()->FileBytes(), chosen);
    EXPECT_EQ(requests.size(), 2); // the picture dialog and the browser
    EXPECT_EQ(snapshots, 1);
}

TEST_F(PictureDialogTest, FileBytesExportAndRestore) {
    const QByteArray png = pictureBytes("PNG");
    writeFile(folder.file("photo.png"), png);
    QString offeredFilter;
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
        dialog.RGAngle->SetItemIndex(2);
        EXPECT_EQ(image->Angle(), 180);
        EXPECT_EQ(dialog.spAngle->value(), 180);
        EXPECT_EQ(dialog.RGAngle->ItemIndex(), -1);
        dialog.cobImgShape->setCurrentIndex(isRoundSquare);
        EXPECT_TRUE(dialog.spRoundAng->isEnabled());
        dialog.cobImgShape->setCurrentIndex(isCircle);
        EXPECT_FALSE(dialog.spRoundAng->isEnabled());
        dialog.cobFields->setCurrentIndex(2);
        EXPECT_EQ(image->Hint(), "WPhoto1");
        dialog.cobFields->setCurrentIndex(3);
        EXPECT_EQ(image->Hint(), "[Pic]Logo");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(offeredFilter, TOpenDialog::qtFilter("图片文件 (*.PNG)|*.PNG"));
    QFile out(folder.file("out.png"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), png);
    // Cancel returns to the applied state: the file bytes stay, the rest goes back.
    EXPECT_EQ(image->PicStream(), png);
    EXPECT_EQ(image->Angle(), 0);
    EXPECT_EQ(image->Hint(), "");
}

TEST_F(PictureDialogTest, TheCaptureWindowsPictureBecomesTheElementsPicture) {
    FakeCameras cameras;
    otherRequests = [&](const Dialogs::Request& request) {
        auto* capture = qobject_cast<TVideoForm*>(request.window);
        capture->show();
        QImage green(capture->VideoCap1->size(), QImage::Format_RGB32);
        green.fill(Qt::green);
        cameras.last->Deliver(green);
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
    EXPECT_EQ(picture.size(), QSize(150, 180));
    EXPECT_EQ(QColor(picture.pixel(75, 90)), QColor(Qt::green));
}

TEST_F(PictureDialogTest, LowerCaseBindingSelectsItsPhoto) {
    image->SetHint("wphoto");
    editProperties<ImageFrm>([&](ImageFrm& dialog) {
        EXPECT_EQ(dialog.cobFields->currentText(), "图像1");
        EXPECT_EQ(dialog.cobFields->count(), 4);
        return int(QDialog::Rejected);
    });
}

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
        EXPECT_FALSE(dialog.ckNoPrint->isHidden());
        EXPECT_TRUE(dialog.ckNoPrint->isChecked());
        dialog.ckNoPrint->click();
        EXPECT_EQ(card->DsnStage->Tag(), 0);
        dialog.btnChangeImg1Click();
        EXPECT_TRUE(card->DsnStage->IsFillPic());
        EXPECT_TRUE(dialog.ckDisplayBgImg->isChecked());
        EXPECT_EQ(BackFrm::ExportFormat(*card->DsnStage->Picture()).first, "*.png");
        dialog.btnDelBackImgClick();
        EXPECT_TRUE(card->DsnStage->Picture()->Empty());
        EXPECT_TRUE(card->DsnStage->IsFillPic());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(card->DsnStage->Tag(), -1);
    EXPECT_FALSE(card->DsnStage->IsFillPic());
    EXPECT_TRUE(card->DsnStage->Picture()->Empty());
    EXPECT_EQ(snapshots, 0);

    showSide(3);
    editProperties<BackFrm>([&](BackFrm& dialog) {
        EXPECT_TRUE(dialog.ckNoPrint->isHidden());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(snapshots, 1);
}

TEST(PictureBrowserTest, ListsUntilADamagedFile) {
    TempProgramFolder folder;
    writeFile(folder.file("pics/1.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("pics/2.jpg"), pictureBytes("JPG"));
    writeFile(folder.file("pics/3.jpg"), "not a picture");
    writeFile(folder.file("pics/4.bmp"), pictureBytes("BMP"));
    writeFile(folder.file("pics/notes.txt"), "text");
    QDir().mkpath(folder.file("empty"));
    ScriptedDialogs script({Dialogs::Answer{}});
    TImageSelFrm browser(nullptr);
    browser.SetDefaultFolder(folder.file("pics/"));
    QSignalSpy(&browser, &TImageSelFrm::FolderLoaded).wait(5000);
    EXPECT_EQ(browser.ListView->count(), 2);
    EXPECT_EQ(browser.pnlCount->text(), "4");
    ASSERT_EQ(script.requests().size(), 1);
    EXPECT_TRUE(script.requests()[0].text.contains("3.jpg"));
    EXPECT_TRUE(browser.pnlStop->isHidden());

    browser.ShowFolder(folder.file("empty"));
    EXPECT_EQ(browser.ListView->count(), 0);
    EXPECT_EQ(browser.pnlCount->text(), "0");
}

// Re-editing a seal is a change of the card like any other dialog's: confirmed, it marks
// the card modified and takes one undo snapshot; cancelled, neither.
TEST_F(DialogFixture, ReEditingASealMarksTheCardAndTakesOneSnapshot) {
    auto* image = place<TVemtuGDIImage>("TVemtuGDIImage");
    image->Caption()->SetLines(StampParameters::Write(StampParameters::Stamp()));
    card->SetModified(false);
    editProperties<TF_DES>([](TF_DES&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(card->Modified);
    EXPECT_EQ(snapshots, 0);

    editProperties<TF_DES>([](TF_DES& maker) {
        maker.LE_TXT->setText(QStringLiteral("新印章"));
        maker.btnOKClick();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(image->Caption()->lines().contains(QStringLiteral("LE_TXT=新印章")));
    EXPECT_TRUE(card->Modified);
    EXPECT_EQ(snapshots, 1);
}
