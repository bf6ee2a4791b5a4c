/*
 * Builds the property window of a label whose text can size itself, wrap, or be scaled into a
 * fixed frame. The display mode held by TargetElement governs the rest: updateEnabledStates reads
 * it and enables just the controls that matter in that mode. Edits to text, font, spacing,
 * character size or mode are followed by RefreshSize with the height and width boxes, because they
 * can alter the label's dimensions. The constructor creates and binds the controls, then hands
 * them to layOut for placement.
 */
#include "propertydialogs/Property_QZFLabelFrm.h"

#include "platform/ColorPickerButton.h"
#include "platform/Hints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

// Evaluated for its side effect at static initialisation, which registers the dialog under the
// label's class name.
static const bool registered = RegisterPropertyDialog<TProperty_QZFLabelFrm>("TQZFLabel");

using namespace QZFLabel;

TProperty_QZFLabelFrm::TProperty_QZFLabelFrm()
    : PropertyDialogFor("Property_QZFLabelFrm", QStringLiteral("变体文字属性设置："), "QZFLabel_Old") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");

    txtCaption = new QLineEdit(body());
    txtCaption->setObjectName("txtCaption");
    // New text can give the label a new size, so the callback passes the height and width boxes to
    // RefreshSize.
    bind(txtCaption, "Caption", [this] { RefreshSize(spHeight, spWidth); });
    fontControls = createFontControls([this] { RefreshSize(spHeight, spWidth); }, 1000000000,
                                      [this] { resetCharacterSize(); });
    ckReverse = newCheckBox("ckReverse", QStringLiteral("文字反向"));
    bind(ckReverse, "IsReverse");

    rbAutoSize = new QRadioButton(QStringLiteral("自动大小"), body());
    rbAutoSize->setObjectName("rbAutoSize");
    RBMutiLine = new QRadioButton(QStringLiteral("自动换行 >>>"), body());
    RBMutiLine->setObjectName("RBMutiLine");
    RBFixWidth = new QRadioButton(QStringLiteral("固定长宽，字体自动缩放>>>"), body());
    RBFixWidth->setObjectName("RBFixWidth");
    addFill([this] {
        QRadioButton* checked[] = {rbAutoSize, RBMutiLine, RBFixWidth};
        // The display mode is used as an index, so the array must follow the order of the enum:
        // automatic size 0, wrapping 1, fixed width 2.
        checked[TargetElement->DispType()]->setChecked(true);
    });
    // clicked is emitted for user action but not by setChecked, so the fill above does not come
    // back through this handler. It also fires for one button only, where toggled would fire for
    // the one being released too.
    for (QRadioButton* button : {rbAutoSize, RBMutiLine, RBFixWidth})
        connect(button, &QRadioButton::clicked, this, whenShown([this] { rbAutoSizeClick(); }));

    cobQZLAlign = new QComboBox(body());
    cobQZLAlign->setObjectName("cobQZLAlign");
    // The order here is left, right, centre, while cobAlignWhenFixWidth below has left, centre,
    // right, distributed. The lists serve different properties and are not interchangeable.
    cobQZLAlign->addItems(
        {QStringLiteral("靠左对齐"), QStringLiteral("靠右对齐"), QStringLiteral("居中对齐")});
    bind(cobQZLAlign, "Alignment");
    cobQZLLayOut = new QComboBox(body());
    cobQZLLayOut->setObjectName("cobQZLLayOut");
    cobQZLLayOut->addItems(
        {QStringLiteral("顶边对齐"), QStringLiteral("居中对齐"), QStringLiteral("底边对齐")});
    bind(cobQZLLayOut, "Layout");
    ckIsNoFat = newCheckBox("ckIsNoFat", QStringLiteral("不拉胖字体"));
    Hints::setHint(ckIsNoFat, QStringLiteral("只压扁字体，不拉宽字体，当宽度过大时候，按正常字体宽度显示"));
    // cobAlignWhenFixWidth is usable only while IsNoFat is set, so toggling this box has to
    // recompute the enabled states.
    bind(ckIsNoFat, "IsNoFat", [this] { updateEnabledStates(); });
    cobAlignWhenFixWidth = new QComboBox(body());
    cobAlignWhenFixWidth->setObjectName("cobAlignWhenFixWidth");
    cobAlignWhenFixWidth->addItems(
        {QStringLiteral("靠左"), QStringLiteral("居中"), QStringLiteral("靠右"), QStringLiteral("分散")});
    bind(cobAlignWhenFixWidth, "AlignOnFixWidth");

    // The range reaches below zero, so lines can be drawn closer together as well as further
    // apart.
    spLineSpace = newSpinBox("spLineSpace", -1000000, 1000000);
    bindEmptyAsZero(spLineSpace, "LineSpace", [this] { RefreshSize(spHeight, spWidth); });
    spQZFWordHeight = newSpinBox("spQZFWordHeight", 0, 10000);
    bindCharacterBox(spQZFWordHeight, &TQZFLabel::WordHeight, &TQZFLabel::SetWordHeight);
    spQZFWordWidth = newSpinBox("spQZFWordWidth", 0, 10000);
    bindCharacterBox(spQZFWordWidth, &TQZFLabel::WordWidth, &TQZFLabel::SetWordWidth);
    spQZFWordSpace = newSpinBox("spQZFWordSpace", -1000000, 1000000);
    bindEmptyAsZero(spQZFWordSpace, "WordSpace", [this] { RefreshSize(spHeight, spWidth); });

    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo();
    // Needs the controls created above, because it places the pointers they were stored in.
    layOut();
    fixFrame();
    finishCreation();
}

void TProperty_QZFLabelFrm::bindCharacterBox(QSpinBox* box, int (TQZFLabel::*get)() const,
                                             void (TQZFLabel::*set)(int)) {
    // Used for both typed numbers and an emptied box, so the two paths set the element and refresh
    // the size alike. this and set are captured by value because the lambda outlives this call.
    const auto write = [this, set](int value) {
        (TargetElement->*set)(value);
        RefreshSize(spHeight, spWidth);
    };
    bindNumber(
        box, [this, get] { return (TargetElement->*get)(); }, write);
    // An empty box has no number to report, so it gets its own hook: clearing a box that showed 12
    // writes 0 to the element.
    whenEmptied(box, [write] { write(0); });
}

void TProperty_QZFLabelFrm::layOut() {
    auto* grid = new QGridLayout(body());
    grid->addWidget(newSizeGroup(spHeight, spWidth, spLeft, spTop), 0, 0);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("文字"),
                             {{{{}, txtCaption}},
                              {{{}, newFontButtonRow(fontControls)}},
                              {{QStringLiteral("字体颜色："), fontControls.colFontColor},
                               {QStringLiteral("大小："), fontControls.spFontSize}},
                              {{{}, ckReverse}}}),
                    0, 1);
    // Each inner list is a row of caption and control pairs. The pair with nullptr leaves a blank
    // cell, which moves the line spacing under the alignment boxes of the wrapping row.
    grid->addWidget(
        newGroup("GroupBox3", QStringLiteral("对齐方式"),
                 {{{{}, rbAutoSize}},
                  {{{}, RBMutiLine},
                   {QStringLiteral("水平对齐："), cobQZLAlign},
                   {QStringLiteral("垂直对齐："), cobQZLLayOut}},
                  {{{}, nullptr}, {QStringLiteral("行间距："), spLineSpace}},
                  {{{}, RBFixWidth}, {{}, ckIsNoFat}, {QStringLiteral("水平对齐："), cobAlignWhenFixWidth}}}),
        1, 0, 1, 2);
    grid->addWidget(newGroup("GroupBox4", QStringLiteral("字体"),
                             {{{QStringLiteral("字体高度："), spQZFWordHeight},
                               {QStringLiteral("字体宽度："), spQZFWordWidth},
                               {QStringLiteral("字体间距："), spQZFWordSpace}}}),
                    2, 0, 1, 2);
    grid->addWidget(newGroup("GroupBox5", QStringLiteral("其他属性"),
                             {{{{}, ckNoPrint}, {QStringLiteral("连接数据库字段："), cobFields}}}),
                    3, 0, 1, 2);
}

// Height and Width are listed along with text, font and mode, since changing those can also change
// the label's size.
QStringList TProperty_QZFLabelFrm::RevertedProperties() const {
    return {"Height",    "Left",       "Top",       "Width",     "Caption",   "LabelDirection",
            "IsReverse", "WordHeight", "WordWidth", "WordSpace", "LineSpace", "Angle",
            "DispType",  "Font",       "Alignment", "Layout",    "IsNoFat",   "AlignOnFixWidth",
            "Tag",       "Hint"};
}

// The enabled states depend on the element's mode and IsNoFat, so they are worked out again for
// the element just filled in.
void TProperty_QZFLabelFrm::AfterFill() {
    updateEnabledStates();
}

void TProperty_QZFLabelFrm::rbAutoSizeClick() {
    // Fixed width is the remaining case when neither of the other two buttons is checked. The mode
    // must be stored first, because updateEnabledStates reads it from the element and not from the
    // buttons.
    TargetElement->SetDispType(rbAutoSize->isChecked()   ? dtAutoSize
                               : RBMutiLine->isChecked() ? dtMutiLine
                                                         : dtFixWidth);
    updateEnabledStates();
    RefreshSize(spHeight, spWidth);
}

// With automatic size the height and width boxes are off, as the label determines them. Wrapping
// turns on alignment, layout and line spacing. Fixed width turns off the character boxes, as the
// frame then dictates the scaling.
void TProperty_QZFLabelFrm::updateEnabledStates() {
    const TQZFDispType mode = TargetElement->DispType();
    ckIsNoFat->setEnabled(mode == dtFixWidth);
    // Relies on ckIsNoFat having been updated just above. In fixed width mode with IsNoFat off,
    // the checkbox is enabled but this list is not.
    cobAlignWhenFixWidth->setEnabled(ckIsNoFat->isEnabled() && TargetElement->IsNoFat());
    cobQZLAlign->setEnabled(mode == dtMutiLine);
    cobQZLLayOut->setEnabled(mode == dtMutiLine);
    spLineSpace->setEnabled(mode == dtMutiLine);
    spQZFWordHeight->setEnabled(mode != dtFixWidth);
    spQZFWordWidth->setEnabled(mode != dtFixWidth);
    spHeight->setEnabled(mode != dtAutoSize);
    spWidth->setEnabled(mode != dtAutoSize);
}

// Passed to the font controls as a callback; it puts character height and width back to 0. In
// fixed width mode it does nothing, since those two boxes are disabled there.
void TProperty_QZFLabelFrm::resetCharacterSize() {
    if (RBFixWidth->isChecked())
        return;
    // Boxes and element are set separately so that both end up at 0, and the size is refreshed
    // once, after both values are in place.
    Refill([this] {
        spQZFWordHeight->setValue(0);
        spQZFWordWidth->setValue(0);
    });
    TargetElement->SetWordHeight(0);
    TargetElement->SetWordWidth(0);
    RefreshSize(spHeight, spWidth);
}
