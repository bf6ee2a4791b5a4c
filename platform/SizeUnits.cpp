/*
 * Converts sizes between pixels and millimetres or inches, and fits a spin box's decimals and
 * minimum to the unit.
 */
#include "platform/SizeUnits.h"

#include <QDoubleSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace SizeUnits {

double fromPixels(int pixels, Unit unit, int pixelsPerInch) {
    switch (unit) {
    case Millimetres:
        return pixels * 25.4 / pixelsPerInch;
    case Inches:
        return double(pixels) / pixelsPerInch;
    default:
        return pixels;
    }
}

int toPixels(double value, Unit unit, int pixelsPerInch) {
    double pixels = value;
    if (unit == Millimetres)
        pixels = value * 10 * pixelsPerInch / 254;
    else if (unit == Inches)
        pixels = value * pixelsPerInch;
    constexpr double Largest = std::numeric_limits<int>::max();
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return int(std::clamp(std::nearbyint(pixels), -Largest, Largest));
}

void ShowUnit(QDoubleSpinBox& box, Unit unit) {
    // Decimals come first, since the box rounds its minimum to them. At 96 pixels per inch a pixel
    // is about 0.2646 mm, giving a minimum of 0.265.
    box.setDecimals(unit == Pixels ? 0 : 3);
    // One pixel shown to three decimals still reads back as one pixel.
    box.setMinimum(unit == Pixels ? 1 : std::ceil(fromPixels(1, unit) * 1000) / 1000);
}

} // namespace SizeUnits
