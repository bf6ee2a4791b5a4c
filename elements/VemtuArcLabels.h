#pragma once

#include "platform/GdiPlus.h"
#include "platform/GraphicControl.h"

#include <memory>

namespace VemtuArcLabels {
enum TArcType { acCycle, acCycleConverse, acArc, acArcConverse };
enum TBalanceType { btHor, btVert };
enum TMirrorType { mtNone, mtHorizontal, mtVertical };
} // namespace VemtuArcLabels

// Text set one character at a time along a circle or an arc, as on round seals: clockwise
// around the top of a circle, counter-clockwise along its bottom, along an arch or a
// hanging arc; the circle kinds may add an outer and an inner ring.
class TVemtuArcLabels : public TGraphicControl {
    Q_OBJECT
public:
    using TArcType = VemtuArcLabels::TArcType;
    using TBalanceType = VemtuArcLabels::TBalanceType;
    using TMirrorType = VemtuArcLabels::TMirrorType;

    // Where the characters go: each character is drawn at the anchor, in a frame turned
    // about the centre by the first rotation plus its index times the step (degrees,
    // clockwise), the frame's origin lying at the centre (relative to the element's centre).
    struct Course {
        QPointF centre;
        QPointF anchor;
        float firstRotation = 0;
        float step = 0;
        bool topAligned = false; // the anchor is the character's top centre, else its centre
    };

    explicit TVemtuArcLabels(QObject* owner, QWidget* stage = nullptr);
    ~TVemtuArcLabels() override;
    const PropertyTable& Properties() const override;

    bool DisplayOutCycle() const { return displayOutCycle_; }
    void SetDisplayOutCycle(bool value);
    bool DisplayInCycle() const { return displayInCycle_; }
    void SetDisplayInCycle(bool value);
    int OutSpace() const { return outSpace_; }
    void SetOutSpace(int value);
    int InSpace() const { return inSpace_; }
    void SetInSpace(int value);
    TPen* OutCyclePen() const { return outCyclePen_.get(); }
    void SetOutCyclePen(const TPen& value) { outCyclePen_->Assign(value); }
    TPen* InCyclePen() const { return inCyclePen_.get(); }
    void SetInCyclePen(const TPen& value) { inCyclePen_->Assign(value); }
    TArcType ArcType() const { return arcType_; }
    void SetArcType(TArcType value);
    // Degrees counter-clockwise from 3 o'clock where the text of a circle starts.
    int StartAngle() const { return startAngle_; }
    void SetStartAngle(int value);
    TBalanceType BalanceType() const { return balanceType_; }
    void SetBalanceType(TBalanceType value);
    bool ReverseWord() const { return reverseWord_; }
    void SetReverseWord(bool value);
    Gdiplus::TextRenderingHint TextRender() const { return textRender_; }
    void SetTextRender(Gdiplus::TextRenderingHint value);
    TMirrorType MirrorType() const { return mirrorType_; }
    void SetMirrorType(TMirrorType value);
    int Angle() const { return angle_; }
    void SetAngle(int value);

    // The angle the text spans for a start angle: symmetric about the vertical axis
    // (btHor) or the horizontal one (btVert); 0 outside 0..360.
    static int Span(int startAngle, TBalanceType balance);
    // The characters drawn: trimmed, reversed when asked.
    QString DrawnText() const;
    // The course of the characters; nothing when the element is too small or has no text.
    std::optional<Course> CharacterCourse();
    // The outer square of the circle kinds and the inner square inside the text.
    QRect OuterSquare() const;
    QRect InnerSquare();

    void Paint() override;
    void DrawTo(TCanvas& canvas, float x, float y, float scale);

private:
    int TextHeight();
    std::optional<Course> CircleCourse(bool converse);
    std::optional<Course> ArcCourse(bool converse);
    void DrawRings(Gdiplus::Graphics& graphics, float x, float y);

    bool displayOutCycle_ = false;
    bool displayInCycle_ = false;
    int outSpace_ = 0;
    int inSpace_ = 0;
    std::unique_ptr<TPen> outCyclePen_;
    std::unique_ptr<TPen> inCyclePen_;
    TArcType arcType_ = VemtuArcLabels::acCycle;
    int startAngle_ = 180;
    TBalanceType balanceType_ = VemtuArcLabels::btHor;
    bool reverseWord_ = false;
    Gdiplus::TextRenderingHint textRender_ = Gdiplus::TextRenderingHintAntiAlias;
    TMirrorType mirrorType_ = VemtuArcLabels::mtNone;
    int angle_ = 0;
};
