#pragma once

#include "imaging/ImageValueFrm.h"

// Twirls the editor's picture around its centre; a value of 0 keeps the last preview.
class TImgTwistValueFrm : public TImageValueFrm {
    Q_OBJECT
public:
    explicit TImgTwistValueFrm(TImageDealFrm& editor);
    QSpinBox* spDBValue;

protected:
    void Preview() override;
    bool PreviewsAlways() const override { return true; }
};
