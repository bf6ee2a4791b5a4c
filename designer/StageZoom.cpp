/*
 * Scales from remembered 100 % values, so rounding errors do not add up over repeated zooms. For
 * each element and then the stage, scale fetches a record through keptFor, computes the new look
 * from its design values and stores what it set, which the next zoom compares with the actual
 * state.
 */
#include "designer/StageZoom.h"

#include "platform/DsnStage.h"
#include "platform/StageScaling.h"

StageZoom::Kept& StageZoom::keptFor(QWidget* object, const QRect& now, int nowFontHeight, int oldPercent) {
    Kept& kept = kept_[object];
    if (kept.object != object || kept.shown != now) {
        kept.design = oldPercent == 100 ? now : ScaledBounds(now, 100, oldPercent);
        kept.shown = now;
    }
    if (kept.object != object || kept.shownFontHeight != nowFontHeight) {
        // A font height of 30 found at 150 % counts as 20 at 100 %.
        kept.designFontHeight = MulDiv(nowFontHeight, 100, oldPercent);
        kept.shownFontHeight = nowFontHeight;
    }
    kept.object = object;
    return kept;
}

void StageZoom::scale(TDsnStage& stage, int newPercent, int oldPercent) {
    // Drops records of destroyed widgets, whose addresses a new widget may reuse.
    kept_.removeIf([](const QHash<const QWidget*, Kept>::iterator it) { return !it.value().object; });
    for (TGraphicControl* element : stage.Elements()) {
        Kept& kept = keptFor(element, element->BoundsRect(), element->Font()->Height(), oldPercent);
        // The font first: an element that sizes itself to its text gets its bounds afterwards.
        kept.shownFontHeight = MulDiv(kept.designFontHeight, newPercent, 100);
        element->Font()->SetHeight(kept.shownFontHeight);
        kept.shown = ScaledBounds(kept.design, newPercent, 100);
        element->SetBounds(kept.shown.x(), kept.shown.y(), kept.shown.width(), kept.shown.height());
    }
    // The stage keeps its place and only changes its size.
    Kept& kept = keptFor(&stage, QRect(0, 0, stage.Width(), stage.Height()), 0, oldPercent);
    kept.shown = ScaledBounds(kept.design, newPercent, 100);
    stage.SetBounds(stage.Left(), stage.Top(), kept.shown.width(), kept.shown.height());
}
