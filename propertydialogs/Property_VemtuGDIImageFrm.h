#pragma once

#include "elements/VemtuGDIImage.h"
#include "propertydialogs/PropertyDialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class TOpenDialog;
class TSaveDialog;

// Settings of a picture element: where its picture comes from (file, gallery,
// clipboard, camera), clip shape, rotation, mirroring, colour-key transparency,
// stretching, printing and its photo or picture binding.
class TProperty_VemtuGDIImageFrm : public PropertyDialogFor<TVemtuGDIImage> {
    Q_OBJECT
public:
    TProperty_VemtuGDIImageFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QToolButton *btnChangeImg, *btnChangeImgFromClp, *tag, *btnOutPic, *btnCa, *btnCamera;
    QMenu *PopupMenu_EditPic, *PopMenu;
    QAction *MenuItem1, *MenuItem3, *MFromConnox, *MFromEos;
    QComboBox *cobImgShape, *cobMirrorType, *cobFields;
    QSpinBox *spRoundAng, *spAngle;
    TRadioGroup* RGAngle;
    QCheckBox *ckImgTrans, *ckStretch, *ckNoPrint;
    TColorPickerButton* colTransparent;
    TOpenDialog* OpenDlg;
    TSaveDialog* SavetPicDlg;

    void MenuItem1Click();
    void MenuItem3Click();
    void btnChangeImgFromClpClick();
    // The image editor on the element's picture.
    void tagClick();
    void btnOutPicClick();
    // The capture window's picture becomes the element's picture.
    void btnCaClick();
    void cameraClick(const QString& name, const QString& caption);

protected:
    void AfterFill() override;

private:
    void enableRoundAngle();
    // The element shows a picture file byte for byte; an unreadable one is reported.
    bool showFileBytes(const QByteArray& bytes);
};
