/*
 * Builds and registers the property dialog of a picture element and carries out its picture
 * commands. A new picture can come from a file, the supplied library, the clipboard, a video form
 * or a camera form. Sources that deliver encoded file bytes go through showFileBytes, which also
 * deals with unreadable data, while sources that already hold a picture object hand it over with
 * SetPicture. Changed is called after the element has its new picture, so that the dialog learns
 * of an edit made without a bound control. Export goes the other way and takes the file type from
 * the stored bytes.
 */
#include "propertydialogs/Property_VemtuGDIImageFrm.h"

#include "capture/CameraFrm.h"
#include "capture/VideoForm.h"
#include "designer/ImageCommands.h"
#include "designer/MainFrm.h"
#include "persondata/SharedRoutines.h"
#include "platform/Application.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RadioGroup.h"
#include "platform/StdControls.h"
#include "platform/TempFiles.h"
#include "propertydialogs/ImageSelFrm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QToolButton>

using namespace VemtuGDIImage;

static const bool registered = RegisterPropertyDialog<TProperty_VemtuGDIImageFrm>("TVemtuGDIImage");

TProperty_VemtuGDIImageFrm::TProperty_VemtuGDIImageFrm()
    : PropertyDialogFor("Property_VemtuGDIImageFrm", QStringLiteral("图象属性设置："),
                        "VemtuGDIImage_Sample") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    OpenDlg = new TOpenDialog(this, "OpenDlg");
    // The filter is a chain of caption and pattern pairs separated by bars. The first pair accepts
    // all the types together and repeats its patterns in the caption, so a new type has to be
    // added there twice, besides getting a pair of its own.
    OpenDlg->SetFilter("图像文件(*.tif;*.tiff;*.jpeg;*.jpe;*.jpg;*.emf;*.wmf;*.ico;*.bmp;*.png)|*.tif;*.tiff;"
                       "*.jpeg;*.jpe;*.jpg;*.emf;*.wmf;*.ico;*.bmp;*.png|JPG|*.jpeg;*.jpe;*.jpg|BMP|*.bmp|"
                       "TIFF/TIF|*.tif;*.tiff|WMF/EMF|*.emf;*.wmf|ICO|*.ico|PNG|*.png");
    SavetPicDlg = new TSaveDialog(this, "SavetPicDlg");

    btnChangeImg = newFlatButton("btnChangeImg", QStringLiteral("图片更改"));
    PopupMenu_EditPic = new QMenu(this);
    PopupMenu_EditPic->setObjectName("PopupMenu_EditPic");
    MenuItem1 = PopupMenu_EditPic->addAction(QStringLiteral("选择图片文件"), this,
                                             &TProperty_VemtuGDIImageFrm::MenuItem1Click);
    MenuItem1->setObjectName("MenuItem1");
    MenuItem3 = PopupMenu_EditPic->addAction(QStringLiteral("选择自带图库"), this,
                                             &TProperty_VemtuGDIImageFrm::MenuItem3Click);
    MenuItem3->setObjectName("MenuItem3");
    btnChangeImg->setMenu(PopupMenu_EditPic);
    // The button has no click handler. InstantPopup opens the menu at once, and the menu's actions
    // do the work.
    btnChangeImg->setPopupMode(QToolButton::InstantPopup);
    btnChangeImgFromClp = newFlatButton("btnChangeImgFromClp", QStringLiteral("从粘贴板读入"));
    connect(btnChangeImgFromClp, &QToolButton::clicked, this,
            &TProperty_VemtuGDIImageFrm::btnChangeImgFromClpClick);
    tag = newFlatButton("tag", QStringLiteral("图象处理"));
    tag->setToolTip(QStringLiteral("图象处理"));
    connect(tag, &QToolButton::clicked, this, &TProperty_VemtuGDIImageFrm::tagClick);
    btnCa = newFlatButton("btnCa", QStringLiteral("摄相头获取"));
    connect(btnCa, &QToolButton::clicked, this, &TProperty_VemtuGDIImageFrm::btnCaClick);
    btnOutPic = newFlatButton("btnOutPic", QStringLiteral("导出图片"));
    btnOutPic->setToolTip(QStringLiteral("导出图片"));
    connect(btnOutPic, &QToolButton::clicked, this, &TProperty_VemtuGDIImageFrm::btnOutPicClick);
    btnCamera = newFlatButton("btnCamera", QStringLiteral("相机获取  "));
    PopMenu = new QMenu(this);
    PopMenu->setObjectName("PopMenu");
    // The lambda reads MFromConnox when the action is triggered, so it does not matter that the
    // member gets its value only after addAction returns. Taking the text at that moment also
    // passes on the caption as it then stands.
    MFromConnox = PopMenu->addAction(QStringLiteral("数码相机/摄像头"), this,
                                     [this] { cameraClick("GetPhotoFrmCameraFrm", MFromConnox->text()); });
    MFromConnox->setObjectName("MFromConnox");
    MFromEos = PopMenu->addAction(QStringLiteral("单反相机"), this,
                                  [this] { cameraClick("GetPhotoFromEosFrm", MFromEos->text()); });
    MFromEos->setObjectName("MFromEos");
    btnCamera->setMenu(PopMenu);
    btnCamera->setPopupMode(QToolButton::InstantPopup);

    cobImgShape = new QComboBox(body());
    cobImgShape->setObjectName("cobImgShape");
    cobImgShape->addItems({QStringLiteral("矩形"), QStringLiteral("正方形"), QStringLiteral("圆角矩形"),
                           QStringLiteral("圆角正方形"), QStringLiteral("圆形"), QStringLiteral("椭圆形")});
    // Uses spRoundAng, which is created on the next lines, so the hook must not run before then.
    bind(cobImgShape, "VemtuImgShape", [this] { enableRoundAngle(); });
    spRoundAng = new QSpinBox(body());
    spRoundAng->setObjectName("spRoundAng");
    spRoundAng->setRange(1, 100);
    bind(spRoundAng, "RoundAngle");
    // The group is a shortcut to four fixed angles and is not bound to a property itself. It works
    // through the angle box, which carries the value.
    RGAngle = new TRadioGroup(body(), "RGAngle", QStringLiteral("旋转角度："), {"0", "90", "180", "270"}, 2);
    // An angle entered in the box need not be one of the four, so the hook clears the selection in
    // the group. Refill wraps this because it is an update by the program and not a choice by the
    // user.
    spAngle = createAngleBox([this] { Refill([this] { RGAngle->SetItemIndex(-1); }); });
    // The item index times 90 gives the angle: "180" is item 2 and sets the box to 180. The test
    // for a negative index leaves out the cleared state, which would otherwise ask for -90.
    connect(RGAngle, &TRadioGroup::Click, this, [this] {
        if (Shown && RGAngle->ItemIndex() >= 0)
            spAngle->setValue(RGAngle->ItemIndex() * 90);
    });
    ckImgTrans = new QCheckBox(QStringLiteral("透明背景"), body());
    ckImgTrans->setObjectName("ckImgTrans");
    bind(ckImgTrans, "Transparent");
    colTransparent = createColorButton("colTransparent", "TransparentColor", {}, true);
    ckStretch = new QCheckBox(QStringLiteral("拉伸填充"), body());
    ckStretch->setObjectName("ckStretch");
    bind(ckStretch, "Stretch");
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo({true, false, true, false});

    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("图片"),
                             {{{{}, btnChangeImg}, {{}, btnChangeImgFromClp}},
                              {{{}, tag}, {{}, btnOutPic}},
                              {{{}, btnCa}, {{}, btnCamera}}}),
                    0, 1);
    grid->addWidget(
        newGroup("GroupBox3", QStringLiteral("形状"),
                 {{{QStringLiteral("形状："), cobImgShape}, {QStringLiteral("圆角大小："), spRoundAng}},
                  {{{}, ckImgTrans}, {QStringLiteral("透明颜色："), colTransparent}},
                  {{{}, ckStretch}, {QStringLiteral("镜像方式："), cobMirrorType}}}),
        1, 0);
    grid->addWidget(RGAngle, 1, 1);
    grid->addWidget(newGroup("GroupBox4", QStringLiteral("其他属性"),
                             {{{QStringLiteral("旋转角度"), spAngle}, {{}, ckNoPrint}},
                              {{QStringLiteral("连接数据库字段："), cobFields}}}),
                    2, 0, 1, 2);
    finishCreation();
}

// The picture is listed under two names, Picture and PicData. The commands below replace it in two
// ways as well, with SetPicture and with SetPicStream.
QStringList TProperty_VemtuGDIImageFrm::RevertedProperties() const {
    return {"Height",  "Left",    "Top", "Width", "Transparent", "TransparentColor", "Angle",     "Stretch",
            "Picture", "PicData", "Tag", "Hint",  "MirrorType",  "VemtuImgShape",    "RoundAngle"};
}

// The extension and filter set here are the fallback for export, used when the format of the
// stored bytes is not recognised.
void TProperty_VemtuGDIImageFrm::AfterFill() {
    enableRoundAngle();
    SavetPicDlg->SetDefaultExt("*.bmp");
    SavetPicDlg->SetFilter(GetLangStr("BmpFilter", QStringLiteral("图片文件(*.BMP)|*.bmp")));
}

// The corner size has a meaning only for the two rounded shapes. The shape is read from the
// element, so the binding must have written it before this runs.
void TProperty_VemtuGDIImageFrm::enableRoundAngle() {
    const auto shape = TargetElement->VemtuImgShape();
    spRoundAng->setEnabled(shape == VemtuGDIImage::isRoundRect || shape == VemtuGDIImage::isRoundSquare);
}

namespace {

void reportUnreadable() {
    Dialogs::MessageBox(Messages::PictureUnreadable(), Application::Title(), Dialogs::MB_ICONERROR);
}

} // namespace

// Changed comes after the try block, so bytes that cannot be read do not count as an edit. A
// result of false means the user has already been told, and the caller need not report again.
bool TProperty_VemtuGDIImageFrm::showFileBytes(const QByteArray& bytes) {
    try {
        TargetElement->SetPicStream(bytes); // clears the shown graphic
    } catch (const PictureError&) {
        reportUnreadable();
        return false;
    }
    Changed();
    return true;
}

void TProperty_VemtuGDIImageFrm::MenuItem1Click() {
    if (!OpenDlg->Execute())
        return;
    // An empty optional means the file gave no bytes and is reported here. Bytes that are not a
    // usable picture are reported inside showFileBytes, so either failure leads to one message.
    if (const std::optional<QByteArray> bytes = PictureLimits::readFile(OpenDlg->FileName()))
        showFileBytes(*bytes);
    else
        reportUnreadable();
}

void TProperty_VemtuGDIImageFrm::MenuItem3Click() {
    TImageSelFrm browser(this);
    browser.SetDefaultFolder(ProgramFolder::file("logoImg/"));
    // Accepting the browser without a picture in its preview is treated like cancelling, which
    // keeps an empty picture from replacing the present one.
    if (Dialogs::ShowModal(&browser) != QDialog::Accepted || browser.Preview().Empty())
        return;
    TargetElement->SetPicture(browser.Preview());
    Changed();
}

// The command works on the element directly and its result tells whether there is an edit to
// announce.
void TProperty_VemtuGDIImageFrm::tagClick() {
    if (ImageCommands::EditElementPicture(*TargetElement, QStringLiteral("BrevoTmp.bmp"), this))
        Changed();
}

void TProperty_VemtuGDIImageFrm::btnChangeImgFromClpClick() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A clipboard without an image is passed over without a message; only an image that cannot be
    // converted is reported.
    if (!data || !data->hasImage())
        return;
    // The bitmap becomes a JPEG picture at the platform's default quality.
    QByteArray jpeg;
    // The buffer writes into jpeg, which is then read back as the encoded picture. JPEG has no
    // alpha channel, so transparency in the copied image is lost.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    TPicture picture;
    // The order of the two tests matters: save fills jpeg, and only if it succeeds does
    // LoadFromBytes read it. A null image makes save fail and so ends in the same message.
    if (!qvariant_cast<QImage>(data->imageData()).save(&buffer, "JPG", 90) || !picture.LoadFromBytes(jpeg)) {
        reportUnreadable();
        return;
    }
    TargetElement->SetPicture(picture);
    Changed();
}

void TProperty_VemtuGDIImageFrm::btnCaClick() {
    TVideoForm capture(ProgramFolder::path(), this);
    if (Dialogs::ShowModal(&capture) != QDialog::Accepted)
        return;
    // The picture belongs to the capture form, a local object, so it has to be handed over before
    // this method returns.
    TargetElement->SetPicture(*capture.imgDestinate->Picture());
    Changed();
}

// Does nothing for an element without stored bytes. Otherwise those bytes are passed on as they
// are, with no new encoding here.
void TProperty_VemtuGDIImageFrm::btnOutPicClick() {
    const QByteArray& bytes = TargetElement->PicStream();
    if (bytes.isEmpty())
        return;
    // The format is found from the content of the bytes, so it does not depend on a file name or
    // on what the save dialog was last set to.
    const QString type = PictureFormatFromStream(bytes);
    QString extension = SavetPicDlg->DefaultExt(), filter = SavetPicDlg->Filter();
    if (!type.isEmpty()) {
        // For a type of "png" the extension becomes "*.png", and arg replaces both markers, so
        // that caption and pattern of the filter name the same type.
        extension = "*." + type;
        filter = GetLangStr("PictureOfType", QStringLiteral("图片文件 (*.%1)|*.%1")).arg(type);
    }
    exportBytes(*SavetPicDlg, bytes, extension, filter);
}

// Both camera menu entries end here and differ only in the name and caption they pass to the form.
void TProperty_VemtuGDIImageFrm::cameraClick(const QString& name, const QString& caption) {
    TCameraFrm camera(this, name, caption);
    if (Dialogs::ShowModal(&camera) != QDialog::Accepted)
        return;
    // The form does not hand the photo over as an object. It is picked up from a fixed file name
    // in the temporary folder, which has to agree with the name used when the photo is saved.
    QFile photo(TempFiles::path("cam.jpg"));
    if (photo.open(QIODevice::ReadOnly))
        showFileBytes(photo.readAll());
    Changed();
}
