#pragma once

#include "platform/GraphicControl.h"
#include "platform/LogFont.h"

#include <QStringList>

namespace QZFLabel {
enum TQZFTextLayout { tlQZFTop, tlQZFCenter, tlQZFBottom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TLabelDirection { ldTB, ldLR };
enum TQZFDispType { dtAutoSize, dtMutiLine, dtFixWidth };
enum TQZFAlign { taQZFLeft, taQZFCenter, taQZFRight, taQZFWidth };
} // namespace QZFLabel

// Text drawn with a font whose character width, height, weight and escapement are set
// directly: condensed or stretched to a fixed width, turned by any angle, or written
// with the font's vertical variant; one line sized to the text, one line fitted to the
// width, or several lines broken at the width.
class TQZFLabel : public TGraphicControl {
    Q_OBJECT
public:
    using TQZFTextLayout = QZFLabel::TQZFTextLayout;
    using TAlignment = QZFLabel::TAlignment;
    using TLabelDirection = QZFLabel::TLabelDirection;
    using TQZFDispType = QZFLabel::TQZFDispType;
    using TQZFAlign = QZFLabel::TQZFAlign;

    explicit TQZFLabel(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    // Where the text started at the last automatic-size layout.
    int StartTop() const { return startTop_; }
    int StartLeft() const { return startLeft_; }
    TQZFTextLayout Layout() const { return layout_; }
    void SetLayout(TQZFTextLayout value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    int WordSpace() const { return wordSpace_; }
    void SetWordSpace(int value);
    int LineSpace() const { return lineSpace_; }
    void SetLineSpace(int value);
    TLabelDirection LabelDirection() const { return labelDirection_; }
    void SetLabelDirection(TLabelDirection value);
    // Font escapement in degrees, counter-clockwise.
    int Angle() const { return angle_; }
    void SetAngle(int value);
    // Character height, width and weight of the font; 0 keeps the font's own.
    int WordHeight() const { return wordHeight_; }
    void SetWordHeight(int value);
    int WordWidth() const { return wordWidth_; }
    void SetWordWidth(int value);
    int WordWeight() const { return wordWeight_; }
    void SetWordWeight(int value);
    bool IsReverse() const { return isReverse_; }
    void SetIsReverse(bool value);
    TQZFDispType DispType() const { return dispType_; }
    void SetDispType(TQZFDispType value);
    // The lines of the last multi-line layout.
    const QStringList& MutiList() const { return mutiList_; }
    TQZFAlign AlignOnFixWidth() const { return alignOnFixWidth_; }
    void SetAlignOnFixWidth(TQZFAlign value);
    bool IsNoFat() const { return isNoFat_; }
    void SetIsNoFat(bool value);
    // Width of the text as laid out in fixed-width mode.
    int NormalWidth() const { return normalWidth_; }
    void SetNormalWidth(int value) { normalWidth_ = value; }

    // The layout font for a character width, height and weight.
    TLogFont LayoutFont(int width, int height, int weight) const;
    // Lays the caption out and draws it on the element's own canvas.
    void DrawCaption();
    // The same layout, drawn onto any canvas at (x, y) design pixels and the scale.
    void DrawTo(TCanvas& canvas, float x, float y, float scale);
    void Paint() override;

private:
    class Layouter;

    int startTop_ = 0;
    int startLeft_ = 0;
    TQZFTextLayout layout_ = QZFLabel::tlQZFCenter;
    TAlignment alignment_ = QZFLabel::taCenter;
    int wordSpace_ = 0;
    int lineSpace_ = 0;
    TLabelDirection labelDirection_ = QZFLabel::ldTB;
    int angle_ = 0;
    int wordHeight_ = 0;
    int wordWidth_ = 0;
    int wordWeight_ = 0;
    bool isReverse_ = false;
    TQZFDispType dispType_ = QZFLabel::dtAutoSize;
    QStringList mutiList_;
    TQZFAlign alignOnFixWidth_ = QZFLabel::taQZFLeft;
    bool isNoFat_ = false;
    int normalWidth_ = 0;
};
