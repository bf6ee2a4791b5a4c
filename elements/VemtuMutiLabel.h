#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

#include <memory>

namespace VemtuMutiLabel {
enum TWordAlign { waLeft, waCenter, waRight, waSameWidth };
enum TMirrorType { mtNone, mtHorizontal, mtVertical };
} // namespace VemtuMutiLabel

// A list of text lines, each aligned left, centred, right or spread over the width, with
// margins, line spacing, an optional background and frame; it always sizes itself to them.
class TVemtuMutiLabel : public TGraphicControl {
    Q_OBJECT
public:
    using TWordAlign = VemtuMutiLabel::TWordAlign;
    using TMirrorType = VemtuMutiLabel::TMirrorType;

    explicit TVemtuMutiLabel(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuMutiLabel() override;
    const PropertyTable& Properties() const override;

    int LineSpace() const { return lineSpace_; }
    void SetLineSpace(int value);
    TWordAlign WordAlign() const { return wordAlign_; }
    void SetWordAlign(TWordAlign value);
    // The lines (the element's caption).
    TStrings* Caption() const { return caption_.get(); }
    // Copies the lines; an empty text leaves one line holding a blank.
    void SetCaption(const TStrings& value);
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
    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value);
    int MarginX() const { return marginX_; }
    void SetMarginX(int value);
    int MarginY() const { return marginY_; }
    void SetMarginY(int value);

    void Paint() override;
    // Sizes the element to its lines, then draws them.
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

protected:
    void FontChanged() override;

private:
    // Sizes an element without size to its lines at once: a control without size is never painted.
    void Fit();
    void SizeToLines(const Gdiplus::Graphics& graphics, const Gdiplus::Font& font, float lineHeight);
    void DrawSpread(Gdiplus::Graphics& graphics, const Gdiplus::Font& font, const Gdiplus::Brush& brush,
                    const QString& line, float y);

    int lineSpace_ = 0;
    TWordAlign wordAlign_ = VemtuMutiLabel::waLeft;
    std::unique_ptr<TStrings> caption_;
    int penWidth_ = 0;
    TColor penColor_ = Colors::clBlack;
    Gdiplus::DashStyle penStyle_ = Gdiplus::DashStyleSolid;
    bool isBrush_ = false;
    TColor brushColor_ = Colors::clWhite;
    TMirrorType mirrorType_ = VemtuMutiLabel::mtNone;
    int marginX_ = 0;
    int marginY_ = 0;
};
