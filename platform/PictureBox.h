#pragma once

#include <QImage>
#include <QWidget>

// A picture control: shows its picture at its own size, stretched, or stretched
// with its proportions kept (filling the width or the height) and optionally centred.
// A transparent picture leaves its white pixels out.
class TPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget* parent, const char* name);

    const QImage& Picture() const { return picture_; }
    // Takes the picture (and its size, with AutoSize) and repaints.
    void SetPicture(const QImage& picture);
    bool Stretch = false;
    bool Proportional = false;
    bool Center = false;
    bool AutoSize = false;
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // The picture with its white pixels see-through when the box is transparent.
    QImage ShownPicture() const;
    // Where the picture is drawn inside the control.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
    bool transparent_ = false;
};
