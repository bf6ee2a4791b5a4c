/*
 * Flips a GDI+ drawing by scaling one axis of its transform by -1.
 */
#include "elements/ElementDrawing.h"

namespace ElementDrawing {

void Mirror(Gdiplus::Graphics& graphics, int mirrorType) {
    if (mirrorType == 1)
        graphics.ScaleTransform(-1, 1);
    else if (mirrorType == 2)
        graphics.ScaleTransform(1, -1);
}

} // namespace ElementDrawing
