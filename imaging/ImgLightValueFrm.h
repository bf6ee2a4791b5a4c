#pragma once

#include "imaging/ImageValueFrm.h"

// Lightness and contrast of the editor's picture, previewed live.
class TImgLightValueFrm : public TImageValueFrm {
    Q_OBJECT
public:
    explicit TImgLightValueFrm(TImageDealFrm& editor);
    QSpinBox *spLightValue, *spDBValue;

protected:
    void Preview() override;
};
