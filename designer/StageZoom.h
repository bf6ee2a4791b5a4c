#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>

class QWidget;
class TDsnStage;

// Scales design stages and their elements between zoom levels. It keeps what each
// stage and element looked like at 100 %, so that zooming never drifts and a return
// to 100 % restores bounds and fonts exactly. Something changed since the last zoom
// (moved, resized, inserted at another zoom) counts from what it is now.
class StageZoom {
public:
    // Scales the stage's size and its elements' bounds and fonts from one percentage to another.
    void scale(TDsnStage& stage, int newPercent, int oldPercent);

private:
    struct Kept {
        QPointer<QWidget> object;
        QRect design, shown;
        int designFontHeight = 0, shownFontHeight = 0;
    };
    // The 100 % look of an object, updated from what it shows now when that changed.
    Kept& keptFor(QWidget* object, const QRect& now, int nowFontHeight, int oldPercent);

    QHash<const QWidget*, Kept> kept_;
};
