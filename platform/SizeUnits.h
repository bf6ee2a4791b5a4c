#pragma once

#include "platform/Graphics.h"

class QDoubleSpinBox;

// Sizes shown in pixels, millimetres or inches; the pixel size is the one kept.
// Pixels from other units are rounded to the nearest integer, halves to even.
namespace SizeUnits {

enum Unit { Pixels, Millimetres, Inches };

double fromPixels(int pixels, Unit unit, int pixelsPerInch = DesignPixelsPerInch);
int toPixels(double value, Unit unit, int pixelsPerInch = DesignPixelsPerInch);

// Sets a size box up for a unit: whole pixels, or three decimals of millimetres or
// inches, down to the value of one pixel. Signals of the box are not blocked.
void ShowUnit(QDoubleSpinBox& box, Unit unit);

} // namespace SizeUnits
