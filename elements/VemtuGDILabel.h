#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

#include <memory>

namespace VemtuGDILabel {
enum TShadowType { None, Simple, Shadow3D, GradualShadow3D, OutLine };
enum TBrushType { SolidBrush, TextureBrush, GradientBrush };
enum TMirrorType { mtNone, mtHorizontal, mtVertical };
} // namespace VemtuGDILabel

// The decorative one-line text: a caption with a shadow, an extrusion, an outline or a
// glow, filled with a colour, a tiled picture or a gradient, turned and mirrored, and
// either sized to its text or stretched to the element.
class TVemtuGDILabel : public TGraphicControl {
    Q_OBJECT
public:
    using TShadowType = VemtuGDILabel::TShadowType;
    using TBrushType = VemtuGDILabel::TBrushType;
    using TMirrorType = VemtuGDILabel::TMirrorType;

    explicit TVemtuGDILabel(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuGDILabel() override;
    const PropertyTable& Properties() const override;

    int Angle() const { return angle_; }
    void SetAngle(int value);
    // Transparency of a solid text fill in percent, kept within 0..100.
    int Transparence() const { return transparence_; }
    void SetTransparence(int value);
    Gdiplus::TextRenderingHint TextRender() const { return textRender_; }
    void SetTextRender(Gdiplus::TextRenderingHint value);
    TShadowType ShadowType() const { return shadowType_; }
    void SetShadowType(TShadowType value);
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor value);
    int ShadowXDepth() const { return shadowXDepth_; }
    void SetShadowXDepth(int value);
    int ShadowYDepth() const { return shadowYDepth_; }
    void SetShadowYDepth(int value);
    TBrushType BrushType() const { return brushType_; }
    void SetBrushType(TBrushType value);
    TJPEGImage* BrushPic() const { return brushPic_.get(); }
    void SetBrushPic(const TJPEGImage& value) { brushPic_->Assign(value); }
    int BrushGradientAngle() const { return brushGradientAngle_; }
    void SetBrushGradientAngle(int value);
    TColor BrushBeginColor() const { return brushBeginColor_; }
    void SetBrushBeginColor(TColor value);
    TColor BrushEndColor() const { return brushEndColor_; }
    void SetBrushEndColor(TColor value);
    // Stored only; it has no effect on drawing.
    TBrushType ShadowBrushType() const { return shadowBrushType_; }
    void SetShadowBrushType(TBrushType value);
    TColor OutLineColor() const { return outLineColor_; }
    void SetOutLineColor(TColor value);
    // The outline width, or the number of glow rings.
    int OutLineWidth() const { return outLineWidth_; }
    void SetOutLineWidth(int value);
    bool OutLineIsGlow() const { return outLineIsGlow_; }
    void SetOutLineIsGlow(bool value);
    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value);
    // Sized to the text; otherwise the text is stretched to the element.
    bool Auto_Size() const { return autoSize_; }
    void SetAuto_Size(bool value);

    // The text box of the current effect before turning: text size plus the effect's room.
    QSize EffectBox();
    // The stretch factors of the last sizing run.
    float HorizontalStretch() const { return hStretch_; }
    float VerticalStretch() const { return vStretch_; }

    // Sized to the text, the element keeps the text's box whatever bounds it is given.
    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

protected:
    void FontChanged() override;
    void TextChanged() override;

private:
    // Stores a value the text's box depends on, and lays the element out again.
    template <class T> void StoreLayout(T& field, const T& value) {
        if (Store(field, value))
            Size();
    }
    // The text box as turned by the angle.
    QSize TurnedBox();
    void Size();
    void DrawEffect(TCanvas& canvas, float x, float y, float scale);
    std::unique_ptr<Gdiplus::Brush> TextFill(const QSizeF& box) const;
    void DrawExtrusion(Gdiplus::Graphics& graphics, const Gdiplus::Font& font, const QSizeF& box,
                       bool gradual) const;
    void DrawOutline(Gdiplus::Graphics& graphics, const Gdiplus::Brush* fill, const QSizeF& box) const;

    int angle_ = 0;
    int transparence_ = 0;
    Gdiplus::TextRenderingHint textRender_ = Gdiplus::TextRenderingHintAntiAlias;
    TShadowType shadowType_ = VemtuGDILabel::None;
    TColor shadowColor_ = 0x808080;
    int shadowXDepth_ = 5;
    int shadowYDepth_ = 5;
    TBrushType brushType_ = VemtuGDILabel::SolidBrush;
    std::unique_ptr<TJPEGImage> brushPic_;
    int brushGradientAngle_ = 0;
    TColor brushBeginColor_ = Colors::clBlack;
    TColor brushEndColor_ = Colors::clWhite;
    TBrushType shadowBrushType_ = VemtuGDILabel::SolidBrush;
    TColor outLineColor_ = Colors::clWhite;
    int outLineWidth_ = 3;
    bool outLineIsGlow_ = false;
    TMirrorType mirrorType_ = VemtuGDILabel::mtNone;
    bool autoSize_ = false;
    float hStretch_ = 1;
    float vStretch_ = 1;
};
