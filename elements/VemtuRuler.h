#pragma once

#include "platform/GraphicControl.h"

enum TRulerDirection { rdHorizontal, rdVertical };
enum TMarkSide { msLeftOrTop, msRightOrBottom };

// A millimetre ruler strip with centimetre numbers and a cursor line.
class TVemtuRuler : public TGraphicControl {
    Q_OBJECT
public:
    explicit TVemtuRuler(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    TRulerDirection RulerDirection() const { return direction_; }
    void SetRulerDirection(TRulerDirection value) { store(direction_, value); }
    TMarkSide MarkSide() const { return markSide_; }
    void SetMarkSide(TMarkSide value) { store(markSide_, value); }
    TColor BKColor() const { return bkColor_; }
    void SetBKColor(TColor value) { store(bkColor_, value); }
    TColor RulerColor() const { return rulerColor_; }
    void SetRulerColor(TColor value) { store(rulerColor_, value); }
    int StartPos() const { return startPos_; }
    void SetStartPos(int value) { store(startPos_, value); }
    TColor CursorColor() const { return cursorColor_; }
    void SetCursorColor(TColor value) { store(cursorColor_, value); }
    int CursorPos() const { return cursorPos_; }
    void SetCursorPos(int value) { store(cursorPos_, value); }
    bool DisplayCaption() const { return displayCaption_; }
    void SetDisplayCaption(bool value) { store(displayCaption_, value); }

    // The zoom in percent of the stage the ruler measures: a millimetre of the card spans
    // zoom times its pixels. Not stored.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent) { store(zoom_, qMax(1, percent)); }

    // Tick positions along the ruler, one per millimetre of the card shown at a zoom in
    // percent from StartPos, before the given length.
    static QList<int> tickPositions(int startPos, int length, int zoomPercent = 100);

    void Paint() override;

private:
    // The setters store and repaint without testing for a change.
    template <class T> void store(T& field, T value) {
        field = value;
        Invalidate();
    }
    void fitFontSize(TCanvas& canvas, int thickness, bool horizontal) const;
    void drawScale(TCanvas& canvas, bool horizontal);

    TRulerDirection direction_ = rdHorizontal;
    TMarkSide markSide_ = msRightOrBottom;
    TColor bkColor_ = Colors::clWhite;
    TColor rulerColor_ = Colors::clBlack;
    int startPos_ = 0;
    TColor cursorColor_ = Colors::clBlue;
    int cursorPos_ = -1;
    bool displayCaption_ = false;
    int zoom_ = 100;
};
