#pragma once

#include "elements/QZFLabel.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Settings of a rotated-font label: text, font, reversal, display mode with its
// alignments, line spacing, character height, width and spacing, printing and binding.
class TProperty_QZFLabelFrm : public PropertyDialogFor<TQZFLabel> {
    Q_OBJECT
public:
    TProperty_QZFLabelFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QLineEdit* txtCaption;
    FontControls fontControls;
    QCheckBox* ckReverse;
    QRadioButton *rbAutoSize, *RBMutiLine, *RBFixWidth;
    QComboBox *cobQZLAlign, *cobQZLLayOut, *cobAlignWhenFixWidth;
    QCheckBox* ckIsNoFat;
    QSpinBox *spLineSpace, *spQZFWordHeight, *spQZFWordWidth, *spQZFWordSpace;
    QCheckBox* ckNoPrint;
    QComboBox* cobFields;

protected:
    void AfterFill() override;

private:
    // A character height or width box; an emptied box stands for 0.
    void bindCharacterBox(QSpinBox* box, int (TQZFLabel::*get)() const, void (TQZFLabel::*set)(int));
    void layOut();
    void rbAutoSizeClick();
    void updateEnabledStates();
    void resetCharacterSize();
};
