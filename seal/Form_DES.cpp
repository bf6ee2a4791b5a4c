/*
 * Lets the user design a seal: parameter controls on tabbed pages feed a drawing, and its picture
 * passes through image effects into a zoomable preview. A changed parameter goes to RE_DRAW, which
 * records it in the table of the current seal type, draws again and reapplies the effects. Each
 * type has its own table, so its edits survive a switch to another type and back. Code that fills
 * the controls sets busy_ first and calls RE_DRAW once at the end. EditStamp runs the whole course
 * for one element: parameter text in, dialog, then picture and text out.
 */
#include "seal/Form_DES.h"

#include "elements/VemtuGDIImage.h"
#include "imaging/Imager.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace StampParameters;

namespace {

// Percentages without the sign. The box that offers them is editable, so CB_ViewChange must cope
// with other text as well.
const QStringList ZoomItems = {"500", "400", "300", "200", "100", "90", "80",
                               "70",  "60",  "50",  "40",  "30",  "20", "10"};
// The order matters: the tables store the index, and updateEnabled takes index 0 as the ring
// arrangement.
const QStringList ArrangementItems = {"环排", "平排"};
// Listed ahead of the system's own fonts; the first one is what every font box starts with.
const QStringList SealFonts = {"宋体", "黑体", "楷体", "仿宋", "隶书"};

// The label of a track bar: its caption and the position shown in brackets.
struct TrackBarCaption {
    // The slider's object name; with "_Label" added it is also the key of the translated caption.
    const char* name;
    // Ends in an open bracket; updateEffectLabels adds the number and the closing bracket.
    const char* caption;
    // Added to the position for display only. The saturation bar rests at -1, so an offset of 1
    // makes it read 0.
    int shownOffset;
};
const TrackBarCaption TrackBarCaptions[] = {
    {"TB_Gaussianblur", "高斯模糊　(", 0}, {"TB_Lightness", "亮度　　　(", 0},
    {"TB_Contrast", "对比度　　(", 0},     {"TB_Saturation", "饱和度　　(", 1},
    {"TB_Sharpen", "锐化　　　(", 0},      {"TB_Sponge", "海绵　　　(", 0},
    {"TB_MS", "磨砂　　　(", 0},           {"TB_Block", "块　(", 0},
};

// A chosen symbol picture as the seal keeps it: at most 1024 pixels on a side, so that the
// stamp parameter text stays small.
QImage SymbolPicture(const QImage& picture) {
    constexpr int Largest = 1024;
    if (picture.width() <= Largest && picture.height() <= Largest)
        return picture;
    // The longer side becomes 1024 and the other follows in proportion: 4096 by 1024 turns into
    // 1024 by 256.
    return picture.scaled(Largest, Largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Rounds by the current floating-point mode, by default to the nearest integer with ties to the
// even one: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::lrint(value));
}

// Rows of a form; each caption is named after its control ("lb_" and the control's name).
void addRows(QWidget* owner, const QList<QPair<QString, QWidget*>>& rows) {
    // Adding a row gives the control the owner as its parent, so controls created as children of
    // the dialog move into their page. Lookups by name from the dialog still find them, because
    // findChild searches all levels.
    auto* form = new QFormLayout(owner);
    for (const auto& [caption, control] : rows) {
        // Rows without a caption get no label, and so no "lb_" name to translate.
        if (caption.isEmpty())
            form->addRow(QString(), control);
        else {
            auto* label = new QLabel(caption, owner);
            label->setObjectName("lb_" + control->objectName());
            form->addRow(label, control);
        }
    }
}

// A group box with the rows of a form.
QGroupBox* group(const char* name, const QString& title, const QList<QPair<QString, QWidget*>>& rows) {
    // Made without a parent; the layout that the box is added to gives it one.
    auto* box = named(new QGroupBox(title), name);
    addRows(box, rows);
    return box;
}

// Made without a parent; the tab widget takes ownership when the constructor adds the page.
QWidget* page(const char* name, const QList<QPair<QString, QWidget*>>& rows) {
    auto* widget = named(new QWidget, name);
    addRows(widget, rows);
    return widget;
}

} // namespace

// k_ is the number of millimetres in one design pixel, an inch being 25.4 mm. drawing_ is built
// from it, so k_ must be declared before drawing_ in the class.
TF_DES::TF_DES(QWidget* parent) : QDialog(parent), k_(25.4 / DesignPixelsPerInch), drawing_(k_) {
    setObjectName("F_DES");
    setWindowTitle("图章/印章 制作");
    // Every type starts from its preset; record and loadParameters later change these entries for
    // the life of the dialog.
    for (int type : SealTypes())
        tables_.insert(TableName(type), Preset(type));
    createToolBar();
    PageCont = named(new QTabWidget(this), "PageCont");
    PageCont->addTab(createOutlinePage(), "外框");
    PageCont->addTab(createText1Page(), "文本1");
    PageCont->addTab(createText2Page(), "文本2");
    PageCont->addTab(createText3Page(), "文本3");
    PageCont->addTab(createEffectsPage(), "特效");
    btnOK = named(new QPushButton("确认(&O)", this), "btnOK");
    btnCancel = named(new QPushButton("取消", this), "btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &TF_DES::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(PageCont);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(createPreview(), 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addLayout(body);
    resize(960, 640);
    (new TMultilanguage(this))->SetActive(true);
    // Keys a stored table lacks keep the round seal's values.
    busy_ = true;
    // With busy_ set the change signals neither record nor draw. The first drawing comes from
    // Execute, once the real parameters are known.
    PaintValue(Preset(Round));
    busy_ = false;
}

TF_DES::~TF_DES() = default;

void TF_DES::createToolBar() {
    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    PopupMenu = named(new QMenu(this), "PopupMenu");
    // The group is exclusive, so one seal type is checked at a time, whether it sits in the main
    // menu or in the submenu.
    auto* types = new QActionGroup(this);
    // Adds a checkable entry that carries its seal type as data. C0Click reads the type from there
    // and typeItem searches by it, so the tag must be the type's StampParameters constant.
    const auto item = [&](QMenu* menu, const char* name, const QString& caption, int tag) {
        QAction* action = named(menu->addAction(caption), name);
        action->setData(tag);
        action->setCheckable(true);
        types->addAction(action);
        typeItems_ << action;
        connect(action, &QAction::triggered, this, [this, action] { C0Click(action); });
        return action;
    };
    C0 = item(PopupMenu, "C0", "圆形章", Round);
    C1 = item(PopupMenu, "C1", "椭圆章", Oval);
    C2 = named(PopupMenu->addMenu("方形章"), "C2");
    // The submenu's own entry is outside the action group, so nothing unchecks it automatically;
    // C0Click and loadParameters set its mark by hand.
    C2->menuAction()->setCheckable(true);
    N1 = item(C2, "N1", "财务专用章", FinanceSquare);
    NF_4 = item(C2, "NF_4", "四字方章", FourCharacterSquare);
    N6 = item(C2, "N6", "左一右二方章", LeftOneRightTwoSquare);
    N18 = item(C2, "N18", "左二右一方章", LeftTwoRightOneSquare);
    N19 = item(C2, "N19", "上一下二方章", TopOneBottomTwoSquare);
    N20 = item(C2, "N20", "上二下一方章", TopTwoBottomOneSquare);
    C3 = item(PopupMenu, "C3", "扁形章", Flat);
    C4 = item(PopupMenu, "C4", "菱形章", Diamond);
    C5 = item(PopupMenu, "C5", "三角章", Triangle);
    PopupMenu->addSeparator();
    N23 = named(PopupMenu->addAction("设定颜色"), "N23");
    connect(N23, &QAction::triggered, this, &TF_DES::N23Click);
    // Only sets the mark: setChecked does not emit triggered, so C0Click does not run while the
    // controls are still missing.
    C0->setChecked(true);

    const auto button = [&](const char* name, const QString& caption) {
        auto* tool = named(new QToolButton(ToolBar1), name);
        tool->setText(caption);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ToolBar1->addWidget(tool);
        return tool;
    };
    tbSavePic = button("tbSavePic", "导出为图像");
    tbCopyPic = button("tbCopyPic", "复制到剪贴板");
    tbType = button("tbType", "修改图章样式");
    tbType->setMenu(PopupMenu);
    // The button has no action of its own; pressing it opens the menu at once.
    tbType->setPopupMode(QToolButton::InstantPopup);
    connect(tbSavePic, &QToolButton::clicked, this, &TF_DES::savePicture);
    connect(tbCopyPic, &QToolButton::clicked, this, &TF_DES::copyPicture);
}

QWidget* TF_DES::createPreview() {
    GroupBox2 = named(new QGroupBox(" 预览 ", this), "GroupBox2");
    CB_View = named(new QComboBox(GroupBox2), "CB_View");
    CB_View->setEditable(true);
    CB_View->addItems(ZoomItems);
    CB_View->setCurrentText("100");
    // textActivated reports the user's choices but not setCurrentText, so CB_ViewChange can write
    // the corrected number back without calling itself.
    connect(CB_View, &QComboBox::textActivated, this, &TF_DES::CB_ViewChange);
    ScrollBox1 = named(new QScrollArea(GroupBox2), "ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Base);
    // The second selector reaches the widget inside the viewport, which the first one alone would
    // leave unstyled.
    ScrollBox1->setStyleSheet(
        "QScrollArea { background: white; } QScrollArea > QWidget > QWidget { background: white; }");
    fcImage = new TfcImager(ScrollBox1, "fcImage");
    ScrollBox1->setWidget(fcImage);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(named(new QLabel("缩放:", GroupBox2), "lbZoom"));
    zoom->addWidget(CB_View);
    zoom->addWidget(new QLabel("%", GroupBox2));
    zoom->addStretch();
    auto* layout = new QVBoxLayout(GroupBox2);
    layout->addLayout(zoom);
    layout->addWidget(ScrollBox1, 1);
    return GroupBox2;
}

// Makes a box for a measure in millimetres. Entering it in parameterControls_ is what makes it
// load and save: its object name in capitals is the table key, and Kind::Length has the value
// converted, since tables hold design pixels. With offset set, the box also takes negative values.
QDoubleSpinBox* TF_DES::length(const char* name, bool offset) {
    auto* box = named(new QDoubleSpinBox(this), name);
    box->setDecimals(4);
    box->setSingleStep(0.1);
    box->setRange(offset ? -1000 : 0, 1000);
    parameterControls_ << ParameterControl{box, Kind::Length};
    // Connected after the set-up calls, so they cannot start a redraw while other controls do not
    // exist yet. The other factories keep the same order.
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { RE_DRAW(box); });
    return box;
}

// For numbers that are not lengths, such as angles and boldness; the table holds them exactly as
// shown, without the k_ factor.
QDoubleSpinBox* TF_DES::raw(const char* name, double minimum, double maximum) {
    auto* box = named(new QDoubleSpinBox(this), name);
    box->setDecimals(2);
    box->setRange(minimum, maximum);
    parameterControls_ << ParameterControl{box, Kind::Raw};
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { RE_DRAW(box); });
    return box;
}

QComboBox* TF_DES::choice(const char* name, const QStringList& items) {
    auto* box = named(new QComboBox(this), name);
    box->addItems(items);
    parameterControls_ << ParameterControl{box, Kind::Index};
    // Adding the first item already moves the index from -1 to 0, which would redraw too early if
    // this were connected before addItems.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { RE_DRAW(box); });
    return box;
}

// Fonts are stored by name, not by index, because the list depends on the fonts of the machine.
// The box is editable so that PaintValue can show a stored name that is not in the list.
QComboBox* TF_DES::fontBox(const char* name) {
    auto* box = named(new QComboBox(this), name);
    box->setEditable(true);
    box->addItems(SealFonts);
    box->addItems(QFontDatabase::families());
    box->setCurrentText(SealFonts.first());
    parameterControls_ << ParameterControl{box, Kind::Font};
    connect(box, &QComboBox::currentTextChanged, this, [this, box] { RE_DRAW(box); });
    return box;
}

QLineEdit* TF_DES::textBox(const char* name) {
    auto* edit = named(new QLineEdit(this), name);
    parameterControls_ << ParameterControl{edit, Kind::Text};
    // textChanged also fires for setText, so filling this box from a table has to happen under
    // busy_.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { RE_DRAW(edit); });
    return edit;
}

QWidget* TF_DES::createOutlinePage() {
    SPE_W = length("SPE_W");
    PLAN_H = length("PLAN_H");
    PLAN_W = length("PLAN_W");
    CB_Style = named(new QComboBox(this), "CB_Style");
    CB_Style->addItems({"五星", "自定义"});
    parameterControls_ << ParameterControl{CB_Style, Kind::Index};
    // Built here and not by choice(), because a change must go to CB_StyleChange, which may first
    // ask for a picture. That slot redraws without a sender, so the index is not recorded in the
    // table.
    connect(CB_Style, &QComboBox::currentIndexChanged, this, &TF_DES::CB_StyleChange);
    Btn_TH = named(new QPushButton("图符", this), "Btn_TH");
    // Matches the initial index 0, the star; updateEnabled takes over from the first redraw.
    Btn_TH->setEnabled(false);
    connect(Btn_TH, &QPushButton::clicked, this, &TF_DES::Btn_THClick);
    SPE_STAR = length("SPE_STAR");
    SPB_H = length("SPB_H");
    SPB_W = length("SPB_W");
    SPB_L = length("SPB_L", true);
    SPB_T = length("SPB_T", true);
    CL_LW = length("CL_LW");
    CL_JJ = length("CL_JJ");
    CL_H = length("CL_H");
    CL_W = length("CL_W");
    CL_L = length("CL_L", true);
    CL_T = length("CL_T", true);
    StaticText3 = named(new QLabel("当前输出(mm):", this), "StaticText3");
    ST_MJ = named(new QLabel(this), "ST_MJ");

    auto* widget = named(new QWidget, "TabOutline");
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(group("GroupBoxBorder", " 边线(mm) ",
                            {{"线　宽：", SPE_W}, {"高　度：", PLAN_H}, {"宽　度：", PLAN_W}}));
    layout->addWidget(group("GroupBoxSymbol", " 图符(mm) ",
                            {{"类　型：", CB_Style},
                             {{}, Btn_TH},
                             {"半　径：", SPE_STAR},
                             {"高度", SPB_H},
                             {"宽度", SPB_W},
                             {"右移", SPB_L},
                             {"下移", SPB_T}}));
    layout->addWidget(group(
        "GroupBoxCentre", " 中心框/线(mm) ",
        {{"线宽", CL_LW}, {"间距", CL_JJ}, {"高度", CL_H}, {"宽度", CL_W}, {"右移", CL_L}, {"下移", CL_T}}));
    auto* size = new QHBoxLayout;
    size->addWidget(StaticText3);
    size->addWidget(ST_MJ, 1);
    layout->addLayout(size);
    layout->addStretch();
    return widget;
}

QWidget* TF_DES::createText1Page() {
    FontD = fontBox("FontD");
    LE_TXT = textBox("LE_TXT");
    // The arrangement decides which fields can be edited: the ring uses SPE_F_R and SPE_JD, the
    // flat line uses F1_L and F1_T.
    CB_F1_Style = choice("CB_F1_Style", ArrangementItems);
    F1_H = length("F1_H");
    F1_W = length("F1_W");
    SPE_F_H = length("SPE_F_H");
    SPE_F_W = length("SPE_F_W");
    SPE_F_R = length("SPE_F_R");
    SPE_F_B = raw("SPE_F_B", 0, 10);
    SPE_JD = raw("SPE_JD", -360, 360);
    F1_L = length("F1_L", true);
    F1_T = length("F1_T", true);
    return page("TabText1", {{"字体：", FontD},
                             {{}, LE_TXT},
                             {"排列", CB_F1_Style},
                             {"高度", F1_H},
                             {"宽度", F1_W},
                             {"字高", SPE_F_H},
                             {"字宽", SPE_F_W},
                             {"半径", SPE_F_R},
                             {"加粗", SPE_F_B},
                             {"角度", SPE_JD},
                             {"右移", F1_L},
                             {"下移", F1_T}});
}

QWidget* TF_DES::createText2Page() {
    FontD2 = fontBox("FontD2");
    SPE_TXT_2 = textBox("SPE_TXT_2");
    SPE_F2_XW = length("SPE_F2_XW");
    SPE_F2_H = length("SPE_F2_H");
    SPE_F2_W = length("SPE_F2_W");
    // This text has no arrangement choice, so updateEnabled leaves its offsets alone and they can
    // be edited at any time.
    SPE_F2_L = length("SPE_F2_L", true);
    SPE_F2_T = length("SPE_F2_T", true);
    return page("TabText2", {{"字体：", FontD2},
                             {{}, SPE_TXT_2},
                             {"宽　度：", SPE_F2_XW},
                             {"字　高：", SPE_F2_H},
                             {"字　宽：", SPE_F2_W},
                             {"水平偏移", SPE_F2_L},
                             {"垂直偏移", SPE_F2_T}});
}

QWidget* TF_DES::createText3Page() {
    Font_Code = fontBox("Font_Code");
    TXT_Code = textBox("TXT_Code");
    // Works as for the first text: index 0 opens CODE_R and CODE_JD, the other opens CODE_L and
    // CODE_T.
    Code_Style = choice("Code_Style", ArrangementItems);
    CODE_HEIGHT = length("CODE_HEIGHT");
    CODE_WIDTH = length("CODE_WIDTH");
    CODE_H = length("CODE_H");
    CODE_W = length("CODE_W");
    CODE_WT = raw("CODE_WT", 0, 10);
    CODE_R = length("CODE_R");
    CODE_JD = raw("CODE_JD", -360, 360);
    CODE_L = length("CODE_L", true);
    CODE_T = length("CODE_T", true);
    return page("TabText3", {{"字体：", Font_Code},
                             {{}, TXT_Code},
                             {"排列", Code_Style},
                             {"高度", CODE_HEIGHT},
                             {"宽度", CODE_WIDTH},
                             {"字高", CODE_H},
                             {"字宽", CODE_W},
                             {"加粗", CODE_WT},
                             {"半径", CODE_R},
                             {"角度", CODE_JD},
                             {"水平偏移", CODE_L},
                             {"垂直偏移", CODE_T}});
}

QSlider* TF_DES::trackBar(const char* name, int minimum, int maximum, int position) {
    auto* bar = named(new QSlider(Qt::Horizontal, this), name);
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    // The label is found through its slider: updateEffectLabels writes its text and
    // createEffectsPage places it in the form.
    trackBarLabels_.insert(bar, new QLabel(this));
    // These two values are input to the drawing itself, so a change needs a full RE_DRAW. The
    // other bars work on the finished picture and take the shorter way.
    const bool frosting = QLatin1String(name) == "TB_MS" || QLatin1String(name) == "TB_Block";
    connect(bar, &QSlider::valueChanged, this,
            frosting ? &TF_DES::TB_MSChange : &TF_DES::TB_GaussianblurChange);
    return bar;
}

// These controls are not entered in parameterControls_. Their values travel in the stamp's Effect
// instead of a type's table, so they stay as they are when the seal type changes.
QWidget* TF_DES::createEffectsPage() {
    const auto check = [this](const char* name, const QString& caption, bool on) {
        auto* box = named(new QCheckBox(caption, this), name);
        box->setChecked(on);
        connect(box, &QCheckBox::toggled, this, &TF_DES::TB_GaussianblurChange);
        return box;
    };
    CB_HorizontallyFlipped = check("CB_HorizontallyFlipped", "水平翻转", false);
    CB_VerticallyFlipped = check("CB_VerticallyFlipped", "垂直翻转", false);
    CB_Transparent = check("CB_Transparent", "透明背景", true);
    CB_GrayScale = check("CB_GrayScale", "灰度", false);
    CB_Embossed = check("CB_Embossed", "浮雕", false);
    CB_Inverted = check("CB_Inverted", "反相", false);
    SP_rotate = named(new QSpinBox(this), "SP_rotate");
    SP_rotate->setRange(-360, 360);
    connect(SP_rotate, &QSpinBox::valueChanged, this, &TF_DES::TB_GaussianblurChange);
    TB_Gaussianblur = trackBar("TB_Gaussianblur", 0, 20, 0);
    TB_Lightness = trackBar("TB_Lightness", 0, 255, 0);
    TB_Contrast = trackBar("TB_Contrast", -500, 500, 0);
    TB_Saturation = trackBar("TB_Saturation", -256, 254, -1);
    TB_Sharpen = trackBar("TB_Sharpen", 0, 100, 0);
    TB_Sponge = trackBar("TB_Sponge", 0, 20, 0);
    TB_MS = trackBar("TB_MS", 0, 10, 0);
    TB_Block = trackBar("TB_Block", 1, 5, 1);
    // Must wait until the last bar exists, because it looks up each bar of TrackBarCaptions and
    // uses it without a null check.
    updateEffectLabels();

    auto* widget = named(new QWidget, "TabEffects");
    auto* layout = new QVBoxLayout(widget);
    auto* checks = new QGridLayout;
    const QList<QCheckBox*> boxes = {CB_HorizontallyFlipped, CB_VerticallyFlipped, CB_Transparent,
                                     CB_GrayScale,           CB_Embossed,          CB_Inverted};
    // Three boxes to a row: index 4 lands in row 1, column 1.
    for (int i = 0; i < boxes.size(); ++i)
        checks->addWidget(boxes[i], i / 3, i % 3);
    layout->addLayout(checks);
    auto* form = new QFormLayout;
    form->addRow(named(new QLabel("绕中心旋转角度", widget), "lb_SP_rotate"), SP_rotate);
    for (QSlider* bar :
         {TB_Gaussianblur, TB_Lightness, TB_Contrast, TB_Saturation, TB_Sharpen, TB_Sponge, TB_MS, TB_Block})
        form->addRow(trackBarLabels_.value(bar), bar);
    layout->addLayout(form);
    layout->addStretch();
    return widget;
}

// Returns a copy; a type with no entry gives an empty table and adds nothing to tables_.
StampParameters::Table TF_DES::TableOf(int type) const {
    return tables_.value(TableName(type));
}

// Returns null for an unknown type. loadParameters merely compares the result, so in that case no
// entry ends up checked.
QAction* TF_DES::typeItem(int type) const {
    for (QAction* item : typeItems_)
        if (item->data().toInt() == type)
            return item;
    return nullptr;
}

// Expects ListBox_Param to be filled beforehand; empty text means a new seal. Returns true only
// after OK, when ListBox_Param and the picture for ApplyTo have been renewed. After Cancel the
// text is still the one passed in.
bool TF_DES::Execute() {
    if (ListBox_Param.isEmpty()) {
        // Does the same as picking the round seal in the menu, including the first drawing.
        C0Click(C0);
    } else if (const std::optional<Stamp> stamp = Read(ListBox_Param)) {
        loadParameters(*stamp);
    } else {
        Dialogs::MessageBox(GetLangStr("SealParamsUnreadable", "图章参数无法读取，已改用默认的圆形章。"),
                            NoticeTitle(), Dialogs::MB_ICONWARNING);
        C0Click(C0);
    }
    return Dialogs::ShowModal(this) == QDialog::Accepted;
}

// Puts a stored stamp into the dialog. The draw style comes from the stamp itself, whereas C0Click
// derives it from the type.
void TF_DES::loadParameters(const Stamp& stamp) {
    drawStyle_ = stamp.Style;
    desType_ = stamp.Type;
    // Replaces the preset of this type, so returning to it later brings back the stored values and
    // not the defaults.
    tables_[TableName(desType_)] = stamp.Parameters;
    for (QAction* item : typeItems_)
        item->setChecked(item == typeItem(desType_));
    C2->menuAction()->setChecked(desType_ >= FourCharacterSquare);
    busy_ = true;
    PaintValue(stamp.Parameters);
    color_ = stamp.Color;
    // The symbol type is not part of the table: a stored picture stands for the custom symbol.
    symbol_ = stamp.Symbol;
    // Has to follow PaintValue, which may set this box from the table. busy_ is still on, so
    // CB_StyleChange returns at once and no file dialog opens.
    if (!symbol_.isNull())
        CB_Style->setCurrentIndex(1);
    showEffects(stamp.Effect);
    busy_ = false;
    // No sender is passed: the values have just come from the table, so there is nothing to
    // record.
    RE_DRAW();
}

// Switches to the seal type held by the entry, both for a menu pick and for the default in
// Execute. busy_ keeps the signals of the controls being filled from writing half-loaded values
// into a table.
void TF_DES::C0Click(QAction* item) {
    busy_ = true;
    item->setChecked(true);
    const int type = item->data().toInt();
    drawStyle_ = DrawStyleOfType(type);
    C2->menuAction()->setChecked(type >= FourCharacterSquare);
    // Styles beyond the oval start on the custom symbol with no picture, so no star is shown for
    // them. PaintValue runs later and may still set the box if the table has a value for it.
    CB_Style->setCurrentIndex(drawStyle_ > OvalStyle ? 1 : 0);
    if (drawStyle_ > OvalStyle)
        symbol_ = QImage();
    desType_ = type;
    // Holds any edits made to this type earlier in the dialog, since record writes them there.
    PaintValue(tables_.value(TableName(type)));
    busy_ = false;
    RE_DRAW();
}

// Fills the parameter controls from a table; the caller must have set busy_. A missing text clears
// its box, while any other missing value leaves the control as it was. That is why the constructor
// paints a complete preset first.
void TF_DES::PaintValue(const Table& table) {
    for (const ParameterControl& control : parameterControls_) {
        // Keys are the object names in capitals, the form in which record writes them.
        const QString value = table.value(control.widget->objectName().toUpper()).trimmed();
        if (control.kind == Kind::Text) {
            static_cast<QLineEdit*>(control.widget)->setText(value);
            continue;
        }
        if (value.isEmpty())
            continue;
        // Gives 0 for text that is not a number and expects a decimal point in every locale. For a
        // font name the result goes unused.
        const double number = value.toDouble();
        switch (control.kind) {
        case Kind::Length:
            // At 96 design pixels per inch a stored 48 would show as 12.7 mm; recordedValue
            // divides by the same k_ to get 48 back.
            static_cast<QDoubleSpinBox*>(control.widget)->setValue(number * k_);
            break;
        case Kind::Raw:
            static_cast<QDoubleSpinBox*>(control.widget)->setValue(number);
            break;
        case Kind::Index:
            static_cast<QComboBox*>(control.widget)->setCurrentIndex(roundEven(number));
            break;
        case Kind::Font:
            static_cast<QComboBox*>(control.widget)->setCurrentText(value);
            break;
        // Texts were dealt with above; the case is here so that the switch names every kind.
        case Kind::Text:
            break;
        }
    }
}

// The reverse of PaintValue: each kind must be written in the form that method reads, with lengths
// turned back into design pixels.
QString TF_DES::recordedValue(const ParameterControl& control) const {
    switch (control.kind) {
    case Kind::Text:
        return static_cast<QLineEdit*>(control.widget)->text();
    case Kind::Length:
        return FormatReal(static_cast<QDoubleSpinBox*>(control.widget)->value() / k_);
    case Kind::Raw:
        return FormatReal(static_cast<QDoubleSpinBox*>(control.widget)->value());
    case Kind::Index:
        return QString::number(static_cast<QComboBox*>(control.widget)->currentIndex());
    case Kind::Font:
        return static_cast<QComboBox*>(control.widget)->currentText();
    }
    return {};
}

// Stores one control's value in the current type's table. The sender is matched by pointer, so an
// object not entered in parameterControls_ changes nothing.
void TF_DES::record(QObject* sender) {
    for (const ParameterControl& control : parameterControls_)
        if (control.widget == sender)
            tables_[TableName(desType_)].setValue(sender->objectName().toUpper(), recordedValue(control));
}

void TF_DES::updateEnabled() {
    // Both indexes are tested separately, so with no selection (-1) the star radius and the
    // picture fields are all disabled.
    const bool star = CB_Style->currentIndex() == 0;
    const bool picture = CB_Style->currentIndex() == 1;
    SPE_STAR->setEnabled(star);
    for (QWidget* control :
         {static_cast<QWidget*>(SPB_H), static_cast<QWidget*>(SPB_W), static_cast<QWidget*>(SPB_L),
          static_cast<QWidget*>(SPB_T), static_cast<QWidget*>(Btn_TH)})
        control->setEnabled(picture);
    // Radius and angle belong to the ring, the offsets to the flat line, so one pair is open while
    // the other is closed.
    const bool ring1 = CB_F1_Style->currentIndex() == 0;
    SPE_JD->setEnabled(ring1);
    SPE_F_R->setEnabled(ring1);
    F1_L->setEnabled(!ring1);
    F1_T->setEnabled(!ring1);
    const bool ring3 = Code_Style->currentIndex() == 0;
    CODE_JD->setEnabled(ring3);
    CODE_R->setEnabled(ring3);
    CODE_L->setEnabled(!ring3);
    CODE_T->setEnabled(!ring3);
}

// Collects what the drawing needs by asking the controls by object name, so renaming a control
// cuts it off from the drawing. Lengths are passed in millimetres as shown, not in the table's
// design pixels.
SealSettings TF_DES::currentSettings() const {
    SealSettings settings = SealSettings::Read(
        [this](const QString& name) -> double {
            // The two sliders are neither combo boxes nor double spin boxes, so the searches below
            // would miss them and return 0.
            if (name == "TB_MS")
                return TB_MS->value();
            if (name == "TB_Block")
                return TB_Block->value();
            // For a combo box the number is its index; a name that matches no control at all reads
            // as 0.
            if (auto* combo = findChild<QComboBox*>(name))
                return combo->currentIndex();
            auto* box = findChild<QDoubleSpinBox*>(name);
            return box ? box->value() : 0;
        },
        [this](const QString& name) -> QString {
            if (auto* edit = findChild<QLineEdit*>(name))
                return edit->text();
            // Font names live in combo boxes, which are tried once no line edit has the name.
            auto* combo = findChild<QComboBox*>(name);
            return combo ? combo->currentText() : QString();
        });
    // These three have no control of that name to read from, so they come from the dialog's own
    // fields.
    settings.DrawStyle = drawStyle_;
    settings.Color = Colors::toQColor(color_);
    settings.Symbol = symbol_;
    return settings;
}

// The one way to a new preview. A sender has its value recorded first; callers without one have
// changed something that is not kept in the table. busy_ also blocks a second run started by a
// signal raised during this one.
void TF_DES::RE_DRAW(QObject* sender) {
    if (busy_)
        return;
    busy_ = true;
    if (sender)
        record(sender);
    updateEnabled();
    drawing_.Draw(currentSettings());
    // The drawing is reduced to the zoomed size first, and the effects then work on that smaller
    // picture.
    fcImage->SetPicture(drawing_.Reduced(previewSize_));
    // Called directly and without a busy_ test of its own, so it takes effect even though busy_ is
    // set here.
    TB_GaussianblurChange();
    ST_MJ->setText(drawing_.SizeText(previewSize_));
    busy_ = false;
}

StampParameters::Effects TF_DES::currentEffects() const {
    Effects e;
    e.HorizontallyFlipped = CB_HorizontallyFlipped->isChecked();
    e.VerticallyFlipped = CB_VerticallyFlipped->isChecked();
    e.Transparent = CB_Transparent->isChecked();
    e.GrayScale = CB_GrayScale->isChecked();
    e.Embossed = CB_Embossed->isChecked();
    e.Inverted = CB_Inverted->isChecked();
    e.Rotate = SP_rotate->value();
    e.GaussianBlur = TB_Gaussianblur->value();
    e.Lightness = TB_Lightness->value();
    e.Contrast = TB_Contrast->value();
    e.Saturation = TB_Saturation->value();
    e.Sharpen = TB_Sharpen->value();
    e.Sponge = TB_Sponge->value();
    // Frosting and block are gathered for saving with the stamp; TB_GaussianblurChange leaves them
    // out because the drawing has already used them.
    e.Frosting = TB_MS->value();
    e.Block = TB_Block->value();
    return e;
}

// Callers set busy_, or the frosting and block bars would each start a redraw. Sliders and the
// angle box clamp to their range: a stored block of 9 becomes 5.
void TF_DES::showEffects(const Effects& e) {
    CB_HorizontallyFlipped->setChecked(e.HorizontallyFlipped);
    CB_VerticallyFlipped->setChecked(e.VerticallyFlipped);
    CB_Transparent->setChecked(e.Transparent);
    CB_GrayScale->setChecked(e.GrayScale);
    CB_Embossed->setChecked(e.Embossed);
    CB_Inverted->setChecked(e.Inverted);
    SP_rotate->setValue(e.Rotate);
    TB_Gaussianblur->setValue(e.GaussianBlur);
    TB_Lightness->setValue(e.Lightness);
    TB_Contrast->setValue(e.Contrast);
    TB_Saturation->setValue(e.Saturation);
    TB_Sharpen->setValue(e.Sharpen);
    TB_Sponge->setValue(e.Sponge);
    TB_MS->setValue(e.Frosting);
    TB_Block->setValue(e.Block);
    // A control emits nothing when its value stays the same, so the labels are refreshed
    // explicitly.
    updateEffectLabels();
}

void TF_DES::updateEffectLabels() {
    for (const TrackBarCaption& caption : TrackBarCaptions) {
        QSlider* bar = findChild<QSlider*>(QLatin1String(caption.name));
        // The caption, the shown position and a bracket are joined: saturation at -1 ends in
        // "(0)", and at 10 in "(11)".
        trackBarLabels_.value(bar)->setText(
            GetLangStr(QLatin1String(caption.name) + "_Label", QString::fromUtf8(caption.caption)) +
            QString::number(bar->value() + caption.shownOffset) + ")");
    }
}

// Applies the effects to the picture already held by fcImage without drawing the seal again, which
// keeps slider moves short. RE_DRAW calls it as its next-to-last step, after handing over a new
// picture.
void TF_DES::TB_GaussianblurChange() {
    updateEffectLabels();
    const Effects e = currentEffects();
    ImagerSettings settings;
    settings.HorizontallyFlipped = e.HorizontallyFlipped;
    settings.VerticallyFlipped = e.VerticallyFlipped;
    settings.GrayScale = e.GrayScale;
    settings.Embossed = e.Embossed;
    settings.Inverted = e.Inverted;
    settings.Transparent = e.Transparent;
    settings.RotationAngle = e.Rotate;
    settings.GaussianBlur = e.GaussianBlur;
    settings.Lightness = e.Lightness;
    settings.Contrast = e.Contrast;
    settings.Saturation = e.Saturation;
    settings.Sharpen = e.Sharpen;
    settings.Sponge = e.Sponge;
    fcImage->SetSettings(settings);
}

void TF_DES::TB_MSChange() {
    // Done before RE_DRAW, which returns at once while busy_ is set and would then leave the
    // labels behind.
    updateEffectLabels();
    RE_DRAW();
}

// Cancelling keeps the colour. It belongs to the stamp and not to a type's table, so it is redrawn
// without a sender and stays the same across seal types.
void TF_DES::N23Click() {
    QColor color = Colors::toQColor(color_);
    if (Dialogs::SelectColor(color))
        color_ = Colors::fromQColor(color);
    RE_DRAW();
}

void TF_DES::CB_StyleChange() {
    if (busy_)
        return;
    // Choosing the custom symbol leads straight to the file dialog, which redraws by itself; the
    // star needs no more than a redraw.
    if (CB_Style->currentIndex() == 1)
        Btn_THClick();
    else
        RE_DRAW();
}

// Serves both the button and the switch to the custom symbol in CB_StyleChange.
void TF_DES::Btn_THClick() {
    symbol_ = QImage();
    const QString file = Dialogs::OpenFile(
        Messages::OpenTitle(),
        TOpenDialog::qtFilter(Messages::PictureKindsFilter({"*.jpg", "*.jpeg", "*.bmp", "*.ico"})));
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        QImage picture(file);
        if (picture.isNull()) {
            Dialogs::MessageBox(Messages::PictureFileUnreadable(file), NoticeTitle(),
                                Dialogs::MB_ICONWARNING);
            return;
        }
        // Reduced before it is kept, so the drawing and the stored stamp use the same picture.
        symbol_ = SymbolPicture(picture);
    }
    RE_DRAW();
}

void TF_DES::CB_ViewChange() {
    bool ok = false;
    int percent = CB_View->currentText().trimmed().toInt(&ok);
    // Text that is not a whole number counts as 100, the rest is held between 1 and 1000: "abc"
    // gives 100, "5000" gives 1000 and "250" stays.
    percent = std::clamp(ok ? percent : 100, 1, 1000);
    CB_View->setCurrentText(QString::number(percent));
    // PreviewSize stands for 100 percent, so 50 gives half of it.
    previewSize_ = roundEven(percent / 100.0 * SealDrawing::PreviewSize);
    RE_DRAW();
}

QImage TF_DES::GetPIC() const {
    // Processed() stems from a picture reduced to previewSize_, so that size goes along with the
    // drawing's rectangle. The last argument is true for a rotated seal that is not round: an oval
    // at 90 degrees gives true, a round one false.
    return SealDrawing::Output(fcImage->Processed(), drawing_.OutputRect(), previewSize_,
                               SP_rotate->value() != 0 && drawStyle_ != RoundStyle);
}

StampParameters::Stamp TF_DES::CurrentStamp() const {
    Stamp stamp;
    stamp.Type = desType_;
    stamp.Style = drawStyle_;
    stamp.Color = color_;
    // Already up to date, because RE_DRAW records each edit as it happens.
    stamp.Parameters = TableOf(desType_);
    stamp.Effect = currentEffects();
    // loadParameters takes any stored picture as a sign of the custom symbol. Saving one while the
    // star is selected would bring the seal back with the wrong symbol type.
    if (CB_Style->currentIndex() == 1)
        stamp.Symbol = symbol_;
    return stamp;
}

// Fixes the results before the dialog closes, so ApplyTo can use them afterwards without drawing
// again.
void TF_DES::btnOKClick() {
    ListBox_Param = Write(CurrentStamp());
    // The pixel just inside the top left corner supplies the colour that ApplyTo sets as
    // transparent.
    stampKeyColor_ = fcImage->Processed().pixelColor(1, 1);
    stampPicture_ = GetPIC();
    accept();
}

// Meant to follow an accepted Execute, since the picture and its key colour are set by btnOKClick.
// An element that is not a TVemtuGDIImage is left unchanged.
void TF_DES::ApplyTo(TGraphicControl& element) const {
    auto* image = qobject_cast<TVemtuGDIImage*>(&element);
    if (!image)
        return;
    TPicture picture;
    picture.SetImage(stampPicture_);
    image->SetPicture(picture);
    image->SetTransparent(CB_Transparent->isChecked());
    image->SetTransparentColor(Colors::fromQColor(stampKeyColor_));
    // The caption carries the parameter text; EditStamp reads it from there next time, which keeps
    // the seal editable after it has become a picture.
    image->Caption()->SetLines(ListBox_Param);
}

void TF_DES::savePicture() {
    const QString file = Dialogs::SaveFile(
        tbSavePic->text(),
        TOpenDialog::qtFilter(Messages::PictureKindsFilter({"*.bmp", "*.png", "*.jpg"}, false)));
    if (file.isEmpty())
        return;
    QString failure;
    // The file's suffix picks the format, so "seal.png" gives "png". The array has to be a named
    // variable that outlives the call, because constData points into it.
    const QByteArray format = QFileInfo(file).suffix().toLatin1();
    if (!SavePictureWhole(file, GetPIC(), format.constData(), -1, &failure))
        Dialogs::MessageBox(failure, NoticeTitle(), Dialogs::MB_ICONWARNING);
}

void TF_DES::copyPicture() {
    // The same picture that export and OK use, effects included.
    QApplication::clipboard()->setImage(GetPIC());
}

// Returns true only when the element was changed; a different kind of element or a cancelled
// dialog gives false and leaves it alone.
bool EditStamp(TGraphicControl& element) {
    auto* image = qobject_cast<TVemtuGDIImage*>(&element);
    if (!image)
        return false;
    // An image that has no parent is its own window; the dialog then gets no parent instead of the
    // image itself.
    TF_DES maker(image->window() != image ? image->window() : nullptr);
    // Must come before Execute, which decides from this text whether to load a stored seal or
    // start a new one.
    maker.ListBox_Param = image->Caption()->lines();
    if (!maker.Execute())
        return false;
    maker.ApplyTo(*image);
    return true;
}
