#pragma once

#include "platform/DsnStage.h"
#include "propertydialogs/PropertyDialog.h"

class QCheckBox;
class QToolButton;

// Settings of a card side's background: colour, picture (preset, file), whether
// the picture shows, whether the side's colour and picture print, and export.
class TProperty_BackFrm : public PropertyDialogFor<TDsnStage> {
    Q_OBJECT
public:
    TProperty_BackFrm();
    QStringList RevertedProperties() const override;

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    TColorPickerButton* colBackground;
    QCheckBox *ckDisplayBgImg, *ckNoPrint;
    QToolButton *btnChangeImg, *btnChangeImg1, *btnImageDeal, *btnDelBackImg, *btnOutPic;

    void btnChangeImgClick();
    void btnChangeImg1Click();
    void btnImageDealClick();
    void btnDelBackImgClick();
    void btnOutPicClick();

    // Default extension and filter of an export, by the kind of picture held.
    static std::pair<QString, QString> ExportFormat(const TPicture& picture);

protected:
    void AfterFill() override;
    // A side is named by the dialog's caption alone, not by its stage's component name.
    QString TargetName() const override { return {}; }

private:
    // The stage shows a new picture as its background.
    void showPicture();
};
