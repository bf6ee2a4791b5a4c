/*
 * Changes pictures through their raw scan lines, three bytes per pixel, and holds a table of
 * resampling kernels. Contrast, lightness and inversion send each channel byte through one shared
 * loop, while saturation looks at whole pixels. The twirl works backwards: for each target pixel
 * it computes a source position and blends four source pixels. Inverting, flipping and mirroring
 * convert the picture first; the adjustments and the twirl do not, so MakeBitmap24 has to run
 * before them.
 */
#include "imaging/ImageEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ImageEffects {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Calls change(channel) for every channel byte of every pixel.
template <class Change> void forEachChannel(QImage& bitmap, Change change) {
    const int bytes = bitmap.width() * 3;
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* line = bitmap.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            line[i] = change(line[i]);
    }
}

// The angle of (dx, dy), with a vertical direction by the sign of dy.
float PolarAngle(float dx, float dy) {
    if (dx == 0)
        return dy > 0 ? Pi / 2 : -Pi / 2;
    // atan covers just the right half-plane, so directions to the left get half a turn added: (-1,
    // 0) gives Pi.
    const float angle = std::atan(dy / dx);
    return dx < 0 ? angle + Pi : angle;
}

// The lower neighbour index of a source coordinate, wrapped into 0..size - 1.
int wrapped(int index, int size) {
    // A truncated index of -1 stands for a coordinate between -2 and -1, so the lower neighbour is
    // -2. With size 10 that wraps to 10 - 1 - 1 = 8.
    if (index < 0)
        return size - (-index % size) - 1;
    if (index > size - 1)
        return index % size;
    return index;
}

// The two interpolation weights of a source coordinate and its truncation.
std::array<float, 2> weights(float s, int i) {
    if (s >= 0) {
        const float w1 = s - float(i);
        return {1 - w1, w1};
    }
    // Truncation moves negative values up, so the fraction belongs to the lower pixel: s = -1.3
    // with i = -1 gives 0.3 and 0.7. Wrapped to 10 pixels that is 8.7, between pixels 8 and 9.
    const float w0 = float(i) - s;
    return {w0, 1 - w0};
}

float sinc(float x) {
    if (x == 0)
        return 1;
    return std::sin(Pi * x) / (Pi * x);
}

} // namespace

void MakeBitmap24(QImage& bitmap) {
    if (bitmap.format() != QImage::Format_RGB888)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB888);
}

void AdjustContrast(QImage& bitmap, int amount) {
    forEachChannel(bitmap, [amount](int c) {
        // The 64-bit product cannot overflow for an int amount. With amount 51, channel 200 gives
        // 73 * 51 / 255 = 14 and becomes 214, while 100 gives 5 and becomes 95.
        const qint64 d = std::abs(127 - c) * qint64(amount) / 255;
        return c > 127 ? ClampByte(c + d) : ClampByte(c - d);
    });
}

void AdjustLightness(QImage& bitmap, int amount) {
    forEachChannel(bitmap, [amount](int c) { return ClampByte(c + qint64(amount) * (255 - c) / 255); });
}

void AdjustSaturation(QImage& bitmap, int amount) {
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* pixel = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, pixel += 3) {
            // Taken before the channels change, because all three are scaled around the same grey:
            // (100, 150, 200) with amount 128 becomes (125, 150, 175).
            const int grey = (pixel[0] + pixel[1] + pixel[2]) / 3;
            for (int i = 0; i < 3; ++i)
                pixel[i] = ClampByte(grey + qint64(amount) * (pixel[i] - grey) / 255);
        }
    }
}

void TwirlBitmap(const QImage& source, QImage& dest, int amount) {
    const int w = source.width(), h = source.height();
    const float cx = float(w - 1) / 2, cy = float(h - 1) / 2;
    for (int y = 0; y < h; ++y) {
        uchar* target = dest.scanLine(y);
        for (int x = 0; x < w; ++x, target += 3) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            float sx = cx, sy = cy;
            // The exact centre has no direction, so it samples itself. Elsewhere the angle shifts
            // by r / amount radians, growing outwards, plus a fixed quarter turn.
            if (r != 0) {
                const float phi = PolarAngle(dx, dy) - r / float(amount) + Pi / 2;
                sx = r * std::cos(phi) + cx;
                sy = r * std::sin(phi) + cy;
            }
            int ix = int(std::trunc(sx)), iy = int(std::trunc(sy));
            const auto wx = weights(sx, ix), wy = weights(sy, iy);
            ix = wrapped(ix, w);
            iy = wrapped(iy, h);
            float sums[3] = {0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                // iy + j can at most equal h, so the neighbour past the last row is row 0; columns
                // wrap the same way.
                const int row = iy + j >= h ? h - iy - j : iy + j;
                const uchar* line = source.constScanLine(row);
                for (int i = 0; i < 2; ++i) {
                    const int column = ix + i >= w ? w - ix - i : ix + i;
                    const float weight = wx[i] * wy[j];
                    for (int b = 0; b < 3; ++b)
                        sums[b] += float(line[column * 3 + b]) * weight;
                }
            }
            for (int b = 0; b < 3; ++b)
                target[b] = ClampByte(int(std::nearbyint(sums[b])));
        }
    }
}

void FlipBitmapHorizontal(QImage& bitmap) {
    MakeBitmap24(bitmap);
    QImage flipped(bitmap.size(), QImage::Format_RGB888);
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar* from = bitmap.constScanLine(y);
        uchar* to = flipped.scanLine(y);
        for (int x = 0; x < w; ++x)
            std::copy_n(from + (w - 1 - x) * 3, 3, to + x * 3);
    }
    bitmap = flipped;
}

void InvertBitmap(QImage& bitmap) {
    MakeBitmap24(bitmap);
    forEachChannel(bitmap, [](int c) { return uchar(255 - c); });
}

void MirrorLeftHalf(QImage& bitmap) {
    MakeBitmap24(bitmap);
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* line = bitmap.scanLine(y);
        // For even widths the loop goes one step past the half, which changes nothing: with w = 4,
        // a = 2 copies pixel 2 back to pixel 1, where it came from.
        for (int a = 0; a <= w / 2 && a < w; ++a)
            std::copy_n(line + a * 3, 3, line + (w - 1 - a) * 3);
    }
}

void MirrorTopHalf(QImage& bitmap) {
    MakeBitmap24(bitmap);
    const int h = bitmap.height();
    for (int r = 0; r <= h / 2 && r < h; ++r)
        std::copy_n(bitmap.constScanLine(r), bitmap.width() * 3, bitmap.scanLine(h - 1 - r));
}

// Each kernel gives 0 outside its support and accepts distances of either sign. The lambdas must
// stay captureless to convert to plain function pointers.
const std::array<ResampleFilter, 7> ResampleFilters = {{
    {"Box", [](float x) { return x > -0.5f && x <= 0.5f ? 1.0f : 0.0f; }, 0.5f},
    {"Triangle", [](float x) { return std::max(0.0f, 1 - std::abs(x)); }, 1.0f},
    {"Hermite",
     [](float x) {
         x = std::abs(x);
         return x < 1 ? (2 * x - 3) * x * x + 1 : 0.0f;
     },
     1.0f},
    {"Bell",
     [](float x) {
         x = std::abs(x);
         if (x < 0.5f)
             return 0.75f - x * x;
         if (x < 1.5f)
             return 0.5f * (x - 1.5f) * (x - 1.5f);
         return 0.0f;
     },
     1.5f},
    {"B-Spline",
     [](float x) {
         x = std::abs(x);
         if (x < 1)
             return 0.5f * x * x * x - x * x + 2.0f / 3;
         if (x < 2)
             return (2 - x) * (2 - x) * (2 - x) / 6;
         return 0.0f;
     },
     2.0f},
    {"Lanczos3", [](float x) { return std::abs(x) < 3 ? sinc(x) * sinc(x / 3) : 0.0f; }, 3.0f},
    {"Mitchell",
     [](float x) {
         // Dips below 0 within 1..2 (about -0.035 at 1.5), so a weighted sum of channels can leave
         // 0..255.
         x = std::abs(x);
         if (x < 1)
             return (7 * x * x * x - 12 * x * x + 16.0f / 3) / 6;
         if (x < 2)
             return (-7.0f / 3 * x * x * x + 12 * x * x - 20 * x + 32.0f / 3) / 6;
         return 0.0f;
     },
     2.0f},
}};

} // namespace ImageEffects
