#pragma once

#include "elements/VemtuBarCode.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// Settings of a classic barcode: content, symbology, label with its prefix and alignment,
// font, bar size, rotation, colours, transparency, check digit, printing and binding.
class TProperty_VemtuBarCodeFrm : public PropertyDialogFor<TVemtuBarCode> {
    Q_OBJECT
public:
    TProperty_VemtuBarCodeFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QLineEdit* txtBarCaption;
    QComboBox* cobBarType;
    QLineEdit* txtCodeBarExp;
    QCheckBox* ckBarCodeDisplayLabel;
    QComboBox* cobBarCodeAlign;
    QPushButton* btnFont;
    QCheckBox* ckCheckSum;
    QCheckBox* ckBarcodeTrans;
    QSpinBox *spBarCodeHeight, *spBarCodeWidth, *spBarCodeAngle;
    TColorPickerButton *colBarColor, *colBarBGColor, *colBarLabelBGColor;
    QCheckBox* ckNoPrint;
    QComboBox* cobFields;

    // OK: a code the symbology cannot encode is reported once before the dialog closes.
    void accept() override;

protected:
    void AfterFill() override;

private:
    // 条码宽度 (the wide/narrow ratio) is offered only where the symbology has two widths.
    void enableBarWidth();
    // Tells the user why the element shows its error text instead of bars.
    void reportUnencodableCode();
    QLineEdit* newEdit(const char* name, const QString& property);
    QCheckBox* newCheck(const char* name, const QString& caption, const QString& property);
    QComboBox* newList(const char* name, const QStringList& items, const QString& property, Hook after = {});
    QSpinBox* newSpin(const char* name, int minimum, int maximum, const QString& property);
};
