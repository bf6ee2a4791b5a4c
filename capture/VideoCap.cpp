/*
 * Shows the frames of a video source in a widget and passes on the mouse. Frames arrive by signal
 * in takeFrame, which keeps the latest one in frame_ while the preview is on. Painting starts
 * afresh from frame_, message_ and boxes_, so code that changes them just asks for an update. A
 * driver index must be chosen before the driver can open, and opened_ guards the places that use
 * source_ directly.
 */
#include "capture/VideoCap.h"

#include "capture/VideoSource.h"
#include "platform/Multilanguage.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int MaxDrivers = 10;

} // namespace

TVideoCap::TVideoCap(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole widget with Canvas(), so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves are reported only while a mouse button is held.
    setMouseTracking(false);
}

// Defined here, where VideoSource is a complete type, as deleting it through unique_ptr requires.
TVideoCap::~TVideoCap() = default;

VideoSource& TVideoCap::source() {
    // Made and connected once; later calls return the same source.
    if (!source_) {
        source_ = VideoSource::Create();
        connect(source_.get(), &VideoSource::FrameArrived, this, &TVideoCap::takeFrame);
        connect(source_.get(), &VideoSource::ErrorOccurred, this, &TVideoCap::showMessage);
    }
    return *source_;
}

QStringList TVideoCap::DriverList() {
    return source().Devices().mid(0, MaxDrivers);
}

void TVideoCap::SetDriverIndex(int index) {
    if (index == driverIndex_)
        return;
    DriverClose();
    // With two devices, index 2 or -5 becomes -1, which DriverOpen treats as no device.
    driverIndex_ = index >= 0 && index < DriverList().size() ? index : -1;
}

bool TVideoCap::DriverOpen() {
    if (opened_)
        return true;
    if (driverIndex_ < 0 || !source().Open(driverIndex_)) {
        showMessage(GetLangStr("NoVideoDevice", QStringLiteral("没有找到视频捕获设备。")));
        return false;
    }
    opened_ = true;
    message_.clear();
    update();
    return true;
}

void TVideoCap::DriverClose() {
    if (!opened_)
        return;
    source_->Close();
    opened_ = false;
}

void TVideoCap::SetPreview(bool on) {
    // Switching off leaves the driver open; takeFrame merely drops the frames, so frame_ stays
    // still.
    preview_ = on;
    if (on)
        DriverOpen();
}

QStringList TVideoCap::Formats() const {
    // opened_ is set only after source() has made the source, so source_ is not null here.
    return opened_ ? source_->Formats() : QStringList();
}

int TVideoCap::Format() const {
    return opened_ ? source_->Format() : -1;
}

void TVideoCap::SetFormat(int format) {
    if (opened_)
        source_->SetFormat(format);
}

void TVideoCap::takeFrame(const QImage& frame) {
    if (!preview_)
        return;
    frame_ = frame;
    message_.clear();
    update();
}

void TVideoCap::showMessage(const QString& message) {
    message_ = message;
    update();
}

QRect TVideoCap::frameRect() const {
    if (frame_.isNull())
        return {};
    // A 640 x 480 frame in a 400 x 400 control is shown at 400 x 300, starting at (0, 50).
    QSize shown = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QImage TVideoCap::Canvas() const {
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    if (!frame_.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(frameRect(), frame_);
    }
    return canvas;
}

void TVideoCap::XorBox(const QRect& box) {
    // The list mirrors XOR drawing: a box already present is taken out, otherwise it is added.
    if (!boxes_.removeOne(box))
        boxes_.append(box);
    update();
}

void TVideoCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Canvas());
    if (!message_.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, message_);
    }
    // XOR with white inverts the picture under the line, so the outline shows on dark and light
    // parts alike: a channel of 0x40 becomes 0xBF.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& box : std::as_const(boxes_))
        painter.drawRect(box);
}

void TVideoCap::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit MouseDown(event->position().toPoint());
}

void TVideoCap::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->position().toPoint());
}

void TVideoCap::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit MouseUp(event->position().toPoint());
}
