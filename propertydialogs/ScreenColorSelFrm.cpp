/*
 * Shows a still screen image in a frameless dialog and lets the user pick a colour from it. Mouse
 * events on the image label come in through the event filter, and each one samples the pixel under
 * the pointer into picked_ and repaints the small panel. Releasing a button accepts the dialog
 * with the last sample, and Esc rejects it.
 */
#include "propertydialogs/ScreenColorSelFrm.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The eyedropper cursor: a pipette whose tip is the hot spot.
QCursor eyedropCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(2, 29, 18, 13);
    // White is drawn over the wider black strokes, so the pipette keeps a dark outline on light
    // and dark pictures alike.
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(23, 8), 6, 6);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(3, 28, 17, 14);
    return QCursor(pixmap, 1, 30);
}

} // namespace

TScreenColorSelFrm::TScreenColorSelFrm(QWidget* owner, const QImage& screen)
    : QDialog(owner), screen_(screen) {
    setObjectName("ScreenColorSelFrm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap::fromImage(screen));
    Image1->setGeometry(QRect(QPoint(0, 0), screen.size()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without tracking, Qt sends moves only while a button is held, and the panel would not follow
    // a free pointer.
    Image1->setMouseTracking(true);
    Image1->setCursor(eyedropCursor());
    Image1->installEventFilter(this);
    pnlColor = new QFrame(this);
    pnlColor->setObjectName("pnlColor");
    pnlColor->setGeometry(1, 0, 16, 16);
    pnlColor->setFrameShape(QFrame::Box);
    pnlColor->setAutoFillBackground(true);
    resize(screen.size());
}

void TScreenColorSelFrm::Image1MouseMove(QPoint at) {
    // Points off the picture leave the last colour in place.
    if (!screen_.valid(at))
        return;
    picked_ = Colors::fromQColor(screen_.pixelColor(at));
    QPalette palette = pnlColor->palette();
    palette.setColor(QPalette::Window, Colors::toQColor(picked_));
    pnlColor->setPalette(palette);
}

bool TScreenColorSelFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        if (event->type() == QEvent::MouseMove) {
            Image1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Sampled again at the release point, so a click without any earlier move still picks
            // the right pixel.
            Image1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TScreenColorSelFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
}
