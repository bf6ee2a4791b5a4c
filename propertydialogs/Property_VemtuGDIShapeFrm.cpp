/*
 * Edits a shape element: its outline, text, border and one of four kinds of fill. Most lists and
 * radio groups are bound by item position, so the order of their items is part of the stored
 * values. The fill type also selects a page of a stacked widget, and therefore list items, pages
 * and the fill type enum have to stay in the same order. The caption and the picture bypass bind:
 * the caption converts line ends in both directions, and the picture buttons work on the element's
 * picture object and then call showPicture and Changed themselves.
 */
#include "propertydialogs/Property_VemtuGDIShapeFrm.h"

#include "designer/MainFrm.h"
#include "platform/Canvas.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommonDialogs.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace VemtuGDIShape;

// Registration happens while statics are initialised; the string is the element's class name and
// has to match it exactly.
static const bool registered = RegisterPropertyDialog<TProperty_VemtuGDIShapeFrm>("TVemtuGDIShape");

namespace {

// Callers bind the result by index, so inserting or reordering items changes which value each
// entry stands for.
QComboBox* newList(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// Builds one page of the fill stack as a two-column grid. The controls arrive as children of the
// dialog body, and adding them to the grid makes them children of the panel, so they show and hide
// with their page.
QWidget* panelOf(QWidget* parent, const char* name, const QList<std::pair<QString, QWidget*>>& rows) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* grid = new QGridLayout(panel);
    for (int row = 0; row < rows.size(); ++row) {
        // An empty caption leaves column 0 free and the control still goes into column 1, so
        // controls line up with or without labels.
        if (!rows[row].first.isEmpty()) {
            auto* label = new QLabel(rows[row].first, panel);
            label->setObjectName("lb_" + rows[row].second->objectName());
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(rows[row].second, row, 1);
    }
    // This is the row after the last control. It takes up all spare height, which keeps the rows
    // together at the top: with three rows, 0 to 2, row 3 stretches.
    grid->setRowStretch(int(rows.size()), 1);
    return panel;
}

} // namespace

QList<QIcon> TProperty_VemtuGDIShapeFrm::HatchPreviews() {
    // A temporary element without a parent does the drawing, so the previews come from the same
    // drawing code as real shapes. Despite its name it is not a QPainter; that one is called on.
    TVemtuGDIShape painter(nullptr);
    painter.SetBounds(0, 0, 24, 24);
    painter.SetVemtuShapeType(qzSquare);
    painter.SetFillType(VemtuGDIShape::ftHatch);
    painter.SetPenWidth(1);
    QList<QIcon> previews;
    // Styles run from 0 to 52. The position in the returned list equals the style number, and the
    // combo box relies on that.
    for (int style = 0; style < 53; ++style) {
        painter.SetHatchStyle(style);
        QImage preview(24, 24, QImage::Format_ARGB32);
        // A new QImage has undefined content, so it is filled before the shape is drawn over it.
        preview.fill(Qt::white);
        QPainter on(&preview);
        TCanvas canvas(&on);
        painter.DrawTo(canvas, 0, 0, 1);
        previews << QIcon(QPixmap::fromImage(preview));
    }
    return previews;
}

TProperty_VemtuGDIShapeFrm::TProperty_VemtuGDIShapeFrm()
    : PropertyDialogFor("Property_VemtuGDIShapeFrm", QStringLiteral("形状属性设置："),
                        "VemtuGDIShape_Sample") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");
    // The item's position is what gets bound as VemtuShapeType, so the sequence of these sixteen
    // names must follow the element's shape values. The final argument is separate from the item
    // list.
    RGVemtuShapeType =
        new TRadioGroup(body(), "RGVemtuShapeType", QStringLiteral("形状类别"),
                        {QStringLiteral("左爆炸形"), QStringLiteral("右爆炸形"), QStringLiteral("五角形"),
                         QStringLiteral("菱形"), QStringLiteral("正立三角形"), QStringLiteral("倒立三角形"),
                         QStringLiteral("左三角形"), QStringLiteral("右三角形"), QStringLiteral("切角矩形"),
                         QStringLiteral("五边形"), QStringLiteral("长方形"), QStringLiteral("正方形"),
                         QStringLiteral("圆角长方形"), QStringLiteral("圆角正方形    "),
                         QStringLiteral("圆形"), QStringLiteral("椭圆形")},
                        4);
    bind(RGVemtuShapeType, "VemtuShapeType");

    txtVemtushapeCaption = new QPlainTextEdit(body());
    txtVemtushapeCaption->setObjectName("txtVemtushapeCaption");
    txtVemtushapeCaption->setMaximumHeight(70);
    // The element's text uses CR LF while the editor works with a bare LF. A caption "a\r\nb" is
    // therefore given to the editor as "a\nb" and turned back on the way out.
    addFill([this] { txtVemtushapeCaption->setPlainText(text("Caption").replace("\r\n", "\n")); });
    // toPlainText separates lines with LF alone, so putting CR LF in place of each LF can't double
    // the CR.
    connect(txtVemtushapeCaption, &QPlainTextEdit::textChanged, this, whenShown([this] {
                setText("Caption", txtVemtushapeCaption->toPlainText().replace('\n', "\r\n"));
            }));
    btnFont = createFontButton();
    cobAlignment = newList(body(), "cobAlignment",
                           {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    bind(cobAlignment, "Alignment");
    cobLayOut = newList(body(), "cobLayOut",
                        {QStringLiteral("上对齐"), QStringLiteral("居中"), QStringLiteral("下对齐")});
    bind(cobLayOut, "LayOut");
    ckWrodWrap = new QCheckBox(QStringLiteral("自动换行"), body());
    ckWrodWrap->setObjectName("ckWrodWrap");
    bind(ckWrodWrap, "WordWrap");
    cobWordDirection =
        newList(body(), "cobWordDirection", {QStringLiteral("从左到右"), QStringLiteral("从上到下")});
    bind(cobWordDirection, "WordDirection");

    cobshapePenType = createPenStyleCombo("cobshapePenType", "PenStyle");
    colVemtuPenColor = createColorButton("colVemtuPenColor", "PenColor");
    spVemtushapePenWidth = new QSpinBox(body());
    spVemtushapePenWidth->setObjectName("spVemtushapePenWidth");
    spVemtushapePenWidth->setRange(0, 100);
    bind(spVemtushapePenWidth, "PenWidth");
    cobFillType = newList(body(), "cobFillType",
                          {QStringLiteral("颜色填充"), QStringLiteral("纹理填充"),
                           QStringLiteral("渐进色填充"), QStringLiteral("图片填充")});
    // fillPanels is still unset at this point; it is assigned in createFillPanels below. The
    // handler must therefore not run before the constructor gets that far.
    bind(cobFillType, "FillType", [this] { fillPanels->setCurrentIndex(cobFillType->currentIndex()); });
    ckIsBrush = new QCheckBox(QStringLiteral("是否填充"), body());
    ckIsBrush->setObjectName("ckIsBrush");
    bind(ckIsBrush, "IsBrush");
    // Called before the layout is built, because the returned stack is placed inside the fill
    // group.
    QWidget* fills = createFillPanels();

    spAngle = createAngleBox();
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo({false, true, true, true});

    // Size and text share the top row, the sixteen shape choices span both columns beneath it,
    // then come border and fill, and the remaining settings span the bottom.
    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(RGVemtuShapeType, 1, 0, 1, 2);
    grid->addWidget(
        newGroup("GroupBox2", QStringLiteral("文字"),
                 {{{{}, txtVemtushapeCaption}},
                  {{{}, btnFont}, {{}, ckWrodWrap}},
                  {{QStringLiteral("水平对齐："), cobAlignment}, {QStringLiteral("垂直对齐："), cobLayOut}},
                  {{QStringLiteral("文字方向："), cobWordDirection}}}),
        0, 1);
    grid->addWidget(newGroup("GroupBox3", QStringLiteral("边框"),
                             {{{QStringLiteral("样式"), cobshapePenType}},
                              {{QStringLiteral("颜色"), colVemtuPenColor}},
                              {{QStringLiteral("宽度"), spVemtushapePenWidth}}}),
                    2, 0);
    grid->addWidget(newGroup("GroupBox4", QStringLiteral("填充"),
                             {{{QStringLiteral("填充方式："), cobFillType}, {{}, ckIsBrush}}, {{{}, fills}}}),
                    2, 1);
    grid->addWidget(
        newGroup("GroupBox5", QStringLiteral("其他属性"),
                 {{{QStringLiteral("旋转角度"), spAngle}, {QStringLiteral("镜像方式："), cobMirrorType}},
                  {{{}, ckNoPrint}, {QStringLiteral("连接数据库字段："), cobFields}}}),
        3, 0, 1, 2);
    // Comes last, once each control exists and each fill callback is registered.
    finishCreation();
}

// Creates the controls of all four fill kinds at once and returns the stack. Controls on hidden
// pages remain bound, so the settings of each kind are kept while another is shown.
QWidget* TProperty_VemtuGDIShapeFrm::createFillPanels() {
    fillPanels = new QStackedWidget(body());
    colFillColor = createColorButton("colFillColor", "BrushColor");
    colHatchForeColor = createColorButton("colHatchForeColor", "HatchForeColor");
    colHatchBackColor = createColorButton("colHatchBackColor", "HatchBackColor");
    cobHatchType = new QComboBox(body());
    cobHatchType->setObjectName("cobHatchType");
    cobHatchType->setIconSize(QSize(24, 24));
    // The previews are drawn anew for each dialog that is constructed, 53 small images in all.
    const QList<QIcon> previews = HatchPreviews();
    // Items are added in style order, so the item index bound to HatchStyle is the style itself,
    // and the number beside the icon shows the same value.
    for (int style = 0; style < previews.size(); ++style)
        cobHatchType->addItem(previews[style], QString::number(style));
    bind(cobHatchType, "HatchStyle");
    cobGradientType =
        newList(body(), "cobGradientType",
                {QStringLiteral("水平渐进"), QStringLiteral("垂直渐进"), QStringLiteral("左对角渐进"),
                 QStringLiteral("右对角渐进"), QStringLiteral("椭圆渐进")});
    bind(cobGradientType, "GradientType");
    colBeginGradientColor = createColorButton("colBeginGradientColor", "GradientBeginColor");
    colGradientEndColor = createColorButton("colGradientEndColor", "GradientEndColor");
    imgShape = new QLabel(body());
    imgShape->setObjectName("imgShape");
    // showPicture scales to this label's size, so the fixed size also sets the largest preview.
    imgShape->setFixedSize(80, 60);
    imgShape->setAlignment(Qt::AlignCenter);
    imgShape->setFrameShape(QFrame::StyledPanel);
    // The picture has no bound control, so the preview needs its own step when the dialog is
    // filled.
    addFill([this] { showPicture(); });
    btnModifyImg = new QPushButton(QStringLiteral("<< 修改"), body());
    btnModifyImg->setObjectName("btnModifyImg");
    btnClearImg = new QPushButton(QStringLiteral("清除"), body());
    btnClearImg->setObjectName("btnClearImg");
    connect(btnModifyImg, &QPushButton::clicked, this, &TProperty_VemtuGDIShapeFrm::btnModifyImgClick);
    connect(btnClearImg, &QPushButton::clicked, this, &TProperty_VemtuGDIShapeFrm::btnClearImgClick);

    // Pages are addressed by index: 0 colour, 1 hatch, 2 gradient, 3 picture. A new fill kind
    // needs a page here and an item in cobFillType at the same position.
    fillPanels->addWidget(panelOf(fillPanels, "pnlColorFill", {{QStringLiteral("填充颜色"), colFillColor}}));
    fillPanels->addWidget(panelOf(fillPanels, "pnlHatchFill",
                                  {{QStringLiteral("纹理颜色"), colHatchForeColor},
                                   {QStringLiteral("背景颜色"), colHatchBackColor},
                                   {QStringLiteral("纹理样式："), cobHatchType}}));
    fillPanels->addWidget(panelOf(fillPanels, "pnlGradient",
                                  {{QStringLiteral("渐进方式："), cobGradientType},
                                   {QStringLiteral("开始颜色"), colBeginGradientColor},
                                   {QStringLiteral("结束颜色"), colGradientEndColor}}));
    fillPanels->addWidget(
        panelOf(fillPanels, "pnlImg", {{{}, imgShape}, {{}, btnModifyImg}, {{}, btnClearImg}}));
    return fillPanels;
}

QStringList TProperty_VemtuGDIShapeFrm::RevertedProperties() const {
    // Picture is included because the buttons change the element's picture directly, and the
    // settings of all fill kinds are listed whichever one is active.
    return {"Height",
            "Left",
            "Top",
            "Width",
            "VemtuShapeType",
            "Caption",
            "PenStyle",
            "PenColor",
            "PenWidth",
            "FillType",
            "IsBrush",
            "Angle",
            "MirrorType",
            "BrushColor",
            "HatchForeColor",
            "HatchBackColor",
            "HatchStyle",
            "GradientType",
            "GradientBeginColor",
            "GradientEndColor",
            "Picture",
            "Font",
            "Alignment",
            "LayOut",
            "WordWrap",
            "WordDirection",
            "Tag",
            "Hint"};
}

void TProperty_VemtuGDIShapeFrm::AfterFill() {
    // Selects the page from the element's value, so the right one shows before the user touches
    // the list. The cast relies on the enum values matching the page indices.
    fillPanels->setCurrentIndex(int(TargetElement->FillType()));
}

void TProperty_VemtuGDIShapeFrm::showPicture() {
    const QImage picture = TargetElement->Picture()->image();
    // A null picture clears the label, and scaled is not called on a null pixmap. Otherwise the
    // picture is fitted into 80 by 60 with its proportions kept: 400 by 200 becomes 80 by 40, and
    // 400 by 400 becomes 60 by 60.
    imgShape->setPixmap(picture.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(picture).scaled(imgShape->size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
}

void TProperty_VemtuGDIShapeFrm::btnModifyImgClick() {
    TOpenDialog open(this, "OpenPicDlg");
    open.SetDefaultExt(".Jpg");
    open.SetFilter("Images (*.dib;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg");
    // The file is loaded straight into the element's picture, with no copy in the dialog. If the
    // user cancels or loading fails, neither the preview is redrawn nor Changed called.
    if (!open.Execute() || !loadPictureFile(*TargetElement->Picture(), open.FileName()))
        return;
    showPicture();
    Changed();
}

void TProperty_VemtuGDIShapeFrm::btnClearImgClick() {
    // The picture object stays in place and just its content is dropped, so showPicture can go on
    // asking it for an image.
    TargetElement->Picture()->Clear();
    showPicture();
    Changed();
}
