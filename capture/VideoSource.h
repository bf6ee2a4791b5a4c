#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// A video capture device as the capture windows use it: the installed devices, one of
// them opened, its picture formats, and the frames it delivers while it is open.
class VideoSource : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<VideoSource>()>;

    // A new source of the platform's cameras, or of the factory a test installed.
    static std::unique_ptr<VideoSource> Create();
    // Replaces the camera source (an empty factory brings the platform's back).
    static void SetFactory(Factory factory);

    // The installed devices by name, in device order.
    virtual QStringList Devices() const = 0;
    // Starts delivering frames of a device; false when there is no such device.
    virtual bool Open(int device) = 0;
    virtual void Close() = 0;
    // The picture formats of the open device ("640 x 480, 30 fps, YUYV"); empty when closed.
    virtual QStringList Formats() const = 0;
    virtual int Format() const = 0;
    virtual void SetFormat(int format) = 0;

signals:
    void FrameArrived(const QImage& frame);
    void ErrorOccurred(const QString& message);
};
