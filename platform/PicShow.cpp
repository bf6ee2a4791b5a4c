/*
 * Animates the change from a background picture to a new one. SetPicture, SetBgPicture and
 * SetStyle set up what to show; Execute then steps progress_ up to 100 and repaints synchronously,
 * and each paintEvent brings both pictures to the widget's size and has frame mix them at that
 * percentage. Nothing is kept between frames: each is computed from the two pictures, the style
 * and the percentage alone.
 */
#include "platform/PicShow.h"

#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <cmath>

namespace {

// The order is part of the style numbering: styles 1 to 12 are these families in turn, so moving
// one renumbers the styles. FamilyCount has to stay last.
enum Family {
    Wipe,
    BlindsAcross,
    BlindsDown,
    Box,
    Circle,
    Checker,
    Fade,
    SplitAcross,
    SplitDown,
    Diagonal,
    Dissolve,
    Slide,
    FamilyCount
};

// The part of the frame already showing the new picture, for the families drawn by clipping.
QPainterPath revealed(Family family, int variant, QSize size, double t) {
    const double w = size.width(), h = size.height();
    QPainterPath path;
    switch (family) {
    case Wipe:
        switch (variant % 4) {
        case 0:
            path.addRect(0, 0, w * t, h);
            break;
        case 1:
            path.addRect(w * (1 - t), 0, w * t, h);
            break;
        case 2:
            path.addRect(0, 0, w, h * t);
            break;
        default:
            path.addRect(0, h * (1 - t), w, h * t);
            break;
        }
        break;
    case BlindsAcross:
    case BlindsDown: {
        const int band = 8 + 4 * (variant % 4);
        const bool across = family == BlindsAcross;
        for (int at = 0; at < (across ? h : w); at += band)
            if (across)
                path.addRect(0, at, w, band * t);
            else
                path.addRect(at, 0, band * t, h);
        break;
    }
    case Box:
        path.addRect(w / 2 * (1 - t), h / 2 * (1 - t), w * t, h * t);
        break;
    case Circle: {
        // Half the diagonal, so that at t = 1 the circle reaches the corners and not just the
        // edges.
        const double radius = std::hypot(w, h) / 2 * t;
        path.addEllipse(QPointF(w / 2, h / 2), radius, radius);
        break;
    }
    case Checker: {
        const int cell = 16 + 4 * (variant % 4);
        // Even cells fill in the first half, odd cells in the second.
        for (int y = 0; y < h; y += cell)
            for (int x = 0; x < w; x += cell) {
                const bool even = ((x / cell) + (y / cell)) % 2 == 0;
                // At t = 0.25 even cells are half filled and odd ones empty; at t = 0.75 even
                // cells are full and odd ones half filled.
                const double part = std::clamp(even ? t * 2 : t * 2 - 1, 0.0, 1.0);
                path.addRect(x, y, cell * part, cell);
            }
        break;
    }
    case SplitAcross:
        path.addRect(0, h / 2 * (1 - t), w, h * t);
        break;
    case SplitDown:
        path.addRect(w / 2 * (1 - t), 0, w * t, h);
        break;
    case Diagonal: {
        // The slanted edge is the line x + y = reach, which meets the far corner (w, h) only at w
        // + h.
        const double reach = (w + h) * t;
        path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(reach, 0), QPointF(0, reach)}));
        path.closeSubpath();
        break;
    }
    default:
        break;
    }
    return path;
}

// Blocks of 4 x 4 pixels appear in a fixed scattered order.
QImage dissolve(const QImage& from, const QImage& to, int percent) {
    QImage result = from.convertToFormat(QImage::Format_ARGB32);
    const QImage source = to.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* newLine = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // The products wrap around in unsigned arithmetic. Each block gets a fixed rank from 0
            // to 99, so a block once shown stays shown as percent grows; 0 shows none and 100 all.
            // Both images must have the same size, since the loops run over the first one's.
            const quint32 block = quint32(x / 4) * 7919u + quint32(y / 4) * 104729u;
            if (int((block * 2654435761u) >> 7) % 100 < percent)
                line[x] = newLine[x];
        }
    }
    return result;
}

} // namespace

TPicShow::TPicShow(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
}

void TPicShow::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TPicShow::SetBgPicture(const QImage& picture) {
    bgPicture_ = picture;
    update();
}

void TPicShow::SetStyle(int style) {
    // The remainder of a negative number is negative in C++, hence the second addition: 0 wraps to
    // StyleCount, and StyleCount + 1 to 1.
    style_ = ((style - 1) % StyleCount + StyleCount) % StyleCount + 1;
}

// Blocks the calling thread until the animation ends. A step below 1 counts as 1, so the loop
// always finishes; with a step of 30 it paints 0, 30, 60 and 90, and the repaint after the loop
// paints 100.
void TPicShow::Execute() {
    for (progress_ = 0; progress_ < 100; progress_ = std::min(100, progress_ + std::max(1, step_))) {
        repaint();
        QThread::msleep(ulong(std::max(0, delay_)));
    }
    repaint();
}

QImage TPicShow::fitted(const QImage& image) const {
    // Both pictures get a canvas of the widget's size, which the mixing relies on. Unstretched, a
    // picture sits at the top left, cropped or surrounded by the window colour.
    QImage canvas(size(), QImage::Format_ARGB32);
    canvas.fill(palette().window().color());
    QPainter painter(&canvas);
    if (stretch_)
        painter.drawImage(rect(), image);
    else
        painter.drawImage(0, 0, image);
    return canvas;
}

QImage TPicShow::frame(int style, const QImage& from, const QImage& to, int percent) {
    percent = std::clamp(percent, 0, 100);
    const int index = ((style - 1) % StyleCount + StyleCount) % StyleCount;
    const auto family = Family(index % FamilyCount);
    // Style 14, for example, has index 13: family 1 (BlindsAcross) in variant 1, with bands of 12
    // pixels.
    const int variant = index / FamilyCount;
    if (family == Dissolve)
        return dissolve(from, to, percent);

    const double t = percent / 100.0;
    QImage result = from.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&result);
    switch (family) {
    case Fade:
        painter.setOpacity(t);
        painter.drawImage(0, 0, to);
        break;
    case Slide:
        // The new picture comes in from the left over the old one, which stays put: at a width of
        // 200 and t = 0.25 it is drawn at -150.
        painter.drawImage(QPointF(-from.width() * (1 - t), 0), to);
        break;
    default:
        painter.setClipPath(revealed(family, variant, from.size(), t));
        painter.drawImage(0, 0, to);
        break;
    }
    return result;
}

void TPicShow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, frame(style_, fitted(bgPicture_), fitted(picture_), progress_));
}
