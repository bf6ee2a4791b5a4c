/*
 * Tests the settings of a masked picture: loading picture, mask and frame, cancelling, applying,
 * placing the picture under its frame, the help window and the language files. The fixture writes
 * small pictures to a temporary folder and answers file requests from the list "chosen", while
 * "windows" answers the other windows. A test fills these before it works a button, because the
 * request is answered during the click. The cropping itself is also tested without a dialog, on a
 * picture whose pixels encode their position.
 */
#include "DialogFixture.h"
#include "elements/VemtuMaskImage.h"
#include "platform/CommonDialogs.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"
#include "platform/StdControls.h"
#include "propertydialogs/MaskImageHelpFrm.h"
#include "propertydialogs/MaskImageResetPosFrm.h"
#include "propertydialogs/Property_MaskImgFrm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using Frm = TProperty_MaskImgFrm;

namespace {

// A picture whose pixel tells where it came from: red = column / 2, green = row / 2.
QImage coordinatePicture(int width, int height) {
    // Halving keeps the values of a 400-pixel picture within one colour byte: column 399 gives
    // 199. Two neighbours share a value, so columns 20 and 21 both give 10.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x / 2, y / 2, 0));
    return image;
}

void save(const QImage& image, const QString& path, const char* format) {
    // A failed ASSERT leaves just this helper, not the test that called it. It also needs a
    // function returning void.
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

// A frame of the given size: white inside a 2-pixel blue border.
QImage frameImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 2; y < size.height() - 2; ++y)
        for (int x = 2; x < size.width() - 2; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}

} // namespace

class MaskImageDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        mask = place<TVemtuMaskImage>("TVemtuMaskImage");
        ASSERT_NE(mask, nullptr);
        // JPEG changes pixel values, so tests on this file look at its size alone.
        save(coordinatePicture(40, 30), folder.file("photo.jpg"), "JPG");
        save(frameImage({30, 20}), folder.file("frame.bmp"), "BMP");
        QImage maskBitmap(10, 10, QImage::Format_RGB32);
        maskBitmap.fill(Qt::white);
        save(maskBitmap, folder.file("mask.bmp"), "BMP");
        // Each open dialog chooses the next file and notes its filter.
        otherRequests = [this](const Dialogs::Request& request) {
            Dialogs::Answer answer;
            // Each file request uses up one name. Once the list is empty, a file request is
            // treated like any other window.
            if (request.kind == Dialogs::Request::Kind::OpenFile && !chosen.isEmpty()) {
                filters << request.filter;
                answer.text = folder.file(chosen.takeFirst());
            } else if (windows) {
                answer.result = windows(request);
            }
            return answer;
        };
    }
    TVemtuMaskImage* mask = nullptr;
    // The two lists run together: filters[i] belongs to the i-th file handed out, counted from 0.
    QStringList chosen, filters;
    // May stay empty; such requests then get the default answer.
    std::function<int(const Dialogs::Request&)> windows;
};

TEST_F(MaskImageDialogTest, PicturesLoadAndCancelPutsThemBack) {
    // One name for each button press below, in the same order.
    chosen = {"photo.jpg", "mask.bmp", "frame.bmp", "mask.bmp"};
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "蒙版图片属性设置：" + mask->Name());
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        dialog.MBrowClick();
        EXPECT_EQ(mask->Picture()->Width(), 40);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        // Applying does not close the dialog. It moves the point that cancelling goes back to, so
        // the picture survives while mask, frame and the later settings do not.
        dialog.btnOKClick(); // Apply: the picture is the revert point now
        dialog.btnSelMaskBmpClick();
        EXPECT_EQ(mask->MaskBmp()->Width(), 10);
        // A new frame drops the mask, so that one is derived from the frame.
        dialog.btnSelMaskFrameImgClick();
        EXPECT_EQ(mask->FrameBmp()->Width(), 30);
        EXPECT_TRUE(mask->MaskBmp()->Empty());
        // A loaded mask keeps the frame.
        dialog.btnSelMaskBmpClick();
        EXPECT_EQ(mask->MaskBmp()->Width(), 10);
        EXPECT_EQ(mask->FrameBmp()->Width(), 30);
        dialog.RGMaskImgFixType->SetItemIndex(2);
        EXPECT_EQ(mask->FixType(), fixFrame);
        dialog.ckNoPrint->click();
        // "Do not print" is kept in the element's Tag as -1; cancelling brings back 0.
        EXPECT_EQ(mask->Tag(), -1);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(filters[0],
              "所有图片 (*.gif *.jpg *.jpeg *.bmp);;GIF 图片 (*.gif);;JPEG 图片 (*.jpg);;JPEG 图片 "
              "(*.jpeg);;位图 (*.bmp)");
    // Index 2 is the frame, the third file asked for.
    EXPECT_EQ(filters[2], "位图 (*.bmp)");
    EXPECT_EQ(mask->Picture()->Width(), 40); // applied
    EXPECT_TRUE(mask->FrameBmp()->Empty());
    EXPECT_TRUE(mask->MaskBmp()->Empty());
    EXPECT_EQ(mask->FixType(), fixNone);
    EXPECT_EQ(mask->Tag(), 0);
    // Closing with Cancel adds no undo step here, even though the picture was applied.
    EXPECT_EQ(snapshots(), 0);
}

TEST_F(MaskImageDialogTest, OkKeepsTheChangesAndTakesASnapshot) {
    chosen = {"frame.bmp"};
    editProperties<Frm>([&](Frm& dialog) {
        dialog.btnSelMaskFrameImgClick();
        dialog.cobFields->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(mask->FrameBmp()->Width(), 30);
    // The field chosen in row 1 is stored in the element's Hint.
    EXPECT_EQ(mask->Hint(), "WPhoto");
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(MaskImageDialogTest, UnreadableFrameIsReportedAndChangesNothing) {
    // The name says bitmap but the content is plain text, so choosing the file works and reading
    // it fails.
    folder.write("broken.bmp", "no bitmap");
    chosen = {"broken.bmp"};
    int messages = 0;
    windows = [&](const Dialogs::Request& request) {
        // The comparison counts as 1 or 0, so windows of other kinds do not raise the total.
        messages += request.kind == Dialogs::Request::Kind::Message;
        return int(QDialog::Rejected);
    };
    editProperties<Frm>([&](Frm& dialog) {
        dialog.btnSelMaskFrameImgClick();
        EXPECT_TRUE(mask->FrameBmp()->Empty());
        // A failed load is not a change, so there is nothing to save.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(messages, 1);
}

TEST_F(MaskImageDialogTest, PositionWindowCropsThePictureToTheFrame) {
    // A 400 × 300 picture on an element 200 wide is shown 200 × 150: two picture pixels a stage pixel.
    save(coordinatePicture(400, 300), folder.file("big.bmp"), "BMP");
    save(frameImage({200, 150}), folder.file("frame200.bmp"), "BMP");
    // The size matches the frame's 200 × 150, so picture and frame start out covering each other
    // exactly.
    mask->SetBounds(20, 20, 200, 150);
    int positionWindows = 0;
    editProperties<Frm>([&](Frm& dialog) {
        // Nothing to place without a picture and a frame.
        dialog.btnRestMaskPicClick();
        chosen = {"big.bmp"};
        dialog.MBrowClick();
        dialog.btnRestMaskPicClick();
        EXPECT_EQ(positionWindows, 0);

        windows = [&](const Dialogs::Request& request) {
            auto* window = qobject_cast<TMaskImageResetPosFrm*>(request.window);
            if (!window)
                return int(QDialog::Rejected);
            ++positionWindows;
            EXPECT_EQ(window->Image1->BoundsRect().size(), QSize(200, 150));
            // Both begin at the same corner, so the ten key presses below are the whole offset
            // between them.
            EXPECT_EQ(window->Image1->BoundsRect().topLeft(), window->ImgMask->BoundsRect().topLeft());
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(window->btnCancel, Qt::Key_Right); // the window sees the keys first
            // Return closes the window with a result, which is handed back as the answer to the
            // request.
            QTest::keyClick(window, Qt::Key_Return);
            return window->result();
        };
        chosen = {"frame200.bmp"};
        dialog.btnSelMaskFrameImgClick();
        dialog.btnRestMaskPicClick();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(positionWindows, 1);
    const QImage cropped = mask->Picture()->image();
    // The frame's 200 × 150 stage pixels hold two picture pixels each way, so the crop measures
    // 400 × 300.
    ASSERT_EQ(cropped.size(), QSize(400, 300));
    // The frame moved 10 stage pixels to the right, which is 20 picture pixels. Column 20 is
    // stored as red 10.
    EXPECT_EQ(cropped.pixel(0, 0), qRgb(10, 0, 0));         // picture column 20
    // Column 379 + 20 = 399 and row 299, stored as 199 and 149.
    EXPECT_EQ(cropped.pixel(379, 299), qRgb(199, 149, 0));  // the picture's last column
    EXPECT_EQ(cropped.pixel(380, 10), qRgb(255, 255, 255)); // beyond the picture
}

TEST(MaskImageCropTest, PartOfThePictureUnderTheFrame) {
    const QImage picture = coordinatePicture(400, 300);
    // The 400 × 300 picture is shown at half size, so every distance on the stage counts double in
    // the picture.
    const QRect shown(100, 100, 200, 150);
    struct Case {
        const char* what;
        QRect frame;
        QSize size;
        QPoint firstPictured; // where picture pixel `from` lands in the result
        QPoint from;
    };
    // In the third case the frame starts 50 left of the picture and 20 above it, so the picture
    // begins at (100, 40) in a result of 200 × 200. In the fourth it starts 50 and 20 inside, so
    // the result begins with picture pixel (100, 40) and measures 100 × 50.
    const Case cases[] = {
        {"the same place", shown, {400, 300}, {0, 0}, {0, 0}},
        {"10 right", shown.translated(10, 0), {400, 300}, {0, 0}, {20, 0}},
        {"partly above and left", QRect(50, 80, 100, 100), {200, 200}, {100, 40}, {0, 0}},
        {"a smaller frame inside", QRect(150, 120, 50, 25), {100, 50}, {0, 0}, {100, 40}},
    };
    for (const Case& c : cases) {
        const QImage result = TMaskImageResetPosFrm::CropToFrame(picture, shown, c.frame);
        EXPECT_EQ(result.size(), c.size) << c.what;
        EXPECT_EQ(result.pixel(c.firstPictured), picture.pixel(c.from)) << c.what;
        // Where the frame reaches out to the left, the pixel just before the picture must be
        // white. Without such a margin there is no pixel to look at.
        if (c.firstPictured.x() > 0)
            EXPECT_EQ(result.pixel(c.firstPictured.x() - 1, c.firstPictured.y()), qRgb(255, 255, 255))
                << c.what;
    }
}

TEST_F(MaskImageDialogTest, HelpWindowOpensFromTheDialog) {
    QString helpTitle;
    windows = [&](const Dialogs::Request& request) {
        if (auto* help = qobject_cast<TMaskImageHelpFrm*>(request.window))
            helpTitle = help->windowTitle();
        return int(QDialog::Rejected);
    };
    editProperties<Frm>([&](Frm& dialog) {
        dialog.XPButton1->click();
        // Opening the help is not a change to the element.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(helpTitle, "蒙版图片使用说明");
}

// The shipped files name only components of the three windows, and English covers Chinese.
TEST_F(MaskImageDialogTest, ShippedLanguageSectionsFitTheWindows) {
    const QDir shipped(BREVOLANT_SOURCE_DIR "/resources/Lang");
    const TIniFile english(shipped.filePath("ENGLISH.ini"));
    const TIniFile chinese(shipped.filePath("CHINESE_SIMPLIFIED.ini"));
    // Made before any language file is put into the folder; just the names of the windows and
    // their components matter here.
    Frm dialog;
    TMaskImageResetPosFrm position(&dialog, *mask);
    TMaskImageHelpFrm help(&dialog);
    const QRegularExpression suffix("_(Caption|items|hint)$");
    for (const QWidget* window : QList<const QWidget*>{&dialog, &position, &help}) {
        const QString section = window->objectName();
        const QStringList keys = english.ReadSection(section);
        // An empty section would make the loop over its keys pass unchecked.
        EXPECT_FALSE(keys.isEmpty()) << section.toStdString();
        for (const QString& key : chinese.ReadSection(section))
            EXPECT_TRUE(keys.contains(key)) << section.toStdString() << " " << key.toStdString();
        // The key is a copy, because remove() below cuts the suffix off in place.
        for (QString key : keys) {
            if (key == "Caption")
                continue;
            EXPECT_NE(window->findChild<QObject*>(key.remove(suffix)), nullptr)
                << section.toStdString() << " " << key.toStdString();
        }
    }

    // In English the dialog shows English texts.
    QDir().mkpath(folder.file("Lang"));
    // Has to happen before the dialog is opened below, which takes its texts from this folder.
    QFile::copy(shipped.filePath("ENGLISH.ini"), folder.file("Lang/ENGLISH.ini"));
    folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
    editProperties<Frm>([&](Frm& shown) {
        EXPECT_EQ(shown.windowTitle(), "Masked picture settings: " + mask->Name());
        // The items come from one key of the file and must arrive as three separate entries, in
        // the order the fix types are numbered: entry 2 is the frame.
        EXPECT_EQ(shown.RGMaskImgFixType->Items(),
                  QStringList({"Stretch", "As the base picture", "As the frame"}));
        EXPECT_EQ(shown.MBrow->text(), "Browse...");
        return int(QDialog::Rejected);
    });
}
