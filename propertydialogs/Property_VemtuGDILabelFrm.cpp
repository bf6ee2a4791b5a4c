/*
 * Edits an effect text element and shows just the option groups that its current effect and fill
 * type use. The radio groups have two paths: a Click connection switches the visible groups from
 * the control's own index, while bind carries the value to the element and then runs a follow-up
 * step. Changes that can alter the text's extent end in RefreshSize, which is given the height and
 * width boxes. The dialog also holds its own texture picture in fillPicture_, which feeds the
 * preview and is handed to the element when it needs one.
 */
#include "propertydialogs/Property_VemtuGDILabelFrm.h"

#include "designer/MainFrm.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommonDialogs.h"
#include "platform/Graphics.h"
#include "platform/Hints.h"
#include "platform/RadioGroup.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

// The initialiser does the work: it registers the dialog for the element's class name before main
// starts, and the bool merely gives the call a place to run.
static const bool registered = RegisterPropertyDialog<TProperty_VemtuGDILabelFrm>("TVemtuGDILabel");

using namespace VemtuGDILabel;

namespace {

// The texture a new picture fill starts with: a small seamless weave as a JPEG.
QByteArray builtInTexture() {
    // Drawn in code, so the default texture needs no image file or resource.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(214, 178, 122));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(150, 105, 55), 2));
    // The 45 degree lines start 32 pixels left of the tile so that its lower left part is covered
    // too. The step of 8 divides 32, which makes the tile repeat without a seam: the line from
    // offset 8 leaves the right edge at y = 24, and the one from offset -24 enters the left edge
    // at y = 24.
    for (int offset = -32; offset < 64; offset += 8)
        painter.drawLine(offset, 0, offset + 32, 32);
    painter.setPen(QPen(QColor(245, 225, 180), 1));
    // The light lines use the same step shifted by 4, so they run midway between the dark ones and
    // repeat just as evenly.
    for (int offset = -32; offset < 64; offset += 8)
        painter.drawLine(offset + 4, 0, offset + 36, 32);
    // Painting is ended before the image is encoded, so the saved bytes hold the finished drawing.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

} // namespace

TProperty_VemtuGDILabelFrm::TProperty_VemtuGDILabelFrm()
    : PropertyDialogFor("Property_VemtuGDILabelFrm", QStringLiteral("立体文字属性设置："),
                        "VemtuGDILabel_Old"),
      fillPicture_(std::make_unique<TJPEGImage>()) {
    // Loaded before anything is bound, so that fillTypeChanged has a texture to offer an element
    // without one.
    fillPicture_->LoadFromBytes(builtInTexture());
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    // Height and width are display fields here; RefreshSize is given them after changes that
    // affect the text's extent.
    spHeight->setEnabled(false);
    spWidth->setEnabled(false);
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    RG3DLabelType =
        new TRadioGroup(body(), "RG3DLabelType", QStringLiteral("类别"),
                        {QStringLiteral("一般文字"), QStringLiteral("简单阴影"), QStringLiteral("立体文字"),
                         QStringLiteral("渐变立体"), QStringLiteral("描边文字")},
                        5);
    // showEffectGroups reads the radio group and not the element, so it works whether this
    // connection or the binding below runs first.
    connect(RG3DLabelType, &TRadioGroup::Click, this, [this] { showEffectGroups(); });
    bind(RG3DLabelType, "ShadowType", [this] { RefreshSize(spHeight, spWidth); });
    RG3DLabelFillType = new TRadioGroup(
        body(), "RG3DLabelFillType", QStringLiteral("填充类别"),
        {QStringLiteral("颜色填充"), QStringLiteral("图片填充"), QStringLiteral("颜色梯度")}, 3);
    connect(RG3DLabelFillType, &TRadioGroup::Click, this, [this] { showFillGroups(); });
    // fillTypeChanged, in contrast, asks the element for its brush type, so it belongs in the
    // binding's follow-up and not in a Click connection.
    bind(RG3DLabelFillType, "BrushType", [this] { fillTypeChanged(); });

    txtCaption = new QLineEdit(body());
    txtCaption->setObjectName("txtCaption");
    bind(txtCaption, "Caption", [this] { RefreshSize(spHeight, spWidth); });
    fontControls = createFontControls([this] { RefreshSize(spHeight, spWidth); });
    cob3DLabelTender = new QComboBox(body());
    cob3DLabelTender->setObjectName("cob3DLabelTender");
    cob3DLabelTender->addItems({QStringLiteral("与系统相同"), QStringLiteral("锯齿,加强质量"),
                                QStringLiteral("锯齿,平滑处理"), QStringLiteral("无锯齿,加强质量"),
                                QStringLiteral("无锯齿,平滑处理")});
    bind(cob3DLabelTender, "TextRender");
    ckAuto_Size = newCheckBox("ckAuto_Size", QStringLiteral("自动大小"));
    bind(ckAuto_Size, "Auto_Size", [this] { RefreshSize(spHeight, spWidth); });

    sp3DFillPic = newFlatButton("sp3DFillPic", QStringLiteral("修改填充图片"));
    connect(sp3DFillPic, &QToolButton::clicked, this, &TProperty_VemtuGDILabelFrm::sp3DFillPicClick);
    Img3DFillPic = new QLabel(body());
    Img3DFillPic->setObjectName("Img3DFillPic");
    Img3DFillPic->setFixedSize(64, 64);
    // The picture is stretched to the square preview without keeping its proportions: one of 200
    // by 100 appears squeezed to equal sides.
    Img3DFillPic->setScaledContents(true);
    Img3DFillPic->setFrameShape(QFrame::Box);
    // An element with its own texture replaces the dialog's copy. One without leaves fillPicture_
    // as it is, so the preview shows the texture that choosing picture fill would apply.
    addFill([this] {
        if (!TargetElement->BrushPic()->image().isNull())
            fillPicture_->Assign(*TargetElement->BrushPic());
        showPicture();
    });

    col3DBeginColor = createColorButton("col3DBeginColor", "BrushBeginColor");
    col3DEndColor = createColorButton("col3DEndColor", "BrushEndColor");
    imgSwapColor = newFlatButton("imgSwapColor", QStringLiteral("⇄"));
    Hints::setHint(imgSwapColor, QStringLiteral("交换颜色"));
    connect(imgSwapColor, &QToolButton::clicked, this, &TProperty_VemtuGDILabelFrm::imgSwapColorClick);
    spBrushGradientAngle = newSpinBox("spBrushGradientAngle", 0, 359);
    bindEmptyAsZero(spBrushGradientAngle, "BrushGradientAngle");

    col3DWordBack = createColorButton("col3DWordBack", "ShadowColor");
    // Negative depths are allowed on both axes, so the shadow can be offset in either direction.
    sp3DXDepth = newSpinBox("sp3DXDepth", -1000000, 1000000);
    bind(sp3DXDepth, "ShadowXDepth", [this] { RefreshSize(spHeight, spWidth); });
    sp3DYDepth = newSpinBox("sp3DYDepth", -1000000, 1000000);
    bind(sp3DYDepth, "ShadowYDepth", [this] { RefreshSize(spHeight, spWidth); });

    colOutLineColor = createColorButton("colOutLineColor", "OutLineColor");
    // The lower limit of 1 means an outline can't be given zero width here.
    sp3DOutlineWidth = newSpinBox("sp3DOutlineWidth", 1, 100);
    bind(sp3DOutlineWidth, "OutLineWidth");
    ckIsGlow = newCheckBox("ckIsGlow", QStringLiteral("发光效果"));
    bind(ckIsGlow, "OutLineIsGlow");

    spAngle = createAngleBox([this] { RefreshSize(spHeight, spWidth); });
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo();
    // The four option groups are created in here, and the Click handlers and AfterFill dereference
    // them, so it must come before filling.
    layOut();
    fixFrame();
    finishCreation();
}

// Destroying the unique_ptr member needs the complete TJPEGImage type; defining the destructor
// here puts that requirement on this source file.
TProperty_VemtuGDILabelFrm::~TProperty_VemtuGDILabelFrm() = default;

void TProperty_VemtuGDILabelFrm::layOut() {
    auto* grid = new QGridLayout(body());
    grid->addWidget(newSizeGroup(spHeight, spWidth, spLeft, spTop), 0, 0);
    grid->addWidget(RG3DLabelType, 0, 1);
    grid->addWidget(RG3DLabelFillType, 1, 1);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("文字"),
                             {{{{}, txtCaption}},
                              {{{}, newFontButtonRow(fontControls)}},
                              {{QStringLiteral("字体颜色："), fontControls.colFontColor},
                               {QStringLiteral("字体大小："), fontControls.spFontSize}},
                              {{QStringLiteral("字体轮廓平滑处理："), cob3DLabelTender}, {{}, ckAuto_Size}}}),
                    2, 0, 1, 2);
    GPPic = newGroup("GPPic", QStringLiteral("填充图片"), {{{{}, Img3DFillPic}, {{}, sp3DFillPic}}});
    GPGrad = newGroup("GPGrad", QStringLiteral("梯度颜色"),
                      {{{QStringLiteral("开始颜色："), col3DBeginColor}, {{}, imgSwapColor}},
                       {{QStringLiteral("结束颜色："), col3DEndColor}},
                       {{QStringLiteral("渐进角度："), spBrushGradientAngle}}});
    GPShadow = newGroup("GPShadow", QStringLiteral("阴影"),
                        {{{QStringLiteral("颜色："), col3DWordBack}},
                         {{QStringLiteral("深度：X"), sp3DXDepth}, {QStringLiteral("Y"), sp3DYDepth}}});
    GPOutline = newGroup("GPOutline", QStringLiteral("描边"),
                         {{{QStringLiteral("边颜色："), colOutLineColor}},
                          {{QStringLiteral("边线宽："), sp3DOutlineWidth}},
                          {{{}, ckIsGlow}}});
    // Each pair shares one grid cell. This works because showFillGroups and showEffectGroups make
    // at most one of a pair visible.
    grid->addWidget(GPPic, 3, 0);
    grid->addWidget(GPGrad, 3, 0);
    grid->addWidget(GPShadow, 3, 1);
    grid->addWidget(GPOutline, 3, 1);
    grid->addWidget(
        newGroup("GroupBox5", QStringLiteral("其他属性"),
                 {{{QStringLiteral("旋转角度"), spAngle}, {QStringLiteral("镜像方式："), cobMirrorType}},
                  {{{}, ckNoPrint}},
                  {{QStringLiteral("连接数据库字段："), cobFields}}}),
        4, 0, 1, 2);
}

QStringList TProperty_VemtuGDILabelFrm::RevertedProperties() const {
    // The dialog's own fillPicture_ is not covered by this list; BrushPic names the element's
    // picture.
    return {"Height",        "Width",
            "Left",          "Top",
            "Caption",       "TextRender",
            "ShadowType",    "BrushType",
            "OutLineWidth",  "BrushBeginColor",
            "BrushEndColor", "ShadowColor",
            "ShadowXDepth",  "ShadowYDepth",
            "Angle",         "Auto_Size",
            "MirrorType",    "Tag",
            "Hint",          "Font",
            "BrushPic",      "BrushGradientAngle",
            "OutLineIsGlow", "OutLineColor"};
}

void TProperty_VemtuGDILabelFrm::AfterFill() {
    // Brings the groups in line with the values just filled in, without relying on a click.
    showEffectGroups();
    showFillGroups();
}

void TProperty_VemtuGDILabelFrm::showEffectGroups() {
    // The index is compared with the effect enumerators, so the radio items must stay in enum
    // order. An index outside both tests hides both groups.
    const int effect = RG3DLabelType->ItemIndex();
    GPShadow->setVisible(effect >= Simple && effect <= GradualShadow3D);
    GPOutline->setVisible(effect == OutLine);
}

void TProperty_VemtuGDILabelFrm::showFillGroups() {
    // Colour fill matches neither test and so shows no group in this cell.
    GPPic->setVisible(RG3DLabelFillType->ItemIndex() == TextureBrush);
    GPGrad->setVisible(RG3DLabelFillType->ItemIndex() == GradientBrush);
}

void TProperty_VemtuGDILabelFrm::fillTypeChanged() {
    // An existing picture is kept, so switching to another fill and back does not replace the
    // element's texture with the dialog's.
    if (TargetElement->BrushType() == TextureBrush && TargetElement->BrushPic()->image().isNull())
        TargetElement->SetBrushPic(*fillPicture_);
}

void TProperty_VemtuGDILabelFrm::sp3DFillPicClick() {
    // The dialog object belongs to the main window, so its extension and filter are set again at
    // each use.
    TOpenDialog* dialog = MainFrm->PicDlg;
    dialog->SetDefaultExt("*.jpg");
    dialog->SetFilter("Picture (*.jpg)|*.jpg");
    // The file name is read after a confirmed choice. On cancel or a failed load the element keeps
    // its picture and Changed is not called.
    if (!dialog->Execute() || !loadPictureFile(*fillPicture_, dialog->FileName()))
        return;
    TargetElement->SetBrushPic(*fillPicture_);
    showPicture();
    Changed();
}

void TProperty_VemtuGDILabelFrm::imgSwapColorClick() {
    // The first colour is saved because the next line overwrites it. With red and blue, begin
    // holds red, the first button turns blue and the second then gets red.
    const TColor begin = col3DBeginColor->SelectionColor();
    col3DBeginColor->SetSelectionColor(col3DEndColor->SelectionColor());
    col3DEndColor->SetSelectionColor(begin);
}

void TProperty_VemtuGDILabelFrm::showPicture() {
    Img3DFillPic->setPixmap(QPixmap::fromImage(fillPicture_->image()));
}
