/*
 * Builds a dialog with one spin edit; its preview adjusts the saturation of a copy of ImgTmp and
 * gives that copy to the editor, leaving the source unchanged.
 */
#include "imaging/ImgSaturationValueFrm.h"

#include "imaging/ImageDealFrm.h"
#include "imaging/ImageEffects.h"

#include <QSpinBox>

TImgSaturationValueFrm::TImgSaturationValueFrm(TImageDealFrm& editor)
    : TImageValueFrm(editor, "ImgSaturationValueFrm", QStringLiteral("饱和度")) {
    spDBValue = addValue("spDBValue", "Label1", QStringLiteral("饱和度："));
    translate();
}

void TImgSaturationValueFrm::Preview() {
    QImage picture = ImgTmp;
    ImageEffects::MakeBitmap24(picture);
    ImageEffects::AdjustSaturation(picture, spDBValue->value());
    editor_.SetPicture(picture);
}
