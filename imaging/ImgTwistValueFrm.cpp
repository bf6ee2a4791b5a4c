/*
 * Builds a dialog with one spin edit whose preview twirls a copy of ImgTmp into a second image of
 * equal size, since source and target are separate, and hands that to the editor.
 */
#include "imaging/ImgTwistValueFrm.h"

#include "imaging/ImageDealFrm.h"
#include "imaging/ImageEffects.h"

#include <QSpinBox>

TImgTwistValueFrm::TImgTwistValueFrm(TImageDealFrm& editor)
    : TImageValueFrm(editor, "ImgTwistValueFrm", QStringLiteral("扭曲程度")) {
    spDBValue = addValue("spDBValue", "Label1", QStringLiteral("扭曲值："));
    translate();
}

void TImgTwistValueFrm::Preview() {
    if (spDBValue->value() == 0)
        return;
    QImage source = ImgTmp;
    ImageEffects::MakeBitmap24(source);
    QImage twisted(source.size(), QImage::Format_RGB888);
    ImageEffects::TwirlBitmap(source, twisted, spDBValue->value());
    editor_.SetPicture(twisted);
}
