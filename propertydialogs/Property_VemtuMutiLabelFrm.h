#pragma once

#include "elements/VemtuMutiLabel.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// Settings of a multi-line label: lines, font, line alignment and spacing, margins,
// frame, fill, mirror and printing. The element sizes itself to its lines.
class TProperty_VemtuMutiLabelFrm : public PropertyDialogFor<TVemtuMutiLabel> {
    Q_OBJECT
public:
    TProperty_VemtuMutiLabelFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QPlainTextEdit* txtVemtuMutiLabelCaption;
    FontControls fontControls;
    QComboBox* cobVemtuMutiAlign;
    QSpinBox *spvemtuMutiLinespace, *spMarginX, *spMarginY;
    QComboBox* cobPenType;
    TColorPickerButton *colPenColor, *colFillColor;
    QSpinBox* spPenWidth;
    QCheckBox* ckIsBrush;
    QComboBox* cobMirrorType;
    QCheckBox* ckNoPrint;

protected:
    // The element sizes itself to the restored lines at once.
    void AfterRestore() override { RefreshElement(TargetElement); }

private:
    void layOut();
    void captionChanged();
    void showLinesInElementFont();
};
