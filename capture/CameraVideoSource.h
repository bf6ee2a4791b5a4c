/*
 * A video source that keeps the platform's camera list beside the session, sink and camera it owns
 * through unique_ptr.
 */
#pragma once

#include "capture/VideoSource.h"

#include <QCameraDevice>
#include <QList>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// The platform's cameras through Qt Multimedia.
class CameraVideoSource : public VideoSource {
    Q_OBJECT
public:
    CameraVideoSource();
    // The owned Qt types are only forward declared here, so the destructor must be defined where
    // they are complete.
    ~CameraVideoSource() override;

    QStringList Devices() const override;
    bool Open(int device) override;
    void Close() override;
    QStringList Formats() const override;
    int Format() const override;
    void SetFormat(int format) override;

private:
    void takeFrame(const QVideoFrame& frame);

    QList<QCameraDevice> devices_;
    // Members are destroyed in reverse order of declaration: camera_ first, then sink_, then
    // session_.
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QCamera> camera_;
};
