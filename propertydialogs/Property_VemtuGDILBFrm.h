#pragma once

#include "elements/VemtuGDILB.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// Settings of a text box: text or money amount, font, direction, show type,
// alignment, spacing, frame, fill, angle, mirror, printing and binding.
class TProperty_VemtuGDILBFrm : public PropertyDialogFor<TVemtuGDILB> {
    Q_OBJECT
public:
    TProperty_VemtuGDILBFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QGroupBox* GPMoney;
    QCheckBox* ckIsMoneyLabel;
    QDoubleSpinBox* spMoneyNum;
    QLineEdit* txtCaption;
    FontControls fontControls;
    TRadioGroup *RGWordDirection, *RGShowType, *RGHAlign, *RGVAlign;
    QSpinBox *spWordSpace, *spLineSpace, *spPenWidth, *spAngle;
    QCheckBox *ckIsOKAlign, *ckIsBrush, *ckNoPrint;
    QComboBox *cobPenType, *cobMirrorType, *cobFields;
    TColorPickerButton *colPenColor, *colFillColor;

protected:
    void AfterFill() override;
    void BeforeShow() override;
    void AfterRestore() override;

private:
    void layOut();
    void updateEnabledStates();
    // Height, width and word spacing as the element worked them out.
    void refillDerived();
    void repaintAndRefill();
    void RGShowTypeClick();
    void moneyChanged();
};
