/*
 * Produces filtered, resized, turned, cropped and whitened copies of pictures. Most filters take a
 * 24-bit copy and run a small function over it through shared loops: for single channels, for
 * inner pixels with their neighbours, or for pixels that may turn white. The caller's picture is
 * left alone, because QImage shares pixel data until scanLine asks for write access and then
 * copies it. The remaining functions just compute angles and rectangles from list items, frames
 * and pairs of points.
 */
#include "imaging/ImageFilters.h"

#include "imaging/ImageEffects.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

using ImageEffects::ClampByte;

namespace ImageFilters {

namespace {

QImage bitmap24(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB888);
}

// Applies change(channel) to every channel byte of a 24-bit copy.
template <class Change> QImage mapChannels(const QImage& picture, Change change) {
    QImage result = bitmap24(picture);
    const int bytes = result.width() * 3;
    for (int y = 0; y < result.height(); ++y) {
        uchar* line = result.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            line[i] = change(line[i]);
    }
    return result;
}

// Applies value(lines above, at and below, byte index) to every channel of the inner
// pixels of a 24-bit copy, reading the unfiltered picture.
template <class Value> QImage filterInner(const QImage& picture, Value value) {
    const QImage source = bitmap24(picture);
    // Shares the pixels until the first result.scanLine call detaches it, so source keeps the
    // unfiltered values that the neighbours are read from.
    QImage result = source;
    for (int y = 1; y < source.height() - 1; ++y) {
        const uchar* above = source.constScanLine(y - 1);
        const uchar* at = source.constScanLine(y);
        const uchar* below = source.constScanLine(y + 1);
        uchar* target = result.scanLine(y);
        // i - 3 and i + 3 are the same channel of the pixels to the left and right, so both must
        // exist. A picture under three pixels wide or high has no inner pixels and comes back
        // unfiltered.
        for (int i = 3; i < (source.width() - 1) * 3; ++i)
            target[i] = value(above, at, below, i);
    }
    return result;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// Turns every pixel for which whiten(x, y) holds white.
template <class Whiten> QImage whitened(const QImage& picture, Whiten whiten) {
    QImage result = bitmap24(picture);
    for (int y = 0; y < result.height(); ++y) {
        uchar* pixel = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x, pixel += 3) {
            if (whiten(x, y, pixel))
                pixel[0] = pixel[1] = pixel[2] = 255;
        }
    }
    return result;
}

} // namespace

QImage Soften(const QImage& picture) {
    return filterInner(picture, [](const uchar* above, const uchar* at, const uchar* below, int i) {
        const int sum = above[i - 3] + 2 * above[i] + above[i + 3] + 2 * at[i - 3] + 4 * at[i] +
                        2 * at[i + 3] + below[i - 3] + 2 * below[i] + below[i + 3];
        // The weights add up to 16, so the result cannot pass 255 and needs no clamping.
        return uchar(sum / 16);
    });
}

QImage Grey(const QImage& picture) {
    QImage result = bitmap24(picture);
    for (int y = 0; y < result.height(); ++y) {
        uchar* pixel = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = uchar((pixel[0] + pixel[1] + pixel[2]) / 3);
    }
    return result;
}

QImage Sharpen(const QImage& picture) {
    return filterInner(picture, [](const uchar* above, const uchar* at, const uchar* below, int i) {
        // An even area stays as it is and differences grow: 200 among four neighbours of 190 gives
        // 1000 - 760 = 240.
        return ClampByte(5 * at[i] - above[i] - at[i - 3] - at[i + 3] - below[i]);
    });
}

QImage Emboss(const QImage& picture, const std::function<void(int done)>& progress) {
    QImage result = bitmap24(picture);
    const int w = result.width(), h = result.height();
    static const uchar white[3] = {255, 255, 255};
    // Works in place because the neighbour to the lower right lies in the next column, which is
    // still unfiltered. Running from right to left would read changed pixels.
    for (int x = 1; x < w; ++x) {
        for (int y = 1; y < h; ++y) {
            uchar* pixel = result.scanLine(y) + x * 3;
            const uchar* neighbour =
                x + 1 < w && y + 1 < h ? result.constScanLine(y + 1) + (x + 1) * 3 : white;
            for (int b = 0; b < 3; ++b)
                pixel[b] = ClampByte(pixel[b] - neighbour[b] + 128);
        }
        if (progress)
            progress(x * (h - 1));
    }
    return result;
}

QImage Exposure(const QImage& picture) {
    return mapChannels(picture, [](int v) { return uchar(v < 128 ? 255 - v : v); });
}

QImage Threshold(const QImage& picture) {
    QImage result = bitmap24(picture);
    for (int y = 0; y < result.height(); ++y) {
        uchar* pixel = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x, pixel += 3) {
            const int grey = roundEven(0.3 * pixel[0] + 0.59 * pixel[1] + 0.11 * pixel[2]);
            pixel[0] = pixel[1] = pixel[2] = grey > 128 ? 255 : 0;
        }
    }
    return result;
}

QImage Gamma(const QImage& picture) {
    // One power per possible value instead of one per byte. For 64, 0.25^0.45 is about 0.536,
    // which gives 137.
    std::array<uchar, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[v] = uchar(std::min(255, roundEven(255 * std::pow(v / 256.0, 0.45))));
    return mapChannels(picture, [&table](int v) { return table[v]; });
}

QImage StretchDraw(const QImage& picture, QSize size) {
    return bitmap24(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QImage CopyRect(const QImage& picture, const QRect& source, QSize size) {
    QImage copied(source.size(), QImage::Format_RGB888);
    copied.fill(Qt::white);
    {
        QPainter painter(&copied);
        // Draws just the overlap, shifted by what the rectangle sticks out on the left and top: a
        // source starting at x = -10 is drawn from x = 10. The block ends the painter before the
        // picture is returned or scaled.
        const QRect inside = source.intersected(picture.rect());
        painter.drawImage(inside.topLeft() - source.topLeft(), picture, inside);
    }
    return copied.size() == size ? copied : StretchDraw(copied, size);
}

QImage FlipAndRotate(const QImage& picture, int flip, int degrees) {
    QImage flipped = bitmap24(picture);
    if (flip == 1)
        flipped = flipped.mirrored(false, true);
    else if (flip == 2)
        ImageEffects::FlipBitmapHorizontal(flipped);
    if (degrees % 360 == 0 || flipped.isNull())
        return flipped;
    const double radians = degrees * M_PI / 180, c = std::cos(radians), s = std::sin(radians);
    const int w = flipped.width(), h = flipped.height();
    // The bounding box of the turned picture. Rounding also removes the tiny error in the cosine
    // of 90 degrees, so 100 x 50 becomes 50 x 100.
    const int rw = roundEven(std::abs(w * c) + std::abs(h * s));
    const int rh = roundEven(std::abs(w * s) + std::abs(h * c));
    QImage turned(std::max(rw, 1), std::max(rh, 1), QImage::Format_RGB888);
    turned.fill(flipped.pixelColor(0, h - 1));
    for (int y = 0; y < turned.height(); ++y) {
        uchar* target = turned.scanLine(y);
        const double dy = y + 0.5 - turned.height() / 2.0;
        for (int x = 0; x < turned.width(); ++x, target += 3) {
            const double dx = x + 0.5 - turned.width() / 2.0;
            // Maps each target pixel's centre back into the source, so the turned picture gets no
            // gaps. At 90 degrees, target (49, 0) of a 100 x 50 source has dx = 24.5 and dy =
            // -49.5, so sx and sy are both floor(0.5) = 0, the top-left pixel.
            const int sx = int(std::floor(dx * c + dy * s + w / 2.0));
            const int sy = int(std::floor(-dx * s + dy * c + h / 2.0));
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                std::copy_n(flipped.constScanLine(sy) + sx * 3, 3, target);
        }
    }
    return turned;
}

int ChosenAngle(int item, int typedDegrees) {
    return item == 4 ? typedDegrees : 90 * std::max(item, 0);
}

CropGeometry CropFromFrame(QSize picture, const QRect& control, const QRect& frame) {
    if (control.isEmpty())
        return {};
    const double rx = double(picture.width()) / control.width();
    const double ry = double(picture.height()) / control.height();
    // The larger ratio lets the whole picture fit: 800 x 600 in a 400 x 400 control gives max(2,
    // 1.5) = 2, so a frame 100 wide at offset 50 covers 200 pixels from x = 100.
    const double r = std::max(rx, ry);
    const int left = frame.left() - control.left(), top = frame.top() - control.top();
    const QPoint topLeft(roundEven(left * r), roundEven(top * r));
    const QPoint bottomRight(roundEven((left + frame.width()) * r), roundEven((top + frame.height()) * r));
    // A QRect made from two points includes the second one, hence the 1 subtracted. The size is
    // rounded on its own and can differ from the rectangle by a pixel.
    return {QRect(topLeft, bottomRight - QPoint(1, 1)),
            QSize(roundEven(frame.width() * r), roundEven(frame.height() * r))};
}

QRect Spanned(QPoint from, QPoint to) {
    return {QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
            QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))};
}

QRect Dragged(QPoint from, QPoint to) {
    // Built from a size, so (2, 3) to (5, 5) is 3 x 2 where Spanned gives 4 x 3, and equal points
    // give an empty rectangle.
    return {QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
            QSize(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()))};
}

QImage WhitenRect(const QImage& picture, QPoint start, QPoint end) {
    const QRect area = Spanned(start, end);
    return whitened(picture, [&area](int x, int y, const uchar*) { return area.contains(x, y); });
}

QImage WhitenSquare(const QImage& picture, QPoint centre, int halfSize) {
    return whitened(picture, [&](int x, int y, const uchar*) {
        return std::abs(x - centre.x()) <= halfSize && std::abs(y - centre.y()) <= halfSize;
    });
}

QImage WhitenColour(const QImage& picture, QPoint at) {
    const QImage source = bitmap24(picture);
    if (!source.rect().contains(at))
        return source;
    const uchar* chosen = source.constScanLine(at.y()) + at.x() * 3;
    const std::array<uchar, 3> colour = {chosen[0], chosen[1], chosen[2]};
    // Matches the exact colour anywhere in the picture, not just in pixels connected to the point.
    return whitened(source, [&colour](int, int, const uchar* pixel) {
        return pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
    });
}

} // namespace ImageFilters
