/*
 * Applies picture effects in software and shows the result in a widget. Process() brings the
 * picture into a 32-bit format and then runs the chosen effects one after another, so each works
 * on the output of the one before. TfcImager keeps the source picture, the settings and the
 * processed picture; a new picture or changed settings recompute the processed one in full.
 * Painting then only draws that stored result, with the key colour removed when Transparent is
 * set.
 */
#include "imaging/Imager.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <functional>

namespace ImagerEffects {

namespace {

// Rounds before limiting, so 254.6 becomes 255 and -0.4 becomes 0.
int clampChannel(double value) {
    return std::clamp(int(std::lround(value)), 0, 255);
}

// Replaces every pixel by what the function makes of it.
void mapPixels(QImage& image, const std::function<QRgb(QRgb)>& change) {
    // The lines are read as QRgb values, so the image must have 32 bits per pixel; Process()
    // converts before it calls here.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = change(line[x]);
    }
}

// Applies one function to each of the three channels.
void mapChannels(QImage& image, const std::function<int(int)>& change) {
    mapPixels(image, [&](QRgb p) { return qRgb(change(qRed(p)), change(qGreen(p)), change(qBlue(p))); });
}

QImage turned(const QImage& image, int degrees) {
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    // The origin moves to the centre before the turn, and the picture is drawn back by half its
    // size, so it turns about its own centre.
    painter.translate(image.width() / 2.0, image.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    return result;
}

void saturate(QImage& image, int position) {
    // Position -1 gives factor 1. At -256 the factor is 0 and every channel falls to the grey
    // value; at 254 it is 2, so a channel of 200 over grey 100 becomes 300 and is cut to 255.
    const double factor = 1 + (position + 1) / 255.0;
    mapPixels(image, [factor](QRgb p) {
        const int grey = qGray(p);
        const auto channel = [&](int c) { return clampChannel(grey + (c - grey) * factor); };
        return qRgb(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)));
    });
}

void contrast(QImage& image, int amount) {
    // Both branches give 1 at amount 0, and the factor stays above 0 for negative amounts. Amount
    // 100 doubles the distance from 128, while -100 halves it: a channel of 28 becomes 0 in the
    // first case and 78 in the second.
    const double factor = amount >= 0 ? 1 + amount / 100.0 : 100.0 / (100 - amount);
    mapChannels(image, [factor](int c) { return clampChannel(128 + (c - 128) * factor); });
}

// A Gaussian blur of the radius, rows then columns.
QImage blurred(const QImage& image, int radius) {
    // The lower bound of 0.5 takes effect at radius 1 and below. For radius 1 the normalised
    // weights are about 0.11, 0.79 and 0.11.
    const double sigma = std::max(radius / 2.0, 0.5);
    std::vector<double> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[i + radius] = std::exp(-i * i / (2 * sigma * sigma));
    // The weights must add up to 1, or the blur would lighten or darken the picture.
    for (double& weight : kernel)
        weight /= sum;
    QImage result = image;
    for (const bool rows : {true, false}) {
        // Keeps the previous pass readable: scanLine() detaches result from this shared copy, so
        // no pixel is computed from ones already blurred in the same pass.
        const QImage source = result;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                double r = 0, g = 0, b = 0;
                for (int i = -radius; i <= radius; ++i) {
                    // Beyond the edge the border pixel is repeated, so the weights still add up to
                    // 1 there.
                    const int sx = rows ? std::clamp(x + i, 0, image.width() - 1) : x;
                    const int sy = rows ? y : std::clamp(y + i, 0, image.height() - 1);
                    const QRgb p = source.pixel(sx, sy);
                    r += qRed(p) * kernel[i + radius];
                    g += qGreen(p) * kernel[i + radius];
                    b += qBlue(p) * kernel[i + radius];
                }
                line[x] = qRgb(clampChannel(r), clampChannel(g), clampChannel(b));
            }
        }
    }
    return result;
}

// Unsharp masking against a blur of radius 1.
void sharpen(QImage& image, int amount) {
    // The blur is taken before the loop overwrites the image. At amount 50 the factor is 1, so a
    // channel of 120 over a blurred 110 becomes 130.
    const QImage soft = blurred(image, 1);
    const double factor = amount / 50.0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* softLine = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto channel = [&](int c, int s) { return clampChannel(c + (c - s) * factor); };
            line[x] =
                qRgb(channel(qRed(line[x]), qRed(softLine[x])), channel(qGreen(line[x]), qGreen(softLine[x])),
                     channel(qBlue(line[x]), qBlue(softLine[x])));
        }
    }
}

// Each pixel takes a pixel up to the distance away; the same scatter every time.
QImage sponged(const QImage& image, int distance) {
    QRandomGenerator random(20061216);
    QImage result = image;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The upper bound of bounded() is exclusive, hence distance + 1. Reading from image,
            // not result, keeps a pixel from being moved twice.
            const int sx = std::clamp(x + random.bounded(-distance, distance + 1), 0, image.width() - 1);
            const int sy = std::clamp(y + random.bounded(-distance, distance + 1), 0, image.height() - 1);
            line[x] = image.pixel(sx, sy);
        }
    }
    return result;
}

QImage embossed(const QImage& image) {
    QImage result = image;
    const auto grey = [&](int x, int y) {
        return qGray(image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1)));
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Flat areas come out as 128. With grey 200 at the lower right and 150 at the upper
            // left the value is 178; at the borders the nearest pixel inside stands in.
            const int value = clampChannel(128 + grey(x + 1, y + 1) - grey(x - 1, y - 1));
            line[x] = qRgb(value, value, value);
        }
    }
    return result;
}

} // namespace

QImage Process(const QImage& picture, const ImagerSettings& s) {
    if (picture.isNull())
        return {};
    // The effects below depend on this format, and any alpha channel is dropped here.
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (s.HorizontallyFlipped || s.VerticallyFlipped)
        image = image.mirrored(s.HorizontallyFlipped, s.VerticallyFlipped);
    // Whole turns, negative ones too, are skipped and so avoid the redraw.
    if (s.RotationAngle % 360 != 0)
        image = turned(image, s.RotationAngle);
    if (s.GrayScale)
        mapPixels(image, [](QRgb p) { return qRgb(qGray(p), qGray(p), qGray(p)); });
    if (s.Saturation != -1)
        saturate(image, s.Saturation);
    if (s.Lightness != 0)
        mapChannels(image, [&](int c) { return clampChannel(c + s.Lightness); });
    if (s.Contrast != 0)
        contrast(image, s.Contrast);
    if (s.GaussianBlur > 0)
        image = blurred(image, s.GaussianBlur);
    if (s.Sharpen > 0)
        sharpen(image, s.Sharpen);
    if (s.Sponge > 0)
        image = sponged(image, s.Sponge);
    if (s.Embossed)
        image = embossed(image);
    if (s.Inverted)
        image.invertPixels();
    return image;
}

} // namespace ImagerEffects

TfcImager::TfcImager(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
}

void TfcImager::SetPicture(const QImage& picture) {
    picture_ = picture;
    process();
}

void TfcImager::SetSettings(const ImagerSettings& settings) {
    // Equal settings cost nothing. Any difference, even in Transparent alone, goes through
    // process(), which also requests the repaint.
    if (settings == settings_)
        return;
    settings_ = settings;
    process();
}

void TfcImager::process() {
    processed_ = ImagerEffects::Process(picture_, settings_);
    // A null result has size 0 × 0, so the widget shrinks to nothing.
    resize(processed_.size());
    update();
}

void TfcImager::paintEvent(QPaintEvent*) {
    if (processed_.isNull())
        return;
    QPainter painter(this);
    if (!settings_.Transparent) {
        painter.drawImage(0, 0, processed_);
        return;
    }
    // The key comes from the picture after its effects, so inverting it, for example, changes the
    // key too. Only exact matches are removed; a colour one step away stays visible.
    const QRgb key = processed_.pixel(0, processed_.height() - 1);
    // Works on a copy with an alpha channel, so Processed() keeps its opaque pixels. Opaque pixels
    // have alpha 255 in both formats, which lets the key match.
    QImage shown = processed_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        std::replace(line, line + shown.width(), key, QRgb(0));
    }
    painter.drawImage(0, 0, shown);
}
