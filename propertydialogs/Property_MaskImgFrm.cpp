/*
 * Builds the property window of a masked picture, which combines a base picture, a frame bitmap
 * and a mask bitmap held by TargetElement. The constructor creates and binds the controls and
 * connects a load and an edit button for each of the three images. The base picture comes from a
 * file or the camera through a small menu, while frame and mask are read as BMP files through
 * choosePicture and loadBitmapFile. Frame and mask belong together: a new or edited frame empties
 * the mask, whereas a new mask leaves the frame alone. Handlers call Changed after they have
 * altered the element.
 */
#include "propertydialogs/Property_MaskImgFrm.h"

#include "capture/CameraFrm.h"
#include "designer/ImageCommands.h"
#include "designer/MainFrm.h"
#include "platform/Application.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/RadioGroup.h"
#include "platform/TempFiles.h"
#include "propertydialogs/MaskImageHelpFrm.h"
#include "propertydialogs/MaskImageResetPosFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// Registration happens as a side effect of static initialisation, under the element's class name.
static const bool registered = RegisterPropertyDialog<TProperty_MaskImgFrm>("TVemtuMaskImage");

namespace {

// Shared by the frame and mask choosers, whose files are read by loadBitmapFile as BMP only.
QString bitmapFilter() {
    return Messages::PictureKindsFilter({"*.bmp"}, false);
}

// The image editor is not there yet.
} // namespace

TProperty_MaskImgFrm::TProperty_MaskImgFrm()
    : PropertyDialogFor("Property_MaskImgFrm", QStringLiteral("蒙版图片属性设置："), "VemtuMaskImage_Old") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    RGMaskImgFixType =
        new TRadioGroup(body(), "RGMaskImgFixType", QStringLiteral("显示比例方式"),
                        {QStringLiteral("伸展"), QStringLiteral("按底图比例"), QStringLiteral("按蒙版比例")});
    bind(RGMaskImgFixType, "FixType");

    btnSelMaskImgPic = newFlatButton("btnSelMaskImgPic", QStringLiteral("载入图片>>"));
    // The menu is a child of the dialog, so Qt destroys it together with the window. Its two
    // actions do the loading; the button merely opens it.
    PopMMaskPicLoad = new QMenu(this);
    PopMMaskPicLoad->setObjectName("PopMMaskPicLoad");
    MBrow = PopMMaskPicLoad->addAction(QStringLiteral("浏览..."), this, &TProperty_MaskImgFrm::MBrowClick);
    MBrow->setObjectName("MBrow");
    MCCD = PopMMaskPicLoad->addAction(QStringLiteral("摄像头..."), this, &TProperty_MaskImgFrm::MCCDClick);
    MCCD->setObjectName("MCCD");
    connect(btnSelMaskImgPic, &QToolButton::clicked, this, &TProperty_MaskImgFrm::btnSelMaskImgPicClick);
    btnMaskPicDeal = newFlatButton("btnMaskPicDeal", QStringLiteral("图象处理"));
    // The base picture is edited in place and no other image depends on it here, so a confirmed
    // edit needs nothing more than Changed. The mask's edit button below works the same way,
    // unlike the frame's.
    connect(btnMaskPicDeal, &QToolButton::clicked, this, [this] {
        if (ImageCommands::EditPictureOf(*TargetElement->Picture(), this))
            Changed();
    });
    btnRestMaskPic = newFlatButton("btnRestMaskPic", QStringLiteral("位置调整"));
    connect(btnRestMaskPic, &QToolButton::clicked, this, &TProperty_MaskImgFrm::btnRestMaskPicClick);

    btnSelMaskFrameImg = newFlatButton("btnSelMaskFrameImg", QStringLiteral("载入图片"));
    connect(btnSelMaskFrameImg, &QToolButton::clicked, this, &TProperty_MaskImgFrm::btnSelMaskFrameImgClick);
    btnFrameBmpDeal = newFlatButton("btnFrameBmpDeal", QStringLiteral("图象处理"));
    connect(btnFrameBmpDeal, &QToolButton::clicked, this, &TProperty_MaskImgFrm::btnFrameBmpDealClick);
    btnSelMaskBmp = newFlatButton("btnSelMaskBmp", QStringLiteral("载入图片"));
    connect(btnSelMaskBmp, &QToolButton::clicked, this, &TProperty_MaskImgFrm::btnSelMaskBmpClick);
    btnMaskBmpDeal = newFlatButton("btnMaskBmpDeal", QStringLiteral("图象处理"));
    connect(btnMaskBmpDeal, &QToolButton::clicked, this, [this] {
        if (ImageCommands::EditPictureOf(*TargetElement->MaskBmp(), this))
            Changed();
    });

    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo({true, false, true, false});
    XPButton1 = new QPushButton(QStringLiteral("使用说明"), body());
    XPButton1->setObjectName("XPButton1");
    connect(XPButton1, &QPushButton::clicked, this, &TProperty_MaskImgFrm::XPButton1Click);

    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(RGMaskImgFixType, 0, 1);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("底图图片"),
                             {{{{}, btnSelMaskImgPic}, {{}, btnMaskPicDeal}, {{}, btnRestMaskPic}}}),
                    1, 0, 1, 2);
    grid->addWidget(newGroup("GroupBox3", QStringLiteral("图框图片"),
                             {{{{}, btnSelMaskFrameImg}, {{}, btnFrameBmpDeal}}}),
                    2, 0);
    grid->addWidget(
        newGroup("GroupBox4", QStringLiteral("蒙版图片"), {{{{}, btnSelMaskBmp}, {{}, btnMaskBmpDeal}}}), 2,
        1);
    grid->addWidget(
        newGroup("GroupBox5", QStringLiteral("其他属性"),
                 {{{{}, ckNoPrint}, {{}, XPButton1}}, {{QStringLiteral("连接数据库字段："), cobFields}}}),
        3, 0, 1, 2);
    // Comes after the controls and the grid are complete; new controls belong above this call.
    finishCreation();
}

// FrameBmp and MaskBmp are listed together because replacing the frame also empties the mask, so
// restoring the frame alone would not bring back the earlier state.
QStringList TProperty_MaskImgFrm::RevertedProperties() const {
    return {"Height", "Left", "Top", "Width", "Picture", "FrameBmp", "MaskBmp", "FixType", "Tag", "Hint"};
}

void TProperty_MaskImgFrm::btnSelMaskImgPicClick() {
    // popup expects screen coordinates, hence mapToGlobal. The menu opens 90 pixels to the right
    // of the button's left edge, level with its top, and popup returns at once without waiting for
    // a choice.
    PopMMaskPicLoad->popup(btnSelMaskImgPic->mapToGlobal(QPoint(90, 0)));
}

// The dialog object belongs to the main window and is reused for different kinds of picture, so
// extension and filter are set before each run; otherwise the settings of the previous use would
// still apply.
QString TProperty_MaskImgFrm::choosePicture(const QString& defaultExt, const QString& filter) {
    TOpenDialog& dialog = *MainFrm->PicDlg;
    dialog.SetDefaultExt(defaultExt);
    dialog.SetFilter(filter);
    return dialog.Execute() ? dialog.FileName() : QString();
}

bool TProperty_MaskImgFrm::loadBitmapFile(TBitmap& bitmap, const QString& file) {
    QFile bytes(file);
    // The short circuit sends two failures to the same message: a file that cannot be opened, and
    // one that opens but whose bytes are not accepted as a bitmap.
    if (bytes.open(QIODevice::ReadOnly) && bitmap.LoadFromBmp(bytes.readAll()))
        return true;
    Dialogs::MessageBox(Messages::PictureFileUnreadableAt(QDir::toNativeSeparators(file)),
                        Application::Title(), Dialogs::MB_ICONERROR);
    return false;
}

void TProperty_MaskImgFrm::MBrowClick() {
    const QString file =
        choosePicture("*.jpg", Messages::PictureKindsFilter({"*.gif", "*.jpg", "*.jpeg", "*.bmp"}));
    // An empty name means the dialog was cancelled. The test comes first so that a cancel does not
    // turn into an attempt to load.
    if (!file.isEmpty() && loadPictureFile(*TargetElement->Picture(), file))
        Changed();
}

void TProperty_MaskImgFrm::MCCDClick() {
    TCameraFrm camera(this, "GetPhotoFrmCameraFrm", QStringLiteral("摄像头..."));
    if (Dialogs::ShowModal(&camera) != QDialog::Accepted)
        return;
    // The photo is taken from a temporary file, not from the camera window object. If the file is
    // absent, the current picture is left alone.
    const QString photo = TempFiles::path("cam.jpg");
    if (QFile::exists(photo))
        loadPictureFile(*TargetElement->Picture(), photo);
    Changed();
}

// Adjusting the position needs both a base picture with some width and a frame to place over it;
// without either one the click does nothing.
void TProperty_MaskImgFrm::btnRestMaskPicClick() {
    if (TargetElement->Picture()->Width() <= 0 || TargetElement->FrameBmp()->Empty())
        return;
    TMaskImageResetPosFrm window(this, *TargetElement);
    window.FormShow();
    if (Dialogs::ShowModal(&window) != QDialog::Accepted || window.Result().Empty())
        return;
    // The adjusted position is not kept as a separate value: the window's result replaces the base
    // picture itself. Cancelling or an empty result keeps the old one.
    TargetElement->SetPicture(window.Result());
    Changed();
}

void TProperty_MaskImgFrm::btnSelMaskFrameImgClick() {
    const QString file = choosePicture("*.bmp", bitmapFilter());
    // The file is read into a local bitmap first, so a cancelled dialog or an unreadable file
    // leaves both the current frame and its mask as they are.
    TBitmap frame;
    if (file.isEmpty() || !loadBitmapFile(frame, file))
        return;
    // A new frame gets a new mask of its own.
    TargetElement->MaskBmp()->SetImage({});
    // The old mask must be gone by now. With the two calls swapped, emptying the mask would also
    // discard whatever mask the element held after receiving the frame.
    TargetElement->SetFrameBmp(frame);
    Changed();
}

void TProperty_MaskImgFrm::btnFrameBmpDealClick() {
    TBitmap frame;
    // The editor works on a separate bitmap, because the mask may only be dropped once the edit is
    // confirmed. A cancelled edit returns below with frame and mask untouched.
    frame.Assign(*TargetElement->FrameBmp());
    if (!ImageCommands::EditPictureOf(frame, this))
        return;
    // An edited frame gets a new mask of its own.
    TargetElement->MaskBmp()->SetImage({});
    TargetElement->SetFrameBmp(frame);
    Changed();
}

// Reads straight into the element's mask, without a local bitmap, since no other image has to be
// reset along with it.
void TProperty_MaskImgFrm::btnSelMaskBmpClick() {
    const QString file = choosePicture("*.bmp", bitmapFilter());
    if (!file.isEmpty() && loadBitmapFile(*TargetElement->MaskBmp(), file))
        Changed();
}

// The help window changes nothing in the element, so its result is ignored and Changed is not
// called.
void TProperty_MaskImgFrm::XPButton1Click() {
    TMaskImageHelpFrm help(this);
    Dialogs::ShowModal(&help);
}
