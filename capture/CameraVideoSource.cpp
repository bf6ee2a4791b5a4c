/*
 * Delivers a camera's video as images. Open starts one of the listed devices, the capture session
 * passes its frames to the sink, and takeFrame emits each as FrameArrived. At most one camera
 * exists at a time, and without one the format calls return an empty list or -1, or do nothing.
 */
#include "capture/CameraVideoSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

namespace {

// The rate keeps three significant digits: 29.97 reads "30", 7.5 stays "7.5".
QString formatText(const QCameraFormat& format) {
    return QStringLiteral("%1 x %2, %3 fps, %4")
        .arg(format.resolution().width())
        .arg(format.resolution().height())
        .arg(format.maxFrameRate(), 0, 'g', 3)
        .arg(QVideoFrameFormat::pixelFormatToString(format.pixelFormat()));
}

} // namespace

// The device list is read once here, so the positions from Devices stay valid for Open.
CameraVideoSource::CameraVideoSource()
    : devices_(QMediaDevices::videoInputs()), session_(std::make_unique<QMediaCaptureSession>()),
      sink_(std::make_unique<QVideoSink>()) {
    session_->setVideoSink(sink_.get());
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &CameraVideoSource::takeFrame);
}

CameraVideoSource::~CameraVideoSource() {
    Close();
}

QStringList CameraVideoSource::Devices() const {
    QStringList names;
    for (const QCameraDevice& device : devices_)
        names << device.description();
    return names;
}

bool CameraVideoSource::Open(int device) {
    // Closing comes first, so a bad index also leaves no camera open.
    Close();
    if (device < 0 || device >= devices_.size())
        return false;
    camera_ = std::make_unique<QCamera>(devices_[device]);
    // Connected before the start so that no early error is missed; true from Open means only that
    // starting was requested.
    connect(camera_.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& message) { emit ErrorOccurred(message); });
    session_->setCamera(camera_.get());
    camera_->start();
    return true;
}

void CameraVideoSource::Close() {
    if (!camera_)
        return;
    camera_->stop();
    // The session lets go of the camera before it is destroyed.
    session_->setCamera(nullptr);
    camera_.reset();
}

QStringList CameraVideoSource::Formats() const {
    QStringList texts;
    if (camera_) {
        for (const QCameraFormat& format : camera_->cameraDevice().videoFormats())
            texts << formatText(format);
    }
    return texts;
}

// Also -1 when the current format is not among the listed ones.
int CameraVideoSource::Format() const {
    return camera_ ? int(camera_->cameraDevice().videoFormats().indexOf(camera_->cameraFormat())) : -1;
}

void CameraVideoSource::SetFormat(int format) {
    if (!camera_)
        return;
    const QList<QCameraFormat> formats = camera_->cameraDevice().videoFormats();
    if (format >= 0 && format < formats.size())
        camera_->setCameraFormat(formats[format]);
}

void CameraVideoSource::takeFrame(const QVideoFrame& frame) {
    const QImage image = frame.toImage();
    // A frame that cannot be converted gives a null image and is dropped.
    if (!image.isNull())
        emit FrameArrived(image);
}
