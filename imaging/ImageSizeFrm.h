#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

// Asks for a picture size in pixels, millimetres or inches, optionally keeping the
// aspect ratio; the caller reads the size in pixels after OK.
class TImageSizeFrm : public QDialog {
    Q_OBJECT
public:
    explicit TImageSizeFrm(QWidget* owner);

    // The caller's starting size: values, pixel sizes and ratio.
    void SetPictureSize(int width, int height);
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }

    QCheckBox* ckSizeable;
    QDoubleSpinBox *spWidth, *spHeight;
    QComboBox* cobUnit;
    QPushButton *btnOK, *btnCancel;

private:
    // The pixels a value in the current unit stands for.
    int pixelsOf(double value) const;
    void widthChanged();
    void heightChanged();
    void unitChanged();

    double ratio_ = 1;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool suspended_ = false;
};
