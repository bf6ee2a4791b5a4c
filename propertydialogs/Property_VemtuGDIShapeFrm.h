#pragma once

#include "elements/VemtuGDIShape.h"
#include "propertydialogs/EnterKey.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

// Settings of a shape: kind, outline, fill (colour, hatch, gradient or picture),
// rotation, mirroring, caption with its font and layout, printing and binding.
class TProperty_VemtuGDIShapeFrm : public PropertyDialogFor<TVemtuGDIShape> {
    Q_OBJECT
public:
    TProperty_VemtuGDIShapeFrm();
    QStringList RevertedProperties() const override;

    // The 53 hatch patterns as a 24 × 24 square shape paints them.
    static QList<QIcon> HatchPreviews();

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    TRadioGroup* RGVemtuShapeType;
    QPlainTextEdit* txtVemtushapeCaption;
    QPushButton* btnFont;
    QComboBox *cobAlignment, *cobLayOut, *cobWordDirection, *cobshapePenType, *cobFillType, *cobHatchType,
        *cobGradientType, *cobMirrorType, *cobFields;
    QCheckBox *ckWrodWrap, *ckIsBrush, *ckNoPrint;
    TColorPickerButton *colVemtuPenColor, *colFillColor, *colHatchForeColor, *colHatchBackColor,
        *colBeginGradientColor, *colGradientEndColor;
    QSpinBox *spVemtushapePenWidth, *spAngle;
    QStackedWidget* fillPanels; // pnlColorFill, pnlHatchFill, pnlGradient, pnlImg
    QLabel* imgShape;
    QPushButton *btnModifyImg, *btnClearImg;

    void btnModifyImgClick();
    void btnClearImgClick();

protected:
    void AfterFill() override;

private:
    QWidget* createFillPanels();
    void showPicture();

    // No Enter-as-Tab while the dialog exists: Enter makes new lines in the caption.
    EnterKey::TabSwitchedOff enterKey_;
};
