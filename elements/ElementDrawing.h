#pragma once

#include "platform/GdiPlus.h"

// Drawing steps the GDI+ elements share.
namespace ElementDrawing {

// Mirrors about the current origin by an element's mirror type (its TMirrorType value):
// 1 flips left to right, 2 top to bottom, anything else leaves the drawing as it is.
void Mirror(Gdiplus::Graphics& graphics, int mirrorType);

} // namespace ElementDrawing
