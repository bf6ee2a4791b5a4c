#pragma once

#include "elements/VemtuMaskImage.h"
#include "propertydialogs/PropertyDialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;
class TBitmap;

// Settings of a masked picture: its base picture (file or camera), its frame and mask
// bitmaps, how the result is fitted, the frame's place over the picture, printing and
// its photo or picture binding.
class TProperty_MaskImgFrm : public PropertyDialogFor<TVemtuMaskImage> {
    Q_OBJECT
public:
    TProperty_MaskImgFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    TRadioGroup* RGMaskImgFixType;
    QToolButton *btnSelMaskImgPic, *btnMaskPicDeal, *btnRestMaskPic;
    QToolButton *btnSelMaskFrameImg, *btnFrameBmpDeal, *btnSelMaskBmp, *btnMaskBmpDeal;
    QMenu* PopMMaskPicLoad;
    QAction *MBrow, *MCCD;
    QCheckBox* ckNoPrint;
    QComboBox* cobFields;
    QPushButton* XPButton1;

    void btnSelMaskImgPicClick();
    void MBrowClick();
    void MCCDClick();
    void btnRestMaskPicClick();
    void btnSelMaskFrameImgClick();
    void btnFrameBmpDealClick();
    void btnSelMaskBmpClick();
    void XPButton1Click();

private:
    // The main window's picture dialog with these settings; the chosen file or empty.
    QString choosePicture(const QString& defaultExt, const QString& filter);
    // A bitmap file; an unreadable one is reported and leaves `bitmap` as it was.
    bool loadBitmapFile(TBitmap& bitmap, const QString& file);
};
