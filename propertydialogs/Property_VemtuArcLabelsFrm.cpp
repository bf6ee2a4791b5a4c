/*
 * Builds and registers the property dialog of an arc text element. The constructor creates the
 * controls and ties them to the element, layOut then places the finished controls in grids, and
 * finishCreation closes the set-up, so that order has to stay. Ring colours and widths reach the
 * element through its two pens instead of through a property name. The arc type decides which
 * controls make sense: enableCircleControls reads it from the element, both after the dialog is
 * filled and after the user picks another type.
 */
#include "propertydialogs/Property_VemtuArcLabelsFrm.h"

#include "platform/ColorPickerButton.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

// The variable exists for its initialiser, which registers the dialog during static
// initialisation, so no other code has to name the class. The string is the key it is registered
// under.
static const bool registered = RegisterPropertyDialog<TProperty_VemtuArcLabelsFrm>("TVemtuArcLabels");

using namespace VemtuArcLabels;

TProperty_VemtuArcLabelsFrm::TProperty_VemtuArcLabelsFrm()
    : PropertyDialogFor("Property_VemtuArcLabelsFrm", QStringLiteral("弧形字属性设置："),
                        "VemtuArcLabels_Old") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    // Nothing here maps a caption to a value, so the position of an item has to agree with the arc
    // type it stands for: the two circles first, then the two open arcs.
    RGVemtuArcType = new TRadioGroup(body(), "RGVemtuArcType", QStringLiteral("类别"),
                                     {QStringLiteral("顺时圆形"), QStringLiteral("逆时圆形"),
                                      QStringLiteral("顺时弧形"), QStringLiteral("逆时弧形")},
                                     4);
    // The hook reads the arc type back from the element and not from the group, so it depends on
    // the binding having written the new value first.
    bind(RGVemtuArcType, "ArcType", [this] { enableCircleControls(); });
    txtVemtuArcLabelCaption = new QLineEdit(body());
    txtVemtuArcLabelCaption->setObjectName("txtVemtuArcLabelCaption");
    bind(txtVemtuArcLabelCaption, "Caption");
    fontControls = createFontControls();
    cobVemtuArcTextRender = new QComboBox(body());
    cobVemtuArcTextRender->setObjectName("cobVemtuArcTextRender");
    cobVemtuArcTextRender->addItems({QStringLiteral("与系统相同"), QStringLiteral("锯齿,加强质量"),
                                     QStringLiteral("锯齿,平滑处理"), QStringLiteral("无锯齿,加强质量"),
                                     QStringLiteral("无锯齿,平滑处理")});
    bind(cobVemtuArcTextRender, "TextRender");

    // Parent for what applies to full circles alone. Qt disables the children of a disabled
    // widget, so one call on this panel covers the start angle, the balance and both rings.
    pnlCyclePara = new QWidget(body());
    pnlCyclePara->setObjectName("pnlCyclePara");
    spVemtuArcAngle = newSpinBox("spVemtuArcAngle", 0, 355);
    bind(spVemtuArcAngle, "StartAngle");
    cobVemtuArcBalanceType = new QComboBox(body());
    cobVemtuArcBalanceType->setObjectName("cobVemtuArcBalanceType");
    cobVemtuArcBalanceType->addItems({QStringLiteral("左右对称"), QStringLiteral("上下对称")});
    bind(cobVemtuArcBalanceType, "BalanceType");

    ckVemtuArcDisplayOut = newCheckBox("ckVemtuArcDisplayOut", QStringLiteral("显示外圆"));
    bind(ckVemtuArcDisplayOut, "DisplayOutCycle");
    colVemtuArcOutColor = new TColorPickerButton(body(), "colVemtuArcOutColor");
    colVemtuArcOutColor->UseColourTexts();
    spVemtuArcOutWidth = newSpinBox("spVemtuArcOutWidth", 0, 10000);
    // The accessor is passed as a member pointer, which lets the same function serve both rings.
    bindRingPen(colVemtuArcOutColor, spVemtuArcOutWidth, &TVemtuArcLabels::OutCyclePen);
    spVemtuArcOutSpace = newSpinBox("spVemtuArcOutSpace", 0, 10000);
    bind(spVemtuArcOutSpace, "OutSpace");

    ckVemtuArcDisplayIn = newCheckBox("ckVemtuArcDisplayIn", QStringLiteral("显示内圆"));
    bind(ckVemtuArcDisplayIn, "DisplayInCycle");
    colVemtuArcInColor = new TColorPickerButton(body(), "colVemtuArcInColor");
    spVemtuArcInWidth = newSpinBox("spVemtuArcInWidth", 0, 10000);
    bindRingPen(colVemtuArcInColor, spVemtuArcInWidth, &TVemtuArcLabels::InCyclePen);
    spVemtuArcInSpace = newSpinBox("spVemtuArcInSpace", 0, 10000);
    bind(spVemtuArcInSpace, "InSpace");

    spAngle = createAngleBox();
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    FieldChoice::Options fields;
    fields.offOnPageBackground = true;
    cobFields = createFieldCombo(fields);
    // Needs the controls above to exist already, because it hands their pointers to the layouts.
    layOut();
    fixFrame();
    finishCreation();
}

// Gives the two boxes their own getters and setters, since a pen's colour and width are parts of
// one object and not properties of the element. The lambdas keep the accessor and ask
// TargetElement for the pen at each use, so no pen pointer is held that could go stale.
void TProperty_VemtuArcLabelsFrm::bindRingPen(TColorPickerButton* colour, QSpinBox* width,
                                              TPen* (TVemtuArcLabels::*pen)() const) {
    bindColor(
        colour, [this, pen] { return (TargetElement->*pen)()->Color(); },
        [this, pen](TColor color) { (TargetElement->*pen)()->SetColor(color); });
    bindNumber(
        width, [this, pen] { return (TargetElement->*pen)()->Width(); },
        [this, pen](int value) { (TargetElement->*pen)()->SetWidth(value); });
}

void TProperty_VemtuArcLabelsFrm::layOut() {
    auto* grid = new QGridLayout(body());
    grid->addWidget(newSizeGroup(spHeight, spWidth, spLeft, spTop), 0, 0);
    grid->addWidget(RGVemtuArcType, 0, 1);
    // In these nested lists an outer entry is a row and an inner pair is a label with its control.
    // An empty label is for a control that has its own text or needs none.
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("文字"),
                             {{{{}, txtVemtuArcLabelCaption}},
                              {{{}, newFontButtonRow(fontControls)}},
                              {{QStringLiteral("字体颜色："), fontControls.colFontColor},
                               {QStringLiteral("字体大小："), fontControls.spFontSize}},
                              {{QStringLiteral("字体轮廓平滑处理："), cobVemtuArcTextRender}}}),
                    1, 0, 1, 2);

    // A second grid inside the panel. Its margins are zero so that the groups in it line up with
    // the groups of the outer grid.
    auto* cycles = new QGridLayout(pnlCyclePara);
    cycles->setContentsMargins(0, 0, 0, 0);
    cycles->addWidget(newGroup("GroupBox3", {},
                               {{{QStringLiteral("起始角度："), spVemtuArcAngle},
                                 {QStringLiteral("对称方式："), cobVemtuArcBalanceType}}}),
                      0, 0, 1, 2);
    cycles->addWidget(newGroup("GPOutCycle", {},
                               {{{{}, ckVemtuArcDisplayOut}},
                                {{QStringLiteral("颜色："), colVemtuArcOutColor}},
                                {{QStringLiteral("粗细："), spVemtuArcOutWidth}},
                                {{QStringLiteral("距离："), spVemtuArcOutSpace}}}),
                      1, 0);
    cycles->addWidget(newGroup("GPInCycle", {},
                               {{{{}, ckVemtuArcDisplayIn}},
                                {{QStringLiteral("颜色："), colVemtuArcInColor}},
                                {{QStringLiteral("粗细："), spVemtuArcInWidth}},
                                {{QStringLiteral("距离："), spVemtuArcInSpace}}}),
                      1, 1);
    grid->addWidget(pnlCyclePara, 2, 0, 1, 2);
    grid->addWidget(
        newGroup("GroupBox5", QStringLiteral("其他属性"),
                 {{{QStringLiteral("旋转角度"), spAngle}, {QStringLiteral("镜像方式："), cobMirrorType}},
                  {{{}, ckNoPrint}},
                  {{QStringLiteral("连接数据库字段："), cobFields}}}),
        3, 0, 1, 2);
}

// The rings are listed as whole pens, OutCyclePen and InCyclePen, which covers the colour and
// width that bindRingPen edits without a property name.
QStringList TProperty_VemtuArcLabelsFrm::RevertedProperties() const {
    return {"Height",      "Left",           "Top",        "Width",       "Caption",
            "ArcType",     "StartAngle",     "OutSpace",   "InSpace",     "DisplayOutCycle",
            "OutCyclePen", "DisplayInCycle", "InCyclePen", "BalanceType", "TextRender",
            "Font",        "Angle",          "MirrorType", "Tag",         "Hint"};
}

// The hook on the arc type answers a change of type, so the state that fits a newly filled element
// has to be set here.
void TProperty_VemtuArcLabelsFrm::AfterFill() {
    enableCircleControls();
}

// With acCycleConverse, for example, circle is true and everything is enabled; with a type that is
// neither circle, the panel and the angle box go grey but keep their values.
void TProperty_VemtuArcLabelsFrm::enableCircleControls() {
    const bool circle = TargetElement->ArcType() == acCycle || TargetElement->ArcType() == acCycleConverse;
    pnlCyclePara->setEnabled(circle);
    // The angle box sits in another group outside the panel, so it has to be switched separately.
    spAngle->setEnabled(circle);
}
