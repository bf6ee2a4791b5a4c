#pragma once

#include "elements/ShapeOutline.h"
#include "elements/VemtuGDIShape.h"
#include "platform/GraphicControl.h"

#include <memory>

namespace VemtuShape {
enum TFillType { ftColor, ftBitmap, ftGradient };
} // namespace VemtuShape

// The earlier shape element, painted with plain canvas operations: one of the sixteen
// outlines filled by colour, picture or a line-by-line gradient, with a centred caption.
// Old cards hold it; the card reader converts it into a GDI+ shape.
class TVemtuShape : public TGraphicControl {
    Q_OBJECT
public:
    using TFillType = VemtuShape::TFillType;
    using TGradientType = VemtuGDIShape::TGradientType;

    explicit TVemtuShape(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuShape() override;
    const PropertyTable& Properties() const override;

    // An empty caption is kept as a single space.
    void SetCaption(const QString& value);
    TPen* Pen() const { return pen_.get(); }
    void SetPen(const TPen& value) { pen_->Assign(value); }
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(const TBrush& value) { brush_->Assign(value); }
    // Stored with the element; never drawn.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(const TBitmap& value);
    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(const TPicture& value) { picture_->Assign(value); }
    TFillType FillType() const { return fillType_; }
    void SetFillType(TFillType value);
    TVemtuShapeType VemtuShapeType() const { return shapeType_; }
    void SetVemtuShapeType(TVemtuShapeType value);
    TColor StartColor() const { return startColor_; }
    void SetStartColor(TColor value);
    TColor EndColor() const { return endColor_; }
    void SetEndColor(TColor value);
    TGradientType GradientType() const { return gradientType_; }
    void SetGradientType(TGradientType value);

    // The box of the rectangle, rounded and elliptic outlines: inside the pen, square for
    // the square outlines; right and bottom are exclusive.
    QRect OutlineBox() const;
    void Paint() override;

private:
    void PaintPolygon(TCanvas& canvas) const;
    void PaintBox(TCanvas& canvas) const;
    // The picture or gradient fill inside the clip path.
    void FillClipped(TCanvas& canvas, const QPainterPath& clip, const QRect& pictureRect) const;
    void PaintGradient(TCanvas& canvas) const;
    void PaintCaption(TCanvas& canvas) const;

    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TBitmap> bitmap_;
    std::unique_ptr<TPicture> picture_;
    TFillType fillType_ = VemtuShape::ftColor;
    TVemtuShapeType shapeType_ = qzExplodeLeft;
    TColor startColor_ = Colors::clWhite;
    TColor endColor_ = Colors::clBlue;
    TGradientType gradientType_ = VemtuGDIShape::gtVertical;
};
