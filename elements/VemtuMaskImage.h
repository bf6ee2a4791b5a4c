#pragma once

#include "platform/GraphicControl.h"

#include <memory>

enum TFixType { fixNone, fixPic, fixFrame };

// A picture shown through a frame: the frame's pure white area is the window in which
// the picture shows, its other pixels cover the picture. The mask marks the window
// (white) and is derived from the frame when none is given.
class TVemtuMaskImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuMaskImage(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuMaskImage() override;
    const PropertyTable& Properties() const override;

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(const TPicture& value) { picture_->Assign(value); }
    TBitmap* FrameBmp() const { return frame_.get(); }
    void SetFrameBmp(const TBitmap& value) { frame_->Assign(value); }
    TBitmap* MaskBmp() const { return mask_.get(); }
    void SetMaskBmp(const TBitmap& value) { mask_->Assign(value); }
    // Pictures load at once here, so this only travels with the card.
    bool IncrementalDisplay() const { return incrementalDisplay_; }
    void SetIncrementalDisplay(bool value) { incrementalDisplay_ = value; }
    QString OnProgress() const { return onProgress_; }
    void SetOnProgress(const QString& value) { onProgress_ = value; }
    TFixType FixType() const { return fixType_; }
    void SetFixType(TFixType value);

    // Where the picture is drawn: the client area, or a centred rectangle of the
    // picture's or the frame's proportions.
    QRect FitDestRect() const;
    // The mask becomes the frame with every pixel that is not pure white turned black.
    void BuildMaskFromFrame();
    void Paint() override;

private:
    // The picture, mask and frame combined at the given size: the picture where mask and
    // frame are white, the frame elsewhere; transparent where there is no picture to show.
    QImage Composite(QSize size) const;

    std::unique_ptr<TPicture> picture_;
    std::unique_ptr<TBitmap> frame_;
    std::unique_ptr<TBitmap> mask_;
    bool incrementalDisplay_ = false;
    QString onProgress_;
    TFixType fixType_ = fixNone;
};
