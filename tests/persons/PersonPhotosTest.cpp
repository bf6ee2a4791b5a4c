/*
 * Drives the person windows through their photo features with fake cameras and answered dialogs,
 * then compares what the database holds with what was captured, chosen or edited. A typical test
 * adds rows with addPersons, makes a grid row current, triggers a menu action and reads the bytes
 * back through photo(), which asks the database and not the window. The dialog hook has to be in
 * place before the action, because the action's dialog is answered inside the trigger or click
 * call. Hook, connection and current database are shared state, so the helpers and the fixture put
 * them back when they go out of scope.
 */
#include "FakeVideoSource.h"
#include "TestSupport.h"
#include "capture/VideoBoxSelection.h"
#include "capture/VideoCap.h"
#include "capture/VideoForm.h"
#include "elements/VemtuGDIImage.h"
#include "imaging/ImageDealFrm.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonSingleRecFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/DBGridEh.h"
#include "platform/IniFile.h"
#include "platform/StdControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

using PersonRecords::Photo;

namespace {

// A mouse event on the capture control, as the user's hand gives it.
void mouse(TVideoCap* control, QEvent::Type type, QPoint at) {
    // Qt reports the buttons that are still down after the event, so a release carries none while
    // a press or a move carries the left button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, control->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

// Presses at `from`, drags through the points and releases at the last one.
void drag(TVideoCap* control, QPoint from, const QList<QPoint>& through) {
    mouse(control, QEvent::MouseButtonPress, from);
    for (const QPoint& at : through)
        mouse(control, QEvent::MouseMove, at);
    // The release lands on the last point, so the final box position is the one already shown by
    // the last move. An empty list must fall back to the press point, as back() needs a non-empty
    // list.
    mouse(control, QEvent::MouseButtonRelease, through.isEmpty() ? from : through.back());
}

// QImage equality also looks at the pixel format, so pictures from different encoders are brought
// to RGB32 before they are compared.
QImage decoded(const QByteArray& bytes) {
    return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
}

QByteArray pngBytes(QColor color, QSize size = {40, 30}) {
    return filledPicture("PNG", color, size);
}

// Shows a capture window that a test drives, then answers with its result; other
// requests are answered with OK and their texts kept.
class CaptureScript {
public:
    // The hook keeps a pointer to this object, so a script must stay in scope until the action it
    // answers has returned. It also runs nested: a message raised while drive is clicking comes
    // back here, fails the cast and lands in messages.
    explicit CaptureScript(std::function<void(TVideoForm&)> drive) {
        Dialogs::setHook([this, drive = std::move(drive)](const Dialogs::Request& request) {
            auto* form = qobject_cast<TVideoForm*>(request.window);
            if (!form) {
                messages.append(request.text);
                return Dialogs::Answer{Dialogs::IDOK, true, {}, {}};
            }
            form->show();
            drive(*form);
            // The result is read after drive has run, so it reflects the button the test clicked
            // in the form.
            return Dialogs::Answer{form->result(), true, {}, {}};
        });
    }
    // Clearing the hook removes the only holder of the captured pointer before the object is gone.
    // It clears whichever hook is set at that time, so scripts should be nested and not
    // overlapped.
    ~CaptureScript() { Dialogs::setHook({}); }
    QStringList messages;
};

// Delivers a position-coded frame of the control's size and drags the box to end at `end`.
void chooseArea(FakeCameras& cameras, TVideoCap* control, QPoint end) {
    // The frame has exactly the control's size, so a pointer position and a frame pixel share the
    // same coordinates. A window with a running capture control must exist by now, since last is
    // dereferenced.
    cameras.last->Deliver(PositionCodedFrame(control->size()));
    drag(control, {20, 20}, {{60, 70}, end});
}

// Gives every test its own program folder with a prepared database and one fake camera set. The
// members are built before the constructor body uses the folder's path, and the destructor body
// leaves the database before the folder member is destroyed.
class PersonPhotosTest : public ::testing::Test {
protected:
    PersonPhotosTest() { PersonDatabase(program.path()).prepareAtStartup(); }
    ~PersonPhotosTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    PersonConnection& db() { return SharedConnection(); }
    // Returns the ids of all rows in the table in display order, not just of the new ones. A
    // caller that adds to existing rows therefore takes back() to get the newest, while on an
    // empty table ids[n] belongs to grid row n.
    QList<qint64> addPersons(int count) {
        QList<QStringList> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QString::number(i), QStringLiteral("P%1").arg(i)});
        PersonRecords::appendRecords(db(), {"WId", "WName"}, rows);
        QList<qint64> ids;
        QSqlQuery query = db().exec("SELECT AutoId FROM MainData ORDER BY OrderBH");
        while (query.next())
            ids.append(query.value(0).toLongLong());
        return ids;
    }
    QByteArray photo(qint64 autoId, Photo which) { return PersonRecords::photoBytes(db(), autoId, which); }
    // Builds a new reader on each call, so a check made after a window closes does not reuse an
    // object from before the write.
    TIniFile settings() const { return TIniFile(program.file("pirvo.ini")); }

    TempProgramFolder program;
    FakeCameras cameras;
};

} // namespace

// Covers the whole path from menu to database: the middle of three records is current, so a photo
// written to the wrong row would show up in the checks on its neighbour.
TEST_F(PersonPhotosTest, ADraggedBoxBecomesPhoto1OfTheCurrentRecord) {
    const QList<qint64> ids = addPersons(3);
    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    const QPoint end(260, 300);
    CaptureScript script([&](TVideoForm& form) {
        EXPECT_EQ(form.windowTitle(), "视频捕获");
        // The drag must end inside the control, otherwise the expected area would not lie fully
        // within the delivered frame.
        ASSERT_GE(form.VideoCap1->width(), end.x());
        ASSERT_GE(form.VideoCap1->height(), end.y());
        chooseArea(cameras, form.VideoCap1, end);
        form.btnOK->click();
    });
    window.MGetCCDPhoto->trigger();

    // The pointer marks the lower right corner of the box. With the 150 x 180 box and an end at
    // (260, 300), the area starts at 260 - 150 = 110 and 300 - 180 = 120. The frame's pixels
    // depend on position alone, so a 400 x 400 frame serves for the comparison whatever the
    // control's size.
    const QImage expected = PositionCodedFrame(QSize(400, 400)).copy(QRect(110, 120, 150, 180));
    EXPECT_EQ(decoded(photo(ids[1], Photo::WPhoto)), expected);
    EXPECT_EQ(PictureFormatFromStream(photo(ids[1], Photo::WPhoto)), "BMP");
    EXPECT_TRUE(photo(ids[0], Photo::WPhoto).isEmpty());
    EXPECT_TRUE(photo(ids[1], Photo::WPhoto1).isEmpty());
    // The preview has to hold the very bytes that were stored, which shows that the window
    // refreshed after the capture.
    EXPECT_EQ(window.ImgPhoto->PicStream(), photo(ids[1], Photo::WPhoto));
}

TEST_F(PersonPhotosTest, TheCaptureWindowKeepsTheBoxSizeAndAreaRules) {
    TVideoForm form(program.path());
    form.show();
    TVideoCap* control = form.VideoCap1;
    cameras.last->Deliver(PositionCodedFrame(control->size()));

    // Near the top-left corner the box reaches beyond the frame: the photo keeps the box's size.
    drag(control, {5, 5}, {{50, 60}});
    // The box ends at (50, 60) and so starts at (-100, -120). Photo pixel (0, 0) lies outside the
    // frame and is black, while pixel (149, 179) falls on frame pixel (149 - 100, 179 - 120) =
    // (49, 59).
    const QImage corner = form.imgDestinate->Picture()->image();
    ASSERT_EQ(corner.size(), QSize(150, 180));
    EXPECT_EQ(QColor(corner.pixel(0, 0)), QColor(Qt::black));
    // The mask drops the top byte, so only red, green and blue are compared and alpha cannot
    // matter.
    EXPECT_EQ(corner.pixel(149, 179) & 0xFFFFFF, PositionCodedFrame({60, 60}).pixel(49, 59) & 0xFFFFFF);

    // A press and release without moving leaves the photo as it was, and the preview runs again.
    drag(control, {200, 200}, {});
    EXPECT_EQ(form.imgDestinate->Picture()->image(), corner);
    EXPECT_TRUE(control->Preview());
    EXPECT_FALSE(form.Selection->Dragging);
}

TEST_F(PersonPhotosTest, WhileDraggingTheBoxFollowsThePointerOverAStillPicture) {
    TVideoForm form(program.path());
    form.show();
    TVideoCap* control = form.VideoCap1;
    cameras.last->Deliver(PositionCodedFrame(control->size()));
    // The press alone must freeze the preview; the move that follows is needed before the box
    // appears.
    mouse(control, QEvent::MouseButtonPress, {10, 10});
    EXPECT_FALSE(control->Preview());
    mouse(control, QEvent::MouseMove, {200, 220});
    EXPECT_TRUE(form.PaintBox1->isVisible());
    EXPECT_EQ(form.Label5->text(), "200");
    EXPECT_EQ(form.Label6->text(), "220");
    EXPECT_EQ(form.Selection->LastBoxX, 200);

    // A new frame while the mouse is down does not change the still picture.
    const QImage still = control->Canvas();
    QImage white(control->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    cameras.last->Deliver(white);
    EXPECT_EQ(control->Canvas(), still);

    mouse(control, QEvent::MouseButtonRelease, {200, 220});
    EXPECT_FALSE(form.PaintBox1->isVisible());
    // After the release the same white frame is accepted, which proves that the earlier one was
    // held back by the drag and not by the fake camera.
    cameras.last->Deliver(white);
    EXPECT_EQ(QColor(control->Canvas().pixel(5, 5)), QColor(Qt::white));
}

// Uses a width and height other than the usual 150 x 180, so the values can only have come from
// the settings file.
TEST_F(PersonPhotosTest, DriverSettingsAreReadAndWrittenBackOnEveryClose) {
    TIniFile ini = settings();
    ini.WriteInteger("Driver", "Index", -1);
    ini.WriteInteger("Driver", "PWidth", 100);
    ini.WriteInteger("Driver", "PHight", 120);
    {
        TVideoForm form(program.path());
        EXPECT_EQ(form.VideoCap1->DriverIndex(), 0); // -1 is read as the first device
        EXPECT_EQ(form.BoxWidth(), 100);
        EXPECT_EQ(form.BoxHeight(), 120);
        form.show();
        // The opened field names the device in use: 0 once the window is shown, and -1 after it
        // closes, so Cancel has to release the camera too.
        EXPECT_EQ(cameras.last->opened, 0);
        form.btnCancel->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(cameras.last->opened, -1);
    }
    // The fallback 9 is a value no step here writes, so it would reveal a missing key. The index
    // was -1 before and is 0 now, which shows that Cancel also saves, and saves the device really
    // used.
    EXPECT_EQ(settings().ReadInteger("Driver", "Index", 9), 0);
    EXPECT_EQ(settings().ReadInteger("Driver", "PWidth", 0), 100);
    EXPECT_EQ(settings().ReadInteger("Driver", "PHight", 0), 120);
}

TEST_F(PersonPhotosTest, DeviceAndBoxSizeChoicesAreKeptForTheNextCapture) {
    // Built after the fixture's own camera set, so this two-device list is the one the form finds.
    FakeCameras two({"Camera A", "Camera B"});
    {
        TVideoForm form(program.path());
        form.show();
        // Both setup windows come through this one hook and are told apart by their content: the
        // one with ComboBox1 is the device list and is accepted, the other is the size window and
        // is rejected.
        Dialogs::setHook([&](const Dialogs::Request& request) {
            if (auto* list = request.window->findChild<QComboBox*>("ComboBox1")) {
                EXPECT_EQ(list->count(), 2);
                list->setCurrentIndex(1);
                return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
            }
            return Dialogs::Answer{QDialog::Rejected, true, {}, {}};
        });
        form.BtDriverClick();
        EXPECT_EQ(form.VideoCap1->DriverIndex(), 1);
        // Choosing a device must switch the running capture at once, not only record the index for
        // the next time.
        EXPECT_EQ(two.last->opened, 1);
        form.lbSizeSetClick(); // cancelled: the size stays
        Dialogs::setHook({});
        EXPECT_EQ(form.BoxWidth(), 150);
        form.btnCancel->click();
    }
    EXPECT_EQ(settings().ReadInteger("Driver", "Index", 9), 1);
}

TEST_F(PersonPhotosTest, WithoutACameraTheWindowSaysSoAndTakesNoPicture) {
    FakeCameras none(QStringList{});
    TVideoForm form(program.path());
    form.show();
    EXPECT_EQ(form.VideoCap1->DriverIndex(), -1);
    EXPECT_EQ(form.VideoCap1->Message(), "没有找到视频捕获设备。");
    form.BtformatClick(); // nothing to choose: no dialog
    form.btnCancel->click();
    // Without a picture the result is an empty byte array, which callers can tell from a photo by
    // isEmpty().
    EXPECT_TRUE(form.PhotoBmp().isEmpty());
    // Reading -1 and not the fallback 9 shows that the key is present and holds the value for no
    // device.
    EXPECT_EQ(settings().ReadInteger("Driver", "Index", 9), -1);
}

// "拍摄" in the capture window and "摄像" in the strip without a chosen area: the stored
// photo stays, and the user is told that nothing was captured, or that there is no camera.
TEST_F(PersonPhotosTest, NothingCapturedKeepsTheStoredPhotoAndSaysSo) {
    const QByteArray stored = pngBytes(Qt::blue);
    struct Case {
        QStringList devices;
        QString told;
    };
    const Case cases[] = {{{"Fake Camera"}, QStringLiteral("没有拍摄到图像")},
                          {{}, QStringLiteral("没有找到视频捕获设备")}};
    for (const auto& [devices, toldText] : cases) {
        // The device list must be in place before the windows of this pass are created, as they
        // look for their cameras through it.
        FakeCameras these(devices);
        // The second pass adds to the row left by the first, so back() picks the new record and
        // rowOf finds its grid row below.
        const qint64 id = addPersons(1).back();
        PersonRecords::setPhoto(db(), id, Photo::WPhoto, stored);
        TPersonsFrm window(program.path());
        window.show();
        window.DBGMain->setCurrentIndex(window.QryMain->index(window.QryMain->rowOf(id), 1));
        CaptureScript script([&](TVideoForm& form) {
            // OK without an area raises the message and must not close the form, so Cancel is
            // needed to let the trigger call return.
            form.btnOK->click();
            EXPECT_TRUE(form.isVisible()) << "the window stays open for a choice";
            form.btnCancel->click();
        });
        window.MGetCCDPhoto->trigger();
        EXPECT_EQ(photo(id, Photo::WPhoto), stored) << devices.size();
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].startsWith(toldText)) << script.messages[0].toStdString();

        window.ckShowCam->click();
        // Takes over the dialogs from script, so the strip's message is counted here and
        // script.messages stays at one.
        ScriptedDialogs told({Dialogs::Answer{Dialogs::IDOK, true, {}, {}}});
        window.btnGetPhotoClick();
        EXPECT_EQ(photo(id, Photo::WPhoto), stored) << devices.size();
        ASSERT_EQ(told.requests().size(), 1);
        EXPECT_TRUE(told.requests()[0].text.startsWith(toldText)) << told.requests()[0].text.toStdString();
        window.reject();
    }
    // The strip on an empty database makes no record for nothing.
    db().exec("DELETE FROM MainData");
    FakeCameras camera;
    TPersonsFrm window(program.path());
    window.ckShowCam->click();
    ScriptedDialogs told({Dialogs::Answer{Dialogs::IDOK, true, {}, {}}});
    window.btnGetPhotoClick();
    // Capturing into an empty table normally adds a first record, so the row count shows that the
    // picture is checked before the record is made.
    EXPECT_EQ(window.QryMain->rowCount(), 0);
    window.reject();
}

// The comparison is on raw bytes, so a photo that was decoded and saved again as PNG would fail
// even if it looked the same.
TEST_F(PersonPhotosTest, PhotosFromFilesKeepTheirBytesAndShowInThePreview) {
    const QList<qint64> ids = addPersons(2);
    const QByteArray png = pngBytes(Qt::red);
    QFile file(program.file("face.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();

    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    {
        // The third member of an answer is the path that the file dialog returns; the fourth stays
        // empty here.
        ScriptedDialogs answers({{Dialogs::IDOK, true, program.file("face.png"), {}}});
        window.MModifyPhoto2File->trigger();
    }
    EXPECT_EQ(photo(ids[1], Photo::WPhoto1), png);
    EXPECT_TRUE(window.ImgPhoto->PicStream().isEmpty()); // the preview shows photo 1
    // Entry 0 of the list shows WPhoto and entry 1 shows WPhoto1, the one just loaded. The choice
    // stays when the row changes, so the empty preview on row 0 is about that record's own
    // WPhoto1.
    window.cobPhotoLst->setCurrentIndex(1);
    EXPECT_EQ(window.ImgPhoto->PicStream(), png);
    window.DBGMain->setCurrentIndex(window.QryMain->index(0, 1));
    EXPECT_TRUE(window.ImgPhoto->PicStream().isEmpty());
    {
        ScriptedDialogs cancel({{Dialogs::IDCANCEL, false, {}, {}}});
        window.MModifyPhoto2File->trigger();
    }
    EXPECT_TRUE(photo(ids[0], Photo::WPhoto1).isEmpty());

    // The bytes come back unchanged from the database file.
    window.close();
    // Leaving the current database and opening a second window makes the next read come from the
    // reopened file instead of the earlier connection.
    PersonDatabaseFiles::switchCurrentDatabase("");
    TPersonsFrm again(program.path());
    EXPECT_EQ(photo(ids[1], Photo::WPhoto1), png);
}

// A photo chosen from a file is taken only when it is a picture within the picture limit:
// otherwise the user is told which file and why, and the record keeps its photo.
TEST_F(PersonPhotosTest, PhotosFromFilesThatAreNoPictureWithinTheLimitAreRefusedNamingTheFile) {
    // Three kinds of refusal follow: bytes that are no image in spite of the .jpg name, an image
    // of too many pixels, and a path that is no regular file.
    const QList<qint64> ids = addPersons(1);
    const QString text = program.file("notes.jpg");
    const QString huge = program.file("huge.png");
    for (const auto& [path, bytes] :
         {std::pair{text, QByteArray("工号,姓名\n")},
          std::pair{huge, QByteArray::fromHex(
                              "89504e470d0a1a0a0000000d49484452000186a0000186a0080200000027309c9f0000000b4944"
                              "4154789c63604005000010000139bd8f650000000049454e44ae426082")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString pipe = program.file("pipe.png");
    // Opening a pipe for reading waits until someone writes to it. Nobody does here, so a window
    // that opened it before checking its kind would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {text, "Unsupported image format"},
        {huge, "图片为 100000 × 100000 像素，超出上限 33,554,432 像素"},
        {pipe, "这不是普通文件（可能是设备、管道或文件夹）"},
    };
    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(0, 1));
    for (const auto& [path, reason] : cases) {
        // Two answers are needed: the first picks the path, the second closes the refusal message
        // that must follow.
        ScriptedDialogs answers({{Dialogs::IDOK, true, path, {}}, {Dialogs::IDOK, true, {}, {}}});
        window.MModifyPhoto2File->trigger();
        ASSERT_EQ(answers.requests().size(), 2) << path.toStdString();
        EXPECT_EQ(answers.requests()[1].text,
                  QString("无法读取图片文件“%1”。\n%2").arg(QDir::toNativeSeparators(path), reason));
        EXPECT_TRUE(photo(ids[0], Photo::WPhoto1).isEmpty()) << path.toStdString();
    }
}

// A photo of 16 bits a channel within the pixel limit is taken like one of 8.
TEST_F(PersonPhotosTest, APhotoOf16BitsAChannelWithinThePixelLimitIsTaken) {
    const QList<qint64> ids = addPersons(1);
    // 6000 x 4000 is 24,000,000 pixels, below the limit of 33,554,432. At 8 bytes a pixel this
    // takes 192,000,000 bytes, more than the 134,217,728 bytes of a full-limit picture at 4 bytes
    // a pixel, so a limit counted in bytes for 8-bit channels would wrongly refuse it.
    QImage deep(6000, 4000, QImage::Format_RGBX64);
    deep.fill(Qt::darkCyan);
    ASSERT_TRUE(deep.save(program.file("deep.png")));
    // Frees the large pixel buffer before the window decodes its own copy.
    deep = QImage();
    QFile file(program.file("deep.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(0, 1));
    // The second answer is a spare for a refusal message. With it, a refusal fails the count of
    // one below instead of running out of answers.
    ScriptedDialogs answers({{Dialogs::IDOK, true, file.fileName(), {}}, {Dialogs::IDOK, true, {}, {}}});
    window.MModifyPhoto2File->trigger();
    EXPECT_EQ(answers.requests().size(), 1);
    EXPECT_EQ(photo(ids[0], Photo::WPhoto1), file.readAll());
}

// A picture link naming a device, a pipe or a folder shows no picture, at once.
TEST_F(PersonPhotosTest, APictureLinkToAnythingButARegularFileShowsNothing) {
    const QList<qint64> ids = addPersons(3);
    ASSERT_TRUE(CreateImageLstTable(CurrentDBPath));
    // Registers WName as a picture source: the field's text names the file and ImgPath gives the
    // folder.
    db().exec("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES ('Links', 'WName', ?)",
              {program.path() + "/"});
    const QString pipe = program.file("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Reading /dev/zero never reaches an end and the pipe never gets a writer, so both links would
    // block a window that reads before it checks. The folder simply has no bytes to show.
    const QStringList links = {"[/dev/zero]", "[" + pipe + "]", "[" + program.path() + "]"};
    for (int i = 0; i < 3; ++i)
        db().exec("UPDATE MainData SET WName = ? WHERE AutoId = ?", {links[i], ids[i]});

    TPersonsFrm window(program.path());
    window.show();
    // The two stored photos take entries 0 and 1 of the list, so the first ImageLst row is entry
    // 2.
    window.cobPhotoLst->setCurrentIndex(2);
    for (int row = 0; row < 3; ++row) {
        window.DBGMain->setCurrentIndex(window.QryMain->index(row, 1));
        EXPECT_TRUE(window.ImgPhoto->PicStream().isEmpty()) << links[row].toStdString();
    }
}

TEST_F(PersonPhotosTest, DeletingAndClearingAskFirstAndTouchOnlyLoadedRecords) {
    const QList<qint64> ids = addPersons(3);
    for (qint64 id : ids)
        PersonRecords::setPhoto(db(), id, Photo::WPhoto1, pngBytes(Qt::blue));
    PersonRecords::setPhoto(db(), ids[0], Photo::WPhoto, pngBytes(Qt::green));
    // Only the first and third records get a WPhoto. The filter used further down depends on this
    // gap at the middle one.
    PersonRecords::setPhoto(db(), ids[2], Photo::WPhoto, pngBytes(Qt::green));
    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    {
        // The same action runs twice, answered No and then Yes, so the photo must survive the
        // first run and be gone after the second.
        ScriptedDialogs answers({{Dialogs::IDNO, true, {}, {}}, {Dialogs::IDYES, true, {}, {}}});
        window.MDelPhoto1->trigger();
        EXPECT_FALSE(photo(ids[1], Photo::WPhoto1).isEmpty());
        window.MDelPhoto1->trigger();
        ASSERT_EQ(answers.requests().size(), 2);
        EXPECT_EQ(answers.requests()[0].text, "确认要删除当前图像2吗？");
        EXPECT_EQ(answers.requests()[0].title, QStringLiteral("信息"));
    }
    EXPECT_TRUE(photo(ids[1], Photo::WPhoto1).isEmpty());

    // Gives the middle record its photo back, so that its survival of the clearing below means
    // something.
    PersonRecords::setPhoto(db(), ids[1], Photo::WPhoto1, pngBytes(Qt::blue));
    // Loads only the records that have a WPhoto, which leaves the first and third. Row 1 of the
    // grid is now the third record.
    window.RBYesImg1->setChecked(true);
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    {
        ScriptedDialogs answers({{Dialogs::IDYES, true, {}, {}}});
        window.MClearPhoto1->trigger();
        // The question speaks of all photos, yet the clearing reaches just the loaded rows: the
        // first and third records lose WPhoto1 and the filtered-out middle one keeps it.
        EXPECT_EQ(answers.requests()[0].text, "确认要删除所有图像2吗？");
    }
    EXPECT_TRUE(photo(ids[0], Photo::WPhoto1).isEmpty());
    EXPECT_FALSE(photo(ids[1], Photo::WPhoto1).isEmpty());
    EXPECT_TRUE(photo(ids[2], Photo::WPhoto1).isEmpty());
    // Row 1 was current before, so clearing has to move the grid back to the first row.
    EXPECT_EQ(window.DBGMain->currentIndex().row(), 0);
}

TEST_F(PersonPhotosTest, APictureSourceItemShowsTheRecordsLinkedFile) {
    const QList<qint64> ids = addPersons(2);
    ASSERT_TRUE(CreateImageLstTable(CurrentDBPath));
    db().exec("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES ('Cards', 'WId', ?)",
              {program.path() + "/"});
    const QByteArray png = pngBytes(Qt::yellow);
    QFile file(program.file("1.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    // A plain file name is looked up in the source's folder, hence the closing slash in ImgPath.
    // The other record gets NULL, and a missing link must give an empty preview rather than the
    // picture of the row before.
    db().exec("UPDATE MainData SET WId = '1.png' WHERE AutoId = ?", {ids[0]});
    db().exec("UPDATE MainData SET WId = NULL WHERE AutoId = ?", {ids[1]});

    TPersonsFrm window(program.path());
    window.show();
    ASSERT_EQ(window.cobPhotoLst->count(), 3);
    window.cobPhotoLst->setCurrentIndex(2);
    EXPECT_EQ(window.ImgPhoto->PicStream(), png);
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    EXPECT_TRUE(window.ImgPhoto->PicStream().isEmpty());
}

TEST_F(PersonPhotosTest, TheCaptureStripStoresItsAreaAndMakesAFirstRecord) {
    TPersonsFrm window(program.path());
    window.show();
    ASSERT_EQ(window.QryMain->rowCount(), 0);
    window.ckShowCam->click();
    QApplication::processEvents();
    EXPECT_TRUE(window.GpShowCam->isVisible());
    // No camera object exists until the strip is shown, so this guards the dereferences that
    // follow.
    ASSERT_NE(cameras.last, nullptr);
    EXPECT_EQ(cameras.last->opened, 0);

    // Directs the capture to WPhoto1; the check on WPhoto at the end shows that the other photo is
    // left alone.
    window.RBGetImg2->setChecked(true);
    const QPoint end(160, 190);
    ASSERT_GE(window.VideoCap1->width(), end.x());
    ASSERT_GE(window.VideoCap1->height(), end.y());
    chooseArea(cameras, window.VideoCap1, end);
    // The table is still empty, so this call has to create a record before it can store the area.
    window.btnGetPhotoClick();
    ASSERT_EQ(window.QryMain->rowCount(), 1);
    const qint64 id = window.QryMain->autoId(0);
    // The box ends at (160, 190), so with 150 x 180 it starts at (10, 10).
    EXPECT_EQ(decoded(photo(id, Photo::WPhoto1)), PositionCodedFrame({400, 400}).copy(10, 10, 150, 180));
    EXPECT_TRUE(photo(id, Photo::WPhoto).isEmpty());

    // Hiding the strip keeps the picture running; closing writes the device.
    window.ckShowCam->click();
    EXPECT_FALSE(window.GpShowCam->isVisible());
    EXPECT_TRUE(window.VideoCap1->Preview());
    window.reject();
    EXPECT_EQ(settings().ReadInteger("Driver", "Index", 9), 0);
}

TEST_F(PersonPhotosTest, APersonWindowWithoutTheStripWritesNoDevice) {
    TPersonsFrm window(program.path());
    window.reject();
    // Had the strip been used, closing would have written 0. The value -1 instead of the fallback
    // 9 shows that the key was left as it stood.
    EXPECT_EQ(settings().ReadInteger("Driver", "Index", 9), -1);
    EXPECT_EQ(cameras.last, nullptr);
}

TEST_F(PersonPhotosTest, CapturedPhotosGoIntoTheSingleRecordWindowsRecord) {
    const QList<qint64> ids = addPersons(2);
    TPersonsFrm window(program.path());
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    // Shares the model and the grid with the first window, so it works on the row made current
    // above. Being declared after its parent, it is destroyed first; otherwise the parent would
    // delete an object that lives on the stack.
    TPersonSingleRecFrm single(window.QryMain, window.DBGMain, &window);
    single.show();
    {
        CaptureScript closeWindow([](TVideoForm& form) { form.btnCancel->click(); });
        single.XPButton4->click();
    }
    // Cancelling must store nothing, and doing it first keeps the record empty for the real
    // capture.
    EXPECT_TRUE(photo(ids[1], Photo::WPhoto1).isEmpty());
    {
        CaptureScript script([&](TVideoForm& form) {
            chooseArea(cameras, form.VideoCap1, {200, 200});
            form.btnOK->click();
        });
        single.XPButton4->click();
    }
    EXPECT_EQ(decoded(photo(ids[1], Photo::WPhoto1)).size(), QSize(150, 180));
    EXPECT_FALSE(single.Image2->pixmap().isNull());
}

// A stored photo that decodes beyond the picture limit shows nowhere: neither in the person
// window's preview nor in the single-record window.
TEST_F(PersonPhotosTest, AStoredPhotoDecodingBeyondThePictureLimitShowsNowhere) {
    const QList<qint64> ids = addPersons(1);
    const UnlimitedDecoders unlimited;
    for (const auto& [picture, bytes] : picturesBeyondTheLimit()) {
        // Writes straight to the database and so passes by the check made for chosen files. The
        // limit therefore has to hold again when a stored photo is shown.
        PersonRecords::setPhoto(db(), ids[0], Photo::WPhoto, bytes);
        PersonRecords::setPhoto(db(), ids[0], Photo::WPhoto1, bytes);
        TPersonsFrm window(program.path());
        window.DBGMain->setCurrentIndex(window.QryMain->index(0, 1));
        EXPECT_TRUE(window.ImgPhoto->PicStream().isEmpty()) << picture;
        TPersonSingleRecFrm single(window.QryMain, window.DBGMain, &window);
        single.show();
        EXPECT_TRUE(single.Image1->pixmap().isNull()) << picture;
        EXPECT_TRUE(single.Image2->pixmap().isNull()) << picture;
    }
}

TEST_F(PersonPhotosTest, EditingARecordWithoutThePhotoDoesNothing) {
    addPersons(1);
    TPersonsFrm window(program.path());
    // No answers are supplied because no dialog may appear: the editor must not open when the
    // record has no photo.
    ScriptedDialogs none(QList<Dialogs::Answer>{});
    window.MDealPhoto1->trigger();
    EXPECT_TRUE(none.requests().isEmpty());
}

TEST_F(PersonPhotosTest, EditingAPhotoStoresTheEditorsBitmapOnlyAfterOK) {
    const QList<qint64> ids = addPersons(1);
    const QByteArray png = pngBytes(Qt::red);
    PersonRecords::setPhoto(db(), ids[0], Photo::WPhoto, png);
    TPersonsFrm window(program.path());
    window.show();
    window.DBGMain->setCurrentIndex(window.QryMain->index(0, 1));
    // Rejected has to come first, because accepting replaces the PNG that the rejected pass
    // compares with.
    for (const int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        Dialogs::setHook([result](const Dialogs::Request& request) {
            auto* editor = qobject_cast<TImageDealFrm*>(request.window);
            EXPECT_NE(editor, nullptr);
            if (editor) {
                editor->show();
                // Checked in both passes, so the second one also proves that the inversion thrown
                // away in the first left no trace.
                EXPECT_EQ(editor->Picture().pixel(0, 0), qRgb(255, 0, 0));
                editor->MReserse->trigger();
            }
            return Dialogs::Answer{result, true, {}, {}};
        });
        window.MDealPhoto1->trigger();
        // Taken out by hand because no helper object clears this hook at the end of the scope.
        Dialogs::setHook({});
        if (result == QDialog::Rejected)
            EXPECT_EQ(photo(ids[0], Photo::WPhoto), png);
    }
    const QByteArray edited = photo(ids[0], Photo::WPhoto);
    EXPECT_TRUE(edited.startsWith("BM"));
    // Inverting red (255, 0, 0) gives (0, 255, 255). The leading BM checked above is the signature
    // of a bitmap file, so the editor's result is stored as BMP and not as the original PNG.
    EXPECT_EQ(decoded(edited).pixel(5, 5), qRgb(0, 255, 255));
    EXPECT_EQ(decoded(edited).size(), QSize(40, 30));
}
