/*
 * Builds and registers the property dialog of a classic barcode element. Small factory methods
 * create a control, name it and bind it to a property in one step; the constructor calls them and
 * then lays the results out in a grid. The symbology governs whether the bar width can be edited,
 * which enableBarWidth settles after a fill and after a change of type. Whether the content can be
 * encoded is not worked out here: the dialog asks the element for its error text and turns that
 * into a message.
 */
#include "propertydialogs/Property_VemtuBarCodeFrm.h"

#include "elements/BarcodeErrorText.h"
#include "platform/ColorPickerButton.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

static const bool registered = RegisterPropertyDialog<TProperty_VemtuBarCodeFrm>("TVemtuBarCode");

namespace {

// The symbology items in value order: the identifiers without their "bc".
QStringList barTypeItems() {
    QStringList items;
    // The first two characters are cut without being checked, so "bcABC" would become "ABC". No
    // identifier is skipped or sorted, which keeps item n of the list equal to identifier n.
    for (const QString& identifier : ClassicBarcode::TypeIdentifiers())
        items << identifier.mid(2);
    return items;
}

} // namespace

// The edit belongs to body() as its Qt parent, so the returned pointer is for use and not for
// deletion. The same holds for the three factories below.
QLineEdit* TProperty_VemtuBarCodeFrm::newEdit(const char* name, const QString& property) {
    auto* edit = new QLineEdit(body());
    edit->setObjectName(name);
    bind(edit, property);
    return edit;
}

QCheckBox* TProperty_VemtuBarCodeFrm::newCheck(const char* name, const QString& caption,
                                               const QString& property) {
    auto* box = new QCheckBox(caption, body());
    box->setObjectName(name);
    bind(box, property);
    return box;
}

// Items go in before the binding because a combo box selects its first item as soon as it gets
// one. Bound earlier, that automatic selection would count as a change. The optional hook is
// handed on to bind.
QComboBox* TProperty_VemtuBarCodeFrm::newList(const char* name, const QStringList& items,
                                              const QString& property, Hook after) {
    auto* list = new QComboBox(body());
    list->setObjectName(name);
    list->addItems(items);
    bind(list, property, std::move(after));
    return list;
}

QSpinBox* TProperty_VemtuBarCodeFrm::newSpin(const char* name, int minimum, int maximum,
                                             const QString& property) {
    auto* box = new QSpinBox(body());
    box->setObjectName(name);
    // The range is set before the binding for a similar reason: a new spin box holds 0, and a
    // minimum of 1 moves it to 1 and signals a change, which must not reach the element.
    box->setRange(minimum, maximum);
    bind(box, property);
    return box;
}

TProperty_VemtuBarCodeFrm::TProperty_VemtuBarCodeFrm()
    : PropertyDialogFor("Property_VemtuBarCodeFrm", QStringLiteral("条码属性设置："), "BarCode_Old") {
    // Changing a window flag hides a widget that is already visible, so this is done before the
    // dialog is first shown.
    setWindowFlag(Qt::Tool);
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");
    txtBarCaption = newEdit("txtBarCaption", "Caption");
    // The hook uses spBarCodeWidth, which is created further down. It must therefore not run
    // before the constructor has got that far.
    cobBarType = newList("cobBarType", barTypeItems(), "BarCodeType", [this] { enableBarWidth(); });
    txtCodeBarExp = newEdit("txtCodeBarExp", "BarLabel");
    ckBarCodeDisplayLabel = newCheck("ckBarCodeDisplayLabel", QStringLiteral("显示文字"), "BarShowLabel");
    cobBarCodeAlign =
        newList("cobBarCodeAlign",
                {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")}, "LableAlign");
    btnFont = createFontButton();
    ckCheckSum = newCheck("ckCheckSum", QStringLiteral("显示校验位"), "Checksum");
    ckBarcodeTrans = newCheck("ckBarcodeTrans", QStringLiteral("透明"), "Transparent");
    spBarCodeHeight = newSpin("spBarCodeHeight", 1, 10000, "BarHeight");
    spBarCodeWidth = newSpin("spBarCodeWidth", 1, 10000, "BarWidth");
    spBarCodeAngle = newSpin("spBarCodeAngle", 0, 359, "BarCodeAngle");
    colBarColor = createColorButton("colBarColor", "BarColor");
    colBarBGColor = createColorButton("colBarBGColor", "Color");
    colBarLabelBGColor = createColorButton("colBarLabelBGColor", "LabelBgColor");
    ckNoPrint = createNoPrintBox();
    cobFields = createFieldCombo({.offOnPageBackground = true});
    connect(btnOK, &QPushButton::clicked, this, &TProperty_VemtuBarCodeFrm::reportUnencodableCode);

    // Size and barcode groups are stacked in the left column, the appearance group spans both rows
    // beside them, and the field group runs across the bottom.
    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("条码"),
                             {{{QStringLiteral("内容："), txtBarCaption}},
                              {{QStringLiteral("条码类别："), cobBarType}},
                              {{QStringLiteral("注释："), txtCodeBarExp}},
                              {{QStringLiteral("文字对齐："), cobBarCodeAlign}},
                              {{{}, ckBarCodeDisplayLabel}, {{}, btnFont}},
                              {{{}, ckCheckSum}, {{}, ckBarcodeTrans}}}),
                    1, 0);
    grid->addWidget(newGroup("GroupBox3", QStringLiteral("外观"),
                             {{{QStringLiteral("条码高度："), spBarCodeHeight}},
                              {{QStringLiteral("条码宽度："), spBarCodeWidth}},
                              {{QStringLiteral("旋转角度："), spBarCodeAngle}},
                              {{QStringLiteral("条码颜色："), colBarColor}},
                              {{QStringLiteral("背景颜色："), colBarBGColor}},
                              {{QStringLiteral("文字背景："), colBarLabelBGColor}},
                              {{{}, ckNoPrint}}}),
                    0, 1, 2, 1);
    grid->addWidget(newGroup("GroupBox4", {}, {{{QStringLiteral("连接数据库字段："), cobFields}}}), 2, 0, 1,
                    2);
    finishCreation();
}

// The symbology goes back before the content: the content of a Code 39 is upper-cased.
QStringList TProperty_VemtuBarCodeFrm::RevertedProperties() const {
    // With the order of these two reversed, the caption "abc" put back while the element was still
    // a Code 39 would return as "ABC".
    return {"Height",     "Left",         "Top",          "Width",        "BarCodeType",
            "Caption",    "BarLabel",     "BarShowLabel", "Transparent",  "Checksum",
            "LableAlign", "BarColor",     "Color",        "LabelBgColor", "BarHeight",
            "BarWidth",   "BarCodeAngle", "Tag",          "Hint",         "Font"};
}

// Sets the width box for the element just filled in, without waiting for the user to change the
// symbology.
void TProperty_VemtuBarCodeFrm::AfterFill() {
    enableBarWidth();
}

// The box keeps its value while disabled. The tooltip tells the user why it is grey, and the null
// string takes that explanation away once a symbology with two widths is chosen.
void TProperty_VemtuBarCodeFrm::enableBarWidth() {
    const bool usesRatio = ClassicBarcode::UsesWidthRatio(TargetElement->BarCodeType());
    spBarCodeWidth->setEnabled(usesRatio);
    spBarCodeWidth->setToolTip(
        usesRatio ? QString()
                  : GetLangStr("BarWidthFixed",
                               QStringLiteral("这种条码的条和空按模块数固定宽度，条码宽度对它不起作用。")));
}

void TProperty_VemtuBarCodeFrm::accept() {
    reportUnencodableCode();
    PropertyDialogFor::accept();
}

// An empty error text means the content can be encoded, and nothing is shown. The method only
// informs: it returns no result and leaves the element as it is, so a caller cannot tell from it
// whether a warning appeared.
void TProperty_VemtuBarCodeFrm::reportUnencodableCode() {
    const QString error = TargetElement->ErrorText();
    if (!error.isEmpty())
        Dialogs::MessageBox(GetLangStr("BarCodeDataErr", QStringLiteral("条码内容无法编码：")) + '\n' +
                                BarcodeErrorText(error),
                            windowTitle(), Dialogs::MB_ICONWARNING);
}
