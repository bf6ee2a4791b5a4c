#pragma once

#include <QRect>
#include <QWidget>

enum TVemtuMaskType { mtRectangle, mtEllipse };

// The dimming overlay of the image editor's crop mode: everything under it loses its
// red component except the clear rectangle, which shows red thirds lines.
class TVemtuMaskShape : public QWidget {
    Q_OBJECT
public:
    explicit TVemtuMaskShape(QWidget* parent);

    TVemtuMaskType VemtuMaskType() const { return maskType_; }
    void SetVemtuMaskType(TVemtuMaskType value);
    // Left, top, right and bottom in the overlay's own coordinates.
    void SetClearRect(int left, int top, int right, int bottom);
    int ClearLeft() const { return left_; }
    int ClearTop() const { return top_; }
    int ClearRight() const { return right_; }
    int ClearBottom() const { return bottom_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TVemtuMaskType maskType_ = mtRectangle;
    int left_ = 10, top_ = 10, right_ = 60, bottom_ = 60;
};
