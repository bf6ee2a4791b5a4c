/*
 * Scales a stage with its elements by multiplier / divider, both bounds and fonts. ScaleStage goes
 * through the elements first, then sizes the stage itself, whose top left corner stays where it
 * is.
 */
#include "platform/StageScaling.h"

#include "platform/DsnStage.h"

namespace {

void scaleFont(TFont& font, int multiplier, int divider) {
    font.SetSize(MulDiv(font.Size(), multiplier, divider));
}

void scaleElement(TGraphicControl& element, int multiplier, int divider) {
    const QRect r = ScaledBounds(element.BoundsRect(), multiplier, divider);
    element.SetBounds(r.x(), r.y(), r.width(), r.height());
    // An element that uses its parent's font has no size of its own to scale.
    if (!element.ParentFont())
        scaleFont(*element.Font(), multiplier, divider);
}

} // namespace

// Scales the edges and takes the size from their difference, so rounding opens no gaps: items
// spanning 0 to 5 and 5 to 10 get the same scaled value for the shared edge.
QRect ScaledBounds(const QRect& r, int multiplier, int divider) {
    const int left = MulDiv(r.x(), multiplier, divider);
    const int top = MulDiv(r.y(), multiplier, divider);
    const int right = MulDiv(r.x() + r.width(), multiplier, divider);
    const int bottom = MulDiv(r.y() + r.height(), multiplier, divider);
    return QRect(left, top, right - left, bottom - top);
}

void ScaleStage(TDsnStage& stage, int multiplier, int divider) {
    // Also keeps a zero divider away from MulDiv.
    if (multiplier == divider || divider == 0)
        return;
    for (TGraphicControl* element : stage.Elements())
        scaleElement(*element, multiplier, divider);
    stage.SetBounds(stage.Left(), stage.Top(), MulDiv(stage.Width(), multiplier, divider),
                    MulDiv(stage.Height(), multiplier, divider));
    if (!stage.ParentFont())
        scaleFont(*stage.Font(), multiplier, divider);
}
