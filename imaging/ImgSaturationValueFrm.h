#pragma once

#include "imaging/ImageValueFrm.h"

// Saturation of the editor's picture, previewed live.
class TImgSaturationValueFrm : public TImageValueFrm {
    Q_OBJECT
public:
    explicit TImgSaturationValueFrm(TImageDealFrm& editor);
    QSpinBox* spDBValue;

protected:
    void Preview() override;
};
