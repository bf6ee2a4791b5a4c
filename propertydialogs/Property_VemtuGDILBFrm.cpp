/*
 * Edits a text box element through controls bound by property name, and keeps the controls that
 * depend on each other in step. The constructor creates and binds the controls, then layOut places
 * them in groups. Handlers passed to bind read the element rather than the control, so they count
 * on the new value having reached it. From there updateEnabledStates greys out what the current
 * mode does not use, and refillDerived copies back the size and word spacing, which change as a
 * result of other settings. BeforeShow and AfterRestore manage the element's link to the main
 * window's rich edit.
 */
#include "propertydialogs/Property_VemtuGDILBFrm.h"

#include "designer/MainFrm.h"
#include "platform/ColorPickerButton.h"
#include "platform/RadioGroup.h"
#include "platform/RichEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

// Runs during static initialisation, so the dialog is registered under the element's class name
// without any other code calling into this source.
static const bool registered = RegisterPropertyDialog<TProperty_VemtuGDILBFrm>("TVemtuGDILB");

namespace {

// The money amount is shown only where the system language is one of the first four variants.
bool moneyShown() {
    // Without a main window the value is 0, which lies outside 1 to 4, so the money group stays
    // hidden.
    const int sub = MainFrm ? MainFrm->SubLangId : 0;
    return sub >= 1 && sub <= 4;
}

} // namespace

TProperty_VemtuGDILBFrm::TProperty_VemtuGDILBFrm()
    : PropertyDialogFor("Property_VemtuGDILBFrm", QStringLiteral("文字属性设置："), "VemtuGDILB_Old") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    ckIsMoneyLabel = new QCheckBox(QStringLiteral("大写货币文字"), body());
    ckIsMoneyLabel->setObjectName("ckIsMoneyLabel");
    // moneyChanged touches controls created further down, such as txtCaption and RGHAlign, so it
    // must not run before the constructor has set those pointers.
    bind(ckIsMoneyLabel, "IsMoneyLabel", [this] { moneyChanged(); });
    spMoneyNum = new QDoubleSpinBox(body());
    spMoneyNum->setObjectName("spMoneyNum");
    // The spin box clamps to this range. With two decimals the largest amounts need about 15
    // significant digits, which a double can still hold.
    spMoneyNum->setRange(-1e12, 1e12);
    spMoneyNum->setDecimals(2);
    bindEmptyAsZero(spMoneyNum, "MoneyNum", [this] { moneyChanged(); });

    txtCaption = new QLineEdit(body());
    txtCaption->setObjectName("txtCaption");
    txtCaption->setStyleSheet("color: blue");
    bind(txtCaption, "Caption", [this] { refillDerived(); });
    fontControls = createFontControls([this] { refillDerived(); });

    RGWordDirection = new TRadioGroup(body(), "RGWordDirection", QStringLiteral("文字方向"),
                                      {QStringLiteral("横排"), QStringLiteral("竖排")});
    bind(RGWordDirection, "WordDirection", [this] { repaintAndRefill(); });
    RGShowType = new TRadioGroup(body(), "RGShowType", QStringLiteral("显示方式"),
                                 {QStringLiteral("单行，自动宽度"), QStringLiteral("单行，固定宽，自动分散"),
                                  QStringLiteral("多行，固定宽，自动分行")});
    // The show type gets its own handler because it decides which controls are usable and also
    // resets the spacings.
    bind(RGShowType, "ShowType", [this] { RGShowTypeClick(); });
    RGHAlign = new TRadioGroup(body(), "RGHAlign", QStringLiteral("水平对齐方式"),
                               {QStringLiteral("靠左"), QStringLiteral("居中"), QStringLiteral("靠右")});
    bind(RGHAlign, "HWordLayout");
    RGVAlign = new TRadioGroup(body(), "RGVAlign", QStringLiteral("垂直对齐方式"),
                               {QStringLiteral("靠上"), QStringLiteral("居中"), QStringLiteral("靠下")});
    bind(RGVAlign, "VWordLayout");

    spWordSpace = newSpinBox("spWordSpace", -1000000, 1000000);
    bind(spWordSpace, "WordSpace", [this] { repaintAndRefill(); });
    spLineSpace = newSpinBox("spLineSpace", -1000000, 1000000);
    bind(spLineSpace, "LineSpace");
    ckIsOKAlign = new QCheckBox(QStringLiteral("分行对齐"), body());
    ckIsOKAlign->setObjectName("ckIsOKAlign");
    bind(ckIsOKAlign, "IsOKAlign");

    cobPenType = createPenStyleCombo("cobPenType", "PenStyle");
    colPenColor = createColorButton("colPenColor", "PenColor");
    spPenWidth = newSpinBox("spPenWidth", 0, 10000);
    bind(spPenWidth, "PenWidth", [this] { refillDerived(); });
    colFillColor = createColorButton("colFillColor", "BrushColor");
    ckIsBrush = new QCheckBox(QStringLiteral("是否填充"), body());
    ckIsBrush->setObjectName("ckIsBrush");
    bind(ckIsBrush, "IsBrush");

    spAngle = createAngleBox([this] { repaintAndRefill(); });
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo();
    layOut();
    // GPMoney is created in layOut, so its visibility can't be set earlier. Hiding the group
    // leaves its two controls bound.
    GPMoney->setVisible(moneyShown());
    fixFrame();
    finishCreation();
}

// Needs every control to exist already, since it passes their pointers into the groups, and it is
// also where GPMoney gets its value.
void TProperty_VemtuGDILBFrm::layOut() {
    auto* grid = new QGridLayout(body());
    grid->addWidget(newSizeGroup(spHeight, spWidth, spLeft, spTop), 0, 0);
    GPMoney = newGroup("GPMoney", {}, {{{{}, ckIsMoneyLabel}, {QStringLiteral("货币数值："), spMoneyNum}}});
    grid->addWidget(GPMoney, 0, 1);
    QWidget* styles = newFontButtonRow(fontControls);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("文字"),
                             {{{{}, txtCaption}},
                              {{{}, styles}},
                              {{QStringLiteral("字体颜色："), fontControls.colFontColor},
                               {QStringLiteral("字体大小："), fontControls.spFontSize}}}),
                    1, 0, 1, 2);
    grid->addWidget(RGWordDirection, 2, 0);
    grid->addWidget(RGShowType, 2, 1);
    grid->addWidget(RGHAlign, 3, 0);
    grid->addWidget(RGVAlign, 3, 1);
    grid->addWidget(
        newGroup("GroupBox3", QStringLiteral("间距"),
                 {{{QStringLiteral("字间距："), spWordSpace}, {QStringLiteral("行间距："), spLineSpace}},
                  {{{}, ckIsOKAlign}}}),
        4, 0, 1, 2);
    grid->addWidget(
        newGroup("GroupBox4", QStringLiteral("边框及填充属性"),
                 {{{QStringLiteral("样式"), cobPenType}, {QStringLiteral("颜色"), colPenColor}},
                  {{QStringLiteral("宽度"), spPenWidth}, {QStringLiteral("填充颜色"), colFillColor}},
                  {{{}, ckIsBrush}}}),
        5, 0);
    grid->addWidget(
        newGroup("GroupBox5", QStringLiteral("其他属性"),
                 {{{QStringLiteral("旋转角度"), spAngle}, {QStringLiteral("镜像方式："), cobMirrorType}},
                  {{{}, ckNoPrint}},
                  {{QStringLiteral("连接数据库字段："), cobFields}}}),
        5, 1);
}

QStringList TProperty_VemtuGDILBFrm::RevertedProperties() const {
    // These strings must match the element's property names exactly; the compiler can't catch a
    // misspelt one.
    return {"Height",    "Left",          "Top",      "Width",       "IsMoneyLabel", "MoneyNum",
            "Caption",   "WordDirection", "ShowType", "HWordLayout", "VWordLayout",  "WordSpace",
            "LineSpace", "PenStyle",      "PenColor", "PenWidth",    "BrushColor",   "IsBrush",
            "Angle",     "MirrorType",    "Tag",      "Hint",        "Font",         "IsOKAlign"};
}

void TProperty_VemtuGDILBFrm::BeforeShow() {
    // The link is made whatever IsOKAlign says, while AfterRestore keeps it just for an aligned
    // element. Without a main window the existing link is left alone.
    if (MainFrm)
        TargetElement->SetLinkRichEdit(MainFrm->RichEdit_GDILB);
}

void TProperty_VemtuGDILBFrm::AfterRestore() {
    // The condition groups as (IsOKAlign and MainFrm), so if either is missing the link is cleared
    // with nullptr.
    TargetElement->SetLinkRichEdit(TargetElement->IsOKAlign() && MainFrm ? MainFrm->RichEdit_GDILB : nullptr);
}

void TProperty_VemtuGDILBFrm::AfterFill() {
    updateEnabledStates();
}

void TProperty_VemtuGDILBFrm::updateEnabledStates() {
    // Size, line spacing and both alignments are editable in this one show type. In the others
    // they are greyed out but keep showing their values.
    const bool fixedBox = TargetElement->ShowType() == TVemtuGDILB::stNone;
    spHeight->setEnabled(fixedBox);
    spWidth->setEnabled(fixedBox);
    spLineSpace->setEnabled(fixedBox);
    ckIsOKAlign->setEnabled(fixedBox);
    RGHAlign->setEnabled(fixedBox);
    RGVAlign->setEnabled(fixedBox);
    // The amount and the caption exclude each other: with IsMoneyLabel set the number can be
    // edited and the text can't, and the other way round.
    spMoneyNum->setEnabled(TargetElement->IsMoneyLabel());
    txtCaption->setEnabled(!TargetElement->IsMoneyLabel());
}

void TProperty_VemtuGDILBFrm::refillDerived() {
    Refill([this] {
        spHeight->setPixels(TargetElement->Height());
        spWidth->setPixels(TargetElement->Width());
        // The spin box takes whole numbers, so the spacing is rounded for display. In the default
        // rounding mode 2.6 shows as 3, and a tie goes to the even number, so 2.5 shows as 2.
        spWordSpace->setValue(int(std::nearbyint(TargetElement->WordSpace())));
    });
}

void TProperty_VemtuGDILBFrm::repaintAndRefill() {
    // The refresh comes first so that the values copied back are those the element has after it.
    RefreshElement(TargetElement);
    refillDerived();
}

void TProperty_VemtuGDILBFrm::RGShowTypeClick() {
    RefreshElement(TargetElement);
    updateEnabledStates();
    // Line spacing goes back to 0 on each change of show type, outside Refill, unlike the values
    // that refillDerived copies from the element.
    spLineSpace->setValue(0);
    refillDerived();
    // This must follow refillDerived, which would otherwise overwrite the 0 with the element's
    // spacing. For stResetByWidth the spacing just read from the element stays.
    if (RGShowType->ItemIndex() != TVemtuGDILB::stResetByWidth)
        spWordSpace->setValue(0);
}

void TProperty_VemtuGDILBFrm::moneyChanged() {
    updateEnabledStates();
    // The caption is read back from the element because switching the money mode or changing the
    // amount can alter it while the edit itself is disabled.
    Refill([this] { txtCaption->setText(TargetElement->Caption()); });
    refillDerived();
}
