#pragma once

#include "elements/VemtuGDILabel.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Settings of an effect text: effect, fill (colour, texture picture or gradient),
// text, font, smoothing, automatic size, shadow, outline, angle, mirror, printing
// and binding.
class TProperty_VemtuGDILabelFrm : public PropertyDialogFor<TVemtuGDILabel> {
    Q_OBJECT
public:
    TProperty_VemtuGDILabelFrm();
    ~TProperty_VemtuGDILabelFrm() override;
    QStringList RevertedProperties() const override;

    // Loads the texture from a chosen JPEG file.
    void sp3DFillPicClick();
    // Exchanges the gradient colours.
    void imgSwapColorClick();
    // The texture shown in the preview.
    const TJPEGImage& FillPicture() const { return *fillPicture_; }

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    TRadioGroup *RG3DLabelType, *RG3DLabelFillType;
    QLineEdit* txtCaption;
    FontControls fontControls;
    QComboBox* cob3DLabelTender;
    QCheckBox* ckAuto_Size;
    QGroupBox *GPPic, *GPGrad, *GPShadow, *GPOutline;
    QToolButton* sp3DFillPic;
    QLabel* Img3DFillPic;
    TColorPickerButton *col3DBeginColor, *col3DEndColor, *col3DWordBack, *colOutLineColor;
    QToolButton* imgSwapColor;
    QSpinBox *spBrushGradientAngle, *sp3DXDepth, *sp3DYDepth, *sp3DOutlineWidth;
    QCheckBox* ckIsGlow;
    QSpinBox* spAngle;
    QComboBox* cobMirrorType;
    QCheckBox* ckNoPrint;
    QComboBox* cobFields;

protected:
    void AfterFill() override;

private:
    void layOut();
    void showEffectGroups();
    void showFillGroups();
    void fillTypeChanged();
    void showPicture();

    std::unique_ptr<TJPEGImage> fillPicture_;
};
