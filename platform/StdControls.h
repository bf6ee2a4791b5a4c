/*
 * Declares a label, a picture and a shape that share one pattern: typed getters and setters over
 * private fields, a property table that exposes them by name, and a Paint that reads them. Most
 * setters go through the inherited Store with the field and its new value. Picture, pen and brush
 * are objects owned by their control and are changed in place through the returned pointer, so
 * they have no setter.
 */
#pragma once

#include "platform/DsnStage.h" // TAlignment
#include "platform/GraphicControl.h"

#include <memory>

// The platform's plain label, picture and shape controls. Old cards hold them; the card
// reader converts them into card elements.

// A rectangle whose corners are quarter ellipses of corner x corner, as a polygon.
QList<QPoint> RoundedRectOutline(const QRect& rect, int corner);

// TLabel::Properties lists the names of these values in the same order; change both together.
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TLabel(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { Store(alignment_, value); }
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value) { Store(layout_, value); }
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value) { Store(showAccelChar_, value); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { Store(transparent_, value); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value) { Store(wordWrap_, value); }

    void Paint() override;

private:
    // These initial values are repeated as the defaults in TLabel::Properties, so a change here
    // needs the same change there.
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(QObject* owner, QWidget* stage = nullptr);
    ~TImage() override;
    const PropertyTable& Properties() const override;

    // The control keeps ownership: callers must not delete the picture or use it after the control
    // is gone.
    TPicture* Picture() const { return picture_.get(); }
    bool Center() const { return center_; }
    void SetCenter(bool value) { Store(center_, value); }
    bool IncrementalDisplay() const { return incrementalDisplay_; }
    // Assigned directly instead of through Store, since nothing in Paint depends on this flag.
    void SetIncrementalDisplay(bool value) { incrementalDisplay_ = value; }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value) { Store(proportional_, value); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value) { Store(stretch_, value); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { Store(transparent_, value); }

    void Paint() override;

private:
    std::unique_ptr<TPicture> picture_;
    bool center_ = false;
    bool incrementalDisplay_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};

// The order matches the name list in TShape::Properties. Paint treats stSquare, stRoundSquare and
// stCircle as the equal-sided forms of the value before each.
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
    Q_OBJECT
public:
    explicit TShape(QObject* owner, QWidget* stage = nullptr);
    ~TShape() override;
    const PropertyTable& Properties() const override;

    TPen* Pen() const { return pen_.get(); }
    TBrush* Brush() const { return brush_.get(); }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value) { Store(shape_, value); }

    void Paint() override;

private:
    // Created in the constructor and kept for the control's whole life, so Paint uses both without
    // a null check.
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    TShapeType shape_ = stRectangle;
};
