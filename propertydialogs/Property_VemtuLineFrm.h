#pragma once

#include "elements/VemtuLine.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;

// Settings of a line: its kind among four straight lines and four arcs, its pen
// and whether it is printed.
class TProperty_VemtuLineFrm : public PropertyDialogFor<TVemtuLine> {
    Q_OBJECT
public:
    TProperty_VemtuLineFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    TRadioGroup* RGLineType;
    QComboBox* cobPenType;
    TColorPickerButton* colPenColor;
    QSpinBox* spPenWidth;
    QCheckBox* ckNoPrint;
};
