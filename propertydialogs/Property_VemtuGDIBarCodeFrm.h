#pragma once

#include "elements/VemtuGDIBarC.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Settings of a GDI+ barcode: symbology and its options, content, bar width and
// ratio, colours, code text with remark and font, direction, mirror, printing
// and binding.
class TProperty_VemtuGDIBarCodeFrm : public PropertyDialogFor<TVemtuGDIBarCode> {
    Q_OBJECT
public:
    TProperty_VemtuGDIBarCodeFrm();
    QStringList RevertedProperties() const override;

    // Reads a 32-bit whole number as the platform does: decimal with a sign, or hexadecimal after "$".
    static bool IsWholeNumber(const QString& text);

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QComboBox *cobBarCodeType, *cob128SubSet, *cobAngle, *cobMirrorType, *cobFields;
    QLineEdit *txtCode, *txtPreRemark, *txtSupplementalCode;
    QCheckBox *ckShowCode, *ckIsBrush, *ckAddCheckChar, *ckBearerBars, *ckTallGuardBars, *ckShowGuardChars,
        *ckNoPrint;
    QPushButton* btnFont;
    TColorPickerButton *colBarColor, *colColor;
    QDoubleSpinBox *spBarWidth, *spBarToSpaceRate;

    void txtSupplementalCodeChange();

protected:
    void AfterFill() override;

private:
    void enableOptions();
    // Shows the element's error text when an edit brings a new one: after the code is typed,
    // or at once for a changed option.
    void reportCodeError();
    QDoubleSpinBox* newRealBox(const char* name);

    QString reportedError_;
};
