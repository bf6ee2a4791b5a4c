#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

// A table on a card: columns, rows and merged cells as laid out by its layout text
// (`Lines`), drawn with grid lines between the cells. Sizes itself to the layout.
class TVemtuTable : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuTable(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuTable() override;
    const PropertyTable& Properties() const override;

    TStrings* Lines() const { return lines_.get(); }
    void SetLines(const TStrings& value);
    TColor GridColor() const { return gridColor_; }
    void SetGridColor(TColor value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value);
    Gdiplus::DashStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(Gdiplus::DashStyle value);
    // Binding key of data column i at index i - 1 (spelled so in card files).
    TStrings* LinkFileds() const { return linkFileds_.get(); }
    void SetLinkFileds(const TStrings& value) { linkFileds_->Assign(value); }

    void Paint() override;
    // Draws the layout at (x, y) with every design pixel as `scale` device pixels; with
    // autoSize the element takes the layout's size. A value that is not a number of its
    // format ends the drawing; the cells drawn before it stay drawn.
    void DrawTable(TCanvas& canvas, bool autoSize, float x, float y, float scale);
    // The layout at its present size, as printing draws it at the device's resolution.
    void DrawTo(TCanvas& canvas, float x, float y, float scale) { DrawTable(canvas, false, x, y, scale); }

private:
    std::unique_ptr<TStrings> lines_;
    TColor gridColor_ = Colors::clBlack;
    bool transparent_ = false;
    int penWidth_ = 1;
    Gdiplus::DashStyle penStyle_ = Gdiplus::DashStyleSolid;
    std::unique_ptr<TStrings> linkFileds_;
};
