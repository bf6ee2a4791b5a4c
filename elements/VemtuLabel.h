#pragma once

#include "platform/GraphicControl.h"

namespace VemtuLabel {
enum TSpaceType { stAutosize, stAutoReset, stNone };
enum TSLTextLayout { tlSLTop, tlSLCenter, tlSLBottom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TWordDirection { wdHorizontal, wdVertical };
} // namespace VemtuLabel

// The older plain text: one line, in a row or a column, with a fixed space between the
// characters or one computed to fill the element, placed by an alignment and a layout.
class TVemtuLabel : public TGraphicControl {
    Q_OBJECT
public:
    using TSpaceType = VemtuLabel::TSpaceType;
    using TSLTextLayout = VemtuLabel::TSLTextLayout;
    using TAlignment = VemtuLabel::TAlignment;
    using TWordDirection = VemtuLabel::TWordDirection;

    explicit TVemtuLabel(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    TSpaceType SpaceType() const { return spaceType_; }
    void SetSpaceType(TSpaceType value);
    // Where the text started when last painted.
    int StartTop() const { return startTop_; }
    int StartLeft() const { return startLeft_; }
    TSLTextLayout Layout() const { return layout_; }
    void SetLayout(TSLTextLayout value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    int WordSpace() const { return wordSpace_; }
    void SetWordSpace(int value);
    TWordDirection WordDirection() const { return wordDirection_; }
    void SetWordDirection(TWordDirection value);
    // Both stay False whatever is written.
    bool AutoSize() const { return false; }
    void SetAutoSize(bool) {}
    bool AutoResizeSpace() const { return false; }
    void SetAutoResizeSpace(bool) {}
    // Stored and repainted; no effect on drawing.
    int Zoom() const { return zoom_; }
    void SetZoom(int value);

    void Paint() override;
    // The painting layout drawn onto any canvas at (x, y) design pixels and the scale.
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

protected:
    void TextChanged() override;

private:
    void DrawHorizontal(TCanvas& measure, TCanvas& target);
    void DrawVertical(TCanvas& measure, TCanvas& target);
    int PlaceAcross(int free) const;

    TSpaceType spaceType_ = VemtuLabel::stNone;
    int startTop_ = 0;
    int startLeft_ = 0;
    TSLTextLayout layout_ = VemtuLabel::tlSLTop;
    TAlignment alignment_ = VemtuLabel::taLeftJustify;
    int wordSpace_ = 0;
    TWordDirection wordDirection_ = VemtuLabel::wdHorizontal;
    int zoom_ = 100;
};
