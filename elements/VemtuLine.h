/*
 * Declares an element that draws a straight line or a quarter arc: setters record width, colour,
 * dash style and shape, and DrawTo turns them into one stroke on whichever canvas it is given.
 */
#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

enum TLineType {
    qzHorizontal,
    qzVertical,
    qzLeftRightDown,
    qzLeftRighUp,
    qzLeftArc,
    qzRightArc,
    qzTopArc,
    qzBottomArc
};

// One line across the element's rectangle: straight or a quarter ellipse.
class TVemtuLine : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuLine(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor value);
    Gdiplus::DashStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(Gdiplus::DashStyle value);
    // The element owns this object, so callers must not delete it or keep the pointer after the
    // element is gone.
    TPen* Pen() const { return pen_.get(); }
    void SetPen(const TPen& value) { pen_->Assign(value); }
    TLineType LineType() const { return lineType_; }
    void SetLineType(TLineType value);

    void Paint() override;
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

private:
    // DrawTo draws 0 as a line one pixel wide.
    int penWidth_ = 0;
    TColor penColor_ = Colors::clBlack;
    Gdiplus::DashStyle penStyle_ = Gdiplus::DashStyleSolid;
    std::unique_ptr<TPen> pen_;
    TLineType lineType_ = qzHorizontal;
};
