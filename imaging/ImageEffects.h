#pragma once

#include <QImage>
#include <QString>
#include <array>

// Free routines that change 24-bit pictures pixel by pixel. The adjustments work on
// pictures that are already 24-bit (QImage::Format_RGB888); the others make them so.
namespace ImageEffects {

// Limits a channel value to 0..255.
inline uchar ClampByte(qint64 value) {
    return uchar(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Makes a picture 24-bit in place (nothing happens when it already is).
void MakeBitmap24(QImage& bitmap);

// Pushes every channel away from 127 (positive amounts) or towards it (negative ones).
void AdjustContrast(QImage& bitmap, int amount);
// Brightens (positive amounts) or darkens every channel.
void AdjustLightness(QImage& bitmap, int amount);
// 255 keeps the colours, 0 makes them grey, larger values saturate.
void AdjustSaturation(QImage& bitmap, int amount);
// Writes source twirled into dest (both 24-bit, of one size); amount must not be 0.
void TwirlBitmap(const QImage& source, QImage& dest, int amount);
void FlipBitmapHorizontal(QImage& bitmap);
void InvertBitmap(QImage& bitmap);
// The right half becomes the mirror image of the left half.
void MirrorLeftHalf(QImage& bitmap);
// The bottom half becomes the upside-down image of the top half.
void MirrorTopHalf(QImage& bitmap);

// A named resampling kernel and its support radius.
struct ResampleFilter {
    const char* name;
    float (*kernel)(float x);
    float support;
};
extern const std::array<ResampleFilter, 7> ResampleFilters;

} // namespace ImageEffects
