#include "platform/StageScaling.h"

#include "platform/DsnStage.h"

namespace {

void scaleFont(TFont& font, int multiplier, int divider) {
    font.SetSize(MulDiv(font.Size(), multiplier, divider));
}

void scaleElement(TGraphicControl& element, int multiplier, int divider) {
    const int left = MulDiv(element.Left(), multiplier, divider);
    const int top = MulDiv(element.Top(), multiplier, divider);
    const int right = MulDiv(element.Left() + element.Width(), multiplier, divider);
    const int bottom = MulDiv(element.Top() + element.Height(), multiplier, divider);
    element.SetBounds(left, top, right - left, bottom - top);
    if (!element.ParentFont())
        scaleFont(*element.Font(), multiplier, divider);
}

} // namespace

void ScaleStage(TDsnStage& stage, int multiplier, int divider) {
    if (multiplier == divider || divider == 0)
        return;
    for (TGraphicControl* element : stage.Elements())
        scaleElement(*element, multiplier, divider);
    stage.SetBounds(stage.Left(), stage.Top(), MulDiv(stage.Width(), multiplier, divider),
                    MulDiv(stage.Height(), multiplier, divider));
    if (!stage.ParentFont())
        scaleFont(*stage.Font(), multiplier, divider);
}
