#include "designer/StageZoom.h"

#include "platform/DsnStage.h"

namespace {

// Bounds scaled edge by edge, so neighbouring elements stay neighbours.
QRect scaled(const QRect& r, int numerator, int denominator) {
    const int left = StageZoom::mulDiv(r.x(), numerator, denominator);
    const int top = StageZoom::mulDiv(r.y(), numerator, denominator);
    const int right = StageZoom::mulDiv(r.x() + r.width(), numerator, denominator);
    const int bottom = StageZoom::mulDiv(r.y() + r.height(), numerator, denominator);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

int StageZoom::mulDiv(int v, int numerator, int denominator) {
    const qint64 product = qint64(v) * numerator;
    const qint64 half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

StageZoom::Kept& StageZoom::keptFor(QWidget* object, const QRect& now, int nowFontHeight, int oldPercent) {
    Kept& kept = kept_[object];
    if (kept.object != object || kept.shown != now) {
        kept.design = oldPercent == 100 ? now : scaled(now, 100, oldPercent);
        kept.shown = now;
    }
    if (kept.object != object || kept.shownFontHeight != nowFontHeight) {
        kept.designFontHeight = mulDiv(nowFontHeight, 100, oldPercent);
        kept.shownFontHeight = nowFontHeight;
    }
    kept.object = object;
    return kept;
}

void StageZoom::scale(TDsnStage& stage, int newPercent, int oldPercent) {
    kept_.removeIf([](const QHash<const QWidget*, Kept>::iterator it) { return !it.value().object; });
    for (TGraphicControl* element : stage.Elements()) {
        Kept& kept = keptFor(element, element->BoundsRect(), element->Font()->Height(), oldPercent);
        // The font first: an element that sizes itself to its text gets its bounds afterwards.
        kept.shownFontHeight = mulDiv(kept.designFontHeight, newPercent, 100);
        element->Font()->SetHeight(kept.shownFontHeight);
        kept.shown = scaled(kept.design, newPercent, 100);
        element->SetBounds(kept.shown.x(), kept.shown.y(), kept.shown.width(), kept.shown.height());
    }
    // The stage keeps its place and only changes its size.
    Kept& kept = keptFor(&stage, QRect(0, 0, stage.Width(), stage.Height()), 0, oldPercent);
    kept.shown = scaled(kept.design, newPercent, 100);
    stage.SetBounds(stage.Left(), stage.Top(), kept.shown.width(), kept.shown.height());
}
