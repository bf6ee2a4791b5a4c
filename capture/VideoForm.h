#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TImage;
class TVideoBoxSelection;
class TVideoCap;

// The capture window ("视频捕获"): the live picture of a capture device; the user presses
// the mouse on it and drags the selection box to the wanted area, which becomes the
// photo in imgDestinate. Openers show it modally and on OK take imgDestinate's picture
// (BoxWidth x BoxHeight pixels). Section Driver of pirvo.ini keeps the device and box size.
class TVideoForm : public QDialog {
    Q_OBJECT
public:
    explicit TVideoForm(const QString& programFolder, QWidget* owner = nullptr);
    ~TVideoForm() override;

    QLabel* Label1;
    QPushButton *Btformat, *BtDriver, *BTCompress, *BitBtn1;
    QScrollArea* ScrollBox1;
    TVideoCap* VideoCap1;
    QLabel *Label5, *Label6;
    QPushButton* lbSizeSet;
    QFrame* Panel1;
    TImage* imgDestinate;
    QLabel* PaintBox1;
    QPushButton *btnOK, *btnCancel;
    TVideoBoxSelection* Selection;

    int BoxWidth() const;
    int BoxHeight() const;

    // "拍摄": closes with OK only when an area was chosen; otherwise says that nothing was captured.
    void btnOKClick();
    void BtDriverClick();
    void BtformatClick();
    void lbSizeSetClick();
    // The picture taken, as the bytes of a BMP file.
    QByteArray PhotoBmp() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildBottom();
    void buildRight();

    QString programFolder_;
};

// The bytes of a capture picture as a bitmap file; empty for an empty picture.
QByteArray CapturePictureBmp(const TImage& image);

// True when the capture picture holds an area; otherwise tells the user that nothing was
// captured, or why the camera shows nothing.
bool CheckCaptured(const TImage& image, const TVideoCap& camera);

// Shows the capture window; on "拍摄" the picture taken as the bytes of a BMP file.
std::optional<QByteArray> TakeCapturePhoto(QWidget* owner, const QString& programFolder);
