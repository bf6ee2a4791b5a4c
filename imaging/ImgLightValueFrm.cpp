/*
 * Builds a dialog with two spin edits; each preview starts from a copy of ImgTmp, adjusts contrast
 * first and lightness second, and hands the result to the editor, so earlier previews never add
 * up.
 */
#include "imaging/ImgLightValueFrm.h"

#include "imaging/ImageDealFrm.h"
#include "imaging/ImageEffects.h"

#include <QSpinBox>

TImgLightValueFrm::TImgLightValueFrm(TImageDealFrm& editor)
    : TImageValueFrm(editor, "ImgLightValueFrm", QStringLiteral("亮度/对比度")) {
    spLightValue = addValue("spLightValue", "Label1", QStringLiteral("亮度："));
    spDBValue = addValue("spDBValue", "Label2", QStringLiteral("对比度："));
    translate();
}

void TImgLightValueFrm::Preview() {
    QImage picture = ImgTmp;
    ImageEffects::MakeBitmap24(picture);
    ImageEffects::AdjustContrast(picture, spDBValue->value());
    ImageEffects::AdjustLightness(picture, spLightValue->value());
    editor_.SetPicture(picture);
}
