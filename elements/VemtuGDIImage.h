#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

#include <QByteArray>
#include <memory>

namespace VemtuGDIImage {
enum TMirrorType { mtNone, mtHorizontal, mtVertical };
enum TVemtuImgShape { isRectangle, isSquare, isRoundRect, isRoundSquare, isCircle, isEllipse };
} // namespace VemtuGDIImage

// A picture that no image reader can read; the element that refused it is unchanged.
struct PictureError {
    QString message;
};

// A picture kept as the bytes of its picture file, drawn fitted or stretched into the
// element, turned, mirrored, clipped to an outline, with a colour key or an opacity.
class TVemtuGDIImage : public TGraphicControl {
    Q_OBJECT
public:
    using TMirrorType = VemtuGDIImage::TMirrorType;
    using TVemtuImgShape = VemtuGDIImage::TVemtuImgShape;

    explicit TVemtuGDIImage(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuGDIImage() override;
    const PropertyTable& Properties() const override;

    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value);
    int Angle() const { return angle_; }
    void SetAngle(int value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor value);
    // A graphic waiting to move into the picture stream at the next drawing.
    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(const TPicture& value);
    // The stamp parameters of the seal maker; not drawn.
    TStrings* Caption() const { return caption_.get(); }
    void SetCaption(const TStrings& value) { caption_->Assign(value); }
    int ImageAlpha() const { return imageAlpha_; }
    void SetImageAlpha(int value);
    TVemtuImgShape VemtuImgShape() const { return imgShape_; }
    void SetVemtuImgShape(TVemtuImgShape value);
    int RoundAngle() const { return roundAngle_; }
    void SetRoundAngle(int value);

    // The bytes of the picture file shown.
    const QByteArray& PicStream() const { return picStream_; }
    // Shows the bytes of a picture file in place of the current picture (empty bytes show
    // none). Throws PictureError, changing nothing, when no image reader can read them.
    void SetPicStream(const QByteArray& bytes);
    // Shows a picture file byte for byte; throws PictureError, changing nothing, when it
    // cannot be read.
    void LoadFromFile(const QString& fileName);

    // A picture file to load: reading the name loads a readable existing file into the
    // picture stream and empties the name, but still returns it.
    QString FileName();
    void SetFileName(const QString& value) { fileName_ = value; }

    // Writes the picture as a BMP file; false when there is none or it cannot be written.
    bool SaveToBmpFile(const QString& fileName) const;

    // The size of the picture as drawn before turning, set by every drawing.
    int DrawWidth() const { return drawWidth_; }
    int DrawHeight() const { return drawHeight_; }

    // A picture of iw x ih in an element of cw x ch: its own size when it fits, else the
    // largest size with its proportions; centred.
    static QRect FitPictureRect(int iw, int ih, int cw, int ch);

    // On screen an element without a readable picture shows a placeholder in its frame.
    void Paint() override;
    // Draws the picture; false, drawing nothing, when there is none or it cannot be read.
    bool DrawTo(TCanvas& canvas, float x, float y, float scale);
    // A change of the graphic drops the picture stream, except while painting.
    void StyleChanged() override;

private:
    void TakePictureBytes(QByteArray bytes);
    void UpdatePictureDrawSize(int iw, int ih);
    void ClipToShape(Gdiplus::Graphics& graphics) const;
    void DrawPicture(Gdiplus::Graphics& graphics, const Gdiplus::Image& image) const;

    TMirrorType mirrorType_ = VemtuGDIImage::mtNone;
    int angle_ = 0;
    bool stretch_ = false;
    bool transparent_ = false;
    TColor transparentColor_ = Colors::clWhite;
    std::unique_ptr<TPicture> picture_;
    std::unique_ptr<TStrings> caption_;
    int imageAlpha_ = 0;
    QByteArray picStream_;
    QString fileName_;
    TVemtuImgShape imgShape_ = VemtuGDIImage::isRectangle;
    int roundAngle_ = 30;
    int drawWidth_ = 0;
    int drawHeight_ = 0;
    bool painting_ = false;
};
