#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"
#include "platform/RichEdit.h"

#include <QPointer>

// The general text of a card: one line sized to the text, one line spread over the
// width, or several lines in a fixed box; in a row or a column, framed, filled,
// turned and mirrored; in money mode the caption is an amount in capital numerals.
class TVemtuGDILB : public TGraphicControl {
    Q_OBJECT
public:
    enum TShowType { stAutoSize, stResetByWidth, stNone };
    enum TWordLayout { wlNear, wlCenter, wlFar };
    enum TWordDirection { wdHorizontal, wdVertical };
    enum TMirrorType { mtNone, mtHorizontal, mtVertical };

    explicit TVemtuGDILB(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    bool IsMoneyLabel() const { return isMoneyLabel_; }
    void SetIsMoneyLabel(bool value);
    double MoneyNum() const { return moneyNum_; }
    void SetMoneyNum(double value);
    TShowType ShowType() const { return showType_; }
    void SetShowType(TShowType value);
    float LineSpace() const { return lineSpace_; }
    void SetLineSpace(float value);
    TWordLayout VWordLayout() const { return vWordLayout_; }
    void SetVWordLayout(TWordLayout value);
    TWordLayout HWordLayout() const { return hWordLayout_; }
    void SetHWordLayout(TWordLayout value);
    TWordDirection WordDirection() const { return wordDirection_; }
    void SetWordDirection(TWordDirection value);
    float WordSpace() const { return wordSpace_; }
    void SetWordSpace(float value);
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
    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value);
    bool IsOKAlign() const { return isOKAlign_; }
    void SetIsOKAlign(bool value);
    // The box whose line breaking the multi-line layout uses, or none.
    TRichEdit* LinkRichEdit() const { return linkRichEdit_; }
    void SetLinkRichEdit(TRichEdit* value) { linkRichEdit_ = value; }

    // Width and height of the content with its frame, as last measured.
    float BoxWidth() const { return boxWidth_; }
    float BoxHeight() const { return boxHeight_; }

    void Paint() override;
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

protected:
    void FontChanged() override;
    void TextChanged() override;

private:
    // Sizes the box (and in the automatic layouts the element or its spacing) from the caption.
    void Measure();
    QSizeF naturalTextSize(const Gdiplus::Font& font) const;
    void fitToText(QSizeF text);
    QSizeF textArea() const;
    void spreadOverTextArea(const Gdiplus::Font& font, QSizeF area);
    void drawFrame(Gdiplus::Graphics& graphics, const Gdiplus::RectF& box) const;
    void mirror(Gdiplus::Graphics& graphics) const;
    QStringList wrappedLines() const;

    bool isMoneyLabel_ = false;
    double moneyNum_ = 0;
    TShowType showType_ = stAutoSize;
    float lineSpace_ = 0;
    TWordLayout vWordLayout_ = wlCenter;
    TWordLayout hWordLayout_ = wlCenter;
    TWordDirection wordDirection_ = wdHorizontal;
    float wordSpace_ = 0;
    int angle_ = 0;
    int penWidth_ = 0;
    TColor penColor_ = Colors::clBlack;
    Gdiplus::DashStyle penStyle_ = Gdiplus::DashStyleSolid;
    bool isBrush_ = false;
    TColor brushColor_ = Colors::clWhite;
    TMirrorType mirrorType_ = mtNone;
    bool isOKAlign_ = false;
    QPointer<TRichEdit> linkRichEdit_;
    bool traditional_;
    float boxWidth_ = 0;
    float boxHeight_ = 0;
};
