/*
 * Holds one image and paints it into a rectangle worked out from the widget's size and the public
 * layout flags. Both setters store their value and schedule a repaint, while the see-through copy
 * and the rectangle are computed again at each paint. The flags are plain fields: changing one
 * repaints nothing by itself, and AutoSize counts only at the moment a picture is set.
 */
#include "platform/PictureBox.h"

#include <QPainter>

TPictureBox::TPictureBox(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(QLatin1String(name));
}

void TPictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (AutoSize && !picture.isNull())
        resize(picture.size());
    update();
}

void TPictureBox::SetTransparent(bool value) {
    transparent_ = value;
    update();
}

QImage TPictureBox::ShownPicture() const {
    if (!transparent_ || picture_.isNull())
        return picture_;
    // ARGB32 gives each pixel 32 bits with alpha, which the QRgb access below relies on; picture_
    // itself stays unchanged.
    QImage shown = picture_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((pixel[x] & 0xFFFFFF) == 0xFFFFFF)
                pixel[x] = 0;
        }
    }
    return shown;
}

QRect TPictureBox::PictureRect() const {
    const int pw = picture_.width(), ph = picture_.height();
    if (pw <= 0 || ph <= 0)
        return {};
    QSize size(pw, ph);
    if (Stretch && Proportional) {
        // Fits the width first, then the height if that is too tall: a 200x100 picture in a 100x40
        // box gives 100x50, then 80x40. The 64-bit products keep large sizes from overflowing.
        size = {width(), int(qint64(ph) * width() / pw)};
        if (size.height() > height())
            size = {int(qint64(pw) * height() / ph), height()};
    } else if (Stretch) {
        size = this->size();
    }
    const QPoint origin =
        Center ? QPoint((width() - size.width()) / 2, (height() - size.height()) / 2) : QPoint();
    return {origin, size};
}

void TPictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), ShownPicture());
}
