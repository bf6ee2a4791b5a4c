#pragma once

#include "elements/ClassicBarcode.h"
#include "platform/GraphicControl.h"

using ClassicBarcode::TBarcodeType;
using ClassicBarcode::TCheckSumMethod;

enum TLabelAlign { laLeft, laCenter, laRight };

// A one-dimensional barcode of the 23 classic symbologies with an optional label line under the
// bars, turned by any angle. It sizes itself to its barcode on every paint; a text it cannot
// encode shows as its error text instead of bars.
class TVemtuBarCode : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuBarCode(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    // Wide / narrow ratio; every drawing replaces it by BarWidth / 16.
    double Ratio() const { return ratio_; }
    // A ratio that is not positive is not taken: it is not stored, and would read back as the default.
    void SetRatio(double value) {
        if (value > 0)
            ratio_ = value;
    }
    // Narrow element width in pixels, 1 to 49.
    int Modul() const { return modul_; }
    void SetModul(int value);
    TLabelAlign LableAlign() const { return lableAlign_; }
    void SetLableAlign(TLabelAlign value) { Store(lableAlign_, value); }
    // The label font, apart from the control's.
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont& value) { font_->Assign(value); }
    TColor BarColor() const { return barColor_; }
    void SetBarColor(TColor value) { Store(barColor_, value); }
    // Spaces and the bar area; the element's own colour, not the control's.
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Store(color_, value); }
    TColor LabelBgColor() const { return labelBgColor_; }
    void SetLabelBgColor(TColor value) { Store(labelBgColor_, value); }
    // The code text, upper-cased for Code 39 (except while the element is read from a stream).
    void SetCaption(const QString& value);
    TBarcodeType BarCodeType() const { return barCodeType_; }
    void SetBarCodeType(TBarcodeType value) { Store(barCodeType_, value); }
    bool Checksum() const { return checksum_; }
    void SetChecksum(bool value) { Store(checksum_, value); }
    // Clockwise rotation in degrees.
    int BarCodeAngle() const { return barCodeAngle_; }
    void SetBarCodeAngle(int value) { Store(barCodeAngle_, value); }
    // Text put before the code in the label.
    QString BarLabel() const { return barLabel_; }
    void SetBarLabel(const QString& value) { Store(barLabel_, value); }
    bool BarShowLabel() const { return barShowLabel_; }
    void SetBarShowLabel(bool value) { Store(barShowLabel_, value); }
    TCheckSumMethod CheckSumMethod() const { return checkSumMethod_; }
    void SetCheckSumMethod(TCheckSumMethod value) { checkSumMethod_ = value; }
    // 16 x the wide/narrow ratio.
    int BarWidth() const { return barWidth_; }
    void SetBarWidth(int value) { Store(barWidth_, value); }
    int BarHeight() const { return barHeight_; }
    void SetBarHeight(int value) { Store(barHeight_, value); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { Store(transparent_, value); }

    // Why the current text cannot be drawn as bars; empty when it can (or is a placeholder).
    QString ErrorText();
    // The label the last encoding printed under the bars.
    QString LabelText() const { return label_; }

    void Paint() override;
    // Draws the element with its top left corner at (x, y) design pixels, each design pixel
    // scaleX x scaleY device pixels, the device origin moved by the offsets; modules are whole
    // device pixels. False when the text cannot be encoded (nothing is drawn).
    bool DrawTo(TCanvas& canvas, int x, int y, int offsetX, int offsetY, double scaleX, double scaleY);

private:
    struct Layout;
    struct Painter;
    bool encode(Layout& layout);
    QRect turnedBox(int width, int height) const;
    void drawLayout(TCanvas& canvas, const Layout& layout, QPointF origin, double scaleX,
                    double scaleY) const;
    void drawBars(Painter& painter, const Layout& layout) const;
    void drawLabel(Painter& painter, const Layout& layout) const;
    void drawError(const QString& error);

    double ratio_ = 2.0;
    int modul_ = 1;
    TLabelAlign lableAlign_ = laCenter;
    std::unique_ptr<TFont> font_;
    TColor barColor_ = Colors::clBlack;
    TColor color_ = Colors::clWhite;
    TColor labelBgColor_ = Colors::clWhite;
    TBarcodeType barCodeType_ = ClassicBarcode::bcCode39;
    bool checksum_ = false;
    int barCodeAngle_ = 0;
    QString barLabel_;
    bool barShowLabel_ = true;
    TCheckSumMethod checkSumMethod_ = ClassicBarcode::csmModulo10;
    int barWidth_ = 40;
    int barHeight_ = 32;
    bool transparent_ = false;
    QString label_;
};
