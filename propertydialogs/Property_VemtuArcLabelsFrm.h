#pragma once

#include "elements/VemtuArcLabels.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Settings of an arc text: kind, text, font, smoothing, start angle, balance,
// outer and inner rings, angle, mirror, printing and binding.
class TProperty_VemtuArcLabelsFrm : public PropertyDialogFor<TVemtuArcLabels> {
    Q_OBJECT
public:
    TProperty_VemtuArcLabelsFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    TRadioGroup* RGVemtuArcType;
    QLineEdit* txtVemtuArcLabelCaption;
    FontControls fontControls;
    QComboBox *cobVemtuArcTextRender, *cobVemtuArcBalanceType;
    QWidget* pnlCyclePara;
    QSpinBox* spVemtuArcAngle;
    QCheckBox *ckVemtuArcDisplayOut, *ckVemtuArcDisplayIn;
    TColorPickerButton *colVemtuArcOutColor, *colVemtuArcInColor;
    QSpinBox *spVemtuArcOutWidth, *spVemtuArcOutSpace, *spVemtuArcInWidth, *spVemtuArcInSpace;
    QSpinBox* spAngle;
    QComboBox* cobMirrorType;
    QCheckBox* ckNoPrint;
    QComboBox* cobFields;

protected:
    void AfterFill() override;

private:
    // A ring's colour and width boxes, bound to its pen.
    void bindRingPen(TColorPickerButton* colour, QSpinBox* width, TPen* (TVemtuArcLabels::*pen)() const);
    void layOut();
    void enableCircleControls();
};
