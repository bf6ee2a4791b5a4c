/*
 * Builds and registers the property dialog of a GDI+ barcode element. Controls are bound to
 * properties of the element, and a change of symbology goes through enableOptions, which greys the
 * options that do not apply to it. Edits that can make the code invalid end in reportCodeError,
 * which compares the element's error text with the last one remembered in reportedError_ and
 * speaks up only for a new error. The supplemental code has a handler of its own, because its text
 * is checked before it may reach the element.
 */
#include "propertydialogs/Property_VemtuGDIBarCodeFrm.h"

#include "elements/BarcodeErrorText.h"
#include "platform/Application.h"
#include "platform/ColorPickerButton.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

static const bool registered = RegisterPropertyDialog<TProperty_VemtuGDIBarCodeFrm>("TVemtuGDIBarCode");

namespace {

// Leaves the binding to the caller, because some boxes get a hook and others do not. The parent is
// a parameter since a free function has no body() to ask.
QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QComboBox* newList(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

} // namespace

// The minimum of 0.1 keeps zero and negative numbers out of the bar width and the ratio, the two
// values edited with such a box. Binding is again left to the caller.
QDoubleSpinBox* TProperty_VemtuGDIBarCodeFrm::newRealBox(const char* name) {
    auto* box = new QDoubleSpinBox(body());
    box->setObjectName(name);
    box->setRange(0.1, 10000);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    return box;
}

TProperty_VemtuGDIBarCodeFrm::TProperty_VemtuGDIBarCodeFrm()
    : PropertyDialogFor("Property_VemtuGDIBarCodeFrm", QStringLiteral("条码属性设置："),
                        "VemtuGDIBarCode_Old") {
    spHeight = createSizeBox("spHeight", "Height");
    spWidth = createSizeBox("spWidth", "Width");
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");
    // The order of the items has to follow TStBarCodeType, as nothing here translates a caption
    // into a type.
    cobBarCodeType = newList(body(), "cobBarCodeType",
                             {"UPC_A", "UPC_E", "EAN_8", "EAN_13", "Interleaved2of5", "Codabar", "Code11",
                              "Code39", "Code93", "Code128"});
    // A code that was valid for the old symbology may be invalid for the new one, so the error is
    // checked again once the options are set. The hook touches controls created below and must not
    // run before they exist.
    bind(cobBarCodeType, "BarCodeType", [this] {
        enableOptions();
        reportCodeError();
    });
    txtCode = new QLineEdit(body());
    txtCode->setObjectName("txtCode");
    // Bound without a hook, so typing updates the element in silence; the report hangs on the end
    // of the edit.
    bind(txtCode, "Code");
    // Told when the typing is done, not at each key.
    connect(txtCode, &QLineEdit::editingFinished, this, [this] {
        // No message may appear for an edit that ends while the dialog is not marked as shown.
        if (Shown)
            reportCodeError();
    });
    ckShowCode = newCheck(body(), "ckShowCode", QStringLiteral("显示条码内容"));
    bind(ckShowCode, "ShowCode");
    txtPreRemark = new QLineEdit(body());
    txtPreRemark->setObjectName("txtPreRemark");
    bind(txtPreRemark, "PreRemark");
    btnFont = createFontButton();
    colBarColor = createColorButton("colBarColor", "BarColor");
    colColor = createColorButton("colColor", "Color");
    ckIsBrush = newCheck(body(), "ckIsBrush", QStringLiteral("显示背景"));
    bind(ckIsBrush, "IsBrush");
    cob128SubSet = newList(body(), "cob128SubSet", {"CodeA", "CodeB", "CodeC"});
    bind(cob128SubSet, "Code128Subset", [this] { reportCodeError(); });
    ckAddCheckChar = newCheck(body(), "ckAddCheckChar", QStringLiteral("显示校验位"));
    bind(ckAddCheckChar, "AddCheckChar", [this] { reportCodeError(); });
    spBarWidth = newRealBox("spBarWidth");
    // The fill that follows rounds with nearbyint, which by default takes halves to the even
    // neighbour: 2.5 shows as 2 and 3.5 as 4. A width of 0.3 rounds to 0, which the box raises to
    // its minimum of 0.1.
    bind(spBarWidth, "BarWidth");
    // The bar width shows as a whole number until it is changed.
    addFill([this] { spBarWidth->setValue(std::nearbyint(TargetElement->BarWidth())); });
    spBarToSpaceRate = newRealBox("spBarToSpaceRate");
    bind(spBarToSpaceRate, "BarToSpaceRatio");
    txtSupplementalCode = new QLineEdit(body());
    txtSupplementalCode->setObjectName("txtSupplementalCode");
    // Five characters are enough for the longer of the two supplements, which have 2 or 5 digits.
    txtSupplementalCode->setMaxLength(5);
    txtSupplementalCode->setToolTip(
        GetLangStr("SupplementOnlyUpcEan", QStringLiteral("仅用于 UPC 和 EAN 码制")));
    // Filled by hand and not with bind, since a binding would pass on text that the handler has
    // not checked.
    addFill([this] { txtSupplementalCode->setText(TargetElement->SupplementalCode()); });
    connect(txtSupplementalCode, &QLineEdit::textChanged, this,
            &TProperty_VemtuGDIBarCodeFrm::txtSupplementalCodeChange);
    ckBearerBars = newCheck(body(), "ckBearerBars", QStringLiteral("显示上下框"));
    ckBearerBars->setToolTip("bcInterleaved2of5");
    bind(ckBearerBars, "BearerBars");
    ckTallGuardBars = newCheck(body(), "ckTallGuardBars", QStringLiteral("显示长保护条码"));
    bind(ckTallGuardBars, "TallGuardBars");
    ckShowGuardChars = newCheck(body(), "ckShowGuardChars", QStringLiteral("显示保护字符"));
    bind(ckShowGuardChars, "ShowGuardChars");
    cobAngle = newList(body(), "cobAngle",
                       {QStringLiteral("0 度"), QStringLiteral("90 度"), QStringLiteral("180 度"),
                        QStringLiteral("270 度")});
    bind(cobAngle, "Angle");
    cobMirrorType = createMirrorCombo();
    ckNoPrint = createNoPrintBox();
    // The flags are positional, so a new or moved member in the options type would change their
    // meaning without a compile error.
    cobFields = createFieldCombo({false, true, true, false});

    auto* grid = new QGridLayout(body());
    grid->addWidget(newGroup("GroupBox1", QStringLiteral("(单位：mm)"),
                             {{{QStringLiteral("高"), spHeight}, {QStringLiteral("宽"), spWidth}},
                              {{QStringLiteral("左"), spLeft}, {QStringLiteral("上"), spTop}}}),
                    0, 0);
    grid->addWidget(newGroup("GroupBox2", QStringLiteral("条码"),
                             {{{QStringLiteral("条码类别："), cobBarCodeType}},
                              {{QStringLiteral("内容："), txtCode}},
                              {{QStringLiteral("注释："), txtPreRemark}},
                              {{{}, ckShowCode}, {{}, btnFont}}}),
                    0, 1);
    grid->addWidget(
        newGroup("GroupBox3", QStringLiteral("选项"),
                 {{{QStringLiteral("条码宽："), spBarWidth}, {QStringLiteral("宽窄比："), spBarToSpaceRate}},
                  {{QStringLiteral("子集："), cob128SubSet}, {{}, ckAddCheckChar}},
                  {{QStringLiteral("附加信息(2或5位数)："), txtSupplementalCode}, {{}, ckBearerBars}},
                  {{{}, ckTallGuardBars}, {{}, ckShowGuardChars}}}),
        1, 0, 1, 2);
    grid->addWidget(
        newGroup("GroupBox4", QStringLiteral("其他属性"),
                 {{{QStringLiteral("条码颜色："), colBarColor}, {QStringLiteral("背景颜色："), colColor}},
                  {{{}, ckIsBrush}, {QStringLiteral("显示方向："), cobAngle}},
                  {{QStringLiteral("镜像方式："), cobMirrorType}, {{}, ckNoPrint}},
                  {{QStringLiteral("连接数据库字段："), cobFields}}}),
        2, 0, 1, 2);
    finishCreation();
}

// SupplementalCode is written by its own handler and not by a binding, yet it belongs in this list
// like the bound properties.
QStringList TProperty_VemtuGDIBarCodeFrm::RevertedProperties() const {
    return {"Height",
            "Left",
            "Top",
            "Width",
            "BarCodeType",
            "Code",
            "SupplementalCode",
            "ShowCode",
            "BarColor",
            "Color",
            "IsBrush",
            "Code128Subset",
            "Angle",
            "AddCheckChar",
            "BarWidth",
            "BarToSpaceRatio",
            "BearerBars",
            "TallGuardBars",
            "ShowGuardChars",
            "PreRemark",
            "Font",
            "MirrorType",
            "Tag",
            "Hint"};
}

// An error the element already has is remembered without a message. Opening the dialog on a faulty
// barcode is therefore quiet until an edit brings a different error.
void TProperty_VemtuGDIBarCodeFrm::AfterFill() {
    enableOptions();
    reportedError_ = TargetElement->ErrorText();
}

// The last error is replaced even by an empty one. If an error is mended and then made again, the
// remembered text has been empty in between and the message returns; if an edit leaves the same
// error in place, nothing is shown.
void TProperty_VemtuGDIBarCodeFrm::reportCodeError() {
    const QString error = TargetElement->ErrorText();
    const bool isNew = !error.isEmpty() && error != reportedError_;
    reportedError_ = error; // before the box, which takes the focus from the code box
    if (isNew)
        Dialogs::MessageBox(BarcodeErrorText(error), Application::Title(), Dialogs::MB_ICONERROR);
}

// Bearer bars, for example, are open to Interleaved 2 of 5 alone, which also allows the check
// character and tall guard bars; Code 39 leaves only the guard characters enabled. Values of
// disabled controls are not reset.
void TProperty_VemtuGDIBarCodeFrm::enableOptions() {
    const TStBarCodeType type = TargetElement->BarCodeType();
    // Relies on the UPC and EAN types coming first in the enumeration with bcEAN_13 as the last of
    // them. A type inserted before it would be taken for one of that family.
    const bool upcOrEan = type <= bcEAN_13;
    cob128SubSet->setEnabled(type == bcCode128);
    ckAddCheckChar->setEnabled(type == bcInterleaved2of5 || type == bcCode11 || type == bcCode93 ||
                               type == bcCode128);
    txtSupplementalCode->setEnabled(upcOrEan);
    ckBearerBars->setEnabled(type == bcInterleaved2of5);
    ckTallGuardBars->setEnabled(upcOrEan || type == bcInterleaved2of5);
    ckShowGuardChars->setEnabled(type == bcCodabar || type == bcCode39);
}

// Only the success of the conversion counts; the number is thrown away. "-5" and "$1F" pass, while
// "12a", an empty text and a lone "$" fail. The limits differ by form: "2147483648" is too large
// for the signed decimal, but "$FFFFFFFF" fits the unsigned hexadecimal.
bool TProperty_VemtuGDIBarCodeFrm::IsWholeNumber(const QString& text) {
    bool ok = false;
    if (text.startsWith('$'))
        text.mid(1).toUInt(&ok, 16);
    else
        text.toInt(&ok, 10);
    return ok;
}

void TProperty_VemtuGDIBarCodeFrm::txtSupplementalCodeChange() {
    // Text put in by the fill also raises textChanged and must not be written back as if the user
    // had typed it.
    if (!Shown)
        return;
    const QString trimmed = txtSupplementalCode->text().trimmed();
    if (trimmed != txtSupplementalCode->text()) {
        txtSupplementalCode->setText(trimmed); // runs this handler again with the trimmed text
        // The nested call has by now stored the trimmed text. Going on would store and report it a
        // second time: for "12 " the inner run handles "12" and this one has to stop.
        return;
    }
    if (trimmed.isEmpty() || !IsWholeNumber(trimmed))
        return;
    // The element must have the new code before the check, because reportCodeError reads the error
    // text from the element.
    TargetElement->SetSupplementalCode(trimmed);
    reportCodeError();
    Changed();
}
