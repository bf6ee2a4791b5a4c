/*
 * Builds the property window for a card side's background and applies its controls to the stage
 * being edited, TargetElement. The constructor creates the controls, ties them to the stage
 * through bind and addFill, and connects the buttons to their click handlers. The two handlers
 * that load a picture put it into the stage first and then finish through showPicture, which also
 * switches the background picture on. Editing, deleting and exporting work on the stage's current
 * picture and call Changed themselves once the operation has gone through.
 */
#include "propertydialogs/Property_BackFrm.h"

#include "designer/ImageCommands.h"
#include "designer/MainFrm.h"
#include "persondata/SharedRoutines.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "propertydialogs/ImageSelFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QToolButton>

// The initialiser runs during static initialisation, so the dialog is registered under the stage
// key without an explicit call. The bool only gives that call a place to run.
static const bool registered = RegisterPropertyDialog<TProperty_BackFrm>(PropertyDialogRegistry::StageKey);

TProperty_BackFrm::TProperty_BackFrm()
    : PropertyDialogFor("Property_BackFrm", QStringLiteral("背景设置"), "DsnStage_Sample") {
    spHeight = new MillimetreBox(body(), "spHeight");
    spWidth = new MillimetreBox(body(), "spWidth");
    spLeft = new MillimetreBox(body(), "spLeft");
    spTop = new MillimetreBox(body(), "spTop");
    // The size of a side is display only: the boxes are read-only and no handler here writes them
    // back to the stage.
    for (MillimetreBox* box : {spHeight, spWidth, spLeft, spTop})
        box->setReadOnly(true);
    addFill([this] {
        spHeight->setPixels(TargetElement->Height());
        spWidth->setPixels(TargetElement->Width());
    });
    colBackground = createColorButton("colBackground", "Color", {}, true);
    ckDisplayBgImg = new QCheckBox(QStringLiteral("显示背景图"), body());
    ckDisplayBgImg->setObjectName("ckDisplayBgImg");
    // showPicture sets the same property from code, so it has to tick this box as well.
    bind(ckDisplayBgImg, "IsFillPic");
    btnChangeImg = newFlatButton("btnChangeImg", QStringLiteral("更改(预设)"));
    btnChangeImg1 = newFlatButton("btnChangeImg1", QStringLiteral("更改(浏览)"));
    btnImageDeal = newFlatButton("btnImageDeal", QStringLiteral("图象处理"));
    btnImageDeal->setToolTip(QStringLiteral("图象处理"));
    connect(btnImageDeal, &QToolButton::clicked, this, &TProperty_BackFrm::btnImageDealClick);
    btnDelBackImg = newFlatButton("btnDelBackImg", QStringLiteral("删除背景图片"));
    btnOutPic = newFlatButton("btnOutPic", QStringLiteral("导出图片"));
    btnOutPic->setToolTip(QStringLiteral("导出图片"));
    ckNoPrint = createNoPrintBox(QStringLiteral("不打印背景"));
    connect(btnChangeImg, &QToolButton::clicked, this, &TProperty_BackFrm::btnChangeImgClick);
    connect(btnChangeImg1, &QToolButton::clicked, this, &TProperty_BackFrm::btnChangeImg1Click);
    connect(btnDelBackImg, &QToolButton::clicked, this, &TProperty_BackFrm::btnDelBackImgClick);
    connect(btnOutPic, &QToolButton::clicked, this, &TProperty_BackFrm::btnOutPicClick);

    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("背景"),
                             {{{QStringLiteral("背景颜色："), colBackground}},
                              {{{}, ckDisplayBgImg}, {{}, ckNoPrint}},
                              {{{}, btnChangeImg}, {{}, btnChangeImg1}},
                              {{{}, btnImageDeal}, {{}, btnDelBackImg}},
                              {{{}, btnOutPic}}}),
                    1, 0);
    // Comes last, after the controls are created, bound and placed in the grid; add new controls
    // above it.
    finishCreation();
}

// Height and Width are left out because this dialog cannot change them.
QStringList TProperty_BackFrm::RevertedProperties() const {
    return {"Picture", "IsFillPic", "Color", "Tag"};
}

// compare returns 0 on a match, so the box is hidden for the stage named DsnStage_PageBg, in
// whatever letter case. Visibility is set both ways, so a later fill for another stage brings the
// box back.
void TProperty_BackFrm::AfterFill() {
    ckNoPrint->setVisible(TargetElement->objectName().compare("DsnStage_PageBg", Qt::CaseInsensitive) != 0);
}

// Expects the new picture to be in the stage already. The property is set before the box is
// ticked, so that the control follows the stage.
void TProperty_BackFrm::showPicture() {
    TargetElement->SetIsFillPic(true);
    Refill([this] { ckDisplayBgImg->setChecked(true); });
    Changed();
}

void TProperty_BackFrm::btnChangeImgClick() {
    TImageSelFrm browser(this);
    browser.SetDefaultFolder(ProgramFolder::file("backImg/"));
    // An accepted browser can still have an empty preview, so both are tested before the stage's
    // picture is replaced.
    if (Dialogs::ShowModal(&browser) != QDialog::Accepted || browser.Preview().Empty())
        return;
    TargetElement->Picture()->Assign(browser.Preview());
    showPicture();
}

void TProperty_BackFrm::btnChangeImg1Click() {
    if (!MainFrm->OpenDlg1->Execute())
        return;
    // When the file cannot be loaded, IsFillPic and its checkbox stay as they were and no change
    // is announced.
    if (!loadPictureFile(*TargetElement->Picture(), MainFrm->OpenDlg1->FileName()))
        return;
    showPicture();
}

void TProperty_BackFrm::btnImageDealClick() {
    if (ImageCommands::EditPictureOf(*TargetElement->Picture(), this))
        Changed();
}

void TProperty_BackFrm::btnDelBackImgClick() {
    // Deleting from a stage without a picture is not a change. Otherwise only the picture goes;
    // IsFillPic keeps its value.
    if (TargetElement->Picture()->Empty())
        return;
    TargetElement->Picture()->Clear();
    Changed();
}

// Returns the default extension as a wildcard, then a filter of the form label|pattern. Known
// graphic classes are mapped by name and the rest by looking at the bytes: if the detected format
// is "PNG", the result is "*.png" and "PNG (*.png)|*.png".
std::pair<QString, QString> TProperty_BackFrm::ExportFormat(const TPicture& picture) {
    const QString kind = picture.GraphicClass();
    if (kind == "TBitmap")
        return {"*.bmp", Messages::PictureKindsFilter({"*.bmp"}, false)};
    if (kind == "TJPEGImage")
        return {"*.jpg", "JPG (*.jpg)|*.jpg"};
    if (kind == "TIcon")
        return {"*.ico", "ICO (*.ico)|*.ico"};
    if (kind == "TMetafile")
        return {"*.emf", "EMF (*.emf)|*.emf"};
    // Any other kind is written in the format it is held in.
    const QString format = PictureFormatFromStream(picture.FileBytes());
    // Bytes of an unrecognised format are offered as GIF, in the extension here and in the filter
    // below alike.
    const QString extension = format.isEmpty() ? QStringLiteral("gif") : format.toLower();
    return {"*." + extension,
            format.isEmpty() ? "GIF (*.gif)|*.gif" : format + " (*." + extension + ")|*." + extension};
}

void TProperty_BackFrm::btnOutPicClick() {
    const TPicture& picture = *TargetElement->Picture();
    // A picture without width has nothing to export, so the handler ends before a format is worked
    // out.
    if (picture.Width() <= 0)
        return;
    const auto [extension, filter] = ExportFormat(picture);
    // The bytes are passed on as held, without conversion, which is why the extension has to come
    // from the picture and not from the user.
    if (exportBytes(*MainFrm->OutPicDlg, picture.FileBytes(), extension, filter))
        Changed();
}
