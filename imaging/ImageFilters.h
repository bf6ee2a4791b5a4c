#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

// The image editor's filters and picture operations, as plain functions on pictures.
// Each returns a new 24-bit picture (QImage::Format_RGB888) unless it says otherwise.
namespace ImageFilters {

// Weighted 3 x 3 blur (1 2 1 / 2 4 2 / 1 2 1) of the inner pixels; the border stays.
QImage Soften(const QImage& picture);
// Every pixel grey at (R + G + B) div 3.
QImage Grey(const QImage& picture);
// 5 x centre minus the four direct neighbours, for the inner pixels; the border stays.
QImage Sharpen(const QImage& picture);
// P(x, y) - P(x + 1, y + 1) + 128 for every pixel but row 0 and column 0, a neighbour
// outside the picture counting as white. Reports the pixels done after each column.
QImage Emboss(const QImage& picture, const std::function<void(int done)>& progress = {});
// Channels below 128 become 255 minus themselves.
QImage Exposure(const QImage& picture);
// White where 0.3 R + 0.59 G + 0.11 B (rounded) is above 128, else black.
QImage Threshold(const QImage& picture);
// Every channel 255 x (v / 256)^0.45, rounded, at most 255.
QImage Gamma(const QImage& picture);

// The picture drawn stretched to a size without smoothing (rows and columns dropped or repeated).
QImage StretchDraw(const QImage& picture, QSize size);
// A rectangle of the picture copied into a picture of the given size: stretched without
// smoothing where the two sizes differ, white where the rectangle reaches beyond the picture.
QImage CopyRect(const QImage& picture, const QRect& source, QSize size);

// Flips (0 none, 1 top to bottom, 2 left to right), then turns clockwise by degrees with the
// nearest source pixel into a picture just large enough; the uncovered corners take the
// bottom-left pixel's colour. A multiple of 360 degrees keeps the picture as it is.
QImage FlipAndRotate(const QImage& picture, int flip, int degrees);
// The turn chosen among 0, 90, 180, 270 degrees (items 0 to 3) and any angle (item 4, the
// typed degrees); no choice is no turn.
int ChosenAngle(int item, int typedDegrees);

// Where a crop frame shown over a proportionally fitted picture control cuts the picture.
struct CropGeometry {
    QRect source; // in picture pixels
    QSize size;   // of the result
};
// The picture is drawn into the control from its top-left corner at the larger of the two
// picture-to-control ratios; frame and control are in one coordinate system.
CropGeometry CropFromFrame(QSize picture, const QRect& control, const QRect& frame);

// The rectangle from one point to another, both inside it, whichever corners they are.
QRect Spanned(QPoint from, QPoint to);
// The rectangle between two points as a drag spans it: the larger coordinates lie just outside.
QRect Dragged(QPoint from, QPoint to);

// The transparency tools: white where they touch, on a new 24-bit picture.
QImage WhitenRect(const QImage& picture, QPoint start, QPoint end);
QImage WhitenSquare(const QImage& picture, QPoint centre, int halfSize);
QImage WhitenColour(const QImage& picture, QPoint at);

} // namespace ImageFilters
