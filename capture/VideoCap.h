#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <memory>

class VideoSource;

// The capture control: shows the live picture of a capture device scaled to the control
// with its proportions kept, holds the picture still while the preview is off, and draws
// selection boxes over it. The device source is made when first needed.
class TVideoCap : public QWidget {
    Q_OBJECT
public:
    explicit TVideoCap(QWidget* parent = nullptr);
    ~TVideoCap() override;

    // The installed devices, at most ten, in device order.
    QStringList DriverList();
    // The chosen device; an index without a device leaves -1 (none).
    int DriverIndex() const { return driverIndex_; }
    void SetDriverIndex(int index);
    // Opens the chosen device; false (and nothing shown) without one.
    bool DriverOpen();
    void DriverClose();
    bool DriverOpened() const { return opened_; }
    // While off the last frame stays still.
    bool Preview() const { return preview_; }
    void SetPreview(bool on);
    void StopCapture() { DriverClose(); }

    // The device's picture formats and the one in use (the "视频格式" choice).
    QStringList Formats() const;
    int Format() const;
    void SetFormat(int format);

    // What the control shows, without boxes: the frame scaled and centred on black.
    QImage Canvas() const;
    // Draws a box outline in XOR mode: drawing the same box twice removes it.
    void XorBox(const QRect& box);

    // The text shown in place of a picture: no device, or the device's error.
    QString Message() const { return message_; }

signals:
    void MouseDown(const QPoint& at);
    void MouseMove(const QPoint& at);
    void MouseUp(const QPoint& at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    VideoSource& source();
    void takeFrame(const QImage& frame);
    void showMessage(const QString& message);
    QRect frameRect() const;

    std::unique_ptr<VideoSource> source_;
    int driverIndex_ = -1;
    bool opened_ = false;
    bool preview_ = false;
    QImage frame_;
    QList<QRect> boxes_;
    QString message_;
};
