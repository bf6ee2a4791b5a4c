#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>

class QPushButton;
class TBitmap;
class TDCLiteDesigner;
class TDsnStage;
class TImage;
class TPicture;
class TVemtuMaskImage;

// Places the frame of a masked picture over its base picture and crops the base
// picture to the frame: the frame is dragged with the mouse or moved with the arrow
// keys; Enter, a double click on the frame or OK crops.
class TMaskImageResetPosFrm : public QDialog {
    Q_OBJECT
public:
    // The element's size, frame and mask; the picture shown at the element's width.
    TMaskImageResetPosFrm(QWidget* owner, const TVemtuMaskImage& element);
    ~TMaskImageResetPosFrm() override;

    TDsnStage* DsnStage;
    TImage* Image1;           // the base picture, scaled to its area
    TVemtuMaskImage* ImgMask; // the frame being placed
    TImage* ImgResult;        // hidden; the crop
    TDCLiteDesigner* DsnRegister;
    QPushButton *btnOK, *btnCancel;

    // Centres the frame and the picture on the stage and starts dragging.
    void FormShow();
    // Crops the base picture to the frame and ends with OK.
    void btnOKClick();
    const TPicture& Result() const;

    // The part of a picture shown at `shown` on the stage that lies under `frame`,
    // in picture pixels; what the picture does not cover stays white.
    static QImage CropToFrame(const QImage& picture, const QRect& shown, const QRect& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rectangle the frame is drawn in, on the stage.
    QRect frameRect() const;
    void moveFrame(int dx, int dy);
    void watchKeys(QObject* object);
};
