#pragma once

#include "platform/Colors.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QSpinBox;

// RGB from CMYK and back, as the custom colour dialog converts them.
namespace ColorConversion {
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
struct Cmyk {
    int c, m, y, k;
    bool operator==(const Cmyk&) const = default;
};
Cmyk cmykOf(const Rgb& rgb);
Rgb rgbOf(const Cmyk& cmyk);
} // namespace ColorConversion

// The custom colour dialog: a swatch with RGB and CMYK boxes kept in step, the
// system colour dialog and the screen eyedropper.
class TColorSZFrm : public QDialog {
    Q_OBJECT
public:
    explicit TColorSZFrm(QWidget* owner);

    TColor Color() const { return color_; }
    // The swatch colour (only the three low bytes count).
    void SetColor(TColor color);

    QFrame* pnlColor;
    QSpinBox *cl_R, *cl_G, *cl_B, *cl_C, *cl_M, *cl_Y, *cl_K;
    QPushButton *btnSel, *XPButton1, *btnOK, *btnCancel;

    // Fills the boxes from the swatch; runs at the first activation.
    void FormActivate();
    void btnSelClick();
    void XPButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cl_RChange();
    void cl_CChange();
    void UpdateRgbEdits();
    void UpdateCmykEdits();
    void paintSwatch();

    TColor color_ = Colors::clBlack;
    bool activated_ = false;
    bool updating_ = false;
};
