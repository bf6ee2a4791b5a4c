#pragma once

#include "platform/Graphics.h"

// Card sizes shown in pixels, millimetres or inches; the pixel size is the one kept.
// Pixels from other units are rounded to the nearest integer, halves to even.
namespace SizeUnits {

enum Unit { Pixels, Millimetres, Inches };

double fromPixels(int pixels, Unit unit, int pixelsPerInch = DesignPixelsPerInch);
int toPixels(double value, Unit unit, int pixelsPerInch = DesignPixelsPerInch);

} // namespace SizeUnits
