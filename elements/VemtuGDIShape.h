#pragma once

#include "elements/ShapeOutline.h"
#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

#include <memory>

namespace VemtuGDIShape {
enum TFillType { ftColor, ftHatch, ftGradient, ftBitmap };
enum TGradientType { gtHorizontal, gtVertical, gtLeftDiagonal, gtRightDiagonal, gdEllipse };
enum TMirrorType { mtNone, mtHorizontal, mtVertical };
enum TAlignM { taLF, taCN, taRG };
enum TWordDirection { wdRrightToLeft, wdVertical };
} // namespace VemtuGDIShape

// A shape of one of sixteen outlines, filled with a colour, hatch, gradient or picture,
// outlined with a pen, with a caption laid out inside, turned and mirrored about its centre.
class TVemtuGDIShape : public TGraphicControl {
    Q_OBJECT
public:
    using TFillType = VemtuGDIShape::TFillType;
    using TGradientType = VemtuGDIShape::TGradientType;
    using TMirrorType = VemtuGDIShape::TMirrorType;
    using TAlignM = VemtuGDIShape::TAlignM;
    using TWordDirection = VemtuGDIShape::TWordDirection;

    explicit TVemtuGDIShape(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuGDIShape() override;
    const PropertyTable& Properties() const override;

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(const TPicture& value) { picture_->Assign(value); }
    TFillType FillType() const { return fillType_; }
    void SetFillType(TFillType value);
    TVemtuShapeType VemtuShapeType() const { return shapeType_; }
    void SetVemtuShapeType(TVemtuShapeType value);
    TGradientType GradientType() const { return gradientType_; }
    void SetGradientType(TGradientType value);
    int Angle() const { return angle_; }
    void SetAngle(int value);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor value);
    Gdiplus::DashStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(Gdiplus::DashStyle value);
    bool IsBrush() const { return isBrush_; }
    void SetIsBrush(bool value);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor value);
    // The hatch settings take effect only while the fill type is ftHatch.
    int HatchStyle() const { return hatchStyle_; }
    void SetHatchStyle(int value);
    TColor HatchForeColor() const { return hatchForeColor_; }
    void SetHatchForeColor(TColor value);
    TColor HatchBackColor() const { return hatchBackColor_; }
    void SetHatchBackColor(TColor value);
    // The gradient colours take effect only while the fill type is ftGradient.
    TColor GradientBeginColor() const { return gradientBeginColor_; }
    void SetGradientBeginColor(TColor value);
    TColor GradientEndColor() const { return gradientEndColor_; }
    void SetGradientEndColor(TColor value);
    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value);
    // Multiplies the outline width and the caption's font size; only values above 0 are taken.
    float Zoom() const { return zoom_; }
    void SetZoom(float value);
    TAlignM Alignment() const { return alignment_; }
    void SetAlignment(TAlignM value);
    TAlignM LayOut() const { return layOut_; }
    void SetLayOut(TAlignM value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TWordDirection WordDirection() const { return wordDirection_; }
    void SetWordDirection(TWordDirection value);

    // The size of the unturned shape, recomputed before every drawing.
    int DrawWidth() const { return drawWidth_; }
    int DrawHeight() const { return drawHeight_; }
    void UpdateDrawSize();

    void Paint() override;
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

protected:
    void FontChanged() override;
    void TextChanged() override;

private:
    void DrawPolygonShape(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen) const;
    void DrawBoxShape(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen) const;
    // Fills the shape path; a path gradient is built on the gradient boundary, and
    // linear gradients and the picture span the bounds.
    void Fill(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& shape,
              const Gdiplus::GraphicsPath& gradientBoundary, const Gdiplus::RectF& bounds) const;
    void DrawPictureFill(Gdiplus::Graphics& graphics, const Gdiplus::RectF& bounds) const;
    void DrawCaption(Gdiplus::Graphics& graphics, const Gdiplus::RectF& layout, bool polygon) const;

    std::unique_ptr<TPicture> picture_;
    TFillType fillType_ = VemtuGDIShape::ftColor;
    TVemtuShapeType shapeType_ = qzExplodeLeft;
    TGradientType gradientType_ = VemtuGDIShape::gtHorizontal;
    int angle_ = 0;
    int penWidth_ = 1;
    TColor penColor_ = Colors::clBlack;
    Gdiplus::DashStyle penStyle_ = Gdiplus::DashStyleSolid;
    bool isBrush_ = true;
    TColor brushColor_ = Colors::clWhite;
    int hatchStyle_ = 0;
    TColor hatchForeColor_ = Colors::clBlack;
    TColor hatchBackColor_ = Colors::clWhite;
    TColor gradientBeginColor_ = Colors::clWhite;
    TColor gradientEndColor_ = Colors::clBlue;
    TMirrorType mirrorType_ = VemtuGDIShape::mtNone;
    float zoom_ = 1.0f;
    TAlignM alignment_ = VemtuGDIShape::taCN;
    TAlignM layOut_ = VemtuGDIShape::taCN;
    bool wordWrap_ = true;
    TWordDirection wordDirection_ = VemtuGDIShape::wdRrightToLeft;
    int drawWidth_ = 0;
    int drawHeight_ = 0;
};
