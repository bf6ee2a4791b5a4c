/*
 * Builds the settings page of a line element: each control is created on the dialog's body, its
 * value tied to a property by name or set up by a base helper, and then placed in a grid. The
 * layout code uses the controls as they are, so it has to follow their creation, and
 * finishCreation closes the constructor.
 */
#include "propertydialogs/Property_VemtuLineFrm.h"

#include "platform/ColorPickerButton.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

static const bool registered = RegisterPropertyDialog<TProperty_VemtuLineFrm>("TVemtuLine");

TProperty_VemtuLineFrm::TProperty_VemtuLineFrm()
    : PropertyDialogFor("Property_VemtuLineFrm", QStringLiteral("直线属性设置："), "VemtuLine_Old") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");
    RGLineType =
        new TRadioGroup(body(), "RGLineType", QStringLiteral("线条类别："),
                        {QStringLiteral("水平线"), QStringLiteral("垂直线"), QStringLiteral("对角线1"),
                         QStringLiteral("对角线2"), QStringLiteral("左弧线"), QStringLiteral("右弧线"),
                         QStringLiteral("上弧线"), QStringLiteral("下弧线")},
                        2);
    bind(RGLineType, "LineType");
    cobPenType = createPenStyleCombo("cobPenType", "PenStyle");
    colPenColor = createColorButton("colPenColor", "PenColor");
    spPenWidth = new QSpinBox(body());
    spPenWidth->setObjectName("spPenWidth");
    // QSpinBox clamps whatever it is given to this range, so a width of 150 would show as 100.
    spPenWidth->setRange(0, 100);
    bind(spPenWidth, "PenWidth");
    ckNoPrint = createNoPrintBox();

    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(RGLineType, 1, 0);
    // Starts in row 0 and spans two rows, so the pen group stands beside both the size group and
    // the line kinds.
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("线条"),
                             {{{QStringLiteral("样式"), cobPenType}},
                              {{QStringLiteral("颜色"), colPenColor}},
                              {{QStringLiteral("宽度"), spPenWidth}},
                              {{{}, ckNoPrint}}}),
                    0, 1, 2, 1);
    finishCreation();
}

// The eight names bound in the constructor, plus Tag and Hint. They are plain strings, so the
// compiler does not notice a misspelt one.
QStringList TProperty_VemtuLineFrm::RevertedProperties() const {
    return {"Height", "Left", "Top", "Width", "LineType", "PenStyle", "PenColor", "PenWidth", "Tag", "Hint"};
}
