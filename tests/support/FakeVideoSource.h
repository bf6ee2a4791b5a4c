#pragma once

#include "capture/VideoSource.h"

#include <QImage>
#include <QStringList>

// A capture source for tests: a list of device names and the frames a test hands it.
class FakeVideoSource : public VideoSource {
public:
    explicit FakeVideoSource(QStringList devices) : devices_(std::move(devices)) {}

    QStringList Devices() const override { return devices_; }
    bool Open(int device) override {
        opened = device >= 0 && device < devices_.size() ? device : -1;
        return opened >= 0;
    }
    void Close() override { opened = -1; }
    QStringList Formats() const override { return {"640 x 480", "320 x 240"}; }
    int Format() const override { return format; }
    void SetFormat(int value) override { format = value; }

    // A frame from the open device.
    void Deliver(const QImage& frame) {
        if (opened >= 0)
            emit FrameArrived(frame);
    }

    int opened = -1;
    int format = 0;

private:
    QStringList devices_;
};

// Makes every capture control use a fake source while alive; `last` is the latest one made.
class FakeCameras {
public:
    explicit FakeCameras(QStringList devices = {"Fake Camera"}) {
        VideoSource::SetFactory([this, devices] {
            auto source = std::make_unique<FakeVideoSource>(devices);
            last = source.get();
            return source;
        });
    }
    ~FakeCameras() { VideoSource::SetFactory({}); }
    FakeVideoSource* last = nullptr;
};

// A frame whose every pixel tells its place: red and green the low bits of x and y,
// blue their high bits.
inline QImage PositionCodedFrame(QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            frame.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return frame;
}
