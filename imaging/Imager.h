#pragma once

#include <QImage>
#include <QWidget>

// Picture effects of the imager: flips, rotation about the centre, grey scale,
// saturation, lightness, contrast, blur, sharpening, sponge, emboss and negative.
struct ImagerSettings {
    bool HorizontallyFlipped = false;
    bool VerticallyFlipped = false;
    bool GrayScale = false;
    bool Embossed = false;
    bool Inverted = false;
    bool Transparent = false;
    int RotationAngle = 0; // degrees, clockwise
    int GaussianBlur = 0;  // radius in pixels
    int Lightness = 0;     // added to every channel, 0 .. 255
    int Contrast = 0;      // -500 .. 500, 0 neutral
    int Saturation = -1;   // -256 .. 254, -1 neutral
    int Sharpen = 0;       // 0 .. 100
    int Sponge = 0;        // 0 .. 20: pixels scattered this far

    bool operator==(const ImagerSettings&) const = default;
};

namespace ImagerEffects {
// The picture with the effects applied, in the order listed above, on a white ground of
// the same size (a turned picture keeps its size, corners cut off).
QImage Process(const QImage& picture, const ImagerSettings& settings);
} // namespace ImagerEffects

// Shows a picture with its effects, sized to the processed picture. Transparent, it
// leaves out the colour of the processed picture's bottom-left pixel.
class TfcImager : public QWidget {
    Q_OBJECT
public:
    explicit TfcImager(QWidget* parent, const QString& name = {});

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    const ImagerSettings& Settings() const { return settings_; }
    void SetSettings(const ImagerSettings& settings);
    // The picture as shown, with its effects.
    const QImage& Processed() const { return processed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void process();

    QImage picture_;
    QImage processed_;
    ImagerSettings settings_;
};
