#pragma once

#include "elements/StBarCode.h"
#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

// A one-dimensional barcode of ten symbologies drawn with GDI+: readable line, text in
// front of it, UPC/EAN add-on, bearer and tall guard bars, quarter turns and mirroring.
class TVemtuGDIBarCode : public TGraphicControl {
    Q_OBJECT
public:
    enum TMirrorType { mtNone, mtHorizontal, mtVertical };
    enum TBarCodeAngle { ba0, ba90, ba180, ba270 };

    explicit TVemtuGDIBarCode(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    bool AddCheckChar() const { return addCheckChar_; }
    void SetAddCheckChar(bool value) { changeBars(addCheckChar_, value); }
    TStBarCodeType BarCodeType() const { return barCodeType_; }
    void SetBarCodeType(TStBarCodeType value) { changeBars(barCodeType_, value); }
    TColor BarColor() const { return barColor_; }
    void SetBarColor(TColor value) { changeLook(barColor_, value); }
    // Bar module width / space module width; 1.0 for the symbologies of fixed ratio.
    double BarToSpaceRatio() const { return barToSpaceRatio_; }
    void SetBarToSpaceRatio(double value);
    // Modules of a wide element (Interleaved 2 of 5, Codabar, Code 11).
    int BarNarrowToWideRatio() const { return narrowToWide_; }
    void SetBarNarrowToWideRatio(int value) { changeBars(narrowToWide_, value); }
    // Module width in thousandths of an inch.
    double BarWidth() const { return barWidth_; }
    // A width that is not positive is not taken: it is not stored, and would read back as the default.
    void SetBarWidth(double value) {
        if (value > 0)
            changeLook(barWidth_, value);
    }
    bool BearerBars() const { return bearerBars_; }
    void SetBearerBars(bool value) { changeLook(bearerBars_, value); }
    // The code, held as the control's text: upper case for Code 39, lower case for Codabar.
    QString Code() const { return Caption(); }
    void SetCode(const QString& value);
    TStCode128CodeSubset Code128Subset() const { return code128Subset_; }
    void SetCode128Subset(TStCode128CodeSubset value) { changeBars(code128Subset_, value); }
    // Backslash switches of the Code 128 code set.
    bool ExtendedSyntax() const { return extendedSyntax_; }
    void SetExtendedSyntax(bool value) { changeBars(extendedSyntax_, value); }
    bool ShowCode() const { return showCode_; }
    void SetShowCode(bool value) { changeLook(showCode_, value); }
    bool ShowGuardChars() const { return showGuardChars_; }
    void SetShowGuardChars(bool value) { changeLook(showGuardChars_, value); }
    QString SupplementalCode() const { return supplementalCode_; }
    void SetSupplementalCode(const QString& value) { changeBars(supplementalCode_, value); }
    bool TallGuardBars() const { return tallGuardBars_; }
    void SetTallGuardBars(bool value) { changeLook(tallGuardBars_, value); }
    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value) { changeLook(mirrorType_, value); }
    // Scale of module width and text; values of 0 or less are ignored.
    float Zoom() const { return zoom_; }
    void SetZoom(float value);
    TBarCodeAngle Angle() const { return angle_; }
    void SetAngle(TBarCodeAngle value) { changeLook(angle_, value); }
    bool IsBrush() const { return isBrush_; }
    void SetIsBrush(bool value) { changeLook(isBrush_, value); }
    QString PreRemark() const { return preRemark_; }
    void SetPreRemark(const QString& value) { changeLook(preRemark_, value); }

    const TStBarCodeInfo& BarList() const { return bars_; }
    // Why the code cannot be encoded as it stands (empty when it can); drawn in place of the bars.
    QString ErrorText() const { return errorText_; }
    // The human-readable line drawn under the bars.
    QString ReadableLine() const;

    void Loaded() override;
    void Paint() override;
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

protected:
    void TextChanged() override;

private:
    struct Layout;

    template <class T> void changeLook(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }
    template <class T> void changeBars(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Invalidate();
        BuildBarList();
    }
    // Rebuilds the bars and the error text.
    void BuildBarList();
    TStBarCodeSettings settings() const;
    void drawError(Gdiplus::Graphics& graphics, const Gdiplus::RectF& box) const;
    void drawTexts(Gdiplus::Graphics& graphics, Layout& layout) const;
    void drawBearerBars(Gdiplus::Graphics& graphics, Layout& layout) const;
    void drawBars(Gdiplus::Graphics& graphics, const Layout& layout) const;

    bool addCheckChar_ = true;
    TStBarCodeType barCodeType_ = bcUPC_A;
    TColor barColor_ = Colors::clBlack;
    double barToSpaceRatio_ = 1.0;
    int narrowToWide_ = 2;
    double barWidth_ = 12.0;
    bool bearerBars_ = false;
    TStCode128CodeSubset code128Subset_ = csCodeA;
    bool extendedSyntax_ = false;
    bool showCode_ = true;
    bool showGuardChars_ = false;
    QString supplementalCode_;
    bool tallGuardBars_ = false;
    TMirrorType mirrorType_ = mtNone;
    float zoom_ = 1.0f;
    TBarCodeAngle angle_ = ba0;
    bool isBrush_ = true;
    QString preRemark_;
    TStBarCodeInfo bars_;
    QString errorText_;
};
